// Vuggy limestone: a steep initial line of slope 2000 s up to 0.0004 b,
// then a line of slope 100 s up to the ultimate resistance b s at
// y2 = 0.0024 b, and b s beyond (s half the strength).
#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/pycrit.h"
#include "soil/pycurves.h"
#include "soil/soilprop.h"

namespace tolve::pyf {

void PYVUGLS(Call& c) {
    const RunContext& rc = c.rc;
    PointOpts kept;
    kept.floor_scaled = true;
    kept.plot_gap = 2;
    each_law<VuggyLimestoneLaw>(c, false, false, kept, [&](Node& n, bool, VuggyLimestoneLaw& law,
                                                           PointOpts&, double* defaults) {
        node_width(c, n, false);
        node_depth(c, n, 6);
        if (n.z < eps6()) return Formed::Skip;
        const double s = SOILC(rc, c.sink, n.X, c.status) / 2.0;
        if (c.status != 0) return Formed::End;
        CAVGDEP(rc, c.sink, n.X, c.status);  // its range warning only
        GAMAVG(rc, c.sink, n.X, c.status);
        if (c.status != 0) return Formed::End;
        SOILE50(rc, n.X);

        const double b = n.b;
        law = vuggy_limestone(s, b);
        const double dy = law.y2 / 15.0;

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
        for (int k = 0; k < 17; ++k) defaults[k] = k * dy;
        return Formed::Law;
    });
}

}  // namespace tolve::pyf
