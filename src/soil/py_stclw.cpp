// Stiff clay with free water.
//
// The ultimate resistance pc is the smaller of a wedge value built on the
// average cohesion above the node and the flow-around value 11 c b.  The
// static curve is a square-root parabola, softened beyond As y50, then a
// falling line to a residual from 18 As y50 on; the cyclic curve is a
// 2.5-power hump of height Ac pc peaking at 0.45 yp, then a falling line to
// a residual from 1.8 yp on (yp = 4.1 As y50).  Both are bounded by the
// initial line k z y.  The small steps of the curve at 6 As y50 (static)
// and at 0.6 yp (cyclic) belong to the criterion and are kept.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/pycrit.h"
#include "soil/pycurves.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

void print_block(Call& c, const Node& n, double coh, double ca, double gam, double e50, double as,
                 double ac) {
    const RunContext& rc = c.rc;
    const Labels lb = labels(rc);
    io::Unit& e = c.sink.unit(kEcho);
    static const io::Format H(
        "(/9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',6X,'GAMMA',8X,'E50')");
    static const io::Format U(
        "(15X,A2,13X,A2,5X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1)");
    static const io::Format V("(9X,F10.2,5X,F10.3,3(1X,E10.2),E12.4)");
    static const io::Format A(
        "(9X,'AS =',F5.2,',',4X,'AC =',F5.2,',',4X,'EQ. DEPTH =',F8.2,1X,A2)");
    static const io::Format P("(/37X,'Y,',A2,13X,'P,',A3,A1,A2)");
    e.write(H, {});
    e.write(U, {lb.biglen, lb.seclen, lb.rfor, "/", lb.biglen, "**", "2", lb.rfor, "/", lb.biglen,
                "**", "2", lb.rfor, "/", lb.biglen, "**", "3"});
    e.write(V, {CVFT(rc, n.z), CVMM(rc, n.b), CVKIP(rc, CVFT2(rc, coh)), CVKIP(rc, CVFT2(rc, ca)),
                CVKIP(rc, CVFT3(rc, gam)), e50});
    e.write(A, {as, ac, CVFT(rc, n.zeq), lb.biglen});
    e.write(P, {lb.len, lb.rfor, "/", lb.len});
    c.sink.unit(kPlotOut).list({n.X});
}

}  // namespace

void PYSTCLW(Call& c) {
    const RunContext& rc = c.rc;
    auto& wk = rc.wk;
    const bool stat = rc.ctl.cc.STATIC;
    const int iunit = rc.inp.c.IUNIT;
    LayerSum sum;
    const auto form = [&](Node& n, bool first, auto& cv, PointOpts&, double* defaults) {
        if (first) sum.reset();
        node_width(c, n, true);
        const double coh = SOILC(rc, c.sink, n.X, c.status);
        if (c.status != 0) return Formed::End;
        double ca;
        // (a range error of the profile's average is caught below)
        const auto profile = [&] { return CAVGDEP(rc, c.sink, n.X, c.status); };
        if (!cohesion_above(c, coh, profile, ca)) return Formed::End;
        const double gam = GAMAVG(rc, c.sink, n.X, c.status, ground(rc, c.g));
        if (c.status != 0) return Formed::End;
        double e50 = SOILE50(rc, n.X);
        if (e50 <= 0.0) E50STCL(coh, e50, iunit);

        node_depth(c, n, 2);
        if (n.z < eps6()) return Formed::Skip;
        node_eqdepth(c, n, coh, ca, gam, 0.0, 0.0, 0.0, sp(0.4f), 0.0, 0.0, 0.0, nullptr);

        const double xc = wk.ZGRND(c.g) + n.zeq;
        double as, ac;
        if (n.cap) {
            as = PYCOF6B(rc, c.g, xc, n.b);
            ac = PYCOF4B(rc, c.g, xc, n.b);
        } else {
            as = PYCOF6(rc, c.g, c.t, xc);
            ac = PYCOF4(rc, c.g, c.t, xc);
        }
        double k = SOILK(rc, n.X);
        if (k <= 0.0) KSTCL(coh, k, iunit, stat);
        if (printing(c)) print_block(c, n, coh, ca, gam, e50, as, ac);

        const StiffClaySoil soil{coh, ca, gam, e50, n.b, n.zeq};
        using Law = std::decay_t<decltype(cv)>;
        if constexpr (std::is_same_v<Law, StiffClayWaterStatic>)
            cv = stiff_clay_water_static(soil, as, k * n.zeq, c.eps14);
        else
            cv = stiff_clay_water_cyclic(soil, as, ac, k * n.zeq, c.eps14);
        double r = 0.0;
        if (stat)
            r = sp(1.225f) * std::sqrt(as) - sp(0.411f) - sp(0.75f) * as;
        else
            r = sp(0.936f) * ac - sp(0.418f) * as;
        // the resistance left at large deflections, r pc, is what the layer hands down
        c.own.PUSUM(c.L) = sum.add(c, n, r * cv.pc);

        defaults[0] = 0.0;
        if (stat) {
            const double ay = as * cv.y50;
            for (int j = 1; j <= 12; ++j) defaults[j] = j * 0.5 * ay;
            defaults[13] = 10.0 * ay;
            defaults[14] = 14.0 * ay;
            defaults[15] = 18.0 * ay;
            defaults[16] = 26.0 * ay;
        } else {
            const double yp = sp(4.1f) * as * cv.y50;
            for (int j = 1; j <= 12; ++j) defaults[j] = j * sp(0.05f) * yp;
            defaults[13] = yp;
            defaults[14] = sp(1.4f) * yp;
            defaults[15] = sp(1.8f) * yp;
            defaults[16] = 10.0 * yp;
        }
        return Formed::Law;
    };
    if (stat)
        each_law<StiffClayWaterStatic>(c, true, true, PointOpts{}, form);
    else
        each_law<StiffClayWaterCyclic>(c, true, true, PointOpts{}, form);
}

}  // namespace tolve::pyf
