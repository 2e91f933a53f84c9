#include "pile/headresp.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "core/status.h"
#include "frame/noderows.h"

namespace tolve {

namespace {

/// A view of one head curve: n points X(k), Y(k), k = 1..n.
struct Curve {
    const double* x = nullptr;  // x[k - 1]
    const double* y = nullptr;
    int n = 0;
    double X(int k) const { return x[k - 1]; }
    double Y(int k) const { return y[k - 1]; }
};

/// The curve named by id: a user curve (id > 0: points un, movements ux,
/// values uy) or a generated one (id < 0: points gn, gx, gy).  An id out of
/// range gives a curve without points.
Curve head_curve(int id, const Fixed<int, MXUCW>& un, const Fixed<double, MXUCW, MXUCW>& ux,
                 const Fixed<double, MXUCW, MXUCW>& uy, const IArr1& gn, const RArr2& gx,
                 const RArr2& gy) {
    Curve c;
    if (id > 0) {
        if (id > MXUCW) return c;
        c.x = &ux(id, 1);
        c.y = &uy(id, 1);
        c.n = un(id);
    } else {
        const int i = -id;
        if (i < 1 || i > gn.dim(1).hi) return c;  // no generated curve named
        c.x = &gx(i, 1);
        c.y = &gy(i, 1);
        c.n = gn(i);
    }
    c.n = std::clamp(c.n, 0, MXCPT);
    return c;
}

Curve axial_curve(const RunContext& rc, int g) {
    const EchoState& e = rc.echo;
    const WorkArrays& w = rc.wk;
    return head_curve(w.GLSC(g), e.UAXPTS, e.UAXDSP, e.UAXLD, w.AXCNT, w.AXMOV, w.AXLOAD);
}

Curve torsion_curve(const RunContext& rc, int g) {
    const EchoState& e = rc.echo;
    const WorkArrays& w = rc.wk;
    return head_curve(w.GTRC(g), e.UTRPTS, e.UTRROT, e.UTRTOR, w.TRCNT, w.TRROT, w.TRTOR);
}

/// Where a value lies on a curve.
enum class Side { Inside, Below, Beyond };

/// Interpolates the curve at u; returns where u lies.  Inside: v is the
/// interpolated value.  Below / Beyond: v is the end value Y(1) / Y(n)
/// (0 for a curve without points) and xend the end movement (0 for a
/// curve of fewer than two points).
Side on_curve(const Curve& c, double u, double& v, double& xend) {
    int k = 0;
    for (int j = 2; j <= c.n; ++j)
        if (u <= c.X(j)) {
            k = j;
            break;
        }
    if (k == 0) {
        v = c.n >= 1 ? c.Y(c.n) : 0.0;
        xend = c.n >= 2 ? c.X(c.n) : 0.0;
        return Side::Beyond;
    }
    if (u < c.X(1)) {
        v = c.Y(1);
        xend = c.X(1);
        return Side::Below;
    }
    const double dx = c.X(k) - c.X(k - 1);
    v = dx != 0.0 ? c.Y(k - 1) + (u - c.X(k - 1)) * (c.Y(k) - c.Y(k - 1)) / dx : c.Y(k - 1);
    return Side::Inside;
}

/// The comparison a warning writes between a movement beyond a curve and
/// the end it passed: " < " below the curve's first point, " > " beyond its
/// last, so that it holds at either end.
const char* past_end(double u, double xend) { return u < xend ? " < " : " > "; }

/// The direction of a curve that starts at (0, 0) and goes one way: +1 (its
/// first point (0, 0), the movements of the others positive), -1 (its last
/// point (0, 0), the others negative), 0 for any other curve.
double one_way(const Curve& c) {
    if (c.n < 2) return 0.0;
    if (c.X(1) == 0.0 && c.Y(1) == 0.0 && c.X(2) > 0.0) return 1.0;
    if (c.X(c.n) == 0.0 && c.Y(c.n) == 0.0 && c.X(c.n - 1) < 0.0) return -1.0;
    return 0.0;
}

void curve_slope(const Curve& c, int flag, double& slope) {
    slope = 0.0;
    if (c.n < 2) return;
    if (flag == 0) {
        const double dx = c.X(c.n) - c.X(1);
        if (dx != 0.0) slope = (c.Y(c.n) - c.Y(1)) / dx;
        return;
    }
    int k = c.n;
    for (int j = 2; j <= c.n; ++j)
        if (c.X(j) >= 0.0) {
            k = j;
            break;
        }
    const double dx = c.X(k) - c.X(k - 1);
    if (dx != 0.0) slope = (c.Y(k) - c.Y(k - 1)) / dx;
}

void axresp(const RunContext& rc, PileRows& own, Sink& sink, int& kfail, AxWork& aw, int g,
            double& F, const double* d, RowVec& uax, RowVec& nax, int& status, bool space,
            HeadWarnings warnings) {
    static const io::Format FW(
        "(/5X,'** WARNING **  ',A,2X,'PILE GROUP',I5/20X,'AX. DISP.=',D12.4,A,D12.4,5X,"
        "'AX. FORCE=',D12.4)");
    uax.fill(0.0);
    nax.fill(0.0);
    const double u = d[0];
    if (u == 0.0) {
        F = 0.0;
        return;
    }
    const Curve c = axial_curve(rc, g);
    double v = 0.0, xend = 0.0;
    const Side side = on_curve(c, u, v, xend);
    const bool hold = rc.inp.c.hold_curve_end();
    if (side == Side::Inside) {
        F = v;
    } else {
        F = hold ? v : 0.0;
        if (warnings == HeadWarnings::On) {
            const char* text;
            if (side == Side::Below)
                text = hold ? (space ? "REACHED MAXIMUM LOAD IN PULLOUT  "
                                     : "MAXIMUM LOAD REACHED IN PULLOUT  ")
                            : "APPARENT FAILURE IN PULL OUT    ";
            else
                text = hold ? (space ? "REACHED MAXIMUM LOAD IN BEARING  "
                                     : "MAXIMUM LOAD REACHED IN BEARING  ")
                            : (space ? "APPARENT FAILURE IN BEARING    ,"
                                     : "APPARENT FAILURE IN BEARING     ");
            sink.unit(kWarnScratch).write(FW, {text, g, u, past_end(u, xend), xend, F});
            if (side == Side::Below)
                ++own.warn.pull;
            else
                ++own.warn.bear;
        }
        if (!hold) return;
    }
    if (!rc.ctl.cc.KAXVAR || rc.wk.GLSC(g) > 0) return;
    // the load-transfer curves along the pile, the tip curve and the
    // distribution under the head force F (a failed tip search: KFAIL 4).
    // The head force stays the head curve's, so that the cap moves as
    // without the distribution; the walk runs to that force, and its force
    // along the pile is the one the beam-column carries node by node.
    const int p = rc.wk.GPROP(g);
    int k = 0;
    TZPILE(rc, sink, g, p, u, status, aw);
    QWTIP(rc, sink, g, p, u, status, aw);
    axdist_for_load(rc, g, p, F, u, k, uax, nax, aw);
    if (k != 0) merge_kfail(kfail, k);
    const double fac = rc.wk.GFAXL(g);
    for (int r = 1; r <= MXNPOS; ++r) nax(r) *= fac;
}

}  // namespace

void AXRESP(const RunContext& rc, PileRows& own, Sink& sink, int& kfail, AxWork& aw, int g,
            double& F, const double* d, RowVec& uax, RowVec& nax, int& status,
            HeadWarnings warnings) {
    axresp(rc, own, sink, kfail, aw, g, F, d, uax, nax, status, true, warnings);
}

void AXRESP2D(const RunContext& rc, PileRows& own, Sink& sink, int& kfail, AxWork& aw, int g,
              double& F, const double* d, RowVec& uax, RowVec& nax, int& status,
              HeadWarnings warnings) {
    axresp(rc, own, sink, kfail, aw, g, F, d, uax, nax, status, false, warnings);
}

void AXSLOPE(const RunContext& rc, int g, int flag, double& slope) {
    curve_slope(axial_curve(rc, g), flag, slope);
}

void TORSRESP(const RunContext& rc, PileRows& own, Sink& sink, int g, double& T, const double* d,
              HeadWarnings warnings) {
    static const io::Format FW(
        "(/5X,'** WARNING **  ',A,2X,'PILE GROUP',I5/20X,'ROTATION =',D12.4,A,D12.4,5X,"
        "'T. MOMENT=',D12.4)");
    const double phi = d[3];
    const Curve c = torsion_curve(rc, g);
    // Torsion has no preferred sign: a curve given one way from (0, 0)
    // serves the other way as its mirror.
    const double way = one_way(c);
    const double flip = way != 0.0 && phi * way < 0.0 ? -1.0 : 1.0;
    double v = 0.0, xend = 0.0;
    const Side side = on_curve(c, flip * phi, v, xend);
    v *= flip;
    xend *= flip;
    if (side == Side::Inside) {
        T = v;
        return;
    }
    const bool hold = rc.inp.c.hold_curve_end();
    T = hold ? v : 0.0;
    if (warnings == HeadWarnings::On) {
        const char* text =
            hold ? "MAXIMUM MOMENT REACHED IN TORSION " : "APPARENT FAILURE IN TORSION     ";
        sink.unit(kWarnScratch).write(FW, {text, g, phi, past_end(phi, xend), xend, T});
        ++own.warn.tors;
    }
}

void TRSLOPE(const RunContext& rc, int g, int flag, double& slope) {
    curve_slope(torsion_curve(rc, g), flag, slope);
}

}  // namespace tolve
