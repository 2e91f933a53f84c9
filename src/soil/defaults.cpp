// Default soil parameters.
#include "soil/defaults.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/numeric.h"
#include "core/unit_factors.h"
#include "soil/soilprop.h"

namespace tolve {
namespace {

/// Band 1..4 of c against the band unit cb: below cb, below 2 cb, below 4 cb, above.
inline int band4(double c, double cb) {
    // A value equal to a limit belongs to the band above it: c = cb gives 2, c = 4 cb gives 4. The
    // tables indexed by the result have an unused entry 0.
    if (c < cb) return 1;
    if (c < 2.0 * cb) return 2;
    if (c < 4.0 * cb) return 3;
    return 4;
}

inline double cb500(int iunit) { return iunit == 1 ? sp(3.4722223f) : sp(23.940130f); }
inline double cb1000(int iunit) { return iunit == 1 ? sp(6.9444447f) : sp(47.880260f); }

// Stiffness by band4 result, static and cyclic, for unit system 1 and then 2. The cyclic values
// are 0.4 of the static ones.
const double kStatic1[5] = {0, 250, 500, 1000, 2000};
const double kCyclic1[5] = {0, 100, 200, 400, 800};
const double kStatic2[5] = {0, sp(67861.78125f), sp(135723.5625f), sp(271447.125f), sp(542894.25f)};
const double kCyclic2[5] = {0, sp(27144.7109375f), sp(54289.421875f), sp(108578.84375f),
                            sp(217157.6875f)};

}  // namespace

// Piecewise linear in the friction angle, which comes in radians, and constant below 20 and above
// 40 degrees. The pieces meet at their ends. For 32.5 degrees: 20 + 20 * 2.5 / 5 = 30.
double tip_bearing_nq(double phi) {
    const double pd = sp(57.296f) * phi;
    double nq;
    if (pd <= 20.0)
        nq = 8.0;
    else if (pd <= 25.0)
        nq = 8.0 + 4.0 * (pd - 20.0) / 5.0;
    else if (pd <= 30.0)
        nq = 12.0 + 8.0 * (pd - 25.0) / 5.0;
    else if (pd <= 35.0)
        nq = 20.0 + 20.0 * (pd - 30.0) / 5.0;
    else if (pd <= 40.0)
        nq = 40.0 + 10.0 * (pd - 35.0) / 5.0;
    else
        nq = 50.0;
    return nq;
}

// Steps down as c grows. The third limit is 8 cb, not 4 cb, so band4 does not fit here. An unknown
// unit system still gets a value, unlike in E50STCL, which leaves e50 as it was.
void E50DEF(double c, double& e50, int iunit) {
    if (iunit != 1 && iunit != 2) {
        e50 = sp(0.001f);
        return;
    }
    const double cb = cb500(iunit);
    if (c < cb)
        e50 = sp(0.02f);
    else if (c < 2.0 * cb)
        e50 = sp(0.01f);
    else if (c < 8.0 * cb)
        e50 = sp(0.005f);
    else
        e50 = sp(0.004f);
}

void E50STCL(double c, double& e50, int iunit) {
    if (iunit != 1 && iunit != 2) return;
    static constexpr float v[5] = {0, 0.011f, 0.007f, 0.005f, 0.004f};
    e50 = sp(v[band4(c, cb1000(iunit))]);
}

// Leaves k unchanged for an unknown unit system, so the caller's starting value survives.
void KSTCL(double c, double& k, int iunit, bool stat) {
    if (iunit != 1 && iunit != 2) return;
    const int b = band4(c, cb1000(iunit));
    if (iunit == 1)
        k = stat ? kStatic1[b] : kCyclic1[b];
    else
        k = stat ? kStatic2[b] : kCyclic2[b];
}

// A code in neither list leaves e50 as the caller set it.
void E50SOIL(double c, double& e50, int code, int iunit) {
    if (code == 1 || code == 7 || code == 13 || code == 14)
        E50DEF(c, e50, iunit);
    else if (code == 2 || code == 3 || code == 10)
        E50STCL(c, e50, iunit);
}

double dry_unit_weight(int iunit) {
    return iunit == 1 ? sp(0.045f) : sp(0.045f) * kKnM3PerLbIn3;
}

double adhesion_factor(double c, double sv, bool si) {
    // Zero overburden would divide by zero, so the ratio becomes infinite for a positive c and 0
    // otherwise. The floor on the next line then keeps the square root from being a zero divisor.
    double psi = sv > 0.0 ? c / sv : (c > 0.0 ? std::numeric_limits<double>::infinity() : 0.0);
    psi = std::max(sp(1e-10f), psi);
    // Both forms give 0.5 at psi = 1. For psi = 16 the factor is 0.5 / 2 = 0.25, but a c below
    // clim (3.47 without SI units) raises any factor under 0.5 to 1.
    const double alpha = psi > 1.0 ? 0.5 / std::pow(psi, 0.25) : 0.5 / std::sqrt(psi);
    const double clim = si ? sp(3.47f) * kKpaPerPsi : sp(3.47f);
    return alpha < 0.5 && c < clim ? 1.0 : alpha;
}

// phi is in radians, and the fits work in degrees. They yield the value for unit system 1, which
// the last line scales for system 2.
void KAPISD(double phi, double gam, double& k, int iunit) {
    if (iunit != 1 && iunit != 2) return;
    const double phid = phi * 180.0 / std::numbers::pi;
    const bool dry = gam > dry_unit_weight(iunit);
    double v;
    // Linear from zero up to the angle where the fits below start, so k does not jump there.
    if (phid < sp(27.6423f)) {
        v = (dry ? sp(10.206787f) : sp(10.206726f)) * phid / sp(27.6423f);
    } else if (phid <= 45.0) {
        if (dry)
            v = (sp(0.4168f) * phid - sp(8.1254f)) * phid - sp(83.664f);
        else
            v = ((sp(0.0166f) * phid - sp(1.55262f)) * phid + sp(58.42955f)) * phid - sp(769.18353f);
    } else {
        // Above 45 degrees k is constant and already in the units of iunit, so the return skips
        // the scaling. The dry fit gives the same 394.71 at 45 degrees.
        if (iunit == 1)
            k = dry ? sp(394.71298f) : sp(228.76556f);
        else
            k = dry ? sp(107143.71f) : sp(62097.758f);
        return;
    }
    k = iunit == 1 ? v : sp(271.44714f) * v;
}

// Sum of a cohesion part by band4 and a friction part by angle class. In unit system 1, static,
// with c = 10, 33 degrees and dry soil, band 2 gives 500 and class 2 gives 90, so k = 590.
void KCPHI(double gam, double c, double phi, double& k, int iunit, bool stat) {
    if (iunit != 1 && iunit != 2) return;
    static constexpr float kc[2][2][5] = {
        {{0, 100, 200, 400, 800}, {0, 250, 500, 1000, 2000}},
        {{0, 27144.711f, 54289.422f, 108578.84f, 217157.69f},
         {0, 67861.781f, 135723.56f, 271447.13f, 542894.25f}}};
    static constexpr float kf[2][2][4] = {
        {{0, 20, 60, 125}, {0, 25, 90, 225}},
        {{0, 5428.9399f, 16286.830f, 33930.898f}, {0, 6786.1802f, 24430.240f, 61075.602f}}};
    const int u = iunit - 1;
    k = sp(kc[u][stat ? 1 : 0][band4(c, cb1000(iunit))]);
    const double phid = phi * 180.0 / std::numbers::pi;
    const int fc = phid <= 30.0 ? 1 : (phid <= 36.0 ? 2 : 3);
    const bool dry = gam > dry_unit_weight(iunit);
    k = k + sp(kf[u][dry ? 1 : 0][fc]);
}

void E50DEFIN(double c, double e50in, double& e50, int iunit, int code, int& est) {
    // Set before the test so that a code without a default rule returns the input value; est is 1
    // even then.
    e50 = e50in;
    if (e50in > 0.0) {
        est = 0;
        return;
    }
    est = 1;
    E50SOIL(c, e50, code, iunit);
}

void KDEFIN(double c, double phi, double gam, double kin, double& kst, double& kcy, int iunit,
            int code, int& est, int& two) {
    // Both results start as the input, and a positive input is used for static and cyclic alike.
    kst = kin;
    kcy = kin;
    est = 0;
    two = 0;
    if (kin > 0.0) return;
    est = 1;
    if (code == 2 || code == 10 || code == 14) {
        KSTCL(c, kst, iunit, true);
        KSTCL(c, kcy, iunit, false);
        two = 1;
    } else if (code == 4 || code == 8) {
        // One default for both loadings: it goes to kst alone, kcy keeps the input, and two stays
        // 0 to tell the caller.
        KAPISD(phi, gam, kst, iunit);
    } else if (code == 7) {
        KCPHI(gam, c, phi, kst, iunit, true);
        KCPHI(gam, c, phi, kcy, iunit, false);
        two = 1;
    }
}

double ground_line_depth(bool si) { return si ? kMetrePerInch : 1.0; }

// Estimates the side and tip resistances at one end of layer L where the input has none. sflag and
// tflag tell which pair was estimated. A failing GAMAVG returns at once through status, with a
// flag possibly set already and its values still zero.
void FSLAYER(const RunContext& rc, Sink& sink, int L, bool bottom, int& sflag, double& fsdrv,
             double& fsdrl, int& tflag, double& qdrv, double& qdrl, int& status) {
    sflag = 0;
    tflag = 0;
    fsdrv = fsdrl = qdrv = qdrl = 0.0;
    const SoilState& s = rc.soil;
    const bool si = rc.inp.c.si_units();
    const int code = s.SLTYPE(L);
    // Each layer has two entries, top then bottom: layer 3 uses 5 and 6.
    const int i = bottom ? 2 * L : 2 * L - 1;
    const double x = bottom ? s.SLBOT(L) : s.SLTOP(L);
    // The layer's own values at its end, which the curves within the layer
    // reach there; where two layers meet, the lookups by depth answer with
    // the layer below (or, for the friction angle, the mean of the two).
    const double c = s.SLC(i);
    const double phi = s.SLPHI(i);
    double p = x - s.SLTOP(1);
    double gam = 0.0;
    bool have_gam = false;

    if (s.SLFS(i) < sp(1e-10f)) {
        sflag = 1;
        gam = GAMAVG(rc, sink, x, status);
        if (status) return;
        have_gam = true;
        // At the ground line the depth would be zero and so would the overburden; one inch stands
        // in for it. The changed p also serves the tip rule below.
        if (p < sp(1e-10f)) p = ground_line_depth(si);
        const double alpha = adhesion_factor(c, p * gam, si);
        const double sandf = sp(0.8f) * gam * p * std::tan(phi - sp(0.087f));
        // Depth in feet for the factor that follows. At 25 ft it is 1.5 - 0.135 * 5 = 0.825; at
        // 100 ft the formula gives 0.15 and the clamp raises it to 0.25.
        const double z = std::max(sp(1e-7f), si ? p / sp(0.3048f) : p / 12.0);
        const double bfac = std::clamp(1.5 - sp(0.135f) * std::sqrt(z), 0.25, sp(1.2f));
        if (clay_codes(code)) {
            fsdrv = alpha * c;
            fsdrl = sp(0.55f) * c;
        } else if (code == 6 || code == 9) {
            fsdrv = sp(0.1f) * c;
            fsdrl = sp(0.1f) * c;
        } else if (code == 4 || code == 8) {
            fsdrv = sandf;
            fsdrl = bfac * gam * p;
        } else if (code == 7) {
            // Code 7 has both cohesion and friction, so it adds the clay and the sand terms.
            fsdrv = sandf + alpha * c;
            fsdrl = sp(0.55f) * c + bfac * gam * p;
        }
    }

    // A given tip value ends the work here, with tflag 0 and zero tip results.
    if (s.SLQT(i) >= sp(1e-10f)) return;
    tflag = 1;
    int kind = code;
    // Changes the rule for the tip alone; the side values above were chosen by the layer's own
    // code.
    if (cohesive_tip(c, phi)) kind = 3;
    if (clay_codes(kind) || kind == 5 || kind == 6 || kind == 9) {
        qdrv = 9.0 * c;
        qdrl = 9.0 * c;
    } else if (kind == 4 || kind == 7 || kind == 8) {
        // The overburden of the sand rule, also when the side value was given.
        if (!have_gam) {
            // Needed when the side value was given, since the average unit weight has not been
            // found yet. Otherwise gam and p from the side branch are used again.
            gam = GAMAVG(rc, sink, x, status);
            if (status) return;
            if (p < sp(1e-10f)) p = ground_line_depth(si);
        }
        qdrv = tip_bearing_nq(phi) * gam * p;
        // The limits are in radians, about 30 and 36 degrees. qdrl is a step by angle and, unlike
        // qdrv, does not grow with depth.
        if (phi < sp(0.5236f))
            qdrl = sp(0.1f);
        else if (phi < sp(0.628f))
            qdrl = si ? 1530.0 : sp(222.2f);
        else
            qdrl = si ? 3830.0 : sp(555.56f);
        if (kind == 7) {
            qdrv += 9.0 * c;
            qdrl += 9.0 * c;
        }
    }
}

}  // namespace tolve
