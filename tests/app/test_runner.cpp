// The runner `tolve` as a user meets it at the terminal: what it says when a
// run does not complete, when it cannot be set up, and what --help lists.
// Each test runs the built runner on a small fixture.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <omp.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/rundir.h"
#include "support/unprivileged.h"
#include "support/text.h"

namespace tolve {
namespace {

namespace fs = std::filesystem;

struct Said {
    int exit = -1;
    std::string out, err;
};

/// Runs the built runner with `args` (already quoted) in `where`, with the
/// environment settings `env` ("NAME=value ...").
Said runner(const std::string& args, const fs::path& where, const std::string& env = "") {
    const fs::path out = where / "runner.out", err = where / "runner.err";
    const std::string cmd = "cd '" + where.string() + "' && " + env + " " + std::string(TOLVE_BINARY_DIR) + "/tolve " + args +
                            " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int rc = std::system(cmd.c_str());
    Said s;
    if (WIFEXITED(rc)) s.exit = WEXITSTATUS(rc);
    s.out = test::slurp(out);
    s.err = test::slurp(err);
    return s;
}

/// Writes `input` as model.inp in the run folder `dir` and runs it with
/// "tolve run model.inp" there.
Said run_model(const test::RunDir& dir, const std::string& input) {
    test::spit(dir.dir() / "model.inp", input);
    return runner("run model.inp", dir.dir());
}

std::string example(const char* name) { return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/" + name); }

/// `text` with the one occurrence of `from` replaced by `to`.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// ------------------------------------------------- a run that does not complete

TEST(RunnerTerminal, ARunThatDoesNotCompleteShowsTheRuntimeFilesReason) {
    const std::string wharf = example("wharf_bent_2d_english.inp");
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> said;  // lines of the standard error, in order, after the first
        std::string first;              // what the first line of the standard error says
    };
    const Case cases[] = {
        // a letter O for a zero in the first load case's load
        {"typo", edited(wharf, "1.2E6 8.0E4 0.0", "1.2E6 8.O4 0.0"),
         {"     **** INPUT ERROR ****", "     SECTION: * LOAD CASES",
          "     LINE    18: EXPECTED A REAL NUMBER (ITEM 2 OF THE RECORD), FOUND '8.O4'"},
         "from the runtime file"},
        // the analysis control refuses a load increment factor below 0.001
        {"control",
         edited(wharf, "1.0E-5 1.0E-5 1.0 0.1                              ! tolerances",
                "1.0E-5 1.0E-5 0.0001 0.1                           ! tolerances"),
         {"     **** FATAL ERROR ****",
          "     LOAD CASE    1: FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE AT LEAST 0.001, NOT  1.00000E-04 ",
          "     PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN."},
         "from the runtime file"},
        // the piles reach below the deepest layer: the cohesion lookup warns
        // and ends the run, with no error block of its own
        {"shallow", edited(wharf, "\n45.0 100.0\n", "\n45.0 60.0\n"),
         {"                             **** WARNING ****", "     THE VALUE OF X = 0.960E+03 IS BEYOND THE EXTENT OF",
          "     THE INPUT FOR COHESION", "           6   720.00000000000000     "},
         "stopped on the error CURRENT DEPTH IS BEYOND THE EXTENT OF INPUT CURVE FOR COHESION; the runtime "
         "file "},
        // a weak rock of zero strength: the rock's curve warns, in its own
        // rule of dashes, at every pile it reaches (the last two shown)
        {"rock", edited(wharf, "2 4                                                ! layer 2: sand", "2 9"),
         {"       --------------------WARNING----------------------",
          "       THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK ", "       ACCORDING TO THE INPUT DATA.",
          "       PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.",
          "       --------------------WARNING----------------------",
          "       THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK ", "       ACCORDING TO THE INPUT DATA.",
          "       PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.", "(and 1 earlier warning in the runtime file)"},
         "stopped on the error WEAK ROCK, THE COHESIVE STRENGTH IS ZERO; the runtime file "},
        // an elastic subgrade of some strength and no friction under the
        // tips, without e50: the tip is clay, and its load-settlement curve
        // has no e50
        {"no e50 at the tip",
         edited(edited(edited(wharf, "3 3                                                ! layer 3: stiff clay without free water",
                              "3 12"),
                       "0.005 0.0 1500.0", "0.0 0.0 1500.0"),
                "0.004 0.0 2000.0", "0.0 0.0 2000.0"),
         {"                             **** WARNING ****",
          "     THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"},
         "stopped on the error LS CURVE, E50 VALUE IS ZERO; the runtime file "},
        // a torsional rigidity too small for the torque curve: refused by
        // the echo, which names the property, the range and the value (the
        // curve's own line, with no banner of stars, said none of them)
        {"no torsional rigidity",
         edited(example("embedded_cap_3d_english.inp"), "2549.4 0.0 5.864E10", "2549.4 0.0 1.0E-120"),
         {"     **** INPUT ERROR ****",
          "     TABLE E, PILE PROPERTY     1: GJ = 1.00000E-120, MUST BE ABOVE 1.0E-06 LBS-IN**2 FOR THE "
          "TORQUE-ROTATION CURVE (SECTION RANGE 1)"},
         "from the runtime file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RunDir dir("runner");
        const Said s = run_model(dir, c.input);
        EXPECT_EQ(s.exit, 1) << s.err;
        // the report of the run on the standard output is as before
        EXPECT_TRUE(has(s.out, "the analysis did not complete:\n     * ERROR IN ANALYSIS *\n")) << s.out;
        const std::vector<std::string> l = test::lines_of(s.err);
        ASSERT_EQ(l.size(), c.said.size() + 1) << s.err;
        const std::string log = (dir.dir() / "model.run").string();
        EXPECT_EQ(l[0].rfind("tolve: the analysis ", 0), 0u) << l[0];
        EXPECT_TRUE(has(l[0], log)) << l[0];
        EXPECT_TRUE(has(l[0], c.first)) << l[0];
        // a run that stopped on an error never says the runtime file writes none
        EXPECT_FALSE(has(l[0], "writes no error")) << l[0];
        for (std::size_t i = 0; i < c.said.size(); ++i) EXPECT_EQ(l[i + 1], c.said[i]);
    }
}

TEST(RunnerTerminal, AStopAndAMissingCompletionMessageAreNamed) {
    const std::string wharf = example("wharf_bent_2d_english.inp");
    {
        // the user-stop flag file holds 1 before the run starts
        test::RunDir dir("runner");
        test::spit(dir.dir() / "model.inp", wharf);
        test::spit(dir.dir() / "model.stop", "1\n");
        const Said s = runner("run model.inp", dir.dir());
        EXPECT_EQ(s.exit, 1);
        EXPECT_EQ(s.err, "tolve: the analysis was stopped: the user-stop flag file " +
                             (dir.dir() / "model.stop").string() + " holds 1\n");
    }
    {
        // a runtime file that keeps nothing: the runner cannot find the
        // completion message, and says so
        test::RunDir dir("runner");
        test::spit(dir.dir() / "model.inp", wharf);
        ASSERT_EQ(runner("run model.inp", dir.dir()).exit, 0);
        std::vector<std::string> names = test::lines_of(test::slurp(dir.dir() / "Names.dat"));
        ASSERT_EQ(names.size(), 28u);
        names[9] = "/dev/null";
        std::string list;
        for (const std::string& n : names) list += n + "\n";
        test::spit(dir.dir() / "Names.dat", list);
        const Said s = runner(".", dir.dir());
        EXPECT_EQ(s.exit, 1);
        EXPECT_EQ(s.err, "tolve: the analysis did not complete, and the runtime file /dev/null holds no "
                         "completion message\n");
    }
}

// ------------------------------------------- no word of success alone over
// analyses without a full solution or over failed piles

/// The lines of the runtime file's last block, from the completion message
/// to the execution time.
std::vector<std::string> last_block(const fs::path& run) {
    const std::vector<std::string> l = test::lines_of(test::slurp(run));
    std::size_t at = l.size();
    for (std::size_t i = l.size(); i-- > 0;)
        if (l[i] == "     ") {
            at = i;
            break;
        }
    std::vector<std::string> b;
    for (std::size_t i = at + 1; i < l.size() && l[i].rfind("     Execution Time", 0) != 0; ++i) b.push_back(l[i]);
    return b;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

/// A level of a stiffness estimation whose target search reached its
/// iteration limit outside its tolerance (completion line 4) is an analysis
/// without a full solution: named, and the runner's status 1.
TEST(RunnerTerminal, ATargetNotMetIsAnAnalysisWithoutAFullSolution) {
    // the pier's case 1 searches its cap's Y for -0.03 m in two solves
    // (factors 0 and 1, which moves it -0.0123 m)
    std::string m = edited(example("bridge_pier_3d_si.inp"), "BRAKING FORCE\n0 0 0 0 0 0 0 0\n",
                           "BRAKING FORCE\n0 12 0 0 0 0 0 0\n");
    m = edited(m, "0.0 600.0 -1800.0 0.0 0.0 0.0 -1.5 0.0 0.0          ! braking force along Y (kN) with its moment about Z (kN-m), at X -1.5 m\n0\n0\n",
               "0.0 -600.0 1800.0 0.0 0.0 0.0 -1.5 0.0 0.0\n0\n13\n1.0\n1\n2\n0\n-0.03\n0\n0\n0\n0\n1.0\n2\n1\n0\n");
    test::RunDir dir("runner");
    test::spit(dir.dir() / "model.inp", m);
    const Said s = runner("run model.inp", dir.dir());
    EXPECT_EQ(s.exit, 1) << s.out << s.err;
    EXPECT_TRUE(has(s.out, "analyses without a full solution:\n"
                           "  load case 1 (STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000): "
                           "4 MAX. ITER. REACHED, TARGET NOT MET\n"))
        << s.out;
}

TEST(RunnerTerminal, AnalysesWithoutAFullSolutionAreCountedInTheLastBlock) {
    // some six times the wharf's vertical load (7.2E6 lb): case 1 and the
    // combination carry part of it (75 % and 62.5 %), case 2 all of its own
    test::RunDir dir("runner");
    test::spit(dir.dir() / "model.inp", edited(example("wharf_bent_2d_english.inp"), "\n1.2E6 8.0E4 0.0 ",
                                               "\n7.2E6 8.0E4 0.0 "));
    const Said s = runner("run model.inp", dir.dir());
    EXPECT_EQ(s.exit, 1) << s.out << s.err;
    EXPECT_TRUE(has(s.out, "analyses without a full solution:\n"
                           "  load case 1 (ANALYSIS DUE TO TOTAL LOAD): 2 SOLUTION AT    75.00 % OF THE TOTAL LOAD\n"
                           "  load combination 1 (ANALYSIS DUE TO TOTAL LOAD): 2 SOLUTION AT    62.50 % OF THE TOTAL LOAD\n"))
        << s.out;
    const std::vector<std::string> b = last_block(dir.dir() / "model.run");
    ASSERT_GE(b.size(), 3u);
    EXPECT_EQ(b[0], "     ANALYSIS COMPLETED");  // the line front ends read stays, but not alone
    EXPECT_EQ(b[1], "     2 OF 3 ANALYSES ENDED WITHOUT A FULL SOLUTION (PART OF THE LOAD OR NONE);");
    EXPECT_EQ(b[2], "     THE COMPLETION-CODE FILE NAMES THEM: " + (dir.dir() / "model.cmp").string());
    // the piles failed in the steps beyond 75 % and 62.5 % that were not
    // accepted, not in the states the analyses report: no pile failure of
    // the run, neither in the last block nor on standard error, but the
    // runtime file says whose its warnings are, above them
    EXPECT_EQ(b.size(), 3u);
    EXPECT_FALSE(has(s.err, "piles failed")) << s.err;
    const std::vector<std::string> l = test::lines_of(test::slurp(dir.dir() / "model.run"));
    const std::string lead = "     THE PILE WARNINGS BELOW ARE OF THE STEP TO ";
    const double reached[2] = {75.0, 62.5};
    int k = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i].rfind(lead, 0) != 0) continue;
        ASSERT_LT(k, 2) << l[i];
        EXPECT_TRUE(l[i].ends_with(" %, WHICH WAS NOT ACCEPTED")) << l[i];
        const double step = std::stod(l[i].substr(lead.size()));
        EXPECT_GT(step, reached[k]);
        EXPECT_LE(step, 100.0);
        ASSERT_LT(i + 4, l.size());
        // (in bearing or, on the battered rear row, in pull-out)
        EXPECT_EQ(l[i + 2].rfind("     ** WARNING **  SOME PILES, MAY FAIL IN ", 0), 0u) << l[i + 2];
        EXPECT_EQ(l[i + 4].rfind("     ** WARNING **  APPARENT FAILURE IN ", 0), 0u) << l[i + 4];
        ++k;
    }
    EXPECT_EQ(k, 2);
    // the results report too, above the tables of the states reported:
    // each of its pile warnings stands under the same line
    const std::vector<std::string> r = test::lines_of(test::slurp(dir.dir() / "model.out"));
    int leads = 0, failures = 0;
    bool under = false;  // below a lead, before the next table
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (r[i].rfind(lead, 0) == 0) {
            ++leads;
            under = true;
            ASSERT_LT(i + 2, r.size());
            EXPECT_EQ(r[i + 2].rfind("     ** WARNING **  SOME PILES, MAY FAIL IN ", 0), 0u) << r[i + 2];
        }
        if (r[i].find("* TABLE") != std::string::npos) under = false;
        if (r[i].rfind("     ** WARNING **  APPARENT FAILURE", 0) != 0) continue;
        ++failures;
        EXPECT_TRUE(under) << i << ": " << r[i];
    }
    EXPECT_EQ(leads, 2);
    EXPECT_GT(failures, 0);
}

TEST(RunnerTerminal, ACompletedRunWithFailedPilesExitsThree) {
    // the wharf's front row on a user axial curve that ends at a settlement
    // of 1.0E-5 in: with control item 19 = 0 its piles lose their axial
    // force beyond it, and the other rows carry the load to the end
    std::string model = edited(example("wharf_bent_2d_english.inp"), "1 2 0 0 0 0 0 1 0 0 1 0 0 0 1 1 0 0 0 1 ",
                               "1 2 0 0 0 1 0 1 0 0 1 0 0 0 1 1 0 0 0 1 ");
    model = edited(model, "2 4 1 0 0 0 1                                      ! front row",
                   "2 4 1 0 1 0 1                                      ! front row");
    model = edited(model, "* MOMENT-CURVATURE SETS",
                   "* USER AXIAL LOAD-DISPLACEMENT CURVES\n1\n1 3\n-2.0E4 -1.0E-5\n0.0 0.0\n2.0E4 1.0E-5\n"
                   "* MOMENT-CURVATURE SETS");
    const std::vector<std::string> failures = {
        "APPARENT FAILURE IN BEARING; LOAD CASE 1; PILE GROUP 1",
        "APPARENT FAILURE IN PULL OUT; LOAD CASE 2; PILE GROUP 1",
        "APPARENT FAILURE IN BEARING; LOAD COMB. 1; PILE GROUP 1",
    };
    {
        test::RunDir dir("runner");
        const Said s = run_model(dir, model);
        EXPECT_EQ(s.exit, 3) << s.out << s.err;
        EXPECT_TRUE(has(s.out, "\nanalysis completed, but piles failed (listed on standard error)\n")) << s.out;
        std::vector<std::string> err = test::lines_of(s.err);
        ASSERT_EQ(err.size(), 1 + failures.size()) << s.err;
        EXPECT_EQ(err[0], "tolve: piles failed (kind; analysis; pile groups), from the runtime file " +
                              (dir.dir() / "model.run").string() + ":");
        std::vector<std::string> block = {"     ANALYSIS COMPLETED"};
        for (std::size_t i = 0; i < failures.size(); ++i) {
            EXPECT_EQ(err[i + 1], "  " + failures[i]);
            block.push_back("     PILE FAILURE: " + failures[i]);
        }
        EXPECT_EQ(last_block(dir.dir() / "model.run"), block);
        // the completion codes keep their lines
        EXPECT_EQ(test::slurp(dir.dir() / "model.cmp").find("SOLUTION AT"), std::string::npos);
    }
    {
        // with control item 19 = 1 the piles hold the curve's end force:
        // no failure, a clean run
        test::RunDir dir("runner");
        test::spit(dir.dir() / "model.inp", edited(model, "1 2 0 0 0 1 0 1 0 0 1 0 0 0 1 1 0 0 0 1 ",
                                                   "1 2 0 0 0 1 0 1 0 0 1 0 0 0 1 1 0 0 1 1 "));
        const Said s = runner("run model.inp", dir.dir());
        EXPECT_EQ(s.exit, 0) << s.out << s.err;
        EXPECT_TRUE(has(s.out, "\nanalysis completed\n")) << s.out;
        EXPECT_EQ(last_block(dir.dir() / "model.run"), std::vector<std::string>{"     ANALYSIS COMPLETED"});
    }
}

TEST(RunnerTerminal, ACompletedRunNamesTheFilesThatHoldItsWarnings) {
    // the wharf without its combination writes no warning; a gap between
    // its clay and its sand is filled by the sand, which changes the
    // result, and only the echo and the runtime file say so; the shipped
    // wharf's combination leaves out case 2's loads at its point of
    // definition, on the results report and the runtime file
    std::string wharf = example("wharf_bent_2d_english.inp");
    std::string clean = wharf;
    {
        const std::size_t a = clean.find("* LOAD COMBINATIONS"), b = clean.find("* SETS OF DISTRIBUTED LOAD");
        clean.replace(a, b - a, "* LOAD COMBINATIONS\n0 0 0 0 0\n");
    }
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::pair<const char*, const char*>> held;  // what holds them, the file's ending
    };
    const Case cases[] = {
        {"no warning", clean, {}},
        {"a gap between soil layers", edited(clean, "\n20.0 45.0\n", "\n22.0 45.0\n"),
         {{"the runtime file", ".run"}, {"the echo of input", ".echo"}}},
        {"a combination without its case's point loads", wharf,
         {{"the runtime file", ".run"}, {"the results report", ".out"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RunDir dir("runner");
        const Said s = run_model(dir, c.input);
        EXPECT_EQ(s.exit, 0) << s.out << s.err;
        EXPECT_EQ(s.err, "");
        std::string said = "analysis completed\n";
        for (std::size_t k = 0; k < c.held.size(); ++k)
            said += (k == 0 ? "the run wrote warnings: " : ", ") + std::string("1 in ") + c.held[k].first + " " +
                    (dir.dir() / "model").string() + c.held[k].second + (k + 1 == c.held.size() ? "\n" : "");
        EXPECT_TRUE(s.out.ends_with("\n" + said)) << s.out;
    }
}

/// The flexible-cap example with control item 6 = 1, pile 3 on a user
/// axial curve that ends at 0.001 m and no combination; `rigid` drops the
/// plate (control item 4 = 0, no plate record): the same piles under a
/// rigid cap.
std::string flexible_on_short_curve(bool rigid) {
    std::string m = example("flexible_cap_3d_si.inp");
    m = edited(m, "2 3 0 1 0 0 0 0 0 0 0 0 0 0 0 1 ",
               rigid ? "2 3 0 0 0 1 0 0 0 0 0 0 0 0 0 1 " : "2 3 0 1 0 1 0 0 0 0 0 0 0 0 0 1 ");
    if (rigid)
        m = edited(m, "0.0 0.0 4 4 3.0E7 0.2                              ! plate: centred, 4 x 4 elements, E (kPa), Poisson\n",
                   "");
    const std::size_t a = m.find("* LOAD COMBINATIONS"), b = m.find("* SETS OF DISTRIBUTED LOAD");
    m.replace(a, b - a, "* LOAD COMBINATIONS\n0 0 0 0 0\n");
    m = edited(m, "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 1.3 1.3",
               "2 2 1 0 1 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 1.3 1.3");
    return edited(m, "* MOMENT-CURVATURE SETS",
                  "* USER AXIAL LOAD-DISPLACEMENT CURVES\n1\n1 5\n-100 -0.001\n-50 -0.0003\n0 0\n50 0.0003\n"
                  "100 0.001\n* MOMENT-CURVATURE SETS");
}

TEST(RunnerTerminal, AFlexibleCapNamesItsPilesFailuresAsTheRigidCapDoes) {
    // the plate settles beside pile 3 far beyond its curve's end: its
    // piles have failed as the rigid twin's have, and the run says so
    const std::vector<std::string> failures = {
        "APPARENT FAILURE IN BEARING; LOAD CASE 1; PILE GROUP 3",
        "APPARENT FAILURE IN BEARING; LOAD CASE 2; PILE GROUP 3",
    };
    for (const bool rigid : {true, false}) {
        test::RunDir dir("runner");
        const Said s = run_model(dir, flexible_on_short_curve(rigid));
        EXPECT_EQ(s.exit, 3) << rigid << s.out << s.err;
        std::vector<std::string> block = {"     ANALYSIS COMPLETED"};
        for (const std::string& f : failures) {
            EXPECT_TRUE(has(s.err, "  " + f + "\n")) << rigid << s.err;
            block.push_back("     PILE FAILURE: " + f);
        }
        EXPECT_EQ(last_block(dir.dir() / "model.run"), block) << rigid;
        // the summary of bearing on the results report, with the pile's block
        const std::string out = test::slurp(dir.dir() / "model.out");
        EXPECT_TRUE(has(out, "** WARNING **  SOME PILES MAY FAIL IN BEARING!")) << rigid;
        EXPECT_TRUE(has(out, "** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    3")) << rigid;
        EXPECT_TRUE(has(test::slurp(dir.dir() / "model.run"), "** WARNING **  SOME PILES MAY FAIL IN BEARING!"));
    }
}

TEST(RunnerTerminal, APlateThatDivergesIsTheReasonNotThePilesOfItsAttempts) {
    // the flexible-cap example with a plate 0.045 m thick of the least
    // modulus: every attempt of every analysis fails down to the minimum
    // increment, the first load case's at its iteration limit, the second
    // case's and the combination's running away, their piles far beyond
    // their curves.  Once the terminal said "piles failed" for those attempts and
    // nothing of the plate, whose log the summary alone held.
    test::RunDir dir("runner");
    test::spit(dir.dir() / "model.inp",
               edited(edited(example("flexible_cap_3d_si.inp"), "\n4.0 4.0 0.6 0.0 0.0 0 ", "\n4.0 4.0 0.045 0.0 0.0 0 "),
                      "\n0.0 0.0 4 4 3.0E7 0.2 ", "\n0.0 0.0 4 4 1.0E5 0.2 "));
    const Said s = runner("run model.inp", dir.dir());
    EXPECT_EQ(s.exit, 1) << s.out << s.err;
    const std::string analyses[3] = {"LOAD CASE 1", "LOAD CASE 2", "LOAD COMB. 1"};
    const std::string how[3] = {"NO CONVERGENCE", "ITERATION DIVERGED", "ITERATION DIVERGED"};
    EXPECT_TRUE(has(s.out, "analyses without a full solution:\n"
                           "  load case 1 (ANALYSIS DUE TO TOTAL LOAD): 3 NO CONVERGENCE ON PILE CAP\n"
                           "  load case 2 (ANALYSIS DUE TO TOTAL LOAD): 3 NO CONVERGENCE ON PILE CAP\n"
                           "  load combination 1 (ANALYSIS DUE TO TOTAL LOAD): 3 NO CONVERGENCE ON PILE CAP\n"))
        << s.out;
    const fs::path run = dir.dir() / "model.run";
    std::string err = "tolve: the flexible cap's plate failed down to its minimum increment (how; analysis), "
                      "from the runtime file " + run.string() + ":\n";
    std::vector<std::string> block = {"     ANALYSIS COMPLETED",
                                      "     3 OF 3 ANALYSES ENDED WITHOUT A FULL SOLUTION (PART OF THE LOAD OR NONE);",
                                      "     THE COMPLETION-CODE FILE NAMES THEM: " + (dir.dir() / "model.cmp").string()};
    for (int a = 0; a < 3; ++a) {
        err += "  " + how[a] + "; " + analyses[a] + "\n";
        block.push_back("     PLATE FAILURE: " + how[a] + "; " + analyses[a]);
    }
    EXPECT_EQ(s.err, err);
    EXPECT_EQ(last_block(run), block);
    // the runtime file says it where the analysis gives up, in the summary's
    // words, once per analysis; before the pile warnings of its last attempt
    const std::string log = test::slurp(run);
    const std::string warned = "     ** WARNING **  PLATE CAP DOES NOT CONVERGE: ITS ITERATION DIVERGED\n"
                               "                    REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED\n";
    const std::string short_of = "     ** WARNING **  PLATE CAP DOES NOT CONVERGE\n"
                                 "                    REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED\n";
    EXPECT_EQ(occurrences(log, warned), 2u) << log;
    EXPECT_EQ(occurrences(log, short_of), 1u) << log;
    EXPECT_LT(log.find(warned), log.find("     THE PILE WARNINGS BELOW ARE OF THE STEP TO ", log.find(warned)));
    EXPECT_GE(occurrences(log, " DIVERGED: A NORM IS NOT A FINITE NUMBER\n"), 1u);
    EXPECT_EQ(occurrences(log, "     THE PILE WARNINGS BELOW ARE OF THE STEP TO "), 3u);
}

TEST(RunnerTerminal, AnExportedPlateModelIsSaidNotACompletedAnalysis) {
    // control item 4 = 2 exports the plate model and analyses nothing
    // ("9 ANALYSIS NOT PERFORMED" for every analysis): the runner says so,
    // naming the files, and exits 0, the export being what was asked.  A
    // case left out writes the same completion line in a run that analyses
    // the others: that run completed.
    const std::string m = example("flexible_cap_3d_si.inp");
    const struct {
        const char* name;
        std::string input;
        bool exported;
    } cases[] = {
        {"export", edited(m, "\n2 3 0 1 0 0 ", "\n2 3 0 2 0 0 "), true},
        {"case 1 left out",
         edited(m, "no point of definition\n2 10 1.0 0 0.0 0.0 1 0 0 0 0\n",
                "no point of definition\n2 10 1.0 0 0.0 0.0 1 1 0 0 0\n"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RunDir dir("runner");
        const Said s = run_model(dir, c.input);
        EXPECT_EQ(s.exit, 0) << s.out << s.err;
        EXPECT_EQ(s.err, "");
        const std::string cmp = test::slurp(dir.dir() / "model.cmp");
        const fs::path dat = dir.dir() / "plate_export.dat", key = dir.dir() / "plate_export.key";
        if (c.exported) {
            EXPECT_EQ(occurrences(cmp, "     9 ANALYSIS NOT PERFORMED\n"), 3u) << cmp;
            EXPECT_TRUE(s.out.ends_with("\nplate model exported (" + dat.string() + ", " + key.string() +
                                        "); nothing analysed\n"))
                << s.out;
            EXPECT_FALSE(has(s.out, "analysis completed")) << s.out;
            EXPECT_EQ(last_block(dir.dir() / "model.run"),
                      (std::vector<std::string>{
                          "     ANALYSIS COMPLETED",
                          "     NO ANALYSIS PERFORMED: THE PLATE MODEL WAS EXPORTED (CONTROL ITEM 4 = 2)",
                          "     EXPORTED FILE: " + dat.string(), "     EXPORTED FILE: " + key.string()}));
            EXPECT_TRUE(fs::exists(dat));
            EXPECT_TRUE(fs::exists(key));
        } else {
            EXPECT_EQ(occurrences(cmp, "     9 ANALYSIS NOT PERFORMED\n"), 1u) << cmp;
            EXPECT_EQ(occurrences(cmp, "    1 ANALYSIS COMPLETED\n"), 2u) << cmp;
            EXPECT_TRUE(s.out.ends_with("\nanalysis completed\n")) << s.out;
            EXPECT_EQ(last_block(dir.dir() / "model.run"), std::vector<std::string>{"     ANALYSIS COMPLETED"});
            EXPECT_FALSE(fs::exists(dat));
        }
    }
}

/// The every-section example with case 2's scale factor (its stiffness
/// estimation at levels 0.25, 0.5 and 1.0) set to `scale`, and its collar
/// without a moment capacity: at 8.5 times the loads the collar's heads
/// would turn into hinges, and no cap movement balance the loads beyond a
/// part of them, before any pile reached the end of its curves (at 9 times
/// level 1.0 balances only 25 % of its loads).  Its torque curve, given for
/// positive twists only (read both ways), gets a branch of no torque below a
/// twist of -1.0E-9 rad, past which the piles twisted the other way reach the
/// curve's end.
std::string every_section_levels(const char* scale) {
    std::string m = edited(example("every_section_3d_english.inp"), "\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n",
                           std::string("\n1 1 ") + scale + " 0 0.0 0.0 0 0 0 0 0\n");
    m = edited(m, "1 3\n0.0 0.0                                            ! torque",
               "1 4\n0.0 -1.0E-9\n0.0 0.0                                            ! torque");
    return edited(m, "113.1 1 2.0E7 4.0E5 1", "113.1 0 2.0E7 4.0E5 1");
}

TEST(RunnerTerminal, AStiffnessLevelWhosePilesAreOnlyHeldHasItsMatrix) {
    // at scale 9 the piles of level 1.0 reach the ends of their curves and
    // hold them (control item 19 = 1): no failure, every level's matrix
    test::RunDir dir("runner");
    const Said s = run_model(dir, every_section_levels("9.0"));
    EXPECT_EQ(s.exit, 0) << s.out << s.err;
    EXPECT_EQ(occurrences(test::slurp(dir.dir() / "model.sum"), "* EQV. STIFFNESS MATRIX AT ORIGIN *"), 3u);
    EXPECT_FALSE(has(test::slurp(dir.dir() / "model.cmp"), "NO STIFFNESS MATRIX"));
}

TEST(RunnerTerminal, AStiffnessLevelWhosePilesFailedSaysItHasNoMatrix) {
    // the same with control item 19 = 0: the piles of level 1.0 lose their
    // force beyond the curves; that level says so and ends short
    test::RunDir dir("runner");
    test::spit(dir.dir() / "model.inp", edited(every_section_levels("9.0"), "1 3 3 0 1 1 1 3 1 1 1 1 0 1 1 1 1 1 1 0 ",
                                               "1 3 3 0 1 1 1 3 1 1 1 1 0 1 1 1 1 1 0 0 "));
    const Said s = runner("run model.inp", dir.dir());
    EXPECT_EQ(s.exit, 1) << s.out << s.err;
    const std::string cmp = test::slurp(dir.dir() / "model.cmp");
    const std::size_t level3 = cmp.find("STIFFNESS ESTIMATION, POINT :    3/   3");
    ASSERT_NE(level3, std::string::npos) << cmp;
    EXPECT_NE(cmp.find("    8 NO STIFFNESS MATRIX, PILES FAILED\n", level3), std::string::npos) << cmp;
    EXPECT_TRUE(has(s.out, "8 NO STIFFNESS MATRIX, PILES FAILED")) << s.out;
    // on the results report and the summary alike
    for (const char* rep : {"model.out", "model.sum"})
        EXPECT_EQ(occurrences(test::slurp(dir.dir() / rep),
                              "** WARNING **  NO STIFFNESS MATRIX AT THIS LEVEL: PILES FAILED (THE WARNINGS ABOVE)"),
                  1u)
            << rep;
}

TEST(RunnerTerminal, AStiffnessLevelThatEndedShortHasTheMatrixOfTheStateItReached) {
    // at scale 17, its curves held at their ends, level 1.0 ends at 75 %:
    // its step to 87.5 % was not accepted, with pile warnings.
    // Those are no failures of the state the level reports, which has its
    // matrix; the level once dropped it ("N: 3 FACTOR : 1.0000" over
    // nothing, 2 matrices for 3 levels)
    test::RunDir dir("runner");
    test::spit(dir.dir() / "model.inp", every_section_levels("17.0"));
    const Said s = runner("run model.inp", dir.dir());
    EXPECT_EQ(s.exit, 1) << s.out << s.err;  // two analyses ended short
    const std::string cmp = test::slurp(dir.dir() / "model.cmp");
    const std::size_t level3 = cmp.find("STIFFNESS ESTIMATION, POINT :    3/   3");
    ASSERT_NE(level3, std::string::npos) << cmp;
    EXPECT_NE(cmp.find("    2 SOLUTION AT    75.00 % OF THE TOTAL LOAD\n", level3), std::string::npos) << cmp;
    EXPECT_FALSE(has(cmp, "NO STIFFNESS MATRIX")) << cmp;
    EXPECT_TRUE(has(test::slurp(dir.dir() / "model.run"), "THE PILE WARNINGS BELOW ARE OF THE STEP TO  87.50 %"));
    EXPECT_EQ(occurrences(test::slurp(dir.dir() / "model.sum"), "* EQV. STIFFNESS MATRIX AT ORIGIN *"), 3u);
    const std::string out = test::slurp(dir.dir() / "model.out");
    const std::size_t n3 = out.find("       N:    3  FACTOR :    1.0000\n");
    ASSERT_NE(n3, std::string::npos) << out;
    EXPECT_NE(out.find("* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *", n3), std::string::npos);
}

TEST(RunnerTerminal, AStiffnessLevelScalesThePrescribedDisplacementsAsItsLoads) {
    // case 1 as a stiffness estimation at levels 0.25, 0.5 and 1.0 with the
    // point of definition's Y displacement prescribed at 0.3 in, no load:
    // each level prescribes its share, the total load the whole
    std::string m = example("every_section_3d_english.inp");
    m = edited(m, "5 0 0 0 0 0 0 1                                    ! load type WT",
               "5 11 0 0 0 0 0 1                                   ! load type WT");
    m = edited(m, "2 5 1.0 0 0.0 0.0 1 0 0 1 3 ", "2 5 1.0 0 0.0 0.0 1 0 0 0 0 ");
    m = edited(m,
               "! groups 1 to 4, global axes, set 1 in Y\n0\n0 1 1 1 1 1                                        ! "
               "displacement prescribed along X, loads elsewhere\n0.0 0.0 0.0 3.0E5 0.0 0.0\n",
               "\n3\n0.25\n0.5\n1.0\n1 0 1 1 1 1\n0.0 0.0 0.3 0.0 0.0 0.0\n");
    m = edited(m, "3\n0.5\n1.0\n1.5\n0 0 0 0 0 0 1 1", "0\n0 0 0 0 0 0 1 1");
    test::RunDir dir("runner");
    const Said s = run_model(dir, m);
    EXPECT_EQ(s.exit, 0) << s.out << s.err;
    // each level's cap displacements at the origin (its summary row; before
    // the mend every level held the point at 0.3 in): the
    // point 2 ft above the origin moves in Y by Y - 24 in x rotation Z
    std::vector<double> y;
    for (const std::string& l : test::lines_of(test::slurp(dir.dir() / "model.out"))) {
        if (l.rfind("   DISP ", 0) != 0 || l.find(" IN ") != std::string::npos) continue;
        std::istringstream in(l.substr(8));
        double v[6] = {};
        for (double& x : v) in >> x;
        y.push_back(v[1] - 24.0 * v[5]);
    }
    ASSERT_GE(y.size(), 3u);  // case 1's three levels first (case 2's follow)
    EXPECT_NEAR(y[0], 0.075, 1e-4);
    EXPECT_NEAR(y[1], 0.150, 1e-4);
    EXPECT_NEAR(y[2], 0.300, 1e-4);
}

/// The numbers of `line` from column `from` on.
std::vector<double> values(const std::string& line, std::size_t from = 0) {
    std::istringstream in(line.substr(std::min(from, line.size())));
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

/// The load a stiffness level of the results report prints (its "LOAD"
/// row under "N: n FACTOR : f"), and the load of table L of the analysis
/// under the total load that follows the levels (its one or two rows
/// under "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *").
struct LevelAndTotal {
    std::vector<double> level, total;
};
LevelAndTotal level_and_total(const std::string& out, const std::string& level) {
    LevelAndTotal r;
    const std::vector<std::string> l = test::lines_of(out);
    std::size_t k = 0;
    while (k < l.size() && l[k].find(level) == std::string::npos) ++k;
    if (k + 1 >= l.size() || l[k + 1].rfind("   LOAD ", 0) != 0) return r;
    r.level = values(l[k + 1], 8);
    while (k < l.size() && l[k] != "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") ++k;
    // the headings of each row, then its numbers
    for (std::size_t j = k + 1; j < l.size() && r.total.size() < r.level.size(); ++j) {
        const std::vector<double> v = values(l[j]);
        if (l[j].find(',') == std::string::npos) r.total.insert(r.total.end(), v.begin(), v.end());
    }
    return r;
}

TEST(RunnerTerminal, AStiffnessLevelAtAPointOfDefinitionPrintsTheLoadItsStateCarries) {
    // A level at a point of definition printed the load it was given (the
    // scaled input), 0 along a prescribed freedom, beside the displacements
    // of a state that carries a reaction there.  The level at factor 1.0 is
    // the state of the analysis under the total load that follows the
    // levels: its load is that table L's.  In space the every-section
    // example's case 1 (X prescribed at its point) at levels 0.5, 1.0 and
    // 1.5 printed 0.00000 along X where table L has 5.84169E+05 lb (the
    // pile tops' forces along X add up to it); in the plane the wharf
    // bent's case 2 (X prescribed) at level 1.0 printed
    // "0.00000 150.000 -32400.0" where table L has 133.744 kips along X
    // and the moment of that state.
    std::string space = example("every_section_3d_english.inp");
    space = edited(space, "5 0 0 0 0 0 0 1                                    ! load type WT",
                   "5 11 0 0 0 0 0 1                                   ! load type WT");
    space = edited(space, "2 5 1.0 0 0.0 0.0 1 0 0 1 3 ", "2 5 1.0 0 0.0 0.0 1 0 0 0 0 ");
    space = edited(space, "! groups 1 to 4, global axes, set 1 in Y\n0\n0 1 1 1 1 1",
                   "! groups 1 to 4, global axes, set 1 in Y\n3\n0.5\n1.0\n1.5\n0 1 1 1 1 1");
    space = edited(space, "3\n0.5\n1.0\n1.5\n0 0 0 0 0 0 1 1", "0\n0 0 0 0 0 0 1 1");
    std::string plane = example("wharf_bent_2d_english.inp");
    plane = edited(plane, "4 0 0 0 0 0 0 1                                    ! load type WN",
                   "4 11 0 0 0 0 0 1                                   ! load type WN");
    plane = edited(plane, "set 1 in Y with factor 1\n0\n1 1 1 1 1 1", "set 1 in Y with factor 1\n1\n1.0\n0 1 1 1 1 1");
    struct Row {
        const char* what;
        const std::string& model;
        const char* level;
        std::size_t n;
        double prescribed;  // the reaction along X that table L prints
    } rows[] = {
        {"space", space, "N:    2  FACTOR :    1.0000", 6, 5.84169e5},
        {"plane", plane, "N:    1  FACTOR :    1.0000", 3, 133.744},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        test::RunDir dir("runner");
        const Said s = run_model(dir, r.model);
        EXPECT_EQ(s.exit, 0) << s.out << s.err;
        const LevelAndTotal got = level_and_total(test::slurp(dir.dir() / "model.out"), r.level);
        ASSERT_EQ(got.level.size(), r.n);
        ASSERT_EQ(got.total.size(), r.n);
        EXPECT_NEAR(got.total[0], r.prescribed, 1e-5 * r.prescribed);
        for (std::size_t i = 0; i < r.n; ++i)
            EXPECT_NEAR(got.level[i], got.total[i], 1e-5 * std::fabs(got.total[i]) + 1e-9) << i;
    }
}

TEST(RunnerTerminal, NumberProcessorsSaysWhatRanAndCouldRunUnderOmpNumThreads) {
    // the wharf's few piles run every loop on one thread whatever the
    // machine; OMP_NUM_THREADS bounds what the run could use
    for (const char* env : {"OMP_NUM_THREADS=1", "OMP_NUM_THREADS=2"}) {
        test::RunDir dir("runner");
        test::spit(dir.dir() / "model.inp", example("wharf_bent_2d_english.inp"));
        const Said s = runner("run model.inp", dir.dir(), env);
        EXPECT_EQ(s.exit, 0) << s.out << s.err;
        const int bound = env[16] - '0';
        std::size_t lines = 0;
        for (const std::string& l : test::lines_of(test::slurp(dir.dir() / "model.run"))) {
            if (l.rfind("     Number Processors :", 0) != 0) continue;
            ++lines;
            const int used = std::stoi(l.substr(24, 3)), avail = std::stoi(l.substr(28));
            EXPECT_EQ(avail, std::min(bound, omp_get_num_procs())) << l;
            EXPECT_GE(used, 1) << l;
            EXPECT_LE(used, avail) << l;
        }
        EXPECT_GE(lines, 2u);
    }
}

/// Every file a run writes in `where` (the run's own input aside), with the
/// lines that carry the clock or the thread count left out.
std::map<std::string, std::string> outputs(const fs::path& where) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(where)) {
        const std::string name = e.path().filename().string();
        if (name == "model.inp") continue;
        std::string kept;
        for (const std::string& l : test::lines_of(test::slurp(e.path())))
            if (!has(l, "Date: ") && !has(l, "Execution Time") && !has(l, "processing :") &&
                !has(l, "Number Processors") && !has(l, " proc.)"))
                kept += l + "\n";
        files[name] = kept;
    }
    return files;
}

TEST(RunnerTerminal, ARefusalInsideTheLoopsOverPilesReachesEveryFileOnAnyThreadCount) {
    // the pier's API sand with a friction angle of 0: the criterion refuses
    // it inside the loop over piles of the first cap iteration, on the
    // runtime file and on the echo
    std::string m = example("bridge_pier_3d_si.inp");
    m = edited(m, "9.0 0.0 33.0 24400.0", "9.0 0.0 0.0 24400.0");
    m = edited(m, "9.5 0.0 35.0 24400.0", "9.5 0.0 0.0 24400.0");
    const std::string refusal =
        "       --------------------WARNING----------------------\n"
        "       THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT\n"
        "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
    test::RunDir dir("runner");
    std::map<std::string, std::string> one;
    for (const char* env : {"OMP_NUM_THREADS=1", "OMP_NUM_THREADS=4"}) {
        SCOPED_TRACE(env);
        for (const auto& e : fs::directory_iterator(dir.dir())) fs::remove_all(e.path());
        test::spit(dir.dir() / "model.inp", m);
        const Said s = runner("run model.inp", dir.dir(), env);
        EXPECT_EQ(s.exit, 1) << s.out << s.err;
        EXPECT_TRUE(has(s.out, "     SAND, THE FRICTION ANGLE IS ZERO\n")) << s.out;
        const std::map<std::string, std::string> files = outputs(dir.dir());
        for (const char* f : {"model.run", "model.echo"}) {
            ASSERT_TRUE(files.count(f)) << f;
            EXPECT_TRUE(has(files.at(f), refusal)) << f;
        }
        if (one.empty()) {
            one = files;
            continue;
        }
        ASSERT_EQ(files.size(), one.size());
        for (const auto& [name, text] : one) EXPECT_EQ(files.at(name), text) << name;
    }
}

// ------------------------------------------------------- a run not set up

TEST(RunnerSetUp, RefusalsSayWhatIsWrong) {
    test::RunDir dir("runner");
    const fs::path d = dir.dir();
    test::spit(d / "model.inp", example("wharf_bent_2d_english.inp"));
    fs::create_directories(d / "short");
    test::spit(d / "short" / "Names.dat", "0.1\n");
    fs::create_directories(d / "empty");
    test::spit(d / "empty" / "Names.dat", "");
    fs::create_directories(d / "twoshort");
    test::spit(d / "twoshort" / "Names.dat", "0.1\nstem\nhere\nTOLVE\nin.inp\n");
    // a complete list whose output results file has a name of 300 characters
    fs::create_directories(d / "long");
    {
        std::string list = "0.1\nstem\nhere\nTOLVE\n";
        for (int r = 5; r <= 28; ++r) {
            if (r == 7) {
                list.append(296, 'x');
                list += ".out";
            } else {
                list += 'f';
                list += std::to_string(r);
                list += ".txt";
            }
            list += '\n';
        }
        test::spit(d / "long" / "Names.dat", list);
    }
    struct Case {
        std::string args;
        std::vector<std::string> said;  // texts the standard error holds, in this order
        std::vector<std::string> not_said;
    };
    const Case cases[] = {
        {"run " + d.string(),
         {"tolve: " + d.string() + " is a folder, not an input data file (tolve " + d.string() +
          " runs the file-name list Names.dat in a folder)\n"},
         {"no such input data file"}},
        {"run nothing.inp", {"tolve: no such input data file: nothing.inp\n"}, {}},
        {"model.inp", {"tolve: model.inp is not a folder (tolve run model.inp runs an input data file)\n"}, {}},
        {"runn x", {"tolve: 'runn' is not a command or option of tolve\n", "usage: tolve DIR\n"}, {}},
        {"--hlep", {"tolve: '--hlep' is not a command or option of tolve\n", "usage: tolve DIR\n"}, {}},
        {"run", {"tolve: run takes one input data file, none was given\n", "usage: tolve DIR\n"}, {}},
        {"run a.inp b.inp", {"tolve: run takes one input data file, more were given\n", "usage: tolve DIR\n"}, {}},
        {"short",
         {"tolve: short/Names.dat has 1 line; a file-name list needs 28, one a line",
          "\n  lines 2 to 4: free text of the front end, not used by the analysis\n",
          "  line 5: the input data file\n", "  line 10: the runtime file\n", "  line 28: the curve data file\n"},
         {"records"}},
        {"empty", {"tolve: empty/Names.dat is empty; a file-name list needs 28", "\n  line 1: the version text"}, {}},
        {"twoshort",
         {"tolve: twoshort/Names.dat has 5 lines; a file-name list needs 28",
          "Missing:\n  line 6: the output echo file\n"},
         {"line 5:"}},
        {"long",
         {"tolve: line 7 of Names.dat (the output results file) is 300 characters long; a file name in the "
          "file-name list may have at most 256."},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Said s = runner(c.args, d);
        EXPECT_EQ(s.exit, 2);
        EXPECT_EQ(s.out, "");
        std::size_t at = 0;
        for (const std::string& w : c.said) {
            const std::size_t p = s.err.find(w, at);
            EXPECT_NE(p, std::string::npos) << "wanted: " << w << "\nsaid:\n" << s.err;
            if (p != std::string::npos) at = p + w.size();
        }
        for (const std::string& w : c.not_said) EXPECT_FALSE(has(s.err, w)) << s.err;
    }
    // nothing ran: no output of the model was written
    EXPECT_FALSE(fs::exists(d / "model.run"));
}

TEST(RunnerSetUp, APathTooLongForTheFileNameListIsRefusedBeforeTheRun) {
    // The longest name of a run is its flexibility scratch file, STEM.flx.tmp:
    // a folder that makes it 256 characters long runs, one character more is
    // refused, with nothing written (the engine would read every name cut to
    // 256 characters and miss its input).  The limit holds for the normal
    // path: a longer way to the same folder ("deep/../deep") runs.
    const std::string wharf = example("wharf_bent_2d_english.inp");
    const std::pair<int, bool> ways[] = {{256, false}, {257, false}, {256, true}};  // length, by a detour
    for (const auto& [longest, detour] : ways) {
        SCOPED_TRACE(std::to_string(longest) + (detour ? " by a detour" : ""));
        test::RunDir dir("runner");
        const std::size_t base = dir.dir().string().size() + 1;  // the folder and its separator
        const std::size_t fixed = base + 2 + std::string("/case.flx.tmp").size();
        ASSERT_LT(fixed, static_cast<std::size_t>(longest));
        const fs::path deep = dir.dir() / ("d" + std::string(static_cast<std::size_t>(longest) - fixed, 'x') + "d");
        fs::create_directories(deep);
        const fs::path inp = deep / "case.inp";
        ASSERT_EQ((deep / "case.flx.tmp").string().size(), static_cast<std::size_t>(longest));
        test::spit(inp, wharf);
        const fs::path given = detour ? deep / ".." / deep.filename() / "case.inp" : inp;
        const Said s = runner("run '" + given.string() + "'", dir.dir());
        if (longest == 256) {
            EXPECT_EQ(s.exit, 0) << s.out << s.err;
            EXPECT_TRUE(has(s.out, "analysis completed\n"));
            EXPECT_TRUE(has(test::slurp(deep / "case.out"), "Name of input data file     : case.inp"));
        } else {
            EXPECT_EQ(s.exit, 2);
            EXPECT_EQ(s.err, "tolve: the run's file names would be too long for the file-name list: the longest, " +
                                 (deep / "case.flx.tmp").string() +
                                 ", has 257 characters, and a file name there may have at most 256. Move the "
                                 "input data file to a folder with a shorter path, or give it a shorter name.\n");
            // refused before anything is written
            std::vector<std::string> left;
            for (const auto& e : fs::directory_iterator(deep)) left.push_back(e.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{"case.inp"});
        }
    }
}

/// The names of a folder's files and their contents.
std::map<std::string, std::string> folder(const fs::path& d) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(d))
        files[e.path().filename().string()] = fs::is_symlink(e.symlink_status()) ? "-> " + fs::read_symlink(e.path()).string()
                                                                                 : test::slurp(e.path());
    return files;
}

TEST(RunnerSetUp, ARunThatWouldWriteOverItsInputIsRefusedBeforeAnythingIsWritten) {
    // `tolve run` names a run's files after its input's stem and writes
    // Names.dat beside it: an input named case.out, or Names.dat, or a link
    // to the run's results file, would be written over. A hand-written list
    // may name the input, the list itself or one file on two lines. Each is
    // refused with exit 2 and the clash named, and the folder is left as it
    // was; a device may stand on two lines.
    const std::string wharf = example("wharf_bent_2d_english.inp");
    const auto list = [](const std::map<int, std::string>& put) {
        std::string t = "0.1\nstem\nhere\nTOLVE\n";
        for (int r = 5; r <= 28; ++r)
            t += (put.count(r) ? put.at(r) : r == 5 ? "model.inp" : "f" + std::to_string(r) + ".txt") + "\n";
        return t;
    };
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;  // the folder's files before the run ("-> x" a link to x,
                                                   // "=> x" a second name of x, made in the order of the names)
        std::string args;                          // in the folder; "." stands for it
        std::string said;                          // after "tolve: ", with "@" for the folder
    };
    const std::string tail = ": the run would write over it. Give the input data file another name.\n";
    const std::string stem_rule = " (tolve run names the run's files after the input's stem, with the endings tolve --help lists)";
    const std::string own = " Name a file of its own on each line.\n";
    // a flexible cap's plate files, at fixed names in the run's folder
    const std::string plate = "a file a flexible cap's run writes in its folder (tslab.dat, plate_model.dat, "
                              "plate_export.dat, plate_export.key, fort2, fort3, fort4, fort.9)";
    const std::string other = " Name another file on that line.\n";
    const Case cases[] = {
        {"an input named as the plate's file list", {{"tslab.dat", wharf}}, "run tslab.dat",
         "the input data file @/tslab.dat is " + plate + tail},
        {"an input named as the plate's trace", {{"fort.9", wharf}}, "run fort.9",
         "the input data file @/fort.9 is " + plate + tail},
        {"an input named as the exported keyword file", {{"plate_export.key", wharf}}, "run plate_export.key",
         "the input data file @/plate_export.key is " + plate + tail},
        {"an input linked to the plate model", {{"plate_model.dat", wharf}, {"c.inp", "-> plate_model.dat"}},
         "run c.inp", "the input data file @/c.inp is @/plate_model.dat, " + plate + tail},
        {"an input with a second name of a scratch file", {{"fort3", wharf}, {"z.inp", "=> fort3"}}, "run z.inp",
         "the input data file @/z.inp is @/fort3, " + plate + tail},
        {"a list naming the plate's file list as the input", {{"tslab.dat", wharf}, {"Names.dat", list({{5, "tslab.dat"}})}},
         ".", "line 5 of Names.dat (the input data file) names @/tslab.dat, which is " + plate +
                  ": the run would write over its input." + other},
        {"a list naming the exported data file as the summary", {{"model.inp", wharf}, {"Names.dat", list({{8, "plate_export.dat"}})}},
         ".", "line 8 of Names.dat (the output summary file) names @/plate_export.dat, which is " + plate +
                  ": the run would write both into it." + other},
        {"a list naming a missing input", {{"Names.dat", list({})}}, ".",
         "line 5 of Names.dat (the input data file) names @/model.inp, which cannot be opened for reading: No such "
         "file or directory\n"},
        {"an input named as the results report", {{"case.out", wharf}}, "run case.out",
         "the input data file @/case.out is the run's output results file" + stem_rule + tail},
        {"an input named as the list", {{"Names.dat", wharf}}, "run Names.dat",
         "the input data file @/Names.dat is the run's file-name list (tolve run writes Names.dat beside the input "
         "data file)" + tail},
        {"an input linked to the runtime file", {{"b.run", wharf}, {"b.inp", "-> b.run"}}, "run b.inp",
         "the input data file @/b.inp is the run's runtime file @/b.run" + stem_rule + tail},
        {"a list naming the input as the results report", {{"model.inp", wharf}, {"Names.dat", list({{7, "./model.inp"}})}},
         ".",
         "line 7 of Names.dat (the output results file) names the same file as line 5 (the input data file), "
         "@/model.inp: the run would write over its input." + own},
        {"a list naming one file twice", {{"model.inp", wharf}, {"Names.dat", list({{12, "f6.txt"}})}}, ".",
         "line 12 of Names.dat (the per-node result file) names the same file as line 6 (the output echo file), "
         "@/f6.txt: the run would write both into it." + own},
        {"a list naming itself", {{"model.inp", wharf}, {"Names.dat", list({{9, "Names.dat"}})}}, ".",
         "line 9 of Names.dat (the plot output file) names the file-name list itself, @/Names.dat: the run would "
         "write over its own list." + own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RunDir dir("clash");
        const fs::path d = fs::canonical(dir.dir()) / "run";
        fs::create_directories(d);
        for (const auto& [name, text] : c.files) {
            if (text.rfind("-> ", 0) == 0)
                fs::create_symlink(text.substr(3), d / name);
            else if (text.rfind("=> ", 0) == 0)
                fs::create_hard_link(d / text.substr(3), d / name);
            else
                test::spit(d / name, text);
        }
        const std::map<std::string, std::string> before = folder(d);
        // run from the folder above, where the runner's own output goes
        const Said s = runner(c.args == "." ? "'" + d.string() + "'" : "run 'run/" + c.args.substr(4) + "'", d.parent_path());
        EXPECT_EQ(s.exit, 2) << s.out;
        EXPECT_EQ(s.out, "");
        std::string said = "tolve: " + c.said;
        for (std::size_t at = said.find('@'); at != std::string::npos; at = said.find('@'))
            said.replace(at, 1, d.string());
        EXPECT_EQ(s.err, said);
        EXPECT_TRUE(folder(d) == before) << "the folder changed";
    }
    {
        // a device keeps nothing: two lines may name it
        test::RunDir dir("clash");
        const fs::path d = dir.dir() / "run";
        fs::create_directories(d);
        test::spit(d / "model.inp", wharf);
        test::spit(d / "Names.dat", list({{13, "/dev/null"}, {14, "/dev/null"}}));
        const Said s = runner("'" + d.string() + "'", d.parent_path());
        EXPECT_EQ(s.exit, 0) << s.out << s.err;
        EXPECT_TRUE(has(s.out, "analysis completed\n"));
    }
}

TEST(RunnerSetUp, AFolderHoldsOneRunAtATime) {
    // Runs in one folder share its file-name list (and a flexible cap's
    // plate files): while one runs, a second is refused by the folder's
    // name with exit 2 and writes nothing; each run that goes ahead
    // analyses its own input. First a run held by hand, for `tolve run` and
    // `tolve DIR`; then two different inputs started at once, again and
    // again: each ends complete on its own input or refused, never else.
    test::RunDir dir("folder");
    const fs::path d = fs::canonical(dir.dir());
    test::spit(d / "a.inp", example("wharf_bent_2d_english.inp"));
    test::spit(d / "b.inp", example("bridge_pier_3d_si.inp"));
    fs::remove(d / "Names.dat");
    const std::string refused = "tolve: another run is running in the folder " + d.string() +
                                ": a folder holds one run at a time (the runs share its file-name list Names.dat, and "
                                "a flexible cap's plate files). Wait for it to end, or run this one in a folder of "
                                "its own.\n";
    {
        const int held = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        for (const std::string& args : {std::string("run a.inp"), "'" + d.string() + "'"}) {
            SCOPED_TRACE(args);
            const Said s = runner(args, d);
            EXPECT_EQ(s.exit, 2);
            EXPECT_EQ(s.out, "");
            EXPECT_EQ(s.err, refused);
            EXPECT_FALSE(fs::exists(d / "Names.dat"));
            EXPECT_FALSE(fs::exists(d / "a.run"));
        }
        ::close(held);
        EXPECT_EQ(runner("run a.inp", d).exit, 0);
    }
    const char* const title[] = {"WHARF BENT 12 - ", "BRIDGE PIER P4 - "};
    for (int tries = 0; tries < 6; ++tries) {
        SCOPED_TRACE("try " + std::to_string(tries + 1));
        for (const char* stem : {"a", "b"})
            for (const char* ending : {".out", ".run", ".sum", ".cmp"}) fs::remove(d / (std::string(stem) + ending));
        const std::string tolve = std::string(TOLVE_BINARY_DIR) + "/tolve";
        test::spit(d / "both.sh", "cd '" + d.string() + "'\n{ " + tolve + " run a.inp > a.said 2>&1; echo $? > a.exit; } &\n{ " +
                                      tolve + " run b.inp > b.said 2>&1; echo $? > b.exit; } &\nwait\n");
        ASSERT_EQ(std::system(("sh '" + (d / "both.sh").string() + "'").c_str()), 0);
        int completed = 0;
        for (int k = 0; k < 2; ++k) {
            const std::string stem = k == 0 ? "a" : "b";
            const std::string said = test::slurp(d / (stem + ".said"));
            const std::string exit = test::slurp(d / (stem + ".exit"));
            SCOPED_TRACE(stem + ": exit " + exit + said);
            if (exit == "2\n") {
                EXPECT_EQ(said, refused);
                EXPECT_FALSE(fs::exists(d / (stem + ".out")));
                continue;
            }
            ASSERT_EQ(exit, "0\n");
            EXPECT_TRUE(has(said, "analysis completed\n"));
            ++completed;
            const std::string out = test::slurp(d / (stem + ".out"));
            EXPECT_TRUE(has(out, "Name of input data file     : " + stem + ".inp")) << out.substr(0, 2000);
            EXPECT_TRUE(has(out, title[k])) << out.substr(0, 2000);
            EXPECT_FALSE(has(out, title[1 - k]));
        }
        EXPECT_GE(completed, 1);
    }
}

TEST(RunnerSetUp, EveryFolderARunWritesIntoIsHeldOrTheRunIsRefused) {
    // Two lists in folders of their own name the same files in a third: the
    // pier's run is refused by that folder's name while another run holds
    // it, and when the two start at once each file there is one run's. A
    // folder the run may write into but not read (mode 0333) cannot be
    // held: the run is refused by its name, and nothing is written.
    test::RunDir dir("folders");
    const fs::path d = fs::canonical(dir.dir());
    for (const char* f : {"pier", "wharf", "out"}) fs::create_directories(d / f);
    test::spit(d / "pier" / "pier.inp", example("bridge_pier_3d_si.inp"));
    test::spit(d / "wharf" / "wharf.inp", example("wharf_bent_2d_english.inp"));
    const auto list = [](const fs::path& input, const fs::path& out) {
        std::string t = "0.1\ncase\nhere\nTOLVE\n" + input.string() + "\n";
        for (int r = 6; r <= 28; ++r) t += (out / ("case." + std::to_string(r))).string() + "\n";
        return t;
    };
    for (const char* f : {"pier", "wharf"}) test::spit(d / f / "Names.dat", list(d / f / (std::string(f) + ".inp"), d / "out"));
    const auto empty = [](const fs::path& f) { return fs::is_empty(f); };
    {
        const int held = ::open((d / "out").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        const Said s = runner("pier", d);
        EXPECT_EQ(s.exit, 2);
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(s.err, "tolve: another run is running in the folder " + (d / "out").string() +
                             ", where line 6 of Names.dat (the output echo file) names " + (d / "out" / "case.6").string() +
                             ": a folder holds one run at a time (the runs would write into one another's files). Wait "
                             "for it to end, or name files in a folder of their own.\n");
        EXPECT_TRUE(empty(d / "out"));
        ::close(held);
    }
    const std::string tolve = std::string(TOLVE_BINARY_DIR) + "/tolve";
    test::spit(d / "both.sh", "cd '" + d.string() + "'\n{ " + tolve + " pier > pier.said 2>&1; echo $? > pier.exit; } &\n{ " +
                                  tolve + " wharf > wharf.said 2>&1; echo $? > wharf.exit; } &\nwait\n");
    for (int tries = 0; tries < 3; ++tries) {
        SCOPED_TRACE("try " + std::to_string(tries + 1));
        for (const auto& f : fs::directory_iterator(d / "out")) fs::remove(f.path());
        ASSERT_EQ(std::system(("sh '" + (d / "both.sh").string() + "'").c_str()), 0);
        std::vector<std::string> done;
        for (const char* f : {"pier", "wharf"}) {
            const std::string exit = test::slurp(d / (std::string(f) + ".exit")), said = test::slurp(d / (std::string(f) + ".said"));
            if (exit == "2\n")
                EXPECT_TRUE(has(said, "tolve: another run is running in the folder " + (d / "out").string())) << said;
            else
                EXPECT_EQ(exit, "0\n") << said;
            if (exit == "0\n") done.push_back(f);
        }
        ASSERT_FALSE(done.empty());
        // the echo, the reports and the runtime file are the last completed run's alone
        const bool pier = done.back() == "pier";
        for (int r : {6, 7, 8, 10}) {
            const std::string t = test::slurp(d / "out" / ("case." + std::to_string(r)));
            EXPECT_TRUE(has(t, pier ? "BRIDGE PIER P4 - " : "WHARF BENT 12 - ")) << r;
            EXPECT_FALSE(has(t, pier ? "WHARF BENT 12 - " : "BRIDGE PIER P4 - ")) << r;
        }
    }
    // a folder that cannot be read, named by the list, and the folder of the input of `tolve run`
    for (const char* f : {"locked", "shut", "said"}) fs::create_directories(d / f);
    test::spit(d / "shut" / "pier.inp", example("bridge_pier_3d_si.inp"));
    test::spit(d / "said" / "Names.dat", list(d / "pier" / "pier.inp", d / "locked"));
    fs::permissions(d, fs::perms::all);
    for (const char* f : {"pier", "said"}) fs::permissions(d / f, fs::perms::all);
    for (const char* f : {"locked", "shut"}) fs::permissions(d / f, fs::perms::all & ~fs::perms::owner_read & ~fs::perms::group_read & ~fs::perms::others_read);
    const auto cannot_read = [&](const fs::path& folder, const std::string& names) {
        return "tolve: the folder " + folder.string() + names +
               " cannot be held against another run: it cannot be opened for reading (Permission denied). A folder "
               "holds one run at a time, and the runner locks every folder a run writes into: let the run read the "
               "folder (chmod u+r), or run in another one.\n";
    };
    const struct {
        std::string args;
        std::string err;
    } refused[] = {
        {"'" + (d / "said").string() + "'",
         cannot_read(d / "locked", ", where line 6 of Names.dat (the output echo file) names " +
                                       (d / "locked" / "case.6").string())},
        {"run '" + (d / "shut" / "pier.inp").string() + "'", cannot_read(d / "shut", "")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args);
        const int rc = test::as_unprivileged([&] {
            const Said s = runner(c.args, d / "said");
            return s.exit == 2 && s.out.empty() && s.err == c.err ? 0 : 1;
        });
        EXPECT_EQ(rc, 0) << test::slurp(d / "said" / "runner.err");
    }
    for (const char* f : {"locked", "shut"}) fs::permissions(d / f, fs::perms::owner_all);
    EXPECT_TRUE(empty(d / "locked"));
    EXPECT_EQ(std::distance(fs::directory_iterator(d / "shut"), fs::directory_iterator()), 1);  // pier.inp alone
}

TEST(RunnerSetUp, AFileNameListThatCannotBeWrittenIsNamedWithTheReasonAndLeavesNothing) {
    // The files of the shell that runs it limited to 1 kB (2 kB in some
    // shells): the list of a run whose names are long cannot be written.
    test::RunDir dir("names");
    const fs::path d = fs::canonical(dir.dir());
    const std::string stem(150, 'm');
    test::spit(d / (stem + ".inp"), example("wharf_bent_2d_english.inp"));
    const std::map<std::string, std::string> before = folder(d);  // an earlier list among them
    const Said s = runner("run " + stem + ".inp", d, "trap '' XFSZ; ulimit -f 2;");
    EXPECT_EQ(s.exit, 2);
    EXPECT_EQ(s.out, "");
    EXPECT_EQ(s.err, "tolve: cannot write " + (d / "Names.dat").string() + ": File too large (nothing was written)\n");
    std::map<std::string, std::string> after = folder(d);
    after.erase("runner.out");
    after.erase("runner.err");
    EXPECT_TRUE(after == before) << "the folder changed";
}

// ----------------------------------------------------- the names of a run

TEST(RunnerNames, TheListAndThePrintedPathsNameEachFileByItsNormalAbsolutePath) {
    // From the folder `from` of a scratch folder the input data file in
    // `at` is given as `arg`: each name of the list `tolve run` writes, and
    // each path it prints, is absolute, with no ".", no ".." and no doubled
    // separator, and names the file the system reaches.  "link" is a
    // symbolic link to real/sub: the system takes a ".." after it from the
    // link's target, and the names follow it there.
    struct Case {
        const char* from;
        const char* arg;
        const char* at;
    };
    const Case cases[] = {
        {"here", "../other/model.inp", "other"},
        {"here/deeper", ".././../other//model.inp", "other"},
        {"here", "./deeper/..//../other/./model.inp", "other"},
        {".", "other/model.inp", "other"},
        {".", "link/../model.inp", "real"},
    };
    const std::string wharf = example("wharf_bent_2d_english.inp");
    const char* const printed[] = {"runtime file     : ", "echo of input    : ", "results report   : ",
                                   "summary report   : ", "per-node results : ", "completion codes : "};
    const char* const ending[] = {".run", ".echo", ".out", ".sum", ".node", ".cmp"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        test::RunDir dir("names");
        const fs::path d = dir.dir();
        for (const char* f : {"here/deeper", "other", "real/sub"}) fs::create_directories(d / f);
        fs::create_directory_symlink(d / "real" / "sub", d / "link");
        test::spit(d / c.at / "model.inp", wharf);
        const Said s = runner("run '" + std::string(c.arg) + "'", d / c.from);
        ASSERT_EQ(s.exit, 0) << s.out << s.err;
        const fs::path at = fs::canonical(d / c.at);
        const std::string stem = (at / "model").string();

        const std::vector<std::string> names = test::lines_of(test::slurp(at / "Names.dat"));
        ASSERT_EQ(names.size(), 28u);
        // the version alone: the banner puts the program's name before it
        EXPECT_EQ(names[0], TOLVE_VERSION);
        EXPECT_EQ(names[2], at.string());
        EXPECT_EQ(names[4], stem + ".inp");
        for (std::size_t r = 5; r <= 28; ++r) {
            const std::string& n = names[r - 1];
            EXPECT_EQ(n.rfind(stem + ".", 0), 0u) << "record " << r << ": " << n;
            EXPECT_EQ(fs::path(n).lexically_normal().string(), n) << "record " << r;
        }
        for (std::size_t k = 0; k < std::size(printed); ++k)
            EXPECT_TRUE(has(s.out, printed[k] + stem + ending[k] + "\n")) << s.out;
        const std::vector<std::string> out = test::lines_of(test::slurp(stem + ".out"));
        ASSERT_GE(out.size(), 12u);
        EXPECT_EQ(out[2], std::string(20, ' ') + "  TOLVE, Version " + (TOLVE_VERSION + std::string(12, ' ')).substr(0, 12));
        EXPECT_EQ(out[10], "     Path to file locations      : " + at.string() + "/");
    }
    {
        // `tolve DIR` prints the names of a list that gives them roundabout
        // by their normal absolute paths too
        test::RunDir dir("names");
        const fs::path d = fs::canonical(dir.dir());
        fs::create_directories(d / "sub");
        test::spit(d / "model.inp", wharf);
        ASSERT_EQ(runner("run model.inp", d).exit, 0);
        std::vector<std::string> names = test::lines_of(test::slurp(d / "Names.dat"));
        ASSERT_EQ(names.size(), 28u);
        std::string list;
        for (std::size_t r = 1; r <= 28; ++r)
            list += (r >= 5 ? "./sub/..//" + fs::path(names[r - 1]).filename().string() : names[r - 1]) + "\n";
        test::spit(d / "Names.dat", list);
        const Said s = runner("'" + d.string() + "/sub/..'", d / "sub");
        ASSERT_EQ(s.exit, 0) << s.out << s.err;
        for (std::size_t k = 0; k < std::size(printed); ++k)
            EXPECT_TRUE(has(s.out, printed[k] + (d / "model").string() + ending[k] + "\n")) << s.out;
    }
}

TEST(RunnerNames, AByteOrderMarkOfTheInputAndTrailingTabsOfTheListChangeNoReport) {
    // Twins of one model: a plain run, and the same input as an editor may
    // save it (a UTF-8 byte-order mark first) or a list whose lines end in
    // tabs and blanks, run from the list with `tolve DIR`. Every report is
    // the same bytes but for the run's date and time and its folder (the
    // first title keeps its 80 characters).
    const std::string wharf = example("wharf_bent_2d_english.inp");
    const char* const reports[] = {".out", ".sum", ".node", ".cmp", ".echo"};
    test::RunDir plain_dir("plain");
    const fs::path plain = fs::canonical(plain_dir.dir());
    test::spit(plain / "model.inp", wharf);
    ASSERT_EQ(runner("run model.inp", plain).exit, 0);
    const auto report = [](const fs::path& d, const char* ending) {
        std::string text = test::slurp(d / (std::string("model") + ending)), kept;
        for (const std::string& l : test::lines_of(text))
            if (!has(l, "Time") && !has(l, d.string())) kept += l + "\n";
        return kept;
    };
    for (const bool mark : {true, false}) {
        SCOPED_TRACE(mark ? "a byte-order mark" : "trailing tabs");
        test::RunDir twin_dir("twin");
        const fs::path twin = fs::canonical(twin_dir.dir());
        test::spit(twin / "model.inp", (mark ? "\xEF\xBB\xBF" : "") + wharf);
        std::string list;
        for (std::string l : test::lines_of(test::slurp(plain / "Names.dat"))) {
            for (std::size_t at = l.find(plain.string()); at != std::string::npos; at = l.find(plain.string()))
                l.replace(at, plain.string().size(), twin.string());
            list += l + (mark ? "" : "\t \t") + "\n";
        }
        test::spit(twin / "Names.dat", list);
        const Said s = runner("'" + twin.string() + "'", twin);
        ASSERT_EQ(s.exit, 0) << s.out << s.err;
        for (const char* ending : reports) {
            SCOPED_TRACE(ending);
            EXPECT_EQ(report(twin, ending), report(plain, ending));
        }
        EXPECT_TRUE(has(test::slurp(twin / "model.out"), wharf.substr(0, wharf.find('\n'))));
    }
}

// ------------------------------------------------------------------- --help

TEST(RunnerHelp, ListsTheEndingOfEveryFileARunWrites) {
    test::RunDir dir("runner");
    test::spit(dir.dir() / "model.inp", example("wharf_bent_2d_english.inp"));
    ASSERT_EQ(runner("run model.inp", dir.dir()).exit, 0);
    const Said h = runner("--help", dir.dir());
    EXPECT_EQ(h.exit, 0);
    EXPECT_EQ(h.err, "");
    EXPECT_TRUE(has(h.out, "docs/OUTPUTS.md"));
    // every name of the list the run wrote, from the output echo file on,
    // has its ending on a line of the help with what the file is
    const std::vector<std::string> names = test::lines_of(test::slurp(dir.dir() / "Names.dat"));
    ASSERT_EQ(names.size(), 28u);
    const std::string stem = (dir.dir() / "model").string();
    const std::vector<std::string> help = test::lines_of(h.out);
    for (std::size_t r = 6; r <= 28; ++r) {
        const std::string& n = names[r - 1];
        ASSERT_EQ(n.rfind(stem, 0), 0u) << n;
        const std::string ending = n.substr(stem.size());
        bool listed = false;
        for (const std::string& l : help) listed = listed || (l.rfind("  " + ending + " ", 0) == 0 && l.size() > 20);
        EXPECT_TRUE(listed) << "record " << r << ": " << ending << "\n" << h.out;
    }
    for (const char* plate : {"tslab.dat", "plate_model.dat", "fort.9"}) EXPECT_TRUE(has(h.out, plate));
}

}  // namespace
}  // namespace tolve
