#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <sstream>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/run_status.h"
#include "frame/files.h"
#include "frame/stages.h"
#include "support/alloc_count.h"
#include "support/rundir.h"

namespace tolve {
namespace {

using test::RunDir;

int run_in(const RunDir& d) {
    RunContext rc;
    rc.workdir = d.dir().string();
    int st = 0;
    RUNDRV(rc, st);
    return st;
}

/// The lines of a report without those of the run's date and time and the
/// banner's folder (each run has its own).
std::string undated(const std::string& text) {
    std::string out, line;
    std::istringstream in(text);
    while (std::getline(in, line))
        if (line.find("Time") == std::string::npos && line.find("Path to file locations") == std::string::npos)
            out += line + "\n";
    return out;
}

TEST(RunFrame, TheDebugFileStopsAtItsBoundAndNothingElseChanges) {
    // The wharf example writes some 21 kB of debug records. Bounded at 5000
    // bytes, its debug file is the unbounded run's records up to the first
    // that begins at or past the bound, then one line that says the file
    // was cut there; every report of the run is the same.
    const std::string model = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/wharf_bent_2d_english.inp");
    RunDir whole("dbg"), bounded("dbg");
    whole.write(5, model);
    bounded.write(5, model);
    EXPECT_EQ(run_in(whole), 0);
    {
        auto rc = std::make_unique<RunContext>();
        rc->workdir = bounded.dir().string();
        rc->debug_bound = 5000;
        int st = 0;
        RUNDRV(*rc, st);
        EXPECT_EQ(st, 0);
    }
    const std::string all = whole.read(kRecDebug), cut = bounded.read(kRecDebug);
    ASSERT_GT(all.size(), 10000u);
    const std::string last =
        " *** THE DEBUG FILE ENDS HERE: IT REACHED ITS BOUND OF 5000 BYTES, AND THE RECORDS OF THE REST OF THE RUN"
        " ARE LEFT OUT ***\n";
    ASSERT_GT(cut.size(), last.size());
    const std::size_t kept = cut.size() - last.size();
    EXPECT_EQ(cut.substr(kept), last);
    EXPECT_GE(kept, 5000u);
    EXPECT_LT(kept, 5200u);  // the write that began below the bound ends its record
    EXPECT_EQ(all.compare(0, kept, cut, 0, kept), 0);
    for (int r : {kRecEcho, kRecResults, kRecSummary, kRecCompletion, kRecNodeResults})
        EXPECT_EQ(undated(whole.read(r)), undated(bounded.read(r))) << "record " << r;
    EXPECT_EQ(kDebugFileBound, std::uint64_t{64} << 20);
}

TEST(RunFrame, StopFlagAtStart) {
    RunDir d("stop");
    d.write(18, "1\n");
    d.write(5, "THIS INPUT IS NEVER READ\n");
    EXPECT_EQ(run_in(d), 0);
    const std::string log = d.read(10);
    EXPECT_NE(log.find("     \n      *** ANALYSIS STOPPED BY USER ***\n     Execution Time    :"), std::string::npos)
        << log;
    EXPECT_NE(log.find("     Number Processors :  1/"), std::string::npos);
    const std::string note = "      \n      *** ANALYSIS STOPPED BY USER ***\n";
    EXPECT_EQ(d.read(7), note);
    EXPECT_EQ(d.read(8), note + "\n\n\n\n" + std::string(17, ' ') +
                             "*****     SUMMARY FOR LOAD CASES AND COMBINATIONS      *****\n");
    EXPECT_EQ(d.read(5), "THIS INPUT IS NEVER READ\n");  // opened, never written
}

TEST(RunFrame, ProgressFileAfterSetUp) {
    RunDir d("progress");
    d.write(13, "an older report that was much longer than the new one\nsecond line\n");
    d.write(18, "1");
    run_in(d);
    EXPECT_EQ(d.read(13), " - ANALYSIS STARTED\n\n");
}

TEST(RunFrame, TheProgressFileIsEmptiedBeforeEachText) {
    // A write of the progress file cut short (a limit of 8 bytes on the
    // files of a child process) leaves the start of the new text alone,
    // never the new text over the older one's tail.
    RunDir d("progress");
    d.write(13, std::string(200, 'X') + "\n");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit eight{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &eight);
        RunContext rc;
        rc.files.rec[kRecProgress] = d.path(13).string();
        write_progress(rc, {"- ANALYSIS STARTED"}, true);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(d.read(13), " - ANALY");
}

TEST(RunFrame, StopFlagValuesThatDoNotStop) {
    for (const char* flag : std::initializer_list<const char*>{"2\n", "0\n", "word\n", "", nullptr}) {
        RunDir d("flag");
        if (flag) d.write(18, flag);
        EXPECT_EQ(run_in(d), 0);
        const std::string log = d.read(10);
        EXPECT_EQ(log.find("STOPPED BY USER"), std::string::npos) << (flag ? flag : "(no file)");
        EXPECT_NE(log.find("     Execution Time"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(d.path(18)));  // a missing flag file is created
    }
}

TEST(RunFrame, OutputsReplacedOrKept) {
    // A run refused as its input is read (an empty input data file): no
    // file of an earlier run under its names keeps a word of that run; the
    // files it reads are kept.
    RunDir d("unknown");
    d.write(10, std::string(5000, '#') + "\n");  // written by the run: replaced from line 1
    d.write(11, "    1 ANALYSIS COMPLETED\n");     // the earlier run's completion codes
    d.write(26, "OLD CASE LINE\n");                // the case summary starts empty
    for (int r : {9, 14, 19, 24, 28}) d.write(r, "AN EARLIER RUN'S RECORDS\n");  // not written by a refused run
    d.write(18, "0\n");                            // the user-stop flag file: read
    d.write(27, "THE MOMENT-CURVATURE TEXT\n");    // read
    run_in(d);
    const std::string log = d.read(10);
    EXPECT_EQ(log.find('#'), std::string::npos);
    // the completion codes say the run was refused, as the runtime file does
    const std::string refused = "     * ERROR IN ANALYSIS *\n     ERROR IN INPUT DATA FILE\n";
    EXPECT_NE(log.find(refused), std::string::npos) << log;
    EXPECT_EQ(d.read(11), refused);
    EXPECT_EQ(d.read(8).find("OLD CASE LINE"), std::string::npos);
    for (int r : {9, 14, 19, 24, 28}) EXPECT_EQ(d.read(r), "") << "record " << r;
    EXPECT_EQ(d.read(18), "0\n");
    EXPECT_EQ(d.read(27), "THE MOMENT-CURVATURE TEXT\n");
    EXPECT_EQ(d.read(5), "");  // the input, as it was
}

TEST(RunFrame, SummaryCopiesTheCaseLines) {
    // The close-down copies the case summary scratch file, trimmed to 120
    // characters, each line ending in one blank.
    RunDir d("summary");
    RunContext rc;
    rc.workdir = d.dir().string();
    int st = 0;
    ALLOCWK(rc.wk, st);
    OPENFILS(rc, st);
    ASSERT_EQ(st, 0);
    const std::string longline(150, 'L');
    rc.units[kCaseScratch].put("CASE 1   ");
    rc.units[kCaseScratch].end_record();
    rc.units[kCaseScratch].end_record();
    rc.units[kCaseScratch].put(longline);
    rc.units[kCaseScratch].end_record();
    ENDRUN(rc, st);
    FREEWK(rc.wk, st);
    const std::string sum = d.read(8);
    const std::string tail = "CASE 1 \n  \n" + std::string(120, 'L') + " \n";
    ASSERT_GE(sum.size(), tail.size());
    EXPECT_EQ(sum.substr(sum.size() - tail.size()), tail);
}

TEST(RunFrame, BadFileNameLists) {
    RunDir d("names");
    std::filesystem::remove(d.dir() / "Names.dat");
    EXPECT_EQ(run_in(d), 0);  // nothing to report into, but no crash
    test::spit(d.dir() / "Names.dat", "TOLVE\nonly\nthree\n");
    FileNames names;
    std::string why;
    EXPECT_EQ(read_names(d.dir().string(), names, why), kStatusNamesList);
    EXPECT_NE(why.find("3 records"), std::string::npos) << why;
}

TEST(RunFrame, LongAndPaddedNames) {
    RunDir d("names2");
    // a name padded with blanks and a long one
    std::string list = "0.1         \n\n\nTOLVE\n";
    const std::string longname = std::string(200, 'n') + ".txt";
    for (int r = 5; r <= 28; ++r)
        list += (r == 7 ? longname : RunDir::name(r) + (r == 10 ? "      " : "")) + "\n";
    test::spit(d.dir() / "Names.dat", list);
    d.write(18, "1");
    EXPECT_EQ(run_in(d), 0);
    EXPECT_TRUE(std::filesystem::exists(d.dir() / longname));
    EXPECT_NE(d.read(10).find("STOPPED BY USER"), std::string::npos);
}

TEST(RunFrame, AMissingInputIsNotMadeAndNamesLoseTheirTrailingTabs) {
    // The input data file is opened as an old file: one that is missing
    // stays missing and the run stops on it; the other files of the run are
    // made. A name ending in tabs and blanks names the file without them.
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "a missing input" : "names ending in tabs");
        RunDir d("oldinput");
        std::string list = "0.1\nstem\nhere\nTOLVE\n";
        for (int r = 5; r <= 28; ++r) list += RunDir::name(r) + (missing ? "" : "\t \t") + "\n";
        test::spit(d.dir() / "Names.dat", list);
        if (missing) std::filesystem::remove(d.path(5));
        RunContext rc;
        rc.workdir = d.dir().string();
        int st = 0;
        ALLOCWK(rc.wk, st);
        OPENFILS(rc, st);
        const int opened = st;
        rc.units.close_all();
        FREEWK(rc.wk, st);
        EXPECT_EQ(std::filesystem::exists(d.path(5)), !missing);
        EXPECT_TRUE(std::filesystem::exists(d.path(10)));
        EXPECT_FALSE(std::filesystem::exists(d.dir() / (RunDir::name(10) + "\t \t")));
        if (missing) {
            EXPECT_EQ(opened, kStatusRunFile);
            EXPECT_NE(d.read(10).find("CANNOT OPEN THE FILE OF RECORD  5 OF THE FILE-NAME LIST:\n     " +
                                      d.path(5).string() + "\n"),
                      std::string::npos)
                << d.read(10);
        } else {
            EXPECT_EQ(opened, 0);
            EXPECT_EQ(rc.files(5), (d.dir() / RunDir::name(5)).string());
        }
    }
}

TEST(WorkArrays, AllocateReleaseAllocateAgain) {
    WorkArrays wk;
    int st = -5;
    ALLOCWK(wk, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(wk.NDCUR.size(), static_cast<std::size_t>(2501) * 207 * 29);
    wk.NDCUR(2501, 207, 29) = 1.0;
    wk.TRCNT(2501) = 3;
    FREEWK(wk, st);
    EXPECT_EQ(st, 0);
    EXPECT_FALSE(wk.NDCUR.allocated());
    ALLOCWK(wk, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(wk.NDCUR(2501, 207, 29), 0.0);
    FREEWK(wk, st);
}

/// The hot loops' allocation guard sees every table the engine allocates:
/// a large one is mapped from the operating system, a small one comes from
/// calloc; both read as zero.
TEST(WorkArrays, LargeAndSmallTablesAreCountedAndZero) {
    if (!test::alloc_counts_malloc()) GTEST_SKIP() << "the sanitizer's allocator is not counted";
    for (long n : {1000L, 1L << 20}) {  // 8 kB and 8 MB
        SCOPED_TRACE(n);
        Array<double, 1> a;
        test::alloc_count_thread_begin();
        ASSERT_EQ(a.allocate(n), 0);
        EXPECT_EQ(test::alloc_count_thread_end(), 1);
        EXPECT_EQ(a(1), 0.0);
        EXPECT_EQ(a(n), 0.0);
        a(n) = 2.0;
        a.release();
        EXPECT_FALSE(a.allocated());
    }
}

TEST(WorkArrays, AllocationFailureIsNoRunStatus) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves more address space than the bound below leaves";
#else
    // A run whose work arrays cannot be had (its address space held to
    // 64 MB above what it has) returns the allocation status, which no
    // completion message reads as another fault (it once read as the
    // torque curve's "NO CONVERGENCE"), and touches no file.
    RunDir d("alloc");
    const pid_t pid = ::fork();
    if (pid == 0) {
        RunContext rc;
        rc.workdir = d.dir().string();
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{64} << 20);
        const struct rlimit lim = {cap, cap};
        if (::setrlimit(RLIMIT_AS, &lim) != 0) ::_exit(3);
        int st = 0;
        RUNDRV(rc, st);
        ::_exit(st == kAllocFailed ? 0 : st == kStatusTorqueConvergence ? 1 : 2);
    }
    int ws = 0;
    ASSERT_EQ(::waitpid(pid, &ws, 0), pid);
    ASSERT_TRUE(WIFEXITED(ws));
    EXPECT_EQ(WEXITSTATUS(ws), 0);
    EXPECT_FALSE(is_run_status(kAllocFailed));
    EXPECT_FALSE(std::filesystem::exists(d.path(10)));
#endif
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

TEST(RunFrame, FlexibleCapWithPointOfDefinitionIsRefused) {
    // The plate of a flexible cap takes only the loads at the origin: a case
    // with a point of definition ends the run before the first analysis.
    test::RunDir d("flexcap");
    d.write(5, test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/frame/data/flexcap_point_of_definition.inp"));
    EXPECT_EQ(run_in(d), 0);
    const std::string log = d.read(10);
    EXPECT_NE(log.find("     LOAD CASE    1: POINT OF DEFINITION SWITCH MUST BE 0 WITH A FLEXIBLE CAP, NOT"),
              std::string::npos) << log;
    EXPECT_NE(log.find("     * ERROR IN ANALYSIS *\n     ERROR IN ANALYSIS CONTROL DATA\n"), std::string::npos)
        << log;
    // no analysis, no completion line: the completion message alone
    EXPECT_EQ(d.read(11), "     * ERROR IN ANALYSIS *\n     ERROR IN ANALYSIS CONTROL DATA\n");
}

}  // namespace
}  // namespace tolve
