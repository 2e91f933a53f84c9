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
// cap turns with the pile's head, which passes no moment.
std::string model(double P, bool held) {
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

}  // namespace
}  // namespace tolve
