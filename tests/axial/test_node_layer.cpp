// A node curve exactly on a boundary shared by two layers is one soil's
// curve: the soil-type code that picks its rule and shape and the strengths
// it scales them by come from the same layer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ax_fixture.h"
#include "axial/axbuild.h"
#include "axial/axsoil.h"

namespace {

using namespace tolve;
using test::AxFixture;
using test::LayerEnd;
using test::Section;

// The node curves of a pile whose head is at X = 0 (the ground line), 20
// increments of 12 in, in two uniform layers meeting at X = top2 (the upper
// layer's bottom is top2 too).
void node_curves(int kinst, int t1, const LayerEnd& s1, int t2, const LayerEnd& s2, double top2,
                 AxCurves& c) {
    AxFixture f;
    ASSERT_TRUE(f.ok());
    f.layer(t1, 0, top2, s1);
    f.layer(t2, top2, 1200, s2);
    f.pile(1, kinst, 240, 20, Section{});
    f.group(1, 1, 0, 0);
    AxGeom geo;
    AXGEOM(f.rc(), 1, 1, geo);
    Sink sink(f.rc().units);
    int st = 0;
    TZNODES(f.rc(), sink, 1, geo, 0, c, st);
    ASSERT_EQ(st, 0);
}

TEST(AxialNodeCurves, ANodeOnASharedBoundaryIsOneLayersCurve) {
    // Node 11 lies at X = 120, exactly where the layers meet.  Its curve must
    // be the one it has when the lower layer starts a hair above it (the
    // node then lies inside the lower layer): the same code, side friction,
    // friction angle and points.  Equal unit weights keep the overburden the
    // same in both profiles.
    const LayerEnd soft{.gam = 0.03, .c = 3, .e50 = 0.02};
    const LayerEnd stiff{.gam = 0.03, .c = 20, .e50 = 0.005};
    const LayerEnd sand{.gam = 0.03, .phi = 35};
    const LayerEnd rock{.gam = 0.03, .c = 1500, .e50 = 0.0005};
    struct Case {
        const char* what;
        int kinst, t1;
        LayerEnd s1;
        int t2;
        LayerEnd s2;
    } cases[] = {
        {"soft clay over stiff clay, driven", 1, 1, soft, 3, stiff},
        {"sand over stiff clay, driven", 1, 4, sand, 3, stiff},
        {"stiff clay over sand, drilled", 2, 3, stiff, 4, sand},
        {"soft clay over weak rock, driven", 1, 1, soft, 9, rock},
        {"sand over weak rock, drilled", 2, 4, sand, 9, rock},
    };
    const double x = 120.0;
    const int k = 11;
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        auto on = std::make_unique<AxCurves>();
        auto in = std::make_unique<AxCurves>();
        node_curves(cs.kinst, cs.t1, cs.s1, cs.t2, cs.s2, x, *on);
        node_curves(cs.kinst, cs.t1, cs.s1, cs.t2, cs.s2, x - 1e-7, *in);
        ASSERT_EQ(on->CDEP(k), x);
        EXPECT_EQ(on->CODE(k), cs.t2);
        EXPECT_EQ(on->CODE(k), in->CODE(k));
        EXPECT_NEAR(on->TMAX(k), in->TMAX(k), 1e-9 * std::fabs(in->TMAX(k)));
        EXPECT_NEAR(on->PHI(k), in->PHI(k), 1e-9);
        for (int j = 1; j <= NTZPT; ++j) {
            EXPECT_NEAR(on->T(k, j), in->T(k, j), 1e-9 * std::fabs(in->TMAX(k))) << "point " << j;
            EXPECT_NEAR(on->Z(k, j), in->Z(k, j), 1e-12) << "point " << j;
        }
        // the nodes either side are each their own layer's
        EXPECT_EQ(on->CODE(k - 1), cs.t1);
        EXPECT_EQ(on->CODE(k + 1), cs.t2);
    }
}

}  // namespace
