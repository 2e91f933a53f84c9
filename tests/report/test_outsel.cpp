// Quantity selection, column headings and node lines of the effects tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/ctl_fixture.h"
#include "input/readinp.h"
#include "report/outsel.h"

namespace tolve {
namespace {

using test::CtlCase;

std::string shown(const SelFlags& s) {
    std::string out;
    for (int j = 1; j <= 29; ++j)
        if (s(j) > 0) out += std::to_string(j) + " ";
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t e = text.find('\n', at);
        v.push_back(text.substr(at, e - at));
        at = e + 1;
    }
    return v;
}

TEST(Outsel, SelectionRules) {
    CtlCase c(2);
    RunContext& rc = c.ctx();
    InputData& d = c.inp();
    for (int j = 1; j <= 25; ++j) {
        d.LCPRT(3, j) = 1;
        d.CBPRT(2, j) = 2;
        d.LCENVSEL(j) = j % 2;  // odd quantities
        d.CBENVSEL(j) = j <= 12 ? 1 : 0;
    }
    d.LCPRT(3, 9) = 0;  // not asked for
    d.LCPRT(3, 12) = -1;
    struct Row {
        int icase, icomb, mode, lsc, kaxvar, idim;
        const char* want;
    };
    const Row rows[] = {
        // load case, all asked but 9 and 12, plane, generated curve, axial variation on
        {3, 0, 0, 0, 1, 2, "1 2 5 6 15 18 19 20 22 "},
        // the same case in space
        {3, 0, 0, 0, 1, 3, "1 2 3 4 5 6 7 8 10 11 13 14 15 16 17 18 19 20 21 22 23 "},
        // a combination also shows the demand-to-capacity ratios
        {3, 2, 0, 0, 1, 2, "1 2 5 6 9 12 15 18 19 20 22 24 25 "},
        // user axial curve of the pile group, or the summary indicator of all user curves
        {3, 2, 0, 4, 1, 2, "2 9 12 15 19 20 22 24 25 "},
        {3, 2, 0, 1, 1, 2, "2 9 12 15 19 20 22 24 25 "},
        // the summary indicator of mixed curves restricts nothing
        {3, 2, 0, -1, 1, 2, "1 2 5 6 9 12 15 18 19 20 22 24 25 "},
        // axial variation off
        {3, 2, 0, 0, 0, 3, "2 3 4 9 10 11 12 13 14 15 16 17 19 20 21 22 23 24 25 "},
        // envelopes: the phase's envelope selection
        {3, 0, 1, 0, 1, 2, "1 5 9 15 19 "},
        {3, 2, 1, 0, 1, 2, "1 2 5 6 9 12 "},
        // a case number outside the table selects nothing
        {0, 0, 0, 0, 1, 3, ""},
    };
    for (const Row& r : rows) {
        rc.ctl.cc.ICASE = r.icase;
        rc.ctl.cc.ICOMB = r.icomb;
        SelFlags s;
        s.fill(7);
        OUTSEL(rc, r.mode, r.lsc, r.kaxvar, r.idim, s);
        EXPECT_EQ(shown(s), r.want) << r.icase << " " << r.icomb << " " << r.mode << " " << r.lsc;
        for (int j = 26; j <= 29; ++j) EXPECT_EQ(s(j), 0);
    }
    // surviving entries keep their input values
    rc.ctl.cc.ICOMB = 2;
    SelFlags s;
    OUTSEL(rc, 0, 0, 1, 2, s);
    EXPECT_EQ(s(9), 2);
}

TEST(Outsel, ColumnHeadingsByMode) {
    CtlCase c(2);
    RunContext& rc = c.ctx();
    rc.inp.c.ICTRL20 = 1;
    UNITLAB(rc, 1, 1);
    COLTITL(rc, 2);
    SelFlags s;
    s.fill(0);
    s(9) = s(12) = s(19) = 1;
    const std::string d1 = "        x        BENDING      SHEAR       TOTAL    ";
    const std::string d2 = "                 MOMENT       FORCE      STRESS    ";
    const std::string d3 = "       FT        KIP-IN        KIP      KIP/IN**2  ";
    const std::string d4 = "   **********  **********  **********  **********  ";
    const std::string p1 = "         PILE     BENDING      SHEAR       TOTAL    ";
    const std::string p2 = "                  MOMENT       FORCE      STRESS    ";
    const std::string p3 = "         x(FT)    KIP-IN        KIP      KIP/IN**2  ";
    const std::string p4 = "    ******  **********  **********  **********  ";
    auto drop = [](const std::string& l, int n) { return l.substr(static_cast<std::size_t>(n)); };
    struct Row {
        int mode, unit;
        std::vector<std::string> want;
    };
    const Row rows[] = {
        {0, 16, {" ", d1, d2, d3, d4}},
        {1, 18, {" ", drop(p1, 4), drop(p2, 4), drop(p3, 4), p4}},
        {2, 30, {" ", drop(p1, 4), drop(p2, 4), drop(p3, 4), p4}},
        {3, 16, {" ", p1, p2, p3}},
        {4, 18, {" ", p1, p2, p3}},
    };
    for (const Row& r : rows) {
        c.clear_units();
        COLHEAD(rc, r.mode, s);
        EXPECT_EQ(lines(c.text(r.unit)), r.want) << "mode " << r.mode;
        for (int u : {16, 18, 30})
            if (u != r.unit) { EXPECT_EQ(c.text(u), "") << "mode " << r.mode; }
    }
    // the dimension form writes the same; a line already open is ended first
    c.clear_units();
    rc.units[kResults].put("open");
    COLHEAD(rc, 2, 3, s);
    EXPECT_EQ(lines(c.text(16)), (std::vector<std::string>{"open ", p1, p2, p3}));
    // no quantity selected: the lead column alone
    c.clear_units();
    s.fill(0);
    COLHEAD(rc, 2, s);
    EXPECT_EQ(lines(c.text(30)),
              (std::vector<std::string>{" ", "     PILE   ", "            ", "     x(FT)  ",
                                        "    ******  "}));
}

TEST(Outsel, NodeLinesByInterval) {
    CtlCase c(2);
    RunContext& rc = c.ctx();
    rc.inp.c.ICTRL20 = 1;  // kips
    PileNodeTable t;
    for (int k = 1; k <= MXNPOS; ++k)
        for (int j = 1; j <= 29; ++j) t(k, j) = 0.0;
    for (int k = 4; k <= 24; ++k) {
        t(k, 2) = 0.001 * (k - 4);    // displacement, as stored
        t(k, 9) = 1000.0 * (k - 4);   // moment in lb-in: kips in the report
        t(k, 24) = 1000.0 * (k - 4);  // a ratio: not converted
    }
    SelFlags s;
    s.fill(0);
    s(2) = s(9) = s(24) = 1;
    const double h = 6.0;  // half a foot
    struct Row {
        int interval;
        std::vector<int> positions;
    };
    const Row rows[] = {
        {5, {4, 9, 14, 19, 24}},
        {3, {4, 7, 10, 13, 16, 19, 22}},
        {0, {4}},
        {-2, {4}},
        {50, {4, 24}},
    };
    for (const Row& r : rows) {
        c.clear_units();
        NODEOUT(rc, s, 24, r.interval, h, t);
        const auto ls = lines(c.text(16));
        ASSERT_EQ(ls.size(), r.positions.size()) << r.interval;
        for (std::size_t i = 0; i < ls.size(); ++i) {
            const int k = r.positions[i];
            const std::string& l = ls[i];
            ASSERT_EQ(l.size(), 1u + 4 * 12) << l;
            EXPECT_EQ(l[0], ' ');
            EXPECT_DOUBLE_EQ(std::stod(l.substr(1, 12)), 0.5 * (k - 4)) << l;  // feet
            EXPECT_NEAR(std::stod(l.substr(13, 12)), 0.001 * (k - 4), 1e-9) << l;
            EXPECT_DOUBLE_EQ(std::stod(l.substr(25, 12)), 1.0 * (k - 4)) << l;  // kips
            EXPECT_DOUBLE_EQ(std::stod(l.substr(37, 12)), 1000.0 * (k - 4)) << l;
        }
    }
    // the head line in full, and nothing for a pile without nodes
    c.clear_units();
    NODEOUT(rc, s, 24, 0, 2, h, t);
    EXPECT_EQ(c.text(16), "       0.0000      0.0000      0.0000      0.0000\n");
    c.clear_units();
    NODEOUT(rc, s, 3, 1, h, t);
    EXPECT_EQ(c.text(16), "");
}

}  // namespace
}  // namespace tolve
