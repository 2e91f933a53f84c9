// Layouts of the echo that the two reference models do not reach: every
// mark layout of TABLE F (the defaults estimated for zero inputs, with their
// second lines and notes), the layer count of one digit, TABLE B of a cap
// that is not considered, and the computed modes of TABLE K.  The expected
// lines are built from the layouts' descriptions; the numbers are those the
// default routines give for the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "echo_fixture.h"
#include "frame/primitives.h"
#include "soil/defaults.h"

namespace tolve {
namespace {

using test::EchoFix;
using test::Row;

/// x as the report primitive writes it in a field of w with n digits.
std::string real(int w, int n, double x) {
    io::Unit m;
    m.open_memory();
    WRREAL(m, w, n, x);
    return std::string(m.memory_bytes());
}

std::string label(const std::string& text, const std::string& unit) {
    std::string l = "         " + text;
    l.resize(39, ' ');
    std::string u = unit;
    u.resize(12, ' ');
    return l + u;
}

/// The report value of a stress in pounds per square foot.
double psf(double x) { return x * 144.0; }

struct Defaults {
    double kst[2], kcy[2], e50[2], fdrv[2], fdrl[2], qdrv[2], qdrl[2];
    int kest[2], eest[2], sf[2], tf[2];
};

Defaults defaults(EchoFix& f, int L) {
    Defaults v{};
    const SoilState& so = f.so();
    Sink sink(f.rc().units);
    for (int e = 0; e < 2; ++e) {
        const int i = 2 * L - 1 + e;
        int two = 0, st = 0;
        KDEFIN(so.SLC(i), so.SLPHI(i), so.SLGAM(i), so.SLK(i), v.kst[e], v.kcy[e], 1, so.SLTYPE(L),
               v.kest[e], two);
        E50DEFIN(so.SLC(i), so.SLE50(i), v.e50[e], 1, so.SLTYPE(L), v.eest[e]);
        FSLAYER(f.rc(), sink, L, e == 1, v.sf[e], v.fdrv[e], v.fdrl[e], v.tf[e], v.qdrv[e], v.qdrl[e],
                st);
        EXPECT_EQ(st, 0);
    }
    return v;
}

/// Two pile types, driven and drilled shaft; groups on generated curves.
void piles(EchoFix& f, bool driven, bool drilled, double length = 480) {
    const int s = f.elastic(18, 0, 0, 4e6);
    const int pd = f.type(1, length, 40, {{0, length, s}});
    const int ps = f.type(2, length, 40, {{0, length, s}});
    if (driven) f.group2(pd, 0);
    if (drilled) f.group2(ps, 0, 60);
}

std::vector<std::string> table_f(EchoFix& f) {
    EXPECT_EQ(f.through_sections(), 0);
    int st = 0;
    soil_layer_table(f.rc());
    ECHOSOIL(f.rc(), st);
    EXPECT_EQ(st, 0);
    return test::block(f.echo_lines(), "* TABLE F *");
}

TEST(EchoTableF, EveryDefaultWithBothInstallationTypes) {
    EchoFix f(1, 2);
    piles(f, true, true);
    // stiff clay with free water: no k, no top e50, no top side friction, no tip resistance
    f.layer(2, 0, 1200, {.gam = 0.03, .c = 1000 / 144.0, .e50 = 0, .fs = 0, .qt = 0},
            {.gam = 0.035, .c = 2000 / 144.0, .e50 = 0.005, .fs = 10, .qt = 0});
    const auto lines = table_f(f);
    const Defaults v = defaults(f, 1);
    ASSERT_TRUE(v.kest[0] && v.kest[1] && v.eest[0] && !v.eest[1] && v.sf[0] && !v.sf[1] && v.tf[0] &&
                v.tf[1]);
    const std::string K = label("P-Y SUBGRADE MODULUS", "(LBS/IN**3)") + real(14, 5, v.kst[0]) + " (K)" +
                          real(14, 5, v.kst[1]) + " (K) ";
    const std::string C = std::string(51, ' ') + real(14, 5, v.kcy[0]) + " (C)" + real(14, 5, v.kcy[1]) + " (C) ";
    const std::string E = label("STRAIN AT 50% STRESS", "") + real(14, 5, v.e50[0]) + " (E)" +
                          real(14, 5, v.e50[1]) + " ";
    const std::string P = label("ULTIMATE UNIT SIDE FRICTION", "(LBS/FT**2)") + real(14, 5, psf(v.fdrv[0])) +
                          " (P)" + real(14, 5, psf(10)) + " ";
    const std::string S = std::string(51, ' ') + real(14, 5, psf(v.fdrl[0])) + " (S) ";
    const std::string R = label("ULTIMATE UNIT TIP RESISTANCE", "(LBS/FT**2)") + real(14, 5, psf(v.qdrv[0])) +
                          " (R)" + real(14, 5, psf(v.qdrv[1])) + " (R) ";
    const std::string T = std::string(51, ' ') + real(14, 5, psf(v.qdrl[0])) + " (T)" +
                          real(14, 5, psf(v.qdrl[1])) + " (T) ";
    const std::string want[] = {K, C, E, P, S, R, T};
    for (const std::string& w : want) EXPECT_TRUE(test::has_line(lines, w)) << "[" << w << "]";
    // the rows follow each other, second lines right under their rows
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == K) {
            EXPECT_EQ(lines[i + 1], C);
        }
        if (lines[i] == P) {
            EXPECT_EQ(lines[i + 1], S);
        }
        if (lines[i] == R) {
            EXPECT_EQ(lines[i + 1], T);
        }
    }
    const std::string notes[] = {
        "       Notes :  Program estimated values for listed parameters",
        "                if zero input values were entered:",
        "                (E) STRAIN AT 50% STRESS",
        "                (K) P-Y SUBGRADE MODULUS for Static Loading",
        "                (C) P-Y SUBGRADE MODULUS for Cyclic Loading",
        "                (P) ULTIMATE UNIT SIDE FRICTION for Driven Piles",
        "                (S) ULTIMATE UNIT SIDE FRICTION for Drilled Shafts",
        "                (R) ULTIMATE UNIT TIP RESISTANCE for Driven Piles",
        "                (T) ULTIMATE UNIT TIP RESISTANCE for Drilled Shafts"};
    const auto tail = test::block(lines, "Notes :");
    ASSERT_EQ(tail.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(tail[static_cast<std::size_t>(i)], notes[i]);
}

TEST(EchoTableF, BottomOnlyLayouts) {
    EchoFix f(1, 2);
    piles(f, true, true, 100);  // the tips lie in the first layer
    // sand with k at the top only; side friction missing at the bottom only
    f.layer(4, 0, 240, {.gam = 0.035, .phi = 32, .k = 90, .fs = 5, .qt = 0},
            {.gam = 0.04, .phi = 34, .k = 0, .fs = 0, .qt = 0});
    // a gap between the layers, so the lookup at the first one's bottom
    // reads its own value
    f.layer(4, 300, 1200, {.gam = 0.04, .phi = 34, .k = 90, .fs = 8, .qt = 0},
            {.gam = 0.04, .phi = 34, .k = 90, .fs = 9, .qt = 0});
    const auto lines = table_f(f);
    const Defaults v = defaults(f, 1);
    // sand: one line, the mark after the bottom value
    EXPECT_TRUE(test::has_line(lines, label("P-Y SUBGRADE MODULUS", "(LBS/IN**3)") + real(14, 5, 90) + "    " +
                                          real(14, 5, v.kst[1]) + " (K) "));
    EXPECT_FALSE(test::has_line(lines, " (C)"));
    // side friction flagged at the bottom only: the second line after 69 blanks
    const std::string P = label("ULTIMATE UNIT SIDE FRICTION", "(LBS/FT**2)") + real(14, 5, psf(5)) + "    " +
                          real(14, 5, psf(v.fdrv[1])) + " (P) ";
    const std::string S = std::string(69, ' ') + real(14, 5, psf(v.fdrl[1])) + " (S) ";
    bool found = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == P) {
            found = true;
            EXPECT_EQ(lines[i + 1], S);
        }
    EXPECT_TRUE(found) << P;
    // no pile tip in the second layer: its zero tip resistance unmarked
    const auto second = test::block(lines, "LAYER  2");
    EXPECT_TRUE(test::has_line(second, label("ULTIMATE UNIT TIP RESISTANCE", "(LBS/FT**2)") + real(14, 5, 0) +
                                           "    " + real(14, 5, 0) + " "));
}

TEST(EchoTableF, OneInstallationTypeOneLine) {
    for (bool driven : {true, false}) {
        EchoFix f(1, 2);
        piles(f, driven, !driven);
        f.layer(1, 0, 1200, {.gam = 0.03, .c = 4, .e50 = 0.02, .fs = 0, .qt = 30},
                {.gam = 0.03, .c = 6, .e50 = 0.02, .fs = 0, .qt = 40});
        const auto lines = table_f(f);
        const Defaults v = defaults(f, 1);
        const double* d = driven ? v.fdrv : v.fdrl;
        const char* m = driven ? " (P)" : " (S)";
        const std::string P = label("ULTIMATE UNIT SIDE FRICTION", "(LBS/FT**2)") + real(14, 5, psf(d[0])) + m +
                              real(14, 5, psf(d[1])) + m + " ";
        bool found = false;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == P) {
                found = true;
                EXPECT_NE(lines[i + 1].substr(0, 51), std::string(51, ' '));  // no second line
            }
        EXPECT_TRUE(found) << P;
        EXPECT_EQ(test::has_line(lines, "(P) ULTIMATE UNIT SIDE FRICTION"), driven);
        EXPECT_EQ(test::has_line(lines, "(S) ULTIMATE UNIT SIDE FRICTION"), !driven);
    }
}

TEST(EchoTableF, UserCurvesShowNoFrictionDefaults) {
    EchoFix f(1, 2);
    piles(f, true, false);
    f.wk().GRPINT2(1, 5) = 1;  // the group names a user axial curve
    f.layer(1, 0, 1200, {.gam = 0.03, .c = 4, .e50 = 0.02}, {.gam = 0.03, .c = 6, .e50 = 0.02});
    const auto lines = table_f(f);
    EXPECT_FALSE(test::has_line(lines, " (P)"));
    EXPECT_FALSE(test::has_line(lines, " (R)"));
    EXPECT_FALSE(test::has_line(lines, "Notes"));
}

TEST(EchoTableF, TenLayersPrintTheirCountWhole) {
    EchoFix f(1, 2);
    f.d().NGRP = 0;
    for (int L = 0; L < 10; ++L) f.layer(12, 100.0 * L, 100.0 * (L + 1), {.k = 10}, {.k = 10});
    f.e().PIVAL = 3.141592653589793;
    int st = 0;
    soil_layer_table(f.rc());
    ECHOSOIL(f.rc(), st);
    const auto lines = f.echo_lines();
    EXPECT_TRUE(test::has_line(lines, "         10 LAYER(S) OF SOIL"));
    EXPECT_FALSE(test::has_line(lines, "         * LAYER(S) OF SOIL"));
    EXPECT_TRUE(test::has_line(lines, "         LAYER 10"));
    EXPECT_TRUE(test::has_line(lines, "         THE SOIL IS AN ELASTIC SUBGRADE"));
    EXPECT_FALSE(test::has_line(lines, "MAXIMUM STRESS TRANSFER"));
}

TEST(EchoTableF, LayerCountLine) {
    // I1 while the count fits it (every report of up to nine layers keeps
    // its bytes), the whole count one column wider beyond
    const struct {
        int layers;
        const char* line;
    } cases[] = {
        {1, "         1 LAYER(S) OF SOIL"},   {9, "         9 LAYER(S) OF SOIL"},
        {10, "         10 LAYER(S) OF SOIL"}, {12, "         12 LAYER(S) OF SOIL"},
        {20, "         20 LAYER(S) OF SOIL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layers);
        EchoFix f(1, 2);
        f.d().NGRP = 0;
        for (int L = 0; L < c.layers; ++L) f.layer(4, 100.0 * L, 100.0 * (L + 1), {.phi = 30, .k = 10}, {.phi = 30, .k = 10});
        f.e().PIVAL = 3.141592653589793;
        int st = 0;
        soil_layer_table(f.rc());
        ECHOSOIL(f.rc(), st);
        EXPECT_EQ(st, 0);
        const auto lines = f.echo_lines();
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.find("LAYER(S) OF SOIL") != std::string::npos; });
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(*at, c.line);
        EXPECT_TRUE(test::has_line(lines, "         LAYER" + std::string(c.layers < 10 ? "  " : " ") + std::to_string(c.layers)));
    }
}

TEST(EchoTableB, ACapNotConsidered) {
    EchoFix f(1, 2);
    f.d().CAPLY = 120;  // 10 ft, option 0
    int st = 0;
    ECHOCAP(f.rc(), st);
    const auto lines = test::block(f.echo_lines(), "* TABLE B *");
    const std::vector<std::string> want = {
        "     * TABLE B *  PILE CAP OPTIONS", "",
        "     LENGTH,YY    ( FT ) =    10.00       ", "     WIDTH, ZZ    ( FT ) =    0.000       ",
        "     THICKNESS,XX ( FT ) =    0.000    ", "",
        "     * PILE CAP DIMENSIONS ARE NOT CONSIDERED", "       FOR THE PILE GROUP ANALYSIS ", ""};
    EXPECT_EQ(lines, want);
}

TEST(EchoTableB, AFlexibleCapTakesNoPassiveResistance) {
    // Embedded by each cap option, a rigid cap's echo promises the passive
    // resistance in front of it; a flexible cap's plate meets no soil, and
    // its echo says so in place of the promise and of the option lines.
    const std::vector<std::string> flexible = {
        "     * PILE CAP IS EMBEDDED, BUT PASSIVE EARTH",
        "       RESISTANCE IN FRONT OF A FLEXIBLE PILE CAP IS NOT CONSIDERED"};
    for (int icap = 1; icap <= 3; ++icap)
        for (int plate : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(icap) + " plate " + std::to_string(plate));
            EchoFix f(1, 3);
            f.d().c.ICAP = icap;
            f.d().c.IEMBED = plate;
            f.d().CAPLY = f.d().CAPWZ = f.d().CAPTX = 120;
            f.d().CAPEQL = 1;
            f.d().CAPINC = 4;
            int st = 0;
            ECHOCAP(f.rc(), st);
            EXPECT_EQ(st, 0);
            const auto lines = f.echo_lines();
            const auto at = std::find(lines.begin(), lines.end(), "     * PILE CAP IS EMBEDDED AND PASSIVE EARTH");
            const auto said = std::search(lines.begin(), lines.end(), flexible.begin(), flexible.end());
            EXPECT_EQ(at != lines.end(), plate == 0);
            EXPECT_EQ(said != lines.end(), plate != 0);
            EXPECT_EQ(test::has_line(lines, "       INCREMENTS =     4"), plate == 0 && icap >= 2);
        }
}

TEST(EchoTableB, AFlexibleCapNotEmbeddedSaysItsPlateTakesTheDimensions) {
    // The plate of a flexible cap takes the cap's length, width and
    // thickness: with no embedment its echo says so, never that the
    // dimensions are not considered; a rigid cap's echo keeps that line.
    for (int plate : {0, 1, 2}) {
        SCOPED_TRACE(plate);
        EchoFix f(2, 3);
        f.d().c.IEMBED = plate;
        f.d().CAPLY = f.d().CAPWZ = 4.0;
        f.d().CAPTX = 0.6;
        int st = 0;
        ECHOCAP(f.rc(), st);
        EXPECT_EQ(st, 0);
        const auto lines = f.echo_lines();
        EXPECT_EQ(test::has_line(lines, "     * PILE CAP DIMENSIONS ARE NOT CONSIDERED"), plate == 0);
        EXPECT_EQ(test::has_line(lines, "     * FLEXIBLE PILE CAP: A PLATE OF THE LENGTH, WIDTH"), plate != 0);
        EXPECT_EQ(test::has_line(lines, "       AND THICKNESS ABOVE, NOT EMBEDDED "), plate != 0);
    }
}

TEST(EchoTableK, ComputedModes) {
    {  // 3D, option 1, the first case pushing along -Y: the sign words
        EchoFix f(1, 3);
        piles(f, false, false);
        f.group3(1, 0, 0, 0);
        f.group3(1, 0, 36, 0);
        f.d().c.IGRPRED = 1;
        f.d().NLC = 1, f.d().LCSCALE(1) = 1, f.d().NCLOAD(1) = 1, f.d().CLOAD(1, 1, 2) = -100;
        ASSERT_EQ(f.through_sections(), 0);
        ECHOGF(f.rc());
        const auto lines = f.echo_lines();
        EXPECT_TRUE(test::has_line(lines, "       PILE DIAMETER =     18.000  IN"));
        EXPECT_TRUE(test::has_line(lines, "ESTIMATED ASSUMING MOVEMENT IN THE DIRECTION OF Y-FORCE (-)"));
        EXPECT_TRUE(test::has_line(lines, "ESTIMATED ASSUMING MOVEMENT IN THE DIRECTION OF Z-FORCE (+)"));
        // movement along Y alone: the factors in force are those along Y
        EXPECT_EQ(f.wk().PFAC(1), f.wk().PFACS(1));
        EXPECT_LT(f.wk().PFACS(1), 1.0);
    }
    {  // 3D, option 1 with the average diameter: no diameter line
        EchoFix f(1, 3);
        f.d().c.IGRPRED = 1, f.d().c.KAVGDIA = 1;
        ECHOGF(f.rc());
        const auto lines = f.echo_lines();
        EXPECT_TRUE(test::has_line(lines, "       AVERAGE DIAMETER IS USED TO GET RATIO S/B"));
        EXPECT_FALSE(test::has_line(lines, "PILE DIAMETER"));
    }
    {  // 3D SI, option 3: the diameter unconverted in metres, the defined movement's signs
        EchoFix f(2, 3);
        const int s = f.elastic(0.45, 0, 0, 3e7);
        const int p = f.type(1, 12, 20, {{0, 12, s}});
        f.group3(p, 0, 0, 0);
        f.d().c.IGRPRED = 3, f.d().c.GRPRF1 = 0.5, f.d().c.GRPRF2 = -2;
        ASSERT_EQ(f.through_sections(), 0);
        ECHOGF(f.rc());
        const auto lines = f.echo_lines();
        EXPECT_TRUE(test::has_line(lines, "       PILE DIAMETER =      0.450   M"));
        EXPECT_TRUE(test::has_line(lines, "ESTIMATED BASED ON DEFINED MOVEMENT IN THE Y-DIRECTION OF (+)"));
        EXPECT_TRUE(test::has_line(lines, "ESTIMATED BASED ON DEFINED MOVEMENT IN THE Z-DIRECTION OF (-)"));
    }
    {  // 2D SI, option 1: the diameter in millimetres
        EchoFix f(2, 2);
        const int s = f.elastic(0.45, 0, 0, 3e7);
        const int p = f.type(1, 12, 20, {{0, 12, s}});
        f.group2(p, 0, 0, 3);
        f.wk().GRPREAL2(1, 2) = 1.0;  // 1 m apart
        f.d().c.IGRPRED = 1;
        ASSERT_EQ(f.through_sections(), 0);
        ECHOGF(f.rc());
        const auto lines = f.echo_lines();
        EXPECT_TRUE(test::has_line(lines, "       PILE DIAMETER =    450.000  MM"));
        EXPECT_LT(f.wk().PFAC(1), 1.0);  // three piles in a row
    }
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

TEST(EchoSections, SiSectionValuesInMillimetres) {
    EchoFix f(2, 2);
    const int s = f.elastic(0.3, 0, 0, 2.5e7);
    f.d().XSR(s, kXsArea) = f.d().XSR(s, xs_bottom(kXsArea)) = 0.07;
    f.d().XSETYPE(s) = 1;  // a circular pipe: its diameters in the block
    f.d().XSR(s, kXsInnerDiameter) = 0.25;
    f.type(1, 10, 10, {{0, 10, s}});
    ECHOXS(f.rc());
    const auto lines = f.echo_lines();
    EXPECT_TRUE(test::has_line(lines, "      EXTERNAL DIAMETER   :       300.000 MM "));
    EXPECT_TRUE(test::has_line(lines, "      INTERNAL DIAMETER   :       250.000 MM "));
    const auto rows = test::block(lines, "SECT           DIAM");
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1].substr(0, 44), "         1             300.000       942.477");
    EXPECT_NE(rows[1].find("       70000.0"), std::string::npos) << rows[1];
}

}  // namespace
}  // namespace tolve
