// Axial and torsional plot records.
#include "axial/axplot.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "axial/axial.h"
#include "axial/axsoil.h"
#include "core/numeric.h"
#include "core/run_status.h"
#include "soil/defaults.h"
#include "soil/pyplot.h"
#include "soil/section.h"
#include "soil/soilprop.h"

namespace tolve {
namespace {

constexpr int kPoints = 2 * NTZPT - 1;  // points of a plotted nodal spring (19)

/// A value written negated (a zero stays an unsigned zero).
inline double neg(double x) { return 0.0 - x; }

/// The 19 point records of a nodal spring: the negative branch mirrored
/// through the origin (points 1 to 9), then the positive branch.
void spring(io::Unit& u, bool bin, const double* nz, const double* nf, const double* pz,
            const double* pf) {
    int r = 0;
    for (int k = NTZPT; k >= 2; --k) plt::point(u, bin, ++r, neg(nz[k - 1]), neg(nf[k - 1]));
    for (int k = 1; k <= NTZPT; ++k) plt::point(u, bin, ++r, pz[k - 1], pf[k - 1]);
}

/// Tip curve of the axial records at node PLTNINC (code and phi of that
/// node's side curve).  Returns false with the status set when the tip
/// checks or a lookup fail.
bool tip_curve(RunContext& rc, Sink& sink, int p, const AxGeom& geo, double dt, double area,
               int code, double phitip, int& status, TipVec& W, TipVec& Q) {
    const auto& wk = rc.wk;
    const int iunit = rc.inp.c.IUNIT;
    const bool si = rc.inp.c.si_units();
    const double xt = wk.GXCOR(p) + geo.L;
    const double emb = xt - wk.GGRND(p) - wk.GHEAD(p);
    double e50 = SOILE50(rc, xt);
    const double c = SOILC(rc, sink, xt, status);
    if (status != 0) return false;
    if (e50 <= 0.0) E50SOIL(c, e50, code, iunit);
    double qmax = SOILQMAX(rc, sink, xt, status) * area;
    if (status != 0) return false;
    const double phi = SOILPHI(rc, sink, xt, status);
    if (status != 0) return false;
    if (c > sp(0.1f) && phi < sp(0.0001f)) code = 3;
    const double tiny = sp(1e-10f);
    if (code < 4 || code == 10 || code == 13 || code == 14) {
        if (qmax < tiny) qmax = 9.0 * c * area;
    } else if (code == 5 || code == 6 || code == 9 || code == 11) {
        if (qmax < tiny) qmax = 9.0 * c * area;
    } else {
        const double nq = tip_bearing_nq(phi);
        const double gam = GAMAVG(rc, sink, xt, status);
        if (status != 0) return false;
        // (no cohesion term for silt here)
        if (qmax < tiny) {
            if (geo.kinst == 1)
                qmax = nq * gam * emb * area;
            else if (phi < sp(0.5236f))
                qmax = sp(0.1f);
            else if (phi < sp(0.628f))
                qmax = area * (si ? 1530.0 : sp(222.2f));
            else
                qmax = area * (si ? 3830.0 : sp(555.56f));
        }
    }
    switch (QWSHAPE(geo.kinst, code, qmax, e50, geo.D, dt, phitip, iunit, W, Q)) {
        case TipFail::E50:
            status = kStatusLsE50;
            AXWARN(sink, "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
            return false;
        case TipFail::Capacity:
            status = kStatusLsCohesion;
            AXWARN(sink, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
            return false;
        case TipFail::None: break;
    }
    return true;
}

void side_records(RunContext& rc, int p, int& status, bool torsion) {
    const auto& wk = rc.wk;
    const SoilState& so = rc.soil;
    io::Unit& u = rc.units[kPlotData];
    const bool bin = rc.inp.c.binary_plot();
    const int iunit = rc.inp.c.IUNIT;
    const int t = wk.GPROP(p);
    const int ninc = std::max(rc.inp.PLTNINC, 0);
    const int nodes = ninc > 0 ? ninc + 1 : 0;
    AxGeom geo;
    AXGEOM(rc, p, t, geo);
    geo.L = so.TYPLEN(t);  // the plot geometry measures along the pile, without batter
    const int ns = std::clamp(so.SEGCNT(t), 1, MXSEG);
    const double dt = so.DIAB(t, ns), area = so.AREAB(t, ns);  // tip width and area
    const double h = ninc > 0 ? geo.L / ninc : 0.0;
    const double x0 = wk.GXCOR(p);
    const double ground = wk.GHEAD(p) + wk.GGRND(p);
    Sink sink(rc.units);
    plt::triple(u, bin, p, nodes, torsion ? 3 : 2);

    auto store = std::make_unique<AxCurves>();
    AxCurves& c = *store;
    int cur = 1, prev = 2;  // columns of the node's own curve and of the node above
    bool had = false;       // the node above has a curve
    int tipcode = 0;
    double tipphi = 0.0;
    TipVec W{}, Q{};
    double sz[NTZPT], sf[NTZPT];
    for (int i = 1; i <= nodes; ++i) {
        plt::node(u, bin, i, x0 + (i - 1) * h);
        const double xm = x0 + (i - 0.5) * h;
        // the tip node has a curve exactly when the last increment has one
        const bool has = i <= ninc ? xm - wk.GGRND(p) - wk.GHEAD(p) >= sp(1e-6f) : had;
        plt::pair(u, bin, has ? 1 : 0, has ? kPoints : 0);
        if (!has) {
            had = false;
            continue;
        }
        if (i > ninc) {  // the tip node: the last increment's own curve
            rc.inp.k.PI = sp(3.1415927f);
            const int k = prev;
            double pz[NTZPT], pf[NTZPT];
            for (int j = 1; j <= NTZPT; ++j) {
                sz[j - 1] = pz[j - 1] = c.Z(k, j);
                sf[j - 1] = pf[j - 1] = c.T(k, j);
                if (!torsion) pf[j - 1] += QWREAD(W, Q, c.Z(k, j));
            }
            spring(u, bin, sz, sf, pz, pf);
            continue;
        }
        // the side curve of the increment below the node
        const int lay = SOILLAYER(rc, xm);
        int code = lay >= 1 ? so.SLTYPE(lay) : 0;
        double tmax = 0.0, phi = 0.0;
        TZFRIC(rc, sink, p, geo, xm, ground, code, tmax, phi, status);
        if (status != 0) return;
        rc.inp.k.PI = sp(3.1415927f);  // as every curve of the plot records does
        c.CODE(cur) = code;
        c.TMAX(cur) = tmax;
        c.PHI(cur) = phi;
        TZSHAPE(cur, geo.kinst, geo.D, iunit, c);
        const double d = SECDIAM(rc, p, t, xm);
        const double half = 0.5 * sp(3.1415927f) * d * h;  // side area of half the increment
        const double r = d / 2.0;
        for (int j = 1; j <= NTZPT; ++j) {
            if (torsion) {
                c.Z(cur, j) = r > 0.0 ? c.Z(cur, j) / r : 0.0;
                c.T(cur, j) = c.T(cur, j) * half * r;
            } else {
                c.T(cur, j) = c.T(cur, j) * half;
            }
        }
        // the nodal spring: with the half increment above, read at the
        // movements of the curve that ends first (this node's when equal)
        if (had) {
            const bool mine = c.Z(cur, NTZPT) <= c.Z(prev, NTZPT);
            const int a = mine ? cur : prev, o = mine ? prev : cur;
            for (int j = 1; j <= NTZPT; ++j) {
                sz[j - 1] = c.Z(a, j);
                sf[j - 1] = c.T(a, j) + TZREAD(c, o, c.Z(a, j));
            }
        } else {
            for (int j = 1; j <= NTZPT; ++j) {
                sz[j - 1] = c.Z(cur, j);
                sf[j - 1] = c.T(cur, j);
            }
        }
        if (i == ninc && !torsion) {
            tipcode = code;
            tipphi = phi;
            if (!tip_curve(rc, sink, p, geo, dt, area, tipcode, tipphi, status, W, Q)) return;
        }
        spring(u, bin, sz, sf, sz, sf);
        had = true;
        std::swap(cur, prev);
    }
}

}  // namespace

void TZPLOT(RunContext& rc, int p, int& status) { side_records(rc, p, status, false); }
void TQPLOT(RunContext& rc, int p, int& status) { side_records(rc, p, status, true); }

}  // namespace tolve
