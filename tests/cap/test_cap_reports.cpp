// What the cap solvers write: the progress texts, the copied pile warnings,
// the estimation records, the debug dump, TABLE L with its point blocks,
// the passive table and the paths of pushover and stiffness-target points.
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <string>
#include <vector>

#include "cap/cap_fixture.h"
#include "cap/capfiles.h"

namespace tolve {
namespace {

// Cuts a text at its newlines. Blank lines are kept as empty strings, and a newline at the very
// end adds no extra element: "a\n\nb\n" gives "a", "", "b", and an empty text gives no lines. The
// checks below that index lines rely on this, since leading blank lines count in the index.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find('\n', p);
        // A last line without a newline ends at the end of the text. Without this, e + 1 would
        // wrap from npos to 0 and the loop would start over forever.
        if (e == std::string::npos) e = text.size();
        out.push_back(text.substr(p, e - p));
        p = e + 1;
    }
    return out;
}

// Runs cap_progress over combinations of role, moment and plane or space model. The role picks the
// lead of the second line (none, DOF or POINT), and the moment picks its end: ITERATION, TCUR with
// COMPLETED, or COMPLETED alone.
TEST(CapProgress, TheFormsOfTheText) {
    test::CapCase c(3);
    RunContext& r = c.ctx();
    CaseRecord& cc = r.ctl.cc;
    r.inp.NLC = 5;
    r.inp.NCOMB = 12;
    cc.ICASE = 2;
    r.tim.NPCASE = 1;
    const std::string head = "- ANALYSIS FOR LOAD CASE   2/  5 ( 1/ 8 proc.)\n";
    const CapRole total = CapRole::total_load();
    // A stiffness-target role is shown by its first two numbers, here as POINT 2/ 3. The state,
    // freedom, target and tolerance that follow do not appear in the progress text.
    const CapRole stiff = CapRole::stiffness(2, 3, TargetState::Check, 1, 0.5, 1.0);
    // One call and the second line it must give. TCUR has four decimals for the total load and for
    // the plane model's flexibility runs, but three for the other roles in space: 0.4500 against
    // 0.450. The pushover rows show 4 after the slash while NLOOP is 5.
    struct Case {
        int nloop;
        CapRole role;
        Progress moment;
        bool twod;
        std::string second;
    } cases[] = {
        {1, total, Progress::Iteration, false, " STEP:    4 TCUR:    0.4500 ITERATION:    7"},
        {3, total, Progress::Step, false, " STEP:    4 TCUR:    0.4500 COMPLETED"},
        {3, CapRole::flexibility(2, 1), Progress::Final, false, " DOF:  2/  1 STEP:    4 COMPLETED"},
        {3, CapRole::flexibility(2, 1), Progress::Step, false, " DOF:  2/  1 STEP:    4 TCUR:    0.450 COMPLETED"},
        {1, total, Progress::Final, false, " STEP:    4 COMPLETED"},
        {5, CapRole::flexibility(2, 3), Progress::Iteration, false, " DOF:  2/  3 STEP:    4 TCUR:    0.450 ITERATION:    7"},
        {5, CapRole::flexibility(2, 3), Progress::Iteration, true, " DOF:  2/  3 STEP:    4 TCUR:    0.4500 ITERATION:    7"},
        {5, stiff, Progress::Step, false, " POINT:  2/  3 STEP:    4 TCUR:    0.450 COMPLETED"},
        {5, CapRole::pushover(2, 0.5), Progress::Iteration, false, " POINT:  2/  4 STEP:    4 TCUR:    0.450 ITERATION:    7"},
        {5, CapRole::pushover(4, 1.0), Progress::Final, false, " POINT:  4/  4 STEP:    4 COMPLETED"},
    };
    for (const Case& k : cases) {
        cc.NLOOP = k.nloop;
        cap_progress(r, 0, k.role, k.moment, 4, 0.45, 7, k.twod);
        // The whole file is compared after each call, so a call must replace the text of the one
        // before it; appending would fail from the second row on.
        EXPECT_EQ(c.dir.read(13), head + k.second + "\n\n");
    }
    cc.NLOOP = 1;
    cc.ICASE = 11;
    // With the second argument 1 and ICASE 11 the head speaks of a load combination and counts
    // against NCOMB, 12, instead of NLC, 5.
    cap_progress(r, 1, total, Progress::Final, 1, 1.0, 2, false);
    EXPECT_EQ(c.dir.read(13), "- ANALYSIS FOR LOAD COMB  11/ 12 ( 1/ 8 proc.)\n STEP:    1 COMPLETED\n\n");
    // a progress file that cannot be opened is skipped
    r.files.rec[13] = (c.dir.dir() / "no" / "such" / "file").string();
    // No expectation follows because returning is the whole requirement: the directories in the
    // path do not exist, so the open fails, and that must not end an analysis.
    cap_progress(r, 0, total, Progress::Final, 1, 1.0, 2, false);
}

// The flag is read the way Fortran list-directed input reads one integer. Leading blanks and empty
// lines are passed over, "1*1" is a repeat count with the value 1, and whatever follows the first
// value is ignored. A null value (", 1" or "/"), a real number, a word or an empty file does not
// stop the run.
TEST(CapStopFlag, OnlyExactlyOneStops) {
    test::CapCase c(3);
    struct Case {
        const char* text;
        bool stop;
    } cases[] = {{"1\n", true},     {"  1", true},   {"\n\n 1 0\n", true}, {"1*1", true},
                 {"0\n", false},    {"2", false},    {"1.0", false},       {"", false},
                 {", 1", false},    {"/", false},    {"abc", false},       {"+1,", true}};
    for (const Case& k : cases) {
        c.dir.write(18, k.text);
        EXPECT_EQ(cap_stop_requested(c.ctx()), k.stop) << k.text;
    }
    // With no file at all the answer is still no stop, and the query leaves a file behind, so a
    // caller cannot take the file's presence as a request.
    std::filesystem::remove(c.dir.path(18));
    EXPECT_FALSE(cap_stop_requested(c.ctx()));
    EXPECT_TRUE(std::filesystem::exists(c.dir.path(18)));  // created, as an open does
}

// Three piles share an axial load and a torsion that drive each of them past the end of one curve.
// The test follows the warnings from the scratch file, unit 21, to the log and the report, and
// checks that the analysis still completes.
TEST(CapWarnings, BlocksOfTheLastIterationAreCopied) {
    test::CapCase c(3);
    c.n = 100;
    c.linear_soil();
    RunContext& r = c.ctx();
    r.inp.c.ICTRL19 = 1;  // the head curves hold their end values
    EchoState& p = r.echo;
    // Curve 2 ends at a tiny movement so that the load is sure to pass it. Piles 1 and 2 then hold
    // 5000 each and pile 3 takes the remaining 20000 of 30000; at 2e5 per inch that is 0.1 in, a
    // thousand times the curve's end at 1e-4 in.
    p.UAXPTS(2) = 2;
    p.UAXDSP(2, 1) = -1e-4;
    p.UAXDSP(2, 2) = 1e-4;
    p.UAXLD(2, 1) = -5000;
    p.UAXLD(2, 2) = 5000;
    // The torsion curve is just as short: it ends at 1e-9 rad with a torque of 100, against an
    // applied moment of 1e6, so pile 3 is far beyond it.
    p.UTRPTS(2) = 2;
    p.UTRROT(2, 1) = -1e-9;
    p.UTRROT(2, 2) = 1e-9;
    p.UTRTOR(2, 1) = -100;
    p.UTRTOR(2, 2) = 100;
    c.pile3(1, 0, -50, 0, 2);
    c.pile3(2, 0, 50, 0, 2);
    c.pile3(3, 0, 0, 0, 2);
    r.wk.GLSC(1) = r.wk.GLSC(2) = 2;  // two piles beyond their axial curve
    r.wk.GTRC(3) = 2;                  // one beyond its torsion curve
    const double P[6] = {3e4, 0, 0, 1e6, 0, 0};
    const auto o = c.run3(P);
    ASSERT_EQ(o.st, 0);
    // KFAIL records that piles went past their curves, yet the status is 0 and unit 19 reports
    // completion, because curves that hold their end values still let the cap find equilibrium.
    EXPECT_EQ(r.cap.KFAIL, 3);
    EXPECT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
    const std::string log = c.text(10);
    EXPECT_NE(log.find("\n     ** WARNING **  SOME PILES REACHED MAXIMUM IN BEARING!\n"), std::string::npos);
    EXPECT_NE(log.find("\n     ** WARNING **  SOME PILES REACHED MAXIMUM IN TORSION!\n"), std::string::npos);
    // The axial load pushes the piles down, so the bearing text must appear without its pull-out
    // counterpart.
    EXPECT_EQ(log.find("PULL OUT"), std::string::npos);
    EXPECT_NE(c.text(16).find("MAXIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE\n"),
              std::string::npos);
    // nine records of 256 characters, in pile order, on both files
    const std::string scratch = c.dir.read(21);
    // Three records belong to each pile, with the group number in the second: indices 0 to 2 are
    // pile 1, 3 to 5 pile 2 and 6 to 8 pile 3. That is why blocks 1 and 7 are searched for their
    // groups further down.
    const auto blocks = split(scratch);
    ASSERT_EQ(blocks.size(), 9u);
    for (int unit : {10, 16}) {
        std::vector<std::string> copied;
        // The copied records are told apart from the other lines of the file by their length
        // alone, since they are padded to 256 characters.
        for (const std::string& l : split(c.text(unit)))
            if (l.size() == 256) copied.push_back(l);
        ASSERT_EQ(copied.size(), 9u) << unit;
        for (std::size_t k = 0; k < 9; ++k) {
            // The two checks together fix the whole record: it starts with the scratch line, and
            // its last nonblank character falls where that line ends, so the rest is padding.
            EXPECT_EQ(copied[k].substr(0, blocks[k].size()), blocks[k]);
            EXPECT_EQ(copied[k].find_last_not_of(' ') + 1, blocks[k].size());
        }
    }
    EXPECT_NE(blocks[1].find("PILE GROUP    1"), std::string::npos);
    EXPECT_NE(blocks[7].find("PILE GROUP    3"), std::string::npos);
    // a stiffness-target point whose piles only reached the ends of their
    // curves (and hold them) fails nothing: the point forms its matrix
    c.clear_units();
    // The freedom is 0 here, so no movement is compared with a target. Only the effect of the
    // exceeded curves on the state is under test.
    const auto t = c.run3(CapRole::stiffness(1, 1, TargetState::Check, 0, 0.0, 0.0), P);
    EXPECT_NE(t.res.state, TargetState::Failed);
    EXPECT_NE(c.text(23).find("* EQV. STIFFNESS MATRIX AT ORIGIN *"), std::string::npos);
}

// The plane model has its own wording for a pile beyond its axial curve, and with ANMODE 12 the
// text and the copied records must still reach the report as well as the log.
TEST(CapWarnings, PlaneModelTextsGoToTheReportInEveryMode) {
    test::CapCase c(2);
    c.n = 100;
    c.linear_soil();
    RunContext& r = c.ctx();
    EchoState& p = r.echo;
    p.UAXPTS(2) = 2;
    p.UAXDSP(2, 1) = -1e-4;
    p.UAXDSP(2, 2) = 1e-4;
    p.UAXLD(2, 1) = -5000;
    p.UAXLD(2, 2) = 5000;
    r.inp.c.ICTRL19 = 1;
    c.pile2(1, 0, -50, 1, 2);
    c.pile2(2, 0, 50, 1, 2);
    // Only row 1 gets the short curve; row 2 keeps the one the fixture gave it and can carry the
    // rest of the load. A single block is therefore copied, which gives the count of three long
    // records at the end.
    r.wk.GLSC(1) = 2;
    r.ctl.cc.ANMODE = 12;
    const double A[3] = {2e4, 0, 0};
    c.run2(A);
    EXPECT_EQ(r.cap.KFAIL, 3);
    EXPECT_NE(c.text(16).find("\n     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!\n"
                              "                    AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN\n"
                              "                    MAXIMUM DISPLACEMENT DEFINED IN LOAD-SETTLEMENT "
                              "CURVE\n"),
              std::string::npos);
    EXPECT_NE(c.text(10).find("\n     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!\n"),
              std::string::npos);
    std::size_t n256 = 0;
    for (const std::string& l : split(c.text(16))) n256 += l.size() == 256;
    EXPECT_EQ(n256, 3u);
}

// A flexibility point writes its load and displacements, then each displacement divided by the
// load. With 50000 on a head of 2e5 per inch, the movement is 0.25 in and the quotient 0.25 /
// 50000 = 5e-6. Unit 12 gets both records, unit 11 only the quotients, and the report stays empty.
TEST(CapRecords, FlexibilityPointOfThePlaneModel) {
    test::CapCase c(2);
    c.n = 100;
    c.linear_soil();
    c.pile2(1, 0, 0, 1, 2);
    CaseRecord& cc = c.rc->ctl.cc;
    const double A[3] = {5e4, 0, 0};
    c.run2(CapRole::flexibility(1, 4), A);
    EXPECT_EQ(c.text(12),
              "         4       50000.000           0.25000000            0.0000000            "
              "0.0000000    \n         4      5.00000000E-06        0.0000000            0.0000000"
              "    \n");
    EXPECT_EQ(c.text(11), "         4      5.00000000E-06        0.0000000            0.0000000    \n");
    EXPECT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
    EXPECT_EQ(c.text(16), "");
    EXPECT_EQ(cc.NENVAN, 1);
}

// The dump is checked by line position, once for the plane model with a free cap and once for the
// space model with a point of definition, which adds the larger SE matrix.
TEST(CapRecords, DebugDumpOfTheIterations) {
    {
        test::CapCase c(2);
        c.n = 100;
        c.linear_soil();
        c.pile2(1, 0, 0, 1, 2);
        const double A[3] = {5e4, 0, 0};
        c.run2(A);
        const auto l = split(c.text(26));
        // Two iterations of eleven lines each: a blank, the iteration number, three SS rows, and
        // then six vector lines from DDV to RV. The second iteration therefore has its number at
        // index 12 and its RV line at index 21.
        ASSERT_EQ(l.size(), 22u);
        EXPECT_EQ(l[0], "");
        EXPECT_EQ(l[1], "           1");
        EXPECT_EQ(l[2], "SS  1  0.2000000000D+06  0.0000000000D+00  0.0000000000D+00");
        // The soil and the head are linear, so the first increment is already the solution, 5e4 /
        // 2e5 = 0.25, and the second iteration finds the resisting force equal to the load.
        EXPECT_EQ(l[5], "DDV    0.2500000000D+00  0.0000000000D+00  0.0000000000D+00");
        EXPECT_EQ(l[9], "FV     0.5000000000D+05  0.0000000000D+00  0.0000000000D+00");
        EXPECT_EQ(l[12], "           2");
        EXPECT_EQ(l[21], "RV     0.5000000000D+05  0.0000000000D+00  0.0000000000D+00");
    }
    {
        test::CapCase c(3);
        c.n = 100;
        c.linear_soil();
        c.pile3(1, 0, 0, 0, 2);
        // LCSPEC switches on the point of definition, and with it the twelve SE rows between the
        // SS rows and the vectors.
        c.rc->inp.LCSPEC(1) = 1;
        const double P[6] = {1e4, 0, 0, 0, 0, 0}, X[3] = {0, 10, 0}, W[6] = {};
        const int f[6] = {1, 1, 1, 1, 1, 0};
        c.run3(P, 0, P, W, X, f);
        const auto l = split(c.text(26));
        // One iteration takes 26 lines here: a blank, the number, 6 SS rows, 12 SE rows and 6
        // vectors. Asking for 28 means that a second iteration has begun, and it also guards the
        // indexing below.
        ASSERT_GE(l.size(), 28u);
        EXPECT_EQ(l[1], "           1");
        for (int k = 0; k < 6; ++k) EXPECT_EQ(l[2 + k].substr(0, 5), "SS  " + std::to_string(k + 1));
        EXPECT_EQ(l[8].substr(0, 5), "SE  1");
        EXPECT_EQ(l[19].substr(0, 5), "SE 12");
        // A tag of five characters and twelve numbers of width 13 make 161 characters, so a full
        // row stays on one line.
        EXPECT_EQ(l[19].size(), 5u + 12 * 13);
        const char* tags[6] = {"DDUV ", "DFUV ", "UDUV ", "DUV  ", "FFUV ", "RUV  "};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(l[20 + k].substr(0, 5), tags[k]);
    }
}

/// TABLE L of the plane model, every line, and the point blocks.
TEST(CapTables, TableLOfThePlaneModel) {
    test::CapCase c(2);
    c.n = 100;
    c.linear_soil();
    c.pile2(1, 0, 0, 1, 2);
    const double A[3] = {5e4, 0, 0};
    c.run2(A);
    // The cap lines are shared by the report and the summary file, so they are written once here.
    // The only movement is 5e4 / 2e5 = 0.25 in, because a vertical load on one row at the origin
    // causes neither shift nor rotation.
    const std::string origin =
        "\n\n     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n\n"
        "             VERT. LOAD, LBS    HORI. LOAD, LBS    MOMENT,LBS-IN\n"
        "                     50000.0           0.00000           0.00000 \n"
        "\n\n     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *\n\n"
        "                VERTICAL,IN      HORIZONTAL,IN     ROTATION,RAD\n"
        "                     0.25000           0.00000           0.00000 \n";
    // The report is compared as a whole, so at this print level nothing may follow the iteration
    // count. The summary file takes the same cap lines but goes on with the pile tables.
    EXPECT_EQ(c.text(16), "\n\n\n     * TABLE L *   COMPUTATION ON PILE CAP\n" + origin +
                              "\n\n          NUMBER OF ITERATIONS =   2\n");
    // the cap lines, then the per-pile summary tables of the result writer
    const std::string s18 = "\n\n\n     * TABLE L *   COMPUTATION ON PILE CAP\n" + origin;
    EXPECT_EQ(c.text(18).substr(0, s18.size()), s18);
    // The 49 characters are the length of the expected heading. Taking them right after the cap
    // lines shows that the result writer continues there with nothing in between.
    EXPECT_EQ(c.text(18).substr(s18.size(), 49),
              "\n\n       THE GLOBAL STRUCTURAL COORDINATE SYSTEM\n");
    const std::string s30 =
              "\n     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n"
              "           LOAD X,LBS     LOAD Y,LBS    MOM Z,LBS-IN\n"
              "               50000.0        0.00000        0.00000 \n"
              "\n     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *\n"
              "            DISP X,IN      DISP Y,IN      ROT Z,RAD\n"
              "               0.25000        0.00000        0.00000 \n";
    EXPECT_EQ(c.text(30).substr(0, s30.size()), s30);
    EXPECT_EQ(c.text(30).substr(s30.size(), 42), "\n       * PILE TOP DISPLACEMENTS, GLOBAL *");
    // the cap block, then the pile blocks of the result writer
    EXPECT_EQ(c.text(14).rfind(
                  "     * TABLE L *   COMPUTATION ON PILE CAP\n* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n"
                  "        50000.0000             0.00000000             0.00000000      \n"
                  "* DISPLACEMENT OF PILE CAP AT ORIGIN *\n"
                  "        0.25000000             0.00000000             0.00000000      \n"
                  "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n* PILE GROUP *     1\n",
                  0),
              0u);
    EXPECT_NE(c.text(10).find("\n          NUMBER OF GLOBAL ITERATIONS =    2\n\n"), std::string::npos);
    EXPECT_EQ(c.rc->ctl.cc.NENVAN, 2);
    // one pass of the result writer: one pile table heading on the node file
    EXPECT_EQ(test::occurrences(c.text(14), "\n* TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n"), 1u);

    // a point of definition off the origin: the given vertical load and
    // the marks of the point blocks; at the origin, the same blocks
    c.clear_units();
    c.rc->inp.LCSPEC(1) = 1;
    // The coordinates are given in inches and printed in feet, 12 as 1.00000. A flag of 1 says
    // that the load of that freedom is given and 0 that its displacement is; the asterisk in the
    // report's titles marks the given one. With {1, 1, 0} that stars both forces and the rotation.
    const double X[2] = {12.0, 0.0}, W[3] = {0, 0, 0};
    const int f[3] = {1, 1, 0};
    c.run2(A, 0, A, W, X, f);
    const std::string s16 = c.text(16);
    EXPECT_NE(s16.find("\n\n     * POINT OF DEFINITION DISPLACEMENT/LOADS *\n\n\n"
                       "            COORD. X ,FT         COORD. Y ,FT\n"
                       "                 1.00000            0.00000 \n"),
              std::string::npos);
    EXPECT_NE(s16.find("             VERT. LOAD, LBS*   HORI. LOAD, LBS*   MOMENT,LBS-IN \n"
                       "                     50000.0           0.00000"),
              std::string::npos);
    EXPECT_NE(s16.find("                VERTICAL,IN      HORIZONTAL,IN     ROTATION,RAD*\n"),
              std::string::npos);
    EXPECT_NE(c.text(18).find("* POINT OF DEFINITION"), std::string::npos);
    c.clear_units();
    // A point that coincides with the origin must still print its blocks: they depend on LCSPEC,
    // not on the coordinates being nonzero.
    const double O[2] = {0, 0};
    c.run2(A, 0, A, W, O, f);
    EXPECT_NE(c.text(16).find("\n\n     * POINT OF DEFINITION DISPLACEMENT/LOADS *\n\n\n"
                              "            COORD. X ,FT         COORD. Y ,FT\n"
                              "                 0.00000            0.00000 \n"),
              std::string::npos)
        << c.text(16);
    EXPECT_NE(c.text(16).find("             VERT. LOAD, LBS*   HORI. LOAD, LBS*   MOMENT,LBS-IN \n"
                              "                     50000.0           0.00000"),
              std::string::npos);
}

TEST(CapTables, TableLOfTheSpaceModelWithItsPointBlocks) {
    test::CapCase c(3);
    c.n = 100;
    c.linear_soil();
    c.pile3(1, 0, 0, 0, 2);
    c.rc->inp.LCSPEC(1) = 1;
    const double G[6] = {0, 1000, 0, 0, 0, 0};
    const double X[3] = {24.0, 0, 0};
    // The horizontal load of 1000 acts 24 in along x from the origin, which adds a moment about z
    // of 1000 * 24 = 24000, negative in the sign convention used here.
    const double L0[6] = {0, 1000, 0, 0, 0, -24000};  // the point's load moved to the origin
    const double W[6] = {};
    // The fifth flag is 0, so the rotation about y is given and its moment is not. In the report
    // the asterisk moves from MOMENT Y to ANGLE ROT. Y, while the other five freedoms keep it on
    // the load.
    const int f[6] = {1, 1, 1, 1, 0, 1};
    c.run3(L0, 0, G, W, X, f);
    const auto l16 = split(c.text(16));
    const std::vector<std::string> head = {
        "", "", "", "     * TABLE L *   COMPUTATION ON PILE CAP", "", "",
        "     * POINT OF DEFINITION DISPLACEMENT/LOADS *", "", "",
        "            COORD. X ,FT         COORD. Y ,FT        COORD. Z ,FT",
        "                 2.00000            0.00000            0.00000 ", "", "",
        "     * CONCENTRATED LOAD AT SPECIFIED POINT *", "", "",
        "           VERT. LOAD, LBS*   HOR. LOAD Y, LBS*  HOR. LOAD Z, LBS*",
        "                 0.00000            1000.00            0.00000 ", "",
        "          MOMENT X ,LBS-IN*   MOMENT Y,LBS-IN    MOMENT Z,LBS-IN*"};
    // The line count is asserted first because the loop below indexes l16 without a check of its
    // own. The blank entries in head stand for the empty lines that split keeps.
    ASSERT_GE(l16.size(), head.size());
    for (std::size_t k = 0; k < head.size(); ++k) EXPECT_EQ(l16[k], head[k]) << k;
    const std::string s16 = c.text(16);
    EXPECT_NE(s16.find("            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN \n"),
              std::string::npos);
    EXPECT_NE(s16.find("          ANGLE ROT. X,RAD    ANGLE ROT. Y,RAD*   ANGLE ROT. Z,RAD \n"),
              std::string::npos);
    // the summary file: flag-free titles
    const std::string s18 = c.text(18);
    EXPECT_NE(s18.find("           VERT. LOAD, LBS    HOR. LOAD Y, LBS   HOR. LOAD Z, LBS\n"),
              std::string::npos);
    EXPECT_NE(s18.find("          MOMENT X ,LBS-IN    MOMENT Y,LBS-IN    MOMENT Z,LBS-IN\n"),
              std::string::npos);
    EXPECT_EQ(s18.find("LBS*"), std::string::npos);
    EXPECT_NE(c.text(30).find("* TABLE L *"), std::string::npos);
    EXPECT_NE(c.text(14).find("* DISPLACEMENT OF PILE CAP AT ORIGIN *"), std::string::npos);
}

// Two piles under a cap in soil bring out the passive block and the reduction factors. A first run
// prints the pile headings and a second only the cap, and the two use different IGRPRED values to
// get both wordings of the factor table.
TEST(CapTables, PassiveTableReductionFactorsAndTableMHeadings) {
    test::CapCase c(3);
    c.n = 100;
    c.linear_soil();
    RunContext& r = c.ctx();
    const double T = 36.0;
    // Lengths are entered in inches, and the tables convert them: the cap width of 240 appears as
    // an equivalent diameter of 20 ft. The position is -1.33333 ft in the report but stays -16 in
    // on the node file, unit 14.
    r.inp.CAPTX = T;
    r.inp.CAPWZ = 240.0;
    r.soil.SLTOP(1) = -3 * T;
    r.inp.c.ICAP = 1;
    r.inp.c.IGRPRED = 2;
    for (int g = 1; g <= 2; ++g) {
        c.pile3(g, 0, 40.0 * g - 60, 0, 2);
        r.wk.GGRND(g) = -2 * T;
        r.wk.PCAP(g) = 50.0;
        // The p factor of 0.8 and the y factor of 1.0 are the same in both directions, so the
        // printed row for a pile is known whichever way the cap moves.
        r.wk.PFACS(g) = r.wk.PFACZ(g) = 0.8;
        r.wk.YFACS(g) = r.wk.YFACZ(g) = 1.0;
    }
    r.ctl.cc.KPRINT = PrintLevel::Heads;
    const double P[6] = {1e4, 2000, 0, 0, 0, 0};
    c.run3(P);
    const std::string s16 = c.text(16);
    EXPECT_NE(s16.find("ESTIMATED USING MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS"),
              std::string::npos);
    EXPECT_NE(s16.find("\n                1           0.8000       1.0000 \n"), std::string::npos);
    EXPECT_NE(c.text(14).find("         1            0.80000000            1.00000000 \n"),
              std::string::npos);
    const std::string passive =
        "\n\n     * PASSIVE RESISTANCE IN PILE CAP *\n\n"
        "             HOR. LOAD Y,LBS    HOR. LOAD Z,LBS      POSITION, FT      EQ. DIAM, FT\n"
        "                 1350.00            0.00000           -1.33333            20.0000 \n";
    EXPECT_NE(s16.find(passive), std::string::npos);
    EXPECT_NE(c.text(18).find(passive), std::string::npos);
    EXPECT_NE(c.text(14).find("* PASSIVE RESISTANCE IN PILE CAP *\n        1350.00000             "
                              "0.00000000            -16.0000000      \n"),
              std::string::npos);
    EXPECT_NE(s16.find("\n\n\n     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n"), std::string::npos);
    EXPECT_NE(c.text(30).find("\n     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n"), std::string::npos);
    // the cap alone: the passive block is a result at the cap, TABLE M is not printed
    c.clear_units();
    r.ctl.cc.KPRINT = PrintLevel::Cap;
    r.inp.c.IGRPRED = 4;
    c.run3(P);
    EXPECT_NE(c.text(16).find("* PASSIVE RESISTANCE IN PILE CAP *"), std::string::npos);
    EXPECT_EQ(c.text(16).find("TABLE M"), std::string::npos);
    EXPECT_NE(c.text(14).find("PASSIVE RESISTANCE"), std::string::npos);
    // The reduction factors, like the passive block, are still reported when only the cap is
    // printed; the wording follows IGRPRED, now 4.
    EXPECT_NE(c.text(16).find("USING A PREDEFINED MOVEMENT"), std::string::npos);
}

// The pushover table prints the factor of the point, the last of the
// twenty-five a case may give included (it printed 0 for the 25th).
TEST(CapPaths, PushoverTablePrintsTheFactorOfEveryPoint) {
    test::CapCase c(3);
    c.n = 100;
    c.linear_soil();
    c.pile3(1, 0, 0, 0, 2);
    const double P[6] = {5e4, 0, 0, 0, 0, 0};
    // The first point, the last but one and the last are tried, so a limit that is one too small
    // shows at 25 while 24 still passes.
    for (int loop : {1, 24, 25}) {
        c.clear_units();
        const auto o = c.run3(CapRole::pushover(loop, 0.75), P);
        ASSERT_EQ(o.st, 0);
        char line[64];
        std::snprintf(line, sizeof line, "\n       N:%5d  FACTOR :    0.7500\n", loop);
        // rfind with position 0 can match only at the start of the text, so this asks that the
        // report begins with the line, not merely that it contains it.
        EXPECT_EQ(c.text(16).rfind(line, 0), 0u) << loop;
        EXPECT_EQ(c.text(18).find("FACTOR :    0.0000"), std::string::npos) << loop;
    }
}

// One linear pile is taken through the roles in turn: a pushover point, the states of a
// stiffness-target point, and last a flexible cap that is exported instead of solved. The units
// are cleared between runs because many texts are compared whole or counted.
TEST(CapPaths, PushoverTargetAndFlexibleCap) {
    test::CapCase c(3);
    c.n = 100;
    c.linear_soil();
    c.pile3(1, 0, 0, 0, 2);
    RunContext& r = c.ctx();
    CaseRecord& cc = r.ctl.cc;
    const double P[6] = {5e4, 0, 0, 0, 0, 0};
    // pushover point
    cc.NPUSHF = 3;
    auto o = c.run3(CapRole::pushover(2, 0.5), P);
    // The solver applies the load exactly as passed. The factor 0.5 in the role is only printed
    // and does not scale 5e4, so the movement is 5e4 / 2e5 = 0.25 in.
    EXPECT_EQ(o.FINL[0], 5e4);
    EXPECT_NEAR(o.FIND[0], 0.25, 1e-12);
    EXPECT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
    // the point's cap table once, the point's pile writer once, no analysis pile tables
    EXPECT_EQ(test::occurrences(c.text(16), "  FACTOR :"), 1u);
    EXPECT_EQ(test::occurrences(c.text(14), "      * COMPUTATION ON INDIVIDUAL PILE *\n"), 1u);
    EXPECT_EQ(c.text(14).find("* TABLE M *"), std::string::npos);
    // the report gets the point's cap table, no analysis tables
    EXPECT_EQ(c.text(16).rfind("\n       N:    2  FACTOR :    0.5000\n", 0), 0u);
    EXPECT_EQ(c.text(16).find("TABLE"), std::string::npos);
    EXPECT_EQ(cc.NENVAN, 1);
    // stiffness-target points (freedom 1, tolerance 1 %): checked above the
    // tolerance, within it, single, last
    using TS = TargetState;
    // The computed movement is 0.25 in each row. A target of 0.5 is far outside 1 % and leaves the
    // state at Check with no matrix; 0.2501 differs by about 0.04 %, so the point is accepted and
    // becomes Plain. Single and Last form the matrix without regard to the target, and Last keeps
    // its state. A target of 0 is never met, as a relative error has nothing to refer to.
    struct Case {
        TS state;
        double target;
        TS after;
        const char* line;
        bool matrix;
    } cases[] = {{TS::Check, 0.5, TS::Check, "    10 ANALYSIS COMPLETED\n", false},
                 {TS::Check, 0.2501, TS::Plain, "    1 ANALYSIS COMPLETED\n", true},
                 {TS::Single, 0.5, TS::Plain, "    1 ANALYSIS COMPLETED\n", true},
                 {TS::Last, 0.5, TS::Last, "    1 ANALYSIS COMPLETED\n", true},
                 {TS::Check, 0.0, TS::Check, "    10 ANALYSIS COMPLETED\n", false}};
    for (const Case& k : cases) {
        c.clear_units();
        o = c.run3(CapRole::stiffness(1, 1, k.state, 1, k.target, 1.0), P);
        const int state = static_cast<int>(k.state);
        EXPECT_EQ(o.st, 0);
        EXPECT_EQ(o.res.state, k.after) << state << " " << k.target;
        EXPECT_EQ(c.text(19), k.line) << state << " " << k.target;
        // The computed movement is optional, so its presence is asserted before it is read; a
        // failure here leaves the test at once.
        ASSERT_TRUE(o.res.computed.has_value());
        EXPECT_NEAR(*o.res.computed, 0.25, 1e-12);
        EXPECT_EQ(c.text(23).empty(), !k.matrix);
        EXPECT_EQ(test::occurrences(c.text(23), "* PILE TOP EQUIVALENT STIFFNESSES"), k.matrix ? 1u : 0u);
    }
    // The log now holds only the last row, whose target is 0: the comparison is printed even when
    // the point is not accepted.
    EXPECT_NE(c.text(10).find("\n     STIFFNESS ESTIMATION,  COMPUTED DEF.:      0.2500 TARGET DEF.:"),
              std::string::npos);
    c.clear_units();
    c.run3(CapRole::stiffness(1, 1, TS::Single, 1, 0.5, 1.0), P);
    const auto rows = split(c.text(23));
    ASSERT_GT(rows.size(), 7u);  // the matrix block, then the pile blocks
    // Row 0 is the title and rows 1 to 6 are the six rows of the matrix, so the first pile block
    // starts at row 7.
    EXPECT_EQ(rows[7], "* PILE GROUP *     1");
    EXPECT_EQ(rows[0], "     * EQV. STIFFNESS MATRIX AT ORIGIN *");
    // The axial stiffness is the load over the movement, 5e4 / 0.25 = 2e5, and the file carries it
    // with a negative sign.
    EXPECT_EQ(rows[1].substr(0, 24), "            -2.00000E+05");
    // a flexible cap exported: the plate files, no analysis of the solver's own
    c.clear_units();
    // The plate file is written to the working directory, so it is pointed at the test's own
    // directory, where the last line looks for it.
    r.workdir = c.dir.dir().string();
    r.inp.c.IEMBED = 2;
    r.inp.FCNEL1 = r.inp.FCNEL2 = 1;
    r.inp.CAPLY = r.inp.CAPWZR = r.inp.CAPTX = 10.0;
    const auto fo = c.run3(P);
    EXPECT_EQ(fo.st, 0);
    EXPECT_EQ(c.text(10), "");
    EXPECT_EQ(c.text(16), "");
    // Unit 19 must say that nothing was analysed although the status is 0; otherwise an empty
    // report could be taken for a finished run.
    EXPECT_EQ(c.text(19), "     9 ANALYSIS NOT PERFORMED\n");
    EXPECT_TRUE(std::filesystem::exists(c.dir.dir() / "plate_export.key"));
}

// The print switch of the input asks for the printed p-y curves after the
// analyses; the analysis itself evaluates the soil as an analysis whatever
// the switch, and leaves the switch as read.
TEST(CapPaths, PlaneSolverIgnoresThePrintSwitch) {
    test::CapCase c(2);
    c.n = 100;
    c.linear_soil();
    c.pile2(1, 0, 0, 1, 2);
    // The horizontal load of 2e3 makes the pile bend, so the lateral soil curves take part in the
    // result that the switch must not change.
    const double A[3] = {5e4, 2e3, 0};
    const auto plain = c.run2(A);
    ASSERT_EQ(plain.st, 0);
    c.rc->inp.c.KPYPRT = 1;
    const auto o = c.run2(A);
    EXPECT_EQ(o.st, 0);
    // The displacements are compared for exact equality, not within a tolerance: the switch must
    // leave the arithmetic itself alone, and the second run on the same case must not depend on
    // what the first one left behind.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(o.U[i], plain.U[i]) << i;
    EXPECT_EQ(c.rc->inp.c.KPYPRT, 1);
}

}  // namespace
}  // namespace tolve
