// Normalised load-transfer shapes: the ten-point side (t-z) shapes, the
// ten-point tip (q-w) shapes, which shape a curve point gets, and how a
// curve is read between and beyond its points.
//
// Every axial and torsional curve of the program is one of these shapes
// scaled by the ultimate value at its point (unit side friction tmax for a
// side curve, tip capacity Qmax for a tip curve) and, for most shapes, by
// the pile width.
#pragma once

#include "core/array.h"
#include "frame/extents.h"

namespace tolve {

inline constexpr int MXCRV = 212;  // curves in one curve store (3 x 40 layer curves + 2, 201 nodes)
inline constexpr int NTZPT = 10;   // points of every side curve and of the tip curve

/// Curve store: T(k, i) and Z(k, i) are point i of curve k (the points of one
/// curve lie together), with the per-curve tables of the builders.
struct AxCurves {
    using Tab = Fixed<double, MXCRV, MXCPT>;
    using Vec = Fixed<double, MXCRV>;
    using IVec = Fixed<int, MXCRV>;
    Tab T;      // unit load transfer (force per length squared)
    Tab Z;      // movement (length)
    Vec TMAX;   // ultimate unit side friction of the curve
    Vec PHI;    // friction angle of the curve, degrees
    Vec CDEP;   // X coordinate of the curve point
    IVec NPT;   // point count (10)
    IVec CODE;  // soil-type code of the curve point
};

/// Ten-point tip curve (W(i), Q(i)), i = 1..10: tip movement and tip load.
using TipVec = Fixed<double, NTZPT>;

// ---- side shapes (write points 1..10 of curve k)

/// Drilled shaft in cohesive soil and rock; movements scale with D.
void TZDSCL(int k, double D, AxCurves::Tab& T, AxCurves::Tab& Z, const AxCurves::Vec& tmax);
/// Drilled shaft in cohesionless soil; movements scale with D.
void TZDSSD(int k, double D, AxCurves::Tab& T, AxCurves::Tab& Z, const AxCurves::Vec& tmax);
/// Clay shape with peak at 0.01 D and residual 0.8; movements scale with D.
void TZAPICL(int k, double D, AxCurves::Tab& T, AxCurves::Tab& Z, const AxCurves::Vec& tmax);
/// Hyperbolic curve of driven piles in sand and silt (fixed movements).
/// A tmax of 1e-15 or less is replaced by 0.001, also in the caller's table.
void TZSAND(int k, AxCurves::Tab& T, AxCurves::Tab& Z, AxCurves::Vec& tmax,
            const AxCurves::Vec& phi, int iunit);
/// Driven piles in clay and rock (fixed movements).
void TZCLAY(int k, AxCurves::Tab& T, AxCurves::Tab& Z, const AxCurves::Vec& tmax, int iunit);

/// Builds curve k with the shape that its soil-type code CODE(k) and the
/// installation type (1 driven, 2 drilled shaft) select, scaled by TMAX(k)
/// (and PHI(k) for the sand shape) and the head width D; sets NPT(k) = 10.
/// Codes outside 1..14 get the shape of codes 1 to 3.
void TZSHAPE(int k, int kinst, double D, int iunit, AxCurves& c);

/// Reads side curve k at movement z: linear between points, flat beyond the
/// last point, the first point's value before the first point.
inline double TZREAD(const AxCurves& c, int k, double z) {
    const int n = c.NPT(k);
    if (n < 1) return 0.0;  // a curve never built carries nothing
    for (int j = 1; j <= n; ++j) {
        if (c.Z(k, j) > z) {
            if (j == 1) return c.T(k, 1);
            const double z0 = c.Z(k, j - 1), t0 = c.T(k, j - 1);
            return t0 + (z - z0) * (c.T(k, j) - t0) / (c.Z(k, j) - z0);
        }
    }
    return c.T(k, n);
}

// ---- tip shapes

/// Outcome of a tip-curve build.
enum class TipFail { None, E50, Capacity };

/// True when the tip code falls in the sand group of the tip shapes
/// (4, 7, 8, 9, 11, 12 and above 14); the rest is the clay group.
bool TIPSAND(int code);

/// Fills the tip curve W, Q for the installation type and tip code.
/// Qmax is the tip capacity, e50 the tip strain, D the head width, Dt the
/// tip width, phitip the tip node's friction angle in degrees (sand power
/// curve).  A driven pile whose tip is in the clay group (other than code 5)
/// needs |e50| and |Qmax| of at least 1e-14; otherwise the curve is not
/// built and the failure is returned.
TipFail QWSHAPE(int kinst, int code, double Qmax, double e50, double D, double Dt, double phitip,
                int iunit, TipVec& W, TipVec& Q);

/// Reads the tip curve at movement w: linear between points, extended along
/// the last segment beyond the last point, 0 at or before the first point.
double QWREAD(const TipVec& W, const TipVec& Q, double w);

}  // namespace tolve
