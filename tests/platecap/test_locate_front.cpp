#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/context.h"
#include "platecap/capstif.h"
#include "platecap/checks.h"

namespace tolve {
namespace {

/// A mesh for the point location: nodes (x, y), elements as node lists.
struct Mesh {
    int nnode;
    std::vector<std::pair<double, double>> xy;
    std::vector<std::vector<int>> el;
    void load(PlateState& ps) const {
        ps.c.NNODE = nnode;
        ps.c.NELEM = static_cast<int>(el.size());
        ps.c.NPOIN = static_cast<int>(xy.size());
        ASSERT_EQ(ps.w.XYNOD.allocate(2, ps.c.NPOIN), 0);
        ASSERT_EQ(ps.w.ELNOD.allocate(nnode, ps.c.NELEM), 0);
        for (int n = 1; n <= ps.c.NPOIN; ++n) {
            ps.w.XYNOD(1, n) = xy[n - 1].first;
            ps.w.XYNOD(2, n) = xy[n - 1].second;
        }
        for (int e = 1; e <= ps.c.NELEM; ++e)
            for (int k = 1; k <= nnode; ++k) ps.w.ELNOD(k, e) = el[e - 1][k - 1];
    }
};

// Two unit squares side by side (4 nodes), an element whose xi runs along
// y (its centre has dx/dxi = 0), and a curved 8-node element.
TEST(PlateLocate, PointsFoundWithTheirNaturalCoordinates) {
    const Mesh two{4, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, {{1, 2, 5, 4}, {2, 3, 6, 5}}};
    const Mesh turned{4, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, {{1, 2, 3, 4}}};
    const Mesh curved{8,
                      {{0.1, 0.0}, {2.2, 0.3}, {2.5, 2.1}, {-0.2, 1.8}, {1.2, 0.05}, {2.45, 1.2}, {1.1, 2.0}, {-0.1, 0.85}},
                      {{1, 2, 3, 4, 5, 6, 7, 8}}};
    const Mesh square8{8, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}, {{1, 2, 3, 4, 5, 6, 7, 8}}};
    struct Case {
        const char* what;
        const Mesh& mesh;
        double x, y;
        int elem;  // 0: in no element
        double xi, eta;
    } cases[] = {
        {"centre of a 4-node element", two, 0.5, 0.5, 1, 0.0, 0.0},
        {"second element", two, 1.75, 0.25, 2, 0.5, -0.5},
        {"on the shared side: the lower-numbered element", two, 1.0, 0.3, 1, 1.0, -0.4},
        {"xi along y", turned, 0.25, 0.75, 1, 0.5, 0.5},
        {"on the mid-line xi = 0 of an 8-node element", square8, 0.5, 0.2, 1, 0.0, -0.6},
        {"corner node", two, 2.0, 1.0, 2, 1.0, 1.0},
        {"outside", two, 2.5, 0.5, 0, 2.5, 0.5},
        {"curved 8-node element", curved, 1.3, 1.1, 1, 9, 9},
    };
    for (const Case& c : cases) {
        RunContext rc;
        PlateState& ps = rc.plate;
        c.mesh.load(ps);
        ColArray<double, 2> pnt;
        ColArray<int, 1> elm;
        ASSERT_EQ(pnt.allocate(2, 1), 0);
        ASSERT_EQ(elm.allocate(1), 0);
        pnt(1, 1) = c.x;
        pnt(2, 1) = c.y;
        LOCPTS(ps, 1, pnt, elm, ps.w.ELNOD, ps.w.XYNOD);
        EXPECT_EQ(elm(1), c.elem) << c.what;
        if (c.xi != 9) {
            EXPECT_NEAR(pnt(1, 1), c.xi, 1e-12) << c.what;
            EXPECT_NEAR(pnt(2, 1), c.eta, 1e-12) << c.what;
        } else {
            // the natural coordinates map back onto the point
            SHAPEF(ps.ew, pnt(1, 1), pnt(2, 1), 8);
            double x = 0, y = 0;
            for (int k = 1; k <= 8; ++k) {
                x += ps.ew.SHPV(k) * c.mesh.xy[k - 1].first;
                y += ps.ew.SHPV(k) * c.mesh.xy[k - 1].second;
            }
            EXPECT_NEAR(x, c.x, 1e-12);
            EXPECT_NEAR(y, c.y, 1e-12);
            EXPECT_LT(std::fabs(pnt(1, 1)), 1.0);
        }
    }
}

/// Runs the mesh check on a mesh given by element node lists (NDOFN
/// variables per node) and returns the front size it sets; `line` gets the
/// front-width line of the listing.
int front_size(const std::vector<std::vector<int>>& el, int nnode, int npoin, int ndofn, std::string& listing) {
    RunContext rc;
    PlateState& ps = rc.plate;
    ps.c.NNODE = nnode;
    ps.c.NELEM = static_cast<int>(el.size());
    ps.c.NPOIN = npoin;
    ps.c.NMATS = 1;
    ps.c.NDOFN = ndofn;
    ColArray<double, 2> xy;
    ColArray<int, 2> elnod, fixcod;
    ColArray<int, 1> elmat, fixnod;
    EXPECT_EQ(xy.allocate(2, npoin), 0);
    EXPECT_EQ(elnod.allocate(nnode, ps.c.NELEM), 0);
    EXPECT_EQ(elmat.allocate(ps.c.NELEM), 0);
    for (int n = 1; n <= npoin; ++n) xy(1, n) = n;
    for (int e = 1; e <= ps.c.NELEM; ++e) {
        elmat(e) = 1;
        for (int k = 1; k <= nnode; ++k) elnod(k, e) = el[e - 1][k - 1];
    }
    rc.units[kPlateOut].open_memory();
    int st = 0;
    CHECK2(rc, xy, fixnod, fixcod, elnod, elmat, st);
    EXPECT_EQ(st, 0);
    for (int e = 1; e <= ps.c.NELEM; ++e)  // the marks are undone
        for (int k = 1; k <= nnode; ++k) EXPECT_EQ(elnod(k, e), el[e - 1][k - 1]);
    listing = std::string(rc.units[kPlateOut].memory_bytes());
    return ps.c.MFRON;
}

/// Elements of 4 nodes that bring in nodes 1..n four at a time, then
/// elements that take them again in reverse, so all n are active at once.
std::vector<std::vector<int>> all_active(int n) {
    std::vector<std::vector<int>> el;
    for (int k = 1; k <= n; k += 4) {
        std::vector<int> e;
        for (int j = 0; j < 4; ++j) e.push_back(k + j <= n ? k + j : 1 + j);
        el.push_back(e);
    }
    for (int i = static_cast<int>(el.size()) - 1; i >= 0; --i) el.push_back(el[static_cast<std::size_t>(i)]);
    return el;
}

TEST(PlateFront, WidestFrontSetsTheFrontSize) {
    std::string lst;
    EXPECT_EQ(front_size({{1, 2, 3, 4, 5, 6, 7, 8}}, 8, 8, 6, lst), 60);
    EXPECT_EQ(lst, "\n\n MAXIMUM FRONTWIDTH ENCOUNTERED =   48\n");
    EXPECT_EQ(front_size(all_active(60), 4, 60, 1, lst), 60);
    EXPECT_NE(lst.find("ENCOUNTERED =   60\n"), std::string::npos);
    EXPECT_EQ(front_size(all_active(61), 4, 61, 1, lst), 62);
    EXPECT_NE(lst.find("ENCOUNTERED =   61\n"), std::string::npos);
    // a strip of 300 elements: the increment table is sized from the mesh
    std::vector<std::vector<int>> strip;
    for (int e = 1; e <= 300; ++e) strip.push_back({e, e + 1, 302 + e, 301 + e});
    EXPECT_EQ(front_size(strip, 4, 602, 6, lst), 60);
    EXPECT_NE(lst.find("ENCOUNTERED =   24\n"), std::string::npos);
}

}  // namespace
}  // namespace tolve
