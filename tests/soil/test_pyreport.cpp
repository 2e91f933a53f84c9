// The printed p-y curves report: every status and message, character for
// character, the generated curve with its heading, the layer named at a
// boundary, and the plot output records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "soil/pyplot.h"
#include "soil/soil_fixture.h"
#include "support/rundir.h"

namespace tolve {
namespace {

std::string f(const char* fmt, double v) {
    char b[64];
    std::snprintf(b, sizeof b, fmt, v);
    return b;
}
std::string i5(int v) { return f("%5.0f", v); }
std::string ft(double x_in) { return f("%10.2f", x_in / 12) + " FT"; }

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::size_t a = 0;
    for (std::size_t b; (b = s.find('\n', a)) != std::string::npos; a = b + 1) out.push_back(s.substr(a, b - a));
    return out;
}

const std::string nine(9, ' ');
// the lines of the table's heading: two blank lines, the title, the loading,
// a blank line and the number of curves
constexpr std::size_t kHead = 6;

std::vector<std::string> head(int h, int g) {
    return {"", "", nine + "CURVE NUMBER              =" + i5(h), "",
            nine + "PILE GROUP NUMBER         =" + i5(g), ""};
}
std::vector<std::string> depth_msg(int h, int g, double x, const std::string& second, double v,
                                   bool wide = false) {
    auto out = head(h, g);
    out.push_back(nine + "CURVE NOT GENERATED SINCE REQUIRED DEPTH," + (wide ? "     " : "  ") + ft(x) + ",");
    out.push_back(nine + second + ft(v));
    return out;
}

class PyReport : public ::testing::Test {
protected:
    void SetUp() override {
        rc = test::make_context(8);
        auto& w = rc->wk;
        w.GPYC.allocate(9);
        SoilState& s = rc->soil;
        test::add_layer(s, 1, 0, 240, {.gam = 0.03, .c = 5}, {.gam = 0.03, .c = 5});
        test::add_layer(s, 4, 240, 480, {.gam = 0.035, .phi = 0.6}, {.gam = 0.035, .phi = 0.6});
        test::add_layer(s, 5, 480, 600, {}, {});
        rc->inp.NGRP = 6;
        // 1: head and ground at 0, L 600; 2: head at -50 on the ground line;
        // 3: head at -100, ground at -50; 4: a long pile (L 900); 5: whole-pile
        // user curves; 6: a head at 100 under the ground line at 0 (cap)
        test::setup_pile(*rc, 4, 2, 90, 10.0, 0.0, 0.0, 24.0);
        test::setup_pile(*rc, 1, 1, 60, 10.0, 0.0, 0.0, 24.0);
        test::setup_pile(*rc, 2, 1, 60, 10.0, -50.0, 0.0, 24.0);
        test::setup_pile(*rc, 3, 1, 60, 10.0, -100.0, 50.0, 24.0);
        test::setup_pile(*rc, 5, 1, 60, 10.0, 0.0, 0.0, 24.0);
        test::setup_pile(*rc, 6, 1, 60, 10.0, 100.0, -100.0, 24.0);
        w.GPYC(5) = 2;
        rc->inp.c.KPYIN = 1;
        rc->ctl.cc.STATIC = true;
        rc->units[kEcho].open_memory();
        rc->units[kPlotOut].open_memory();
    }
    void request(int g, double x, std::vector<double> defl = {}) {
        InputData& s = rc->inp;
        const int h = ++s.NPYPRT;
        s.PYPGRP(h) = g;
        s.PYPDEP(h) = x;
        s.PYPNPT(h) = static_cast<int>(defl.size());
        for (std::size_t k = 0; k < defl.size(); ++k) s.PYPDEF(h, static_cast<int>(k + 1)) = defl[k];
    }
    std::vector<std::string> echo() { return lines(std::string(rc->units[kEcho].memory_bytes())); }
    std::vector<std::string> plot() { return lines(std::string(rc->units[kPlotOut].memory_bytes())); }
    std::unique_ptr<RunContext> rc;
};

TEST_F(PyReport, EveryMessage) {
    request(3, -50.0);   // 1: at the ground line (3)
    request(1, 700.0);   // 2: below the tip (4)
    request(2, -60.0);   // 3: above the pile head (6)
    request(3, -20.0);   // 4: above the soil top
    request(4, 650.0);   // 5: below the soil bottom
    request(5, 120.0);   // 6: whole-pile user curves
    request(1, 500.0);   // 7: in the code-5 layer
    request(9, 100.0);   // 8: a group the input does not have
    int status = 0;
    PYREPORT(*rc, status);
    EXPECT_EQ(status, 0);
    std::vector<std::string> want = {"", "", "     * GENERATED P-Y CURVES *",
                                     "     THE LOADING OF THE LAST ANALYSIS IS STATIC", "",
                                     "     NUMBER OF CURVES  :    8"};
    auto add = [&](const std::vector<std::string>& v) { want.insert(want.end(), v.begin(), v.end()); };
    add(depth_msg(1, 3, -50.0, "IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE, ", -50.0));
    add(depth_msg(2, 1, 700.0, "IS BELOW TIP OF REQUIRED PILE, ", 600.0));
    add(depth_msg(3, 2, -60.0, "IS ABOVE TOP OF REQUIRED PILE, ", -50.0));
    add(depth_msg(4, 3, -20.0, "IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP, ", 0.0));
    add(depth_msg(5, 4, 650.0, "IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM, ", 600.0, true));
    add(head(6, 5));
    add({nine + "CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE",
         nine + "IS SET FOR THIS PILE (  2)"});
    add(head(7, 1));
    add({nine + "CURVE NOT GENERATED SINCE REQUIRED DEPTH,     " + ft(500.0) + ",",
         nine + "IS WITHIN LAYER   3, WHICH IS SET AS USER DEFINED P-Y CURVES"});
    add(head(8, 9));
    add({nine + "CURVE NOT GENERATED SINCE THE PILE GROUP IS NOT DEFINED"});
    EXPECT_EQ(echo(), want);
    const std::vector<std::string> pw = {"     * GENERATED P-Y CURVES *", "         8",
                                         "    1    3    0", "    2    1    0", "    3    2    0",
                                         "    4    3    0", "    5    4    0", "    6    5    0",
                                         "    7    1    0", "    8    9    0"};
    EXPECT_EQ(plot(), pw);
}

TEST_F(PyReport, CapLevelCurves) {
    rc->inp.c.ICAP = 1;
    rc->inp.CAPTX = 24.0;
    rc->inp.CAPWZ = 48.0;
    request(6, 60.0);   // above the top of the cap (5)
    request(6, 90.0);   // at the cap level (1)
    request(6, 100.0);  // a second one (2)
    request(2, -60.0);  // above the pile head, with a cap: not below the cap top (5 needs X <= -74)
    int status = 0;
    PYREPORT(*rc, status);
    const auto e = echo();
    std::vector<std::string> want = depth_msg(1, 6, 60.0, "IS ABOVE TOP OF PILE CAP, ", 76.0);
    for (std::size_t k = 0; k < want.size(); ++k) ASSERT_EQ(e[kHead + k], want[k]) << k;
    // the cap-level curve: heading without the group line, then the criterion
    const std::vector<std::string> cap = {"", "", nine + "CURVE NUMBER              =    2", "",
                                          nine + "AT PILE CAP LEVEL, DEPTH  =" + ft(90.0), "",
                                          nine + "NUMBER OF POINTS ON CURVE =   17", "",
                                          nine + "P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA"};
    const std::size_t at = kHead + want.size();
    for (std::size_t k = 0; k < cap.size(); ++k) ASSERT_EQ(e[at + k], cap[k]) << k;
    // generated in the cap pass, with the cap's width
    EXPECT_EQ(e[at + cap.size() + 3].substr(0, 36), "              7.50          48.000  ");
    const std::string two = nine + "CURVE NOT GENERATED SINCE ONLY ONE CURVE ";
    int found = 0;
    for (std::size_t k = 0; k + 1 < e.size(); ++k)
        if (e[k] == two && e[k + 1] == nine + "AT PILE CAP LEVEL CAN BE PRINTED ") {
            ++found;
            EXPECT_EQ(e[k - 2], nine + "AT PILE CAP LEVEL, DEPTH  =" + ft(100.0));
            EXPECT_EQ(e[k - 4], nine + "CURVE NUMBER              =    3");
        }
    EXPECT_EQ(found, 1);
    const auto p = plot();
    EXPECT_EQ(p[2], "    1    6    0");
    EXPECT_EQ(p[3], "    2    6   17");
}

TEST_F(PyReport, GeneratedCurvesAndTheBoundaryName) {
    request(1, 120.0, {0.5, 1.0, 2.0});
    request(1, 240.0);  // on the boundary: the sand below makes the curve and names it
    int status = 0;
    PYREPORT(*rc, status);
    EXPECT_EQ(status, 0);
    const auto e = echo();
    const std::vector<std::string> h1 = {"", "", nine + "CURVE NUMBER              =    1", "",
                                         nine + "PILE GROUP NUMBER         =    1", "",
                                         nine + "DEPTH BELOW ORIGIN        =" + ft(120.0), "",
                                         nine + "NUMBER OF POINTS ON CURVE =    3", "",
                                         nine + "P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA"};
    for (std::size_t k = 0; k < h1.size(); ++k) ASSERT_EQ(e[kHead + k], h1[k]) << k;
    // the soft-clay block (7 lines) and the 3 points follow
    EXPECT_EQ(e[kHead + h1.size() + 1], "         DEPTH BELOW GS      DIAM         C         GAMMA         E50");
    const std::size_t second = kHead + h1.size() + 7 + 3;
    EXPECT_EQ(e[second + 10], nine + "P-Y CURVE COMPUTED USING SAND CRITERIA");
    EXPECT_EQ(e[second + 12].substr(0, 25), "           DEPTH BELOW GS");
    EXPECT_NE(e[second + 12].find("PCT"), std::string::npos);  // the sand's block
    EXPECT_EQ(e.size(), second + 11 + 8 + 17);
    const auto p = plot();
    EXPECT_EQ(p[2], "    1    1    3");
    EXPECT_EQ(p[3], "   120.00000000000000     ");
    EXPECT_EQ(p.size(), 2u + 1 + 1 + 3 + 1 + 1 + 17);
    // the group's node tables and layer ranges keep the last curve's positions
    EXPECT_EQ(rc->wk.NDEPTH(1, 1), 240.0);
    EXPECT_EQ(rc->wk.NDEPTH(1, 2), 250.0);
    EXPECT_EQ(rc->wk.LNTOP(1, 2), 1);
    EXPECT_EQ(rc->wk.LNTOP(1, 1), 0);
}

}  // namespace
}  // namespace tolve
