// Axial load and movement along a pile for a prescribed head movement: the
// walk of the load-settlement curve run for the tip movement whose head
// movement matches, found by regula falsi with a Newton correction.
#include <cmath>

#include "axial/axbuild.h"
#include "core/numeric.h"
#include "core/run_status.h"
#include "core/unit_factors.h"
#include "frame/noderows.h"

namespace tolve {

void TZPILE(const RunContext& rc, Sink& sink, int g, int p, double /*wh*/, int& status,
            AxWork& w) {
    AXGEOM(rc, g, p, w.geo);
    if (!AXGEOMOK(w.geo)) return;  // AXDIST refuses such a pile
    AXPROF(rc, p, w);
    // The layer-boundary curves are not used here; only their point rules
    // run, for the lookups' checks.  The node curves are those of the
    // load-settlement curve, the head and the node below it included: one
    // pile has one axial behaviour, whether its force along the pile is
    // printed or not.
    TZLAYERS(rc, sink, g, w.geo, LayerSeries::LoadSettlement, false, w.c, status);
    if (status != 0) return;
    TZNODES(rc, sink, g, w.geo, 0, w.c, status);
}

void QWTIP(const RunContext& rc, Sink& sink, int g, int p, double wh, int& status, AxWork& w) {
    AxGeom& geo = w.geo;
    AXGEOM(rc, g, p, geo);
    if (!AXGEOMOK(geo)) return;
    AxTip tip;
    QWCAP(rc, sink, g, geo, wh >= 0.0 ? geo.A : uplift_tip_area(rc), tip, status);
    if (status != 0) return;
    const TipFail tf = QWSHAPE(geo.kinst, tip.code, tip.qmax, tip.e50, geo.D, geo.Dt,
                               w.c.PHI(geo.N + 1), rc.inp.c.IUNIT, w.WTIP, w.QTIP);
    if (tf == TipFail::E50) {
        status = kStatusLsE50;
        AXWARN(sink, "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
    } else if (tf == TipFail::Capacity) {
        status = kStatusLsCohesion;
        AXWARN(sink, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
    }
}

namespace {

/// The profiles of the last walk by row: the head row, down to the tip
/// row N increments below it (sgn -1 for a walk in uplift).
void store_profiles(const AxWork& w, double sgn, AxProfile& wmov, AxProfile& pload) {
    const int N = w.geo.N;
    for (int m = 0; m <= N; ++m) {
        wmov(incs_row(m)) = sgn * w.WN(N + 1 - m);
        pload(incs_row(m)) = sgn * w.PN(N + 1 - m);
    }
}

}  // namespace

namespace {

/// The pile's geometry and walk segments for a tip search; false (KFAIL of
/// a failed search) where the pile has none or a segment has no axial
/// stiffness (the load-settlement curve refused it).
bool search_ready(const RunContext& rc, int g, int p, int& kfail, AxWork& w) {
    AXGEOM(rc, g, p, w.geo);
    if (!AXGEOMOK(w.geo)) {
        kfail = kFailTipSearch;
        return false;
    }
    AXSEGS(w);
    for (int j = 1; j <= w.geo.N; ++j) {
        if (!(w.SAE(j) > 0.0)) {
            kfail = kFailTipSearch;
            return false;
        }
    }
    return true;
}

/// The search for the tip movement whose walk meets a target at the head,
/// from the first trial wt (walked once and kept where `beyond`): each
/// trial's walk, its head value (Target::value), the test of closure
/// (Target::closed; a failed search after 26 trials), and the next trial
/// (Target::next) from the bracket and the head value's slope at the trial
/// by the walks a step beside it.  The walk of the last trial gives the
/// profiles; an unsettled walk, KFAIL 4.
template <class Target>
void tip_search(const RunContext& rc, double wt, bool beyond, Target& target, int& kfail, AxProfile& wmov,
                AxProfile& pload, AxWork& w) {
    bool unsettled = false;
    double sgn = 1.0;
    // the step of the slope: 1e-6 in, in SI its exact equivalent
    const double step = rc.inp.c.si_units() ? sp(1e-6f) * kMetrePerInch : sp(1e-6f);
    for (int m = 1;; ++m) {
        const double aw = std::fabs(wt);
        const double dl = aw < step ? aw / 2.0 : step;
        sgn = wt <= 0.0 ? -1.0 : 1.0;
        // The walk at the trial's tip movement comes first: when the trial
        // ends the search, its nodes are the profiles and the two walks
        // beside it (which only serve the next estimate) are not needed.
        if (!AXWALK(w, aw)) unsettled = true;
        const double v0 = target.value(w, sgn);
        if (!std::isfinite(v0)) {
            kfail = kFailTipSearch;
            return;
        }
        if (beyond || target.closed(v0, m)) break;
        if (m > 25) {
            kfail = kFailTipSearch;
            break;
        }
        if (!AXWALK(w, aw - dl)) unsettled = true;
        const double K = target.value(w, sgn);
        if (!AXWALK(w, aw + dl)) unsettled = true;
        const double J = target.value(w, sgn);
        wt = target.next(wt, aw, dl, sgn, v0, K, J);
    }
    if (unsettled) kfail = 4;
    store_profiles(w, sgn, wmov, pload);
}

/// The head's movement wh as the target: the bracket of (head movement,
/// tip movement) pairs, the trial's replacing the end on its side of wh;
/// the next trial on the straight line between them, or the Newton step on
/// the head movement's slope where it stays within the bracket.
struct HeadMovement {
    double wh;
    double loH = 0, loT = 0, upH = 0, upT = 0;
    double tol = sp(1e-4f);

    double value(const AxWork& w, double sgn) const { return sgn * w.WN(w.geo.N + 1); }
    bool closed(double W0, int m) const {
        const double diff = wh - W0;
        const double rel = wh != 0.0 ? std::fabs(diff / wh) : HUGE_VAL;
        return (std::fabs(wh) < sp(1e-14f) && std::fabs(diff) <= tol) || rel <= tol ||
               (m > 11 && rel <= sp(1e-3f));
    }
    double next(double wt, double aw, double dl, double /*sgn*/, double W0, double K, double J) {
        const double diff = wh - W0;
        if (W0 > wh) {
            upH = W0;
            upT = wt;
        } else {
            loH = W0;
            loT = wt;
        }
        const double dh = upH - loH;
        double wn = dh > 0.0 ? loT + (wh - loH) * (upT - loT) / dh : wt;
        if (J != K) {
            const double M = 2.0 * dl / (J - K);
            const double wnew = wh >= 0.0 ? aw + M * diff : -aw - M * diff;
            if (loT <= wnew && wnew <= upT) wn = wnew;
        }
        return wn;
    }
};

/// The head's load ph as the target: the bracket of (tip movement, head
/// load less ph) pairs, the trial's replacing the end whose residual has
/// its sign; the next trial by regula falsi, or the Newton step on the head
/// load's slope where it stays within the bracket.
struct HeadLoad {
    double ph;
    double ta = 0, ra = 0, tb = 0, rb = 0;
    double tol = sp(1e-4f);

    double value(const AxWork& w, double sgn) const { return sgn * w.PN(w.geo.N + 1); }
    bool closed(double P0, int m) const {
        const double rel = std::fabs((P0 - ph) / ph);
        return rel <= tol || (m > 11 && rel <= sp(1e-3f));
    }
    double next(double wt, double /*aw*/, double dl, double sgn, double P0, double K, double J) {
        const double r = P0 - ph;
        if ((r < 0.0) == (ra < 0.0)) {
            ta = wt;
            ra = r;
        } else {
            tb = wt;
            rb = r;
        }
        double wn = rb != ra ? ta - ra * (tb - ta) / (rb - ra) : wt;
        if (J != K) {
            const double wnew = wt - sgn * 2.0 * dl * r / (J - K);
            if (std::fmin(ta, tb) <= wnew && wnew <= std::fmax(ta, tb)) wn = wnew;
        }
        return wn;
    }
};

}  // namespace

void AXDIST(const RunContext& rc, int g, int p, double wh, int& /*status*/, int& kfail,
            AxProfile& wmov, AxProfile& pload, AxWork& w) {
    if (!search_ready(rc, g, p, kfail, w)) return;

    // Start and bracket from the load-settlement table of the pile type:
    // (head movement, tip movement) pairs, 19 columns.
    const int nc = 2 * NHEADPT + 1;
    const WorkArrays& wk = rc.wk;
    HeadMovement target{wh};
    double wt;
    bool beyond = false;
    if (wh < wk.LSTMOV(p, 1)) {
        wt = wk.LSBMOV(p, 1);
        beyond = true;
    } else if (wh > wk.LSTMOV(p, nc)) {
        wt = wk.LSBMOV(p, nc);
        beyond = true;
    } else {
        int k = nc;
        for (int j = 2; j <= nc; ++j) {
            if (wk.LSTMOV(p, j) > wh) {
                k = j;
                break;
            }
        }
        target.loH = wk.LSTMOV(p, k - 1);
        target.loT = wk.LSBMOV(p, k - 1);
        target.upH = wk.LSTMOV(p, k);
        target.upT = wk.LSBMOV(p, k);
        const double dh = target.upH - target.loH;
        wt = dh > 0.0 ? target.loT + (wh - target.loH) * (target.upT - target.loT) / dh : target.upT;
    }
    tip_search(rc, wt, beyond, target, kfail, wmov, pload, w);
}

void axdist_for_load(const RunContext& rc, int g, int p, double ph, double wh, int& kfail,
                     AxProfile& wmov, AxProfile& pload, AxWork& w) {
    if (!search_ready(rc, g, p, kfail, w)) return;
    if (ph == 0.0) return;  // no load: the walk of no tip movement, nothing along the pile

    // The bracket: the two columns of the load-settlement table around the
    // head movement, as (tip movement, head load less ph) pairs; where their
    // loads do not enclose ph (the table's row of the pile type built for
    // another group, or a head movement past the table), the first columns
    // whose loads do, rising from the largest uplift; without those, the
    // end column towards ph, walked once.
    const int nc = 2 * NHEADPT + 1;
    const WorkArrays& wk = rc.wk;
    int k = nc;
    for (int j = 2; j <= nc; ++j) {
        if (wk.LSTMOV(p, j) > wh) {
            k = j;
            break;
        }
    }
    const auto encloses = [&](int c) {
        const double a = wk.LSTLOAD(p, c - 1) - ph, b = wk.LSTLOAD(p, c) - ph;
        return (a <= 0.0 && b >= 0.0) || (a >= 0.0 && b <= 0.0);
    };
    if (!encloses(k)) {
        k = 0;
        for (int j = 2; j <= nc && k == 0; ++j)
            if (encloses(j)) k = j;
    }
    HeadLoad target{ph};
    double wt;
    const bool beyond = k == 0;
    if (beyond) {
        wt = ph < 0.0 ? wk.LSBMOV(p, 1) : wk.LSBMOV(p, nc);
    } else {
        target.ta = wk.LSBMOV(p, k - 1);
        target.ra = wk.LSTLOAD(p, k - 1) - ph;
        target.tb = wk.LSBMOV(p, k);
        target.rb = wk.LSTLOAD(p, k) - ph;
        const double ta = target.ta, ra = target.ra, tb = target.tb, rb = target.rb;
        wt = rb != ra ? ta - ra * (tb - ta) / (rb - ra) : tb;
    }
    tip_search(rc, wt, beyond, target, kfail, wmov, pload, w);
}

}  // namespace tolve
