// The springs of the plate model on top of the plate elements: nodal,
// distributed, concentrated and edge stiffnesses, against their closed
// forms on two 8-node unit squares.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "frame/context.h"
#include "platecap/capstif.h"

namespace tolve {
namespace {

struct TwoSquares {
    RunContext rc;
    std::string dir;
    explicit TwoSquares(bool springs) {
        PlateControl& c = rc.plate.c;
        c.NPOIN = 13;
        c.NELEM = 2;
        c.NMATS = 1;
        c.NNODE = 8;
        c.NGAUS = 2;
        if (springs) c.NNSTI = c.NDSTI = c.NCSTI = c.NESTI = 1;
        c.set_sizes();
        PlateWork& w = rc.plate.w;
        EXPECT_EQ(w.allocate(c), 0);
        const double xy[13][2] = {{0, 0}, {0.5, 0}, {1, 0}, {1.5, 0}, {2, 0}, {0, 0.5}, {1, 0.5},
                                  {2, 0.5}, {0, 1}, {0.5, 1}, {1, 1}, {1.5, 1}, {2, 1}};
        for (int n = 1; n <= 13; ++n) {
            w.XYNOD(1, n) = xy[n - 1][0];
            w.XYNOD(2, n) = xy[n - 1][1];
        }
        const int el[2][8] = {{1, 3, 11, 9, 2, 7, 10, 6}, {3, 5, 13, 11, 4, 8, 12, 7}};
        for (int e = 1; e <= 2; ++e) {
            w.ELMAT(e) = 1;
            for (int k = 1; k <= 8; ++k) w.ELNOD(k, e) = el[e - 1][k - 1];
        }
        w.MATPR(1, 1) = 2.0e5;
        w.MATPR(2, 1) = 0.3;
        w.MATPR(3, 1) = 0.1;
        for (int d = 1; d <= 6; ++d) w.ASDIS[6 * 2 + d] = 1e-3 * d;  // node 3 moves
        if (springs) {
            w.NSNOD(1) = 3;  // shared: added once, in element 1 (position 2)
            for (int d = 1; d <= 6; ++d) w.NSVAL(d, 1) = 100.0 * d;
            w.DSELM(1) = 1;
            w.DSVAL(3, 1) = 12.0;
            w.CSELM(1) = 2;  // the centre of element 2
            w.CSVAL(3, 1) = 100.0;
            w.EGSDEF(1, 1) = 1;  // side 4 of element 1, UX
            w.EGSDEF(2, 1) = 4;
            w.EGSDEF(3, 1) = 1;
            for (int k = 1; k <= 3; ++k) w.EGSVAL(k, 1) = 10.0;
        }
        GAUSSQ(rc.plate.ew, 2);
        dir = (std::filesystem::temp_directory_path() /
               ("tolve_capstif_" + std::to_string(::getpid()) + (springs ? "s" : "p")))
                  .string();
        std::filesystem::create_directories(dir);
        EXPECT_EQ(rc.units.open(kPlateRec, dir + "/fort3", io::Form::Unformatted), 0);
        int st = 0;
        PlateWork& v = rc.plate.w;
        CAPSTIF(rc, st);
        EXPECT_EQ(st, 0);
        if (springs) {
            EXPECT_EQ(v.NSNOD(1), 3);  // restored
        }
    }
    ~TwoSquares() {
        rc.units.close_all();
        std::filesystem::remove_all(dir);
        rc.plate.w.release();
    }
};

TEST(PlateSprings, AddedOnTheDiagonalAsTheirClosedForms) {
    TwoSquares plate(false), sprung(true);
    // expected additions to the diagonal: (element, position, freedom) -> value
    double add[3][9][7] = {};
    for (int d = 1; d <= 6; ++d) add[1][2][d] += 100.0 * d;  // nodal, element 1 only
    // distributed 12 per area on UZ of element 1: 8-node serendipity
    // integrals of a unit square, -1/12 at corners, 1/3 at mid-sides
    for (int k = 1; k <= 4; ++k) add[1][k][3] += -12.0 / 12.0;
    for (int k = 5; k <= 8; ++k) add[1][k][3] += 12.0 / 3.0;
    // concentrated 100 at the centre of element 2: N = -1/4 at corners, 1/2 at mid-sides
    for (int k = 1; k <= 4; ++k) add[2][k][3] += -25.0;
    for (int k = 5; k <= 8; ++k) add[2][k][3] += 50.0;
    // edge stiffness 10 per length along side 4 (length 1): L/6 at the
    // corners 4 and 1, 2L/3 at the mid-side node 8
    add[1][4][1] += 10.0 / 6;
    add[1][1][1] += 10.0 / 6;
    add[1][8][1] += 20.0 / 3;
    const ColArray<double, 3>& K0 = plate.rc.plate.w.ELKMAT;
    const ColArray<double, 3>& K1 = sprung.rc.plate.w.ELKMAT;
    for (int e = 1; e <= 2; ++e)
        for (int a = 1; a <= 48; ++a)
            for (int b = 1; b <= 48; ++b) {
                const double want = a == b ? add[e][(a - 1) / 6 + 1][(a - 1) % 6 + 1] : 0.0;
                EXPECT_NEAR(K1(a, b, e) - K0(a, b, e), want, 1e-9 * (1 + std::fabs(K0(a, b, e))))
                    << e << " " << a << " " << b;
            }
    // the spring forces at the displaced node 3 (element 1 position 2,
    // element 2 position 1): minus the added stiffness times its movement
    // (to the single-precision Gauss abscissae)
    const ColArray<double, 2>& f0 = plate.rc.plate.w.ELFVEC;
    const ColArray<double, 2>& f1 = sprung.rc.plate.w.ELFVEC;
    const int pos[3] = {0, 2, 1};
    for (int e = 1; e <= 2; ++e)
        for (int d = 1; d <= 6; ++d) {
            const int j = 6 * (pos[e] - 1) + d;
            EXPECT_NEAR(f1(j, e) - f0(j, e), -add[e][pos[e]][d] * 1e-3 * d, 1e-9) << e << " " << d;
        }
}

}  // namespace
}  // namespace tolve
