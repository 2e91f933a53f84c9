// The beam-column elements, the static condensation and the pile-head
// stiffness of the element chain against independent forms: the textbook
// Hermite element with its geometric matrix, the Schur complement, the
// long pile on a Winkler foundation (with and without axial compression)
// and a direct condensation of the whole assembled pile.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/matrix.h"
#include "stiffness/bcel.h"
#include "stiffness/pilest.h"
#include "stiffness/stf_fixture.h"

namespace tolve {
namespace {

double at(const double* K, int n, int i, int j) { return K[(j - 1) * n + (i - 1)]; }

/// Textbook plane element on (v1, th1, v2, th2), x from node 1 to node 2:
/// EI/L^3 [12 6L -12 6L; ...] minus P times the geometric matrix whose 6/5
/// is replaced by 1.
void textbook(double EI, double L, double P, double out[4][4]) {
    const double e[4][4] = {{12, 6 * L, -12, 6 * L},
                            {6 * L, 4 * L * L, -6 * L, 2 * L * L},
                            {-12, -6 * L, 12, -6 * L},
                            {6 * L, 2 * L * L, -6 * L, 4 * L * L}};
    const double g[4][4] = {{30, 3 * L, -30, 3 * L},
                            {3 * L, 4 * L * L, -3 * L, -L * L},
                            {-30, -3 * L, 30, -3 * L},
                            {3 * L, -L * L, -3 * L, 4 * L * L}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = EI / (L * L * L) * e[i][j] - P / (30 * L) * g[i][j];
}

TEST(BeamColumnElement, PlaneAgainstTheTextbookFormForEverySwitchAndSign) {
    const double EI = 3.0e7, EA = 5.0e5, L = 12.0;
    // element node b is node 1 of the textbook (the axis runs from b to a)
    const int map[4] = {5, 6, 2, 3};
    for (int kax : {0, 1, 2, -1})
        for (double P : {0.0, 4.0e4, -4.0e4}) {
            double K[36];
            BCEL2D(EI, EA, L, P, kax, K);
            double T[4][4];
            textbook(EI, L, kax == 1 ? P : 0.0, T);
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    EXPECT_NEAR(at(K, 6, map[i], map[j]), T[i][j], 1e-9 * std::fabs(12 * EI / (L * L * L)))
                        << kax << " " << P << " " << i << j;
            for (int i = 1; i <= 6; ++i)
                for (int j = 1; j <= 6; ++j) {
                    const bool axial = (i == 1 || i == 4) && (j == 1 || j == 4);
                    const bool bend = i != 1 && i != 4 && j != 1 && j != 4;
                    if (axial) { EXPECT_EQ(at(K, 6, i, j), i == j ? EA / L : -EA / L); }
                    if (!axial && !bend) { EXPECT_EQ(at(K, 6, i, j), 0.0); }
                    EXPECT_EQ(at(K, 6, i, j), at(K, 6, j, i));
                }
            // rigid translation is free for every axial force; rigid rotation
            // (v = x, slope 1, x from b) only without the axial-force terms
            const double tr[6] = {1, 1, 0, 1, 1, 0};
            const double rot[6] = {0, L, 1, 0, 0, 1};
            for (int i = 1; i <= 6; ++i) {
                double st = 0, sr = 0;
                for (int j = 1; j <= 6; ++j) {
                    st += at(K, 6, i, j) * tr[j - 1];
                    sr += at(K, 6, i, j) * rot[j - 1];
                }
                EXPECT_NEAR(st, 0.0, 1e-6) << i;
                if (kax != 1 || P == 0.0) { EXPECT_NEAR(sr, 0.0, 1e-6) << i; }
            }
        }
    // the translational P term is P/L, not 6P/(5L)
    double K0[36], K1[36];
    BCEL2D(EI, EA, L, 0.0, 1, K0);
    BCEL2D(EI, EA, L, 1200.0, 1, K1);
    EXPECT_NEAR(at(K0, 6, 2, 2) - at(K1, 6, 2, 2), 1200.0 / L, 1e-9);
    EXPECT_NEAR(at(K1, 6, 3, 6) - at(K0, 6, 3, 6), 1200.0 * L / 30, 1e-9);
    EXPECT_NEAR(at(K0, 6, 3, 3) - at(K1, 6, 3, 3), 2 * 1200.0 * L / 15, 1e-9);
}

TEST(BeamColumnElement, SpacePlanesRepeatThePlaneElement) {
    const double EI1 = 2.0e7, EI2 = 7.0e6, EA = 3.0e5, GJ = 9.0e4, L = 6.0;
    for (double P : {0.0, 2.5e4, -2.5e4}) {
        double K[144], A[36], B[36];
        BCEL3D(EI1, EI2, EA, GJ, L, P, 1, K);
        BCEL2D(EI1, EA, L, P, 1, A);
        BCEL2D(EI2, EA, L, P, 1, B);
        const int p1[4] = {2, 6, 8, 12}, p2[4] = {3, 5, 9, 11}, q[4] = {2, 3, 5, 6};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                EXPECT_EQ(at(K, 12, p1[i], p1[j]), at(A, 6, q[i], q[j]));
                // the second plane's couplings of translation and rotation flip
                const bool mixed = (i % 2) != (j % 2);
                EXPECT_EQ(at(K, 12, p2[i], p2[j]), (mixed ? -1.0 : 1.0) * at(B, 6, q[i], q[j]));
            }
        EXPECT_EQ(at(K, 12, 1, 1), EA / L);
        EXPECT_EQ(at(K, 12, 1, 7), -EA / L);
        EXPECT_EQ(at(K, 12, 4, 4), GJ / L);
        EXPECT_EQ(at(K, 12, 10, 4), -GJ / L);
        int nonzero = 0;
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= 12; ++j) {
                EXPECT_EQ(at(K, 12, i, j), at(K, 12, j, i));
                nonzero += at(K, 12, i, j) != 0.0;
            }
        EXPECT_EQ(nonzero, 2 * 16 + 8);  // two planes and the axial and twist pairs
    }
}

/// K_bb - K_ba K_aa^-1 K_ab by an explicit inverse.
std::vector<double> schur(const std::vector<double>& K, int N, int M) {
    const int a = N - M;
    std::vector<double> inv(static_cast<std::size_t>(a * a));
    for (int j = 1; j <= a; ++j)
        for (int i = 1; i <= a; ++i) inv[(j - 1) * a + (i - 1)] = K[(j - 1) * N + (i - 1)];
    int flag = 0;
    MATINV(inv.data(), a, a, flag);
    std::vector<double> S(static_cast<std::size_t>(M * M));
    for (int c = 1; c <= M; ++c)
        for (int r = 1; r <= M; ++r) {
            double s = K[(a + c - 1) * N + (a + r - 1)];
            for (int i = 1; i <= a; ++i)
                for (int j = 1; j <= a; ++j)
                    s -= K[(i - 1) * N + (a + r - 1)] * inv[(j - 1) * a + (i - 1)] *
                         K[(a + c - 1) * N + (j - 1)];
            S[(c - 1) * M + (r - 1)] = s;
        }
    return S;
}

TEST(Condensation, EqualsTheSchurComplementAndFlagsAZeroPivot) {
    for (bool sym : {true, false})
        for (auto [N, M] : {std::pair{6, 3}, std::pair{12, 6}, std::pair{5, 2}}) {
            std::vector<double> K(static_cast<std::size_t>(N * N));
            unsigned s = 12345u + static_cast<unsigned>(N);
            auto rnd = [&s] {
                s = s * 1103515245u + 12345u;
                return static_cast<double>((s >> 8) % 2000) / 1000.0 - 1.0;
            };
            for (int j = 0; j < N; ++j)
                for (int i = 0; i < N; ++i) K[j * N + i] = rnd();
            for (int i = 0; i < N; ++i) K[i * N + i] += 2.0 * N;
            if (sym)
                for (int j = 0; j < N; ++j)
                    for (int i = 0; i < j; ++i) K[j * N + i] = K[i * N + j];
            const std::vector<double> want = schur(K, N, M);
            std::vector<double> work = K, KC(static_cast<std::size_t>(M * M));
            int ierr = -1;
            CONDENS(work.data(), KC.data(), N, M, ierr);
            EXPECT_EQ(ierr, 0);
            for (int k = 0; k < M * M; ++k) EXPECT_NEAR(KC[k], want[k], 1e-12 * N) << N << " " << k;
        }
    // N = M copies; a zero pivot at the start or during the elimination
    double K[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10}, KC[9];
    int ierr = -1;
    CONDENS(K, KC, 3, 3, ierr);
    EXPECT_EQ(ierr, 0);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(KC[k], K[k]);
    for (int which : {0, 1}) {
        // which 0: K(1,1) = 0; 1: K(2,2) - K(2,1) K(1,2) / K(1,1) = 0
        double Z[16] = {2, 1, 0, 0, 2, 1, 0, 0, 0, 0, 3, 1, 0, 0, 1, 3};
        if (which == 0) Z[0] = 0.0;
        double C[4] = {9, 9, 9, 9};
        CONDENS(Z, C, 4, 2, ierr);
        EXPECT_EQ(ierr, 1);
        for (double v : C) EXPECT_EQ(v, 0.0);
    }
}

// ----------------------------------------------------------- the chain

/// Long pile (beta L = 8) on a Winkler foundation of modulus k: beta = 0.1.
struct Winkler {
    static constexpr double EI = 1.0e6, beta = 0.1, L = 80.0;
    static double k() { return 4 * EI * std::pow(beta, 4); }
};

/// Head matrix of the plane chain for n increments, head code, spring, axial force.
std::vector<double> head2(test::StfPiles& s, int n, int conn, double S, double P = 0.0,
                          int kax = 0) {
    s.type(1, Winkler::L, n, Winkler::EI, Winkler::EI);
    s.pile(1, 1, 0.0, 0.0, 0.0, conn, S, 1, 0.0, [](double) { return Winkler::k(); }, 1.0e5,
           0.0, P);
    std::vector<double> K(9);
    Sink sink(s.rc.units);
    PILEST2(s.rc, sink, 1, kax, K.data());
    return K;
}

TEST(PileHeadChain, LongPileOnAWinklerFoundation) {
    test::StfPiles s(2);
    const double EI = Winkler::EI, b = Winkler::beta;
    // The springs lumped at the nodes integrate the soil's energy by the
    // trapezoid rule, whose end correction at the head, -(h^2/12) k (u v)'(0),
    // leads the error: relative to the closed form c (beta h)^2, with c
    // nonzero only where the head moves and turns together (the moment-free
    // head 1/3, the spring's translation 1/9, every coupling -1/6).
    struct Form {
        int conn;
        double S;
        double yy, yt, tt;  // magnitudes of the closed form
        double cyy, cyt;    // leading error coefficients
    } forms[] = {{2, 0.0, 4 * EI * b * b * b, 2 * EI * b * b, 2 * EI * b, 0.0, -1.0 / 6},
                 {1, 0.0, 2 * EI * b * b * b, 0.0, 0.0, 1.0 / 3, 0.0},
                 {3, 2 * EI * b, 3 * EI * b * b * b, EI * b * b, EI * b, 1.0 / 9, -1.0 / 6}};
    for (const Form& f : forms) {
        double err[2] = {};
        for (int r = 0; r < 2; ++r) {
            const int n = r == 0 ? 80 : 160;  // beta h = 0.1, 0.05
            const double bh = b * Winkler::L / n;
            const std::vector<double> K = head2(s, n, f.conn, f.S);
            const double want[3] = {f.yy, f.yt, f.tt}, lead[3] = {f.cyy, f.cyt, 0.0};
            const double got[3] = {at(K.data(), 3, 2, 2), at(K.data(), 3, 2, 3), at(K.data(), 3, 3, 3)};
            for (int q = 0; q < 3; ++q) {
                if (want[q] == 0.0) {
                    EXPECT_EQ(got[q], 0.0) << f.conn;
                    continue;
                }
                const double signed_e = (std::fabs(got[q]) - want[q]) / want[q];
                EXPECT_NEAR(signed_e, lead[q] * bh * bh, 0.01 * bh * bh)
                    << f.conn << " n " << n << " q " << q;
                const double e = std::fabs(signed_e);
                // the moment-free head: (beta h)^2 / 3, 0.33 % at beta h = 0.1
                EXPECT_LT(e, f.conn == 1 ? 0.0035 : 0.002) << f.conn << " n " << n << " q " << q;
                err[r] = std::max(err[r], e);
            }
            EXPECT_EQ(at(K.data(), 3, 1, 1), 1.0e5);
            EXPECT_NEAR(at(K.data(), 3, 2, 3), at(K.data(), 3, 3, 2), 1e-9 * f.yy);
            EXPECT_EQ(at(K.data(), 3, 1, 2), 0.0);
        }
        // second order in the increment: halving it quarters the error
        EXPECT_GT(err[0] / err[1], 3.0) << f.conn;
        EXPECT_LT(err[0] / err[1], 5.0) << f.conn;
    }
    // a spring of exactly 0 is a moment-free head; codes 0 and 5 turn with the cap
    EXPECT_EQ(head2(s, 20, 3, 0.0), head2(s, 20, 1, 0.0));
    EXPECT_EQ(head2(s, 20, 0, 0.0), head2(s, 20, 2, 0.0));
    EXPECT_EQ(head2(s, 20, 5, 1.0), head2(s, 20, 2, 0.0));
    const std::vector<double> stiff = head2(s, 20, 3, 1.0e16), fixed = head2(s, 20, 2, 0.0);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(stiff[k], fixed[k], 1e-6 * std::fabs(fixed[4]));
    // the axial switch with no axial force changes nothing
    EXPECT_EQ(head2(s, 20, 2, 0.0, 0.0, 1), head2(s, 20, 2, 0.0, 0.0, 0));
}

TEST(PileHeadChain, AxialCompressionActsAsFourFifthsOfItself) {
    test::StfPiles s(2);
    const double EI = Winkler::EI, b = Winkler::beta;
    const double P = 0.5 * EI * b * b;  // well below the buckling load 2 sqrt(k EI)
    const std::vector<double> K = head2(s, 160, 2, 0.0, P, 1);
    const double N = 0.8 * P;
    const double a = std::sqrt(b * b - N / (4 * EI));
    // semi-infinite beam-column: [4 a b^2 EI, 2 b^2 EI; 2 b^2 EI, 2 a EI]
    EXPECT_NEAR(at(K.data(), 3, 2, 2) / (4 * a * b * b * EI), 1.0, 0.002);
    EXPECT_NEAR(std::fabs(at(K.data(), 3, 2, 3)) / (2 * b * b * EI), 1.0, 0.002);
    EXPECT_NEAR(at(K.data(), 3, 3, 3) / (2 * a * EI), 1.0, 0.002);
    // and not the full force
    const double a1 = std::sqrt(b * b - P / (4 * EI));
    EXPECT_GT(std::fabs(at(K.data(), 3, 2, 2) / (4 * a1 * b * b * EI) - 1.0), 0.01);
    // tension stiffens
    EXPECT_GT(head2(s, 160, 2, 0.0, -P, 1)[4], head2(s, 160, 2, 0.0, 0.0, 1)[4]);
}

/// The bending degrees (v, th) of every node assembled at once and
/// condensed onto the head's by an explicit inverse.
std::vector<double> direct_head(const std::vector<double>& EIel, const std::vector<double>& spr,
                                double h, double P, int kax, double sgn) {
    const int n = static_cast<int>(EIel.size());
    const int N = 2 * (n + 1);
    std::vector<double> K(static_cast<std::size_t>(N * N), 0.0);
    // node m (1 head .. n+1 tip) at degrees 2(n+1-m)+1, +2: the head last
    auto dof = [n](int m, int q) { return 2 * (n + 1 - m) + q; };
    for (int e = 1; e <= n; ++e) {
        double E[36];
        BCEL2D(EIel[e - 1], 1.0, h, P, kax, E);
        const int loc[4] = {dof(e + 1, 1), dof(e + 1, 2), dof(e, 1), dof(e, 2)};
        const int q[4] = {2, 3, 5, 6};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const double sign = (i % 2 != j % 2) ? sgn : 1.0;
                K[(loc[j] - 1) * N + (loc[i] - 1)] += sign * E[(q[j] - 1) * 6 + (q[i] - 1)];
            }
    }
    for (int m = 1; m <= n + 1; ++m) K[(dof(m, 1) - 1) * N + (dof(m, 1) - 1)] += spr[m - 1];
    return schur(K, N, 2);
}

TEST(PileHeadChain, EqualsADirectCondensationOfTheWholePile) {
    test::StfPiles s(3), s2(2);
    for (int n : {1, 2, 5})
        for (int kax : {0, 1}) {
            const double len = 30.0, h = len / n, P = kax ? 2.0e3 : 0.0;
            s.type(1, len, n, 4.0e6, 1.0e6, 0.5);  // EIz falls along the pile, EIy half of it
            auto spring = [](double d) { return 50.0 + 10.0 * d; };
            s.pile(1, 1, 0.0, 0.0, 0.0, 2, 0.0, 2, 0.0, spring, 1.0e5, 2.0e4, P);
            double K3[36];
            Sink sink(s.rc.units);
            PILEST3(s.rc, sink, 1, kax, K3);
            // the same pile in the plane model
            s2.type(1, len, n, 4.0e6, 1.0e6);
            s2.pile(1, 1, 0.0, 0.0, 0.0, 2, 0.0, 1, 0.0, spring, 1.0e5, 0.0, P);
            double K2[9];
            Sink sink2(s2.rc.units);
            PILEST2(s2.rc, sink2, 1, kax, K2);

            // node rigidity: that of the node above (head: its own)
            auto EIz = [&](int j) { return 4.0e6 - 3.0e6 * (std::max(j - 1, 1) - 1) * h / len; };
            std::vector<double> el, spr;
            for (int e = 1; e <= n; ++e) el.push_back(0.5 * (EIz(e) + EIz(e + 1)));
            for (int m = 1; m <= n + 1; ++m)
                spr.push_back(s.rc.wk.EQKNOD(1, m));
            const std::vector<double> d1 = direct_head(el, spr, h, P, kax, 1.0);
            for (double& v : el) v *= 0.5;
            const std::vector<double> d2 = direct_head(el, spr, h, P, kax, -1.0);
            const int p1[2] = {2, 6}, p2[2] = {3, 5}, q2[2] = {2, 3};
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    const double w1 = d1[j * 2 + i], w2 = d2[j * 2 + i];
                    EXPECT_NEAR(at(K3, 6, p1[i], p1[j]), w1, 1e-9 * std::fabs(d1[0]) + 1e-9)
                        << n << " " << kax;
                    EXPECT_NEAR(at(K3, 6, p2[i], p2[j]), w2, 1e-9 * std::fabs(d2[0]) + 1e-9)
                        << n << " " << kax;
                    EXPECT_EQ(at(K2, 3, q2[i], q2[j]), at(K3, 6, p1[i], p1[j]));
                }
            EXPECT_EQ(at(K3, 6, 1, 1), 1.0e5);
            EXPECT_EQ(at(K3, 6, 4, 4), 2.0e4);
            EXPECT_EQ(at(K2, 3, 1, 1), 1.0e5);
        }
}

TEST(PileHeadChain, NoSpringsAndAFreeHeadLeaveNoUndefinedValue) {
    // a vertical load on vertical piles: every node spring is zero
    test::StfPiles plane(2), space(3);
    for (int idim : {2, 3})
        for (int conn : {1, 3}) {
            test::StfPiles& s = idim == 2 ? plane : space;
            s.type(1, 20.0, 4, 1.0e6, 1.0e6);
            s.pile(1, 1, 0.0, 0.0, 0.0, conn, conn == 3 ? 0.0 : 5.0, conn, 0.0,
                   [](double) { return 0.0; }, 3.0e4, 1.0e3);
            double K[36] = {};
            Sink sink(s.rc.units);
            const int n = idim == 2 ? 3 : 6;
            if (idim == 2)
                PILEST2(s.rc, sink, 1, 0, K);
            else
                PILEST3(s.rc, sink, 1, 0, K);
            for (int k = 0; k < n * n; ++k) EXPECT_TRUE(std::isfinite(K[k])) << idim << " " << k;
            const int t = idim == 2 ? 3 : 6;
            for (int k = 1; k <= n; ++k) {
                EXPECT_EQ(at(K, n, t, k), 0.0);
                EXPECT_EQ(at(K, n, k, t), 0.0);
            }
            EXPECT_EQ(at(K, n, 1, 1), 3.0e4);
        }
}

TEST(PileHeadChain, TraceOfThePile) {
    test::StfPiles s(3);
    s.type(1, 10.0, 2, 1.0e6, 1.0e6);
    s.pile(1, 1, 0.0, 0.0, 0.0, 2, 0.0, 2, 0.0, [](double) { return 4.0; }, 1.5e5, 2.5e3);
    s.rc.units[kStiffTrace].clear_memory();
    double K[36];
    Sink sink(s.rc.units);
    PILEST3(s.rc, sink, 1, 0, K);
    EXPECT_EQ(s.c.text(29),
              "     PILE=    1     NNODES=    3\n"
              "   150000.00000000000        2500.0000000000000     \n"
              "   10.000000000000000     \n   20.000000000000000     \n   10.000000000000000     \n");
}

}  // namespace
}  // namespace tolve
