// Stiff clay without free water, and the same with an initial modulus.
//
// The ultimate resistance is the soft-clay form with J = 0.5 built on the
// average cohesion above the node, limited to 9 c b.  The curve is the
// quarter-power curve p = 0.5 pu (y / y50)^(1/4), reaching pu at 16 y50
// under static loading; under cyclic loading y50 is stretched by the number
// of load cycles N to y50 (1 + 0.6 log10 N).  With an initial modulus the
// line k z y bounds the curve from above.
#include <algorithm>
#include <cmath>

#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/pycrit.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

const float kFractions[17] = {0.0f,  0.00025f, 0.0025f, 0.0075f, 0.02f, 0.04f,
                              0.06f, 0.1f,     0.15f,   0.225f,  0.3f,  0.4f,
                              0.5f,  0.65f,    0.8f,    1.0f,    1.2f};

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

/// The quarter-power curve of one node, with its initial modulus: k z,
/// bounding the curve, or the secant of the static curve at the
/// deflection floor.
struct Curve {
    double pu = 0, y50 = 0, yref = 0, ki = 0;
    bool cyc = false;    // cyclic loading
    bool withk = false;  // the initial modulus bounds the curve

    double q(double yr) const {
        if (cyc) return std::min(pu, 0.5 * pu * std::pow(yr / yref, 0.25));
        return yr <= 16.0 * y50 ? 0.5 * pu * std::pow(yr / y50, 0.25) : pu;
    }
    double at(double yr) const { return withk ? std::min(q(yr), ki * yr) : q(yr); }
};

void stiff_dry(Call& c, bool withk) {
    const RunContext& rc = c.rc;
    const SoilState& so = rc.soil;
    const int kload = rc.ctl.cc.KLOADT;
    const int iunit = rc.inp.c.IUNIT;
    // A number of cycles below one (the input gives whole numbers, so zero
    // or less) counts as one cycle: the logarithm stays defined and the
    // cyclic curve is then the static one.
    const double ncyc = std::max(rc.ctl.cc.NCYCLE, 1.0);
    const double stretch = 1.0 + sp(0.6f) * std::log10(ncyc);
    double sum = 0.0;
    double cint = 0.0, c_prev = 0.0, x_prev = 0.0, x_first = 0.0;
    Memo memo(c, true);
    // the point loop of a node's curve
    auto eval = [&](const Node& n, const Curve& cv, const PointOpts& o) {
        points(c, n, [&](double yr) { return cv.at(yr); }, [&] { return cv.ki; }, o);
    };

    // a layer whose constants are kept reads them at every node
    const auto read = [&](const Node& n, const Curve& cv) { eval(n, cv, PointOpts{}); };
    const bool done = walk<Curve>(c, true, &memo, read, [&](Node& n, bool first) {
        if (first) sum = 0.0;
        node_width(c, n, true);
        const double coh = SOILC(rc, c.sink, n.X, c.status);
        if (c.status != 0) return false;
        const double cavg = CAVGDEP(rc, c.sink, n.X, c.status);
        const double gam = GAMAVG(rc, c.sink, n.X, c.status);
        if (c.status != 0) return false;  // also a range error of the average cohesion
        double e50 = SOILE50(rc, n.X);
        if (e50 <= 0.0) E50STCL(coh, e50, iunit);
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
            ca = cavg;
        } else if (rc.cap.KPYGEN == 1) {
            const double ctop = SOILC(rc, c.sink, so.SLTOP(c.L), c.status);
            if (c.status != 0) return false;
            ca = (coh + ctop) / 2.0;
        } else {
            ca = n.X > x_first ? cint / (n.X - x_first) : coh;
        }

        node_depth(c, n, withk ? 10 : 3);
        if (n.z < eps6()) return true;
        node_eqdepth(c, n, coh, ca, gam, 0.0, 0.0, 0.0, sp(0.4f), 0.0, 0.0, 0.5, nullptr);
        if (printing(c)) print_block(c, n, coh, ca, gam, e50);

        const double b = n.b, zeq = n.zeq;
        const double pu = std::min((gam * b + 0.5 * ca) * zeq + 3.0 * ca * b, 9.0 * coh * b);
        sum += pu * tributary(c, n);
        c.own.PUSUM(c.L) = sum;
        const double y50 = 2.5 * e50 * b;
        const bool cyc = kload == 0;
        const double yu = cyc ? (16.0 + sp(9.6f) * std::log10(ncyc)) * y50 : 16.0 * y50;
        Curve cv;
        cv.pu = pu;
        cv.y50 = y50;
        cv.yref = cyc ? y50 * stretch : y50;
        cv.cyc = cyc;
        cv.withk = withk;

        double defaults[17];
        for (int k = 0; k < 17; ++k) defaults[k] = sp(kFractions[k]) * yu;
        PointOpts o;
        o.defaults = defaults;
        if (withk) {
            double k = SOILK(rc, n.X);
            if (k <= 0.0) KSTCL(coh, k, iunit, kload);
            cv.ki = k * zeq;
        } else {
            // the secant of the static curve at the deflection floor
            cv.ki = 0.5 * pu * std::pow(y50 / c.eps14, 0.75) / y50;
        }
        memo.put(n, cv);
        eval(n, cv, o);
        return true;
    });
    if (done) memo.close();
}

}  // namespace

void PYSTCL(Call& c) { stiff_dry(c, false); }
void PYSTCLK(Call& c) { stiff_dry(c, true); }

}  // namespace tolve::pyf
