/*
 * Tabulates ten-point curves of side transfer and tip resistance against pile movement, and reads
 * the tip curve back. TZSHAPE picks one of five side shapes from the installation kind and the
 * soil code, and fills row k of the tables from the code, peak transfer and friction angle, which
 * the caller must have stored in that row first. QWSHAPE does the same for the tip and can refuse
 * with a failure code; QWREAD then interpolates in the pair of vectors it filled. Movements are in
 * inches, or in metres when iunit is 2.
 */
#include "axial/axcurves.h"

#include <cmath>

#include "core/numeric.h"
#include "core/unit_factors.h"

namespace tolve {

namespace {

// Side shapes with movement as a fraction of the width: z/D, t/tmax.
constexpr float kDsclZ[NTZPT] = {0.f, 0.001f, 0.002f, 0.003f, 0.005f, 0.006f, 0.008f, 0.012f, 0.016f, 0.1f};
// This shape tops out at 0.955 of tmax and then softens, so the tabulated transfer stays below
// tmax.
constexpr float kDsclT[NTZPT] = {0.f, 0.51f, 0.72f, 0.90f, 0.925f, 0.945f, 0.955f, 0.925f, 0.90f, 0.835f};
constexpr float kDssdZ[NTZPT] = {0.f, 0.001f, 0.002f, 0.003f, 0.005f, 0.006f, 0.008f, 0.012f, 0.016f, 0.1f};
constexpr float kDssdT[NTZPT] = {0.f, 0.335f, 0.58f, 0.72f, 0.86f, 0.91f, 0.95f, 0.965f, 0.96f, 0.95f};
constexpr float kApiZ[NTZPT] = {0.f, 0.0016f, 0.0031f, 0.0057f, 0.008f, 0.01f, 0.02f, 0.03f, 0.05f, 0.1f};
// The full tmax is reached at 1 percent of the width, then 0.80 of it remains.
constexpr float kApiT[NTZPT] = {0.f, 0.30f, 0.50f, 0.75f, 0.90f, 1.00f, 0.80f, 0.80f, 0.80f, 0.80f};

// Driven piles in clay: fixed movements (in, m) and t/tmax.
constexpr float kClayZin[NTZPT] = {0.f, 0.01f, 0.02f, 0.04f, 0.06f, 0.08f, 0.12f, 0.16f, 0.5f, 10.0f};
// The inch table times 0.0254, entry by entry; a change to one must be made in the other.
constexpr float kClayZm[NTZPT] = {0.f,     0.000254f, 0.000508f, 0.001016f, 0.001524f,
                                  0.002032f, 0.003048f, 0.004064f, 0.0127f,   0.254f};
constexpr float kClayT[NTZPT] = {0.f, 0.18f, 0.38f, 0.79f, 0.97f, 1.0f, 0.97f, 0.93f, 0.93f, 0.93f};

// Driven piles in sand: movements in inches.
constexpr float kSandZin[NTZPT] = {0.f, 0.01f, 0.02f, 0.04f, 0.06f, 0.08f, 0.12f, 0.16f, 0.5f, 2.5f};

// Tip curves.
constexpr float kTipWin[NTZPT] = {0.f, 0.0001f, 0.005f, 0.01f, 0.05f, 0.1f, 0.2f, 0.4f, 0.8f, 5.0f};
constexpr float kTipDsW[NTZPT] = {0.f, 0.005f, 0.01f, 0.015f, 0.025f, 0.03f, 0.04f, 0.05f, 0.07f, 0.1f};
// The ratios pass 1 from 5 percent of the width onwards, so here Qmax is a reference value and not
// a ceiling.
constexpr float kTipDsSandQ[NTZPT] = {0.f, 0.175f, 0.345f, 0.485f, 0.65f, 0.73f, 0.88f, 1.015f, 1.195f, 1.46f};
constexpr float kTipDsClayQ[NTZPT] = {0.f, 0.395f, 0.56f, 0.70f, 0.865f, 0.90f, 0.95f, 0.97f, 0.98f, 0.99f};
constexpr float kTip5W[NTZPT] = {0.f, 0.002f, 0.013f, 0.042f, 0.073f, 0.1f, 0.12f, 0.15f, 0.18f, 0.2f};
constexpr float kTip5Q[NTZPT] = {0.f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

// Ratios become a curve by one multiplication each: with kApiZ and kApiT, D = 24 and tmax = 10,
// point 6 is Z = 0.24, T = 10 and point 10 is Z = 2.4, T = 8.
void scaled(int k, double D, const float* zr, const float* tr, AxCurves::Tab& T, AxCurves::Tab& Z,
            double tmax) {
    for (int i = 1; i <= NTZPT; ++i) {
        Z(k, i) = sp(zr[i - 1]) * D;
        T(k, i) = sp(tr[i - 1]) * tmax;
    }
}

}  // namespace

void TZDSCL(int k, double D, AxCurves::Tab& T, AxCurves::Tab& Z, const AxCurves::Vec& tmax) {
    scaled(k, D, kDsclZ, kDsclT, T, Z, tmax(k));
}

void TZDSSD(int k, double D, AxCurves::Tab& T, AxCurves::Tab& Z, const AxCurves::Vec& tmax) {
    scaled(k, D, kDssdZ, kDssdT, T, Z, tmax(k));
}

void TZAPICL(int k, double D, AxCurves::Tab& T, AxCurves::Tab& Z, const AxCurves::Vec& tmax) {
    scaled(k, D, kApiZ, kApiT, T, Z, tmax(k));
}

// The movements do not depend on the pile width, which is why no D is passed.
void TZCLAY(int k, AxCurves::Tab& T, AxCurves::Tab& Z, const AxCurves::Vec& tmax, int iunit) {
    const float* zr = iunit == 2 ? kClayZm : kClayZin;
    for (int i = 1; i <= NTZPT; ++i) {
        Z(k, i) = sp(zr[i - 1]);
        T(k, i) = sp(kClayT[i - 1]) * tmax(k);
    }
}

void TZSAND(int k, AxCurves::Tab& T, AxCurves::Tab& Z, AxCurves::Vec& tmax,
            const AxCurves::Vec& phi, int iunit) {
    // The raised value is written back to the caller's row. A tmax of zero would make z / tm zero
    // over zero at the first point.
    if (tmax(k) <= sp(1e-15f)) tmax(k) = sp(0.001f);
    // Initial stiffness, lb/ft^2 per inch of movement, by the friction angle.
    const double f = phi(k);
    // Slope of the rising stretches between the plateaus: at 30 degrees K = 6000 + 1333.3 * 2 =
    // 8666.6.
    const double s = sp(1333.3f);
    double K;
    if (f <= 28.0)
        K = 6000.0;
    else if (f <= 31.0)
        K = 6000.0 + s * (f - 28.0);
    else if (f <= 32.0)
        K = 10000.0;
    else if (f <= 34.0)
        K = 10000.0 + s * (f - 32.0);
    else if (f <= 35.0)
        K = 14000.0;
    else if (f <= 38.0)
        K = 14000.0 + s * (f - 35.0);
    else
        K = 18000.0;
    const double tm = tmax(k);
    for (int i = 1; i <= NTZPT; ++i) {
        const double z = sp(kSandZin[i - 1]);
        if (iunit == 2) {
            // K is per inch and per square foot, so the curve is evaluated with z in inches and tm
            // turned into psf; the result is divided back, and only the stored movement becomes
            // metres.
            const double psf = kPsfPerKpa;
            T(k, i) = (z / (z / (psf * tm) + 1.0 / K)) / psf;
            Z(k, i) = z * sp(0.0254f);
        } else {
            // A hyperbola with initial slope K / 144 (square feet to square inches) that
            // approaches tm without reaching it: K = 10000, tm = 10 and z = 2.5 give 2.5 / (0.25 +
            // 0.0144) = 9.46.
            T(k, i) = z / (z / tm + 144.0 / K);
            Z(k, i) = z;
        }
    }
}

// Codes not listed, 0 among them, fall to the default shape of their installation kind. The
// friction angle decides the shape only for code 5 with kinst 2.
void TZSHAPE(int k, int kinst, double D, int iunit, AxCurves& c) {
    const int code = c.CODE(k);
    enum { Clay, Sand, Api, Dscl, Dssd } shape;
    if (kinst == 2) {
        switch (code) {
            case 4:
            case 7:
            case 8: shape = Dssd; break;
            // user p-y layer: cohesionless when its friction angle exceeds
            // one degree (exactly one degree counts as cohesive)
            case 5: shape = c.PHI(k) > 1.0 ? Dssd : Dscl; break;
            default: shape = Dscl; break;
        }
    } else {
        switch (code) {
            case 4:
            case 7:
            case 8: shape = Sand; break;
            case 5:
            case 12: shape = Api; break;
            default: shape = Clay; break;
        }
    }
    switch (shape) {
        case Clay: TZCLAY(k, c.T, c.Z, c.TMAX, iunit); break;
        case Sand: TZSAND(k, c.T, c.Z, c.TMAX, c.PHI, iunit); break;
        case Api: TZAPICL(k, D, c.T, c.Z, c.TMAX); break;
        case Dscl: TZDSCL(k, D, c.T, c.Z, c.TMAX); break;
        case Dssd: TZDSSD(k, D, c.T, c.Z, c.TMAX); break;
    }
    c.NPT(k) = NTZPT;
}

// This grouping is separate from the one in TZSHAPE: codes 9 and 11 count as sand at the tip but
// take the default shape along the side.
bool TIPSAND(int code) {
    switch (code) {
        case 4:
        case 7:
        case 8:
        case 9:
        case 11:
        case 12: return true;
        default: return code > 14;
    }
}

TipFail QWSHAPE(int kinst, int code, double Qmax, double e50, double D, double Dt, double phitip,
                int iunit, TipVec& W, TipVec& Q) {
    const bool sand = TIPSAND(code);
    // Both checks come before anything is written, so on failure W and Q keep their old contents.
    // A zero e50 would otherwise divide zero by zero below.
    if (kinst != 2 && !sand && code != 5) {
        // driven pile, clay group: parabolic curve on the unit movement Dt e50
        if (std::fabs(e50) < sp(1e-14f)) return TipFail::E50;
        if (std::fabs(Qmax) < sp(1e-14f)) return TipFail::Capacity;
        const double w1 = Dt * e50;
        for (int i = 1; i <= 8; ++i) {
            W(i) = (i - 1) * w1;
            // Half of Qmax falls at 2 w1 (point 3) and 0.935 Qmax at 7 w1 (point 8). The parabola
            // reaches Qmax exactly at 8 w1, where point 9 continues it, and point 10 makes the
            // plateau.
            Q(i) = 0.5 * Qmax * std::sqrt(W(i) / (2.0 * Dt * e50));
        }
        W(9) = 8.0 * w1;
        Q(9) = Qmax;
        W(10) = 80.0 * w1;
        Q(10) = Qmax;
        return TipFail::None;
    }
    const float* wr;
    const float* qr;
    if (kinst == 2) {
        wr = kTipDsW;
        qr = sand ? kTipDsSandQ : kTipDsClayQ;
    } else if (!sand) {  // driven pile, code 5
        wr = kTip5W;
        qr = kTip5Q;
    } else {
        // driven pile, sand group: power curve through Qmax at 0.05 D, not capped
        const double n = phitip <= 31.0 ? 0.5 : (phitip <= 38.0 ? sp(0.333f) : 0.25);
        // With D = 20 in and n = 0.5, wref is 1 in, so the point at 0.8 in carries 0.894 Qmax and
        // the last, at 5 in, 2.24 Qmax. D must be in the same unit as W.
        const double wref = sp(0.05f) * D;
        W(1) = 0.0;
        Q(1) = 0.0;
        for (int i = 2; i <= NTZPT; ++i) {
            W(i) = iunit == 2 ? sp(kTipWin[i - 1]) * sp(0.0254f) : sp(kTipWin[i - 1]);
            Q(i) = Qmax * std::pow(W(i) / wref, n);
        }
        return TipFail::None;
    }
    for (int i = 1; i <= NTZPT; ++i) {
        W(i) = sp(wr[i - 1]) * D;
        Q(i) = sp(qr[i - 1]) * Qmax;
    }
    return TipFail::None;
}

// Finds the first point at or beyond w and interpolates from the one before. Past the table i
// stays at the last point, so the last segment is extended: a flat end holds its value, a rising
// one keeps growing.
double QWREAD(const TipVec& W, const TipVec& Q, double w) {
    int i = NTZPT;
    for (int j = 1; j <= NTZPT; ++j) {
        if (W(j) >= w) {
            i = j;
            break;
        }
    }
    // A movement at or below the first point, zero in the curves built here, mobilises no tip
    // resistance.
    if (i == 1) return 0.0;
    const double dw = W(i) - W(i - 1);
    // A degenerate last segment (a curve of zero width) has no slope to extend.
    if (!(dw > 0.0)) return Q(i);
    return Q(i - 1) + (w - W(i - 1)) * (Q(i) - Q(i - 1)) / dw;
}

}  // namespace tolve
