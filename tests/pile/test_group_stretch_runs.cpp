// Whole runs in which a group's Y-FACTOR is 2: they give the results of the
// same groups with the Y-FACTOR 1 on p-y curves stretched by 2 along y.  One
// pile in a stress-limited elastic subgrade against its own printed curve;
// four piles on input curves in moving soil, in the plane and in space.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/rundir.h"
#include "support/single_pile.h"
#include "support/text.h"

namespace tolve {
namespace {

/// The text with `from` (which must occur) replaced by `to`.
std::string swap(std::string t, const std::string& from, const std::string& to) {
    const std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
}

/// The single pile (610 mm, head 0.9 m above the ground line, 150 kN
/// across it) in one layer of elastic subgrade, k = 5000 kN/m3, limited
/// to 50 kPa (30.5 kN/m on the pile), with the given Y-FACTOR; printing
/// the p-y curve at X = 3 m when asked.
std::string model(double yfactor, bool print) {
    test::SinglePile m;
    m.layers = {{.type = 12, .top = 0.0, .bottom = 30.0,
                 .vtop = {8.0, 50.0, 0.0, 5000.0, 0.0, 0.01, 0.0, 0.0, 0.0}, .vbot = {}}};
    if (print) m.curves = {3.0};
    std::string t = m.text();
    // tolerances fine enough that the two iterations agree to the printed digits
    t = swap(t, "1.0E-5 1.0E-6 1.0 0.1", "1.0E-8 1.0E-9 1.0 0.1");
    t = swap(t, "10.0 1.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "10.0 150.0 0.0 0.0 0.0 0.0 -0.9 0.0 0.0");
    t = swap(t, "0.0 1.8 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n",
             "0.0 1.8 1.0 " + test::SinglePile::num(yfactor) + " 1.0\n-0.9 0.0 0.0 0.9\n");
    return t;
}

/// The points (y, p) of the first printed p-y curve of an echo: the lines
/// of two numbers after its "Y" and "P" headings.
std::vector<std::pair<double, double>> printed_curve(const std::string& echo) {
    std::vector<std::pair<double, double>> pts;
    std::istringstream in(echo.substr(std::min(echo.find("DEPTH BELOW GS"), echo.size())));
    std::string line;
    bool started = false;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        double y, p;
        std::string rest;
        const bool two = static_cast<bool>(ls >> y >> p) && !(ls >> rest);
        if (two) {
            pts.emplace_back(y, p);
            started = true;
        } else if (started) {
            break;
        }
    }
    return pts;
}

/// The numbers of a results file from its first load case on, and its
/// words in order (every token that is not a number).
struct Tokens {
    std::vector<double> numbers;
    std::vector<std::string> words;
};
Tokens tokens(const std::string& results) {
    Tokens t;
    std::istringstream in(results.substr(std::min(results.find("LOAD CASE"), results.size())));
    std::string w;
    while (in >> w) {
        char* end = nullptr;
        const double v = std::strtod(w.c_str(), &end);
        if (end != w.c_str() && *end == '\0')
            t.numbers.push_back(v);
        else
            t.words.push_back(w);
    }
    return t;
}

/// Every number of the two results files agrees to their printed digits,
/// and every word is the same.
void expect_same_results(const Tokens& a, const Tokens& b) {
    ASSERT_EQ(a.words, b.words);
    ASSERT_EQ(a.numbers.size(), b.numbers.size());
    ASSERT_GT(a.numbers.size(), 60u);
    for (std::size_t k = 0; k < a.numbers.size(); ++k)
        EXPECT_NEAR(a.numbers[k], b.numbers[k], 2e-4 * std::fabs(b.numbers[k]) + 1e-6) << "number " << k;
}

/// The results file of a run of `input` (also into *report when given),
/// which must complete.
Tokens results_of(const std::string& input, std::string* report = nullptr) {
    test::RunDir dir("stretch");
    EXPECT_EQ(dir.run(input), 0);
    EXPECT_NE(dir.read(11).find("1 ANALYSIS COMPLETED"), std::string::npos) << dir.read(11);
    if (report) *report = dir.read(7);
    return tokens(dir.read(7));
}

TEST(GroupStretchRuns, YFactorTwoIsTheCurveStretchedByTwo) {
    // the pile's own printed curve with the Y-FACTOR 1
    std::vector<std::pair<double, double>> curve;
    {
        test::RunDir dir("stretch");
        ASSERT_EQ(dir.run(model(1.0, true)), 0);
        curve = printed_curve(dir.read(6));
    }
    ASSERT_EQ(curve.size(), 17u);
    EXPECT_NEAR(curve[10].first, 0.01, 1e-12);  // the yield point 50 / 5000
    EXPECT_NEAR(curve[16].second, 30.5, 1e-9);  // the plateau 0.61 x 50
    // ... stretched by 2 as input p-y curves of the Y-FACTOR 1 at X = 0 and 20 m
    std::string set = "* INPUT P-Y CURVES\n1\n1 2\n";
    for (double x : {0.0, 20.0}) {
        set += test::SinglePile::num(x) + "\n" + std::to_string(curve.size()) + "\n";
        for (const auto& [y, p] : curve)
            set += test::SinglePile::num(p) + " " + test::SinglePile::num(2.0 * y) + "\n";
    }
    std::string input = model(1.0, false);
    input = swap(input, "2 2 0 0 0 0", "2 2 0 0 1 0");
    input = swap(input, "2 1 1 0 0 0 1\n", "2 1 1 1 0 0 1\n");
    input = swap(input, "* GENERATED LOAD-SETTLEMENT CURVES", set + "* GENERATED LOAD-SETTLEMENT CURVES");

    const Tokens stretched = results_of(input);
    std::string report;
    const Tokens factored = results_of(model(2.0, false), &report);
    expect_same_results(factored, stretched);
    // the soil reaction along the pile levels at the printed plateau of
    // 30.5 kN/m, not at half of it
    double most = 0.0;
    const std::vector<std::string> l = test::lines_of(report);
    int rows = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i].find("y-DIR") == std::string::npos || l[i].find("REACTION") == std::string::npos) continue;
        for (std::size_t k = i + 3; k < l.size(); ++k, ++rows) {
            const std::vector<double> v = test::numbers(l[k]);
            if (v.size() != 8) break;
            most = std::max(most, std::fabs(v[4]));  // SOIL REACTION, KN/ M
        }
        break;
    }
    EXPECT_GE(rows, 6);
    EXPECT_DOUBLE_EQ(most, 30.5);
}

/// The single pile in weak rock (qu 10 MPa, krm 0.0005, RQD 50) of the
/// given Young's modulus under 1 kN across the head, with the given
/// P-FACTOR: at the deflections of such a load every node lies on the
/// rock's initial line.
std::string rock(double pfactor, double er) {
    test::SinglePile m;
    m.layers = {{.type = 9, .top = 0.0, .bottom = 30.0,
                 .vtop = {12.0, 10000.0, 0.0, 0.0, er, 0.0005, 50.0, 0.0, 0.0}, .vbot = {}}};
    return swap(m.text(), "0.0 1.8 1.0 1.0 1.0\n",
                "0.0 1.8 " + test::SinglePile::num(pfactor) + " 1.0 1.0\n");
}

// A group's P-FACTOR of 0.5 on rock is the rock of half the modulus for
// every service load: on the initial line the printed curve of the one is
// that of the other, and the analysis takes it.
TEST(GroupStretchRuns, PFactorHalfOnRockIsTheRockOfHalfTheModulus) {
    const Tokens half = results_of(rock(0.5, 7.0e5)), soft = results_of(rock(1.0, 3.5e5));
    // (the deflections are some microns: every number to its printed digits)
    ASSERT_EQ(half.words, soft.words);
    ASSERT_EQ(half.numbers.size(), soft.numbers.size());
    for (std::size_t k = 0; k < half.numbers.size(); ++k)
        EXPECT_NEAR(half.numbers[k], soft.numbers[k], 2e-4 * std::fabs(soft.numbers[k]) + 1e-12)
            << "number " << k;
    // ... and no longer the rock with the P-FACTOR 1
    const Tokens whole = results_of(rock(1.0, 7.0e5));
    ASSERT_EQ(whole.numbers.size(), half.numbers.size());
    double most = 0.0;  // the largest relative change of a printed number
    for (std::size_t k = 0; k < half.numbers.size(); ++k)
        if (std::fabs(whole.numbers[k]) > 1e-12)
            most = std::max(most, std::fabs(half.numbers[k] / whole.numbers[k] - 1.0));
    EXPECT_GT(most, 0.2);
}

std::string fixture(const std::string& name) {
    return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/pile/data/" + name);
}

/// The input with every deflection of its input p-y curves times f.
std::string curves_stretched(const std::string& input, double f) {
    const std::vector<std::string> l = test::lines_of(input);
    std::string out;
    std::size_t i = 0;
    auto put = [&](const std::string& s) { out += s + "\n"; };
    while (i < l.size() && l[i].find("* INPUT P-Y CURVES") != 0) put(l[i++]);
    put(l[i++]);
    const int nset = static_cast<int>(test::numbers(l[i])[0]);
    put(l[i++]);
    for (int s = 0; s < nset; ++s) {
        const int ncrv = static_cast<int>(test::numbers(l[i])[1]);
        put(l[i++]);
        for (int c = 0; c < ncrv; ++c) {
            put(l[i++]);  // X
            const int npt = static_cast<int>(test::numbers(l[i])[0]);
            put(l[i++]);
            for (int k = 0; k < npt; ++k) {
                const std::vector<double> v = test::numbers(l[i++]);
                put(test::SinglePile::num(v[0]) + " " + test::SinglePile::num(f * v[1]));
            }
        }
    }
    while (i < l.size()) put(l[i++]);
    return out;
}

/// The input with every group's Y-FACTORs 2.
std::string yfactors_two(std::string t, bool space) {
    const std::string one = space ? "0.0 0.0 1.0 1.0 1.0 1.0 1.0\n" : "0.0 1.5 1.0 1.0 1.0\n";
    const std::string two = space ? "0.0 0.0 1.0 2.0 1.0 2.0 1.0\n" : "0.0 1.5 1.0 2.0 1.0\n";
    int n = 0;
    for (std::size_t at; (at = t.find(one)) != std::string::npos; ++n) t.replace(at, one.size(), two);
    EXPECT_EQ(n, space ? 4 : 2);
    return t;
}

// Four pipe piles on input p-y curves of soft clay and sand, the top 4 m of
// soil moving 3 mm against the load: two rows of two in the plane, a 2 x 2
// group in space.
TEST(GroupStretchRuns, InputCurvesInMovingSoilInThePlaneAndInSpace) {
    for (bool space : {false, true}) {
        SCOPED_TRACE(space ? "space" : "plane");
        const std::string input = fixture(space ? "user_curves_against_3d.inp" : "user_curves_against_2d.inp");
        expect_same_results(results_of(yfactors_two(input, space)),
                            results_of(curves_stretched(input, 2.0)));
    }
}

}  // namespace
}  // namespace tolve
