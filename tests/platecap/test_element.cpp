// Plate element kernels: shape functions, Jacobian, elasticity, the element
// stiffness with its worked values, rigid-body modes and the stress-recovery
// record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "platecap/capstif.h"
#include "platecap/element.h"
#include "platecap/plate_fixture.h"

namespace tolve {
namespace {

using platetest::natural;

TEST(PlateShapeFunctions, PartitionDerivativesAndNodalValues) {
    PlateElemWork w;
    const double pts[][2] = {{0, 0}, {0.3, -0.7}, {-0.9, 0.45}, {1, 1}, {-0.577, 0.774}};
    for (int n : {4, 8, 9}) {
        SCOPED_TRACE(n);
        for (const auto& pt : pts) {
            SHAPEF(w, pt[0], pt[1], n);
            double s = 0, sx = 0, se = 0;
            for (int k = 1; k <= n; ++k) {
                s += w.SHPV(k);
                sx += w.SHPD(1, k);
                se += w.SHPD(2, k);
            }
            EXPECT_NEAR(s, 1.0, 1e-15);
            EXPECT_NEAR(sx, 0.0, 1e-15);
            EXPECT_NEAR(se, 0.0, 1e-15);
            // derivatives against central differences
            PlateElemWork a, b;
            const double h = 1e-6;
            for (int dir = 1; dir <= 2; ++dir) {
                const double dx = dir == 1 ? h : 0, dy = dir == 2 ? h : 0;
                SHAPEF(a, pt[0] + dx, pt[1] + dy, n);
                SHAPEF(b, pt[0] - dx, pt[1] - dy, n);
                for (int k = 1; k <= n; ++k)
                    EXPECT_NEAR(w.SHPD(dir, k), (a.SHPV(k) - b.SHPV(k)) / (2 * h), 1e-9);
            }
        }
        for (int j = 1; j <= n; ++j) {
            SHAPEF(w, natural(j).first, natural(j).second, n);
            for (int k = 1; k <= n; ++k) EXPECT_EQ(w.SHPV(k), k == j ? 1.0 : 0.0) << j << " " << k;
        }
    }
    // any other node count leaves the previous values in place
    SHAPEF(w, 0.2, 0.1, 4);
    const double keep = w.SHPV(1);
    SHAPEF(w, 0.9, 0.9, 6);
    EXPECT_EQ(w.SHPV(1), keep);
}

TEST(PlateGaussRule, SinglePrecisionAbscissaeAndSymmetry) {
    PlateElemWork w;
    GAUSSQ(w, 1);
    EXPECT_EQ(w.GPOSN(1), 0.0);
    EXPECT_EQ(w.GWGHT(1), 2.0);
    GAUSSQ(w, 2);
    EXPECT_EQ(w.GPOSN(1), -sp(0.577350269f));
    EXPECT_EQ(w.GPOSN(2), sp(0.577350269f));
    EXPECT_EQ(w.GWGHT(2), 1.0);
    GAUSSQ(w, 3);
    EXPECT_EQ(w.GPOSN(3), sp(0.774596669f));
    EXPECT_EQ(w.GPOSN(2), 0.0);
    EXPECT_EQ(w.GWGHT(3), sp(0.5555556f));
    EXPECT_EQ(w.GWGHT(2), sp(0.8888889f));
}

// The square 2 x 2 eight-node element with the two-point rule: det 1, polar
// moment 8/3, shear rigidity 66.67 and the drilling weights of the corners
// and mid-sides (some negative, as the element has them).
TEST(PlateElementStiffness, WorkedValuesOfTheSquareEightNodeElement) {
    PlateElemWork w;
    io::Unit lst;
    lst.open_memory();
    GAUSSQ(w, 2);
    platetest::square_element(w, 8, 1.0);
    const PlateMat m{1000.0, 0.25, 0.2};
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            SHAPEF(w, w.GPOSN(i), w.GPOSN(j), 8);
            double det = 0;
            int st = 0;
            JACOB2(w, 8, 1, det, 1, st, lst);
            EXPECT_EQ(st, 0);
            EXPECT_NEAR(det, 1.0, 1e-15);
        }
    ElemMat K;
    std::vector<double> ue(48, 0.0), f(48, 0.0);
    int st = 0;
    ELSTIF(w, 8, 2, 1, m, ue.data(), K, f.data(), st, lst);
    ASSERT_EQ(st, 0);
    EXPECT_NEAR(w.DBND(4, 4), 66.67, 0.005);
    EXPECT_EQ(w.DBND(4, 4), 1000.0 * 0.2 / (sp(2.4f) * 1.25));
    EXPECT_NEAR(w.DBND(1, 1), 1000.0 * 0.008 / (12 * (1 - 0.0625)), 1e-12);
    EXPECT_NEAR(w.DMEM(3, 3), 0.375 * 1000.0 / 0.9375, 1e-12);
    // the ROTZ diagonals are w_a * G * Ip / t with weights summing to 1
    double kz = 0;
    for (int a = 1; a <= 8; ++a) kz += K(6 * a, 6 * a);
    EXPECT_NEAR(kz * 0.2 / (0.5 * 1000.0 / 1.25), 8.0 / 3.0, 1e-7);  // single-precision abscissae
    const double wt[8] = {-0.0962, -0.1667, 0.0962, -0.1667, 0.1409, 0.5258, 0.5258, 0.1409};
    for (int a = 1; a <= 8; ++a) {
        EXPECT_NEAR(K(6 * a, 6 * a) / kz, wt[a - 1], 5e-5) << a;
        for (int b = 1; b <= 48; ++b) {
            if (b != 6 * a) {
                EXPECT_EQ(K(6 * a, b), 0.0);
            }
        }
    }
    for (double v : f) EXPECT_EQ(v, 0.0);  // nodes that do not move: no internal force
    // membrane ~ t, bending ~ t^3, shear ~ t; no thickness: unit membrane
    ElemMat K2;
    const PlateMat m2{1000.0, 0.25, 0.4};
    ELSTIF(w, 8, 2, 1, m2, ue.data(), K2, f.data(), st, lst);
    ElemMat K0;
    PlateElemWork w0 = w;
    const PlateMat mz{1000.0, 0.25, 0.0};
    ELSTIF(w0, 8, 2, 1, mz, ue.data(), K0, f.data(), st, lst);
    EXPECT_NEAR(K2(1, 1), 2 * K(1, 1), 1e-9);
    EXPECT_NEAR(K0(1, 1), K(1, 1) / 0.2, 1e-9);
    EXPECT_EQ(K0(4, 4), 0.0);
    EXPECT_NEAR(K2(3, 3), 2 * K(3, 3), 1e-9);  // UZ: shear only
    EXPECT_EQ(K0(3, 3), 0.0);
}

// Six rigid-body modes of a distorted element: no force, no resultant.
TEST(PlateElementStiffness, RigidBodyModesOfADistortedElement) {
    io::Unit lst;
    lst.open_memory();
    const PlateMat m{3.0e4, 0.3, 0.5};
    for (int n : {4, 8, 9})
        for (int ng : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(n) + " nodes, rule " + std::to_string(ng));
            PlateElemWork w;
            GAUSSQ(w, ng);
            platetest::distorted_element(w, n);
            ElemMat K;
            std::vector<double> zero(54, 0.0), f(54, 0.0);
            int st = 0;
            ELSTIF(w, n, ng, 1, m, zero.data(), K, f.data(), st, lst);
            ASSERT_EQ(st, 0);
            double kmax = 0;
            for (int a = 1; a <= 6 * n; ++a)
                for (int b = 1; b <= 6 * n; ++b) {
                    kmax = std::max(kmax, std::fabs(K(a, b)));
                    EXPECT_EQ(K(a, b), K(b, a));
                }
            for (int mode = 1; mode <= 6; ++mode) {
                std::vector<double> u(54, 0.0);
                for (int k = 1; k <= n; ++k) {
                    const double x = w.ELXY(1, k), y = w.ELXY(2, k);
                    double* d = &u[6 * (k - 1)];
                    switch (mode) {
                        case 1: d[0] = 1; break;                 // UX
                        case 2: d[1] = 1; break;                 // UY
                        case 3: d[2] = 1; break;                 // UZ
                        case 4: d[2] = x, d[3] = 1; break;       // w = x, ROTX = dw/dx
                        case 5: d[2] = y, d[4] = 1; break;       // w = y, ROTY = dw/dy
                        case 6: d[0] = -y, d[1] = x; break;      // rotation in the plane
                    }
                }
                std::vector<double> r(54, 0.0);
                ELSTIF(w, n, ng, 1, m, u.data(), K, r.data(), st, lst);
                for (int a = 1; a <= 6 * n; ++a) EXPECT_NEAR(r[a - 1], 0.0, 1e-12 * kmax) << mode;
                for (int p = 1; p <= ng * ng; ++p) {
                    double s[8];
                    GPSTRS(w, n, p, u.data(), s);
                    for (double v : s) EXPECT_NEAR(v, 0.0, 1e-10 * m.E) << mode;
                }
            }
        }
}

TEST(PlateElementStiffness, ClockwiseOrDegenerateElementStopsWithStatus47) {
    const std::string msg =
        "\n\n PROGRAM HALTED IN SUBROUTINE JACOB2\n            ZERO OR NEGATIVE AREA\n"
        "           ELEMENT NUMBER    12\n";
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        PlateElemWork w;
        io::Unit lst;
        lst.open_memory();
        GAUSSQ(w, 2);
        platetest::square_element(w, 4, 1.0);
        if (kind == 0) {  // clockwise: mirror the square
            for (int k = 1; k <= 4; ++k) w.ELXY(2, k) = -w.ELXY(2, k);
        } else if (kind == 1) {  // all nodes on one line
            for (int k = 1; k <= 4; ++k) w.ELXY(2, k) = 0.0;
        } else {
            w.ELXY(1, 3) = std::nan("");
        }
        ElemMat K;
        std::vector<double> u(24, 0.0), f(24, 0.0);
        int st = 0;
        ELSTIF(w, 4, 2, 12, PlateMat{1.0, 0.2, 0.1}, u.data(), K, f.data(), st, lst);
        EXPECT_EQ(st, 47);
        EXPECT_EQ(std::string(lst.memory_bytes()), msg);
    }
}

// The record has one length whatever the element; it reads back exactly,
// and a uniform stretch gives E/(1 - nu^2) ex at every point whatever t.
TEST(PlateStressRecord, RoundTripAndUniformStretch) {
    io::Unit sr, lst;
    sr.open_memory();
    lst.open_memory();
    const double ex = 1.0e-3;
    for (int n : {4, 9})
        for (double t : {0.1, 2.0}) {
            PlateElemWork w;
            GAUSSQ(w, 3);
            platetest::distorted_element(w, n);
            std::vector<double> u(54, 0.0), f(54, 0.0);
            for (int k = 1; k <= n; ++k) u[6 * (k - 1)] = ex * w.ELXY(1, k);
            ElemMat K;
            int st = 0;
            ELSTIF(w, n, 3, 1, PlateMat{2.0e5, 0.3, t}, u.data(), K, f.data(), st, lst);
            ASSERT_EQ(st, 0);
            SRWRITE(w, sr);
        }
    sr.rewind();
    std::vector<unsigned char> buf;
    for (int rec = 1; rec <= 4; ++rec) {
        PlateElemWork w;
        ASSERT_EQ(SRREAD(w, sr, buf), 0);
        EXPECT_EQ(buf.size(), 1719u * 8u);
        const int n = rec <= 2 ? 4 : 9;
        std::vector<double> u(54, 0.0);
        PlateElemWork g;
        platetest::distorted_element(g, n);
        for (int k = 1; k <= n; ++k) u[6 * (k - 1)] = ex * g.ELXY(1, k);
        for (int p = 1; p <= 9; ++p) {
            double s[8];
            GPSTRS(w, n, p, u.data(), s);
            EXPECT_NEAR(s[0], 2.0e5 / (1 - 0.09) * ex, 1e-9);
            EXPECT_NEAR(s[1], 0.3 * 2.0e5 / (1 - 0.09) * ex, 1e-9);
            for (int r = 2; r < 8; ++r) EXPECT_NEAR(s[r], 0.0, 1e-9);
        }
    }
    PlateElemWork w;
    EXPECT_EQ(SRREAD(w, sr, buf), io::kEof);
}

// Nodal averages by inverse square distance; a Gauss point on the node (the
// centre of a nine-node element under the three-point rule) would divide by
// zero: the node takes the mean of its coincident points.
TEST(PlateNodalAverage, InverseSquareWeightsAndCoincidentPoints) {
    double str[2] = {0, 0}, wgt = 0;
    const double a[2] = {1.0, 10.0}, b[2] = {4.0, 40.0};
    NODAVGADD(str, wgt, 2, 0, 0, 1, 0, a);  // d = 1, weight 1
    NODAVGADD(str, wgt, 2, 0, 0, 0, 2, b);  // d = 2, weight 1/4
    NODAVGEND(str, wgt, 2);
    EXPECT_DOUBLE_EQ(str[0], (1.0 + 4.0 / 4) / 1.25);
    EXPECT_DOUBLE_EQ(str[1], (10.0 + 40.0 / 4) / 1.25);

    for (int order = 0; order < 2; ++order) {
        double s2[2] = {0, 0}, w2 = 0;
        const double c1[2] = {3.0, 5.0}, c2[2] = {5.0, 7.0};
        if (order == 0) NODAVGADD(s2, w2, 2, 1, 1, 1.5, 1, a);
        NODAVGADD(s2, w2, 2, 1, 1, 1, 1, c1);
        NODAVGADD(s2, w2, 2, 1, 1, 1.2, 1, b);
        NODAVGADD(s2, w2, 2, 1, 1, 1, 1, c2);
        NODAVGEND(s2, w2, 2);
        EXPECT_EQ(s2[0], 4.0);
        EXPECT_EQ(s2[1], 6.0);
    }
    double none[2] = {7, 7};
    NODAVGEND(none, 0.0, 2);
    EXPECT_EQ(none[0], 0.0);
}

// A lone eight-node element at the two-point rule leaves one bending mode
// without stiffness; holding it gives that mode the energy of the element's
// own bending under the three-point rule (told from its shear by how each
// grows with the thickness) and leaves the rigid tilts as they were.
TEST(PlateElementStiffness, ALoneElementHoldsTheBendingModeOfItsReducedRule) {
    PlateElemWork w;
    io::Unit lst;
    lst.open_memory();
    // a parallelogram, so that the mode turns with the element's shape
    for (int k = 1; k <= 8; ++k) {
        const double s = platetest::natural(k).first, t = platetest::natural(k).second;
        w.ELXY(1, k) = 1.0 + 3.0 * s + 0.8 * t;
        w.ELXY(2, k) = 0.2 + 1.5 * t;
    }
    const double E = 3.0e7, nu = 0.2, t = 0.6;
    std::vector<double> ue(48, 0.0), f(48, 0.0);
    auto stiffness = [&](int ngaus, double thick, ElemMat& K) {
        GAUSSQ(w, ngaus);
        int st = 0;
        ELSTIF(w, 8, ngaus, 1, PlateMat{E, nu, thick}, ue.data(), K, f.data(), st, lst);
        ASSERT_EQ(st, 0);
    };
    double m[48];
    lone_element_mode(w, m);
    auto energy = [&m](const ElemMat& K) {
        double e = 0;
        for (int a = 1; a <= 48; ++a)
            for (int b = 1; b <= 48; ++b) e += m[a - 1] * K(a, b) * m[b - 1];
        return e;
    };
    // the three-point energy of the mode: bending ~ t^3 plus shear ~ t
    ElemMat K3a, K3b, K2;
    stiffness(3, t, K3a);
    stiffness(3, 2 * t, K3b);
    const double bending = (energy(K3b) / (2 * t) - energy(K3a) / t) / (3 * t * t) * t * t * t;
    ASSERT_GT(bending, 0.0);
    stiffness(2, t, K2);
    double kmax = 0, resid = 0;
    for (int a = 1; a <= 48; ++a) {
        double r = 0;
        for (int b = 1; b <= 48; ++b) {
            kmax = std::fmax(kmax, std::fabs(K2(a, b)));
            r += K2(a, b) * m[b - 1];
        }
        resid = std::fmax(resid, std::fabs(r));
    }
    EXPECT_LT(resid, 1e-6 * kmax);  // free under the two-point rule
    ElemMat K = K2;
    std::vector<double> fh(48, 0.0);
    hold_lone_element_mode(w, PlateMat{E, nu, t}, ue.data(), K, fh.data());
    EXPECT_NEAR(energy(K), bending, 1e-6 * bending);
    // the rigid tilts w = x, ROTX = 1 and w = y, ROTY = 1 keep their (zero) force
    for (int d = 1; d <= 2; ++d)
        for (int a = 1; a <= 48; ++a) {
            double r = 0;
            for (int k = 1; k <= 8; ++k)
                r += (K(a, 6 * (k - 1) + 3) - K2(a, 6 * (k - 1) + 3)) * w.ELXY(d, k) +
                     (K(a, 6 * (k - 1) + 3 + d) - K2(a, 6 * (k - 1) + 3 + d));
            EXPECT_NEAR(r, 0.0, 1e-9 * kmax) << d << " " << a;
        }
}

}  // namespace
}  // namespace tolve
