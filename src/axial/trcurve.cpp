// Pile-head torque-rotation curve: the side t-z curves act at the head
// radius as torsional shear curves; for nine assumed tip rotations the
// torque and twist are integrated from the tip (which carries no torque)
// up to the head, with the torsional rigidity in place of the axial
// stiffness.
#include <cmath>
#include <memory>

#include "axial/axbuild.h"
#include "core/numeric.h"
#include "core/run_status.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/soilprop.h"

namespace tolve {

namespace {

void list_tq(const RunContext& rc, io::Unit& u, int cnum, const AxCurves& c, int nc, double r) {
    static const io::Format F0("(//5X,'T-q CURVES, PILE PROPERTY:',I3/)");
    static const io::Format F1(
        "(10X,'CURVE',3X,'N. POINTS',5X,'DEPTH',11X,'T Value',9X,'q Value')");
    static const io::Format F2("(32X,'(',A3,')',10X,'(',A3,'/',A3,')',9X,'(RAD)')");
    static const io::Format F3("(8X,I5,I11,E16.4)");
    static const io::Format F4("(40X,E17.4,E16.4)");
    u.write(F0, {cnum});
    u.write(F1, {});
    u.write(F2, {rc.inp.ULBIGLEN3, rc.inp.ULFOR, rc.inp.ULLEN3});
    for (int k = 1; k <= nc; ++k) {
        u.write(F3, {k, c.NPT(k), CVFT(rc, c.CDEP(k))});
        for (int i = 1; i <= c.NPT(k); ++i) u.write(F4, {c.T(k, i) * r, c.Z(k, i) / r});
    }
}

// Tip checks of the torque-rotation curve; the tip carries no torque and its
// capacity serves only this check.
void tip_check(const RunContext& rc, Sink& sink, int g, const AxGeom& geo, double area,
               int& status) {
    const double xt = geo.xhead + geo.Lv;
    const int code = TIPCODE(rc, xt);
    double e50 = SOILE50(rc, xt);
    const double c = SOILC(rc, sink, xt, status);
    if (status != 0) return;
    if (e50 <= 0.0) E50SOIL(c, e50, code, rc.inp.c.IUNIT);
    double q;
    if (code < 4 || code == 10 || code == 13 || code == 14) {
        q = 9.0 * c * area;
    } else if (code == 6 || code == 9) {
        q = SOILQMAX(rc, sink, xt, status) * area;
        if (status != 0) return;
    } else {
        const double gam = GAMAVG(rc, sink, xt, status);
        if (status != 0) return;
        const double phi = SOILPHI(rc, sink, xt, status);
        if (status != 0) return;
        const double tp = std::tan(sp(0.7854f) + phi / 2.0);
        q = gam * (geo.Lv - rc.wk.GGRND(g)) * area * tp * tp * std::exp(sp(3.1416f) * std::tan(phi));
    }
    if (q < sp(1e-10f)) q = 9.0 * c * area;
    if (geo.kinst != 1) return;
    switch (code) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 10:
        case 13:
        case 14: break;
        default: return;
    }
    if (std::fabs(e50) < sp(1e-14f)) {
        AXWARN(sink, "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
        status = kStatusTorqueE50;
    } else if (std::fabs(q) < sp(1e-14f)) {
        AXWARN(sink, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
        status = kStatusTorqueCohesion;
    }
}

// Perimeter and torsional rigidity at distance s below the head: linear in
// the first segment whose bottom is not above s (segment k spans from the
// previous segment's bottom to its own); the last segment's bottom values
// below the last segment.
void seg_at(const SoilState& ss, int p, int ns, double s, double& per, double& gj) {
    for (int k = 1; k <= ns; ++k) {
        const double zb = ss.SEGBOT(p, k);
        if (zb >= s) {
            const double za = k == 1 ? 0.0 : ss.SEGBOT(p, k - 1);
            const double f = (s - za) / (zb - za);
            per = ss.PERT(p, k) + f * (ss.PERB(p, k) - ss.PERT(p, k));
            gj = ss.GJT(p, k) + f * (ss.GJB(p, k) - ss.GJT(p, k));
            return;
        }
    }
    per = ss.PERB(p, ns);
    gj = ss.GJB(p, ns);
}

}  // namespace

void TRCURVE(RunContext& rc, int p, int pass, int c, int g, int& status, int& n, HeadVec& torque,
             HeadVec& rotation) {
    static const io::Format FG("(//'       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO'//)");
    static const io::Format FH1(
        "(///8X,'TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT',5X,'TIP  MOM.')");
    static const io::Format FH2("(9X,A3,'-',A3,11X,'RAD',14X,'RAD',9X,A3,'-',A3)");
    static const io::Format FH3("(E17.4,3E16.4)");

    Sink sink(rc.units);
    const SoilState& ss = rc.soil;
    const bool si = rc.inp.c.si_units();
    auto work = std::make_unique<AxWork>();
    AxWork& w = *work;
    AxGeom& geo = w.geo;
    AXGEOM(rc, g, p, geo);
    if (!AXGEOMOK(geo)) {
        status = kStatusTorqueConvergence;  // outside the limits the input reader enforces
        axgeom_refused(sink, "TR CURVE", c, g, p, geo);
        return;
    }
    const double r = geo.D / 2.0;

    // Layer-boundary curves, listed in pass 1 as torsional shear curves.
    const int nl = TZLAYERS(rc, sink, g, geo, LayerSeries::Torsional, true, w.c, status);
    if (status != 0) return;
    if (pass == 1) list_tq(rc, rc.units[kHeadCurves], c, w.c, nl, r);

    // Node curves (node 1 near zero); only they enter the head curve.
    TZNODES(rc, sink, g, geo, 1, w.c, status);
    if (status != 0) return;

    // Torsional rigidity: a segment without it makes the twist infinite.
    bool nogj = false;
    for (int k = 1; k <= geo.NS; ++k) {
        if (ss.GJT(p, k) <= sp(kMinTorsionalRigidity) || ss.GJB(p, k) <= sp(kMinTorsionalRigidity)) {
            for (int u : {kResults, kLog}) sink.unit(u).write(FG, {});
            nogj = true;
        }
    }
    if (nogj) {
        status = kStatusTorqueGJ;
        return;
    }

    tip_check(rc, sink, g, geo, pass == 2 ? geo.A : sp(1e-4f), status);
    if (status != 0) return;

    // Segments from the tip up (j = 2..N+1): middle, perimeter, rigidity,
    // and how the unit transfer is read there.
    const int N = geo.N;
    const double h = geo.h;
    const bool mono = NODEMONO(w.c, N + 1);
    for (int j = 2; j <= N + 1; ++j) {
        const double s = geo.L - (j - 1.5) * h;
        const double z = geo.xhead + geo.Lv - (j - 1.5) * geo.hv;
        double per = 0.0, gj = 0.0;
        seg_at(ss, p, geo.NS, s, per, gj);
        w.SPER(j - 1) = per;
        w.SAE(j - 1) = gj;
        w.SQ(j - 1) = (h / 4.0) / gj;
        int k = 0, kind = 0;
        double fr = 0.0;
        NODEPAIR(w.c, N + 1, z, N + 3 - j, mono, k, kind, fr);
        w.SK(j - 1) = k;
        w.SKIND(j - 1) = kind;
        w.SFR(j - 1) = fr;
    }

    static constexpr float kWt[NHEADPT] = {0.0001f, 0.001f, 0.005f, 0.01f, 0.05f,
                                           0.1f,    0.5f,   1.0f,   2.0f};
    HeadVec theta;
    for (int kk = 1; kk <= NHEADPT; ++kk) {
        const double wtip = si ? sp(kWt[kk - 1]) * sp(0.0254f) : sp(kWt[kk - 1]);
        theta(kk) = wtip / r;
        // the tip carries no torque; each segment's twist at its middle settles
        const bool settled = SEGWALK(w, r, 0.0, theta(kk));
        const double T = w.PN(N + 1), R = w.WN(N + 1);
        if (!settled || !std::isfinite(T) || !std::isfinite(R)) {
            status = kStatusTorqueConvergence;
            AXWARN(sink, "NO CONVERGENCE OF THE TWIST ALONG THE PILE, TR CURVE");
            return;
        }
        torque(kk) = T;
        rotation(kk) = R;
    }

    io::Unit& u20 = rc.units[kHeadCurves];
    const InputData& lab = rc.inp;
    u20.write(FH1, {});
    u20.write(FH2, {lab.ULFOR, lab.ULLEN3, lab.ULLEN3, lab.ULFOR});
    for (int kk = 1; kk <= NHEADPT; ++kk) {
        if (pass == 1)
            u20.write(FH3, {neg(torque(kk)), neg(rotation(kk)), neg(theta(kk)), neg(0.0)});
        else
            u20.write(FH3, {torque(kk), rotation(kk), theta(kk), 0.0});
    }
    n = NHEADPT;
}

void TRCURVES(RunContext& rc, int c, int& status) {
    WorkArrays& wk = rc.wk;
    const int g = wk.TRGRPW(c);
    const int p = wk.GPROP(g);
    int n = 0;
    HeadVec T, R;
    for (int dir = 1; dir <= 2; ++dir) {
        rc.units[kLog].flush();
        TRCURVE(rc, p, dir, c, g, status, n, T, R);
        if (status != 0) return;
        head_curve_branch(dir, c, n, T, R, wk.TRCNT, wk.TRTOR, wk.TRROT);
    }
}

}  // namespace tolve
