// Elastic subgrade: p = k b y from the origin, cut off at c b.
#include <algorithm>

#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/pyframe.h"
#include "soil/section.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

/// The line k b y of one node, cut off at c b (at ym) when c is positive.
struct Curve {
    double es0 = 0, pmax = 0, ym = 0, coh = 0;

    double at(double yr) const {
        if (coh <= 0.0) return es0 * yr;
        return yr >= ym ? pmax : es0 * yr;
    }
};

}  // namespace

void PYELAST(Call& c) {
    const RunContext& rc = c.rc;
    auto& wk = rc.wk;
    const int g = c.g, L = c.L;
    const int last = rc.soil.INCCNT(wk.GPROP(g)) + 1;
    const int i0 = layer_first(rc, g, L);
    const int i1 = std::min(wk.LNBOT(g, L), last);
    if (i0 < 1 || i1 < i0) return;
    Memo memo(c, false);
    // the point loop of a node's curve
    auto eval = [&](const Node& n, const Curve& cv, PointOpts o) {
        o.floor_any = false;
        o.plot_gap = 2;
        points(c, n, [&](double yr) { return cv.at(yr); }, [&] { return cv.es0; }, o);
    };
    if (memo.ready()) {
        // a layer whose constants are kept reads them at every node
        c.own.PUSUM(L) = 0.0;
        memo.read_nodes<Curve>([&](const Node& n, const Curve& cv) { eval(n, cv, PointOpts{}); },
                               true);
        memo.close();
        return;
    }
    for (int i = i0; i <= i1; ++i) {
        Node n;
        node_start(c, n, i);
        if (i == i0) c.own.PUSUM(L) = 0.0;
        node_depth(c, n, 6);
        c.es[i] = 0.0;
        if (n.z < eps6()) continue;
        node_width(c, n, false);  // never the cap's width
        const double coh = SOILC(rc, c.sink, n.X, c.status);
        const double k = SOILK(rc, n.X);
        if (c.status != 0) return;
        GAMAVG(rc, c.sink, n.X, c.status);  // range check of the unit-weight input
        if (c.status != 0) return;

        if (c.gen && !c.plot) {
            const Labels lb = labels(rc);
            io::Unit& e = c.sink.unit(kEcho);
            static const io::Format H("(/10X,'DEPTH BELOW GS',5X,'DIAM',8X,'ST',11X,'ES')");
            static const io::Format U("(16X,A2,12X,A2,6X,A3,A1,A2,A2,A1,5X,A3,A1,A2,A2,A1,' ')");
            static const io::Format V("(10X,F10.2,5X,F10.3,E11.2,3X,E11.2)");
            static const io::Format H2("(/38X,'Y',19X,'P')");
            static const io::Format U2("(38X,A2,15X,A3,A1,A2)");
            e.write(H, {});
            e.write(U, {lb.biglen, lb.seclen, lb.rfor, "/", lb.len, "**", "2", lb.rfor, "/", lb.len,
                        "**", "3"});
            e.write(V, {CVFT(rc, n.z), CVMM(rc, n.b), CVKIP(rc, coh), CVKIP(rc, k)});
            e.write(H2, {});
            e.write(U2, {lb.len, lb.rfor, "/", lb.len});
            c.sink.unit(kPlotOut).list({n.X});
        }

        const double es0 = k * n.b;
        const double pmax = coh * n.b;
        const double ym = coh / k;
        // Default printed steps: a tenth of the yield deflection; a line
        // without limit or a subgrade without modulus steps by the width.
        const double step = coh > 0.0 && k > 0.0 ? ym / 10.0 : sp(0.003125f) * n.b;
        double defaults[17];
        for (int m = 0; m < 17; ++m) defaults[m] = m * step;
        PointOpts o;
        o.defaults = defaults;
        const Curve cv{es0, pmax, ym, coh};
        memo.put(n, cv);
        eval(n, cv, o);
    }
    memo.close();
}

}  // namespace tolve::pyf
