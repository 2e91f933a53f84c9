// Pile-section lookups: a linear search over at most 20 segments.
#include "soil/section.h"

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
    const int n = so.SECNS(t);
    if (so.SECZT(t, 1) > d) return {1, 0};
    if (d > so.SECZB(t, n)) return {n, 2};
    for (int s = 1; s <= n; ++s)
        if (so.SECZB(t, s) >= d) return {s, 1};
    return {n, 1};
}

inline double interp(const RunContext& rc, int g, int t, double x, const Array<double, 3>& v) {
    const SoilState& so = rc.soil;
    const double d = x - rc.wk.GHEAD(g);
    const Where w = locate(so, t, d);
    if (w.pos == 0) return v(t, 1, 1);
    if (w.pos == 2) return v(t, w.s, 2);
    const double zt = so.SECZT(t, w.s), zb = so.SECZB(t, w.s);
    const double vt = v(t, w.s, 1), vb = v(t, w.s, 2);
    if (zb - zt == 0.0) return vb;  // a segment of no length: its bottom value
    return vt + (d - zt) * (vb - vt) / (zb - zt);
}

/// Segment of the stepped members: the first whose next top lies below d.
inline int step_segment(const RunContext& rc, int g, int t, double x) {
    const SoilState& so = rc.soil;
    const double d = x - rc.wk.GHEAD(g);
    const int n = so.SECNS(t);
    for (int s = 1; s <= n; ++s) {
        const double next = s < n ? so.SECZT(t, s + 1) : sp(1.2f) * so.SECLEN(t);
        if (next > d) return s;
    }
    return n;  // beyond 1.2 L: not reached by any caller; the last segment
}

}  // namespace

void SECSENT(SoilState& s, int t) { s.SECZT(t, s.SECNS(t) + 1) = sp(1.2f) * s.SECLEN(t); }

double SECDIAM(const RunContext& rc, int g, int t, double x) {
    const double b = interp(rc, g, t, x, rc.soil.SVD);
    if (b < sp(1e-5f)) return rc.soil.SVD(t, rc.soil.SECNS(t), 1);
    return b;
}
double SECIZ(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVIZ); }
double SECIY(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVIY); }
double SECAREA(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVA); }
double SECPERIM(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVP); }
double SECGJ(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVGJ); }
double SECEIZ(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVEIZ); }
double SECEIY(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVEIY); }
double SECMN(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVMN); }
double SECVN(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVVN); }
double SECMNZ(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVMNZ); }
double SECMNY(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVMNY); }
double SECCRZ(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVCRZ); }
double SECCRY(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVCRY); }
double SECTBA(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVTBA); }
double SECTBB(const RunContext& rc, int g, int t, double x) { return interp(rc, g, t, x, rc.soil.SVTBB); }

double SECTBC(const RunContext& rc, int g, int t, double x) {
    const Where w = locate(rc.soil, t, x - rc.wk.GHEAD(g));
    return rc.soil.SVTBC(t, w.s);
}
double SECTBD(const RunContext& rc, int g, int t, double x) {
    const Where w = locate(rc.soil, t, x - rc.wk.GHEAD(g));
    return rc.soil.SVTBD(t, w.s);
}

double SECEMOD(const RunContext& rc, int g, int t, double x) {
    return rc.soil.SVE(t, step_segment(rc, g, t, x), 1);
}
int SECIXZ(const RunContext& rc, int g, int t, double x) { return rc.soil.SVIXZ(t, step_segment(rc, g, t, x)); }
int SECIXY(const RunContext& rc, int g, int t, double x) { return rc.soil.SVIXY(t, step_segment(rc, g, t, x)); }
int SECNLF(const RunContext& rc, int g, int t, double x) { return rc.soil.SVNLF(t, step_segment(rc, g, t, x)); }

int SECINTA(const RunContext& rc, int g, int t, double x) {
    return rc.soil.SVTAP(t, locate(rc.soil, t, x - rc.wk.GHEAD(g)).s);
}
int SECINTB(const RunContext& rc, int g, int t, double x) {
    return rc.soil.SVKIND(t, locate(rc.soil, t, x - rc.wk.GHEAD(g)).s);
}

}  // namespace tolve
