// Silt, a soil with cohesion and friction.
//
// A friction part Puf (the sand wedge and flow-around resistances, with the
// depth below the ground line as the overburden factor) and a cohesion part
// Puc (the soft-clay form limited to 9 c b) give pu = A Puf and
// pym = 1.5 Puf + Puc.  The curve takes one of three shapes per node: the
// sand-like curve with a parabola (1), the initial line meeting the straight
// line through (ym, pym) (2), or the bilinear min(pu, k z y) (3).
#include <algorithm>
#include <cmath>

#include "core/run_status.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/pycrit.h"
#include "soil/pycurves.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

void print_block(Call& c, const Node& n, double phi, double gam, double a, double bb, double puc,
                 double puf, double pi) {
    const RunContext& rc = c.rc;
    const Labels lb = labels(rc);
    io::Unit& e = c.sink.unit(kEcho);
    static const io::Format H(
        "(//5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'Puc',7X,'Puf')");
    static const io::Format U("(7X,A2,8X,A2,12X,A3,A1,A2,A2,A1,22X,A3,A1,A2,4X,A3,A1,A2)");
    static const io::Format V("(2F10.2,F10.1,E10.3,2F10.2,2E10.3)");
    static const io::Format Q("(13X,'EQ. DEPTH =',F8.2,1X,A2)");
    static const io::Format P("(/37X,'Y',19X,'P'/37X,A2,16X,A3,A1,A2)");
    e.write(H, {});
    e.write(U, {lb.biglen, lb.seclen, lb.rfor, "/", lb.biglen, "**", "3", lb.rfor, "/", lb.len,
                lb.rfor, "/", lb.len});
    e.write(V, {CVFT(rc, n.z), CVMM(rc, n.b), phi * 180.0 / pi, CVKIP(rc, CVFT3(rc, gam)), a, bb,
                CVKIP(rc, puc), CVKIP(rc, puf)});
    e.write(Q, {CVFT(rc, n.zeq), lb.biglen});
    e.write(P, {lb.len, lb.rfor, "/", lb.len});
}

}  // namespace

void PYSILT(Call& c) {
    const RunContext& rc = c.rc;
    const bool stat = rc.ctl.cc.STATIC;
    const int iunit = rc.inp.c.IUNIT;
    const double pi = full_pi(c);
    const double k0 = sp(0.4f);
    const double tiny = sp(1e-10f);
    LayerSum sum;
    Angles an;
    each_law<SiltLaw>(c, true, true, PointOpts{}, [&](Node& n, bool first, SiltLaw& law,
                                                       PointOpts& o, double* defaults) {
        if (first) sum.reset();
        node_width(c, n, true);
        double gam, coh, phi;
        if (!friction_soil(c, n, first, "SILT", kEcho, kLog, kStatusSiltFriction, gam, coh, phi))
            return Formed::End;
        an.set(phi, pi);
        const double cphi = an.cosp;
        if (1.0 - cphi * cphi < tiny) {  // slope test for level ground
            static const io::Format W(
                "(//7X,'WARNING-------The Angle of the slope can not'/"
                "7X,'              be greater than the internal  '/"
                "7X,'              friction angle of the silt.   '/)");
            refuse(c, W, {}, kLog, kEcho, kStatusSiltSlope);
            return Formed::End;
        }
        const double ka = an.ka;
        double k = SOILK(rc, n.X);
        if (k <= 0.0) KCPHI(SOILGAM(rc, n.X), coh, phi, k, iunit, stat);  // dry or submerged: the layer's own

        node_depth(c, n, 7);
        if (n.z < eps6()) return Formed::Skip;
        const double tanb = an.tanb, tanp = an.tanp, tana = an.tana;
        node_eqdepth(c, n, coh, 0.0, gam, phi, an.alpha, an.beta, k0, ka, tanb * tanb, 0.0, kSandR);

        const double b = n.b, z = n.z, zeq = n.zeq;
        const double sinb = an.sinb, tbf = an.tbf;
        const double wedge =
            gam * z *
            (k0 * zeq * tanp * sinb / (an.cosa * tbf) - ka * b +
             tanb / tbf * (b + zeq * tanb * tana) + k0 * zeq * tanb * (tanp * sinb - tana));
        const double t4 = tanb * tanb * tanb * tanb;
        const double flow = (ka * (t4 * t4 - 1.0) + k0 * tanp * t4) * b * gam * z;
        // (a negative friction part, the rounding of pi/4 near a zero
        // friction angle, counts as none)
        const double puf = std::max(std::min(wedge, flow), 0.0);
        // Without cohesion there is no cohesion part (the bearing factor
        // would divide by zero).
        double puc = 0.0;
        if (coh > 0.0) {
            const double np = 3.0 + gam * zeq / coh + 0.5 * zeq / b;
            puc = np < 9.0 ? np * coh * b : 9.0 * coh * b;
        }
        double a, bb;
        sand_ab(c, n, stat, zeq, a, bb);
        const SiltShape cv = silt(puf, puc, a, k * zeq, b, zeq);
        // the layer sum counts the cohesion part too, as the equivalent depth
        // of the layers below matches it
        c.own.PUSUM(c.L) = sum.add(c, n, a * puf + puc);
        if (printing(c)) print_block(c, n, phi, gam, a, bb, puc, puf, pi);
        if (c.gen) c.sink.unit(kPlotOut).list({n.X});

        cv.defaults(defaults);
        static const io::Format FP("(2X,1PG15.8,2X,1PG15.8)");
        o.plot_format = &FP;
        law = SiltLaw(cv, b);
        return Formed::Law;
    });
}

}  // namespace tolve::pyf
