// Pile-section and soil-property lookups at a depth.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/numeric.h"
#include "soil/section.h"
#include "soil/soil_fixture.h"
#include "soil/soilprop.h"

namespace tolve {
namespace {

using test::add_layer;
using test::Captured;
using test::End;

// ---------------------------------------------------------------- sections

class SoilSection : public ::testing::Test {
protected:
    void SetUp() override {
        rc = test::make_context();
        SoilState& s = rc->soil;
        // Group 1's head is off zero so that the lookups, which take an X coordinate, have to
        // subtract it to get a depth along the pile.
        rc->wk.GHEAD(1) = 5.0;  // the head lies at X = 5
        // type 1: a tapered segment 0..10 (width 0.6 -> 0.4, E 100), then a
        // uniform one 10..20 (width 0.4, E 200)
        s.SEGCNT(1) = 2;
        // The type's length equals the bottom of its last segment. It sets how far below that
        // bottom a lookup still answers: 1.2 times 20 is 24, so the depth 22 tested below still
        // finds segment 2.
        s.TYPLEN(1) = 20;
        s.SEGTOP(1, 1) = 0, s.SEGBOT(1, 1) = 10;
        s.SEGTOP(1, 2) = 10, s.SEGBOT(1, 2) = 20;
        set(s.DIAT, s.DIAB, 1, 1, 0.6, 0.4);
        set(s.DIAT, s.DIAB, 1, 2, 0.4, 0.4);
        set(s.EMODT, s.EMODB, 1, 1, 100, 100);
        set(s.EMODT, s.EMODB, 1, 2, 200, 200);
        set(s.IZT, s.IZB, 1, 1, 0.0491, 0.0491);
        set(s.IZT, s.IZB, 1, 2, 2.0, 3.0);
        // Taper code and EIXZ hold one value per segment, not a top and bottom pair, so the
        // lookups can only step between segments for these two.
        s.TAPCOD(1, 1) = 1, s.TAPCOD(1, 2) = 0;
        s.EIXZ(1, 1) = 7, s.EIXZ(1, 2) = 9;
        // Closes the segment list with a top depth of 1.2 times the length in the slot after the
        // last segment. It comes after the count and length are set, since the slot and the value
        // follow from them.
        SECSENT(s, 1);
    }
    // Stores one property of segment s of pile type t as a top and bottom pair. A uniform segment
    // passes the same number twice; unequal numbers give the lookups something to interpolate.
    static void set(Array<double, 2>& top_, Array<double, 2>& bot_, int t, int s, double top,
                    double bot) {
        top_(t, s) = top;
        bot_(t, s) = bot;
    }
    std::unique_ptr<RunContext> rc;
};

TEST_F(SoilSection, InterpolatedSteppedAndBracketedMembers) {
    const RunContext& r = *rc;
    struct Case {
        double d;  // depth below the head
        double width, iz, emod;
        int taper, ixz;
    } cases[] = {
        {-3.0, 0.6, 0.0491, 100, 1, 7},  // above the pile: segment 1 top
        {0.0, 0.6, 0.0491, 100, 1, 7},
        {5.0, 0.5, 0.0491, 100, 1, 7},   // tapered 0.6 -> 0.4 over 0..10
        {10.0, 0.4, 0.0491, 200, 1, 9},  // boundary: upper bottom, lower step
        {15.0, 0.4, 2.5, 200, 0, 9},
        {20.0, 0.4, 3.0, 200, 0, 9},
        {22.0, 0.4, 3.0, 200, 0, 9},     // below the last bottom, within 1.2 L
    };
    for (const Case& c : cases) {
        // The table holds depths, the lookups take X: depth 10 is asked for as X = 15.
        const double x = 5.0 + c.d;
        SCOPED_TRACE(c.d);
        EXPECT_DOUBLE_EQ(SECDIAM(r, 1, 1, x), c.width);
        EXPECT_DOUBLE_EQ(SECIZ(r, 1, 1, x), c.iz);
        EXPECT_DOUBLE_EQ(SECEMOD(r, 1, 1, x), c.emod);
        EXPECT_EQ(SECINTA(r, 1, 1, x), c.taper);
        EXPECT_EQ(SECIXZ(r, 1, 1, x), c.ixz);
        // SetUp assigns nothing for these two, so they have to read exactly 0 at every depth, in
        // both segments and beyond the ends.
        EXPECT_EQ(SECTBC(r, 1, 1, x), 0.0);
        EXPECT_EQ(SECTBD(r, 1, 1, x), 0.0);
    }
}

TEST_F(SoilSection, WidthBelowFloorTakesLastSegmentTop) {
    rc->soil.DIAB(1, 2) = 0.0;  // bottom width left at zero
    // The zero takes part in the interpolation as given: halfway down the segment the width is 0.4
    // + (0 - 0.4) * 5 / 10 = 0.2. Only a result that is itself too small is replaced, as on the
    // next line.
    EXPECT_DOUBLE_EQ(SECDIAM(*rc, 1, 1, 5.0 + 15.0), 0.2);
    EXPECT_DOUBLE_EQ(SECDIAM(*rc, 1, 1, 5.0 + 20.0), 0.4);  // 0 replaced by the top width
}

// A property without section ranges (a count of zero or less reads none)
// gives the cleared first row at every depth, never a row 0.
TEST_F(SoilSection, PropertyWithoutRangesReadsItsClearedFirstRow) {
    const RunContext& r = *rc;
    // SetUp fills type 1 only, so type 2 has no segments here. The depths lie above the head, at
    // it, and at two places below it, since each could take a different branch of the segment
    // search.
    for (double d : {-1.0, 0.0, 7.5, 30.0}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(SECDIAM(r, 1, 2, 5.0 + d), 0.0);
        EXPECT_EQ(SECEIZ(r, 1, 2, 5.0 + d), 0.0);
        EXPECT_EQ(SECEMOD(r, 1, 2, 5.0 + d), 0.0);
        EXPECT_EQ(SECINTA(r, 1, 2, 5.0 + d), 0);
        EXPECT_EQ(SECIXZ(r, 1, 2, 5.0 + d), 0);
    }
}

// Fills every segment slot, so the sentinel has to go into slot MXSEG + 1. Segment k spans 2 (k -
// 1) to 2 k and carries the value k, so the number a lookup returns names the segment it chose.
TEST_F(SoilSection, TwentySegmentsKeepTheirDepthsAndSentinelSlot) {
    SoilState& s = rc->soil;
    s.SEGCNT(2) = MXSEG;
    s.TYPLEN(2) = 40;
    for (int k = 1; k <= MXSEG; ++k) {
        s.SEGTOP(2, k) = 2.0 * (k - 1);
        s.SEGBOT(2, k) = 2.0 * k;
        set(s.DIAT, s.DIAB, 2, k, k, k);
        set(s.EMODT, s.EMODB, 2, k, k, k);
    }
    SECSENT(s, 2);
    // Guards the first bottom depth: a sentinel written outside its own slot could land on another
    // stored depth.
    EXPECT_DOUBLE_EQ(s.SEGBOT(2, 1), 2.0);
    EXPECT_DOUBLE_EQ(s.SEGTOP(2, MXSEG + 1), sp(1.2f) * 40);
    // Depth 2 is the end of segment 1 and the start of segment 2. The width is still segment 1's
    // bottom value, 1, while the modulus has stepped to segment 2's value, 2.
    EXPECT_DOUBLE_EQ(SECDIAM(*rc, 1, 2, 5.0 + 2.0), 1.0);
    EXPECT_DOUBLE_EQ(SECEMOD(*rc, 1, 2, 5.0 + 2.0), 2.0);
    // The sentinel lies at 1.2 * 40 = 48, so depth 45 is still bracketed and gets the last
    // segment's value.
    EXPECT_DOUBLE_EQ(SECEMOD(*rc, 1, 2, 5.0 + 45.0), 20.0);  // between L and 1.2 L
}

// ---------------------------------------------------------------- soil

class SoilLookups : public ::testing::Test {
protected:
    void SetUp() override { rc = test::make_context(); }
    SoilState& s() { return rc->soil; }
    std::unique_ptr<RunContext> rc;
    // Collects what the lookups write during one test. The text adds up from call to call, so
    // checks that compare exact bytes after an earlier warning use a Captured of their own.
    Captured cap;
};

// Where two layers meet, every lookup is the layer below's: its top row,
// what a depth a hair below the boundary reads, whichever side leaves a
// value at 0 (not given).
TEST_F(SoilLookups, ABoundaryIsTheLayerBelowsForEveryLookup) {
    struct Case {
        double kUp, kLow, cUp, cLow, phiUp, phiLow;
    } cases[] = {
        {100, 300, 5, 0, 0, 0.6},
        {0, 300, 5, 7, 0.5, 0.6},
        {100, 0, 0, 7, 0.5, 0},
    };
    for (const Case& k : cases) {
        // Starts each case from an empty profile. add_layer takes no layer number and adds to what
        // is there, so without this the second case would stack its layers on the first one's.
        rc->soil = SoilState();
        add_layer(s(), 1, 0, 120, {.c = 1, .k = k.kUp, .e50 = 0.01, .fmax = 1.0},
                  {.c = k.cUp, .phi = k.phiUp, .k = k.kUp, .e50 = 0.02, .fmax = 1.0});
        add_layer(s(), 4, 120, 240, {.c = k.cLow, .phi = k.phiLow, .k = k.kLow, .fmax = 2.0},
                  {.c = 9, .phi = 0.7, .k = k.kLow, .e50 = 0.01, .fmax = 2.0});
        int st = 0;
        using Lookup = double (*)(RunContext&, Sink&, double, int&);
        // The lookups differ in whether they take a sink and a status. These lambdas capture
        // nothing, so they convert to one plain function pointer type and a single loop can check
        // them all.
        const Lookup lookups[] = {
            [](RunContext& r, Sink&, double x, int&) { return SOILK(r, x); },
            [](RunContext& r, Sink& o, double x, int& t) { return SOILC(r, o, x, t); },
            [](RunContext& r, Sink& o, double x, int& t) { return SOILPHI(r, o, x, t); },
            [](RunContext& r, Sink&, double x, int&) { return SOILE50(r, x); },
            [](RunContext& r, Sink& o, double x, int& t) { return SOILFMAX(r, o, x, t); },
            [](RunContext& r, Sink& o, double x, int& t) { return SOILBPHI(r, o, x, t); },
        };
        // Compares the boundary itself with a point 1e-9 below it. Inside the lower layer cohesion
        // changes by at most 9 / 120 * 1e-9 over that distance, far under the tolerance, while
        // reading the upper layer would differ by whole units.
        for (const Lookup f : lookups)
            EXPECT_NEAR(f(*rc, cap.sink, 120, st), f(*rc, cap.sink, 120 + 1e-9, st), 1e-9);
        // In the third case the lower k is 0 and the upper one 100. The answer must be 0: a value
        // that is not given is not filled in from the layer above.
        EXPECT_DOUBLE_EQ(SOILK(*rc, 120), k.kLow);
        EXPECT_DOUBLE_EQ(SOILC(*rc, cap.sink, 120, st), k.cLow);
        EXPECT_DOUBLE_EQ(SOILPHI(*rc, cap.sink, 120, st), k.phiLow);
        EXPECT_EQ(SOILTYP(*rc, 120), 4);
        EXPECT_EQ(SOILLAYER(*rc, 120), 2);
        EXPECT_EQ(st, 0);
    }
}

// Layers 1 and 3 touch at 100, and nothing covers 200 to 250, so the one profile has a shared
// boundary, a gap and both open ends.
TEST_F(SoilLookups, WorkedValuesOfTheProfile) {
    add_layer(s(), 1, 0, 100, {.gam = 0.04, .c = 2}, {.gam = 0.04, .c = 4});
    add_layer(s(), 3, 100, 200, {.gam = 0.06, .c = 4}, {.gam = 0.06, .c = 4});
    add_layer(s(), 4, 250, 300, {.gam = 0.06, .c = 4}, {.gam = 0.06, .c = 4});
    int st = 0;
    EXPECT_DOUBLE_EQ(SOILC(*rc, cap.sink, 50, st), 3.0);
    // The mean from the top of the profile down to X, not the value at X: cohesion goes from 2 to
    // 3 over the first 50, which averages 2.5.
    EXPECT_DOUBLE_EQ(CAVGDEP(*rc, cap.sink, 50, st), 2.5);
    EXPECT_DOUBLE_EQ(CAVGDEP(*rc, cap.sink, 100, st), 3.0);
    // Each layer counts by its thickness: (0.04 * 100 + 0.06 * 100) / 200 = 0.05.
    EXPECT_DOUBLE_EQ(GAMAVG(*rc, cap.sink, 200, st), 0.05);
    // Practically at the top of the profile, where both the integral and the depth it is divided
    // by are close to zero. The result must still be the top unit weight.
    EXPECT_DOUBLE_EQ(GAMAVG(*rc, cap.sink, 5e-7, st), 0.04);
    EXPECT_EQ(SOILTYP(*rc, 100), 3);  // shared boundary: the layer below
    EXPECT_EQ(SOILTYP(*rc, 225), 0);  // gap
    // No layer follows the last one, so its bottom depth still belongs to it.
    EXPECT_EQ(SOILTYP(*rc, 300), 4);
    EXPECT_EQ(SOILTYP(*rc, 301), 0);
    EXPECT_EQ(SOILTYP(*rc, -1), 0);
    EXPECT_EQ(st, 0);
    // SOILTYP was also asked for depths outside the profile and in the gap; it answers 0 there
    // without writing a warning.
    EXPECT_TRUE(cap.buf.empty());
}

// The profile ends at 200. Five of the lookups accept 5e-9 beyond that as rounding and answer
// normally, but warn at 1e-6 with a status code of their own. SOILBPHI has no such margin and
// already warns at 5e-9.
TEST_F(SoilLookups, DeepestPointToleranceAndStatusCodes) {
    add_layer(s(), 1, 0, 100, {.gam = 0.04, .c = 2, .phi = 0.5, .k = 50, .e50 = 0.01, .fmax = 1, .qmax = 9},
              {.gam = 0.04, .c = 4, .phi = 0.5, .k = 50, .e50 = 0.01, .fmax = 1, .qmax = 9});
    add_layer(s(), 1, 100, 200, {.gam = 0.06, .c = 4, .phi = 0.5, .k = 50, .e50 = 0.01, .fmax = 1, .qmax = 9},
              {.gam = 0.06, .c = 4, .phi = 0.5, .k = 50, .e50 = 0.01, .fmax = 1, .qmax = 9});
    using Fn = double (*)(const RunContext&, Sink&, double, int&);
    struct Case {
        const char* name;
        Fn fn;
        double dx;   // below the deepest point
        int status;  // expected status (0: within tolerance, no warning)
    } cases[] = {
        {"GAMAVG", GAMAVG, 5e-9, 0},   {"GAMAVG", GAMAVG, 1e-6, 22},
        {"SOILC", SOILC, 5e-9, 0},     {"SOILC", SOILC, 1e-6, 23},
        {"SOILPHI", SOILPHI, 5e-9, 0}, {"SOILPHI", SOILPHI, 1e-6, 24},
        {"SOILFMAX", SOILFMAX, 5e-9, 0}, {"SOILFMAX", SOILFMAX, 1e-6, 25},
        {"SOILQMAX", SOILQMAX, 5e-9, 0}, {"SOILQMAX", SOILQMAX, 1e-6, 26},
        {"SOILBPHI", SOILBPHI, 0.0, 0},  {"SOILBPHI", SOILBPHI, 5e-9, 27},
        {"CAVGDEP", CAVGDEP, 1e-6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " +" + std::to_string(c.dx));
        // A fresh sink and status for each case, so a warning from one row cannot satisfy or spoil
        // the checks of the next.
        Captured out;
        int st = 0;
        const double v = c.fn(*rc, out.sink, 200 + c.dx, st);
        EXPECT_EQ(st, c.status);
        // A lookup that sets a status returns 0 and puts its warning on both unit 16 and unit 10.
        if (c.status) {
            EXPECT_EQ(v, 0.0);
            EXPECT_NE(out.bytes(16).find("**** WARNING ****"), std::string::npos);
            EXPECT_NE(out.bytes(10).find("**** WARNING ****"), std::string::npos);
        } else if (std::string(c.name) != "CAVGDEP") {
            EXPECT_TRUE(out.buf.empty());
            EXPECT_GT(v, 0.0);
        }
    }
    // GAMAVG just beyond the deepest point: the integral over the depth to X
    int st = 0;
    // The numerator is 0.04 * 100 + 0.06 * 100 = 10, with nothing added for the piece beyond 200,
    // but the divisor is the full depth.
    EXPECT_DOUBLE_EQ(GAMAVG(*rc, cap.sink, 200 + 5e-9, st), 10.0 / (200 + 5e-9));
    // the quiet members return 0 below the profile and write nothing
    EXPECT_EQ(SOILK(*rc, 200.5), 0.0);
    EXPECT_EQ(SOILE50(*rc, 200.5), 0.0);
    EXPECT_TRUE(cap.buf.empty());
}

TEST_F(SoilLookups, WarningTextsOnReportAndRunLog) {
    add_layer(s(), 1, 0, 100, {.gam = 0.04, .c = 2}, {.gam = 0.04, .c = 4});
    int st = 0;
    SOILC(*rc, cap.sink, 250, st);
    EXPECT_EQ(st, 23);
    const std::string warn =
        "\n                             **** WARNING ****\n"
        "     THE VALUE OF X = 0.250E+03 IS BEYOND THE EXTENT OF\n"
        "     THE INPUT FOR COHESION\n";
    // Compared byte for byte, so blanks, line breaks and the number format are all part of what is
    // fixed here.
    EXPECT_EQ(cap.bytes(16), warn);
    const std::string log = cap.bytes(10);
    // one free-format line before the warning, one after it
    const auto at = log.find(warn);
    ASSERT_NE(at, std::string::npos);
    // The warning text opens with a line break of its own. The count stops just before it, so the
    // one break found is the end of the free-format line.
    EXPECT_EQ(std::count(log.begin(), log.begin() + static_cast<long>(at), '\n'), 1);
    EXPECT_EQ(std::count(log.begin() + static_cast<long>(at + warn.size()), log.end(), '\n'), 1);

    Captured g;
    st = 0;
    GAMAVG(*rc, g.sink, 150, st);
    EXPECT_EQ(g.bytes(16),
              "\n                             **** WARNING ****\n"
              "     THE VALUE OF X = 0.150E+03IS BEYOND THE EXTENT OF\n"
              "     THE INPUT CURVE FOR UNIT WEIGHT\n");
    // Unlike the cohesion warning, this one has no extra lines around it on unit 10.
    EXPECT_EQ(g.bytes(10), g.bytes(16));

    Captured a;  // the average cohesion goes to the report only, without status
    st = 0;
    CAVGDEP(*rc, a.sink, 150, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(a.bytes(16),
              "\n                             **** WARNING ****\n"
              "     THE VALUE OF X = 0.150E+03IS BEYOND THE EXTENT OF THE\n"
              "     INPUT FOR AVERAGE COHESION\n");
    EXPECT_EQ(a.bytes(10), "");
}

TEST_F(SoilLookups, AveragesEqualTrapezoidIntegral) {
    // an irregular profile with a gap-free shared boundary of different values
    add_layer(s(), 1, 12, 47, {.gam = 0.031, .c = 1.7}, {.gam = 0.052, .c = 3.9});
    add_layer(s(), 2, 47, 90, {.gam = 0.071, .c = 8.2}, {.gam = 0.066, .c = 5.5});
    // The top of the profile is at 12, not 0, so an average that divided by X instead of the depth
    // below the top would fail here.
    add_layer(s(), 3, 90, 160.5, {.gam = 0.044, .c = 0.3}, {.gam = 0.081, .c = 11.0});
    // oracle: integrate the piecewise-linear profile with the midpoint rule
    // on a fine grid (exact for linear pieces) and divide by the depth
    auto integral = [&](const Fixed<double, MXPROF>& v, double x) {
        double sum = 0;
        for (int i = 2; i <= s().SLNPT; ++i) {
            // Cuts the last interval off at x, so only the part of the profile above x is summed.
            const double a = s().SLX(i - 1), b = std::min(s().SLX(i), x);
            // Skips intervals entirely below x, and also the zero-length one between the two
            // points at a shared boundary, which would otherwise divide by zero in the slope.
            if (b <= a) continue;
            const int n = 1000;
            for (int k = 0; k < n; ++k) {
                const double m = a + (k + 0.5) * (b - a) / n;
                // The slope uses the whole interval up to SLX(i), even when b was cut back to x;
                // using b would bend the profile.
                sum += (v(i - 1) + (v(i) - v(i - 1)) * (m - a) / (s().SLX(i) - a)) * (b - a) / n;
            }
        }
        return sum / (x - 12);
    };
    // Depths inside each layer, exactly on both boundaries, just beside them, and at the very
    // bottom.
    for (double x : {12.5, 30.0, 47.0, 47.3, 89.999, 90.0, 120.0, 160.5}) {
        int st = 0;
        EXPECT_NEAR(GAMAVG(*rc, cap.sink, x, st), integral(s().SLGAM, x), 1e-12) << x;
        EXPECT_NEAR(CAVGDEP(*rc, cap.sink, x, st), integral(s().SLC, x), 1e-10) << x;
        EXPECT_EQ(st, 0);
    }
}

TEST_F(SoilLookups, DefaultModulusFromCohesion) {
    add_layer(s(), 1, 0, 100, {.c = 10}, {.c = 10});
    EXPECT_DOUBLE_EQ(SOILKC(*rc, cap.sink, 50), 500.0);
    EXPECT_DOUBLE_EQ(SOILKC(*rc, cap.sink, -1), 0.0);  // above the profile
    // Set to the single-precision bound itself, because 3.47 in double precision is a slightly
    // different number and might not sit on the bound.
    s().SLC(1) = s().SLC(2) = sp(3.47f);
    EXPECT_DOUBLE_EQ(SOILKC(*rc, cap.sink, 50), 50.0);  // a bound belongs to the lower band
    s().SLK(1) = s().SLK(2) = -20;
    EXPECT_DOUBLE_EQ(SOILKC(*rc, cap.sink, 50), -20.0);  // a given k is returned as it is
    rc->inp.c.IUNIT = 2;
    // Cleared again because the -20 set above would be returned as given and the default would
    // never be worked out.
    s().SLK(1) = s().SLK(2) = 0;
    s().SLC(1) = s().SLC(2) = 68.95;
    EXPECT_DOUBLE_EQ(SOILKC(*rc, cap.sink, 50), 500.0 * sp(271.5f));
    EXPECT_TRUE(cap.buf.empty());
    // Run after the empty-buffer check, since from here on cap holds text.
    SOILKC(*rc, cap.sink, 150);  // below: the cohesion warning, no status
    EXPECT_NE(cap.bytes(16).find("THE INPUT FOR COHESION"), std::string::npos);
}

TEST_F(SoilLookups, CoefficientTablesAndVectorLength) {
    test::uniform_pile(s(), 1, 100, 10, 2.0);
    rc->wk.ZGRND(1) = 10.0;  // ground line X coordinate
    struct Case {
        double r, c6, c4;
    } cases[] = {{2.5, 0.57, 0.3}, {7.0, 0.6, 0.3}, {-0.5, 0.1045, 0.155}, {0.5, 0.3415, 0.245}};
    for (const Case& c : cases) {
        // Puts x at r pile widths below the ground line: with width 2 and r = 2.5, x is 15. A
        // negative r is above the ground.
        const double x = 10.0 + 2.0 * c.r;
        EXPECT_NEAR(PYCOF6(*rc, 1, 1, x), c.c6, 1e-7) << c.r;
        EXPECT_NEAR(PYCOF4(*rc, 1, 1, x), c.c4, 1e-7) << c.r;
        // The B form is given the width directly instead of a pile type; with the pile's own width
        // of 2 both must agree.
        EXPECT_DOUBLE_EQ(PYCOF6B(*rc, 1, x, 2.0), PYCOF6(*rc, 1, 1, x));
    }
    const double r10[10] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};
    const double a10[10] = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.9, 0.88, 0.88};
    // A quarter width lies midway between the first two entries: (2.83 + 2.48) / 2 = 2.655.
    EXPECT_NEAR(PYCOF10(*rc, 1, 1, 10.0 + 2.0 * 0.25, a10, r10), 2.655, 1e-12);
    // Nine widths is past the last ratio, 6, so the last coefficient holds.
    EXPECT_DOUBLE_EQ(PYCOF10B(*rc, 1, 10.0 + 2.0 * 9, 2.0, a10, r10), 0.88);
    EXPECT_DOUBLE_EQ(VECMAG2(3, 4), 5.0);
    // With one component close to zero the length is the size of the other one, and it comes out
    // positive even for -3.
    EXPECT_DOUBLE_EQ(VECMAG2(1e-25, 4), 4.0);
    EXPECT_DOUBLE_EQ(VECMAG2(-3, 1e-25), 3.0);
}

}  // namespace
}  // namespace tolve
