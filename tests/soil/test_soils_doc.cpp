// The p-y curves that docs/SOILS.md gives for each soil criterion, compared
// with the curves a small model prints (table N of the echo): every formula
// of the document is written out here once more, from the layer's input
// values, and must meet every printed point.  When a criterion or the
// document changes, this test says which of the two is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "support/rundir.h"
#include "support/single_pile.h"
#include "support/text.h"

namespace tolve {
namespace {

// Runs a small pile model for each soil criterion, reads the printed p-y curve back out of the
// echo and holds it against formulas restated here. The path is the same for each case: a Soil
// fills the model's layer row, table_n turns the echo into Printed records, and a factory turns
// Soil, depth and record into a Law, which is called at the printed deflections. The run must come
// before the Law, because some factories take coefficients from the printed block. Two further
// tests check which depth each term reads and the curve quoted in the document. Every law takes
// the pile width from kB, so it must equal the model's.
constexpr double kB = 0.61;  // the pile's width, m
constexpr double kPi = std::numbers::pi;

/// One printed curve of table N: the criterion's name, the numbers of its
/// heading block (the first all-numeric line of three values or more), the
/// text of the block, and the points (y in m, p in kN/m).
struct Printed {
    std::string name;
    std::vector<double> values;
    std::string block;
    // Kept in printed order; the test of layers below another one relies on this when it takes the
    // last entry as the ultimate resistance.
    std::vector<std::pair<double, double>> pts;

    /// The number after `key` in the block ("AS =").
    double after(const std::string& key) const {
        // A missing key gives NaN, which fails every ordered comparison, so the caller's
        // assertions report it. When the key is there, stod skips leading blanks and stops at the
        // first character that is no part of the number, so a unit may follow; text with no number
        // after the key makes it throw.
        const std::size_t at = block.find(key);
        if (at == std::string::npos) return NAN;
        return std::stod(block.substr(at + key.size()));
    }
};

// True only when each blank-separated word is a number to its last character: "3.3 0.61" passes,
// "10.00 FT" does not, and an empty line does not either. On false, v may hold the numbers read
// before the bad word, so test the result before using v.
bool all_numbers(const std::string& line, std::vector<double>& v) {
    std::istringstream in(line);
    std::string w;
    v.clear();
    while (in >> w) {
        char* end = nullptr;
        const double x = std::strtod(w.c_str(), &end);
        if (end == w.c_str() || *end != '\0') return false;
        v.push_back(x);
    }
    return !v.empty();
}

std::vector<Printed> table_n(const std::string& echo) {
    std::vector<Printed> out;
    // find gives npos when the table is absent, and substr would throw on that; the min turns it
    // into an empty tail. The result is then an empty list, which the callers' size assertion
    // reports together with the echo.
    const auto lines = test::lines_of(echo.substr(std::min(echo.find("* TABLE N *"), echo.size())));
    const std::string head = "P-Y CURVE COMPUTED USING ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t at = lines[i].find(head);
        if (at == std::string::npos) continue;
        Printed p;
        p.name = lines[i].substr(at + head.size());
        std::vector<double> v;
        for (std::size_t k = i + 1; k < lines.size(); ++k) {
            // A record ends at the next curve's heading or at a CURVE NUMBER line. The outer loop
            // does not jump ahead to k; it passes over these lines again and opens a record only
            // at a heading.
            if (lines[k].find(head) != std::string::npos || lines[k].find("CURVE NUMBER") != std::string::npos)
                break;
            // A line of exactly two numbers is a point, and the first one closes the heading
            // block: other lines go into the block before it and are dropped after it. A heading
            // line made of two bare numbers would therefore count as a point.
            if (all_numbers(lines[k], v) && v.size() == 2) {
                p.pts.emplace_back(v[0], v[1]);
            } else if (p.pts.empty()) {
                p.block += lines[k] + "\n";
                if (p.values.empty() && all_numbers(lines[k], v) && v.size() >= 3) p.values = v;
            }
        }
        out.push_back(p);
    }
    return out;
}

/// The layer's values as the formulas read them (SI: kN, m).
struct Soil {
    // The criteria share these columns but not their meaning. Weak rock reads c as its strength qu
    // and j as a percentage that reduces it, and the elastic subgrade reads c as a stress limit,
    // with 0 for no limit. In the clay and sand laws that look at k or e50, a value of 0 selects
    // the default; silt, weak rock and the elastic subgrade use theirs as given.
    double gam = 0, c = 0, phi = 0, k = 0, er = 0, e50 = 0, j = 0;
    // The order is that of the model's layer row, and two zeros fill it up to nine values. Moving
    // a field here would shift each later input to another column.
    std::vector<double> row() const { return {gam, c, phi, k, er, e50, j, 0.0, 0.0}; }
};

using Law = std::function<double(double)>;

// ---- the formulas of docs/SOILS.md

/// e50 of soft clay by cohesion (kPa), when the layer leaves it empty.
double e50_soft(double c) { return c < 23.94 ? 0.02 : c < 47.88 ? 0.01 : c < 191.5 ? 0.005 : 0.004; }
/// e50 of the stiff clays.
double e50_stiff(double c) { return c < 47.88 ? 0.011 : c < 95.76 ? 0.007 : c < 191.5 ? 0.005 : 0.004; }
/// k of the stiff clays (kN/m3), static or cyclic.
double k_stiff(double c, bool cyc) {
    const double st[4] = {67861.78, 135723.56, 271447.1, 542894.3};
    // A cohesion equal to a limit belongs to the higher band. For c = 80 kPa the band is 1, so k
    // is 135723.56 static and 0.4 times that, 54289.4, cyclic.
    const int band = c < 47.88 ? 0 : c < 95.76 ? 1 : c < 191.5 ? 2 : 3;
    return cyc ? 0.4 * st[band] : st[band];
}
/// k of sand (kN/m3) from the friction angle (degrees); `wet` below the water
/// table (unit weight at most 12.2151 kN/m3).
double k_sand(double phi, bool wet) {
    // The three pieces meet at both limits: at 27.6423 degrees the wet cubic gives about 10.2067
    // and at 45 degrees about 228.766, the values of its neighbours. A changed coefficient must
    // keep this or k jumps. For phi = 34 wet, v is about 75.04 and k about 20369 kN/m3.
    double v;
    if (phi < 27.6423)
        v = (wet ? 10.206726 : 10.206787) * phi / 27.6423;
    else if (phi <= 45.0)
        v = wet ? ((0.0166 * phi - 1.55262) * phi + 58.42955) * phi - 769.18353
                : (0.4168 * phi - 8.1254) * phi - 83.664;
    else
        v = wet ? 228.76556 : 394.71298;
    return 271.44714 * v;
}

// A negative kz means no initial line; from zero up it is the slope of a line that caps the curve.
Law soft_clay(const Soil& s, double z, bool cyclic, double kz = -1) {
    const double e50 = s.e50 > 0 ? s.e50 : e50_soft(s.c);
    const double np = std::min(3.0 + s.gam * z / s.c + s.j * z / kB, 9.0);
    const double pu = np * s.c * kB, y50 = 2.5 * e50 * kB;
    // The transition depth decides what a cyclic curve does past 3 y50. For gam = 8, c = 20 and j
    // = 0.5 it is 73.2 / 14.88 = 4.92 m, so the cases at 3.3 m and 6.0 m fall on either side of
    // it.
    const double xr = 6.0 * s.c * kB / (s.gam * kB + s.j * s.c);
    return [=](double y) {
        double p;
        // The static curve leaves the cube root at 8 y50, where 0.5 * cbrt(8) = 1 and p is pu. The
        // cyclic one leaves at 3 y50, where 0.5 * cbrt(3) is about 0.72, the factor of the later
        // branches. Above the transition depth it then falls in a straight line until 15 y50; at z
        // = 3.3 and xr = 4.92 it ends at 0.72 * 0.67, about 0.48 pu.
        if (y <= 3 * y50 || (!cyclic && y <= 8 * y50))
            p = 0.5 * pu * std::cbrt(y / y50);
        else if (!cyclic)
            p = pu;
        else if (z >= xr)
            p = 0.72 * pu;
        else if (y <= 15 * y50)
            p = 0.72 * pu * (1.0 - (1.0 - z / xr) * (y - 3 * y50) / (12 * y50));
        else
            p = 0.72 * pu * z / xr;
        // The cube root starts with an unbounded slope, so the line governs close to y = 0 and the
        // curve takes over where the two cross.
        return kz >= 0 ? std::min(p, kz * y) : p;
    };
}

Law stiff_clay(const Soil& s, double z, bool cyclic, int n, bool withk) {
    const double e50 = s.e50 > 0 ? s.e50 : e50_stiff(s.c);
    const double pu = std::min((3.0 + s.gam * z / s.c + 0.5 * z / kB) * s.c * kB, 9.0 * s.c * kB);
    const double y50 = 2.5 * e50 * kB;
    // Cycles stretch the deflection scale and leave pu alone: 100 cycles give 1 + 0.6 * 2 = 2.2
    // times y50. The max keeps counts below one out of the logarithm and makes them equal to one
    // cycle, which is the static curve.
    const double yc = cyclic ? y50 * (1.0 + 0.6 * std::log10(std::max(n, 1))) : y50;
    // A k given in the layer is used unchanged for cyclic loading too; the factor 0.4 applies only
    // to the default. The product matters only when withk is set.
    const double kz = (s.k > 0 ? s.k : k_stiff(s.c, cyclic)) * z;
    return [=](double y) {
        // The quarter power reaches pu at y = 16 yc, since 0.5 * 16^0.25 = 1, and the min holds it
        // there.
        const double p = std::min(pu, 0.5 * pu * std::pow(y / yc, 0.25));
        return withk ? std::min(p, kz * y) : p;
    };
}

// The coefficients as and ac come from the printed block, so this law checks the shape of the
// curve for given coefficients, not the coefficients themselves.
Law stiff_clay_water(const Soil& s, double z, bool cyclic, double as, double ac) {
    const double e50 = s.e50 > 0 ? s.e50 : e50_stiff(s.c);
    const double c = s.c, b = kB;
    // The smaller of the near-surface and the deep resistance. For gam = 10, c = 80 and z = 3.3
    // the first is about 865 kN/m and the second 536.8, so the deep limit governs in these cases.
    const double pc = std::min(2 * c * b + s.gam * b * z + 2.83 * c * z, 11 * c * b);
    // Here y50 is e50 * b without the factor 2.5 of the other clay laws: e50 = 0.007 gives 0.00427
    // m.
    const double y50 = e50 * b, ay = as * y50, yp = 4.1 * as * y50;
    const double kz = (s.k > 0 ? s.k : k_stiff(c, cyclic)) * z;
    return [=](double y) {
        double p;
        if (!cyclic) {
            // This is the value of the second branch at 6 ay, where 0.055 * 5^1.25 is 0.411, so
            // the straight fall starts without a step. It drops 0.0625 * 12 as = 0.75 as until 18
            // ay, which is the constant in the last branch.
            const double top = 0.5 * pc * std::sqrt(6 * as) - 0.411 * pc;
            if (y <= ay)
                p = 0.5 * pc * std::sqrt(y / y50);
            else if (y <= 6 * ay)
                p = 0.5 * pc * std::sqrt(y / y50) - 0.055 * pc * std::pow((y - ay) / ay, 1.25);
            else if (y <= 18 * ay)
                p = top - 0.0625 * pc * (y - 6 * ay) / y50;
            else
                p = top - 0.75 * as * pc;
        } else {
            // The peak ac * pc lies at 0.45 yp. The fabs is needed because the base is negative
            // before the peak, and pow with the exponent 2.5 would give NaN there. At 0.6 yp the
            // bracket is 1 - (1/3)^2.5 = 0.936 and by 1.8 yp the fall is 0.085 * 1.2 = 0.102, so
            // the branches join up.
            if (y <= 0.6 * yp)
                p = ac * pc * (1 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
            else if (y <= 1.8 * yp)
                p = 0.936 * ac * pc - 0.085 * pc * (y - 0.6 * yp) / y50;
            else
                p = 0.936 * ac * pc - 0.102 * pc * yp / y50;
        }
        return std::min(p, kz * y);
    };
}

/// The wedge and flow-around resistances of the sand family (kN/m).
void sand_ps(double gam, double phid, double z, double& pst, double& psd) {
    const double phi = phid * kPi / 180, a = phi / 2, bt = kPi / 4 + phi / 2, k0 = 0.4;
    const double ka = std::pow(std::tan(kPi / 4 - phi / 2), 2);
    const double tb = std::tan(bt), tp = std::tan(phi), ta = std::tan(a), sb = std::sin(bt);
    // As bt is 45 degrees plus phi / 2, this angle is 45 degrees minus phi / 2, and tbf equals 1 /
    // tb. The later test of layered soils uses that identity to write the same resistances in a
    // shorter form.
    const double tbf = std::tan(bt - phi);
    pst = gam * z *
          (k0 * z * tp * sb / (tbf * std::cos(a)) + tb / tbf * (kB + z * tb * ta) +
           k0 * z * tb * (tp * sb - ta) - ka * kB);
    psd = ka * kB * gam * z * (std::pow(tb, 8) - 1) + k0 * kB * gam * z * tp * std::pow(tb, 4);
}

/// The coefficients A and B of the sand criterion against z/b.
double sand_coef(double r, int which) {
    static const double R[10] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};
    static const double T[4][10] = {
        {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88},   // A static
        {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50},   // B static
        {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88},   // A cyclic
        {0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55}};  // B cyclic
    // Beyond six widths the last column holds. The early return also keeps the search below inside
    // the table, because for r under 6 it stops at R[9] at the latest. r must not be negative.
    if (r >= 6) return T[which][9];
    // j ends as the first grid point above r, so a depth right on the grid returns the tabulated
    // value: r = 2 gives j = 5 and a zero interpolation term, hence 1.03 for A cyclic.
    int j = 1;
    while (R[j] <= r) ++j;
    return T[which][j - 1] + (r - R[j - 1]) * (T[which][j] - T[which][j - 1]) / (R[j] - R[j - 1]);
}

Law sand(const Soil& s, double z, bool cyclic) {
    double pst, psd;
    sand_ps(s.gam, s.phi, z, pst, psd);
    const double ps = std::min(pst, psd);
    const double a = sand_coef(z / kB, cyclic ? 2 : 0), bb = sand_coef(z / kB, cyclic ? 3 : 1);
    const double pu = a * ps, pm = bb * ps, ym = kB / 60, yu = 3 * kB / 80;
    const double kz = (s.k > 0 ? s.k : k_sand(s.phi, s.gam <= 12.2151)) * z;
    // The power curve cc * y^(1/n) is fitted to pass through (ym, pm) with the slope m of the
    // straight piece after it, so the curve has no kink at ym. As yu - ym is 1.25 ym, n is 1.25 B
    // / (A - B); the static values 0.88 and 0.50 give about 1.64.
    const double m = (pu - pm) / (yu - ym), n = pm / (m * ym), cc = pm / std::pow(ym, 1 / n);
    // Where the initial line kz * y meets the power curve, from kz * y = cc * y^(1/n).
    const double yk = std::pow(cc / kz, n / (n - 1));
    return [=](double y) {
        double p;
        if (y <= yk)
            p = kz * y;
        else if (y < ym)
            p = cc * std::pow(y, 1 / n);
        else if (y < yu)
            p = pm + m * (y - ym);
        else
            p = pu;
        return std::min(p, kz * y);
    };
}

Law api_sand(const Soil& s, double z, bool cyclic) {
    const double phi = s.phi * kPi / 180, bt = kPi / 4 + phi / 2, k0 = 0.4;
    const double tb = std::tan(bt), ka = std::pow(std::tan(kPi / 4 - phi / 2), 2);
    const double tbf = std::tan(bt - phi), a = phi / 2;
    const double c1 = tb * tb * std::tan(a) / tbf +
                      k0 * (std::tan(phi) * std::sin(bt) / (std::cos(a) * tbf) +
                            tb * (std::tan(phi) * std::sin(bt) - std::tan(a)));
    const double c2 = tb / tbf - ka;
    const double c3 = ka * (std::pow(tb, 8) - 1) + k0 * std::tan(phi) * std::pow(tb, 4);
    const double pu = std::min((c1 * z + c2 * kB) * s.gam * z, c3 * kB * s.gam * z);
    // The static factor falls with depth until z = 2.625 b and stays at 0.9 below: 1.4 at z = 1.22
    // m, 0.9 at 3.3 m.
    const double aa = cyclic ? 0.9 : std::max(0.9, 3 - 0.8 * z / kB);
    const double kz = (s.k > 0 ? s.k : k_sand(s.phi, s.gam <= 12.2151)) * z;
    // The slope at y = 0 is kz and the curve approaches aa * pu. It needs z above zero, since at z
    // = 0 both resistance and slope vanish and the quotient is 0 / 0.
    return [=](double y) { return aa * pu * std::tanh(kz * y / (aa * pu)); };
}

Law silt(const Soil& s, double z, bool cyclic) {
    double pst, psd;
    sand_ps(s.gam, s.phi, z, pst, psd);
    const double puf = std::min(pst, psd);
    const double np = 3.0 + s.gam * z / s.c + 0.5 * z / kB;
    const double puc = std::min(np, 9.0) * s.c * kB;
    const double a = sand_coef(z / kB, cyclic ? 2 : 0);
    // Only pm contains the cohesion part puc, so pm can exceed pu and the piece after ym then
    // falls. In the cyclic case at 0.5 m, pu is about 10.4 and pm about 38.9 kN/m.
    const double pu = a * puf, pm = 1.5 * puf + puc, ym = kB / 60, yu = 3 * kB / 80;
    const double ki = s.k * z;
    // m may be negative here, unlike in the sand law; its absolute value keeps n, and with it the
    // exponent of the power curve, positive.
    const double m = (pu - pm) / (yu - ym), n = pm / (std::fabs(m) * ym);
    const double cc = pm / std::pow(ym, 1 / n), yk = std::pow(cc / ki, n / (n - 1));
    int shape = 1;
    double yint = 0;
    // Written as a negation so that a NaN yk also lands here. The initial line then misses the
    // power curve before ym, and yint is where it crosses the straight piece instead. Shape 2 goes
    // from line to straight piece, shape 3 runs along the line up to pu, and whatever is left
    // keeps shape 1.
    if (!(yk >= 0 && yk < ym)) {
        yint = (pm - m * ym) / (ki - m);
        shape = yint >= ym && yint < yu ? 2 : pu / ki >= yu ? 3 : 1;
    }
    return [=](double y) {
        double p = pu;
        if (shape == 1) {
            p = y <= yk ? ki * y : y <= ym ? cc * std::pow(y, 1 / n) : y <= yu ? pm + m * (y - ym) : pu;
        } else if (shape == 2) {
            p = y <= yint ? ki * y : y <= yu ? ki * yint + m * (y - yint) : pu;
        }
        return std::min(p, ki * y);
    };
}

Law weak_rock(const Soil& s, double z) {
    const double qu = s.c, ar = 1 - 2.0 / 3.0 * s.j / 100;
    // Both forms agree at z = 3 b, where 1 + 1.4 * 3 = 5.2, and so do those of kir at 500. With j
    // = 40, ar is 0.733.
    const double pu = z <= 3 * kB ? ar * qu * kB * (1 + 1.4 * z / kB) : 5.2 * ar * qu * kB;
    const double kir = z <= 3 * kB ? 100 + 400 * z / (3 * kB) : 500;
    const double ei = kir * s.er, yrm = s.e50 * kB;
    // Equating ei * y with the quarter-power curve gives y^0.75 = pu / (2 yrm^0.25 ei), so the law
    // passes from the line to the curve without a step.
    const double ya = std::pow(pu / (2 * std::pow(yrm, 0.25) * ei), 4.0 / 3.0);
    return [=](double y) {
        if (y < ya) return ei * y;
        return std::min(pu, 0.5 * pu * std::pow(y / yrm, 0.25));
    };
}

Law vuggy(const Soil& s) {
    // At y1 the first line has reached 0.8 pu; the second, twenty times flatter, brings the rest
    // by y = 0.0024 b. For c = 3000 that is 732 of 915 kN/m at 0.244 mm.
    const double su = s.c / 2, pu = kB * su, y1 = 0.0004 * kB;
    return [=](double y) {
        if (y < y1) return 2000 * su * y;
        return std::min(pu, 2000 * su * y1 + 100 * su * (y - y1));
    };
}

Law elastic(const Soil& s) {
    return [=](double y) {
        // Unlike in the sand and clay laws, k is not multiplied by depth. With k = 10000 and c =
        // 20 the limit of 12.2 kN/m is reached at y = 2 mm.
        const double p = s.k * kB * y;
        return s.c > 0 ? std::min(p, s.c * kB) : p;
    };
}

/// In a layer below the first the depth term is the overburden pressure
/// over 10 kN/m3.
Law liquefied(double z, bool first_layer, double gam) {
    const double t = (first_layer ? z : gam * z / 10) + 1;
    const double a = 3e-7 * std::pow(t, 6.05), bb = 2.8 * std::pow(t, 0.11), c = 2.85 * std::pow(t, -0.41);
    const double pd = 3.81 * std::log(kB) + 5.6;
    const auto f = [=](double ymm) { return a * std::pow(bb * ymm, c); };
    // f takes millimetres, so 500 * kB is half the width, 305 mm here. For this pile the curve
    // goes flat at 150 mm or earlier, where f reaches 15.
    const double cap = std::min({15.0, f(150.0), f(500.0 * kB)});
    return [=](double y) { return pd * std::min(f(1000.0 * y), cap); };
}

struct Case {
    const char* what;
    int type;
    Soil soil;
    bool cyclic;
    int cycles;
    double z;
    const char* name;  // the criterion's name in table N
    std::function<Law(const Soil&, double, const Printed&)> law;
    double tol;        // relative, on the printed digits
    double top = 0.0;  // of the case's layer; a soft clay of its unit weight above
};

TEST(SoilsDoc, EveryCriterionMeetsItsPrintedCurve) {
    const Soil clay{8.0, 20.0, 0, 0, 0, 0, 0};
    const Soil clay_j{8.0, 20.0, 0, 0, 0, 0.01, 0.25};
    const Soil clay_k{8.0, 20.0, 0, 0, 0, 0, 0.5};
    const Soil stiff{10.0, 80.0, 0, 0, 0, 0, 0};
    const Soil stiff_k{10.0, 80.0, 0, 60000.0, 0, 0.006, 0};
    const Soil sand_wet{9.0, 0, 34.0, 0, 0, 0, 0};
    const Soil sand_k{18.0, 0, 30.0, 20000.0, 0, 0, 0};
    const Soil silt_s{9.0, 10.0, 28.0, 15000.0, 0, 0, 0};
    const Soil rock{20.0, 5000.0, 0, 0, 50000.0, 0.0005, 40.0};
    const Soil limestone{20.0, 3000.0, 0, 0, 0, 0, 0};
    const Soil subgrade{9.0, 20.0, 0, 10000.0, 0, 0, 0};
    const Soil subgrade_free{9.0, 0.0, 0, 10000.0, 0, 0, 0};
    const Soil loose{9.0, 0, 0, 0, 0, 0, 0};
    // Adapts a law that needs nothing from the printed block to the three-argument form stored in
    // Case.
    const auto plain = [](auto f) {
        return [f](const Soil& s, double z, const Printed&) { return f(s, z); };
    };
    // The code 1 rows go to the model with j = 0 while their laws set 0.5 in a copy, so these
    // cases hold the criterion to that fixed value. Depths and loadings are picked to reach
    // different branches of the same law.
    const Case cases[] = {
        {"soft clay, static", 1, clay, false, 0, 3.3, "SOFT CLAY CRITERIA",
         plain([](const Soil& s, double z) { Soil t = s; t.j = 0.5; return soft_clay(t, z, false); }), 3e-5},
        {"soft clay, cyclic above the transition depth", 1, clay, true, 0, 3.3, "SOFT CLAY CRITERIA",
         plain([](const Soil& s, double z) { Soil t = s; t.j = 0.5; return soft_clay(t, z, true); }), 3e-5},
        {"soft clay, cyclic below the transition depth", 1, clay, true, 0, 6.0, "SOFT CLAY CRITERIA",
         plain([](const Soil& s, double z) { Soil t = s; t.j = 0.5; return soft_clay(t, z, true); }), 3e-5},
        {"soft clay with J", 13, clay_j, false, 0, 3.3, "SOFT CLAY WITH USER DEFINED J CRITERIA",
         plain([](const Soil& s, double z) { return soft_clay(s, z, false); }), 3e-5},
        {"modified soft clay (k from the stiff-clay bands)", 14, clay_k, false, 0, 3.3,
         "MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA",
         plain([](const Soil& s, double z) { return soft_clay(s, z, false, k_stiff(s.c, false) * z); }),
         3e-5},
        {"stiff clay without free water, static", 3, stiff, false, 0, 3.3,
         "STIFF CLAY WITHOUT FREE WATER CRITERIA",
         plain([](const Soil& s, double z) { return stiff_clay(s, z, false, 1, false); }), 3e-5},
        {"stiff clay without free water, 100 cycles", 3, stiff, true, 100, 3.3,
         "STIFF CLAY WITHOUT FREE WATER CRITERIA",
         plain([](const Soil& s, double z) { return stiff_clay(s, z, true, 100, false); }), 3e-5},
        {"stiff clay with initial k", 10, stiff_k, false, 0, 3.3, "STIFF CLAY W/O FREE WATER, WITH INITIAL K VALUE",
         plain([](const Soil& s, double z) { return stiff_clay(s, z, false, 1, true); }), 3e-5},
        {"stiff clay with free water, static", 2, stiff, false, 0, 3.3, "STIFF CLAY WITH FREE WATER CRITERIA",
         [](const Soil& s, double z, const Printed& p) {
             return stiff_clay_water(s, z, false, p.after("AS ="), p.after("AC ="));
         }, 3e-5},
        {"stiff clay with free water, cyclic", 2, stiff, true, 0, 3.3, "STIFF CLAY WITH FREE WATER CRITERIA",
         [](const Soil& s, double z, const Printed& p) {
             return stiff_clay_water(s, z, true, p.after("AS ="), p.after("AC ="));
         }, 3e-5},
        {"sand, static, k from phi under water", 4, sand_wet, false, 0, 3.3, "SAND CRITERIA",
         plain([](const Soil& s, double z) { return sand(s, z, false); }), 3e-5},
        {"sand, cyclic, shallow (z = 2 b)", 4, sand_k, true, 0, 1.22, "SAND CRITERIA",
         plain([](const Soil& s, double z) { return sand(s, z, true); }), 3e-5},
        {"API sand, static, k from phi under water", 8, sand_wet, false, 0, 1.22, "API SAND CRITERIA",
         plain([](const Soil& s, double z) { return api_sand(s, z, false); }), 3e-5},
        {"API sand, cyclic, dry", 8, sand_k, true, 0, 3.3, "API SAND CRITERIA",
         plain([](const Soil& s, double z) { return api_sand(s, z, true); }), 3e-5},
        {"silt, static", 7, silt_s, false, 0, 3.3, "SILT CRITERIA",
         plain([](const Soil& s, double z) { return silt(s, z, false); }), 3e-5},
        {"weak rock, near the top", 9, rock, false, 0, 1.0, "WEAK ROCK CRITERIA",
         plain([](const Soil& s, double z) { return weak_rock(s, z); }), 5e-3},
        {"weak rock, deeper than 3 b", 9, rock, false, 0, 3.3, "WEAK ROCK CRITERIA",
         plain([](const Soil& s, double z) { return weak_rock(s, z); }), 5e-3},
        {"vuggy limestone", 6, limestone, false, 0, 3.3, "VUGGY LIMESTONE CRITERIA",
         plain([](const Soil& s, double) { return vuggy(s); }), 3e-5},
        {"elastic subgrade with a stress limit", 12, subgrade, false, 0, 3.3, "ELASTIC SUBGRADE",
         plain([](const Soil& s, double) { return elastic(s); }), 3e-5},
        {"elastic subgrade without a limit", 12, subgrade_free, false, 0, 3.3, "ELASTIC SUBGRADE",
         plain([](const Soil& s, double) { return elastic(s); }), 3e-5},
        {"liquefied sand", 11, loose, false, 0, 3.3, "LIQUEFIED SAND",
         plain([](const Soil& s, double z) { return liquefied(z, true, s.gam); }), 3e-5},
        {"liquefied sand below the first layer", 11, loose, false, 0, 3.3, "LIQUEFIED SAND",
         plain([](const Soil& s, double z) { return liquefied(z, false, s.gam); }), 3e-5, 2.0},
        {"silt, cyclic near the surface (falling after ym)", 7, silt_s, true, 0, 0.5, "SILT CRITERIA",
         plain([](const Soil& s, double z) { return silt(s, z, true); }), 3e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SinglePile m;
        Soil s = c.soil;
        // the soil of the case above the tip (at 15 m), soft clay below:
        // the tip curve then reads no e50 of the elastic subgrade
        m.layers = {{c.type, c.top, 10.0, s.row(), {}},
                    {1, 10.0, 30.0, {8.0, 20.0, 0, 0, 0, 0, 0, 0, 0}, {}}};
        // The added layer has the case's own unit weight, so gam * z is the overburden through
        // both layers, as the liquefied law assumes: 9 * 3.3 = 29.7 kN/m2.
        if (c.top > 0.0)
            m.layers.insert(m.layers.begin(), {1, 0.0, c.top, {s.gam, 20.0, 0, 0, 0, 0, 0, 0, 0}, {}});
        m.cyclic = c.cyclic;
        m.cycles = c.cycles;
        m.curves = {c.z};
        test::RunDir dir("soils");
        const int st = dir.run(m.text());
        const std::string echo = dir.read(6);
        const auto t = table_n(echo);
        ASSERT_EQ(t.size(), 1u) << "status " << st << "\n" << echo.substr(echo.size() > 2500 ? echo.size() - 2500 : 0);
        const Printed& p = t[0];
        EXPECT_NE(p.name.find(c.name), std::string::npos) << p.name;
        // Without a minimum count, a curve with few or no parsed points would pass the loop below
        // unnoticed.
        ASSERT_GE(p.pts.size(), 17u) << p.block;
        const Law law = c.law(s, c.z, p);
        for (const auto& [y, pv] : p.pts) {
            // the deflection is printed to five or six digits: a point on
            // a break of the curve, or on a steep part, may lie anywhere
            // within its rounding
            double want = law(y);
            // Of the five values, the one nearest to the printed resistance is kept.
            for (double f : {1.0 - 5e-5, 1.0 - 5e-6, 1.0 + 5e-6, 1.0 + 5e-5})
                if (std::fabs(law(y * f) - pv) < std::fabs(want - pv)) want = law(y * f);
            // The small absolute part serves points such as y = 0, where want is zero and a
            // relative tolerance would allow nothing.
            EXPECT_NEAR(pv, want, c.tol * std::fabs(want) + 2e-5) << "y = " << y << "\n" << p.block;
        }
    }
}

TEST(SoilsDoc, BelowAnotherLayerEachTermReadsTheDepthSoilsSays) {
    // Sand, API sand and silt from 3 m below a soft clay from the ground line
    // (X = 0), with control item 16 = 1, the curve printed at 5 m: its
    // ultimate resistance (the last point) is the one docs/SOILS.md writes
    // with the printed equivalent depth zeq where it says so and the depth
    // below the ground line z elsewhere; reading every z as the depth below
    // the ground line gives another curve altogether.
    const double x = 5.0, z = 5.0, top = 3.0;
    const Soil clay{8.0, 8.0, 0, 0, 0, 0, 0};
    const Soil sand_s{9.5, 0, 34.0, 200000.0, 0, 0, 0};
    const Soil silt_s{9.0, 10.0, 28.0, 200000.0, 0, 0, 0};
    // Averaged over the whole depth, not taken from the sand alone: (8 * 3 + 9.5 * 2) / 5 = 8.6
    // kN/m3.
    const double gam = (clay.gam * top + 9.5 * (x - top)) / x;  // the average from the ground line
    const double phi = 34.0 * kPi / 180, bt = kPi / 4 + phi / 2, k0 = 0.4;
    const double tb = std::tan(bt), ka = std::pow(std::tan(kPi / 4 - phi / 2), 2);
    const double c1 = tb * (k0 * (std::tan(phi) * std::sin(bt) * (1 / std::cos(phi / 2) + 1) - std::tan(phi / 2)) +
                            tb * tb * std::tan(phi / 2));
    const double c2 = tb * tb - ka, c3 = std::pow(tb, 4) * (k0 * std::tan(phi) + tb * tb) - ka;
    struct Case {
        int type;
        Soil soil;
        const char* name;
        std::function<double(double zeq, double z)> pu;
    } cases[] = {
        {4, sand_s, "SAND CRITERIA",
         [&](double zeq, double zz) {
             // Each call fills both outputs, but only one is kept: the wedge is evaluated at the
             // equivalent depth, the flow-around resistance at the true depth.
             double pst, psd, unused;
             sand_ps(gam, 34.0, zeq, pst, unused);
             sand_ps(gam, 34.0, zz, unused, psd);
             return sand_coef(zeq / kB, 0) * std::min(pst, psd);
         }},
        {8, sand_s, "API SAND CRITERIA",
         [&](double zeq, double zz) {
             const double a = std::max(0.9, 3 - 0.8 * zeq / kB);
             // Here the equivalent depth enters the factor and the wedge term, while the
             // overburden gam * zz keeps the true depth. Silt below splits its terms the same way.
             return a * std::min(c1 * zeq + c2 * kB, c3 * kB) * gam * zz;
         }},
        {7, silt_s, "SILT CRITERIA",
         [&](double zeq, double zz) {
             const double phs = 28.0 * kPi / 180, bs = kPi / 4 + phs / 2;
             const double tbs = std::tan(bs), kas = std::pow(std::tan(kPi / 4 - phs / 2), 2);
             const double g1 = tbs * (k0 * (std::tan(phs) * std::sin(bs) * (1 / std::cos(phs / 2) + 1) -
                                            std::tan(phs / 2)) +
                                      tbs * tbs * std::tan(phs / 2));
             const double gs = (clay.gam * top + 9.0 * (x - top)) / x;
             const double wedge = gs * zz * (g1 * zeq + (tbs * tbs - kas) * kB);
             const double flow = (std::pow(tbs, 4) * (k0 * std::tan(phs) + tbs * tbs) - kas) * kB * gs * zz;
             return sand_coef(zeq / kB, 0) * std::min(wedge, flow);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SinglePile m;
        m.layers = {{1, 0.0, top, clay.row(), {}}, {c.type, top, 10.0, c.soil.row(), {}},
                    {1, 10.0, 30.0, clay.row(), {}}};
        m.curves = {x};
        std::string text = m.text();
        // control item 16 on
        const std::size_t at = text.find("* CONTROL DATA\n") + 15;
        std::istringstream in(text.substr(at, text.find('\n', at) - at));
        std::string items;
        int v = 0;
        // Copies the control items one by one and puts 1 in the sixteenth place, leaving the
        // others as the model wrote them.
        for (int k = 1; in >> v; ++k) items += std::to_string(k == 16 ? 1 : v) + (k < 24 ? " " : "");
        text.replace(at, text.find('\n', at) - at, items);
        test::RunDir dir("soils");
        dir.run(text);
        const std::string echo = dir.read(6);
        const auto t = table_n(echo);
        ASSERT_EQ(t.size(), 1u);
        const Printed& p = t[0];
        EXPECT_NE(p.name.find(c.name), std::string::npos) << p.name;
        const double zeq = p.after("EQ. DEPTH =");
        ASSERT_GT(zeq, 0.5);
        ASSERT_LT(zeq, z - 0.5);  // far from z: the depths are told apart
        ASSERT_FALSE(p.pts.empty());
        const double last = p.pts.back().second;
        // the printed equivalent depth has two decimals
        const double lo = std::min(c.pu(zeq - 0.005, z), c.pu(zeq + 0.005, z));
        const double hi = std::max(c.pu(zeq - 0.005, z), c.pu(zeq + 0.005, z));
        EXPECT_GE(last, lo * (1 - 2e-4)) << p.block;
        EXPECT_LE(last, hi * (1 + 2e-4)) << p.block;
        // Guards the test itself: if using the true depth throughout gave nearly the same
        // resistance, the bounds above would not tell the two readings apart.
        EXPECT_GT(std::fabs(c.pu(z, z) / last - 1.0), 0.1);
    }
}

/// The worked curve of docs/SOILS.md: its quoted table N lines stand in the
/// echo of the model it describes, in order, and so does the last point of
/// table H that it quotes.
TEST(SoilsDoc, TheWorkedCurveIsTheEchos) {
    const std::string doc = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/docs/SOILS.md");
    const std::size_t a = doc.find("```echo\n");
    ASSERT_NE(a, std::string::npos);
    const std::size_t e = doc.find("```", a + 8);
    const auto quoted = test::lines_of(doc.substr(a + 8, e - a - 8));
    ASSERT_GE(quoted.size(), 20u);
    test::SinglePile m;
    m.layers = {{1, 0.0, 30.0, {8.0, 20.0, 0, 0, 0, 0, 0, 0, 0}, {}}};
    m.curves = {3.0};
    test::RunDir dir("soils");
    dir.run(m.text());
    const std::string echo = dir.read(6);
    const auto rtrim = [](std::string l) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
        return l;
    };
    std::vector<std::string> got;
    for (const std::string& l : test::lines_of(echo)) got.push_back(rtrim(l));
    std::size_t at = 0;
    for (const std::string& q : quoted) {
        while (at < got.size() && got[at] != rtrim(q)) ++at;
        ASSERT_LT(at, got.size()) << "not in the echo, in order: '" << q << "'";
        ++at;
    }
    // the quoted end of the head curve: the last point of table H
    const std::size_t h = doc.find("the last point of table H\nis ");
    ASSERT_NE(h, std::string::npos);
    const double last = std::stod(doc.substr(h + 29));
    const std::size_t k = echo.find("* TABLE K *");
    ASSERT_NE(k, std::string::npos);
    const auto before = test::lines_of(echo.substr(0, k));
    double shown = 0.0;
    // Walking back from table K, the first line with exactly two numbers is taken as the last
    // point of table H, and its first number is compared. If none is found, shown stays 0.
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        const auto v = test::numbers(*it);
        if (v.size() == 2) {
            shown = v[0];
            break;
        }
    }
    EXPECT_EQ(shown, last);
}

}  // namespace
}  // namespace tolve
