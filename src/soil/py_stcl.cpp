// Stiff clay without free water, and the same with an initial modulus.
//
// The ultimate resistance is the soft-clay form with J = 0.5 built on the
// average cohesion above the node, limited to 9 c b, of the quarter-power
// stiff-clay law (soil/pycurves.h).
#include <algorithm>
#include <cmath>

#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/pycrit.h"
#include "soil/pycurves.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

void print_block(Call& c, const Node& n, double coh, double ca, double gam, double e50) {
    const RunContext& rc = c.rc;
    const Labels lb = labels(rc);
    c.sink.unit(kPlotOut).list({n.X});
    io::Unit& e = c.sink.unit(kEcho);
    static const io::Format H(
        "(/10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',6X,'GAMMA',7X,'E50')");
    static const io::Format U(
        "(16X,A2,12X,A2,5X,A3,A1,A2,A2,A1,' ',A3,A1,A2,A2,A1,' ',A3,A1,A2,A2,A1,' ')");
    static const io::Format V("(10X,F10.2,5X,F10.3,3E10.2,E12.4)");
    static const io::Format Q("(13X,'EQ. DEPTH =',F8.2,1X,A2)");
    static const io::Format P("(/38X,'Y',19X,'P'/38X,A2,15X,A3,A1,A2)");
    e.write(H, {});
    e.write(U, {lb.biglen, lb.seclen, lb.rfor, "/", lb.biglen, "**", "2", lb.rfor, "/", lb.biglen,
                "**", "2", lb.rfor, "/", lb.biglen, "**", "3"});
    e.write(V, {CVFT(rc, n.z), CVMM(rc, n.b), CVKIP(rc, CVFT2(rc, coh)), CVKIP(rc, CVFT2(rc, ca)),
                CVKIP(rc, CVFT3(rc, gam)), e50});
    e.write(Q, {CVFT(rc, n.zeq), lb.biglen});
    e.write(P, {lb.len, lb.rfor, "/", lb.len});
}

void stiff_dry(Call& c, bool withk) {
    const RunContext& rc = c.rc;
    const bool stat = rc.ctl.cc.STATIC;
    const int iunit = rc.inp.c.IUNIT;
    // A number of cycles below one (the input gives whole numbers, so zero
    // or less) counts as one cycle: the logarithm stays defined and the
    // cyclic curve is then the static one.
    const double ncyc = std::max(rc.ctl.cc.NCYCLE, 1.0);
    LayerSum sum;
    each_law<StiffClayLaw>(c, true, true, PointOpts{}, [&](Node& n, bool first, StiffClayLaw& cv,
                                                            PointOpts&, double* defaults) {
        if (first) sum.reset();
        node_width(c, n, true);
        const double coh = SOILC(rc, c.sink, n.X, c.status);
        if (c.status != 0) return Formed::End;
        const double cavg = CAVGDEP(rc, c.sink, n.X, c.status);
        const double gam = GAMAVG(rc, c.sink, n.X, c.status, ground(rc, c.g));
        if (c.status != 0) return Formed::End;  // also a range error of the average cohesion
        double e50 = SOILE50(rc, n.X);
        if (e50 <= 0.0) E50STCL(coh, e50, iunit);
        double ca;
        if (!cohesion_above(c, coh, [cavg] { return cavg; }, ca)) return Formed::End;

        node_depth(c, n, withk ? 10 : 3);
        if (n.z < eps6()) return Formed::Skip;
        node_eqdepth(c, n, coh, ca, gam, 0.0, 0.0, 0.0, sp(0.4f), 0.0, 0.0, 0.5, nullptr);
        if (printing(c)) print_block(c, n, coh, ca, gam, e50);

        const bool cyc = !stat;
        double kz = 0.0;
        if (withk) {
            double k = SOILK(rc, n.X);
            if (k <= 0.0) KSTCL(coh, k, iunit, stat);
            kz = k * n.zeq;
        }
        cv = stiff_clay(StiffClaySoil{coh, ca, gam, e50, n.b, n.zeq}, cyc, ncyc, withk, kz, c.eps14);
        c.own.PUSUM(c.L) = sum.add(c, n, cv.pu);
        const double yu = cyc ? (16.0 + sp(9.6f) * std::log10(ncyc)) * cv.y50 : 16.0 * cv.y50;
        for (int k = 0; k < 17; ++k) defaults[k] = sp(kCurveFractions[k]) * yu;
        return Formed::Law;
    });
}

}  // namespace

void PYSTCL(Call& c) { stiff_dry(c, false); }
void PYSTCLK(Call& c) { stiff_dry(c, true); }

}  // namespace tolve::pyf
