// Dense kernels of the cap solvers and the shared 6 by 6 / thread kernels.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/matrix.h"
#include "core/kernels.h"

#include <omp.h>

namespace tolve {
namespace {

double& at(std::vector<double>& a, int np, int i, int j) { return a[(j - 1) * np + (i - 1)]; }

TEST(PileKernelsMatinv, SmallCases) {
    int flag = -1;
    std::vector<double> one{2.0};
    MATINV(one.data(), 1, 1, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(one[0], 0.5);

    // a permutation matrix inverts to its transpose
    std::vector<double> p(9, 0.0);
    at(p, 3, 1, 2) = at(p, 3, 2, 3) = at(p, 3, 3, 1) = 1.0;
    std::vector<double> pt(9, 0.0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) at(pt, 3, i, j) = at(p, 3, j, i);
    MATINV(p.data(), 3, 3, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(p, pt);

    // zero diagonal: full pivoting finds the off-diagonal pivots
    std::vector<double> z{0.0, 1.0, 1.0, 0.0};
    MATINV(z.data(), 2, 2, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(z, (std::vector<double>{0.0, 1.0, 1.0, 0.0}));

    // N = 0 leaves A alone
    std::vector<double> keep{3.0, 4.0};
    MATINV(keep.data(), 0, 1, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(keep, (std::vector<double>{3.0, 4.0}));
}

TEST(PileKernelsMatinv, SingularAndNaNReportFlag) {
    int flag = 0;
    std::vector<double> row0{1, 0, 2, 0};  // second row zero (column major)
    MATINV(row0.data(), 2, 2, flag);
    EXPECT_EQ(flag, 1);
    std::vector<double> col0{0, 0, 1, 2};  // first column zero
    MATINV(col0.data(), 2, 2, flag);
    EXPECT_EQ(flag, 1);
    // every candidate a NaN: no pivot, flag instead of a wild index
    std::vector<double> nan(4, std::nan(""));
    MATINV(nan.data(), 2, 2, flag);
    EXPECT_EQ(flag, 1);
}

TEST(PileKernelsMatinv, RandomInverseTimesMatrixIsIdentity) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> U(-1.0, 1.0);
    for (int n : {6, 12}) {
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<double> a(n * n), inv;
            for (auto& v : a) v = U(gen);
            inv = a;
            int flag = -1;
            MATINV(inv.data(), n, n, flag);
            ASSERT_EQ(flag, 0);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) {
                    double s = 0;
                    for (int k = 1; k <= n; ++k) s += at(a, n, i, k) * at(inv, n, k, j);
                    EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-9) << n << " " << i << " " << j;
                }
        }
    }
}

TEST(PileKernelsMatinv, BlockInsideLargerArrayOnlyChangesBlock) {
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> U(-1.0, 1.0);
    std::vector<double> a(144);
    for (auto& v : a) v = U(gen);
    for (int i = 1; i <= 6; ++i) at(a, 12, i, i) += 4.0;
    const std::vector<double> before = a;
    int flag = -1;
    MATINV(a.data(), 6, 12, flag);
    ASSERT_EQ(flag, 0);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            if (i <= 6 && j <= 6) continue;
            EXPECT_EQ(at(a, 12, i, j), at(const_cast<std::vector<double>&>(before), 12, i, j));
        }
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            double s = 0;
            for (int k = 1; k <= 6; ++k)
                s += at(const_cast<std::vector<double>&>(before), 12, i, k) * at(a, 12, k, j);
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12);
        }
}

// The 6 by 6 product: unit matrices E(i,k) E(k,j) = E(i,j) pin the column
// by column layout (a transposed operand or result gives zeros or the wrong
// slot), and a row whose running sum cancels only in the order k = 1..6
// pins the order of the additions the reports depend on.
TEST(PileKernelsSixMatrices, ProductLayoutAndOrder) {
    auto unit = [](int i, int j) {
        std::vector<double> e(36, 0.0);
        at(e, 6, i, j) = 1.0;
        return e;
    };
    std::vector<double> C(36);
    for (int i = 1; i <= 6; ++i)
        for (int k = 1; k <= 6; ++k)
            for (int j = 1; j <= 6; ++j) {
                MATMUL6(C.data(), unit(i, k).data(), unit(k, j).data());
                ASSERT_EQ(C, unit(i, j)) << i << k << j;
                const int other = k % 6 + 1;
                MATMUL6(C.data(), unit(i, other).data(), unit(k, j).data());
                ASSERT_EQ(C, std::vector<double>(36, 0.0)) << i << k << j;
            }

    // A(1, k) = 1e16, 1, -1e16, 1, 0, 0 against a column of ones: in the
    // order k = 1..6 the first 1 is lost in 1e16 and the sum is 1; any other
    // order of the first three terms gives 0 or 2.
    std::vector<double> A(36, 0.0), B(36, 1.0);
    const double row[6] = {1e16, 1.0, -1e16, 1.0, 0.0, 0.0};
    for (int k = 1; k <= 6; ++k) at(A, 6, 1, k) = row[k - 1];
    MATMUL6(C.data(), A.data(), B.data());
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(at(C, 6, 1, j), 1.0);

    // (A B) x = A (B x) through the matrix-vector kernel, for a full pair
    std::vector<double> P(36), Q(36);
    for (int k = 0; k < 36; ++k) {
        P[k] = (k % 7) - 3;
        Q[k] = (k % 5) + 0.5;
    }
    const double x[6] = {1, -2, 0.5, 4, -1, 3};
    double qx[6], pqx[6], cx[6];
    MATMUL6(C.data(), P.data(), Q.data());
    MATVEC6(qx, Q.data(), x);
    MATVEC6(pqx, P.data(), qx);
    MATVEC6(cx, C.data(), x);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cx[i], pqx[i]);  // small integers and halves: exact
}

TEST(PileKernelsSixVectors, ProductsMaxAndNegation) {
    double A[36], X[12], Y[12];
    for (int k = 0; k < 36; ++k) A[k] = k + 1;  // A(i,j) = i + 6(j-1)
    for (int k = 0; k < 12; ++k) X[k] = 0.5 * k - 1;
    MATVEC6(Y, A, X);
    for (int i = 1; i <= 6; ++i) {
        double s = 0;
        for (int j = 1; j <= 6; ++j) s += (i + 6 * (j - 1)) * X[j - 1];
        EXPECT_EQ(Y[i - 1], s);
    }
    double Z[12] = {};
    MATVEC6N(Z, A, X, 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Z[i], Y[i]);
    double W[6];
    MATVEC6(W, A, X + 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Z[6 + i], W[i]);
    double keep[6] = {9, 9, 9, 9, 9, 9};
    MATVEC6N(keep, A, X, 0);
    for (double v : keep) EXPECT_EQ(v, 9);

    double tmax, rmax;
    const double V[6] = {-3, 2, 1, 0, -0.5, 0.25};
    VMAXABS6(V, tmax, rmax);
    EXPECT_EQ(tmax, 3);
    EXPECT_EQ(rmax, 0.5);

    const double zero[6] = {};
    double neg[6];
    VNEG6(zero, neg);
    for (double v : neg) {
        EXPECT_EQ(v, 0.0);
        EXPECT_TRUE(std::signbit(v));
    }
}

TEST(PileKernelsExtremes, SignedAndNaNSafe) {
    double a = -5;
    SETMAX(a, -7);
    EXPECT_EQ(a, -5);
    SETMIN(a, -7);
    EXPECT_EQ(a, -7);
    SETMIN(a, -7);
    SETMAX(a, -7);
    EXPECT_EQ(a, -7);
    SETMAX(a, std::nan(""));
    SETMIN(a, std::nan(""));
    EXPECT_EQ(a, -7);
}

TEST(PileKernelsThreads, CountRuleWithInjectedProcessors) {
    struct Case {
        int nproc, limit, count, flag, want;
    } cases[] = {
        {1, 0, 99, 0, 1},  {2, 0, 99, 0, 1},   {3, 0, 99, 0, 2},  {4, 0, 99, 0, 2},
        {8, 0, 99, 0, 6},  {16, 0, 99, 0, 14}, {8, 3, 99, 0, 3},  {8, 12, 99, 0, 8},
        {8, 0, 4, 0, 4},   {8, 0, 99, 1, 2},   {8, 0, 1, 0, 1},   {8, 0, 1, 1, 1},
        // a limit below 1 counts as automatic; no loop runs on fewer than 1 thread
        {8, -3, 99, 0, 6}, {8, 0, 0, 0, 1},    {0, 0, 99, 0, 1},  {8, 5, -2, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NTHRCOUNT(c.nproc, c.limit, c.count, c.flag), c.want)
            << c.nproc << " " << c.limit << " " << c.count << " " << c.flag;

    int ucase = 0, urun = 0;
    EXPECT_EQ(NTHREAD2P(8, 0, ucase, urun, 100, 0), 6);
    EXPECT_EQ(NTHREAD2P(8, 0, ucase, urun, 100, 1), 2);
    EXPECT_EQ(ucase, 6);
    EXPECT_EQ(urun, 6);
    ucase = 0;
    NTHREAD2P(8, 3, ucase, urun, 100, 0);
    EXPECT_EQ(ucase, 3);
    EXPECT_EQ(urun, 6);
    EXPECT_EQ(omp_get_max_threads(), 3);  // the count is set in the runtime
    NTHREAD2(0, 0, ucase, urun, 1, 0);
    EXPECT_EQ(omp_get_max_threads(), 1);

    // a negative limit counts as automatic, and no item or a limit of -1
    // never gives fewer than one thread
    ucase = urun = 0;
    NTHREAD2(-4, 0, ucase, urun, 100, 1);
    const int automatic = NTHRCOUNT(omp_get_num_procs(), 0, 100, 1);
    EXPECT_EQ(omp_get_max_threads(), automatic);
    EXPECT_EQ(ucase, automatic);
    EXPECT_EQ(urun, automatic);
    NTHREAD2(-1, 0, ucase, urun, 0, 1);
    EXPECT_EQ(omp_get_max_threads(), 1);
    EXPECT_EQ(ucase, automatic);
}

TEST(PileKernelsThreads, OmpNumThreadsBoundsTheTeamAsTheCasesLimitDoes) {
    struct Env {
        const char* value;
        int bound;
    } envs[] = {{nullptr, 0}, {"", 0},   {"4", 4},   {" 3 ", 3}, {"2,1", 2},
                {"0", 0},     {"-2", 0}, {"x", 0},   {"3x", 0},  {"99999999", 0}};
    for (const Env& e : envs) EXPECT_EQ(env_thread_bound(e.value), e.bound) << (e.value ? e.value : "unset");
    struct Limit {
        int case_limit, env, want;
    } limits[] = {{0, 0, 0}, {-1, 0, 0}, {3, 0, 3}, {0, 2, 2}, {3, 2, 2}, {2, 3, 2}, {-4, 5, 5}};
    for (const Limit& l : limits)
        EXPECT_EQ(processor_limit(l.case_limit, l.env), l.want) << l.case_limit << " " << l.env;
    // on eight processors: the rule's six, or the bound as a case's limit
    EXPECT_EQ(NTHRCOUNT(8, processor_limit(0, 0), 100, 0), 6);
    EXPECT_EQ(NTHRCOUNT(8, processor_limit(0, 1), 100, 0), 1);
    EXPECT_EQ(NTHRCOUNT(8, processor_limit(0, 4), 100, 0), 4);
    EXPECT_EQ(NTHRCOUNT(8, processor_limit(7, 16), 100, 0), 7);
}

TEST(PileKernelsThreads, TeamGivesEachThreadItsShareOfPiles) {
    static_assert(kPilesPerThread == 8);
    struct Case {
        int nthreads, count, want;
    } cases[] = {
        {6, 9, 1},   {6, 15, 1},  {6, 16, 2},   {6, 47, 5},  {6, 48, 6},
        {6, 2500, 6}, {8, 2500, 8}, {1, 2500, 1}, {6, 0, 1},  {0, 100, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loop_team(c.nthreads, c.count), c.want) << c.nthreads << " " << c.count;
}

}  // namespace
}  // namespace tolve
