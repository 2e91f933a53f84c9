// Liquefied sand: the worked SI node, the diameter factor, the overburden
// depth of deeper layers, English units, the y-multiplier rule, the printed
// block and the number of cycles.
#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.h"
#include "core/unit_factors.h"
#include "soil/crit_fixture.h"

namespace tolve {
namespace {

/// The power law of the metric depth zm: p (kN/m) = A (B y_mm)^C.
struct Law {
    double a, b, c;
    explicit Law(double zm) {
        const double t = zm + 1;
        a = 3e-7 * std::pow(t, 6.05);
        b = 2.8 * std::pow(t, 0.11);
        c = 2.85 * std::pow(t, -0.41);
    }
    double at(double ymm) const { return a * std::pow(b * ymm, c); }
};

class LiqSand : public test::CritTest {
protected:
    /// SI: one liquefied layer 0..30 m, nodes every 0.25 m, width b.
    void make_si(double b, double gam = 9.0) {
        rc = test::make_context();
        test::set_units(*rc, 2);
        test::add_layer(rc->soil, 11, 0, 30, {.gam = gam}, {.gam = gam});
        test::setup_pile(*rc, 1, 1, 100, 0.25, 0.0, 0.0, b);
    }
};

TEST_F(LiqSand, WorkedSINode) {
    make_si(0.6);
    const int node = 9;  // z = 2 m
    EXPECT_NEAR(at(node, 0.010).first, 0.447, 0.0005);
    const Law law(2.0);
    EXPECT_NEAR(law.a, 2.310e-4, 5e-8);
    EXPECT_NEAR(law.b, 3.160, 5e-4);
    EXPECT_NEAR(law.c, 1.816, 5e-4);
    const double pd = 3.81 * std::log(0.6) + 5.6;
    EXPECT_NEAR(pd, 3.654, 5e-4);
    EXPECT_NEAR(law.at(150), 16.75, 0.005);
    EXPECT_NEAR(law.at(300), 59.0, 0.05);  // half the diameter
    // the plateau 15 Pd, reached at ymax (phalf > 15: the power law meets it there)
    const double ymax = std::pow(15 / law.a, 1 / law.c) / law.b / 1000;
    EXPECT_NEAR(ymax, 0.1412, 5e-5);
    EXPECT_NEAR(at(node, ymax).first, 54.81, 0.005);
    EXPECT_NEAR(at(node, 0.999 * ymax).first, 54.81, 0.2);
    EXPECT_NEAR(at(node, 0.5).first, 54.81, 0.005);
    for (double y : {0.001, 0.02, 0.1}) {
        const auto [p, es] = at(node, y);
        EXPECT_NEAR(p, pd * law.at(1000 * y), 1e-5 * p) << y;
        EXPECT_NEAR(es, p / y, 1e-9 * es);
    }
    const auto [p0, e0] = at(node, 0.0);
    EXPECT_EQ(p0, 0.0);
    EXPECT_EQ(e0, 0.0);
}

TEST_F(LiqSand, DiameterFactor) {
    const Law law(2.0);
    struct Case {
        double b, pd;
    } cases[] = {{0.6, 3.654}, {0.3, 1.013}, {0.15, 0.5},
                 // no step below 0.3 m: the published factor down to where
                 // b / 0.3 meets it (298.6 mm), that line below
                 {0.3 - 1e-9, 1.0129}, {0.2995, 1.0065}, {0.2986, 0.99533}, {0.298, 0.99333}};
    for (const Case& k : cases) {
        make_si(k.b);
        EXPECT_NEAR(at(9, 0.010).first / law.at(10), k.pd, 5e-4) << k.b;
    }
    // 0.15 m: half the diameter (75 mm) limits the plateau below 15
    make_si(0.15);
    EXPECT_NEAR(at(9, 1.0).first, 0.5 * law.at(75), 1e-4);
}

TEST_F(LiqSand, DeeperLayersUseTheOverburden) {
    // z = 3 m in a second layer: zm = gamma'_avg z / 10
    auto run_with = [&](double gam1) {
        rc = test::make_context();
        test::set_units(*rc, 2);
        test::add_layer(rc->soil, 12, 0, 1, {.gam = gam1, .c = 100, .k = 100},
                        {.gam = gam1, .c = 100, .k = 100});
        test::add_layer(rc->soil, 11, 1, 30, {.gam = 8.0}, {.gam = 8.0});
        test::setup_pile(*rc, 1, 1, 100, 0.25, 0.0, 0.0, 0.6);
        const double gavg = (gam1 * 1 + 8.0 * 2) / 3;
        const Law law(gavg * 3 / 10);
        const double pd = 3.81 * std::log(0.6) + 5.6;
        const double p = at(13, 0.005).first;  // z = 3 m
        EXPECT_NEAR(p, pd * law.at(5), 1e-5 * p) << gam1;
        return p;
    };
    EXPECT_NE(run_with(6.0), run_with(12.0));
}

TEST_F(LiqSand, EnglishUnitsAndMultipliers) {
    build(11, {.gam = 0.04}, 24.0);  // b = 24 in = 0.6096 m
    const int node = 7;              // z = 72 in = 1.8288 m
    const Law law(sp(0.0254f) * 72);
    const double pd = 3.81 * std::log(sp(0.0254f) * 24) + 5.6;
    const double y = 0.5;  // 12.7 mm
    EXPECT_NEAR(at(node, y).first, kLbInPerKnM * pd * law.at(12.7), 1e-5);
    EXPECT_NEAR(at(node, 30.0).first, kLbInPerKnM * pd * 15, 1e-4);
    // y-multiplier: the deflection is divided by it, and so is the modulus
    rc->wk.YFAC(1) = 2.0;
    rc->wk.PFAC(1) = 0.5;
    const auto [p, es] = at(node, 2 * y);
    EXPECT_NEAR(p, 0.5 * kLbInPerKnM * pd * law.at(12.7), 1e-5);
    EXPECT_NEAR(es, p / y / 2.0, 1e-9);
    EXPECT_EQ(rc->wk.PCAP(1), 0.0);
}

// The same profile in English units gives the same reactions: on the
// first layer's depth rule and on the overburden rule of the layer below.
TEST_F(LiqSand, EnglishTwinGivesTheSameReactions) {
    auto reactions = [&](int iunit) {
        const double m = iunit == 2 ? 1.0 : 1.0 / kMetrePerInch;          // m to the run's length
        const double kn = iunit == 2 ? 1.0 : 1.0 / kKnPerLb;                // kN to the run's force
        const double g = kn / (m * m * m);
        rc = test::make_context();
        test::set_units(*rc, iunit);
        test::add_layer(rc->soil, 11, 0, 1.0 * m, {.gam = 8.0 * g}, {.gam = 8.0 * g});
        test::add_layer(rc->soil, 11, 1.0 * m, 30.0 * m, {.gam = 9.0 * g}, {.gam = 9.0 * g});
        test::setup_pile(*rc, 1, 1, 100, 0.25 * m, 0.0, 0.0, 0.6 * m);
        std::vector<double> p;
        for (const int node : {3, 13, 41})       // 0.5, 3 and 10 m
            for (const double y : {0.002, 0.02})  // m
                p.push_back(at(node, y * m).first * m / kn);
        return p;
    };
    const std::vector<double> si = reactions(2), en = reactions(1);
    for (std::size_t i = 0; i < si.size(); ++i) EXPECT_NEAR(en[i], si[i], 1e-6 * si[i]) << i;
}

TEST_F(LiqSand, PrintedBlockAndPoints) {
    make_si(0.6);
    ASSERT_EQ(generate(2.0, false), 0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 7u + 17u);
    EXPECT_EQ(echo[0], "");
    EXPECT_EQ(echo[1], "         Depth below ground surface       =        2.000  M");
    EXPECT_EQ(echo[2], "         Diameter                         =      600.000 MM");
    EXPECT_EQ(echo[3], "         Gamma Avg                        =      9.00000  KN/ M**3");
    EXPECT_EQ(echo[4], "         Pu                               =       54.806  KN/ M");
    EXPECT_EQ(echo[5], "                                   y,  M            p,  KN/ M");
    EXPECT_EQ(echo[6], "                              ------------       -------------");
    // point 16 is ymax itself, at the plateau; each line 27 blanks, y in 14, p in 20 columns
    EXPECT_EQ(echo[7 + 15].size(), 27u + 14 + 20 + 1);
    EXPECT_NE(echo[7 + 15].find("54.806"), std::string::npos);
    const auto plot = lines(bytes(17));
    ASSERT_EQ(plot.size(), 18u);
    EXPECT_EQ(plot[0], "   2.0000000000000000     ");
    EXPECT_EQ(plot[16].size(), 7u + 20 + 20);
    // defaults: ymax times 0.0001 .. 1.1
    ASSERT_EQ(generate(2.0, true), 0);
    const auto pts = points();
    EXPECT_NEAR(pts[0].first, sp(0.0001f) * 0.14115, 1e-8);
    EXPECT_NEAR(pts[15].first, 0.14115, 1e-5);
    EXPECT_NEAR(pts[16].second, 54.806, 1e-3);
    EXPECT_EQ(rc->soil.PYGKIND, 11);
}

// Reported in kips (control item 20), the p column is in kips and says so
// (it said LBS/IN over kip/in).
TEST_F(LiqSand, PrintedInKipsSaysKips) {
    build(11, {.gam = 0.04}, 24.0);
    test::set_units(*rc, 1, 1);
    ASSERT_EQ(generate(84.0, false), 0);
    const auto echo = lines(bytes(32));
    ASSERT_EQ(echo.size(), 7u + 17u);
    EXPECT_EQ(echo[4].substr(echo[4].size() - 6), "KIP/IN");
    EXPECT_EQ(echo[5], "                                   y, IN            p, KIP/IN");
    ASSERT_EQ(generate(84.0, true), 0);
    const auto pts = points();  // lb/in
    ASSERT_EQ(pts.size(), 17u);
    for (const int k : {5, 15}) EXPECT_NEAR(std::stod(echo[7 + k].substr(41)), pts[k].second / 1000.0, 1e-4 * pts[k].second / 1000.0);
}

}  // namespace
}  // namespace tolve
