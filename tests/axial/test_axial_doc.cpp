// The axial load-transfer curves that docs/SOILS.md gives, compared with the
// curves a small model lists: the t-z curve of every pile node (curve data
// file), the q-w curve of the tip and the tip movements of the head curve
// (head-curve table file), for driven piles and drilled shafts in clay and
// sand, with the unit side friction and tip resistance left to the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/rundir.h"
#include "support/single_pile.h"
#include "support/text.h"

namespace tolve {
namespace {

constexpr double kD = 0.61;        // width, m
constexpr double kTip = 0.023831;  // area of the section at the tip, m2
constexpr double kIn = 0.0254;     // m per inch

struct Curve {
    double x = 0;
    std::vector<std::pair<double, double>> pts;  // (first, second) as listed
};

/// The curves of a listing after `title`: a record "k n X" opens curve k,
/// then its n points; a Q-W listing (no such record) is one curve.
std::vector<Curve> listed(const std::string& text, const std::string& title, bool numbered) {
    std::vector<Curve> out;
    const std::size_t at = text.find(title);
    if (at == std::string::npos) return out;
    if (!numbered) out.emplace_back();
    bool started = false;
    for (const std::string& l : test::lines_of(text.substr(at + title.size()))) {
        const auto v = test::numbers(l);
        const bool blank = l.find_first_not_of(' ') == std::string::npos;
        if (numbered && v.size() == 3 && v[1] == 10.0) {
            out.push_back(Curve{v[2], {}});
        } else if (v.size() == 2 && !out.empty()) {
            out.back().pts.emplace_back(v[0], v[1]);
            started = true;
        } else if (!blank && started) {
            break;
        }
    }
    return out;
}

// ---- the rules of docs/SOILS.md (SI: kN, m, kPa)

double alpha_c(double c, double gam, double depth) {
    const double p = depth < 1e-10 ? kIn : depth;  // one inch on the ground line
    const double psi = std::max(1e-10, c / (p * gam));
    double a = psi > 1 ? 0.5 / std::pow(psi, 0.25) : 0.5 / std::sqrt(psi);
    if (a < 0.5 && c < 23.9248) a = 1.0;
    return a * c;
}
double sand_driven(double gam, double phid, double depth) {
    const double p = depth < 1e-10 ? kIn : depth;  // one inch on the ground line
    return 0.8 * gam * p * std::tan(phid * M_PI / 180 - 0.087);
}
double sand_drilled(double gam, double depth) {
    const double p = depth;  // (no unit depth at the ground line here)
    const double beta = std::clamp(1.5 - 0.135 * std::sqrt(std::max(depth / 0.3048, 1e-7)), 0.25, 1.2);
    return beta * gam * p;
}

struct Case {
    const char* what;
    int install;
    test::SinglePile::Layer layer;
    std::function<double(double depth)> tmax;
    std::function<double(double tmax, double z)> t;  // t at movement z
    std::vector<double> zs;                           // the movements of the shape, m
    double qmax;
    std::function<double(double w)> q;
    std::vector<double> ws;  // the tip movements of the q-w curve, m
};

std::vector<double> scaled(std::initializer_list<double> v, double f) {
    std::vector<double> o;
    for (double x : v) o.push_back(x * f);
    return o;
}

/// A table of ratios: r(z) at the listed movements.
std::function<double(double, double)> table(std::vector<double> zs, std::vector<double> r) {
    return [zs, r](double tm, double z) {
        for (std::size_t i = 0; i < zs.size(); ++i)
            if (std::fabs(z - zs[i]) <= 1e-4 * zs[i] + 1e-12) return r[i] * tm;
        return std::nan("");
    };
}

TEST(AxialDoc, TheGeneratedCurvesFollowTheRules) {
    const double c = 20.0, gc = 8.0, phi = 34.0, gs = 9.0;
    const test::SinglePile::Layer clay{1, 0.0, 30.0, {gc, c, 0, 0, 0, 0, 0, 0, 0}, {}};
    const test::SinglePile::Layer sand{4, 0.0, 30.0, {gs, 0, phi, 0, 0, 0, 0, 0, 0}, {}};
    const auto clay_z = scaled({0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10}, kIn);
    const auto sand_z = scaled({0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 2.5}, kIn);
    const auto ds_z = scaled({0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.1}, kD);
    const auto ds_w = scaled({0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1}, kD);
    const double e50 = 0.02;  // the soft-clay estimate for c below 23.94 kPa
    std::vector<double> clay_w;
    for (int i = 0; i < 8; ++i) clay_w.push_back(i * kD * e50);
    clay_w.push_back(8 * kD * e50);
    clay_w.push_back(80 * kD * e50);
    const double K = (10000.0 + 1333.3 * (phi - 32.0)) / 20.885;  // kPa per inch of movement
    const double qsand = 36.0 * gs * 15.0 * kTip;                 // Nq = 36 at 34 degrees
    const Case cases[] = {
        {"driven pile in clay", 1, clay, [&](double d) { return alpha_c(c, gc, d); },
         table(clay_z, {0, 0.18, 0.38, 0.79, 0.97, 1.0, 0.97, 0.93, 0.93, 0.93}), clay_z, 9 * c * kTip,
         [&](double w) { return std::min(1.0, 0.5 * std::sqrt(w / (2 * kD * e50))); }, clay_w},
        {"driven pile in sand", 1, sand, [&](double d) { return sand_driven(gs, phi, d); },
         [&](double tm, double z) { return z / kIn / (z / kIn / tm + 1.0 / K); }, sand_z, qsand,
         [&](double w) { return std::pow(w / (0.05 * kD), 0.333); },
         scaled({0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0}, kIn)},
        {"drilled shaft in clay", 2, clay, [&](double) { return 0.55 * c; },
         table(ds_z, {0, 0.51, 0.72, 0.90, 0.925, 0.945, 0.955, 0.925, 0.90, 0.835}), ds_z, 9 * c * kTip,
         [ds_w](double w) {
             return table(ds_w, {0, 0.395, 0.56, 0.70, 0.865, 0.90, 0.95, 0.97, 0.98, 0.99})(1.0, w);
         },
         ds_w},
        {"drilled shaft in sand", 2, sand, [&](double d) { return sand_drilled(gs, d); },
         table(ds_z, {0, 0.335, 0.58, 0.72, 0.86, 0.91, 0.95, 0.965, 0.96, 0.95}), ds_z, 1530.0 * kTip,
         [ds_w](double w) {
             return table(ds_w, {0, 0.175, 0.345, 0.485, 0.65, 0.73, 0.88, 1.015, 1.195, 1.46})(1.0, w);
         },
         ds_w},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::SinglePile m;
        m.install = k.install;
        m.layers = {k.layer};
        test::RunDir dir("axdoc");
        dir.run(m.text());
        // the node curves: 76 nodes, 0.2 m apart from the head on the ground line
        const auto tz = listed(dir.read(28), "T-Z CURVES, PILE PROPERTY:", true);
        ASSERT_EQ(tz.size(), 76u) << dir.read(28);
        for (const Curve& cv : tz) {
            SCOPED_TRACE("node at " + std::to_string(cv.x));
            ASSERT_EQ(cv.pts.size(), 10u);
            const double tm = k.tmax(cv.x);
            for (std::size_t i = 0; i < 10; ++i) {
                const auto [t, z] = cv.pts[i];
                EXPECT_NEAR(z, k.zs[i], 1e-4 * k.zs[i] + 1e-12);
                const double want = k.t(tm, k.zs[i]);
                EXPECT_NEAR(t, want, 5e-4 * std::fabs(want) + 1e-9) << "z = " << z;
            }
        }
        // the tip curve: (Q, W); the listings print four digits
        const std::string hct = dir.read(14);
        const auto qw = listed(hct, "Q-W CURVE, PILE PROPERTY:", false);
        ASSERT_EQ(qw.size(), 1u);
        ASSERT_EQ(qw[0].pts.size(), 10u) << hct;
        for (std::size_t i = 0; i < 10; ++i) {
            const auto [q, w] = qw[0].pts[i];
            EXPECT_NEAR(w, k.ws[i], 1e-4 * k.ws[i] + 1e-12);
            const double want = k.qmax * k.q(k.ws[i]);
            EXPECT_NEAR(q, want, 5e-4 * want + 1e-9) << "w = " << w;
        }
        // the tip movements of the head curve (compression: the second table)
        const std::size_t t1 = hct.find("TIP MOVEMENT");
        const std::size_t t2 = hct.find("TIP MOVEMENT", t1 + 1);
        ASSERT_NE(t2, std::string::npos);
        std::vector<double> tips;
        for (const std::string& l : test::lines_of(hct.substr(t2))) {
            const auto v = test::numbers(l);
            if (v.size() == 4) tips.push_back(v[2]);
        }
        const auto want = scaled({0.0001, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0}, kIn);
        ASSERT_EQ(tips.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(tips[i], want[i], 1e-6 * want[i]);
    }
}


// The generated curve of one pile in rock written twice, in SI and in
// English units: the head-curve table's points (seven digits) and the head's
// settlement under the same 10 kN (six) agree to the digits they are printed
// to.  The walk up the pile settles each segment relative to its movement,
// so the units do not decide where it stops (stopped at 1e-4 of the internal
// length unit, the two curves lay 5 % apart and the settlements 2 %).  The
// echo's table H prints the English movements with five decimals of an inch
// and differs from its SI twin by that rounding alone.
TEST(AxialDoc, EnglishAndSITwinsPrintTheSameCurve) {
    struct Run {
        std::vector<std::pair<double, double>> curve;  // (m, kN)
        double settlement = 0;                         // m
    };
    auto run = [](bool english) {
        test::SinglePile m;
        m.english = english;
        m.layers = {{6, 0.0, 30.0, {20.0, 5000.0, 0, 0, 0, 0, 0, 0, 0}, {}}};
        test::RunDir dir("axtwin");
        Run r;
        EXPECT_EQ(dir.run(m.text()), 0) << dir.read(10);
        const double len = english ? kIn : 1.0, force = english ? 4.4482216152605e-3 : 1.0;
        // the head-curve table file: top load, top movement, tip movement, tip load
        const std::vector<std::string> hct = test::lines_of(dir.read(14));
        for (std::size_t i = 0; i < hct.size(); ++i) {
            if (hct[i].find("TOP  LOAD") == std::string::npos) continue;
            for (std::size_t j = i + 2; j < i + 11 && j < hct.size(); ++j) {
                const auto v = test::numbers(hct[j]);
                if (v.size() == 4) r.curve.emplace_back(v[1] * len, v[0] * force);
            }
        }
        // the cap's displacements: vertical, horizontal, rotation
        const std::string out = dir.read(7);
        for (const std::string& l : test::lines_of(out.substr(out.find("VERTICAL,")))) {
            const auto v = test::numbers(l);
            if (v.size() == 3) {
                r.settlement = v[0] * len;
                break;
            }
        }
        return r;
    };
    const Run si = run(false), en = run(true);
    ASSERT_EQ(si.curve.size(), 18u);
    ASSERT_EQ(en.curve.size(), 18u);
    for (std::size_t i = 0; i < 18; ++i) {
        SCOPED_TRACE("point " + std::to_string(i + 1));
        EXPECT_NEAR(en.curve[i].first, si.curve[i].first, 1e-6 * std::fabs(si.curve[i].first));
        EXPECT_NEAR(en.curve[i].second, si.curve[i].second, 1e-6 * std::fabs(si.curve[i].second));
    }
    EXPECT_GT(si.settlement, 0.0);
    EXPECT_NEAR(en.settlement, si.settlement, 4e-6 * si.settlement);
}

// What docs/SOILS.md says the tip curves do, in the runs of one 610 mm
// pipe: a drilled shaft's tip in silt below 30 degrees takes a force of 0.1
// kN whatever its area (table F prints 0.1 + 9 c as a stress); the sand
// tip's ten points give 94.4 % of Qmax at 5 % of the width (n = 0.333) and
// reach it at 6.3 %; weak rock takes the clay parabola.
TEST(AxialDoc, TheTipCurvesAreThoseThePageDescribes) {
    auto tip = [](int type, int install, std::vector<double> row, std::string* echo) {
        test::SinglePile m;
        m.install = install;
        m.layers = {{type, 0.0, 30.0, row, {}}};
        test::RunDir dir("axtip");
        EXPECT_EQ(dir.run(m.text()), 0) << dir.read(10);
        if (echo) *echo = dir.read(6);
        const auto qw = listed(dir.read(14), "Q-W CURVE, PILE PROPERTY:", false);
        EXPECT_EQ(qw.size(), 1u);
        return qw.empty() ? std::vector<std::pair<double, double>>{} : qw[0].pts;  // (Q, W)
    };
    {
        SCOPED_TRACE("drilled shaft in silt at 25 degrees");
        std::string echo;
        const auto q = tip(7, 2, {9.0, 20.0, 25.0, 0, 0, 0, 0, 0, 0}, &echo);
        ASSERT_EQ(q.size(), 10u);
        EXPECT_NE(echo.find("ULTIMATE UNIT TIP RESISTANCE  ( KN/ M**2)        180.100 (T)"), std::string::npos)
            << echo;
        const double qmax = 0.1 + 9 * 20.0 * kTip;  // 0.1 kN, not 0.1 kPa times the area
        EXPECT_NEAR(q[9].first, 1.46 * qmax, 5e-4 * qmax);
        EXPECT_NEAR(qmax / kTip, 184.2, 0.05);
    }
    {
        SCOPED_TRACE("driven pile in sand at 33 degrees");
        const auto q = tip(4, 1, {9.0, 0, 33.0, 0, 0, 0, 0, 0, 0}, nullptr);
        ASSERT_EQ(q.size(), 10u);
        const double w50 = 0.05 * kD;  // 1.2 in, between the points at 0.8 and 5 in
        ASSERT_LT(q[8].second, w50);
        ASSERT_GT(q[9].second, w50);
        const double qmax = q[9].first / std::pow(q[9].second / w50, 0.333);
        const double slope = (q[9].first - q[8].first) / (q[9].second - q[8].second);
        EXPECT_NEAR((q[8].first + (w50 - q[8].second) * slope) / qmax, 0.944, 5e-4);
        EXPECT_NEAR((q[8].second + (qmax - q[8].first) / slope) / kD, 0.063, 5e-4);
    }
    {
        SCOPED_TRACE("driven pile in weak rock");
        const auto q = tip(9, 1, {20.0, 5000.0, 0, 0, 1.0e6, 0.0005, 50.0, 0, 0}, nullptr);
        ASSERT_EQ(q.size(), 10u);
        // the clay parabola: 0.5 Qmax sqrt((i - 1) / 2), Qmax from w = 8 Dt e50 on
        const double qmax = q[9].first;
        EXPECT_EQ(q[8].first, qmax);
        EXPECT_NEAR(q[9].second, 10 * q[8].second, 1e-3 * q[9].second);
        EXPECT_NEAR(q[2].first, 0.5 * qmax, 5e-4 * qmax);
    }
}

}  // namespace
}  // namespace tolve
