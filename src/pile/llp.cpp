// The laterally loaded pile solvers.  One iteration: the rigidity update
// (when moment-curvature data are on), one elimination per direction, the
// closure test, then the soil criteria at the new deflection.
#include "pile/llp.h"

#include <algorithm>
#include <cmath>

#include "core/matrix.h"
#include "core/numeric.h"
#include "core/status.h"
#include "frame/noderows.h"
#include "io/format.h"
#include "pile/beamcol.h"
#include "pile/eisecant.h"
#include "pile/headresp.h"
#include "pile/nodes.h"
#include "soil/pysoil.h"
#include "soil/section.h"
#include "soil/soilprop.h"

namespace tolve {

namespace {

/// The analysis-counter word under which this results pass files its
/// values: a pushover point's pass stores its current results only.
int pile_nenvan(const RunContext& rc, PilePass pass) {
    return pass == PilePass::PointResults ? kCurrentOnly : rc.ctl.cc.NENVAN;
}

/// The word under which group g files its axial quantities.  An analysis
/// without the axial variation files placeholders there, which stay out
/// of the envelope (the first analysis of the series that computes them
/// restarts it); a user axial curve never computes them, and its group
/// files them as every other quantity.
int pile_nenvax(const RunContext& rc, PilePass pass, int g) {
    const CaseRecord& cc = rc.ctl.cc;
    if (pass == PilePass::PointResults) return kCurrentOnly;
    if (rc.wk.GLSC(g) > 0) return cc.NENVAN;
    return cc.KAXVAR ? cc.NENVAX + 1 : kCurrentOnly;
}

/// What one solve needs besides the work arrays.
struct Solve {
    const RunContext& rc;
    PileRows& own;
    PileWork& w;
    Sink& sink;
    int& kfail;
    int& status;
    int g = 0, t = 0, n = 0, nT = 0, nd = 1;
    double h = 0;
    bool user = false;  // whole-pile user p-y curves
    bool move = false;  // soil movement present
    bool nonlin = false;  // moment-curvature data on
    bool axvar = false;   // the axial force along the pile from the walk (nax)
    double Ph = 0;        // axial head force
    double cap_move = 0;  // the cap's horizontal movement (the head's cap_move)
    const EiPlan* ei = nullptr;  // the rigidity update's words for this solve
    PilePass pass = PilePass::HeadForces;
    // the head of each direction: its connection, deflection, slope and
    // rotational spring
    HeadConnection conn[2] = {HeadConnection::Free, HeadConnection::Free};
    double yt[2] = {}, theta[2] = {}, spring[2] = {};
};

/// How one run of the iteration ended.
enum class Outcome {
    Closed,  // closure
    Ended,   // a failure of the soil criteria: the solve ends
    Open,    // no closure within the iteration limit
    RanAway, // deflections no longer finite: the iteration ends there, open
    Buckled, // closed, but on a solution the pile cannot hold: its lateral
             // stability is lost under its axial force
};

/// The soil criteria (or the whole-pile user curves) at the deflections
/// ydef with the movement components sa, sb (rows 4..nT); writes es, the
/// soil-movement term and the reaction.  Returns false when the solve must
/// end: a nonzero status, or user curves that do not reach the pile's
/// deepest node (KFAIL 5), which would leave moduli unset.
bool soil_at(Solve& s, const RowVec& ydef, const RowVec& sa, const RowVec& sb) {
    PileWork& w = s.w;
    int k = 0;
    const PyNodes v{.y = node_view(ydef.data()),
                    .es = node_view(w.es.data()),
                    .sa = node_view(sa.data()),
                    .sb = node_view(sb.data()),
                    .pm = node_view(w.pm.data()),
                    .p = node_view(w.psoil.data()),
                    .cap_move = s.cap_move};
    if (s.user)
        PYUSRPL(s.rc, s.own, s.sink, s.g, v, k);
    else
        PYSOIL(s.rc, s.own, s.sink, PyUse::Analysis, s.t, s.g, v, s.status, k);
    if (k != 0) merge_kfail(s.kfail, k);
    return s.status == 0 && k != kFailShortCurves;
}

/// The soil at the deflections ydef (rows 4..nT) and the pile's soil
/// movement: in the plane the criteria take the deflection relative to the
/// soil, y - sm, with the movement's sign.
bool soil(Solve& s, const RowVec& ydef) { return soil_at(s, ydef, s.w.sm[0], s.w.sm[1]); }

/// The soil of the pile in space in moving soil, at the deflections u0, u1
/// of the two directions (rows 4..nT): the criteria take the size of the
/// deflection relative to the soil, |u - sm| over the two directions, as a
/// deflection without movement of its own.  The reaction is then signed
/// positive where the pile lags behind the soil, its relative deflection
/// pointing against the movement ((u - sm)·sm <= 0; where the soil does not
/// move, only at zero deflection, as in the plane).  The soil-movement term
/// is not formed: the right-hand side takes es·sm of each direction.
bool soil_relative(Solve& s, const RowVec& u0, const RowVec& u1) {
    PileWork& w = s.w;
    for (int r = kHeadRow; r <= s.nT; ++r) {
        const double d0 = u0(r) - w.sm[0](r);
        const double d1 = u1(r) - w.sm[1](r);
        w.ydef(r) = std::sqrt(d0 * d0 + d1 * d1);
    }
    if (!soil_at(s, w.ydef, w.zero, w.zero)) return false;
    for (int r = kHeadRow; r <= s.nT; ++r) {
        const double s0 = w.sm[0](r), s1 = w.sm[1](r);
        const bool behind = s0 != 0.0 || s1 != 0.0
                                ? (u0(r) - s0) * s0 + (u1(r) - s1) * s1 <= 0.0
                                : w.ydef(r) <= 0.0;
        const double p = std::fabs(w.psoil(r));
        if (p != 0.0) w.psoil(r) = behind ? p : -p;
    }
    return true;
}

/// Right-hand side with soil movement: the soil acts on the deflection
/// relative to the moving soil, es·(y - sm) in each direction, so es·sm
/// joins the load.
void load_with_movement(Solve& s) {
    PileWork& w = s.w;
    for (int d = 0; d < s.nd; ++d)
        for (int r = kHeadRow; r <= s.nT; ++r) w.w[d](r) = w.es(r) * w.sm[d](r) + w.dl[d](r);
}

/// Set-up common to both models: clears, node tables, axial force.
void setup(Solve& s) {
    const RunContext& rc = s.rc;
    PileWork& w = s.w;
    const int last = s.nT + 3;  // BCSOLVE clears the row below the imaginary ones
    for (int d = 0; d < 2; ++d)
        for (RowVec* v : {&w.y[d], &w.yold[d], &w.ei[d], &w.ein[d], &w.w[d], &w.dl[d], &w.sm[d],
                          &w.a[d], &w.b[d], &w.c[d], &w.S[d], &w.M[d], &w.V[d], &w.ps[d]}) {
            for (int r = 1; r <= last; ++r) (*v)(r) = 0.0;
        }
    for (int d = 0; d < 2; ++d) {
        w.hold[d].any = false;
        for (int r = 1; r <= last; ++r) w.flag[d](r) = w.hold[d].on(r) = w.hold[d].known(r) = 0;
    }
    for (RowVec* v :
         {&w.p, &w.es, &w.ydef, &w.zero, &w.pm, &w.psoil, &w.sigma, &w.mratio, &w.sratio})
        for (int r = 1; r <= last; ++r) (*v)(r) = 0.0;

    // soil movement and distributed load at the nodes
    if (rc.inp.NJ2PT > 0) {
        DLOADLOC(rc, s.own, s.g);
        NODZERO(rc, s.g, node_view(w.sm[0].data()));
        NODZERO(rc, s.g, node_view(w.sm[1].data()));
        NODZERO(rc, s.g, node_view(w.psoil.data()));
        SMOVEY(rc, s.g, node_view(w.sm[0].data()));
        if (s.nd == 2) SMOVEZ(rc, s.g, node_view(w.sm[1].data()));
    }
    if (rc.wk.NSMNOD(s.g) > 0) {
        NODZERO(rc, s.g, node_view(w.sm[0].data()));
        NODZERO(rc, s.g, node_view(w.sm[1].data()));
        NODZERO(rc, s.g, node_view(w.psoil.data()));
        PROFNODE(rc, s.g, NodeTable::MoveY, node_view(w.sm[0].data()));
        if (s.nd == 2) PROFNODE(rc, s.g, NodeTable::MoveZ, node_view(w.sm[1].data()));
    }
    if (rc.wk.NDLNOD(s.g) != 0) {
        PROFNODE(rc, s.g, NodeTable::LoadY, node_view(w.dl[0].data()));
        if (s.nd == 2) PROFNODE(rc, s.g, NodeTable::LoadZ, node_view(w.dl[1].data()));
    }
    for (int d = 0; d < s.nd; ++d)
        for (int r = kHeadRow; r <= s.nT; ++r) w.w[d](r) = w.dl[d](r);

    // axial force by row: with the variation of axial load the walk's force
    // at each node (its head row the head force), the row above the head
    // taking the head's and the rows below the tip the tip's; otherwise the
    // head force all along the pile
    if (s.axvar) {
        w.p(kAboveHeadRow) = w.nax(kHeadRow);
        for (int r = kHeadRow; r <= s.nT; ++r) w.p(r) = w.nax(r);
        w.p(s.nT + 1) = w.p(s.nT + 2) = w.nax(s.nT);
    } else {
        for (int r = kAboveHeadRow; r <= s.nT + 2; ++r) w.p(r) = s.Ph;
    }
}

/// The straight line from the head deflection yt to 0 at the tip, into v
/// (ydef unless given).
void straight_line(Solve& s, double yt, RowVec& v) {
    for (int k = 1; k <= s.n + 1; ++k) {
        const float ratio = static_cast<float>(k - 1) / static_cast<float>(s.n);
        v(node_row(k)) = yt * (1.0 - static_cast<double>(ratio));
    }
}
void straight_line(Solve& s, double yt) { straight_line(s, yt, s.w.ydef); }

/// The head coefficients of direction d (rows 1..4 of the recursion) from
/// the head row's present rigidity: a rotational spring's condition weighs
/// the spring against that rigidity, so it is formed again whenever the
/// rigidity changes.
void head_coefficients(Solve& s, int d) {
    PileWork& w = s.w;
    double a, b;
    BCHEADCOEF(s.conn[d], s.yt[d], s.theta[d], s.spring[d], w.ei[d](kHeadRow), s.h, a, b);
    BCHEAD(w.a[d], w.b[d], w.c[d], s.yt[d], a, b);
}

/// Section rigidities by row (rows 3..n+6), the update from the zero
/// deflection, and the head coefficients of each direction.
void rigidity_and_head(Solve& s, const double* yt, const double* theta, const HeadConnection* conn,
                       const double* spring) {
    const RunContext& rc = s.rc;
    PileWork& w = s.w;
    for (int d = 0; d < 2; ++d) {
        s.conn[d] = conn[d];
        s.yt[d] = yt[d];
        s.theta[d] = theta[d];
        s.spring[d] = spring[d];
    }
    for (int r = kAboveHeadRow; r <= s.nT + 2; ++r) {
        const int m = std::clamp(row_node(r), 1, s.n + 1);
        const double x = rc.wk.NDIST(s.g, m);
        w.ei[0](r) = w.ein[0](r) = SECEIZ(rc, s.g, s.t, x);
        if (s.nd == 2) w.ei[1](r) = w.ein[1](r) = SECEIY(rc, s.g, s.t, x);
    }
    if (s.nonlin) {
        // the group's kept words, brought up to date for this solve (without
        // a table of them, formed afresh in the thread's storage)
        EiPlan* plan = s.own.ei_plan();
        if (plan == nullptr) {
            plan = &w.ei_plan;
            plan->epoch = 0;
        }
        EIPLAN(rc, s.g, s.nd, s.Ph, *plan);
        s.ei = plan;
        for (int d = 0; d < s.nd; ++d) EIUPPLAN(rc, *plan, d, w.ei[d], w.y[d], w.flag[d]);
    }
    for (int d = 0; d < s.nd; ++d) head_coefficients(s, d);
}

/// The most a step of a held row is widened: this many
/// plain steps.  A figure found by trial, not derived: on the bridge pier
/// and its variants 4 closed every solve that 2, 3, 6, 8 or 16 closed, and
/// more (a wider step overshoots where the slope of two steps is blurred by
/// the soil's own change between them; nor does the end of the row's
/// segment bound it well: the every-section example's combination on a
/// set with plateaus inside its curve ends shorter with the steps bounded
/// by their segments alone).
constexpr double kMostWidening = 4.0;

/// The solution from which every row whose rigidity its curve gives takes
/// the widened step, held or not.  A cracked row that is not held also
/// closes slowly where its moment hardly follows its own rigidity (a
/// concrete pile's rows near its moment's peak change their rigidity by
/// about 5 % less each iteration), which leaves a solve open at the limit
/// a little above the tolerance; the first ten solutions take the plain
/// update, which serves the solves that close by then, as they were.
constexpr int kEveryRowFrom = 11;

/// How a held row's rigidity is given in this update (HoldSteps::how):
/// the plain update's, another (the logarithm h.x), or the plain one of a
/// row leaving its segment unless its run moves it (share_hinge).
enum HoldHow : int { kPlain = 0, kGiven = 1, kLeaving = 2 };

/// A run of neighbouring held rows a..e that share one hinge: its rows that
/// leave the segment go to its top, the rigidity at which they leave it,
/// and the others share what is left of the run's compliance, the sum of
/// 1/EI that the rows' own steps gave (the hinge's rotation over its nearly
/// equal moment), so that the hinge moves to the rows that keep it and the
/// pile around it sees the rotation its steps asked for.  Nothing moves
/// unless some row leaves and some row stays.
void share_hinge(HoldSteps& h, int a, int e) {
    double total = 0.0, kept = 0.0, gone = 0.0;
    bool leave = false, stay = false;
    for (int k = a; k <= e; ++k) {
        const double c = std::exp(-h.x(k));
        total += c;
        if (h.how(k) == kLeaving) {
            gone += 1.0 / h.hi(k);
            leave = true;
        } else {
            kept += c;
            stay = true;
        }
    }
    if (!leave || !stay || !(total - gone > 0.0)) return;
    const double shift = -std::log((total - gone) / kept);
    for (int k = a; k <= e; ++k) {
        h.x(k) = h.how(k) == kLeaving ? std::log(h.hi(k)) : h.x(k) + shift;
        h.how(k) = kGiven;
    }
}

/// The rigidity update of direction d into v, the rigidities of the next
/// solution.  A held row, whose moment stays whatever its curvature (past
/// an end its user curve holds, on a segment of one moment inside the
/// curve, past the limit of an elastic-plastic set or a given capacity),
/// takes the secant M/phi there as every row takes its curve's, but the
/// plain update closes on it slowly: the moment at such a row (a hinge)
/// is set by the pile around it and hardly depends on the row's own
/// rigidity, so each plain step goes only a few percent of the way.  Its
/// step on the logarithm of the rigidity is widened by the inverse of the
/// slope the last two steps show (the residual's change over the change of
/// the rigidity), at most kMostWidening times, and taken plain where the
/// step changed sign, the slope is not positive or too little is known.
/// A row whose rigidity rises by steps that do not shrink is leaving its
/// segment (its neighbours take the hinge from it): in a run of
/// neighbouring held rows it goes to the segment's top at once, and the
/// rows that stay share the run's compliance (share_hinge).  From the
/// solution kEveryRowFrom on every row takes the widened step, held or
/// not (a row not held never leaves a segment nor shares a hinge).  The
/// fixed point, and so a closed solution, is the plain update's.
void update_rigidity(Solve& s, int d, RowVec& v) {
    PileWork& w = s.w;
    HoldSteps& h = w.hold[d];
    const bool every = w.iterations >= kEveryRowFrom;
    if (!EIUPPLAN(s.rc, *s.ei, d, v, w.y[d], w.flag[d], true, &h.on, &h.hi)) {
        if (!every) {
            if (h.any)
                for (int r = kHeadRow; r <= s.nT; ++r) h.known(r) = 0;
            h.any = false;
            return;
        }
        for (int r = kHeadRow; r <= s.nT; ++r) h.on(r) = 0;
    }
    h.any = true;
    bool leaving = false;
    for (int r = kHeadRow; r <= s.nT; ++r) {
        h.how(r) = kPlain;
        if ((h.on(r) == 0 && !every) || !(v(r) > 0.0)) {
            h.known(r) = 0;
            continue;
        }
        // the row's logarithm before this update, and the plain one
        const double x = h.x(r), plain = std::log(v(r));
        h.x(r) = plain;
        if (h.known(r) == 0) {
            h.known(r) = 1;
            continue;
        }
        const double step = plain - x;
        if (h.known(r) == 2 && step * h.r(r) > 0.0) {
            const double dx = x - h.xp(r);
            const double slope = dx != 0.0 ? -(step - h.r(r)) / dx : 0.0;
            if (slope > 0.0 && std::isfinite(slope)) {
                const double widen = std::clamp(1.0 / slope, 1.0, kMostWidening);
                if (widen != 1.0) {
                    h.x(r) = x + widen * step;
                    h.how(r) = kGiven;
                }
            } else if (h.on(r) != 0 && step > 0.0 && h.hi(r) > v(r) && std::isfinite(h.hi(r))) {
                h.how(r) = kLeaving;
                leaving = true;
            }
        }
        h.xp(r) = x;
        h.r(r) = step;
        h.known(r) = 2;
    }
    const auto in_run = [&h](int r) { return h.on(r) != 0 && h.known(r) != 0; };
    for (int r = kHeadRow; leaving && r <= s.nT;) {
        if (!in_run(r)) {
            ++r;
            continue;
        }
        int e = r;
        while (e < s.nT && in_run(e + 1)) ++e;
        if (e > r) share_hinge(h, r, e);
        r = e + 1;
    }
    for (int r = kHeadRow; r <= s.nT; ++r)
        if (h.known(r) != 0 && h.how(r) == kGiven) v(r) = std::exp(h.x(r));
}

/// The iteration, from the start that the caller has set up.
Outcome iterate(Solve& s) {
    const RunContext& rc = s.rc;
    PileWork& w = s.w;
    const CaseRecord& cc = rc.ctl.cc;
    const bool reuse = cc.KEIPRV;
    for (int it = 1;; ++it) {
        w.iterations = it;
        if (s.nonlin && reuse)
            for (int d = 0; d < s.nd; ++d) update_rigidity(s, d, w.ei[d]);
        for (int d = 0; d < s.nd; ++d) {
            for (int r = kHeadRow; r <= s.nT; ++r) w.yold[d](r) = w.y[d](r);
            // a spring head follows the head row's rigidity of this solve
            if (s.nonlin && s.conn[d] == HeadConnection::Spring) head_coefficients(s, d);
            BCSOLVE(s.nT, s.h, w.ei[d], w.p, w.es, w.w[d], w.a[d], w.b[d], w.c[d], w.y[d]);
        }
        // deflections that are no longer finite never close: the solve ends
        // open at once, before the rigidities or the soil see them.  The
        // solution's back substitution runs from the tip up to the head, and
        // a number that is not finite at any row makes every row above it
        // so: the head row tells for the whole pile.
        for (int d = 0; d < s.nd; ++d)
            if (!std::isfinite(w.y[d](kHeadRow))) return Outcome::RanAway;
        if (s.nonlin && !reuse)
            for (int d = 0; d < s.nd; ++d) update_rigidity(s, d, w.ein[d]);

        bool closed = it != 1;
        for (int d = 0; d < s.nd && closed; ++d)
            for (int r = kHeadRow; r <= s.nT; ++r)
                if (!(std::fabs(w.yold[d](r) - w.y[d](r)) < cc.TOLPIL)) {
                    closed = false;
                    break;
                }
        if (closed) return Outcome::Closed;
        if (it + 1 > cc.MAXITP) return Outcome::Open;

        // the soil criteria at the new deflection
        if (s.nd == 2 && s.move) {
            if (!soil_relative(s, w.y[0], w.y[1])) return Outcome::Ended;
        } else {
            if (s.nd == 1) {
                for (int r = kHeadRow; r <= s.nT; ++r) w.ydef(r) = w.y[0](r);
            } else {
                for (int r = kHeadRow; r <= s.nT; ++r)
                    w.ydef(r) = std::sqrt(w.y[0](r) * w.y[0](r) + w.y[1](r) * w.y[1](r));
            }
            if (!soil(s, w.ydef)) return Outcome::Ended;
        }
        if (s.move) load_with_movement(s);
        if (s.nonlin)
            for (int d = 0; d < s.nd; ++d)
                for (int r = kHeadRow; r <= s.nT + 1; ++r) w.ei[d](r) = w.ein[d](r);
    }
}

/// Whether the beam-column of direction d, under the axial forces P by
/// row, is positive definite with its head deflection held and its turn by
/// the head condition y(3) = a + b3 y(5) (b3 = -1 for a head free to turn,
/// 1 for a held one, between them for a spring, as BCHEAD keeps it): the
/// elimination has no negative pivot; with `head`, besides, the head's
/// lateral stiffness, its shear under the unit head deflection with no
/// load, is positive beyond rounding.  Uses the direction's recursion
/// coefficients and ydef as scratch.
bool definite(Solve& s, int d, double b3, const RowVec& P, bool head) {
    PileWork& w = s.w;
    BCHEAD(w.a[d], w.b[d], w.c[d], 1.0, 1.0 - b3, b3);
    RowVec& yu = w.ydef;
    if (BCSOLVE(s.nT, s.h, w.ei[d], P, w.es, w.zero, w.a[d], w.b[d], w.c[d], yu) > 0) return false;
    if (!head) return true;
    double k = 0.0, size = 0.0;
    for (int r = kHeadRow; r <= s.nT; ++r) {
        const double wr = (r == kHeadRow || r == s.nT) ? 0.5 : 1.0;
        k += wr * w.es(r) * yu(r);
        size += wr * std::fabs(w.es(r) * yu(r));
    }
    return k > 1.0e-9 * size && std::isfinite(k);
}

/// Whether the closed solution of direction d is laterally stable under
/// its axial force between its head and its tip: with its head held by the
/// cap (its deflection held, its turn as its connection has it), the pile
/// must resist every lateral movement of its nodes.  A pile that fails
/// buckles whatever holds its head: between its head and its tip, or at a
/// tip that carries its axial force and kicks out sideways.  What the
/// head's own movement costs is the cap's to weigh (`sways`).  A pile
/// nowhere in compression never buckles (a tension only stiffens it), and
/// a pile that its soil and its head do not hold even without an axial
/// force (no soil engaged: secant moduli of zero at zero deflection, or a
/// pile in the air: without the force its head, held in its turn, has no
/// lateral stiffness) has lost nothing to its axial force: its matrix is
/// singular whatever the force, and the sign of its pivots is rounding.
/// The solution is kept; one more solve of the closed pile, two where the
/// first fails.
bool laterally_stable(Solve& s, int d) {
    PileWork& w = s.w;
    bool compressed = false;
    for (int r = kAboveHeadRow; r <= s.nT + 2 && !compressed; ++r) compressed = w.p(r) > 0.0;
    if (!compressed) return true;
    // the head condition's b of row 3, as BCHEAD keeps it
    const double b3 = w.c[d](kAboveHeadRow);
    if (definite(s, d, b3, w.p, false)) return true;
    return !definite(s, d, b3, w.zero, true);
}

/// Whether the closed solution of direction d, its head free to turn and
/// to sway, has lost its lateral stiffness to its axial force: the
/// weakest hold a cap can give its head.  Such a pile may still stand
/// where the rest of its cap holds it: the cap solvers then test the cap
/// and its piles together; a cap all of whose piles keep it cannot lose
/// its stability.  One solve more per closed pile in compression.
bool sways(Solve& s, int d) {
    if (!(s.Ph > 0.0)) return false;
    if (definite(s, d, -1.0, s.w.p, true)) return false;
    return definite(s, d, -1.0, s.w.zero, true);
}

/// The iteration, then the closed solution's lateral stability; a head
/// that sways is counted for the cap.
Outcome iterate_stable(Solve& s) {
    const Outcome o = iterate(s);
    if (o != Outcome::Closed) return o;
    for (int d = 0; d < s.nd; ++d)
        if (!laterally_stable(s, d)) return Outcome::Buckled;
    for (int d = 0; d < s.nd; ++d)
        if (sways(s, d)) {
            ++s.own.warn.sway;
            break;
        }
    return o;
}

/// The warning of a pile that has lost its lateral stability (the pile's
/// group and its axial head force), and KFAIL 1: the step ends as at a
/// pile that did not close.
void buckled(Solve& s) {
    static const io::Format F(
        "(//5X,'** WARNING **  ','PILE BUCKLED: LATERAL STABILITY LOST UNDER AN AXIAL FORCE OF ',1PE12.5,"
        "5X,'PILE GROUP',I5)");
    static const io::Format FA(
        "(//5X,'THE PILE WARNING BELOW IS OF AN ATTEMPT AT A LOAD STEP, WHICH WAS NOT ACCEPTED')");
    if (s.sink.reports()) {
        if (s.pass == PilePass::HeadForces) s.sink.unit(kResults).write(FA, {});
        s.sink.unit(kResults).write(F, {s.Ph, s.g});
    }
    s.sink.unit(kLog).write(F, {s.Ph, s.g});
    merge_kfail(s.kfail, kFailNoClosure);
}

/// Runs the iteration (attempt: set-up, initial modulus, head, iteration).
/// Returns true on closure.  Without closure the warning is written, with
/// the iterations made: the limit, or fewer where the deflections stopped
/// being finite, which the warning then says ("DEFLECTIONS RAN AWAY"); and
/// KFAIL set to 1.  A pile that does not close while the cap's iteration
/// evaluates the head forces fails the attempt at its load step, which is
/// then halved: on the results report, whose tables are of another state,
/// a line above the warning says so.
template <class Attempt>
bool closes(Solve& s, Attempt&& attempt) {
    const Outcome o = attempt();
    if (o == Outcome::Buckled) {
        buckled(s);
        return false;
    }
    if (o != Outcome::Open && o != Outcome::RanAway) return o == Outcome::Closed;
    static const io::Format F(
        "(//5X,'** WARNING **  ','NO CLOSURE OF A LLP AFTER ',I5,2X,'ITERATIONS',10X,"
        "'PILE GROUP',I5)");
    static const io::Format FR(
        "(//5X,'** WARNING **  ','NO CLOSURE OF A LLP AFTER ',I5,2X,'ITERATIONS: DEFLECTIONS RAN AWAY',5X,"
        "'PILE GROUP',I5)");
    static const io::Format FA(
        "(//5X,'THE PILE WARNING BELOW IS OF AN ATTEMPT AT A LOAD STEP, WHICH WAS NOT ACCEPTED')");
    const int made = s.w.iterations;
    const io::Format& said = o == Outcome::RanAway ? FR : F;
    if (s.sink.reports()) {
        if (s.pass == PilePass::HeadForces) s.sink.unit(kResults).write(FA, {});
        s.sink.unit(kResults).write(said, {made, s.g});
    }
    s.sink.unit(kLog).write(said, {made, s.g});
    merge_kfail(s.kfail, kFailNoClosure);
    return false;
}

/// The initial soil modulus of the plane model: the criteria at the
/// straight line from the head deflection yt to zero at the tip.  Whole-pile
/// user curves are not evaluated before the first solve: the distance below
/// the head is taken as the modulus, (r - 4) h at row r.  False when the
/// solve must end.
bool start_plane(Solve& s, double yt) {
    PileWork& w = s.w;
    if (s.user) {
        for (int r = kHeadRow; r <= s.nT; ++r) w.es(r) = row_incs(r) * s.h;
        return true;
    }
    straight_line(s, yt);
    return soil(s, w.ydef);
}

/// The initial soil modulus of the pile in space: k z below the top of the
/// first layer; the criteria at zero deflection for whole-pile user curves,
/// and at the straight line from the head deflection when k gives zero at
/// every node.  False when the solve must end.
bool start_space(Solve& s, double yt, double zt) {
    const RunContext& rc = s.rc;
    PileWork& w = s.w;
    const WorkArrays& wk = rc.wk;
    const int g = s.g;
    if (s.user) {
        if (s.move) return soil_relative(s, w.zero, w.zero);
        for (int r = kHeadRow; r <= s.nT; ++r) w.ydef(r) = 0.0;
        return soil(s, w.ydef);
    }
    bool any = false;
    const double top1 = rc.soil.SLCNT >= 1 ? rc.soil.SLTOP(1) : 0.0;
    for (int k = 1; k <= s.n + 1; ++k) {
        const double x = wk.NDEPTH(g, k);
        double es = 0.0;
        if (!(x < top1)) {
            const double z = x - wk.GGRND(g) - wk.GHEAD(g);
            es = SOILKC(rc, s.sink, x) * z;
        }
        w.es(node_row(k)) = es;
        any = any || es != 0.0;
    }
    // a modulus of zero at every node (k unused by the soil types met)
    // leaves the first solve without soil: the criteria at the
    // straight-line deflection give the start instead
    if (any) return true;
    if (s.move) {
        straight_line(s, yt, w.res[0]);
        straight_line(s, zt, w.res[1]);
        return soil_relative(s, w.res[0], w.res[1]);
    }
    straight_line(s, std::sqrt(yt * yt + zt * zt));
    return soil(s, w.ydef);
}

/// Slopes, moments, shears and soil reactions of each direction.
void profiles(Solve& s) {
    PileWork& w = s.w;
    const double h = s.h, h2 = h * h;
    for (int d = 0; d < s.nd; ++d) {
        const RowVec& y = w.y[d];
        for (int r = kHeadRow; r <= s.nT + 1; ++r) {
            w.S[d](r) = (y(r + 1) - y(r - 1)) / (2.0 * h);
            w.M[d](r) = -w.ei[d](r) * (y(r - 1) - 2.0 * y(r) + y(r + 1)) / h2;
        }
        w.V[d](kHeadRow) = w.p(kHeadRow) * w.S[d](kHeadRow) -
                           (w.M[d](kHeadRow + 1) - w.M[d](kHeadRow)) / h;
        for (int r = kHeadRow + 1; r <= s.nT; ++r)
            w.V[d](r) = w.p(r) * w.S[d](r) - (w.M[d](r + 1) - w.M[d](r - 1)) / (2.0 * h);
        for (int r = kHeadRow; r <= s.nT; ++r) w.ps[d](r) = w.es(r) * y(r);
    }
}

/// Keeps, for the pile-head stiffness of the equivalent-stiffness pass,
/// the axial force each node carried where the walk gave it (the
/// variation of the axial load); elsewhere the head force all along is the
/// file's.
void keep_axial_forces(const Solve& s, PileRows& own) {
    own.EQKAXV() = s.axvar ? 1 : 0;
    if (!s.axvar) return;
    for (int m = 1; m <= s.n + 2; ++m) own.EQKAXN(m) = s.w.p(node_row(m));
}

/// The lateral head force of direction d: the trapezoidal integral of the
/// net soil reaction.
double head_shear(const Solve& s, int d) {
    const PileWork& w = s.w;
    double sum = 0.0;
    for (int r = kHeadRow; r <= s.nT; ++r) {
        const double wr = (r == kHeadRow || r == s.nT) ? 0.5 : 1.0;
        sum += wr * (w.ps[d](r) - w.w[d](r));
    }
    return s.h * sum;
}

/// The demand ratio of the space model: |a1| / c1 / phi + |a2| / c2 / phi,
/// each direction's action over its own capacity; a capacity of (nearly)
/// 0 takes the other direction's, and with neither, or no resistance
/// factor, the ratio is 0.
double both_ways(double a1, double a2, double c1, double c2, double phi) {
    const double tiny = sp(1e-14f);
    if (!(c1 > tiny)) c1 = c2;
    if (!(c2 > tiny)) c2 = c1;
    if (!(c1 > tiny) || !(phi > 0.0)) return 0.0;
    return std::fabs(a1) / c1 / phi + std::fabs(a2) / c2 / phi;
}

/// The demand ratio of the space model on a section the same in every
/// direction: the resultant of the two directions' actions over the
/// capacity, sqrt((a1 / c1)^2 + (a2 / c2)^2) / phi, which does not turn
/// with the pile's axes where the two capacities are one (as a round
/// section's are); the capacities and the factor stand in as in both_ways.
double resultant_ratio(double a1, double a2, double c1, double c2, double phi) {
    const double tiny = sp(1e-14f);
    if (!(c1 > tiny)) c1 = c2;
    if (!(c2 > tiny)) c2 = c1;
    if (!(c1 > tiny) || !(phi > 0.0)) return 0.0;
    const double r1 = a1 / c1, r2 = a2 / c2;
    return std::sqrt(r1 * r1 + r2 * r2) / phi;
}

/// Stress and demand ratios by row.
void section_checks(Solve& s) {
    const RunContext& rc = s.rc;
    PileWork& w = s.w;
    const double tiny = sp(1e-14f);
    const double rfb = rc.ctl.cc.RFBEND, rfs = rc.ctl.cc.RFSHEAR;
    auto term = [](double num, double den) { return den != 0.0 ? num / den : 0.0; };
    for (int r = kHeadRow; r <= s.nT; ++r) {
        const double x = rc.wk.NDIST(s.g, row_node(r));
        double sb = 0.0;
        // the bending stress of an elastic section, M c / I with c the
        // half diameter (a tapered section's at the node's own diameter)
        if (SECINTB(rc, s.g, s.t, x) == 0) {
            const double iz = SECIZ(rc, s.g, s.t, x);
            const double m1 = w.M[0](r);
            const double D = SECDIAM(rc, s.g, s.t, x);
            if (s.nd == 1) {
                sb = term(std::fabs(m1) * D, 2.0 * iz);
            } else {
                const double b1 = term(m1 * D, 2.0 * iz);
                const double b2 = term(w.M[1](r) * D, 2.0 * SECIY(rc, s.g, s.t, x));
                sb = std::sqrt(b1 * b1 + b2 * b2);
            }
        }
        w.sigma(r) = sb + term(std::fabs(w.p(r)), SECAREA(rc, s.g, s.t, x));

        double mr = 0.0, sr = 0.0;
        if (s.nd == 1) {
            const double mn = SECMN(rc, s.g, s.t, x);
            if (mn > tiny && rfb > 0.0) mr = std::fabs(w.M[0](r)) / mn / rfb;
            const double vn = SECVN(rc, s.g, s.t, x);
            if (vn > tiny && rfs > 0.0) sr = std::fabs(w.V[0](r)) / vn / rfs;
        } else {
            // a round section weighs the resultant moment and shear; any
            // other each direction's moment and shear over that
            // direction's own capacity, the sum (the biaxial interaction
            // of an H section).  A capacity given for one direction alone
            // (the one a nonlinear section's record holds) serves both
            const double mz = SECMNZ(rc, s.g, s.t, x), my = SECMNY(rc, s.g, s.t, x);
            const double vz = SECVNZ(rc, s.g, s.t, x), vy = SECVNY(rc, s.g, s.t, x);
            if (SECROUND(rc, s.g, s.t, x)) {
                mr = resultant_ratio(w.M[0](r), w.M[1](r), mz, my, rfb);
                sr = resultant_ratio(w.V[0](r), w.V[1](r), vz, vy, rfs);
            } else {
                mr = both_ways(w.M[0](r), w.M[1](r), mz, my, rfb);
                sr = both_ways(w.V[0](r), w.V[1](r), vz, vy, rfs);
            }
        }
        w.mratio(r) = mr;
        w.sratio(r) = sr;
    }
}

/// Common entry checks; false when the solve cannot run (outputs stay 0).
bool begin(Solve& s, double Ph, int nd) {
    const RunContext& rc = s.rc;
    if (s.status != 0) return false;
    s.nd = nd;
    s.Ph = Ph;
    s.t = pile_type(rc, s.g);
    s.n = pile_incs(rc, s.t);
    if (s.n < 1 || s.n > MXNODE - 1) return false;
    s.h = pile_inc_length(rc, s.t);
    if (!(s.h > 0.0)) return false;
    s.nT = tip_row(s.n);
    s.user = rc.inp.c.user_py_curves() && rc.wk.GPYC(s.g) > 0;
    s.move = rc.inp.NJ2PT > 0 || rc.wk.NSMNOD(s.g) > 0;
    s.nonlin = rc.inp.c.nonlinear_ei();
    s.axvar = rc.ctl.cc.KAXVAR && rc.wk.GLSC(s.g) <= 0;
    return true;
}

}  // namespace

PlaneHeadForces LLP2D(const RunContext& rc, PileRows& own, PileWork& w, Sink& sink, int& kfail,
                      int& status, PilePass pass, const PlaneHead& head) {
    const int g = head.g;
    const double yt = head.yt, theta = head.theta, Ph = head.Ph, uh = head.uh;
    const double* T = head.T;
    PlaneHeadForces out;
    Solve s{rc, own, w, sink, kfail, status};
    s.g = g;
    s.cap_move = head.cap_move;
    s.pass = pass;
    w.iterations = 0;
    if (!begin(s, Ph, 1)) return out;
    w.uax = head.uax;
    w.nax = head.nax;
    const HeadConnection conn[2] = {rc.wk.head_z(g), HeadConnection::Free};
    const double ytv[2] = {yt, 0}, th[2] = {theta, 0}, spring[2] = {rc.wk.GSPRZ(g), 0};
    const bool closed = closes(s, [&] {
        setup(s);
        if (!start_plane(s, yt)) return Outcome::Ended;
        rigidity_and_head(s, ytv, th, conn, spring);
        return iterate_stable(s);
    });
    if (!closed) return out;

    profiles(s);
    section_checks(s);
    const double mh = w.M[0](kHeadRow);
    const double vh = head_shear(s, 0);
    out.Vh = vh;
    out.Mh = mh;

    if (pass == PilePass::HeadForces) return out;
    const WorkArrays& wk = rc.wk;
    const double h = s.h;
    if (pass == PilePass::EquivalentStiffness) {
        own.PTEQK(1) = Ph;
        own.PTEQK(2) = std::fabs(uh) > sp(1e-14f) ? Ph / uh : 0.0;
        own.PTEQK(3) = h;
        for (int k = 1; k <= s.n + 1; ++k) {
            own.NDEQK(k, 1) = (k - 1) * h;
            const double y = w.y[0](node_row(k));
            own.NDEQK(k, 2) = std::fabs(y) > sp(1e-14f) ? w.ps[0](node_row(k)) / y : 0.0;
            own.EQKEI(k, 1) = w.ei[0](node_row(k));
        }
        // the row below the tip, which the tip's equation reads
        own.EQKEI(s.n + 2, 1) = w.ei[0](node_row(s.n + 2));
        keep_axial_forces(s, own);
        return out;
    }

    // results pass
    const double f[3] = {Ph, vh, mh};
    double F[3];
    for (int i = 0; i < 3; ++i) F[i] = T[i] * f[0] + T[3 + i] * f[1] + T[6 + i] * f[2];
    const PileRotation rot = wk.plane_rotation(g);
    const double cb = rot.c_batter, sb = rot.s_batter;
    const double X = uh * cb - yt * sb, Y = uh * sb + yt * cb;
    const int nenvan = pile_nenvan(rc, pass);
    TOPENV2D(own, nenvan, {X, Y, theta, F[0], F[1], mh}, {uh, yt, theta, Ph, vh, mh}, w.sigma(kHeadRow));

    for (int r = kHeadRow; r <= s.nT; ++r) w.M[0](r) = -w.M[0](r);
    if (rc.ctl.cc.ICOMB == 0)
        for (int r = kHeadRow; r <= s.nT; ++r) w.mratio(r) = w.sratio(r) = 0.0;
    if (s.move)
        for (int r = kHeadRow; r <= s.nT; ++r) {
            w.ps[0](r) = w.psoil(r);
            w.w[0](r) = w.dl[0](r);
        }
    // axial profiles and displacements in global axes
    RowVec& u = w.res[0];
    RowVec& nx = w.res[1];
    u.fill(0.0);
    nx.fill(0.0);
    for (int r = kHeadRow; r <= s.nT; ++r) {
        u(r) = s.axvar ? w.uax(r) : 0.0;
        nx(r) = w.p(r);
        w.gx(r) = u(r) * cb - w.y[0](r) * sb;
        w.gy(r) = u(r) * sb + w.y[0](r) * cb;
    }
    PRFSAVE(w.rec, {.y = w.y[0], .M = w.M[0], .V = w.V[0], .ps = w.ps[0], .sigma = w.sigma, .EI = w.ei[0],
                    .mratio = w.mratio, .sratio = w.sratio, .u = u, .pax = nx, .X = w.gx, .Y = w.gy,
                    .Q = w.w[0], .S = w.S[0], .flags = w.flag[0]});
    LLPSTORE(own, nenvan, pile_nenvax(rc, pass, g), s.nT, w.rec);
    return out;
}

SpaceHeadForces LLP3D(const RunContext& rc, PileRows& own, PileWork& w, Sink& sink, int& kfail,
                      int& status, PilePass pass, const SpaceHead& head) {
    const int g = head.g;
    const double yt = head.yt, zt = head.zt;
    const double N = head.N, T = head.T;
    const double* d6 = head.d6;
    const double* T6 = head.T6;
    SpaceHeadForces out;
    Solve s{rc, own, w, sink, kfail, status};
    s.g = g;
    s.cap_move = head.cap_move;
    s.pass = pass;
    w.iterations = 0;
    if (!begin(s, N, 2)) return out;
    w.uax = head.uax;
    w.nax = head.nax;
    const WorkArrays& wk = rc.wk;
    const HeadConnection conn[2] = {wk.head_z(g), wk.head_y(g)};
    const double ytv[2] = {yt, zt}, th[2] = {head.slope.y, head.slope.z};
    const double spring[2] = {wk.GSPRZ(g), wk.GSPRY(g)};
    const bool closed = closes(s, [&] {
        setup(s);
        if (!start_space(s, yt, zt)) return Outcome::Ended;
        rigidity_and_head(s, ytv, th, conn, spring);
        return iterate_stable(s);
    });
    if (!closed) return out;

    profiles(s);
    section_checks(s);
    const double vy = head_shear(s, 0), vz = head_shear(s, 1);
    const double m1 = w.M[0](kHeadRow), m2 = w.M[1](kHeadRow);
    out = {.Vy = vy, .Vz = vz, .M1 = m1, .M2 = m2};

    if (pass == PilePass::HeadForces) return out;
    const double h = s.h;
    const double tiny = sp(1e-14f);
    if (pass == PilePass::EquivalentStiffness) {
        own.PTEQK(1) = N;
        double slope;
        if (std::fabs(d6[0]) > tiny) {
            slope = N / d6[0];
        } else {
            AXSLOPE(rc, g, 1, slope);
        }
        own.PTEQK(2) = slope;
        if (std::fabs(d6[3]) > tiny) {
            slope = T / d6[3];
        } else {
            TRSLOPE(rc, g, 1, slope);
        }
        own.PTEQK(3) = slope;
        own.PTEQK(4) = h;
        for (int m = 1; m <= s.n + 1; ++m) {
            own.NDEQK(m, 1) = (m - 1) * h;
            for (int d = 0; d < 2; ++d) {
                const double y = w.y[d](node_row(m));
                own.NDEQK(m, 2 + d) = std::fabs(y) > tiny ? w.ps[d](node_row(m)) / y : 0.0;
                own.EQKEI(m, 1 + d) = w.ei[d](node_row(m));
            }
        }
        for (int d = 0; d < 2; ++d) own.EQKEI(s.n + 2, 1 + d) = w.ei[d](node_row(s.n + 2));
        keep_axial_forces(s, own);
        return out;
    }

    // results pass: head values in both axes
    const AboutAxes Ml = out.moments();
    const double Fl[6] = {N, vy, vz, T, Ml.y, Ml.z};
    double Fg[6], Dg[6];
    MATVEC6(Fg, T6, Fl);
    MATVEC6(Dg, T6, d6);
    const int nenvan = pile_nenvan(rc, pass);
    PHSTORE(own, nenvan, w.sigma(kHeadRow), Dg, d6, Fg, Fl);

    RowVec& u = w.res[0];  // reuse: axial displacement and force below
    RowVec& nx = w.ydef;
    RowVec& ry = w.res[1];
    RowVec& rm = w.res[2];
    RowVec& rv = w.res[3];
    RowVec& rp = w.pm;
    u.fill(0.0);
    nx.fill(0.0);
    ry.fill(0.0);
    rm.fill(0.0);
    rv.fill(0.0);
    rp.fill(0.0);
    w.gx.fill(0.0);
    w.gy.fill(0.0);
    w.gz.fill(0.0);
    w.gyz.fill(0.0);
    for (int r = kHeadRow; r <= s.nT; ++r) {
        w.M[0](r) = -w.M[0](r);
        w.M[1](r) = -w.M[1](r);
        // where the soil moves, the reaction of each direction lies along
        // the deflection relative to the soil (and has its sign, as es·y
        // has where the soil does not move)
        const double d1 = w.y[0](r) - w.sm[0](r), d2 = w.y[1](r) - w.sm[1](r);
        const double rel = std::sqrt(d1 * d1 + d2 * d2);
        if (s.move && (w.sm[0](r) != 0.0 || w.sm[1](r) != 0.0)) {
            const double p = rel != 0.0 ? std::fabs(w.psoil(r)) / rel : 0.0;
            w.ps[0](r) = p * d1;
            w.ps[1](r) = p * d2;
        }
        ry(r) = VECMAG2(w.y[0](r), w.y[1](r));
        rm(r) = VECMAG2(w.M[0](r), w.M[1](r));
        rv(r) = VECMAG2(w.V[0](r), w.V[1](r));
        rp(r) = s.move ? w.psoil(r) : VECMAG2(w.ps[0](r), w.ps[1](r));
        u(r) = s.axvar ? w.uax(r) : 0.0;
        nx(r) = w.p(r);
        ROTVEC3(wk, g, u(r), w.y[0](r), w.y[1](r), w.gx(r), w.gy(r), w.gz(r));
        w.gyz(r) = VECMAG2(w.gy(r), w.gz(r));
        if (rc.ctl.cc.ICOMB == 0) w.mratio(r) = w.sratio(r) = 0.0;
    }
    if (s.move)
        for (int d = 0; d < 2; ++d)
            for (int r = kHeadRow; r <= s.nT; ++r) w.w[d](r) = w.dl[d](r);

    const std::array<const RowVec*, 27> q = {
        &u,       &w.y[0],  &w.y[1],  &ry,       &w.gx,     &w.gy,     &w.gz,
        &w.gyz,   &w.M[0],  &w.M[1],  &rm,       &w.V[0],   &w.V[1],   &rv,
        &w.ps[0], &w.ps[1], &rp,      &nx,       &w.sigma,  &w.ei[0],  &w.ei[1],
        &w.w[0],  &w.w[1],  &w.mratio, &w.sratio, &w.S[0],  &w.S[1]};
    LLPCOPY(w.rec, q, w.flag[0], w.flag[1]);
    LLPSTORE(own, nenvan, pile_nenvax(rc, pass, g), s.nT, w.rec);
    return out;
}

}  // namespace tolve
