#include "axial/axbuild.h"

#include <cmath>

#include "core/numeric.h"
#include "core/unit_factors.h"
#include "soil/soilprop.h"

namespace tolve {

namespace {

double offset_e(const RunContext& rc) { return rc.inp.c.si_units() ? sp(0.00254f) : sp(0.1f); }

// One curve of a series: point rules, the near-zero top value, the shape.
// top: 0 the computed value; 1 near zero unless the code is 0; 2 near zero.
void one_curve(const RunContext& rc, Sink& sink, int g, const AxGeom& geo, int k, double x,
               double x1, int code, int top, bool shapes, AxCurves& c, int& status) {
    double tmax = 0.0, phi = 0.0;
    TZFRIC(rc, sink, g, geo, x, x1, code, tmax, phi, status);
    if (status != 0) return;
    if (top == 2 || (top == 1 && code != 0)) tmax = sp(1e-6f);
    c.CDEP(k) = x;
    c.CODE(k) = code;
    c.TMAX(k) = tmax;
    c.PHI(k) = phi;
    if (shapes) TZSHAPE(k, geo.kinst, geo.D, rc.inp.c.IUNIT, c);
}

}  // namespace

int TZLAYERS(const RunContext& rc, Sink& sink, int g, const AxGeom& geo, LayerSeries series,
             bool shapes, AxCurves& c, int& status) {
    const SoilState& s = rc.soil;
    const double e = offset_e(rc);
    const double gl = geo.xgrnd;
    int k = 0;
    double x1 = gl;
    if (series == LayerSeries::LoadSettlement) {
        const int code1 = s.SLCNT >= 1 ? s.SLTYPE(1) : 0;
        for (int i = 0; i < 2; ++i) {
            ++k;
            one_curve(rc, sink, g, geo, k, gl, x1, code1, 1, shapes, c, status);
            if (status != 0) return k;
        }
    } else {
        x1 = gl + e;
    }
    for (int l = 1; l <= s.SLCNT; ++l) {
        const double top = (l == 1 ? gl : s.SLTOP(l)) + e;
        const double bot = s.SLBOT(l);
        const double pts[3] = {top, (top + bot) / 2.0, bot - e};
        for (int i = 0; i < 3; ++i) {
            ++k;
            // the first curve of the torsional series is near zero whatever its code
            const int top = series == LayerSeries::Torsional && k == 1 ? 2 : 0;
            one_curve(rc, sink, g, geo, k, pts[i], x1, s.SLTYPE(l), top, shapes, c, status);
            if (status != 0) return k;
        }
    }
    return k;
}

double uplift_tip_area(const RunContext& rc) {
    const double a = sp(0.0001f);
    return rc.inp.c.si_units() ? a * kMetrePerInch * kMetrePerInch : a;
}

void TZNODES(const RunContext& rc, Sink& sink, int g, const AxGeom& geo, int ntop, AxCurves& c,
             int& status) {
    const bool layers = rc.soil.SLCNT >= 1;
    for (int k = 1; k <= geo.N + 1; ++k) {
        // a node on a boundary shared by two layers is the layer below's
        const double x = NODEDEPTH(rc, geo.xhead, k, geo.hv);
        const int code = layers ? SOILTYP(rc, x) : 0;
        one_curve(rc, sink, g, geo, k, x, geo.xhead, code, k <= ntop ? 1 : 0, true, c, status);
        if (status != 0) return;
    }
}

void AXPROF(const RunContext& rc, int p, AxWork& w) {
    const SoilState& s = rc.soil;
    int ns = s.SEGCNT(p);
    if (ns > MXPSEG) ns = MXPSEG;
    int n = 0;
    for (int sg = 1; sg <= ns; ++sg) {
        for (int e = 1; e <= 2; ++e) {
            ++n;
            w.PDEP(n) = e == 1 ? s.SEGTOP(p, sg) : s.SEGBOT(p, sg);
            w.PAE(n) = (e == 1 ? s.AREAT : s.AREAB)(p, sg) * (e == 1 ? s.EMODT : s.EMODB)(p, sg);
            w.PPER(n) = (e == 1 ? s.PERT : s.PERB)(p, sg);
            w.PWID(n) = (e == 1 ? s.DIAT : s.DIAB)(p, sg);
        }
    }
    w.NPRF = n;
}

double PRFAT(int n, const Fixed<double, 2 * MXPSEG>& dep, const Fixed<double, 2 * MXPSEG>& val,
             double s) {
    if (n < 1) return 0.0;
    if (s <= dep(1)) return val(1);
    if (s >= dep(n)) return val(n);
    for (int i = 2; i <= n; ++i) {
        if (dep(i) >= s) {
            const double dd = dep(i) - dep(i - 1);
            if (!(dd > 0.0)) return val(i);
            return val(i - 1) + (s - dep(i - 1)) * (val(i) - val(i - 1)) / dd;
        }
    }
    return val(n);
}

bool NODEMONO(const AxCurves& c, int nn) {
    for (int j = 2; j <= nn; ++j)
        if (!(c.CDEP(j) >= c.CDEP(j - 1))) return false;
    return true;
}

void NODEPAIR(const AxCurves& c, int nn, double d, int hint, bool mono, int& k, int& kind,
              double& fr) {
    // The first node at or below d, in node order.  When the node
    // coordinates never decrease, the expected node is the answer if it lies
    // at or below d and its predecessor above; otherwise the nodes are scanned.
    int found = 0;
    if (mono && hint >= 1 && hint <= nn && c.CDEP(hint) >= d &&
        (hint == 1 || c.CDEP(hint - 1) < d))
        found = hint;
    if (found == 0) {
        for (int j = 1; j <= nn; ++j) {
            if (c.CDEP(j) > d || c.CDEP(j) == d) {
                found = j;
                break;
            }
        }
    }
    fr = 0.0;
    if (found == 0) {
        k = nn;
        kind = 1;
    } else if (c.CDEP(found) == d) {
        k = found;
        kind = 1;
    } else if (found == 1) {
        k = 1;
        kind = 0;
    } else {
        k = found;
        kind = 2;
        fr = (d - c.CDEP(k - 1)) / (c.CDEP(k) - c.CDEP(k - 1));
    }
}

void AXSEGS(AxWork& w) {
    const AxGeom& g = w.geo;
    const int N = g.N;
    const bool mono = NODEMONO(w.c, N + 1);
    for (int j = 1; j <= N; ++j) {
        const double s = g.L - g.h / 2.0 - (j - 1) * g.h;
        const double d = g.xhead + g.Lv - g.hv / 2.0 - (j - 1) * g.hv;
        w.SAE(j) = PRFAT(w.NPRF, w.PDEP, w.PAE, s);
        w.SPER(j) = PRFAT(w.NPRF, w.PDEP, w.PPER, s);
        w.SQ(j) = (g.h / 4.0) / w.SAE(j);
        int k = 0, kind = 0;
        double fr = 0.0;
        NODEPAIR(w.c, N + 1, d, N + 2 - j, mono, k, kind, fr);
        w.SK(j) = k;
        w.SKIND(j) = kind;
        w.SFR(j) = fr;
    }
}

bool SEGWALK(AxWork& w, double r, double ptip, double wtip) {
    const int N = w.geo.N;
    const double h = w.geo.h;
    // A segment settles when its middle movement changes by less than a
    // part in a million of itself: the same in both unit systems and below
    // the digits the curve is printed to, however small the movement.
    const double rtol = 1e-6;
    bool settled = true;
    double Pb = ptip;
    double wb = wtip;
    w.PN(1) = Pb;
    w.WN(1) = wb;
    double dP = 0.0;
    for (int j = 1; j <= N; ++j) {
        const double AE = w.SAE(j), C = w.SPER(j), fr = w.SFR(j), q = w.SQ(j);
        const int k = w.SK(j), kind = w.SKIND(j);
        double wm = wb, Pt = Pb;
        for (int it = 1;; ++it) {
            const double t = NODET(w.c, k, kind, fr, r * wm);
            dP = t * r * C * h;
            Pt = Pb + dP;
            const double wm2 = wb + ((Pb + Pt) / 2.0 + Pb) * q;
            if (!(std::fabs(wm2 - wm) > rtol * std::fabs(wm2))) break;
            if (it >= MXITAX) {
                settled = false;
                break;
            }
            wm = wm2;
        }
        // the top of the settled segment
        wb = wb + (Pb + dP / 2.0) * h / AE;
        Pb = Pt;
        w.PN(j + 1) = Pb;
        w.WN(j + 1) = wb;
    }
    return settled;
}

bool AXWALK(AxWork& w, double wtip) { return SEGWALK(w, 1.0, QWREAD(w.WTIP, w.QTIP, wtip), wtip); }

}  // namespace tolve
