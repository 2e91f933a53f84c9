// Elastic subgrade: p = k b y from the origin, cut off at c b.
#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/pycrit.h"
#include "soil/pycurves.h"
#include "soil/soilprop.h"

namespace tolve::pyf {

void PYELAST(Call& c) {
    const RunContext& rc = c.rc;
    PointOpts kept;
    kept.floor_any = false;
    kept.plot_gap = 2;
    each_law<ElasticLaw>(c, false, false, kept, [&](Node& n, bool, ElasticLaw& law, PointOpts&,
                                                    double* defaults) {
        node_depth(c, n, 6);
        c.es[n.i] = 0.0;
        if (n.z < eps6()) return Formed::Skip;
        node_width(c, n, false);  // never the cap's width
        const double coh = SOILC(rc, c.sink, n.X, c.status);
        const double k = SOILK(rc, n.X);
        if (c.status != 0) return Formed::End;
        GAMAVG(rc, c.sink, n.X, c.status);  // range check of the unit-weight input
        if (c.status != 0) return Formed::End;

        if (printing(c)) {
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

        law = elastic(k, coh, n.b);
        // Default printed steps: a tenth of the yield deflection; a line
        // without limit or a subgrade without modulus steps by the width.
        const double step = coh > 0.0 && k > 0.0 ? law.ym / 10.0 : sp(0.003125f) * n.b;
        for (int m = 0; m < 17; ++m) defaults[m] = m * step;
        return Formed::Law;
    }, true);
}

}  // namespace tolve::pyf
