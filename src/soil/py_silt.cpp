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
#include "soil/section.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

/// The constants of a node's curve as the node forms them; the curve itself
/// is evaluated from its Compact form, the one evaluation of the shapes.
struct Curve {
    int shape = 0;  // 0: no curve (zero reaction)
    double ki = 0, ym = 0, yu = 0, pu = 0, pym = 0, m = 0;
    double rn = 1, cc = 0, yk = 0;  // parabola C y^rn, rn = 1/n
    double yint = 0, yp = 0;

    /// The 17 default deflections of the node's shape.
    void defaults(double* d) const {
        d[0] = 0.0;
        switch (shape) {
            case 1:
                if (yk > sp(0.75f) * ym) {
                    for (int j = 1; j <= 5; ++j) d[j] = j * yk / 6.0;
                    d[6] = yk;
                    for (int j = 1; j <= 5; ++j) d[6 + j] = yk + j * (ym - yk) / 6.0;
                } else {
                    d[1] = yk / 2.0;
                    d[2] = yk;
                    for (int j = 1; j <= 9; ++j) d[2 + j] = yk + j * (ym - yk) / 10.0;
                }
                d[12] = ym;
                d[13] = (yu + 2.0 * ym) / 3.0;
                d[14] = (2.0 * yu + ym) / 3.0;
                d[15] = yu;
                d[16] = sp(1.2f) * yu;
                break;
            case 2: {
                static constexpr float f[6] = {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f};
                for (int j = 0; j < 6; ++j) d[1 + j] = sp(f[j]) * yint;
                d[7] = yint;
                d[8] = yint;
                for (int j = 1; j <= 5; ++j) d[8 + j] = yint + j * (yu - yint) / 6.0;
                d[14] = yu;
                d[15] = sp(1.1f) * yu;
                d[16] = sp(1.2f) * yu;
                break;
            }
            case 3:
                for (int j = 1; j <= 12; ++j) d[j] = j * yp / 12.0;
                d[13] = sp(1.05f) * yp;
                d[14] = sp(1.1f) * yp;
                d[15] = sp(1.15f) * yp;
                d[16] = sp(1.2f) * yp;
                break;
            default:
                for (int j = 1; j < 17; ++j) d[j] = 0.0;
                break;
        }
    }
};

/// What the curve of a node needs in nine words, and the curve: the
/// shape's constants, with y0 the end of the initial line of shapes 1 (yk)
/// and 2 (yint), and the width b, from which ym and yu are formed again as
/// the node formed them (only where the deflection reaches them).  Shape 1
/// is the initial line up to y0, the parabola up to ym, the straight line
/// to pu at yu, and pu beyond; shape 2 the initial line up to y0 and the
/// straight line from there to pu at yu; shape 3 the bilinear min(pu, ki y);
/// shape 0 no curve.  The initial line bounds every shape.
struct Compact {
    int shape = 0;
    double ki = 0, pu = 0, pym = 0, m = 0, rn = 1, cc = 0, y0 = 0, b = 0;

    explicit Compact(const Curve& cv, double width)
        : shape(cv.shape), ki(cv.ki), pu(cv.pu), pym(cv.pym), m(cv.m), rn(cv.rn), cc(cv.cc),
          y0(cv.shape == 2 ? cv.yint : cv.yk), b(width) {}
    Compact() = default;

    double at(double yr) const {
        const double line = ki * yr;
        switch (shape) {
            case 1: {
                if (yr <= y0) return line;
                const double ym = b / 60.0;
                if (yr <= ym) return std::min(cc * std::pow(yr, rn), line);
                const double yu = 3.0 * b / 80.0;
                if (yr <= yu) return std::min(pym + m * (yr - ym), line);
                return std::min(pu, line);
            }
            case 2:
                if (yr <= y0) return line;
                if (yr <= 3.0 * b / 80.0) return std::min(ki * y0 + m * (yr - y0), line);
                return std::min(pu, line);
            case 3: return std::min(pu, line);
            default: return 0.0;
        }
    }
};

/// Shape and constants of a node with a positive equivalent depth.
void form(Curve& cv) {
    if (!(cv.ki > 0.0) || !(cv.pym > 0.0)) {
        // no initial modulus or no resistance: the bilinear curve
        cv.shape = 3;
        cv.yp = cv.ki > 0.0 ? cv.pu / cv.ki : 0.0;
        return;
    }
    cv.m = (cv.pu - cv.pym) / (cv.yu - cv.ym);
    // n = pym / (|m| ym); m = 0 is the limit of a flat parabola (n infinite)
    cv.rn = std::fabs(cv.m) * cv.ym / cv.pym;
    cv.cc = cv.pym / std::pow(cv.ym, cv.rn);
    // With n = 1 the parabola is a line through the origin: the curve is
    // then the smaller of the two lines from the origin on (yk = 0).
    if (cv.rn == 1.0)
        cv.yk = 0.0;
    else
        cv.yk = std::pow(cv.cc / cv.ki, 1.0 / (1.0 - cv.rn));
    if (cv.yk >= 0.0 && cv.yk < cv.ym) {
        cv.shape = 1;
        return;
    }
    cv.yint = (cv.pym - cv.m * cv.ym) / (cv.ki - cv.m);
    if (cv.yint >= cv.ym && cv.yint < cv.yu) {
        cv.shape = 2;
        return;
    }
    cv.yp = cv.pu / cv.ki;
    cv.shape = cv.yp >= cv.yu ? 3 : 1;
}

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
    const int kload = rc.ctl.cc.KLOADT;
    const int iunit = rc.inp.c.IUNIT;
    const double pi = full_pi(c);
    const double k0 = sp(0.4f);
    const double tiny = sp(1e-10f);
    double sum = 0.0, apuf_prev = 0.0;
    Angles an;
    Memo memo(c, true);
    // the point loop of a node's curve
    auto eval = [&](const Node& n, const Compact& cv, const PointOpts& o) {
        points(c, n, [&](double yr) { return cv.at(yr); }, [&] { return cv.ki; }, o);
    };

    // a layer whose constants are kept reads them at every node
    const auto read = [&](const Node& n, const Compact& cv) { eval(n, cv, PointOpts{}); };
    const bool done = walk<Compact>(c, true, &memo, read, [&](Node& n, bool first) {
        if (first) {
            sum = 0.0;
            apuf_prev = 0.0;
        }
        node_width(c, n, true);
        const double gam = GAMAVG(rc, c.sink, n.X, c.status);
        if (c.status != 0) return false;
        const double coh = SOILC(rc, c.sink, n.X, c.status);
        if (c.status != 0) return false;
        const double phi = SOILPHI(rc, c.sink, n.X, c.status);
        if (c.status != 0) return false;
        if (!first && phi < tiny) {
            refuse_zero_friction(c, "SILT", kEcho, kLog, kStatusSiltFriction);
            return false;
        }
        an.set(phi, pi);
        const double cphi = an.cosp;
        if (1.0 - cphi * cphi < tiny) {  // slope test for level ground
            static const io::Format W(
                "(//7X,'WARNING-------The Angle of the slope can not'/"
                "7X,'              be greater than the internal  '/"
                "7X,'              friction angle of the silt.   '/)");
            c.sink.unit(kLog).write(W, {});
            c.sink.unit(kEcho).write(W, {});
            c.status = kStatusSiltSlope;
            return false;
        }
        const double ka = an.ka;
        double k = SOILK(rc, n.X);
        if (k <= 0.0) KCPHI(gam, coh, phi, k, iunit, kload);

        node_depth(c, n, 7);
        if (n.z < eps6()) return true;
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
        sand_ab(c, n, kload == 1, zeq, a, bb);
        Curve cv;
        cv.ki = k * zeq;
        cv.ym = b / 60.0;
        cv.yu = 3.0 * b / 80.0;
        cv.pu = a * puf;
        cv.pym = 1.5 * puf + puc;
        sum += (apuf_prev + a * puf) / 2.0 * tributary(c, n);
        c.own.PUSUM(c.L) = sum;
        apuf_prev = a * puf;
        // A node without a positive equivalent depth has no curve of its
        // own: zero reaction.
        if (zeq > 0.0) form(cv);
        if (printing(c)) print_block(c, n, phi, gam, a, bb, puc, puf, pi);
        if (c.gen && rc.ctl.cc.KPYPRT == 1) c.sink.unit(kPlotOut).list({n.X});

        double defaults[17];
        cv.defaults(defaults);
        static const io::Format FP("(2X,1PG15.8,2X,1PG15.8)");
        PointOpts o;
        o.defaults = defaults;
        o.plot_format = &FP;
        const Compact cp(cv, b);
        memo.put(n, cp);
        eval(n, cp, o);
        return true;
    });
    if (done) memo.close();
}

}  // namespace tolve::pyf
