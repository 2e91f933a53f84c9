// Default soil parameters and the layer-end values of the input echo.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/numeric.h"
#include "core/unit_factors.h"
#include "soil/defaults.h"
#include "soil/soil_fixture.h"

namespace tolve {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

TEST(SoilDefaults, SoftClayE50BandsAndEdges) {
    struct Case {
        double c;
        int iunit;
        double e50;
    } cases[] = {
        {500.0 / 144, 1, 0.02},   // exactly 500 lb/ft2 lies a little below the band unit
        {sp(3.4722223f), 1, 0.01},
        {600.0 / 144, 1, 0.01},  {1000.0 / 144, 1, 0.01}, {1500.0 / 144, 1, 0.005},
        {4000.0 / 144, 1, 0.005}, {5000.0 / 144, 1, 0.004}, {8 * sp(3.4722223f), 1, 0.004},
        {20.0, 2, 0.02},         {30.0, 2, 0.01},         {200.0, 2, 0.004},
        {1.0, 3, 0.001},
    };
    for (const auto& k : cases) {
        double e = -1;
        E50DEF(k.c, e, k.iunit);
        EXPECT_EQ(e, sp(static_cast<float>(k.e50))) << k.c << " unit " << k.iunit;
    }
}

TEST(SoilDefaults, StiffClayTablesAndSoilTypeDispatch) {
    const double cb = sp(6.9444447f);
    struct Case {
        double c;
        double e50, kst, kcy;
    } cases[] = {
        {1000.0 / 144, 0.011, 250, 100},  // 1000 lb/ft2 exactly: first band
        {1.5 * cb, 0.007, 500, 200},     {2000.0 / 144, 0.007, 500, 200},
        {3 * cb, 0.005, 1000, 400},      {4000.0 / 144, 0.005, 1000, 400},
        {5 * cb, 0.004, 2000, 800},
    };
    for (const auto& k : cases) {
        double e = -1, ks = -1, kc = -1;
        E50STCL(k.c, e, 1);
        KSTCL(k.c, ks, 1, true);
        KSTCL(k.c, kc, 1, false);
        EXPECT_EQ(e, sp(static_cast<float>(k.e50))) << k.c;
        EXPECT_EQ(ks, k.kst) << k.c;
        EXPECT_EQ(kc, k.kcy) << k.c;
    }
    double k2 = -1;
    KSTCL(100.0, k2, 2, false);
    EXPECT_EQ(k2, 108578.84375);
    double k = 7;
    KSTCL(10.0, k, 3, true);  // another unit system writes nothing
    EXPECT_EQ(k, 7);
    double e = -1;
    E50SOIL(10.0, e, 3, 1);
    EXPECT_EQ(e, sp(0.007f));
    E50SOIL(10.0, e, 1, 1);
    EXPECT_EQ(e, sp(0.005f));
    e = -1;
    E50SOIL(10.0, e, 4, 1);
    EXPECT_EQ(e, -1);
}

TEST(SoilDefaults, SandAndSiltModuli) {
    struct Case {
        double phid, gam;
        int iunit;
        double k, tol;
    } cases[] = {
        {50, 0.04, 1, 228.76556, 1e-4},  {50, 0.06, 1, 394.71298, 1e-4},
        {50, 10.0, 2, 62097.758, 1e-2},  {50, 13.0, 2, 107143.71, 1e-1},
        {35, 0.06, 1, 142.527, 1e-3},    {35, 0.04, 1, 85.616, 1e-3},
        {20, 0.04, 1, 10.206726 * 20 / 27.6423, 1e-5},
        // the polynomials continue the linear branches at 27.6423 degrees
        {27.6423, 0.04, 1, 10.2068, 1e-3}, {27.6423, 0.06, 1, 10.2068, 1e-3},
        {45, 0.04, 1, 228.76556, 1e-3},  {45, 0.06, 1, 394.71298, 1e-3},
    };
    for (const auto& c : cases) {
        double k = -1;
        KAPISD(c.phid * kDeg, c.gam, k, c.iunit);
        EXPECT_NEAR(k, c.k, c.tol) << c.phid << " " << c.gam << " unit " << c.iunit;
    }
    double k = 3;
    KAPISD(0.6, 0.05, k, 3);
    EXPECT_EQ(k, 3);
    KCPHI(0.04, 10.0, 33 * kDeg, k, 1, true);
    EXPECT_DOUBLE_EQ(k, 560.0);
    KCPHI(0.05, 1.0, 40 * kDeg, k, 1, false);
    EXPECT_DOUBLE_EQ(k, 100.0 + 225.0);
}

TEST(SoilDefaults, EchoValuesOfALayerEnd) {
    double e = 0;
    int est = -1;
    E50DEFIN(5.0, 0.008, e, 1, 1, est);
    EXPECT_EQ(e, 0.008);
    EXPECT_EQ(est, 0);
    E50DEFIN(5.0, 0.0, e, 1, 9, est);
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(est, 1);

    double ks = 0, kc = 0;
    int two = -1;
    KDEFIN(20.0, 0.0, 0.05, 0.0, ks, kc, 1, 2, est, two);
    EXPECT_EQ(ks, 1000);
    EXPECT_EQ(kc, 400);
    EXPECT_EQ(est, 1);
    EXPECT_EQ(two, 1);
    KDEFIN(0.0, 35 * kDeg, 0.06, 0.0, ks, kc, 1, 4, est, two);
    EXPECT_NEAR(ks, 142.53, 5e-3);
    EXPECT_EQ(kc, 0.0);
    EXPECT_EQ(two, 0);
    KDEFIN(0.0, 35 * kDeg, 0.06, 77.0, ks, kc, 1, 4, est, two);
    EXPECT_EQ(ks, 77.0);
    EXPECT_EQ(kc, 77.0);
    EXPECT_EQ(est, 0);
}

TEST(SoilDefaults, SideFrictionAndTipResistanceOfLayerEnds) {
    auto rc = test::make_context();
    SoilState& s = rc->soil;
    // clay 0..100 (c = 3, gamma' = 0.05), sand 100..400 (phi 35, gamma' 0.05)
    test::add_layer(s, 1, 0, 100, {.gam = 0.05, .c = 3}, {.gam = 0.05, .c = 3});
    test::add_layer(s, 4, 100, 400, {.gam = 0.05, .phi = 35 * kDeg}, {.gam = 0.05, .phi = 35 * kDeg});
    test::Captured cap;
    int sf, tf, st = 0;
    double fd, fl, qd, ql;
    FSLAYER(*rc, cap.sink, 1, true, sf, fd, fl, tf, qd, ql, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(sf, 1);
    EXPECT_NEAR(fd, 0.5 / std::sqrt(0.6) * 3, 1e-6);  // alpha = 0.645
    EXPECT_NEAR(fd, 1.94, 5e-3);
    EXPECT_NEAR(fl, 1.65, 1e-6);
    EXPECT_EQ(tf, 1);
    EXPECT_DOUBLE_EQ(qd, 27.0);
    EXPECT_DOUBLE_EQ(ql, 27.0);

    // sand at the ground surface: the driven-pile side friction uses P = 1
    s.SLTOP(1) = 100;  // make the sand layer's top the ground surface
    FSLAYER(*rc, cap.sink, 2, false, sf, fd, fl, tf, qd, ql, st);
    EXPECT_EQ(st, 0);
    const double gam = 0.05;  // GAMAVG at the surface: the first positive weight
    EXPECT_NEAR(fd, sp(0.8f) * gam * 1.0 * std::tan(35 * kDeg - sp(0.087f)), 1e-12);
    EXPECT_NEAR(fl, sp(1.2f) * gam * 1.0, 1e-12);
    const double nq = 40.0 + 10.0 * (sp(57.296f) * 35 * kDeg - 35) / 5;
    EXPECT_NEAR(qd, nq * gam * 1.0, 1e-9);
    EXPECT_NEAR(ql, sp(222.2f), 1e-9);  // 35 degrees lies below 0.628 rad
    s.SLTOP(1) = 0;

    // a given side friction stands (side values stay 0); no tip: 9 c
    s.SLFS(1) = s.SLFS(2) = 2.5;
    FSLAYER(*rc, cap.sink, 1, true, sf, fd, fl, tf, qd, ql, st);
    EXPECT_EQ(sf, 0);
    EXPECT_EQ(fd, 0.0);
    EXPECT_EQ(fl, 0.0);
    EXPECT_EQ(tf, 1);
    EXPECT_DOUBLE_EQ(qd, 27.0);
    s.SLFS(1) = s.SLFS(2) = 0;

    // a stiff clay of c = 30 below: each side of the boundary keeps its own
    // layer's cohesion (the lookups by depth answer there with the layer below)
    s.SLTYPE(2) = 3;
    s.SLC(3) = s.SLC(4) = 30;
    s.SLPHI(3) = s.SLPHI(4) = 0;
    FSLAYER(*rc, cap.sink, 1, true, sf, fd, fl, tf, qd, ql, st);
    EXPECT_NEAR(fd, 0.5 / std::sqrt(0.6) * 3, 1e-6);
    EXPECT_NEAR(fl, sp(0.55f) * 3, 1e-12);
    EXPECT_DOUBLE_EQ(qd, 27.0);
    FSLAYER(*rc, cap.sink, 2, false, sf, fd, fl, tf, qd, ql, st);
    EXPECT_NEAR(fd, 0.5 / std::pow(6.0, 0.25) * 30, 1e-6);  // psi = 30 / (100 x 0.05)
    EXPECT_NEAR(fl, sp(0.55f) * 30, 1e-12);
    EXPECT_DOUBLE_EQ(qd, 270.0);
    EXPECT_EQ(st, 0);

    // a layer end below the profile's deepest point (layers out of order):
    // the unit-weight lookup's status, outputs at zero
    s.SLBOT(1) = 500;
    FSLAYER(*rc, cap.sink, 1, true, sf, fd, fl, tf, qd, ql, st);
    EXPECT_EQ(st, 22);
    EXPECT_EQ(fd, 0.0);
}

// A soil and its twin in the other units cross every limit of the
// estimates at the same physical value: the wet/dry limit of the sand and
// silt k (0.045 lb/in3, 12.2151 kN/m3) and the cohesion below which the
// adhesion factor is raised to 1 (3.47 psi, 23.9248 kPa).  The SI values
// lie between the limit's two systems' roundings, where the rules
// once parted.
TEST(SoilDefaults, EnglishAndSITwinsTakeTheSameBranch) {
    // k: the SI value is 271.447 times the English one, whatever the unit weight
    for (const double gam : {12.21, 12.22, 12.23}) {
        for (const double phid : {20.0, 35.0, 50.0}) {
            double ke = -1, ks = -1;
            KAPISD(phid * kDeg, gam / kKnM3PerLbIn3, ke, 1);
            KAPISD(phid * kDeg, gam, ks, 2);
            EXPECT_NEAR(ks / kKnM3PerLbIn3, ke, 1e-6 * ke) << "sand " << gam << " " << phid;
            for (const bool stat : {true, false}) {
                KCPHI(gam / kKnM3PerLbIn3, 50.0 / kKpaPerPsi, phid * kDeg, ke, 1, stat);
                KCPHI(gam, 50.0, phid * kDeg, ks, 2, stat);
                EXPECT_NEAR(ks / kKnM3PerLbIn3, ke, 1e-6 * ke) << "silt " << gam << " " << phid;
            }
        }
    }
    // the adhesion factor of a clay under 10 kPa of effective stress (c/sv
    // above 1: alpha below 0.5 unless the cohesion is under the limit)
    for (const double c : {23.90, 23.93, 23.99}) {
        double fs[2] = {};
        for (const int iunit : {1, 2}) {
            const double f = iunit == 2 ? 1.0 : 1.0 / kKpaPerPsi;  // kPa to the run's stress
            const double m = iunit == 2 ? 1.0 : 1.0 / kMetrePerInch;
            auto rc = test::make_context();
            test::set_units(*rc, iunit);
            test::add_layer(rc->soil, 1, 0, 2.0 * m, {.gam = 5.0 * f / m, .c = c * f},
                            {.gam = 5.0 * f / m, .c = c * f});
            test::Captured cap;
            int sf, tf, st = 0;
            double fd, fl, qd, ql;
            FSLAYER(*rc, cap.sink, 1, true, sf, fd, fl, tf, qd, ql, st);
            ASSERT_EQ(st, 0);
            fs[iunit - 1] = fd / f;
        }
        EXPECT_NEAR(fs[1], fs[0], 1e-6 * fs[0]) << "c = " << c << " kPa";
        const double alpha = c < 3.47 * kKpaPerPsi ? 1.0 : 0.5 / std::pow(c / 10.0, 0.25);
        EXPECT_NEAR(fs[1], alpha * c, 1e-5 * c) << "c = " << c << " kPa";
    }
}

}  // namespace
}  // namespace tolve
