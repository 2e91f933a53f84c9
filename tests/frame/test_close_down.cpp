/*
 * Pins the text and numbers a run produces around its analysis: the completion message, the
 * execution times, the date block, the unit conversions and the extrapolation of node positions.
 * The writers print to units opened in memory, and the bytes are compared whole through `mem`, so
 * a changed blank fails a test. The other routines take their input from a `RunContext` that each
 * test fills before the call, and the result depends on the fields as last set.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/clock.h"
#include "frame/completion.h"
#include "frame/context.h"
#include "frame/rundate.h"
#include "frame/timing.h"
#include "frame/units_conv.h"
#include "io/unit.h"
#include "support/spare_routines.h"

namespace tolve {
namespace {

std::string mem(io::Unit& u) { return std::string(u.memory_bytes()); }

// Statuses 0 and 4 carry no error heading. Status 1 has an unknown-code line of its own, while 7
// and -1 share a general one that right-aligns the number, sign included, to one column. 3 and 13
// differ only in the closing NODE or NODE2D.
TEST(Completion, MessagesByStatus) {
    const std::string E = " * ERROR IN ANALYSIS *";
    struct Case {
        int status;
        std::string lines;
    } cases[] = {
        {0, "     ANALYSIS COMPLETED\n"},
        {1, "    " + E + "\n     1, UNKNOWN CODE\n"},
        {3, "    " + E + "\n     PILE LENGTH EXTENDS BELOW THE BOTTOM\n     OF THE DEEPEST LAYER, NODE\n"},
        {4, "      *** ANALYSIS STOPPED BY USER ***\n"},
        {13, "    " + E + "\n     PILE LENGTH EXTENDS BELOW THE BOTTOM\n     OF THE DEEPEST LAYER, NODE2D\n"},
        {14, "    " + E + "\n     DETERMINANT OF STIFFNESS MATRIX IS ZERO\n"},
        {22, "    " + E + "\n     CURRENT DEPTH IS BEYOND THE EXTENT\n     OF INPUT CURVE FOR UNIT WEIGHT\n"},
        {27, "    " + E + "\n     CURRENT DEPTH IS BEYOND THE EXTENT\n     OF INPUT CURVE FOR FRICTION ANGLE\n"},
        {32, "    " + E + "\n      LS CURVE, E50 VALUE IS ZERO\n"},
        {33, "    " + E + "\n       LS CURVE, COHESION VALUE IS ZERO\n"},
        {36, "    " + E + "\n      CONVERGENCE ERROR, \n      WHILE COMPUTING AXIAL FORCES ALONG PILE\n"},
        {37, "    " + E + "\n     ERROR IN INPUT DATA FILE\n"},
        {40, "    " + E + "\n      TORQUE CURVE, GJ IS ZERO\n"},
        {46, "    " + E + "\n     ERROR IN PLATE MODEL DATA\n"},
        {47, "    " + E + "\n     PLATE MODEL, ZERO OR NEGATIVE ELEMENT AREA\n"},
        {48, "    " + E + "\n     PLATE MODEL, ZERO PIVOT IN THE FRONTAL SOLVER\n"},
        {49, "    " + E + "\n     A NUMBER THAT IS NOT FINITE AROSE IN THE ANALYSIS\n"},
        {50, "    " + E + "\n     A FILE OF THE RUN CANNOT BE WRITTEN\n"},
        {7, "    " + E + "\n                7 , UNKNOWN CODE\n"},
        {-1, "    " + E + "\n               -1 , UNKNOWN CODE\n"},
    };
    for (const auto& c : cases) {
        // A fresh unit for each case, since the text of earlier cases would otherwise stand before
        // this one.
        io::Unit u;
        u.open_memory();
        write_completion(u, c.status);
        EXPECT_EQ(mem(u), c.lines) << "status " << c.status;
    }
}

// Leading units that are zero are dropped, but milliseconds are printed even when 0. 3725.5 s
// splits into 1 hr (3600), 2 min (120), 5 sec and 500 ms. The fractions used are exact in binary,
// so rounding cannot shift the milliseconds.
TEST(Timing, ExecutionTimeLayouts) {
    const std::string L = "     Execution Time    :";
    struct Case {
        double t;
        std::string line;
    } cases[] = {
        {0.25, L + "  250 ms\n"},
        {0.0, L + "    0 ms\n"},
        {1.5, L + "    1 sec  500 ms\n"},
        {75.5, L + "    1 min   15 sec  500 ms\n"},
        {3725.5, L + "       1 hr    2 min    5 sec  500 ms\n"},
    };
    for (const auto& c : cases) {
        io::Unit u;
        u.open_memory();
        write_exec_time(u, c.t);
        EXPECT_EQ(mem(u), c.line) << c.t;
    }
}

TEST(Timing, CaseLinesSplitTheTime) {
    RunContext rc;
    rc.units[kLog].open_memory();
    rc.tim.TCASE = 2.0;
    rc.tim.TPAR = 1.25;
    rc.tim.TPRT = 0.5;
    rc.tim.NPCASE = 3;
    rc.tim.NPAVL = 8;
    // The serial time is what remains of the case: 2.0 - 1.25 - 0.5 = 0.25.
    TIMECASE(rc, 0);
    EXPECT_EQ(mem(rc.units[kLog]),
              "     Execution Time    :    2 sec    0 ms\n"
              "     Number Processors :  3/ 8\n"
              "     Serial processing :     0.250 sec\n"
              "     Paral. processing :     1.250 sec\n"
              "     Print. processing :     0.500 sec\n");
    // The remainder is also stored in the context, not just printed.
    EXPECT_DOUBLE_EQ(rc.tim.TSER, 0.25);
}

TEST(RunDate, SameBlockOnFiveUnits) {
    RunContext rc;
    for (int u : {10, 14, 16, 18, 32}) rc.units[u].open_memory();
    // A fixed clock makes the block predictable; its one-digit day, hour, minute and second show
    // the zero padding.
    set_local_time([] { return LocalTime{2021, 3, 5, 9, 7, 3}; });
    RUNDATE(rc);
    // The clock is set outside `rc`, so it must be cleared here or the fixed time would outlast
    // this test.
    set_local_time({});
    const std::string rule = "     " + std::string(73, '-') + "\n";
    const std::string block = rule + std::string(26, ' ') + "Time and Date of Analysis\n" + rule +
                              "\n" + std::string(15, ' ') +
                              "Date:  March 05, 2021     Time:  09:07:03\n";
    for (int u : {10, 14, 16, 18, 32}) EXPECT_EQ(mem(rc.units[u]), block) << "unit " << u;
}

// The same call scales or passes its value through depending on `IUNIT`: 24.0 gives 2.0 in `CVFT`
// under 0 but stays 24.0 under 2. Powers follow the length factor: 1728 is 12 cubed, and 1e-12
// becomes 1 through 1000 to the fourth.
TEST(UnitConversion, EnglishSiAndGeneric) {
    RunContext rc;
    rc.inp.c.IUNIT = 0;
    EXPECT_DOUBLE_EQ(CVFT(rc, 24.0), 2.0);
    EXPECT_DOUBLE_EQ(CVMM(rc, 3.0), 3.0);
    EXPECT_DOUBLE_EQ(CVIN3(rc, 1728.0), 1.0);
    rc.inp.c.IUNIT = 1;
    rc.inp.c.ICTRL20 = 1;
    EXPECT_DOUBLE_EQ(CVKIP(rc, 2500.0), 2.5);
    EXPECT_DOUBLE_EQ(CVFT2(rc, 1.0), 144.0);
    rc.inp.c.IUNIT = 2;
    EXPECT_DOUBLE_EQ(CVKIP(rc, 2500.0), 2500.0);
    EXPECT_DOUBLE_EQ(CVMM4(rc, 1e-12), 1.0);
    EXPECT_DOUBLE_EQ(CVM2(rc, 1e6), 1.0);
    EXPECT_DOUBLE_EQ(CVFT(rc, 24.0), 24.0);
    // The factor is the single-precision 0.001 widened to double, which differs from the double
    // 0.001, hence the exact comparison with the cast.
    EXPECT_EQ(FKIPF(1, 1), static_cast<double>(0.001f));
    EXPECT_EQ(FKIPF(1, 0), 1.0);
    EXPECT_EQ(FLBF(1, 1), 1000.0);
}

TEST(UnitConversion, TorsionOnlyAndNodeExtrapolation) {
    // Only the fourth component may be nonzero: 1e-13 in the fifth already refuses `b`, while the
    // 1e-15 in `c` is too small to count as torsion.
    const double a[6] = {0, 0, 0, 5, 0, 0}, b[6] = {0, 0, 0, 5, 1e-13, 0}, c[6] = {0, 0, 0, 1e-15, 0, 0};
    EXPECT_TRUE(TORSONLY(a));
    EXPECT_FALSE(TORSONLY(b));
    EXPECT_FALSE(TORSONLY(c));
    RunContext rc;
    // The arrays must be allocated before the writes below, so a nonzero status ends the test
    // here.
    ASSERT_EQ(rc.wk.NDEPTH.allocate(3, 207), 0);
    ASSERT_EQ(rc.wk.NDIST.allocate(3, 207), 0);
    rc.wk.NDEPTH(2, 1) = 10.0;
    rc.wk.NDEPTH(2, 2) = 12.5;
    rc.wk.NDIST(2, 1) = 1.0;
    rc.wk.NDIST(2, 2) = 4.0;
    EXPECT_DOUBLE_EQ(PNODEX1(rc, 2, 2), 12.5);
    // Indices below 1 continue the straight line through the first two nodes: 10.0 and 12.5 give
    // 7.5 at 0 and 5.0 at -1.
    EXPECT_DOUBLE_EQ(PNODEX1(rc, 2, 0), 2 * 10.0 - 12.5);
    EXPECT_DOUBLE_EQ(PNODEX1(rc, 2, -1), 3 * 10.0 - 2 * 12.5);
    EXPECT_DOUBLE_EQ(PNODEX2(rc, 2, 0), -2.0);
}

}  // namespace
}  // namespace tolve
