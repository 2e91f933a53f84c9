// Whole runs of four pipe piles in soft clay whose top 4 m move 3 mm along
// +Y while the cap is pushed 80 kN along -Y, so the piles deflect against
// the soil movement: the same piles, soil and loads as two rows of two in
// the plane and as a 2 x 2 group in space.  Whatever the solvers reach, the
// forces at the pile tops carry the share of the load the completion line
// claims; and every variant of the two (the movement's size, sign and
// direction, the load, the clay's depth) completes: where the plain
// relative deflection does not let a pile close, it closes on the relative
// deflection as a vector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

std::string fixture(const std::string& name) {
    return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/pile/data/" + name);
}

/// The share of the load (1 for a completed analysis) that the completion
/// line of the only analysis claims; negative when it claims none.
double claimed_share(const std::string& codes) {
    if (codes.find("1 ANALYSIS COMPLETED") != std::string::npos) return 1.0;
    const std::size_t p = codes.find("2 SOLUTION AT");
    if (p == std::string::npos) return -1.0;
    return std::stod(codes.substr(p + 13)) / 100.0;
}

/// Sums of the vertical and lateral pile-top forces in global axes: the
/// numbers on the line `skip` lines below each heading `head`, items ix and
/// iy, each pile counted `per` times.
std::pair<double, double> top_forces(const std::string& report, const std::string& head,
                                     int skip, int ix, int iy, double per) {
    const std::vector<std::string> l = test::lines_of(report);
    double fx = 0, fy = 0;
    for (std::size_t i = 0; i + skip < l.size(); ++i) {
        if (l[i].find(head) != 0) continue;
        const std::vector<double> v = test::numbers(l[i + skip]);
        EXPECT_GT(v.size(), static_cast<std::size_t>(iy)) << l[i + skip];
        if (v.size() <= static_cast<std::size_t>(iy)) continue;
        fx += per * v[ix];
        fy += per * v[iy];
    }
    return {fx, fy};
}

TEST(SoilMovementAgainstTheLoad, PileTopsCarryTheClaimedShareOfTheLoad) {
    struct Model {
        const char* file;
        const char* head;  // heading of the global pile-top forces
        int skip, ix, iy;
        double per;           // piles per group
        bool must_complete;
    } models[] = {
        {"softclay_against_2d.inp", "        DISP.X, M   DISP.Y, M     SLOPE     FOR.X", 2, 3, 4, 2.0,
         true},
        {"softclay_against_3d.inp", "      FOR. X, KN   FOR. Y, KN", 1, 0, 1, 1.0, true},
    };
    const double V = 400.0, H = -80.0;
    for (const Model& m : models) {
        SCOPED_TRACE(m.file);
        test::RunDir dir("against");
        dir.run(fixture(m.file));
        const std::string codes = dir.read(11);
        const double share = claimed_share(codes);
        ASSERT_GT(share, 0.0) << codes;
        if (m.must_complete) {
            EXPECT_EQ(share, 1.0) << codes;
        }
        const auto [fx, fy] = top_forces(dir.read(7), m.head, m.skip, m.ix, m.iy, m.per);
        // five significant digits printed per pile
        EXPECT_NEAR(fx, share * V, 1e-3 * V) << codes;
        EXPECT_NEAR(fy, share * H, 2e-3 * std::fabs(H)) << codes;
    }
}

/// The fixture with every text of `edits` (pairs: found, replacement)
/// replaced once.
std::string edited(std::string text, std::initializer_list<std::pair<std::string, std::string>> edits) {
    for (const auto& [from, to] : edits) {
        const std::size_t p = text.find(from);
        EXPECT_NE(p, std::string::npos) << from;
        if (p != std::string::npos) text.replace(p, from.size(), to);
    }
    return text;
}

const char* kPlaneTops = "        DISP.X, M   DISP.Y, M     SLOPE     FOR.X";
const char* kSpaceForces = "      FOR. X, KN   FOR. Y, KN";
const char* kSpaceDisps = "      DISP. X, M   DISP. Y, M";

/// The numbers on the line `skip` below the first heading `head`.
std::vector<double> first_after(const std::string& report, const std::string& head, int skip) {
    const std::vector<std::string> l = test::lines_of(report);
    for (std::size_t i = 0; i + skip < l.size(); ++i)
        if (l[i].find(head) == 0) return test::numbers(l[i + skip]);
    return {};
}

/// The fixtures' load record and first soil-movement entry edited to the
/// lateral load (hy, hz) with the vertical 400 and to the movement factors
/// fy, fz along Y and Z (the plane model takes fy only).
struct LoadEdits {
    std::pair<std::string, std::string> load, movement;
};
LoadEdits load_and_movement(bool space, double hy, double hz, const char* fy, const char* fz) {
    char load[96];
    std::snprintf(load, sizeof load, "400.0 %.6f 0.0 %.6f 0.0", hy, hz);
    const std::string entry = space ? "1 1 1 4 1 1 1.0 0 0.0" : "1 1 1 2 1 1 1.0 0 0.0";
    const std::string moved = std::string(space ? "1 1 1 4 1 1 " : "1 1 1 2 1 1 ") + fy +
                              (space ? std::string(" 1 ") + fz : std::string(" 0 0.0"));
    return {{"400.0 -80.0 0.0 0.0 0.0", load}, {entry, moved}};
}

/// The sums over the pile tops of a results report of the vertical force
/// and the lateral forces Y and Z (each plane row stands for the group's
/// two piles).
void pile_top_sums(const std::string& report, bool space, double f[3]) {
    f[0] = f[1] = f[2] = 0.0;
    const std::vector<std::string> l = test::lines_of(report);
    for (std::size_t i = 0; i + 2 < l.size(); ++i) {
        if (l[i].find(space ? kSpaceForces : kPlaneTops) != 0) continue;
        const std::vector<double> n = test::numbers(l[i + (space ? 1 : 2)]);
        ASSERT_GE(n.size(), 5u) << l[i + 1];
        for (int k = 0; k < 3; ++k) f[k] += space ? n[k] : (k < 2 ? 2.0 * n[3 + k] : 0.0);
    }
}

TEST(SoilMovementAgainstTheLoad, EverySizeSignAndDirectionCompletesAndBalances) {
    // each stopped at a part of the load (or found none) while the pile
    // iteration cycled: the movement factors in Y and Z (of 3 mm), the
    // lateral load in Y and Z, and the depth of the clay's bottom
    struct Variant {
        int dim;
        const char* fy;
        const char* fz;
        double hy, hz;
        const char* bottom;
    } variants[] = {
        {3, "-1.0", "0.0", 80.0, 0.0, "5.0"},           // the movement along -Y
        {3, "0.0", "1.0", 0.0, -80.0, "5.0"},           // along Z
        {3, "0.70710678", "0.70710678", -56.568542, -56.568542, "5.0"},  // across the group
        {3, "0.5", "0.0", -80.0, 0.0, "7.0"},           // 1.5 mm, 6 m of clay
        {3, "2.0", "0.0", -160.0, 0.0, "5.0"},          // 6 mm, twice the load
        {3, "1.0", "0.0", -160.0, 0.0, "7.0"},
        {2, "-1.0", "0.0", 80.0, 0.0, "5.0"},           // the plane model's mirror
        {2, "-0.5", "0.0", 40.0, 0.0, "3.0"},           // 2 m of clay
        {2, "-2.0", "0.0", 160.0, 0.0, "7.0"},
        {2, "-1.0", "0.0", 160.0, 0.0, "7.0"},
    };
    const double V = 400.0;
    for (const Variant& v : variants) {
        SCOPED_TRACE(std::to_string(v.dim) + "D " + v.fy + " " + v.fz + " " + std::to_string(v.hy) +
                     " " + std::to_string(v.hz) + " " + v.bottom);
        const bool space = v.dim == 3;
        const std::string b = v.bottom;
        const LoadEdits e = load_and_movement(space, v.hy, v.hz, v.fy, v.fz);
        const std::string input =
            edited(fixture(space ? "softclay_against_3d.inp" : "softclay_against_2d.inp"),
                   {e.load,
                    e.movement,
                    {"1.0 5.0\n", "1.0 " + b + "\n"},
                    {"5.0 30.0", b + " 30.0"},
                    {"5.0 0.0\n", b + " 0.0\n"}});
        test::RunDir dir("against");
        dir.run(input);
        const std::string codes = dir.read(11);
        EXPECT_EQ(claimed_share(codes), 1.0) << codes;
        double f[3];
        ASSERT_NO_FATAL_FAILURE(pile_top_sums(dir.read(7), space, f));
        EXPECT_NEAR(f[0], V, 1e-3 * V);
        EXPECT_NEAR(f[1], v.hy, 2e-3 * std::max(std::fabs(v.hy), 10.0));
        EXPECT_NEAR(f[2], v.hz, 2e-3 * std::max(std::fabs(v.hz), 10.0));
        EXPECT_NE(dir.read(10).find("CLOSED ON THE RELATIVE DEFLECTION AS A VECTOR"),
                  std::string::npos);
    }
}

TEST(SoilMovementAgainstTheLoad, SpaceAndMirrorAgreeWithThePlaneModel) {
    // the plane model closes as it is; the group in space, and the plane
    // model with movement and load reversed, close on the fallback: the
    // pile tops are where the plane model puts them (to the pile
    // tolerance), and the mirror is the plane model's to print precision
    test::RunDir plane("against");
    plane.run(fixture("softclay_against_2d.inp"));
    const std::vector<double> p = first_after(plane.read(7), kPlaneTops, 2);
    ASSERT_GE(p.size(), 6u);
    EXPECT_EQ(plane.read(10).find("CLOSED ON THE RELATIVE"), std::string::npos);

    test::RunDir space("against");
    space.run(fixture("softclay_against_3d.inp"));
    ASSERT_NE(space.read(11).find("1 ANALYSIS COMPLETED"), std::string::npos);
    const std::vector<double> s = first_after(space.read(7), kSpaceDisps, 1);
    ASSERT_GE(s.size(), 3u);
    EXPECT_NEAR(s[0], p[0], 1e-3 * std::fabs(p[0]));
    EXPECT_NEAR(s[1], p[1], 2e-3 * std::fabs(p[1]));  // 1e-5 m of a 25 mm deflection
    EXPECT_EQ(s[2], 0.0);

    test::RunDir mirror("against");
    mirror.run(edited(fixture("softclay_against_2d.inp"),
                      {{"400.0 -80.0", "400.0 80.0"},
                       {"1 1 1 2 1 1 1.0 0 0.0", "1 1 1 2 1 1 -1.0 0 0.0"}}));
    ASSERT_NE(mirror.read(11).find("1 ANALYSIS COMPLETED"), std::string::npos);
    const std::vector<double> m = first_after(mirror.read(7), kPlaneTops, 2);
    ASSERT_EQ(m.size(), p.size());
    EXPECT_EQ(m[0], p[0]);   // vertical displacement
    EXPECT_EQ(m[1], -p[1]);  // lateral displacement
    EXPECT_EQ(m[3], p[3]);   // vertical force
    EXPECT_EQ(m[4], -p[4]);  // lateral force
    EXPECT_EQ(m[5], -p[5]);  // moment
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

TEST(UserCurvesAgainstTheMovement, EverySizeSignAndDirectionCompletesAndBalances) {
    // The same piles and loads with whole-pile user p-y curves: cube-root
    // soft-clay curves down to 1e-6 y50 over sand.  Their plain iteration
    // leaves the soil movement off the right-hand side, so a pile pushed
    // either way may not close; it falls back to the relative deflection
    // as a vector with the soil acting on the deflection relative to it.
    // Each variant but the last two stopped at a part of the load, or
    // completed with pile tops that did not carry it; the two of 160 kN in
    // space went on doing so while the soil acted on the relative
    // deflection (the fallback taken within the cap's tangent, the
    // iteration's force vector left on the plain form, the cap's
    // displacement test passed on a tangent grown by the jump between them).
    struct Variant {
        int dim;
        const char* fy;
        const char* fz;
        double hy, hz;
        bool note;  // closes on the fallback
    } variants[] = {
        {3, "0.0", "1.0", 0.0, -80.0, true},      // along Z: a quarter of the load
        {3, "0.70710678", "0.70710678", -56.568542, -56.568542, true},
        {3, "2.0", "0.0", -160.0, 0.0, true},     // completed, the tops carrying 123 of 160
        {3, "-2.0", "0.0", -160.0, 0.0, true},    // no part of the load, then 126 of 160
        {3, "0.5", "0.0", 80.0, 0.0, true},       // a quarter, the tops carrying 25 of 20
        {2, "1.0", "0.0", 80.0, 0.0, true},       // along the movement: an eighth
        {2, "2.0", "0.0", 160.0, 0.0, true},      // no part of the load
        {2, "-0.5", "0.0", -40.0, 0.0, true},     // a quarter
        {3, "-1.0", "0.0", 80.0, 0.0, true},      // completed as it was
        {2, "1.0", "0.0", -80.0, 0.0, false},     // the fixture: closes as it is
    };
    const double V = 400.0;
    for (const Variant& v : variants) {
        SCOPED_TRACE(std::to_string(v.dim) + "D " + v.fy + " " + v.fz + " " + std::to_string(v.hy) +
                     " " + std::to_string(v.hz));
        const bool space = v.dim == 3;
        const LoadEdits e = load_and_movement(space, v.hy, v.hz, v.fy, v.fz);
        const std::string input =
            edited(fixture(space ? "user_curves_against_3d.inp" : "user_curves_against_2d.inp"),
                   {e.load, e.movement});
        test::RunDir dir("usercurves");
        dir.run(input);
        const std::string codes = dir.read(11);
        EXPECT_EQ(claimed_share(codes), 1.0) << codes;
        double f[3];
        ASSERT_NO_FATAL_FAILURE(pile_top_sums(dir.read(7), space, f));
        EXPECT_NEAR(f[0], V, 1e-3 * V);
        EXPECT_NEAR(f[1], v.hy, 2e-3 * std::max(std::fabs(v.hy), 10.0));
        EXPECT_NEAR(f[2], v.hz, 2e-3 * std::max(std::fabs(v.hz), 10.0));
        const std::string log = dir.read(10);
        EXPECT_EQ(log.find("NO CLOSURE OF A LLP"), std::string::npos);
        EXPECT_EQ(log.find("CLOSED ON THE RELATIVE DEFLECTION AS A VECTOR") != std::string::npos, v.note);
    }
}

}  // namespace
}  // namespace tolve
