// The pile in space: decoupled directions on linear soil, radial symmetry
// on soft clay, the result records, the pile deflecting against a soil
// movement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/sink.h"
#include "pile/llp.h"
#include "pile/pile_fixture.h"
#include "pile/piledivs.h"
#include "support/rows.h"

namespace tolve {
namespace {

struct Head3 {
    double Vy = 0, Vz = 0, M1 = 0, M2 = 0;
    int st = 0, kfail = 0;
};

struct SpacePile : ::testing::Test {
    std::unique_ptr<RunContext> rc = test::pile_context();
    std::unique_ptr<PileWork> w = std::make_unique<PileWork>();
    PileBuffer buf;
    Sink sink{buf};
    RowVec uax, nax;
    const int g = 1;
    double EIz = 1e10, EIy = 4e9, b = 10, L = 800, Es = 400;
    int n = 200;
    double T6[36] = {};
    double d6[6] = {};
    PilePass pass = PilePass::HeadForces;  // the pass the calls ask for

    void SetUp() override {
        rc->inp.c.IDIM = 3;
        test::soil_layer(rc->soil, 12, -1e-3, L + 10, {1e-3, 0, 0, Es / b}, {1e-3, 0, 0, Es / b});
        test::pile_type_uniform(rc->soil, 1, L, n, b, EIz, EIy);
        test::pile_group(rc->wk, g, 1, 0.0, -1e-3, 1, 0.0);
        test::pile_case(rc->ctl.cc, 1e-8, 100);
        for (int i = 0; i < 6; ++i) T6[i * 6 + i] = 1.0;
    }
    // one call of the solver, its head forces into o
    // s1, s2: the head slopes of the y and z directions
    void llp(Head3& o, double yt, double s1, double zt, double s2, double N = 0, double T = 0) {
        const SpaceHeadForces f =
            LLP3D(*rc, test::Rows(*rc, g), *w, sink, o.kfail, o.st, pass,
                  {.g = g, .yt = yt, .zt = zt, .slope = {.y = s1, .z = s2}, .N = N, .T = T, .d6 = d6,
                   .T6 = T6, .uax = uax, .nax = nax});
        o.Vy = f.Vy;
        o.Vz = f.Vz;
        o.M1 = f.M1;
        o.M2 = f.M2;
    }
    Head3 solve3(double yt, double s1, double zt, double s2, double N = 0, double T = 0) {
        Head3 o;
        PILEDIV(*rc, tolve::test::Rows(*rc, g), sink, g, o.st);
        llp(o, yt, s1, zt, s2, N, T);
        return o;
    }
    // the plane solver on direction 1 (EIz, GCONN, GSPRZ) or 2 (EIy, GCONY, GSPRY)
    std::pair<double, double> solve2(int dir, double yt, double theta, double P = 0) {
        auto& so = rc->soil;
        auto& wk = rc->wk;
        const double ei = dir == 1 ? EIz : EIy;
        const int conn = wk.GCONN(g);
        const double k = wk.GSPRZ(g);
        if (dir == 2) wk.GCONN(g) = wk.GCONY(g), wk.GSPRZ(g) = wk.GSPRY(g);
        so.EIZT(1, 1) = so.EIZB(1, 1) = ei;
        rc->inp.c.IDIM = 2;
        int st = 0, kf = 0;
        const double T3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        PILEDIV2D(*rc, tolve::test::Rows(*rc, g), sink, g, st);
        const auto [V, M] =
            LLP2D(*rc, test::Rows(*rc, g), *w, sink, kf, st, PilePass::HeadForces,
                  {.g = g, .yt = yt, .theta = theta, .Ph = P, .T = T3, .uax = uax, .nax = nax});
        rc->inp.c.IDIM = 3;
        so.EIZT(1, 1) = so.EIZB(1, 1) = EIz;
        wk.GCONN(g) = conn;
        wk.GSPRZ(g) = k;
        return {V, M};
    }
    double rec(int r, int q) const { return rc->wk.NDCUR(g, r, q); }
};

TEST_F(SpacePile, LinearSoilDecouplesTheDirections) {
    struct Case {
        int c1, c2;
        double k1, k2, yt, s1, zt, s2, N;
    } cases[] = {
        {1, 1, 0, 0, 0.4, 0, -0.25, 0, 0},
        {2, 3, 0, 3e7, 0.4, -1e-3, 0.3, 2e-3, 0},
        {3, 2, 5e7, 0, -0.2, -5e-4, 0.1, -1e-3, 2e5},
        {1, 2, 0, 0, 0.0, 0, 0.2, 0, -1e5},
    };
    for (const Case& c : cases) {
        auto& wk = rc->wk;
        wk.GCONN(g) = c.c1, wk.GCONY(g) = c.c2;
        wk.GSPRZ(g) = c.k1, wk.GSPRY(g) = c.k2;
        const Head3 o = solve3(c.yt, c.s1, c.zt, c.s2, c.N);
        ASSERT_EQ(o.st, 0);
        ASSERT_EQ(o.kfail, 0);
        const auto [v1, m1] = solve2(1, c.yt, c.s1, c.N);
        const auto [v2, m2] = solve2(2, c.zt, c.s2, c.N);
        const double sv = std::max({std::fabs(v1), std::fabs(v2), 1.0});
        const double sm = std::max({std::fabs(m1), std::fabs(m2), 1.0});
        EXPECT_NEAR(o.Vy, v1, 1e-10 * sv);
        EXPECT_NEAR(o.M1, m1, 1e-10 * sm);
        EXPECT_NEAR(o.Vz, v2, 1e-10 * sv);
        EXPECT_NEAR(o.M2, m2, 1e-10 * sm);
    }
}

TEST_F(SpacePile, CircularPileOnSoftClayIsRadial) {
    rc->soil.SLCNT = 0;
    test::soil_layer(rc->soil, 1, -1e-3, L + 10, {0.0637, 3.5, 0, 0, 0.01},
                     {0.0637, 7.0, 0, 0, 0.01});
    test::pile_type_uniform(rc->soil, 1, L, n, b, EIz, EIz);
    rc->ctl.cc.TOLPIL = 1e-9;
    for (int conn : {1, 2}) {
        rc->wk.GCONN(g) = rc->wk.GCONY(g) = conn;
        const double d = 0.6;
        const Head3 ref = solve3(d, 0, 0, 0);
        ASSERT_EQ(ref.kfail, 0);
        EXPECT_EQ(ref.Vz, 0.0);
        for (double a : {0.3, 2.0, -1.1}) {
            const Head3 o = solve3(d * std::cos(a), 0, d * std::sin(a), 0);
            ASSERT_EQ(o.kfail, 0);
            EXPECT_NEAR(o.Vy, ref.Vy * std::cos(a), 1e-6 * std::fabs(ref.Vy)) << a;
            EXPECT_NEAR(o.Vz, ref.Vy * std::sin(a), 1e-6 * std::fabs(ref.Vy)) << a;
            EXPECT_NEAR(o.M1, ref.M1 * std::cos(a), 1e-6 * std::fabs(ref.M1) + 1e-9) << a;
            EXPECT_NEAR(o.M2, ref.M1 * std::sin(a), 1e-6 * std::fabs(ref.M1) + 1e-9) << a;
        }
    }
}

// A circular pile in soft clay whose top moves by s along a direction
// while the head is pushed the other way, along it or across it.  The soil
// acts on the deflection relative to the soil as a vector: with no part
// across the movement the pile in space is the plane pile with the same
// movement, a turn of head and movement together turns the head forces
// with them, and a mirror of the plane pile mirrors its results.  Where the
// relative deflection was taken by magnitudes (||y| - |s|| in space,
// |y - |s|| in the plane), a node deflecting against the movement saw no
// relative deflection while pile and soil were 2 s apart, and the results
// hung on the movement's sign and direction and on the iteration limit.
struct AgainstTheMovement : SpacePile {
    const double s = 0.3, d = 0.6, depth = 240;  // movement at the head, dying out at depth
    void SetUp() override {
        SpacePile::SetUp();
        rc->soil.SLCNT = 0;
        test::soil_layer(rc->soil, 1, -1e-3, L + 10, {0.0637, 3.5, 0, 0, 0.01},
                         {0.0637, 7.0, 0, 0, 0.01});
        test::pile_type_uniform(rc->soil, 1, L, n, b, EIz, EIz);
        rc->ctl.cc.TOLPIL = 1e-9;
        move(1.0, 0.0);
    }
    // the plane pile (direction 1), through the pass asked for
    std::pair<double, double> plane(double yt, double theta) {
        rc->inp.c.IDIM = 2;
        int st = 0, kf = 0;
        const double T3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        PILEDIV2D(*rc, tolve::test::Rows(*rc, g), sink, g, st);
        const auto [V, M] =
            LLP2D(*rc, test::Rows(*rc, g), *w, sink, kf, st, pass,
                  {.g = g, .yt = yt, .theta = theta, .T = T3, .uax = uax, .nax = nax});
        rc->inp.c.IDIM = 3;
        return {V, M};
    }
    // the movement s along (cy, cz) at the head, 0 from `depth` down
    void move(double cy, double cz) {
        auto& wk = rc->wk;
        wk.NSMNOD(g) = 2;
        wk.SMDEP(g, 1) = 0, wk.SMDEP(g, 2) = depth;
        wk.SMVALY(g, 1) = s * cy, wk.SMVALY(g, 2) = 0;
        wk.SMVALZ(g, 1) = s * cz, wk.SMVALZ(g, 2) = 0;
    }
};

TEST_F(AgainstTheMovement, SpaceTurnsWithTheMovementAndAgreesWithThePlane) {
    // +Y (the plane pile's direction), -Y, +Z, -Z and between
    const double quarter = 1.5707963267948966;
    for (int conn : {1, 2}) {
        SCOPED_TRACE(conn);
        rc->wk.GCONN(g) = rc->wk.GCONY(g) = conn;
        move(1.0, 0.0);
        const auto [v2, m2] = solve2(1, -d, 0.0);
        const Head3 ref = solve3(-d, 0, 0, 0);
        ASSERT_EQ(ref.kfail, 0);
        EXPECT_NEAR(ref.Vy, v2, 1e-9 * std::fabs(v2));
        EXPECT_NEAR(ref.M1, m2, 1e-9 * std::fabs(m2));
        EXPECT_EQ(ref.Vz, 0.0);
        for (double a : {quarter, 2 * quarter, -quarter, 0.3, 2.0, -1.1}) {
            move(std::cos(a), std::sin(a));
            const Head3 o = solve3(-d * std::cos(a), 0, -d * std::sin(a), 0);
            ASSERT_EQ(o.kfail, 0) << a;
            EXPECT_NEAR(o.Vy, ref.Vy * std::cos(a), 1e-6 * std::fabs(ref.Vy)) << a;
            EXPECT_NEAR(o.Vz, ref.Vy * std::sin(a), 1e-6 * std::fabs(ref.Vy)) << a;
            EXPECT_NEAR(o.M1, ref.M1 * std::cos(a), 1e-6 * std::fabs(ref.M1) + 1e-9) << a;
            EXPECT_NEAR(o.M2, ref.M1 * std::sin(a), 1e-6 * std::fabs(ref.M1) + 1e-9) << a;
        }
        // pushed across the movement: the same turn of both
        move(1.0, 0.0);
        const Head3 across = solve3(0, 0, d, 0);
        ASSERT_EQ(across.kfail, 0);
        move(0.0, 1.0);
        const Head3 turned = solve3(-d, 0, 0, 0);
        ASSERT_EQ(turned.kfail, 0);
        EXPECT_NEAR(turned.Vy, -across.Vz, 1e-6 * std::fabs(across.Vz));
        EXPECT_NEAR(turned.Vz, across.Vy, 1e-6 * std::fabs(across.Vz));
        EXPECT_NEAR(turned.M1, -across.M2, 1e-6 * std::fabs(across.M2));
        EXPECT_NEAR(turned.M2, across.M1, 1e-6 * std::fabs(across.M2));
    }
}

TEST_F(AgainstTheMovement, StoredReactionIsThePlanePiles) {
    // the result pass: the reaction on the relative deflection, signed as
    // the plane pile's (positive where the pile lags behind the soil)
    pass = PilePass::Results;
    rc->wk.GCONN(g) = rc->wk.GCONY(g) = 2;
    plane(-d, 0.0);
    double p2[8];
    for (int k = 0; k < 8; ++k) p2[k] = rec(4 + 8 * k, 15);  // rows in the moving soil
    solve3(-d, 0, 0, 0);
    for (int k = 0; k < 8; ++k) {
        const int r = 4 + 8 * k;
        EXPECT_NEAR(rec(r, 17), p2[k], 1e-6 * std::fabs(p2[0])) << r;
        EXPECT_EQ(rec(r, 15), -rec(r, 17)) << r;  // along the relative deflection
        EXPECT_EQ(rec(r, 16), 0.0) << r;
    }
    EXPECT_GT(rec(12, 17), 0.0);  // behind the soil near the head
}

TEST_F(AgainstTheMovement, PlanePileMirrorsWithTheMovement) {
    // the plane pile pushed against and along a movement of either sign:
    // the mirror of head and movement mirrors the head forces to the last
    // bit, and the profiles along the pile
    pass = PilePass::Results;
    const struct {
        int conn;
        double th;
    } cases[] = {{1, 0.0}, {1, 2e-3}, {2, 2e-3}, {3, 0.0}, {3, 2e-3}};
    for (const auto& [conn, th] : cases) {
        for (double head : {-d, d, -0.1 * d}) {
            SCOPED_TRACE(std::to_string(conn) + " " + std::to_string(th) + " " +
                         std::to_string(head));
            rc->wk.GCONN(g) = conn;
            rc->wk.GSPRZ(g) = 4e7;
            move(1.0, 0.0);
            const auto [v, m] = plane(head, -th);
            const int quantities[] = {2, 9, 12, 15};  // deflection, moment, shear, reaction
            double prof[4][51];
            for (int k = 0; k <= 50; ++k)
                for (int q = 0; q < 4; ++q) prof[q][k] = rec(4 + 4 * k, quantities[q]);
            move(-1.0, 0.0);
            const auto [vm, mm] = plane(-head, th);
            EXPECT_EQ(vm, -v);
            EXPECT_EQ(mm, -m);
            for (int k = 0; k <= 50; ++k)
                for (int q = 0; q < 4; ++q)
                    EXPECT_EQ(rec(4 + 4 * k, quantities[q]), -prof[q][k]) << k << " " << q;
        }
    }
}

TEST_F(AgainstTheMovement, ClosureDoesNotHangOnTheIterationLimit) {
    // against and across the movement, in space and in the plane (a
    // movement of either sign): the same head forces whatever the limit
    // (the iteration closes within 25 at this tolerance)
    struct Case {
        double yt, zt, cy;
        bool space;
    } cases[] = {
        {-d, 0, 1.0, true}, {0, d, 1.0, true}, {-0.2 * d, 0, 1.0, true}, {-d, 0.5 * d, 1.0, true},
        {-d, 0, 1.0, false}, {d, 0, -1.0, false}, {-d, 0, -1.0, false},
    };
    rc->ctl.cc.TOLPIL = 1e-6;
    for (int conn : {1, 2})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(conn) + " " + std::to_string(c.yt) + " " +
                         std::to_string(c.zt) + " " + std::to_string(c.cy) + (c.space ? " space" : " plane"));
            rc->wk.GCONN(g) = rc->wk.GCONY(g) = conn;
            move(c.cy, 0.0);
            Head3 first;
            for (int limit : {30, 100, 1000}) {
                rc->ctl.cc.MAXITP = limit;
                Head3 o;
                if (c.space) {
                    o = solve3(c.yt, 0, c.zt, 0);
                } else {
                    const auto [v, m] = plane(c.yt, 0.0);
                    o.Vy = v, o.M1 = m;
                }
                ASSERT_EQ(o.kfail, 0) << limit;
                if (limit == 30) first = o;
                EXPECT_EQ(o.Vy, first.Vy) << limit;
                EXPECT_EQ(o.Vz, first.Vz) << limit;
                EXPECT_EQ(o.M1, first.M1) << limit;
                EXPECT_EQ(o.M2, first.M2) << limit;
            }
        }
    // without closure: one warning, KFAIL 1, zero outputs
    rc->ctl.cc.MAXITP = 1;
    buf.clear();
    const Head3 open = solve3(-d, 0, 0, 0);
    EXPECT_EQ(open.kfail, 1);
    EXPECT_EQ(open.Vy, 0.0);
    const std::string l(buf.unit(kLog).memory_bytes());
    const std::size_t at = l.find("NO CLOSURE OF A LLP AFTER");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(l.find("NO CLOSURE", at + 1), std::string::npos);
}

TEST_F(AgainstTheMovement, ReactionIsTheShearGradient) {
    // The stored soil reaction against the gradient of the stored shear
    // (central differences over two increments): in the plane the reaction
    // of a moving pile is the soil's push on the pile, dV/dx; in space each
    // direction's reaction has the sign of the relative deflection, as es·y
    // has in unmoving soil, -dV/dx.  The scheme's own error is that of the
    // same pile in unmoving soil.
    pass = PilePass::Results;
    rc->wk.GCONN(g) = rc->wk.GCONY(g) = 2;
    const double h = L / n;
    // largest difference over the rows of the pile, relative to the largest reaction
    auto misfit = [&](int q, double sign) {
        double worst = 0, pmax = 0;
        for (int r = 5; r <= n + 3; ++r) {
            const double grad = (rec(r + 1, q - 3) - rec(r - 1, q - 3)) / (2 * h);
            worst = std::max(worst, std::fabs(rec(r, q) - sign * grad));
            pmax = std::max(pmax, std::fabs(rec(r, q)));
        }
        return pmax > 0.0 ? worst / pmax : worst;
    };
    rc->wk.NSMNOD(g) = 0;
    solve3(-d, 0, 0.5 * d, 0);
    const double own = std::max(misfit(15, -1.0), misfit(16, -1.0));
    ASSERT_GT(own, 0.0);
    ASSERT_LT(own, 0.2);
    struct Case {
        double yt, zt, cy, cz;
        bool space;
    } cases[] = {
        {-d, 0, 1, 0, false}, {d, 0, 1, 0, false}, {d, 0, -1, 0, false}, {-d, 0, -1, 0, false},
        {-d, 0, 1, 0, true},  {0, d, 1, 0, true},  {-d, 0.5 * d, 0, -1, true},
        {0.2 * d, 0, -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.yt) + " " + std::to_string(c.zt) + " " +
                     std::to_string(c.cy) + " " + std::to_string(c.cz) + (c.space ? " space" : " plane"));
        move(c.cy, c.cz);
        if (c.space) {
            solve3(c.yt, 0, c.zt, 0);
            EXPECT_LT(misfit(15, -1.0), 1.5 * own);
            EXPECT_LT(misfit(16, -1.0), 1.5 * own);
        } else {
            plane(c.yt, 0.0);
            EXPECT_LT(misfit(15, 1.0), 1.5 * own);
        }
    }
}

TEST_F(SpacePile, ResultAndStiffnessPasses) {
    auto& wk = rc->wk;
    wk.GCONN(g) = 2;
    wk.GCONY(g) = 2;
    wk.GALPHA(g) = 0.3;
    wk.GTHETA(g) = 0.2;
    const double yt = 0.3, zt = -0.2, N = 1e5, T = 500;
    const double dl[6] = {0.01, yt, zt, 0.002, 1e-4, -2e-4};
    std::copy(dl, dl + 6, d6);
    pass = PilePass::Results;
    const Head3 o = solve3(yt, -2e-4, zt, -1e-4, N, T);
    ASSERT_EQ(o.kfail, 0);
    // pile axes: (N, Vy, Vz, T, -M2, M1)
    EXPECT_EQ(wk.PTCUR2(g, 7), N);
    EXPECT_EQ(wk.PTCUR2(g, 8), o.Vy);
    EXPECT_EQ(wk.PTCUR2(g, 9), o.Vz);
    EXPECT_EQ(wk.PTCUR2(g, 10), T);
    EXPECT_EQ(wk.PTCUR2(g, 11), -o.M2);
    EXPECT_EQ(wk.PTCUR2(g, 12), o.M1);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(wk.PTCUR2(g, k), dl[k - 1]);
    EXPECT_EQ(wk.PTCUR1(g, 8), o.Vy);  // identity rotation
    EXPECT_EQ(wk.PTCUR1(g, 13), wk.PTCUR2(g, 13));
    // records: stored moments +EI y'', resultants, global displacements
    const int r = 20;
    EXPECT_EQ(rec(4, 9), -o.M1);
    EXPECT_EQ(rec(4, 10), -o.M2);
    EXPECT_DOUBLE_EQ(rec(r, 4), std::hypot(rec(r, 2), rec(r, 3)));
    EXPECT_DOUBLE_EQ(rec(r, 11), std::hypot(rec(r, 9), rec(r, 10)));
    EXPECT_DOUBLE_EQ(rec(r, 17), std::hypot(rec(r, 15), rec(r, 16)));
    EXPECT_EQ(rec(r, 18), N);
    EXPECT_EQ(rec(r, 20), EIz);
    EXPECT_EQ(rec(r, 21), EIy);
    double X, Y, Z;
    ROTVEC3(wk, g, 0.0, rec(r, 2), rec(r, 3), X, Y, Z);
    EXPECT_EQ(rec(r, 5), X);
    EXPECT_EQ(rec(r, 6), Y);
    EXPECT_EQ(rec(r, 7), Z);
    EXPECT_DOUBLE_EQ(rec(r, 8), std::hypot(Y, Z));
    EXPECT_EQ(rec(r, 24), 0.0);
    // a load combination stores the demand ratios; a zero resistance factor none
    rc->ctl.cc.ICOMB = 2;
    auto& so = rc->soil;
    // each direction's shear over its own capacity: the one of direction y
    // given alone serves z too
    for (int e = 1; e <= 2; ++e) (e == 1 ? so.MNZT : so.MNZB)(1, 1) = (e == 1 ? so.MNYT : so.MNYB)(1, 1) = 4e6, (e == 1 ? so.VNZT : so.VNZB)(1, 1) = 3e4;
    solve3(yt, -2e-4, zt, -1e-4, N, T);
    EXPECT_DOUBLE_EQ(rec(r, 24), std::fabs(rec(r, 9)) / 4e6 + std::fabs(rec(r, 10)) / 4e6);
    EXPECT_DOUBLE_EQ(rec(r, 25), std::fabs(rec(r, 12)) / 3e4 + std::fabs(rec(r, 13)) / 3e4);
    rc->ctl.cc.RFBEND = rc->ctl.cc.RFSHEAR = 0.0;
    solve3(yt, -2e-4, zt, -1e-4, N, T);
    EXPECT_EQ(rec(r, 24), 0.0);
    EXPECT_EQ(rec(r, 25), 0.0);

    // equivalent stiffness pass: head ratios and node moduli
    pass = PilePass::EquivalentStiffness;
    solve3(yt, -2e-4, zt, -1e-4, N, T);
    EXPECT_EQ(wk.PTEQK(g, 1), N);
    EXPECT_EQ(wk.PTEQK(g, 2), N / 0.01);
    EXPECT_EQ(wk.PTEQK(g, 3), T / 0.002);
    EXPECT_EQ(wk.PTEQK(g, 4), L / n);
    EXPECT_NEAR(wk.NDEQK(g, 10, 2), Es, 1e-9 * Es);
    EXPECT_NEAR(wk.NDEQK(g, 10, 3), Es, 1e-9 * Es);
}

TEST_F(SpacePile, FailuresWriteZeroOutputs) {
    rc->ctl.cc.MAXITP = 1;
    Head3 o;
    o.Vy = o.Vz = o.M1 = o.M2 = 5;
    PILEDIV(*rc, tolve::test::Rows(*rc, g), sink, g, o.st);
    llp(o, 0.3, 0, 0.1, 0);
    EXPECT_EQ(o.kfail, 1);
    EXPECT_EQ(o.Vy, 0.0);
    EXPECT_EQ(o.Vz, 0.0);
    EXPECT_EQ(o.M1, 0.0);
    EXPECT_EQ(o.M2, 0.0);
    EXPECT_NE(std::string(buf.unit(kLog).memory_bytes()).find("NO CLOSURE OF A LLP AFTER     1"),
              std::string::npos);
    // after a failed discretisation (status 3): nothing runs, outputs 0
    rc->ctl.cc.MAXITP = 100;
    test::pile_type_uniform(rc->soil, 1, L + 50, n, b, EIz, EIy);  // below the profile
    o = Head3{};
    o.Vy = 5;
    PILEDIV(*rc, tolve::test::Rows(*rc, g), sink, g, o.st);
    EXPECT_EQ(o.st, 3);
    llp(o, 0.3, 0, 0.1, 0);
    EXPECT_EQ(o.Vy, 0.0);
    EXPECT_EQ(o.kfail, 0);
}

}  // namespace
}  // namespace tolve
