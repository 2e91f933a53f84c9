// The formation of the p-y laws from a node's soil values.
#include "soil/pycurves.h"

#include <cmath>
#include <limits>

namespace tolve::pyf {
namespace {

/// The soft-clay curve's resistances.
SoftClayCurve soft_clay_resistance(const SoftClaySoil& s, bool stat) {
    SoftClayCurve sc;
    const double coh = s.c, gam = s.gam, j = s.j, b = s.b, zeq = s.zeq;
    double np = coh > 0.0 ? 3.0 + gam * zeq / coh + j * zeq / b : 0.0;
    np = std::min(np, 9.0);
    sc.pu = np * coh * b;
    sc.y50 = 2.5 * s.e50 * b;
    // the transition depth (the width when it vanishes)
    const double xr = 6.0 * coh * b / (gam * b + j * coh);
    const double d = xr >= sp(1e-6f) ? xr : b;
    sc.pcy = sp(0.72f) * sc.pu;
    sc.pr = sc.pcy * zeq / d;
    sc.slope = (sc.pr - sc.pcy) / (15.0 * sc.y50 - 3.0 * sc.y50);
    sc.flat = d - zeq <= 0.0;
    sc.stat = stat;
    return sc;
}

}  // namespace

SoftClayLaw soft_clay(const SoftClaySoil& s, bool stat, double floor) {
    const SoftClayCurve cv = soft_clay_resistance(s, stat);
    const double ki = 0.5 * cv.pu * std::pow(cv.y50 / floor, sp(0.6666667f)) / cv.y50;
    return {cv, ki, floor};
}

ModifiedSoftClayLaw modified_soft_clay(const SoftClaySoil& s, bool stat, double kz) {
    return {soft_clay_resistance(s, stat), kz};
}

StiffClayLaw stiff_clay(const StiffClaySoil& s, bool cyclic, double ncyc, bool bounded, double kz,
                        double floor) {
    const double b = s.b, ca = s.ca;
    StiffClayLaw cv;
    cv.pu = std::min((s.gam * b + 0.5 * ca) * s.zeq + 3.0 * ca * b, 9.0 * s.c * b);
    cv.y50 = 2.5 * s.e50 * b;
    cv.yref = cyclic ? cv.y50 * (1.0 + sp(0.6f) * std::log10(ncyc)) : cv.y50;
    cv.cyc = cyclic;
    cv.bounded = bounded;
    cv.ki = bounded ? kz : 0.5 * cv.pu * std::pow(cv.y50 / floor, 0.75) / cv.y50;
    return cv;
}

double stiff_clay_water_pc(const StiffClaySoil& s) {
    const double pct = (2.0 * s.ca + s.gam * s.zeq) * s.b + sp(2.83f) * s.ca * s.zeq;
    const double pcd = 11.0 * s.c * s.b;
    return std::min(pct, pcd);
}

StiffClayWaterStatic stiff_clay_water_static(const StiffClaySoil& s, double as, double kz,
                                             double floor) {
    StiffClayWaterStatic cs;
    cs.pc = stiff_clay_water_pc(s);
    cs.y50 = s.e50 * s.b;
    cs.as = as;
    cs.ki = kz;
    cs.ps1 = 0.5 * cs.pc * std::sqrt(6.0 * as) - sp(0.411f) * cs.pc;
    cs.psr = cs.ps1 - sp(0.75f) * as * cs.pc;
    cs.floor = floor;
    return cs;
}

StiffClayWaterCyclic stiff_clay_water_cyclic(const StiffClaySoil& s, double as, double ac,
                                             double kz, double floor) {
    StiffClayWaterCyclic cv;
    cv.pc = stiff_clay_water_pc(s);
    cv.y50 = s.e50 * s.b;
    cv.ki = kz;
    cv.yp = sp(4.1f) * as * cv.y50;
    cv.pk = ac * cv.pc;
    cv.pc1 = sp(0.936f) * ac * cv.pc;
    cv.pcr = cv.pc1 - sp(0.102f) * cv.pc * cv.yp / cv.y50;
    cv.floor = floor;
    return cv;
}

namespace {

/// The lines of the sand family's curves: the initial line kz, the
/// deflections ym = b/60 and yu = 3b/80, the resistances pu and pym.
template <class T>
void sand_lines(T& cv, double kz, double b, double pu, double pym) {
    cv.ki = kz;
    cv.ym = b / 60.0;
    cv.yu = 3.0 * b / 80.0;
    cv.pu = pu;
    cv.pym = pym;
}

}  // namespace

SandLaw sand(double ps, double a, double bb, double kz, double b, double zeq) {
    SandLaw cv;
    sand_lines(cv, kz, b, a * ps, bb * ps);
    if (zeq > 0.0) {
        cv.m = (cv.pu - cv.pym) / (cv.yu - cv.ym);
        if (cv.pym > 0.0 && cv.ki > 0.0) {
            // n = pym / (m ym), kept as its inverse: m = 0 is the limit
            // of a flat parabola (n infinite).
            cv.rn = cv.m * cv.ym / cv.pym;
            cv.cc = cv.pym / std::pow(cv.ym, cv.rn);
            // With n = 1 the parabola is a line through the origin: the
            // curve is the smaller of the two lines (yk = 0).
            cv.yk = cv.rn == 1.0 ? 0.0 : std::pow(cv.cc / cv.ki, 1.0 / (1.0 - cv.rn));
        } else {
            // No resistance or no initial modulus: no parabola; the
            // initial line up to ym, then the straight line.
            cv.yk = cv.ym;
        }
    } else {
        cv.yk = 2.0 * b;
    }
    return cv;
}

ApiSandLaw api_sand(double apu, double kz, double zeq) {
    // A node without depth, resistance or modulus has no curve (zero
    // reaction; the hyperbolic tangent would read 0/0 there).
    const bool none = zeq < sp(1e-10f) || !(apu > 0.0) || !(kz > 0.0);
    return ApiSandLaw{apu, none ? 0.0 : apu / kz, kz, none};
}

void SiltShape::defaults(double* d) const {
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

namespace {

/// Shape and constants of a silt node with a positive equivalent depth.
void silt_form(SiltShape& cv) {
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

}  // namespace

SiltShape silt(double puf, double puc, double a, double kz, double b, double zeq) {
    SiltShape cv;
    sand_lines(cv, kz, b, a * puf, 1.5 * puf + puc);
    // A node without a positive equivalent depth has no curve of its own:
    // zero reaction.
    if (zeq > 0.0) silt_form(cv);
    return cv;
}

WeakRockLaw weak_rock(double pu, double ei, double yrm) {
    // End of the initial line.  Without a modulus the line is flat (no
    // resistance); without resistance it ends at the origin; a strain
    // factor of zero makes the power curve pu at once, which the line then
    // meets at pu / Ei.
    double ya;
    if (!(ei > 0.0))
        ya = std::numeric_limits<double>::infinity();
    else if (!(pu > 0.0))
        ya = 0.0;
    else if (!(yrm > 0.0))
        ya = pu / ei;
    else
        ya = std::pow(pu / (2.0 * std::pow(yrm, 0.25) * ei), 4.0 / 3.0);
    return WeakRockLaw{ya, ei, pu, yrm};
}

VuggyLimestoneLaw vuggy_limestone(double s, double b) {
    const double k1 = 2000.0 * s;
    const double y1 = sp(0.0004f) * b;
    const double p1 = k1 * y1;
    const double pu = b * s;
    // y2 = y1 + (pu - p1) / (100 s) = 0.0024 b whatever the strength;
    // without strength the geometric value is kept.
    const double y2 = s > 0.0 ? y1 + (pu - p1) / (100.0 * s) : y1 + 0.002 * b;
    return VuggyLimestoneLaw{k1, y1, y2, p1, s, pu};
}

ElasticLaw elastic(double k, double c, double b) { return ElasticLaw{k * b, c * b, c / k, c}; }

}  // namespace tolve::pyf
