// The piles as the plate of a flexible cap sees them: the same head forces
// and stiffness as the rigid cap's evaluations, with every failure kept.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cap/cap_fixture.h"
#include "cap/capwork.h"
#include "cap/fvec.h"
#include "platecap/capmesh.h"
#include "platecap/phterms.h"
#include "platecap/pilelink.h"
#include "support/rows.h"

namespace tolve {
namespace {

struct Link : ::testing::Test {
    test::CapCase c{3};
    void SetUp() override {
        c.linear_soil();
        c.pile3(1, 0, 0, 0, 2);
        c.pile3(2, 0, 30, -45, 2);
    }
};

TEST_F(Link, TheRigidCapsForcesAndStiffness) {
    PileLink link(c.ctx());
    const double y[6] = {0.01, 0.03, -0.02, 2e-4, -1e-4, 3e-4};
    auto tw = std::make_unique<ThreadWork>();
    PileBuffer buf;
    Sink sink(buf);
    for (int r : {1, 2}) {
        double F[6], G[6], S[36], K[36];
        link.forces(r, y, F);
        int st = 0, kf = 0;
        PILERESP(c.ctx(), tolve::test::Rows(c.ctx(), r), *tw, sink, kf, r, G, y, cap_movement(y),
                 st, PilePass::HeadForces, HeadWarnings::On);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(F[i], G[i]) << r << " " << i;
        link.stiffness(r, y, S);
        const double du[6] = {};
        PHSTIFF(c.ctx(), tolve::test::Rows(c.ctx(), r), *tw, sink, kf, r, K, y, cap_movement(y),
                du, 1, 1, st);
        for (int k = 0; k < 36; ++k) EXPECT_EQ(S[k], K[k]) << r << " " << k;
        // the linear axial and torsional head curves
        EXPECT_NEAR(S[0], -c.ka, 1e-6 * c.ka);
        EXPECT_NEAR(S[21], -c.kt, 1e-6 * c.kt);
    }
    EXPECT_EQ(link.status(), 0);
    EXPECT_FALSE(link.attempt_failed());
    // a point without a pile adds nothing
    double F[6] = {1, 1, 1, 1, 1, 1};
    link.forces(3, y, F);
    for (double f : F) EXPECT_EQ(f, 0.0);
}

TEST_F(Link, FailuresAreKeptNotIgnored) {
    // a lateral pile that cannot close within its iteration limit fails the
    // attempt until the code is reset
    c.rc->ctl.cc.MAXITP = 1;
    PileLink link(c.ctx());
    const double y[6] = {0.0, 0.5, 0, 0, 0, 0};
    double F[6];
    link.forces(1, y, F);
    EXPECT_TRUE(link.attempt_failed());
    EXPECT_EQ(link.status(), 0);
    EXPECT_NE(c.text(10).find("NO CLOSURE OF A LLP AFTER"), std::string::npos);
    link.reset_attempt();
    EXPECT_FALSE(link.attempt_failed());
    c.rc->ctl.cc.MAXITP = 200;

    // a pile below the deepest layer: its status stays, the forces are 0
    c.rc->soil.SLBOT(1) = c.L / 2;
    link.forces(2, y, F);
    EXPECT_EQ(link.status(), 3);
    for (double f : F) EXPECT_EQ(f, 0.0);
    EXPECT_NE(c.text(16).find("BOTTOM OF THE DEEPEST LAYER."), std::string::npos);
    double S[36];
    link.stiffness(1, y, S);
    EXPECT_EQ(link.status(), 3);
}

// A head beyond its axial and torsional head curves is reported as the
// rigid cap's iterations report it: one warning block each, counted, from
// the forces the plate iterates on; each pile keeps those of its last
// evaluation (the plate's last iteration, or the hand-over), which the
// link hands to the cap's summary in pile order; the stiffness's perturbed
// evaluations add none.
TEST_F(Link, HeadWarningsOfTheForcesAreWrittenAndCounted) {
    PileLink link(c.ctx());
    PileState& pl = c.rc->pile;
    pl.NWBEAR = pl.NWPULL = pl.NWTORS = 0;
    const double y[6] = {2.0, 0, 0, 0.2, 0, 0};
    double F[6], S[36];
    link.forces(1, y, F);
    link.forces(1, y, F);  // the same pile again: its last evaluation counts
    EXPECT_EQ(link.status(), 0);
    link.stiffness(1, y, S);
    link.hand_warnings();
    EXPECT_EQ(pl.NWBEAR, 1);
    EXPECT_EQ(pl.NWPULL, 0);
    EXPECT_EQ(pl.NWTORS, 1);
    const std::string scratch(cap_scratch(c.ctx(), 0, 1).wscr.memory_bytes());
    const std::size_t at = scratch.find("** WARNING **  APPARENT FAILURE IN BEARING");
    EXPECT_NE(at, std::string::npos) << scratch;
    EXPECT_EQ(scratch.find("** WARNING **  APPARENT FAILURE IN BEARING", at + 1), std::string::npos);
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

/// A unit square 8-node element in plan (corners counter-clockwise from
/// (-1, -1)) holding pile-head points; the rigid cap's linear piles.
struct Terms : ::testing::Test {
    test::CapCase c{3};
    PlateElemWork w;
    io::Unit trace;
    void SetUp() override {
        c.linear_soil();
        c.pile3(1, 0, 0, 0, 2);
        c.pile3(2, 0, 0, 0, 1);
        trace.open_memory();
    }
};

TEST_F(Terms, PileStiffnessAndForcesSpreadByTheShapeFunctions) {
    PileLink link(c.ctx());
    // the element in plan: x = xi, y = eta
    const double cx[8] = {-1, 1, 1, -1, 0, 1, 0, -1}, cy[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
    for (int k = 1; k <= 8; ++k) {
        w.ELXY(1, k) = cx[k - 1];
        w.ELXY(2, k) = cy[k - 1];
    }
    // two points in element 1 (one at (0.3, -0.6), one at the corner node 3),
    // a third in element 2
    const int PHELM[3] = {1, 1, 2};
    const double PHPNT[6] = {0.3, -0.6, 1.0, 1.0, 0.0, 0.0};
    double ue[48];
    for (int k = 0; k < 48; ++k) ue[k] = 1e-4 * std::sin(0.7 * k + 0.2);
    auto K = std::make_unique<ElemMat>();
    double f[48] = {};
    int st = 0;
    PHTERMS(w, 1, 8, 3, PHELM, PHPNT, ue, *K, f, link, trace, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(link.status(), 0);

    // expected: each point's P = A S Aᵀ and G = A F at its own displacement,
    // whose sixth component is the turn (dUY/dx - dUX/dy) / 2 there
    double Ksum[36] = {}, fsum[6] = {}, moment = 0.0;
    for (int r = 1; r <= 2; ++r) {
        const double xp = PHPNT[2 * (r - 1)], yp = PHPNT[2 * (r - 1) + 1];
        SHAPEF(w, xp, yp, 8);
        double x[6] = {}, y[6], S[36], T[36], P[36], F[6], G[6];
        for (int d = 0; d < 5; ++d)
            for (int k = 1; k <= 8; ++k) x[d] += w.SHPV(k) * ue[6 * (k - 1) + d];
        for (int k = 1; k <= 8; ++k)
            x[5] += 0.5 * (w.SHPD(1, k) * ue[6 * (k - 1) + 1] - w.SHPD(2, k) * ue[6 * (k - 1)]);
        plate_to_group(x, y);
        link.stiffness(r, y, S);
        group_matrix_to_plate(S, T, P);
        link.forces(r, y, F);
        group_to_plate(F, G);
        for (int k = 0; k < 36; ++k) Ksum[k] += P[k];
        for (int i = 0; i < 6; ++i) fsum[i] += G[i];
        moment += xp * G[1] - yp * G[0] + G[5];
        if (r == 2) {  // at node 3 the point takes that node's displacement
            for (int d = 0; d < 5; ++d) EXPECT_NEAR(x[d], ue[12 + d], 1e-18);
        }
    }
    // summed over the nodes the terms give back -sum P and sum G (the shape
    // functions add up to 1) in the freedoms other than the membrane's
    double got[36] = {}, gotf[6] = {};
    for (int k = 1; k <= 8; ++k)
        for (int i = 1; i <= 5; ++i) {
            gotf[i - 1] += f[6 * (k - 1) + i - 1];
            for (int m = 1; m <= 8; ++m)
                for (int j = 1; j <= 5; ++j) got[6 * (j - 1) + i - 1] += (*K)(6 * (k - 1) + i, 6 * (m - 1) + j);
        }
    // (the turn adds to the membrane rows and columns)
    for (int i = 2; i < 5; ++i)
        for (int j = 2; j < 5; ++j) {
            EXPECT_NEAR(got[6 * j + i], -Ksum[6 * j + i], 1e-9 * (std::fabs(Ksum[6 * j + i]) + 1.0)) << i << j;
        }
    for (int i = 2; i < 5; ++i) EXPECT_NEAR(gotf[i], fsum[i], 1e-9 * (std::fabs(fsum[i]) + 1.0)) << i;
    // the forces do on a unit turn of the element about the origin the work
    // of the piles' forces and moments about it
    double work = 0.0;
    for (int k = 1; k <= 8; ++k) work += -cy[k - 1] * f[6 * (k - 1)] + cx[k - 1] * f[6 * (k - 1) + 1];
    EXPECT_NEAR(work, moment, 1e-9 * (std::fabs(moment) + 1.0));
    // the drilling freedom takes nothing
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(f[6 * k - 1], 0.0) << k;
        for (int b = 1; b <= 48; ++b) EXPECT_EQ((*K)(6 * k, b), 0.0) << k << " " << b;
    }
    // the matrix is the derivative of the forces: a small change of the
    // displacements changes the forces by -K times it
    {
        double ue2[48], dv[48], f2[48] = {};
        for (int k = 0; k < 48; ++k) {
            dv[k] = (k % 6 == 5) ? 0.0 : 1e-8 * std::cos(1.3 * k);
            ue2[k] = ue[k] + dv[k];
        }
        auto K2 = std::make_unique<ElemMat>();
        io::Unit t2;
        t2.open_memory();
        PHTERMS(w, 1, 8, 3, PHELM, PHPNT, ue2, *K2, f2, link, t2, st);
        double big = 0.0, worst = 0.0;
        for (int a = 1; a <= 48; ++a) {
            double kd = 0.0;
            for (int b = 1; b <= 48; ++b) kd -= (*K)(a, b) * dv[b - 1];
            big = std::max(big, std::fabs(kd));
            worst = std::max(worst, std::fabs(f2[a - 1] - f[a - 1] - kd));
        }
        EXPECT_GT(big, 0.0);
        EXPECT_LT(worst, 1e-3 * big);
    }
    // two points in the element: DDD, DD2, six SS2 and six SS lines each
    const std::string t(trace.memory_bytes());
    std::size_t n = 0;
    for (std::size_t p = t.find("\nSS   "); p != std::string::npos; p = t.find("\nSS   ", p + 1)) ++n;
    EXPECT_EQ(n, 12u);
    EXPECT_EQ(t.rfind("DDD  ", 0), 0u);
}

TEST_F(Terms, HandOverAtANodeOfItsElement) {
    // two elements of a 2 x 1 mesh; pile 1 at node 3 of element 1 (xi = eta
    // = 1), pile 2 in no element (passed over)
    PileLink link(c.ctx());
    CapMesh m;
    CAPMESH(2, 1, 4.0, 2.0, 0.0, 0.0, m);
    const int PHELM[2] = {1, 0};
    const double PHPNT[4] = {1.0, 1.0, 0.3, 0.3};
    // the plate in plan (x = Z, y = Y), moved by UX = 0.02, UZ = 0.01 and
    // turned in its plane by 0.001 about the origin; the drilling freedom
    // holds another value, which the piles never see
    std::vector<double> XYNOD, ASDIS(static_cast<std::size_t>(6 * m.NPOIN), 0.0);
    for (int n = 1; n <= m.NPOIN; ++n) {
        XYNOD.push_back(m.z(n));
        XYNOD.push_back(m.y(n));
        double* u = &ASDIS[static_cast<std::size_t>(6 * (n - 1))];
        u[0] = 0.02 - 0.001 * m.y(n);
        u[1] = 0.001 * m.z(n);
        u[2] = 0.01;
        u[5] = 0.5;
    }
    CAPPHD(w, 1, 2, 8, 4, ASDIS.data(), PHELM, m.EL.data(), XYNOD.data(), PHPNT, link, trace);
    const std::string t(trace.memory_bytes());
    // node 3 of element 1 lies at Y = 0, Z = -1
    EXPECT_EQ(t,
              " ITER =            4\n"
              "           1\n"
              "DDD    0.20000E-01 -0.10000E-02  0.10000E-01  0.00000E+00  0.00000E+00  0.10000E-02\n"
              "DD2   -0.10000E-01 -0.10000E-02  0.20000E-01 -0.10000E-02  0.00000E+00  0.00000E+00\n");
    EXPECT_EQ(link.status(), 0);
    // switched off: nothing written or called
    trace.clear_memory();
    CAPPHD(w, 0, 2, 8, 4, ASDIS.data(), PHELM, m.EL.data(), XYNOD.data(), PHPNT, link, trace);
    EXPECT_TRUE(trace.memory_bytes().empty());
}

}  // namespace
}  // namespace tolve
