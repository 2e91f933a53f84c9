// Weak rock on the weak-rock law (soil/pycurves.h).  The strength is the
// uniaxial compressive strength reduced by the rock quality designation;
// depth into the rock is measured from the layer top or the ground line,
// whichever is nearer.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/run_status.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/pycrit.h"
#include "soil/pycurves.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

// Forms the weak-rock p-y law of each node in a layer and echoes its inputs when printing is on.
// The walk calls back per node: the strength is halved and reduced for rock quality, averaged over
// the rock above, and turned into an ultimate resistance that depends on depth into the rock. That
// resistance, the initial modulus and yrm define the law, and the resistance is also summed into
// the layer's total. A failed lookup or a refused strength ends the walk.
const float kRockFractions[14] = {0.01f, 0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.2f,
                                  0.3f,  0.4f,  0.5f,  0.6f,  0.7f,  0.8f, 0.9f};

// Strength and pu are labelled per len, so they need only the force conversion, while unit weight
// is per biglen cubed and also goes through CVFT3. The strength printed is half the compressive
// strength.
void rock_block(Call& c, const Node& n, double s, double pu, double gam, double krm) {
    const RunContext& rc = c.rc;
    const Labels lb = labels(rc);
    c.sink.unit(kPlotOut).list({n.X});
    io::Unit& e = c.sink.unit(kEcho);
    static const io::Format H(
        "(//14X,'DEPTH',5X,'DIAM',7X,'C',8X,' PU ',3X,'GAMMA AVG',6X,'KRM')");
    static const io::Format U(
        "(16X,A2,7X,A2,4X,A3,A1,A2,A2,A1,' ',A3,A1,A2,'   ',' ',A3,A1,A2,A2,A1,' ')");
    static const io::Format V("(10X,F10.2,F10.3,3E10.2,E12.3)");
    static const io::Format P("(37X,'Y',19X,'P'/37X,A2,16X,A3,A1,A2)");
    e.write(H, {});
    e.write(U, {lb.biglen, lb.seclen, lb.rfor, "/", lb.len, "**", "2", lb.rfor, "/", lb.len, lb.rfor,
                "/", lb.biglen, "**", "3"});
    e.write(V, {CVFT(rc, n.z), CVMM(rc, n.b), CVKIP(rc, s), CVKIP(rc, pu), CVKIP(rc, CVFT3(rc, gam)),
                krm});
    e.write(P, {lb.len, lb.rfor, "/", lb.len});
}

}  // namespace

void PYWROCK(Call& c) {
    const RunContext& rc = c.rc;
    const SoilState& so = rc.soil;
    const double lt = so.SLTOP(c.L);
    double sum = 0.0;
    each_law<WeakRockLaw>(c, false, false, PointOpts{}, [&](Node& n, bool first, WeakRockLaw& cv,
                                                             PointOpts& o, double* defaults) {
        if (first) sum = 0.0;
        node_width(c, n, false);
        node_depth(c, n, 9);
        if (n.z < eps6()) return Formed::Skip;
        const double qu = SOILC(rc, c.sink, n.X, c.status);
        if (c.status != 0) return Formed::End;
        const double s = qu / 2.0;
        const double rqd = SOILRQD(rc, n.X);
        // The factor falls linearly from 1 at an RQD of 0 to about 1/3 at 100; an RQD of 50 gives
        // about 0.667.
        const double ar = 1.0 - rqd * sp(0.006666667f);
        // The first node of a pass is exempt from this check.
        if (!first && s < sp(1e-10f)) {
            static const io::Format W(
                "(/7X,'--------------------WARNING----------------------'/"
                "7X,'THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK '/"
                "7X,'ACCORDING TO THE INPUT DATA.'/"
                "7X,'PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')");
            refuse(c, W, {}, kEcho, kLog, kStatusWeakRockCohesion);
            return Formed::End;
        }
        // the average strength over the rock above the node: from the
        // ground surface in the first layer, else from the layer's top (its
        // strength varies linearly from there), in the analysis as in the
        // printed curves
        double savg;
        if (c.L == 1) {
            savg = CAVGDEP(rc, c.sink, n.X, c.status) / 2.0;
        } else {
            // Halved like s, so both ends of the average match: strengths of 400 at the top and
            // 600 at the node give 200 and 300, hence 250.
            const double stop = SOILC(rc, c.sink, lt, c.status) / 2.0;
            if (c.status != 0) return Formed::End;
            savg = (s + stop) / 2.0;
        }
        const double gam = GAMAVG(rc, c.sink, n.X, c.status, ground(rc, c.g));
        // Also catches a range error of the average strength in the first layer.
        if (c.status != 0) return Formed::End;
        const double krm = SOILE50(rc, n.X);

        const double b = n.b;
        // With the layer top at 120, X at 150 and a depth of 100, the smaller value 30 counts. The
        // tiny addition keeps xr above zero for a node exactly on the layer top.
        const double xr = std::min(n.z, n.X - lt) + sp(1e-8f);
        // The branches meet at xr = 3b, where b + 1.4 (3b) = 5.2b and twice that is the 10.4b of
        // the deep form.
        const double pu = xr <= 3.0 * b ? 2.0 * ar * savg * (b + sp(1.4f) * xr)
                                        : sp(10.4f) * ar * savg * b;
        const double er = SOILER(rc, n.X);
        // Rises from 100 at the rock surface to 500 at 3b, then stays constant; at 1.5b it is 300.
        const double kir = xr <= 3.0 * b ? 100.0 + 400.0 * xr / (3.0 * b) : 500.0;
        const double ei = kir * er;
        const double yrm = krm * b;
        cv = weak_rock(pu, ei, yrm);
        sum += pu * tributary(c, n);
        c.own.PUSUM(c.L) = sum;
        if (printing(c)) rock_block(c, n, s, pu, gam, krm);
        // A law without a finite ya starts its defaults at zero, which keeps infinities out of the
        // list.
        const double y0 = std::isfinite(cv.ya) ? cv.ya : 0.0;  // first default deflection
        defaults[0] = y0;
        // One start point, these 14 and the two below fill the 17 defaults. The quarter-power
        // curve reaches pu at 16 yrm, so the last point, at 20 yrm, lies on the plateau.
        for (int j = 0; j < 14; ++j) defaults[1 + j] = y0 + sp(kRockFractions[j]) * (16.0 * yrm - y0);
        defaults[15] = 16.0 * yrm;
        defaults[16] = 20.0 * yrm;
        // Static because the options keep their addresses after this callback returns.
        static const io::Format FE("(21X,2E20.3)");
        static const io::Format FP("(2X,1PG15.8,2X,1PG15.8)");
        o.echo_format = &FE;
        o.plot_format = &FP;
        return Formed::Law;
    });
}

}  // namespace tolve::pyf
