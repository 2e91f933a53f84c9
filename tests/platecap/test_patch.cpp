// Patch tests of the plate element through the frontal solver: the outline
// of a distorted patch is prescribed to an exact field (in one solve, as
// prescribed values); the inner nodes must take the field and every Gauss
// point the constant resultants.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platecap/plate_fixture.h"

namespace tolve {
namespace {

using platetest::Grid;
using platetest::Model;

enum class Field { Membrane, Bending };
enum class Shape { General, Parallelogram };

// exact fields: u, v linear; w quadratic with ROTX = dw/dx, ROTY = dw/dy
void exact(Field f, double x, double y, double d[6]) {
    for (int k = 0; k < 6; ++k) d[k] = 0;
    if (f == Field::Membrane) {
        d[0] = 0.1 + 0.2 * x - 0.3 * y;
        d[1] = -0.05 + 0.15 * x + 0.25 * y;
    } else {
        d[2] = 0.01 + 0.02 * x - 0.03 * y + 0.04 * x * x - 0.05 * x * y + 0.06 * y * y;
        d[3] = 0.02 + 0.08 * x - 0.05 * y;
        d[4] = -0.03 - 0.05 * x + 0.12 * y;
    }
}

Grid patch(Shape s, int nnode) {
    if (s == Shape::General)
        return platetest::make_grid(3, 3, nnode, [](int i, int j) {
            double x = 1.0 * i, y = 0.8 * j;
            if (i > 0 && i < 3 && j > 0 && j < 3) {  // inner corners moved
                x += 0.23 * std::sin(1.7 * i + 2.3 * j);
                y += 0.19 * std::cos(2.9 * i - 1.1 * j);
            }
            return std::make_pair(x, y);
        });
    // parallelograms of unequal sizes: an affine image of an uneven grid
    return platetest::make_grid(3, 3, nnode, [](int i, int j) {
        static constexpr double S[4] = {0, 0.7, 1.9, 3.0}, T[4] = {0, 1.1, 1.6, 2.5};
        return std::make_pair(S[i] + 0.35 * T[j], 0.2 * S[i] + 0.9 * T[j]);
    });
}

struct Case {
    Field f;
    Shape s;
    int nnode, ngaus;
    double tol;  // relative to the field and to the constant resultant
};

TEST(PlatePatch, DistortedPatchReproducesTheExactFieldInOneSolve) {
    // Quadratic w needs the element to hold x^2, xy, y^2: the eight-node
    // element holds them on parallelograms only, the nine-node one on any
    // straight-sided quadrilateral.  The Gauss abscissae and weights are
    // single-precision constants (0.577350269 is off by 1e-8): integrands of
    // the four-node element and of parallelograms are still summed exactly
    // by the symmetric rule, those of the higher elements on a general
    // quadrilateral are not, which leaves them a consistency error near 1e-9.
    const Case cases[] = {
        {Field::Membrane, Shape::General, 4, 2, 1e-10},
        {Field::Membrane, Shape::Parallelogram, 8, 2, 1e-10},
        {Field::Membrane, Shape::Parallelogram, 8, 3, 1e-10},
        {Field::Membrane, Shape::Parallelogram, 9, 3, 1e-10},
        {Field::Bending, Shape::Parallelogram, 8, 2, 1e-10},
        {Field::Bending, Shape::Parallelogram, 8, 3, 1e-10},
        {Field::Bending, Shape::Parallelogram, 9, 3, 1e-10},
        {Field::Membrane, Shape::General, 8, 2, 1e-8},
        {Field::Membrane, Shape::General, 8, 3, 1e-8},
        {Field::Membrane, Shape::General, 9, 3, 1e-8},
        {Field::Bending, Shape::General, 9, 3, 1e-8},
    };
    const PlateMat mat{1000.0, 0.3, 0.1};
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.f == Field::Membrane ? "membrane " : "bending ") +
                     (cs.s == Shape::General ? "general " : "parallelogram ") +
                     std::to_string(cs.nnode) + " nodes, rule " + std::to_string(cs.ngaus));
        const Grid g = patch(cs.s, cs.nnode);
        int nb = 0;
        for (char b : g.boundary) nb += b;
        Model md;
        md.init(g, cs.ngaus, mat, {nb});
        int r = 0;
        for (int n = 1; n <= g.npoin; ++n) {
            if (!g.boundary[n - 1]) continue;
            double d[6];
            exact(cs.f, g.x[n - 1], g.y[n - 1], d);
            md.fix(++r, n, 63, d);
        }
        ASSERT_EQ(md.stiffness(), 0);
        ASSERT_EQ(md.solve(), 0);
        PlateWork& w = md.ps.w;
        int inner = 0;
        for (int n = 1; n <= g.npoin; ++n) {
            double d[6];
            exact(cs.f, g.x[n - 1], g.y[n - 1], d);
            inner += !g.boundary[n - 1];
            for (int k = 1; k <= 6; ++k) EXPECT_NEAR(w.DSDIS(6 * (n - 1) + k), d[k - 1], cs.tol) << n;
        }
        EXPECT_GT(inner, 3);
        // resultants at every Gauss point from the recovery products
        w.ASDIS.fill(0.0);
        for (int v = 1; v <= 6 * g.npoin; ++v) w.ASDIS(v) = w.DSDIS(v);
        double want[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        const double c = mat.E / (1 - mat.PR * mat.PR);
        const double D = mat.E * mat.T * mat.T * mat.T / (12 * (1 - mat.PR * mat.PR));
        if (cs.f == Field::Membrane) {
            const double ex = 0.2, ey = 0.25, gxy = -0.15;
            want[0] = c * (ex + mat.PR * ey);
            want[1] = c * (ey + mat.PR * ex);
            want[2] = c * (1 - mat.PR) / 2 * gxy;
        } else {
            const double kx = -0.08, ky = -0.12, kxy = 0.10;
            want[3] = D * (kx + mat.PR * ky);
            want[4] = D * (ky + mat.PR * kx);
            want[5] = D * (1 - mat.PR) / 2 * kxy;
        }
        const double scale = cs.f == Field::Membrane ? c : D;
        for (int e = 1; e <= g.nelem; ++e) {
            md.gather(e);
            double ue[54], f[54] = {};
            md.element_u(e, ue);
            int st = 0;
            ELSTIF(md.ps.ew, g.nnode, cs.ngaus, e, mat, ue, md.K, f, st, md.lst);
            for (int p = 1; p <= cs.ngaus * cs.ngaus; ++p) {
                double s[8];
                GPSTRS(md.ps.ew, g.nnode, p, ue, s);
                for (int q = 0; q < 8; ++q) EXPECT_NEAR(s[q], want[q], cs.tol * scale) << e << " " << p;
            }
        }
    }
}

}  // namespace
}  // namespace tolve
