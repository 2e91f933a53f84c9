// The variation of the axial load along the piles: with the case's switch
// on, each node of a pile's beam-column carries the axial force that the
// walk along the pile gives there, run to the head force of the pile's
// load-settlement curve; the cap's vertical behaviour stays that curve's.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "control/switch_runs.h"
#include "support/rundir.h"

namespace tolve {
namespace {

// One free-head 610 x 12.7 mm pipe, 30 m in 200 increments, in an elastic
// subgrade of Es = 500 kN/m3 x 0.61 m = 305 kN/m2 (sqrt(Es EI) = 8054 kN,
// the buckling load of a force held all along it) from its head down, with
// an ultimate unit side friction fs and no tip resistance; P down (a
// negative P pulls) and 50 kN across at the cap, which turns with the head.
std::string pipe(double P, double fs, bool variation) {
    std::ostringstream m;
    m.precision(10);
    m << R"(FREE-HEAD PIPE OF 30 M IN ELASTIC SUBGRADE
THE AXIAL FORCE ALONG IT
* CONTROL DATA
2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0
* PILE CAP
4.0 4.0 1.0 0.0 0.0 0
* LOAD CASES
1 0 0 0 0
0 0 0 1 0 100 200
1.0E-9 1.0E-12 1.0 0.1
AXIAL AND LATERAL
0 0 0 0 0 0 0 0
2 1 1.0 0 0.0 0.0 )"
      << (variation ? 1 : 0) << R"( 0 0 0 0
0
1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0
1
)" << P << R"( 50.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0
0
0
0
0 0 0 0 0 0 0 0
0
* LOAD COMBINATIONS
0 0 0 0 0
* SETS OF DISTRIBUTED LOAD
0
* SETS OF SOIL MOVEMENT
0
* PILE GROUPS
1
2 1 1 0 0 0 1
0.0 1.0 1.0 1.0 1.0
0.0 0.0 0.0 0.0
* PILE PROPERTIES
1
1 1
200 30.0 1
0.0 30.0 1
* CROSS SECTIONS
1
1 0 1 0
'PIPE 610 X 12.7'
610.0 584.6 0.0 0.0 0.0 0.0 0.0 12.7
77.0E6 23831.0 1.0633E9 1.0633E9 0.0 163740.0 1.0E6 1.0E6 200.0E6 0.0 1916.0 1 1.0E6 1.0E6 0
12 0 12.7 1 0 0
'NONE'
* SOIL LAYERS
1
1 12
0.0 60.0
2 9
)";
    for (int row = 0; row < 2; ++row) m << "9.0 0.0 0.0 500.0 0.0 0.0 0.0 " << fs << " 0.0\n";
    m << R"(* GENERATED LOAD-SETTLEMENT CURVES
1
1
* MOMENT-CURVATURE SETS
0
* NONLINEAR SECTION CURVES, FIRST FAMILY
0
* NONLINEAR SECTION CURVES, SECOND FAMILY
0
)";
    return m.str();
}

// the pipe's section in m and m2, m4
constexpr double kD = 0.61, kA = 0.023831, kI = 1.0633e-3;

struct PileRun {
    std::string log, out;
    std::vector<double> top;                // x, y, slope, axial, lateral, moment, stress
    std::vector<std::vector<double>> rows;  // the table along the pile, row by row
};

/// The numbers of the first line after position at that holds any.
std::vector<double> next_numbers(const std::string& text, std::size_t at) {
    for (at = text.find('\n', at); at != std::string::npos; at = text.find('\n', at + 1)) {
        const std::vector<double> v = test::numbers(text.substr(at + 1, text.find('\n', at + 1) - at - 1));
        if (!v.empty()) return v;
    }
    return {};
}

PileRun analyse(const std::string& input) {
    test::RunDir dir("axvar");
    EXPECT_EQ(dir.run(input), 0);
    PileRun r{dir.read(10), dir.read(7), {}, {}};
    const std::size_t at = r.out.rfind("DISP.y, M");
    if (at != std::string::npos) r.top = next_numbers(r.out, at);
    const std::size_t t = r.out.find("**********", r.out.rfind("FORCE      STRESS"));
    if (t == std::string::npos) return r;
    std::istringstream in(r.out.substr(r.out.find('\n', t) + 1));
    for (std::string l; std::getline(in, l);) {
        const std::vector<double> v = test::numbers(l);
        if (v.size() != 12) break;
        r.rows.push_back(v);
    }
    return r;
}

TEST(AxialVariation, APileCarriesTheForceOfItsWalkNodeByNode) {
    // The head deflections of the force falling along the pile: held all
    // along it, the 7000 kN pile ran to 1.17 m and the 9000 kN pile, past
    // the 8054 kN at which a force held all along buckles it, did not
    // complete; with each node's force on its own curvature the 7000 kN
    // pile took 0.2396 m and the 9000 kN pile buckled.  The 9000 kN pile,
    // whose walk leaves little at its tip, stands, far over; the 6000 kN
    // pull, a tension all along, moves little.
    const struct {
        double P, fs, head;
        bool off;  // whether the force held all along completes too
    } rows[] = {{7000.0, 300.0, 0.1153, true},
                {6000.0, 150.0, 0.1108, true},
                {-6000.0, 150.0, 0.03223, true},
                {9000.0, 300.0, 0.5480, false}};
    for (const auto& c : rows) {
        SCOPED_TRACE(std::to_string(c.P) + " kN, side friction " + std::to_string(c.fs) + " kPa");
        const PileRun on = analyse(pipe(c.P, c.fs, true)), off = analyse(pipe(c.P, c.fs, false));
        EXPECT_TRUE(test::has(on.log, "ANALYSIS COMPLETED")) << on.log;
        EXPECT_FALSE(test::has(on.log, "WITHOUT A FULL SOLUTION")) << on.log;
        EXPECT_FALSE(test::has(on.log, "PILE BUCKLED")) << on.log;
        EXPECT_EQ(test::has(off.log, "WITHOUT A FULL SOLUTION"), !c.off) << off.log;
        ASSERT_EQ(on.top.size(), 7u) << on.out;
        EXPECT_NEAR(on.top[1], c.head, 0.01 * c.head);
        EXPECT_EQ(on.top[3], c.P);
        EXPECT_EQ(on.top[4], 50.0);
        if (c.off) {
            // the vertical behaviour is the head curve's, switch or no
            // switch: the same settlement and the same head forces
            ASSERT_EQ(off.top.size(), 7u);
            EXPECT_FALSE(test::has(off.log, "PILE BUCKLED")) << off.log;
            EXPECT_EQ(on.top[0], off.top[0]);
            EXPECT_EQ(off.top[3], c.P);
            EXPECT_EQ(on.top[4], off.top[4]);
            if (c.P > 0.0) {
                EXPECT_GT(std::fabs(on.top[1] - off.top[1]), 0.1 * c.head);
            }
        }
        // the table prints what the beam-column carried: the head row the
        // pile-top force, each row its own force, falling down the pile, and
        // the total stress of each row formed from that force
        ASSERT_EQ(on.rows.size(), 201u);
        EXPECT_NEAR(on.rows[0][8], c.P, 1e-3 * std::fabs(c.P));
        EXPECT_LT(std::fabs(on.rows.back()[8]), 0.2 * std::fabs(c.P));
        for (std::size_t k = 0; k < on.rows.size(); k += 20) {
            SCOPED_TRACE(on.rows[k][0]);
            const std::vector<double>& r = on.rows[k];
            if (k > 0) {
                EXPECT_LE(std::fabs(r[8]), std::fabs(on.rows[k - 20][8]));
            }
            const double stress = std::fabs(r[5]) * kD / (2.0 * kI) + std::fabs(r[8]) / kA;
            EXPECT_NEAR(r[9], stress, 1e-3 * stress);
        }
    }
}

TEST(AxialVariation, APilesHeadForceIsItsSoilsReactionAndItsOwnHeadShear) {
    // The side friction takes the force off along the pile's axis as it
    // stood, so that nothing but the soil holds the pile across: the head
    // force the cap balances is the soil's reaction down the table, and
    // the beam's own shear at the head row carries it (to the half
    // increment the row's shear is formed over).  With each node's force
    // on its own curvature and the soil's reaction as the head force, the
    // head row of the 6000 kN pile sheared 29.0 kN under the 50 kN its soil
    // reaction summed to, and the 9000 kN pile's -11.1 kN.
    const struct {
        double P, fs;
    } rows[] = {{6000.0, 150.0}, {-6000.0, 150.0}, {3000.0, 150.0}, {7000.0, 300.0}};
    for (const auto& c : rows) {
        SCOPED_TRACE(std::to_string(c.P) + " kN, side friction " + std::to_string(c.fs) + " kPa");
        const PileRun on = analyse(pipe(c.P, c.fs, true));
        ASSERT_EQ(on.top.size(), 7u) << on.out;
        ASSERT_EQ(on.rows.size(), 201u);
        const double V = on.top[4];
        EXPECT_EQ(V, 50.0);
        EXPECT_NEAR(on.rows[0][6], V, 0.02 * V);
        const double h = on.rows[1][0] - on.rows[0][0];
        double soil = 0.0;
        for (std::size_t k = 0; k < on.rows.size(); ++k) {
            const double wk = (k == 0 || k + 1 == on.rows.size()) ? 0.5 : 1.0;
            soil += wk * h * on.rows[k][7];
        }
        EXPECT_NEAR(soil, V, 1e-3 * V);
    }
}

TEST(AxialVariation, TheBridgePiersTablesStartAtThePileTopForce) {
    // The walk runs to the head force: the head curve takes straight lines
    // between its 19 points, the walk the t-z and q-w curves, so that the
    // walk at the head's movement began group 2's table at 859.34 kN under
    // a pile-top force of 810.66 kN
    const test::Outcome r = test::run(test::example(test::kPier));
    ASSERT_TRUE(test::has(r.log, "ANALYSIS COMPLETED"));
    for (int lc = 1; lc <= 2; ++lc) {
        const std::string c = std::to_string(lc);
        const std::size_t from = r.results.find("LOAD CASE :" + std::string(6 - c.size(), ' ') + c + "\n");
        ASSERT_NE(from, std::string::npos);
        for (int g = 1; g <= 9; ++g) {
            SCOPED_TRACE("case " + c + ", group " + std::to_string(g));
            const std::vector<double> top = test::head_forces(r.results, g, "AXIAL,", lc);
            ASSERT_FALSE(top.empty());
            std::string group = std::to_string(g);
            group = "* PILE GROUP *" + std::string(6 - group.size(), ' ') + group;
            const std::size_t at = r.results.find("**********", r.results.find("x-DIR", r.results.find(group, from)));
            ASSERT_NE(at, std::string::npos);
            const std::vector<double> head = next_numbers(r.results, at);
            ASSERT_EQ(head.size(), 24u);
            EXPECT_NEAR(head[18], top[0], 1e-3 * std::fabs(top[0]));
        }
    }
}

}  // namespace
}  // namespace tolve
