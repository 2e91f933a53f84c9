// Pile-head load-settlement curve: for nine assumed tip movements the pile
// is walked from the tip up, segment by segment, adding the load that side
// friction transfers and the elastic shortening, to give the head load and
// head movement.
#include <cmath>
#include <memory>

#include "axial/axbuild.h"
#include "core/numeric.h"
#include "core/run_status.h"
#include "frame/units_conv.h"
#include "io/format.h"

namespace tolve {

namespace {

// Layer-boundary and node curve listings (head-curve table file, curve data file).
const io::Format& fmt_tz_title() {
    static const io::Format F("(//5X,'T-Z CURVES, PILE PROPERTY:',I3/)");
    return F;
}

void list_curves(const RunContext& rc, io::Unit& u, const AxCurves& c, int nc) {
    static const io::Format F1(
        "(10X,'CURVE',3X,'N. POINTS',5X,'DEPTH',11X,'T Value',9X,'Z Value')");
    static const io::Format F2("(32X,'(',A3,')',11X,'(',A5,')',10X,'(',A3,')')");
    static const io::Format F3("(8X,I5,I11,E16.4)");
    static const io::Format F4("(40X,E17.4,E16.4)");
    const InputData& a = rc.inp;
    u.write(F1, {});
    u.write(F2, {a.ULBIGLEN3, a.ULSTRESS, a.ULLEN3});
    for (int k = 1; k <= nc; ++k) {
        u.write(F3, {k, c.NPT(k), CVFT(rc, c.CDEP(k))});
        for (int i = 1; i <= c.NPT(k); ++i) u.write(F4, {c.T(k, i), c.Z(k, i)});
    }
}

void list_tip(const RunContext& rc, io::Unit& u, int r, const AxWork& w) {
    static const io::Format F1("(/5X,'Q-W CURVE, PILE PROPERTY:',I3/)");
    static const io::Format F2("(9X,'Q Value',12X,'W Value')");
    static const io::Format F3("(10X,'(',A3,')',14X,'(',A3,')')");
    static const io::Format F4("(E18.4,E19.4)");
    u.write(F1, {r});
    u.write(F2, {});
    u.write(F3, {rc.inp.ULFOR, rc.inp.ULLEN3});
    for (int i = 1; i <= NTZPT; ++i) u.write(F4, {w.QTIP(i), w.WTIP(i)});
}

}  // namespace

// Builds one branch per call: side curves, tip curve, then one walk up the pile for each assumed
// tip movement. P and W come back without the uplift sign; it is applied here to the listings and
// the table row, and by head_curve_branch to the assembled curve. n is set only at the end, so
// after a nonzero status the outputs are not to be used.
void LSCURVE(RunContext& rc, int p, int branch, int r, int g, int& status, int& n, HeadVec& P,
             HeadVec& W) {
    static const io::Format FH1("(/5X,'T-Z CURVES, PILE PROPERTY:',I5/)");
    static const io::Format FN1("(/5X,'  N  ','  DEPTH ',5X,'AXIAL LOAD',11X,'MOVEMENT')");
    static const io::Format FN2("(13X,A3,12X,A3,16X,A3)");
    static const io::Format FN3("(3X,I5,F10.3,2X,E15.7,5X,E15.7)");
    static const io::Format FL1(
        "(///8X,'TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT',5X,'TIP  LOAD')");
    static const io::Format FL2("(11X,A3,13X,A3,14X,A3,12X,A3)");
    static const io::Format FL3("(5X,4E15.7)");

    Sink sink(rc.units);
    io::Unit& u20 = rc.units[kHeadCurves];
    io::Unit& u27 = rc.units[kAxialCurves];
    io::Unit& u34 = rc.units[kCurveData];
    const InputData& lab = rc.inp;
    const int iunit = rc.inp.c.IUNIT;
    const bool si = rc.inp.c.si_units();
    const bool uplift = branch == 1;

    auto work = std::make_unique<AxWork>();
    AxWork& w = *work;
    AxGeom& geo = w.geo;
    AXGEOM(rc, g, p, geo);
    if (!AXGEOMOK(geo)) {
        // outside the limits the input reader enforces; no curve can be built
        status = kStatusAxialConvergence;
        axgeom_refused(sink, "LS CURVE", r, g, p, geo);
        return;
    }
    AXPROF(rc, p, w);

    // Layer-boundary curves: listed in the uplift branch only; they do not
    // enter the head curve.
    const int nl = TZLAYERS(rc, sink, g, geo, LayerSeries::LoadSettlement, true, w.c, status);
    // Tested in both branches: a failure while building these curves ends the compression branch
    // too, although it does not list them.
    if (status != 0) return;
    // This listing has to come before TZNODES, which refills w.c.
    if (uplift) {
        u20.write(fmt_tz_title(), {r});
        list_curves(rc, u20, w.c, nl);
    }

    // Node curves, which replace them.
    TZNODES(rc, sink, g, geo, 0, w.c, status);
    if (status != 0) return;
    if (uplift) {
        u34.write(fmt_tz_title(), {r});
        u34.list({CVFT(rc, geo.L), CVFT(rc, rc.wk.GHEAD(g)), CVFT(rc, rc.wk.GGRND(g))});
        u34.list({});
        list_curves(rc, u34, w.c, geo.N + 1);
    }

    // Tip curve.
    AxTip tip;
    // The small uplift area leaves the tip almost no pull: for clay with c = 10 and no profile
    // value, 9 * 10 * 0.0001 = 0.009.
    QWCAP(rc, sink, g, geo, uplift ? uplift_tip_area(rc) : geo.A, tip, status);
    if (status != 0) return;
    const TipFail tf = QWSHAPE(geo.kinst, tip.code, tip.qmax, tip.e50, geo.D, geo.Dt,
                               w.c.PHI(geo.N + 1), iunit, w.WTIP, w.QTIP);
    if (tf == TipFail::E50) {
        status = kStatusLsE50;
        AXWARN(sink, "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
        return;
    }
    if (tf == TipFail::Capacity) {
        status = kStatusLsCohesion;
        AXWARN(sink, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
        return;
    }
    if (!uplift) list_tip(rc, u20, r, w);

    // Assumed tip movements.
    static constexpr float kWt[NHEADPT - 1] = {0.0001f, 0.001f, 0.005f, 0.01f,
                                               0.05f,   0.1f,   0.5f,   1.0f};
    HeadVec wt, qt;
    for (int i = 1; i < NHEADPT; ++i)
        wt(i) = si ? sp(kWt[i - 1]) * sp(0.0254f) : sp(kWt[i - 1]);
    // The last movement is 2 inches (0.0508 m) or 5 percent of the head width, whichever is
    // larger: a 30 inch pile gives 1.5 and keeps 2, a 60 inch pile gets 3. It thus stays above the
    // 1 inch before it, and the movements keep rising.
    const double w9 = si ? sp(0.0508f) : 2.0;
    wt(NHEADPT) = std::fmax(w9, sp(0.05f) * geo.D);

    if (uplift) {
        u27.write(FH1, {r});
        u27.list({9, 1, 9, geo.N, geo.h});
    }

    // Called once, outside the loop, because the segment data serve all nine walks; the node and
    // tip curves must already be in w.
    AXSEGS(w);
    const double sgn = uplift ? -1.0 : 1.0;
    auto shown = [uplift](double x) { return uplift ? neg(x) : x; };
    for (int i = 1; i <= NHEADPT; ++i) {
        const bool settled = AXWALK(w, wt(i));
        // Walk nodes count from the tip (1) to the head (N + 1), the reverse of the side curves in
        // w.c, whose node N + 1 is at the tip.
        const double ph = w.PN(geo.N + 1), wh = w.WN(geo.N + 1);
        // Tested before the point is printed or stored, so no NaN or infinite head value reaches
        // the curve. Points already written to the listing remain there.
        if (!settled || !std::isfinite(ph) || !std::isfinite(wh)) {
            status = kStatusAxialConvergence;
            AXWARN(sink, "NO CONVERGENCE OF THE AXIAL LOAD ALONG THE PILE, LS CURVE");
            return;
        }
        u27.write(FN1, {});
        u27.write(FN2, {lab.ULLEN3, lab.ULFOR, lab.ULLEN3});
        for (int j = 1; j <= geo.N; ++j)
            u27.write(FN3, {j, geo.L - (j - 1) * geo.h, shown(w.PN(j)), shown(w.WN(j))});
        // The head is written apart from the loop so that its depth is exactly 0.0, not the
        // rounded remainder of L - N * h.
        u27.write(FN3, {geo.N + 1, 0.0, shown(ph), shown(wh)});
        P(i) = ph;
        W(i) = wh;
        qt(i) = w.PN(1);
    }

    u20.write(FL1, {});
    u20.write(FL2, {lab.ULFOR, lab.ULLEN3, lab.ULLEN3, lab.ULFOR});
    for (int i = 1; i <= NHEADPT; ++i)
        u20.write(FL3, {shown(P(i)), shown(W(i)), shown(wt(i)), shown(qt(i))});

    // Row p of the load-settlement table: uplift reversed and negated in
    // columns 1..9, the origin in column 10, compression in 11..19.
    WorkArrays& wk = rc.wk;
    // With nine points, uplift i = 1 goes to column 9 and i = 9 to column 1, while compression i =
    // 1 goes to column 11 and i = 9 to column 19. The row therefore runs from the largest uplift
    // through the origin to the largest compression.
    for (int i = 1; i <= NHEADPT; ++i) {
        const int col = uplift ? NHEADPT + 1 - i : NHEADPT + 1 + i;
        wk.LSTMOV(p, col) = sgn * W(i);
        wk.LSTLOAD(p, col) = sgn * P(i);
        wk.LSBMOV(p, col) = sgn * wt(i);
        wk.LSBLOAD(p, col) = sgn * qt(i);
    }
    wk.LSTMOV(p, NHEADPT + 1) = 0.0;
    wk.LSTLOAD(p, NHEADPT + 1) = 0.0;
    wk.LSBMOV(p, NHEADPT + 1) = 0.0;
    wk.LSBLOAD(p, NHEADPT + 1) = 0.0;
    n = NHEADPT;
}

// Resolves curve r to its group and that group's pile property, then runs uplift (1) and
// compression (2), joining each to row r as soon as it succeeds. If compression fails, the uplift
// half and the count are already stored, so a caller has to go by status, not by AXCNT. A null
// curve_data just omits the heading records.
void AXCURVE(RunContext& rc, int r, int& status, io::Unit* curve_data) {
    WorkArrays& wk = rc.wk;
    const int g = wk.LSGRPW(r);
    const int p = wk.GPROP(g);
    wk.LSTMOV(r, 10) = 0.0;
    wk.LSTLOAD(r, 10) = 0.0;
    wk.LSBMOV(r, 10) = 0.0;
    wk.LSBLOAD(r, 10) = 0.0;
    int n = 0;
    HeadVec P, W;
    auto branch = [&](int dir) {
        if (curve_data) {
            curve_data->list({});
            curve_data->list({r, g, p});
        }
        LSCURVE(rc, p, dir, r, g, status, n, P, W);
    };
    for (int dir = 1; dir <= 2; ++dir) {
        branch(dir);
        if (status != 0) return;
        head_curve_branch(dir, r, n, P, W, wk.AXCNT, wk.AXLOAD, wk.AXMOV);
    }
}

// Joins one branch to row r, for axial and torsional curves alike. With n = 9 the count is 19:
// uplift fills columns 1 to 9, negated and in reverse order, and compression fills 11 to 19. Both
// calls for a row need the same n, since it fixes where the origin and the compression half begin.
void head_curve_branch(int branch, int r, int n, const HeadVec& F, const HeadVec& M, IArr1& count,
                       RArr2& force, RArr2& movement) {
    count(r) = 2 * n + 1;
    for (int k = 1; k <= n; ++k) {
        if (branch == 1) {
            force(r, k) = -F(n + 1 - k);
            movement(r, k) = -M(n + 1 - k);
        } else {
            force(r, n + 1 + k) = F(k);
            movement(r, n + 1 + k) = M(k);
        }
    }
    // The origin belongs to neither branch's points and is written with the second one.
    if (branch == 2) force(r, n + 1) = movement(r, n + 1) = 0.0;
}

}  // namespace tolve
