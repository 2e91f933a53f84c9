// An iteration that cycles at the resolution of the piles: the watch that
// recognises the cycle, and whole runs at fine load increments that once
// stopped on one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cap/cap_fixture.h"
#include "cap/capfiles.h"
#include "cap/cycle.h"
#include "cap/pointdef.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

/// Feeds the increments of a one-unknown iteration to a watch; the period
/// reported at each push.
std::vector<int> periods(const std::vector<double>& inc) {
    CycleWatch w;
    w.start(1);
    std::vector<int> out;
    double s = 0.0;
    for (double d : inc) {
        s += d;
        out.push_back(w.push(&s, &d, [](const double* v, double* o) {
            o[0] = std::fabs(v[0]);
            o[1] = 0.0;
        }));
    }
    return out;
}

TEST(CycleWatch, RecognisesReturnsAndNotConvergence) {
    struct Row {
        const char* what;
        std::vector<double> inc;
        int last;  // the period found at the last push
    } rows[] = {
        {"two states in turn", {1.0, 0.3, -0.3, 0.3, -0.3}, 2},
        {"three states in turn", {1.0, 0.2, 0.1, -0.3, 0.2, 0.1, -0.3}, 3},
        {"an alternation shrinking by 0.5 % an iteration", {1.0, 0.3, -0.2985, 0.297, -0.2955}, 2},
        {"seven states in turn", {1.0, 1, 1, 1, 1, 1, 1, -6, 1, 1, 1, 1, 1, 1, -6}, 7},
        {"Newton closing", {1.0, 0.1, 0.01, 1e-4, 1e-8}, 0},
        {"an alternation halving", {1.0, 0.4, -0.2, 0.1, -0.05, 0.025}, 0},
        {"one return only", {1.0, 0.3, -0.3, 0.5}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(periods(r.inc).back(), r.last);
    }
}

TEST(CycleWatch, AStepStartsAfresh) {
    CycleWatch w;
    auto size = [](const double* v, double* o) {
        o[0] = std::fabs(v[0]);
        o[1] = 0.0;
    };
    w.start(1);
    double s = 0.0;
    for (double d : {1.0, 0.3, -0.3, 0.3, -0.3}) {
        s += d;
        w.push(&s, &d, size);
    }
    EXPECT_EQ(w.streak(), 2);  // found at the last two pushes
    w.start(1);
    s = 0.0;
    for (double d : {1.0, 0.3, -0.3}) {
        s += d;
        EXPECT_EQ(w.push(&s, &d, size), 0);
    }
}

// A torque alone turns the cap between two states while its translations,
// far below what the iteration resolves, wander by round-off and never come
// back bit for bit: within the resolution they have come back, and the
// cycle is the rotation's.  The resolution never makes a cycle of a closing
// iteration, of one standing still within it (closed: the displacement
// tests decide when it stops), nor of a wandering one whose differences
// exceed it.
TEST(CycleWatch, ReturnsWithinTheResolutionOfTheIteration) {
    struct Row {
        const char* what;
        std::vector<std::array<double, 2>> inc;  // translation, rotation
        double resolution;
        int last;
    };
    const std::vector<std::array<double, 2>> torque = {
        {1e-15, 2e-6}, {-3e-15, -1.3e-7}, {2e-15, 1.3e-7}, {-1e-15, -1.3e-7}, {2.5e-15, 1.3e-7}};
    const Row rows[] = {
        {"rotation alternating, translations at round-off, bit for bit", torque, 0.0, 0},
        {"the same within a resolution of 1E-12", torque, 1e-12, 2},
        {"translations wandering beyond the resolution",
         {{1e-10, 2e-6}, {-3e-10, -1.3e-7}, {2e-10, 1.3e-7}, {-1e-10, -1.3e-7}, {2.5e-10, 1.3e-7}},
         1e-12,
         0},
        {"Newton closing above the resolution",
         {{1.0, 1e-3}, {0.1, 1e-4}, {0.01, 1e-5}, {1e-4, 1e-7}, {1e-8, 1e-11}},
         1e-12,
         0},
        {"an iteration standing still within the resolution",
         {{1.0, 1e-3}, {1e-16, -1e-17}, {-2e-16, 1e-17}, {1e-16, 3e-17}, {3e-16, -1e-17}},
         1e-12,
         0},
    };
    auto size = [](const double* v, double* o) {
        o[0] = std::fabs(v[0]);
        o[1] = std::fabs(v[1]);
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CycleWatch w;
        w.start(2);
        double s[2] = {0.0, 0.0};
        int last = -1;
        for (const auto& d : r.inc) {
            s[0] += d[0];
            s[1] += d[1];
            last = w.push(s, d.data(), size, r.resolution);
        }
        EXPECT_EQ(last, r.last);
    }
}

/// The search between the two states a and b of a cycle of n unknowns (n
/// at most 2) on the residual r(x, out): the states it proposes, until the
/// residual at one has no component above tol or the search ends.
struct Searched {
    std::vector<std::array<double, 2>> x;  // the states proposed
    bool ended = false;                    // the search ended without such a state
};
template <class Residual>
Searched search(int n, Residual&& r, std::array<double, 2> a, std::array<double, 2> b, double tol) {
    CycleBracket s;
    s.start(n);
    std::array<double, 2> ra{}, rb{}, x{}, rx{};
    r(a.data(), ra.data());
    r(b.data(), rb.data());
    s.note(a.data(), ra.data());
    s.note(b.data(), rb.data());
    Searched out;
    if (!s.open(x.data())) {
        out.ended = true;
        return out;
    }
    for (int k = 0; k < 200; ++k) {
        out.x.push_back(x);
        r(x.data(), rx.data());
        if (std::fabs(rx[0]) <= tol && std::fabs(rx[1]) <= tol) return out;
        s.note(x.data(), rx.data());
        if (!s.next(x.data())) {
            out.ended = true;
            return out;
        }
    }
    return out;
}

// The search along a cycle of two states, on residuals whose closed forms
// put the equilibrium between them (the load 1 less a force f(x) rising
// with the movement, so that the correction with the slope at either state
// may land on the other): a corner of a piecewise-linear curve, a stretch
// ten times steeper than the curve on either side of it, a jump that no
// state balances (the search must end there, at the jump, not claim a
// state), residuals that push the same way (no search), and a translation
// and a rotation whose residual is linear, a force and a moment weighed
// together by their work along the segment (the equilibrium at the first
// state proposed).
TEST(CycleBracket, FindsTheEquilibriumBetweenTheStatesOfACycle) {
    using Fn = void (*)(const double*, double*);
    struct Row {
        const char* what;
        int n;
        Fn r;
        double root;   // the closed form of the equilibrium (x[0]); NaN: none
        int most;      // proposals at most
    } rows[] = {
        {"a corner", 1,
         [](const double* x, double* o) {
             o[0] = 1.0 - (x[0] < 0.8 ? 0.5 * x[0] : 0.4 + 5.0 * (x[0] - 0.8));
             o[1] = 0.0;
         },
         0.92, 8},
        {"a steep stretch", 1,
         [](const double* x, double* o) {
             o[0] = 1.0 - (0.2 * x[0] + std::clamp((x[0] - 0.4) / 0.1, 0.0, 1.0));
             o[1] = 0.0;
         },
         5.0 / 10.2, 12},
        {"a jump", 1,
         [](const double* x, double* o) {
             o[0] = 1.0 - (0.2 * x[0] + (x[0] < 0.45 ? 0.0 : 1.2));
             o[1] = 0.0;
         },
         std::nan(""), 200},
        {"pushing the same way", 1,
         [](const double* x, double* o) {
             o[0] = 1.0 - 0.1 * x[0];
             o[1] = 0.0;
         },
         std::nan(""), 0},
        {"a translation and a rotation", 2,
         [](const double* x, double* o) {
             // stiffness in lb/in, lb and lb-in/rad; the equilibrium at
             // 0.3 of the way from (0, 0) to (1E-5 in, 2E-8 rad)
             const double e0 = 0.3e-5 - x[0], e1 = 0.6e-8 - x[1];
             o[0] = 2e8 * e0 + 1e9 * e1;
             o[1] = 1e9 * e0 + 2e11 * e1;
         },
         0.3e-5, 1},
    };
    for (const Row& k : rows) {
        SCOPED_TRACE(k.what);
        const std::array<double, 2> b = k.n == 2 ? std::array<double, 2>{1e-5, 2e-8}
                                                 : std::array<double, 2>{1.0, 0.0};
        const double tol = k.n == 2 ? 1e-9 : 1e-12;
        const Searched got = search(k.n, k.r, {0.0, 0.0}, b, tol);
        ASSERT_LE(static_cast<int>(got.x.size()), k.most);
        if (std::isnan(k.root)) {
            EXPECT_TRUE(got.ended);
            if (k.most > 0) {
                ASSERT_FALSE(got.x.empty());
                EXPECT_NEAR(got.x.back()[0], 0.45, 1e-12);  // closed in on the jump
            }
        } else {
            EXPECT_FALSE(got.ended);
            ASSERT_FALSE(got.x.empty());
            EXPECT_NEAR(got.x.back()[0], k.root, 1e-12 * std::fabs(k.root)) << got.x.size();
        }
    }
}

// The cycle test of the cap solvers, plane and space: an iteration that
// alternates between two states closes at the state it started from when
// the residual there balances the load, weighed at the point of definition
// where the case has one (its prescribed components carried by the
// reactions, the moments taken about the point), and the increment is taken
// back from the displacements and from the movement of the step.  One pile
// head 50 in from the origin and a load of 1000 lb: 21 lb and 1050 lb-in.
TEST(CapCycleStep, ClosesABalancedCycleAndTakesTheIncrementBack) {
    const double pt[3] = {0, 100, 0};
    const int free6[6] = {1, 1, 1, 1, 1, 1}, held6[6] = {1, 0, 1, 1, 1, 1};
    const struct {
        const char* what;
        int ndof;
        bool converged;     // the displacement tests accepted the iteration
        const double* point;
        const int* flags;
        double R[6];
        bool closes;
    } rows[] = {
        {"plane, balanced at the origin", 3, false, nullptr, free6, {0, 20, 1000}, true},
        {"plane, out of balance at the origin", 3, false, nullptr, free6, {0, 30, 0}, false},
        {"space, balanced at the origin", 6, false, nullptr, free6, {0, 0, 20, 1000, 0, 0}, true},
        {"space, out of balance at the origin", 6, false, nullptr, free6, {0, 0, 20, 2000, 0, 0}, false},
        {"space, the same residual balanced about the point", 6, false, pt, free6,
         {0, 0, 20, 2000, 0, 0}, true},
        {"space, a force the point's reaction carries", 6, false, pt, held6, {0, 500, 0, 0, 0, 0}, true},
        {"space, that force with the point free", 6, false, pt, free6, {0, 500, 0, 0, 0, 0}, false},
        {"a converged iteration is left to the balance test", 6, true, nullptr, free6,
         {0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& k : rows) {
        SCOPED_TRACE(k.what);
        const int n = k.ndof;
        test::CapCase c(n == 6 ? 3 : 2);
        RunContext& r = c.ctx();
        r.inp.c.IUNIT = 1;
        if (n == 6)
            c.pile3(1, 0, 30, 40);
        else
            c.pile2(1, 30, 40);
        const double P[6] = {1000, 0, 0, 0, 0, 0};
        CycleWatch watch;
        watch.start(n);
        CycleBracket bracket;
        bracket.start(n);
        double U[6] = {5, 5, 5, 5, 5, 5}, S[6] = {}, dU[6] = {};
        StepBalance kept{};
        bool closed = false;
        const double incs[] = {1.0, 0.3, -0.3, 0.3};  // two states in turn from the fourth
        for (double d : incs) {
            ASSERT_FALSE(closed) << "closed before the cycle came round";
            dU[1] = d;
            U[1] += d;
            S[1] += d;
            const CapCycleIterate it{.ndof = n,
                                     .size = n == 6 ? VNORM6 : DSPNORM,
                                     .R = k.R,
                                     .P = P,
                                     .point = k.point,
                                     .flags = k.flags,
                                     .U = U,
                                     .S = S,
                                     .dU = dU};
            closed = cap_cycle_step(r, watch, bracket, k.converged, it, 1.0, 4, kept);
        }
        EXPECT_EQ(closed, k.closes);
        // the state the last iteration started from, or the last state
        const double moved = k.closes ? 1.0 : 1.3;
        EXPECT_DOUBLE_EQ(U[1], 5 + moved) << "U";
        EXPECT_DOUBLE_EQ(S[1], moved) << "S";
        for (int i = 0; i < n; ++i)
            if (i != 1) {
                EXPECT_EQ(U[i], 5.0) << i;
            }
        EXPECT_EQ(kept.step, k.closes ? 4 : 0);
        EXPECT_EQ(c.text(10).find("CYCLE OF 2 ITERATIONS") != std::string::npos, k.closes) << c.text(10);
    }
}

// Where the residual of the state an iteration started from balances the
// load, the state the step would keep (its start and its movement less the
// increment, equal to that state only to the last bits) is weighed by the
// solver before the step closes: a step of the whole load that it does not
// balance goes on from the iterate, its displacements and movement
// untouched to the bit; one it balances closes.  A residual out of balance
// closes nothing and weighs nothing.
TEST(CapCycleStep, TheStateKeptIsWeighedBeforeTheWholeLoadStepCloses) {
    struct Weigh {
        CapBalance says;
        int calls = 0;
    };
    const struct {
        const char* what;
        double R[3];
        bool kept_balances;
        bool closes;
        int weighed;
    } rows[] = {
        {"balanced residual, kept state out of balance", {0, 20, 1000}, false, false, 1},
        {"balanced residual, kept state balanced", {0, 20, 1000}, true, true, 1},
        {"residual out of balance", {0, 30, 0}, true, false, 0},
    };
    for (const auto& k : rows) {
        SCOPED_TRACE(k.what);
        test::CapCase c(2);
        RunContext& r = c.ctx();
        r.inp.c.IUNIT = 1;
        c.pile2(1, 30, 40);
        const double P[3] = {1000, 0, 0};
        const int flags[3] = {1, 1, 1};
        Weigh w;
        w.says.sound = k.kept_balances;
        CycleWatch watch;
        watch.start(3);
        CycleBracket bracket;
        bracket.start(3);
        double U[3] = {5, 5, 5}, S[3] = {}, dU[3] = {};
        StepBalance kept{};
        bool closed = false;
        double iterU = 0.0, iterS = 0.0;  // the iterate of the last call
        for (double d : {1.0, 0.3, -0.3, 0.3}) {
            dU[1] = d;
            iterU = U[1] += d;
            iterS = S[1] += d;
            const CapCycleIterate it{.ndof = 3,
                                     .size = DSPNORM,
                                     .R = k.R,
                                     .P = P,
                                     .point = nullptr,
                                     .flags = flags,
                                     .U = U,
                                     .S = S,
                                     .dU = dU,
                                     .weigh = [](void* p) {
                                         Weigh& v = *static_cast<Weigh*>(p);
                                         ++v.calls;
                                         return v.says;
                                     },
                                     .solver = &w};
            closed = cap_cycle_step(r, watch, bracket, false, it, 1.0, 4, kept);
        }
        EXPECT_EQ(closed, k.closes);
        EXPECT_EQ(w.calls, k.weighed);
        if (k.closes) {
            EXPECT_DOUBLE_EQ(U[1], 6.0);
            EXPECT_DOUBLE_EQ(S[1], 1.0);
        } else {
            EXPECT_EQ(U[1], iterU);
            EXPECT_EQ(S[1], iterS);
        }
        EXPECT_EQ(kept.step, k.closes ? 4 : 0);
        EXPECT_EQ(c.text(10).find("CYCLE OF 2 ITERATIONS") != std::string::npos, k.closes);
    }
}

/// The example with the tolerance record `from` of a load case replaced.
std::string with_record(const char* stem, const std::string& from, const std::string& to) {
    std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/" + stem + ".inp");
    const std::size_t p = t.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) t.replace(p, from.size(), to);
    return t;
}

// The bridge pier's service case applied in a hundred increments: from its
// nineteenth the cap iteration alternated between two states 0.74E-06 m
// apart (the piles are solved to 2.5E-07 m) and the case ended at 18 % of
// its load.  Both cases complete now, at the displacements the shipped
// single increment finds (with a minimum at the factor: no step halved).
TEST(CapCycles, TheBridgePierCompletesInAHundredIncrements) {
    const char* rec = "1.0E-5 2.5E-7 1.0 0.1 ";
    test::RunDir one("cycles1");
    ASSERT_EQ(one.run(with_record("bridge_pier_3d_si", rec, rec)), 0) << one.read(10);
    test::RunDir fine("cycles100");
    ASSERT_EQ(fine.run(with_record("bridge_pier_3d_si", rec, "1.0E-5 2.5E-7 0.01 0.01 ")), 0)
        << fine.read(10);
    const std::string cmp = fine.read(11);
    EXPECT_EQ(cmp.find("SOLUTION AT"), std::string::npos) << cmp;
    const std::string head = "* DISPLACEMENT OF PILE CAP AT ORIGIN *";
    const std::vector<double> u1 = test::numbers_after(one.read(12), head);
    const std::vector<double> u2 = test::numbers_after(fine.read(12), head);
    ASSERT_EQ(u1.size(), 6u);
    ASSERT_EQ(u2.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(u2[i], u1[i], 2e-3 * std::fabs(u1[i]) + 1e-9) << i;
}

/// The embedded-cap example as a plain group (control item 3 = 0): six
/// vertical pipe piles in stiff clay, whose p-y curves grow as the quarter
/// power of the deflection.
std::string plain_group() {
    std::string t = with_record("embedded_cap_3d_english", "\n1 3 1 0 0", "\n1 3 0 0 0");
    return t;
}

// A vertical load alone on the plain group: the first solve leaves the cap
// a few billionths of an inch sideways, and the Newton correction formed
// with the unbounded slope of the p-y curves there threw it three times as
// far across at every iteration, sideways and in rotation, until the case
// ended with no convergence on the cap (at 0.3 of the example's vertical
// load, far within the group's capacity).  Now it completes, and nothing
// moves the symmetric cap sideways or turns it.
/// The plain group with both cases in flexibility estimation at ten load
/// levels, their loads scaled by `factor` (as the case record writes it).
std::string flexibility_group(const std::string& factor) {
    std::string t = plain_group();
    for (int k = 0; k < 2; ++k) {
        const std::string from = k == 0 ? "0 0 0 0 0 0 0 0                                    ! load type DL"
                                        : "0 0 0 0 0 0 0 0\n2 10 1.0";
        const std::size_t p = t.find(from);
        EXPECT_NE(p, std::string::npos) << k;
        if (p != std::string::npos) t.replace(p, 3, "0 10");
    }
    const std::string record = "\n2 10 1.0 0 0.0 0.0 1 0 0 0 0";
    for (int k = 0; k < 2; ++k) {
        const std::size_t p = t.find(record);
        EXPECT_NE(p, std::string::npos) << k;
        if (p != std::string::npos) t.replace(p, record.size(), "\n2 10 " + factor + " 0 0.0 0.0 1 0 0 0 0");
    }
    return t;
}

TEST(CapOvershoot, AVerticalLoadAloneOnAPlainGroupInSpaceCompletes) {
    std::string t = plain_group();
    const std::string load = "1.2E6 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0              ! pier load";
    const std::size_t p = t.find(load);
    ASSERT_NE(p, std::string::npos);
    t.replace(p, 5, "361236.0");
    const std::string y = "0.0 2.4E5 0.0 0.0 0.0 0.0 -10.0 0.0 0.0";
    const std::size_t q = t.find(y);
    ASSERT_NE(q, std::string::npos);
    t.replace(q, y.size(), "0.0 0.0 0.0 0.0 0.0 0.0 -10.0 0.0 0.0");
    test::RunDir dir("overshoot");
    ASSERT_EQ(dir.run(t), 0) << dir.read(10);
    EXPECT_EQ(dir.read(11).find("NO CONVERGENCE"), std::string::npos) << dir.read(11);
    const std::vector<double> u =
        test::numbers_after(dir.read(12), "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
    ASSERT_EQ(u.size(), 6u);
    EXPECT_GT(u[0], 0.0);
    for (int i = 1; i < 6; ++i) EXPECT_LT(std::fabs(u[i]), 1e-9) << i;
}

// The same group in flexibility estimation at ten load levels, both cases:
// 20 of the 62 points ended short, 9 of the 10 vertical ones running away
// to half an inch.  Every point completes.  The first point of the rotation
// about Z once ended at 93.75 % too: at the whole load its iteration
// alternated between two states 4.6E-6 in apart, the correction from each
// landing on the other, 330 to 370 lb and 6300 to 6800 lb-in out of
// balance, because the piles' forces change ten times faster within a
// tenth of the way between them than at either; the search between the two
// states closes it in balance.
TEST(CapOvershoot, APlainGroupInSpaceSolvesEveryFlexibilityPoint) {
    const std::string t = flexibility_group("1.0");
    test::RunDir dir("overshootflex");
    ASSERT_EQ(dir.run(t), 0) << dir.read(10);
    const std::string cmp = dir.read(11);
    EXPECT_EQ(test::count_of(cmp, "1 ANALYSIS COMPLETED"), 62) << cmp;  // 30 points and the whole load of each case
    EXPECT_EQ(cmp.find("SOLUTION AT"), std::string::npos) << cmp;
    EXPECT_EQ(cmp.find("NO CONVERGENCE"), std::string::npos) << cmp;
    EXPECT_NE(dir.read(10).find("SEARCH BETWEEN ITS STATES"), std::string::npos);
}

// The same group's flexibility points with both cases' loads at 0.90: the
// first and the eighth point of the torque about the vertical turned the cap
// between two states, ending at 43.75 and 93.75 % of their loads, while its
// translations, 1E-14 to 1E-11 in, wandered by round-off and never
// repeated bit for bit, so no cycle was seen: neither the one that
// closes a step on the way nor the one that opens the search at the whole
// load.  Every point completes, each whole load where the cap carries it.
TEST(CapCycles, ATorqueCycleWhoseTranslationsWanderByRoundOffIsSeen) {
    const std::string t = flexibility_group("0.90");
    test::RunDir dir("torquecycle");
    ASSERT_EQ(dir.run(t), 0) << dir.read(10);
    const std::string cmp = dir.read(11), log = dir.read(10);
    EXPECT_EQ(test::count_of(cmp, "1 ANALYSIS COMPLETED"), 62) << cmp;  // 30 points and the whole load of each case
    EXPECT_EQ(cmp.find("SOLUTION AT"), std::string::npos) << cmp;
    EXPECT_EQ(log.find("DOES NOT BALANCE"), std::string::npos);
    EXPECT_EQ(log.find("DOES NOT CONVERGE"), std::string::npos);
    EXPECT_NE(log.find("SEARCH BETWEEN ITS STATES"), std::string::npos);
}

}  // namespace
}  // namespace tolve
