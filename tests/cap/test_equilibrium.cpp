// Equilibrium of the converged cap, the point of definition at solver
// level, and the failures that must stop a solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "cap/cap_fixture.h"
#include "cap/capmember.h"
#include "cap/grpfact.h"
#include "core/matrix.h"
#include "cap/piletran.h"
#include "support/case_names.h"

namespace tolve {
namespace {

using test::kHalfPi;

// Selects the cap's resistance in soft_group and, in the tests, the way that resistance is worked
// out again at the converged displacements.
enum class CapModel { None, Passive, Springs };

const char* name_of(CapModel m) {
    return m == CapModel::None ? "None" : m == CapModel::Passive ? "Passive" : "Springs";
}
// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its
// model's name instead of raw bytes.
void PrintTo(CapModel m, std::ostream* os) { *os << name_of(m); }

/// Soft-clay piles, battered in several directions; the cap embedded (its
/// base, the pile heads, a cap thickness below the ground) with a passive
/// force (the soil from the pile heads down) or springs (the soil from
/// above the cap's top).
void soft_group(test::CapCase& c, CapModel m) {
    c.n = 100;
    c.soft_clay();
    RunContext& r = c.ctx();
    const double T = 30.0;
    // With T = 30 the first layer starts at -60, which is 30 above the ground line set at -30
    // below, so the soil covers the cap's whole height.
    if (m == CapModel::Springs) r.soil.SLTOP(1) = -2 * T;
    r.inp.CAPTX = T;
    r.inp.CAPWZ = 200.0;
    // The equilibrium tolerances scale with TOLCAP. The piles are solved four orders tighter, so
    // that their own error stays out of the balance.
    r.ctl.cc.TOLPIL = 1e-12;
    r.ctl.cc.TOLCAP = 1e-8;
    if (r.inp.c.IDIM == 3) {
        c.pile3(1, 0, -40, -40, 2, kHalfPi - 0.15, 0.3);
        c.pile3(2, 0, 40, -40, 2);
        c.pile3(3, 0, -40, 40, 2, kHalfPi - 0.1, 2.0);
        c.pile3(4, 0, 40, 40, 2, kHalfPi - 0.2, -1.0);
    } else {
        c.pile2(1, 0, -40, 2.0, 2, -0.15);
        c.pile2(2, 0, 0, 3.0, 2);
        c.pile2(3, 0, 40, 2.0, 2, 0.2);
    }
    const int ngrp = r.inp.NGRP;
    for (int g = 1; g <= ngrp; ++g) r.wk.GGRND(g) = -T;
    // The batter and the ground level are already set here, so None differs from Passive only in
    // having no cap resistance.
    if (m == CapModel::None) return;
    r.inp.c.ICAP = 1;
    r.inp.CAPEQL = m == CapModel::Passive ? 0 : 1;
    if (m == CapModel::Springs) {
        // The cap member is stored one past the last pile group (index 5 with four groups) and
        // NGRP is not raised, so sums over 1..NGRP leave it out.
        const int I = ngrp + 1;
        r.inp.NPTYP = 1;
        r.inp.CAPINC = 10;
        r.echo.CAPTHK = T;
        test::pile_type_uniform(r.soil, 2, T, 10, 60.0, 1e12, 1e12);
        test::pile_group(r.wk, I, 2, -T, 0.0, 1, 0.0);
        r.wk.GYCW(I) = 0.0;
    }
}

/// Largest force and moment (about the origin, with the arms of the group)
/// of a load, for the tolerance of an equilibrium check.
double load_scale(const double* P, int n) {
    const int nf = n == 6 ? 3 : 2;
    double f = 0, m = 0;
    for (int i = 0; i < n; ++i) {
        if (i < nf)
            f = std::max(f, std::fabs(P[i]));
        else
            m = std::max(m, std::fabs(P[i]));
    }
    // The arm of 100 turns force into moment, so one tolerance serves both kinds of component. The
    // 3D load gives 2e5 * 100 + 4e5 = 2.04e7, and with TOLCAP 1e-8 a tolerance of about 2.
    return f * 100.0 + m;
}

struct Equilibrium : ::testing::TestWithParam<CapModel> {};

// The resistance is evaluated afresh at the solver's final displacements. The pile-top forces less
// that resistance must return the applied load, component by component.
TEST_P(Equilibrium, PileTopForcesAndCapResistanceCarryTheLoad3D) {
    test::CapCase c(3);
    soft_group(c, GetParam());
    const double P[6] = {2e5, 8000, -5000, 3e5, -2e5, 4e5};
    const auto o = c.run3(P);
    ASSERT_EQ(o.st, 0);
    ASSERT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
    RunContext& r = c.ctx();
    double sum[6];
    test::pile_top_resultant(r, sum);
    double Fc[6] = {};
    int st = 0;
    if (GetParam() == CapModel::Passive) {
        CAPPASS(r, Fc, o.U, st);
    } else if (GetParam() == CapModel::Springs) {
        FVECS(r, Fc, o.U, st);
    }
    ASSERT_EQ(st, 0);
    if (GetParam() != CapModel::None) {
        // Without this floor (80 for the lateral load of 8000) the balance would also hold for a
        // cap that resists nothing, and the case would prove little.
        EXPECT_GT(std::fabs(Fc[1]), 0.01 * P[1]);
    }
    const double tol = 10 * r.ctl.cc.TOLCAP * load_scale(P, 6);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(sum[i] - Fc[i], P[i], tol) << i;
}

// The pile-top forces are summed by hand here, and the passive force is rebuilt from pressures
// instead of being taken from CAPPASS, which makes that case an independent check.
TEST_P(Equilibrium, PileTopForcesAndCapResistanceCarryTheLoad2D) {
    test::CapCase c(2);
    soft_group(c, GetParam());
    const double A[3] = {2e5, 2e4, 3e5};
    const auto o = c.run2(A);
    ASSERT_EQ(o.st, 0);
    ASSERT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
    RunContext& r = c.ctx();
    double sum[3] = {};
    for (int g = 1; g <= r.inp.NGRP; ++g) {
        const double n = r.wk.GNPIL(g), x = r.wk.GHEAD(g), y = r.wk.GYCW(g);
        const double fx = r.wk.PTCUR1(g, 4), fy = r.wk.PTCUR1(g, 5), m = r.wk.PTCUR1(g, 6);
        sum[0] += n * fx;
        sum[1] += n * fy;
        // Moment about the origin of one pile's head force, times the piles in the group. A head
        // at x = 0, y = -40 adds +40 fx.
        sum[2] += n * (x * fy - y * fx + m);
    }
    // the cap's contribution subtracted from the group force vector
    double C[3] = {};
    int st = 0;
    if (GetParam() == CapModel::Springs) PILERSP1(r, C, o.U, st);
    if (GetParam() == CapModel::Passive) {
        // the embedded cap from the means of the cap-level soil values
        double zg = 0, pc = 0;
        const int ng = r.inp.NGRP;
        for (int g = 1; g <= ng; ++g) {
            zg += r.wk.ZGRND(g) / ng;
            pc += r.wk.PCAP(g) / ng;
        }
        const double a = std::fabs(zg), T = r.inp.CAPTX, Href = r.wk.GHEAD(ng);
        // The pressure grows linearly from zero at the ground to pc at the cap's base, at depth a.
        // D is the height in contact with soil and Pb the pressure at its top. For a = 40 and T =
        // 30, D = 30 and Pb = pc / 4; for a <= T the diagram is a triangle with Pb = 0.
        const double D = a > T ? T : a, Pb = a > T ? pc * (a - T) / a : 0.0;
        // The resistance opposes the lateral movement; zero movement counts as positive.
        const double s = o.U[1] < 0 ? -1.0 : 1.0;
        C[1] = -s * (pc + Pb) / 2 * D;
        // The uniform part Pb acts D/2 above the base and the triangular rest D/3 above it. X runs
        // downward, so these heights are subtracted from Href. With Href = 0, D = 30 and Pb = 0
        // the force is 15 pc and its arm 10, a moment of 150 pc.
        C[2] = s * D * (Pb * (D / 2 - Href) + (pc - Pb) / 2 * (D / 3 - Href));
        EXPECT_GT(std::fabs(C[1]), 0.01 * A[1]);
    }
    ASSERT_EQ(st, 0);
    const double tol = 10 * r.ctl.cc.TOLCAP * load_scale(A, 3);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(sum[i] - C[i], A[i], tol) << i;
}

INSTANTIATE_TEST_SUITE_P(CapModels, Equilibrium,
                         ::testing::Values(CapModel::None, CapModel::Passive, CapModel::Springs),
                         [](const ::testing::TestParamInfo<CapModel>& i) { return std::string(name_of(i.param)); });

TEST(CapPointOfDefinition, LoadsAtThePointAreTheirMovedLoadsAtTheOrigin) {
    const double X[3] = {12.0, -30.0, 20.0};
    const double G[6] = {1e5, 3000, -2000, 5e4, -4e4, 6e4};  // at the point
    // the same loads moved to the origin: the moments gain X x F
    const double L0[6] = {G[0], G[1], G[2], G[3] + X[1] * G[2] - X[2] * G[1],
                          G[4] + X[2] * G[0] - X[0] * G[2], G[5] + X[0] * G[1] - X[1] * G[0]};
    // A flag of 1 means that the load is given in that direction, 0 that the displacement is.
    const int loads[6] = {1, 1, 1, 1, 1, 1};
    const double W[6] = {};
    test::CapCase a(3), b(3);
    for (test::CapCase* c : {&a, &b}) {
        c->n = 100;
        c->soft_clay();
        c->pile3(1, 0, -40, 0, 2);
        c->pile3(2, 0, 40, 0, 2);
        c->pile3(3, 0, 0, 40, 2);
        c->rc->ctl.cc.TOLCAP = 1e-10;
    }
    a.rc->inp.LCSPEC(1) = 1;
    const auto pa = a.run3(L0, 0, G, W, X, loads);
    const auto pb = b.run3(L0);
    ASSERT_EQ(pa.st, 0);
    // The small absolute term keeps the bound above zero for a component that comes out as exactly
    // zero.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(pa.U[i], pb.U[i], 1e-9 * std::fabs(pb.U[i]) + 1e-16) << i;
    // a load combination ignores the point data
    test::CapCase c(3);
    c.n = 100;
    c.soft_clay();
    c.pile3(1, 0, -40, 0, 2);
    c.pile3(2, 0, 40, 0, 2);
    c.pile3(3, 0, 0, 40, 2);
    c.rc->inp.LCSPEC(1) = 1;
    // These flags with the zero W would hold the point still if they were obeyed, so matching the
    // loaded solution shows that they are not. The bound is looser than above because this case
    // keeps the fixture's TOLCAP.
    const int disp[6] = {0, 0, 0, 0, 0, 0};
    const auto pc = c.run3(L0, 1, G, W, X, disp);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(pc.U[i], pb.U[i], 1e-6 * std::fabs(pb.U[i]) + 1e-16) << i;
}

TEST(CapPointOfDefinition, EachDisplacementGivenAloneIsMet) {
    const double X[3] = {12.0, -30.0, 20.0};
    const double W[6] = {0.05, -0.03, 0.02, 2e-4, -3e-4, 1e-4};
    const double P[6] = {1e5, 3000, -2000, 5e4, -4e4, 6e4};
    for (int d = 0; d < 6; ++d) {
        test::CapCase c(3);
        c.n = 100;
        c.soft_clay();
        c.pile3(1, 0, -40, -10, 2);
        c.pile3(2, 0, 40, -10, 2);
        c.pile3(3, 0, 0, 40, 2);
        c.rc->inp.LCSPEC(1) = 1;
        c.rc->ctl.cc.DTFAC = 0.5;
        int f[6] = {1, 1, 1, 1, 1, 1};
        f[d] = 0;
        double Wd[6] = {}, Pd[6];
        Wd[d] = W[d];
        // The load in the prescribed direction is an unknown of the solution, so it is passed as
        // zero; the other five stay given.
        for (int i = 0; i < 6; ++i) Pd[i] = i == d ? 0.0 : P[i];
        const auto o = c.run3(Pd, 0, Pd, Wd, X, f);
        ASSERT_EQ(o.st, 0);
        EXPECT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
        const double* U = o.U;
        // Small-rotation movement of the point: the origin's translation plus the turns crossed
        // with X. A turn of 1e-4 about Z moves the point 3e-3 along X, since X[1] = -30.
        const double pd[6] = {U[0] - U[5] * X[1] + U[4] * X[2], U[1] - U[3] * X[2] + U[5] * X[0],
                              U[2] - U[4] * X[0] + U[3] * X[1], U[3], U[4], U[5]};
        EXPECT_NEAR(pd[d], W[d], 1e-12) << d;
    }
    const double X2[2] = {15.0, -25.0}, W2[3] = {0.04, -0.02, 3e-4}, A[3] = {1e5, 4000, 6e4};
    for (int d = 0; d < 3; ++d) {
        test::CapCase c(2);
        c.n = 100;
        c.soft_clay();
        c.pile2(1, 0, -40, 2.0, 2, -0.1);
        c.pile2(2, 0, 40, 2.0, 2, 0.1);
        c.rc->inp.LCSPEC(1) = 1;
        c.rc->ctl.cc.DTFAC = 0.5;
        int f[3] = {1, 1, 1};
        f[d] = 0;
        double Wd[3] = {}, Ad[3];
        Wd[d] = W2[d];
        for (int i = 0; i < 3; ++i) Ad[i] = i == d ? 0.0 : A[i];
        const auto o = c.run2(Ad, 0, Ad, Wd, X2, f);
        ASSERT_EQ(o.st, 0);
        // The plane form has one turn. At 3e-4 it adds 7.5e-3 to the first translation and 4.5e-3
        // to the second.
        const double pd[3] = {o.U[0] - X2[1] * o.U[2], o.U[1] + X2[0] * o.U[2], o.U[2]};
        EXPECT_NEAR(pd[d], W2[d], 1e-12) << d;
    }
}

TEST(CapFailures, AFailedMemberStopsTheSolver) {
    for (int dim : {2, 3}) {
        test::CapCase c(dim);
        soft_group(c, CapModel::Springs);
        // the member's head moved to the bottom of the profile: it reaches below
        c.rc->wk.GXCOR(c.rc->inp.NGRP + 1) = c.L + 40.0;
        const double P[6] = {1e5, 3000, 0, 0, 0, 0};
        const auto o = dim == 3 ? c.run3(P) : c.run2(P);
        EXPECT_EQ(o.st, 3) << dim;
        EXPECT_NE(c.text(10).find("BOTTOM OF THE DEEPEST LAYER."), std::string::npos);
        // A failed member returns status 3 and leaves no closing line on unit 19, unlike the
        // singular cap below, which returns 0 and reports there.
        EXPECT_EQ(c.text(19), "") << dim;
    }
}

TEST(CapFailures, NoPileGroupsIsASingularCapNotAFault) {
    for (int dim : {2, 3}) {
        test::CapCase c(dim);
        c.linear_soil();
        // The same switches as the passive cap of soft_group, but with no pile to give the cap
        // stiffness.
        c.rc->inp.c.ICAP = 1;
        c.rc->inp.CAPEQL = 0;
        const double P[6] = {1e5, 3000, 0, 0, 0, 0};
        const auto o = dim == 3 ? c.run3(P) : c.run2(P);
        EXPECT_EQ(o.st, 0);
        EXPECT_EQ(c.text(19), "    7 SINGULAR STIFFNESS MATRIX \n") << dim;
    }
}

// The cap member sits at NGRP + 1, so with NGRP at its maximum the node arrays need one column
// beyond MXGRP.
TEST(CapFailures, TheMemberOfTheLastPossibleGroupHasItsNodeColumn) {
    test::CapCase c(3);
    c.linear_soil();
    RunContext& r = c.ctx();
    r.inp.NGRP = MXGRP;
    r.inp.CAPINC = 4;
    r.echo.CAPTHK = 20.0;
    r.wk.GXCOR(MXGRP + 1) = 0.0;
    int st = 0;
    PILEDIV2(r, st);
    EXPECT_EQ(st, 0);
    // Four increments over a thickness of 20 give five nodes, 5 apart from 0 to 20, so node 5 lies
    // at the member's bottom.
    EXPECT_EQ(r.wk.NDEPTH(MXGRP + 1, 5), 20.0);
    EXPECT_EQ(r.wk.LNBOT(MXGRP + 1, 1), 5);
}

}  // namespace
}  // namespace tolve
