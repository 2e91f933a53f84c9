// Square plate under uniform load, side a, a/t = 100, nu = 0.3, on 8 x 8
// eight-node elements with the two-point rule, solved through the element
// kernels, the load vectors and the frontal solver: the classical
// thin-plate coefficients of the centre deflection and of the moments
// (nodal averages of the Gauss-point values), and the reactions in
// equilibrium with the load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platecap/plate_fixture.h"

namespace tolve {
namespace {

using platetest::Grid;
using platetest::Model;

struct Result {
    double wc = 0, rsum = 0;
    double mc = 0, medge = 0;  // inverse-square nodal averages
    double xc = 0, xedge = 0;  // Gauss values extrapolated to the node, mean over its elements
};

Result solve_square(bool clamped, int nx = 8) {
    const double a = 1.0, t = 0.01;
    Model md;
    int centre = 0, edge = 0;
    const Grid g = platetest::square_plate(md, nx, clamped, a, t, &centre, &edge);
    PlateWork& w = md.ps.w;
    EXPECT_EQ(md.stiffness(), 0);
    int st = 0;
    LOADVEC(md.ps.c, md.ps.ew, w, st, md.lst);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(md.solve(), 0);
    Result r;
    r.wc = w.DSDIS(6 * (centre - 1) + 3);
    for (int i = 1; i <= g.npoin; ++i)
        if (w.FIXCOD(3, i) == 1) r.rsum += w.RCTVEC(6 * (i - 1) + 3);
    // nodal averages of the Gauss-point moments
    std::vector<double> str(8 * g.npoin, 0.0), wgt(g.npoin, 0.0);
    std::vector<double> ext(g.npoin, 0.0), next(g.npoin, 0.0);
    const double gp = md.ps.ew.GPOSN(2);
    for (int e = 1; e <= g.nelem; ++e) {
        md.gather(e);
        double ue[54], f[54] = {};
        for (int k = 1; k <= 8; ++k)
            for (int d = 1; d <= 6; ++d) ue[6 * (k - 1) + d - 1] = w.DSDIS(6 * (w.ELNOD(k, e) - 1) + d);
        ELSTIF(md.ps.ew, 8, 2, e, PlateMat{1.0e6, 0.3, t}, ue, md.K, f, st, md.lst);
        for (int p = 1; p <= 4; ++p) {
            double s[8];
            GPSTRS(md.ps.ew, 8, p, ue, s);
            // point p sits at (-+g, -+g), xi outer; the bilinear field
            // through the four points, taken at the corners
            const double sp_ = p <= 2 ? -1 : 1, tp = p % 2 ? -1 : 1;
            for (int k = 1; k <= 4; ++k) {
                const auto nat = platetest::natural(k);
                const int nd = w.ELNOD(k, e);
                ext[nd - 1] += s[3] * (1 + sp_ * nat.first / gp) * (1 + tp * nat.second / gp) / 4;
                if (p == 1) next[nd - 1] += 1;
            }
            for (int k = 1; k <= 8; ++k) {
                const int nd = w.ELNOD(k, e);
                NODAVGADD(&str[8 * (nd - 1)], wgt[nd - 1], 8, w.XYNOD(1, nd), w.XYNOD(2, nd),
                          md.ps.ew.GPXY(1, p), md.ps.ew.GPXY(2, p), s);
            }
        }
    }
    for (int i = 1; i <= g.npoin; ++i) NODAVGEND(&str[8 * (i - 1)], wgt[i - 1], 8);
    r.mc = str[8 * (centre - 1) + 3];
    r.medge = str[8 * (edge - 1) + 3];
    r.xc = ext[centre - 1] / next[centre - 1];
    r.xedge = ext[edge - 1] / next[edge - 1];
    return r;
}

// The inverse-square averages at a node reproduce the centre moment of the
// simply supported plate; near a clamped edge, where the moment changes
// fast, they smooth it (about -0.036 q a^2 against -0.0513 at the edge
// midpoint, 0.0221 against 0.0231 at the centre): there the Gauss-point
// values are compared, extrapolated to the node.  On 8 x 8 elements the
// extrapolated edge moment is 3.5 % short; on 16 x 16 within 1 %.
TEST(PlateSquare, UniformLoadSimplySupportedAndClamped) {
    const double a = 1.0, t = 0.01, q = 1.0, nu = 0.3;
    const double D = 1.0e6 * t * t * t / (12 * (1 - nu * nu));
    {
        SCOPED_TRACE("simply supported");
        const Result r = solve_square(false);
        EXPECT_NEAR(r.wc / (q * a * a * a * a / D), 0.00406, 0.01 * 0.00406);
        EXPECT_NEAR(r.mc / (q * a * a), 0.0479, 0.03 * 0.0479);
        EXPECT_NEAR(r.xc / (q * a * a), 0.0479, 0.03 * 0.0479);
        EXPECT_NEAR(r.rsum, -q * a * a, 1e-8 * q * a * a);
    }
    {
        SCOPED_TRACE("clamped");
        const Result r = solve_square(true);
        EXPECT_NEAR(r.wc / (q * a * a * a * a / D), 0.00126, 0.01 * 0.00126);
        EXPECT_NEAR(r.xc / (q * a * a), 0.0231, 0.03 * 0.0231);
        EXPECT_NEAR(r.xedge / (q * a * a), -0.0513, 0.04 * 0.0513);  // -0.0495
        EXPECT_NEAR(r.mc / (q * a * a), 0.0221, 0.001);
        EXPECT_NEAR(r.medge / (q * a * a), -0.0360, 0.001);
        EXPECT_NEAR(r.rsum, -q * a * a, 1e-8 * q * a * a);
        // the edge moment converges: 16 x 16 elements
        const Result r16 = solve_square(true, 16);
        EXPECT_NEAR(r16.xedge / (q * a * a), -0.0513, 0.015 * 0.0513);
        EXPECT_NEAR(r16.xc / (q * a * a), 0.0231, 0.01 * 0.0231);
    }
}

}  // namespace
}  // namespace tolve
