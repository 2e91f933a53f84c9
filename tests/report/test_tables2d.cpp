// The plane model's per-pile tables of one analysis and of a pushover
// point, byte for byte against reference texts that a reference Fortran
// compiler wrote from the tables' FORMATs (data/tables_ref.f90), with the
// summary values taken back from the pile result scratch file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "control/ctl_fixture.h"
#include "input/readinp.h"
#include "report/envewr.h"
#include "report/envewr2d.h"
#include "report/extab2d.h"
#include "report/pilescr.h"

namespace tolve {
namespace {

using test::CtlCase;

std::string reference(const std::string& name) {
    return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/report/data/" + name);
}

void fill(WorkArrays& wk, int g, int q, std::initializer_list<double> v) {
    int k = 4;
    for (double x : v) wk.NDCUR(g, k++, q) = x;
}

/// Two pile groups of 4 and 2 increments, kips, print level 2 with node
/// interval 3: ties, negative values, values below 0.1 and above 1e5.
void analysis_fixture(CtlCase& c) {
    RunContext& rc = c.ctx();
    rc.inp.c.IUNIT = 1;
    rc.inp.c.ICTRL20 = 1;
    UNITLAB(rc, 1, 1);
    COLTITL(rc, 2);
    c.groups(2);
    c.pile_type(1, 120.0, 4);
    c.pile_type(2, 72.0, 2);
    WorkArrays& wk = c.wk();
    wk.GPROP(1) = 1;
    wk.GPROP(2) = 2;
    const double p1[2][7] = {{0.048539, -0.0064625, 2.1864e-5, 102800, -998.8, -64926, 3090.7},
                             {0.043291, -0.0064625, 2.1864e-5, 99788, -998.8, -2.5e8, 2613.5}};
    const double p2[2][6] = {{0.048539, -0.0064625, 2.1864e-5, 102800, -998.8, -64926},
                             {0.040442, -0.016744, 2.1864e-5, 102150, -2796.4, -2.5e8}};
    for (int g = 1; g <= 2; ++g) {
        for (int i = 1; i <= 7; ++i) wk.PTCUR1(g, i) = p1[g - 1][i - 1];
        for (int i = 1; i <= 6; ++i) wk.PTCUR2(g, i) = p2[g - 1][i - 1];
    }
    fill(wk, 1, 1, {0.0485, 0.0439, 0.0394, 0.0352, 0.0313});
    fill(wk, 2, 1, {0.0433, 0.0390, 0.0350});
    fill(wk, 1, 2, {-0.0065, -0.0046, -0.0023, -0.0006, 0.0});
    fill(wk, 2, 2, {-0.0065, -0.0051, -0.0020});
    for (int g = 1; g <= 2; ++g)
        for (int k = 4; k <= 8; ++k) {
            wk.NDCUR(g, k, 5) = wk.NDCUR(g, k, 1);
            wk.NDCUR(g, k, 6) = wk.NDCUR(g, k, 2);
            wk.NDCUR(g, k, 3) = 99.0;
            wk.NDCUR(g, k, 26) = 1e-4 * (k - 4);
            if (g == 1 || k <= 6) wk.NDCUR(g, k, 20) = 7.3933e10;
        }
    fill(wk, 1, 9, {64926, 16823, -24522, -35865, -17773});
    fill(wk, 2, 9, {-2.5e8, 1.2e8, -2.5e8});
    fill(wk, 1, 12, {-998.7, -998.2, -570.5, 100.7, 538.5});
    fill(wk, 2, 12, {-2796, 1064.8, 15});
    fill(wk, 1, 15, {0, 0, -13.781, -13.323, 4.4099});
    fill(wk, 2, 15, {0, -28.531, 21.655});
    fill(wk, 1, 18, {102800, 97653, 90281, 83089, 75752});
    fill(wk, 2, 18, {102150, 60000, 63.75});
    fill(wk, 1, 19, {3090.7, 2864.3, 2761.1, 2614.8, 2334.8});
    fill(wk, 2, 19, {2613.5, 1500, 1.7272});
    fill(wk, 1, 22, {50, 37.5, 25, 12.5, 0});
    CaseRecord& cc = rc.ctl.cc;
    cc.ICASE = 1;
    cc.ICOMB = 0;
    cc.KAXVAR = 1;
    for (int j = 1; j <= 25; ++j) rc.inp.LCPRT(1, j) = 1;
    rc.cap.ENVPRT = PrintLevel::AlongPiles;
    rc.cap.ENVNOD = 3;
}

TEST(PlaneTables, OneAnalysisAgainstReferenceTexts) {
    CtlCase c(2);
    analysis_fixture(c);
    ENVEWR2D(c.ctx(), 0, 0);
    EXPECT_EQ(c.text(16), reference("tables2d.16"));
    EXPECT_EQ(c.text(18), reference("tables2d.18"));
    EXPECT_EQ(c.text(30), reference("tables2d.30"));
}

/// Two pile groups of 10 and 4 increments with hinge marks (a run of three
/// adjacent nodes and one apart on the first, one on the second), print
/// level 2, in English units (feet) and in SI (metres).  A unit system
/// other than these computes as English units: its hinge depths are the
/// English run's, in feet, under the feet heading.
TEST(PlaneTables, PushoverPointAgainstReferenceTexts) {
    std::string english_hinges;
    for (int sys : {1, 2, 3}) {
        const bool si = sys == 2;
        CtlCase c(2);
        RunContext& rc = c.ctx();
        rc.inp.c.IUNIT = sys;
        rc.inp.c.ICTRL20 = 0;
        UNITLAB(rc, si ? -1 : (sys == 1 ? 1 : 0), 0);
        COLTITL(rc, 2);
        c.groups(2);
        c.pile_type(1, 120.0, 10);
        c.pile_type(2, 60.0, 4);
        WorkArrays& wk = c.wk();
        wk.GPROP(1) = 1;
        wk.GPROP(2) = 2;
        const double p1[2][7] = {{0.5, 1.25, -0.004, 2.0e5, 1500, -3.0e5, 400},
                                 {0.5, 1.25, -0.004, 1.5e5, 1700, -2.0e5, 350}};
        const double p2[2][6] = {{0.5, 1.25, -0.004, 2.0e5, 1500, -3.0e5},
                                 {0.45, 1.3, -0.004, 1.6e5, 1600, -2.0e5}};
        for (int g = 1; g <= 2; ++g) {
            for (int i = 1; i <= 7; ++i) wk.PTCUR1(g, i) = p1[g - 1][i - 1];
            for (int i = 1; i <= 6; ++i) wk.PTCUR2(g, i) = p2[g - 1][i - 1];
        }
        for (int k = 4; k <= 14; ++k) {
            wk.NDCUR(1, k, 2) = 1.25 - 0.1 * (k - 4);
            wk.NDCUR(1, k, 9) = -3.0e5 + 4.0e4 * (k - 4);
            wk.NDCUR(1, k, 12) = 1500.0 - 200.0 * (k - 4);
        }
        for (int k = 4; k <= 8; ++k) {
            wk.NDCUR(2, k, 2) = 1.3 - 0.2 * (k - 4);
            wk.NDCUR(2, k, 9) = -2.0e5 + 1.0e5 * (k - 4);
            wk.NDCUR(2, k, 12) = 1600.0 - 900.0 * (k - 4);
        }
        for (int k : {6, 7, 8, 11}) wk.NDCUR(1, k, 28) = 1.0;
        wk.NDCUR(2, 5, 28) = 1.0;
        CaseRecord& cc = rc.ctl.cc;
        cc.ICASE = 1;
        cc.KPRINT = PrintLevel::AlongPiles;
        cc.KAXVAR = 1;
        for (int j : {2, 9, 12}) rc.inp.LCPRT(1, j) = 1;
        ENVEWR2DP(rc);
        const std::string t16 = c.text(16);
        const std::string hinges = t16.substr(std::min(t16.find("DEPTH  ("), t16.size()));
        if (sys == 1) english_hinges = hinges;
        if (sys == 3) {
            EXPECT_FALSE(hinges.empty());
            EXPECT_EQ(hinges, english_hinges);
            continue;
        }
        const std::string stem = si ? "push2d_m" : "push2d_ft";
        EXPECT_EQ(c.text(16), reference(stem + ".16")) << stem;
        EXPECT_EQ(c.text(18), reference(stem + ".18")) << stem;
        EXPECT_EQ(c.text(30), "");
        EXPECT_EQ(wk.NHINGZ(1), 2);
        EXPECT_EQ(wk.NHINGZ(2), 1);
        // the per-node result file: the pushover openings of every block
        const std::string t14 = c.text(14);
        EXPECT_EQ(t14.rfind("      * COMPUTATION ON INDIVIDUAL PILE *\n      * PILE GROUP *     1\n"
                            "      * PILE TOP DISP. AND REACT. GLOBAL\n",
                            0),
                  0u);
        EXPECT_NE(t14.find("\n      * EFFECTS FOR LATERALLY LOADED PILE *\n        29"),
                  std::string::npos);
        EXPECT_NE(t14.find("\n      * PILE GROUP *     2\n"), std::string::npos);
    }
}

/// A pile result scratch file that ends early, or holds a field that is not
/// a number, ends the reading: the tables close over the complete groups
/// read and the runtime file names the file once per table; nothing is read
/// past the end.
TEST(PlaneTables, ShortOrMalformedScratchFile) {
    CtlCase c(2);
    analysis_fixture(c);
    RunContext& rc = c.ctx();
    ENVEWR2D(rc, 0, 0);
    const std::string full = test::slurp(rc.files(17));
    // the first group's eight records and three of the second's
    std::size_t cut = 0;
    for (int r = 0; r < 11; ++r) cut = full.find('\n', cut) + 1;
    const std::string bad_field = [&] {
        std::string t = full;
        const std::size_t at = t.find('\n', t.find('\n') + 1) + 1;  // third record: group 1
        t.replace(at + 20, 5, "ab?cd");
        return t;
    }();
    struct Row {
        std::string file;
        int groups_read;
    };
    const Row rows[] = {{full.substr(0, cut), 1}, {bad_field, 0}, {"", 0}};
    SelFlags sel;
    OUTSEL(rc, 0, -1, 1, 2, sel);
    for (const Row& r : rows) {
        test::spit(rc.files(17), r.file);
        c.clear_units();
        EXTAB2D(rc, 2, 1, 2, sel);
        const std::string s18 = c.text(18);
        const std::string log = c.text(10);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;  // an empty line and the warning
        EXPECT_NE(log.find("**** WARNING ****"), std::string::npos);
        EXPECT_NE(log.find(rc.files(17)), std::string::npos);
        EXPECT_EQ(s18.find("            2  "), std::string::npos) << s18;
        if (r.groups_read == 1) {
            EXPECT_NE(s18.find("            1         0.048539  -6.4625E-03   2.1864E-05   \n"),
                      std::string::npos)
                << s18;
            EXPECT_NE(s18.find("  MINIMUM      0.048539"), std::string::npos) << s18;
        } else {
            // nothing read: the initial single entry, 0 at position 1
            EXPECT_NE(s18.find("         MINIMUM        0.0000   \n         Pile G.        1\n"),
                      std::string::npos)
                << s18;
        }
        EXPECT_FALSE(rc.units.is_open(kPileScratch));
    }
    // a complete file: no warning
    test::spit(rc.files(17), full);
    c.clear_units();
    EXTAB2D(rc, 3, 2, 2, sel);
    EXPECT_EQ(c.text(10), "");
}

/// At print levels 0 and 1 a pushover point's extreme tables reach the
/// summary only: no titles or headings without rows on the results report.
TEST(PlaneTables, PushoverTablesOnTheReportFromLevelTwo) {
    CtlCase c(2);
    analysis_fixture(c);
    RunContext& rc = c.ctx();
    ENVEWR2D(rc, 0, 0);
    SelFlags sel;
    OUTSEL(rc, 0, -1, 1, 2, sel);
    for (int level : {0, 1, 2}) {
        c.clear_units();
        for (int kind : {2, 3})
            for (int what : {1, 2}) EXTAB2DP(rc, kind, what, 2, sel, print_level(level));
        EXPECT_EQ(c.text(16).empty(), level < 2) << level;
        EXPECT_NE(c.text(18).find("* PILE TOP REACTIONS, LOCAL *"), std::string::npos);
        if (level == 2) { EXPECT_EQ(c.text(16), c.text(18)); }
    }
}

/// One analysis: print option 1 prints each group's head on the results
/// report, 2 also the effects along its pile, as the echo's words say.
TEST(PlaneTables, OneAnalysisByPrintLevel) {
    const struct {
        PrintLevel level;
        bool tops, effects;
    } rows[] = {{PrintLevel::Cap, false, false},
                {PrintLevel::Heads, true, false},
                {PrintLevel::AlongPiles, true, true}};
    for (const auto& r : rows) {
        CtlCase c(2);
        analysis_fixture(c);
        c.ctx().cap.ENVPRT = r.level;
        ENVEWR2D(c.ctx(), 0, 0);
        const std::string t16 = c.text(16);
        EXPECT_EQ(t16.find("* PILE TOP DISPLACEMENTS AND REACTIONS *") != std::string::npos, r.tops);
        EXPECT_EQ(t16.find("* EFFECTS FOR LATERALLY LOADED PILE *") != std::string::npos, r.effects);
    }
}

/// Envelope runs: the heading and cap envelope of the reports in report
/// force units, the "TABLE M" titles, and the print levels of the envelope
/// options (the combination envelope's effects tables from level 2).
TEST(PlaneTables, EnvelopeRunsByKindAndLevel) {
    struct Row {
        int kind, level;
        bool tops, effects;
    };
    const Row rows[] = {{1, 0, false, false}, {1, 1, true, false}, {1, 2, true, true},
                        {2, 1, true, false}, {2, 2, true, true}};
    for (const Row& r : rows) {
        CtlCase c(2);
        analysis_fixture(c);
        RunContext& rc = c.ctx();
        InputData& d = c.inp();
        (r.kind == 1 ? d.LCENV : d.CBENV)(2) = r.level;
        (r.kind == 1 ? d.LCENV : d.CBENV)(3) = 1;
        for (int j = 1; j <= 25; ++j) d.LCENVSEL(j) = d.CBENVSEL(j) = 1;
        rc.ctl.cc.ICOMB = r.kind == 2 ? 1 : 0;
        WorkArrays& wk = c.wk();
        for (int g = 1; g <= 2; ++g) {
            for (int i = 1; i <= 7; ++i) wk.PTMAX1(g, i) = wk.PTCUR1(g, i);
            for (int i = 1; i <= 6; ++i) wk.PTMAX2(g, i) = wk.PTCUR2(g, i);
            for (int k = 4; k <= 8; ++k)
                for (int q = 1; q <= 29; ++q) wk.NDMAX(g, k, q) = wk.NDCUR(g, k, q);
        }
        CapState& cap = rc.cap;
        const double L[3] = {1.2e6, -8.0e4, 3.6e7}, D[3] = {0.25, 0.0125, -0.001};
        for (int i = 1; i <= 3; ++i) {
            cap.CAPLMX(i) = L[i - 1];
            cap.CAPDMX(i) = D[i - 1];
        }
        ENVEWR2D(rc, r.kind, 2);
        const std::string head =
            r.kind == 1 ? "\n\n\n     LOAD CASE ENV : 2\n     CASE NAME     : MAXIMUM ENVELOPE\n"
                        : "\n\n\n     LOAD COMB. ENV : 2\n     COMB. NAME     : MAXIMUM ENVELOPE\n";
        const std::string cap_lines =
            "\n\n\n     * TABLE L *   COMPUTATION ON PILE CAP\n"
            "\n\n     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *\n\n"
            "             VERT. LOAD,KIPS    HORI. LOAD,KIPS    MOMENT,KIP-IN\n"
            "                   1200.00          -80.0000           36000.0 \n"
            "\n\n     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *\n\n"
            "                VERTICAL,IN      HORIZONTAL,IN    ROTATION,RAD\n"
            "                   0.25000         0.0125000      -1.00000E-03 \n"
            "\n\n\n     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n";
        for (int u : {16, 18})
            EXPECT_EQ(c.text(u).rfind(head + cap_lines, 0), 0u) << r.kind << " " << u << c.text(u);
        EXPECT_EQ(c.text(30).rfind("\n     * TABLE M *   COMPUTATION ON INDIVIDUAL PILE\n\n", 0), 0u);
        const std::string t16 = c.text(16);
        EXPECT_EQ(t16.find("* PILE TOP DISPLACEMENTS AND REACTIONS *") != std::string::npos, r.tops);
        EXPECT_EQ(t16.find("* EFFECTS FOR LATERALLY LOADED PILE *") != std::string::npos, r.effects);
        // the summary tables whatever the level
        EXPECT_NE(c.text(18).find("* MAXIMUM VALUES AND LOCATIONS *"), std::string::npos);
        // the per-node and completion-code files
        const std::string env = r.kind == 1 ? "LOAD CASE ENV : 2\n" : "LOAD COMB. ENV : 2\n";
        EXPECT_EQ(c.text(14).rfind(env + "     * TABLE L *   COMPUTATION ON PILE CAP\n", 0), 0u);
        EXPECT_EQ(c.text(19), env + "      MAXIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n");
    }
}

}  // namespace
}  // namespace tolve
