// The tangent of the space cap with the reduction for closely spaced
// piles: from the eleventh iteration of a step the derivative of the whole
// group force, the factors re-evaluated at each difference state, is the
// tangent (it holds the piles' own stiffness), so the corrections are
// Newton corrections of the group force.  And the direction of movement
// that picks the leading piles under a torque.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "cap/cap_fixture.h"
#include "cap/fvec.h"
#include "cap/grpfact.h"
#include "cap/piletran.h"
#include "core/matrix.h"
#include "input/nodeload.h"
#include "support/edit.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

/// Three piles in a row along Y, closely spaced with factors given per
/// direction and the direction of movement given (option 4), so that the
/// factors do not follow the cap.
void close_row(test::CapCase& c, bool clay) {
    c.n = 100;
    if (clay)
        c.soft_clay();
    else
        c.linear_soil();
    RunContext& r = c.ctx();
    r.inp.c.IUNIT = 1;
    r.inp.c.IGRPRED = 4;
    r.inp.c.GRPRF1 = 1.0;
    r.inp.c.GRPRF2 = 0.5;
    for (int g = 1; g <= 3; ++g) {
        c.pile3(g, 0, 30.0 * (g - 2), 0, 2);
        r.wk.PFACS(g) = 0.5 + 0.1 * g;
        r.wk.YFACS(g) = 1.0;
        r.wk.PFACZ(g) = 0.4;
        r.wk.YFACZ(g) = 1.0;
    }
}

/// Soil movement along Y on every pile, from m at the head to none at the
/// tip: the step is not tested before its twelfth iteration.
void moving_soil(test::CapCase& c, double m) {
    WorkArrays& wk = c.rc->wk;
    for (int g = 1; g <= c.rc->inp.NGRP; ++g) {
        wk.NSMNOD(g) = 2;
        wk.SMDEP(g, 1) = 0.0;
        wk.SMDEP(g, 2) = c.L;
        wk.SMVALY(g, 1) = m;
        wk.SMVALY(g, 2) = 0.0;
    }
}

/// The tangent that the debug dump shows for iteration `iter` of the
/// (only) step: its "SS" rows after the iteration's number.
bool dumped_tangent(const std::string& dump, int iter, double* K) {
    std::istringstream in(dump);
    std::string line;
    bool found = false;
    int row = 0;
    while (std::getline(in, line)) {
        if (!found) {
            std::istringstream w(line);
            int n = 0;
            std::string rest;
            if (w >> n && !(w >> rest) && n == iter) found = true;
            continue;
        }
        if (line.rfind("SS  ", 0) != 0) continue;
        std::string v = line.substr(5);
        for (char& ch : v)
            if (ch == 'D') ch = 'E';
        std::istringstream vals(v);
        for (int j = 0; j < 6; ++j) vals >> K[6 * j + row];
        if (++row == 6) return true;
    }
    return false;
}

// A linear group whose step runs past its tenth iteration (soil movement
// on a row of the node table that no pile reaches sets the soil-movement
// flag and moves nothing): the tangent of the eleventh iteration is the
// group stiffness, the derivative of the force vector, not twice it.
TEST(GroupTangent, PastTheTenthIterationItIsTheDerivativeOfTheGroupForce) {
    test::CapCase c(3);
    close_row(c, false);
    RunContext& r = c.ctx();
    r.wk.SMVALY(1, MXNODE) = 1.0;
    const double P[6] = {3e4, 2e3, -1e3, 2e5, 1e5, -1e5};
    const auto o = c.run3(P);
    ASSERT_EQ(o.st, 0);
    ASSERT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
    double K11[36], K[36];
    ASSERT_TRUE(dumped_tangent(c.text(26), 11, K11)) << c.text(26);
    const double DU[6] = {};
    int st = 0;
    STIFF(r, K, o.U, DU, 11, 0, st);
    ASSERT_EQ(st, 0);
    for (int j = 0; j < 6; ++j) {
        double colmax = 0;
        for (int i = 0; i < 6; ++i) colmax = std::fmax(colmax, std::fabs(K[6 * j + i]));
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(K11[6 * j + i], K[6 * j + i], 1e-2 * colmax) << i << j;
    }
}

// Soft clay under moving soil, whose movement is ramped over the first ten
// iterations: from the eleventh the corrections are Newton corrections, so
// the step closes within three iterations of its first test (the twelfth);
// with half corrections it took twice as many and more.  The pile tops
// carry the load.
TEST(GroupTangent, AStepUnderMovingSoilClosesByNewtonCorrections) {
    test::CapCase c(3);
    close_row(c, true);
    moving_soil(c, 0.01);
    RunContext& r = c.ctx();
    r.ctl.cc.TOLCAP = 1e-6;
    const double P[6] = {3e4, 5e3, 0, 0, 0, 0};
    const auto o = c.run3(P);
    ASSERT_EQ(o.st, 0);
    ASSERT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
    EXPECT_LE(r.cap.CAPNIT, 14) << c.text(10);
    EXPECT_GE(r.cap.CAPNIT, 12);
    double sum[6];
    test::pile_top_resultant(r, sum);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(sum[i], P[i], 1e-3 * P[0]) << i;
    for (int i = 3; i < 6; ++i) EXPECT_NEAR(sum[i], P[i], 1e-3 * P[0] * 30.0) << i;
}

/// A 3 x 3 group at 30 in of piles 10 in wide (the factors of closely
/// spaced piles by the cap's movement) on an elastic subgrade.
void close_square(test::CapCase& c) {
    c.n = 100;
    c.linear_soil();
    RunContext& r = c.ctx();
    r.inp.c.IUNIT = 1;
    r.inp.c.IGRPRED = 1;
    int g = 0;
    for (double y : {-30.0, 0.0, 30.0})
        for (double z : {-30.0, 0.0, 30.0}) c.pile3(++g, 0, y, z, 2);
}

// The group's tangent at a twist of the cap with no movement sideways:
// the differences of U(2) and U(3) straddled no movement, and each side
// took the leading row by the sign of its step, so each of these columns
// held the jump of the forces between the two orders of the rows over
// twice a step of 1E-11 in, some hundred million times the group's
// stiffness.
// The twist carries the heads farther than the step, so neither side
// leads the rows now, and the tangent is the derivative of the group
// force at the factors in force, the piles' own tangent.
TEST(GroupTangent, AtATwistTheDifferencesKeepTheOrderOfTheRows) {
    test::CapCase c(3);
    close_square(c);
    RunContext& r = c.ctx();
    const double U[6] = {0.0, 0.0, 0.0, 2e-3, 0.0, 0.0}, DU[6] = {};
    const double P[6] = {1e5, 0.0, 0.0, 1e6, 0.0, 0.0};
    double KG[36], K[36];
    int st = 0;
    STIFNUMG(r, KG, U, DU, P, 11, 0, 0, st);
    ASSERT_EQ(st, 0);
    // rows that lead and rows that trail: the factors differ
    ASSERT_LT(r.wk.PFAC(1), 0.9 * r.wk.PFAC(9));
    STIFF(r, K, U, DU, 11, 0, st);
    ASSERT_EQ(st, 0);
    for (int j = 0; j < 6; ++j) {
        double colmax = 0;
        for (int i = 0; i < 6; ++i) colmax = std::fmax(colmax, std::fabs(K[6 * j + i]));
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(KG[6 * j + i], K[6 * j + i], 1e-2 * colmax) << i << j;
    }
}

/// The nine vertical piles of 0.508 m at 1.5 m with `down` kN down and a
/// torque of `torque` kN-m.
std::string torque_group(const std::string& down, const std::string& torque) {
    const std::string t =
        test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/cap/data/torque_group_3d_si.inp");
    return test::line_edited(t, "9000.0 0.0", down + " 0.0 0.0 0.0 0.0 " + torque + " 0.0 0.0 0.0");
}

// A torque and its opposite on a symmetric group, with a vertical load:
// the sign of the cap's movement sideways (round-off, then what the
// unequal factors of the rows pushed it by) chose the leading rows anew at
// every iteration, and neither twin converged; with 10 kN down no step
// balanced.  The cap's movement picks the rows only where it carries every
// head along it; under the twist the rows are those of a torque, Y and Z
// alike, so each twin is the other's mirror in the plane Y = Z: the same
// settlement, opposite twists, the movements sideways and the tilts
// exchanged.  The torque alone was already turned to those rows after its
// twentieth iteration, and its twins agree as before.
TEST(GroupDirection, TwinTorquesOnASymmetricGroupAreMirrors) {
    const std::string head = "* DISPLACEMENT OF PILE CAP AT ORIGIN *";
    for (const char* down : {"9000.0", "10.0", "0.0"}) {
        std::vector<double> u[2];
        for (int k = 0; k < 2; ++k) {
            test::RunDir dir("torque");
            ASSERT_EQ(dir.run(torque_group(down, k == 0 ? "600.0" : "-600.0")), 0) << dir.read(10);
            EXPECT_NE(dir.read(11).find("    1 ANALYSIS COMPLETED"), std::string::npos)
                << down << "\n" << dir.read(11);
            u[k] = test::numbers_after(dir.read(12), head);
            ASSERT_EQ(u[k].size(), 6u) << down;
        }
        const std::vector<double>& a = u[0];
        const double mirror[6] = {a[0], a[2], a[1], -a[3], -a[5], -a[4]};
        const double lever = 1.5, tol = 1e-6 * std::fabs(a[3]);
        EXPECT_GT(std::fabs(a[3]), 1e-3) << down;
        for (int i = 0; i < 6; ++i) {
            const double s = i < 3 ? 1.0 / lever : 1.0;
            EXPECT_NEAR(u[1][i] * s, mirror[i] * s, tol) << down << " " << i;
        }
    }
}

}  // namespace
}  // namespace tolve
