// The working tables of the echo against hand values: the pile section
// table with the cap's own member, the set numbers of nonlinear sections,
// the soil layer table, the per-group attributes, the defaults kept in the
// load cases, the head curves and the moment-curvature sets.
#include <gtest/gtest.h>

#include <cmath>

#include "core/numeric.h"
#include "echo_fixture.h"
#include "pile/eisecant.h"
#include "pile/piledivs.h"
#include "soil/section.h"
#include "support/spare_routines.h"

namespace tolve {
namespace {

using test::EchoFix;
using test::Row;

// A clay and a sand in which the curve generators find every value.
void clay_sand(EchoFix& f) {
    f.layer(1, 0, 240, {.gam = 0.035, .c = 3, .e50 = 0.02, .fs = 2, .qt = 30},
            {.gam = 0.035, .c = 5, .e50 = 0.02, .fs = 3, .qt = 40});
    f.layer(4, 240, 1200, {.gam = 0.04, .phi = 32, .k = 90, .fs = 5, .qt = 500},
            {.gam = 0.04, .phi = 34, .k = 90, .fs = 8, .qt = 800});
}

TEST(EchoSectionTable, TaperedGeneralSectionIn3D) {
    EchoFix f(1, 3, true);
    // D 24 to 12 in, Iz = Iy = 0, E 4000 ksi, capacities 3000 and 4000 kip-in
    const int s = f.elastic(24, 0, 0, 4e6, 3e6, 4e6, 12);
    const int p = f.type(1, 480, 40, {{0, 480, s}});
    f.group3(p, 0, 0, 0);
    f.d().CAPLY = 120, f.d().CAPWZ = 90, f.d().CAPTX = 36;
    ASSERT_EQ(f.through_sections(), 0);
    const SoilState& so = f.so();
    EXPECT_NEAR(so.IZT(p, 1), 16290.2, 0.05);   // 0.0491 x 24^4
    EXPECT_NEAR(so.IZB(p, 1), 1018.14, 0.005);  // 0.0491 x 12^4
    EXPECT_EQ(so.IYT(p, 1), so.IZT(p, 1));
    EXPECT_DOUBLE_EQ(so.MNT(p, 1), 5e6);  // 5000 kip-in
    EXPECT_NEAR(so.PHIZT(p, 1), 4.604e-5, 5e-9);
    EXPECT_DOUBLE_EQ(so.PHIYT(p, 1), 4e6 / so.EIYT(p, 1));
    EXPECT_DOUBLE_EQ(so.EIZT(p, 1), so.IZT(p, 1) * 4e6);
    EXPECT_EQ(so.MCFLG(p, 1), 1);
    EXPECT_EQ(so.TAPCOD(p, 1), 1);
    EXPECT_EQ(so.SECKND(p, 1), 0);
    // through the lookups at mid-length
    EXPECT_DOUBLE_EQ(SECDIAM(f.rc(), 1, p, 240), 18);
    EXPECT_NEAR(SECIZ(f.rc(), 1, p, 240), 8654.17, 0.005);

    // the cap's own member after the last type: 3D width = plan diagonal
    const int cap = p + 1;
    EXPECT_DOUBLE_EQ(f.d().CAPWZ, 150);
    EXPECT_EQ(so.SEGCNT(cap), 1);
    EXPECT_EQ(so.INCCNT(cap), f.d().CAPINC);
    EXPECT_EQ(so.INSTYP(cap), 0);
    EXPECT_EQ(so.SEGTOP(cap, 1), 0.0);
    EXPECT_EQ(so.SEGBOT(cap, 1), 36.0);
    EXPECT_EQ(so.TYPLEN(cap), 36.0);
    EXPECT_EQ(so.SEGSEC(cap, 1), 0);
    for (int e = 1; e <= 2; ++e) {
        EXPECT_EQ((e == 1 ? so.DIAT : so.DIAB)(cap, 1), 150.0);
        EXPECT_EQ((e == 1 ? so.IZT : so.IZB)(cap, 1), 150.0);
        EXPECT_EQ((e == 1 ? so.IYT : so.IYB)(cap, 1), 150.0);
        EXPECT_EQ((e == 1 ? so.EMODT : so.EMODB)(cap, 1), 0.0);
    }
    // TABLE E lists the input type only; the sentinel is never printed
    const auto lines = f.echo_lines();
    const auto e = test::block(lines, "PROP   SECTS", "PILE SECTIONS");
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[1], "         1      1      40          1             40.000 ");
    EXPECT_EQ(e[2], "");
}

TEST(EchoSectionTable, TwoDimensionalCapacitiesAndDefaults) {
    EchoFix f(1, 2);
    const int s1 = f.elastic(10, 0, 0, 1e6, 100, 40);  // Iz 0: 491 in^4 for 10 in
    const int s2 = f.elastic(10, 0, 0, 0, 100);        // a capacity without rigidity
    const int p = f.type(1, 100, 10, {{0, 50, s1}, {50, 100, s2}});
    f.group2(p, 0);
    ASSERT_EQ(f.through_sections(), 0);
    const SoilState& so = f.so();
    EXPECT_NEAR(so.IZT(p, 1), 491, 0.001);
    EXPECT_DOUBLE_EQ(so.MNT(p, 1), 100);  // about z alone in 2D
    EXPECT_EQ(so.MNYT(p, 1), 0.0);
    EXPECT_EQ(so.PHIYT(p, 1), 0.0);
    EXPECT_DOUBLE_EQ(so.PHIZT(p, 1), 100 / (so.IZT(p, 1) * 1e6));
    // no flexural rigidity: no limit curvature, not an infinite one
    EXPECT_EQ(so.EIZT(p, 2), 0.0);
    EXPECT_EQ(so.PHIZT(p, 2), 0.0);
    EXPECT_EQ(so.PHIZB(p, 2), 0.0);
}

TEST(EchoSectionTable, TwentySegmentsKeepTheirBottoms) {
    EchoFix f(1, 2);
    const int s = f.elastic(12, 100, 100, 1e6);
    const int p = f.type(1, 400, 40, {});
    for (int j = 1; j <= 20; ++j) {
        f.d().PPFROM(p, j) = 20.0 * (j - 1);
        f.d().PPTO(p, j) = 20.0 * j;
        f.d().PPSECT(p, j) = s;
    }
    f.d().NSEG(p) = 20;
    f.group2(p, 0);
    ASSERT_EQ(f.through_sections(), 0);
    EXPECT_DOUBLE_EQ(f.so().SEGTOP(p, 21), sp(1.2f) * 400);
    (void)SECEMOD(f.rc(), 1, p, 390.0);
    for (int j = 1; j <= 20; ++j) EXPECT_EQ(f.so().SEGBOT(p, j), 20.0 * j) << j;
    EXPECT_EQ(SECEMOD(f.rc(), 1, p, 470.0), 1e6);  // the last segment down to 1.2 L
}

TEST(EchoSectionTable, SetNumbersFollowTheInputSets) {
    for (int idim : {2, 3}) {
        EchoFix f(1, idim);
        f.d().NMCSET = 2;
        const int a = f.nonlinear(2, 30, 3e6);
        const int el = f.elastic(12, 100, 100, 1e6);
        const int b = f.nonlinear(4, 30, 3e6);
        const int u = f.nonlinear(10, 30, 3e6);  // user-defined EI keeps its numbers
        f.d().XSEIZ(u) = 1, f.d().XSEIY(u) = 2;
        const int p = f.type(1, 100, 10, {{0, 25, a}, {25, 50, el}, {50, 75, b}, {75, 100, u}});
        f.group2(p, 0);
        if (idim == 3) f.group3(p, 0, 0, 0);
        f.d().NGRP = 1;
        ASSERT_EQ(f.through_sections(), 0);
        const SoilState& so = f.so();
        if (idim == 3) {
            EXPECT_EQ(f.d().XSEIZ(a), 3);
            EXPECT_EQ(f.d().XSEIY(a), 4);
            EXPECT_EQ(f.d().XSEIZ(b), 5);
            EXPECT_EQ(f.d().XSEIY(b), 6);
        } else {
            EXPECT_EQ(f.d().XSEIZ(a), 3);
            EXPECT_EQ(f.d().XSEIZ(b), 4);
        }
        EXPECT_EQ(so.EIXZ(p, 1), f.d().XSEIZ(a));
        EXPECT_EQ(so.EIXZ(p, 2), 0);  // elastic: 0 whatever its record holds
        EXPECT_EQ(so.EIXZ(p, 3), f.d().XSEIZ(b));
        EXPECT_EQ(so.EIXZ(p, 4), 1);
        EXPECT_EQ(so.EIXY(p, 4), 2);
        EXPECT_EQ(so.SECKND(p, 1), 1);
    }
}

TEST(EchoSoilTable, ClayOverSandWithTheCapMember) {
    EchoFix f(1, 2);
    const int s = f.elastic(12, 100, 100, 1e6);
    const int p = f.type(1, 300, 30, {{0, 300, s}});
    f.group2(p, 0, -24);
    f.group2(p, 0, 24);
    f.d().CAPTX = 36;
    const Row clay{.gam = 0.03, .c = 4, .phi = 20, .k = 100, .er = 5, .e50 = 0.02, .rqd = 50, .fs = 1, .qt = 9};
    const Row sand{.gam = 0.04, .c = 6, .phi = 35, .k = 90, .er = 5, .e50 = 0.01, .rqd = 50, .fs = 2, .qt = 90};
    f.layer(1, 24, 144, clay, clay);
    f.layer(4, 144, 600, sand, sand);
    ASSERT_EQ(f.through_sections(), 0);
    int st = 0;
    soil_layer_table(f.rc());
    ECHOSOIL(f.rc(), st);
    ASSERT_EQ(st, 0);
    const SoilState& so = f.so();
    EXPECT_EQ(so.SLCNT, 2);
    EXPECT_EQ(so.SLNPT, 4);
    EXPECT_EQ(so.SLNPTG, 4);
    const double x[4] = {24, 144, 144, 600};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(so.SLX(i), x[i - 1]);
        EXPECT_EQ(so.SLXG(i), x[i - 1]);
    }
    // the soft clay keeps c and e50; the sand its friction angle and k
    EXPECT_EQ(so.SLC(1), 4.0);
    EXPECT_EQ(so.SLE50(2), 0.02);
    EXPECT_EQ(so.SLPHI(1), 0.0);
    EXPECT_EQ(so.SLK(1), 0.0);
    EXPECT_EQ(so.SLER(1), 0.0);
    EXPECT_EQ(so.SLRQD(1), 0.0);
    EXPECT_EQ(so.SLC(3), 0.0);
    EXPECT_EQ(so.SLE50(3), 0.0);
    EXPECT_EQ(so.SLER(3), 0.0);
    EXPECT_NEAR(so.SLPHI(3), 0.610865, 5e-7);
    EXPECT_EQ(so.SLK(4), 90.0);
    EXPECT_EQ(so.SLGAM(3), 0.04);
    EXPECT_EQ(so.SLFS(4), 2.0);
    EXPECT_EQ(so.SLQT(1), 9.0);
    // the cap's own member
    EXPECT_EQ(f.e().CAPHEAD, -36.0);
    EXPECT_EQ(f.wk().GGRND(3), 60.0);
}

TEST(EchoSoilTable, ParametersClearedBySoilType) {
    // c, phi, k, Er, e50, RQD kept (1) or cleared (0), by soil type
    struct Case {
        int code;
        int keep[6];
        double e50;  // the e50 the table holds
    } cases[] = {
        {1, {1, 0, 0, 0, 1, 0}, 7},  {2, {1, 0, 1, 0, 1, 0}, 7},  {3, {1, 0, 0, 0, 1, 0}, 7},
        {4, {0, 1, 1, 0, 0, 0}, 0},  {5, {0, 0, 0, 0, 0, 0}, 0},  {6, {1, 0, 0, 0, 1, 0}, sp(0.0005f)},
        {7, {1, 1, 1, 0, 1, 0}, 7},  {8, {0, 1, 1, 0, 0, 0}, 0},  {9, {1, 0, 0, 1, 1, 1}, 7},
        {10, {1, 0, 1, 0, 1, 0}, 7}, {11, {0, 0, 0, 0, 0, 0}, 0}, {12, {1, 1, 1, 1, 1, 1}, 7},
        {13, {1, 0, 0, 0, 1, 1}, 7}, {14, {1, 0, 1, 0, 1, 1}, 7},
    };
    for (const Case& c : cases) {
        EchoFix f(1, 2);
        const Row r{.gam = 1, .c = 2, .phi = 180, .k = 4, .er = 5, .e50 = 7, .rqd = 8, .fs = 9, .qt = 10};
        f.layer(c.code, 0, 100, r, r);
        f.e().PIVAL = 3.141592653589793;
        f.d().NGRP = 0;
        int st = 0;
        soil_layer_table(f.rc());
        ECHOSOIL(f.rc(), st);
        ASSERT_EQ(st, 0);
        const SoilState& so = f.so();
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(so.SLC(i), c.keep[0] ? 2.0 : 0.0) << c.code;
            EXPECT_EQ(so.SLPHI(i), c.keep[1] ? 3.141592653589793 : 0.0) << c.code;
            EXPECT_EQ(so.SLK(i), c.keep[2] ? 4.0 : 0.0) << c.code;
            EXPECT_EQ(so.SLER(i), c.keep[3] ? 5.0 : 0.0) << c.code;
            EXPECT_EQ(so.SLE50(i), c.e50) << c.code;
            EXPECT_EQ(so.SLRQD(i), c.keep[5] ? 8.0 : 0.0) << c.code;
            EXPECT_EQ(so.SLGAM(i), 1.0);
            EXPECT_EQ(so.SLFS(i), 9.0);
            EXPECT_EQ(so.SLQT(i), 10.0);
        }
    }
}

TEST(EchoSoilTable, NoSuchSoilTypeIsRefused) {
    // a type of no criterion: 0 took the soft clay's p-y curves and no side
    // friction, 15 and above the sand's branch of the axial curves
    for (int code : {0, 15, -1}) {
        EchoFix f(1, 2);
        const Row r{.gam = 1, .c = 2, .phi = 30, .k = 4, .er = 5, .e50 = 7, .rqd = 8, .fs = 9, .qt = 10};
        f.layer(code, 0, 100, r, r);
        f.e().PIVAL = 3.141592653589793;
        f.d().NGRP = 0;
        int st = 0;
        soil_layer_table(f.rc());
        ECHOSOIL(f.rc(), st);
        EXPECT_EQ(st, 38) << code;
    }
}

TEST(EchoGroups, CapMemberAndAngles) {
    {  // 2D: heads 2.0 and 5.0, cap 1.5 thick; a batter of 10 degrees
        EchoFix f(2, 2);
        f.group2(1, 2.0, 0, 4, 10.0);
        f.group2(1, 5.0, 1.0, 1, 0.0);
        f.d().CAPTX = 1.5;
        int st = 0;
        ECHOCAP(f.rc(), st);
        ECHOGRP(f.rc());
        EXPECT_EQ(f.d().NGRP, 2);
        EXPECT_EQ(f.wk().GNPIL(1), 4.0);
        EXPECT_DOUBLE_EQ(f.e().CAPHEAD, 0.5);
        EXPECT_DOUBLE_EQ(f.wk().GXCOR(3), 0.5);
        EXPECT_DOUBLE_EQ(f.wk().GHEAD(3), 0.5);
        EXPECT_EQ(f.wk().GNPIL(3), 1.0);
        EXPECT_EQ(f.e().CAPTHK, 1.5);
        EXPECT_NEAR(f.wk().GALPHA(1), 0.174533, 5e-7);
        EXPECT_EQ(f.wk().GBATR(1), f.wk().GALPHA(1));
        EXPECT_EQ(f.wk().GYCW(2), 1.0);
        EXPECT_EQ(f.e().PIVAL, 3.141592653589793);
        const auto rows = test::block(f.echo_lines(), "GROUP     VERT");
        ASSERT_GE(rows.size(), 3u);
        EXPECT_NE(rows[1].find("     0.17633 "), std::string::npos) << rows[1];
    }
    {  // 3D: ALPHA 0, BETA 90, THETA 45; the cap member stands vertical
        EchoFix f(1, 3);
        f.group3(1, 0, 0, 0, 90);
        f.wk().GRPREAL3(1, 13) = 45;
        int st = 0;
        ECHOCAP(f.rc(), st);
        ECHOGRP(f.rc());
        EXPECT_NEAR(f.wk().GBETA(1), 1.5708, 5e-5);
        EXPECT_NEAR(f.wk().GTHETA(1), 0.785398, 5e-7);
        EXPECT_NEAR(f.wk().GBATR(1), 0.0, 1e-15);
        EXPECT_EQ(f.wk().GBETA(2), 3.141592653589793 / 2);
        EXPECT_EQ(f.wk().GALPHA(2), 0.0);
        EXPECT_EQ(f.wk().GNPIL(2), 1.0);
        EXPECT_EQ(f.wk().PFACS(1), f.wk().PFAC(1));
        const auto rows = test::block(f.echo_lines(), "CorX");
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1], "       1       0.000      0.000      0.000      0.000      90.00      45.00      0.000      0.000      0.000 ");
    }
}

TEST(EchoCap, EffectiveWidth) {
    struct Case {
        int idim, icap;
        double ly, wz, deq, width;
    } cases[] = {
        {3, 0, 120, 90, 0, 150},  // the plan diagonal
        {2, 0, 120, 90, 0, 90},
        {2, 1, 120, 90, 60, 60},  // the equivalent diameter with an embedded cap
        {3, 1, 120, 90, 60, 60},
        {3, 0, 120, 90, 60, 150},  // not without one
    };
    for (const Case& c : cases) {
        EchoFix f(1, c.idim);
        f.d().c.ICAP = c.icap;
        f.d().CAPLY = c.ly, f.d().CAPWZ = c.wz, f.d().CAPTX = 36, f.d().CAPDEQ = c.deq;
        int st = 0;
        ECHOCAP(f.rc(), st);
        EXPECT_EQ(st, 0);
        EXPECT_DOUBLE_EQ(f.d().CAPWZ, c.width) << c.idim << " " << c.icap;
        if (c.idim == 3 && c.deq == 0) {
            // TABLE B shows the width as given
            EXPECT_TRUE(test::has_line(f.echo_lines(), "     WIDTH, ZZ    ( FT ) =    7.500       "));
        }
    }
}

TEST(EchoCases, DefaultLevelsAndFactorsStayInTheCase) {
    EchoFix f(1, 3);
    InputData& d = f.d();
    d.NLC = 2;
    d.LCKIND(1, 2) = 11;  // stiffness estimation, no levels
    d.LCPUSH(1) = 1;      // pushover, no factors
    d.LCOPT(1, 4) = 0, d.LCOPT(1, 5) = 20, d.LCOPT(1, 3) = 2, d.LCOPT(1, 6) = 30, d.LCOPT(1, 7) = 40;
    d.LCREAL(1, 1) = 1e-4, d.LCREAL(1, 2) = 2e-4, d.LCREAL(1, 3) = 0.5, d.LCREAL(1, 4) = 0.1;
    d.LCKIND(2, 2) = 0;  // total load: five levels, nothing printed
    d.NSTLEV(2) = 5;
    int st = 0;
    ECHOLC(f.rc(), st);
    ASSERT_EQ(st, 0);
    const double lev[10] = {0.1, 0.30103, 0.47712, 0.60206, 0.69897,
                            0.77815, 0.84510, 0.90309, 0.95424, 1.0};
    EXPECT_EQ(d.NSTLEV(1), 10);
    EXPECT_EQ(d.STLEV(1, 1), sp(0.1f));
    for (int k = 1; k <= 10; ++k) EXPECT_NEAR(d.STLEV(1, k), lev[k - 1], 5e-6) << k;
    EXPECT_EQ(d.NPUSH(1), 10);
    EXPECT_EQ(d.PUSHF(1, 1), sp(0.1f));
    for (int k = 2; k <= 10; ++k) EXPECT_DOUBLE_EQ(d.PUSHF(1, k), k / 10.0);
    EXPECT_EQ(d.NSTLEV(2), 5);
    const auto lines = f.echo_lines();
    EXPECT_TRUE(test::has_line(lines, "COMPUTED FOR EQUIVALENT"));
    EXPECT_FALSE(test::has_line(test::block(lines, "LOAD CASE    :     2"), "FOUNDATION STIFFNESS"));
    // the current-case record holds the last case printed; the words of case 1
    // were in it while case 1 was printed
    const CaseRecord& cc = f.rc().ctl.cc;
    EXPECT_EQ(cc.ANMODE, 0);
    EXPECT_EQ(cc.NLEVEL, 5);
    EXPECT_EQ(f.rc().tim.NPCASE, 1);
    d.NLC = 1;
    ECHOLC(f.rc(), st);
    EXPECT_EQ(cc.ANMODE, 11);
    EXPECT_EQ(cc.NLEVEL, 10);
    EXPECT_TRUE(cc.KPUSH);
    EXPECT_EQ(cc.NPUSHF, 10);
    EXPECT_FALSE(cc.STATIC);
    EXPECT_EQ(cc.NCYCLE, 20.0);
    EXPECT_EQ(cc.NPROCL, 2);
    EXPECT_EQ(cc.MAXITF, 30);
    EXPECT_EQ(cc.MAXITP, 40);
    EXPECT_EQ(cc.TOLCAP, 1e-4);
    EXPECT_EQ(cc.TOLPIL, 2e-4);
    EXPECT_EQ(cc.DTFAC, 0.5);
    EXPECT_EQ(cc.DTFMIN, 0.1);
}

TEST(EchoCases, ElevenStiffnessEntriesHaveNoLevels) {
    EchoFix f(1, 2);
    InputData& d = f.d();
    d.NLC = 1;
    d.LCKIND(1, 2) = 11;
    d.NSTLEV(1) = 11;
    for (int k = 1; k <= 11; ++k) d.STLEV(1, k) = 1.0;  // the dof and the rest
    int st = 0;
    ECHOLC(f.rc(), st);
    ASSERT_EQ(st, 0);
    const auto lines = f.echo_lines();
    EXPECT_TRUE(test::has_line(lines, "- BASED ON TOTAL APPLIED LOAD"));
    EXPECT_TRUE(test::has_line(lines, "- CONSIDER AXIAL LOADS IN PILES"));
    const auto rows = test::block(lines, "  NL       LOAD LEVEL", "THE LOADING IS");
    ASSERT_GE(rows.size(), 2u);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i], "") << i;  // no level rows
}

// The analysis takes the estimation method as the integer part of the
// switch; the echo must name the same method (a switch of 0.5 once echoed
// a target deflection for a total-load analysis).
TEST(EchoCases, TheMethodLineFollowsTheSwitchsIntegerPart) {
    const struct {
        double sw;
        bool target;
    } cases[] = {{0.0, false}, {0.5, false}, {-0.5, false}, {1.0, true}, {1.5, true}};
    for (const auto& k : cases) {
        EchoFix f(1, 2);
        InputData& d = f.d();
        d.NLC = 1;
        d.LCKIND(1, 2) = 11;
        d.NSTLEV(1) = 13;
        d.STLEV(1, 1) = 1.0;    // one level
        d.STLEV(1, 2) = k.sw;   // the method switch
        d.STLEV(1, 3) = 1.0;    // displacement X
        d.STLEV(1, 4) = 0.5;    // its target
        d.STLEV(1, 10) = 5.0;   // tolerance (%)
        d.STLEV(1, 11) = 10.0;  // iterations
        d.STLEV(1, 12) = 0.0;   // the piles' axial loads not considered
        int st = 0;
        ECHOLC(f.rc(), st);
        ASSERT_EQ(st, 0) << k.sw;
        const auto lines = f.echo_lines();
        EXPECT_EQ(test::has_line(lines, "- BASED ON TARGET DEFLECTION"), k.target) << k.sw;
        EXPECT_EQ(test::has_line(lines, "- BASED ON TOTAL APPLIED LOAD"), !k.target) << k.sw;
        EXPECT_EQ(test::has_line(lines, "DISP. LEVEL"), k.target) << k.sw;
    }
}

TEST(EchoGroupFactors, CombinationAndTheEmptyCases) {
    {  // the factors in force for a movement of 30 along Y and 40 along Z
        EchoFix f(1, 3);
        f.d().NGRP = 1;
        f.wk().PFAC(1) = 0.8, f.wk().YFAC(1) = 1.0;
        f.wk().PFACZ(1) = 0.6, f.wk().YFACZ(1) = 1.0;
        GRPCOMB(f.rc(), 30, 40);
        EXPECT_NEAR(f.wk().PFAC(1), 0.6788, 5e-5);
        EXPECT_DOUBLE_EQ(f.wk().YFAC(1), 1.0);
        EXPECT_EQ(f.wk().PFACS(1), 0.8);
        f.wk().PFAC(1) = 0.8;
        GRPCOMB(f.rc(), 1, 0);  // along Y alone the Y factors stay
        EXPECT_EQ(f.wk().PFAC(1), 0.8);
    }
    for (int idim : {2, 3}) {  // mode 1 with no group and no load case
        EchoFix f(1, idim);
        f.d().c.IGRPRED = 1;
        ECHOGF(f.rc());
        const auto lines = f.echo_lines();
        EXPECT_TRUE(test::has_line(lines, "* TABLE K *"));
        EXPECT_FALSE(test::has_line(lines, "PILE DIAMETER"));
    }
}

TEST(EchoHeadCurves, GeneratedCurvesAndReferences) {
    EchoFix f(1, 2);
    clay_sand(f);
    const int s = f.elastic(18, 0, 0, 4e6);
    const int p = f.type(1, 480, 40, {{0, 480, s}});
    f.group2(p, 0, 0, 1, 0, 0, 0, 1);
    f.group2(p, 0, 36, 1, 0, 0, 0, 3);
    f.group2(p, 0, 72, 1, 0, 0, 2, 0);  // a user curve
    InputData& d = f.d();
    d.c.KAXUSR = 1;
    d.NAXCRV = 2;
    d.UAXNPT(1) = 1, d.UAXNPT(2) = 2;
    d.UAXP(2, 1) = -10, d.UAXD(2, 1) = -0.1, d.UAXP(2, 2) = 10, d.UAXD(2, 2) = 0.1;
    d.NLSGRP = 3;
    for (int i = 1; i <= 3; ++i) f.wk().LSGRP(i) = 1;
    ASSERT_EQ(f.echo(), 0);
    const WorkArrays& w = f.wk();
    EXPECT_EQ(w.GLSC(1), -1);
    EXPECT_EQ(w.GLSC(2), -3);
    EXPECT_EQ(w.GLSC(3), 2);
    EXPECT_EQ(f.e().LSGCNT, 3);
    EXPECT_EQ(f.e().LSNPT, 19);
    EXPECT_EQ(f.e().UAXPTS(2), 2);
    EXPECT_EQ(f.e().UAXDSP(2, 1), -0.1);
    EXPECT_EQ(f.e().UAXLD(2, 2), 10.0);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(w.AXCNT(i), 19);
        EXPECT_EQ(w.AXMOV(i, 10), 0.0);
        EXPECT_EQ(w.AXLOAD(i, 10), 0.0);
        for (int k = 1; k <= 9; ++k) {
            // the tension branch mirrors into points 1 to 9
            EXPECT_LT(w.AXMOV(i, k), w.AXMOV(i, k + 1));
            EXPECT_LT(w.AXLOAD(i, k), 0.0);
            EXPECT_GT(w.AXLOAD(i, 10 + k), 0.0);
        }
    }
    // the plot output file lists the generated curves
    const auto plot = test::split_lines(f.file(9));
    ASSERT_GE(plot.size(), 3u);
    EXPECT_EQ(plot[0], "     * AXIAL LOAD-DISPLACEMENT CURVES *");
    EXPECT_EQ(plot[1], "         3");
    EXPECT_EQ(plot[2], "         1    1   19");
    // the curve data file: per branch an empty record and "i g p"
    const auto cd = test::split_lines(f.file(28));
    ASSERT_GE(cd.size(), 2u);
    EXPECT_EQ(cd[0], "");
    EXPECT_EQ(cd[1], "           1           1           1");
}

TEST(EchoMomentCurvature, SetsFormsAndExtents) {
    EchoFix f(1, 3);
    InputData& d = f.d();
    d.c.ICTRL9 = 1;
    // user sets: 1 elastic-plastic, 2 one curve of four points, 3 empty
    d.NMCSET = 3;
    d.MCNCRV(1) = 2;
    for (int c = 1; c <= 2; ++c) {
        d.MCAXL(1, c) = 100.0 * c;
        d.MCNPT(1, c) = 3;
        const double m[3] = {0, 50, 50}, k[3] = {0, 1e-4, 1e-3};
        for (int j = 1; j <= 3; ++j) d.MCM(1, c, j) = m[j - 1], d.MCK(1, c, j) = k[j - 1];
    }
    d.MCNCRV(2) = 1;
    d.MCNPT(2, 1) = 4;
    d.MCNCRV(3) = 0;
    int st = 0;
    ECHOMC(f.rc(), st);
    ASSERT_EQ(st, 0);
    const EchoState& e = f.e();
    EXPECT_EQ(e.MCSETW, 3);
    EXPECT_EQ(e.MCNLSEC(1), 1);
    EXPECT_EQ(e.NLNPT(1, 2), 3);
    EXPECT_EQ(e.NLMOM(1, 2, 2), 50.0);
    EXPECT_EQ(e.NLCURV(1, 2, 3), 1e-3);
    EXPECT_EQ(e.MCLOAD(1, 2), 200.0);
    EXPECT_EQ(e.MCNLSEC(2), 0);  // a curve of four points
    EXPECT_EQ(e.MCNLSEC(3), 0);  // no curves: no elastic-plastic form
}

TEST(EchoMomentCurvature, AnEmptySetKeepsTheElasticRigidity) {
    EchoFix f(1, 2);
    InputData& d = f.d();
    d.c.ICTRL9 = 1;
    d.NMCSET = 1;  // a set with no curves, named by a user-defined EI section
    const int s = f.nonlinear(10, 12, 1e6);
    d.XSEIZ(s) = 1;
    d.XSR(s, kXsIz) = d.XSR(s, xs_bottom(kXsIz)) = 100;
    const int p = f.type(1, 80, 8, {{0, 80, s}});
    f.group2(p, 0);
    ASSERT_EQ(f.through_sections(), 0);
    int st = 0;
    ECHOMC(f.rc(), st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(f.e().MCNLSEC(1), 0);
    EXPECT_EQ(f.so().EIXZ(p, 1), 1);
    // the rigidity update at every node leaves the caller's (elastic) value
    PILEPREP(f.rc());
    for (int m = 1; m <= 9; ++m) f.wk().NDIST(1, m) = 10.0 * (m - 1);
    RowVec EI, Y;
    RowFlag F;
    EI.fill(1e8);
    F.fill(0);
    for (int r = 1; r <= MXNPOS; ++r) Y(r) = 1e-3 * r * r;
    EIUPDIR(f.rc(), 1, 0, 0.0, EI, Y, F);
    for (int i = 4; i <= 12; ++i) EXPECT_EQ(EI(i), 1e8) << i;
}

TEST(EchoMomentCurvature, UserAndComputedSetsAtFullExtent) {
    // 150 user sets and 100 nonlinear sections in 3D: sets up to 350
    EchoFix f(1, 3);
    InputData& d = f.d();
    d.c.ICTRL9 = 1;
    d.NMCSET = 150;
    for (int k = 1; k <= 150; ++k) {
        d.MCNCRV(k) = 1;
        d.MCNPT(k, 1) = 2;
        d.MCM(k, 1, 2) = k, d.MCK(k, 1, 2) = 1e-3;
    }
    d.NNLA = d.NNLB = 100;
    for (int s = 1; s <= 100; ++s) {
        f.nonlinear(2, 30, 3e6);
        d.XSIDEAL(s) = 1;
        for (int a = 1; a <= 2; ++a) {
            d.NLANC(s, a) = d.NLBNC(s, a) = 1;
            d.NLANPT(s, a, 1) = 3;
            d.NLAM(s, a, 1, 3) = s * 10.0 + a;
            d.NLBNPT(s, a, 1) = 4;
            d.NLBI1(s, a, 1) = 2;
            d.NLBM(s, a, 1, 2) = s, d.NLBK(s, a, 1, 2) = 1e-4;  // the yield point
            d.NLBM(s, a, 1, 4) = s + 0.5, d.NLBK(s, a, 1, 4) = 1e-3;
        }
    }
    const int p = f.type(1, 80, 8, {{0, 80, 100}});
    f.group3(p, 0, 0, 0);
    ASSERT_EQ(f.through_sections(), 0);
    EXPECT_EQ(d.XSEIY(100), 350);
    EXPECT_EQ(f.e().MCSETN, 350);
    int st = 0;
    ECHOMC(f.rc(), st);
    ASSERT_EQ(st, 0);
    const EchoState& e = f.e();
    EXPECT_EQ(e.MCNCRV(350), 1);
    EXPECT_EQ(e.MCMOM(350, 1, 3), 1002.0);
    EXPECT_EQ(e.MCNLSEC(349), 1);
    EXPECT_EQ(e.NLMOM(349, 1, 2), 100.0);
    EXPECT_EQ(e.NLCURV(349, 1, 2), 1e-4);
    EXPECT_EQ(e.NLMOM(349, 1, 3), 100.5);
    EXPECT_EQ(e.NLNPT(349, 1), 3);
    EXPECT_EQ(e.MCMOM(150, 1, 2), 150.0);
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

TEST(EchoHeadCurves, CurveDataFileThatCannotBeOpened) {
    test::EchoFix f(1, 2);
    clay_sand(f);
    const int s = f.elastic(18, 0, 0, 4e6);
    const int p = f.type(1, 480, 40, {{0, 480, s}});
    f.group2(p, 0);
    f.d().NLSGRP = 1;
    f.wk().LSGRP(1) = 1;
    f.rc().files.rec[28] = (f.dir().dir() / "no such directory" / "curves.txt").string();
    EXPECT_EQ(f.echo(), 43);
    EXPECT_TRUE(test::has_line(f.log_lines(), "     CANNOT OPEN THE FILE OF RECORD 28 OF THE FILE-NAME LIST:"));
    EXPECT_FALSE(test::has_line(f.echo_lines(), "GENERATED INTERNALLY"));
}

}  // namespace
}  // namespace tolve
