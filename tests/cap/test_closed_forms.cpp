// The cap solvers against closed forms on linear piles: elastic subgrade
// without limit, straight head curves, long piles (beta L = 8).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cap/cap_fixture.h"
#include "cap/fvec.h"
#include "support/case_names.h"

namespace tolve {
namespace {

using test::kHalfPi;

// Pinned heads pass no moment to the cap, so V, MY and MZ are carried by axial force alone and the
// rigid-cap formula is exact on straight head curves.
TEST(CapClosedForms, AxialForcesOfAGridUnderLoadAndMoments3D) {
    test::CapCase c(3);
    c.n = 100;
    c.linear_soil();
    const double s = 60.0;
    int g = 0;
    for (double y : {-s, 0.0, s})
        for (double z : {-s, 0.0, s}) c.pile3(++g, 0, y, z, 1);
    // Six of the nine piles stand off each axis, hence 6 s^2 = 21600. The shares are 1000 from V,
    // up to 277.8 from MY and up to 555.6 from MZ, so the corner forces run from 166.7 to 1833.3
    // and no pile is pulled.
    const double V = 9000, MY = 1e5, MZ = 2e5, Syy = 6 * s * s, Szz = 6 * s * s;
    const double P[6] = {V, 0, 0, 0, MY, MZ};
    const auto o = c.run3(P);
    ASSERT_EQ(o.st, 0);
    EXPECT_NE(c.text(19).find("    1 ANALYSIS COMPLETED"), std::string::npos);
    for (int k = 1; k <= 9; ++k) {
        const double y = c.rc->wk.GYCOR(k), z = c.rc->wk.GZCOR(k);
        const double N = V / 9 + MY * z / Szz - MZ * y / Syy;
        EXPECT_NEAR(c.rc->wk.PTCUR2(k, 7), N, 1e-6 * V / 9) << k;
    }
    for (int i : {1, 2}) EXPECT_LT(std::fabs(o.U[i]), 1e-10 * o.U[0]);
    // A rotation is multiplied by a length to compare with a displacement, hence the division by
    // s.
    EXPECT_LT(std::fabs(o.U[3]), 1e-10 * o.U[0] / s);
}

TEST(CapClosedForms, AxialForcesOfRowsUnderLoadAndMoment2D) {
    test::CapCase c(2);
    c.n = 100;
    c.linear_soil();
    // Each row counts by its number of piles: n = 10 and Syy = 2(2 x 8100 + 3 x 900) = 37800. The
    // force checked below is that of one pile, not of the row: 1000 + 952.4 at y = -90 and 1000 -
    // 952.4 at y = 90.
    const double y[4] = {-90, -30, 30, 90}, np[4] = {2, 3, 3, 2};
    double n = 0, Syy = 0;
    for (int g = 1; g <= 4; ++g) {
        c.pile2(g, 0, y[g - 1], np[g - 1], 1);
        n += np[g - 1];
        Syy += np[g - 1] * y[g - 1] * y[g - 1];
    }
    const double V = 10000, M = 4e5;
    const double A[3] = {V, 0, M};
    const auto o = c.run2(A);
    ASSERT_EQ(o.st, 0);
    for (int g = 1; g <= 4; ++g)
        EXPECT_NEAR(c.rc->wk.PTCUR2(g, 4), V / n - M * y[g - 1] / Syy, 1e-6 * V / n) << g;
    EXPECT_LT(std::fabs(o.U[1]), 1e-10 * o.U[0]);
}

/// One pile, head rigidly held by the cap, head at the origin.
struct OnePile : ::testing::TestWithParam<int> {
    const double H = 1000.0;
};

// The head is fixed to the cap, but a single pile at the origin leaves the cap free to turn. With
// no moment applied the head moment is zero, and the free-head solution of a semi-infinite beam
// applies.
TEST_P(OnePile, LongPileUnderHorizontalLoad) {
    const int dim = GetParam();
    test::CapCase c(dim);
    c.linear_soil();
    const double beta = c.beta(), y0 = 2 * H * beta / c.Es, r0 = 2 * H * beta * beta / c.Es;
    // The closed form has no pile tip; at beta L = 8 the tip's influence has decayed by about
    // exp(-8) = 3.4e-4, well inside the 5e-3 tolerance.
    ASSERT_NEAR(beta * c.L, 8.0, 1e-12);
    if (dim == 3) {
        c.pile3(1, 0, 0, 0, 2);
        const double PY[6] = {0, H, 0, 0, 0, 0}, PZ[6] = {0, 0, H, 0, 0, 0};
        auto o = c.run3(PY);
        ASSERT_EQ(o.st, 0);
        EXPECT_NEAR(o.U[1], y0, 5e-3 * y0);
        // With X down the pile, the deflection falls with depth. A turn about Z moves a point at
        // depth x by +x along Y, a turn about Y by -x along Z, so the expected signs are opposite
        // for the two loads.
        EXPECT_NEAR(o.U[5], -r0, 5e-3 * r0);
        // the cap moves the head to where the pile returns H
        double F[6];
        int st = 0;
        // FVEC gives the piles' forces on the cap, opposite to the load, while FVEC2D below gives
        // them with the load's sign. The order of the force and displacement arguments differs
        // too.
        FVEC(c.ctx(), F, o.U, st, PilePass::HeadForces, HeadWarnings::Off);
        EXPECT_NEAR(F[1], -H, 1e-6 * H);
        EXPECT_NEAR(F[5], 0.0, 1e-6 * H / beta);
        o = c.run3(PZ);
        EXPECT_NEAR(o.U[2], y0, 5e-3 * y0);
        EXPECT_NEAR(o.U[4], r0, 5e-3 * r0);
    } else {
        c.pile2(1, 0, 0, 1, 2);
        const double A[3] = {0, H, 0};
        const auto o = c.run2(A);
        ASSERT_EQ(o.st, 0);
        EXPECT_NEAR(o.U[1], y0, 5e-3 * y0);
        EXPECT_NEAR(o.U[2], -r0, 5e-3 * r0);
        double F[3];
        int st = 0;
        FVEC2D(c.ctx(), o.U, F, st, PilePass::HeadForces, HeadWarnings::Off);
        EXPECT_NEAR(F[1], H, 1e-6 * H);
    }
}

// Holding the rotation halves the free-head deflection and brings in a head moment of H / (2
// beta).
TEST_P(OnePile, RotationHeldAtAPointOfDefinition) {
    const int dim = GetParam();
    test::CapCase c(dim);
    c.linear_soil();
    c.rc->inp.LCSPEC(1) = 1;
    const double beta = c.beta(), y0 = H * beta / c.Es, Mh = H / (2 * beta);
    const double X[3] = {0, 0, 0};
    double U2, top_moment;
    if (dim == 3) {
        c.pile3(1, 0, 0, 0, 2);
        const double P[6] = {0, H, 0, 0, 0, 0}, W[6] = {};
        // A flag of 1 makes a component a load from P, 0 a displacement from W. The last flag is
        // the rotation about Z, in the order of U, and W is zero, so that rotation is held.
        const int flags[6] = {1, 1, 1, 1, 1, 0};
        const auto o = c.run3(P, 0, P, W, X, flags);
        ASSERT_EQ(o.st, 0);
        EXPECT_NEAR(o.U[5], 0.0, 1e-12);
        U2 = o.U[1];
        top_moment = c.rc->wk.PTCUR1(1, 12);
    } else {
        c.pile2(1, 0, 0, 1, 2);
        const double A[3] = {0, H, 0}, W[3] = {};
        const int flags[3] = {1, 1, 0};
        const auto o = c.run2(A, 0, A, W, X, flags);
        ASSERT_EQ(o.st, 0);
        EXPECT_NEAR(o.U[2], 0.0, 1e-12);
        U2 = o.U[1];
        top_moment = c.rc->wk.PTCUR1(1, 6);
    }
    EXPECT_NEAR(U2, y0, 5e-3 * y0);
    // the head record keeps the moment on the cap side, the node record +EI y''
    EXPECT_NEAR(top_moment, Mh, 5e-3 * Mh);
    // With zero slope at the head, y'' there is -2 beta^2 y0; EI = Es / (4 beta^4) and y0 = H beta
    // / Es turn EI y'' into -H / (2 beta).
    EXPECT_NEAR(c.rc->wk.NDCUR(1, 4, 9), -Mh, 5e-3 * Mh);
}

INSTANTIATE_TEST_SUITE_P(PlaneAndSpace, OnePile, ::testing::Values(2, 3), test::plane_or_space);

TEST(CapClosedForms, SymmetricGroupsMoveOnlyAlongTheAxis) {
    const double V = 4000, s = 50;
    {
        test::CapCase c(3);
        c.n = 100;
        c.linear_soil();
        c.pile3(1, 0, -s, -s);
        c.pile3(2, 0, s, -s);
        c.pile3(3, 0, -s, s);
        c.pile3(4, 0, s, s);
        c.pile3(5, 0, -s, 0, 2, kHalfPi - 0.2, 3.141592653589793);  // a battered pair
        // Equal tilts with directions pi apart make the pair mirror images, so their sideways
        // forces cancel.
        c.pile3(6, 0, s, 0, 2, kHalfPi - 0.2, 0.0);
        const double P[6] = {V, 0, 0, 0, 0, 0};
        const auto o = c.run3(P);
        ASSERT_EQ(o.st, 0);
        for (int i : {1, 2}) EXPECT_LT(std::fabs(o.U[i]), 1e-10 * o.U[0]);
        for (int i : {3, 4, 5}) EXPECT_LT(std::fabs(o.U[i]), 1e-10 * o.U[0] / s);
        // The vertical corner piles are compared among themselves and the battered pair apart,
        // since symmetry does not make the two kinds carry equal forces.
        for (int g : {2, 3, 4}) EXPECT_NEAR(c.rc->wk.PTCUR2(g, 7), c.rc->wk.PTCUR2(1, 7), 1e-10 * V);
        EXPECT_NEAR(c.rc->wk.PTCUR2(6, 7), c.rc->wk.PTCUR2(5, 7), 1e-10 * V);
    }
    {
        test::CapCase c(2);
        c.n = 100;
        c.linear_soil();
        c.pile2(1, 0, -s, 1, 2, -0.2);
        c.pile2(2, 0, s, 1, 2, 0.2);
        const double A[3] = {V, 0, 0};
        const auto o = c.run2(A);
        ASSERT_EQ(o.st, 0);
        EXPECT_LT(std::fabs(o.U[1]), 1e-10 * o.U[0]);
        EXPECT_LT(std::fabs(o.U[2]), 1e-10 * o.U[0] / s);
        EXPECT_NEAR(c.rc->wk.PTCUR2(1, 4), c.rc->wk.PTCUR2(2, 4), 1e-10 * V);
    }
}

/// Rows of three piles in the plane model against the same piles in space.
void plane_and_space(bool clay, double tol) {
    const double y[3] = {-60, 0, 60}, bat[3] = {-0.1, 0.0, 0.15}, s = 45;
    test::CapCase c2(2), c3(3);
    for (test::CapCase* c : {&c2, &c3}) {
        c->n = 100;
        if (clay)
            c->soft_clay();
        else
            c->linear_soil();
        // The two solvers iterate separately, so each must close far more tightly than tol, or
        // their iteration errors would show as a difference between the models.
        c->rc->ctl.cc.TOLCAP = 1e-10;
    }
    for (int r = 0; r < 3; ++r) {
        c2.pile2(r + 1, 0, y[r], 3.0, 2, bat[r]);
        // Row r becomes piles 3r + 1 to 3r + 3 at z = -45, 0 and 45. The space angle is pi/2 less
        // the plane batter: 0.15 becomes about 1.421, and -0.1 about 1.671.
        for (int k = 0; k < 3; ++k) c3.pile3(3 * r + k + 1, 0, y[r], (k - 1) * s, 2, kHalfPi - bat[r]);
    }
    const double V = 6000, H = 900, M = 3e4;
    const double A[3] = {V, H, M}, P[6] = {V, H, 0, 0, 0, M};
    const auto o2 = c2.run2(A);
    const auto o3 = c3.run3(P);
    ASSERT_EQ(o2.st, 0);
    ASSERT_EQ(o3.st, 0);
    EXPECT_NEAR(o3.U[0], o2.U[0], tol * std::fabs(o2.U[0]));
    EXPECT_NEAR(o3.U[1], o2.U[1], tol * std::fabs(o2.U[1]));
    EXPECT_NEAR(o3.U[5], o2.U[2], tol * std::fabs(o2.U[2]));
    // The rows are symmetric about z = 0 and the load lies in the plane, so the components the
    // plane model lacks must vanish.
    for (int i : {2, 3, 4}) EXPECT_LT(std::fabs(o3.U[i]), 1e-9 * std::fabs(o2.U[1]));
    for (int r = 1; r <= 3; ++r) {
        const int g = 3 * r - 1;  // the middle pile of the row
        const WorkArrays& w2 = c2.rc->wk;
        const WorkArrays& w3 = c3.rc->wk;
        // Axial force and shear are both measured against the mean axial force V / 9 = 666.7, the
        // moment against its own size.
        EXPECT_NEAR(w3.PTCUR2(g, 7), w2.PTCUR2(r, 4), tol * V / 9) << r;
        EXPECT_NEAR(w3.PTCUR2(g, 8), w2.PTCUR2(r, 5), tol * V / 9) << r;
        EXPECT_NEAR(w3.PTCUR2(g, 12), w2.PTCUR2(r, 6), tol * std::fabs(w2.PTCUR2(r, 6))) << r;
    }
}

TEST(CapClosedForms, PlaneModelEqualsRowsOfPilesInSpace) { plane_and_space(false, 1e-6); }
TEST(CapClosedForms, PlaneModelEqualsRowsOfPilesInSpaceOnSoftClay) { plane_and_space(true, 1e-5); }

}  // namespace
}  // namespace tolve
