// A node on a layer boundary belongs to the layer below, however the
// boundary and the increments round: four vertical 610 mm pipe piles, 15 m
// in 100 increments of 0.15 m, soft clay from 0.3 to 2.1 m over API sand,
// user axial and torque curves, 2000 kN down and 300 kN along Y.  Node 15
// lies on the boundary.  Summed node by node its depth was
// 2.0999999999999996 m (the clay) in SI and on the sand's side in inches:
// the English twin moved the cap 3.8 % less, as did the SI model with its
// boundary 1E-10 m higher.  The twins, and the boundary moved by 1E-10 m
// either way, agree now; the curve printed at the boundary is the sand's,
// and named so.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/rundir.h"

namespace tolve {
namespace {

/// The model in SI (english false) or in English units, every value
/// converted, with the boundary between the two layers written as given
/// (ft or m) and the p-y curve of pile 1 printed there.
std::string model(bool english, const std::string& boundary) {
    const double ft = 0.3048, in = 0.0254, lb = 1000.0 / 4.4482216152605, kpa = 6.894757293168361;
    auto num = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.10g", v);
        return std::string(b);
    };
    auto u = [&](double si, double per_english) { return num(english ? si * per_english : si); };
    auto len = [&](double m) { return u(m, 1 / ft); };        // layout lengths
    auto disp = [&](double m) { return u(m, 1 / in); };       // displacements
    auto mm = [&](double v, int power) {                        // section lengths, areas, inertias
        double f = 1;
        for (int k = 0; k < power; ++k) f /= 25.4;
        return u(v, f);
    };
    auto force = [&](double kn) { return u(kn, lb); };
    auto moment = [&](double knm) { return u(knm, lb / in); };
    auto stress = [&](double v) { return u(v, 144 / kpa); };   // kPa or psf
    auto modulus = [&](double v) { return u(v, 1 / kpa); };    // kPa or psi
    auto weight = [&](double v) { return u(v, lb * ft * ft * ft); };
    auto k = [&](double v) { return u(v, lb * in * in * in); };

    std::ostringstream o;
    o << "FOUR PIPE PILES\nA LAYER BOUNDARY ON A NODE\n* CONTROL DATA\n" << (english ? 1 : 2)
      << " 3 0 0 0 1 1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0\n"
      << "* PILE CAP\n" << len(4) << ' ' << len(4) << ' ' << len(0.6) << " 0 0 0\n"
      << "* LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n" << disp(1e-5) << ' ' << disp(2.5e-7) << " 1.0 0.1\n"
      << "DOWN AND ALONG Y\n0 0 0 0 0 0 0 0\n2 10 1.0 0 0.0 0.0 0 0 0 0 0\n0\n"
      << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n"
      << force(2000) << ' ' << force(300) << " 0 0 0 0 0 0 0\n0\n0\n0\n0 0 0 0 0 0 0 0\n0\n"
      << "* LOAD COMBINATIONS\n0 0 0 0 0\n* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n"
      << "* PILE GROUPS\n4\n";
    for (const auto& [y, z] : std::vector<std::pair<double, double>>{{-1.3, -1.3}, {1.3, -1.3}, {1.3, 1.3}, {-1.3, 1.3}})
        o << "2 2 1 0 1 1 0 0 0 0\n0 0 1 1 1 1 1\n0 " << len(y) << ' ' << len(z) << " 0 90 0 " << len(0.3) << "\n";
    o << "* PILE PROPERTIES\n1\n1 1\n100 " << len(15) << " 1\n0 " << len(15) << " 1\n"
      << "* CROSS SECTIONS\n1\n1 0 1 0\n'PIPE 610 X 12.7'\n"
      << mm(610, 1) << ' ' << mm(584.6, 1) << " 0 0 0 0 0 " << mm(12.7, 1) << "\n"
      << modulus(7.7e7) << ' ' << mm(23830, 2) << ' ' << mm(1.063e9, 4) << ' ' << mm(1.063e9, 4) << " 0 "
      << u(1.64e5, lb / in / in) << ' ' << moment(1630) << ' ' << force(2460) << ' ' << modulus(2e8) << " 0 "
      << mm(1916, 1) << " 1 " << moment(1630) << ' ' << force(2460) << " 0\n0 0 0.0 0 0 0\n'NONE'\n"
      << "* SOIL LAYERS\n2\n1 1\n" << len(0.3) << ' ' << boundary << "\n2 9\n";
    for (const auto& [c, fs, qt] : std::vector<std::tuple<double, double, double>>{{18, 15, 180}, {25, 20, 250}})
        o << weight(6.5) << ' ' << stress(c) << " 0 " << k(8000) << " 0 0.02 0 " << stress(fs) << ' ' << stress(qt) << "\n";
    o << "2 8\n" << boundary << ' ' << len(30) << "\n2 9\n";
    for (const auto& [w, phi, fs, qt] : std::vector<std::tuple<double, double, double, double>>{{9, 33, 40, 4000}, {9.5, 36, 80, 7000}})
        o << weight(w) << " 0 " << num(phi) << ' ' << k(24400) << " 0 0 0 " << stress(fs) << ' ' << stress(qt) << "\n";
    o << "* P-Y CURVES TO PRINT\n1\n1 " << boundary << "\n3\n" << disp(0.001) << ' ' << disp(0.01) << ' ' << disp(0.05) << "\n"
      << "* GENERATED LOAD-SETTLEMENT CURVES\n0\n* GENERATED TORQUE-ROTATION CURVES\n0\n"
      << "* USER AXIAL LOAD-DISPLACEMENT CURVES\n1\n1 4\n";
    for (const auto& [f, d] : std::vector<std::pair<double, double>>{{-1000, -0.01}, {0, 0}, {1500, 0.005}, {3000, 0.02}})
        o << force(f) << ' ' << disp(d) << "\n";
    o << "* USER TORQUE-ROTATION CURVES\n1\n1 3\n";
    for (const auto& [t, r] : std::vector<std::pair<double, double>>{{0, 0}, {100, 0.002}, {160, 0.01}})
        o << moment(t) << ' ' << num(r) << "\n";
    o << "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR SECTION CURVES, FIRST FAMILY\n0\n"
         "* NONLINEAR SECTION CURVES, SECOND FAMILY\n0\n";
    return o.str();
}

struct Twin {
    double x = 0, y = 0;     // the cap's movement down and along Y (m)
    std::string criterion;   // the printed curve's heading
    std::string curve;       // its points
};

Twin run(bool english, const std::string& boundary) {
    test::RunDir dir("boundary");
    EXPECT_EQ(dir.run(model(english, boundary)), 0) << dir.read(10);
    Twin t;
    const std::string out = dir.read(7);
    const auto at = out.find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN");
    EXPECT_NE(at, std::string::npos) << dir.read(10);
    if (at != std::string::npos) {
        std::istringstream v(out.substr(out.find(',', at)));
        std::string units;
        std::getline(v, units);
        v >> t.x >> t.y;
        const double f = english ? 0.0254 : 1.0;
        t.x *= f;
        t.y *= f;
    }
    const std::string echo = dir.read(6);
    const auto named = echo.find("P-Y CURVE COMPUTED USING ");
    if (named != std::string::npos) {
        t.criterion = echo.substr(named + 25, echo.find('\n', named) - named - 25);
        t.curve = echo.substr(echo.find('\n', named));
    }
    return t;
}

TEST(NodeOnABoundary, EnglishAndSiAndTheBoundaryMovedByATenthOfANanometreAgree) {
    const Twin si = run(false, "2.1");
    const Twin below = run(false, "2.0999999999");  // the node 1E-10 m into the sand
    const Twin above = run(false, "2.1000000001");  // the node 1E-10 m above the sand
    const Twin en = run(true, "6.88976378");
    ASSERT_GT(si.y, 2e-3);
    EXPECT_NEAR(si.x, 500.0 * 0.005 / 1500.0, 1e-8);  // a quarter of the load on the user curve
    for (const Twin* t : {&below, &above, &en}) {
        EXPECT_NEAR(t->x, si.x, 1e-5 * si.x);  // the English report's six digits
        EXPECT_NEAR(t->y, si.y, 5e-5 * si.y);
    }
    // the curve at the boundary is the sand's, named so, the same to the
    // last printed digit with the boundary moved by 1E-10 m
    for (const Twin* t : {&si, &below, &above, &en}) EXPECT_EQ(t->criterion, "API SAND CRITERIA");
    EXPECT_FALSE(si.curve.empty());
    EXPECT_EQ(below.curve, si.curve);
    EXPECT_EQ(above.curve, si.curve);
}

}  // namespace
}  // namespace tolve
