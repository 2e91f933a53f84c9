// Whole runs whose files cannot take what the run writes: the shipped wharf
// example with one file of the file-name list named /dev/full (every write
// fails: no space left on the device), in each role the front end reads,
// and with an earlier run's results report left read-only; and whole models
// with each scratch file (and each estimation file) of the list on /dev/full.
// Every such run ends with its own status (50), names the file and the
// system's reason on standard error (and on the runtime file when that is
// not the file that failed), and nothing says it completed: not the runtime
// file, not the runner's output, not its exit status.  A run that lost a
// scratch write stops at the analysis point that lost it, and never reads
// the file back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/context.h"
#include "frame/files.h"
#include "frame/stages.h"
#include "support/rundir.h"
#include "support/text.h"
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

/// A run directory for the example (or for the input data `input` under
/// the name `stem`) with the file-name list the runner's `run` writes
/// (every output named after the stem), except that record `full` names
/// /dev/full.
class ExampleRun {
public:
    explicit ExampleRun(int full, const std::string& stem = kStem, const std::string& input = {})
        : dir_("lost") {
        static const char* ext[FileNames::kCount + 1] = {
            nullptr,    nullptr,    nullptr,    nullptr,  nullptr,    nullptr,    ".echo",    ".out",
            ".sum",     ".pyo",     ".run",     ".cmp",   ".node",    ".prg",     ".hct",     ".flx.tmp",
            ".pnt.tmp", ".pil.tmp", ".stop",    ".eqk",   ".ksm",     ".wrn.tmp", ".dbg",     ".axl",
            ".plt",     ".trc",     ".cas.tmp", ".mcv",   ".crv"};
        const fs::path inp = dir_.dir() / (stem + ".inp");
        if (input.empty())
            fs::copy_file(fs::path(TOLVE_SOURCE_DIR) / "examples" / (stem + ".inp"), inp);
        else
            test::spit(inp, input);
        std::ofstream out(dir_.dir() / "Names.dat");
        out << "0.1\n" << stem << "\n" << dir_.dir().string() << "\nTOLVE\n" << inp.string() << "\n";
        for (int r = 6; r <= FileNames::kCount; ++r) {
            path_[r] = r == full ? fs::path("/dev/full") : dir_.dir() / (stem + ext[r]);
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
    /// refuse when `unprivileged` (see support/unprivileged.h).  The runner
    /// runs on two threads with at most 2 GiB of memory: a run that reads
    /// a device without end (a scratch file on /dev/full read back) fails
    /// in it (exit -1, by its signal) instead of filling the machine.
    Runner run_runner(bool unprivileged = false) const {
        const std::string exe = std::string(TOLVE_BINARY_DIR) + "/tolve";
        const fs::path o = dir() / "runner.out", e = dir() / "runner.err";
        // the child's environment, made before the fork
        std::vector<std::string> env;
        std::string asan;
        for (char** v = environ; *v; ++v) {
            const std::string s = *v;
            if (s.rfind("ASAN_OPTIONS=", 0) == 0)
                asan = s.substr(13);
            else if (s.rfind("OMP_NUM_THREADS=", 0) != 0)
                env.push_back(s);
        }
        env.push_back("OMP_NUM_THREADS=2");
        // (a sanitized runner reserves far more address space than it uses:
        // its allocator is held to the same bound instead)
        env.push_back("ASAN_OPTIONS=" + asan + (asan.empty() ? "" : ":") +
                      "hard_rss_limit_mb=2048:max_allocation_size_mb=1024");
        std::vector<char*> envp;
        for (std::string& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fo = ::open(o.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            const int fe = ::open(e.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (fo < 0 || fe < 0 || ::dup2(fo, 1) < 0 || ::dup2(fe, 2) < 0) ::_exit(126);
            if (unprivileged && test::privileged() &&
                (::setgid(test::kNobody) != 0 || ::setuid(test::kNobody) != 0))
                ::_exit(125);
#if !defined(__SANITIZE_ADDRESS__)
            const rlim_t cap = rlim_t{2} << 30;
            const struct rlimit lim = {cap, cap};
            if (::setrlimit(RLIMIT_AS, &lim) != 0) ::_exit(124);
#endif
            char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(dir().c_str()), nullptr};
            ::execve(exe.c_str(), argv, envp.data());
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

// ---- scratch files

/// The input data of a model of the scratch-file runs: a shipped example,
/// or the wharf example with its first load case in an estimation mode,
/// at the load levels 0.5 and 1.0: "flexibility" estimates the cap's
/// flexibility (each point's records go to the flexibility and point
/// scratch files, read back for its tables and for the cap stiffness),
/// "stiffness" the pile group's stiffness (the equivalent stiffness file
/// is read back after each level, the cap stiffness file takes the
/// matrices); "twisted" is the every-section example with a torque of
/// -5.0E6 lb-in at its point of definition, which turns a pile beyond its
/// torque-rotation curve, given a branch of no torque below a twist of
/// -1.0E-9 rad (the head-response warnings go to the warning scratch file).
std::string model_input(const std::string& model) {
    const std::string dir = std::string(TOLVE_SOURCE_DIR) + "/examples/";
    if (model == "every section") return test::slurp(dir + "every_section_3d_english.inp");
    if (model == "twisted") {
        std::string t = test::slurp(dir + "every_section_3d_english.inp");
        const std::string from = "0.0 0.0 0.0 0.0 0.0 0.0\n-2.0 0.0 0.0";
        const std::size_t p = t.find(from);
        EXPECT_NE(p, std::string::npos) << from;
        if (p != std::string::npos) t.replace(p, from.size(), "0.0 0.0 0.0 0.0 0.0 -5.0E6\n-2.0 0.0 0.0");
        const std::string curve = "1 3\n0.0 0.0                                            ! torque";
        const std::size_t c = t.find(curve);
        EXPECT_NE(c, std::string::npos) << curve;
        if (c != std::string::npos)
            t.replace(c, curve.size(), "1 4\n0.0 -1.0E-9\n0.0 0.0                                            ! torque");
        return t;
    }
    std::string t = test::slurp(dir + std::string(kStem) + ".inp");
    if (model == "wharf") return t;
    auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t p = t.find(from);
        EXPECT_NE(p, std::string::npos) << from;
        if (p != std::string::npos) t.replace(p, from.size(), to);
    };
    replace("0 0 0 0 0 0 0 0                                    ! load type DL, total load, no point of definition",
            model == "flexibility" ? "0 1 1 0 0 0 0 0" : "0 11 0 0 0 0 0 0");
    replace("0                                                  ! no stiffness levels", "2\n0.5\n1.0");
    return t;
}

// Each scratch file of the file-name list, and each file of the estimation
// modes, on a full device in a model that writes it.  The scratch files
// hold records the run reads back: once lost, a read-back met a file
// without them (on /dev/full an endless record of zeros, which took all the
// machine's memory), and the run went on to the end of the load case.  Now
// the run ends with status 50 at the check after (or before) the point that
// lost the write: its completion codes are those of the undamaged run up to
// that point, with exactly `analysed` analyses completed, and the file is
// never read back.
TEST(LostWrites, EachScratchFileOnAFullDeviceStopsTheRunAtItsPoint) {
    struct Case {
        int record;
        const char* what;
        const char* model;
        int analysed;  // analyses completed before the run stops
    } cases[] = {
        {15, "flexibility scratch file", "flexibility", 1},
        {16, "point scratch file", "flexibility", 1},
        {17, "pile result scratch file (plane)", "wharf", 1},
        {17, "pile result scratch file (space)", "every section", 1},
        {19, "equivalent stiffness file (read back)", "stiffness", 1},
        {20, "cap stiffness matrix file", "stiffness", 1},
        {21, "pile warning scratch file", "twisted", 1},
        {26, "case summary scratch file", "wharf", 0},
    };
    const std::string kAnalysed = "    1 ANALYSIS COMPLETED\n";
    for (const Case& c : cases) {
        const std::string role = std::to_string(c.record) + ", " + c.what + ", " + c.model;
        const std::string input = model_input(c.model);
        const ExampleRun whole(0, "model", input);
        const ExampleRun::Runner w = whole.run_runner();
        ASSERT_EQ(w.exit, 0) << role << ": the undamaged model\n" << w.out << w.err;
        const std::string codes = whole.read(11);
        ASSERT_GT(test::count_of(codes, kAnalysed), c.analysed + 1) << role << "\n" << codes;

        const ExampleRun run(c.record, "model", input);
        const ExampleRun::Runner r = run.run_runner();
        EXPECT_EQ(r.exit, 1) << role << "\n" << r.out << r.err;
        EXPECT_TRUE(has(r.err, kFull + "\n")) << role << ": " << r.err;
        EXPECT_FALSE(has(r.out, "analysis completed")) << role << ": " << r.out;
        EXPECT_TRUE(has(r.out, "     A FILE OF THE RUN CANNOT BE WRITTEN\n")) << role << ": " << r.out;
        expect_failure_logged(run.read(10), "/dev/full", std::strerror(ENOSPC), role);
        std::string cmp = run.read(11);
        // a run stopped by the lost write closes the file with its completion message
        const std::string message = "     * ERROR IN ANALYSIS *\n     A FILE OF THE RUN CANNOT BE WRITTEN\n";
        if (cmp.size() >= message.size() && cmp.compare(cmp.size() - message.size(), message.size(), message) == 0)
            cmp.resize(cmp.size() - message.size());
        EXPECT_EQ(codes.compare(0, cmp.size(), cmp), 0) << role << ":\n" << cmp << "\nnot the start of\n" << codes;
        EXPECT_EQ(test::count_of(cmp, kAnalysed), c.analysed) << role << ":\n" << cmp;
    }
}

// The plate model of a flexible cap writes the stress-recovery record of
// each element to a scratch file of its own (fort3 in the run's folder) and
// reads them back for the stresses.  With that file on a full device (a
// link to /dev/full) the records were read back from the device, found
// malformed, and the run ended as if the plate model's data were bad
// (status 46).  The run now ends with status 50 and names the file.
TEST(LostWrites, ThePlatesRecoveryScratchFileOnAFullDevice) {
    const ExampleRun run(0, "flexible_cap_3d_si");
    const fs::path fort3 = run.dir() / "fort3";
    fs::create_symlink("/dev/full", fort3);
    std::string err;
    EXPECT_EQ(run.run_here(err), kStatusWriteFailed);
    const std::string why = std::strerror(ENOSPC);
    EXPECT_TRUE(has(err, "tolve: cannot write " + fort3.string() + ": " + why + "\n")) << err;
    const std::string log = run.read(10);
    expect_failure_logged(log, fort3.string(), why, "fort3");
    EXPECT_FALSE(has(log, "ERROR IN PLATE MODEL DATA")) << log;
    EXPECT_EQ(test::count_of(run.read(11), "ANALYSIS COMPLETED"), 0);
}

}  // namespace
}  // namespace tolve
