// Sand by the API method on the hyperbolic law (soil/pycurves.h), with the
// shallow and deep ultimate resistances from the coefficients C1, C2 and C3
// of the friction angle.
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

// The PCT and PCD columns show pus and pud before the factor A is applied, and the B column is a
// fixed 0.0 because this criterion computes no B. The angle must be turned back to degrees with
// the same pi that made it radians, hence the parameter.
void print_block(Call& c, const Node& n, double phi, double gam, double a, double pus, double pud,
                 double pi) {
    const RunContext& rc = c.rc;
    const Labels lb = labels(rc);
    io::Unit& e = c.sink.unit(kEcho);
    static const io::Format H(
        "(//5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'PCT',7X,'PCD')");
    static const io::Format U("(7X,A2,8X,A2,12X,A3,A1,A2,A2,A1)");
    static const io::Format V("(2F10.2,F10.1,E10.3,2F10.2,2E10.3)");
    static const io::Format Q("(13X,'EQ. DEPTH =',F8.2,1X,A2)");
    static const io::Format P("(/37X,'Y',19X,'P'/37X,A2,16X,A3,A1,A2)");
    e.write(H, {});
    e.write(U, {lb.biglen, lb.seclen, lb.rfor, "/", lb.biglen, "**", "3"});
    e.write(V, {CVFT(rc, n.z), CVMM(rc, n.b), phi * 180.0 / pi, CVKIP(rc, CVFT3(rc, gam)), a, 0.0,
                CVKIP(rc, pus), CVKIP(rc, pud)});
    e.write(Q, {CVFT(rc, n.zeq), lb.biglen});
    e.write(P, {lb.len, lb.rfor, "/", lb.len});
}

}  // namespace

// Each node goes through the lambda in a fixed order: width, soil values and angles, depth,
// equivalent depth, then the law and its default deflections. The running sum and the angles live
// outside the lambda, so the sum carries from node to node until a first node resets it.
void PYAPISD(Call& c) {
    const RunContext& rc = c.rc;
    const bool stat = rc.ctl.cc.STATIC;
    const int iunit = rc.inp.c.IUNIT;
    const double pi = full_pi(c);
    const double k0 = sp(0.4f);
    LayerSum sum;
    Angles an;
    each_law<ApiSandLaw>(c, true, true, PointOpts{}, [&](Node& n, bool first, ApiSandLaw& cv,
                                                          PointOpts& o, double* defaults) {
        if (first) sum.reset();
        node_width(c, n, true);
        double gam, coh, phi;
        if (!friction_soil(c, n, first, "SAND", kLog, kEcho, kStatusSandFriction, gam, coh, phi))
            return Formed::End;
        an.set(phi, pi);
        const double ka = an.ka;
        double k = SOILK(rc, n.X);
        if (k <= 0.0) KAPISD(phi, SOILGAM(rc, n.X), k, iunit);  // dry or submerged: the layer's own

        node_depth(c, n, 8);
        // A node at or above the ground surface gets no law and adds nothing to the layer sum.
        if (n.z < eps6()) return Formed::Skip;
        const double tanb = an.tanb, tanp = an.tanp, tana = an.tana;
        const double t2 = tanb * tanb;
        node_eqdepth(c, n, coh, 0.0, gam, phi, an.alpha, an.beta, k0, ka, t2, 0.0, kSandR);

        const double b = n.b, z = n.z, zeq = n.zeq;
        const double c1 =
            tanb * (k0 * (tanp * an.sinb * (1.0 / an.cosa + 1.0) - tana) + t2 * tana);
        const double c2 = t2 - ka;
        const double c3 = t2 * t2 * (k0 * tanp + t2) - ka;
        // The equivalent depth enters only the wedge term; the overburden gam * z keeps the true
        // depth in both forms.
        const double pus = (c1 * zeq + c2 * b) * gam * z;
        // For c1 above zero, the depth test below picks the smaller of pus and pud, since both
        // share the factor gam * z.
        const double pud = c3 * b * gam * z;
        // The shallow form governs above the depth where the two meet; with
        // no wedge term (C1 = 0, a friction angle of zero) that depth is
        // unbounded when C3 exceeds C2.
        const bool shallow = c1 > 0.0 ? zeq <= (c3 - c2) * b / c1 : c3 >= c2;
        const double pu = std::max(shallow ? pus : pud, 0.0);  // none below zero
        // Static loading raises A near the surface: zeq = 2 b gives 3.0 - 1.6 = 1.4, and from zeq
        // = 2.625 b down the floor of 0.9 holds, which is also the value for other loading.
        const double a = stat ? std::max(sp(0.9f), 3.0 - sp(0.8f) * zeq / b) : sp(0.9f);
        const double apu = a * pu;
        c.own.PUSUM(c.L) = sum.add(c, n, apu);
        cv = api_sand(apu, k * zeq, zeq);
        if (printing(c)) print_block(c, n, phi, gam, a, pus, pud, pi);
        if (c.gen) c.sink.unit(kPlotOut).list({n.X});

        const double yc = cv.yc;
        // The hyperbolic tangents of these multiples are about 0.95, 0.99 and 0.9999, so the
        // default points crowd where the curve still bends.
        const double y95 = sp(1.8317807f) * yc, y99 = sp(2.646653f) * yc;
        const double y9999 = sp(4.951636f) * yc;
        defaults[0] = 0.0;
        for (int j = 1; j <= 9; ++j) defaults[j] = j * y95 / 10.0;
        defaults[10] = y95;
        defaults[11] = (y95 + y99) / 2.0;
        defaults[12] = y99;
        defaults[13] = (2.0 * y99 + y9999) / 3.0;
        defaults[14] = (y99 + 2.0 * y9999) / 3.0;
        defaults[15] = y9999;
        defaults[16] = sp(1.2f) * y9999;
        // Static storage keeps the format alive after the lambda returns, as o holds only its
        // address.
        static const io::Format FP("(2X,1PG15.8,2X,1PG15.8)");
        o.plot_format = &FP;
        return Formed::Law;
    });
}

}  // namespace tolve::pyf
