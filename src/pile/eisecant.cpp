#include "pile/eisecant.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/numeric.h"
#include "pile/nodes.h"
#include "soil/section.h"

namespace tolve {

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

/// The most points of a curve evaluated by rows (curve_lanes): each point
/// costs a pass of comparisons over the rows.
constexpr int kLanePoints = 16;

/// Curve c of set k with its rigidities at or below the first point and
/// beyond the last.
EiCurve make_curve(const EchoState& ps, int k, int c) {
    EiCurve e{};
    e.n = ps.MCNPT(k, c);
    if (e.n < 1) {
        e.n = 0;
        return e;
    }
    e.cu = &ps.MCCURV(k, c, 1);
    e.mo = &ps.MCMOM(k, c, 1);
    const double* cu = e.cu;
    const double* mo = e.mo;
    if (cu[0] != 0.0) {
        e.low_ok = true;
        e.low = mo[0] / cu[0];
    } else if (e.n >= 2 && cu[1] != 0.0) {
        e.low_ok = true;
        e.low = mo[1] / cu[1];
    }
    if (cu[e.n - 1] != 0.0) {
        e.high_ok = true;
        e.high = mo[e.n - 1] / cu[e.n - 1];
    }
    e.lanes = e.n >= 2 && e.n <= kLanePoints;
    for (int j = 1; e.lanes && j < e.n; ++j) e.lanes = cu[j] > cu[j - 1];
    return e;
}

/// Secant rigidity of a curve at curvature phi; false when the curve gives
/// none (no points, or only zero divisors).
inline bool curve_secant(const EiCurve& c, double phi, double& out) {
    if (c.n < 1) return false;
    const double* cu = c.cu;
    const double* mo = c.mo;
    if (phi <= cu[0]) {
        if (!c.low_ok) return false;
        out = c.low;
        return true;
    }
    for (int j = 1; j < c.n; ++j) {
        if (phi <= cu[j]) {
            const double dc = cu[j] - cu[j - 1];
            const double m =
                dc != 0.0 ? mo[j - 1] + (phi - cu[j - 1]) * (mo[j] - mo[j - 1]) / dc : mo[j];
            if (phi != 0.0) {
                out = m / phi;
                return true;
            }
            if (cu[j] != 0.0) {
                out = mo[j] / cu[j];
                return true;
            }
            if (cu[j - 1] != 0.0) {
                out = mo[j - 1] / cu[j - 1];
                return true;
            }
            return false;
        }
    }
    if (!c.high_ok) return false;
    out = c.high;
    return true;
}

/// Set k as a family: its limit values at zero axial force (read only for
/// an elastic-plastic set); its curves are chosen by choose_curves.
void make_family(const EchoState& ps, int k, EiFamily& f) {
    f = EiFamily{};
    f.k = k;
    const int nc = ps.MCNCRV(k);
    if (nc < 1) return;
    auto load = [&](int c) { return ps.MCLOAD(k, c); };
    int lo = 1, hi = 1;
    if (nc == 1 || load(1) >= 0.0) {
        lo = hi = 1;
    } else if (load(nc) <= 0.0) {
        lo = hi = nc;
    } else {
        for (int c = 1; c < nc; ++c)
            if (load(c) <= 0.0 && 0.0 < load(c + 1)) {
                lo = c;
                hi = c + 1;
            }
    }
    const double dl = load(hi) - load(lo);
    const double t = (lo != hi && dl != 0.0) ? (0.0 - load(lo)) / dl : 0.0;
    // the limit values of side s: points 2 (side 1) and 4 (side 2) of the
    // elastic-plastic form
    auto interp = [&](const Array<double, 3>& v, int s) {
        const int j = s == 0 ? 2 : 4;
        return lo == hi ? v(k, lo, j) : v(k, lo, j) + t * (v(k, hi, j) - v(k, lo, j));
    };
    for (int s = 0; s < 2; ++s) {
        f.c[s] = interp(ps.NLCURV, s);
        f.m[s] = interp(ps.NLMOM, s);
        f.ratio[s] = f.c[s] != 0.0 ? f.m[s] / f.c[s] : 0.0;
    }
}

/// The user curves of a family for the axial force P: the curve o whose
/// load bracket holds P, and the next one when P lies above its load.
void choose_curves(const EchoState& ps, double P, EiFamily& f) {
    if (f.pformed == 1 && f.pbits == bits(P)) return;
    const int k = f.k;
    const int nc = ps.MCNCRV(k);
    int o;
    if (nc == 1 || P <= ps.MCLOAD(k, 1))
        o = 1;
    else if (P >= ps.MCLOAD(k, nc))
        o = nc;
    else {
        o = 1;
        for (int c = 1; c < nc; ++c)
            if (ps.MCLOAD(k, c) <= P && P < ps.MCLOAD(k, c + 1)) {
                o = c;
                break;
            }
    }
    f.lo = make_curve(ps, k, o);
    f.two = false;
    if (o < nc && P > ps.MCLOAD(k, o)) {
        f.dl = ps.MCLOAD(k, o + 1) - ps.MCLOAD(k, o);
        f.a = ps.MCLOAD(k, o + 1) - P;
        if (f.dl > 0.0) {
            f.two = true;
            f.hi = make_curve(ps, k, o + 1);
        }
    }
    f.pbits = bits(P);
    f.pformed = 1;
}

/// Rigidity and flag of an elastic-plastic family at curvature phi; false
/// when no rigidity can be formed.
inline bool section_secant(const EiFamily& f, bool nonsym, double phi, double& EI, int& F) {
    auto limit = [&](int s, bool below) {
        // below: the curvature lies on the elastic side of the limit curvature
        if (below) {
            if (f.c[s] == 0.0) return false;
            EI = f.ratio[s];
            F = 0;
        } else {
            if (phi == 0.0) return false;
            EI = f.m[s] / phi;
            F = 1;
        }
        return true;
    };
    if (!nonsym) return limit(0, phi < f.c[0]);
    if (phi < 0.0) return limit(0, phi > f.c[0]);
    return limit(1, f.c[1] > phi);
}

/// The rows' words of direction dir of group g (pile type t, n increments).
void form_direction(const RunContext& rc, int g, int t, int n, int dir, EiDirPlan& d) {
    const EchoState& ps = rc.echo;
    d.nfam = 0;
    for (int i = 4; i <= n + 4; ++i) {
        const int r = i - 4;
        const double x = rc.wk.NDIST(g, i - 3);
        const int k = dir == 0 ? SECIXZ(rc, g, t, x) : SECIXY(rc, g, t, x);
        d.famof[r] = 0;
        d.clim[r] = d.mn[r] = 0.0;
        if (k == 0) {
            if (SECNLF(rc, g, t, x) == 0) {
                d.kind[r] = EiRow::Elastic;
                continue;
            }
            d.kind[r] = EiRow::Limit;
            d.clim[r] = dir == 0 ? SECCRZ(rc, g, t, x) : SECCRY(rc, g, t, x);
            d.mn[r] = dir == 0 ? SECMNZ(rc, g, t, x) : SECMNY(rc, g, t, x);
            continue;
        }
        // a set without curves gives no rigidity: the section's own stays
        if (ps.MCNCRV(k) < 1) {
            d.kind[r] = EiRow::Keep;
            continue;
        }
        d.kind[r] = ps.MCNLSEC(k) == 1 ? EiRow::Section : EiRow::Curves;
        // one set per section segment: at most MXEIFAM sets along a pile
        int f = 0;
        while (f < d.nfam && d.fam[f].k != k) ++f;
        if (f == d.nfam) make_family(ps, k, d.fam[d.nfam++]);
        d.famof[r] = static_cast<unsigned char>(f);
    }
}

/// The axial force's curves of every user set of a direction.
void choose_direction(const EchoState& ps, double P, EiDirPlan& d) {
    for (int f = 0; f < d.nfam; ++f)
        if (ps.MCNLSEC(d.fam[f].k) != 1) choose_curves(ps, P, d.fam[f]);
}

/// The user curves of a family at one row: curve o, and the interpolation
/// in the axial force towards curve o + 1; ei the row's rigidity before.
inline double curves_secant(const EiFamily& fam, double phi, double ei) {
    double v = ei;
    curve_secant(fam.lo, phi, v);
    if (fam.two) {
        double v2 = v;
        if (curve_secant(fam.hi, phi, v2)) v = v2 - (v2 - v) * fam.a / fam.dl;
    }
    return v;
}

/// The working rows of one update (on the caller's stack), row i at index
/// i - 4: the curvature, and the user curves' interpolation by rows.
struct Lanes {
    double phi[MXNODE];
    double cp[MXNODE], mp[MXNODE], dm[MXNODE], dc[MXNODE];  // the segment's words
    double vlo[MXNODE], vhi[MXNODE];                         // each curve's rigidity
    double slo[MXNODE], shi[MXNODE];  // 0 a rigidity, 1 none, 2 left to the row's own evaluation
};

/// The curvature of rows 0..n (rows 4..n+4): y points at row 4.
[[gnu::target_clones("avx2", "default")]] void curvatures(const double* y, int n, double h2,
                                                           bool nonsym, double* phi) {
    const double tiny = sp(1e-15f);
    for (int r = 0; r <= n; ++r) {
        double p = (y[r + 1] - 2.0 * y[r] + y[r - 1]) / h2;
        if (!nonsym) p = std::fabs(p);
        phi[r] = std::fabs(p) < tiny ? 0.0 : p;
    }
}

/// Secant rigidity of curve c at the rows r0..r1-1 at once, for a curve of
/// 2 to kLanePoints points whose curvatures rise strictly (EiCurve::lanes):
/// each row's segment is chosen by comparisons with the points, and the
/// interpolation of curve_secant formed with the same operations; the rows
/// at or below the first point and beyond the last take the curve's own
/// values.  A row of zero curvature inside the curve is left to
/// curve_secant (status 2).
[[gnu::always_inline]] inline void curve_lanes(const EiCurve& c, int r0, int r1, Lanes& L,
                                               double* v, double* st) {
    const double* cu = c.cu;
    const double* mo = c.mo;
    const int n = c.n;
    {
        const double cj = cu[0], mj = mo[0], dmj = mo[1] - mo[0], dcj = cu[1] - cu[0];
        for (int r = r0; r < r1; ++r) {
            L.cp[r] = cj;
            L.mp[r] = mj;
            L.dm[r] = dmj;
            L.dc[r] = dcj;
        }
    }
    for (int j = 2; j < n; ++j) {
        const double cj = cu[j - 1], mj = mo[j - 1], dmj = mo[j] - mo[j - 1], dcj = cu[j] - cu[j - 1];
        for (int r = r0; r < r1; ++r) {
            const bool past = L.phi[r] > cj;
            L.cp[r] = past ? cj : L.cp[r];
            L.mp[r] = past ? mj : L.mp[r];
            L.dm[r] = past ? dmj : L.dm[r];
            L.dc[r] = past ? dcj : L.dc[r];
        }
    }
    // the interpolation, then the ends of the curve (loops the compiler
    // runs over several rows at once)
    for (int r = r0; r < r1; ++r)
        v[r] = (L.mp[r] + (L.phi[r] - L.cp[r]) * L.dm[r] / L.dc[r]) / L.phi[r];
    const double first = cu[0], lastc = cu[n - 1];
    const double low = c.low, high = c.high;
    const double slow = c.low_ok ? 0.0 : 1.0, shigh = c.high_ok ? 0.0 : 1.0;
    for (int r = r0; r < r1; ++r) st[r] = L.phi[r] != 0.0 ? 0.0 : 2.0;
    for (int r = r0; r < r1; ++r) {
        const bool beyond = !(L.phi[r] <= lastc);
        v[r] = beyond ? high : v[r];
        st[r] = beyond ? shigh : st[r];
    }
    for (int r = r0; r < r1; ++r) {
        const bool below = L.phi[r] <= first;
        v[r] = below ? low : v[r];
        st[r] = below ? slow : st[r];
    }
}

/// The user curves of family f at the rows r0..r1-1 (ei at row 4), both of
/// its curves evaluated by rows (curve_lanes).
[[gnu::target_clones("avx2", "default")]] void curves_lanes(const EiFamily& f, int r0, int r1,
                                                             Lanes& L, double* ei) {
    curve_lanes(f.lo, r0, r1, L, L.vlo, L.slo);
    // curve o, or the row's rigidity where it gives none
    for (int r = r0; r < r1; ++r) L.vlo[r] = L.slo[r] == 0.0 ? L.vlo[r] : ei[r];
    if (f.two) {
        curve_lanes(f.hi, r0, r1, L, L.vhi, L.shi);
        const double a = f.a, dl = f.dl;
        for (int r = r0; r < r1; ++r) L.vhi[r] = L.vhi[r] - (L.vhi[r] - L.vlo[r]) * a / dl;
        for (int r = r0; r < r1; ++r) L.vlo[r] = L.shi[r] == 0.0 ? L.vhi[r] : L.vlo[r];
        for (int r = r0; r < r1; ++r) L.slo[r] = L.shi[r] == 2.0 ? 2.0 : L.slo[r];
    }
    double left = 0.0;
    for (int r = r0; r < r1; ++r) {
        const bool own = L.slo[r] == 2.0;
        ei[r] = own ? ei[r] : L.vlo[r];
        left += own ? 1.0 : 0.0;
    }
    // rows of zero curvature inside a curve, one by one
    if (left != 0.0)
        for (int r = r0; r < r1; ++r)
            if (L.slo[r] == 2.0) ei[r] = curves_secant(f, L.phi[r], ei[r]);
}

/// The update of rows 4..n+4 from the words of one direction; lanes: the
/// user curves by rows where they allow it (curve_lanes), else row by row.
void update(const RunContext& rc, const EiDirPlan& d, int t, int n, RowVec& EI, const RowVec& Y,
            RowFlag& F, bool lanes) {
    const double h = pile_inc_length(rc, t);
    const double h2 = h * h;
    const bool nonsym = rc.inp.c.KNONSYM == 1;
    bool have_last = false;
    double last = 0.0;
    Lanes L;
    curvatures(&Y(4), n, h2, nonsym, L.phi);

    // rows of user curves, in runs of one family, by rows; the other rows
    // one by one (the rows of user curves neither read nor write the last
    // rigidity formed)
    for (int r = 0; r <= n;) {
        if (d.kind[r] != EiRow::Curves) {
            ++r;
            continue;
        }
        const int f = d.famof[r];
        int r1 = r + 1;
        while (r1 <= n && d.kind[r1] == EiRow::Curves && d.famof[r1] == f) ++r1;
        const EiFamily& fam = d.fam[f];
        if (lanes && fam.lo.lanes && (!fam.two || fam.hi.lanes)) {
            curves_lanes(fam, r, r1, L, &EI(4));
        } else {
            for (int k = r; k < r1; ++k) EI(k + 4) = curves_secant(fam, L.phi[k], EI(k + 4));
        }
        r = r1;
    }

    for (int i = 4; i <= n + 4; ++i) {
        const int r = i - 4;
        const double phi = L.phi[r];
        switch (d.kind[r]) {
            case EiRow::Elastic:
                F(i) = 0;
                break;
            case EiRow::Keep:
            case EiRow::Curves:
                break;
            case EiRow::Limit: {
                const double clim = d.clim[r];
                double div;
                if (clim > phi) {
                    F(i) = 0;
                    div = clim;
                } else {
                    F(i) = 1;
                    div = phi;
                }
                if (div > 0.0) {
                    EI(i) = d.mn[r] / div;
                    last = EI(i);
                    have_last = true;
                } else if (have_last) {
                    EI(i) = last;
                }
                break;
            }
            case EiRow::Section: {
                double ei = EI(i);
                int f = F(i);
                if (section_secant(d.fam[d.famof[r]], nonsym, phi, ei, f)) {
                    EI(i) = ei;
                    F(i) = f;
                    last = ei;
                    have_last = true;
                } else if (have_last) {
                    EI(i) = last;
                }
                break;
            }
        }
    }
}

}  // namespace

bool EINLSEC(const RunContext& rc, int k, double phi, double& EI, int& F) {
    if (rc.echo.MCNCRV(k) < 1) return false;
    EiFamily f;
    make_family(rc.echo, k, f);
    return section_secant(f, rc.inp.c.KNONSYM == 1, phi, EI, F);
}

void EIUPDIR(const RunContext& rc, int g, int dir, double P, RowVec& EI, const RowVec& Y,
             RowFlag& F) {
    const int t = pile_type(rc, g);
    const int n = pile_incs(rc, t);
    if (n < 1 || n > MXNODE - 1) return;
    EiDirPlan d;
    form_direction(rc, g, t, n, dir, d);
    choose_direction(rc.echo, P, d);
    update(rc, d, t, n, EI, Y, F, false);
}

void EIPLAN(const RunContext& rc, int g, int nd, double P, EiPlan& plan) {
    const int t = pile_type(rc, g);
    const int n = pile_incs(rc, t);
    if (n < 1 || n > MXNODE - 1) {
        plan.epoch = 0;  // nothing to update: EIUPPLAN leaves the rows alone
        plan.n = n;
        return;
    }
    const WorkArrays& wk = rc.wk;
    bool same = plan.epoch == rc.pile.ei_epoch && plan.g == g && plan.t == t && plan.n == n &&
                bits(plan.head) == bits(wk.GHEAD(g));
    for (int m = 1; same && m <= n + 1; ++m) same = bits(plan.x[m - 1]) == bits(wk.NDIST(g, m));
    if (!same) {
        plan.epoch = rc.pile.ei_epoch;
        plan.g = g;
        plan.t = t;
        plan.n = n;
        plan.head = wk.GHEAD(g);
        for (int m = 1; m <= n + 1; ++m) plan.x[m - 1] = wk.NDIST(g, m);
        plan.formed[0] = plan.formed[1] = 0;
    }
    for (int d = 0; d < nd; ++d) {
        if (plan.formed[d] == 0) {
            form_direction(rc, g, t, n, d, plan.dir[d]);
            plan.formed[d] = 1;
        }
        choose_direction(rc.echo, P, plan.dir[d]);
    }
}

void EIUPPLAN(const RunContext& rc, const EiPlan& plan, int dir, RowVec& EI, const RowVec& Y,
              RowFlag& F) {
    if (plan.epoch == 0 || plan.formed[dir] == 0) return;
    update(rc, plan.dir[dir], plan.t, plan.n, EI, Y, F, true);
}

}  // namespace tolve
