// A pile loaded along its axis past its buckling load has lost its lateral
// stability: the run names it and ends the step as at a pile that did not
// close, and never ends on the unstable solution, whose head moves against
// its load.  Below the buckling load the head's deflection is the closed
// form of a beam-column on an elastic foundation.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <sstream>
#include <string>

#include "support/rundir.h"

namespace tolve {
namespace {

// A 30 m pipe (EI = 212,660 kN-m2) in an elastic subgrade of Es =
// 12,200 kN/m2, 200 increments, the ground a millimetre above the head,
// 100 kN across the head and the axial force P at the cap.  With `held`
// a point at the origin prescribes the cap's rotation 0; without it the
// cap turns with the pile's head, which passes no moment.  A `pinned` head
// is free to turn under the cap (connection 1) and stands 10 m above the
// ground: a column that sways on its soil.
std::string model(double P, bool held, bool pinned = false) {
    std::string m = R"(FREE-HEAD PILE OF 30 M IN ELASTIC SUBGRADE
ACCURACY OF THE FINITE DIFFERENCES
* CONTROL DATA
2 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0
* PILE CAP
4.0 4.0 1.0 0.0 0.0 0
* LOAD CASES
1 0 0 0 0
0 0 0 1 0 100 200
1.0E-9 1.0E-12 1.0 0.1
HORIZONTAL LOAD OF 100 KN
0 0 0 0 0 0 0 1
2 1 1.0 0 0.0 0.0 0 0 0 0 0
0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0
1
@P@ 100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0
0
0
1 1 0 1 1 1
0.0 @P@ 0.0 100.0 0.0 0.0
0.0 0.0 0.0 0.0 0.0 0.0
0.0 0.0 0.0
0
0 0 0 0 0 0 0 0
0
* LOAD COMBINATIONS
0 0 0 0 0
* SETS OF DISTRIBUTED LOAD
0
* SETS OF SOIL MOVEMENT
0
* PILE GROUPS
1
2 1 1 0 1 0 0
0.0 1.0 1.0 1.0 1.0
0.0 0.0 0.0 -0.001
* PILE PROPERTIES
1
1 1
200 30.0 1
0.0 30.0 1
* CROSS SECTIONS
1
1 0 1 0
'PIPE 610 X 12.7'
610.0 584.6 0.0 0.0 0.0 0.0 0.0 12.7
77.0E6 23831.0 1.0633E9 1.0633E9 0.0 163740.0 1.0E6 1.0E6 200.0E6 0.0 1916.0 1 1.0E6 1.0E6 0
12 0 12.7 1 0 0
'NONE'
* SOIL LAYERS
1
1 12
0.0 60.0
2 9
9.0 0.0 0.0 20000.0 0.0 0.0 0.0 0.0 0.0
9.0 0.0 0.0 20000.0 0.0 0.0 0.0 0.0 0.0
* GENERATED LOAD-SETTLEMENT CURVES
0
* USER AXIAL LOAD-DISPLACEMENT CURVES
1
1 3
-1.0E6 -1.0
0.0 0.0
1.0E6 1.0
* MOMENT-CURVATURE SETS
0
* NONLINEAR SECTION CURVES, FIRST FAMILY
0
* NONLINEAR SECTION CURVES, SECOND FAMILY
0
)";
    std::ostringstream p;
    p.precision(10);
    p << P;
    for (std::size_t at; (at = m.find("@P@")) != std::string::npos;) m.replace(at, 3, p.str());
    if (pinned) {
        m.replace(m.find("2 1 1 0 1 0 0\n"), 14, "1 1 1 0 1 0 0\n");
        m.replace(m.find("0.0 0.0 0.0 -0.001\n"), 19, "0.0 0.0 0.0 10.0\n");
    }
    if (!held) {
        // no point of definition: the switch off and its four records gone
        m.replace(m.find("0 0 0 0 0 0 0 1\n"), 16, "0 0 0 0 0 0 0 0\n");
        const std::size_t from = m.find("1 1 0 1 1 1\n");
        const std::string last = "0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n";
        const std::size_t to = m.find(last, from) + last.size();
        m.erase(from, to - from);
    }
    return m;
}

constexpr double kEI = 212660.0, kEs = 12200.0, kH = 100.0;

/// Head deflection of a semi-infinite beam-column on an elastic foundation,
/// EI w'''' + P w'' + Es w = 0, under a head shear H (with the axial term,
/// -EI w''' - P w') and a free (w'' = 0) or held (w' = 0) head.
double closed_form(double P, bool held) {
    const double w2 = std::sqrt(kEs / kEI);
    const double a = std::sqrt((w2 - P / (2 * kEI)) / 2), b = std::sqrt((w2 + P / (2 * kEI)) / 2);
    const std::complex<double> r(-a, b);
    // w = Re((C1 - i C2) e^{rx}): the n-th derivative at 0 is C1 Re r^n + C2 Im r^n
    auto d = [&](int n) { return std::pow(r, n); };
    const std::complex<double> c0 = held ? d(1) : d(2);
    const std::complex<double> s = -kEI * d(3) - P * d(1);
    const double det = c0.real() * s.imag() - c0.imag() * s.real();
    return std::fabs(-c0.imag() * kH / det);
}

/// The pile-top table's lateral displacement (pile axes) of the last step
/// the run accepted.
double head_deflection(const std::string& out) {
    const std::size_t at = out.rfind("DISP.y, M");
    std::istringstream in(out.substr(out.find('\n', out.find('\n', at) + 1)));
    double x = 0, y = 0;
    in >> x >> y;
    return y;
}

TEST(Buckling, APilePastItsBucklingLoadIsNamedAndNeverCompleted) {
    // 50,936 kN: a free head's buckling load, and a free tip's that carries
    // the whole axial force (as this pile's does), whatever its head; a held
    // head's own is twice it
    const double free_load = std::sqrt(kEs * kEI);
    struct Row {
        bool held;
        double load;
        bool buckles;
    };
    const Row rows[] = {
        {false, 0.9 * free_load, false}, {false, 1.03 * free_load, true},
        {true, 0.9 * free_load, false},  {true, 1.03 * free_load, true},
        {true, 1.03 * 2 * free_load, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE((r.held ? "held head at " : "free head at ") + std::to_string(r.load) + " kN");
        test::RunDir dir("buckle");
        ASSERT_EQ(dir.run(model(r.load, r.held)), 0);
        const std::string run = dir.read(10), out = dir.read(7);
        const bool named =
            run.find("PILE BUCKLED: LATERAL STABILITY LOST UNDER AN AXIAL FORCE OF") != std::string::npos;
        const bool part = run.find("ENDED WITHOUT A FULL SOLUTION") != std::string::npos;
        EXPECT_EQ(named, r.buckles) << run;
        EXPECT_EQ(part, r.buckles) << run;
        // whatever step the run ends on, the head moves along its load
        const double y = head_deflection(out);
        EXPECT_GT(y, 0.0) << out;
        if (r.buckles)
            EXPECT_NE(run.find("PILE GROUP    1"), std::string::npos);
        else
            EXPECT_NEAR(y, closed_form(r.load, r.held), 0.03 * y);
    }
}

TEST(Buckling, APinnedHeadUnderAHeldCapIsTestedFreeToTurn) {
    // The cap is held against turning, but the head is pinned to it: the
    // column of 10 m above the ground sways with its head turning, and
    // buckles between 3,000 and 3,500 kN (a held head's would carry four
    // times as much).  Past it the head moved against its load, completed.
    const struct {
        double load;
        bool buckles;
    } rows[] = {{2000.0, false}, {4000.0, true}, {8000.0, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.load) + " kN");
        test::RunDir dir("pinned");
        ASSERT_EQ(dir.run(model(r.load, true, true)), 0);
        const std::string run = dir.read(10), out = dir.read(7);
        EXPECT_EQ(run.find("PILE BUCKLED") != std::string::npos, r.buckles) << run;
        EXPECT_GT(head_deflection(out), 0.0) << out;
    }
}

// A fixed-head 24 in pipe, 80 ft in 100 increments, in liquefied sand from
// 5 ft below its head: the sand's secant modulus is 0 at zero deflection,
// so the cap's first trials meet the pile with no soil engaged, its head
// turning with the cap, and an axial force of a few pounds.  V down (a
// negative V pulls) and H across, in pounds.
std::string liquefied(double V, double H) {
    std::string m = R"(ONE PILE
ONE SOIL, WHOLE OR SPLIT
* CONTROL DATA
1 2 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 0
* PILE CAP
0.0 0.0 0.0 0.0 0.0 0
* LOAD CASES
1 1 2 1 0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0
0 0 0 1 0 100 100
1.0E-5 1.0E-5 1.0 0.1
DOWN AND ACROSS
0 0 0 0 0 0 0 0
2 5 1.0 0 0.0 0.0 1 0 0 0 0
0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0
1
@V@ @H@ 0.0 0.0 0.0 0.0 0.0 0.0 0.0
0
0
0
0 0 0 0 0 0 0 0
0
* LOAD COMBINATIONS
0 0 0 0 0
* SETS OF DISTRIBUTED LOAD
0
* SETS OF SOIL MOVEMENT
0
* PILE GROUPS
1
2 1 1 0 0 0 1
0.0 6.0 1.0 1.0 1.0
0.0 0.0 0.0 5.0
* PILE PROPERTIES
1
1 1
100 80.0 1
0.0 80.0 1
* CROSS SECTIONS
1
1 0 1 0
'PIPE 24 X 0.50'
24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.5
11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 29.0E6 0.0 75.40 1 1.381E7 5.537E5 0
12 0 0.5 1 0 0
'NONE'
* SOIL LAYERS
1
1 11
5.0 100.0
2 9
50.0 0.0 0.0 0.0 0.0 0.0 0.0 800.0 80000.0
50.0 0.0 0.0 0.0 0.0 0.0 0.0 800.0 80000.0
* P-Y CURVES TO PRINT
3
1 8.0
0
1 12.0
0
1 20.0
0
* GENERATED LOAD-SETTLEMENT CURVES
1
1
* MOMENT-CURVATURE SETS
0
* NONLINEAR SECTION CURVES, FIRST FAMILY
0
* NONLINEAR SECTION CURVES, SECOND FAMILY
0
)";
    auto put = [&](const char* key, double v) {
        std::ostringstream o;
        o.precision(10);
        o << v;
        m.replace(m.find(key), 3, o.str());
    };
    put("@V@", V);
    put("@H@", H);
    return m;
}

TEST(Buckling, APileFarBelowItsBucklingLoadIsNeverNamed) {
    // The pile without soil engaged is singular whatever its axial force,
    // and the sign of its pivots is rounding: its axial force has cost it
    // nothing, and a tension never buckles a pile.  Each run completes;
    // the only pile named is one under the whole 120 kips at a trial the
    // cap rejects, its head thrown hundreds of feet on sand that holds it
    // no more.
    const struct {
        double V, H;
    } rows[] = {{1.2e5, 2.0e4}, {-1.2e5, 2.0e4}, {1.2e5, 0.0}, {100.0, 2.0e4}};
    const std::string named = "PILE BUCKLED: LATERAL STABILITY LOST UNDER AN AXIAL FORCE OF";
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.V) + " lb down, " + std::to_string(r.H) + " lb across");
        test::RunDir dir("unbuckled");
        ASSERT_EQ(dir.run(liquefied(r.V, r.H)), 0);
        const std::string run = dir.read(10);
        EXPECT_EQ(run.find("ENDED WITHOUT A FULL SOLUTION"), std::string::npos) << run;
        for (std::size_t at = run.find(named); at != std::string::npos; at = run.find(named, at + 1))
            EXPECT_EQ(std::stod(run.substr(at + named.size(), 13)), r.V) << run;
    }
}

}  // namespace
}  // namespace tolve
