// User-defined p-y curves: for a whole pile (PYUSRPL, which the solvers
// call instead of PYSOIL) and for the soil layers of code 5 (PYUSRLY).
//
// A node's curve is interpolated between the two user curves of the set
// that bracket the node's X coordinate, linearly by X: the secant moduli
// and the reactions alike, so that the reaction is the modulus times the
// deflection relative to the soil.  Nodes below the deepest curve end the
// pile's evaluation with failure code 5.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "io/format.h"
#include "soil/pycrit.h"
#include "soil/pysoil.h"

namespace tolve {
namespace {

/// One set of the working p-y curve table.  A set number outside the
/// table reads as a set without curves.
struct UserSet {
    const SoilState& s;
    int set = 0;
    int ncrv = 0;

    UserSet(const SoilState& st, int gpyc) : s(st) {
        set = std::abs(gpyc);
        if (set >= 1 && set <= std::min(st.PYSETW, MXPYSET))
            ncrv = std::clamp(st.PYNCW(set), 0, MXPYCRV);
        else
            set = 0;
    }
    double x(int c) const { return s.PYYW(set, c, 0); }
    int npt(int c) const { return std::clamp(s.PYNPW(set, c), 0, MXPYPNT); }
    /// p of curve c at deflection yr: linear between points, flat beyond the last.
    double p(int c, double yr) const {
        const int n = npt(c);
        if (n < 1) return 0.0;
        for (int j = 2; j <= n; ++j) {
            const double yj = s.PYYW(set, c, j);
            if (yj < yr) continue;
            const double y0 = s.PYYW(set, c, j - 1);
            if (yj == yr || yj == y0) return s.PYPW(set, c, j);
            const double p0 = s.PYPW(set, c, j - 1);
            return p0 + (yr - y0) * (s.PYPW(set, c, j) - p0) / (yj - y0);
        }
        return s.PYPW(set, c, n);
    }
    /// y of the curve's last point (it has one).
    double ylast(int c) const { return s.PYYW(set, c, npt(c)); }
    /// p of the curve's last point.
    double pult(int c) const {
        const int n = npt(c);
        return n >= 1 ? s.PYPW(set, c, n) : 0.0;
    }
};

/// The curves that bracket X.  The pointer (the lower curve) only moves
/// forward along the set as the nodes go down; a node at or above the first
/// curve takes the first curve alone, a node on a curve that curve alone.
/// Returns the number of curves (1 or 2; u is then the upper, w the lower
/// one) or 0 when the set does not reach X.
int bracket(const UserSet& us, double x, int& ptr, int& u, int& w) {
    if (us.ncrv < 1) return 0;
    if (x <= us.x(1)) {
        u = w = 1;
        return 1;
    }
    while (ptr <= us.ncrv && us.x(ptr) < x) ++ptr;
    if (ptr > us.ncrv) return 0;
    w = ptr;
    u = ptr - 1;
    if (us.x(ptr) == x) {
        u = w;
        return 1;
    }
    return 2;
}

/// The deflection at which a node reads the user curves for the relative
/// deflection d: the group's curve is the user's stretched along the
/// deflection by the Y-FACTOR and the Y-multiplier along depth, so the node
/// reads it at d over their product (at d itself without resistance).  The
/// secant moduli of fit(), formed over the stretched deflection, are then
/// the reaction over d.
double stretched(double d, double yf, bool j1, double yj1) {
    const double k = pyf::unit_stretch(j1 ? yf * yj1 : yf);
    return k == 0.0 || k == 1.0 ? d : d / k;
}

/// The P- and Y-multipliers along depth of group g at x (1 and 1 when the
/// run applies none); true when they are in force.
bool multipliers(const RunContext& rc, int g, double x, double& pj1, double& yj1) {
    pj1 = yj1 = 1.0;
    if (!rc.inp.c.depth_factors()) return false;
    int set = 0;
    PYMFAC(rc, g, set, x, pj1, yj1);
    return set > 0;
}

void fail(Sink& sink, int g, int& kfail) {
    static const io::Format F("(//'  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE',"
                              "', PILE GROUP = ',I5)");
    sink.unit(kResults).write(F, {g});
    sink.unit(kLog).write(F, {g});
    kfail = kFailShortCurves;
}

/// Secant modulus, reaction (its size, on the group's curve), cap value
/// and ultimate p of one node from one or two curves.
struct NodeFit {
    double es = 0, p = 0, pcap = 0, pult = 0;
};

/// The group's reaction for the curve value pc: scaled by the P-FACTOR and
/// the P-multiplier along depth, as the modulus is (0 without resistance).
double group_reaction(double pc, double pf, double yf, bool j1, double pj1, double yj1) {
    if (yf == 0.0 || (j1 && yj1 == 0.0)) return 0.0;
    double v = pc * pf;
    if (j1) v = v * pj1;
    return v;
}

/// The reaction of a node between the curves u (upper) and w (lower), or
/// on w alone (ncv 1), at the curve deflection yr: linear in X.
double node_reaction(const UserSet& us, int ncv, int u, int w, double x, double yr, double pf,
                     double yf, bool j1, double pj1, double yj1) {
    const double vw = group_reaction(us.p(w, yr), pf, yf, j1, pj1, yj1);
    if (ncv == 1) return vw;
    const double vu = group_reaction(us.p(u, yr), pf, yf, j1, pj1, yj1);
    const double f = (us.x(w) - x) / (us.x(w) - us.x(u));
    return vw - (vw - vu) * f;
}

NodeFit fit(const UserSet& us, int ncv, int u, int w, double x, double yr, double pf, double yf,
            bool j1, double pj1, double yj1) {
    const bool none = yf == 0.0 || (j1 && yj1 == 0.0);  // no soil resistance
    auto es_of = [&](double pc) {
        if (none) return 0.0;
        double e = pc * pf / (yr * yf);
        if (j1) e = e * pj1 / yj1;
        return e;
    };
    auto p_of = [&](double pc) { return group_reaction(pc, pf, yf, j1, pj1, yj1); };
    NodeFit r;
    const double pw = us.p(w, yr);
    if (ncv == 1) {
        r.es = es_of(pw);
        r.p = p_of(pw);
        r.pcap = pw;
        r.pult = us.pult(w);
        return r;
    }
    const double pu = us.p(u, yr);
    const double xu = us.x(u), xw = us.x(w);
    const double f = (xw - x) / (xw - xu);
    const double ew = es_of(pw), eu = es_of(pu);
    r.es = ew - (ew - eu) * f;
    const double vw = p_of(pw), vu = p_of(pu);
    r.p = vw - (vw - vu) * f;
    r.pcap = pw - (pw - pu) * f;
    const double lw = us.pult(w), lu = us.pult(u);
    r.pult = lw - (lw - lu) * f;
    return r;
}

}  // namespace

void PYUSRPL(const RunContext& rc, PileRows& own, Sink& sink, int g, const PyNodes& v, int& kfail) {
    const double* y = v.y;
    const double* sa = v.sa;
    const double* sb = v.sb;
    double* es = v.es;
    double* pm = v.pm;
    double* p = v.p;
    auto& wk = rc.wk;
    const SoilState& so = rc.soil;
    const int t = wk.GPROP(g);
    const int n = so.INCCNT(t);
    const double h = n > 0 ? so.TYPLEN(t) / n : 0.0;
    const UserSet us(so, wk.GPYC(g));
    own.ZGRND() = pyf::ground(rc, g);
    const bool move = rc.inp.NJ2PT > 0 || wk.NSMNOD(g) > 0;
    const bool passive_cap = rc.inp.cap_passive();
    const double eps14 = rc.inp.k.EPS14;
    const double pf = wk.PFAC(g), yf = wk.YFAC(g);
    const int npass = rc.inp.c.cap_embedded() ? 2 : 1;

    for (int pass = 1; pass <= npass; ++pass) {
        const bool capp = npass == 2 && pass == 1;
        const bool atcap = capp && passive_cap;
        const int kmax = capp ? std::min(2, n + 1) : n + 1;
        int ptr = 2;
        for (int k = 1; k <= kmax; ++k) {
            const double d = (k - 1) * h;
            double pj1 = 1.0, yj1 = 1.0;
            const bool j1 = multipliers(rc, g, d, pj1, yj1);
            const double x = atcap ? 0.99 * wk.GHEAD(g) : wk.GHEAD(g) + d;
            if (x < 0.0) {
                es[k] = 0.0;
                continue;
            }
            int u = 0, w = 0;
            const int ncv = bracket(us, x, ptr, u, w);
            if (ncv == 0) {
                fail(sink, g, kfail);
                return;
            }
            double sm = 0.0;
            double yr = pyf::relative_deflection(move, y[k], sa[k], sb[k], sm);
            if (atcap)
                yr = v.cap_move;
            else
                yr = stretched(yr, yf, j1, yj1);
            if (yr < eps14) yr = eps14;
            const NodeFit nf = fit(us, ncv, u, w, x, yr, pf, yf, j1, pj1, yj1);
            es[k] = nf.es;
            if (atcap) own.PCAP() = nf.pcap;
            if (move) pm[k] = nf.es * sm;
            p[k] = y[k] <= sm ? nf.p : -nf.p;
        }
    }
}

int user_curve_points(const RunContext& rc, int g, double x, double jx, const double* list, int n,
                      double* y, double* p) {
    auto& wk = rc.wk;
    const UserSet us(rc.soil, wk.GPYC(g));
    for (int k = 0; k < n; ++k) y[k] = p[k] = 0.0;
    int ptr = 2, u = 0, w = 0;
    const int ncv = bracket(us, x, ptr, u, w);
    if (ncv == 0) return 0;
    double pj1 = 1.0, yj1 = 1.0;
    const bool j1 = multipliers(rc, g, jx, pj1, yj1);
    const double pf = wk.PFAC(g), yf = wk.YFAC(g);
    // without a list, fractions of the farther reach of the node's curves
    const double reach = std::max(us.npt(u) >= 1 ? us.ylast(u) : 0.0,
                                  us.npt(w) >= 1 ? us.ylast(w) : 0.0);
    for (int k = 0; k < n; ++k) {
        const double yr = list ? list[k] : sp(pyf::kCurveFractions[k]) * reach;
        y[k] = j1 ? yr * yf * yj1 : yr * yf;
        p[k] = node_reaction(us, ncv, u, w, x, yr, pf, yf, j1, pj1, yj1);
    }
    return ncv;
}

namespace pyf {

void PYUSRLY(Call& c) {
    // Curve generation declines user curves (the printed report names them;
    // the plot data file writes the increment without points).
    if (c.gen) return;
    const RunContext& rc = c.rc;
    auto& wk = rc.wk;
    const SoilState& so = rc.soil;
    const int n = so.INCCNT(wk.GPROP(c.g));
    const double h = n > 0 ? so.TYPLEN(wk.GPROP(c.g)) / n : 0.0;
    const UserSet us(so, wk.GPYC(c.g));
    const bool passive_cap = rc.inp.cap_passive();
    const double pf = wk.PFAC(c.g), yf = wk.YFAC(c.g);
    double sum = 0.0;
    int ptr = 2;

    const bool done = walk(c, true, [&](Node& nd, bool first) {
        const int i = nd.i;
        if (first) {
            sum = 0.0;
            ptr = 2;  // each pass walks the set from its top
        }
        const bool atcap = nd.cap && passive_cap;
        double x = nd.X;
        if (atcap) {
            x = 0.99 * wk.GHEAD(c.g);
            nd.j1 = multipliers(rc, c.g, x, nd.pj1, nd.yj1);
        }
        int u = 0, w = 0;
        const int ncv = bracket(us, x, ptr, u, w);
        if (ncv == 0) {
            c.own.PUSUM(c.L) = sum;
            fail(c.sink, c.g, c.kfail);
            return false;
        }
        double sm;
        double yr = relative_deflection(c, i, sm);
        // At the cap level the cap's own horizontal displacement, as for a
        // whole-pile set.
        if (atcap)
            yr = c.cap_move;
        else
            yr = stretched(yr, yf, nd.j1, nd.yj1);
        if (yr < c.eps14) yr = c.eps14;
        const NodeFit nf = fit(us, ncv, u, w, x, yr, pf, yf, nd.j1, nd.pj1, nd.yj1);
        c.es[i] = nf.es;
        if (atcap) c.own.PCAP() = nf.pcap;
        sum += nf.pult * h;
        c.own.PUSUM(c.L) = sum;
        if (c.move) c.pm[i] = nf.es * sm;
        c.p[i] = c.y[i] <= sm ? nf.p : -nf.p;
        return true;
    });
    if (!done) return;
    // The layer's sum is the integral of the curves' last p over its length
    // below the ground line: that p runs linearly in depth between two
    // curves, at the first curve's above it and the last's below it.
    double top = 0.0, bot = 0.0;
    if (!layer_extent(c, top, bot) || us.ncrv < 1) {
        c.own.PUSUM(c.L) = 0.0;
        return;
    }
    const auto pult = [&](double x) {
        if (!(x > us.x(1))) return us.pult(1);
        for (int k = 2; k <= us.ncrv; ++k)
            if (!(us.x(k) < x)) {
                const double xu = us.x(k - 1), xw = us.x(k);
                if (!(xw > xu)) return us.pult(k);
                return us.pult(k) - (us.pult(k) - us.pult(k - 1)) * (xw - x) / (xw - xu);
            }
        return us.pult(us.ncrv);
    };
    double total = 0.0, x0 = top;
    for (int k = 1; k <= us.ncrv + 1; ++k) {
        const double x1 = k <= us.ncrv && us.x(k) < bot ? us.x(k) : bot;
        if (!(x1 > x0)) continue;
        total += 0.5 * (pult(x0) + pult(x1)) * (x1 - x0);
        x0 = x1;
        if (!(x0 < bot)) break;
    }
    c.own.PUSUM(c.L) = total;
}

}  // namespace pyf
}  // namespace tolve
