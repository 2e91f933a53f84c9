// The pile transformation: offset and rotation between cap and pile axes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cap/piletran.h"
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

}  // namespace
}  // namespace tolve
