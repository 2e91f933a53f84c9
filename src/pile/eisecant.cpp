#include "pile/eisecant.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "core/numeric.h"
#include "frame/noderows.h"
#include "pile/nodes.h"
#include "soil/section.h"

namespace tolve {

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

/// The most points of a curve evaluated by rows (curve_lanes): each point
/// costs a pass of comparisons over the rows.
constexpr int kLanePoints = 16;

/// The end of a curve's first slope on one side (step 1: positive
/// curvature, from the first point there on; -1: negative, from the last
/// point there back): that point's curvature, or that of the last of the
/// points beyond it that lie on the same line through the origin (to a
/// part in a million: one more point on the line moves nothing); none
/// where the curve has no point on that side.
double first_slope_end(const double* cu, const double* mo, int n, int step, double none) {
    auto on_side = [&](int i) { return i >= 0 && i < n && (step > 0 ? cu[i] > 0.0 : cu[i] < 0.0); };
    int j = step > 0 ? 0 : n - 1;
    while (j >= 0 && j < n && !on_side(j)) j += step;
    if (!on_side(j)) return none;
    const double slope = mo[j] / cu[j];
    const double tol = sp(1e-6f) * std::fabs(slope);
    for (int i = j + step; on_side(i) && (cu[i] - cu[j]) * step > 0.0; i += step) {
        if (std::fabs(mo[i] / cu[i] - slope) > tol) break;
        j = i;
    }
    return cu[j];
}

/// Curve c of set k with its rigidities at or below the first point and
/// beyond the last and its elastic limits.  A curve that ends at zero
/// curvature on either side serves the side it has no point of at its
/// first slope, the secant to its point next to zero.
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
    } else if (e.n >= 2 && cu[e.n - 2] != 0.0) {
        e.high_ok = true;
        e.high = mo[e.n - 2] / cu[e.n - 2];
    }
    // past an end of its curvature the curve's moment stays that end's, as
    // the elastic-plastic form's stays at its yield moment; an end at zero
    // curvature or on the other side has no moment to hold there
    e.hold_low = cu[0] < 0.0;
    e.hold_high = cu[e.n - 1] > 0.0;
    const double inf = std::numeric_limits<double>::infinity();
    e.elo = first_slope_end(cu, mo, e.n, -1, -inf);
    e.ehi = first_slope_end(cu, mo, e.n, 1, inf);
    e.flat = false;
    for (int j = 1; j < e.n; ++j) e.flat = e.flat || (mo[j] == mo[j - 1] && cu[j] != cu[j - 1]);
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
        if (c.hold_low) {
            out = mo[0] / phi;
            return true;
        }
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
    if (c.hold_high) {
        out = mo[c.n - 1] / phi;
        return true;
    }
    if (!c.high_ok) return false;
    out = c.high;
    return true;
}

/// Whether curvature phi lies past a curve's elastic limit on its side.
inline bool past_limit(const EiCurve& c, double phi) { return c.n >= 1 && (phi >= c.ehi || phi <= c.elo); }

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
    // where either curve holds an end moment: beyond the nearer held end
    const double inf = std::numeric_limits<double>::infinity();
    f.held_below = -inf;
    f.held_above = inf;
    auto take = [&](const EiCurve& c) {
        if (c.n < 1) return;
        if (c.hold_low) f.held_below = std::max(f.held_below, c.cu[0]);
        if (c.hold_high) f.held_above = std::min(f.held_above, c.cu[c.n - 1]);
    };
    take(f.lo);
    if (f.two) take(f.hi);
    f.flat = f.lo.flat || (f.two && f.hi.flat);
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

/// Whether set k is read as user curves, at the pile's axial force, rather
/// than by the limit values of its elastic-plastic form at zero axial
/// force (make_family): every set without that form, and a user's set of
/// elastic-plastic curves at several axial loads, which is given for those
/// loads (a set of one curve serves every force alike, and keeps its form).
bool by_curves(const EchoState& ps, int k) {
    return ps.MCNLSEC(k) != 1 || (k <= ps.MCSETW && ps.MCNCRV(k) > 1);
}

/// The rows' words of direction dir of group g (pile type t, n increments).
void form_direction(const RunContext& rc, int g, int t, int n, int dir, EiDirPlan& d) {
    const EchoState& ps = rc.echo;
    d.nfam = 0;
    for (int i = kHeadRow; i <= tip_row(n); ++i) {
        const int r = row_incs(i);
        const double x = rc.wk.NDIST(g, row_node(i));
        const int k = dir == 0 ? SECIXZ(rc, g, t, x) : SECIXY(rc, g, t, x);
        d.famof[r] = 0;
        d.clim[r] = d.mn[r] = d.ei[r] = 0.0;
        if (k == 0) {
            if (SECNLF(rc, g, t, x) == 0) {
                d.kind[r] = EiRow::Elastic;
                continue;
            }
            d.kind[r] = EiRow::Limit;
            d.clim[r] = dir == 0 ? SECCRZ(rc, g, t, x) : SECCRY(rc, g, t, x);
            d.mn[r] = dir == 0 ? SECMNZ(rc, g, t, x) : SECMNY(rc, g, t, x);
            d.ei[r] = dir == 0 ? SECEIZ(rc, g, t, x) : SECEIY(rc, g, t, x);
            continue;
        }
        // a set without curves gives no rigidity: the section's own stays
        if (ps.MCNCRV(k) < 1) {
            d.kind[r] = EiRow::Keep;
            continue;
        }
        d.kind[r] = by_curves(ps, k) ? EiRow::Curves : EiRow::Section;
        // one set per section segment: at most MXEIFAM sets along a pile
        int f = 0;
        while (f < d.nfam && d.fam[f].k != k) ++f;
        if (f == d.nfam) make_family(ps, k, d.fam[d.nfam++]);
        d.famof[r] = static_cast<unsigned char>(f);
    }
    // the runs of rows of user curves of one set, and the other rows
    d.nrun = d.nother = 0;
    for (int r = 0; r <= n;) {
        if (d.kind[r] != EiRow::Curves) {
            d.other[d.nother++] = static_cast<short>(r++);
            continue;
        }
        int r1 = r + 1;
        while (r1 <= n && d.kind[r1] == EiRow::Curves && d.famof[r1] == d.famof[r]) ++r1;
        d.run[d.nrun][0] = static_cast<short>(r);
        d.run[d.nrun][1] = static_cast<short>(r1);
        ++d.nrun;
        r = r1;
    }
}

/// The axial force's curves of every user set of a direction.
void choose_direction(const EchoState& ps, double P, EiDirPlan& d) {
    for (int f = 0; f < d.nfam; ++f)
        if (by_curves(ps, d.fam[f].k)) choose_curves(ps, P, d.fam[f]);
}

/// The yield flag of the user curves of a family at curvature phi: past
/// the elastic limit of curve o, or of curve o + 1 when the rigidity is
/// interpolated towards it (the interpolated curve leaves its first slope
/// where either does).
inline int curves_flag(const EiFamily& fam, double phi) {
    return past_limit(fam.lo, phi) || (fam.two && past_limit(fam.hi, phi)) ? 1 : 0;
}

/// Whether curvature phi lies on a segment of a curve that keeps one
/// moment (the segment curve_secant reads there).
inline bool on_flat(const EiCurve& c, double phi) {
    if (!c.flat || phi <= c.cu[0]) return false;
    for (int j = 1; j < c.n; ++j)
        if (phi <= c.cu[j]) return c.mo[j] == c.mo[j - 1] && c.cu[j] != c.cu[j - 1];
    return false;
}

/// Whether curvature phi lies past an end whose moment either curve of the
/// family holds (no short circuit: the loops that ask stay branch-free).
inline bool held_end(const EiFamily& fam, double phi) {
    return (phi < fam.held_below) | (phi > fam.held_above);
}

/// Whether curvature phi lies where either curve of the family keeps its
/// moment: past an end whose moment it holds, or on a segment of one
/// moment.
inline bool held_at(const EiFamily& fam, double phi) {
    return held_end(fam, phi) || (fam.flat && (on_flat(fam.lo, phi) || (fam.two && on_flat(fam.hi, phi))));
}

/// The curvatures (pa, pb] of the segment a curve reads at phi (its
/// points' curvatures; -inf or +inf past an end).
inline void segment_of(const EiCurve& c, double phi, double& pa, double& pb) {
    const double inf = std::numeric_limits<double>::infinity();
    pa = -inf;
    pb = inf;
    if (c.n < 1) return;
    if (phi <= c.cu[0]) {
        pb = c.cu[0];
        return;
    }
    for (int j = 1; j < c.n; ++j)
        if (phi <= c.cu[j]) {
            pa = c.cu[j - 1];
            pb = c.cu[j];
            return;
        }
    pa = c.cu[c.n - 1];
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

/// The rigidity at which a row of user curves leaves the segments it is
/// on (of both curves, where two are interpolated) towards zero curvature:
/// the secant at that end of those segments, the largest its rigidity
/// takes on them.
inline double curves_top(const EiFamily& fam, double phi) {
    double pa, pb;
    segment_of(fam.lo, phi, pa, pb);
    if (fam.two) {
        double qa, qb;
        segment_of(fam.hi, phi, qa, qb);
        pa = std::max(pa, qa);
        pb = std::min(pb, qb);
    }
    auto at = [&](double p) { return std::isfinite(p) ? curves_secant(fam, p, 0.0) : 0.0; };
    return std::max(at(pa), at(pb));
}

/// The working rows of one update (on the caller's stack), row i at index
/// row_incs(i): the curvature, and curve o's rigidity and status by row.
struct Lanes {
    double phi[MXNODE];
    double vlo[MXNODE];  // curve o's rigidity, or the row's own where it gives none
    double slo[MXNODE];  // 0 a rigidity, 1 none, 2 left to the row's own evaluation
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

/// Four rows at once (GCC's vector types: each lane the operations of the
/// scalar form, in the same order, so the same bits), and their masks.
/// Inlined everywhere, so that no call passes them by value: the note on
/// the width of such calls does not apply (the build turns it off for this
/// file: a pragma here does not reach it).
using Row4 = double __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Row4 load4(const double* p) {
    Row4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
[[gnu::always_inline]] inline void store4(double* p, Row4 v) { std::memcpy(p, &v, sizeof v); }

/// The word x of a row (T double) or of four rows (T Row4).
template <class T>
[[gnu::always_inline]] inline T splat(double x) {
    if constexpr (std::is_same_v<T, double>)
        return x;
    else
        return T{x, x, x, x};
}

/// a where the comparison m holds, else b.
[[gnu::always_inline]] inline double pick(bool m, double a, double b) { return m ? a : b; }
template <class M>
[[gnu::always_inline]] inline Row4 pick(M m, Row4 a, Row4 b) {
    return m ? a : b;
}

/// A curve of N points (2 to kLanePoints) whose curvatures rise strictly
/// (EiCurve::lanes), as one row (T double) or four (T Row4) read it:
/// segment j's start, moment rise and curvature rise, and the curve's
/// ends.
template <int N, class T>
struct Knots {
    T cp[N - 1], mp[N - 1], dm[N - 1], dc[N - 1];  // segment j (1..N-1) at j - 1
    T first, last, low, high, slow, shigh, zero, two, mfirst, mlast;
    bool hold_low, hold_high;

    explicit Knots(const EiCurve& c) : hold_low(c.hold_low), hold_high(c.hold_high) {
        for (int j = 1; j < N; ++j) {
            cp[j - 1] = splat<T>(c.cu[j - 1]);
            mp[j - 1] = splat<T>(c.mo[j - 1]);
            dm[j - 1] = splat<T>(c.mo[j] - c.mo[j - 1]);
            dc[j - 1] = splat<T>(c.cu[j] - c.cu[j - 1]);
        }
        first = splat<T>(c.cu[0]);
        last = splat<T>(c.cu[N - 1]);
        low = splat<T>(c.low);
        high = splat<T>(c.high);
        slow = splat<T>(c.low_ok ? 0.0 : 1.0);
        shigh = splat<T>(c.high_ok ? 0.0 : 1.0);
        zero = splat<T>(0.0);
        two = splat<T>(2.0);
        mfirst = splat<T>(c.mo[0]);
        mlast = splat<T>(c.mo[N - 1]);
    }

    /// The rigidity v and status s (0 a rigidity, 1 none, 2 zero curvature
    /// inside the curve: left to curve_secant) at curvature phi: the segment
    /// chosen by comparisons with the points, the interpolation of
    /// curve_secant with the same operations, the ends the curve's own.
    [[gnu::always_inline]] void at(T phi, T& v, T& s) const {
        T c = cp[0], m = mp[0], d = dm[0], e = dc[0];
#pragma GCC unroll 16
        for (int j = 1; j < N - 1; ++j) {
            const auto past = phi > cp[j];
            c = pick(past, cp[j], c);
            m = pick(past, mp[j], m);
            d = pick(past, dm[j], d);
            e = pick(past, dc[j], e);
        }
        // past an end whose moment the curve holds, that moment over the
        // curvature (of that end's sign); past another end, the end's own
        // rigidity
        const auto inside = phi <= last;
        const auto below = phi <= first;
        T num = m + (phi - c) * d / e;
        if (hold_high) num = pick(inside, num, mlast);
        if (hold_low) num = pick(below, mfirst, num);
        v = num / phi;
        s = pick(phi != zero, zero, two);
        if (!hold_high) {
            v = pick(inside, v, high);
            s = pick(inside, s, shigh);
        }
        if (!hold_low) {
            v = pick(below, low, v);
            s = pick(below, slow, s);
        }
    }
};

/// Whether any lane of a row's or four rows' status words is nonzero.
template <class T>
[[gnu::always_inline]] inline bool any_lane(T left) {
    constexpr int w = sizeof(T) / sizeof(double);
    if constexpr (w == 1) {
        return left != 0.0;
    } else {
        bool any = false;
        for (int i = 0; i < w; ++i) any = any || left[i] != 0.0;
        return any;
    }
}

/// Curve o of a family at rows r0..r1-1 (ei at row 4): its status into L
/// and, alone, the rows' rigidities; with an interpolation to come, its
/// rigidity (the row's own where it gives none) into L.  T: one row or
/// four.  Returns true when a row is left to its own evaluation (status 2).
template <int N, class T>
[[gnu::always_inline]] inline bool lo_rows(const EiCurve& lo, bool two, int r0, int r1, Lanes& L,
                                           double* ei) {
    constexpr int w = sizeof(T) / sizeof(double);
    const Knots<N, T> k(lo);
    T left = k.zero;
    for (int r = r0; r + w <= r1; r += w) {
        T v, s, phi, old;
        if constexpr (w == 1) {
            phi = L.phi[r];
            old = ei[r];
        } else {
            phi = load4(&L.phi[r]);
            old = load4(&ei[r]);
        }
        k.at(phi, v, s);
        const T out = pick(s == k.zero, v, old);
        left = pick(s == k.two, k.two, left);
        if constexpr (w == 1) {
            (two ? L.vlo[r] : ei[r]) = out;
            L.slo[r] = s;
        } else {
            store4(two ? &L.vlo[r] : &ei[r], out);
            store4(&L.slo[r], s);
        }
    }
    return any_lane(left);
}

/// Curve o + 1 of a family at rows r0..r1-1 and the interpolation in the
/// axial force from curve o's rigidity in L: the rows' rigidities, and
/// status 2 in L where either curve leaves the row to its own evaluation.
/// T: one row or four.  Returns true when a row is so left.
template <int N, class T>
[[gnu::always_inline]] inline bool hi_rows(const EiFamily& f, int r0, int r1, Lanes& L,
                                           double* ei) {
    constexpr int w = sizeof(T) / sizeof(double);
    const Knots<N, T> k(f.hi);
    const T a = splat<T>(f.a), dl = splat<T>(f.dl);
    T left = k.zero;
    for (int r = r0; r + w <= r1; r += w) {
        T v2, s2, phi, old, vlo, slo;
        if constexpr (w == 1) {
            phi = L.phi[r];
            old = ei[r];
            vlo = L.vlo[r];
            slo = L.slo[r];
        } else {
            phi = load4(&L.phi[r]);
            old = load4(&ei[r]);
            vlo = load4(&L.vlo[r]);
            slo = load4(&L.slo[r]);
        }
        k.at(phi, v2, s2);
        const T both = v2 - (v2 - vlo) * a / dl;
        const T v = pick(s2 == k.zero, both, vlo);
        // status 2 of either curve: the row's own evaluation
        const T own = pick(s2 == k.two, k.two, pick(slo == k.two, k.two, k.zero));
        const T out = pick(own == k.two, old, v);
        left = pick(own == k.two, k.two, left);
        if constexpr (w == 1) {
            ei[r] = out;
            L.slo[r] = own;
        } else {
            store4(&ei[r], out);
            store4(&L.slo[r], own);
        }
    }
    return any_lane(left);
}

/// The rows r0..r1-1 by fours, the rest one by one.
template <int N>
struct LoRows {
    [[gnu::always_inline]] static bool run(const EiCurve& lo, bool two, int r0, int r1, Lanes& L,
                                           double* ei) {
        const int r4 = r0 + (r1 - r0) / 4 * 4;
        const bool a = lo_rows<N, Row4>(lo, two, r0, r4, L, ei);
        const bool b = lo_rows<N, double>(lo, two, r4, r1, L, ei);
        return a || b;
    }
};

template <int N>
struct HiRows {
    [[gnu::always_inline]] static bool run(const EiFamily& f, int r0, int r1, Lanes& L,
                                           double* ei) {
        const int r4 = r0 + (r1 - r0) / 4 * 4;
        const bool a = hi_rows<N, Row4>(f, r0, r4, L, ei);
        const bool b = hi_rows<N, double>(f, r4, r1, L, ei);
        return a || b;
    }
};

/// Fn<n>::run(args...) for the point count n of a curve (2 to
/// kLanePoints), inlined into the caller.
template <template <int> class Fn, int N = 2, class... A>
[[gnu::always_inline]] inline bool by_points(int n, A&&... args) {
    if constexpr (N > kLanePoints) {
        return false;
    } else {
        if (n == N) return Fn<N>::run(args...);
        return by_points<Fn, N + 1>(n, args...);
    }
}

/// The user curves of family f at the rows r0..r1-1 (ei at row 4), its
/// curves evaluated by rows, each in one pass specialised on its points;
/// rows of zero curvature inside a curve then one by one.
[[gnu::target_clones("avx2", "default")]] void curves_lanes(const EiFamily& f, int r0, int r1,
                                                             Lanes& L, double* ei) {
    bool left = by_points<LoRows>(f.lo.n, f.lo, f.two, r0, r1, L, ei);
    if (f.two) left = by_points<HiRows>(f.hi.n, f, r0, r1, L, ei);
    if (left)
        for (int r = r0; r < r1; ++r)
            if (L.slo[r] == 2.0) ei[r] = curves_secant(f, L.phi[r], ei[r]);
}

/// The update of rows 4..n+4 from the words of one direction; lanes: the
/// user curves by rows where they allow it (curve_lanes), else row by row.
bool update(const RunContext& rc, const EiDirPlan& d, int t, int n, RowVec& EI, const RowVec& Y,
            RowFlag& F, bool lanes, RowFlag* held, RowVec* top) {
    const double h = pile_inc_length(rc, t);
    const double h2 = h * h;
    const bool nonsym = rc.inp.c.nonsymmetric();
    bool have_last = false;
    double last = 0.0;
    bool any_held = false;
    Lanes L;
    curvatures(&Y(kHeadRow), n, h2, nonsym, L.phi);

    // rows of user curves, in runs of one set, by rows; the other rows one
    // by one (the rows of user curves neither read nor write the last
    // rigidity formed)
    for (int u = 0; u < d.nrun; ++u) {
        const int r = d.run[u][0], r1 = d.run[u][1];
        const EiFamily& fam = d.fam[d.famof[r]];
        if (lanes && fam.lo.lanes && (!fam.two || fam.hi.lanes)) {
            curves_lanes(fam, r, r1, L, &EI(kHeadRow));
        } else {
            for (int k = r; k < r1; ++k) EI(incs_row(k)) = curves_secant(fam, L.phi[k], EI(incs_row(k)));
        }
        if (held == nullptr) {
            for (int k = r; k < r1; ++k) F(incs_row(k)) = curves_flag(fam, L.phi[k]);
        } else {
            bool h = false;
            for (int k = r; k < r1; ++k) {
                const double phi = L.phi[k];
                F(incs_row(k)) = curves_flag(fam, phi);
                h |= held_end(fam, phi);
            }
            // the segments of one moment, only of curves that have one
            if (fam.flat)
                for (int k = r; k < r1 && !h; ++k) h = held_at(fam, L.phi[k]);
            any_held = any_held || h;
        }
    }
    // the other rows, each held where its moment stays at its limit (past
    // the limit curvature of a given capacity or of an elastic-plastic
    // set)
    bool flat_other[MXNODE];
    double top_other[MXNODE];  // a held row's rigidity at its limit curvature
    for (int o = 0; o < d.nother; ++o) {
        flat_other[o] = false;
        const int r = d.other[o];
        const int i = incs_row(r);
        const double phi = L.phi[r];
        switch (d.kind[r]) {
            case EiRow::Elastic:
                F(i) = 0;
                break;
            case EiRow::Keep:
            case EiRow::Curves:
                break;
            case EiRow::Limit: {
                // a specified moment capacity is one value for both sides:
                // the curvature's size, whatever sign non-symmetric
                // sections keep for their curves.  Below the limit
                // curvature the section's own rigidity; from it on the
                // moment stays at the capacity.
                const double clim = d.clim[r], size = std::fabs(phi);
                const bool below = clim > size;
                F(i) = below ? 0 : 1;
                if (below || size > 0.0) {
                    EI(i) = below ? d.ei[r] : d.mn[r] / size;
                    last = EI(i);
                    have_last = true;
                    flat_other[o] = !below;
                    top_other[o] = d.mn[r] / clim;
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
                    flat_other[o] = f == 1;
                    if (f == 1) {
                        const EiFamily& fm = d.fam[d.famof[r]];
                        const int sd = !nonsym || phi < 0.0 ? 0 : 1;
                        top_other[o] = fm.ratio[sd];
                    }
                } else if (have_last) {
                    EI(i) = last;
                }
                break;
            }
        }
        any_held = any_held || flat_other[o];
    }
    // the held rows are named only where there are any (the caller reads
    // them only then)
    if (held != nullptr && any_held) {
        for (int u = 0; u < d.nrun; ++u) {
            const EiFamily& fam = d.fam[d.famof[d.run[u][0]]];
            for (int k = d.run[u][0]; k < d.run[u][1]; ++k) {
                const bool on = held_at(fam, L.phi[k]);
                (*held)(incs_row(k)) = on ? 1 : 0;
                if (on && top != nullptr) (*top)(incs_row(k)) = curves_top(fam, L.phi[k]);
            }
        }
        for (int o = 0; o < d.nother; ++o) {
            (*held)(incs_row(d.other[o])) = flat_other[o] ? 1 : 0;
            if (flat_other[o] && top != nullptr) (*top)(incs_row(d.other[o])) = top_other[o];
        }
    }
    return held != nullptr && any_held;
}

}  // namespace

bool EINLSEC(const RunContext& rc, int k, double phi, double& EI, int& F) {
    if (rc.echo.MCNCRV(k) < 1) return false;
    EiFamily f;
    make_family(rc.echo, k, f);
    return section_secant(f, rc.inp.c.nonsymmetric(), phi, EI, F);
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

bool EIUPPLAN(const RunContext& rc, const EiPlan& plan, int dir, RowVec& EI, const RowVec& Y,
              RowFlag& F, bool rows_at_once, RowFlag* held, RowVec* top) {
    if (plan.epoch == 0 || plan.formed[dir] == 0) return false;
    return update(rc, plan.dir[dir], plan.t, plan.n, EI, Y, F, rows_at_once, held, top);
}

}  // namespace tolve
