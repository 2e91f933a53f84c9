// One pile's response to the cap displacements, the group force vector and
// stiffness, the group factors in force, the embedded cap's passive force.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cap/cap_fixture.h"
#include "cap/capwork.h"
#include "cap/fvec.h"
#include "cap/grpfact.h"
#include "cap/pileloop.h"
#include "cap/piletran.h"
#include "core/kernels.h"
#include "core/matrix.h"
#include "pile/headaxes.h"
#include "soil/pilearr.h"
#include "support/rows.h"

namespace tolve {
namespace {

/// The loop over piles runs on the team it is given, in contiguous static
/// chunks, whatever default team an earlier call left.
TEST(PileLoop, RunsOnTheTeamItIsGivenWhateverTheDefault) {
    for (int deflt : {1, 8})
        for (int nt : {1, 2, 4}) {
            omp_set_num_threads(deflt);
            std::vector<int> who(64, -1);
            over_piles(64, nt, [&who](int p, int thread) { who[p - 1] = thread; });
            for (int p = 1; p <= 64; ++p)
                ASSERT_EQ(who[p - 1], (p - 1) / (64 / nt)) << deflt << " " << nt << " " << p;
        }
}

/// After a loop over piles every destination a pile wrote reaches its own
/// unit, in pile order (the warning scratch's lines the cap's warning
/// blocks): the output results, runtime, echo and plot output files and the
/// stiffness trace, more destinations than the three opened ahead.
TEST(PileLoop, EveryUnitAPileWroteIsReplayedInPileOrder) {
    test::CapCase c{3};
    RunContext& rc = c.ctx();
    const int units[] = {kResults, kLog, kEcho, kPlotOut, kStiffTrace, kWarnScratch};
    for (int u : units)
        if (u != kWarnScratch) rc.units[u].open_memory();
    CapScratch& s = cap_scratch(rc, 3, 1);
    s.wscr.clear_memory();
    // pile 2 writes nothing; piles 3 and 1 write every unit, 3 in reverse
    for (int g : {3, 1}) {
        s.slot[g - 1].buf.clear();
        for (int k = 0; k < 6; ++k) {
            const int u = units[g == 3 ? 5 - k : k];
            s.slot[g - 1].buf.unit(u).put("pile " + std::to_string(g) + " unit " + std::to_string(u));
            s.slot[g - 1].buf.unit(u).end_record();
        }
    }
    s.slot[1].buf.clear();
    int status = 0;
    merge_slots(rc, s, 3, status);
    EXPECT_EQ(status, 0);
    for (int u : units) {
        const std::string want = "pile 1 unit " + std::to_string(u) + "\npile 3 unit " + std::to_string(u) + "\n";
        EXPECT_EQ(std::string(u == kWarnScratch ? s.wscr.memory_bytes() : rc.units[u].memory_bytes()), want) << u;
    }
}

struct PileLoops : ::testing::Test {
    test::CapCase c{3};
    std::unique_ptr<ThreadWork> tw = std::make_unique<ThreadWork>();
    PileBuffer buf;
    Sink sink{buf};
    void SetUp() override { c.linear_soil(); }
    void resp(int g, const double* v, double* F, int& st) {
        int kf = 0;
        PILERESP(c.ctx(), tolve::test::Rows(c.ctx(), g), *tw, sink, kf, g, F, v, cap_movement(v),
                 st, PilePass::HeadForces, HeadWarnings::Off);
    }
};

TEST_F(PileLoops, HeadResponseEdgeCases) {
    c.pile3(1, 0, 0, 0, 2);
    double F[6];
    int st = 0;
    const double zero[6] = {};
    resp(1, zero, F, st);
    for (double f : F) EXPECT_EQ(f, 0.0);

    // a moment-free head transmits no torque; a fixed one does
    const double twist[6] = {0, 0, 0, 1e-3, 0, 0};
    resp(1, twist, F, st);
    EXPECT_NEAR(F[3], -c.kt * 1e-3, 1e-6 * c.kt * 1e-3);
    c.rc->wk.GCONN(1) = 1;
    resp(1, twist, F, st);
    EXPECT_NEAR(F[3], 0.0, 1e-20);
    c.rc->wk.GCONN(1) = 2;

    // half the axial factor, half the axial force
    const double push[6] = {0.01, 0.02, 0, 0, 0, 0};
    double F1[6];
    resp(1, push, F1, st);
    c.rc->wk.GFAXL(1) = 0.5;
    resp(1, push, F, st);
    EXPECT_EQ(F[0], 0.5 * F1[0]);
    EXPECT_EQ(F1[0], -c.ka * 0.01);
    EXPECT_EQ(st, 0);

    // a pile reaching below the deepest layer
    c.rc->soil.SLBOT(1) = c.L / 2;
    resp(1, push, F, st);
    EXPECT_EQ(st, 3);
    for (double f : F) EXPECT_EQ(f, 0.0);
    io::Unit u;
    u.open_memory();
    buf.replay(kResults, u);
    EXPECT_NE(std::string(u.memory_bytes()).find("BOTTOM OF THE DEEPEST LAYER."),
              std::string::npos);
}

TEST_F(PileLoops, ForceVectorMovesTheHeadForcesToTheOrigin) {
    const double X = 2.0, Y = 30.0, Z = -45.0;
    c.pile3(1, X, Y, Z, 2);
    const double U[6] = {0.01, 0.03, -0.02, 2e-4, -1e-4, 3e-4};
    double toff[36], tofft[36], trott[36], trot[36], v[6], FL[6], F[6];
    PILETRAN(c.rc->wk, 1, tofft, toff, trott, trot);
    MATVEC6(v, toff, U);
    int st = 0;
    resp(1, v, FL, st);
    FVEC(c.ctx(), F, U, st, PilePass::HeadForces, HeadWarnings::Off);
    ASSERT_EQ(st, 0);
    auto near = [](double a, double b) { EXPECT_NEAR(a, b, 1e-12 * (std::fabs(b) + 1.0)); };
    for (int i = 0; i < 3; ++i) near(F[i], FL[i]);
    near(F[3], FL[3] + Y * FL[2] - Z * FL[1]);
    near(F[4], FL[4] + Z * FL[0] - X * FL[2]);
    near(F[5], FL[5] + X * FL[1] - Y * FL[0]);

    // no piles: zero; the largest thread counts only grow
    c.rc->tim.NPCASE = 7;
    c.rc->inp.NGRP = 0;
    FVEC(c.ctx(), F, U, st, PilePass::HeadForces, HeadWarnings::Off);
    for (double f : F) EXPECT_EQ(f, 0.0);
    EXPECT_EQ(c.rc->tim.NPCASE, 7);
}

/// Every pile counts its own head warnings; the loop adds the counts to the
/// run's counters, whatever the team.
TEST_F(PileLoops, HeadWarningsOfEveryPileReachTheRunCounters) {
    const int n = 4 * kPilesPerThread;
    for (int g = 1; g <= n; ++g) c.pile3(g, 0, 0, 0, 2);
    // beyond both head curves (axial 1, twist 0.1): one bearing and one
    // torsion block per pile
    const double U[6] = {2.0, 0, 0, 0.2, 0, 0};
    double F[6];
    for (int threads : {1, 4}) {
        c.rc->ctl.cc.NPROCL = threads;
        PileState& pl = c.rc->pile;
        pl.NWBEAR = 3;  // the loop adds to what the counters hold
        pl.NWPULL = pl.NWTORS = 0;
        int st = 0;
        FVEC(c.ctx(), F, U, st, PilePass::HeadForces, HeadWarnings::On);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(pl.NWBEAR, 3 + n) << threads;
        EXPECT_EQ(pl.NWPULL, 0) << threads;
        EXPECT_EQ(pl.NWTORS, n) << threads;
        // the same evaluation without the warnings: nothing more is counted
        FVEC(c.ctx(), F, U, st, PilePass::HeadForces, HeadWarnings::Off);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(pl.NWBEAR, 3 + n) << threads;
        EXPECT_EQ(pl.NWTORS, n) << threads;
    }
}

TEST_F(PileLoops, ForceVectorKeepsTheFirstFailureInPileOrder) {
    // enough piles for a team of four threads
    for (int g = 1; g <= 4 * kPilesPerThread; ++g) c.pile3(g, 0, 10.0 * g, 0, 2);
    test::pile_type_uniform(c.rc->soil, 2, 2 * c.L, c.n, c.b, c.EI, c.EI);
    c.rc->wk.GPROP(2) = c.rc->wk.GPROP(4) = 2;  // longer than the soil profile
    const double U[6] = {0.01, 0.01, 0, 0, 0, 0};
    double F[6];
    for (int threads : {1, 4}) {
        c.rc->ctl.cc.NPROCL = threads;
        c.clear_units();
        int st = 0;
        FVEC(c.ctx(), F, U, st, PilePass::HeadForces, HeadWarnings::Off);
        EXPECT_EQ(st, 3);
        const std::string log = c.text(16);
        std::size_t n = 0;
        for (std::size_t p = log.find("FATAL ERROR"); p != std::string::npos;
             p = log.find("FATAL ERROR", p + 1))
            ++n;
        EXPECT_EQ(n, 2u);
    }
}

// Up to floating-point error: with the fixed steps (1e-7 in) every entry;
// with the 1e-11 in steps of the first iterations the rounding of the
// head curve and of the head moment leave only the diagonal sharp.
// The turn between a pile's local axes and its bending directions, both
// ways: each way undoes the other, and a moment does the same work on a
// rotation in either form.
TEST(HeadAxes, BothWaysAreOneQuarterTurn) {
    const AboutAxes v[] = {{1.0, 0.0}, {0.0, 1.0}, {2.5e-4, -3.75e-3}, {-7.0, 11.0}};
    for (const AboutAxes& a : v) {
        const OfDirections d = to_directions(a);
        EXPECT_EQ(to_axes(d).y, a.y);
        EXPECT_EQ(to_axes(d).z, a.z);
        const OfDirections e{a.y, a.z};
        EXPECT_EQ(to_directions(to_axes(e)).y, e.y);
        EXPECT_EQ(to_directions(to_axes(e)).z, e.z);
        for (const AboutAxes& m : v) {
            const OfDirections md = to_directions(m);
            EXPECT_DOUBLE_EQ(m.y * a.y + m.z * a.z, md.y * d.y + md.z * d.z);
        }
    }
    // right-handed, x down the pile: a rotation about z tilts direction y
    // forward (dy/dx > 0), one about y tilts direction z back (dz/dx < 0)
    EXPECT_EQ(to_directions({.y = 0.0, .z = 1.0}).y, 1.0);
    EXPECT_EQ(to_directions({.y = 1.0, .z = 0.0}).z, -1.0);
}

// A battered pile with fixed heads (prescribed zero slope) on a linear
// subgrade, long (beta L = 8): a head translation along a local lateral axis
// meets the closed-form head shear 4 EI beta^3 y0 against it and the head
// moment 2 EI beta^2 y0 that holds the head from tilting back down the
// deflected shape, about the other lateral axis with the sign the statics
// give: the cap feels -M about z for a push along y, +M about y for one
// along z.  No axial force, no torque.  And the head stiffness of the
// linear pile at rest is symmetric: the rotations go in and the moments come
// out through the same turn.
TEST_F(PileLoops, BatteredPileHeadForcesMeetTheStatics) {
    c.pile3(1, 1.5, 20.0, -10.0, 2, test::kHalfPi - 0.3, 0.7);
    double tofft[36], toff[36], trott[36], trot[36];
    PILETRAN(c.rc->wk, 1, tofft, toff, trott, trot);
    auto row = [&](int i, int j) { return trot[6 * j + i]; };  // column by column
    const double beta = std::pow(c.Es / (4.0 * c.EI), 0.25), y0 = 0.02;
    const double V = 4.0 * c.EI * beta * beta * beta * y0, M = 2.0 * c.EI * beta * beta * y0;
    for (int dir : {1, 2}) {
        double W[6] = {}, F[6], Fl[6];
        for (int j = 0; j < 3; ++j) W[j] = y0 * row(dir, j);  // along local y or z
        int st = 0;
        resp(1, W, F, st);
        ASSERT_EQ(st, 0);
        MATVEC6(Fl, trot, F);  // back into the pile's axes
        EXPECT_NEAR(Fl[dir], -V, 0.02 * V) << dir;
        EXPECT_NEAR(Fl[dir == 1 ? 5 : 4], dir == 1 ? -M : M, 0.03 * M) << dir;
        EXPECT_NEAR(Fl[dir == 1 ? 4 : 5], 0.0, 1e-9 * M) << dir;
        EXPECT_NEAR(Fl[3 - dir], 0.0, 1e-9 * V) << dir;
        EXPECT_NEAR(Fl[0], 0.0, 1e-9 * V) << dir;
        EXPECT_NEAR(Fl[3], 0.0, 1e-9 * M) << dir;
    }
    const double W0[6] = {}, DU[6] = {};
    double KH[36];
    int st = 0, kf = 0;
    PHSTIFF(c.ctx(), tolve::test::Rows(c.ctx(), 1), *tw, sink, kf, 1, KH, W0, 0.0, DU, 1, 1, st);
    ASSERT_EQ(st, 0);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < i; ++j) {
            const double scale = std::sqrt(std::fabs(KH[7 * i] * KH[7 * j]));
            EXPECT_NEAR(KH[6 * j + i], KH[6 * i + j], 1e-4 * scale) << i << " " << j;
        }
}

TEST_F(PileLoops, HeadStiffnessOfALinearPileIsItsJacobian) {
    c.pile3(1, 0, 0, 0, 2);
    const double W[6] = {0.01, 0.02, -0.015, 1e-4, 2e-4, -3e-4}, DU[6] = {};
    for (int flag : {0, 1}) {
        double KH[36];
        int st = 0, kf = 0;
        PHSTIFF(c.ctx(), tolve::test::Rows(c.ctx(), 1), *tw, sink, kf, 1, KH, W, cap_movement(W),
                DU, 1, flag, st);
        for (int j = 0; j < 6; ++j) {
            const double d = j < 3 ? 1e-3 : 1e-5;
            double w[6], Fp[6], Fm[6];
            for (int i = 0; i < 6; ++i) w[i] = W[i];
            w[j] = W[j] + d;
            resp(1, w, Fp, st);
            w[j] = W[j] - d;
            resp(1, w, Fm, st);
            double colmax = 0;
            for (int i = 0; i < 6; ++i) colmax = std::fmax(colmax, std::fabs(Fp[i] - Fm[i]) / (2 * d));
            for (int i = 0; i < 6; ++i) {
                if (flag == 0 && i != j) continue;
                EXPECT_NEAR(KH[6 * j + i], (Fp[i] - Fm[i]) / (2 * d),
                            (flag == 1 ? 1e-5 : 1e-3) * colmax)
                    << flag << " " << i << " " << j;
            }
        }
    }
}

TEST_F(PileLoops, GroupStiffnessCarriesTheHeadStiffnessToTheOrigin) {
    const double Y = 40.0;
    c.pile3(1, 0, Y, 0, 2);
    const double U[6] = {0.01, 0.02, -0.01, 1e-4, 1e-4, -1e-4}, DU[6] = {};
    double K[36], KH[36], toff[36], tofft[36], trott[36], trot[36], v[6];
    int st = 0, kf = 0;
    STIFF(c.ctx(), K, U, DU, 1, 1, st);
    PILETRAN(c.rc->wk, 1, tofft, toff, trott, trot);
    MATVEC6(v, toff, U);
    PHSTIFF(c.ctx(), tolve::test::Rows(c.ctx(), 1), *tw, sink, kf, 1, KH, v, cap_movement(U), DU,
            1, 1, st);
    auto kh = [&](int i, int j) { return KH[6 * (j - 1) + i - 1]; };
    const double expect = kh(4, 4) + Y * (kh(3, 4) + kh(4, 3)) + Y * Y * kh(3, 3);
    EXPECT_NEAR(K[6 * 3 + 3], expect, 1e-12 * std::fabs(expect));
    // a pile at the origin: the group matrix is the head matrix
    c.rc->wk.GYCOR(1) = 0.0;
    STIFF(c.ctx(), K, U, DU, 1, 1, st);
    PHSTIFF(c.ctx(), tolve::test::Rows(c.ctx(), 1), *tw, sink, kf, 1, KH, U, cap_movement(U), DU,
            1, 1, st);
    for (int k = 0; k < 36; ++k) EXPECT_EQ(K[k], KH[k]) << k;
}

struct GroupFactors : ::testing::Test {
    test::CapCase c{3};
    void SetUp() override {
        c.linear_soil();
        for (int g = 1; g <= 3; ++g) {
            c.pile3(g, 0, 30.0 * g, 0, 2);
            c.rc->wk.PFACS(g) = 0.6 + 0.1 * g;
            c.rc->wk.YFACS(g) = 1.0;
            c.rc->wk.PFACZ(g) = 0.3 + 0.1 * g;
            c.rc->wk.YFACZ(g) = 2.0;
        }
    }
};

TEST_F(GroupFactors, WeightsOfTheOptions) {
    WorkArrays& wk = c.rc->wk;
    auto& in = c.rc->inp.c;
    const double still[6] = {};
    in.IGRPRED = 2;
    const double loadZ[6] = {0, 0, 50, 0, 0, 0};
    GRPFACT(c.ctx(), still, loadZ, 1, 0);
    EXPECT_DOUBLE_EQ(wk.PFAC(2), wk.PFACZ(2));
    EXPECT_DOUBLE_EQ(wk.YFAC(2), wk.YFACZ(2));
    const double none[6] = {};
    GRPFACT(c.ctx(), still, none, 1, 0);
    EXPECT_DOUBLE_EQ(wk.PFAC(3), wk.PFACS(3));
    const double diag[6] = {0, 0.02, -0.02, 0, 0, 0};
    GRPFACT(c.ctx(), diag, none, 1, 0);
    EXPECT_DOUBLE_EQ(wk.PFAC(1), std::sqrt((0.7 * 0.7 + 0.4 * 0.4) / 2));
    in.IGRPRED = 4;
    in.GRPRF1 = in.GRPRF2 = 0.0;
    GRPFACT(c.ctx(), diag, none, 1, 0);
    EXPECT_DOUBLE_EQ(wk.PFAC(1), std::sqrt((0.7 * 0.7 + 0.4 * 0.4) / 2));
}

TEST_F(GroupFactors, ComputedFactorsFollowTheSenseOfMovement) {
    WorkArrays& wk = c.rc->wk;
    c.rc->inp.c.IGRPRED = 1;
    const double none[6] = {};
    const double toMinusY[6] = {0, -0.02, 0, 0, 0, 0};
    GRPFACT(c.ctx(), toMinusY, none, 1, 0);
    double got[4];
    for (int g = 1; g <= 3; ++g) got[g] = wk.PFAC(g);
    PILEARR1(c.ctx(), -1.0);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(got[g], wk.PFAC(g)) << g;
    EXPECT_NE(got[1], got[3]);
    // a pure torque after iteration 20: positive senses, equal weights
    const double torque[6] = {0, 0, 0, 1e6, 0, 0};
    GRPFACT(c.ctx(), toMinusY, torque, 21, 1);
    PILEARR1(c.ctx(), 1.0);
    PILEARR2(c.ctx(), 1.0);
    for (int g = 1; g <= 3; ++g)
        EXPECT_DOUBLE_EQ(got[g] = wk.PFAC(g), wk.PFAC(g));
    const double py = wk.PFAC(2), pz = wk.PFACZ(2);
    GRPFACT(c.ctx(), toMinusY, torque, 21, 1);
    EXPECT_DOUBLE_EQ(wk.PFAC(2), std::sqrt((py * py + pz * pz) / 2));
}

TEST_F(GroupFactors, NumericalGroupTangentWithFixedFactorsIsTheGroupStiffness) {
    // predefined movement: the factors do not follow U, so the tangent of
    // the force vector is the group stiffness
    c.rc->inp.c.IGRPRED = 4;
    const double U[6] = {0.01, 0.02, -0.01, 1e-4, -1e-4, 2e-4}, DU[6] = {}, P[6] = {};
    double KG[36], K[36];
    int st = 0;
    STIFNUMG(c.ctx(), KG, U, DU, P, 11, 1, 0, st);
    STIFF(c.ctx(), K, U, DU, 11, 1, st);
    ASSERT_EQ(st, 0);
    for (int j = 0; j < 6; ++j) {
        double colmax = 0;
        for (int i = 0; i < 6; ++i) colmax = std::fmax(colmax, std::fabs(K[6 * j + i]));
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(KG[6 * j + i], K[6 * j + i], 1e-5 * colmax) << i << j;
    }
}

struct PassiveCap : ::testing::Test {
    test::CapCase c{3};
    const double T = 36.0, pc = 120.0;
    void SetUp() override {
        c.linear_soil();
        c.rc->inp.CAPTX = T;
        c.rc->soil.SLTOP(1) = -3 * T;
        for (int g = 1; g <= 2; ++g) {
            c.pile3(g, 0, 40.0 * g, 0, 2);
            c.rc->wk.PCAP(g) = pc;  // the elastic subgrade leaves it alone
        }
    }
    void ground(double zg) {
        for (int g = 1; g <= 2; ++g) c.rc->wk.GGRND(g) = zg;
    }
    void passive(const double* U, double* FC) {
        int st = 0;
        CAPPASS(c.ctx(), FC, U, st);
        ASSERT_EQ(st, 0);
    }
};

TEST_F(PassiveCap, ResultantOverTheEmbeddedHeight) {
    double FC[6];
    const double alongY[6] = {0, 0.01, 0, 0, 0, 0};
    ground(-2 * T);  // cap wholly buried
    passive(alongY, FC);
    EXPECT_DOUBLE_EQ(FC[1], -0.75 * pc * T);
    const double f = pc / 2, h = T, XB = 0.0;
    const double M = ((0.5 * h - XB) * f + 0.5 * (pc - f) * (h / 3 - XB)) * h;
    EXPECT_DOUBLE_EQ(FC[5], M);
    EXPECT_EQ(FC[2], 0.0);
    EXPECT_EQ(FC[4], 0.0);
    EXPECT_EQ(FC[0], 0.0);
    EXPECT_EQ(FC[3], 0.0);

    ground(-T / 2);
    passive(alongY, FC);
    EXPECT_DOUBLE_EQ(FC[1], -0.25 * pc * T);
    const double diag[6] = {0, 0.01, 0.01, 0, 0, 0};
    passive(diag, FC);
    EXPECT_DOUBLE_EQ(FC[1], -0.125 * pc * T);
    EXPECT_DOUBLE_EQ(FC[2], -0.125 * pc * T);
    const double still[6] = {0.01, 0, 0, 1e-3, 0, 0};
    passive(still, FC);
    for (double v : FC) EXPECT_EQ(v, 0.0);
    ground(0.0);
    passive(alongY, FC);
    for (double v : FC) EXPECT_EQ(v, 0.0);
    // no pile groups: no means to take, no force
    c.rc->inp.NGRP = 0;
    ground(-2 * T);
    passive(alongY, FC);
    for (double v : FC) EXPECT_EQ(v, 0.0);
}

/// An embedded plain cap over one set of two input curves, the same line
/// of slope k at the ground and below the tips.
void linear_input_curves(RunContext& r, double L, double k) {
    r.inp.c.ICAP = 1;
    r.inp.c.KPYIN = 1;
    SoilState& s = r.soil;
    s.PYSETW = 1;
    s.PYNCW(1) = 2;
    for (int cv = 1; cv <= 2; ++cv) {
        s.PYYW(1, cv, 0) = cv == 1 ? 0.0 : L + 10;
        s.PYNPW(1, cv) = 2;
        s.PYYW(1, cv, 1) = 0, s.PYPW(1, cv, 1) = 0;
        s.PYYW(1, cv, 2) = 100, s.PYPW(1, cv, 2) = k * 100;
    }
}

/// An embedded plain cap over piles on a whole-pile set of input p-y
/// curves, straight lines p = k y: at the cap's level the curves are read
/// at the cap's horizontal movement, so the passive resistance of a state
/// is 0.75 k |U(2), U(3)| T for a cap wholly below the ground.
struct PassiveCapOnInputCurves : PassiveCap {
    const double k = 50.0;
    void SetUp() override {
        PassiveCap::SetUp();
        RunContext& r = c.ctx();
        linear_input_curves(r, c.L, k);
        for (int g = 1; g <= 2; ++g) r.wk.GPYC(g) = 1;
        ground(-2 * T);
    }
};

// The resistance of each state is that state's, whatever was evaluated
// before it (the iteration's last state, a perturbation of the tangent),
// in space through the passive force and in the plane through the words
// the group force vector leaves for the cap.
TEST_F(PassiveCapOnInputCurves, EachStateTakesItsOwnMovement) {
    const double a[6] = {0, 0.01, 0, 0, 0, 0}, b[6] = {0.02, 0.03, -0.04, 0, 1e-4, 0};
    for (const double* U : {a, b, a, a}) {
        double FC[6];
        passive(U, FC);
        const double move = std::hypot(U[1], U[2]);
        EXPECT_NEAR(std::fabs(FC[1]) + std::fabs(FC[2]), 0.75 * k * move * T, 1e-12 * k * T)
            << move;
        for (int g = 1; g <= 2; ++g) EXPECT_DOUBLE_EQ(c.rc->wk.PCAP(g), k * move) << move;
    }
}

TEST(PassiveCapOnInputCurvesPlane, EachStateTakesItsOwnMovement) {
    test::CapCase c{2};
    c.linear_soil();
    RunContext& r = c.ctx();
    const double k = 50.0;
    linear_input_curves(r, c.L, k);
    for (int g = 1; g <= 2; ++g) {
        c.pile2(g, 0.0, 40.0 * g);
        r.wk.GPYC(g) = 1;
    }
    for (double v : {0.01, -0.05, 0.01}) {
        const double U[3] = {0.002, v, 1e-4};
        double F[3];
        int st = 0;
        FVEC2D(r, U, F, st, PilePass::HeadForces, HeadWarnings::Off);
        ASSERT_EQ(st, 0);
        for (int g = 1; g <= 2; ++g) EXPECT_DOUBLE_EQ(r.wk.PCAP(g), k * std::fabs(v)) << v;
    }
}

}  // namespace
}  // namespace tolve
