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

#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/pycrit.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

/// The static curve of a node, bounded by the initial line k z y.
struct Static {
    double pc = 0, y50 = 0, as = 0, ki = 0;
    double ps1 = 0, psr = 0;  // start of the falling line, residual

    double q(double yr) const {
        const double ay = as * y50;
        const double para = 0.5 * pc * std::sqrt(yr / y50);
        if (yr <= ay) return para;
        if (yr <= 6.0 * ay) return para - sp(0.055f) * pc * std::pow(yr / ay - 1.0, 1.25);
        if (yr <= 18.0 * ay) return ps1 - sp(0.0625f) * pc * (yr - 6.0 * ay) / y50;
        return psr;
    }
};

/// The cyclic curve of a node (any loading type but static), bounded by the
/// initial line k z y.
struct Cyclic {
    double pc = 0, y50 = 0, ki = 0;
    double yp = 0, pk = 0, pc1 = 0, pcr = 0;

    double q(double yr) const {
        const double top = sp(0.45f) * yp;
        if (yr <= sp(0.6f) * yp) return pk * (1.0 - std::pow(std::fabs((yr - top) / top), 2.5));
        if (yr <= sp(1.8f) * yp) return pc1 - sp(0.085f) * pc * (yr - sp(0.6f) * yp) / y50;
        return pcr;
    }
};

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
    const SoilState& so = rc.soil;
    const int kload = rc.ctl.cc.KLOADT;
    const int iunit = rc.inp.c.IUNIT;
    const bool stat = kload == 1;
    double pc_prev = 0.0, sum = 0.0;
    double cint = 0.0, c_prev = 0.0, x_prev = 0.0, x_first = 0.0;  // cohesion integral
    Memo memo(c, true);
    // the point loop of a node's curve
    auto eval = [&](const Node& n, const auto& cv, const PointOpts& o) {
        const double ki = cv.ki;
        points(
            c, n,
            [&](double yr) { return yr < c.eps14 ? ki * yr : std::min(cv.q(yr), ki * yr); },
            [ki] { return ki; }, o);
    };

    // a layer whose constants are kept reads them at every node
    const auto read = [&](const Node& n, const auto& cv) { eval(n, cv, PointOpts{}); };
    const auto form = [&](Node& n, bool first) {
        if (first) {
            pc_prev = 0.0;
            sum = 0.0;
        }
        node_width(c, n, true);
        const double coh = SOILC(rc, c.sink, n.X, c.status);
        if (c.status != 0) return false;
        // average cohesion above the node
        if (first) {
            cint = 0.0;
            x_first = n.X;
        } else {
            cint += (c_prev + coh) / 2.0 * (n.X - x_prev);
        }
        c_prev = coh;
        x_prev = n.X;
        double ca;
        if (c.L == 1) {
            ca = CAVGDEP(rc, c.sink, n.X, c.status);  // its range error is caught below
        } else if (rc.cap.KPYGEN == 1) {
            const double ctop = SOILC(rc, c.sink, so.SLTOP(c.L), c.status);
            if (c.status != 0) return false;
            ca = (coh + ctop) / 2.0;
        } else {
            ca = n.X > x_first ? cint / (n.X - x_first) : coh;
        }
        const double gam = GAMAVG(rc, c.sink, n.X, c.status);
        if (c.status != 0) return false;
        double e50 = SOILE50(rc, n.X);
        if (e50 <= 0.0) E50STCL(coh, e50, iunit);

        node_depth(c, n, 2);
        if (n.z < eps6()) return true;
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
        if (k <= 0.0) KSTCL(coh, k, iunit, kload);
        if (printing(c)) print_block(c, n, coh, ca, gam, e50, as, ac);

        Static cs;
        Cyclic cv;
        const double b = n.b;
        cv.y50 = e50 * b;
        const double pct = (2.0 * ca + gam * n.zeq) * b + sp(2.83f) * ca * n.zeq;
        const double pcd = 11.0 * coh * b;
        cv.pc = std::min(pct, pcd);
        cv.ki = k * n.zeq;
        cs.pc = cv.pc;
        cs.y50 = cv.y50;
        cs.as = as;
        cs.ki = cv.ki;
        cs.ps1 = 0.5 * cv.pc * std::sqrt(6.0 * as) - sp(0.411f) * cv.pc;
        cs.psr = cs.ps1 - sp(0.75f) * as * cv.pc;
        cv.yp = sp(4.1f) * as * cv.y50;
        cv.pk = ac * cv.pc;
        cv.pc1 = sp(0.936f) * ac * cv.pc;
        cv.pcr = cv.pc1 - sp(0.102f) * cv.pc * cv.yp / cv.y50;
        double r = 0.0;
        if (kload == 1)
            r = sp(1.225f) * std::sqrt(as) - sp(0.411f) - sp(0.75f) * as;
        else if (kload == 0)
            r = sp(0.936f) * ac - sp(0.418f) * as;
        sum += (pc_prev + cv.pc) / 2.0 * r * tributary(c, n);
        c.own.PUSUM(c.L) = sum;
        pc_prev = cv.pc;

        double defaults[17];
        defaults[0] = 0.0;
        if (stat) {
            const double ay = as * cv.y50;
            for (int j = 1; j <= 12; ++j) defaults[j] = j * 0.5 * ay;
            defaults[13] = 10.0 * ay;
            defaults[14] = 14.0 * ay;
            defaults[15] = 18.0 * ay;
            defaults[16] = 26.0 * ay;
        } else {
            for (int j = 1; j <= 12; ++j) defaults[j] = j * sp(0.05f) * cv.yp;
            defaults[13] = cv.yp;
            defaults[14] = sp(1.4f) * cv.yp;
            defaults[15] = sp(1.8f) * cv.yp;
            defaults[16] = 10.0 * cv.yp;
        }
        PointOpts o;
        o.defaults = defaults;
        if (stat) {
            memo.put(n, cs);
            eval(n, cs, o);
        } else {
            memo.put(n, cv);
            eval(n, cv, o);
        }
        return true;
    };
    const bool done = stat ? walk<Static>(c, true, &memo, read, form)
                           : walk<Cyclic>(c, true, &memo, read, form);
    if (done) memo.close();
}

}  // namespace tolve::pyf
