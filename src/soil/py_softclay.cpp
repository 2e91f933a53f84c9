// Soft-clay criteria: soft clay (J = 0.5), soft clay with a user J, and
// modified soft clay with an initial modulus k * z.
//
// The curve is p = 0.5 pu (y / y50)^(1/3), reaching pu at 8 y50 under
// static loading; under cyclic loading it is cut at 0.72 pu from 3 y50 on
// and, above the transition depth, falls linearly to a residual value at
// 15 y50.
#include <algorithm>
#include <cmath>

#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/pyframe.h"
#include "soil/section.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

enum class Kind { Soft, UserJ, Modified };

/// The soft-clay curve of one node, with the initial modulus: the secant of
/// the cube-root curve at the deflection floor, or k z of the modified
/// criterion.
struct SoftCurve {
    double pu, y50, pcy, pr, slope, ki;
    bool stat;  // static loading
    bool flat;  // cyclic at or below the transition depth: no falling line

    double cube(double yr) const { return 0.5 * pu * std::pow(yr / y50, sp(0.3333333f)); }
    double at(double yr) const {
        if (yr <= 3.0 * y50) return cube(yr);
        if (stat) return yr <= 8.0 * y50 ? cube(yr) : pu;
        if (flat) return pcy;
        if (yr > 15.0 * y50) return pr;
        return pcy + slope * (yr - 3.0 * y50);
    }
};

const float kFractions[17] = {0.0f,  0.00025f, 0.0025f, 0.0075f, 0.02f, 0.04f,
                              0.06f, 0.1f,     0.15f,   0.225f,  0.3f,  0.4f,
                              0.5f,  0.65f,    0.8f,    1.0f,    1.2f};

void print_block(Call& c, const Node& n, double coh, double gam, double e50, double j, bool withj) {
    const RunContext& rc = c.rc;
    const Labels lb = labels(rc);
    io::Unit& e = c.sink.unit(kEcho);
    static const io::Format H("(/9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50')");
    static const io::Format HJ(
        "(/9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50',11X,'J')");
    static const io::Format U("(15X,A2,13X,A2,7X,A3,A1,A2,A2,A1,4X,A3,A1,A2,A2,A1)");
    static const io::Format V("(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4)");
    static const io::Format VJ("(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4,E12.4)");
    static const io::Format EQ("(13X,'EQ. DEPTH =',F8.2,1X,A2)");
    static const io::Format P("(/37X,'Y,',A2,13X,'P,',A3,A1,A2)");
    e.write(withj ? HJ : H, {});
    e.write(U, {lb.biglen, lb.seclen, lb.rfor, "/", lb.biglen, "**", "2", lb.rfor, "/", lb.biglen,
                "**", "3"});
    const double zf = CVFT(rc, n.z), bm = CVMM(rc, n.b);
    const double cf = CVKIP(rc, CVFT2(rc, coh)), gf = CVKIP(rc, CVFT3(rc, gam));
    if (withj)
        e.write(VJ, {zf, bm, cf, gf, e50, j});
    else
        e.write(V, {zf, bm, cf, gf, e50});
    e.write(EQ, {CVFT(rc, n.zeq), lb.biglen});
    e.write(P, {lb.len, lb.rfor, "/", lb.len});
    c.sink.unit(kPlotOut).list({n.X});
}

void soft_family(Call& c, Kind kind) {
    const RunContext& rc = c.rc;
    auto& wk = rc.wk;
    const SoilState& so = rc.soil;
    const int g = c.g, L = c.L;
    const int last = so.INCCNT(wk.GPROP(g)) + 1;
    const int i0 = layer_first(rc, g, L);
    const int i1 = std::min(wk.LNBOT(g, L), last);
    if (i0 < 1 || i1 < i0) return;
    const int npass = rc.inp.c.ICAP > 0 ? 2 : 1;
    const double head = wk.GHEAD(g), captx = rc.inp.CAPTX;
    const int kload = rc.ctl.cc.KLOADT;
    const int iunit = rc.inp.c.IUNIT;
    const double dz = spacing(c);
    Memo memo(c, true);
    // the point loop of a node's curve
    auto eval = [&](const Node& n, const SoftCurve& sc, const PointOpts& o) {
        if (kind == Kind::Modified)
            points(
                c, n, [&](double yr) { return std::min(sc.at(yr), sc.ki * yr); },
                [&] { return sc.ki; }, o);
        else
            points(
                c, n, [&](double yr) { return yr < c.eps14 ? yr * sc.ki : sc.at(yr); },
                [&] { return sc.ki; }, o);
    };

    // a layer whose constants are kept reads them at every node
    const auto read = [&](const Node& n, const SoftCurve& sc) {
        PointOpts o;
        o.floor_warning = true;
        eval(n, sc, o);
    };

    for (int pass = 1; pass <= npass; ++pass) {
        const bool capp = npass == 2 && pass == 1;
        if (capp && i0 != 1) continue;
        if (!capp && memo.ready()) {
            c.own.PUSUM(L) = 0.0;
            memo.read_nodes<SoftCurve>(read);
            continue;
        }
        double sum = 0.0;
        for (int i = i0; i <= i1; ++i) {
            const double x = wk.NDEPTH(g, i);
            const bool in_cap = x <= head && x >= head - captx;
            if (capp && (c.gen ? !in_cap : i > 1)) break;
            if (!capp && npass == 2 && c.gen && in_cap) continue;
            Node n;
            node_start(c, n, i);
            n.cap = capp;
            n.dz = dz;
            if (i == i0) c.own.PUSUM(L) = 0.0;
            node_width(c, n, true);
            const double coh = SOILC(rc, c.sink, n.X, c.status);
            if (c.status != 0) return;
            const double gam = GAMAVG(rc, c.sink, n.X, c.status);
            if (c.status != 0) return;
            double e50 = SOILE50(rc, n.X);
            if (e50 <= 0.0) E50DEF(coh, e50, iunit);
            const double j = kind == Kind::Soft ? 0.5 : SOILJ(rc, n.X);
            node_depth(c, n, 1);
            if (n.z < eps6()) continue;
            node_eqdepth(c, n, coh, coh, gam, 0.0, 0.0, 0.0, sp(0.4f), 0.0, 0.0, j, nullptr);
            if (c.gen && !c.plot) print_block(c, n, coh, gam, e50, j, kind != Kind::Soft);

            SoftCurve sc;
            const double b = n.b;
            double np = coh > 0.0 ? 3.0 + gam * n.zeq / coh + j * n.zeq / b : 0.0;
            np = std::min(np, 9.0);
            sc.pu = np * coh * b;
            sc.y50 = 2.5 * e50 * b;
            const double xr = 6.0 * coh * b / (gam * b + j * coh);
            const double d = xr >= eps6() ? xr : b;
            sc.pcy = sp(0.72f) * sc.pu;
            sc.pr = sc.pcy * n.zeq / d;
            sc.slope = (sc.pr - sc.pcy) / (15.0 * sc.y50 - 3.0 * sc.y50);
            sc.flat = d - n.zeq <= 0.0;
            sc.stat = kload == 1;

            const double l = tributary(c, n);
            if (kload == 1)
                sum += sc.pu * l;
            else if (kload == 0)
                sum += sc.pcy * l;
            c.own.PUSUM(L) = sum;

            double defaults[17];
            for (int k = 0; k < 17; ++k) defaults[k] = sp(kFractions[k]) * (8.0 * sc.y50);
            PointOpts o;
            o.floor_any = true;
            o.floor_warning = true;
            o.defaults = defaults;
            if (kind == Kind::Modified) {
                double k = SOILK(rc, n.X);
                if (k <= 0.0) KSTCL(coh, k, iunit, kload);
                sc.ki = k * n.zeq;
            } else {
                // the secant of the cube-root curve at the deflection floor
                sc.ki = 0.5 * sc.pu * std::pow(sc.y50 / c.eps14, sp(0.6666667f)) / sc.y50;
            }
            memo.put(n, sc);
            eval(n, sc, o);
        }
    }
    memo.close();
}

}  // namespace

void PYSOFTCL(Call& c) { soft_family(c, Kind::Soft); }
void PYSCLJ(Call& c) { soft_family(c, Kind::UserJ); }
void PYMSCLK(Call& c) { soft_family(c, Kind::Modified); }

}  // namespace tolve::pyf
