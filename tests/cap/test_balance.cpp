// The balance a converged step of the cap solvers must meet: the resultant
// force and moment of its residual (the load less the pile-head forces and
// the embedded cap's resistance) within a thousandth of the load plus a
// floor of 20 lb (0.0889644 kN in SI units), a load's moments counted at
// the arm of the group (its farthest pile head, at least a foot) and its
// forces as moments at that arm; never when a pile did not close.  The
// lines of a refused step and of an analysis that ends at an unbalanced
// step.
#include <gtest/gtest.h>

#include <string>

#include "cap/cap_fixture.h"
#include "cap/capfiles.h"

namespace tolve {
namespace {

struct BalanceCase {
    const char* what;
    int ndof;
    bool si;
    double head[3];  // the one pile group's head X, Y, Z (Z not in the plane)
    double P[6];     // load of the step
    double R[6];     // residual
    bool balanced;
};

// English: a head 50 in from the origin (30, 40); a load of 1000 lb down
// allows 1e-3 * 1000 + 20 = 21 lb and 1e-3 * 1000 * 50 + 20 * 50 = 1050
// lb-in.  A moment of 1e5 lb-in alone allows 1e-3 * 1e5 / 50 + 20 = 22 lb
// and 100 + 1000 = 1100 lb-in.  Heads within a foot of the origin: the
// arm is 12 in (floor 240 lb-in).  SI: a head 5 m away, no load: 0.0889644
// kN and 0.444822 kN-m.
const BalanceCase kCases[] = {
    {"force just within", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0}, {0, 20.9, 0, 0, 0, 0}, true},
    {"force just past", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0}, {0, 0, 21.1, 0, 0, 0}, false},
    {"resultant of three components past", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0},
     {12.2, 12.2, 12.2, 0, 0, 0}, false},
    {"moment just within", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0}, {0, 0, 0, 1049, 0, 0}, true},
    {"moment just past", 6, false, {0, 30, 40}, {1000, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1051}, false},
    {"a moment load scales the force", 6, false, {0, 30, 40}, {0, 0, 0, 0, 1e5, 0},
     {21.9, 0, 0, 1099, 0, 0}, true},
    {"a moment load, force past", 6, false, {0, 30, 40}, {0, 0, 0, 0, 1e5, 0},
     {22.1, 0, 0, 0, 0, 0}, false},
    {"no load: the floors", 6, false, {0, 30, 40}, {0, 0, 0, 0, 0, 0}, {19.9, 0, 0, 0, 999, 0}, true},
    {"no load: force past the floor", 6, false, {0, 30, 40}, {0, 0, 0, 0, 0, 0},
     {0, 20.1, 0, 0, 0, 0}, false},
    {"a head at the origin: the arm is a foot", 6, false, {0, 0, 0}, {0, 0, 0, 0, 0, 0},
     {0, 0, 0, 239, 0, 0}, true},
    {"a head at the origin, moment past", 6, false, {0, 0, 0}, {0, 0, 0, 0, 0, 0},
     {0, 0, 0, 241, 0, 0}, false},
    {"SI floor", 6, true, {3, 4, 0}, {0, 0, 0, 0, 0, 0}, {0.0889, 0, 0, 0, 0, 0.4448}, true},
    {"SI floor, force past", 6, true, {3, 4, 0}, {0, 0, 0, 0, 0, 0}, {0.0890, 0, 0, 0, 0, 0}, false},
    {"SI floor, moment past", 6, true, {3, 4, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0.4449, 0, 0}, false},
    // the plane: vertical, horizontal, moment; the head at X 30, Y 40
    {"plane, within", 3, false, {30, 40, 0}, {1000, 0, 0}, {15, 14, 1049}, true},
    {"plane, force past", 3, false, {30, 40, 0}, {1000, 0, 0}, {15, 15, 0}, false},
    {"plane, moment past", 3, false, {30, 40, 0}, {1000, 0, 0}, {0, 0, 1051}, false},
};

TEST(CapBalance, TheLoadAndTheFloorsBoundTheResidual) {
    for (const BalanceCase& k : kCases) {
        SCOPED_TRACE(k.what);
        test::CapCase c(k.ndof == 6 ? 3 : 2);
        RunContext& r = c.ctx();
        r.inp.c.IUNIT = k.si ? 2 : 1;
        if (k.ndof == 6) {
            c.pile3(1, k.head[0], k.head[1], k.head[2]);
        } else {
            c.pile2(1, k.head[0], k.head[1]);
        }
        EXPECT_EQ(cap_balance(r, k.R, k.P, k.ndof, true).holds(), k.balanced);
        EXPECT_FALSE(cap_balance(r, k.R, k.P, k.ndof, false).holds());
    }
}

TEST(CapBalance, TheLinesNameTheResidualsAndTheStep) {
    test::CapCase c(3);
    RunContext& r = c.ctx();
    r.inp.c.IUNIT = 1;
    c.pile3(1, 0, 30, 40);
    const double P[6] = {1000, 0, 0, 0, 0, 0}, R[6] = {0, 3, 4, 0, 0, 250};
    const CapBalance b = cap_balance(r, R, P, 6, false);
    cap_log_unbalance(r, b);
    const std::string line =
        "                   - OUT OF BALANCE: FORCE   5.0000E+00 MOMENT   2.5000E+02\n";
    EXPECT_EQ(c.text(10), line);
    c.clear_units();
    // an analysis under the total load: the results report first
    r.ctl.cc.ANMODE = 0;
    r.ctl.cc.KPUSHA = 0;
    cap_unbalance_warning(r, 3, b);
    const std::string warning =
        "\n\n     ** WARNING **  LOAD STEP    3 DOES NOT BALANCE ITS LOAD: NO RESULTS\n\n" + line;
    EXPECT_EQ(c.text(16), warning);
    EXPECT_EQ(c.text(10), warning);
    c.clear_units();
    // a pushover point: the runtime file only
    r.ctl.cc.KPUSHA = 1;
    cap_unbalance_warning(r, 3, b);
    EXPECT_EQ(c.text(16), "");
    EXPECT_EQ(c.text(10), warning);
}

}  // namespace
}  // namespace tolve
