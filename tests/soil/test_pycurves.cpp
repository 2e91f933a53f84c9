// The p-y laws on their own: a few soil values in, the closed forms of the
// curves out, with no run around them.
#include <gtest/gtest.h>

#include <cmath>

#include "soil/pycurves.h"

namespace tolve::pyf {
namespace {

// A soft clay node: c 25 kPa, gamma' 8 kN/m3, e50 0.01, J 0.5, a 0.6 m pile
// at 2 m: Np = 3 + 8 2/25 + 0.5 2/0.6, transition depth 6 c b / (gamma' b
// + J c) = 90/17.3 m.
const SoftClaySoil kClay{25.0, 8.0, 0.01, 0.5, 0.6, 2.0};

TEST(SoftClayLaw, CubeRootCurveThroughHalfTheResistanceAtY50) {
    const double np = 3.0 + 8.0 * 2.0 / 25.0 + 0.5 * 2.0 / 0.6;
    const double pu = np * 25.0 * 0.6, y50 = 2.5 * 0.01 * 0.6;
    const double floor = 1e-14;
    const SoftClayLaw s = soft_clay(kClay, true, floor);
    EXPECT_NEAR(s.pu, pu, 1e-12 * pu);
    EXPECT_DOUBLE_EQ(s.y50, y50);
    EXPECT_DOUBLE_EQ(s.at(y50), 0.5 * pu);
    EXPECT_NEAR(s.at(y50 / 8.0), 0.25 * pu, 1e-7 * pu);  // (1/8)^(1/3) = 1/2
    EXPECT_NEAR(s.at(8.0 * y50), pu, 1e-7 * pu);
    EXPECT_EQ(s.at(9.0 * y50), s.pu);
    // the initial line is the curve's secant at the floor deflection
    EXPECT_NEAR(s.at(floor), s.initial() * floor, 1e-6 * s.at(floor));
    EXPECT_EQ(s.at(0.5 * floor), s.initial() * 0.5 * floor);

    // cyclic above the transition depth: the cube root up to 3 y50, then
    // 0.72 pu falling to 0.72 pu zeq / xr at 15 y50
    const double xr = 6.0 * 25.0 * 0.6 / (8.0 * 0.6 + 0.5 * 25.0);
    const SoftClayLaw cy = soft_clay(kClay, false, floor);
    EXPECT_NEAR(cy.at(3.0 * y50), 0.5 * pu * std::cbrt(3.0), 1e-6 * pu);
    EXPECT_NEAR(cy.at(3.000001 * y50), 0.72 * pu, 1e-6 * pu);
    EXPECT_NEAR(cy.at(15.0 * y50), 0.72 * pu * 2.0 / xr, 1e-6 * pu);
    EXPECT_NEAR(cy.at(20.0 * y50), 0.72 * pu * 2.0 / xr, 1e-6 * pu);
    EXPECT_NEAR(cy.at(9.0 * y50), 0.72 * pu * (1.0 - 0.5 * (1.0 - 2.0 / xr)), 1e-6 * pu);
    // below it the plateau holds
    SoftClaySoil deep = kClay;
    deep.zeq = 6.0;
    const SoftClayLaw flat = soft_clay(deep, false, floor);
    EXPECT_EQ(flat.at(20.0 * y50), flat.at(4.0 * y50));
    EXPECT_NEAR(flat.at(20.0 * y50), 0.72 * 9.0 * 25.0 * 0.6, 1e-6 * flat.pu);  // Np capped at 9

    // the modified criterion's line k z y bounds the curve
    const ModifiedSoftClayLaw m = modified_soft_clay(kClay, true, 3000.0);
    EXPECT_EQ(m.at(1e-6), 3000.0 * 1e-6);
    EXPECT_DOUBLE_EQ(m.at(y50), 0.5 * pu);
    EXPECT_EQ(m.initial(), 3000.0);
}

TEST(StiffClayLaw, QuarterPowerCurveAndTheCyclesStretch) {
    // c 100 kPa, 80 kPa above, gamma' 9 kN/m3, e50 0.005, 0.6 m at 1 m:
    // pu = (9 0.6 + 0.5 80) 1 + 3 80 0.6 (below 9 c b)
    const StiffClaySoil s{100.0, 80.0, 9.0, 0.005, 0.6, 1.0};
    const double pu = (9.0 * 0.6 + 0.5 * 80.0) * 1.0 + 3.0 * 80.0 * 0.6, y50 = 2.5 * 0.005 * 0.6;
    const StiffClayLaw st = stiff_clay(s, false, 1.0, false, 0.0, 1e-14);
    EXPECT_DOUBLE_EQ(st.pu, pu);
    EXPECT_DOUBLE_EQ(st.at(y50), 0.5 * pu);
    EXPECT_DOUBLE_EQ(st.at(16.0 * y50), pu);  // 16^(1/4) = 2
    EXPECT_EQ(st.at(17.0 * y50), pu);
    // 100 cycles: y50 (1 + 0.6 log10 100)
    const StiffClayLaw cy = stiff_clay(s, true, 100.0, false, 0.0, 1e-14);
    EXPECT_NEAR(cy.at(y50 * 2.2), 0.5 * pu, 1e-7 * pu);
    // an initial modulus bounds it
    const StiffClayLaw k = stiff_clay(s, false, 1.0, true, 5e4, 1e-14);
    EXPECT_EQ(k.at(1e-5), 5e4 * 1e-5);
    EXPECT_DOUBLE_EQ(k.at(y50), 0.5 * pu);
}

TEST(SandLaws, InitialSlopesAndUltimateResistances) {
    // API sand: A pu tanh(k z y / (A pu)) leaves the origin at k z
    const ApiSandLaw api = api_sand(300.0, 2e4, 1.5);
    EXPECT_NEAR(api.at(1e-9) / 1e-9, 2e4, 1e-9 * 2e4);
    EXPECT_DOUBLE_EQ(api.at(300.0 / 2e4), 300.0 * std::tanh(1.0));
    EXPECT_DOUBLE_EQ(api.at(1.0), 300.0);
    EXPECT_EQ(api.initial(), 2e4);
    for (const ApiSandLaw none : {api_sand(300.0, 0.0, 1.5), api_sand(0.0, 2e4, 1.5),
                                  api_sand(300.0, 2e4, 0.0)})
        EXPECT_EQ(none.at(0.01), 0.0);

    // sand: k z y up to yk, the parabola through (ym, B ps), the line to
    // A ps at yu = 3b/80, and A ps beyond
    const double b = 0.6, ps = 100.0, a = 0.9, bb = 0.5;
    const SandLaw s = sand(ps, a, bb, 2e4, b, 1.5);
    const double ym = b / 60.0, yu = 3.0 * b / 80.0;
    EXPECT_DOUBLE_EQ(s.at(ym), bb * ps);
    EXPECT_DOUBLE_EQ(s.at(yu), a * ps);
    EXPECT_DOUBLE_EQ(s.at(2.0 * yu), a * ps);
    EXPECT_DOUBLE_EQ(s.at(0.5 * (ym + yu)), 0.5 * (a + bb) * ps);
    EXPECT_GT(s.yk, 0.0);
    EXPECT_LT(s.yk, ym);
    EXPECT_EQ(s.at(0.5 * s.yk), 2e4 * 0.5 * s.yk);
    EXPECT_NEAR(s.at(s.yk), 2e4 * s.yk, 1e-9 * 2e4 * s.yk);  // the parabola meets the line
    // n = pym / (m ym)
    EXPECT_NEAR(1.0 / s.rn, bb * ps / ((a - bb) * ps / (yu - ym) * ym), 1e-12);
}

TEST(WeakRockLaw, InitialLineMeetsThePowerCurve) {
    // pu 2000 kN/m, Ei 5e5 kN/m2, yrm 0.0003 m
    const WeakRockLaw r = weak_rock(2000.0, 5e5, 3e-4);
    EXPECT_NEAR(r.ya * 5e5, 0.5 * 2000.0 * std::pow(r.ya / 3e-4, 0.25), 1e-9 * 2000.0);
    EXPECT_EQ(r.at(0.5 * r.ya), 5e5 * 0.5 * r.ya);
    EXPECT_DOUBLE_EQ(r.at(16.0 * 3e-4), 2000.0);
    EXPECT_EQ(r.floor_at(), r.ya);
    // without a modulus the line holds everywhere, flat; without a strain
    // length the line meets pu at pu / Ei
    EXPECT_EQ(weak_rock(2000.0, 0.0, 3e-4).at(1.0), 0.0);
    EXPECT_EQ(weak_rock(2000.0, 5e5, 0.0).ya, 2000.0 / 5e5);
}

TEST(StiffClayWaterLaws, StaticParabolaAndCyclicHump) {
    const StiffClaySoil s{100.0, 80.0, 9.0, 0.005, 0.6, 1.0};
    // pc: the wedge (2 ca + gamma' z) b + 2.83 ca z, below 11 c b
    const double pc = (2.0 * 80.0 + 9.0) * 0.6 + 2.83 * 80.0;
    EXPECT_NEAR(stiff_clay_water_pc(s), pc, 1e-6 * pc);
    const double y50 = 0.005 * 0.6, as = 0.4;
    const StiffClayWaterStatic st = stiff_clay_water_static(s, as, 1e9, 1e-14);
    EXPECT_DOUBLE_EQ(st.at(0.25 * y50), 0.25 * st.pc);  // 0.5 pc sqrt(y / y50)
    EXPECT_DOUBLE_EQ(st.at(as * y50), 0.5 * st.pc * std::sqrt(as));
    EXPECT_EQ(st.at(1e-15), 1e9 * 1e-15);  // below the floor, the initial line
    const StiffClayWaterCyclic cy = stiff_clay_water_cyclic(s, as, 0.7, 1e9, 1e-14);
    EXPECT_DOUBLE_EQ(cy.at(0.45 * cy.yp), 0.7 * cy.pc);  // the top of the hump, Ac pc
    EXPECT_NEAR(cy.yp, 4.1 * as * y50, 1e-6 * cy.yp);
}

TEST(SiltLaw, ShapesOfTheCurve) {
    // no cohesion part and no friction: the bilinear min(pu, k z y) of
    // nothing; a friction part gives the sand-like shape with pu = A puf
    const double b = 0.6, yu = 3.0 * b / 80.0;
    const SiltShape none = silt(0.0, 0.0, 0.9, 2e4, b, 1.0);
    EXPECT_EQ(none.shape, 3);
    EXPECT_EQ(SiltLaw(none, b).at(0.01), 0.0);
    const SiltShape s = silt(100.0, 20.0, 2.0, 5e4, b, 1.0);
    const SiltLaw law(s, b);
    EXPECT_GE(s.shape, 1);
    EXPECT_DOUBLE_EQ(law.at(2.0 * yu), 200.0);
    EXPECT_EQ(law.at(1e-7), 5e4 * 1e-7);
    EXPECT_EQ(SiltLaw(silt(100.0, 20.0, 2.0, 5e4, b, 0.0), b).at(0.01), 0.0);  // no depth
}

TEST(LinearLaws, VuggyLimestoneAndElasticSubgrade) {
    // vuggy limestone, s 450 kPa on a 0.6 m pile: 2000 s up to 0.0004 b,
    // 100 s up to b s at 0.0024 b, b s beyond (0.0004 is a single-precision
    // constant: to 1e-7)
    const double s = 450.0, b = 0.6;
    const VuggyLimestoneLaw v = vuggy_limestone(s, b);
    EXPECT_DOUBLE_EQ(v.at(0.0002 * b), 2000.0 * s * 0.0002 * b);
    EXPECT_NEAR(v.y2, 0.0024 * b, 1e-7 * v.y2);
    EXPECT_NEAR(v.at(0.0014 * b), 2000.0 * s * 0.0004 * b + 100.0 * s * 0.001 * b, 1e-7 * b * s);
    EXPECT_NEAR(v.at(0.0024 * b * (1.0 - 1e-9)), b * s, 1e-7 * b * s);
    EXPECT_EQ(v.at(0.01), b * s);
    EXPECT_EQ(v.initial(), 2000.0 * s);
    // without strength no resistance, and a finite end of the second line
    EXPECT_EQ(vuggy_limestone(0.0, b).at(0.01), 0.0);
    EXPECT_GT(vuggy_limestone(0.0, b).y2, 0.0);

    // elastic subgrade, k 2e4 kN/m3: k b y, cut off at c b from c / k on
    const ElasticLaw e = elastic(2e4, 30.0, b);
    EXPECT_EQ(e.at(0.001), 2e4 * b * 0.001);
    EXPECT_EQ(e.ym, 30.0 / 2e4);
    EXPECT_EQ(e.at(0.01), 30.0 * b);
    EXPECT_EQ(e.initial(), 2e4 * b);
    EXPECT_EQ(elastic(2e4, 0.0, b).at(1.0), 2e4 * b);  // no cohesion: no cut-off
}

}  // namespace
}  // namespace tolve::pyf
