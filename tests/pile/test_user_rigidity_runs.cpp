// A pile of user rigidity (a section of moment-curvature curves) under a
// cap held against turning: its head on a rotational spring keeps the
// spring's own rule, head moment = K times the head's turn against the
// cap, at every rigidity the head row takes; a family of elastic-plastic
// curves given at axial loads is read at the pile's axial force.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

constexpr double kEI = 212660.0;  // the 610 x 12.7 mm pipe, kN-m2

/// The model: one pile, 30 m in 200 increments, in an elastic subgrade of
/// Es = 12,200 kN/m2, its head `connection` (2 fixed, 3 on a spring of k
/// kN-m/rad), V down and H across at the origin, the cap's rotation
/// prescribed 0; its section bends by moment-curvature set 1 (`set`: the
/// set's count of curves, then each curve's load, count and points).
std::string model(int connection, double k, double V, double H, const std::string& set) {
    std::string m = R"(ONE PILE OF USER RIGIDITY UNDER A CAP HELD AGAINST TURNING
ITS HEAD FIXED OR ON A SPRING
* CONTROL DATA
2 2 0 0 0 1 0 0 1 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0
* PILE CAP
4.0 4.0 1.0 0.0 0.0 0
* LOAD CASES
1 0 0 0 0
0 0 0 1 0 100 200
1.0E-9 1.0E-12 0.1 0.001
DOWN AND ACROSS
0 0 0 0 0 0 0 1
2 1 1.0 0 0.0 0.0 0 0 0 0 0
0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0
1
@V@ @H@ 0.0 0.0 0.0 0.0 0.0 0.0 0.0
0
0
1 1 0 1 1 1
0.0 @V@ 0.0 @H@ 0.0 0.0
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
@C@ 1 1 0 1 0 0
@K@ 1.0 1.0 1.0 1.0
0.0 0.0 0.0 -0.001
* PILE PROPERTIES
1
1 1
200 30.0 1
0.0 30.0 1
* CROSS SECTIONS
1
1 0 0 1
'PIPE 610 X 12.7 OF USER RIGIDITY'
610.0 23831.0 1.0633E9 1.0633E9 163740.0 1.0E6 1.0E6 200.0E6 1916.0
10 0.0 0.0 610.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0
0.0 30.0 0.0 0.0 200.0E6 250000.0 0 0 0 0
'NONE'
0 0 0 0 0 0.0 0.0 0.0 200.0E6 400000.0 0
0 0 0 0 0 0 0.0 0.0 0.0 0.0
0 0 0 0 0 0.0 0.0 0.0 0.0 0.0
0 0 0 0.0 0.0
0 0 1 1 0 0 0 0 0.0 0.0 0.0 0 0.0 0.0 0.0 0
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
-1.0E7 -1.0
0.0 0.0
1.0E7 1.0
* MOMENT-CURVATURE SETS
1
1 @SET@* NONLINEAR SECTION CURVES, FIRST FAMILY
1
1 0
* NONLINEAR SECTION CURVES, SECOND FAMILY
1
1 0
)";
    auto put = [&m](const std::string& key, const std::string& v) {
        for (std::size_t at; (at = m.find(key)) != std::string::npos;) m.replace(at, key.size(), v);
    };
    auto num = [](double v) {
        std::ostringstream o;
        o.precision(12);
        o << v;
        return o.str();
    };
    put("@SET@", set);
    put("@C@", std::to_string(connection));
    put("@K@", num(k));
    put("@V@", num(V));
    put("@H@", num(H));
    return m;
}

/// One curve of a set: its axial load and its points (moment, curvature).
std::string curve(double load, const std::vector<std::pair<double, double>>& points) {
    std::ostringstream o;
    o.precision(12);
    o << load << "\n0 " << points.size() << "\n";
    for (const auto& [m, c] : points) o << m << ' ' << c << "\n";
    return o.str();
}

/// The head of the run's pile: deflection, moment and slope as the per-node
/// file prints them (the moment and the slope of the effects table's first
/// node), and whether the run completed.
struct Head {
    double y = 0, M = 0, S = 0;
    bool completed = false;
    std::string codes;
};

Head run(const std::string& input) {
    test::RunDir dir("userei");
    dir.run(input);
    Head h;
    h.codes = dir.read(11);
    h.completed = h.codes.find("ANALYSIS COMPLETED") != std::string::npos && h.codes.find("SOLUTION AT") == std::string::npos;
    const std::vector<std::string> lines = test::lines_of(dir.read(12));
    for (std::size_t i = 0; i + 3 < lines.size(); ++i)
        if (lines[i].find("EFFECTS FOR LATERALLY LOADED PILE") != std::string::npos) {
            const std::vector<double> v = test::numbers(lines[i + 2]);  // x, y, M, V, p, stress, EI, Q, S, flag
            if (v.size() >= 9) {
                h.y = v[1];
                h.M = v[2];
                h.S = v[8];
            }
            break;
        }
    return h;
}

TEST(SpringHeads, TheSpringHoldsItsRuleAtTheRigidityTheHeadRowTakes) {
    // Curve A: elastic-plastic, the pipe's EI up to 400 kN-m; curve B the
    // same with a first segment at twice the slope up to a millionth of the
    // yield curvature: one section wherever the head bends.  On a spring of
    // 2E5 kN-m/rad under 173 kN the two heads agree and the head moment is
    // K times the head's slope; so it is on the plateau, the elastic-plastic
    // pile of Mp = 500 kN-m under 800 kN, its head a hinge.  (The spring's
    // coefficients kept the head row's rigidity at zero curvature: curve B
    // gave a head moment of half K times the slope and 12 % more deflection,
    // the plateau's head a slope seven times the spring's rotation.)
    const double k = 2.0e5;
    const double My = 400.0, cy = My / kEI;
    const std::string A = "1\n" + curve(0.0, {{0.0, 0.0}, {My, cy}, {My, 1.0}});
    const std::string B = "1\n" + curve(0.0, {{0.0, 0.0}, {2e-6 * My, 1e-6 * cy}, {My, cy}, {My, 1.0}});
    const std::string P = "1\n" + curve(0.0, {{0.0, 0.0}, {500.0, 500.0 / kEI}, {500.0, 1.0}});
    const Head a = run(model(3, k, 0.0, 173.0, A)), b = run(model(3, k, 0.0, 173.0, B));
    const Head p = run(model(3, k, 0.0, 800.0, P));
    for (const Head* h : {&a, &b, &p}) {
        ASSERT_TRUE(h->completed) << h->codes;
        EXPECT_NEAR(h->M, k * h->S, 1e-3 * std::fabs(h->M)) << "the spring's rule";
    }
    EXPECT_NEAR(b.y, a.y, 5e-3 * a.y);
    EXPECT_NEAR(b.M, a.M, 5e-3 * std::fabs(a.M));
    EXPECT_NEAR(std::fabs(p.M), 500.0, 0.5) << "the head on its plateau";
}

TEST(MomentCurvatureFamilies, AnElasticPlasticFamilyIsReadAtThePilesAxialForce) {
    // Curves at 0 and 10,000 kN with plateaus of 400 and 600 kN-m from one
    // yield curvature; the pile's axial force 5,000 kN: its section is that
    // of one curve of 500 kN-m, whether the family ends at its plateaus
    // (three points, an elastic-plastic form) or runs on past them.  A
    // fixed head under 520 kN, half as much again as its yield load, bends
    // onto the plateau.  (The three-point family was read at zero axial
    // force: 400 kN-m and 15 % more deflection.)
    const double cy = 500.0 / kEI;
    auto family = [&](bool on) {
        std::vector<std::pair<double, double>> lo = {{0.0, 0.0}, {400.0, cy}, {400.0, 0.05}};
        std::vector<std::pair<double, double>> hi = {{0.0, 0.0}, {600.0, cy}, {600.0, 0.05}};
        if (on) {
            lo.push_back({400.0, 1.0});
            hi.push_back({600.0, 1.0});
        }
        return "2\n" + curve(0.0, lo) + curve(10000.0, hi);
    };
    const Head three = run(model(2, 0.0, 5000.0, 520.0, family(false)));
    const Head four = run(model(2, 0.0, 5000.0, 520.0, family(true)));
    const Head one = run(model(2, 0.0, 5000.0, 520.0, "1\n" + curve(0.0, {{0.0, 0.0}, {500.0, cy}, {500.0, 0.05}})));
    for (const Head* h : {&three, &four, &one}) ASSERT_TRUE(h->completed) << h->codes;
    EXPECT_NEAR(std::fabs(one.M), 500.0, 0.05);
    for (const Head* h : {&three, &four}) {
        EXPECT_NEAR(h->y, one.y, 1e-3 * one.y);
        EXPECT_NEAR(h->M, one.M, 1e-3 * std::fabs(one.M));
    }
}

}  // namespace
}  // namespace tolve
