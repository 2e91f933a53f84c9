// Distributed loads and soil movements at the pile nodes, their origin load,
// the TABLE J2 scaling and the saved copies, against hand integration and
// the pile transformation.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "cap/piletran.h"
#include "control/ctl_fixture.h"
#include "input/nodeload.h"

namespace tolve {
namespace {

using test::CtlCase;
using test::kPi;

struct NodeLoad : ::testing::Test {
    CtlCase c{3};
    RunContext& rc = c.ctx();
    InputData& d = c.inp();
    WorkArrays& w = c.wk();

    /// n groups of pile type 1 (length len, n increments), vertical in 3D.
    void piles(int n, double len = 120.0, int inc = 12) {
        c.groups(n);
        c.pile_type(1, len, inc);
        for (int p = 1; p <= n; ++p) {
            w.GPROP(p) = 1;
            w.GBETA(p) = kPi / 2;
        }
    }
    /// The value an end node (head or tip) takes from a straight load of q0
    /// at the node and q1 at its neighbour: the load of its half of the
    /// increment, shared along a straight line, over its half-increment reach.
    static double end_node(double q0, double q1) { return (2.0 * q0 + q1) / 3.0; }
    std::set<int> loaded(const IArr1& nnod) const {
        std::set<int> s;
        for (int p = 1; p <= d.NGRP; ++p)
            if (nnod(p) > 0) s.insert(p);
        return s;
    }
};

TEST_F(NodeLoad, PileWalksOfAnEntry) {
    piles(10);
    c.load_case(1);
    c.dl_set(1, {{0, 1}, {120, 1}});
    c.sm_set(1, {{0, 1}, {120, 1}});
    struct Row {
        int ini, end, inc;
        std::set<int> want;
    };
    const Row rows[] = {
        {3, 0, 0, {3}},          // END 0: INI alone
        {5, 2, 0, {2, 5}},       // INC 0: the two ends
        {2, 5, 0, {2, 5}},       // swapped ends load the same piles
        {4, 4, 0, {4}},          // equal ends
        {2, 8, 3, {2, 5, 8}},    // a step
        {8, 2, 3, {2, 5, 8}},    // the same from the other end
        {3, 7, -1, {1, 2, 3}},   // a negative step walks down from lo to pile 1
        {0, 3, 1, {}},           // a lower pile of 0 ends the entry at once
        {-2, 3, 1, {}},
    };
    for (const Row& r : rows) {
        d.NDLENT(1) = d.NSMENT(1) = 0;
        c.dl_entry(1, 0, r.ini, r.end, r.inc, 1, 1.0);
        c.sm_entry(1, 1, r.ini, r.end, r.inc, 1, 1.0);
        DLOADLC(rc, 1);
        SMOVLC(rc, 1);
        EXPECT_EQ(loaded(w.NDLNOD), r.want) << r.ini << " " << r.end << " " << r.inc;
        EXPECT_EQ(loaded(w.NSMNOD), r.want) << r.ini << " " << r.end << " " << r.inc;
        for (int p : r.want) EXPECT_EQ(w.NDLNOD(p), 13);
    }
    // two entries on one pile add row by row
    d.NDLENT(1) = 0;
    c.dl_entry(1, 0, 4, 0, 0, 1, 2.0);
    c.dl_entry(1, 0, 4, 0, 0, 1, 3.0);
    DLOADLC(rc, 1);
    EXPECT_DOUBLE_EQ(w.DLVALY(4, 7), 5.0);
}

TEST_F(NodeLoad, ProfileOfASet) {
    const double e = 1e-8;  // a little above half the single-precision tolerance
    c.dl_set(1, {{0, 10}, {50, 20}, {100, 30}});
    c.dl_set(2, {{100, 5}, {0, 7}});  // descending depths
    c.dl_set(3, {{0, 4}});            // one point
    struct Row {
        int s;
        double z, want;
    };
    const Row rows[] = {
        {1, 50, 20},         {1, 25, 15},         {1, 75, 25},  {1, 0.5 * e, 10},
        {1, 100 + 0.5 * e, 30}, {1, -2 * e, 0},   {1, 100 + 2 * e, 0},
        {2, 100, 5},         {2, 0, 7},           {2, 50, 0},   {3, 0, 0},
        {0, 50, 0},          {-1, 50, 0},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(set_profile(w.SETDL, w.SETDLN, r.s, r.z), r.want) << r.s << " " << r.z;
}

TEST_F(NodeLoad, RowsAtTheNodesDistancesAndTheTipTolerance) {
    piles(1, 1.0, 10);
    c.load_case(1);
    // the rows lie at the nodes' own distances, (k - 1) h, as the pile's
    // division puts its nodes; the sum of ten increments of 0.1 falls
    // short of the tip's 1.0
    double z = 0.0;
    for (int k = 1; k <= 10; ++k) z += 0.1;
    ASSERT_NE(z, 1.0);
    c.dl_set(1, {{0, 1}, {1.0 - 0.5e-8, 3}});  // last point within 1.0E-8 of the tip row
    c.dl_set(2, {{0, 1}, {z - 3e-8, 3}});      // last point just outside
    c.dl_entry(1, 0, 1, 0, 0, 1, 1.0);
    DLOADLC(rc, 1);
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(w.DLDEP(1, k), (k - 1) * 0.1) << k;  // bit for bit
    EXPECT_EQ(w.DLDEP(1, 11), 1.0);
    // a load ending a hair before the tip row gives the tip the load of its
    // reach, not the value at a point: the same whether the set's last depth
    // is taken as the tip or falls just short of it
    const double tip = end_node(3.0, 1.0 + 2.0 * 0.9);
    EXPECT_NEAR(w.DLVALY(1, 11), tip, 1e-5);  // the missing sliver only
    d.DLENT(1, 1, 6) = 2;
    DLOADLC(rc, 1);
    EXPECT_NEAR(w.DLVALY(1, 11), tip, 1e-5);  // the missing sliver only
    EXPECT_NEAR(w.DLVALY(1, 10), 1 + 2 * 0.9 / (z - 3e-8), 1e-12);
    // a soil movement is read at the node: within 1.0E-8 of the set's end or not
    c.sm_set(1, {{0, 1}, {1.0 - 0.5e-8, 3}});
    c.sm_set(2, {{0, 1}, {z - 3e-8, 3}});
    c.sm_entry(1, 1, 1, 0, 0, 1, 1.0);
    SMOVLC(rc, 1);
    EXPECT_DOUBLE_EQ(w.SMVALY(1, 11), 3.0);
    d.SMENT(1, 1, 6) = 2;
    SMOVLC(rc, 1);
    EXPECT_EQ(w.SMVALY(1, 11), 0.0);
}

TEST_F(NodeLoad, ASetActsWithItsResultantAtItsPointWhateverTheIncrement) {
    // An 80 ft pile (960 in), battered in the plane, under global sets: the
    // node loads over their reaches (half an increment at the head and the
    // tip) sum to each set's resultant and their moment about the head to
    // the set's, and the axial part brought to the head is the resultant's.
    rc.inp.c.IDIM = 2;
    const double b = 12.0 * kPi / 180.0;
    using Pts = std::initializer_list<std::pair<double, double>>;
    const Pts sets[] = {
        {{0, 50}, {192, 50}},                          // 50 lb/in from 0 to 16 ft
        {{0, 10}, {240, 60}},                          // 10 to 60 lb/in from 0 to 20 ft
        {{0, 50}, {9.6, 50}},                          // one increment of 100
        {{100, 0}, {100, 20}, {500, 40}, {700, -10}},  // a step, a bend, ends between nodes
        {{900, 30}, {1100, 30}},                       // reaching past the tip
    };
    for (int inc : {100, 200, 37, 7}) {
        for (const Pts& pts : sets) {
            d.NDLENT(1) = 0;
            piles(1, 960.0, inc);
            w.GBATR(1) = b;
            c.load_case(1);
            d.LCKIND(1, 7) = 1;
            c.dl_set(1, pts);
            c.dl_entry(1, 1, 1, 0, 0, 1, 1.0);
            DLOADLC(rc, 1);
            double R = 0.0, M = 0.0;  // by hand, over the pile's length
            for (auto p = pts.begin(); p + 1 != pts.end(); ++p) {
                const double d0 = p->first, q0 = p->second;
                const double d1 = std::min((p + 1)->first, 960.0);
                const double q1 = q0 + ((p + 1)->second - q0) * (d1 - d0) / ((p + 1)->first - d0);
                if (d1 <= d0) continue;
                R += (d1 - d0) * (q0 + q1) / 2.0;
                M += (d1 - d0) / 6.0 * (q0 * (2 * d0 + d1) + q1 * (d0 + 2 * d1));
            }
            const double h = 960.0 / inc;
            double F = 0.0, Fz = 0.0;
            for (int k = 1; k <= inc + 1; ++k) {
                const double reach = k == 1 || k == inc + 1 ? h / 2 : h;
                const double f = w.DLVALY(1, k) / std::cos(b) * reach;
                F += f;
                Fz += f * w.DLDEP(1, k);
            }
            const auto where = ::testing::Message() << inc << " increments, set from " << pts.begin()->first;
            EXPECT_NEAR(F, R, 1e-9 * std::fabs(R)) << where;
            EXPECT_NEAR(Fz / F, M / R, 1e-9 * 960.0) << where;
            EXPECT_NEAR(w.DLRES(1), R * std::sin(b), 1e-9 * std::fabs(R)) << where;
        }
    }
}

TEST_F(NodeLoad, BatteredPileOfThePlaneModel) {
    rc.inp.c.IDIM = 2;
    piles(1, 240.0, 24);
    const double b = 10.0 * kPi / 180.0;
    w.GBATR(1) = b;
    w.GXCOR(1) = 12.0;
    w.GYCOR(1) = -30.0;
    w.GNPIL(1) = 1.0;
    c.load_case(1, 1.5);
    d.LCKIND(1, 7) = 1;  // axial part of global loads to the head
    const double w0 = 40.0, w1 = 10.0;
    c.dl_set(1, {{0, w0}, {240, w1}});
    c.dl_set(2, {{0, 99}, {240, 99}});
    c.dl_entry(1, 1, 1, 0, 0, 1, 2.0, 2, 5.0);  // global; SET_Z means nothing in the plane
    DLOADLC(rc, 1);
    const double f = 1.5 * 2.0;
    auto q = [&](double z) { return f * (w0 + (w1 - w0) * z / 240.0); };
    for (int k = 1; k <= 25; ++k) {
        const double z = (k - 1) * 10.0;
        const double wz = k == 1 ? end_node(q(0), q(10)) : k == 25 ? end_node(q(240), q(230)) : q(z);
        EXPECT_NEAR(w.DLVALY(1, k), wz * std::cos(b), 1e-12) << k;
        EXPECT_EQ(w.DLVALZ(1, k), 0.0);
    }
    // the node loads over their reaches sum to the load's resultant
    const double R = std::sin(b) * f * 0.5 * (w0 + w1) * 240.0;
    EXPECT_NEAR(w.DLRES(1), R, 1e-9 * R);
    EXPECT_EQ(rc.ctl.DLAXFLG, 1);
    double V[6] = {1, 2, 3, 4, 5, 6};
    DLAXEQ(rc, V);
    const double Fx = R * std::cos(b), Fy = R * std::sin(b);
    EXPECT_NEAR(V[0], 1 + Fx, 1e-9);
    EXPECT_NEAR(V[1], 2 + Fy, 1e-9);
    EXPECT_EQ(V[2], 3.0);
    EXPECT_EQ(V[3], 4.0);
    EXPECT_EQ(V[4], 5.0);
    EXPECT_NEAR(V[5], 6 + 12.0 * Fy + 30.0 * Fx, 1e-7);

    // the resultant is one pile's: a row of 4 takes it 4 times
    w.GNPIL(1) = 4.0;
    double V4[6] = {1, 2, 3, 4, 5, 6};
    DLAXEQ(rc, V4);
    EXPECT_NEAR(V4[0], 1 + 4 * Fx, 1e-9);
    EXPECT_NEAR(V4[1], 2 + 4 * Fy, 1e-9);
    EXPECT_NEAR(V4[5], 6 + 4 * (12.0 * Fy + 30.0 * Fx), 1e-7);
    w.GNPIL(1) = 1.0;

    // without the option the pile is still loaded laterally, with no resultant
    d.LCKIND(1, 7) = 0;
    DLOADLC(rc, 1);
    EXPECT_EQ(w.DLRES(1), 0.0);
    EXPECT_EQ(rc.ctl.DLAXFLG, 0);
    EXPECT_NEAR(w.DLVALY(1, 1), end_node(q(0), q(10)) * std::cos(b), 1e-12);
    double V0[6] = {1, 2, 3, 4, 5, 6};
    DLAXEQ(rc, V0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(V0[i], i + 1.0);
    // pile axes (AXIS 0): as given, no resultant either
    d.LCKIND(1, 7) = 1;
    d.DLENT(1, 1, 2) = 0;
    DLOADLC(rc, 1);
    EXPECT_DOUBLE_EQ(w.DLVALY(1, 1), end_node(q(0), q(10)));
    EXPECT_EQ(w.DLRES(1), 0.0);
}

TEST_F(NodeLoad, GlobalLoadsInSpaceFollowThePileTransformation) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> ang(-kPi, kPi);
    const int n = 5;
    piles(n, 300.0, 30);
    c.load_case(1, 0.5);
    d.LCKIND(1, 7) = 1;
    c.dl_set(1, {{0, 20}, {300, -10}});  // global Y
    c.dl_set(2, {{0, 5}, {300, 35}});    // global Z
    for (int p = 1; p <= n; ++p) {
        w.GALPHA(p) = ang(gen);
        w.GBETA(p) = 0.5 * ang(gen);
        w.GTHETA(p) = ang(gen);
        w.GXCOR(p) = 10.0 * p;
        w.GYCOR(p) = -7.0 * p;
        w.GZCOR(p) = 3.0 * p;
    }
    c.dl_entry(1, 1, 1, n, 1, 1, 2.0, 2, 4.0);
    DLOADLC(rc, 1);
    double V[6] = {};
    DLAXEQ(rc, V);
    double want[6] = {};
    for (int p = 1; p <= n; ++p) {
        double tft[36], tf[36], trt[36], tr[36];
        PILETRAN(w, p, tft, tf, trt, tr);
        auto Q = [&](int i, int j) { return tr[(j - 1) * 6 + (i - 1)]; };
        double axial = 0.0, prev = 0.0;
        auto Yq = [](double z) { return 0.5 * 2.0 * (20 - 30 * z / 300.0); };
        auto Zq = [](double z) { return 0.5 * 4.0 * (5 + 30 * z / 300.0); };
        for (int k = 1; k <= 31; ++k) {
            const double z = (k - 1) * 10.0;
            const double zn = k == 1 ? 10.0 : k == 31 ? 290.0 : z;  // an end node's neighbour
            const double Y = k == 1 || k == 31 ? end_node(Yq(z), Yq(zn)) : Yq(z);
            const double Z = k == 1 || k == 31 ? end_node(Zq(z), Zq(zn)) : Zq(z);
            EXPECT_NEAR(w.DLVALY(p, k), Q(2, 2) * Y + Q(2, 3) * Z, 1e-11) << p << " " << k;
            EXPECT_NEAR(w.DLVALZ(p, k), Q(3, 2) * Y + Q(3, 3) * Z, 1e-11) << p << " " << k;
            const double a = Q(1, 2) * Y + Q(1, 3) * Z;
            if (k > 1) axial += 0.5 * 10.0 * (prev + a);
            prev = a;
        }
        EXPECT_NEAR(w.DLRES(p), axial, 1e-9 * std::fabs(axial) + 1e-12) << p;
        // the resultant acts along the pile axis at the head
        const double F[3] = {axial * Q(1, 1), axial * Q(1, 2), axial * Q(1, 3)};
        const double x = w.GXCOR(p), y = w.GYCOR(p), zc = w.GZCOR(p);
        want[0] += F[0];
        want[1] += F[1];
        want[2] += F[2];
        want[3] += y * F[2] - zc * F[1];
        want[4] += zc * F[0] - x * F[2];
        want[5] += x * F[1] - y * F[0];
    }
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(V[i], want[i], 1e-7 * (1 + std::fabs(want[i]))) << i;

    // a vertical pile has no resultant; its pile-axis loads are the global ones turned
    w.GBETA(1) = kPi / 2;
    w.GALPHA(1) = w.GTHETA(1) = 0.0;
    DLOADLC(rc, 1);
    EXPECT_NEAR(w.DLRES(1), 0.0, 1e-9);
    EXPECT_NEAR(w.DLVALY(1, 1), end_node(20.0, 19.0), 1e-12);
    EXPECT_NEAR(w.DLVALZ(1, 1), end_node(10.0, 12.0), 1e-12);
}

TEST_F(NodeLoad, CombinationPairsUseTheirOwnCases) {
    rc.inp.c.IDIM = 2;
    piles(2, 100.0, 10);
    w.GBATR(1) = w.GBATR(2) = 0.2;
    c.load_case(1, 2.0);
    c.load_case(2, 3.0);
    d.LCKIND(1, 7) = 1;  // case 1 sends its axial part to the head, case 2 does not
    c.dl_set(1, {{0, 1}, {100, 1}});
    c.dl_entry(1, 1, 1, 0, 0, 1, 1.0);
    c.dl_entry(2, 1, 1, 2, 1, 1, 1.0);
    c.combination(1, {{1, 1.5}, {2, -1.0}, {1, 1.0}});
    DLOADCB(rc, 1);
    const double ca = std::cos(0.2), sb = std::sin(0.2);
    EXPECT_NEAR(w.DLVALY(1, 5), (2.0 * 2.5 - 3.0) * ca, 1e-12);
    EXPECT_NEAR(w.DLVALY(2, 5), -3.0 * ca, 1e-12);
    EXPECT_NEAR(w.DLRES(1), 2.0 * 2.5 * 100.0 * sb, 1e-9);
    EXPECT_EQ(w.DLRES(2), 0.0);
    SMOVCB(rc, 1);
    EXPECT_EQ(w.NSMNOD(1), 0);
}

TEST_F(NodeLoad, SoilMovementAxesAreTheOtherWayRound) {
    c.load_case(1, 2.0);
    c.sm_set(1, {{0, 0.5}, {120, 0.5}});
    c.sm_set(2, {{0, 0.25}, {120, 0.25}});
    // plane model, battered pile: AXIS 0 is global (times cos b), AXIS 1 as given
    rc.inp.c.IDIM = 2;
    piles(2);
    const double b = 0.3;
    w.GBATR(1) = w.GBATR(2) = b;
    c.sm_entry(1, 0, 1, 0, 0, 1, 1.0);
    c.sm_entry(1, 1, 2, 0, 0, 1, 1.0);
    d.LCKIND(1, 7) = 1;
    SMOVLC(rc, 1);
    EXPECT_NEAR(w.SMVALY(1, 3), 2.0 * 0.5 * std::cos(b), 1e-12);
    EXPECT_DOUBLE_EQ(w.SMVALY(2, 3), 2.0 * 0.5);
    EXPECT_EQ(w.SMDEP(1, 3), 20.0);
    EXPECT_EQ(w.NSMNOD(1), 13);
    // soil movement has no axial resultant
    EXPECT_EQ(w.DLRES(1), 0.0);
    // space, vertical pile, no turn: global Y and Z unchanged
    rc.inp.c.IDIM = 3;
    d.NSMENT(1) = 0;
    c.sm_entry(1, 0, 1, 0, 0, 1, 1.0, 2, 1.0);
    SMOVLC(rc, 1);
    EXPECT_NEAR(w.SMVALY(1, 4), 1.0, 1e-12);
    EXPECT_NEAR(w.SMVALZ(1, 4), 0.5, 1e-12);
}

TEST_F(NodeLoad, TableJ2ScalingNeverCompounds) {
    d.NJ2PT = 2;
    d.J2MY0(1) = 1.0, d.J2MY0(2) = 2.0;
    d.J2MZ0(1) = -1.0, d.J2MZ0(2) = 0.5;
    c.load_case(1, 2.0);
    c.load_case(2, 3.0);
    c.load_case(3, 0.0);
    CAPLDSC(rc, 1);
    CAPLDSC(rc, 2);
    EXPECT_EQ(d.J2MYC(1), 3.0);
    EXPECT_EQ(d.J2MYC(2), 6.0);
    EXPECT_EQ(d.J2MZC(1), -3.0);
    CAPLDSC(rc, 0);  // a combination: the movements as read
    EXPECT_EQ(d.J2MYC(2), 2.0);
    EXPECT_EQ(d.J2MZC(2), 0.5);
    CAPLDSC(rc, 3);
    EXPECT_EQ(d.J2MYC(1), 0.0);
}

TEST_F(NodeLoad, SavedCopiesAndScaling) {
    c.groups(3);
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-1e3, 1e3);
    for (int p = 1; p <= 4; ++p)
        for (int k = 1; k <= 201; ++k) {
            w.DLVALY(p, k) = u(gen);
            w.DLVALZ(p, k) = u(gen);
        }
    const double keep = w.DLVALY(4, 1);  // beyond NGRP: never read or written
    COPYRES(rc);
    SCOPYRES(rc, kPairDistLoad, 0.0);
    EXPECT_EQ(w.DLVALY(2, 100), 0.0);
    EXPECT_EQ(w.DLVALY(4, 1), keep);
    SCOPYRES(rc, kPairDistLoad, 1.0);
    for (int p = 1; p <= 3; ++p)
        for (int k = 1; k <= 201; ++k) {
            ASSERT_EQ(w.DLVALY(p, k), w.DLSAVY(p, k));
            ASSERT_EQ(w.DLVALZ(p, k), w.DLSAVZ(p, k));
        }
    const double v = w.DLVALZ(3, 201);
    SCALRES(rc, kPairDistLoad, 2.0);
    SCALRES(rc, kPairDistLoad, 0.25);
    EXPECT_EQ(w.DLVALZ(3, 201), v * 0.5);
    EXPECT_EQ(w.DLSAVZ(3, 201), v);  // the copy is untouched

    // the soil-movement flag: any value of groups 1..NGRP, the last row included
    int flag = -1;
    PROFCOPY(rc, flag);
    EXPECT_EQ(flag, 0);
    w.SMVALY(4, 5) = 1.0;  // beyond NGRP
    PROFCOPY(rc, flag);
    EXPECT_EQ(flag, 0);
    w.SMVALZ(3, 201) = -1e-300;
    PROFCOPY(rc, flag);
    EXPECT_EQ(flag, 1);
    SCOPYRES(rc, kPairSoilMove, 3.0);
    EXPECT_EQ(w.SMVALZ(3, 201), -3e-300);
    c.groups(0);
    PROFCOPY(rc, flag);
    EXPECT_EQ(flag, 0);
}

TEST(NodeLoadRamp, SoilMovementReachesTheStepInTenIterations) {
    const double want[] = {0.55, 0.60, 0.65, 0.70, 0.75, 0.80, 0.85, 0.90, 0.95, 1.0, 1.0, 1.0};
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(SMRAMP(0.5, 1.0, i), want[i - 1], 1e-15) << i;
    EXPECT_EQ(SMRAMP(0.5, 1.0, 10), 1.0);
    EXPECT_EQ(SMRAMP(0.0, 0.25, 1), 0.025);
}

}  // namespace
}  // namespace tolve
