// The pile transformation: offset and rotation between cap and pile axes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cap/piletran.h"
#include "core/pile_rotation.h"
#include "pile/pile_fixture.h"

namespace tolve {
namespace {

constexpr double kPi = 3.141592653589793;

double el(const double* m, int i, int j) { return m[(j - 1) * 6 + (i - 1)]; }

struct Mats {
    double toff_t[36], toff[36], trot_t[36], trot[36];
};

Mats build(WorkArrays& wk, int g, double x, double y, double z, double a, double b, double t) {
    wk.GXCOR(g) = x;
    wk.GYCOR(g) = y;
    wk.GZCOR(g) = z;
    wk.GALPHA(g) = a;
    wk.GBETA(g) = b;
    wk.GTHETA(g) = t;
    Mats m;
    PILETRAN(wk, g, m.toff_t, m.toff, m.trot_t, m.trot);
    return m;
}

TEST(PilePiletran, VerticalPileAndHeadAtOrigin) {
    auto wk = test::pile_tables();
    Mats m = build(*wk, 1, 0, 0, 0, 0, kPi / 2, 0);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            EXPECT_NEAR(el(m.trot, i, j), i == j ? 1.0 : 0.0, 1e-15);
            EXPECT_EQ(el(m.toff, i, j), i == j ? 1.0 : 0.0);
        }
    // for a vertical pile only alpha + theta turns the section axes
    const double a = 0.3, t = 0.45;
    Mats v = build(*wk, 2, 1, 2, 3, a, kPi / 2, t);
    EXPECT_NEAR(el(v.trot, 2, 1), 0.0, 1e-15);
    EXPECT_NEAR(el(v.trot, 2, 2), std::cos(a + t), 1e-15);
    EXPECT_NEAR(el(v.trot, 2, 3), std::sin(a + t), 1e-15);
    EXPECT_NEAR(el(v.trot, 3, 2), -std::sin(a + t), 1e-15);
    EXPECT_NEAR(el(v.trot, 3, 3), std::cos(a + t), 1e-15);
    // battered by b from the vertical towards +Y
    const double b = 0.2;
    Mats w = build(*wk, 3, 0, 0, 0, 0, kPi / 2 - b, 0);
    EXPECT_NEAR(el(w.trot, 1, 1), std::cos(b), 1e-15);
    EXPECT_NEAR(el(w.trot, 1, 2), std::sin(b), 1e-15);
    EXPECT_NEAR(el(w.trot, 1, 3), 0.0, 1e-15);
}

TEST(PilePiletran, OrthonormalTransposesAndWorkIdentity) {
    auto wk = test::pile_tables();
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> U(-3.0, 3.0);
    for (int trial = 0; trial < 25; ++trial) {
        Mats m = build(*wk, 1 + trial, U(gen), U(gen), U(gen), U(gen), U(gen), U(gen));
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j) {
                EXPECT_EQ(el(m.trot_t, i, j), el(m.trot, j, i));
                EXPECT_EQ(el(m.toff_t, i, j), el(m.toff, j, i));
                double s = 0;  // Q Q^T = I
                for (int k = 1; k <= 6; ++k) s += el(m.trot, i, k) * el(m.trot, j, k);
                EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
            }
        // F . (TOFF U) = (TOFFT F) . U
        double U6[6], F6[6];
        for (int k = 0; k < 6; ++k) U6[k] = U(gen), F6[k] = U(gen);
        double lhs = 0, rhs = 0;
        for (int i = 1; i <= 6; ++i) {
            double tu = 0, tf = 0;
            for (int j = 1; j <= 6; ++j) {
                tu += el(m.toff, i, j) * U6[j - 1];
                tf += el(m.toff_t, i, j) * F6[j - 1];
            }
            lhs += F6[i - 1] * tu;
            rhs += tf * U6[i - 1];
        }
        EXPECT_NEAR(lhs, rhs, 1e-12);
    }
    // the head translation is U + (rotation x head position)
    Mats m = build(*wk, 40, 2.0, -1.0, 4.0, 0, kPi / 2, 0);
    const double U6[6] = {0.1, 0.2, 0.3, 0.01, -0.02, 0.03};
    double v[6] = {};
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) v[i - 1] += el(m.toff, i, j) * U6[j - 1];
    EXPECT_NEAR(v[0], 0.1 + 4.0 * -0.02 - (-1.0) * 0.03, 1e-15);
    EXPECT_NEAR(v[1], 0.2 - 4.0 * 0.01 + 2.0 * 0.03, 1e-15);
    EXPECT_NEAR(v[2], 0.3 + (-1.0) * 0.01 - 2.0 * -0.02, 1e-15);
}

// The rotation value in all its forms is one rotation: the matrix PILETRAN
// carries, the factored turn into global axes and its inverse across the
// pile agree, each undoes the other, and the plane's batter is the space
// rotation with beta = pi/2 - batter.
TEST(PilePiletran, OneRotationInEveryForm) {
    auto wk = test::pile_tables();
    std::mt19937 gen(29);
    std::uniform_real_distribution<double> A(-kPi, kPi), V(-5.0, 5.0);
    for (int trial = 0; trial < 40; ++trial) {
        const double a = A(gen), b = A(gen), t = A(gen);
        const PileRotation r = PileRotation::space(a, b, t);
        double q[3][3];
        r.matrix(q);
        // PILETRAN carries exactly this matrix, twice on the diagonal
        Mats m = build(*wk, 1 + trial, V(gen), V(gen), V(gen), a, b, t);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                EXPECT_EQ(el(m.trot, i, j), q[i - 1][j - 1]);
                EXPECT_EQ(el(m.trot, i + 3, j + 3), q[i - 1][j - 1]);
            }
        const Vec3 x = r.axis();
        EXPECT_EQ(x.x, q[0][0]);
        EXPECT_EQ(x.y, q[0][1]);
        EXPECT_EQ(x.z, q[0][2]);
        // local -> global -> local is the identity; the global vector is Q^T l
        const Vec3 l{V(gen), V(gen), V(gen)};
        const Vec3 g = r.to_global(l);
        const double gv[3] = {g.x, g.y, g.z}, lv[3] = {l.x, l.y, l.z};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(gv[i], q[0][i] * l.x + q[1][i] * l.y + q[2][i] * l.z, 1e-13);
            EXPECT_NEAR(q[i][0] * g.x + q[i][1] * g.y + q[i][2] * g.z, lv[i], 1e-13);
        }
        EXPECT_NEAR(g.x * g.x + g.y * g.y + g.z * g.z, l.x * l.x + l.y * l.y + l.z * l.z, 1e-12);
        // across the pile: rows y and z of Q on a horizontal vector, and back
        const double Y = V(gen), Z = V(gen);
        const Across c = r.across(Y, Z);
        EXPECT_NEAR(c.y, q[1][1] * Y + q[1][2] * Z, 1e-13);
        EXPECT_NEAR(c.z, q[2][1] * Y + q[2][2] * Z, 1e-13);
        const Vec3 h = r.to_global({q[0][1] * Y + q[0][2] * Z, c.y, c.z});
        EXPECT_NEAR(h.x, 0.0, 1e-13);
        EXPECT_NEAR(h.y, Y, 1e-13);
        EXPECT_NEAR(h.z, Z, 1e-13);
    }
    // the plane: the same sines and cosines as the space rotation of its batter
    for (double batter : {0.0, 0.2, -0.35, 1.1}) {
        const PileRotation p = PileRotation::plane(batter);
        const PileRotation s = PileRotation::space(0.0, kPi / 2 - batter, 0.0);
        EXPECT_EQ(p.sa, s.sa);
        EXPECT_EQ(p.ca, s.ca);
        EXPECT_EQ(p.sb, s.sb);
        EXPECT_EQ(p.cb, s.cb);
        EXPECT_EQ(p.st, s.st);
        EXPECT_EQ(p.ct, s.ct);
        // battered from the vertical towards +Y
        const Vec3 x = p.axis();
        EXPECT_NEAR(x.x, std::cos(batter), 1e-15);
        EXPECT_NEAR(x.y, std::sin(batter), 1e-15);
        EXPECT_EQ(x.z, 0.0);
        // the batter's own sine and cosine: the axis up to the last bit
        EXPECT_NEAR(p.c_batter, x.x, 1e-15);
        EXPECT_NEAR(p.s_batter, x.y, 1e-15);
        EXPECT_EQ(s.s_batter, 0.0);
        EXPECT_EQ(s.c_batter, 1.0);
    }
}

}  // namespace
}  // namespace tolve
