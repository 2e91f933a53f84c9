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
    std::string factors;  // the table of group factors in the results
};

/// The table of group factors of a results report: its heading's last
/// line and the lines of the four piles.
std::string factor_table(const std::string& results) {
    const std::size_t at = results.find("     GROUP NO");
    if (at == std::string::npos) return "";
    std::size_t end = at;
    for (int k = 0; k < 6 && end != std::string::npos; ++k) end = results.find('\n', end + 1);
    return results.substr(at, end - at);
}

/// The soil, the load steps, what acts along the piles (a lateral load of
/// intensity `load` or a soil movement `move` along Y over the top 100 of
/// every pile, or the soil-movement profile `profile` along Y over the
/// same depths), the piles' batter, the heads' X below the cap's plane and
/// the group factors of closely spaced piles (control item 8: every pile's
/// P-FACTOR 0.5 in Y and 0.7 in Z; option 4 moving along Z).
struct AlongPiles {
    bool clay = false;  // soft clay (nonlinear lateral piles), else a linear subgrade
    double load = 0.0, move = 0.0;
    double dtfac = 1.0;   // load increment factor
    double batter = 0.0;  // angle from the vertical (radians), every pile leaning outwards
    double head_x = 0.0;  // the heads' X
    int factors = 0;      // control item 8
    double profile = 0.0;  // the soil-movement profile's movement along Y
    double dtfmin = 0.01;  // least increment factor
    /// Vertical piles in the linear subgrade, nothing along them, heads at
    /// the cap's plane, no factors: the head forces are linear in the head
    /// displacements (the rows of heads below the plane load the piles
    /// along and across at once, and their axial force bends them).
    bool linear() const {
        return !clay && load == 0.0 && move == 0.0 && batter == 0.0 && head_x == 0.0 && factors == 0 &&
               profile == 0.0;
    }
};

/// A 120 x 120 cap with piles at (Y, Z) = (-36, -36), (36, -36), (36, 36),
/// (-36, 36), heads at X = a.head_x; flexible: a plate of 4 x 4 elements,
/// 24 thick, E = 3.6E9 (a thousand times concrete's), Poisson 0.2.
void four_piles(test::CapCase& c, int conn, bool flexible, const AlongPiles& a = {}) {
    if (a.factors == 1) c.b = 30.0;  // piles 2.4 widths apart: the trailing ones bear less
    if (a.clay)
        c.soft_clay();
    else
        c.linear_soil();
    const double at[4][2] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};
    for (int g = 1; g <= 4; ++g) {
        const double y = at[g - 1][0], z = at[g - 1][1];
        c.pile3(g, a.head_x, y, z, conn, test::kHalfPi - a.batter, a.batter > 0.0 ? std::atan2(z, y) : 0.0);
    }
    RunContext& rc = c.ctx();
    rc.inp.c.IGRPRED = a.factors;
    rc.inp.c.GRPRF1 = 0.0;
    rc.inp.c.GRPRF2 = 1.0;
    if (a.factors > 0)
        for (int g = 1; g <= 4; ++g) {
            rc.wk.PFAC(g) = rc.wk.PFACS(g) = 0.5;
            rc.wk.PFACZ(g) = 0.7;
        }
    rc.ctl.cc.DTFAC = a.dtfac;
    rc.ctl.cc.DTFMIN = a.dtfmin;
    if (a.profile != 0.0) {
        InputData& d = rc.inp;
        d.NJ2PT = 2;
        d.J2DEP(1) = 0.0;
        d.J2DEP(2) = 100.0;
        d.J2MYC(1) = d.J2MYC(2) = a.profile;
        d.J2MZC(1) = d.J2MZC(2) = 0.0;
    }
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
    h.factors = factor_table(c.text(16));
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
/// step (up to step `upto` when given), in group axes, as the hand-over
/// takes it (a head below the plate's plane moved by the plate's turns);
/// the hand-over's own trace must show the same values.
Heads flexible(int conn, const double* P, const AlongPiles& a, int upto = 0) {
    test::CapCase c{3};
    four_piles(c, conn, true, a);
    Heads h;
    PlateElemWork w;
    std::string handed;  // the trace lines the hand-over must write
    int step = 0;
    const PlateStepObserver on_step = [&](const PlateState& ps) {
        ++step;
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
            double y[6];
            plate_to_group(x, y);
            y[1] += a.head_x * y[5];
            y[2] -= a.head_x * y[4];
            if (upto == 0 || step <= upto)
                for (int k = 0; k < 6; ++k) h.y[i - 1][k] = y[k];
            u.list({i});
            static const io::Format DDD("('DDD  ',7E13.5)"), DD2("('DD2  ',7E13.5)");
            u.write(DDD, {x[0], x[1], x[2], x[3], x[4], x[5]});
            u.write(DD2, {y[0], y[1], y[2], y[3], y[4], y[5]});
        }
        handed = std::string(u.memory_bytes());
        handed = handed.substr(handed.find('\n') + 1);  // the iteration count is the solver's
    };
    // the flexible cap's analysis, as the cap solver hands it over whole
    FLEXCAP(c.ctx(), CapRole::total_load(), P, h.st, on_step);
    h.done = c.text(19);
    h.factors = factor_table(c.text(16));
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
double imbalance(const Heads& h, const double* P, const AlongPiles& a) {
    test::CapCase c{3};
    four_piles(c, 2, false, a);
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
        // the plate lies at the origin's level, the heads 12 below it
        {"heads below the plate", 2, {1.0e5, 2.0e4, -1.0e4, 0, 1.0e6, -5.0e5}, none,
         {false, 0.0, 0.0, 1.0, 0.0, 12.0}},
        {"heads below the plate, moment-free", 1, {1.0e5, 2.0e4, -1.0e4, 1.0e6, 0, 0}, none,
         {true, 0.0, 0.0, 1.0, 0.0, 12.0}},
        // the group factors follow the plate as the rigid cap: by the rows'
        // order (1), blended by the cap's movement (2), by a given one (4)
        {"factors by the rows' order", 2, {1.0e5, 2.0e4, 0, 1.0e6, 0, 0}, none, {true, 0.0, 0.0, 1.0, 0.0, 0.0, 1}},
        {"factors blended by the movement", 2, {1.0e5, 0, 2.0e4, 1.0e6, 0, 0}, none, {false, 0.0, 0.0, 1.0, 0.0, 0.0, 2}},
        {"factors of a given movement", 2, {1.0e5, 2.0e4, 0, 0, 0, 0}, none, {false, 0.0, 0.0, 1.0, 0.0, 0.0, 4}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Heads a = rigid(r.conn, r.P, r.along);
        const Heads b = flexible(r.conn, r.P, r.along);
        ASSERT_EQ(a.st, 0);
        ASSERT_EQ(b.st, 0);
        EXPECT_EQ(b.done, "    1 ANALYSIS COMPLETED\n");
        const double dy = rel_diff(b.y, a.y, kHalf, r.skip), dF = rel_diff(b.F, a.F, 1.0 / kHalf);
        const double ea = imbalance(a, r.P, r.along), eb = imbalance(b, r.P, r.along);
        // the factors in force, printed as the rigid cap prints them
        EXPECT_EQ(b.factors, a.factors);
        EXPECT_EQ(b.factors.empty(), r.along.factors == 0);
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

TEST(StiffFlexibleCap, StepsWhatActsAlongThePilesWithTheLoad) {
    // The plate's first of two steps carries half the load at the origin
    // and half of what acts along the piles: the rigid cap under half of
    // everything in one step.
    const double P[6] = {1.0e5, 1.0e4, 0, 0, 0, 5.0e5};
    for (const AlongPiles& half : {AlongPiles{false, 25.0}, AlongPiles{true, 0.0, 0.25}}) {
        SCOPED_TRACE(half.clay ? "soil movement" : "load along the piles");
        AlongPiles whole = half;
        whole.load *= 2.0;
        whole.move *= 2.0;
        whole.dtfac = 0.5;
        double Q[6];
        for (int i = 0; i < 6; ++i) Q[i] = 0.5 * P[i];
        const Heads a = rigid(2, Q, half);
        const Heads b = flexible(2, P, whole, 1);
        ASSERT_EQ(a.st, 0);
        ASSERT_EQ(b.st, 0);
        EXPECT_EQ(b.done, "    1 ANALYSIS COMPLETED\n");
        EXPECT_LT(rel_diff(b.y, a.y, kHalf), 5e-3);
    }
}

TEST(StiffFlexibleCap, LeavesWhatActsAlongThePilesAtTheLevelReached) {
    // Beyond 4 x 2E5 the piles' axial curves end: steps of 0.5, halved no
    // further than 0.25, reach 0.75 of the load and no more.  The state
    // that the rigid cap reports and the one the plate hands over (the head
    // displacements, and the pile forces at them with what acts along the
    // piles as the analysis leaves it) are the rigid cap's under 0.75 of
    // everything in one step.
    const double P[6] = {1.0e6, 1.0e4, 0, 0, 0, 5.0e5};
    struct Row {
        const char* name;
        AlongPiles along;
    };
    const Row rows[] = {
        {"load along the piles", {false, 50.0}},
        {"soil movement", {false, 0.0, 0.4}},
        {"soil-movement profile", {false, 0.0, 0.0, 1.0, 0.0, 0.0, 0, 0.4}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AlongPiles part = r.along, steps = r.along;
        part.load *= 0.75;
        part.move *= 0.75;
        part.profile *= 0.75;
        steps.dtfac = 0.5;
        steps.dtfmin = 0.2;
        double Q[6];
        for (int i = 0; i < 6; ++i) Q[i] = 0.75 * P[i];
        const Heads a = rigid(2, Q, part);
        ASSERT_EQ(a.st, 0);
        EXPECT_EQ(a.done, "    1 ANALYSIS COMPLETED\n");
        for (const Heads& b : {rigid(2, P, steps), flexible(2, P, steps)}) {
            ASSERT_EQ(b.st, 0);
            EXPECT_EQ(b.done, "    2 SOLUTION AT    75.00 % OF THE TOTAL LOAD\n");
            EXPECT_LT(rel_diff(b.y, a.y, kHalf), 1e-3);
            EXPECT_LT(rel_diff(b.F, a.F, 1.0 / kHalf), 1e-3);
        }
    }
}

}  // namespace
}  // namespace tolve
