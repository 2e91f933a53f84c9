// Liquefied sand: an empirical power law fitted in metric units, p in kN/m
// = A (B y)^C with y in millimetres, where A, B and C depend on the depth
// in metres (in layers below the first, on the overburden pressure over
// 10 kN/m3), scaled by a factor Pd of the pile diameter and cut off at a
// plateau.  English runs convert at the criterion's boundaries, by the
// exact inch, so that a model and its SI twin give one curve.
#include <algorithm>
#include <cmath>

#include "core/unit_factors.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/pycrit.h"
#include "soil/pysoil.h"
#include "soil/soilprop.h"

namespace tolve::pyf {
namespace {

const float kFactors[17] = {0.0001f, 0.02f, 0.04f, 0.08f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f,
                            0.4f,    0.5f,  0.6f,  0.7f,  0.8f, 0.9f,  1.0f, 1.1f};

/// The power law of one node in millimetres and kilonewtons (plb: the
/// conversion of p to the run's units; eng: an English run).
struct Curve {
    double a = 0, bb = 0, cc = 0, p150 = 0, pd = 0, pu = 0;

    double at(double yr, bool eng, double plb) const {
        const double ymm = (eng ? 1000.0 * kMetrePerInch : 1000.0) * yr;
        const double pl = a * std::pow(bb * ymm, cc);
        return std::min(pu, plb * pd * std::min({p150, 15.0, pl}));
    }
};

void print_block(Call& c, const Node& n, double gam, double pu) {
    const RunContext& rc = c.rc;
    const Labels lb = labels(rc);
    io::Unit& e = c.sink.unit(kEcho);
    static const io::Format F(
        "(/9X,'Depth below ground surface       = ',F12.3,1X,A2/"
        "9X,'Diameter                         = ',F12.3,1X,A2/"
        "9X,'Gamma Avg                        = ',F12.5,1X,A3,A1,A2,A2,A1/"
        "9X,'Pu                               = ',F12.3,1X,A3,A1,A2/"
        "26X,'         y, ',A2,'            p, ',A3,A1,A2/"
        "30X,'------------       -------------')");
    e.write(F, {CVFT(rc, n.z), lb.biglen, CVMM(rc, n.b), lb.seclen, CVKIP(rc, CVFT3(rc, gam)),
                lb.rfor, "/", lb.biglen, "**", "3", CVKIP(rc, pu), lb.rfor, "/", lb.len, lb.len,
                lb.rfor, "/", lb.len});
    c.sink.unit(kPlotOut).list({n.X});
}

}  // namespace

void PYLIQSD(Call& c) {
    const RunContext& rc = c.rc;
    auto& wk = rc.wk;
    const bool eng = !rc.inp.c.si_units();  // any unit system but SI computes as English
    const double plb = eng ? kLbInPerKnM : 1.0;  // kN/m to lb/in
    double sum = 0.0, pu_prev = 0.0;
    int i1 = 0;
    {
        int i0 = 0;
        if (!layer_range(c, i0, i1)) return;
    }
    const double dz = wk.NDEPTH(c.g, 2) - wk.NDEPTH(c.g, 1);
    Memo memo(c, false);
    // the point of a node during the analysis: the frame's, with no floor
    // but zero deflection (a modulus of 0 there) and no value for the cap
    PointOpts o;
    o.floor_any = false;
    o.cap_value = false;
    o.stretch_as_is = true;
    auto eval = [&](const Node& n, const Curve& cv) {
        analysis_point(c, GroupFactors(c), n, [&](double yr) { return cv.at(yr, eng, plb); },
                       [] { return 0.0; }, o);
    };

    // a layer whose constants are kept reads them at every node
    const bool done = walk<Curve>(c, true, &memo, eval, [&](Node& n, bool first) {
        if (first) {
            sum = 0.0;
            pu_prev = 0.0;
        }
        node_width(c, n, true);
        SOILC(rc, c.sink, n.X, c.status);  // range check only
        if (c.status != 0) return false;
        const double gam = GAMAVG(rc, c.sink, n.X, c.status, ground(rc, c.g));
        if (c.status != 0) return false;
        node_depth(c, n, 11);
        if (n.z < eps6()) return true;

        const double b = n.b, z = n.z;
        double zm;
        if (eng)
            zm = c.L == 1 ? kMetrePerInch * z : kKpaPerPsi / 10.0 * gam * z;
        else
            zm = c.L == 1 ? z : gam * z / 10.0;
        const double t = zm + 1.0;
        const double a = sp(3e-7f) * std::pow(t, sp(6.05f));
        const double bb = sp(2.8f) * std::pow(t, sp(0.11f));
        const double cc = sp(2.85f) * std::pow(t, sp(-0.41f));
        const double bm = eng ? kMetrePerInch * b : b;
        // The published factor 3.81 ln b + 5.6 holds from 0.3 m up, where
        // it gives 1.0129; the narrow piles' b / 0.3 gives 1 there.  Below
        // 0.3 m the factor is the larger of the two: the logarithm down to
        // 298.6 mm, where the two meet, then b / 0.3.  So the factor has no
        // step, and a width a rounding below 0.3 m (the English twin of
        // 300 mm) takes the published value.
        const double plog = sp(3.81f) * std::log(bm) + sp(5.6f);
        const double pd = bm < 0.3 ? std::max(bm / sp(0.3f), plog) : plog;
        const double p150 = a * std::pow(150.0 * bb, cc);
        const double half = bb * 500.0 * bm;
        const double phalf = a * std::pow(half, cc);
        const double pu = pd * std::min({p150, phalf, 15.0}) * plb;
        const double ymax = std::min(150.0, std::pow(15.0 / a, 1.0 / cc) / bb) / 1000.0;

        if (!first) sum += dz * (pu_prev + pu) / 2.0;
        if (n.i == i1) sum += (rc.soil.SLBOT(c.L) - n.X) * pu;
        if (!first) c.own.PUSUM(c.L) = sum;
        pu_prev = pu;

        const Curve cv{a, bb, cc, p150, pd, pu};
        auto curve = [&](double yr) { return cv.at(yr, eng, plb); };
        const int i = n.i;
        const double pf_ = c.rc.wk.PFAC(c.g), yf_ = c.rc.wk.YFAC(c.g);
        if (!c.gen) {
            memo.put(n, cv);
            eval(n, cv);
            return true;
        }

        if (printing(c)) print_block(c, n, gam, pu);
        const int np = gen_count(c);
        double defaults[17];
        for (int k = 0; k < 17; ++k) {
            defaults[k] = sp(kFactors[k]) * ymax;
            if (eng) defaults[k] = defaults[k] / kMetrePerInch;
        }
        PointOpts o;
        o.defaults = defaults;
        for (int k = 1; k <= np; ++k) {
            const double yr = gen_deflection(c, o, k);
            const double pf = curve(yr) * pf_;
            const bool none = no_resistance(c, n);
            double es = yr == 0.0 || none ? 0.0 : pf / yr / yf_;
            if (n.j1 && !none) es = es * n.pj1 / n.yj1;
            c.es[i] = es;
            double yg = yr * rc.wk.YFAC(c.g), pg = pf;
            if (n.j1) {
                yg = yg * n.yj1;
                pg = pg * n.pj1;
            }
            c.p[i] = pg;
            if (c.plot) {
                if (c.own.plot) {
                    c.own.plot->y(k) = yg;
                    c.own.plot->p(k) = pg;
                }
                continue;
            }
            io::Unit& e = c.sink.unit(kEcho);
            WRBLANK(e, 27);
            WRREAL(e, 14, 5, yg);
            WRREAL(e, 20, 5, CVKIP(rc, pg));
            WREOL(e);
            static const io::Format FP("(7X,1PG20.8,1PG20.8)");
            c.sink.unit(kPlotOut).write(FP, {yg, pg});
        }
        return true;
    });
    if (done) memo.close();
}

}  // namespace tolve::pyf
