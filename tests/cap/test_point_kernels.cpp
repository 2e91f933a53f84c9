// Perturbation steps, the point of definition, result transfer, cap
// envelopes and the small vector kernels of the cap solvers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "cap/capmember.h"
#include "cap/fvec.h"
#include "core/matrix.h"
#include "cap/pointdef.h"
#include "pile/pile_fixture.h"

namespace tolve {
namespace {

TEST(CapSteps, StepsFollowUnitsIterationAndLastIncrement) {
    auto rc = test::pile_context();
    const double e11 = 9.999999864239723e-12, e13 = 9.999999640722308e-14;
    const double e7 = 1.0000000116860974e-07;
    struct Case {
        int iunit, iter, flag;
        double du[6];
        double dt, dr;
    } cases[] = {
        {1, 1, 0, {5, 5, 5, 1, 1, 1}, e11, e11},             // first iterations: fine steps
        {1, 3, 0, {1e-3, 0, 0, 1e-6, 0, 0}, e7, e11},        // large increments
        {1, 3, 0, {1e-6, 0, 0, 1e-10, 0, 0}, e11, e13},      // small increments
        {2, 3, 1, {0, 0, 0, 0, 0, 0}, 2.539999998986295e-09, e11},  // SI, fixed steps
        {3, 1, 1, {0, 0, 0, 0, 0, 0}, e7, e11},              // any other unit system: English
    };
    for (const Case& c : cases) {
        rc->inp.c.IUNIT = c.iunit;
        double dt = 0, dr = 0;
        CAPSTEPS(*rc, c.du, c.iter, c.flag, dt, dr);
        EXPECT_EQ(dt, c.dt) << c.iunit << " " << c.iter;
        EXPECT_EQ(dr, c.dr) << c.iunit << " " << c.iter;
    }
}

TEST(CapSteps, MemberStepsShrinkOnlyBelowAHundredSteps) {
    const double ht0 = 1.0000000116860974e-07, hr0 = 9.999999864239723e-12;
    const double f4 = 9.999999747378752e-05, f2 = 0.009999999776482582;
    struct Case {
        int flag, iter;
        double d[6];
        double ht, hr;
    } cases[] = {
        {1, 5, {0, 0, 0, 0, 0, 0}, ht0, hr0},
        {0, 2, {1, 1, 1, 1, 1, 1}, ht0 * f4, hr0},
        {0, 3, {100 * ht0, 0, 0, 100 * hr0, 0, 0}, ht0, hr0},          // equal: kept
        {0, 3, {0, 0, 99 * ht0, 0, 101 * hr0, 0}, ht0 * f4, hr0},      // translation only
        {0, 3, {1, 0, 0, 0, 0, 50 * hr0}, ht0, hr0 * f2},               // rotation only
    };
    for (const Case& c : cases) {
        double ht = ht0, hr = hr0;
        PERTSTEP(c.d, ht, hr, c.flag, c.iter);
        EXPECT_EQ(ht, c.ht);
        EXPECT_EQ(hr, c.hr);
    }
}

/// A nonsingular 6 by 6 tangent with couplings.
void tangent(double* K) {
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) K[6 * j + i] = i == j ? -(10.0 + 3 * i) : 0.3 * (i - j) + 0.1;
}

TEST(PointOfDefinition, LoadsOnlyGiveThePlainSystem) {
    double K[36], A[144], b[12], c[12], x[12], Ki[36], du[6];
    tangent(K);
    const double P[3] = {1.5, -2.0, 0.7}, R[6] = {1, -2, 3, 0.5, -0.25, 0.125};
    const double F[6] = {0}, W[6] = {9, 9, 9, 9, 9, 9}, U[6] = {0.1, 0.2, 0.3, 1e-3, 2e-3, 3e-3};
    const int flags[6] = {1, 1, 1, 1, 1, 1};
    PNTMAT(A, K, P, flags);
    for (int j = 1; j <= 12; ++j)
        for (int i = 7; i <= 12; ++i) EXPECT_EQ(A[12 * (j - 1) + i - 1], i == j ? 1.0 : 0.0);
    PNTRHS(b, c, R, F, W, U, P, flags);
    int sing = 0;
    MATINV(A, 12, 12, sing);
    ASSERT_EQ(sing, 0);
    MATVEC12(x, A, b);
    std::memcpy(Ki, K, sizeof Ki);
    MATINV(Ki, 6, 6, sing);
    MATVEC6(du, Ki, R);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(x[i], du[i], 1e-14);
        EXPECT_EQ(x[6 + i], 0.0);
    }
}

TEST(PointOfDefinition, ConstraintRowsAndEveryGivenDisplacementMet) {
    double K[36], A[144];
    tangent(K);
    const double P0[3] = {0, 2, 0};
    int flags[6] = {0, 1, 1, 1, 1, 1};
    PNTMAT(A, K, P0, flags);
    const double row7[6] = {1, 0, 0, 0, 0, -2};
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(A[12 * (j - 1) + 6], row7[j - 1]);
        EXPECT_EQ(A[12 * 6 + j - 1], row7[j - 1]);
    }
    // each degree of freedom given alone at a point off the origin: one
    // solve meets the given displacement
    const double P[3] = {3.0, -1.5, 2.5};
    const double U[6] = {0.01, -0.02, 0.03, 1e-4, -2e-4, 3e-4};
    const double R[6] = {5, -4, 3, -2, 1, -0.5}, F[6] = {};
    const double W[6] = {0.05, -0.04, 0.03, 2e-3, -1e-3, 5e-4};
    for (int d = 0; d < 6; ++d) {
        for (int i = 0; i < 6; ++i) flags[i] = i == d ? 0 : 1;
        double b[12], c[12], x[12], Un[6];
        PNTMAT(A, K, P, flags);
        PNTRHS(b, c, R, F, W, U, P, flags);
        int sing = 0;
        MATINV(A, 12, 12, sing);
        ASSERT_EQ(sing, 0);
        MATVEC12(x, A, b);
        for (int i = 0; i < 6; ++i) Un[i] = U[i] + x[i];
        const double pd[6] = {Un[0] - Un[5] * P[1] + Un[4] * P[2], Un[1] - Un[3] * P[2] + Un[5] * P[0],
                              Un[2] - Un[4] * P[0] + Un[3] * P[1], Un[3], Un[4], Un[5]};
        EXPECT_NEAR(pd[d], W[d], 1e-12) << d;
        EXPECT_EQ(c[6 + d], W[d]);
    }
}

TEST(PointOfDefinition, TransferToThePoint) {
    const int none[6] = {0, 0, 0, 0, 0, 0};
    const double zero[6] = {};
    double DP[6] = {7, 7, 7, 7, 7, 7}, FP[6] = {7, 7, 7, 7, 7, 7};
    {  // the origin is a point like any other: its values are the origin's
        double F0[6] = {1, 2, 3, 4, 5, 6};
        const double D0[6] = {1, 1, 1, 1, 1, 1}, O[3] = {0, 0, 0};
        PNTTRAN(D0, F0, O, DP, FP, zero, none);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(DP[i], 1.0) << i;
            EXPECT_EQ(FP[i], i + 1.0) << i;
            EXPECT_EQ(F0[i], i + 1.0) << i;
        }
    }
    {  // (0, 0, Z) and a rotation about X
        double F0[6] = {};
        const double D0[6] = {0, 0, 0, 0.001, 0, 0}, P[3] = {0, 0, 4.0};
        PNTTRAN(D0, F0, P, DP, FP, zero, none);
        EXPECT_DOUBLE_EQ(DP[1], -0.004);
        EXPECT_EQ(DP[0], 0.0);
        EXPECT_EQ(DP[2], 0.0);
    }
    {  // horizontal force at the origin, point at (X, 0, 0): its moment
       // there, and the same load back at the origin
        double F0[6] = {0, 250.0, 0, 0, 0, 0};
        const double D0[6] = {}, P[3] = {3.0, 0, 0};
        PNTTRAN(D0, F0, P, DP, FP, zero, none);
        EXPECT_DOUBLE_EQ(FP[5], -750.0);
        EXPECT_EQ(F0[1], 250.0);
        EXPECT_EQ(F0[5], 0.0);
    }
    {  // a given vertical load replaces the state's at the point, and the
       // load at the origin is the point's moved there: its moments too
        double F0[6] = {10, 0, 0, 0, 0, 0};
        const double D0[6] = {}, P[3] = {1, 1, 1}, G[6] = {100, 0, 0, 0, 0, 0};
        const int f[6] = {1, 0, 0, 0, 0, 0};
        PNTTRAN(D0, F0, P, DP, FP, G, f);
        EXPECT_EQ(FP[0], 100.0);
        EXPECT_EQ(FP[4], -10.0);  // the state's reaction about the point
        EXPECT_EQ(FP[5], 10.0);
        EXPECT_EQ(F0[0], 100.0);
        EXPECT_EQ(F0[4], 90.0);
        EXPECT_EQ(F0[5], -90.0);
    }
    {  // a given moment replaces the moment at both places
        double F0[6] = {0, 0, 0, 8, 0, 0};
        const double D0[6] = {}, P[3] = {1, 1, 1}, G[6] = {0, 0, 0, 55, 0, 0};
        const int f[6] = {0, 0, 0, 1, 0, 0};
        PNTTRAN(D0, F0, P, DP, FP, G, f);
        EXPECT_EQ(FP[3], 55.0);
        EXPECT_EQ(F0[3], 55.0);
    }
    {  // every load given: the origin's is the given load moved there as
       // the case's loads are built; none given: the state's, unchanged
        const double G[6] = {-2e5, 3e5, 1e4, 7e3, -5e3, 2e3}, P[3] = {-24.0, 6.0, 18.0};
        const int all[6] = {1, 1, 1, 1, 1, 1};
        double F0[6] = {1, 2, 3, 4, 5, 6};
        const double D0[6] = {};
        PNTTRAN(D0, F0, P, DP, FP, G, all);
        const double org[6] = {G[0], G[1], G[2], G[3] + P[1] * G[2] - P[2] * G[1],
                               G[4] + P[2] * G[0] - P[0] * G[2], G[5] + P[0] * G[1] - P[1] * G[0]};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(FP[i], G[i]) << i;
            EXPECT_DOUBLE_EQ(F0[i], org[i]) << i;
        }
        double S[6] = {org[0], org[1], org[2], org[3], org[4], org[5]};
        PNTTRAN(D0, S, P, DP, FP, zero, none);
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(FP[i], G[i], 1e-9 * 3e5 * 24) << i;
            EXPECT_NEAR(S[i], org[i], 1e-9 * 3e5 * 24) << i;
        }
    }
    const int f[6] = {1, 1, 0, 0, 0, 1};
    char s1[7] = {}, s2[7] = {};
    DOFFLAG(f, s1, s2);
    EXPECT_STREQ(s1, "**   *");
    EXPECT_STREQ(s2, "  *** ");
}

TEST(CapEnvelope, SignedRunningExtremesFromTheFirstAnalysis) {
    auto rc = test::pile_context();
    const double L[6] = {1, 2, 3, 4, 5, 6};
    const double d2[3] = {0.1, -0.3, 0.2};
    for (int a = 0; a < 3; ++a) {
        rc->ctl.cc.NENVAN = a + 1;
        const double D[6] = {0, d2[a], 0, 0, 0, 0};
        CAPENV(*rc, L, D);
        if (a == 0) {
            EXPECT_EQ(rc->cap.CAPDMX(2), 0.1);
            EXPECT_EQ(rc->cap.CAPDMN(2), 0.1);
        }
    }
    EXPECT_EQ(rc->cap.CAPDMX(2), 0.2);
    EXPECT_EQ(rc->cap.CAPDMN(2), -0.3);
    // the plane model: first analysis sets, the second widens, entries 4..6 untouched
    rc->cap.CAPDMX(4) = 77.0;
    rc->ctl.cc.NENVAN = 1;
    const double L3[3] = {1, 2, 3}, a[3] = {0, 0.1, 0}, b[3] = {0, -0.3, 0};
    CAPENV2D(*rc, L3, a);
    rc->ctl.cc.NENVAN = 2;
    CAPENV2D(*rc, L3, b);
    EXPECT_EQ(rc->cap.CAPDMX(2), 0.1);
    EXPECT_EQ(rc->cap.CAPDMN(2), -0.3);
    EXPECT_EQ(rc->cap.CAPDMX(4), 77.0);
    rc->inp.NGRP = 2;
    // every per-node quantity is cleared, moments and reactions too; the
    // groups past NGRP are left alone
    rc->wk.PTMAX1(2, 7) = rc->wk.NDMAX(2, 100, 8) = rc->wk.NDMAX(2, 100, 9) = 5.0;
    rc->wk.NDMIN(2, 4, 29) = rc->wk.NDMIN(1, 207, 15) = -5.0;
    rc->wk.NDMAX(3, 100, 9) = 5.0;
    ENVCLR2D(*rc);
    EXPECT_EQ(rc->cap.CAPDMN(2), 0.0);
    EXPECT_EQ(rc->wk.PTMAX1(2, 7), 0.0);
    EXPECT_EQ(rc->wk.NDMAX(2, 100, 8), 0.0);
    EXPECT_EQ(rc->wk.NDMAX(2, 100, 9), 0.0);
    EXPECT_EQ(rc->wk.NDMIN(2, 4, 29), 0.0);
    EXPECT_EQ(rc->wk.NDMIN(1, 207, 15), 0.0);
    EXPECT_EQ(rc->wk.NDMAX(3, 100, 9), 5.0);
}

TEST(PointOfDefinition2D, AugmentedSystemTransferAndMarks) {
    const double K[9] = {50, 4, -3, 4, 20, 6, -3, 6, 900};
    const double P[2] = {2.0, -1.5}, U[3] = {0.01, 0.02, 1e-3}, R[3] = {10, -5, 40};
    const double F[3] = {1, 2, 3}, W[3] = {0.2, -0.1, 4e-3};
    // each degree of freedom given alone is met after one solve
    for (int d = 0; d < 3; ++d) {
        int flags[3] = {1, 1, 1};
        flags[d] = 0;
        double M[36], R6[6], P6[6], x[6];
        PTMAT6(K, M, P, flags);
        PTRHS6(R, R6, P6, F, W, U, P, flags);
        int sing = 0;
        MATINV(M, 6, 6, sing);
        ASSERT_EQ(sing, 0);
        for (int i = 0; i < 6; ++i) {
            x[i] = 0;
            for (int j = 0; j < 6; ++j) x[i] += M[6 * j + i] * R6[j];
        }
        const double u = U[0] + x[0], v = U[1] + x[1], t = U[2] + x[2];
        const double pd[3] = {u - P[1] * t, v + P[0] * t, t};
        EXPECT_NEAR(pd[d], W[d], 1e-14) << d;
        EXPECT_EQ(P6[3 + d], W[d]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(P6[i], F[i]);
    }
    // transfer: at the origin the origin's values; the moment at the point
    double Pl[3] = {100, 20, 300}, Up[3] = {9, 9, 9}, Pp[3] = {9, 9, 9};
    const double q[3] = {-1, -2, -3}, O[2] = {0, 0};
    const int loads[3] = {0, 0, 0};
    PTXFER(U, Pl, O, Up, Pp, q, loads);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Up[i], U[i]) << i;
        EXPECT_EQ(Pp[i], Pl[i]) << i;
    }
    PTXFER(U, Pl, P, Up, Pp, q, loads);
    EXPECT_EQ(Pp[2], 300 - 2.0 * 20 + -1.5 * 100);
    EXPECT_EQ(Pl[2], 300.0);
    EXPECT_EQ(Up[1], U[1] + 2.0 * U[2]);
    // every load given: the given loads at the point, moved to the origin
    const int given[3] = {1, 1, 1};
    PTXFER(U, Pl, P, Up, Pp, q, given);
    EXPECT_EQ(Pl[0], -1.0);
    EXPECT_EQ(Pl[1], -2.0);
    EXPECT_EQ(Pl[2], -3.0 + 2.0 * -2.0 - -1.5 * -1.0);
    EXPECT_EQ(Pp[2], -3.0);
    const int f[3] = {2, 0, 1};
    char lm[4] = {}, dm[4] = {};
    PTMARK(f, lm, dm);
    EXPECT_STREQ(lm, "* *");
    EXPECT_STREQ(dm, " * ");
}

TEST(PointOfDefinition2D, FirstIterationLimitInItsOrder) {
    // symmetric: K12 = 30 against |K11|/2 = 5, then |K22|/2 = 40; K13 = -9
    // against 5 then |K33|/2 = 3; K23 = 2 untouched
    double K[9] = {10, 30, -9, 30, 80, 2, -9, 2, 6};
    PTLIMIT(K);
    EXPECT_EQ(K[3], 5.0);
    EXPECT_EQ(K[1], 5.0);
    EXPECT_EQ(K[6], -3.0);
    EXPECT_EQ(K[2], -3.0);
    EXPECT_EQ(K[7], 2.0);
    EXPECT_EQ(K[0], 10.0);
}

TEST(CapKernels, NormsAndProducts) {
    double a, b;
    const double x[3] = {3, -4, -0.5};
    DSPNORM(x, a, b);
    EXPECT_EQ(a, 5.0);
    EXPECT_EQ(b, 0.5);
    MAXNORM(x, a, b);
    EXPECT_EQ(a, 4.0);
    EXPECT_EQ(b, 0.5);
    const double v6[6] = {2, 3, 6, 0, 0, -7};
    VNORM6(v6, a, b);
    EXPECT_EQ(a, 7.0);
    EXPECT_EQ(b, 7.0);
    const double A[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9}, X[6] = {1, 0, 0, 0, 1, -1};
    double Y[6] = {9, 9, 9, 9, 9, 9};
    MATVEC3N(Y, A, X, 0);
    EXPECT_EQ(Y[0], 9.0);
    MATVEC3N(Y, A, X, 2);
    const double expect[6] = {1, 2, 3, -3, -3, -3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Y[i], expect[i]);
    double c[3];
    COPY3(x, c);
    EXPECT_EQ(c[1], -4.0);
}

}  // namespace
}  // namespace tolve
