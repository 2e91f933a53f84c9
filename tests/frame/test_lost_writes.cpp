// Whole runs whose files cannot take what the run writes: the shipped wharf
// example with one file of the file-name list named /dev/full (every write
// fails: no space left on the device), in each role the front end reads,
// and with an earlier run's results report left read-only.  Every such run
// ends with its own status (50), names the file and the system's reason on
// standard error (and on the runtime file when that is not the file that
// failed), and nothing says it completed: not the runtime file, not the
// runner's output, not its exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "frame/context.h"
#include "frame/files.h"
#include "frame/stages.h"
#include "support/rundir.h"
#include "support/unprivileged.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStem = "wharf_bent_2d_english";

struct Role {
    int record;
    const char* name;
};
constexpr Role kRoles[] = {
    {7, "results report"}, {8, "summary"},          {6, "echo"},
    {12, "per-node file"}, {11, "completion codes"}, {10, "runtime file"},
};

/// A run directory for the example with the file-name list the runner's
/// `run` writes (every output named after the stem), except that record
/// `full` names /dev/full.
class ExampleRun {
public:
    explicit ExampleRun(int full) : dir_("lost") {
        static const char* ext[FileNames::kCount + 1] = {
            nullptr,    nullptr,    nullptr,    nullptr,  nullptr,    nullptr,    ".echo",    ".out",
            ".sum",     ".pyo",     ".run",     ".cmp",   ".node",    ".prg",     ".hct",     ".flx.tmp",
            ".pnt.tmp", ".pil.tmp", ".stop",    ".eqk",   ".ksm",     ".wrn.tmp", ".dbg",     ".axl",
            ".plt",     ".trc",     ".cas.tmp", ".mcv",   ".crv"};
        const fs::path inp = dir_.dir() / (std::string(kStem) + ".inp");
        fs::copy_file(fs::path(TOLVE_SOURCE_DIR) / "examples" / (std::string(kStem) + ".inp"), inp);
        std::ofstream out(dir_.dir() / "Names.dat");
        out << "TOLVE 0.1\n" << kStem << "\n" << dir_.dir().string() << "\nTOLVE\n" << inp.string() << "\n";
        for (int r = 6; r <= FileNames::kCount; ++r) {
            path_[r] = r == full ? fs::path("/dev/full") : dir_.dir() / (std::string(kStem) + ext[r]);
            out << path_[r].string() << "\n";
        }
    }
    const fs::path& dir() const { return dir_.dir(); }
    const fs::path& path(int r) const { return path_[r]; }
    std::string read(int r) const { return fs::is_regular_file(path_[r]) ? test::slurp(path_[r]) : ""; }

    /// The whole run in this process, as the front end calls the engine.
    int run_here(std::string& err) const {
        auto rc = std::make_unique<RunContext>();
        rc->workdir = dir_.dir().string();
        int st = 0;
        ::testing::internal::CaptureStderr();
        RUNDRV(*rc, st);
        err = ::testing::internal::GetCapturedStderr();
        return st;
    }

    struct Runner {
        int exit = -1;
        std::string out, err;
    };
    /// The runner `tolve DIR`, as a user refused what file permissions
    /// refuse when `unprivileged` (see support/unprivileged.h).
    Runner run_runner(bool unprivileged = false) const {
        const std::string exe = std::string(TOLVE_BINARY_DIR) + "/tolve";
        const fs::path o = dir() / "runner.out", e = dir() / "runner.err";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fo = ::open(o.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            const int fe = ::open(e.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (fo < 0 || fe < 0 || ::dup2(fo, 1) < 0 || ::dup2(fe, 2) < 0) ::_exit(126);
            if (unprivileged && test::privileged() &&
                (::setgid(test::kNobody) != 0 || ::setuid(test::kNobody) != 0))
                ::_exit(125);
            ::execl(exe.c_str(), exe.c_str(), dir().c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        Runner r;
        int st = 0;
        if (pid > 0 && ::waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.exit = WEXITSTATUS(st);
        r.out = test::slurp(o);
        r.err = test::slurp(e);
        return r;
    }

private:
    test::RunDir dir_;
    fs::path path_[FileNames::kCount + 1];
};

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

const std::string kFull = "tolve: cannot write /dev/full: " + std::string(std::strerror(ENOSPC));

// The runtime file of a run that lost a write: the fatal error with the file
// and the reason, the completion message of the status, never a completion.
void expect_failure_logged(const std::string& log, const std::string& file, const std::string& why,
                           const std::string& role) {
    EXPECT_TRUE(has(log, "     A FILE OF THE RUN CANNOT BE WRITTEN:\n     " + file + "\n     " + why + "\n"))
        << role;
    EXPECT_TRUE(has(log, "     * ERROR IN ANALYSIS *\n     A FILE OF THE RUN CANNOT BE WRITTEN\n")) << role;
    EXPECT_FALSE(has(log, "ANALYSIS COMPLETED")) << role;
    EXPECT_TRUE(has(log, "     Execution Time    :")) << role;  // the close-down went on
}

TEST(LostWrites, EachRoleOnAFullDeviceThroughTheEntry) {
    for (const Role& role : kRoles) {
        ExampleRun run(role.record);
        std::string err;
        EXPECT_EQ(run.run_here(err), kStatusWriteFailed) << role.name;
        EXPECT_TRUE(has(err, kFull + "\n")) << role.name << ": " << err;
        if (role.record != 10)
            expect_failure_logged(run.read(10), "/dev/full", std::strerror(ENOSPC), role.name);
    }
}

TEST(LostWrites, EachRoleOnAFullDeviceThroughTheRunner) {
    for (const Role& role : kRoles) {
        ExampleRun run(role.record);
        const ExampleRun::Runner r = run.run_runner();
        EXPECT_EQ(r.exit, 1) << role.name << "\n" << r.out << r.err;
        EXPECT_TRUE(has(r.err, kFull + "\n")) << role.name << ": " << r.err;
        EXPECT_FALSE(has(r.out, "analysis completed")) << role.name << ": " << r.out;
        EXPECT_TRUE(has(r.out, "the analysis did not complete:\n     * ERROR IN ANALYSIS *\n"
                               "     A FILE OF THE RUN CANNOT BE WRITTEN\n"))
            << role.name << ": " << r.out;
        if (role.record != 10)
            expect_failure_logged(run.read(10), "/dev/full", std::strerror(ENOSPC), role.name);
    }
}

// An earlier run's results report made read-only: the run fails at once
// with the reason, and the old results are left as they were (no mixture
// of old results and new summary passes for a run).
TEST(LostWrites, AReadOnlyResultsReportOfAnEarlierRun) {
    ExampleRun run(0);
    const fs::path out = run.path(7);
    test::spit(out, "RESULTS OF AN EARLIER RUN\n");
    ASSERT_EQ(::chmod(out.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(run.dir().c_str(), 0777), 0);  // the other files may be made
    const ExampleRun::Runner r = run.run_runner(true);
    const std::string why = std::strerror(EACCES);
    EXPECT_EQ(r.exit, 1) << r.out << r.err;
    EXPECT_TRUE(has(r.err, "tolve: cannot write " + out.string() + ": " + why + "\n")) << r.err;
    EXPECT_FALSE(has(r.out, "analysis completed")) << r.out;
    EXPECT_EQ(test::slurp(out), "RESULTS OF AN EARLIER RUN\n");
    expect_failure_logged(run.read(10), out.string(), why, "read-only results");
    // the failure is found at the first check, after the input: no case ran
    EXPECT_FALSE(has(run.read(8), "LOAD CASE :"));
}

}  // namespace
}  // namespace tolve
