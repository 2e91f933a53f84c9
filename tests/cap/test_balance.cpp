// The balance a converged step of the cap solvers must meet: the resultant
// force and moment of its residual (the load less the pile-head forces and
// the embedded cap's resistance) within a thousandth of the load plus a
// floor of 20 lb (0.0889644 kN in SI units), the floor at most a fiftieth
// of all that the step puts on the cap (its load there and what the loads
// along the piles bear on the cap held at rest), a load's moments counted
// at the arm of the group (its farthest pile head, at least a foot) and its
// forces as moments at that arm; and each direction within a thousandth
// of its own load (along an axis: the force along it and the moments about
// the others at the arm; about an axis: the moment about it and the forces
// across it at the arm) and the floor, at most a fiftieth of that load
// where the direction has a load of its own, with a ten-thousandth of the
// whole load where it has none;
// never when a pile did not close.  The
// lines of a refused step and of an analysis that ends at an unbalanced
// step; the shipped examples at tiny loads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "cap/cap_fixture.h"
#include "cap/capfiles.h"
#include "cap/piletran.h"
#include "core/matrix.h"
#include "input/readinp.h"
#include "support/edit.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

struct BalanceCase {
    const char* what;
    int ndof;
    bool si;
    double head[3];  // the one pile group's head X, Y, Z (Z not in the plane)
    double P[6];     // load of the step
    double R[6];     // residual
    bool balanced;
};

// English: a head 50 in from the origin (30, 40); a load of 1000 lb down
// allows 1e-3 * 1000 + 20 = 21 lb and 1e-3 * 1000 * 50 + 20 * 50 = 1050
// lb-in (along X 21.1 lb, across it 20.1 lb, about Z 1055 lb-in, about X
// 1005 lb-in).  A moment of 1e5 lb-in alone allows 1e-3 * 1e5 / 50 + 20 = 22 lb
// and 100 + 1000 = 1100 lb-in.  Heads within a foot of the origin: the
// arm is 12 in (floor 240 lb-in).  SI: a head 5 m away, no load: 0.0889644
// kN and 0.444822 kN-m.
const BalanceCase kCases[] = {
    {"force just within", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0}, {20.9, 0, 0, 0, 0, 0}, true},
    {"force just past", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0}, {0, 0, 21.1, 0, 0, 0}, false},
    {"resultant of three components past", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0},
     {12.2, 12.2, 12.2, 0, 0, 0}, false},
    {"moment just within", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1049}, true},
    {"moment just past", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1051}, false},
    {"a moment load scales the force", 6, false, {0, 30, 40}, {0, 0, 0, 0, 1e5, 0},
     {21.9, 0, 0, 0, 1099, 0}, true},
    {"a moment load, force past", 6, false, {0, 30, 40}, {0, 0, 0, 0, 1e5, 0},
     {22.1, 0, 0, 0, 0, 0}, false},
    {"no load: the floors", 6, false, {0, 30, 40}, {0, 0, 0, 0, 0, 0}, {19.9, 0, 0, 0, 999, 0}, true},
    {"no load: force past the floor", 6, false, {0, 30, 40}, {0, 0, 0, 0, 0, 0},
     {0, 20.1, 0, 0, 0, 0}, false},
    {"a head at the origin: the arm is a foot", 6, false, {0, 0, 0}, {0, 0, 0, 0, 0, 0},
     {0, 0, 0, 239, 0, 0}, true},
    {"a head at the origin, moment past", 6, false, {0, 0, 0}, {0, 0, 0, 0, 0, 0},
     {0, 0, 0, 241, 0, 0}, false},
    {"SI floor", 6, true, {3, 4, 0}, {0, 0, 0, 0, 0, 0}, {0.0889, 0, 0, 0, 0, 0.4448}, true},
    {"SI floor, force past", 6, true, {3, 4, 0}, {0, 0, 0, 0, 0, 0}, {0.0890, 0, 0, 0, 0, 0}, false},
    {"SI floor, moment past", 6, true, {3, 4, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0.4449, 0, 0}, false},
    // a load small against the floor: the floor is at most a fiftieth of
    // the load; 1.2 lb down allows 0.0012 + 0.024 lb and 0.06 + 1.2 lb-in
    {"a load of 1.2 lb, pile tops carrying 6.73 lb across", 6, false, {0, 30, 40},
     {1.2, 0, 0, 0, 0, 0}, {0, -6.73, 0, 0, 0, 0}, false},
    {"a load of 1.2 lb, within its fiftieth", 6, false, {0, 30, 40}, {1.2, 0, 0, 0, 0, 0},
     {0.025, 0, 0, 0, 0, 1.25}, true},
    {"a load of 1.2 lb, force past", 6, false, {0, 30, 40}, {1.2, 0, 0, 0, 0, 0},
     {0, 0, 0.0255, 0, 0, 0}, false},
    {"a load of 1.2 lb, moment past", 6, false, {0, 30, 40}, {1.2, 0, 0, 0, 0, 0},
     {0, 0, 0, 1.27, 0, 0}, false},
    {"a load of 2000 lb: the whole floor", 6, false, {0, 30, 40}, {2000, 0, 0, 0, 0, 0},
     {21.9, 0, 0, 0, 0, 0}, true},
    {"SI, a load of 0.01 kN", 6, true, {3, 4, 0}, {0.01, 0, 0, 0, 0, 0}, {0, 3e-4, 0, 0, 0, 0}, false},
    // each direction on its own: across 1000 lb down, 20.9 lb sideways or
    // 1049 lb-in of torsion are past (20.1 lb, 1005 lb-in); a pier's 1200
    // kips with a kip of impact 10 ft up along Y carried 0.276 kip: the
    // resultants (1221 lb, 98300 lb-in) allow what its Y does not (22.5 lb);
    // a twist of 2362 lb-in with nothing twisting the 1200 kips is within
    // its ten-thousandth (7000 lb-in); an impact of 100 lb beside them, 340
    // lb along Y with its moment over the arm of 50 in, allows 0.34 lb and a
    // fiftieth, 6.8 lb: 15.8 lb short is past
    {"across a load, force past", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0},
     {0, 20.9, 0, 0, 0, 0}, false},
    {"across a load, torsion past", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0},
     {0, 0, 0, 1049, 0, 0}, false},
    {"a kip across a pier's weight, carried 0.276 kip", 6, false, {0, 30, 40},
     {1.2e6, 1000, 0, 0, 0, -1.2e5}, {0, -723.6, 0, 0, 0, -6000}, false},
    {"a pier's weight, a twist within its ten-thousandth", 6, false, {0, 30, 40},
     {1.2e6, 0, 0, 0, 0, 0}, {0, 0, 0, 2362, 0, 0}, true},
    {"100 lb across a pier's weight, 15.8 lb short", 6, false, {0, 30, 40},
     {1.2e6, 100, 0, 0, 0, -12000}, {0, -15.8, 0, 0, 0, 0}, false},
    {"100 lb across a pier's weight, 5 lb short", 6, false, {0, 30, 40},
     {1.2e6, 100, 0, 0, 0, -12000}, {0, -5.0, 0, 0, 0, 0}, true},
    // the plane: vertical, horizontal, moment; the head at X 30, Y 40
    {"plane, within", 3, false, {30, 40, 0}, {1000, 0, 0}, {15, 14, 1049}, true},
    {"plane, force past", 3, false, {30, 40, 0}, {1000, 0, 0}, {15, 15, 0}, false},
    {"plane, moment past", 3, false, {30, 40, 0}, {1000, 0, 0}, {0, 0, 1051}, false},
    {"plane, a load of 1.2 lb carried 0.1 lb short across", 3, false, {30, 40, 0}, {1.2, 0.08, 0},
     {0, 0.1, 0}, false},
    {"plane, a kip across a pier's weight, carried 0.276 kip", 3, false, {30, 40, 0},
     {1.2e6, 1000, -1.2e5}, {0, -723.6, -6000}, false},
};

TEST(CapBalance, TheLoadAndTheFloorsBoundTheResidual) {
    for (const BalanceCase& k : kCases) {
        SCOPED_TRACE(k.what);
        test::CapCase c(k.ndof == 6 ? 3 : 2);
        RunContext& r = c.ctx();
        r.inp.c.IUNIT = k.si ? 2 : 1;
        if (k.ndof == 6) {
            c.pile3(1, k.head[0], k.head[1], k.head[2]);
        } else {
            c.pile2(1, k.head[0], k.head[1]);
        }
        EXPECT_EQ(cap_balance(r, k.R, k.P, k.ndof, true).holds(), k.balanced);
        EXPECT_FALSE(cap_balance(r, k.R, k.P, k.ndof, false).holds());
    }
}

// What the iteration resolves in a direction (its tangent over the smallest
// movement it tells apart) and the round-off of the whole load bound a
// direction's room from below: a pound across a pier's 1200 kips met the
// quarter-power curves' unbounded slope, whose tangent of 4.1E12 lb/in over
// 1.0E-11 in gives some 45 lb, and closed 26.8 lb off along Y against an
// allowance of 0.021 lb; a load along Z given at 90 degrees from Y puts
// 2.449E-13 lb along Y, which the sums of the pile forces close within
// 2.0E-10 lb.  What the iteration resolves stays within the share a
// direction without load keeps (120 lb of the 1200 kips), and nothing of
// it where the solver gives none.
TEST(CapBalance, ADirectionKeepsWhatTheIterationResolvesAndTheRoundOff) {
    const struct {
        const char* what;
        double P[6], R[6];
        bool resolved;  // the solver gives what it resolves, 45 lb along Y and Z
        bool balanced;
    } cases[] = {
        {"a pound across a pier's weight, 26.8 lb off", {1.2e6, 1, 0, 0, 0, 0}, {0, 26.8, -25.8, 0, 0, 0},
         true, true},
        {"the same where the solver gives nothing", {1.2e6, 1, 0, 0, 0, 0}, {0, 26.8, -25.8, 0, 0, 0},
         false, false},
        {"a pound across, past what is resolved", {1.2e6, 1, 0, 0, 0, 0}, {0, 46, 0, 0, 0, 0}, true, false},
        {"a kip across a pier's weight, carried 0.276 kip", {1.2e6, 1000, 0, 0, 0, -1.2e5},
         {0, -723.6, 0, 0, 0, -6000}, true, false},
        {"a round-off load along Y", {2e5, 2.449e-13, 4000, 0, 0, 0}, {0, 2.028e-10, 0, 0, 0, 0}, false,
         true},
        {"a round-off load along Y, a millionth of a pound off", {2e5, 2.449e-13, 4000, 0, 0, 0},
         {0, 1e-6, 0, 0, 0, 0}, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        test::CapCase c(3);
        RunContext& r = c.ctx();
        r.inp.c.IUNIT = 1;
        c.pile3(1, 0, 30, 40);
        const double res[6] = {0, 45, 45, 0, 0, 0};
        EXPECT_EQ(cap_balance(r, k.R, k.P, 6, true, nullptr, nullptr, k.resolved ? res : nullptr).holds(),
                  k.balanced);
    }
    // what the tangent resolves: each row over the movements told apart
    const double K[4] = {4.1e12, -3.4e11, 3.4e11, 2e10}, h[2] = {1e-11, 1e-12};
    double out[2];
    cap_tangent_resolution(K, h, 2, out);
    EXPECT_NEAR(out[0], 41 + 0.34, 1e-9);
    EXPECT_NEAR(out[1], 3.4 + 0.02, 1e-9);
}

// What the loads along the piles (distributed loads, soil movements) bear
// on the cap held at rest joins the load that the floor is weighed against.
// One fixed-head pile at the origin in an elastic subgrade of modulus Es
// (beta = (Es / 4 EI)^1/4 = 0.01 per inch), loaded along its length by q,
// a distributed load or a soil movement s, which bears as q = Es s: held at
// rest, its head carries q / beta and q / (2 beta^2) (a long beam on an
// elastic foundation under a uniform load, its end fixed), a force at the
// arm of a foot of q / beta + q / (24 beta^2): 2583 lb for 5 lb/in or
// 0.0125 in.  A load of 1.2 lb at the cap with 19.9 lb out of balance is
// kept where they bear 1000 lb or more (the floor of 20 lb stands) and
// refused where they bear next to nothing (once any amount kept the floor).
// The cap-level soil words the evaluation writes are put back.
TEST(CapBalance, WhatTheLoadsAlongThePilesBearOnTheHeldCapJoinTheLoad) {
    const struct {
        const char* what;
        bool move, z;
        double v;  // lb/in or in
        bool kept;
    } cases[] = {
        {"a distributed load along y", false, false, 5.0, true},
        {"a distributed load along z", false, true, -5.0, true},
        {"a soil movement along y", true, false, 0.0125, true},
        {"a soil movement along z", true, true, -0.0125, true},
        {"a negligible distributed load", false, false, 1e-9, false},
        {"a negligible soil movement", true, true, 1e-9, false},
    };
    const double P[6] = {1.2, 0, 0, 0, 0, 0}, R[6] = {0, 19.9, 0, 0, 0, 0};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        test::CapCase c(3);
        c.linear_soil();
        RunContext& r = c.ctx();
        r.inp.c.IUNIT = 1;
        c.pile3(1, 0, 0, 0);
        WorkArrays& wk = r.wk;
        (k.move ? wk.NSMNOD : wk.NDLNOD)(1) = 2;
        for (int row = 1; row <= 2; ++row) {
            (k.move ? wk.SMDEP : wk.DLDEP)(1, row) = row == 1 ? 0.0 : c.L;
            (k.move ? (k.z ? wk.SMVALZ : wk.SMVALY) : (k.z ? wk.DLVALZ : wk.DLVALY))(1, row) = k.v;
        }
        wk.ZGRND(1) = 7.0;
        wk.PCAP(1) = 3.0;
        const double q = std::fabs(k.move ? c.Es * k.v : k.v), beta = c.beta();
        const double held = q / beta + q / (2.0 * beta * beta) / 12.0;
        EXPECT_NEAR(cap_held_load(r), held, 2e-3 * held);
        EXPECT_EQ(wk.ZGRND(1), 7.0);
        EXPECT_EQ(wk.PCAP(1), 3.0);
        EXPECT_EQ(cap_balance(r, R, P, 6, true).holds(), k.kept);
    }
}

TEST(CapBalance, TheLinesNameTheResidualsAndTheStep) {
    test::CapCase c(3);
    RunContext& r = c.ctx();
    r.inp.c.IUNIT = 1;
    r.inp.c.ICTRL20 = 1;
    UNITLAB(r, 1, 1);  // English, the reports' forces in kips
    c.pile3(1, 0, 30, 40);
    const double P[6] = {1000, 0, 0, 0, 0, 0}, R[6] = {0, 3, 4, 0, 0, 250};
    const CapBalance b = cap_balance(r, R, P, 6, false);
    cap_log_unbalance(r, b);
    // the runtime file in the internal units, the results report in the
    // report's, each with its labels
    const std::string line =
        "                   - OUT OF BALANCE: FORCE   5.0000E+00 LBS MOMENT   2.5000E+02 LBS-IN\n";
    const std::string reported =
        "                   - OUT OF BALANCE: FORCE   5.0000E-03 KIPS MOMENT   2.5000E-01 KIP-IN\n";
    EXPECT_EQ(c.text(10), line);
    c.clear_units();
    // an analysis under the total load: the results report first
    r.ctl.cc.ANMODE = 0;
    cap_unbalance_warning(r, CapRole::total_load(), 3, b);
    const std::string warning = "\n\n     ** WARNING **  LOAD STEP    3 DOES NOT BALANCE ITS LOAD: NO RESULTS\n\n";
    EXPECT_EQ(c.text(16), warning + reported);
    EXPECT_EQ(c.text(10), warning + line);
    c.clear_units();
    // a pushover point: the runtime file only
    cap_unbalance_warning(r, CapRole::pushover(1, 1.0), 3, b);
    EXPECT_EQ(c.text(16), "");
    EXPECT_EQ(c.text(10), warning + line);
    c.clear_units();
    // in SI the forces are in kN and the moments in kN-m on both
    r.inp.c.IUNIT = 2;
    r.inp.c.ICTRL20 = 0;
    UNITLAB(r, -1, 0);
    cap_unbalance_warning(r, CapRole::total_load(), 3, b);
    const std::string si = warning + "                   - OUT OF BALANCE: FORCE   5.0000E+00 KN MOMENT   2.5000E+02 KN-M\n";
    EXPECT_EQ(c.text(16), si);
    EXPECT_EQ(c.text(10), si);
}

// A resultant is a number or a failure: finite components whose squares
// overflow still give their length (a pile of 1.0E-120 ft once printed
// "MOMENT Infinity"); a component that is no number ends the solver with
// the fatal lines and status 49, on the way to the load as at its end, and
// nothing of it is printed or kept.
TEST(CapBalance, AResultantIsANumberOrTheSolverStops) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const struct {
        const char* what;
        double tcur;
        double R[6];
        const char* said;  // on the runtime file
    } cases[] = {
        {"squares that overflow", 1.0, {0, 0, 0, 1e200, -1e200, 0},
         "- OUT OF BALANCE: FORCE   0.0000E+00 MOMENT  1.4142E+200\n"},
        {"an infinite moment", 1.0, {0, 0, 0, inf, 0, 0}, "A NUMBER THAT IS NOT FINITE AROSE IN THE BALANCE"},
        {"a force that is no number", 1.0, {0, nan, 0, 0, 0, 0}, "A NUMBER THAT IS NOT FINITE AROSE IN THE BALANCE"},
        {"on the way to the load", 0.5, {0, 0, -inf, 0, 0, 0}, "A NUMBER THAT IS NOT FINITE AROSE IN THE BALANCE"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        test::CapCase c(3);
        RunContext& r = c.ctx();
        r.inp.c.IUNIT = 1;
        r.ctl.cc.MAXITF = 100;
        c.pile3(1, 0, 30, 40);
        const double P[6] = {1000, 0, 0, 0, 0, 0};
        const CapBalance b = cap_balance(r, k.R, P, 6, true);
        StepBalance kept{};
        int st = 0;
        const int w = cap_weigh_step(r, b, k.tcur, 3, 7, kept, st);
        const std::string log = c.text(10);
        EXPECT_NE(log.find(k.said), std::string::npos) << log;
        EXPECT_EQ(log.find("Inf"), std::string::npos) << log;
        EXPECT_EQ(log.find("NaN"), std::string::npos) << log;
        EXPECT_EQ(kept.step, 0);
        if (std::isfinite(k.R[3])  && std::isfinite(k.R[1]) && std::isfinite(k.R[2])) {
            EXPECT_EQ(w, 0);  // refused, iterated on
            EXPECT_EQ(st, 0);
            EXPECT_DOUBLE_EQ(b.moment, std::sqrt(2.0) * 1e200);
            continue;
        }
        EXPECT_EQ(w, 2);
        EXPECT_EQ(st, kStatusNonFinite);
        EXPECT_NE(log.find("LOAD STEP    3, ITERATION    7"), std::string::npos) << log;
        EXPECT_NE(c.text(16).find("A NUMBER THAT IS NOT FINITE AROSE IN THE BALANCE"), std::string::npos);
    }
}

/// Three soft-clay piles under the cap, a load that bends them well into
/// their curves, and a tolerance on the cap's movement so loose (half the
/// step's movement) that the displacement tests accept the second
/// iteration of every step.
void loose_group(test::CapCase& c) {
    c.n = 100;
    c.soft_clay();
    RunContext& r = c.ctx();
    r.inp.c.IUNIT = 1;
    r.ctl.cc.TOLCAP = 0.5;
    if (r.inp.c.IDIM == 3) {
        c.pile3(1, 0, -40, -40, 2);
        c.pile3(2, 0, 40, -40, 2);
        c.pile3(3, 0, 0, 40, 2);
    } else {
        c.pile2(1, 0, -40, 2.0, 2);
        c.pile2(2, 0, 40, 2.0, 2);
    }
}

/// The resultant of the pile-top forces in global axes, from the filed
/// pile-top records of the results pass: three or six components.
void pile_tops(RunContext& r, double* sum) {
    const bool space = r.inp.c.IDIM == 3;
    for (int i = 0; i < (space ? 6 : 3); ++i) sum[i] = 0.0;
    for (int g = 1; g <= r.inp.NGRP; ++g) {
        if (space) {
            double tofft[36], toff[36], trott[36], trot[36], A[6], M[6];
            PILETRAN(r.wk, g, tofft, toff, trott, trot);
            for (int i = 0; i < 6; ++i) A[i] = r.wk.PTCUR1(g, 7 + i);
            MATVEC6(M, tofft, A);
            for (int i = 0; i < 6; ++i) sum[i] += M[i];
        } else {
            const double n = r.wk.GNPIL(g), x = r.wk.GHEAD(g), y = r.wk.GYCW(g);
            const double fx = r.wk.PTCUR1(g, 4), fy = r.wk.PTCUR1(g, 5), m = r.wk.PTCUR1(g, 6);
            sum[0] += n * fx;
            sum[1] += n * fy;
            sum[2] += n * (x * fy - y * fx + m);
        }
    }
}

// With so loose a tolerance the displacement tests once accepted the whole
// load's step at its second iteration and the analysis completed with pile
// tops carrying a part of the load; refused, the step iterates on until
// they carry it (to the balance's thousandth).
TEST(CapBalance, ALooseToleranceCompletesOnlyWhereThePileTopsCarryTheLoad) {
    for (int dim : {2, 3}) {
        SCOPED_TRACE(dim);
        test::CapCase c(dim);
        loose_group(c);
        const double P3[6] = {2e5, 3e4, -2e4, 1e5, -3e5, 4e5}, P2[3] = {2e5, 3e4, 6e5};
        const double* P = dim == 3 ? P3 : P2;
        const int n = dim == 3 ? 6 : 3;
        const auto o = dim == 3 ? c.run3(P) : c.run2(P);
        ASSERT_EQ(o.st, 0);
        EXPECT_EQ(c.text(19), "    1 ANALYSIS COMPLETED\n");
        EXPECT_NE(c.text(10).find("- OUT OF BALANCE: FORCE"), std::string::npos) << c.text(10);
        double sum[6];
        pile_tops(c.ctx(), sum);
        const double f = dim == 3 ? std::sqrt(P[0] * P[0] + P[1] * P[1] + P[2] * P[2])
                                  : std::sqrt(P[0] * P[0] + P[1] * P[1]);
        for (int i = 0; i < n; ++i) {
            const bool force = i < (dim == 3 ? 3 : 2);
            // a thousandth of the load (its moment at the arm of 56.6 in)
            // and the 20 lb floor, in each component
            const double tol = force ? 2e-3 * f + 20.0 : 2e-3 * 56.6 * f + 20.0 * 56.6;
            EXPECT_NEAR(sum[i], P[i], tol) << i;
        }
    }
}

// The same group with two steps of half the load and the minimum increment
// at half the load: the whole load's step is refused and has no iteration
// left, and the half step before it, kept on the way, does not balance
// either.  No step is reported: the point ends with no convergence on the
// pile cap, after the warning naming the step, and no tables.
TEST(CapBalance, AnAnalysisEndingAtAStepThatDoesNotBalanceReportsNoStep) {
    for (int dim : {2, 3}) {
        SCOPED_TRACE(dim);
        test::CapCase c(dim);
        loose_group(c);
        RunContext& r = c.ctx();
        r.ctl.cc.DTFAC = 0.5;
        r.ctl.cc.DTFMIN = 0.5;
        r.ctl.cc.MAXITF = 1;
        r.ctl.cc.TOLCAP = 2.0;  // the rotations too pass at the second iteration
        r.ctl.cc.ANMODE = 0;
        const double P3[6] = {2e5, 3e4, -2e4, 1e5, -3e5, 4e5}, P2[3] = {2e5, 3e4, 6e5};
        const auto o = dim == 3 ? c.run3(P3) : c.run2(P2);
        ASSERT_EQ(o.st, 0);
        EXPECT_EQ(c.text(19), "    3 NO CONVERGENCE ON PILE CAP\n");
        const std::string log = c.text(10);
        EXPECT_NE(log.find("** WARNING **  LOAD STEP    1 DOES NOT BALANCE ITS LOAD: NO RESULTS"),
                  std::string::npos)
            << log;
        EXPECT_NE(c.text(16).find("LOAD STEP    1 DOES NOT BALANCE ITS LOAD"), std::string::npos);
        EXPECT_EQ(c.text(16).find("TABLE L"), std::string::npos);
        for (int i = 1; i <= dim * 2 - (dim == 2 ? 1 : 0); ++i) EXPECT_EQ(r.cap.CAPDSP(i), 0.0) << i;
        EXPECT_EQ(r.cap.CAPFRAC, 0.0);
    }
}

// Four vertical piles, two on an axial curve that ends at 1.25 in and two
// on one that ends at 2.5 in, under 1600 kips in two steps of half the load
// with a minimum step of 0.2 and two iterations a step, so loose a
// tolerance that the second always passes.  The half load (1 in down)
// balances with no pile past its curve.  The whole load's step does not
// balance and is halved; the step to 75 % moves the cap past the ends of
// the short curves at its first iteration and past the long ones at its
// second, and is kept on the way out of balance; from there no pile
// resists and the next step fails at the minimum.  The analysis reports
// the half load, whose piles did not fail: the failures of the step kept
// out of balance (the short curves' piles, groups 1 and 2, in bearing)
// once stood in the run's list of pile failures.
TEST(CapBalance, TheFailuresListedAfterAFallBackAreThoseOfTheStateReported) {
    test::CapCase c(3);
    c.n = 100;
    c.linear_soil();
    RunContext& r = c.ctx();
    r.inp.c.IUNIT = 1;
    EchoState& p = r.echo;
    for (int k : {1, 2}) {
        const double end = k == 1 ? 1.25 : 2.5;
        p.UAXPTS(k) = 2;
        p.UAXDSP(k, 1) = -end;
        p.UAXDSP(k, 2) = end;
        p.UAXLD(k, 1) = -c.ka * end;
        p.UAXLD(k, 2) = c.ka * end;
    }
    c.pile3(1, 0, -40, -40);
    c.pile3(2, 0, -40, 40);
    c.pile3(3, 0, 40, -40);
    c.pile3(4, 0, 40, 40);
    r.wk.GLSC(3) = r.wk.GLSC(4) = 2;
    r.ctl.cc.DTFAC = 0.5;
    r.ctl.cc.DTFMIN = 0.2;
    r.ctl.cc.MAXITF = 1;
    r.ctl.cc.TOLCAP = 2.0;
    const double P[6] = {1.6e6, 0, 0, 0, 0, 0};
    const auto o = c.run3(P);
    ASSERT_EQ(o.st, 0);
    const std::string log = c.text(10);
    ASSERT_NE(log.find("DOES NOT BALANCE ITS LOAD: RESULTS OF THE LAST STEP THAT DOES"), std::string::npos) << log;
    EXPECT_NE(log.find("APPARENT FAILURE IN BEARING"), std::string::npos) << log;
    EXPECT_EQ(c.text(19), "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD\n");
    EXPECT_EQ(r.cap.CAPFRAC, 0.5);
    EXPECT_NEAR(o.U[0], 1.0, 1e-9);
    EXPECT_TRUE(r.outcomes.pile_failures.empty()) << r.outcomes.pile_failures.front().kind;
}

std::string example(const std::string& stem) {
    return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/" + stem + ".inp");
}

/// `t` with each pair's first text replaced by its second, in turn.
std::string edited(std::string t, std::initializer_list<std::pair<const char*, const char*>> edits) {
    for (const auto& [from, to] : edits) t = test::swapped(t, from, to);
    return t;
}

/// The wharf bent with case `keep` alone analysed (the other case and the
/// combination skipped), at a millionth of its loads, its iterations bounded
/// to 30 and a single increment.
std::string wharf_alone(int keep) {
    const char* c1 = "2 5 1.0 0 0.0 0.0 1 0 0 0 0";
    const char* c2 = "2 5 1.0 0 0.0 0.0 0 0 0 0 0";
    std::string t = edited(example("wharf_bent_2d_english"),
                           {{keep == 1 ? c2 : c1, keep == 1 ? "2 5 1.0 0 0.0 0.0 0 1 0 0 0"
                                                          : "2 5 1.0 0 0.0 0.0 1 1 0 0 0"},
                            {keep == 1 ? c1 : c2, keep == 1 ? "2 5 1.0E-6 0 0.0 0.0 1 0 0 0 0"
                                                          : "2 5 1.0E-6 0 0.0 0.0 0 0 0 0 0"},
                            {"2 5 0 0.0 0.0 1 0 0", "2 5 0 0.0 0.0 1 1 0"}});
    if (keep == 1)
        return edited(t, {{"0 0 0 1 0 100 100                                  ! case 1: processors auto, "
                           "static, cap and pile iteration limits\n1.0E-5 1.0E-5 1.0 0.1",
                           "0 0 0 1 0 30 100\n1.0E-5 1.0E-5 1.0 1.0"}});
    return edited(t, {{"0 0 0 0 20 100 150                                 ! case 2: cyclic loading, 20 "
                       "cycles\n1.0E-5 1.0E-5 0.5 0.05",
                       "0 0 0 0 20 30 150\n1.0E-5 1.0E-5 1.0 1.0"}});
}

// A negligible load along the piles, or a point of definition, once let a
// tiny load complete out of balance: with the floor of 20 lb in force, the
// shipped examples at a millionth of their loads completed with pile tops
// carrying 6.78 lb across against a load of 0.24 lb (the embedded cap with
// 1.0E-9 lb/in on one pile), 0.0217 lb against 0.08 lb (the wharf with
// 1.0E-9 lb/in or in), 0.032 lb against 0.15 lb (the wharf's own wave at
// its point of definition), and the plate of the flexible cap closed the
// whole load at a cycle.  The rigid caps now end short of the load, as the
// same models without the entry do: they refuse the step for its
// out-of-balance until its iterations run out.  The plate, whose iteration
// takes the exact derivative of the piles' forces, closes each step on its
// own tests, with the out-of-balance below 1.0E-5 kN of a 1.0E-3 kN load
// (far below the rigid caps' floor of 20 lb), not at a cycle.
TEST(CapBalance, ATinyLoadNeverCompletesOutOfBalance) {
    const std::string emb = edited(
        example("embedded_cap_3d_english"),
        {{"2 10 1.0 0 0.0 0.0 1 0 0 0 0", "2 10 1.0E-6 0 0.0 0.0 1 0 0 0 0"},
         {"2 10 1.0 0 0.0 0.0 1 0 0 0 0", "2 10 1.0 0 0.0 0.0 1 1 0 0 0"},
         {"0 0 0 1 0 100 100                                  ! case 1: static\n1.0E-5 1.0E-5 0.5 0.05",
          "0 0 0 1 0 30 100\n1.0E-5 1.0E-5 1.0 1.0"},
         {"above the cap base\n0\n", "above the cap base\n1\n1 1 1 1 1 1 1.0 0 0.0\n"},
         {"* SETS OF DISTRIBUTED LOAD\n0\n", "* SETS OF DISTRIBUTED LOAD\n1\n2\n0.0 1.0E-9\n100.0 1.0E-9\n"}});
    const std::string wharf_load = edited(
        wharf_alone(1),
        {{"0                                                  ! no distributed-load entries",
          "1\n1 1 1 1 1 2 1.0 0 0.0"},
         {"* SETS OF DISTRIBUTED LOAD\n1\n", "* SETS OF DISTRIBUTED LOAD\n2\n"},
         {"* SETS OF SOIL MOVEMENT", "2\n0.0 1.0E-9\n100.0 1.0E-9\n* SETS OF SOIL MOVEMENT"}});
    const std::string wharf_move = edited(
        wharf_alone(1),
        {{"0                                                  ! no soil-movement entries",
          "1\n1 0 1 1 1 1 1.0 0 0.0"},
         {"* SETS OF SOIL MOVEMENT\n0\n", "* SETS OF SOIL MOVEMENT\n1\n2\n0.0 1.0E-9\n100.0 1.0E-9\n"}});
    const std::string wharf_point = wharf_alone(2);
    const std::string flexible = edited(
        example("flexible_cap_3d_si"),
        {{"2 10 1.0 0 0.0 0.0 1 0 0 0 0", "2 10 1.0E-6 0 0.0 0.0 1 0 0 0 0"},
         {"2 10 1.0 0 0.0 0.0 1 0 0 0 0", "2 10 1.0 0 0.0 0.0 1 1 0 0 0"},
         {"2 10 0 0.0 0.0 1 0 0", "2 10 0 0.0 0.0 1 1 0"},
         {"0 0 0 1 0 100 100                                  ! case 1: static\n1.0E-5 2.5E-7 0.5 0.05",
          "0 0 0 1 0 100 100\n1.0E-5 2.5E-7 0.5 0.5"},
         {"above the cap\n0\n", "above the cap\n1\n1 1 1 1 1 1 1.0 0 0.0\n"},
         {"* SETS OF DISTRIBUTED LOAD\n0\n", "* SETS OF DISTRIBUTED LOAD\n1\n2\n0.0 1.0E-9\n50.0 1.0E-9\n"}});
    const std::string no_convergence = "      ANALYSIS DUE TO TOTAL LOAD\n    3 NO CONVERGENCE ON PILE CAP\n";
    const struct {
        const char* what;
        const std::string& input;
        int lcase;
        std::string ends;  // its completion lines
        bool refused;      // the runtime file names the out-of-balance of a refused step
    } cases[] = {
        {"embedded cap, 1.0E-9 lb/in on a pile", emb, 1, no_convergence, true},
        {"wharf, 1.0E-9 lb/in on the front row", wharf_load, 1, no_convergence, true},
        {"wharf, 1.0E-9 in of soil movement", wharf_move, 1, no_convergence, true},
        {"wharf, its wave at the point of definition", wharf_point, 2, no_convergence, true},
        {"flexible cap, 1.0E-9 kN/m on a pile", flexible, 1,
         "      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        test::RunDir dir("tiny");
        ASSERT_EQ(dir.run(k.input), 0) << dir.read(10);
        const std::string cmp = dir.read(11);
        EXPECT_NE(cmp.find("LOAD CASE :     " + std::to_string(k.lcase) + "\n" + k.ends), std::string::npos)
            << cmp;
        if (k.refused) {
            EXPECT_NE(dir.read(10).find("- OUT OF BALANCE: FORCE"), std::string::npos);
        } else {
            // the plate: no step closed at a cycle
            EXPECT_EQ(dir.read(8).find("CYCLE OF"), std::string::npos);
        }
    }
}

// Six vertical piles in stiff clay (the embedded-cap example with its cap
// not embedded) under 1.2E6 lb down and a pound or a few pounds across:
// at the smallest movement the iteration tells apart the quarter-power
// curves give tens of pounds, and the step, refused against an allowance
// of a fiftieth of its pound, ran out of iterations ("NO CONVERGENCE ON
// PILE CAP").  It completes, and the cap settles as under the weight alone.
TEST(CapBalance, APoundAcrossAPiersWeightCompletesAsTheWeightAlone) {
    const auto model = [](const char* fy) {
        std::string load = std::string("1\n1.2E6 ") + fy + " 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
        return edited(example("embedded_cap_3d_english"),
                      {{"1 3 1 0", "1 3 0 0"},
                       {"2\n1.2E6 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0              ! pier load (lb) at the origin\n"
                        "0.0 2.4E5 0.0 0.0 0.0 0.0 -10.0 0.0 0.0            ! impact along Y (lb) 10 ft above "
                        "the cap base\n",
                        load.c_str()},
                       {"TORSION\n0 0 0 0 0 0 0 0\n2 10 1.0 0 0.0 0.0 1 0 0 0 0",
                        "TORSION\n0 0 0 0 0 0 0 0\n2 10 1.0 0 0.0 0.0 1 1 0 0 0"}});
    };
    const std::string head = "            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN";
    const auto settled = [&](const char* fy) {
        test::RunDir dir("across");
        EXPECT_EQ(dir.run(model(fy)), 0) << dir.read(10);
        EXPECT_NE(dir.read(11).find("LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS "
                                    "COMPLETED\n"),
                  std::string::npos)
            << fy << "\n" << dir.read(11);
        const std::vector<double> u = test::numbers_after(dir.read(7), head);
        return u.empty() ? 0.0 : u[0];
    };
    const double alone = settled("0.0");
    ASSERT_GT(alone, 0.0);
    for (const char* fy : {"1.0", "5.0"}) EXPECT_NEAR(settled(fy), alone, 1e-4 * alone) << fy;
}

}  // namespace
}  // namespace tolve
