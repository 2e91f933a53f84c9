// Vuggy limestone: a steep initial line of slope 2000 s up to 0.0004 b,
// then a line of slope 100 s up to the ultimate resistance b s at
// y2 = 0.0024 b, and b s beyond (s half the strength).
#include <algorithm>

#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/pycrit.h"
#include "soil/soilprop.h"

namespace tolve::pyf {

namespace {

/// The curve of one node: the steep initial line up to y1, the line of
/// slope 100 s up to y2, then b s.
struct Curve {
    double k1 = 0, y1 = 0, y2 = 0, p1 = 0, s = 0, pu = 0;

    double at(double yr) const {
        if (yr < y1) return k1 * yr;
        if (yr < y2) return p1 + 100.0 * s * (yr - y1);
        return pu;
    }
};

}  // namespace

void PYVUGLS(Call& c) {
    const RunContext& rc = c.rc;
    Memo memo(c, false);
    // the point loop of a node's curve
    auto eval = [&](const Node& n, const Curve& cv, PointOpts o) {
        o.floor_scaled = true;
        o.plot_gap = 2;
        points(c, n, [&](double yr) { return cv.at(yr); }, [&] { return cv.k1; }, o);
    };
    // a layer whose constants are kept reads them at every node
    const auto read = [&](const Node& n, const Curve& cv) { eval(n, cv, PointOpts{}); };
    const bool done = walk<Curve>(c, false, &memo, read, [&](Node& n, bool) {
        node_width(c, n, false);
        node_depth(c, n, 6);
        if (n.z < eps6()) return true;
        const double s = SOILC(rc, c.sink, n.X, c.status) / 2.0;
        if (c.status != 0) return false;
        CAVGDEP(rc, c.sink, n.X, c.status);  // its range warning only
        GAMAVG(rc, c.sink, n.X, c.status);
        if (c.status != 0) return false;
        SOILE50(rc, n.X);

        const double b = n.b;
        const double k1 = 2000.0 * s;
        const double y1 = sp(0.0004f) * b;
        const double p1 = k1 * y1;
        const double pu = b * s;
        // y2 = y1 + (pu - p1) / (100 s) = 0.0024 b whatever the strength;
        // without strength the geometric value is kept.
        const double y2 = s > 0.0 ? y1 + (pu - p1) / (100.0 * s) : y1 + 0.002 * b;
        const double dy = y2 / 15.0;

        if (printing(c)) {
            const Labels lb = labels(rc);
            io::Unit& e = c.sink.unit(kEcho);
            static const io::Format H("(/10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C','       ')");
            static const io::Format U("(16X,A2,12X,A2,5X,A3,A1,A2,A2,A1,' ')");
            static const io::Format V("(10X,F10.2,5X,F10.3,E10.1)");
            static const io::Format P("(38X,'Y',19X,'P'/38X,A2,15X,A3,A1,A2)");
            e.write(H, {});
            e.write(U, {lb.biglen, lb.seclen, lb.rfor, "/", lb.len, "**", "2"});
            e.write(V, {CVFT(rc, n.z), CVMM(rc, b), CVKIP(rc, s)});
            e.write(P, {lb.len, lb.rfor, "/", lb.len});
            c.sink.unit(kPlotOut).list({n.X});
        }
        double defaults[17];
        for (int k = 0; k < 17; ++k) defaults[k] = k * dy;
        PointOpts o;
        o.defaults = defaults;
        // Beyond y2 the reaction stays at the ultimate resistance b s.
        const Curve cv{k1, y1, y2, p1, s, pu};
        memo.put(n, cv);
        eval(n, cv, o);
        return true;
    });
    if (done) memo.close();
}

}  // namespace tolve::pyf
