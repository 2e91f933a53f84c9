// The plane beam-column against closed forms of long piles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/sink.h"
#include "frame/noderows.h"
#include "pile/llp.h"
#include "pile/pile_fixture.h"
#include "pile/piledivs.h"
#include "support/rows.h"
#include "support/spare_routines.h"

namespace tolve {
namespace {

constexpr double kPi = 3.141592653589793;

struct Out {
    double Vh = 0, Mh = 0;
    int st = 0, kfail = 0;
};

// A pile on elastic subgrade, by default long (beta L = 8, n = 200) with a
// constant modulus Es = k b and the ground line a little above the head
// (at z < 1e-6 the criteria give no modulus).
struct LongPile : ::testing::Test {
    std::unique_ptr<RunContext> rc = test::pile_context();
    std::unique_ptr<PileWork> w = std::make_unique<PileWork>();
    PileBuffer buf;
    Sink sink{buf};
    RowVec uax, nax;
    const int g = 1;
    double EI = 1e10, beta = 0.01, b = 10, L = 800;
    int n = 200;
    double h = L / n;
    double Es = 4 * EI * std::pow(beta, 4);
    double T3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    PilePass pass = PilePass::HeadForces;  // the pass the calls ask for

    // one call of the solver, its head forces into o
    void llp(Out& o, double yt, double th, double P, double uh) {
        const PlaneHeadForces f =
            LLP2D(*rc, test::Rows(*rc, g), *w, sink, o.kfail, o.st, pass,
                  {.g = g, .yt = yt, .theta = th, .Ph = P, .uh = uh, .T = T3, .uax = uax, .nax = nax});
        o.Vh = f.Vh;
        o.Mh = f.Mh;
    }

    void SetUp() override {
        rc->inp.c.IDIM = 2;
        test::soil_layer(rc->soil, 12, -1e-3, L + 10, {1e-3, 0, 0, Es / b}, {1e-3, 0, 0, Es / b});
        test::pile_type_uniform(rc->soil, 1, L, n, b, EI, EI);
        test::pile_group(rc->wk, g, 1, 0.0, -1e-3, 1, 0.0);
        test::pile_case(rc->ctl.cc, 1e-6, 100);
    }
    // soft clay instead of the elastic subgrade
    void soft_clay() {
        rc->soil.SLCNT = 0;
        test::soil_layer(rc->soil, 1, -1e-3, L + 10, {0.0637, 3.5, 0, 0, 0.01},
                         {0.0637, 7.0, 0, 0, 0.01});
    }
    Out solve(double yt, double th, double P = 0, double tolrel = 1e-6) {
        Out o;
        rc->ctl.cc.TOLPIL = tolrel * std::max(std::fabs(yt), 1e-3);
        PILEDIV2D(*rc, tolve::test::Rows(*rc, g), sink, g, o.st);
        llp(o, yt, th, P, 0.0);
        return o;
    }
    // the stored profiles of the result pass
    double rec(int r, int q) const { return rc->wk.NDCUR(g, r, q); }
    // moment equilibrium of the scheme about the head: h sum w (ps - Q) x
    // (and the sum of the magnitudes of its terms, the scale of its rounding)
    double moment_of_reaction(double* scale = nullptr) const {
        double s = 0, a = 0;
        for (int r = 4; r <= n + 4; ++r) {
            const double wr = (r == 4 || r == n + 4) ? 0.5 : 1.0;
            s += wr * (w->ps[0](r) - w->w[0](r)) * (r - 4) * h;
            a += std::fabs(wr * (w->ps[0](r) - w->w[0](r)) * (r - 4) * h);
        }
        if (scale) *scale = h * a;
        return h * s;
    }
    int max_moment_row() const {
        int rmax = 4;
        for (int r = 4; r <= n + 4; ++r)
            if (std::fabs(rec(r, 9)) > std::fabs(rec(rmax, 9))) rmax = r;
        return rmax;
    }
};

#define EXPECT_REL(a, b, tol) EXPECT_NEAR(a, b, (tol) * std::fabs(b))

TEST_F(LongPile, FreeHeadConstantModulus) {
    const double yt = 0.5;
    pass = PilePass::Results;
    const Out o = solve(yt, 0.0);
    ASSERT_EQ(o.st, 0);
    ASSERT_EQ(o.kfail, 0);
    EXPECT_REL(o.Vh, Es * yt / (2 * beta), 5e-3);
    EXPECT_NEAR(o.Mh, 0.0, 1e-9 * o.Vh / beta);
    EXPECT_REL(rec(4, 26), -beta * yt, 5e-3);
    EXPECT_EQ(rec(4, 2), yt);
    const int rmax = max_moment_row();
    EXPECT_REL(std::fabs(rec(rmax, 9)), 0.3224 * o.Vh / beta, 5e-3);
    EXPECT_LE(std::fabs((rmax - 4) * h - kPi / (4 * beta)), h);
}

TEST_F(LongPile, FixedHeadPrescribedSlopeAndSpring) {
    const double yt = 0.5, b3 = std::pow(beta, 3), b2 = beta * beta;
    rc->wk.GCONN(g) = 2;
    Out o = solve(yt, 0.0);
    EXPECT_REL(o.Vh, 4 * EI * b3 * yt, 5e-3);
    EXPECT_REL(o.Mh, o.Vh / (2 * beta), 5e-3);  // M = -EI y'' at the head
    const double th = 1e-3;
    o = solve(0.0, th);
    EXPECT_REL(o.Vh, 2 * EI * b2 * th, 5e-3);
    EXPECT_REL(o.Mh, 2 * EI * beta * th, 5e-3);

    // rotational spring k = 2 EI beta: Vh = 3 EI beta^3 yt, Mh = EI beta^2 yt;
    // in general Vh / yt = 4 EI beta^3 (EI beta + k) / (2 EI beta + k)
    rc->wk.GCONN(g) = 3;
    pass = PilePass::Results;
    for (double k : {2 * EI * beta, 0.7 * EI * beta}) {
        rc->wk.GSPRZ(g) = k;
        o = solve(yt, 0.0);
        EXPECT_REL(o.Vh, 4 * EI * b3 * yt * (EI * beta + k) / (2 * EI * beta + k), 5e-3);
        if (k == 2 * EI * beta) {
            EXPECT_REL(o.Mh, EI * b2 * yt, 5e-3);
        }
        EXPECT_NEAR(o.Mh, -k * (rec(4, 26) - 0.0), 1e-9 * std::fabs(o.Mh));
        o = solve(yt, 2e-3);  // with a prescribed rotation: Mh = -k (S - theta)
        EXPECT_NEAR(o.Mh, -k * (rec(4, 26) - 2e-3), 1e-9 * std::fabs(o.Mh));
    }
    // a spring of zero is the moment-free head
    rc->wk.GSPRZ(g) = 0.0;
    const Out s = solve(yt, 0.0);
    rc->wk.GCONN(g) = 1;
    const Out f = solve(yt, 0.0);
    EXPECT_EQ(s.Vh, f.Vh);
    EXPECT_EQ(s.Mh, f.Mh);
}

TEST_F(LongPile, AxialLoadSecondOrder) {
    const double yt = 0.5;
    for (double p : {0.3, -0.5}) {
        const double P = p * 2 * std::sqrt(EI * Es);
        rc->wk.GCONN(g) = 1;
        Out o = solve(yt, 0.0, P);
        EXPECT_REL(o.Vh / yt, Es * (1 - 2 * p) / (2 * beta * std::sqrt(1 - p)), 5e-3) << p;
        rc->wk.GCONN(g) = 2;
        o = solve(yt, 0.0, P);
        EXPECT_REL(o.Vh / yt, Es * std::sqrt(1 - p) / beta, 5e-3) << p;
    }
}

TEST_F(LongPile, HeadMomentIsTheMomentOfTheNetReaction) {
    // exact for the scheme with P = 0, whatever the soil, head or load
    rc->wk.NDLNOD(g) = 2;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) soft_clay();
        for (int conn : {1, 2, 3}) {
            rc->wk.GCONN(g) = conn;
            rc->wk.GSPRZ(g) = 1.3 * EI * beta;
            for (double load : {0.0, 25.0}) {
                rc->wk.DLDEP(g, 1) = 0, rc->wk.DLDEP(g, 2) = 300;
                rc->wk.DLVALY(g, 1) = load, rc->wk.DLVALY(g, 2) = -load;
                const Out o = solve(0.3, 1e-3);
                ASSERT_EQ(o.st, 0);
                ASSERT_EQ(o.kfail, 0);
                double scale;
                const double m = moment_of_reaction(&scale);
                EXPECT_NEAR(m, o.Mh, 1e-9 * std::max(std::fabs(o.Mh), scale))
                    << pass << " " << conn << " " << load;
            }
        }
    }
}

// Es = nh z from the ground line at the head, T = (EI / nh)^(1/5).
TEST_F(LongPile, ModulusGrowingWithDepth) {
    const double nh = 1.0, T = std::pow(EI / nh, 0.2);  // T = 100
    for (double len : {5 * T, 10 * T}) {
        L = len;
        h = L / n;
        rc->soil.SLCNT = 0;
        const double kb = nh / b * (L + 10);
        test::soil_layer(rc->soil, 12, 0.0, L + 10, {1e-3, 0, 0, 0}, {1e-3, 0, 0, kb});
        test::pile_type_uniform(rc->soil, 1, L, n, b, EI, EI);
        test::pile_group(rc->wk, g, 1, 0.0, 0.0, 1, 0.0);
        pass = PilePass::Results;
        const double yt = 0.5;
        Out o = solve(yt, 0.0);
        const double v = o.Vh;
        EXPECT_REL(yt, 2.435 * v * T * T * T / EI, 5e-3) << len;
        EXPECT_REL(rec(4, 26), -1.623 * v * T * T / EI, 5e-3) << len;
        const int rmax = max_moment_row();
        EXPECT_REL(std::fabs(rec(rmax, 9)), 0.772 * v * T, 5e-3) << len;
        EXPECT_NEAR((rmax - 4) * h, 1.32 * T, h + 0.01 * T) << len;

        rc->wk.GCONN(g) = 2;
        o = solve(yt, 0.0);
        EXPECT_REL(yt, 0.93 * o.Vh * T * T * T / EI, 5e-3) << len;
        EXPECT_REL(std::fabs(o.Mh), 0.93 * o.Vh * T, 5e-3) << len;
        rc->wk.GCONN(g) = 1;
    }
}

TEST_F(LongPile, PlasticHingeAtAFixedHead) {
    // limit form: EI until Mn, then Mn / phi; the hinge forms at the head
    rc->inp.c.ICTRL9 = 1;
    rc->wk.GCONN(g) = 2;
    const double yt = 0.5;
    for (auto [f, reuse] : {std::pair{0.3, 0}, {0.5, 0}, {0.8, 0}, {0.5, 1}}) {
        rc->ctl.cc.KEIPRV = reuse;  // the update at the start of each iteration, or after each solve
        const double Mn = f * 2 * EI * beta * beta * yt;
        auto& so = rc->soil;
        so.MCFLG(1, 1) = 1;
        so.PHIZT(1, 1) = so.PHIZB(1, 1) = Mn / EI;
        so.MNZT(1, 1) = so.MNZB(1, 1) = Mn;
        EIMEMOCLR(rc->pile);  // the section table changed
        pass = PilePass::Results;
        const Out o = solve(yt, 0.0, 0.0);
        ASSERT_EQ(o.kfail, 0) << f;
        EXPECT_REL(std::fabs(o.Mh), Mn, 1e-3) << f;
        EXPECT_REL(o.Vh, 2 * EI * std::pow(beta, 3) * yt + beta * Mn, 5e-3) << f;
        EXPECT_EQ(rec(4, 28), 1.0) << f;
        for (int r = 5; r <= n + 4; ++r) ASSERT_EQ(rec(r, 28), 0.0) << f << " " << r;
    }
}

// A pile on user moment-curvature curves solved under one axial force,
// another and the first again, as the cap's iterations hand them, keeps
// its words between the solves: each solve must give what a solve with
// every word formed afresh gives, bit for bit.
TEST_F(LongPile, KeptRigidityWordsFollowTheAxialForce) {
    rc->inp.c.ICTRL9 = 1;
    rc->ctl.cc.KEIPRV = 1;
    rc->wk.GCONN(g) = 2;
    rc->soil.EIXZ(1, 1) = 1;
    auto& ps = rc->echo;
    const double cu[4] = {0, 5e-5, 2e-4, 1e-3};
    const double mo[2][4] = {{0, 4e5, 8e5, 1e6}, {0, 5e5, 1e6, 1.3e6}};
    ps.MCNCRV(1) = 2;
    for (int c = 1; c <= 2; ++c) {
        ps.MCLOAD(1, c) = c == 1 ? 0.0 : 1e5;
        ps.MCNPT(1, c) = 4;
        for (int j = 1; j <= 4; ++j) ps.MCCURV(1, c, j) = cu[j - 1], ps.MCMOM(1, c, j) = mo[c - 1][j - 1];
    }
    const double forces[] = {2e4, 8e4, 2e4, 3e5, 8e4};
    Out kept[5];
    for (int k = 0; k < 5; ++k) kept[k] = solve(0.5, 0.0, forces[k]);
    for (int k = 0; k < 5; ++k) {
        EIMEMOCLR(rc->pile);
        const Out fresh = solve(0.5, 0.0, forces[k]);
        ASSERT_EQ(kept[k].kfail, 0) << forces[k];
        EXPECT_EQ(kept[k].Vh, fresh.Vh) << forces[k];
        EXPECT_EQ(kept[k].Mh, fresh.Mh) << forces[k];
    }
    // the forces give different piles
    EXPECT_GT(std::fabs(kept[1].Mh - kept[0].Mh), 1e-3 * std::fabs(kept[0].Mh));
}

TEST_F(LongPile, NoClosureAndFailuresLeaveZeroOutputs) {
    const std::string line =
        "\n\n     ** WARNING **  NO CLOSURE OF A LLP AFTER     1  ITERATIONS          PILE GROUP    1\n";
    rc->ctl.cc.MAXITP = 1;
    Out o;
    o.Vh = o.Mh = 99;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, g), sink, g, o.st);
    rc->ctl.cc.TOLPIL = 0.0;
    llp(o, 0.5, 0.0, 0.0, 0.0);
    EXPECT_EQ(o.kfail, 1);
    EXPECT_EQ(o.st, 0);
    EXPECT_EQ(o.Vh, 0.0);
    EXPECT_EQ(o.Mh, 0.0);
    // while the cap iterates, a pile that does not close fails the attempt
    // at its load step: on the results report a line above says so
    const std::string attempt =
        "\n\n     THE PILE WARNING BELOW IS OF AN ATTEMPT AT A LOAD STEP, WHICH WAS NOT ACCEPTED\n";
    EXPECT_EQ(std::string(buf.unit(kResults).memory_bytes()), attempt + line);
    EXPECT_EQ(std::string(buf.unit(kLog).memory_bytes()), line);
    // in the results pass it is of the state reported: the line alone
    buf.clear();
    pass = PilePass::Results;
    llp(o, 0.5, 0.0, 0.0, 0.0);
    EXPECT_EQ(std::string(buf.unit(kResults).memory_bytes()), line);
    pass = PilePass::HeadForces;

    // in a flexibility-estimation analysis (the cap's loops build the
    // piles' sinks unreported) the report does not get the line
    buf.clear();
    rc->ctl.cc.ANMODE = 3;
    sink = Sink(buf, false);
    llp(o, 0.5, 0.0, 0.0, 0.0);
    EXPECT_TRUE(buf.unit(kResults).memory_bytes().empty());
    EXPECT_EQ(std::string(buf.unit(kLog).memory_bytes()), line);
    rc->ctl.cc.ANMODE = 0;
    sink = Sink(buf);

    // a tolerance of 0 never closes, whatever the limit
    rc->ctl.cc.MAXITP = 7;
    o.kfail = 0;
    llp(o, 0.5, 0.0, 0.0, 0.0);
    EXPECT_EQ(o.kfail, 1);

    // deflections that are no longer finite never close: the solve ends at
    // the first of them, not at the limit, and says after how many and why
    // (the line at the limit, above, says no more than the count)
    const std::string ran_away =
        "\n\n     ** WARNING **  NO CLOSURE OF A LLP AFTER     1  ITERATIONS: DEFLECTIONS RAN AWAY     "
        "PILE GROUP    1\n";
    for (double yt : {std::nan(""), HUGE_VAL}) {
        buf.clear();
        rc->ctl.cc.MAXITP = 100;
        rc->ctl.cc.TOLPIL = 1e-7;
        o.kfail = 0;
        o.Vh = o.Mh = 99;
        llp(o, yt, 0.0, 0.0, 0.0);
        EXPECT_EQ(o.kfail, 1) << yt;
        EXPECT_EQ(o.st, 0) << yt;
        EXPECT_EQ(o.Vh, 0.0) << yt;
        EXPECT_EQ(o.Mh, 0.0) << yt;
        EXPECT_EQ(std::string(buf.unit(kResults).memory_bytes()), attempt + ran_away) << yt;
        EXPECT_EQ(std::string(buf.unit(kLog).memory_bytes()), ran_away) << yt;
    }

    // a nonzero status on entry (a failed discretisation): outputs 0 at once
    buf.clear();
    rc->ctl.cc.MAXITP = 100;
    rc->ctl.cc.TOLPIL = 1e-7;
    o.Vh = o.Mh = 99;
    o.st = 13;
    o.kfail = 0;
    llp(o, 0.5, 0.0, 0.0, 0.0);
    EXPECT_EQ(o.Vh, 0.0);
    EXPECT_EQ(o.Mh, 0.0);
    EXPECT_EQ(o.st, 13);
    EXPECT_EQ(o.kfail, 0);
    EXPECT_TRUE(buf.empty());

    // a soil-criterion failure: the status travels back, outputs 0
    rc->soil.SLTYPE(1) = 9;  // weak rock without strength: status 21
    for (int i = 1; i <= rc->soil.SLNPT; ++i) rc->soil.SLC(i) = 0.0;
    o.st = 0;
    o.Vh = o.Mh = 99;
    llp(o, 0.5, 0.0, 0.0, 0.0);
    EXPECT_EQ(o.st, 21);
    EXPECT_EQ(o.Vh, 0.0);
    EXPECT_EQ(o.Mh, 0.0);
}

TEST_F(LongPile, ZeroHeadDeflectionAndEquivalentStiffnessPass) {
    Out o = solve(0.0, 0.0);
    EXPECT_EQ(o.Vh, 0.0);
    EXPECT_EQ(o.Mh, 0.0);
    EXPECT_EQ(o.kfail, 0);

    pass = PilePass::EquivalentStiffness;
    const double yt = 0.4, uh = 0.02, P = 1500;
    o.st = 0;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, g), sink, g, o.st);
    llp(o, yt, 0.0, P, uh);
    EXPECT_EQ(rc->wk.PTEQK(g, 1), P);
    EXPECT_EQ(rc->wk.PTEQK(g, 2), P / uh);
    EXPECT_EQ(rc->wk.PTEQK(g, 3), h);
    EXPECT_EQ(rc->wk.NDEQK(g, 3, 1), 2 * h);
    EXPECT_NEAR(rc->wk.NDEQK(g, 3, 2), Es, 1e-9 * Es);  // p / y of the linear soil
    EXPECT_NEAR(rc->wk.NDEQK(g, n + 1, 2), Es, 1e-9 * Es);
}

// The pile's three numberings meet: the p-y evaluation writes the moduli
// by node through a node view of the solver's rows, the solver reads them
// by row, and the equivalent-stiffness pass files them by node again.  With
// the ground 10.5 increments below the head, nodes 1 to 11 have no soil
// and node 12 (row node_row(12)) is the first with the modulus; one
// position off anywhere on the way shifts that edge.  The head row of the
// filed deflection is the prescribed head deflection, and no row below
// the tip is filed.
TEST_F(LongPile, NodesAndRowsMeetAtTheGroundAndTheHead) {
    rc->wk.GGRND(g) = 10.5 * h;
    Out o;
    pass = PilePass::EquivalentStiffness;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, g), sink, g, o.st);
    llp(o, 0.4, 0.0, 0.0, 0.02);
    ASSERT_EQ(o.st, 0);
    ASSERT_EQ(o.kfail, 0);
    for (int k : {1, 6, 11}) EXPECT_EQ(rc->wk.NDEQK(g, k, 2), 0.0) << "node " << k;
    for (int k : {12, 13, n + 1}) EXPECT_NEAR(rc->wk.NDEQK(g, k, 2), Es, 1e-9 * Es) << "node " << k;
    EXPECT_EQ(w->es(node_row(11)), 0.0);
    EXPECT_EQ(w->es(node_row(12)), rc->wk.NDEQK(g, 12, 2));

    pass = PilePass::Results;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, g), sink, g, o.st);
    llp(o, 0.4, 0.0, 0.0, 0.02);
    ASSERT_EQ(o.st, 0);
    EXPECT_EQ(rec(kHeadRow, 2), 0.4);
    EXPECT_EQ(rec(node_row(1), 2), 0.4);
    EXPECT_NE(rec(tip_row(n), 2), 0.0);
    EXPECT_EQ(rec(tip_row(n) + 1, 2), 0.0);
    // soil reaction by row: none above the ground
    EXPECT_EQ(rec(node_row(11), 15), 0.0);
    EXPECT_NE(rec(node_row(12), 15), 0.0);
}

TEST_F(LongPile, ResultPassStoresTopAndProfiles) {
    pass = PilePass::Results;
    rc->wk.GBATR(g) = 0.2;
    const double c = std::cos(0.2), s = std::sin(0.2);
    double T[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    std::copy(T, T + 9, T3);
    const double yt = 0.3, th = 1e-3, uh = 0.05, P = 2000;
    Out o;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, g), sink, g, o.st);
    rc->ctl.cc.TOLPIL = 1e-7;
    llp(o, yt, th, P, uh);
    auto& wk = rc->wk;
    EXPECT_EQ(wk.PTCUR1(g, 1), uh * c - yt * s);
    EXPECT_EQ(wk.PTCUR1(g, 2), uh * s + yt * c);
    EXPECT_EQ(wk.PTCUR1(g, 3), th);
    EXPECT_DOUBLE_EQ(wk.PTCUR1(g, 4), c * P - s * o.Vh);
    EXPECT_DOUBLE_EQ(wk.PTCUR1(g, 5), s * P + c * o.Vh);
    EXPECT_EQ(wk.PTCUR1(g, 6), o.Mh);
    EXPECT_EQ(wk.PTCUR2(g, 4), P);
    EXPECT_EQ(wk.PTCUR2(g, 5), o.Vh);
    EXPECT_EQ(wk.PTCUR2(g, 7), wk.PTCUR1(g, 7));
    // stored moment +EI y'', the returned one -EI y''
    EXPECT_EQ(rec(4, 9), -o.Mh);
    EXPECT_EQ(rec(10, 18), P);
    EXPECT_EQ(rec(10, 1), 0.0);
    EXPECT_DOUBLE_EQ(rec(10, 5), -rec(10, 2) * s);
    EXPECT_DOUBLE_EQ(rec(10, 6), rec(10, 2) * c);
    EXPECT_EQ(rec(10, 24), 0.0);  // load cases store no demand ratios
    EXPECT_EQ(rec(10, 20), EI);
    // stress: |M| D / (2 I) + |P| / A
    EXPECT_DOUBLE_EQ(rec(10, 19), std::fabs(rec(10, 9)) * b / (2 * EI) + P / (b * b));
    for (int q : {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23, 27, 29}) EXPECT_EQ(rec(10, q), 0.0);
}

TEST_F(LongPile, SoilMovingWithThePile) {
    // soil moving uniformly by s, head pushed by s, moment-free head: the
    // pile moves with the soil, no net reaction
    const double sm = 0.2;
    rc->wk.NSMNOD(g) = 2;
    rc->wk.SMDEP(g, 1) = 0, rc->wk.SMDEP(g, 2) = L;
    rc->wk.SMVALY(g, 1) = rc->wk.SMVALY(g, 2) = sm;
    pass = PilePass::Results;
    const Out o = solve(sm, 0.0);
    ASSERT_EQ(o.kfail, 0);
    EXPECT_NEAR(o.Vh, 0.0, 1e-6 * Es * sm / beta);
    EXPECT_NEAR(o.Mh, 0.0, 1e-6 * Es * sm / (beta * beta));
    for (int r = 4; r <= n + 4; r += 20) {
        EXPECT_NEAR(rec(r, 2), sm, 1e-6 * sm) << r;
        EXPECT_NEAR(rec(r, 15), 0.0, 1e-6 * Es * sm) << r;  // the reaction on the relative deflection
        EXPECT_EQ(rec(r, 22), 0.0) << r;                     // no distributed load stored
    }
    // the pile held at the head while the soil moves: the soil pushes it
    const Out held = solve(0.0, 0.0);
    EXPECT_LT(held.Vh, 0.0);
}

TEST_F(LongPile, DegenerateSectionsGiveFiniteResults) {
    // no area and no inertia: the stress terms are 0, not a division by 0
    auto& so = rc->soil;
    for (int e = 1; e <= 2; ++e) (e == 1 ? so.AREAT : so.AREAB)(1, 1) = (e == 1 ? so.IZT : so.IZB)(1, 1) = 0.0;
    pass = PilePass::Results;
    const Out o = solve(0.5, 0.0, 1e5);
    ASSERT_EQ(o.kfail, 0);
    for (int r = 4; r <= n + 4; ++r) ASSERT_EQ(rec(r, 19), 0.0) << r;
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

// A whole-pile user set whose curves are the straight line Es y gives the
// elastic subgrade's answer; a set that stops above the tip ends the pile
// with failure code 5.
TEST_F(LongPile, WholePileUserCurves) {
    const Out ref = solve(0.5, 0.0);
    ASSERT_EQ(ref.kfail, 0);
    rc->wk.GPYC(g) = 1;
    rc->inp.c.KPYIN = 1;
    SoilState& s = rc->soil;
    s.PYSETW = 1;
    s.PYNCW(1) = 2;
    for (int c = 1; c <= 2; ++c) {
        s.PYYW(1, c, 0) = c == 1 ? 0.0 : L + 10;
        s.PYNPW(1, c) = 2;
        s.PYYW(1, c, 1) = 0, s.PYPW(1, c, 1) = 0;
        s.PYYW(1, c, 2) = 100, s.PYPW(1, c, 2) = Es * 100;
    }
    const Out user = solve(0.5, 0.0);
    EXPECT_EQ(user.st, 0);
    EXPECT_EQ(user.kfail, 0);
    EXPECT_REL(user.Vh, ref.Vh, 1e-9);
    EXPECT_REL(user.Mh, ref.Mh, 1e-9);
    s.PYYW(1, 2, 0) = L / 2;
    const Out cut = solve(0.5, 0.0);
    EXPECT_EQ(cut.kfail, 5);
    EXPECT_NE(std::string(buf.unit(kResults).memory_bytes()).find("P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE"),
              std::string::npos);
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

// Whole-pile user curves are not evaluated before the first solve: it takes
// the distance below the head as the modulus, Es = z.  With nh = 1 that is
// the pile of a modulus growing with depth (T = (EI / nh)^(1/5)), so the
// first solve alone, stopped by an iteration limit of 1, is that pile's
// answer: the elastic subgrade's pile growing the same way, and the long
// free-head pile's slope -1.623 / 2.435 yt / T.  A start from the curves
// themselves (at the straight line, or at zero deflection) gives the stiff
// constant modulus of the set instead.
TEST_F(LongPile, WholePileUserCurvesStartFromTheDistanceBelowTheHead) {
    const double T = std::pow(EI, 0.2), yt = 0.5;
    rc->soil.SLCNT = 0;
    test::soil_layer(rc->soil, 12, 0.0, L + 10, {1e-3, 0, 0, 0}, {1e-3, 0, 0, (L + 10) / b});
    test::pile_group(rc->wk, g, 1, 0.0, 0.0, 1, 0.0);
    const Out ref = solve(yt, 0.0, 0.0, 1e-9);
    ASSERT_EQ(ref.kfail, 0);
    RowVec yref = w->y[0];

    rc->wk.GPYC(g) = 1;
    rc->inp.c.KPYIN = 1;
    SoilState& s = rc->soil;
    s.PYSETW = 1;
    s.PYNCW(1) = 2;
    for (int c = 1; c <= 2; ++c) {  // a straight line far stiffer than the start
        s.PYYW(1, c, 0) = c == 1 ? 0.0 : L + 10;
        s.PYNPW(1, c) = 2;
        s.PYYW(1, c, 1) = 0, s.PYPW(1, c, 1) = 0;
        s.PYYW(1, c, 2) = 100, s.PYPW(1, c, 2) = Es * 100;
    }
    for (int conn : {1, 2}) {
        SCOPED_TRACE(conn);
        rc->wk.GCONN(g) = conn;
        rc->ctl.cc.MAXITP = 1;
        const Out first = solve(yt, 0.0);
        EXPECT_EQ(first.kfail, 1);  // stopped after the first solve
        for (int r = 4; r <= n + 4; ++r) ASSERT_EQ(w->es(r), (r - 4) * h) << r;
        if (conn == 1) {
            for (int r = 4; r <= n + 4; ++r)
                ASSERT_NEAR(w->y[0](r), yref(r), 1e-9 * yt) << r;
            const double slope = (w->y[0](5) - w->y[0](3)) / (2 * h);
            EXPECT_REL(slope, -1.623 / 2.435 * yt / T, 5e-3);
        }
        // the iteration goes on to the answer of the set's own modulus
        rc->ctl.cc.MAXITP = 100;
        const Out user = solve(yt, 0.0, 0.0, 1e-9);
        ASSERT_EQ(user.kfail, 0);
        for (int r = 4; r <= n + 4; ++r) ASSERT_NEAR(w->es(r), Es, 1e-12 * Es) << r;
    }
}

}  // namespace
}  // namespace tolve
