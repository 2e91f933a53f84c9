// The piles as the plate of a flexible cap sees them: the same head forces
// and stiffness as the rigid cap's evaluations, with every failure kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cap/cap_fixture.h"
#include "cap/capwork.h"
#include "cap/fvec.h"
#include "platecap/pilelink.h"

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
        PILERESP(c.ctx(), *tw, sink, kf, r, G, y, st);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(F[i], G[i]) << r << " " << i;
        link.stiffness(r, y, S);
        const double du[6] = {};
        PHSTIFF(c.ctx(), *tw, sink, kf, r, K, y, du, 1, 1, st);
        for (int k = 0; k < 36; ++k) EXPECT_EQ(S[k], K[k]) << r << " " << k;
        // the linear axial and torsional head curves
        EXPECT_NEAR(S[0], -c.ka, 1e-6 * c.ka);
        EXPECT_NEAR(S[21], -c.kt, 1e-6 * c.kt);
    }
    EXPECT_EQ(link.status, 0);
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
    EXPECT_EQ(link.status, 0);
    EXPECT_NE(c.text(10).find("NO CLOSURE OF A LLP AFTER"), std::string::npos);
    link.reset_kfail();
    EXPECT_FALSE(link.attempt_failed());
    c.rc->ctl.cc.MAXITP = 200;

    // a pile below the deepest layer: its status stays, the forces are 0
    c.rc->soil.SLBOT(1) = c.L / 2;
    link.forces(2, y, F);
    EXPECT_EQ(link.status, 3);
    for (double f : F) EXPECT_EQ(f, 0.0);
    EXPECT_NE(c.text(16).find("BOTTOM OF THE DEEPEST LAYER."), std::string::npos);
    double S[36];
    link.stiffness(1, y, S);
    EXPECT_EQ(link.status, 3);
}

}  // namespace
}  // namespace tolve
