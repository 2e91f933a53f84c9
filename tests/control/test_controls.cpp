// The solution controls of a load case and of a combination reach the
// current-case record from their positions in the input records: option 3
// processors, 4 static or cyclic, 5 cycles, 6 and 7 the cap and pile
// iteration limits; reals 1 to 4 the cap and pile tolerances, the load
// increment factor and its minimum.  Each is checked once, before the
// first analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/ctl_fixture.h"
#include "control/runcases.h"
#include "core/run_status.h"
#include "frame/context.h"

namespace tolve {
namespace {

TEST(SolutionControls, EveryValueFromItsPosition) {
    auto rc = std::make_unique<RunContext>();
    InputData& d = rc->inp;
    const int c = 3;
    // a case and a combination with distinct values everywhere, the unused
    // options 1 and 2 included
    for (int i = 1; i <= 7; ++i) {
        d.LCOPT(c, i) = 10 + i;
        d.CBOPT(c, i) = 20 + i;
    }
    for (int i = 1; i <= 4; ++i) {
        d.LCREAL(c, i) = 0.5 + i;
        d.CBREAL(c, i) = 0.25 + i;
    }
    d.LCALTOL(c) = 31, d.LCTOLD(c) = 32.5, d.LCTOLR(c) = 33.5, d.LCAXVAR(c) = 34;
    d.LCEIPRV(c) = 35, d.LCPRINT(c) = 36, d.LCPRNOD(c) = 37;
    d.CBALTOL(c) = 41, d.CBTOLD(c) = 42.5, d.CBTOLR(c) = 43.5, d.CBAXVAR(c) = 44;
    d.CBEIPRV(c) = 45, d.CBPRINT(c) = 46, d.CBPRNOD(c) = 47;

    struct Expect {
        int nprocl;
        bool stat;  // option 4: 1 static, any other cyclic (the echo refuses all but 0 and 1)
        int maxitf, maxitp;
        bool kaltol, kaxvar, keiprv;  // any value but 0 switches them on
        PrintLevel kprint;
        int nprint;
        double ncycle, tolcap, tolpil, dtfac, dtfmin, toldsp, tolrot;
    };
    auto check = [](const CaseRecord& cc, const Expect& e, const char* what) {
        EXPECT_EQ(cc.NPROCL, e.nprocl) << what;
        EXPECT_EQ(cc.STATIC, e.stat) << what;
        EXPECT_EQ(cc.NCYCLE, e.ncycle) << what;
        EXPECT_EQ(cc.MAXITF, e.maxitf) << what;
        EXPECT_EQ(cc.MAXITP, e.maxitp) << what;
        EXPECT_EQ(cc.TOLCAP, e.tolcap) << what;
        EXPECT_EQ(cc.TOLPIL, e.tolpil) << what;
        EXPECT_EQ(cc.DTFAC, e.dtfac) << what;
        EXPECT_EQ(cc.DTFMIN, e.dtfmin) << what;
        EXPECT_EQ(cc.KALTOL, e.kaltol) << what;
        EXPECT_EQ(cc.TOLDSP, e.toldsp) << what;
        EXPECT_EQ(cc.TOLROT, e.tolrot) << what;
        EXPECT_EQ(cc.KAXVAR, e.kaxvar) << what;
        EXPECT_EQ(cc.KEIPRV, e.keiprv) << what;
        EXPECT_EQ(cc.KPRINT, e.kprint) << what;
        EXPECT_EQ(cc.NPRINT, e.nprint) << what;
    };
    case_controls(*rc, c, 0);
    constexpr PrintLevel along = PrintLevel::AlongPiles;
    check(rc->ctl.cc, {13, false, 16, 17, true, true, true, along, 37, 15.0, 1.5, 2.5, 3.5, 4.5, 32.5, 33.5},
          "case");
    comb_controls(*rc, c);
    check(rc->ctl.cc, {23, false, 26, 27, true, true, true, along, 47, 25.0, 1.25, 2.25, 3.25, 4.25, 42.5, 43.5},
          "combination");
    // the loading and the print option from their own positions
    d.LCOPT(c, 4) = 1, d.LCPRINT(c) = 1, d.CBOPT(c, 4) = 1, d.CBPRINT(c) = 0;
    case_controls(*rc, c, 0);
    EXPECT_TRUE(rc->ctl.cc.STATIC);
    EXPECT_EQ(rc->ctl.cc.KPRINT, PrintLevel::Heads);
    comb_controls(*rc, c);
    EXPECT_TRUE(rc->ctl.cc.STATIC);
    EXPECT_EQ(rc->ctl.cc.KPRINT, PrintLevel::Cap);

    // each switch from its own position: one at a time off
    for (int k = 1; k <= 3; ++k) {
        d.LCALTOL(c) = k == 1 ? 0 : 31, d.LCAXVAR(c) = k == 2 ? 0 : -34, d.LCEIPRV(c) = k == 3 ? 0 : 35;
        d.CBALTOL(c) = k == 1 ? 0 : 41, d.CBAXVAR(c) = k == 2 ? 0 : 44, d.CBEIPRV(c) = k == 3 ? 0 : -45;
        for (bool comb : {false, true}) {
            if (comb)
                comb_controls(*rc, c);
            else
                case_controls(*rc, c, 0);
            const CaseRecord& cc = rc->ctl.cc;
            EXPECT_EQ(cc.KALTOL, k != 1) << k << comb;
            EXPECT_EQ(cc.KAXVAR, k != 2) << k << comb;
            EXPECT_EQ(cc.KEIPRV, k != 3) << k << comb;
        }
    }

    // a processor limit below 1 means automatic
    d.LCOPT(c, 3) = -2;
    d.CBOPT(c, 3) = -5;
    case_controls(*rc, c, 0);
    EXPECT_EQ(rc->ctl.cc.NPROCL, 0);
    comb_controls(*rc, c);
    EXPECT_EQ(rc->ctl.cc.NPROCL, 0);
}

using test::count_solve;
using test::g_solves;

/// The solution controls of case 1 or of combination 1, whose input words
/// are the same in both.
struct Controls {
    InputData& d;
    bool comb;
    double& real(int i) { return comb ? d.CBREAL(1, i) : d.LCREAL(1, i); }
    int& option(int i) { return comb ? d.CBOPT(1, i) : d.LCOPT(1, i); }
    void alternate(double dsp, double rot) {
        (comb ? d.CBALTOL(1) : d.LCALTOL(1)) = 1;
        (comb ? d.CBTOLD(1) : d.LCTOLD(1)) = dsp;
        (comb ? d.CBTOLR(1) : d.LCTOLR(1)) = rot;
    }
};

/// A load case and a combination of it, with sound controls, in the plane
/// or the space model.
void case_and_combination(test::CtlCase& k) {
    k.load_case(1);
    k.combination(1, {{1, 1.0}});
}

// A value of a solution control that the analysis cannot use, in a case or
// a combination, in the plane or the space model, stops the run before the
// first analysis with status 39 and the line that names the case or
// combination, the control, the rule and the value.  A load increment
// factor above 1 ran no load step: the rigid caps ended "2 SOLUTION AT
// 0.00 % OF THE TOTAL LOAD", the flexible cap "3 NO CONVERGENCE ON PILE
// CAP"; one of 0 or below never ended the steps.  A minimum increment
// factor above the factor retried no failing step: an analysis that reached
// 37.50 % with 0.1 ended "NO CONVERGENCE ON PILES" with 1.5, and another
// completed with 2.0 without a word.  The value is printed as given, with
// the digits it needs (1.0000001 was printed "NOT 1.00000").
TEST(SolutionControls, AValueTheAnalysisCannotUseIsRefusedBeforeTheFirstAnalysis) {
    const double nan = std::nan("");
    const char* dt = "FACTOR TO APPLY THE LOAD IN INCREMENTS";
    const char* dtmin = "MINIMUM FACTOR FOR LOAD INCREMENTS";
    const char* itf = "MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS";
    const char* itp = "MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS";
    struct Row {
        std::function<void(Controls&)> set;
        const char* control;
        const char* rule_value;  // the line after the control's name
    };
    const std::vector<Row> rows = {
        {[](Controls& c) { c.real(3) = 1.5; }, dt, "MUST BE AT MOST 1, NOT      1.50000 "},
        {[](Controls& c) { c.real(3) = 1.0000001; }, dt, "MUST BE AT MOST 1, NOT      1.0000001 "},
        {[](Controls& c) { c.real(3) = 1.0e6; }, dt, "MUST BE AT MOST 1, NOT  1.00000E+06 "},
        {[](Controls& c) { c.real(3) = 5.0e-4; }, dt, "MUST BE AT LEAST 0.001, NOT  5.00000E-04 "},
        {[](Controls& c) { c.real(3) = 0.0; }, dt, "MUST BE AT LEAST 0.001, NOT      0.00000 "},
        {[](Controls& c) { c.real(3) = -0.5; }, dt, "MUST BE AT LEAST 0.001, NOT     -0.50000 "},
        {[&](Controls& c) { c.real(3) = nan; }, dt, "MUST BE AT LEAST 0.001, NOT          NaN "},
        {[](Controls& c) { c.real(4) = 0.0; }, dtmin, "MUST BE AT LEAST 0.0001, NOT      0.00000 "},
        {[](Controls& c) { c.real(4) = 5.0e-5; }, dtmin, "MUST BE AT LEAST 0.0001, NOT  5.00000E-05 "},
        {[&](Controls& c) { c.real(4) = nan; }, dtmin, "MUST BE AT LEAST 0.0001, NOT          NaN "},
        // a minimum above the factor (of 1 here, 0.25 below) or above 1
        {[](Controls& c) { c.real(4) = 1.5; }, dtmin,
         "MUST BE AT MOST THE FACTOR TO APPLY THE LOAD IN INCREMENTS, NOT      1.50000 "},
        {[](Controls& c) { c.real(4) = 1.0000001; }, dtmin,
         "MUST BE AT MOST THE FACTOR TO APPLY THE LOAD IN INCREMENTS, NOT      1.0000001 "},
        {[](Controls& c) { c.real(3) = 0.25, c.real(4) = 0.5; }, dtmin,
         "MUST BE AT MOST THE FACTOR TO APPLY THE LOAD IN INCREMENTS, NOT      0.50000 "},
        {[](Controls& c) { c.real(1) = -1.0e-6; }, "TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT",
         "MUST NOT BE NEGATIVE, NOT -1.00000E-06 "},
        {[](Controls& c) { c.real(2) = -1.0e-8; }, "TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS",
         "MUST NOT BE NEGATIVE, NOT -1.00000E-08 "},
        {[](Controls& c) { c.alternate(-0.5, 0.0); }, "ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION",
         "MUST NOT BE NEGATIVE, NOT     -0.50000 "},
        {[&](Controls& c) { c.alternate(0.0, nan); }, "ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION",
         "MUST NOT BE NEGATIVE, NOT          NaN "},
        {[](Controls& c) { c.option(6) = 0; }, itf, "MUST BE AT LEAST 1, NOT      0.00000 "},
        {[](Controls& c) { c.option(6) = 1001; }, itf, "MUST BE AT MOST 1000, NOT      1001.00 "},
        {[](Controls& c) { c.option(7) = -3; }, itp, "MUST BE AT LEAST 1, NOT     -3.00000 "},
        {[](Controls& c) { c.option(7) = 1001; }, itp, "MUST BE AT MOST 1000, NOT      1001.00 "},
    };
    for (int idim : {2, 3})
        for (bool comb : {false, true})
            for (const Row& r : rows) {
                const std::string where = comb ? "LOAD COMB.    1" : "LOAD CASE    1";
                const std::string line = where + ": " + r.control + " " + r.rule_value;
                SCOPED_TRACE(std::to_string(idim) + "D " + line);
                test::CtlCase k(idim);
                case_and_combination(k);
                Controls c{k.inp(), comb};
                r.set(c);
                g_solves = 0;
                int s = 0;
                RUNCASES(k.ctx(), s, {count_solve});
                EXPECT_EQ(s, kStatusControlData);
                EXPECT_EQ(g_solves, 0);
                for (int u : {10, 16}) {
                    const std::string t = k.text(u);
                    EXPECT_NE(t.find("     **** FATAL ERROR ****\n     " + line + "\n"), std::string::npos) << t;
                    EXPECT_NE(t.find("PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN."), std::string::npos);
                    // one refusal, for the one value
                    EXPECT_EQ(t.find("**** FATAL ERROR ****", t.find("**** FATAL ERROR ****") + 1),
                              std::string::npos);
                }
            }
}

// The values at the bounds are analysed: each case and combination once
// (a minimum at the factor halves no step).
TEST(SolutionControls, TheBoundsThemselvesAreAnalysed) {
    const std::vector<std::function<void(Controls&)>> rows = {
        [](Controls& c) { c.real(3) = 1.0, c.real(4) = 1.0e-4; },
        [](Controls& c) { c.real(3) = 1.0e-3, c.real(4) = 1.0e-3; },
        [](Controls& c) { c.real(3) = 1.0, c.real(4) = 1.0; },
        [](Controls& c) { c.real(3) = 0.3, c.real(4) = 0.3; },
        [](Controls& c) { c.real(1) = 0.0, c.real(2) = 0.0, c.alternate(0.0, 0.0); },
        [](Controls& c) { c.option(6) = 1, c.option(7) = 1000; },
        [](Controls& c) { c.option(6) = 1000, c.option(7) = 1; },
    };
    for (int idim : {2, 3})
        for (bool comb : {false, true})
            for (std::size_t n = 0; n < rows.size(); ++n) {
                SCOPED_TRACE(std::to_string(idim) + "D " + (comb ? "combination" : "case") + " row " +
                             std::to_string(n));
                test::CtlCase k(idim);
                case_and_combination(k);
                Controls c{k.inp(), comb};
                rows[n](c);
                g_solves = 0;
                int s = 0;
                RUNCASES(k.ctx(), s, {count_solve});
                EXPECT_EQ(s, 0);
                EXPECT_EQ(g_solves, 2);
                EXPECT_EQ(k.text(10).find("FATAL ERROR"), std::string::npos);
            }
}

}  // namespace
}  // namespace tolve
