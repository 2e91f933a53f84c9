/*
 * Turns a pile at a group's head into lengths, widths and X coordinates, then works out unit side
 * friction at a point and bearing capacity at the tip. For both strengths a profile value comes
 * first; one below 1e-10 gives way to a rule chosen by soil-type code and installation type.
 * AXGEOM has to run before the friction and tip rules, which read the geometry it fills. The soil
 * lookups share one status word, and the first to leave it nonzero ends the routine with its
 * outputs incomplete.
 */
#include "axial/axsoil.h"

#include <cmath>

#include "core/numeric.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/soilprop.h"

namespace tolve {

// Keeps a step along the pile and a vertical one: with batter adjustment on, L = 60, a batter
// cosine of 0.8 and N = 30 give h = 2 and hv = 1.6. N = 0 gives zero steps instead of a division
// by zero.
void AXGEOM(const RunContext& rc, int g, int p, AxGeom& geo) {
    const SoilState& s = rc.soil;
    geo.kinst = s.INSTYP(p);
    geo.N = s.INCCNT(p);
    geo.NS = s.SEGCNT(p);
    geo.L = s.TYPLEN(p);
    geo.Lv = rc.inp.c.batter_depth() ? geo.L * std::cos(rc.wk.GBATR(g)) : geo.L;
    geo.h = geo.N > 0 ? geo.L / geo.N : 0.0;
    geo.hv = geo.N > 0 ? geo.Lv / geo.N : 0.0;
    const int ns = geo.NS >= 1 && geo.NS <= MXSEG ? geo.NS : 1;  // AXGEOMOK refuses the others
    geo.D = s.DIAT(p, 1);
    geo.Dt = s.DIAT(p, ns);
    geo.A = s.AREAB(p, ns);
    geo.xhead = rc.wk.GHEAD(g);
    geo.xgrnd = rc.wk.GHEAD(g) + rc.wk.GGRND(g);
}

void axgeom_refused(Sink& sink, const char* curve, int r, int g, int p, const AxGeom& geo) {
    static const io::Format F(
        "(/5X,'**** FATAL ERROR ****'/5X,A,I5,', PILE GROUP',I5,', PILE PROPERTY',I5,':',I7,' INCREMENTS AND',"
        "I7,' SECTION SEGMENTS'/5X,'THE CURVE NEEDS 1 TO 200 INCREMENTS AND 1 TO 20 SEGMENTS')");
    sink.unit(kLog).write(F, {curve, r, g, p, geo.N, geo.NS});
}

void TZFRIC(const RunContext& rc, Sink& sink, int g, const AxGeom& geo, double x, double x1,
            int& code, double& tmax, double& phi, int& status) {
    const bool si = rc.inp.c.si_units();
    double P = x - rc.wk.GHEAD(g) - rc.wk.GGRND(g);
    tmax = 0.0;
    phi = 0.0;
    if (P < 0.0) code = 0;
    if (code == 0) return;

    tmax = SOILFMAX(rc, sink, x, status);
    if (status != 0) return;

    const double tiny = sp(1e-10f);
    if (geo.kinst == 1 && tmax < tiny) {
        const double gam = GAMAVG(rc, sink, x, status);
        if (status != 0) return;
        const double fr = SOILPHI(rc, sink, x, status);
        if (status != 0) return;
        // A point on the ground line has no depth, so a substitute enters the overburden P * gam
        // given to adhesion_factor and the sand terms below.
        if (P < tiny) P = ground_line_depth(si);
        const double c = SOILC(rc, sink, x, status);
        if (status != 0) return;
        const double alpha = adhesion_factor(c, P * gam, si);
        const double ang = fr - sp(0.087f);
        switch (code) {
            case 4:
            case 8:
                if (rc.inp.c.batter_depth()) {
                    const double b = rc.wk.GBATR(g);
                    // At b = 0 the bracket is 0.8, as without batter; b = 0.1 raises it to 0.796 +
                    // 0.100 = 0.896.
                    tmax = gam * P * std::tan(ang) * (sp(0.8f) * std::cos(b) + std::sin(b));
                } else {
                    tmax = sp(0.8f) * gam * P * std::tan(ang);
                }
                break;
            case 6:
            case 9: tmax = sp(0.1f) * c; break;
            case 7: tmax = sp(0.8f) * gam * P * std::tan(ang) + alpha * c; break;
            case 5:
            case 12: break;
            default:
                if (clay_codes(code))
                    tmax = alpha * c;
                break;
        }
    } else if (geo.kinst == 2 && tmax < tiny) {
        double gam = 0.0, B = 0.0;
        if (code == 4 || code == 7 || code == 8) {
            gam = GAMAVG(rc, sink, x, status);
            if (status != 0) return;
            // The depth factor works in feet in either unit system. The floor keeps the square
            // root real when x lies above x1. At 240 inches, z = 20 and B = 1.5 - 0.135 * 4.472 =
            // 0.896; at 100 feet, 0.15 is raised to 0.25.
            double z = si ? (x - x1) / sp(0.3048f) : (x - x1) / 12.0;
            if (z < sp(1e-7f)) z = sp(1e-7f);
            B = sp(1.5f) - sp(0.135f) * std::sqrt(z);
            if (B < 0.25) B = 0.25;
            if (B > sp(1.2f)) B = sp(1.2f);
        }
        double c = 0.0;
        // Codes 4, 5, 8 and 12 use no cohesion and skip the lookup, so its failure cannot stop
        // them.
        if (code != 4 && code != 8 && code != 5 && code != 12) {
            c = SOILC(rc, sink, x, status);
            if (status != 0) return;
        }
        switch (code) {
            case 4:
            case 8: tmax = gam * P * B; break;
            case 6:
            case 9: tmax = sp(0.1f) * c; break;
            case 7: tmax = sp(0.55f) * c + gam * P * B; break;
            case 5:
            case 12: break;
            default:
                if (clay_codes(code))
                    tmax = sp(0.55f) * c;
                break;
        }
    }

    // Looked up even when the profile supplied tmax, and returned in degrees, whereas AxTip.phi
    // stays in radians.
    phi = SOILBPHI(rc, sink, x, status) * 180.0 / sp(3.1416f);
}

int TIPLAYER(const RunContext& rc, double xt) { return SOILLAYER(rc, xt); }

int TIPCODE(const RunContext& rc, double xt) {
    const int l = TIPLAYER(rc, xt);
    return l >= 1 ? rc.soil.SLTYPE(l) : 0;
}

void QWCAP(const RunContext& rc, Sink& sink, int g, const AxGeom& geo, double area, AxTip& tip,
           int& status) {
    const int iunit = rc.inp.c.IUNIT;
    const bool si = rc.inp.c.si_units();
    tip.xt = geo.xhead + geo.Lv;
    const double xt = tip.xt;
    int code = TIPCODE(rc, xt);
    tip.code = code;
    double e50 = SOILE50(rc, xt);
    const double c = SOILC(rc, sink, xt, status);
    if (status != 0) return;
    // The default goes by the layer's own code, before the cohesive-tip rule can change it.
    if (e50 <= 0.0) E50SOIL(c, e50, code, iunit);
    tip.e50 = e50;
    tip.c = c;
    double qmax = SOILQMAX(rc, sink, xt, status) * area;
    if (status != 0) return;
    const double phi = SOILPHI(rc, sink, xt, status);
    if (status != 0) return;
    tip.phi = phi;
    // Code 3 sends a cohesive tip to the 9 * c * area fallback, whatever its layer's code.
    if (cohesive_tip(c, phi)) code = 3;

    const double tiny = sp(1e-10f);
    const double cap9 = 9.0 * c * area;
    if (code < 4 || code == 10 || code == 13 || code == 14) {
        if (qmax < tiny) qmax = cap9;
    } else if (code == 4 || code == 7 || code == 8) {
        const double nq = tip_bearing_nq(phi);
        const double gam = GAMAVG(rc, sink, xt, status);
        if (status != 0) return;
        if (qmax < tiny) {
            if (geo.kinst == 1) {
                qmax = nq * gam * (geo.Lv - rc.wk.GGRND(g)) * area;
            } else if (phi < sp(0.5236f)) {
                // Drilled shafts take stepped values instead of nq, with limits at 30 and 36
                // degrees in radians. This lowest step is a force as it stands; the other two are
                // multiplied by the area.
                qmax = sp(0.1f);
            } else if (phi < sp(0.628f)) {
                qmax = area * (si ? 1530.0 : sp(222.2f));
            } else {
                qmax = area * (si ? 3830.0 : sp(555.56f));
            }
            if (code == 7) qmax += cap9;
        }
    } else if (code == 5 || code == 6 || code == 9 || code == 11) {
        if (qmax < tiny) qmax = cap9;
    }
    tip.code = code;
    tip.qmax = qmax;
}

void AXWARN(Sink& sink, const char* text) {
    static const io::Format F1("(/29X,'**** WARNING ****'/5X,A)");
    for (int u : {kResults, kLog}) sink.unit(u).write(F1, {text});
}

}  // namespace tolve
