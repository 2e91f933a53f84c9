// The equivalent stiffness matrix of the group at the origin: the worked
// entries of a vertical pile, congruence under a move of the origin, the
// space model against the plane model, and the same bytes on any thread
// count; the equivalent stiffness file written and read back.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "report/eqstf.h"
#include "stiffness/captstf.h"
#include "stiffness/eqstfrd.h"
#include "stiffness/pilest.h"
#include "stiffness/stf_fixture.h"

namespace tolve {
namespace {

// Builds small pile groups in memory, runs CAPTSTF on them and checks the resulting stiffness
// against values worked by hand or found by another route. Matrices are column-major with indices
// from 1, and at6 reads a 6 by 6 one that way in both models; a plane result sits in its leading 3
// by 3 block. Group carries the run context and the units the calls write to, so a test defines
// its piles first, adjusts their work arrays next and calls keq last. The last test needs no
// CAPTSTF: it fills the spring arrays itself and sends them through the writer and EQSTFRD.
double at6(const double* K, int i, int j) { return K[(j - 1) * 6 + (i - 1)]; }

// Varies with its argument, so the nodes of a pile do not share one value: 30 at 0, 50 at 5.
double spring(double d) { return 30.0 + 4.0 * d; }

struct Group : test::StfPiles {
    explicit Group(int idim) : StfPiles(idim) {
        type(1, 40.0, 8, 3.0e6, 2.0e6, 0.6);
        for (int u : {24, 29, 14, 16, 18}) rc.units[u].open_memory();
        rc.inp.NGRP = 0;
    }
    // Returns 36 entries for either model, zeroed beforehand. Load and displacement are fixed
    // arbitrary numbers; the tests compare nothing against them.
    std::vector<double> keq(int kax = 0) {
        std::vector<double> K(36, 0.0);
        const double load[6] = {1, 2, 3, 4, 5, 6}, disp[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
        CAPTSTF(rc, kax, 2, 1, 0.5, 1.0, load, disp, K.data());
        return K;
    }
};

TEST(EquivalentStiffness, VerticalPileAwayFromTheOrigin) {
    Group g(2);
    const double x = 2.5, y = -3.0;
    g.pile(1, 1, x, y, 0.0, 3, 7.0e5, 1, 0.0, spring, 4.0e5);
    g.rc.wk.GNPIL(1) = 4.0;
    double K[9];
    Sink sink(g.rc.units);
    // The reference head matrix comes straight from PILEST2, without the head's position. It
    // therefore still serves below, when the same pile is moved to the origin.
    PILEST2(g.rc, sink, 1, 0, K);
    const std::vector<double> E = g.keq();
    // Expected entries are for four piles, matching GNPIL; K here is 3 by 3, so its stride is 3
    // and at6 cannot read it.
    auto k = [&](int i, int j) { return 4.0 * K[(j - 1) * 3 + (i - 1)]; };
    const double tol = 1e-9 * k(3, 3);
    EXPECT_NEAR(at6(E.data(), 1, 1), k(1, 1), tol);
    // A unit rotation at the origin moves the head by -y along 1 and by x along 2. With y = -3 the
    // coupling is 3 k(1,1); with x = 2.5 the rotation entry gains 6.25 k(2,2) + 9 k(1,1).
    EXPECT_NEAR(at6(E.data(), 1, 3), -y * k(1, 1), tol);
    EXPECT_NEAR(at6(E.data(), 3, 1), -y * k(1, 1), tol);
    EXPECT_NEAR(at6(E.data(), 2, 3), k(2, 3) + x * k(2, 2), tol);
    EXPECT_NEAR(at6(E.data(), 3, 2), k(3, 2) + x * k(2, 2), tol);
    EXPECT_NEAR(at6(E.data(), 3, 3),
                k(3, 3) + x * (k(2, 3) + k(3, 2)) + x * x * k(2, 2) + y * y * k(1, 1), tol);
    EXPECT_NEAR(at6(E.data(), 2, 2), k(2, 2), tol);
    EXPECT_EQ(at6(E.data(), 1, 2), 0.0);
    // at the origin: the head matrix times the piles
    g.pile(1, 1, 0.0, 0.0, 0.0, 3, 7.0e5, 1, 0.0, spring, 4.0e5);
    // Set again after pile() redefines the pile, because the expected entries still carry the
    // factor 4.
    g.rc.wk.GNPIL(1) = 4.0;
    const std::vector<double> O = g.keq();
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(at6(O.data(), i, j), k(i, j), tol);
    // no pile: zeros
    g.rc.inp.NGRP = 0;
    const std::vector<double> Z = g.keq();
    for (double v : Z) EXPECT_EQ(v, 0.0);
}

/// Battered piles of the space model at scattered heads.
void space_group(Group& g, double dx, double dy, double dz) {
    for (int p = 1; p <= 5; ++p) {
        // The two cycling codes never agree for one pile: pile 1 gets 2 and 3, pile 3 gets 1 and
        // 2. Shifting all heads by (dx, dy, dz) stands for moving the origin the other way.
        g.pile(p, 1, 0.3 * p + dx, 1.5 * p - 4.0 + dy, 2.0 - 0.7 * p + dz, p % 3 + 1, 2.0e6,
               (p + 1) % 3 + 1, 3.0e6, spring, 1.0e5 * p, 2.0e4, 1.0e3 * p);
        g.rc.wk.GALPHA(p) = 0.3 * p;
        g.rc.wk.GBETA(p) = 1.2 + 0.05 * p;
        g.rc.wk.GTHETA(p) = 0.1 * p;
    }
}

TEST(EquivalentStiffness, MovingTheOriginIsACongruence) {
    Group g(3);
    space_group(g, 0, 0, 0);
    const std::vector<double> K = g.keq(1);
    const double d[3] = {1.7, -2.2, 0.9};
    // The same five piles are redefined with only their heads shifted, so any change in the matrix
    // comes from the move.
    space_group(g, d[0], d[1], d[2]);
    const std::vector<double> K2 = g.keq(1);
    // A = [[I, 0], [S, I]], S the cross product with d
    double A[36] = {};
    for (int i = 0; i < 6; ++i) A[i * 6 + i] = 1.0;
    auto a = [&](int i, int j) -> double& { return A[(j - 1) * 6 + (i - 1)]; };
    // The rows of S give the moment d x F that a head force gains from the shift. For this d,
    // a(4,2) = -0.9 and a(4,3) = -2.2.
    a(4, 2) = -d[2];
    a(4, 3) = d[1];
    a(5, 1) = d[2];
    a(5, 3) = -d[0];
    a(6, 1) = -d[1];
    a(6, 2) = d[0];
    double scale = 0.0;
    for (double v : K) scale = std::max(scale, std::fabs(v));
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            double s = 0.0;
            // Entry (i, j) of A K A^T; the second factor is a(j, l), not a(l, j), which supplies
            // the transpose.
            for (int k = 1; k <= 6; ++k)
                for (int l = 1; l <= 6; ++l) s += a(i, k) * at6(K.data(), k, l) * a(j, l);
            EXPECT_NEAR(at6(K2.data(), i, j), s, 1e-10 * scale) << i << j;
            EXPECT_NEAR(at6(K2.data(), i, j), at6(K2.data(), j, i), 1e-10 * scale);
        }
}

TEST(EquivalentStiffness, VerticalSpacePilesGiveThePlaneMatrix) {
    Group s(3), p(2);
    for (int q = 1; q <= 3; ++q) {
        const double x = 0.5 * q, y = 2.0 * q - 3.0;
        s.pile(q, 1, x, y, 0.0, q, 5.0e5, 2, 0.0, spring, 1.0e5 * q, 3.0e4, 2.0e3 * q);
        // The plane pile gets 0.0 where the space pile has 3.0e4; the nine entries compared must
        // not depend on that value.
        p.pile(q, 1, x, y, 0.0, q, 5.0e5, 2, 0.0, spring, 1.0e5 * q, 0.0, 2.0e3 * q);
    }
    const std::vector<double> K3 = s.keq(1), K2 = p.keq(1);
    // Plane freedoms 1, 2 and 3 are the space model's 1, 2 and 6: two translations and the
    // rotation about the third axis.
    const int m[3] = {1, 2, 6};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(at6(K3.data(), m[i], m[j]), at6(K2.data(), i + 1, j + 1),
                        1e-10 * std::fabs(at6(K2.data(), 3, 3)));
}

TEST(EquivalentStiffness, SameFilesOnOneThreadAndOnEight) {
    std::string first24, first29;
    for (int nt : {1, 8}) {
        // A fresh group per pass keeps the first pass's text out of the second. The one-thread
        // pass must come first, since its text is the reference.
        Group g(3);
        for (int q = 1; q <= 37; ++q)
            g.pile(q, 1, 0.1 * q, std::sin(q), std::cos(q), q % 3 + 1, 1.0e6 * q, q % 2 + 1,
                   2.0e6, [q](double d) { return 10.0 + q * d; }, 1.0e4 * q, 1.0e3 * q, 5.0 * q);
        // the loop's team follows the case's processor limit
        g.rc.ctl.cc.NPROCL = nt;
        omp_set_num_threads(nt);
        g.keq(1);
        const std::string u24 = g.c.text(24), u29 = g.c.text(29);
        if (nt == 1) {
            first24 = u24;
            first29 = u29;
        } else {
            EXPECT_EQ(u24, first24);
            EXPECT_EQ(u29, first29);
        }
        // Searching backwards from position 0 makes this a prefix test. Type 1 has 8 increments,
        // hence 9 nodes.
        EXPECT_EQ(u29.rfind("     NPILES=   37\n     PILE=    1     NNODES=    9\n", 0), 0u);
    }
}

/// The loop takes its team from the thread-count rule (which books the
/// count as used), not from the default team an earlier call left.
TEST(EquivalentStiffness, LoopTakesTheTeamOfTheThreadRule) {
    Group g(3);
    for (int q = 1; q <= 37; ++q)
        g.pile(q, 1, 0.1 * q, std::sin(q), std::cos(q), 3, 1.0e6, 1, 2.0e6,
               [](double d) { return 10.0 + d; }, 1.0e4, 1.0e3, 5.0);
    g.rc.ctl.cc.NPROCL = 3;
    // Cleared so that the counts checked below can only come from this call.
    g.rc.tim.NPCASE = g.rc.tim.NPRUN = 0;
    omp_set_num_threads(1);
    g.keq(1);
    // The limit of 3 is capped by the machine: with two processors the expected team is 2.
    const int rule = std::min(3, omp_get_num_procs());
    EXPECT_EQ(g.rc.tim.NPCASE, rule);
    EXPECT_EQ(g.rc.tim.NPRUN, rule);
}

// ------------------------------------------- the equivalent stiffness file

TEST(EquivalentStiffnessFile, WrittenAndReadBackIntoTheSameSprings) {
    for (int idim : {2, 3}) {
        test::StfPiles s(idim);
        RunContext& rc = s.rc;
        s.type(1, 0.3048 * 3, 3, 1.0, 1.0);  // h = 0.3048
        s.type(2, 12.0, 2, 1.0, 1.0);
        // Taken from the context rather than recomputed, so the expected values use the very
        // increment the code holds.
        const double h1 = rc.pile.INCLEN(1);
        rc.inp.NGRP = 2;
        rc.wk.GPROP(1) = 1;
        rc.wk.GPROP(2) = 2;
        // values of every form: negative, exponent, tiny, large, zero
        const double y[4] = {-1.23456789e+05, 4.5e-12, 987654321.0, 0.0};
        const double z[4] = {-2.0e+05, 3.25e-03, -7.5e+15, 1.0e-30};
        for (int p = 1; p <= 2; ++p) {
            const double h = p == 1 ? h1 : 6.0;
            rc.wk.PTEQK(p, 1) = -4.56e6 * p;
            rc.wk.PTEQK(p, 2) = 1.2345678e-7 * p;
            // Column 3 differs by model: the increment in the plane, the torsional stiffness in
            // space, where the increment is in column 4 alone.
            rc.wk.PTEQK(p, 3) = idim == 2 ? h : 9.87e10;
            rc.wk.PTEQK(p, 4) = h;
            const int n = p == 1 ? 3 : 2;
            // A pile of n increments has n + 1 nodes, so pile 2 stops at the third value and the
            // zero in y reaches pile 1 only.
            for (int k = 1; k <= n + 1; ++k) {
                rc.wk.NDEQK(p, k, 1) = (k - 1) * h;
                rc.wk.NDEQK(p, k, 2) = y[k - 1] * p;
                rc.wk.NDEQK(p, k, 3) = z[k - 1] * p;
            }
        }
        rc.units.open(kEqStiff, rc.files(19));
        // Stands in for what precedes the spring tables: a case line, a title and one row per
        // degree of freedom. The reader has to get past these.
        rc.units[kEqStiff].write(io::Format("('LOAD CASE : ',I5)"), {1});
        rc.units[kEqStiff].write(io::Format("(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')"), {});
        for (int r = 0; r < (idim == 2 ? 3 : 6); ++r) rc.units[kEqStiff].write(io::Format("(5X,'ROW')"), {});
        if (idim == 2)
            EQSTF2D(rc);
        else
            EQSTFOUT(rc);
        // Closed before the text is read from disk and before EQSTFRD takes its turn with the same
        // file.
        rc.units.close(kEqStiff);
        const std::string file = s.c.dir.read(19);
        // no value fills its field's first column (the reader takes the node
        // values one column to the right)
        std::vector<std::string> lines;
        for (std::size_t a = 0, b; (b = file.find('\n', a)) != std::string::npos; a = b + 1)
            lines.push_back(file.substr(a, b - a));
        int node_lines = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find("ALONG PILE") == std::string::npos) continue;
            // No node line counted yet means the first pile, with 3 increments; the next heading
            // belongs to the second, with 2.
            const int n = node_lines == 0 ? 3 : 2;
            for (int k = 0; k <= n; ++k) {
                // The node rows begin two lines below the heading.
                const std::string& line = lines[i + 2 + static_cast<std::size_t>(k)];
                ++node_lines;
                EXPECT_EQ(line[22], ' ') << line;
                if (idim == 3) { EXPECT_EQ(line[39], ' ') << line; }
            }
        }
        // Guards the column checks: without a matching heading they would pass by never running.
        EXPECT_EQ(node_lines, 4 + 3);
        EXPECT_TRUE(EQSTFRD(rc));
        for (int p = 1; p <= 2; ++p) {
            const double h = p == 1 ? h1 : 6.0;
            const int n = p == 1 ? 3 : 2;
            EXPECT_DOUBLE_EQ(rc.wk.EQKP1(p), -4.56e6 * p);
            EXPECT_DOUBLE_EQ(rc.wk.EQKAX(p), 1.2345678e-7 * p);
            if (idim == 3) { EXPECT_DOUBLE_EQ(rc.wk.EQKTOR(p), 9.87e10); }
            for (int k = 1; k <= n + 1; ++k) {
                // In space the larger signed value is expected, not the larger magnitude: node 1
                // of pile 1 gives -123456.789 against -200000.
                const double v = idim == 2 ? y[k - 1] * p : std::max(y[k - 1], z[k - 1]) * p;
                // End nodes carry half an increment: pile 2, with h = 6, has lengths 3, 6 and 3.
                const double trib = (k == 1 || k == n + 1) ? 0.5 * h : h;
                EXPECT_NEAR(rc.wk.EQKNOD(p, k), v * trib, 1e-8 * std::fabs(v * trib))
                    << idim << " " << p << " " << k;
            }
        }
        // a solve that wrote only the case line: not a complete file
        rc.wk.EQKP1(1) = -1.0;
        s.c.dir.write(19, "LOAD CASE :     1\n");
        EXPECT_FALSE(EQSTFRD(rc));
        EXPECT_EQ(rc.wk.EQKP1(1), -1.0);
        // A refusal must also release the unit, not just return false.
        EXPECT_FALSE(rc.units.is_open(kEqStiff));
    }
}

}  // namespace
}  // namespace tolve
