// Pile-section lookups: a linear search over at most 20 segments.
#include "soil/section.h"

#include <algorithm>

#include "core/numeric.h"

namespace tolve {
namespace {

/// Segment of the interpolated and bracketed members, with the position of
/// the point in it: 0 above the first segment (top value of segment 1),
/// 2 below the last (bottom value of segment n), 1 inside segment s.
struct Where {
    int s;
    int pos;
};

inline Where locate(const SoilState& so, int t, double d) {
    const int n = so.SEGCNT(t);
    if (n < 1 || so.SEGTOP(t, 1) > d) return {1, 0};  // no ranges: the cleared first row
    if (d > so.SEGBOT(t, n)) return {n, 2};
    for (int s = 1; s <= n; ++s)
        if (so.SEGBOT(t, s) >= d) return {s, 1};
    return {n, 1};
}

inline double interp(const RunContext& rc, int g, int t, double x, const Array<double, 2>& top,
                     const Array<double, 2>& bot) {
    const SoilState& so = rc.soil;
    const double d = x - rc.wk.GHEAD(g);
    const Where w = locate(so, t, d);
    if (w.pos == 0) return top(t, 1);
    if (w.pos == 2) return bot(t, w.s);
    const double zt = so.SEGTOP(t, w.s), zb = so.SEGBOT(t, w.s);
    const double vt = top(t, w.s), vb = bot(t, w.s);
    if (zb - zt == 0.0) return vb;  // a segment of no length: its bottom value
    return vt + (d - zt) * (vb - vt) / (zb - zt);
}

/// Segment of the stepped members: the first whose next top lies below d.
inline int step_segment(const RunContext& rc, int g, int t, double x) {
    const SoilState& so = rc.soil;
    const double d = x - rc.wk.GHEAD(g);
    const int n = so.SEGCNT(t);
    if (n < 1) return 1;  // no ranges: the cleared first row
    for (int s = 1; s <= n; ++s) {
        const double next = s < n ? so.SEGTOP(t, s + 1) : sp(1.2f) * so.TYPLEN(t);
        if (next > d) return s;
    }
    return n;  // beyond 1.2 L: not reached by any caller; the last segment
}

}  // namespace

void SECSENT(SoilState& s, int t) { s.SEGTOP(t, s.SEGCNT(t) + 1) = sp(1.2f) * s.TYPLEN(t); }

double SECDIAM(const RunContext& rc, int g, int t, double x) {
    const double b = interp(rc, g, t, x, rc.soil.DIAT, rc.soil.DIAB);
    if (b < sp(1e-5f)) return rc.soil.DIAT(t, std::max(1, rc.soil.SEGCNT(t)));
    return b;
}
double SECIZ(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.IZT, rc.soil.IZB);
}
double SECIY(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.IYT, rc.soil.IYB);
}
double SECAREA(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.AREAT, rc.soil.AREAB);
}
double SECGJ(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.GJT, rc.soil.GJB);
}
double SECEIZ(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.EIZT, rc.soil.EIZB);
}
double SECEIY(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.EIYT, rc.soil.EIYB);
}
double SECMN(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.MNT, rc.soil.MNB);
}
double SECVN(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.VNT, rc.soil.VNB);
}
double SECMNZ(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.MNZT, rc.soil.MNZB);
}
double SECMNY(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.MNYT, rc.soil.MNYB);
}
double SECVNZ(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.VNZT, rc.soil.VNZB);
}
double SECVNY(const RunContext& rc, int g, int t, double x) {
    return interp(rc, g, t, x, rc.soil.VNYT, rc.soil.VNYB);
}
/// The curvature at which the section's own rigidity EI(x) reaches its
/// moment capacity Mn(x), both linear along a tapered segment; 0 where the
/// table holds no limit curvature (no capacity given, or no rigidity).  At
/// a segment's ends it is the table's Mn / EI; between them not the line
/// between those two, which would let E I(x) carry more than Mn(x) or stop
/// it short of Mn(x).
inline double limit_curvature(const RunContext& rc, int g, int t, double x,
                              const Array<double, 2>& phit, const Array<double, 2>& phib,
                              const Array<double, 2>& mnt, const Array<double, 2>& mnb,
                              const Array<double, 2>& eit, const Array<double, 2>& eib) {
    if (interp(rc, g, t, x, phit, phib) == 0.0) return 0.0;
    const double ei = interp(rc, g, t, x, eit, eib);
    return ei != 0.0 ? interp(rc, g, t, x, mnt, mnb) / ei : 0.0;
}

double SECCRZ(const RunContext& rc, int g, int t, double x) {
    const SoilState& so = rc.soil;
    return limit_curvature(rc, g, t, x, so.PHIZT, so.PHIZB, so.MNZT, so.MNZB, so.EIZT, so.EIZB);
}
double SECCRY(const RunContext& rc, int g, int t, double x) {
    const SoilState& so = rc.soil;
    return limit_curvature(rc, g, t, x, so.PHIYT, so.PHIYB, so.MNYT, so.MNYB, so.EIYT, so.EIYB);
}
// Two further per-segment values that no table of the system carries.
double SECTBC(const RunContext&, int, int, double) { return 0.0; }
double SECTBD(const RunContext&, int, int, double) { return 0.0; }


double SECEMOD(const RunContext& rc, int g, int t, double x) {
    return rc.soil.EMODT(t, step_segment(rc, g, t, x));
}
int SECIXZ(const RunContext& rc, int g, int t, double x) {
    return rc.soil.EIXZ(t, step_segment(rc, g, t, x));
}
int SECIXY(const RunContext& rc, int g, int t, double x) {
    return rc.soil.EIXY(t, step_segment(rc, g, t, x));
}
int SECNLF(const RunContext& rc, int g, int t, double x) {
    return rc.soil.MCFLG(t, step_segment(rc, g, t, x));
}
bool SECROUND(const RunContext& rc, int g, int t, double x) {
    // by the section's shape: an elastic circular or AISC pipe, a
    // nonlinear round shaft, cased shaft, prestressed pile or pipe
    const int s = rc.soil.SEGSEC(t, step_segment(rc, g, t, x));
    return s >= 1 && s <= std::min(rc.inp.NSECT, MXSECT) && rc.inp.section_round(s);
}

int SECINTA(const RunContext& rc, int g, int t, double x) {
    return rc.soil.TAPCOD(t, locate(rc.soil, t, x - rc.wk.GHEAD(g)).s);
}
int SECINTB(const RunContext& rc, int g, int t, double x) {
    return rc.soil.SECKND(t, locate(rc.soil, t, x - rc.wk.GHEAD(g)).s);
}

}  // namespace tolve
