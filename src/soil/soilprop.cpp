// Soil-property lookups: linear searches over the profile points.
#include "soil/soilprop.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/numeric.h"
#include "core/run_status.h"
#include "io/format.h"
#include "soil/section.h"

namespace tolve {
namespace {


inline double eps6() { return sp(1e-6f); }
inline double tol8() { return sp(1e-8f); }   // range tolerance on the deepest point

/// The four warning lines of a lookup below the deepest profile point.
void warn(Sink& sink, double x, std::string_view join, std::string_view close, bool log) {
    static const io::Format F("(/29X,'**** WARNING ****'/5X,'THE VALUE OF X =',E10.3,A/5X,A)");
    sink.unit(kResults).write(F, {x, join, close});
    if (log) sink.unit(kLog).write(F, {x, join, close});
}

inline double deepest(int n, const Fixed<double, MXPROF>& p) {
    return n >= 1 ? p(n) : 0.0;
}

/// Search A: the first point i of 2..N with P(i) >= X; N when X lies at most
/// the range tolerance below the deepest point and `tol` is set; 0 when X is
/// below the profile.
inline int search_a(const SoilState& s, double x, bool tol) {
    const int n = s.SLNPT;
    for (int i = 2; i <= n; ++i)
        if (s.SLX(i) >= x) return i;
    if (tol && n >= 2 && x <= s.SLX(n) + tol8()) return n;
    return 0;
}

/// Value of column v at X on segment i of search A.  On a boundary shared by
/// two layers the value is the layer below's, the top of its own segment: a
/// depth on a boundary belongs to the layer below for every lookup.
inline double value_a(const SoilState& s, const Fixed<double, MXPROF>& v, double x, int i) {
    const int n = s.SLNPT;
    const auto& p = s.SLX;
    if (x == p(n)) return v(i);
    if (x == p(i) && i < n && p(i + 1) == p(i)) return v(i + 1);
    if (x == p(i)) return v(i);
    const double len = p(i) - p(i - 1);
    if (len == 0.0) return v(i);  // a layer of no thickness: its point value
    return v(i - 1) + (v(i) - v(i - 1)) * (x - p(i - 1)) / len;
}

/// The members of search A without a warning: 0 below the profile.
inline double quiet_a(const RunContext& rc, const Fixed<double, MXPROF>& v, double x) {
    const int i = search_a(rc.soil, x, false);
    return i ? value_a(rc.soil, v, x, i) : 0.0;
}

/// Cohesion at X; below the profile the warning with the two run-log lines,
/// and status 23 when a status word is given.
double cohesion(const RunContext& rc, Sink& sink, double x, int* status) {
    const SoilState& s = rc.soil;
    const int i = search_a(s, x, true);
    if (i) return value_a(s, s.SLC, x, i);
    const double pn = deepest(s.SLNPT, s.SLX);
    sink.unit(kLog).list({x, pn + tol8()});
    warn(sink, x, " IS BEYOND THE EXTENT OF", "THE INPUT FOR COHESION", true);
    sink.unit(kLog).list({s.SLNPT, pn});
    if (status) *status = kStatusDepthCohesion;
    return 0.0;
}

/// Search B (strictly below) with the mean over short segments.
inline double value_b(const SoilState& s, const Fixed<double, MXPROF>& v, int i, double x) {
    const auto& p = s.SLX;
    if (p(i) - p(i - 1) < eps6()) return (v(i - 1) + v(i)) / 2.0;
    return v(i - 1) + (v(i) - v(i - 1)) * (x - p(i - 1)) / (p(i) - p(i - 1));
}

double lookup_b(const RunContext& rc, Sink& sink, double x, int& status,
                const Fixed<double, MXPROF>& v, bool tol, std::string_view join,
                std::string_view close, int code) {
    const SoilState& s = rc.soil;
    const int n = s.SLNPT;
    int i = 0;
    for (int k = 2; k <= n; ++k)
        if (s.SLX(k) > x) {
            i = k;
            break;
        }
    if (!i && n >= 2 && (x == s.SLX(n) || (tol && x <= s.SLX(n) + tol8()))) i = n;
    if (!i) {
        warn(sink, x, join, close, true);
        status = code;
        return 0.0;
    }
    return value_b(s, v, i, x);
}

/// Average of a piecewise-linear column from the ground surface down to X:
/// the trapezoidal integral divided by the depth.  Returns false when X is
/// below the deepest point beyond the tolerance.
bool average(const Fixed<double, MXPROF>& p, const Fixed<double, MXPROF>& v,
             int n, double x, double d, bool tol, double& out) {
    double sum = 0.0;
    for (int i = 2; i <= n; ++i) {
        if (p(i) <= x) {
            sum += (v(i - 1) + v(i)) / 2.0 * (p(i) - p(i - 1)) / d;
            continue;
        }
        if (p(i) - p(i - 1) < eps6()) {
            out = sum;
            return true;
        }
        const double h = x - p(i - 1);
        sum += h / 2.0 * (2.0 * v(i - 1) + h * (v(i) - v(i - 1)) / (p(i) - p(i - 1))) / d;
        out = sum;
        return true;
    }
    out = sum;
    if (n >= 1 && x == p(n)) return true;
    if (tol && n >= 1 && x <= p(n) + tol8()) return true;
    return false;
}

double coef_table(const double* y, const double* r, int n, double rr) {
    int j = n;
    for (int k = 2; k <= n; ++k)
        if (r[k - 1] > rr) {
            j = k;
            break;
        }
    return y[j - 2] + (y[j - 1] - y[j - 2]) * (rr - r[j - 2]) / (r[j - 1] - r[j - 2]);
}

const double kR6[6] = {0, 1, 2, 3, 4, 5};
const double kY6[6] = {sp(0.223f), sp(0.46f), sp(0.55f), sp(0.59f), sp(0.6f), sp(0.6f)};
const double kR4[4] = {0, 1, 2, 3};
const double kY4[4] = {sp(0.2f), sp(0.29f), sp(0.3f), sp(0.3f)};

}  // namespace

int SOILLAYER(const RunContext& rc, double x) {
    const SoilState& s = rc.soil;
    const int nl = std::clamp(s.SLCNT, 0, MXLAY);
    for (int l = 1; l <= nl; ++l)
        if (x < s.SLBOT(l)) return l;
    return nl;
}

bool SOILINLAYER(const RunContext& rc, int l, double x) {
    const SoilState& s = rc.soil;
    return l >= 1 && SOILLAYER(rc, x) == l && s.SLTOP(l) <= x && x <= s.SLBOT(l);
}

int SOILTYP(const RunContext& rc, double x) {
    const int l = SOILLAYER(rc, x);
    return SOILINLAYER(rc, l, x) ? rc.soil.SLTYPE(l) : 0;
}

double NODEDEPTH(const RunContext& rc, double head, int m, double hv) {
    const SoilState& s = rc.soil;
    const double d = head + (m - 1) * hv;
    const double near = sp(1e-6f) * std::fabs(hv);
    const int nl = std::clamp(s.SLCNT, 0, MXLAY);
    for (int l = 1; l <= nl; ++l)
        if (std::fabs(d - s.SLTOP(l)) <= near) return s.SLTOP(l);
    return d;
}

double GAMAVG(const RunContext& rc, Sink& sink, double x, int& status) {
    const SoilState& s = rc.soil;
    const double d = x - s.SLTOP(1);
    if (d < 0.0) return 0.0;
    const int n = s.SLNPTG;
    if (d < eps6() && n >= 1) {
        for (int i = 1; i <= n; ++i)
            if (s.SLGAM(i) > 0.0) return s.SLGAM(i);
        return s.SLGAM(n);
    }
    double out = 0.0;
    if (average(s.SLXG, s.SLGAM, n, x, d, true, out)) return out;
    warn(sink, x, "IS BEYOND THE EXTENT OF", "THE INPUT CURVE FOR UNIT WEIGHT", true);
    status = kStatusDepthUnitWeight;
    return 0.0;
}

double SOILGAM(const RunContext& rc, double x) {
    // the unit-weight rows stand at the depths of the other rows (the
    // layers' tops and bottoms)
    return quiet_a(rc, rc.soil.SLGAM, x);
}

double GAMAVG(const RunContext& rc, Sink& sink, double x, int& status, double ground) {
    const SoilState& s = rc.soil;
    if (!(ground > s.SLTOP(1))) return GAMAVG(rc, sink, x, status);
    const double d = x - ground;
    if (d < eps6()) {
        // at the ground line: the unit weight there
        if (d < 0.0) return 0.0;
        return lookup_b(rc, sink, x, status, s.SLGAM, true, "IS BEYOND THE EXTENT OF",
                        "THE INPUT CURVE FOR UNIT WEIGHT", kStatusDepthUnitWeight);
    }
    // the integrals from the surface to X and to the ground line
    double to_x = 0.0, to_ground = 0.0;
    const int n = s.SLNPTG;
    if (!average(s.SLXG, s.SLGAM, n, x, 1.0, true, to_x) || !average(s.SLXG, s.SLGAM, n, ground, 1.0, true, to_ground)) {
        warn(sink, x, "IS BEYOND THE EXTENT OF", "THE INPUT CURVE FOR UNIT WEIGHT", true);
        status = kStatusDepthUnitWeight;
        return 0.0;
    }
    return (to_x - to_ground) / d;
}

double gamavg_within(const RunContext& rc, double x, double ground) {
    const SoilState& s = rc.soil;
    const int n = s.SLNPTG;
    if (n < 1) return 0.0;
    const double from = ground > s.SLTOP(1) ? ground : s.SLTOP(1);
    const double d = x - from;
    if (d < 0.0) return 0.0;
    if (d < eps6()) return quiet_a(rc, s.SLGAM, from);
    double to_x = 0.0, to_from = 0.0;
    average(s.SLXG, s.SLGAM, n, x, 1.0, true, to_x);
    average(s.SLXG, s.SLGAM, n, from, 1.0, true, to_from);
    return (to_x - to_from) / d;
}

double SOILC(const RunContext& rc, Sink& sink, double x, int& status) {
    return cohesion(rc, sink, x, &status);
}

double CAVGDEP(const RunContext& rc, Sink& sink, double x, int& status) {
    const SoilState& s = rc.soil;
    const double d = x - s.SLTOP(1);
    if (d < 0.0) return 0.0;
    if (d < eps6()) return cohesion(rc, sink, x, &status);
    double out = 0.0;
    if (!average(s.SLX, s.SLC, s.SLNPT, x, d, false, out)) {
        // Report only and no status: the callers stay within the profile.
        // The value is the profile's integral over the depth to X, that is
        // no cohesion below the deepest point.
        warn(sink, x, "IS BEYOND THE EXTENT OF THE", "INPUT FOR AVERAGE COHESION", false);
    }
    return out;
}

double SOILPHI(const RunContext& rc, Sink& sink, double x, int& status) {
    const SoilState& s = rc.soil;
    const int i = search_a(s, x, true);
    if (i) return value_a(s, s.SLPHI, x, i);
    warn(sink, x, " IS BEYOND THE EXTENT OF", "THE INPUT PHI CURVE", true);
    status = kStatusDepthFriction;
    return 0.0;
}

double SOILK(const RunContext& rc, double x) { return quiet_a(rc, rc.soil.SLK, x); }
double SOILER(const RunContext& rc, double x) { return quiet_a(rc, rc.soil.SLER, x); }
double SOILE50(const RunContext& rc, double x) { return quiet_a(rc, rc.soil.SLE50, x); }
double SOILRQD(const RunContext& rc, double x) { return quiet_a(rc, rc.soil.SLRQD, x); }
double SOILJ(const RunContext& rc, double x) { return quiet_a(rc, rc.soil.SLRQD, x); }

double SOILKC(const RunContext& rc, Sink& sink, double x) {
    const SoilState& s = rc.soil;
    if (s.SLNPT < 1 || x < s.SLX(1)) return 0.0;
    const double k = SOILK(rc, x);
    if (std::fabs(k) > sp(1e-4f)) return k;
    double c = cohesion(rc, sink, x, nullptr);
    const bool si = rc.inp.c.si_units();
    if (si) c = c / sp(6.895f);
    double kd;
    if (c <= sp(3.47f))
        kd = 50;
    else if (c <= sp(6.94f))
        kd = 100;
    else if (c <= sp(13.9f))
        kd = 500;
    else if (c <= sp(27.8f))
        kd = 1000;
    else
        kd = 2000;
    return si ? kd * sp(271.5f) : kd;
}

double SOILFMAX(const RunContext& rc, Sink& sink, double x, int& status) {
    return lookup_b(rc, sink, x, status, rc.soil.SLFS, true, " IS BEYOND THE EXTENT OF",
                    "THE INPUT MAXIMUM SKIN FRICTION", kStatusDepthSideFriction);
}
double SOILQMAX(const RunContext& rc, Sink& sink, double x, int& status) {
    return lookup_b(rc, sink, x, status, rc.soil.SLQT, true, "IS BEYOND THE EXTENT OF",
                    "THE INPUT MAXIMUM TIP RESISTANCE", kStatusDepthTipResistance);
}
double SOILBPHI(const RunContext& rc, Sink& sink, double x, int& status) {
    return lookup_b(rc, sink, x, status, rc.soil.SLPHI, false, "IS BEYOND THE EXTENT OF",
                    "THE INPUT STRENGTH CURVE, BPHI", kStatusDepthFrictionMax);
}

double PYCOF6B(const RunContext& rc, int g, double x, double b) {
    return coef_table(kY6, kR6, 6, (x - rc.wk.ZGRND(g)) / b);
}
double PYCOF4B(const RunContext& rc, int g, double x, double b) {
    return coef_table(kY4, kR4, 4, (x - rc.wk.ZGRND(g)) / b);
}
double PYCOF6(const RunContext& rc, int g, int t, double x) {
    return PYCOF6B(rc, g, x, SECDIAM(rc, g, t, x));
}
double PYCOF4(const RunContext& rc, int g, int t, double x) {
    return PYCOF4B(rc, g, x, SECDIAM(rc, g, t, x));
}
double PYCOF10B(const RunContext& rc, int g, double x, double b, const double* y, const double* r) {
    return coef_table(y, r, 10, (x - rc.wk.ZGRND(g)) / b);
}
double PYCOF10(const RunContext& rc, int g, int t, double x, const double* y, const double* r) {
    return PYCOF10B(rc, g, x, SECDIAM(rc, g, t, x), y, r);
}

double VECMAG2(double a, double b) {
    const double lim = sp(1e-24f);
    const double aa = std::fabs(a) < lim ? 0.0 : a;
    const double bb = std::fabs(b) < lim ? 0.0 : b;
    return std::sqrt(aa * aa + bb * bb);
}

}  // namespace tolve
