// The beam-column elimination against the long beam on an elastic
// foundation (constant modulus, beta L = 8, n = 200).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pile/beamcol.h"

namespace tolve {
namespace {

struct Beam {
    int n = 200;
    double EI = 1e10, beta = 0.01, L = 800, h = 4, Es = 4e10 * 1e-8;  // Es = 4 EI beta^4
    RowVec ei, p, es, q, a, b, c, y;
    Beam() {
        for (int r = 1; r <= MXNPOS; ++r) ei(r) = EI;
        for (int r = 4; r <= n + 4; ++r) es(r) = Es;
    }
    int solve(int conn, double yt, double theta, double k) {
        double ah, bh;
        BCHEADCOEF(head_connection_of(conn), yt, theta, k, ei(4), h, ah, bh);
        BCHEAD(a, b, c, yt, ah, bh);
        return BCSOLVE(n + 4, h, ei, p, es, q, a, b, c, y);
    }
    double slope() const { return (y(5) - y(3)) / (2 * h); }
    double moment(int r) const { return -EI * (y(r - 1) - 2 * y(r) + y(r + 1)) / (h * h); }
    double vh() const {  // trapezoid of the soil reaction
        double s = 0;
        for (int r = 4; r <= n + 4; ++r) s += (r == 4 || r == n + 4 ? 0.5 : 1.0) * es(r) * y(r);
        return s * h;
    }
};

TEST(PileBeamColumn, FreeHeadMatchesLongBeam) {
    Beam bm;
    const double yt = 0.5;
    bm.solve(1, yt, 0, 0);
    EXPECT_EQ(bm.y(4), yt);
    for (int r = 4; r <= bm.n + 4; r += 10) {
        const double x = (r - 4) * bm.h;
        const double exact = yt * std::exp(-bm.beta * x) * std::cos(bm.beta * x);
        EXPECT_NEAR(bm.y(r), exact, 2e-3 * yt) << r;
    }
    EXPECT_NEAR(bm.slope(), -bm.beta * yt, 5e-3 * bm.beta * yt);
    EXPECT_NEAR(bm.moment(4), 0.0, 1e-9 * bm.EI * bm.beta * bm.beta * yt);
    const double vh = bm.Es * yt / (2 * bm.beta);
    EXPECT_NEAR(bm.vh(), vh, 5e-3 * vh);
}

TEST(PileBeamColumn, FixedHeadSpringHeadAndSlope) {
    Beam bm;
    const double yt = 0.5, EI = bm.EI, be = bm.beta;
    bm.solve(2, yt, 0.0, 0);
    EXPECT_NEAR(bm.slope(), 0.0, 1e-15);
    EXPECT_NEAR(bm.vh(), 4 * EI * be * be * be * yt, 5e-3 * 4 * EI * be * be * be * yt);
    EXPECT_NEAR(bm.moment(4), 2 * EI * be * be * yt, 5e-3 * 2 * EI * be * be * yt);

    // spring k = 2 EI beta: Vh = 3 EI beta^3 yt, Mh = EI beta^2 yt, Mh = -k (S - theta)
    const double k = 2 * EI * be;
    bm.solve(3, yt, 0.0, k);
    EXPECT_NEAR(bm.vh(), 3 * EI * be * be * be * yt, 5e-3 * 3 * EI * be * be * be * yt);
    EXPECT_NEAR(bm.moment(4), EI * be * be * yt, 5e-3 * EI * be * be * yt);
    EXPECT_NEAR(bm.moment(4), -k * bm.slope(), 1e-9 * EI * be * be * yt);

    // a zero spring is the moment-free head; so is a spring with 2EI4 + hk = 0
    Beam free;
    free.solve(1, yt, 0, 0);
    bm.solve(3, yt, 0.0, 0.0);
    for (int r = 3; r <= bm.n + 6; ++r) EXPECT_EQ(bm.y(r), free.y(r));
    bm.solve(3, yt, 0.0, -2 * EI / bm.h);
    for (int r = 3; r <= bm.n + 6; ++r) EXPECT_EQ(bm.y(r), free.y(r));
}

// A deflection that is not finite anywhere along the pile makes the head
// row's so, which the pile's iteration reads for the whole pile: the
// modulus or the load of one row, near the tip, midway or next to the head,
// NaN or infinite, whatever the head connection (a free head, whose row is
// set to the head deflection, among them).  An infinite modulus is a row
// held in place, whose deflections stay finite.
TEST(PileBeamColumn, ADeflectionNotFiniteAnywhereMakesTheHeadRowsSo) {
    int nonfinite = 0;
    for (int conn : {1, 2})
        for (int row : {5, 100, 203})
            for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL})
                for (bool load : {false, true}) {
                    Beam bm;
                    (load ? bm.q : bm.es)(row) = v;
                    bm.solve(conn, 0.5, 0.0, 0.0);
                    bool all = true;
                    for (int r = 4; r <= bm.n + 4; ++r) all = all && std::isfinite(bm.y(r));
                    EXPECT_EQ(std::isfinite(bm.y(4)), all) << conn << " " << row << " " << v << " " << load;
                    if (!all) ++nonfinite;
                    if (!load && v == HUGE_VAL) {
                        EXPECT_EQ(bm.y(row), 0.0);
                    }
                }
    EXPECT_EQ(nonfinite, 24);  // every NaN and every infinite load
}

TEST(PileBeamColumn, ZeroRigidityAtTheTipWithAxialLoad) {
    Beam bm;
    for (int r = 1; r <= MXNPOS; ++r) bm.p(r) = 1e5;
    bm.ei(bm.n + 4) = 0.0;  // the shear condition would divide by it
    bm.solve(1, 0.5, 0, 0);
    for (int r = 1; r <= bm.n + 7; ++r) ASSERT_TRUE(std::isfinite(bm.y(r))) << r;
    EXPECT_EQ(bm.y(4), 0.5);
}

TEST(PileBeamColumn, NegativePivotsTellABeamColumnPastItsBucklingLoad) {
    // The long beam's free tip, carrying the whole axial force, buckles at
    // sqrt(Es EI) (63,246 here) whatever the head: below it the elimination
    // has no negative pivot, past it the tip's pair counts one; a tension
    // never buckles.
    struct Row {
        int conn;
        double load;  // times sqrt(Es EI)
        int negative;
    };
    const Row rows[] = {{1, 0.0, 0}, {2, 0.0, 0},   {1, 0.97, 0},  {2, 0.97, 0},
                        {1, 1.03, 1}, {2, 1.03, 1}, {2, -3.0, 0}};
    for (const Row& r : rows) {
        Beam bm;
        const double P = r.load * std::sqrt(bm.Es * bm.EI);
        for (int i = 1; i <= MXNPOS; ++i) bm.p(i) = P;
        EXPECT_EQ(bm.solve(r.conn, 0.5, 0.0, 0), r.negative) << r.conn << " " << r.load;
    }
}

TEST(PileBeamColumn, AColumnUnderItsOwnFallingForceBucklesAsGreenhillsHeavyColumn) {
    // A force falling evenly from the held end to nothing at the free end,
    // as side friction takes a pile's load off, on a column with no soil:
    // Greenhill's heavy column, which buckles when the force at the held
    // end reaches 7.837 EI / L^2.  The axial term is (P y')', the friction
    // along the axis as it stood; taking each row's force on its own
    // curvature instead moves the count by far more than the 0.5 % here.
    const double crit = 7.837;
    for (const double f : {0.995, 1.005}) {
        Beam bm;
        for (int r = 4; r <= bm.n + 4; ++r) bm.es(r) = 0.0;
        const double head = f * crit * bm.EI / (bm.L * bm.L);
        for (int r = 1; r <= MXNPOS; ++r) bm.p(r) = head * std::max(0.0, 1.0 - (r - 4) * bm.h / bm.L);
        for (int r = 1; r < 4; ++r) bm.p(r) = head;
        EXPECT_EQ(bm.solve(2, 0.0, 0.0, 0), f < 1.0 ? 0 : 1) << f;
    }
}

}  // namespace
}  // namespace tolve
