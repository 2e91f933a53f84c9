// Frontal solver against a dense solve of the same assembled system, its
// restraint codes and reactions, elimination order, front width and the
// zero pivot; the load vectors and nodal-vector kernels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platecap/plate_fixture.h"

namespace tolve {
namespace {

using platetest::Grid;
using platetest::Model;

/// Dense solve of A x = b (n unknowns, row-major A) by elimination with
/// partial pivoting.
std::vector<double> dense_solve(std::vector<double> A, std::vector<double> b, int n) {
    for (int k = 0; k < n; ++k) {
        int p = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(A[i * n + k]) > std::fabs(A[p * n + k])) p = i;
        if (p != k) {
            for (int j = 0; j < n; ++j) std::swap(A[k * n + j], A[p * n + j]);
            std::swap(b[k], b[p]);
        }
        for (int i = k + 1; i < n; ++i) {
            const double m = A[i * n + k] / A[k * n + k];
            if (m == 0) continue;
            for (int j = k; j < n; ++j) A[i * n + j] -= m * A[k * n + j];
            b[i] -= m * b[k];
        }
    }
    std::vector<double> x(n);
    for (int i = n - 1; i >= 0; --i) {
        double s = b[i];
        for (int j = i + 1; j < n; ++j) s -= A[i * n + j] * x[j];
        x[i] = s / A[i * n + i];
    }
    return x;
}

Grid skewed(int nx, int ny, int nnode) {
    return platetest::make_grid(nx, ny, nnode, [](int i, int j) {
        return std::make_pair(1.3 * i + 0.2 * j + 0.07 * ((i * 7 + j * 3) % 5),
                              0.9 * j - 0.1 * i + 0.05 * ((i * 3 + j) % 4));
    });
}

// 2 x 3 eight-node elements with springs, a node prescribed to nonzero
// values, a code-2 variable, loads and a displaced start: the frontal
// solution, the reactions and the code-2 products against a dense solve.
TEST(PlateFront, AgreesWithADenseSolveWithRestraintsAndReactions) {
    const Grid g = skewed(2, 3, 8);
    Model md;
    md.init(g, 2, PlateMat{2.0e4, 0.25, 0.3}, {3, 1, 1});
    PlateWork& w = md.ps.w;
    const int nvar = 6 * g.npoin;
    for (int v = 1; v <= nvar; ++v) w.ASDIS(v) = 1e-3 * std::sin(0.7 * v);
    const double pval[6] = {0.01, -0.02, 0.03, 0.001, -0.002, 0.0005};
    md.fix(1, 7, 63, pval);  // every freedom prescribed, nonzero
    const double zero[6] = {0, 0, 0, 0, 0, 0};
    md.fix(2, 12, 4, zero);  // UZ held at 0
    const double fv[6] = {0, 0, 2.5, 0, 0, 0};
    md.fix(3, 20, 0, fv);
    w.FIXCOD(3, 3) = 2;  // a free variable whose "reaction" is 2.5 times its value
    w.NLNOD(1) = 15;
    for (int k = 1; k <= 6; ++k) w.NLVAL(k, 1) = 0.5 * k;
    w.DLELM(1) = 4;
    w.DLVAL(3, 1) = -3.0;
    w.DLVAL(1, 1) = 0.4;
    ASSERT_EQ(md.stiffness(), 0);
    // springs at the corners of every element, so the system is regular
    for (int e = 1; e <= g.nelem; ++e)
        for (int k = 1; k <= 4; ++k)
            for (int d = 1; d <= 3; ++d) w.ELKMAT(6 * (k - 1) + d, 6 * (k - 1) + d, e) += 40.0 * d;
    int st = 0;
    LOADVEC(md.ps.c, md.ps.ew, w, st, md.lst);
    ASSERT_EQ(st, 0);

    // the dense system
    std::vector<double> K(nvar * nvar, 0.0), f(nvar, 0.0);
    for (int e = 1; e <= g.nelem; ++e)
        for (int a = 1; a <= md.ps.c.NEVAB; ++a) {
            const int va = 6 * (w.ELNOD((a - 1) / 6 + 1, e) - 1) + (a - 1) % 6 + 1;
            f[va - 1] += w.ELFVEC(a, e);
            for (int b = 1; b <= md.ps.c.NEVAB; ++b) {
                const int vb = 6 * (w.ELNOD((b - 1) / 6 + 1, e) - 1) + (b - 1) % 6 + 1;
                K[(va - 1) * nvar + vb - 1] += w.ELKMAT(a, b, e);
            }
        }
    std::vector<int> code(nvar, 0);
    std::vector<double> u(nvar, 0.0);
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 6; ++k) {
            const int v = 6 * (w.FIXNOD(r) - 1) + k;
            code[v - 1] = w.FIXCOD(k, r);
            if (code[v - 1] == 1) u[v - 1] = w.FIXVAL(k, r);
        }
    std::vector<int> freev;
    for (int v = 0; v < nvar; ++v)
        if (code[v] != 1) freev.push_back(v);
    const int nf = static_cast<int>(freev.size());
    std::vector<double> Kff(nf * nf), rhs(nf);
    for (int i = 0; i < nf; ++i) {
        rhs[i] = f[freev[i]];
        for (int v = 0; v < nvar; ++v)
            if (code[v] == 1) rhs[i] -= K[freev[i] * nvar + v] * u[v];
        for (int j = 0; j < nf; ++j) Kff[i * nf + j] = K[freev[i] * nvar + freev[j]];
    }
    const std::vector<double> uf = dense_solve(Kff, rhs, nf);
    for (int i = 0; i < nf; ++i) u[freev[i]] = uf[i];

    ASSERT_EQ(md.solve(), 0);
    double umax = 0, fmax = 0;
    for (int v = 0; v < nvar; ++v) {
        umax = std::max(umax, std::fabs(u[v]));
        fmax = std::max(fmax, std::fabs(f[v]));
    }
    for (int v = 1; v <= nvar; ++v) {
        const int cd = code[v - 1];
        if (cd == 1)
            EXPECT_EQ(w.DSDIS(v), u[v - 1]) << v;
        else
            EXPECT_NEAR(w.DSDIS(v), u[v - 1], 1e-10 * umax) << v;
        double ku = -f[v - 1];
        for (int j = 0; j < nvar; ++j) ku += K[(v - 1) * nvar + j] * u[j];
        if (cd == 1)
            EXPECT_NEAR(w.RCTVEC(v), ku, 1e-10 * fmax) << v;
        else if (cd == 2)
            EXPECT_EQ(w.RCTVEC(v), 2.5 * w.DSDIS(v));
        else
            EXPECT_EQ(w.RCTVEC(v), 0.0) << v;
    }
    // the code-2 product of the accumulated state, for the listing
    FIXREACT(md.ps.c, w.FIXVAL, w.FIXNOD, w.FIXCOD, w.ASDIS, w.RCTVEC);
    EXPECT_EQ(w.RCTVEC(6 * 19 + 3), 2.5 * w.ASDIS(6 * 19 + 3));
    // the element nodes are as they came
    for (int e = 1; e <= g.nelem; ++e)
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(w.ELNOD(k, e), g.elnod[(e - 1) * 8 + k - 1]);
    // a second call with the same data gives the same answer (nothing kept)
    std::vector<double> first(w.DSDIS.data(), w.DSDIS.data() + nvar);
    ASSERT_EQ(md.solve(), 0);
    for (int v = 1; v <= nvar; ++v) EXPECT_EQ(w.DSDIS(v), first[v - 1]);
}

// One element: every variable is active at once (48 for eight nodes, 54 for
// nine), and the variables are eliminated in the element's order.
TEST(PlateFront, OneElementFrontWidthAndEliminationOrder) {
    for (int n : {4, 8, 9}) {
        SCOPED_TRACE(n);
        const Grid g = skewed(1, 1, n);
        Model md;
        md.init(g, n == 4 ? 2 : 3, PlateMat{1.0e3, 0.3, 0.2}, {});
        ASSERT_EQ(md.stiffness(), 0);
        for (int e = 1; e <= 1; ++e)
            for (int a = 1; a <= 6 * n; ++a) md.ps.w.ELKMAT(a, a, e) += 1.0;
        ASSERT_EQ(md.solve(), 0);
        EXPECT_EQ(md.fw.widest, 6 * n);
        EXPECT_EQ(md.fw.MFRON, 60);  // the control block's front size is enough
        // the grid numbers a one-element mesh column by column: element
        // position k holds node ELNOD(k, 1)
        for (int q = 1; q <= 6 * n; ++q) {
            const int k = (q - 1) / 6 + 1;
            EXPECT_EQ(md.fw.EQVAR(q), 6 * (md.ps.w.ELNOD(k, 1) - 1) + (q - 1) % 6 + 1);
        }
    }
}

TEST(PlateFront, ZeroPivotStopsWithStatus48NegativePivotPasses) {
    const Grid g = skewed(1, 1, 4);
    {
        Model md;
        md.init(g, 2, PlateMat{1.0e3, 0.3, 0.2}, {});
        md.ps.w.ELKMAT.fill(0.0);
        EXPECT_EQ(md.solve(), 48);
        EXPECT_EQ(std::string(md.lst.memory_bytes()),
                  "    NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO.    1 OF VALUE      "
                  "0.000000E+00\n");
        for (int k = 1; k <= 4; ++k) EXPECT_GT(md.ps.w.ELNOD(k, 1), 0);
    }
    {
        Model md;
        md.init(g, 2, PlateMat{1.0e3, 0.3, 0.2}, {});
        md.ps.w.ELKMAT.fill(0.0);
        for (int a = 1; a <= 24; ++a) {
            md.ps.w.ELKMAT(a, a, 1) = -2.0;
            md.ps.w.ELFVEC(a, 1) = a;
        }
        ASSERT_EQ(md.solve(), 0);
        EXPECT_TRUE(md.lst.memory_bytes().empty());
        for (int k = 1; k <= 4; ++k)
            for (int d = 1; d <= 6; ++d)
                EXPECT_EQ(md.ps.w.DSDIS(6 * (md.ps.w.ELNOD(k, 1) - 1) + d), -(6 * (k - 1) + d) / 2.0);
    }
}

TEST(PlateLoads, LoadFactorNodalDistributedPointAndEdgeLoads) {
    // one square 8-node element 2 x 2, corners at (0, 0) .. (2, 2)
    const Grid g = platetest::make_grid(1, 1, 8, [](int i, int j) {
        return std::make_pair(2.0 * i, 2.0 * j);
    });
    Model md;
    md.init(g, 3, PlateMat{1.0, 0.3, 0.1}, {0, 1, 1, 1, 1});
    PlateControl& c = md.ps.c;
    PlateWork& w = md.ps.w;
    const int corner = w.ELNOD(3, 1);
    w.NLNOD(1) = corner;
    w.NLVAL(3, 1) = 8.0;
    w.NLVAL(5, 1) = 1.0e-31;  // below 1e-30: nothing
    w.DLELM(1) = 1;
    w.DLVAL(3, 1) = 2.0;
    w.CLELM(1) = 1;
    w.CLPNT(1, 1) = 0.0;  // natural coordinates: the centre
    w.CLPNT(2, 1) = 0.0;
    w.CLVAL(1, 1) = 4.0;
    w.EGLDEF(1, 1) = 1;
    w.EGLDEF(2, 1) = 4;  // side 4: positions 4, 1, 8
    w.EGLDEF(3, 1) = 2;
    w.EGLVAL(1, 1) = 1.0;
    w.EGLVAL(2, 1) = 1.0;
    w.EGLVAL(3, 1) = 1.0;
    c.TINI = 0;
    c.TEND = 1;
    c.TCUR = 0.25;
    EXPECT_EQ(LOADFAC(c), 0.25);
    int st = 0;
    LOADVEC(c, md.ps.ew, w, st, md.lst);
    ASSERT_EQ(st, 0);
    auto F = [&](int pos, int k) { return w.ELFVEC(6 * (pos - 1) + k, 1); };
    double sz = 0, sx = 0, sy = 0;
    for (int p = 1; p <= 8; ++p) {
        sz += F(p, 3);
        sx += F(p, 1);
        sy += F(p, 2);
        EXPECT_EQ(F(p, 5), 0.0);
    }
    // resultants: nodal 8 + area 2 * 4, a quarter of each; point 4/4; edge in full: 1 * 2
    EXPECT_NEAR(sz, 0.25 * (8.0 + 2.0 * 4.0), 1e-6);
    EXPECT_NEAR(sx, 1.0, 1e-12);
    EXPECT_NEAR(sy, 2.0, 1e-6);
    // the point load at the centre: serendipity weights -1/4 at the corners,
    // 1/2 at the mid-sides
    EXPECT_NEAR(F(1, 1), -0.25, 1e-15);
    EXPECT_NEAR(F(5, 1), 0.5, 1e-15);
    // the uniform edge load of a quadratic side: 1/6, 2/3, 1/6 of its total
    EXPECT_NEAR(F(4, 2), 2.0 / 6, 1e-6);
    EXPECT_NEAR(F(1, 2), 2.0 / 6, 1e-6);
    EXPECT_NEAR(F(8, 2), 4.0 / 3, 1e-6);
    EXPECT_EQ(F(2, 2), 0.0);
    // the whole nodal load went to the element's corner 3
    c.TCUR = 1.0;
    c.TEND = c.TINI = 1.0;
    EXPECT_EQ(LOADFAC(c), 1.0);

    // assembly and norms
    ColArray<double, 1> V;
    V.allocate(6 * g.npoin);
    ASSEMV(c, w.ELFVEC, V, w.ELNOD);
    double T = 0, R = 0;
    VNORM6N(V.data(), T, R, 6 * g.npoin);
    double t2 = 0;
    for (int n = 1; n <= g.npoin; ++n)
        for (int k = 1; k <= 3; ++k) t2 += V(6 * (n - 1) + k) * V(6 * (n - 1) + k);
    EXPECT_DOUBLE_EQ(T, std::sqrt(t2));
    EXPECT_EQ(R, 0.0);
    VNORM6N(V.data(), T, R, 5);  // less than one block
    EXPECT_EQ(T, 0.0);
    double a[3] = {1, 2, 3};
    const double b[3] = {0.5, 0.5, 0.5};
    VADD(a, b, 3);
    EXPECT_EQ(a[2], 3.5);
    VFILL(a, 2, -1.0);
    EXPECT_EQ(a[1], -1.0);
    EXPECT_EQ(a[2], 3.5);
    VFILL(a, 0, 9.0);
    VADD(a, b, -1);
    EXPECT_EQ(a[0], -1.0);
}

}  // namespace
}  // namespace tolve
