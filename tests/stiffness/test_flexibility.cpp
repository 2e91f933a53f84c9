// The flexibility points, the stiffness matrices built from the flexibility
// records and the point tables: skipped degrees of freedom, the threshold
// of an unloaded component, F K = I per level, the diagonal switch, the
// components not estimated, a short file and a singular matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "control/ctl_fixture.h"
#include "io/format.h"
#include "stiffness/capflex.h"
#include "stiffness/pushtab.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::numbers;
using test::lines_of;
using test::count_of;

struct Flex : ::testing::Test {
    std::unique_ptr<test::CtlCase> c;
    RunContext* rc = nullptr;
    void make(int idim, int force_flag = 0) {
        c = std::make_unique<test::CtlCase>(idim);
        rc = &c->ctx();
        rc->inp.c.ICTRL20 = force_flag;
        rc->inp.ULRFOR = force_flag == 1 ? "KIP" : "LBS";
        rc->inp.ULLEN = "IN";
        rc->inp.ULSLASH = "/";
        rc->inp.ULDASH = "-";
        rc->inp.ULRAD = "RAD";
    }
    /// Flexibility records of every degree of freedom and level: f(j, d)
    /// gives the column of degree of freedom j at level d.
    void records(int ncomp, int NL, const std::function<std::vector<double>(int, int)>& f) {
        static const io::Format F("(5X,I5,2X,1P,7(G18.8,3X))");
        rc->units.open(kFlexScratch, rc->files(15));
        for (int j = 1; j <= ncomp; ++j)
            for (int d = 1; d <= NL; ++d) {
                const std::vector<double> x = f(j, d);
                io::Item it[7] = {d, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
                for (int k = 0; k < ncomp; ++k) it[k + 1] = x[k];
                rc->units[kFlexScratch].write(F, std::span<const io::Item>(it, 1 + ncomp));
            }
    }
    /// The per-node copies of the stiffness matrices: per level, ncomp rows.
    std::vector<std::vector<double>> node_matrices(int ncomp) {
        std::vector<std::vector<double>> out;
        const std::vector<std::string> L = lines_of(c->text(14));
        for (std::size_t i = 0; i < L.size(); ++i) {
            if (L[i].find("   N:") == std::string::npos) continue;
            std::vector<double> K(static_cast<std::size_t>(ncomp * ncomp));
            for (int r = 0; r < ncomp; ++r) {
                const std::vector<double> v = numbers(L[i + 2 + static_cast<std::size_t>(r)]);
                for (int k = 0; k < ncomp; ++k) K[static_cast<std::size_t>(r * ncomp + k)] = v[k + 1];
            }
            out.push_back(K);
        }
        return out;
    }
};

TEST_F(Flex, UnloadedDegreesOfFreedomAreSkippedWithUnitVectors) {
    make(3);
    rc->units.open(kFlexScratch, rc->files(15));
    const double F0[6] = {500.0, 0, 1.0e-13, -1.0e-13, 1.0e-12, 0};
    const int want[6] = {0, 1, 1, 1, 0, 1};
    for (int d = 1; d <= 6; ++d) {
        int skipped = -1;
        CAPFLXDF(*rc, d, 3, 2, 6, F0, skipped);
        EXPECT_EQ(skipped, want[d - 1]) << d;
    }
    rc->units.close(kFlexScratch);
    const std::string f11 = c->dir.read(15);
    // two levels of each of the four skipped points, each the unit vector
    const std::vector<std::string> r = lines_of(f11);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0], "         1       0.0000000            1.0000000            0.0000000            "
                    "0.0000000            0.0000000            0.0000000    ");
    EXPECT_EQ(numbers(r[7]), (std::vector<double>{2, 0, 0, 0, 0, 0, 1}));
    const std::string c19 = c->text(19);
    EXPECT_EQ(c19.rfind("      DOF :     2 POINT :     1\n"
                        "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\n"
                        "      DOF :     2 POINT :     2\n"
                        "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\n",
                        0),
              0u);
    EXPECT_EQ(count_of(c19, "    5 ANALYSIS SKIPPPED"), 8);
    const std::string u16 = c->text(16);
    EXPECT_EQ(u16.rfind("\n     DOF   : 1 (FORCE X)\n\n     DOF   : 2 (FORCE Y)\n\n"
                        "             DOF NOT CONSIDERED SINCE APPLIED FORCE AT CAP IS ZERO\n",
                        0),
              0u)
        << u16;
    EXPECT_EQ(c->text(18), u16);
    EXPECT_NE(c->text(14).find("     CAP FLEX., 3, FORCE Z\n        -1            0.00000000 \n"
                               "        -2            0.00000000 \n"),
              std::string::npos)
        << c->text(14);
    // no levels: headings and the skip message only; the plane model's third
    // point is the moment
    make(2);
    rc->units.open(kFlexScratch, rc->files(15));
    const double M[6] = {0, 0, 0, 0, 0, 0};
    int skipped = 0;
    CAPFLXDF(*rc, 3, 2, 0, 3, M, skipped);
    rc->units.close(kFlexScratch);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(c->text(19), "");
    EXPECT_EQ(c->dir.read(15), "");
    EXPECT_EQ(c->text(14), "     CAP FLEX., 3, MOMENT Z\n");
    EXPECT_NE(c->text(16).find("     DOF   : 3 (MOMENT Z)\n"), std::string::npos);
}

TEST_F(Flex, StiffnessIsTheInverseOfTheFlexibilityAtEveryLevel) {
    for (int ncomp : {3, 6}) {
        make(ncomp == 3 ? 2 : 3);
        const int NL = 3;
        // not symmetric, different at every level, diagonally dominant
        auto F = [](int i, int j, int d) {
            return (i == j ? 2.0e-3 * d : 0.0) + 1.0e-5 * (i + 2 * j) / d;
        };
        records(ncomp, NL, [&](int j, int d) {
            std::vector<double> x(6, 0.0);
            for (int i = 1; i <= ncomp; ++i) x[i - 1] = F(i, j, d);
            return x;
        });
        const double L[26] = {0, 0.25, 0.5, 1.0};
        CAPSTFRS(*rc, 1, 0, NL, ncomp, 6, L);
        const auto K = node_matrices(ncomp);
        ASSERT_EQ(K.size(), 3u);
        for (int d = 1; d <= NL; ++d)
            for (int i = 1; i <= ncomp; ++i)
                for (int j = 1; j <= ncomp; ++j) {
                    double s = 0.0;
                    for (int k = 1; k <= ncomp; ++k)
                        s += F(i, k, d) * K[static_cast<std::size_t>(d - 1)]
                                          [static_cast<std::size_t>((k - 1) * ncomp + j - 1)];
                    EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-7) << ncomp << " " << d << i << j;
                }
        EXPECT_EQ(count_of(c->text(16), "WARNING"), 0);
        EXPECT_EQ(count_of(c->text(16), "* PILE CAP STIFFNESS ESTIMATION *"), 1);
        EXPECT_NE(c->text(16).find("       N:    3  FACTOR :    1.0000\n"), std::string::npos);
        EXPECT_FALSE(rc->units.is_open(kFlexScratch));

        // the diagonal switch: 1 / F(j, j), nothing off the diagonal
        make(ncomp == 3 ? 2 : 3);
        records(ncomp, NL, [&](int j, int d) {
            std::vector<double> x(6, 0.0);
            for (int i = 1; i <= ncomp; ++i) x[i - 1] = F(i, j, d);
            return x;
        });
        CAPSTFRS(*rc, 1, 1, NL, ncomp, 6, L);
        const auto D = node_matrices(ncomp);
        for (int d = 1; d <= NL; ++d)
            for (int i = 1; i <= ncomp; ++i)
                for (int j = 1; j <= ncomp; ++j) {
                    const double k = D[static_cast<std::size_t>(d - 1)]
                                      [static_cast<std::size_t>((i - 1) * ncomp + j - 1)];
                    if (i == j)
                        EXPECT_NEAR(k * F(i, i, d), 1.0, 1e-7);
                    else
                        EXPECT_EQ(k, 0.0);
                }
    }
    // a stiffness print switch other than 1 prints nothing
    make(3);
    const double L[26] = {0, 1.0};
    CAPSTFRS(*rc, 0, 0, 1, 6, 6, L);
    EXPECT_EQ(c->text(16), "");
}

TEST_F(Flex, ComponentsNotEstimatedShortFileAndSingularMatrix) {
    // the plane model in kips: degree of freedom 2 has unit-vector records;
    // the per-node copy shows 1000 on its diagonal, the report 1.0
    make(2, 1);
    records(3, 1, [](int j, int) {
        std::vector<double> x(6, 0.0);
        x[j - 1] = j == 2 ? 1.0 : 4.0e-3;
        return x;
    });
    const double L[26] = {0, 1.0};
    CAPSTFRS(*rc, 1, 0, 1, 3, 6, L);
    EXPECT_NE(c->text(16).find("     WARNING : STIFFNESS VALUES FOR COMPONENT(S): K22  \n"
                               "     WERE NOT ESTIMATED SINCE THERE WAS NO CONVERGENCE ON PILE CAP "
                               "OR APPLIED FORCE AT CAP IS ZERO\n"
                               "     VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)\n\n"),
              std::string::npos)
        << c->text(16);
    EXPECT_EQ(node_matrices(3)[0][4], 1000.0);
    // the same in space: the per-node copy keeps 1.0
    make(3, 1);
    records(6, 1, [](int j, int) {
        std::vector<double> x(6, 0.0);
        x[j - 1] = j == 2 || j == 5 ? 1.0 : 4.0e-3;
        return x;
    });
    CAPSTFRS(*rc, 1, 0, 1, 6, 6, L);
    EXPECT_EQ(node_matrices(6)[0][7], 1.0);
    EXPECT_NE(c->text(18).find("COMPONENT(S): K22, K55  \n"), std::string::npos);

    // records missing from the end of the file stand for components not
    // estimated (here the last four degrees of freedom)
    make(3);
    records(2, 1, [](int j, int) {
        std::vector<double> x(6, 0.0);
        x[j - 1] = 5.0e-3;
        return x;
    });
    // the records above hold two values each; rewrite as six-value records
    make(3);
    records(6, 1, [](int j, int) {
        std::vector<double> x(6, 0.0);
        x[j - 1] = 5.0e-3;
        return x;
    });
    rc->units.close(kFlexScratch);
    {
        std::string f = c->dir.read(15);
        std::size_t cut = 0;
        for (int k = 0; k < 2; ++k) cut = f.find('\n', cut) + 1;
        c->dir.write(15, f.substr(0, cut));
    }
    CAPSTFRS(*rc, 1, 0, 1, 6, 6, L);
    const auto K = node_matrices(6);
    EXPECT_NEAR(K[0][0], 200.0, 1e-6);
    EXPECT_EQ(K[0][35], 1.0);
    EXPECT_NE(c->text(16).find("COMPONENT(S): K33, K44, K55, K66  \n"), std::string::npos);

    // a singular flexibility matrix: zeros and the warning, at its level only
    make(2);
    records(3, 2, [](int j, int d) {
        std::vector<double> x(6, 0.0);
        if (d == 1)
            x[0] = x[1] = x[2] = 2.0e-3;  // three equal columns
        else
            x[j - 1] = 4.0e-3;
        return x;
    });
    const double L2[26] = {0, 0.5, 1.0};
    CAPSTFRS(*rc, 1, 0, 2, 3, 6, L2);
    const auto S = node_matrices(3);
    ASSERT_EQ(S.size(), 2u);
    for (double v : S[0]) EXPECT_EQ(v, 0.0);
    EXPECT_NEAR(S[1][0], 250.0, 1e-6);
    EXPECT_EQ(count_of(c->text(16), "** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO"), 1);
    EXPECT_EQ(count_of(c->text(18), "** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO"), 1);
}

TEST_F(Flex, PointTablesStopAtTheEndOfTheFile) {
    make(3);
    static const io::Format F("(5X,I5,2X,1P,7(G18.8,3X))");
    rc->units.open(kPointScratch, rc->files(16));
    // level 1 converged, level 2 failed, level 3 missing
    rc->units[kPointScratch].write(F, {1, 100.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    rc->units[kPointScratch].write(F, {1, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06});
    rc->units[kPointScratch].write(F, {-2, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    rc->units[kPointScratch].write(F, {-2, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    int open12 = 1;
    PUSHTAB(*rc, CapRoleKind::Flexibility, 2, 3, 3, 6, open12);
    EXPECT_EQ(open12, 0);
    EXPECT_FALSE(rc->units.is_open(kPointScratch));
    const std::string u16 = c->text(16);
    EXPECT_EQ(count_of(u16, "    2     NO CONVERGENCE ON PILE CAP"), 2);
    EXPECT_EQ(count_of(c->text(18), "    2     NO CONVERGENCE ON PILE CAP"), 1);
    EXPECT_EQ(lines_of(c->text(14)).size(), 2u);
    EXPECT_EQ(numbers(lines_of(c->text(14))[0]),
              (std::vector<double>{1, 100, 2, 1, 2, 3, 4, 5, 6}));
    // any other kind of loop: nothing
    make(3);
    open12 = 0;
    PUSHTAB(*rc, CapRoleKind::TotalLoad, 1, 3, 3, 6, open12);
    EXPECT_EQ(c->text(16), "");
}

}  // namespace
}  // namespace tolve
