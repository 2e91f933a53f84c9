// Whole runs of one pile in one soil, whole and split in two identical
// layers: with control item 16 the lower layer's equivalent depth is its
// real depth, so the printed curves' equivalent depths and the head's
// movement are those of the whole layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/rundir.h"

namespace tolve {
namespace {

/// The English pile of model() up to its soil layers, in `inc` increments.
void english_pile(std::ostringstream& o, bool cyclic, int inc = 100) {
    o << "ONE PILE\nONE SOIL, WHOLE OR SPLIT\n* CONTROL DATA\n"
         "1 2 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 0\n"
         "* PILE CAP\n0.0 0.0 0.0 0.0 0.0 0\n* LOAD CASES\n1 1 2 1 0\n"
         "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0\n"
      << (cyclic ? "0 0 0 0 10 100 100\n" : "0 0 0 1 0 100 100\n")
      << "1.0E-5 1.0E-5 1.0 0.1\nDOWN AND ACROSS\n0 0 0 0 0 0 0 0\n2 5 1.0 0 0.0 0.0 1 0 0 0 0\n0\n"
         "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0\n"
         "1\n1.2E5 2.0E4 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0 0 0 0 0 0 0 0\n0\n"
         "* LOAD COMBINATIONS\n0 0 0 0 0\n* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n"
         "* PILE GROUPS\n1\n2 1 1 0 0 0 1\n0.0 6.0 1.0 1.0 1.0\n0.0 0.0 0.0 5.0\n"
         "* PILE PROPERTIES\n1\n1 1\n" << inc << " 80.0 1\n0.0 80.0 1\n"
         "* CROSS SECTIONS\n1\n1 0 1 0\n'PIPE 24 X 0.50'\n24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.5\n"
         "11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 29.0E6 0.0 75.40 1 1.381E7 5.537E5 0\n"
         "12 0 0.5 1 0 0\n'NONE'\n* SOIL LAYERS\n";
}

/// The curves to print at the depths given (from the head) and the rest.
void curves_and_rest(std::ostringstream& o, const std::vector<double>& curves) {
    o << "* P-Y CURVES TO PRINT\n" << curves.size() << "\n";
    for (const double x : curves) o << "1 " << x << "\n0\n";
    o << "* GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n"
         "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR SECTION CURVES, FIRST FAMILY\n0\n"
         "* NONLINEAR SECTION CURVES, SECOND FAMILY\n0\n";
}

/// A fixed-head 24 in pipe pile, 80 ft in 100 increments, its ground line
/// 5 ft below the head, under 120 kips down and 20 kips across, in one soil
/// from 5 to 100 ft (split at `at` ft into two layers when `split`: 10 ft
/// lies between nodes, 12 ft on one); the curves at 3, 7 and 15 ft below
/// the ground line are printed.
std::string model(int type, const std::string& row, bool split, bool cyclic,
                  const char* at = "10.0", std::vector<double> curves = {8.0, 12.0, 20.0}) {
    std::ostringstream o;
    english_pile(o, cyclic);
    const auto layer = [&](int n, const char* top, const char* bottom) {
        o << n << " " << type << "\n" << top << " " << bottom << "\n2 9\n" << row << "\n" << row << "\n";
    };
    if (split) {
        o << "2\n";
        layer(1, "5.0", at);
        layer(2, at, "100.0");
    } else {
        o << "1\n";
        layer(1, "5.0", "100.0");
    }
    curves_and_rest(o, curves);
    return o.str();
}

struct SiLayer {
    int type;
    double top, bottom;
    const char* row;
};

/// The layers given, then the curves and the rest.
void layers_and_rest(std::ostringstream& o, const std::vector<SiLayer>& layers,
                     const std::vector<double>& curves) {
    int n = 0;
    for (const SiLayer& l : layers)
        o << ++n << " " << l.type << "\n" << l.top << " " << l.bottom << "\n2 9\n" << l.row << "\n" << l.row << "\n";
    curves_and_rest(o, curves);
}

/// The SI twin: a fixed-head 610 mm pipe pile, 24 m in `inc` increments, its
/// ground line 1.5 m below the head, under 530 kN down and 90 kN across, in
/// the layers given; the curves at the depths given (from the head) printed.
std::string si_model(const std::vector<SiLayer>& layers, const std::vector<double>& curves,
                     int inc = 100, bool cyclic = false) {
    std::ostringstream o;
    o << "ONE PILE\nLAYERS IN SI\n* CONTROL DATA\n"
         "2 2 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0\n"
         "* PILE CAP\n0.0 0.0 0.0 0.0 0.0 0\n* LOAD CASES\n1 1 2 1 0\n"
         "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0\n"
      << (cyclic ? "0 0 0 0 10 100 100\n" : "0 0 0 1 0 100 100\n")
      << "1.0E-5 1.0E-5 1.0 0.1\nDOWN AND ACROSS\n0 0 0 0 0 0 0 0\n2 5 1.0 0 0.0 0.0 1 0 0 0 0\n0\n"
         "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0\n"
         "1\n530.0 90.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0 0 0 0 0 0 0 0\n0\n"
         "* LOAD COMBINATIONS\n0 0 0 0 0\n* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n"
         "* PILE GROUPS\n1\n2 1 1 0 0 0 1\n0.0 1.8 1.0 1.0 1.0\n0.0 0.0 0.0 1.5\n"
         "* PILE PROPERTIES\n1\n1 1\n" << inc << " 24.0 1\n0.0 24.0 1\n"
         "* CROSS SECTIONS\n1\n1 0 1 0\n'PIPE 24 X 0.50'\n609.6 584.2 0 0 0 0 0 12.7\n"
         "79289708.87 23812.8556 1061140396 1061140396 0.0 168285.9315 1560.320489 2462.980308 "
         "199947961.5 0.0 1915.16 1 1560.320489 2462.980308 0\n"
         "12 0 12.7 1 0 0\n'NONE'\n* SOIL LAYERS\n" << layers.size() << "\n";
    layers_and_rest(o, layers, curves);
    return o.str();
}

/// The English pile of model() in the layers given (feet and the English
/// soil units), `inc` increments, the curves at the depths given printed.
std::string english_model(const std::vector<SiLayer>& layers, const std::vector<double>& curves,
                          int inc = 100) {
    std::ostringstream o;
    english_pile(o, false, inc);
    o << layers.size() << "\n";
    layers_and_rest(o, layers, curves);
    return o.str();
}

struct Outcome {
    std::vector<std::string> eq;  // the echo's equivalent depths
    double head = 0;              // the cap's horizontal movement
    std::string echo;             // the whole echo
};

Outcome run(const std::string& input) {
    test::RunDir dir("split");
    EXPECT_EQ(dir.run(input), 0);
    Outcome r;
    r.echo = dir.read(6);
    std::istringstream echo(r.echo);
    for (std::string l; std::getline(echo, l);)
        if (const auto at = l.find("EQ. DEPTH ="); at != std::string::npos) r.eq.push_back(l.substr(at));
    const std::string out = dir.read(7);
    auto at = out.find("HORIZONTAL,IN");
    if (at == std::string::npos) at = out.find("HORIZONTAL, M");
    if (at != std::string::npos) {
        std::istringstream v(out.substr(out.find('\n', at)));
        double vert = 0;
        v >> vert >> r.head;
    }
    return r;
}

TEST(LayerSplitRuns, TwoIdenticalLayersGiveTheWholeLayer) {
    // silt, c 300 psf, phi 30 deg: the split read 3.00 / 5.16 / 13.16 ft;
    // soft clay under 10 cycles, c 600 psf, gamma 50 pcf: 3.00 / 5.89 / 13.89 ft
    struct Case {
        int type;
        const char* row;
        bool cyclic;
    } cases[] = {
        {7, "55.0 300.0 30.0 0.0 0.0 0.0 0.0 800.0 80000.0", false},
        {7, "55.0 300.0 30.0 0.0 0.0 0.0 0.0 800.0 80000.0", true},
        {1, "50.0 600.0 0.0 0.0 0.0 0.0 0.0 800.0 80000.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.cyclic ? " cyclic" : " static"));
        const Outcome whole = run(model(c.type, c.row, false, c.cyclic));
        const Outcome halves = run(model(c.type, c.row, true, c.cyclic));
        ASSERT_EQ(whole.eq.size(), 3u);
        EXPECT_EQ(whole.eq[1], "EQ. DEPTH =    7.00 FT");
        // the silt's stepped integral of the deposit: within 0.01 ft
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(std::atof(halves.eq.at(i).c_str() + 11), std::atof(whole.eq[i].c_str() + 11), 0.011);
        ASSERT_GT(whole.head, 0.0);
        EXPECT_NEAR(halves.head, whole.head, 2e-4 * whole.head);
    }
}

TEST(LayerSplitRuns, BelowADeepSplitTheSandsAndSiltKeepTheWholeLayersDepth) {
    // Split at 40.4 ft, past the transition depth of the sands and silt:
    // the layer above collects more than the deposit's wedge, and the rest
    // is matched on the flow resistance, which grows with depth (a constant
    // rate gave 44.48, 44.04 and 44.60 ft at 50 ft for 45.00).
    struct Case {
        int type;
        const char* row;
    } cases[] = {
        {4, "60.0 0.0 34.0 90.0 0.0 0.0 0.0 800.0 80000.0"},
        {7, "55.0 300.0 30.0 0.0 0.0 0.0 0.0 800.0 80000.0"},
        {8, "60.0 0.0 34.0 90.0 0.0 0.0 0.0 800.0 80000.0"},
        {1, "50.0 600.0 0.0 0.0 0.0 0.0 0.0 800.0 80000.0"},
    };
    for (const Case& c : cases)
        for (const bool cyclic : {false, true}) {
            SCOPED_TRACE(std::to_string(c.type) + (cyclic ? " cyclic" : " static"));
            const Outcome whole = run(model(c.type, c.row, false, cyclic, "", {50.0}));
            const Outcome halves = run(model(c.type, c.row, true, cyclic, "40.4", {50.0}));
            ASSERT_EQ(whole.eq.size(), 1u);
            ASSERT_EQ(halves.eq.size(), 1u);
            EXPECT_EQ(whole.eq[0], "EQ. DEPTH =   45.00 FT");
            EXPECT_NEAR(std::atof(halves.eq[0].c_str() + 11), 45.0, 0.021);
            EXPECT_NEAR(halves.head, whole.head, 1e-3 * whole.head);
        }
}

/// The printed curves of an echo, from the first EQ. DEPTH on: the same
/// soil gives the same lines.
std::string curves_of(const std::string& echo) {
    const auto at = echo.find("EQ. DEPTH =");
    return at == std::string::npos ? std::string() : echo.substr(echo.rfind("\n\n", at));
}

TEST(LayerSplitRuns, AGapIsTheSoilOfTheLayerBelow) {
    // Clay from 1.5 to 3.0 m, a gap, sand from 3.5 m: the echo says the
    // layer below is used in the gap, and so the run is the twin whose sand
    // starts at 3.0 m (the gap took the clay criterion with a cohesion and a
    // friction angle running across it, the cap 6 % from the twin).
    const char* clay = "8.0 50.0 0.0 0.0 0.0 0.01 0.0 40.0 400.0";
    const char* sand = "9.0 0.0 32.0 0.0 0.0 0.0 0.0 40.0 4000.0";
    const std::vector<double> at = {3.12, 3.36, 4.08};
    const Outcome gap = run(si_model({{1, 1.5, 3.0, clay}, {4, 3.5, 30.0, sand}}, at));
    const Outcome twin = run(si_model({{1, 1.5, 3.0, clay}, {4, 3.0, 30.0, sand}}, at));
    EXPECT_NE(gap.echo.find("THE LAYER BELOW THE GAP IS USED IN IT."), std::string::npos);
    ASSERT_EQ(twin.eq.size(), 3u);
    EXPECT_EQ(gap.eq, twin.eq);
    EXPECT_EQ(curves_of(gap.echo), curves_of(twin.echo));
    ASSERT_GT(twin.head, 0.0);
    EXPECT_NEAR(gap.head, twin.head, 5e-3 * twin.head);
}

TEST(LayerSplitRuns, ALayerWithoutANodeCountsItsResistance) {
    // A stiff clay crust from the ground line at 1.5 m over sand: the sand's
    // depth at 1.92 m matches the crust's resistance whether or not a node
    // falls in it (without one the crust counted nothing: 0.25 against
    // 1.33 m, and a thicker crust moved the cap more).
    const char* crust = "9.0 100.0 0.0 0.0 0.0 0.005 0.0 40.0 400.0";
    const char* sand = "9.0 0.0 32.0 0.0 0.0 0.0 0.0 40.0 4000.0";
    struct Case {
        double bottom;
        int inc;
        bool node;  // a node lies in the crust
    } cases[] = {{1.67, 100, false}, {1.68, 100, false}, {1.69, 100, true}, {1.68, 150, true}, {1.68, 200, true}};
    std::vector<Outcome> r;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bottom) + " " + std::to_string(c.inc));
        r.push_back(run(si_model({{3, 1.5, c.bottom, crust}, {4, c.bottom, 30.0, sand}}, {1.92}, c.inc)));
        ASSERT_EQ(r.back().eq.size(), 1u);
        const bool named = r.back().echo.find("SOIL LAYER 1 HOLDS NO NODE OF PILE GROUP 1") != std::string::npos;
        EXPECT_EQ(named, !c.node);
    }
    EXPECT_NE(r[0].echo.find("101 INCREMENTS OF 0.2376 M WOULD PUT A NODE IN IT."), std::string::npos);
    // a thicker crust never moves the cap more
    EXPECT_GE(r[0].head, r[1].head);
    EXPECT_GE(r[1].head, r[2].head);
    // 1.68 m at 100, 150 and 200 increments: the sand's depth within 10 %
    const double d100 = std::atof(r[1].eq[0].c_str() + 11);
    for (const int k : {3, 4}) EXPECT_NEAR(std::atof(r[k].eq[0].c_str() + 11), d100, 0.1 * d100);
}

TEST(LayerSplitRuns, AThinBandWithoutANodeIsNamedAndWeakRockCountsItsResistance) {
    // Sand with a thin band of weak rock or liquefied sand in it, the band
    // between two nodes or holding one (its top on a node, or 200
    // increments); the curve printed in the sand below the band.  Weak rock
    // collects its resistance for the sand's equivalent depth whether or
    // not a node lies in it (without one it collected nothing: 1.99 m
    // against 3.74 m, 6.24 ft against 18.97 ft, and the cap moved as if
    // the rock were sand).  Liquefied sand collects between its nodes alone,
    // nothing from one node or none: the echo says a band without a node
    // does not act on the pile (it said it acted through the layers below).
    const char* si_sand = "9.5 0.0 34.0 24400.0 0.0 0.0 0.0 40.0 4000.0";
    const char* si_rock = "11.0 5000.0 0.0 0.0 700000.0 0.0005 50.0 40.0 4000.0";
    const char* si_liq = "8.0 0.0 0.0 0.0 0.0 0.0 0.0 40.0 4000.0";
    const char* en_sand = "60.0 0.0 34.0 90.0 0.0 0.0 0.0 800.0 80000.0";
    const char* en_rock = "70.0 1500.0 0.0 0.0 100000.0 0.0005 50.0 800.0 80000.0";
    const char* en_liq = "50.0 0.0 0.0 0.0 0.0 0.0 0.0 800.0 80000.0";
    struct Band {
        double top, bottom;
        int inc;
        bool node;  // a node lies in the band
    };
    struct Twin {
        bool si;
        int type;  // of the band
        Band a, b;
    } twins[] = {
        // SI: nodes every 0.24 m (0.12 m at 200 increments) from the head;
        // 100 against 200 increments, and the band's top beside a node
        // against on it
        {true, 9, {2.45, 2.55, 100, false}, {2.45, 2.55, 200, true}},
        {true, 9, {2.42, 2.52, 100, false}, {2.42, 2.52, 200, false}},
        {true, 9, {2.45, 2.55, 100, false}, {2.40, 2.50, 100, true}},
        {true, 11, {2.45, 2.55, 100, false}, {2.45, 2.55, 200, true}},
        {true, 11, {2.45, 2.55, 100, false}, {2.40, 2.50, 100, true}},
        // English: nodes every 0.8 ft; 8.8 ft is a node, the band's bottom on
        // it (no node) against just beyond it (one)
        {false, 9, {8.1, 8.5, 100, false}, {8.1, 8.5, 200, true}},
        {false, 9, {8.1, 8.8, 100, false}, {8.1, 8.81, 100, true}},
        {false, 11, {8.1, 8.8, 100, false}, {8.1, 8.81, 100, true}},
    };
    std::map<std::string, Outcome> runs;  // each model run once
    const auto band_run = [&](bool si, int type, const Band& d) -> const Outcome& {
        const std::string key = std::to_string(si) + " " + std::to_string(type) + " " + std::to_string(d.top) + " " +
                                std::to_string(d.bottom) + " " + std::to_string(d.inc);
        if (const auto at = runs.find(key); at != runs.end()) return at->second;
        SCOPED_TRACE(key);
        const char* sand = si ? si_sand : en_sand;
        const char* band = type == 9 ? (si ? si_rock : en_rock) : (si ? si_liq : en_liq);
        const std::vector<SiLayer> layers = {
            {4, si ? 1.5 : 5.0, d.top, sand}, {type, d.top, d.bottom, band}, {4, d.bottom, si ? 30.0 : 100.0, sand}};
        const Outcome& r = runs[key] = si ? run(si_model(layers, {3.6}, d.inc)) : run(english_model(layers, {12.0}, d.inc));
        EXPECT_EQ(r.eq.size(), 1u);
        EXPECT_GT(r.head, 0.0);
        const auto named = r.echo.find("SOIL LAYER 2 HOLDS NO NODE OF PILE GROUP 1: ");
        EXPECT_EQ(named != std::string::npos, !d.node);
        if (named != std::string::npos) {
            const char* says = type == 9 ? "IT ACTS ON THE PILE ONLY THROUGH THE LAYERS BELOW IT;"
                                         : "IT DOES NOT ACT ON THE PILE;";
            EXPECT_EQ(r.echo.compare(named + 44, std::strlen(says), says), 0) << r.echo.substr(named, 120);
        }
        return r;
    };
    const auto eq = [](const Outcome& r) { return r.eq.empty() ? 0.0 : std::atof(r.eq[0].c_str() + 11); };
    for (const Twin& t : twins) {
        SCOPED_TRACE(std::string(t.si ? "SI " : "English ") + std::to_string(t.type) + " " + std::to_string(t.b.top) +
                     " " + std::to_string(t.b.bottom) + " " + std::to_string(t.b.inc));
        const Outcome& a = band_run(t.si, t.type, t.a);
        const Outcome& b = band_run(t.si, t.type, t.b);
        // the sand below the band starts at the same equivalent depth, node
        // or not, so a band does not vanish when it falls between nodes
        // (weak rock's node takes its own pu over the band above it, up to
        // 20 % more than the middle's: within 7 %)
        EXPECT_NEAR(eq(b), eq(a), 0.07 * eq(a));
        // a band of weak rock that holds a node props the pile there: the
        // cap moves less than without the node, never more
        if (t.type == 9 && t.b.node) {
            EXPECT_LT(b.head, a.head);
        }
        if (!t.b.node) {
            EXPECT_NEAR(b.head, a.head, 0.02 * a.head);
        }
    }
    // without equivalent depths (control item 16 = 0) no layer acts through
    // those below: the rock band between nodes does not act on the pile
    std::string plain = si_model({{4, 1.5, 2.45, si_sand}, {9, 2.45, 2.55, si_rock}, {4, 2.55, 30.0, si_sand}}, {3.6});
    const std::string on = "0 1 0 0 0 1 0 0 0 0 0 0 0 0\n";
    ASSERT_NE(plain.find(on), std::string::npos);
    plain.replace(plain.find(on), on.size(), "0 1 0 0 0 0 0 0 0 0 0 0 0 0\n");
    const Outcome r = run(plain);
    EXPECT_NE(r.echo.find("SOIL LAYER 2 HOLDS NO NODE OF PILE GROUP 1: IT DOES NOT ACT ON THE PILE;"),
              std::string::npos);
    ASSERT_GT(r.head, 0.0);
    // and the sand alone moves the cap alike (the band counts nothing)
    EXPECT_NEAR(r.head, run(si_model({{4, 1.5, 30.0, si_sand}}, {3.6})).head, 0.02 * r.head);
}

TEST(LayerSplitRuns, ASplitOnANodeGivesTheWholeLayer) {
    // The split at 12 ft lies on the node 15 increments below the head: the
    // upper layer's sum runs to that node, as it runs to a boundary between
    // nodes (it dropped the last step, 6.19 / 14.19 ft for 7.00 / 15.00 in
    // silt, the cap up to 2.6 % apart).
    struct Case {
        int type;
        const char* row;
    } cases[] = {
        {1, "50.0 600.0 0.0 0.0 0.0 0.0 0.0 800.0 80000.0"},
        {2, "55.0 1500.0 0.0 500.0 0.0 0.007 0.0 800.0 80000.0"},
        {3, "62.0 2000.0 0.0 500.0 0.0 0.005 0.0 800.0 80000.0"},
        {4, "60.0 0.0 34.0 90.0 0.0 0.0 0.0 800.0 80000.0"},
        {6, "70.0 1500.0 0.0 0.0 0.0 0.0 0.0 800.0 80000.0"},
        {7, "55.0 300.0 30.0 0.0 0.0 0.0 0.0 800.0 80000.0"},
        {8, "60.0 0.0 34.0 90.0 0.0 0.0 0.0 800.0 80000.0"},
        {9, "70.0 1500.0 0.0 0.0 100000.0 0.0005 50.0 800.0 80000.0"},
        {10, "62.0 2000.0 0.0 500.0 0.0 0.005 0.0 800.0 80000.0"},
        {13, "50.0 400.0 0.0 30.0 0.0 0.02 0.5 800.0 80000.0"},
        {14, "50.0 400.0 0.0 30.0 0.0 0.02 0.25 800.0 80000.0"},
    };
    for (const Case& c : cases)
        for (const bool cyclic : {false, true}) {
            SCOPED_TRACE(std::to_string(c.type) + (cyclic ? " cyclic" : " static"));
            const Outcome whole = run(model(c.type, c.row, false, cyclic));
            const Outcome halves = run(model(c.type, c.row, true, cyclic, "12.0"));
            ASSERT_GT(whole.head, 0.0);
            EXPECT_NEAR(halves.head, whole.head, 1e-3 * whole.head);
        }
    // SI, the split at 3.6 m on the node 15 increments below the head (3.36 +
    // 0.24 sums to 3.5999999999999996: the step was dropped, cyclic sand
    // 1.86 m deep below it for 2.10)
    const Case si[] = {
        {1, "8.0 30.0 0.0 0.0 0.0 0.0 0.0 40.0 4000.0"},
        {2, "8.5 70.0 0.0 135000.0 0.0 0.007 0.0 40.0 4000.0"},
        {3, "9.5 100.0 0.0 135000.0 0.0 0.005 0.0 40.0 4000.0"},
        {4, "9.5 0.0 34.0 24400.0 0.0 0.0 0.0 40.0 4000.0"},
        {6, "11.0 70.0 0.0 0.0 0.0 0.0 0.0 40.0 4000.0"},
        {7, "8.5 15.0 30.0 0.0 0.0 0.0 0.0 40.0 4000.0"},
        {8, "9.5 0.0 34.0 24400.0 0.0 0.0 0.0 40.0 4000.0"},
        // (weak rock is left out: its depth starts again at a layer's top, and
        // 2.1 m is within 3b of the split's top, docs/SOILS.md)
        {10, "9.5 100.0 0.0 135000.0 0.0 0.005 0.0 40.0 4000.0"},
        {13, "8.0 20.0 0.0 8000.0 0.0 0.02 0.5 40.0 4000.0"},
        {14, "8.0 20.0 0.0 8000.0 0.0 0.02 0.25 40.0 4000.0"},
    };
    for (const Case& c : si)
        for (const bool cyclic : {false, true}) {
            SCOPED_TRACE(std::to_string(c.type) + (cyclic ? " cyclic SI" : " static SI"));
            const Outcome whole = run(si_model({{c.type, 1.5, 30.0, c.row}}, {2.5, 4.5}, 100, cyclic));
            const Outcome halves =
                run(si_model({{c.type, 1.5, 3.6, c.row}, {c.type, 3.6, 30.0, c.row}}, {2.5, 4.5}, 100, cyclic));
            ASSERT_GT(whole.head, 0.0);
            EXPECT_NEAR(halves.head, whole.head, 1e-3 * whole.head);
        }
}

TEST(LayerSplitRuns, ASplitNearTheGroundLineGivesTheWholeLayer) {
    // The SI pile in sand, API sand, silt and stiff clay with free water, split
    // 0.03 and 0.09 m below its ground line (between nodes) and on its second
    // node below it (1.92 m), static and cyclic, at 100 and 200 increments,
    // and the English pile in sand split 0.3 ft below its ground line: the
    // cap moves as with the whole layer, within 0.1 % (it moved up to 4.6 %
    // more: the upper part's sum was inverted on a straight line within a
    // step where it grows as z squared, and a part of one node summed that
    // node's resistance over its length).
    struct Case {
        int type;
        const char* row;
    } cases[] = {
        {4, "9.5 0.0 34.0 24400.0 0.0 0.0 0.0 40.0 4000.0"},
        {8, "9.5 0.0 34.0 24400.0 0.0 0.0 0.0 40.0 4000.0"},
        {7, "8.5 15.0 30.0 0.0 0.0 0.0 0.0 40.0 4000.0"},
        {2, "8.5 70.0 0.0 135000.0 0.0 0.007 0.0 40.0 4000.0"},
    };
    for (const Case& c : cases)
        for (const bool cyclic : {false, true})
            for (const int inc : {100, 200}) {
                if (inc == 200 && c.type != 4) continue;
                const Outcome whole = run(si_model({{c.type, 1.5, 24.5, c.row}}, {2.16}, inc, cyclic));
                ASSERT_GT(whole.head, 0.0);
                for (const double at : {1.53, 1.59, 1.92}) {
                    SCOPED_TRACE(std::to_string(c.type) + (cyclic ? " cyclic " : " static ") + std::to_string(inc) +
                                 " at " + std::to_string(at));
                    const Outcome split =
                        run(si_model({{c.type, 1.5, at, c.row}, {c.type, at, 24.5, c.row}}, {2.16}, inc, cyclic));
                    EXPECT_NEAR(split.head, whole.head, 1e-3 * whole.head);
                    EXPECT_EQ(split.eq, whole.eq);
                }
            }
    const char* sand = "60.0 0.0 34.0 90.0 0.0 0.0 0.0 800.0 80000.0";
    const Outcome whole = run(english_model({{4, 5.0, 80.0, sand}}, {7.0}));
    const Outcome split = run(english_model({{4, 5.0, 5.3, sand}, {4, 5.3, 80.0, sand}}, {7.0}));
    ASSERT_GT(whole.head, 0.0);
    EXPECT_NEAR(split.head, whole.head, 1e-3 * whole.head);
}

TEST(LayerSplitRuns, ACrustGivenWholeOrInPartsHandsTheSandBelowOneDepth) {
    // A crust of stiff clay with free water, or of a looser sand, from the
    // ground line at 1.5 m to 1.92 m (the second node below it) over sand,
    // given whole or in two parts 0.03 or 0.09 m below the ground line: the
    // sand's equivalent depth and the cap are those of the whole crust (a
    // part without a node summed its middle's resistance over its length, a
    // part of one node that node's: the sand's depth 0.44 against 0.46 m
    // under the clay, 0.48 against 0.54 m under the looser sand, the cap up
    // to 3.4 % further).
    const char* sand = "9.5 0.0 36.0 24400.0 0.0 0.0 0.0 40.0 4000.0";
    struct Crust {
        int type;
        const char* row;
    } crusts[] = {
        {2, "8.5 70.0 0.0 135000.0 0.0 0.007 0.0 40.0 4000.0"},
        {4, "8.0 0.0 30.0 10000.0 0.0 0.0 0.0 40.0 4000.0"},
    };
    for (const Crust& c : crusts)
        for (const bool cyclic : {false, true}) {
            const Outcome whole = run(si_model({{c.type, 1.5, 1.92, c.row}, {4, 1.92, 24.5, sand}}, {2.16}, 100, cyclic));
            ASSERT_EQ(whole.eq.size(), 1u);
            ASSERT_GT(whole.head, 0.0);
            for (const double at : {1.53, 1.59}) {
                SCOPED_TRACE(std::to_string(c.type) + (cyclic ? " cyclic " : " static ") + std::to_string(at));
                const Outcome parts = run(si_model(
                    {{c.type, 1.5, at, c.row}, {c.type, at, 1.92, c.row}, {4, 1.92, 24.5, sand}}, {2.16}, 100, cyclic));
                ASSERT_EQ(parts.eq.size(), 1u);
                EXPECT_NEAR(std::atof(parts.eq[0].c_str() + 11), std::atof(whole.eq[0].c_str() + 11), 0.0051);
                EXPECT_NEAR(parts.head, whole.head, 1e-3 * whole.head);
            }
        }
}

TEST(LayerSplitRuns, ALayerCrossingTheGroundLineIsItsPartBelowIt) {
    // A clay over sand given from the head (X = 0) or from above the ground
    // line, against the same clay given from the ground line: the part below
    // the ground line is the layer.  Stiff clay to 1.6 m and soft clay to
    // 1.55 m hold no node below the ground line at 1.5 m (their one node,
    // 1.44 m, lies above it): given from the head they acted nowhere (the
    // cap 24 and 47 % further) and the echo did not say so.  Soft and stiff
    // clay to 1.8 m hold a node below it: given from above the ground line
    // they summed up to an increment above it, and the average unit weight
    // below took the clay above it (the cap 1.1 to 1.6 % short in stiff
    // clay, 1.4 % further in soft clay).  A pile
    // whose ground line lies at 1.7 m, in stiff clay from 1.5 m to 1.75 m
    // over sand, is the pile in that clay from 1.7 m.
    const char* sand = "9.5 0.0 34.0 24400.0 0.0 0.0 0.0 40.0 4000.0";
    const char* stiff = "9.0 100.0 0.0 135000.0 0.0 0.005 0.0 40.0 4000.0";
    const char* soft = "8.0 30.0 0.0 0.0 0.0 0.02 0.0 40.0 4000.0";
    struct Case {
        int type;
        const char* row;
        double from, bottom;
        bool node;  // a node lies in the clay below the ground line
    } cases[] = {
        {3, stiff, 0.0, 1.6, false}, {1, soft, 0.0, 1.55, false}, {3, stiff, 1.2, 1.6, false},
        {1, soft, 0.0, 1.8, true},   {3, stiff, 0.0, 1.8, true},  {3, stiff, 1.45, 1.8, true},
    };
    const auto named = [](const Outcome& r) {
        return r.echo.find("SOIL LAYER 1 HOLDS NO NODE OF PILE GROUP 1: IT ACTS ON THE PILE ONLY THROUGH THE LAYERS "
                           "BELOW IT;") != std::string::npos;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " from " + std::to_string(c.from) + " to " + std::to_string(c.bottom));
        const Outcome given = run(si_model({{c.type, c.from, c.bottom, c.row}, {4, c.bottom, 24.5, sand}}, {2.16}));
        const Outcome twin = run(si_model({{c.type, 1.5, c.bottom, c.row}, {4, c.bottom, 24.5, sand}}, {2.16}));
        ASSERT_GT(twin.head, 0.0);
        EXPECT_NEAR(given.head, twin.head, 1e-3 * twin.head);
        EXPECT_EQ(given.eq, twin.eq);
        EXPECT_EQ(named(given), !c.node);
        EXPECT_EQ(named(twin), !c.node);
    }
    // the ground line at 1.7 m
    const auto lower = [](std::string t) {
        const std::string from = "\n0.0 0.0 0.0 1.5\n";
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) t.replace(at, from.size(), "\n0.0 0.0 0.0 1.7\n");
        return t;
    };
    const Outcome given = run(lower(si_model({{3, 1.5, 1.75, stiff}, {4, 1.75, 24.5, sand}}, {2.16, 8.0})));
    const Outcome twin = run(lower(si_model({{3, 1.7, 1.75, stiff}, {4, 1.75, 24.5, sand}}, {2.16, 8.0})));
    ASSERT_EQ(twin.eq.size(), 2u);
    EXPECT_EQ(given.eq, twin.eq);
    EXPECT_EQ(curves_of(given.echo), curves_of(twin.echo));
    EXPECT_TRUE(named(given));
    EXPECT_TRUE(named(twin));
}

/// The SI model with the layers of type 5 on the input p-y curves of one
/// set (two curves, at X = 0 and 30 m, rising to 100 kN/m at 0.01 m).
std::string with_user_curves(std::string t) {
    const auto put = [&](const std::string& from, const std::string& to) {
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
    };
    put("\n2 2 0 0 0 0 0 0 0 0 0 1 0 0 0 1 ", "\n2 2 0 0 1 0 0 0 0 0 0 1 0 0 0 1 ");
    put("\n2 1 1 0 0 0 1\n", "\n2 1 1 -1 0 0 1\n");
    const std::string curve = "3\n0 0\n100 0.01\n100 0.3\n";
    put("* GENERATED LOAD-SETTLEMENT CURVES",
        "* INPUT P-Y CURVES\n1\n1 2\n0.0\n" + curve + "30.0\n" + curve + "* GENERATED LOAD-SETTLEMENT CURVES");
    return t;
}

TEST(LayerSplitRuns, AUserCurveLayerCollectsOverItsLengthBelowTheGroundLine) {
    // A layer of input p-y curves (their last p 100 kN/m) from the ground
    // line at 1.5 m over sand: it collects 100 kN/m over its length below the
    // ground line.  Its bottom moved 2 cm across the node at 2.40 m (2.39 /
    // 2.41 m) moves the sand's equivalent depth by about 2 cm (it summed 100
    // kN/m times the increment at each node: 72 against 96 kN, the sand 0.15
    // m deeper), 2 cm between nodes (2.37 / 2.39 m) the cap by less than
    // 0.5 % (it did not move it at all), and its top given at the head (X =
    // 0) is its top at the ground line (it summed the nodes above it too:
    // the cap 11 % short).
    const char* sand = "9.5 0.0 34.0 24400.0 0.0 0.0 0.0 40.0 4000.0";
    const char* none = "9.0 0.0 0.0 0.0 0.0 0.0 0.0 40.0 4000.0";
    const auto model = [&](double top, double bottom) {
        const Outcome r = run(with_user_curves(si_model({{5, top, bottom, none}, {4, bottom, 24.5, sand}}, {8.0})));
        EXPECT_EQ(r.eq.size(), 1u);
        EXPECT_GT(r.head, 0.0);
        return r;
    };
    const auto eq = [](const Outcome& r) { return r.eq.empty() ? 0.0 : std::atof(r.eq[0].c_str() + 11); };
    const Outcome a = model(1.5, 2.37), b = model(1.5, 2.39), c = model(1.5, 2.41);
    EXPECT_NEAR(b.head, a.head, 5e-3 * a.head);
    EXPECT_NEAR(eq(c), eq(b), 0.025);
    const Outcome from_head = model(0.0, 2.39);
    EXPECT_EQ(from_head.eq, b.eq);
    EXPECT_EQ(from_head.head, b.head);
}

TEST(LayerSplitRuns, ASandSplitUnderASoilOfAnotherUnitWeightIsTheWholeLayer) {
    // Soft clay at 50 pcf from 2 to 12 ft over sand at 60 pcf from 12 to 27.5
    // ft over stiff clay, the sand given whole or split at 20 ft (on a node)
    // or 19.5 ft (between nodes): the printed curves in the sand's lower
    // part and in the clay below it, and the cap, are the whole layer's (the
    // lower part's depth was found on a deposit of the average unit weight
    // down to its own top, where the upper part collected on the averages of
    // its nodes: EQ. DEPTH 15.07 against 15.28 ft at 20 ft).
    const char* clay = "50.0 600.0 0.0 0.0 0.0 0.02 0.0 800.0 80000.0";
    const char* sand = "60.0 0.0 35.0 90.0 0.0 0.0 0.0 800.0 80000.0";
    const char* stiff = "62.0 2000.0 0.0 500.0 0.0 0.005 0.0 800.0 80000.0";
    const std::vector<double> at = {20.0, 27.0, 30.0};
    const Outcome whole = run(english_model({{1, 2.0, 12.0, clay}, {4, 12.0, 27.5, sand}, {3, 27.5, 100.0, stiff}}, at));
    ASSERT_EQ(whole.eq.size(), 3u);
    ASSERT_GT(whole.head, 0.0);
    for (const double split : {20.0, 19.5}) {
        SCOPED_TRACE(split);
        const Outcome parts = run(english_model(
            {{1, 2.0, 12.0, clay}, {4, 12.0, split, sand}, {4, split, 27.5, sand}, {3, 27.5, 100.0, stiff}}, at));
        EXPECT_EQ(parts.eq, whole.eq);
        EXPECT_EQ(curves_of(parts.echo), curves_of(whole.echo));
        EXPECT_NEAR(parts.head, whole.head, 1e-4 * whole.head);
    }
}

/// The p column of the first curve printed after an EQ. DEPTH line.
std::vector<double> first_curve(const std::string& echo) {
    std::vector<double> p;
    auto at = echo.find("EQ. DEPTH =");
    if (at == std::string::npos) return p;
    std::istringstream in(echo.substr(at));
    std::string l;
    std::getline(in, l);
    bool seen = false;
    while (std::getline(in, l)) {
        std::istringstream v(l);
        double y = 0, q = 0;
        if (v >> y >> q) {
            p.push_back(q);
            seen = true;
        } else if (seen) {
            break;
        }
    }
    return p;
}

TEST(LayerSplitRuns, ASandBelowASandOfAnotherUnitWeightRunsOnFromItsDepths) {
    // Soft clay at 50 pcf from 2 to 12 ft over sand at 60 pcf, 35 deg, from
    // 12 ft, its part below 20 ft (on a node) or 19.5 ft (between nodes) at
    // 61 pcf: the curve at 20 ft is the whole layer's at 60 pcf (the node
    // there averages the same unit weight), within 0.1 % with the split on
    // the node, within 0.3 % with it between nodes, where the node averages
    // 0.5 ft of the heavier sand.  The lower part's
    // deposit took one average unit weight, its first node's, for the clay
    // and the sand above it alike: EQ. DEPTH 14.99 against 15.21 ft, pu
    // 3.123 against 3.212 kip/in.
    const char* clay = "50.0 600.0 0.0 0.0 0.0 0.02 0.0 800.0 80000.0";
    const char* sand = "60.0 0.0 35.0 90.0 0.0 0.0 0.0 800.0 80000.0";
    const char* heavier = "61.0 0.0 35.0 90.0 0.0 0.0 0.0 800.0 80000.0";
    const char* stiff = "62.0 2000.0 0.0 500.0 0.0 0.005 0.0 800.0 80000.0";
    const Outcome whole =
        run(english_model({{1, 2.0, 12.0, clay}, {4, 12.0, 27.5, sand}, {3, 27.5, 100.0, stiff}}, {20.0}));
    const std::vector<double> p = first_curve(whole.echo);
    ASSERT_EQ(whole.eq.size(), 1u);
    ASSERT_EQ(p.size(), 17u);
    for (const double split : {20.0, 19.5}) {
        SCOPED_TRACE(split);
        const Outcome parts = run(english_model(
            {{1, 2.0, 12.0, clay}, {4, 12.0, split, sand}, {4, split, 27.5, heavier}, {3, 27.5, 100.0, stiff}},
            {20.0}));
        EXPECT_EQ(parts.eq, whole.eq);
        const std::vector<double> q = first_curve(parts.echo);
        ASSERT_EQ(q.size(), p.size());
        const double tol = split == 20.0 ? 1e-3 : 3e-3;
        for (std::size_t i = 1; i < p.size(); ++i) EXPECT_NEAR(q[i], p[i], tol * p[i]) << i;
        EXPECT_NEAR(parts.head, whole.head, 1e-3 * whole.head);
    }
}

TEST(DocumentsSoils, ABoundaryMovedAcrossANodeIsAsSoilsSays) {
    // docs/SOILS.md: a node carries its layer's curve over its length, so a
    // boundary moved 2 cm across the node at 2.40 m moves the cap by a step,
    // beside it by little.
    const char* sand = "9.5 0.0 34.0 24400.0 0.0 0.0 0.0 40.0 4000.0";
    const char* none = "9.0 0.0 0.0 0.0 0.0 0.0 0.0 40.0 4000.0";
    const char* soft = "8.0 30.0 0.0 0.0 0.0 0.02 0.0 40.0 4000.0";
    const auto cap = [&](int type, double bottom, int inc) {
        const std::string t = si_model({{type, 1.5, bottom, type == 5 ? none : soft}, {4, bottom, 24.5, sand}}, {8.0}, inc);
        const Outcome r = run(type == 5 ? with_user_curves(t) : t);
        EXPECT_GT(r.head, 0.0);
        return r.head;
    };
    const double u37 = cap(5, 2.37, 100), u39 = cap(5, 2.39, 100), u41 = cap(5, 2.41, 100);
    EXPECT_NEAR(u39, 0.0135900, 5e-7);
    EXPECT_NEAR(u41, 0.0137646, 5e-7);
    EXPECT_NEAR(100.0 * (u41 / u39 - 1.0), 1.28, 0.005);
    EXPECT_NEAR(100.0 * (u39 / u37 - 1.0), 0.03, 0.005);
    const double c37 = cap(1, 2.37, 100), c39 = cap(1, 2.39, 100), c41 = cap(1, 2.41, 100);
    EXPECT_NEAR(100.0 * (c41 / c39 - 1.0), 5.5, 0.05);
    EXPECT_NEAR(100.0 * (c39 / c37 - 1.0), 0.12, 0.005);
    EXPECT_NEAR(100.0 * (cap(5, 2.41, 200) / cap(5, 2.39, 200) - 1.0), 0.71, 0.005);
}

TEST(DocumentsSoils, SplitsOfLiquefiedSandAndWeakRockAreAsSoilsSays) {
    // docs/SOILS.md gives the size of the depth rules that a split changes:
    // liquefied sand below another layer takes the overburden over 10
    // kN/m3 as its depth, weak rock measures its depth from each layer's top.
    const char* liquefied = "50.0 0.0 0.0 0.0 0.0 0.0 0.0 800.0 80000.0";
    const char* rock = "70.0 1500.0 0.0 0.0 100000.0 0.0005 50.0 800.0 80000.0";
    // the sand's pile under half the vertical load: under the whole 120
    // kips, carried all along the pile, the pile in the whole layer, soft
    // from the ground line down, is near its buckling load and its head
    // runs to 254 in, which would hide the depth rule
    const auto halved = [](std::string t) {
        const std::string from = "\n1.2E5 2.0E4 ";
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) t.replace(at, from.size(), "\n6.0E4 2.0E4 ");
        return t;
    };
    const Outcome sand = run(halved(model(11, liquefied, false, false)));
    const Outcome whole_rock = run(model(9, rock, false, false));
    ASSERT_GT(sand.head, 0.0);
    ASSERT_GT(whole_rock.head, 0.0);
    const struct {
        const char* at;
        double more;  // % the split liquefied sand moves more
    } splits[] = {{"10.4", 14}, {"12.0", 13}, {"17.0", 8}};
    for (const auto& s : splits) {
        SCOPED_TRACE(s.at);
        const Outcome split = run(halved(model(11, liquefied, true, false, s.at)));
        EXPECT_NEAR(100.0 * (split.head / sand.head - 1.0), s.more, 0.5);
        const Outcome split_rock = run(model(9, rock, true, false, s.at));
        EXPECT_NEAR(split_rock.head, whole_rock.head, 1e-4 * whole_rock.head);
    }
}

TEST(DocumentsSoils, AThinBandOfWeakRockIsAsSoilsSays) {
    // docs/SOILS.md gives what a 0.4 ft band of weak rock 3.1 ft below the
    // ground line does to the cap: between two nodes it still deepens the
    // sand below (it moved the cap 2 % more than the sand alone), and a
    // node in it bears on the rock.
    const char* sand = "60.0 0.0 34.0 90.0 0.0 0.0 0.0 800.0 80000.0";
    const char* rock = "70.0 1500.0 0.0 0.0 100000.0 0.0005 50.0 800.0 80000.0";
    const std::vector<SiLayer> band = {{4, 5.0, 8.1, sand}, {9, 8.1, 8.5, rock}, {4, 8.5, 100.0, sand}};
    const Outcome alone = run(english_model({{4, 5.0, 100.0, sand}}, {12.0}));
    ASSERT_GT(alone.head, 0.0);
    const struct {
        int inc;
        double less;  // % the cap moves less than in the sand alone
    } cases[] = {{100, 30}, {200, 76}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inc);
        const Outcome r = run(english_model(band, {12.0}, c.inc));
        EXPECT_NEAR(100.0 * (1.0 - r.head / alone.head), c.less, 0.5);
    }
}

}  // namespace
}  // namespace tolve
