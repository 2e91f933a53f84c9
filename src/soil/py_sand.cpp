// Sand.
//
// The ultimate resistance is the smaller of a wedge and a flow-around
// resistance times an empirical coefficient A of the relative depth; B fixes
// the resistance pym at ym = b/60 of the sand law (soil/pycurves.h).
#include <algorithm>
#include <cmath>

#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/pycrit.h"
#include "soil/pycurves.h"
#include "soil/section.h"
#include "soil/soilprop.h"

namespace tolve::pyf {

const double kSandR[10] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};
const double kSandAS[10] = {sp(2.83f), sp(2.48f), sp(2.11f), sp(1.76f), sp(1.48f),
                            sp(1.23f), sp(1.06f), sp(0.90f), sp(0.88f), sp(0.88f)};
const double kSandBS[10] = {sp(2.14f), sp(1.83f), sp(1.54f), sp(1.27f), sp(1.05f),
                            sp(0.86f), sp(0.71f), sp(0.53f), sp(0.50f), sp(0.50f)};
const double kSandAC[10] = {sp(0.75f), sp(0.93f), sp(1.07f), sp(1.11f), sp(1.03f),
                            sp(0.98f), sp(0.94f), sp(0.90f), sp(0.88f), sp(0.88f)};
const double kSandBC[10] = {sp(0.53f), sp(0.72f), sp(0.83f), sp(0.86f), sp(0.82f),
                            sp(0.77f), sp(0.70f), sp(0.55f), sp(0.55f), sp(0.55f)};

void sand_ab(Call& c, const Node& n, bool stat, double zeq, double& a, double& bb) {
    const RunContext& rc = c.rc;
    const double xc = rc.wk.ZGRND(c.g) + zeq;
    const double* ta = stat ? kSandAS : kSandAC;
    const double* tb = stat ? kSandBS : kSandBC;
    // the cap's member at its own width, a pile at the width of the section
    // at the coordinate of the lookup
    const double bw = n.cap ? n.b : SECDIAM(rc, c.g, c.t, xc);
    a = PYCOF10B(rc, c.g, xc, bw, ta, kSandR);
    bb = PYCOF10B(rc, c.g, xc, bw, tb, kSandR);
}

namespace {

void print_block(Call& c, const Node& n, double phi, double gam, double a, double bb, double pct,
                 double pcd) {
    const RunContext& rc = c.rc;
    const Labels lb = labels(rc);
    io::Unit& e = c.sink.unit(kEcho);
    static const io::Format H(
        "(/11X,'DEPTH BELOW GS',6X,'DIAM',6X,'PHI',5X,'GAMMA',10X,'A',9X,'B',15X,'PCT',7X,"
        "'PCD')");
    static const io::Format U("(17X,A2,13X,A2,13X,A3,A1,A2,A2,A1)");
    static const io::Format V("(10X,F10.2,5X,F10.2,F10.2,E10.2,2F10.2,10X,2E10.2)");
    static const io::Format Q("(13X,'EQ. DEPTH =',F8.2,1X,A2)");
    static const io::Format P("(/38X,'Y',19X,'P'/38X,A2,15X,A3,A1,A2)");
    e.write(H, {});
    e.write(U, {lb.biglen, lb.seclen, lb.rfor, "/", lb.biglen, "**", "3"});
    e.write(V, {CVFT(rc, n.z), CVMM(rc, n.b), phi * 180.0 / rc.inp.k.PI, CVKIP(rc, CVFT3(rc, gam)),
                a, bb, CVKIP(rc, pct), CVKIP(rc, pcd)});
    e.write(Q, {CVFT(rc, n.zeq), lb.biglen});
    e.write(P, {lb.len, lb.rfor, "/", lb.len});
    c.sink.unit(kPlotOut).list({n.X});
}

}  // namespace

void PYSAND(Call& c) {
    const RunContext& rc = c.rc;
    const bool stat = rc.ctl.cc.STATIC;
    const int iunit = rc.inp.c.IUNIT;
    const double k0 = sp(0.4f);
    LayerSum sum;
    Angles an;
    each_law<SandLaw>(c, true, true, PointOpts{}, [&](Node& n, bool first, SandLaw& cv, PointOpts&,
                                                       double* defaults) {
        if (first) sum.reset();
        node_width(c, n, true);
        const double gam = GAMAVG(rc, c.sink, n.X, c.status, ground(rc, c.g));
        if (c.status != 0) return Formed::End;
        const double phi = SOILPHI(rc, c.sink, n.X, c.status);
        if (c.status != 0) return Formed::End;
        an.set(phi, rc.inp.k.PI);  // pi: the run constant as it stands
        const double ka = an.ka;
        double k = SOILK(rc, n.X);
        if (k <= 0.0) KAPISD(phi, SOILGAM(rc, n.X), k, iunit);  // dry or submerged: the layer's own

        node_depth(c, n, 4);
        if (n.z < eps6()) return Formed::Skip;
        const double tanb = an.tanb, tanp = an.tanp, tana = an.tana;
        node_eqdepth(c, n, 0.0, 0.0, gam, phi, an.alpha, an.beta, k0, ka, tanb * tanb, 0.0, kSandR);

        const double b = n.b, z = n.z, zeq = n.zeq;
        const double sinb = an.sinb, tbf = an.tbf;
        const double pct =
            gam * zeq *
            (k0 * zeq * tanp * sinb / (tbf * an.cosa) + tanb / tbf * (b + zeq * tanb * tana) +
             k0 * zeq * tanb * (tanp * sinb - tana) - ka * b);
        const double t4 = tanb * tanb * tanb * tanb;
        const double pcd = ka * b * gam * z * (t4 * t4 - 1.0) + k0 * b * gam * z * tanp * t4;
        // No friction leaves both forms at zero up to the rounding of pi/4;
        // a negative resistance has no meaning and counts as none.
        const double ps = std::max(std::min(pct, pcd), 0.0);
        double a, bb;
        sand_ab(c, n, stat, zeq, a, bb);

        cv = sand(ps, a, bb, k * zeq, b, zeq);
        c.own.PUSUM(c.L) = sum.add(c, n, cv.pu);
        if (printing(c)) print_block(c, n, phi, gam, a, bb, pct, pcd);

        const double ys = cv.yk <= cv.ym ? cv.yk : cv.ym / 10.0;
        defaults[0] = 0.0;
        defaults[1] = ys / 2.0;
        defaults[2] = ys;
        for (int j = 1; j <= 9; ++j) defaults[2 + j] = ys + j * (cv.ym - ys) / 10.0;
        defaults[12] = cv.ym;
        defaults[13] = (cv.yu + 2.0 * cv.ym) / 3.0;
        defaults[14] = (2.0 * cv.yu + cv.ym) / 3.0;
        defaults[15] = cv.yu;
        defaults[16] = sp(1.2f) * cv.yu;
        return Formed::Law;
    });
}

}  // namespace tolve::pyf
