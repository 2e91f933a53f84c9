// Loads at the cap origin: load-type names, concentrated loads against hand
// statics, and the point of definition of a load case.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "control/ctl_fixture.h"
#include "input/eqload.h"
#include "input/loadtype.h"
#include "control/ptdef.h"

namespace tolve {
namespace {

using test::CtlCase;

TEST(ControlLoads, LoadTypeTable) {
    const char* names[] = {"Dead, DL",  "Live, LL",  "Seismic, EQ",   "Impact, IM",
                           "Wind, WN",  "Water, WT", "Ice, IC",       "Soils, Hsl",
                           "Roof Live, Lr", "Rain, Rn", "Snow, Sn", "Temperature, Tm"};
    for (int code = -1; code <= 12; ++code) {
        std::string got;
        LOADTYPE(code, got);
        std::string want = code >= 0 && code <= 11 ? names[code] : "Special, Sp";
        want.resize(32, ' ');
        EXPECT_EQ(got, want) << code;
    }
}

/// Offset loads in space: every load's own moments plus r x F, summed, for
/// a case and for a combination of factored cases (one of them twice, one
/// with a point of definition).
TEST(ControlLoads, ResultantsAgainstHandStatics) {
    CtlCase c(3);
    InputData& d = c.inp();
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(-50.0, 50.0);
    double R[3][6] = {};
    for (int lc = 1; lc <= 2; ++lc) {
        c.load_case(lc, lc == 1 ? 2.0 : 0.5);
        for (int k = 0; k < 4; ++k) {
            const double Fx = u(gen), Fy = u(gen), Mz = u(gen), Fz = u(gen), My = u(gen),
                         Mx = u(gen), x = u(gen), y = u(gen), z = u(gen);
            c.cload(lc, {Fx, Fy, Mz, Fz, My, Mx, x, y, z});
            const double F[3] = {Fx, Fy, Fz}, r[3] = {x, y, z};
            const double M[3] = {Mx + r[1] * F[2] - r[2] * F[1], My + r[2] * F[0] - r[0] * F[2],
                                 Mz + r[0] * F[1] - r[1] * F[0]};
            for (int i = 0; i < 3; ++i) {
                R[lc][i] += F[i];
                R[lc][3 + i] += M[i];
            }
        }
    }
    Fixed<double, 6> v;
    EQLOADLC(d, 1, v);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(v(i + 1), 2.0 * R[1][i], 1e-9) << i;
    c.load_case(3);
    c.cload(3, {1e6, 0, 0, 0, 0, 0, 0, 0, 0});
    d.LCSPEC(3) = 1;
    c.combination(1, {{1, 1.5}, {2, -1.0}, {3, 1.0}, {2, 1.0}});
    EQLOADCB(d, 1, v);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(v(i + 1), 1.5 * 2.0 * R[1][i] - 0.5 * R[2][i] + 0.5 * R[2][i], 1e-9) << i;
}

struct PointDef : ::testing::Test {
    CtlCase c{3};
    InputData& d = c.inp();
    double org[6], pld[6], pds[6], pxy[6];
    int flg[6] = {9, 9, 9, 9, 9, 9};

    /// Case 1 with flags, the pairs (displacement, load) of stored slots 1..6
    /// and the point.
    void define(std::initializer_list<int> flags, std::initializer_list<std::pair<double, double>> v,
                double px, double py, double pz, double scale = 1.0) {
        c.load_case(1, scale);
        d.LCSPEC(1) = 1;
        int s = 1;
        for (int f : flags) d.PTFLAG(1, s++) = f;
        int i = 1;
        for (auto [dv, lv] : v) {
            (i <= 6 ? d.PTVAL1(1, i) : d.PTVAL2(1, i - 6)) = dv;
            ++i;
            (i <= 6 ? d.PTVAL1(1, i) : d.PTVAL2(1, i - 6)) = lv;
            ++i;
        }
        d.PTCOORD(1, 1) = px;
        d.PTCOORD(1, 2) = py;
        d.PTCOORD(1, 3) = pz;
    }
    void run() { PTDEFLC(c.ctx(), 1, org, pld, pds, pxy, flg); }
    static void expect(const double* got, std::initializer_list<double> want, const char* what) {
        int i = 0;
        for (double w : want) {
            EXPECT_DOUBLE_EQ(got[i], w) << what << " slot " << i + 1;
            ++i;
        }
    }
};

TEST_F(PointDef, DisplacementOrLoadPerSlot) {
    // slot 1 displacement given, slot 2 load given, at x = 3
    define({0, 1, 1, 1, 1, 1}, {{0.5, 100}, {0.5, 100}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 3, 0, 0);
    run();
    expect(pds, {0.5, 0, 0, 0, 0, 0}, "displacements");
    expect(pld, {0, 100, 0, 0, 0, 0}, "point loads");
    expect(org, {0, 100, 0, 0, 0, 300}, "origin");
    expect(pxy, {3, 0, 0, 0, 0, 0}, "coordinates");
    const int want[6] = {0, 1, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(flg[i], want[i]);
}

TEST_F(PointDef, StoredSlotsAndMomentTransfer) {
    // loads in every slot at (px, py, pz); a flag of 2 is a load, as 1 is
    define({1, 1, 1, 2, 1, 1}, {{9, 10}, {9, 20}, {9, 30}, {0.25, 40}, {9, 50}, {9, 60}}, 2, -3, 5,
           2.0);
    run();
    const double Fx = 10, Fy = 20, Fz = 40, Mx = 60, My = 50, Mz = 30, px = 2, py = -3, pz = 5;
    expect(pld, {2 * Fx, 2 * Fy, 2 * Fz, 2 * Mx, 2 * My, 2 * Mz}, "point loads");
    expect(org,
           {2 * Fx, 2 * Fy, 2 * Fz, 2 * (Mx + py * Fz - pz * Fy), 2 * (My + pz * Fx - px * Fz),
            2 * (Mz + px * Fy - py * Fx)},
           "origin");
    // no displacement is prescribed, slot 4's (force Z) included
    expect(pds, {0, 0, 0, 0, 0, 0}, "displacements");
    expect(pxy, {2, -3, 5, 0, 0, 0}, "coordinates unscaled");
    const int want[6] = {1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(flg[i], want[i]);
    // a point at the origin: the origin load is the point load
    d.PTCOORD(1, 1) = d.PTCOORD(1, 2) = d.PTCOORD(1, 3) = 0.0;
    run();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(org[i], pld[i]);
}

TEST_F(PointDef, RotationsAndFlagsInCapOrder) {
    // displacements given in stored slots 3 (rot Z), 5 (rot Y), 6 (rot X)
    define({1, 1, 0, 1, 0, 0}, {{0, 0}, {0, 0}, {0.03, 7}, {0, 0}, {0.02, 7}, {0.01, 7}}, 0, 0, 0);
    run();
    expect(pds, {0, 0, 0, 0.01, 0.02, 0.03}, "rotations X, Y, Z");
    expect(pld, {0, 0, 0, 0, 0, 0}, "no loads where displacements are given");
    const int want[6] = {1, 1, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(flg[i], want[i]);
}

TEST_F(PointDef, PlaneModelKeepsTheMomentInSlotSix) {
    d.c.IDIM = 2;
    define({1, 1, 0, 1, 1, 1}, {{0, 50}, {0, 20}, {0.004, 0}, {1, 1}, {1, 1}, {1, 1}}, 4, 6, 9);
    run();
    expect(org, {50, 20, 0, 0, 0, 4 * 20 - 6 * 50}, "origin");
    expect(pld, {50, 20, 0, 0, 0, 0}, "point loads");
    expect(pds, {0, 0, 0, 0, 0, 0.004}, "rotation in slot 6");
    expect(pxy, {4, 6, 0, 0, 0, 0}, "coordinates");
    EXPECT_EQ(flg[0], 1);
    EXPECT_EQ(flg[1], 1);
    EXPECT_EQ(flg[5], 0);
    EXPECT_EQ(flg[2], 9);  // slots 3 to 5 keep what they held
    // the moment prescribed at the point: slot 3 of the point loads
    d.PTFLAG(1, 3) = 1;
    d.PTVAL1(1, 6) = 70;
    run();
    expect(pld, {50, 20, 70, 0, 0, 0}, "moment in slot 3");
    EXPECT_DOUBLE_EQ(org[5], 70 + 4 * 20 - 6 * 50);
}

TEST_F(PointDef, NoPointOfDefinition) {
    define({1, 1, 1, 1, 1, 1}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, 1, 1, 1);
    d.LCSPEC(1) = 0;
    for (double* v : {org, pld, pds, pxy}) std::fill(v, v + 6, 5.0);
    run();
    for (double* v : {org, pld, pds, pxy}) expect(v, {0, 0, 0, 0, 0, 0}, "cleared");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(flg[i], 9);
}

}  // namespace
}  // namespace tolve
