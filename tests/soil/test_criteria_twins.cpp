// Whole runs of one pipe pile whose printed curves (table N) are held
// against what the analysis takes: below a soft clay, the reaction at every
// node of a stiff clay or a weak rock is table N's curve at the node's
// deflection, however the pile is divided; a sand, API sand or silt under a
// dry crust moves as with table F's estimate of its k typed in; the
// liquefied sand of a 300 mm pile moves alike in English and SI units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/run_units.h"
#include "support/edit.h"
#include "support/rundir.h"
#include "support/single_pile.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::SinglePile;

/// Printed p-y curves: the X of each (m) and its deflections (m).
using Curves = std::vector<std::pair<double, std::vector<double>>>;

/// The single pile of `m` in `inc` increments, under `across` kN at the
/// head (SI), every node in the table along the pile, the curves printed.
std::string input(SinglePile m, int inc, double across, const Curves& curves = {}) {
    m.curves.clear();
    for (const auto& c : curves) m.curves.push_back(c.first);
    std::string t = m.text();
    t = test::swapped(t, "\n75 ", "\n" + std::to_string(inc) + " ");
    t = test::swapped(t, "10.0 1.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                      "0.0 " + SinglePile::num(across) + " 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
    t = test::swapped(t, "\n2 15 1.0 ", "\n2 1 1.0 ");
    // the piles closed well within the printed digits of their deflections
    t = test::swapped(t, "1.0E-5 1.0E-6 1.0 0.1", "1.0E-8 1.0E-9 1.0 0.1");
    if (!curves.empty()) {
        std::string s = "* P-Y CURVES TO PRINT\n" + std::to_string(curves.size()) + "\n";
        for (const auto& [x, ys] : curves) {
            s += "1 " + SinglePile::num(x) + "\n" + std::to_string(ys.size()) + "\n";
            for (const double y : ys) s += SinglePile::num(y) + " ";
            if (!ys.empty()) s += "\n";
        }
        const std::size_t a = t.find("* P-Y CURVES TO PRINT"), b = t.find("* GENERATED LOAD");
        t.replace(a, b - a, s);
    }
    return t;
}

struct Outputs {
    std::string echo, out, pyo;
};

Outputs run(const std::string& text) {
    test::RunDir dir("twins");
    EXPECT_EQ(dir.run(text), 0);
    EXPECT_NE(dir.read(11).find("1 ANALYSIS COMPLETED"), std::string::npos) << dir.read(11);
    return {dir.read(6), dir.read(7), dir.read(kRecPlotOut)};
}

/// The rows (X, y, p) of the table along the pile.
std::vector<std::vector<double>> along(const std::string& out) {
    std::vector<std::vector<double>> rows;
    const std::vector<std::string> l = test::lines_of(out);
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i].find("y-DIR") == std::string::npos || l[i].find("REACTION") == std::string::npos) continue;
        for (std::size_t k = i + 3; k < l.size(); ++k) {
            const std::vector<double> v = test::numbers(l[k]);
            if (v.size() != 8) break;
            rows.push_back({v[0], v[1], v[4]});
        }
        break;
    }
    return rows;
}

/// The points (y, p) of each printed curve of table N, in order, as the
/// plot output file holds them (eight digits).
std::vector<std::vector<std::pair<double, double>>> table_n(const std::string& pyo) {
    std::vector<std::vector<std::pair<double, double>>> curves;
    const std::size_t at = pyo.find("* GENERATED P-Y CURVES *");
    if (at == std::string::npos) return curves;
    const std::vector<std::string> l = test::lines_of(pyo.substr(at));
    for (std::size_t i = 2; i < l.size(); ++i) {
        const std::vector<double> v = test::numbers(l[i]);
        if (v.size() == 3) curves.emplace_back();  // curve, group, points
        if (v.size() == 2 && !curves.empty()) curves.back().emplace_back(v[0], v[1]);
    }
    return curves;
}

/// The cap's horizontal movement (m, or in for an English run).
double cap_across(const std::string& out) {
    const std::vector<std::string> l = test::lines_of(out);
    for (std::size_t i = 0; i + 2 < l.size(); ++i)
        if (l[i].find("DISP.x") != std::string::npos) return test::numbers(l[i + 2]).at(1);
    ADD_FAILURE() << "no cap movement";
    return 0.0;
}

/// A soft clay from the ground down to `at` (m) over `lower` down to 16 m.
SinglePile soft_clay_over(double at, int type, std::vector<double> top, std::vector<double> bottom) {
    SinglePile m;
    m.layers = {{.type = 1, .top = 0.0, .bottom = at, .vtop = {16, 20, 0, 0, 0, 0, 0, 0, 0},
                 .vbot = {16, 30, 0, 0, 0, 0, 0, 0, 0}},
                {.type = type, .top = at, .bottom = 16.0, .vtop = top, .vbot = bottom}};
    return m;
}

TEST(CriteriaTwins, BelowTheFirstLayerTheAnalysisTakesTheCurveTableNPrints) {
    // Stiff clays of 40 kPa at their top to 150 at 16 m, weak rock of 200 to
    // 800 kPa, below 3.05 m (stiff clay with free water, whose wedge governs
    // near the ground only, below 0.55 m): boundaries between nodes in 15
    // increments and in 75.  The average strength above a node runs from
    // the layer's top.
    // From the layer's first node instead, the reactions lay up to 7.6 %
    // (stiff clay) and 10 % (rock) off table N's curve in 15 increments,
    // 1.3 % and 1.7 % in 75.
    struct Case {
        double at;
        int type;
        std::vector<double> top, bottom;
    } cases[] = {
        {0.55, 2, {9, 40, 0, 0, 0, 0, 0, 0, 0}, {9, 150, 0, 0, 0, 0, 0, 0, 0}},
        {3.05, 3, {9, 40, 0, 0, 0, 0, 0, 0, 0}, {9, 150, 0, 0, 0, 0, 0, 0, 0}},
        {3.05, 10, {9, 40, 0, 0, 0, 0, 0, 0, 0}, {9, 150, 0, 0, 0, 0, 0, 0, 0}},
        {3.05, 9, {9, 200, 0, 0, 1e5, 0.0005, 0, 0, 0}, {9, 800, 0, 0, 1e5, 0.0005, 0, 0, 0}},
    };
    const std::vector<double> fixed = {0.0005, 0.005, 0.02};
    for (const Case& c : cases) {
        std::vector<std::pair<double, double>> at4[2];
        for (const int inc : {15, 75}) {
            SCOPED_TRACE("type " + std::to_string(c.type) + ", " + std::to_string(inc) + " increments");
            const SinglePile m = soft_clay_over(c.at, c.type, c.top, c.bottom);
            // the nodes of the lower layer that move, each with its table N curve
            // at its own deflection, and the curve at 4 m at three deflections
            Curves curves{{4.0, fixed}};
            std::vector<double> reaction;
            for (const std::vector<double>& r : along(run(input(m, inc, 250.0)).out))
                if (r[0] > c.at && std::fabs(r[1]) > 1e-6) {
                    curves.push_back({r[0], {std::fabs(r[1])}});
                    reaction.push_back(std::fabs(r[2]));
                }
            ASSERT_GE(reaction.size(), inc == 15 ? 4u : 20u);
            const auto printed = table_n(run(input(m, inc, 250.0, curves)).pyo);
            ASSERT_EQ(printed.size(), curves.size());
            for (std::size_t k = 0; k < reaction.size(); ++k) {
                ASSERT_EQ(printed[k + 1].size(), 1u);
                // to the digits of y and p in the table along the pile (five)
                EXPECT_NEAR(reaction[k], printed[k + 1][0].second, 2e-4 * reaction[k])
                    << "at X = " << curves[k + 1].first;
            }
            at4[inc == 15 ? 0 : 1] = printed[0];
        }
        // the curve at a depth does not depend on the division
        ASSERT_EQ(at4[0].size(), fixed.size());
        EXPECT_EQ(at4[0], at4[1]) << "type " << c.type;
    }
}

TEST(CriteriaTwins, UnderADryCrustKIsTheLayersOwnAsTableFPrintsIt) {
    // Dry soil (18 kN/m3) from the ground to 3 m over the same soil
    // submerged (9 kN/m3), k left to its estimate: the lower layer's curves
    // take the submerged k that table F prints for it.  By the average unit
    // weight from the ground they took the dry k down to 6 m, and the cap
    // moved 1.75 % (API sand), 0.70 % (sand) and 0.14 % (silt) less than
    // with table F's k typed in.
    for (const int type : {4, 7, 8}) {
        SCOPED_TRACE("type " + std::to_string(type));
        const double c = type == 7 ? 10.0 : 0.0;
        const auto model = [&](double k) {
            SinglePile m;
            m.layers = {{.type = type, .top = 0.0, .bottom = 3.0, .vtop = {18, c, 34, 0, 0, 0, 0, 0, 0}, .vbot = {}},
                        {.type = type, .top = 3.0, .bottom = 30.0, .vtop = {9, c, 34, k, 0, 0, 0, 0, 0}, .vbot = {}}};
            return input(m, 15, 200.0, {{4.0, {1e-5, 1e-4, 1e-3}}, {6.0, {1e-5, 1e-4, 1e-3}}});
        };
        const Outputs estimated = run(model(0.0));
        // table F: the lower layer's estimate at its top (the second layer's line)
        double k = 0.0;
        int seen = 0;
        for (const std::string& l : test::lines_of(estimated.echo))
            if (l.find("P-Y SUBGRADE MODULUS") != std::string::npos && l.find("(K)") != std::string::npos &&
                ++seen == 2)
                k = test::numbers(l.substr(l.find(')') + 1)).at(0);
        ASSERT_GT(k, 0.0);
        const Outputs typed = run(model(k));
        EXPECT_NEAR(cap_across(estimated.out), cap_across(typed.out), 1e-4 * cap_across(typed.out));
        const auto a = table_n(estimated.pyo), b = table_n(typed.pyo);
        ASSERT_EQ(a.size(), 2u);
        ASSERT_EQ(b.size(), 2u);
        for (std::size_t j = 0; j < 2; ++j) {
            ASSERT_EQ(a[j].size(), 3u);
            ASSERT_EQ(b[j].size(), 3u);
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(a[j][i].second, b[j][i].second, 1e-5 * b[j][i].second) << "curve " << j << " point " << i;
        }
    }
}

TEST(CriteriaTwins, LiquefiedSandOfA300MmPileInEnglishAndSiUnits) {
    // Liquefied sand over soft clay.  300 mm is 11.81102362 in; converted
    // by a single-precision inch it fell below 0.3 m, took the narrow
    // piles' factor (1.0 for 1.0129) and moved 0.21 % more than its SI
    // twin.  A width a rounding below 0.3 m takes the published factor, as
    // 0.3 m does.
    double across[2] = {0.0, 0.0};
    for (const bool english : {false, true}) {
        SinglePile m;
        m.english = english;
        m.layers = {{.type = 11, .top = 0.0, .bottom = 6.0, .vtop = {9, 0, 0, 0, 0, 0, 0, 0, 0}, .vbot = {}},
                    {.type = 1, .top = 6.0, .bottom = 30.0, .vtop = {8, 30, 0, 0, 0, 0, 0, 0, 0}, .vbot = {}}};
        std::string t = m.text();
        t = english ? test::swapped(t, SinglePile::num(m.sec(610.0)) + " " + SinglePile::num(m.sec(584.6)),
                                    SinglePile::num(m.sec(300.0)) + " " + SinglePile::num(m.sec(274.6)))
                    : test::swapped(t, "610.0 584.6", "300.0 274.6");
        // 60 kN across, which the liquefied sand near the head resists
        const auto load = [&](double across) {
            return english ? SinglePile::num(m.lb(10.0)) + " " + SinglePile::num(m.lb(across)) + " "
                           : "10.0 " + SinglePile::num(across) + ".0 ";
        };
        t = test::swapped(t, load(1.0), load(60.0));
        ASSERT_EQ(english, t.find("\n11.81102362 ") != std::string::npos);
        test::RunDir dir("liquefied");
        ASSERT_EQ(dir.run(t), 0);
        across[english ? 1 : 0] = cap_across(dir.read(7)) * (english ? 0.0254 : 1.0);
    }
    ASSERT_GT(across[0], 0.0);
    EXPECT_NEAR(across[1], across[0], 1e-4 * across[0]);
}

}  // namespace
}  // namespace tolve
