// The cap's own member: discretisation, soil springs in the plane and in
// space, its force vector at the origin and its numerical tangent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "cap/cap_fixture.h"
#include "cap/capmember.h"

namespace tolve {
namespace {

struct CapMember : ::testing::Test {
    test::CapCase c{3};
    const int I = 2;  // one pile group, the member after it
    const double T = 36.0, bm = 24.0, Em = 300.0;
    void SetUp() override {
        c.linear_soil();
        c.pile3(1, 0, 0, 0, 2);
        RunContext& r = c.ctx();
        r.inp.NPTYP = 1;
        r.inp.CAPINC = 6;
        r.echo.CAPTHK = T;
        r.inp.CAPTX = T;
        r.inp.CAPWZ = 100.0;
        // elastic subgrade of modulus Em for the member's width; ground above the cap
        r.soil.SLCNT = 0;
        test::soil_layer(r.soil, 12, -T - 1.0, c.L + 50, {1e-3, 0, 0, Em / bm},
                         {1e-3, 0, 0, Em / bm});
        test::pile_type_uniform(r.soil, 2, T, 6, bm, 1e10, 1e10);
        test::pile_group(r.wk, I, 2, -T, -1.0, 1, 0.0);
        r.wk.GYCW(I) = 0.0;
    }
    void layers(std::initializer_list<std::pair<double, double>> l) {
        SoilState& s = c.rc->soil;
        s.SLCNT = 0;
        for (auto [top, bot] : l) {
            ++s.SLCNT;
            s.SLTOP(s.SLCNT) = top;
            s.SLBOT(s.SLCNT) = bot;
        }
    }
    // node ranges of the member in layers 1..n
    std::string ranges(int n) const {
        std::string out;
        for (int L = 1; L <= n; ++L)
            out += std::to_string(c.rc->wk.LNTOP(I, L)) + "-" + std::to_string(c.rc->wk.LNBOT(I, L)) + " ";
        return out;
    }
};

TEST_F(CapMember, DiscretisationWalksTheLayers) {
    RunContext& r = c.ctx();
    r.wk.GXCOR(I) = 0.0;
    r.echo.CAPTHK = 3.0;
    r.inp.CAPINC = 3;
    layers({{0, 5}, {5, 20}});
    int st = 0;
    PILEDIV2(r, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(ranges(2), "1-4 0-0 ");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.wk.NDEPTH(I, k), k - 1.0);

    // two layer tops between two nodes: the upper layer holds one node
    r.echo.CAPTHK = 5.0;
    r.inp.CAPINC = 5;
    layers({{0, 1.2}, {1.2, 1.6}, {1.6, 20}});
    PILEDIV2(r, st);
    EXPECT_EQ(ranges(3), "1-2 3-3 4-6 ");

    // the last node exactly at the bottom of the deepest layer is accepted
    r.echo.CAPTHK = 3.0;
    r.inp.CAPINC = 3;
    layers({{0, 3}});
    PILEDIV2(r, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(ranges(1), "1-4 ");
}

TEST_F(CapMember, BelowTheDeepestLayerAndIncrementsOutOfRange) {
    RunContext& r = c.ctx();
    r.wk.GXCOR(I) = 0.0;
    r.echo.CAPTHK = 3.0;
    r.inp.CAPINC = 3;
    layers({{0, 2.5}});
    r.wk.LNTOP(I, 1) = 77;
    int st = 0;
    PILEDIV2(r, st);
    EXPECT_EQ(st, 3);
    EXPECT_EQ(r.wk.LNTOP(I, 1), 77);
    const std::string block =
        "\n\n\n     **** FATAL ERROR ****\n     THE PILE LENGTH,   0.30E+01( IN), EXTENDS BELOW "
        "THE\n     BOTTOM OF THE DEEPEST LAYER.\n";
    EXPECT_EQ(c.text(16), block);
    EXPECT_EQ(c.text(10), block);
    // an earlier failure is never erased, by a sound division either
    st = 13;
    layers({{0, 20}});
    PILEDIV2(r, st);
    EXPECT_EQ(st, 13);
    // user p-y curves: node depths only
    r.inp.c.KPYIN = 1;
    layers({{0, 1}});
    st = 0;
    PILEDIV2(r, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(r.wk.NDEPTH(I, 4), 3.0);
    r.inp.c.KPYIN = 0;
    // increments outside 1..200
    c.clear_units();
    r.inp.c.ICAP = 1;
    r.inp.CAPEQL = 1;
    for (int n : {0, 201}) {
        r.inp.CAPINC = n;
        st = 0;
        CAPCHK(r, st);
        EXPECT_EQ(st, 38);
        st = 0;
        PILEDIV2(r, st);
        EXPECT_EQ(st, 38);
    }
    EXPECT_NE(c.text(10).find("THEY MUST BE 1 TO 200."), std::string::npos);
}

TEST_F(CapMember, SpringsInThePlane) {
    RunContext& r = c.ctx();
    int st = 0;
    PILEDIV2(r, st);
    ASSERT_EQ(st, 0);
    double P = 9, M = 9;
    PYSEC2(r, 0.0, 0.0, P, M, st);
    EXPECT_EQ(P, 0.0);
    EXPECT_EQ(M, 0.0);
    // a rotation alone: deflections grow with depth
    const int N = r.inp.CAPINC;
    const double h = T / N, R = 2e-3, E = Em;
    double sp = 0, sm = 0;
    for (int k = 1; k <= N + 1; ++k) {
        const double t = (k - 1) * h;
        const double L = (k == 1 || k == N + 1) ? h / 2 : h;
        const double a = k == 1 ? h / 4 : (k == N + 1 ? N * h - h / 4 : t);
        sp += L * E * t;
        sm += L * a * E * t;
    }
    PYSEC2(r, 0.0, R, P, M, st);
    EXPECT_NEAR(P, -R * sp, 1e-12 * R * sp);
    EXPECT_NEAR(M, -R * sm, 1e-12 * R * sm);
    // one increment: two nodes of h/2 at arms h/4 and 3h/4
    r.inp.CAPINC = 1;
    PILEDIV2(r, st);
    r.soil.INCCNT(2) = 1;
    const double Y = 0.01;
    PYSEC2(r, Y, 0.0, P, M, st);
    EXPECT_NEAR(P, -E * Y * T, 1e-12 * E * Y * T);
    EXPECT_NEAR(M, -E * Y * T * T / 2, 1e-12 * E * Y * T * T);
}

TEST_F(CapMember, SpringsInSpaceShareTheResultantModulus) {
    RunContext& r = c.ctx();
    int st = 0;
    PILEDIV2(r, st);
    double FY, FZ, MZ, MY;
    PYSEC3(r, 0.02, 0.0, 0.0, 0.0, FY, FZ, MZ, MY, st);
    EXPECT_LT(FY, 0.0);
    EXPECT_EQ(FZ, 0.0);
    EXPECT_EQ(MY, 0.0);
    // soft clay: the z deflection changes the y force through the modulus
    r.soil.SLCNT = 0;
    test::soil_layer(r.soil, 1, -T - 1.0, c.L + 50, {0.0637, 3.5, 0, 0, 0.01},
                     {0.0637, 7.0, 0, 0, 0.01});
    PILEDIV2(r, st);
    double FY2, FZ2;
    PYSEC3(r, 0.02, 0.0, 0.0, 0.0, FY, FZ, MZ, MY, st);
    PYSEC3(r, 0.02, 0.0, 0.05, 0.0, FY2, FZ2, MZ, MY, st);
    EXPECT_EQ(st, 0);
    EXPECT_LT(FY, 0.0);
    EXPECT_GT(std::fabs(FY2 - FY), 1e-6 * std::fabs(FY));
    EXPECT_LT(FZ2, 0.0);
}

TEST_F(CapMember, ForceVectorTangentAndTheRestoredDisplacements) {
    RunContext& r = c.ctx();
    double U[6] = {0.1, 1.0 / 3.0, -2.0 / 7.0, 1e-3 / 3.0, -1e-4 / 7.0, 3e-4 / 11.0};
    double U0[6];
    std::memcpy(U0, U, sizeof U);
    const double D[6] = {};
    double K[36];
    int st = 0;
    STIFNUMS(r, K, U, D, 1, 1, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(std::memcmp(U, U0, sizeof U), 0);
    // a lateral translation: the sum of the tributary lengths times the modulus
    EXPECT_NEAR(K[6 * 1 + 1], -Em * T, 1e-6 * Em * T);
    EXPECT_NEAR(K[6 * 2 + 2], -Em * T, 1e-6 * Em * T);
    EXPECT_NEAR(K[0], 0.0, 1e-9);
    // the member's force at the origin, and a failure leaves it zero
    double F[6];
    const double Uy[6] = {0, 0.01, 0, 0, 0, 0};
    FVECS(r, F, Uy, st);
    EXPECT_NEAR(F[1], -Em * T * 0.01, 1e-9 * Em * T);
    r.soil.SLBOT(1) = -10.0;
    FVECS(r, F, Uy, st);
    EXPECT_EQ(st, 3);
    for (double f : F) EXPECT_EQ(f, 0.0);
}

TEST_F(CapMember, BatteredMemberInThePlane) {
    RunContext& r = c.ctx();
    c.rc->inp.c.IDIM = 2;
    r.wk.GBATR(I) = 0.2;
    r.wk.GHEAD(I) = -T;
    double F[3];
    const double U[3] = {0.0, 0.01, 0.0};
    int st = 0;
    PILERSP1(r, F, U, st);
    ASSERT_EQ(st, 0);
    EXPECT_LT(F[1], 0.0);
    EXPECT_NEAR(F[0] / F[1], -std::tan(0.2), 1e-12);
}

}  // namespace
}  // namespace tolve
