// Whole runs of four pipe piles in soft clay whose top 4 m move 3 mm along
// +Y while the cap is pushed 80 kN along -Y, so the piles deflect against
// the soil movement: the same piles, soil and loads as two rows of two in
// the plane and as a 2 x 2 group in space.  Whatever the solvers reach, the
// forces at the pile tops carry the share of the load the completion line
// claims.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

std::string fixture(const std::string& name) {
    return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/pile/data/" + name);
}

/// The share of the load (1 for a completed analysis) that the completion
/// line of the only analysis claims; negative when it claims none.
double claimed_share(const std::string& codes) {
    if (codes.find("1 ANALYSIS COMPLETED") != std::string::npos) return 1.0;
    const std::size_t p = codes.find("2 SOLUTION AT");
    if (p == std::string::npos) return -1.0;
    return std::stod(codes.substr(p + 13)) / 100.0;
}

/// Sums of the vertical and lateral pile-top forces in global axes: the
/// numbers on the line `skip` lines below each heading `head`, items ix and
/// iy, each pile counted `per` times.
std::pair<double, double> top_forces(const std::string& report, const std::string& head,
                                     int skip, int ix, int iy, double per) {
    const std::vector<std::string> l = test::lines_of(report);
    double fx = 0, fy = 0;
    for (std::size_t i = 0; i + skip < l.size(); ++i) {
        if (l[i].find(head) != 0) continue;
        const std::vector<double> v = test::numbers(l[i + skip]);
        EXPECT_GT(v.size(), static_cast<std::size_t>(iy)) << l[i + skip];
        if (v.size() <= static_cast<std::size_t>(iy)) continue;
        fx += per * v[ix];
        fy += per * v[iy];
    }
    return {fx, fy};
}

TEST(SoilMovementAgainstTheLoad, PileTopsCarryTheClaimedShareOfTheLoad) {
    struct Model {
        const char* file;
        const char* head;  // heading of the global pile-top forces
        int skip, ix, iy;
        double per;           // piles per group
        bool must_complete;   // the plane model closes every pile
    } models[] = {
        {"softclay_against_2d.inp", "        DISP.X, M   DISP.Y, M     SLOPE     FOR.X", 2, 3, 4, 2.0,
         true},
        {"softclay_against_3d.inp", "      FOR. X, KN   FOR. Y, KN", 1, 0, 1, 1.0, false},
    };
    const double V = 400.0, H = -80.0;
    for (const Model& m : models) {
        SCOPED_TRACE(m.file);
        test::RunDir dir("against");
        dir.run(fixture(m.file));
        const std::string codes = dir.read(11);
        const double share = claimed_share(codes);
        ASSERT_GT(share, 0.0) << codes;
        if (m.must_complete) {
            EXPECT_EQ(share, 1.0) << codes;
        }
        const auto [fx, fy] = top_forces(dir.read(7), m.head, m.skip, m.ix, m.iy, m.per);
        // five significant digits printed per pile
        EXPECT_NEAR(fx, share * V, 1e-3 * V) << codes;
        EXPECT_NEAR(fy, share * H, 2e-3 * std::fabs(H)) << codes;
    }
}

}  // namespace
}  // namespace tolve
