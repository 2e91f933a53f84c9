// A very stiff flexible cap behaves as a rigid one: four identical piles
// under a thick plate a thousand times stiffer than concrete take the
// pile-head displacements and forces of the rigid cap, mirror-equal where
// the layout and the load are symmetric, and balance the load at the origin;
// with linear piles the plate's Newton iteration closes at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cap/cap_fixture.h"
#include "cap/piletran.h"
#include "io/format.h"
#include "platecap/capmesh.h"
#include "platecap/element.h"
#include "platecap/flexcap.h"
#include "platecap/pilelink.h"

namespace tolve {
namespace {

constexpr double kHalf = 36.0;  // the heads lie at (+-36, +-36), the lever of moments

/// Head displacements and head forces of each pile (global axes).
struct Heads {
    double y[4][6] = {}, F[4][6] = {};
    int st = 0;
    std::string done;  // completion-code file
    int iterations = 0;  // most iterations of a plate load step
};

/// The soil, the load steps, what acts along the piles (a lateral load of
/// intensity `load` or a soil movement `move` along Y over the top 100 of
/// every pile) and the piles' batter.
struct AlongPiles {
    bool clay = false;  // soft clay (nonlinear lateral piles), else a linear subgrade
    double load = 0.0, move = 0.0;
    double dtfac = 1.0;   // load increment factor
    double batter = 0.0;  // angle from the vertical (radians), every pile leaning outwards
    /// Vertical piles in the linear subgrade, nothing along them: the head
    /// forces are linear in the head displacements.
    bool linear() const { return !clay && load == 0.0 && move == 0.0 && batter == 0.0; }
};

/// A 120 x 120 cap with piles at (Y, Z) = (-36, -36), (36, -36), (36, 36),
/// (-36, 36), heads at the cap's plane; flexible: a plate of 4 x 4 elements,
/// 24 thick, E = 3.6E9 (a thousand times concrete's), Poisson 0.2.
void four_piles(test::CapCase& c, int conn, bool flexible, const AlongPiles& a = {}) {
    if (a.clay)
        c.soft_clay();
    else
        c.linear_soil();
    const double at[4][2] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};
    for (int g = 1; g <= 4; ++g) {
        const double y = at[g - 1][0], z = at[g - 1][1];
        c.pile3(g, 0.0, y, z, conn, test::kHalfPi - a.batter, a.batter > 0.0 ? std::atan2(z, y) : 0.0);
    }
    RunContext& rc = c.ctx();
    rc.ctl.cc.DTFAC = a.dtfac;
    WorkArrays& wk = rc.wk;
    for (int g = 1; g <= 4; ++g) {
        if (a.load != 0.0) {
            wk.NDLNOD(g) = 2;
            wk.DLDEP(g, 1) = 0.0;
            wk.DLDEP(g, 2) = 100.0;
            wk.DLVALY(g, 1) = wk.DLVALY(g, 2) = a.load;
        }
        if (a.move != 0.0) {
            wk.NSMNOD(g) = 2;
            wk.SMDEP(g, 1) = 0.0;
            wk.SMDEP(g, 2) = 100.0;
            wk.SMVALY(g, 1) = wk.SMVALY(g, 2) = a.move;
        }
    }
    for (int u : {9, 17, 32}) rc.units[u].open_memory();
    rc.workdir = c.dir.dir().string();
    InputData& d = rc.inp;
    d.CAPLY = d.CAPWZ = d.CAPWZR = 120.0;
    d.CAPTX = 24.0;
    d.FCNEL1 = d.FCNEL2 = 4;
    d.FCMAT1 = 3.6e9;
    d.FCMAT2 = 0.2;
    d.c.IEMBED = flexible ? 1 : 0;
}

/// Every pile's response at its head displacement y[g].
void head_forces(test::CapCase& c, Heads& h) {
    PileLink link(c.ctx());
    for (int g = 1; g <= 4; ++g) link.forces(g, h.y[g - 1], h.F[g - 1]);
    EXPECT_EQ(link.status(), 0);
}

Heads rigid(int conn, const double* P, const AlongPiles& a) {
    test::CapCase c{3};
    four_piles(c, conn, false, a);
    const auto o = c.run3(P);
    Heads h;
    h.st = o.st;
    h.done = c.text(19);
    for (int g = 1; g <= 4; ++g) {
        double tofft[36], toff[36], trott[36], trot[36];
        PILETRAN(c.ctx().wk, g, tofft, toff, trott, trot);
        for (int i = 0; i < 6; ++i) {
            double s = 0.0;
            for (int k = 0; k < 6; ++k) s += toff[6 * k + i] * o.U[k];
            h.y[g - 1][i] = s;
        }
    }
    head_forces(c, h);
    return h;
}

/// The plate's displacement at each pile-head point after every converged
/// step, in group axes, as the hand-over takes it; the hand-over's own
/// trace must show the same values.
Heads flexible(int conn, const double* P, const AlongPiles& a) {
    test::CapCase c{3};
    four_piles(c, conn, true, a);
    Heads h;
    PlateElemWork w;
    std::string handed;  // the trace lines the hand-over must write
    const PlateStepObserver on_step = [&](const PlateState& ps) {
        io::Unit u;
        u.open_memory();
        u.list({"ITER = ", 0});
        for (int i = 1; i <= ps.c.NCTSTI; ++i) {
            const int e = ps.w.PHELM(i);
            ASSERT_GT(e, 0);
            SHAPEF(w, ps.w.PHPNT(1, i), ps.w.PHPNT(2, i), ps.c.NNODE);
            auto u_at = [&](int m, int d) { return ps.w.ASDIS[6L * (ps.w.ELNOD(m, e) - 1) + d]; };
            double x[6] = {};
            for (int d = 1; d <= 5; ++d)
                for (int m = 1; m <= ps.c.NNODE; ++m) x[d - 1] += w.SHPV(m) * u_at(m, d);
            // the sixth: the plate's turn in its plane, (dUY/dx - dUX/dy) / 2,
            // node by node through the inverse of the element's Jacobian
            double J[2][2] = {};
            for (int m = 1; m <= ps.c.NNODE; ++m)
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b) J[a][b] += w.SHPD(a + 1, m) * ps.w.XYNOD(b + 1, ps.w.ELNOD(m, e));
            const double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
            for (int m = 1; m <= ps.c.NNODE; ++m) {
                const double nx = (J[1][1] * w.SHPD(1, m) - J[0][1] * w.SHPD(2, m)) / det;
                const double ny = (-J[1][0] * w.SHPD(1, m) + J[0][0] * w.SHPD(2, m)) / det;
                x[5] += -0.5 * ny * u_at(m, 1) + 0.5 * nx * u_at(m, 2);
            }
            plate_to_group(x, h.y[i - 1]);
            u.list({i});
            static const io::Format DDD("('DDD  ',7E13.5)"), DD2("('DD2  ',7E13.5)");
            u.write(DDD, {x[0], x[1], x[2], x[3], x[4], x[5]});
            const double* y = h.y[i - 1];
            u.write(DD2, {y[0], y[1], y[2], y[3], y[4], y[5]});
        }
        handed = std::string(u.memory_bytes());
        handed = handed.substr(handed.find('\n') + 1);  // the iteration count is the solver's
    };
    // the flexible cap's analysis, as the cap solver hands it over whole
    FLEXCAP(c.ctx(), CapRole::total_load(), P, h.st, on_step);
    h.done = c.text(19);
    const std::string log = c.text(18);
    for (std::size_t p = log.find("\nITER ="); p != std::string::npos; p = log.find("\nITER =", p + 1))
        h.iterations = std::max(h.iterations, std::stoi(log.substr(p + 7, 5)));
    const std::string trace(c.ctx().units[kPlateTrace].memory_bytes());
    EXPECT_FALSE(handed.empty());
    EXPECT_TRUE(trace.size() >= handed.size() &&
                trace.compare(trace.size() - handed.size(), handed.size(), handed) == 0)
        << "the hand-over does not pass the plate's final head displacements";
    head_forces(c, h);
    return h;
}

/// Largest difference of a over b per component, translations against
/// rotations times the lever (forces against moments over the lever),
/// relative to the largest such value of b; component `skip` (0-based) is
/// left out.
double rel_diff(const double (&a)[4][6], const double (&b)[4][6], double rot, int skip = -1) {
    double big = 0.0, diff = 0.0;
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 6; ++i) {
            if (i == skip) continue;
            const double s = i < 3 ? 1.0 : rot;
            big = std::max(big, std::fabs(b[g][i]) * s);
            diff = std::max(diff, std::fabs(a[g][i] - b[g][i]) * s);
        }
    return diff / big;
}

/// Resultant at the origin of the pile forces plus the load, relative to
/// the load (moments over the lever).
double imbalance(const Heads& h, const double* P) {
    test::CapCase c{3};
    four_piles(c, 2, false);
    double R[6], size = 0.0;
    for (int i = 0; i < 6; ++i) R[i] = P[i];
    for (int g = 1; g <= 4; ++g) {
        double tofft[36], toff[36], trott[36], trot[36];
        PILETRAN(c.ctx().wk, g, tofft, toff, trott, trot);
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 6; ++k) R[i] += tofft[6 * k + i] * h.F[g - 1][k];
    }
    double worst = 0.0;
    for (int i = 0; i < 6; ++i) {
        const double s = i < 3 ? 1.0 : 1.0 / kHalf;
        size = std::max(size, std::fabs(P[i]) * s);
        worst = std::max(worst, std::fabs(R[i]) * s);
    }
    return worst / size;
}

/// The turns of the layout that leave the load unchanged must map the pile
/// forces onto each other: mirror Z -> -Z, mirror Y -> -Y, half turn about
/// X.  Returns the largest mismatch relative to the largest force.
double asymmetry(const Heads& h, const double* P) {
    // sign of each force and moment component under the turn, and the
    // pile the turn carries pile g to
    struct Turn {
        double s[6];
        int to[4];
    };
    const Turn turns[] = {
        {{1, 1, -1, -1, -1, 1}, {3, 2, 1, 0}},
        {{1, -1, 1, -1, 1, -1}, {1, 0, 3, 2}},
        {{1, -1, -1, 1, -1, -1}, {2, 3, 0, 1}},
    };
    double big = 0.0, worst = 0.0;
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 6; ++i) big = std::max(big, std::fabs(h.F[g][i]) * (i < 3 ? 1.0 : 1.0 / kHalf));
    for (const Turn& t : turns) {
        bool keeps = true;
        for (int i = 0; i < 6; ++i) keeps = keeps && t.s[i] * P[i] == P[i];
        if (!keeps) continue;
        for (int g = 0; g < 4; ++g)
            for (int i = 0; i < 6; ++i)
                worst = std::max(worst, std::fabs(t.s[i] * h.F[g][i] - h.F[t.to[g]][i]) *
                                            (i < 3 ? 1.0 : 1.0 / kHalf));
    }
    return worst / big;
}

TEST(StiffFlexibleCap, ReproducesTheRigidCap) {
    struct Row {
        const char* name;
        int conn;  // 2 fixed heads, 1 moment-free heads
        double P[6];
        int skip;  // head displacement component not compared
        AlongPiles along = {};
    };
    // The piles' torsion resists the plate's turn in its plane at their
    // heads, so the stiff plate twists as the rigid cap does.
    const int none = -1;
    const Row rows[] = {
        {"vertical load", 2, {1.0e5, 0, 0, 0, 0, 0}, none},
        {"lateral load along Y", 2, {0, 2.0e4, 0, 0, 0, 0}, none},
        {"lateral load along Z", 2, {0, 0, 2.0e4, 0, 0, 0}, none},
        {"moment about Y", 2, {0, 0, 0, 0, 2.0e6, 0}, none},
        {"moment about Z", 2, {0, 0, 0, 0, 0, 2.0e6}, none},
        {"torsion, moment-free heads", 1, {0, 0, 0, 2.0e6, 0, 0}, none},
        {"torsion, fixed heads", 2, {0, 0, 0, 2.0e6, 0, 0}, none},
        {"all at once in soft clay", 2, {1.0e5, 1.0e4, -5.0e3, 0, 1.0e6, -5.0e5}, none, {true, 0.0, 0.0, 0.25}},
        {"load along the piles", 2, {1.0e5, 0, 0, 0, 0, 0}, none, {false, 50.0}},
        {"soil movement in soft clay", 2, {1.0e5, 0, 0, 0, 0, 0}, none, {true, 0.0, 0.5}},
        {"battered piles", 2, {1.0e5, 2.0e4, 0, 0, 0, 1.0e6}, none, {false, 0.0, 0.0, 1.0, 0.2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Heads a = rigid(r.conn, r.P, r.along);
        const Heads b = flexible(r.conn, r.P, r.along);
        ASSERT_EQ(a.st, 0);
        ASSERT_EQ(b.st, 0);
        EXPECT_EQ(b.done, "    1 ANALYSIS COMPLETED\n");
        const double dy = rel_diff(b.y, a.y, kHalf, r.skip), dF = rel_diff(b.F, a.F, 1.0 / kHalf);
        const double ea = imbalance(a, r.P), eb = imbalance(b, r.P);
        // the loads along the piles act along Y
        double Q[6] = {r.P[0], r.P[1] + r.along.load + r.along.move, r.P[2], r.P[3], r.P[4], r.P[5]};
        const double sb = asymmetry(b, Q);
        EXPECT_LT(dy, 5e-3);
        EXPECT_LT(dF, 5e-3);
        EXPECT_LT(ea, 1e-3);
        EXPECT_LT(eb, 1e-3);
        EXPECT_LT(sb, 1e-5);
        // linear piles: the pile terms are the exact tangent, so the second
        // iteration only confirms the first
        if (r.along.linear()) { EXPECT_EQ(b.iterations, 2); }
    }
}

}  // namespace
}  // namespace tolve
