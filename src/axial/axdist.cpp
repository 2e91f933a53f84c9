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

void AXDIST(const RunContext& rc, int g, int p, double wh, int& /*status*/, int& kfail,
            AxProfile& wmov, AxProfile& pload, AxWork& w) {
    AXGEOM(rc, g, p, w.geo);
    const int N = w.geo.N;
    if (!AXGEOMOK(w.geo)) {
        kfail = kFailTipSearch;
        return;
    }
    AXSEGS(w);
    for (int j = 1; j <= N; ++j) {
        if (!(w.SAE(j) > 0.0)) {  // no axial stiffness: the load-settlement curve refused it
            kfail = kFailTipSearch;
            return;
        }
    }

    // Start and bracket from the load-settlement table of the pile type:
    // (head movement, tip movement) pairs, 19 columns.
    const int nc = 2 * NHEADPT + 1;
    const WorkArrays& wk = rc.wk;
    double wt;
    double loH = 0, loT = 0, upH = 0, upT = 0;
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
        loH = wk.LSTMOV(p, k - 1);
        loT = wk.LSBMOV(p, k - 1);
        upH = wk.LSTMOV(p, k);
        upT = wk.LSBMOV(p, k);
        const double dh = upH - loH;
        wt = dh > 0.0 ? loT + (wh - loH) * (upT - loT) / dh : upT;
    }

    bool unsettled = false;
    double sgn = 1.0;
    const double tol = sp(1e-4f);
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
        const double W0 = sgn * w.WN(N + 1);
        if (!std::isfinite(W0)) {
            kfail = kFailTipSearch;
            return;
        }
        if (beyond) break;
        const double diff = wh - W0;
        const double rel = wh != 0.0 ? std::fabs(diff / wh) : HUGE_VAL;
        if ((std::fabs(wh) < sp(1e-14f) && std::fabs(diff) <= tol) || rel <= tol ||
            (m > 11 && rel <= sp(1e-3f)))
            break;
        if (m > 25) {
            kfail = kFailTipSearch;
            break;
        }
        if (!AXWALK(w, aw - dl)) unsettled = true;
        const double K = sgn * w.WN(N + 1);
        if (!AXWALK(w, aw + dl)) unsettled = true;
        const double J = sgn * w.WN(N + 1);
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
        wt = wn;
    }
    if (unsettled) kfail = 4;
    store_profiles(w, sgn, wmov, pload);
}

void axdist_for_load(const RunContext& rc, int g, int p, double ph, double wh, int& kfail,
                     AxProfile& wmov, AxProfile& pload, AxWork& w) {
    AXGEOM(rc, g, p, w.geo);
    const int N = w.geo.N;
    if (!AXGEOMOK(w.geo)) {
        kfail = kFailTipSearch;
        return;
    }
    AXSEGS(w);
    for (int j = 1; j <= N; ++j) {
        if (!(w.SAE(j) > 0.0)) {
            kfail = kFailTipSearch;
            return;
        }
    }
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
    double ta = 0, ra = 0, tb = 0, rb = 0, wt;
    const bool beyond = k == 0;
    if (beyond) {
        wt = ph < 0.0 ? wk.LSBMOV(p, 1) : wk.LSBMOV(p, nc);
    } else {
        ta = wk.LSBMOV(p, k - 1);
        ra = wk.LSTLOAD(p, k - 1) - ph;
        tb = wk.LSBMOV(p, k);
        rb = wk.LSTLOAD(p, k) - ph;
        wt = rb != ra ? ta - ra * (tb - ta) / (rb - ra) : tb;
    }

    bool unsettled = false;
    double sgn = 1.0;
    const double tol = sp(1e-4f);
    const double step = rc.inp.c.si_units() ? sp(1e-6f) * kMetrePerInch : sp(1e-6f);
    for (int m = 1;; ++m) {
        const double aw = std::fabs(wt);
        const double dl = aw < step ? aw / 2.0 : step;
        sgn = wt <= 0.0 ? -1.0 : 1.0;
        if (!AXWALK(w, aw)) unsettled = true;
        const double P0 = sgn * w.PN(N + 1);
        if (!std::isfinite(P0)) {
            kfail = kFailTipSearch;
            return;
        }
        if (beyond) break;
        const double r = P0 - ph;
        const double rel = std::fabs(r / ph);
        if (rel <= tol || (m > 11 && rel <= sp(1e-3f))) break;
        if (m > 25) {
            kfail = kFailTipSearch;
            break;
        }
        // the trial replaces the end of the bracket whose residual has its sign
        if ((r < 0.0) == (ra < 0.0)) {
            ta = wt;
            ra = r;
        } else {
            tb = wt;
            rb = r;
        }
        double wn = rb != ra ? ta - ra * (tb - ta) / (rb - ra) : wt;
        // the Newton step on the head load's slope at the trial, kept where
        // it stays within the bracket
        if (!AXWALK(w, aw - dl)) unsettled = true;
        const double K = sgn * w.PN(N + 1);
        if (!AXWALK(w, aw + dl)) unsettled = true;
        const double J = sgn * w.PN(N + 1);
        if (J != K) {
            const double wnew = wt - sgn * 2.0 * dl * r / (J - K);
            if (std::fmin(ta, tb) <= wnew && wnew <= std::fmax(ta, tb)) wn = wnew;
        }
        wt = wn;
    }
    if (unsettled) kfail = 4;
    store_profiles(w, sgn, wmov, pload);
}

}  // namespace tolve
