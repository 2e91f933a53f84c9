// The p-y laws of the lateral soil criteria, apart from the walk over a
// pile's nodes.
//
// Each law is a plain value type: its parameters, a pure function forming
// it from a node's soil values, and at(y), the soil reaction per unit
// length of pile at the size y >= 0 of the deflection relative to the
// soil, with initial(), the modulus the point loop takes below its floor
// deflection.  A law knows nothing of the run: forces and lengths are the
// run's internal units (F, L), so a reaction p is F/L, a deflection L, a
// modulus F/L^2, a subgrade modulus k F/L^3, a unit weight F/L^3 and a
// cohesion F/L^2.  The laws are kept between evaluations as the node
// constants of a layer (at most nine words, trivially copyable).
#pragma once

#include <algorithm>
#include <cmath>

#include "core/numeric.h"

namespace tolve::pyf {

// ---- soft clay, soft clay with a user J, modified soft clay

/// What a soft-clay law is formed from at one node.
struct SoftClaySoil {
    double c = 0;    // cohesion, F/L^2
    double gam = 0;  // average effective unit weight above the node, F/L^3
    double e50 = 0;  // strain at half the maximum stress
    double j = 0;    // the J factor of the ultimate resistance (0.5 for soft clay)
    double b = 0;    // width, L
    double zeq = 0;  // (equivalent) depth below the ground line, L
};

/// The cube-root soft-clay curve p = 0.5 pu (y / y50)^(1/3), reaching pu at
/// 8 y50 under static loading; under cyclic loading cut at 0.72 pu from
/// 3 y50 on and, above the transition depth, falling linearly to a residual
/// value at 15 y50.  The two laws below differ only in their initial line.
struct SoftClayCurve {
    double pu = 0;     // ultimate resistance, F/L
    double y50 = 0;    // deflection at half the ultimate resistance, L
    double pcy = 0;    // cyclic plateau, 0.72 pu, F/L
    double pr = 0;     // cyclic residual from 15 y50 on, F/L
    double slope = 0;  // of the cyclic falling line, F/L^2
    bool stat = true;   // static loading
    bool flat = false;  // cyclic at or below the transition depth: no falling line

    double cube(double y) const { return 0.5 * pu * std::pow(y / y50, sp(0.3333333f)); }
    double curve(double y) const {
        if (y <= 3.0 * y50) return cube(y);
        if (stat) return y <= 8.0 * y50 ? cube(y) : pu;
        if (flat) return pcy;
        if (y > 15.0 * y50) return pr;
        return pcy + slope * (y - 3.0 * y50);
    }
};

/// Soft clay (and soft clay with a user J): below its floor deflection the
/// initial line ki y holds, the curve's own secant there.
struct SoftClayLaw : SoftClayCurve {
    double ki = 0;     // initial modulus, F/L^2
    double floor = 0;  // floor deflection, L

    double at(double y) const { return y < floor ? y * ki : curve(y); }
    double initial() const { return ki; }
};

/// Modified soft clay: the initial line k z y bounds the curve everywhere.
/// A type of its own, so that each law's point loop tests no form word.
struct ModifiedSoftClayLaw : SoftClayCurve {
    double ki = 0;  // initial modulus k z, F/L^2

    double at(double y) const { return std::min(curve(y), ki * y); }
    double initial() const { return ki; }
};

/// The soft-clay law of soil s under static (stat) or cyclic loading, its
/// initial line the secant of the cube-root curve at the floor deflection.
SoftClayLaw soft_clay(const SoftClaySoil& s, bool stat, double floor);
/// The modified soft-clay law: the initial line of modulus kz bounds it.
ModifiedSoftClayLaw modified_soft_clay(const SoftClaySoil& s, bool stat, double kz);

// ---- stiff clay without free water

/// What a stiff-clay law is formed from at one node.
struct StiffClaySoil {
    double c = 0;    // cohesion at the node, F/L^2
    double ca = 0;   // average cohesion above the node, F/L^2
    double gam = 0;  // average effective unit weight above the node, F/L^3
    double e50 = 0;  // strain at half the maximum stress
    double b = 0;    // width, L
    double zeq = 0;  // (equivalent) depth below the ground line, L
};

/// The quarter-power curve p = 0.5 pu (y / y50)^(1/4), reaching pu at
/// 16 y50 under static loading; under cyclic loading y50 is stretched by
/// the number of load cycles N to y50 (1 + 0.6 log10 N).  With an initial
/// modulus the line k z y bounds the curve from above.
struct StiffClayLaw {
    double pu = 0;    // ultimate resistance, F/L
    double y50 = 0;   // deflection at half the ultimate resistance, L
    double yref = 0;  // y50 of the cyclic curve, L
    double ki = 0;    // initial modulus, F/L^2
    bool cyc = false;      // cyclic loading
    bool bounded = false;  // the initial line bounds the curve

    double q(double y) const {
        if (cyc) return std::min(pu, 0.5 * pu * std::pow(y / yref, 0.25));
        return y <= 16.0 * y50 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu;
    }
    double at(double y) const { return bounded ? std::min(q(y), ki * y) : q(y); }
    double initial() const { return ki; }
};

/// The stiff-clay law of soil s (ncyc load cycles, at least one, under
/// cyclic loading); its initial modulus is kz when bounded, else the
/// secant of the static curve at the floor deflection.
StiffClayLaw stiff_clay(const StiffClaySoil& s, bool cyclic, double ncyc, bool bounded, double kz,
                        double floor);

// ---- stiff clay with free water

/// The static curve of stiff clay with free water: a square-root parabola,
/// softened beyond As y50, then a falling line to a residual from
/// 18 As y50 on; bounded by the initial line k z y, which alone holds below
/// the floor deflection.  (The small step at 6 As y50 belongs to the
/// criterion.)
struct StiffClayWaterStatic {
    double pc = 0;     // ultimate resistance, F/L
    double y50 = 0;    // e50 b, L
    double as = 0;     // the static coefficient As
    double ki = 0;     // initial modulus k z, F/L^2
    double ps1 = 0;    // start of the falling line, F/L
    double psr = 0;    // residual, F/L
    double floor = 0;  // floor deflection, L

    double q(double y) const {
        const double ay = as * y50;
        const double para = 0.5 * pc * std::sqrt(y / y50);
        if (y <= ay) return para;
        if (y <= 6.0 * ay) return para - sp(0.055f) * pc * std::pow(y / ay - 1.0, 1.25);
        if (y <= 18.0 * ay) return ps1 - sp(0.0625f) * pc * (y - 6.0 * ay) / y50;
        return psr;
    }
    double at(double y) const { return y < floor ? ki * y : std::min(q(y), ki * y); }
    double initial() const { return ki; }
};

/// The cyclic curve of stiff clay with free water (any loading but
/// static): a 2.5-power hump of height Ac pc peaking at 0.45 yp, then a
/// falling line to a residual from 1.8 yp on (yp = 4.1 As y50); bounded as
/// the static curve.  (The small step at 0.6 yp belongs to the criterion.)
struct StiffClayWaterCyclic {
    double pc = 0;     // ultimate resistance, F/L
    double y50 = 0;    // e50 b, L
    double ki = 0;     // initial modulus k z, F/L^2
    double yp = 0;     // 4.1 As y50, L
    double pk = 0;     // height of the hump, Ac pc, F/L
    double pc1 = 0;    // start of the falling line, F/L
    double pcr = 0;    // residual, F/L
    double floor = 0;  // floor deflection, L

    double q(double y) const {
        const double top = sp(0.45f) * yp;
        if (y <= sp(0.6f) * yp) return pk * (1.0 - std::pow(std::fabs((y - top) / top), 2.5));
        if (y <= sp(1.8f) * yp) return pc1 - sp(0.085f) * pc * (y - sp(0.6f) * yp) / y50;
        return pcr;
    }
    double at(double y) const { return y < floor ? ki * y : std::min(q(y), ki * y); }
    double initial() const { return ki; }
};

/// The ultimate resistance of stiff clay with free water: the smaller of
/// the wedge value on the average cohesion above the node and the
/// flow-around value 11 c b, F/L.
double stiff_clay_water_pc(const StiffClaySoil& s);
/// The static and cyclic laws of soil s with the coefficients As and Ac,
/// the initial modulus kz and the floor deflection.
StiffClayWaterStatic stiff_clay_water_static(const StiffClaySoil& s, double as, double kz,
                                             double floor);
StiffClayWaterCyclic stiff_clay_water_cyclic(const StiffClaySoil& s, double as, double ac,
                                             double kz, double floor);

// ---- sand

/// The sand curve: the initial line k z y up to yk, a parabola C y^(1/n)
/// up to ym = b/60, a straight line to pu at yu = 3b/80, and pu beyond; the
/// initial line bounds it everywhere.
struct SandLaw {
    double ki = 0;   // initial modulus k z, F/L^2
    double ym = 0;   // b / 60, L
    double yu = 0;   // 3 b / 80, L
    double pu = 0;   // ultimate resistance A ps, F/L
    double pym = 0;  // resistance at ym, B ps, F/L
    double m = 0;    // slope of the straight line, F/L^2
    double rn = 1;   // 1/n of the parabola
    double cc = 0;   // C of the parabola
    double yk = 0;   // end of the initial line, L

    double at(double y) const {
        double p;
        if (y > yk && y < ym)
            p = cc * std::pow(y, rn);
        else if (y >= ym)
            p = y >= yu ? pu : pym + m * (y - ym);
        else
            p = ki * y;
        return std::min(p, ki * y);
    }
    double initial() const { return ki; }
};

/// The sand law of a node of width b at (equivalent) depth zeq with the
/// resistance ps (the smaller of the wedge and flow-around values, F/L),
/// the coefficients A and B, and the initial modulus kz.
SandLaw sand(double ps, double a, double bb, double kz, double b, double zeq);

// ---- API sand

/// The API sand curve p = A pu tanh(k z y / (A pu)); none: no curve (no
/// depth, resistance or modulus), zero reaction.
struct ApiSandLaw {
    double apu = 0;  // A pu, F/L
    double yc = 0;   // A pu / (k z), L
    double ki = 0;   // initial modulus k z, F/L^2
    bool none = true;

    double at(double y) const { return none ? 0.0 : apu * std::tanh(y / yc); }
    double initial() const { return ki; }
};

/// The API sand law of resistance apu = A pu and initial modulus kz at the
/// (equivalent) depth zeq.
ApiSandLaw api_sand(double apu, double kz, double zeq);

// ---- silt

/// The constants of a silt node as it forms them.  The curve takes one of
/// three shapes: the sand-like curve with a parabola (1), the initial line
/// meeting the straight line through (ym, pym) (2), or the bilinear
/// min(pu, k z y) (3); shape 0 is no curve.
struct SiltShape {
    int shape = 0;
    double ki = 0, ym = 0, yu = 0, pu = 0, pym = 0, m = 0;  // as the sand law's
    double rn = 1, cc = 0, yk = 0;  // parabola C y^rn from yk, rn = 1/n
    double yint = 0, yp = 0;        // end of the initial line of shapes 2 and 3, L

    /// The 17 default deflections of the shape.
    void defaults(double* d) const;
};

/// The silt law in nine words: the shape's constants, with y0 the end of
/// the initial line of shapes 1 (yk) and 2 (yint), and the width b, from
/// which ym and yu are formed again as the node formed them (only where
/// the deflection reaches them).  The initial line bounds every shape.
struct SiltLaw {
    int shape = 0;
    double ki = 0, pu = 0, pym = 0, m = 0, rn = 1, cc = 0, y0 = 0;
    double b = 0;  // width, L

    SiltLaw() = default;
    SiltLaw(const SiltShape& s, double width)
        : shape(s.shape), ki(s.ki), pu(s.pu), pym(s.pym), m(s.m), rn(s.rn), cc(s.cc),
          y0(s.shape == 2 ? s.yint : s.yk), b(width) {}

    double at(double y) const {
        const double line = ki * y;
        switch (shape) {
            case 1: {
                if (y <= y0) return line;
                const double ym = b / 60.0;
                if (y <= ym) return std::min(cc * std::pow(y, rn), line);
                const double yu = 3.0 * b / 80.0;
                if (y <= yu) return std::min(pym + m * (y - ym), line);
                return std::min(pu, line);
            }
            case 2:
                if (y <= y0) return line;
                if (y <= 3.0 * b / 80.0) return std::min(ki * y0 + m * (y - y0), line);
                return std::min(pu, line);
            case 3: return std::min(pu, line);
            default: return 0.0;
        }
    }
    double initial() const { return ki; }
};

/// The silt shape of a node of width b at (equivalent) depth zeq with the
/// friction part puf, the cohesion part puc (F/L), the coefficient A and
/// the initial modulus kz: pu = A puf, pym = 1.5 puf + puc.  A node
/// without a positive depth has no curve.
SiltShape silt(double puf, double puc, double a, double kz, double b, double zeq);

// ---- weak rock

/// The weak-rock curve: a straight line of slope ei from the origin to ya,
/// then the quarter-power curve (pu / 2) (y / yrm)^(1/4), and pu from
/// 16 yrm on.  The point loop's floor deflection is ya.
struct WeakRockLaw {
    double ya = 0;   // end of the initial line, L (infinite without a modulus)
    double ei = 0;   // initial modulus Kir Er, F/L^2
    double pu = 0;   // ultimate resistance, F/L
    double yrm = 0;  // krm b, L

    double at(double y) const {
        if (y < ya) return ei > 0.0 ? ei * y : 0.0;
        if (!(yrm > 0.0)) return pu;
        return std::min(pu, 0.5 * pu * std::pow(y / yrm, 0.25));
    }
    double initial() const { return ei > 0.0 ? ei : 0.0; }
    double floor_at() const { return ya; }
};

/// The weak-rock law of ultimate resistance pu, initial modulus ei and
/// strain length yrm: the end of the initial line where it meets the
/// power curve.
WeakRockLaw weak_rock(double pu, double ei, double yrm);

// ---- vuggy limestone

/// The vuggy-limestone curve of half-strength s and width b: a steep
/// initial line of slope 2000 s up to y1 = 0.0004 b, a line of slope 100 s
/// up to the ultimate resistance b s at y2 (0.0024 b), and b s beyond.
struct VuggyLimestoneLaw {
    double k1 = 0;  // slope of the initial line, 2000 s, F/L^2
    double y1 = 0;  // end of the initial line, L
    double y2 = 0;  // where the second line reaches pu, L
    double p1 = 0;  // reaction at y1, F/L
    double s = 0;   // half the strength, F/L^2
    double pu = 0;  // ultimate resistance b s, F/L

    double at(double y) const {
        if (y < y1) return k1 * y;
        if (y < y2) return p1 + 100.0 * s * (y - y1);
        return pu;
    }
    double initial() const { return k1; }
};

/// The vuggy-limestone law of half-strength s and width b.
VuggyLimestoneLaw vuggy_limestone(double s, double b);

// ---- elastic subgrade

/// The elastic subgrade: the line k b y from the origin, cut off at c b
/// (at ym = c / k) when the cohesion c is positive.
struct ElasticLaw {
    double es0 = 0;   // k b, F/L^2
    double pmax = 0;  // c b, F/L
    double ym = 0;    // c / k, L
    double coh = 0;   // c, F/L^2

    double at(double y) const {
        if (coh <= 0.0) return es0 * y;
        return y >= ym ? pmax : es0 * y;
    }
    double initial() const { return es0; }
};

/// The elastic-subgrade law of modulus k (F/L^3), cohesion c and width b.
ElasticLaw elastic(double k, double c, double b);

}  // namespace tolve::pyf
