// Whole runs from an input data file, as `tolve run` makes them: one long
// vertical pile on an elastic subgrade under the cap, against the closed
// forms of the beam on an elastic foundation; combinations of linear cases
// against the sums of their factored cases; soil movement with too few
// cap iterations; the battered piles of the shipped bridge pier; a plane
// row of piles against as many one-pile groups under a global distributed
// load; a pushover point against the ordinary case of its loads; a curve
// family in rising and in falling order of axial load; the first model of
// the documents, run as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/stages.h"
#include "support/case_names.h"
#include "support/edit.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::fenced;
using test::numbers;

/// The analysis blocks of the per-node result file.
struct Block {
    std::string head;            // "LOAD CASE :     1" or "LOAD COMB. :     1"
    std::vector<double> load;    // cap loads at the origin
    std::vector<double> disp;    // cap displacements at the origin
    std::vector<int> present;    // quantity numbers of the node rows
    std::vector<std::vector<double>> rows;  // group 1: depth, then the present quantities
    double q(std::size_t row, int quantity) const {
        for (std::size_t k = 0; k < present.size(); ++k)
            if (present[k] == quantity) return rows[row][k + 1];
        return NAN;
    }
};

std::vector<Block> node_blocks(const std::string& text) {
    std::vector<Block> out;
    std::istringstream in(text);
    std::string line;
    int group = 0;
    bool rows = false;
    while (std::getline(in, line)) {
        if (line.rfind("LOAD CASE :", 0) == 0 || line.rfind("LOAD COMB. :", 0) == 0) {
            out.push_back(Block{line, {}, {}, {}, {}});
            group = 0;
            rows = false;
            continue;
        }
        if (out.empty()) continue;
        Block& b = out.back();
        if (line == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") {
            std::getline(in, line);
            b.load = numbers(line);
        } else if (line == "* DISPLACEMENT OF PILE CAP AT ORIGIN *") {
            std::getline(in, line);
            b.disp = numbers(line);
        } else if (line.rfind("* PILE GROUP *", 0) == 0) {
            group = static_cast<int>(numbers(line.substr(14))[0]);
            rows = false;
        } else if (group == 1 && line.rfind("        29", 0) == 0) {
            const std::vector<double> f = numbers(line);
            for (std::size_t j = 1; j < f.size(); ++j)
                if (f[j] == 1) b.present.push_back(static_cast<int>(j));
            rows = true;
        } else if (rows && group == 1 && line.rfind("      ", 0) == 0) {
            b.rows.push_back(numbers(line));
        } else {
            rows = false;
        }
    }
    return out;
}

/// A load case of the input data file.
struct Case {
    std::string name = "CASE";
    std::string cload;      // concentrated loads, one line each (input order, 9 values)
    std::string dl;         // distributed-load entries
    std::string sm;         // soil-movement entries
    std::string pod;        // the four point-of-definition records
    double scale = 1.0;
    int maxitf = 100;
    double dt = 1.0, dtmin = 0.01;
};

int lines(const std::string& s) {
    int n = 0;
    for (char ch : s) n += ch == '\n';
    return n;
}

/// One vertical pile, head at the origin fixed to the cap, on an elastic
/// subgrade from just above the head, with linear axial (and torque) curves.
struct Model {
    int idim = 2;
    std::vector<Case> cases;
    std::string combs = "0 0 0 0 0\n";
    std::string dlsets = "0\n", smsets = "0\n";
    // space: the user torque-rotation curve (torque first, rotation second)
    std::string torque_curve = "1 3\n-1.0E6 -1.0\n0.0 0.0\n1.0E6 1.0\n";
    // 2D: English (lb, in; lengths of the file in ft); 3D: SI (kN, m; sections in mm)
    double H() const { return idim == 2 ? 1.0e4 : 100.0; }
    double EI() const { return idim == 2 ? 29.0e6 * 1000.0 : 2.0e8 * 0.01; }
    double Es() const { return idim == 2 ? 1000.0 : 1.0e4; }
    double b() const { return idim == 2 ? 24.0 : 0.6; }
    double beta() const { return std::pow(Es() / (4.0 * EI()), 0.25); }

    std::string text() const {
        std::ostringstream o;
        o.precision(17);
        o << "ELASTIC SUBGRADE PILE\nCLOSED FORMS\n* CONTROL DATA\n";
        o << (idim == 2 ? "1 2" : "2 3") << " 0 0 0 1 " << (idim == 3 ? 1 : 0)
          << " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
        o << "* PILE CAP\n10.0 10.0 2.0 0.0 0.0 0\n";
        o << "* LOAD CASES\n" << cases.size() << " 0 0 0 0\n";
        for (const Case& c : cases) {
            o << "0 0 0 1 0 " << c.maxitf << " 200\n";
            o << "1.0E-9 1.0E-12 " << c.dt << " " << c.dtmin << "\n";
            o << c.name << "\n";
            o << "0 0 0 0 0 0 0 " << (c.pod.empty() ? 0 : 1) << "\n";
            o << "2 1 " << c.scale << " 0 0.0 0.0 0 0 0 0 0\n0\n";
            o << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
            o << lines(c.cload) << "\n" << c.cload;
            o << lines(c.dl) << "\n" << c.dl;
            o << "0\n" << c.pod;
            o << "0\n0 0 0 0 0 0 0 0\n";
            o << lines(c.sm) << "\n" << c.sm;
        }
        o << "* LOAD COMBINATIONS\n" << combs;
        o << "* SETS OF DISTRIBUTED LOAD\n" << dlsets;
        o << "* SETS OF SOIL MOVEMENT\n" << smsets;
        o << "* PILE GROUPS\n1\n";
        if (idim == 2)
            o << "2 1 1 0 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 0.0 0.0 -0.01\n";
        else
            o << "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n"
                 "0.0 0.0 0.0 0.0 90.0 0.0 -0.005\n";
        o << "* PILE PROPERTIES\n1\n1 1\n200 " << (idim == 2 ? "100.0" : "60.0") << " 1\n0.0 "
          << (idim == 2 ? "100.0" : "60.0") << " 1\n";
        o << "* CROSS SECTIONS\n1\n1 0 0 0\n'ELASTIC'\n";
        if (idim == 2)
            o << "24.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
                 "11.5E6 40.0 1000.0 1000.0 0.0 1.0E10 1.0E12 1.0E9 29.0E6 0.0 75.4 1 1.0E12 1.0E9 0\n";
        else
            o << "600.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
                 "8.0E7 2.8E5 1.0E10 1.0E10 0.0 1.0E6 1.0E9 1.0E9 2.0E8 0.0 1885.0 1 1.0E9 1.0E9 0\n";
        o << "0 0 0.0 0 0 0\n'NONE'\n";
        // the layer starts at the ground line, a little above the head
        o << "* SOIL LAYERS\n1\n1 12\n" << (idim == 2 ? "-0.01" : "-0.005") << " 150.0\n2 9\n";
        const double k = Es() / b();
        for (int r = 0; r < 2; ++r)
            o << (idim == 2 ? 50.0 : 8.0) << " 0.0 0.0 " << k << " 0.0 0.0 0.0 0.0 0.0\n";
        o << "* GENERATED LOAD-SETTLEMENT CURVES\n0\n";
        if (idim == 3) o << "* GENERATED TORQUE-ROTATION CURVES\n0\n";
        o << "* USER AXIAL CURVES\n1\n1 3\n-2.0E6 -1.0\n0.0 0.0\n2.0E6 1.0\n";
        if (idim == 3) o << "* USER TORQUE-ROTATION CURVES\n1\n" << torque_curve;
        o << "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR FIRST\n0\n* NONLINEAR SECOND\n0\n";
        return o.str();
    }

    /// Runs the model as the runner does and returns the run status.
    int run(test::RunDir& dir) const { return dir.run(text()); }
};

/// A lateral force H along +Y at the cap: a free-headed long pile.
std::string lateral(double H) {
    std::ostringstream o;
    o.precision(17);
    o << "0.0 " << H << " 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
    return o.str();
}

/// The same force given at a point of definition at the origin, with the
/// rotation about Z held at 0 (every other slot a load).
std::string pod_fixed_rotation(double H) {
    std::ostringstream o;
    o.precision(17);
    o << "1 1 0 1 1 1\n0.0 0.0 0.0 " << H << " 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n";
    return o.str();
}

class ClosedForms : public ::testing::TestWithParam<int> {};

TEST_P(ClosedForms, LongPileOnAnElasticSubgrade) {
    Model m;
    m.idim = GetParam();
    const double H = m.H(), beta = m.beta(), Es = m.Es();
    Case free;
    free.name = "FREE HEAD";
    free.cload = lateral(H);
    Case fixed;
    fixed.name = "ROTATION HELD AT A POINT OF DEFINITION";
    fixed.pod = pod_fixed_rotation(H);
    m.cases = {free, fixed};
    const double L = m.idim == 2 ? 1200.0 : 60.0;
    ASSERT_GT(beta * L, 8.0);
    ASSERT_LT(beta * L, 20.0);

    test::RunDir dir("e2e");
    ASSERT_EQ(m.run(dir), 0) << dir.read(10);
    const std::string cmp = dir.read(11);
    EXPECT_EQ(std::count(cmp.begin(), cmp.end(), '\n') >= 8, true);
    EXPECT_NE(cmp.find("LOAD CASE :     2\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n"),
              std::string::npos)
        << cmp;
    const std::vector<Block> b = node_blocks(dir.read(12));
    ASSERT_EQ(b.size(), 2u);
    const int rz = m.idim == 2 ? 2 : 5;  // rotation about Z among the cap values
    const int uy = 1;

    // free head: displacement 2 H beta / Es, rotation -2 H beta^2 / Es,
    // largest moment 0.3224 H / beta below the head (the file holds +EI y'')
    const Block& f = b[0];
    ASSERT_FALSE(f.rows.empty());
    EXPECT_NEAR(f.disp[uy], 2 * H * beta / Es, 0.01 * 2 * H * beta / Es);
    EXPECT_NEAR(f.disp[rz], -2 * H * beta * beta / Es, 0.01 * 2 * H * beta * beta / Es);
    double mmax = 0.0;
    for (std::size_t r = 0; r < f.rows.size(); ++r)
        if (std::fabs(f.q(r, 9)) > std::fabs(mmax)) mmax = f.q(r, 9);
    EXPECT_NEAR(mmax, 0.3224 * H / beta, 0.01 * 0.3224 * H / beta);
    EXPECT_NEAR(f.q(0, 9), 0.0, 1e-3 * H / beta);
    EXPECT_EQ(f.rows.size(), 201u);
    EXPECT_NEAR(f.rows[200][0], L, 1e-9 * L);  // depth i h

    // rotation held: displacement H beta / Es; head moment H / (2 beta): in
    // the per-node file with the sign of +EI y'', at the cap as the moment
    // that holds the cap
    const Block& x = b[1];
    ASSERT_FALSE(x.rows.empty());
    EXPECT_NEAR(x.disp[uy], H * beta / Es, 0.01 * H * beta / Es);
    EXPECT_NEAR(x.disp[rz], 0.0, 1e-9);
    EXPECT_NEAR(x.q(0, 9), -H / (2 * beta), 0.01 * H / (2 * beta));
    EXPECT_NEAR(x.load[rz], H / (2 * beta), 0.01 * H / (2 * beta));
    EXPECT_NEAR(x.load[uy], H, 1e-6 * H);
}

INSTANTIATE_TEST_SUITE_P(PlaneAndSpace, ClosedForms, ::testing::Values(2, 3), test::plane_or_space);

class Superposition : public ::testing::TestWithParam<int> {};

/// Linear soil and axial curves, lateral loads only: a combination is the
/// sum of its factored cases, distributed loads included.
TEST_P(Superposition, CombinationIsTheSumOfItsFactoredCases) {
    Model m;
    m.idim = GetParam();
    const double H = m.H();
    Case c1;
    c1.name = "LATERAL AT THE CAP";
    c1.cload = lateral(H);
    Case c2;
    c2.name = "DISTRIBUTED LOAD ON THE PILE, SCALED";
    c2.scale = 2.0;
    c2.dl = m.idim == 2 ? "1 0 1 0 0 1 1.0 0 0.0\n" : "1 0 1 0 0 1 1.0 1 0.5\n";
    // 2D: lb/in over the upper 30 ft; 3D: kN/m over the upper 10 m, half of it along z
    m.dlsets = m.idim == 2 ? "1\n3\n0.0 20.0\n15.0 5.0\n30.0 0.0\n" : "1\n3\n0.0 5.0\n5.0 2.0\n10.0 0.0\n";
    Case c3 = c1;
    c3.name = "A SECOND LATERAL LOAD WITH A MOMENT";
    std::ostringstream o;
    o << "0.0 " << -0.3 * H << " " << 20.0 * H << " 0.0 0.0 0.0 0.0 0.0 0.0\n";
    c3.cload = o.str();
    m.cases = {c1, c2, c3};
    m.combs = "1 0 0 0 0\n0 0 0 1 0 100 200\n1.0E-9 1.0E-12 1.0 0.01\nCOMBINATION\n"
              "1.0 1.0 3\n2 1 0 0.0 0.0 0 0 0\n0\n"
              "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n3\n1 1.5\n2 -0.7\n3 0.25\n";
    test::RunDir dir("e2e");
    ASSERT_EQ(m.run(dir), 0) << dir.read(10);
    const std::vector<Block> b = node_blocks(dir.read(12));
    ASSERT_EQ(b.size(), 4u);
    const double f[3] = {1.5, -0.7, 0.25};
    const Block& k = b[3];
    EXPECT_EQ(k.head, "LOAD COMB. :     1");
    // cap displacements
    double scale = 0.0;
    for (double v : b[0].disp) scale = std::max(scale, std::fabs(v));
    for (std::size_t i = 0; i < k.disp.size(); ++i) {
        const double want = f[0] * b[0].disp[i] + f[1] * b[1].disp[i] + f[2] * b[2].disp[i];
        EXPECT_NEAR(k.disp[i], want, 1e-6 * scale) << "cap displacement " << i;
    }
    // node rows: deflections, moments, shears, soil reactions, distributed loads
    ASSERT_EQ(k.rows.size(), 201u);
    for (int q : {2, 9, 12, 15, 22}) {
        double big = 0.0;
        for (int c = 0; c < 3; ++c)
            for (std::size_t r = 0; r < k.rows.size(); ++r) big = std::max(big, std::fabs(b[c].q(r, q)));
        ASSERT_GT(big, 0.0) << q;
        for (std::size_t r = 0; r < k.rows.size(); ++r) {
            const double want = f[0] * b[0].q(r, q) + f[1] * b[1].q(r, q) + f[2] * b[2].q(r, q);
            ASSERT_NEAR(k.q(r, q), want, 1e-6 * big) << "quantity " << q << " row " << r;
        }
    }
}

/// A combination takes nothing of the loads a case gives at its point of
/// definition: 1.5 x case 1 + 1.0 x case 2, where case 2 gives a lateral
/// load at its point, is 1.5 x case 1 alone, and the results report, the
/// summary and the runtime file name case 2 in a warning of the
/// combination (and only there).
TEST_P(Superposition, PointOfDefinitionLoadsLeftOutOfACombinationAreNamed) {
    Model m;
    m.idim = GetParam();
    const double H = m.H();
    Case c1;
    c1.name = "LATERAL AT THE CAP";
    c1.cload = lateral(H);
    Case c2;
    c2.name = "LATERAL AT A POINT OF DEFINITION";
    std::ostringstream pod;
    pod.precision(17);
    pod << "1 1 1 1 1 1\n0.0 0.0 0.0 " << 3.0 * H << " 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n";
    c2.pod = pod.str();
    m.cases = {c1, c2};
    m.combs = "1 0 0 0 0\n0 0 0 1 0 100 200\n1.0E-9 1.0E-12 1.0 0.01\nCOMBINATION\n"
              "1.0 1.0 2\n2 1 0 0.0 0.0 0 0 0\n0\n"
              "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n2\n1 1.5\n2 1.0\n";
    test::RunDir dir("e2e");
    ASSERT_EQ(m.run(dir), 0) << dir.read(10);
    const std::vector<Block> b = node_blocks(dir.read(12));
    ASSERT_EQ(b.size(), 3u);
    const Block& k = b[2];
    ASSERT_EQ(k.load.size(), b[0].load.size());
    for (std::size_t i = 0; i < k.load.size(); ++i) EXPECT_NEAR(k.load[i], 1.5 * b[0].load[i], 1e-9 * H) << i;
    double scale = 0.0;
    for (double v : b[0].disp) scale = std::max(scale, std::fabs(v));
    ASSERT_GT(scale, 0.0);
    for (std::size_t i = 0; i < k.disp.size(); ++i)
        EXPECT_NEAR(k.disp[i], 1.5 * b[0].disp[i], 1e-6 * scale) << "cap displacement " << i;
    const std::string warning =
        "                             **** WARNING ****\n"
        "     LOAD CASE     2 GIVES ITS CAP LOADS AT A POINT OF DEFINITION;\n"
        "     THIS COMBINATION LEAVES THEM OUT (ITS DISTRIBUTED LOADS AND SOIL MOVEMENTS ARE KEPT).\n";
    for (int r : {7, 8, 10}) {  // results report, summary, runtime file
        const std::string t = dir.read(r);
        const std::size_t comb = t.find("     LOAD COMB. :     1\n");
        ASSERT_NE(comb, std::string::npos) << r;
        const std::size_t at = t.find(warning);
        EXPECT_GT(at, comb) << r;
        EXPECT_NE(at, std::string::npos) << r;
        EXPECT_EQ(t.find(warning, at + 1), std::string::npos) << r;
    }
}

INSTANTIATE_TEST_SUITE_P(PlaneAndSpace, Superposition, ::testing::Values(2, 3), test::plane_or_space);

/// With soil movement along the piles no load step is accepted before its
/// twelfth iteration, even with a limit of eight cap iterations; without
/// soil movement the same step needs far fewer.
TEST(SoilMovementSteps, NoStepBeforeTheTwelfthIteration) {
    for (bool moving : {true, false}) {
        Model m;
        m.idim = 2;
        Case c;
        c.name = "SOIL MOVEMENT";
        c.cload = lateral(100.0);
        if (moving) c.sm = "1 1 1 0 0 1 1.0 0 0.0\n";
        c.maxitf = 8;
        m.cases = {c};
        m.smsets = "1\n2\n0.0 0.5\n20.0 0.0\n";
        test::RunDir dir("e2e");
        ASSERT_EQ(m.run(dir), 0) << dir.read(10);
        EXPECT_NE(dir.read(11).find("    1 ANALYSIS COMPLETED"), std::string::npos);
        const std::string log = dir.read(10);
        const std::size_t at = log.find("NUMBER OF GLOBAL ITERATIONS =");
        ASSERT_NE(at, std::string::npos) << log;
        const int iters = std::atoi(log.c_str() + at + 29);
        if (moving) {
            EXPECT_EQ(iters, 12);
            EXPECT_NE(log.find("     ITERATION   11\n"), std::string::npos);
        } else {
            EXPECT_LT(iters, 8);
        }
    }
}

/// Torsion has no preferred sign: a torque curve given only for positive
/// (or only for negative) twists from (0, 0) serves the other sign as its
/// mirror, so the pile under a torque of either sign twists as on the same
/// curve given both ways.  Given one way, the opposite torque once found
/// no torque in the pile and the lone pile left the cap's twist free.
TEST(TorqueCurves, ACurveGivenOneWayServesBothSigns) {
    auto torque = [](double T) {
        std::ostringstream o;
        o.precision(17);
        o << "0.0 0.0 0.0 0.0 0.0 " << T << " 0.0 0.0 0.0\n";
        return o.str();
    };
    const double T = 50.0;  // kN-m: a twist of 5.0E-5 rad on 1.0E6 kN-m/rad
    auto twists = [&](const std::string& curve) {
        Model m;
        m.idim = 3;
        m.torque_curve = curve;
        Case plus, minus;
        plus.name = "TORQUE";
        plus.cload = torque(T);
        minus.name = "OPPOSITE TORQUE";
        minus.cload = torque(-T);
        m.cases = {plus, minus};
        test::RunDir dir("e2e");
        EXPECT_EQ(m.run(dir), 0) << curve << dir.read(10);
        EXPECT_EQ(test::count_of(dir.read(11), "    1 ANALYSIS COMPLETED"), 2) << curve << dir.read(11);
        std::vector<double> rx;  // the cap's rotation about X, the pile's axis
        for (const Block& b : node_blocks(dir.read(12))) rx.push_back(b.disp.size() > 3 ? b.disp[3] : NAN);
        return rx;
    };
    const std::vector<double> both = twists("1 3\n-1.0E6 -1.0\n0.0 0.0\n1.0E6 1.0\n");
    const std::vector<double> up = twists("1 2\n0.0 0.0\n1.0E6 1.0\n");
    const std::vector<double> down = twists("1 2\n-1.0E6 -1.0\n0.0 0.0\n");
    ASSERT_EQ(both.size(), 2u);
    ASSERT_EQ(up.size(), 2u);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_NEAR(std::fabs(both[0]), T / 1.0e6, 1e-3 * T / 1.0e6);
    EXPECT_NEAR(both[1], -both[0], 1e-9 * std::fabs(both[0]));
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(up[k], both[k], 1e-9 * std::fabs(both[k])) << k;
        EXPECT_NEAR(down[k], both[k], 1e-9 * std::fabs(both[k])) << k;
    }
}

TEST(ShippedExamples, BridgePierCornerPilesBatterOutwards) {
    // The pier's description has its four corner piles battered 1 in 6 away
    // from the centre. The plot data file's orientation rows give each pile's
    // head and the direction of its axis in global axes: with ALPHA and THETA
    // swapped all four corners leaned towards +Y.
    std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/bridge_pier_3d_si.inp");
    const std::string ctl = "\n2 3 0 0 0 0 0 2 1 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0";
    ASSERT_NE(t.find(ctl), std::string::npos);
    t.replace(t.find(ctl), ctl.size(), "\n2 3 0 0 0 0 0 2 1 0 0 0 0 0 1 1 0 0 0 0 0 0 1 0");
    t += "* PLOT DATA FILE OPTIONS\n4 0 0\n";
    test::RunDir dir("pier");
    dir.run(t);
    ASSERT_NE(dir.read(10).find("ANALYSIS COMPLETED"), std::string::npos);
    std::istringstream in(dir.read(24));
    std::vector<std::string> l;
    for (std::string line; std::getline(in, line);) l.push_back(line);
    const double lean = std::cos(80.54 * std::numbers::pi / 180.0);  // horizontal part of the axis
    int seen = 0;
    for (std::size_t k = 1; k + 6 < l.size(); ++k) {
        const std::vector<double> h = numbers(l[k]);
        // a pile's records: its number, 4 plot increments, 0; its length
        if (h.size() != 3 || h[1] != 4.0 || h[2] != 0.0 || numbers(l[k + 1]) != std::vector<double>{18.0}) continue;
        const std::vector<double> head = numbers(l[k + 2]), axis = numbers(l[k + 3]);
        ASSERT_EQ(head.size(), 3u);
        ASSERT_EQ(axis.size(), 3u);
        SCOPED_TRACE("pile " + std::to_string(static_cast<int>(h[0])));
        ++seen;
        if (head[1] != 0.0 && head[2] != 0.0) {  // a corner: its tip away from the centre in Y and in Z
            EXPECT_NEAR(axis[1], head[1] / std::hypot(head[1], head[2]) * lean, 1e-6);
            EXPECT_NEAR(axis[2], head[2] / std::hypot(head[1], head[2]) * lean, 1e-6);
        } else {
            EXPECT_NEAR(axis[0], 1.0, 1e-12);
            EXPECT_NEAR(std::hypot(axis[1], axis[2]), 0.0, 1e-12);
        }
    }
    EXPECT_EQ(seen, 9);
}

/// Case 2's table L of a results file: the load at the origin and the
/// cap's displacements.
std::string case2_table_l(const std::string& results) {
    const std::size_t c = results.find("LOAD CASE :     2\n");
    const std::size_t a = c == std::string::npos ? c : results.find("EQUIVALENT CONCENTRATED LOAD AT ORIGIN", c);
    const std::size_t b = a == std::string::npos ? a : results.find("NUMBER OF ITERATIONS", a);
    return b == std::string::npos ? std::string() : results.substr(a, b - a);
}

/// The shipped wharf bent with the control record given.
std::string wharf_bent(const std::string& controls) {
    const std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/wharf_bent_2d_english.inp");
    return test::line_edited(t, "1 2 0 0 0 0 0 1 0 0 1 0", controls);
}

TEST(ShippedExamples, PlaneRowTakesTheAxialPartOfAGlobalLoadOnEveryPile) {
    // The wharf bent's case 2 with only a global distributed load on the
    // battered rear row of 4 piles, its axial part at the pile heads, and
    // the same row given as four one-pile groups: the plane model's row
    // stands for its 4 piles in the axial part as in the lateral one. No
    // group reduction, which tells a row of 4 from 4 piles on one spot.
    using test::line_edited;
    using test::swapped;
    std::string t = wharf_bent("1 2 0 0 0 0 0 0 0 0 1 0 0 0 1 1 0 0 0 1 0 0 1 0");
    t = line_edited(t, "4 0 0 0 0 0 0 1", "4 0 0 0 0 0 1 0");
    // case 2's loads: no concentrated load, one global entry on the rear row,
    // no stiffness levels, no point of definition
    const std::size_t a = t.find("1\n0.0 1.5E5 -3.6E7"), b = t.find('\n', t.find("\n2.0 -12.5 0.0", a) + 1);
    ASSERT_NE(b, std::string::npos);
    t.replace(a, b + 1 - a, "0\n1\n1 1 3 3 1 1 1.0 0 0.0\n0\n");
    // the row as four one-pile groups
    std::string u = swapped(swapped(t, "1 1 3 3 1 1", "1 1 3 6 1 1"), "* PILE GROUPS\n3", "* PILE GROUPS\n6");
    const std::size_t r = u.find("2 4 2 0 0 0 2");
    std::string ones;
    for (int k = 0; k < 4; ++k) ones += "2 1 2 0 0 0 2\n0.0 6.0 1.0 1.0 1.0\n0.0 10.0 14.0 5.0\n";
    u.replace(r, u.find("* PILE PROPERTIES") - r, ones);
    test::RunDir row_dir("row"), ones_dir("ones");
    row_dir.run(t);
    ones_dir.run(u);
    ASSERT_NE(row_dir.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << row_dir.read(10);
    ASSERT_NE(ones_dir.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << ones_dir.read(10);
    const std::string row_l = case2_table_l(row_dir.read(7)), ones_l = case2_table_l(ones_dir.read(7));
    ASSERT_FALSE(row_l.empty());
    EXPECT_EQ(row_l, ones_l);
    // the load at the origin: 4 piles' axial shares, along the battered axes:
    // the set's 6,600 lb on each pile, 4 x 6,600 sin 14 deg = 6,386.7 lb
    // along the axes (6.19702 kips down, 1.54509 across)
    EXPECT_NE(row_l.find("6.19702           1.54509          -743.643"), std::string::npos) << row_l;
}

/// Where a shipped example's case 1 takes a global distributed load with
/// its axial part at the pile heads (record d's switch 1): the last of the
/// case's concentrated-load lines, the entry (its factor at %), the sets to
/// add, and the case's record e.
struct GlobalLoad {
    const char* stem;
    const char* last_load;
    const char* entry;
    const char* sets;  // nullptr: the example's own serve
    const char* record_e;
};

/// The wharf's wave pressure on its battered rear row of 4 piles.
constexpr GlobalLoad kWharfRear{"wharf_bent_2d_english", "1.2E6 8.0E4", "1 1 3 3 1 1 % 0 0.0", nullptr,
                                "2 5 1.0 0 0.0 0.0 1 0 0 0 0"};
/// A pressure along Y on the pier's battered corner pile 1.
constexpr GlobalLoad kPierCorner{"bridge_pier_3d_si", "0.0 600.0 -1800.0", "1 1 1 0 0 1 % 0 0.0",
                                 "* SETS OF DISTRIBUTED LOAD\n1\n2\n0.0 40.0\n6.0 0.0\n",
                                 "2 10 1.0 0 0.0 0.0 1 0 1 0 0"};

/// The example with the global load in case 1 at the given factor, either
/// an ordinary case (no flags) or a pushover at the single factor 0.5 with
/// the given keep-constant flags.
std::string with_global_load(const GlobalLoad& g, const std::string& factor, const char* flags) {
    using test::line_edited;
    std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/" + g.stem + ".inp");
    t = line_edited(t, "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 1 0");  // case 1's record d
    // the four records after the concentrated loads: no distributed load,
    // no stiffness level, no pushover factor and its flags
    std::size_t at = t.find('\n', t.find(std::string("\n") + g.last_load) + 1) + 1, end = at;
    for (int k = 0; k < 4; ++k) end = t.find('\n', end) + 1;
    std::string entry = g.entry;
    entry.replace(entry.find('%'), 1, factor);
    t.replace(at, end - at,
              "1\n" + entry + "\n0\n" + (flags ? std::string("1\n0.5\n") + flags : "0\n0 0 0 0 0 0 0 0") + "\n");
    if (g.sets) t = test::swapped(t, "* SETS OF DISTRIBUTED LOAD\n0\n", g.sets);
    if (flags) {  // a pushover of one factor
        const std::string e = g.record_e;
        t = line_edited(t, e, e.substr(0, e.size() - 3) + "1 1");
    }
    return t;
}

/// The load at the origin and the cap's displacements of load case 1 on
/// the per-node result file, to its nine digits.
std::pair<std::vector<double>, std::vector<double>> case1_origin(const std::string& nodes) {
    const std::size_t c = nodes.find("LOAD CASE :     1\n");
    const auto after = [&](const char* heading) {
        const std::size_t h = c == std::string::npos ? c : nodes.find(heading, c);
        if (h == std::string::npos) return std::vector<double>{};
        const std::size_t a = nodes.find('\n', h) + 1;
        return numbers(nodes.substr(a, nodes.find('\n', a) - a));
    };
    return {after("EQUIVALENT CONCENTRATED LOAD AT ORIGIN"), after("DISPLACEMENT OF PILE CAP AT ORIGIN")};
}

/// A pushover point at the factor 0.5 against the ordinary case of the
/// loads it carries: the concentrated loads its flags scale are halved,
/// and the distributed load is halved or whole as its flag says.
struct PushoverTwin {
    const char* what;
    const GlobalLoad* model;
    const char* flags;
    std::vector<std::pair<const char*, const char*>> halved;  // the ordinary case's loads
    const char* factor;                                       // the ordinary case's entry
};
void PrintTo(const PushoverTwin& c, std::ostream* os) { *os << c.what; }

class PushoverTwins : public ::testing::TestWithParam<PushoverTwin> {};

TEST_P(PushoverTwins, TheAxialPartOfAGlobalLoadFollowsTheDistributedLoadsFlag) {
    // The axial part of the global distributed load acts at the pile heads
    // and reaches the cap's origin with the concentrated loads, but it is
    // part of the distributed load: the pushover scales it or keeps it as
    // it does the distributed loads, whatever it does with the cap loads.
    const PushoverTwin& c = GetParam();
    std::string ordinary = with_global_load(*c.model, c.factor, nullptr);
    for (const auto& [from, to] : c.halved) ordinary = test::swapped(ordinary, from, to);
    test::RunDir push_dir("pushover"), ordinary_dir("ordinary");
    push_dir.run(with_global_load(*c.model, "1.0", c.flags));
    ordinary_dir.run(ordinary);
    ASSERT_NE(push_dir.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << push_dir.read(10);
    ASSERT_NE(ordinary_dir.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << ordinary_dir.read(10);
    const auto [push_load, push_disp] = case1_origin(push_dir.read(12));
    const auto [load, disp] = case1_origin(ordinary_dir.read(12));
    ASSERT_EQ(push_load.size(), load.size());
    ASSERT_EQ(push_disp.size(), disp.size());
    ASSERT_FALSE(load.empty());
    for (const auto& [p, o, what] :
         {std::tuple{&push_load, &load, "load"}, std::tuple{&push_disp, &disp, "displacement"}}) {
        double big = 0.0;
        for (double v : *o) big = std::max(big, std::fabs(v));
        for (std::size_t k = 0; k < o->size(); ++k)
            EXPECT_NEAR((*p)[k], (*o)[k], 1e-6 * std::fabs((*o)[k]) + 1e-9 * big) << what << " " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedExamples, PushoverTwins,
    ::testing::Values(
        PushoverTwin{"distributed loads kept, plane", &kWharfRear, "0 0 0 0 0 0 1 0",
                     {{"1.2E6 8.0E4", "6.0E5 4.0E4"}}, "1.0"},
        PushoverTwin{"X kept, plane", &kWharfRear, "1 0 0 0 0 0 0 0", {{"1.2E6 8.0E4", "1.2E6 4.0E4"}}, "0.5"},
        PushoverTwin{"distributed loads kept, space", &kPierCorner, "0 0 0 0 0 0 1 0",
                     {{"\n9000.0 0.0", "\n4500.0 0.0"}, {"0.0 600.0 -1800.0", "0.0 300.0 -900.0"}}, "1.0"},
        PushoverTwin{"X kept, space", &kPierCorner, "1 0 0 0 0 0 0 0",
                     {{"0.0 600.0 -1800.0", "0.0 300.0 -900.0"}}, "0.5"}),
    test::named_by(&PushoverTwin::what));

/// The embedded-cap example's six 24 in pipes on a nonlinear steel pipe
/// section (type 7), bending by its curves (control item 9): the first
/// family gives the curves (axial load in lb, then the curve's records),
/// in the order given, about both axes.
std::string pipes_on_curves(const std::vector<std::pair<std::string, std::string>>& curves) {
    std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/embedded_cap_3d_english.inp");
    t = test::line_edited(t, "1 3 1 0 0 0 0 0 0 0 0 0", "1 3 1 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0");
    // every node carries its pile's head force (the variation of the axial
    // load off), so that each pile reads its curves at one force
    const std::string varied = "\n2 10 1.0 0 0.0 0.0 1 ", held = "\n2 10 1.0 0 0.0 0.0 0 ";
    int cases = 0;
    for (std::size_t at = t.find(varied); at != std::string::npos; at = t.find(varied, at + 1), ++cases)
        t.replace(at, varied.size(), held);
    EXPECT_EQ(cases, 2);
    const std::size_t a = t.find("1 0 1 0 "), b = t.find("* SOIL LAYERS");  // the elastic pipe
    EXPECT_LT(a, b);
    t.replace(a, b - a,
              "1 0 0 1\n'PIPE 24 X 0.50, NONLINEAR'\n"
              "24.0 36.91 2549.4 2549.4 5.864E10 1.381E7 5.537E5 29.0E6 75.40\n"
              "7 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 24.0\n"
              "0.5 0.0 0.0 0.0 29.0E6 36000.0 0 0 0 0\n'NONE'\n"
              "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0 0\n0 0 0 0 0 0 0.0 0.0 0.0 0.0\n"
              "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0\n0 0 0 0.0 0.0\n"
              "0 0 0 0 0 0 0 0 0.0 0.0 0.0 0 0.0 0.0 0.0 0\n");
    std::string axis = "1 " + std::to_string(curves.size()) + "\n";
    for (const auto& [load, points] : curves) axis += load + "\n0.0\n" + points;
    return test::swapped(t, "* NONLINEAR SECTION CURVES, FIRST FAMILY\n0\n",
                         "* NONLINEAR SECTION CURVES, FIRST FAMILY\n1\n" + axis + axis);
}

TEST(ShippedExamples, ASectionsCurvesApplyToTheAxialLoadsTheyAreGivenFor) {
    // A soft curve at axial load 0 and a stiff one (ten times the
    // rigidity) at -200 kips, under piles that are all in compression:
    // listed in rising order of load, the piles of case 1 bend as on the
    // soft curve alone, to the last digit; listed the other way, the family
    // is refused by name (it gave every pile the stiff curve). Case 2 is
    // left out: the cap's tangent there evaluates a pile at a few lb of
    // tension, between the two curves, which shows in the last digits of
    // values that are zero (in case 1 too, where the head's axial force
    // acts all along the pile).
    const std::string soft = "0 3\n0.0 0.0\n7.391E6 1.0E-4\n7.391E7 1.0E-3\n";
    const std::string stiff = "0 3\n0.0 0.0\n7.391E7 1.0E-4\n7.391E8 1.0E-3\n";
    test::RunDir alone("alone"), rising("rising"), falling("falling");
    alone.run(pipes_on_curves({{"0.0", soft}}));
    rising.run(pipes_on_curves({{"-2.0E5", stiff}, {"0.0", soft}}));
    falling.run(pipes_on_curves({{"0.0", soft}, {"-2.0E5", stiff}}));
    ASSERT_NE(alone.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << alone.read(10);
    ASSERT_NE(rising.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << rising.read(10);
    const auto analysed = [](const std::string& text) {
        const std::size_t a = std::min(text.find("LOAD CASE :     1"), text.size());
        return text.substr(a, text.find("LOAD CASE :     2", a) - a);
    };
    EXPECT_FALSE(analysed(alone.read(12)).empty());
    // word for word, and number for number to the last digit of every value
    // that is not zero but for the noise of its arithmetic (below 1E-12)
    const auto same = [](const std::string& a, const std::string& b) {
        std::istringstream x(a), y(b);
        std::string u, v;
        while (x >> u) {
            if (!(y >> v)) return false;
            if (u == v) continue;
            char* eu = nullptr;
            char* ev = nullptr;
            const double du = std::strtod(u.c_str(), &eu), dv = std::strtod(v.c_str(), &ev);
            if (*eu != '\0' || *ev != '\0' || std::fabs(du - dv) > 1e-12) return false;
        }
        return !(y >> v);
    };
    EXPECT_TRUE(same(analysed(rising.read(7)), analysed(alone.read(7))));
    EXPECT_TRUE(same(analysed(rising.read(12)), analysed(alone.read(12))));
    const std::string log = falling.read(10);
    EXPECT_NE(log.find("ERROR IN INPUT DATA REFERENCES"), std::string::npos) << log;
    EXPECT_NE(log.find("NONLINEAR SECTION CURVES, CROSS SECTION     1: AXIAL LOAD, CURVES ABOUT Z =  -200.00    , "
                       "BELOW THAT OF THE CURVE BEFORE IT (CURVE 2): THE AXIAL LOADS MUST ASCEND"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("ANALYSIS COMPLETED"), std::string::npos);
}

std::string rstrip(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

/// Half a unit of the last printed digit of a number written as `t`.
double half_unit(const std::string& t) {
    const std::size_t e = t.find_first_of("Ee");
    const std::string mant = t.substr(0, e);
    const std::size_t dot = mant.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mant.size() - dot - 1);
    const int exp = e == std::string::npos ? 0 : std::stoi(t.substr(e + 1));
    return 0.5 * std::pow(10.0, exp - decimals);
}

TEST(FirstModel, RunsAsWrittenAndPrintsWhatItQuotes) {
    // docs/FIRST_MODEL.md builds its input file from its blocks tagged
    // "input", quotes report lines in blocks tagged "output" and works sums
    // in blocks tagged "check" ("a × b + c - d = e"): the run completes,
    // every quoted line is a line of its reports, every number of a sum is
    // printed by the run or written in the input, and every sum holds to
    // the last digit written.
    const auto blocks = fenced(test::slurp(std::string(TOLVE_SOURCE_DIR) + "/docs/FIRST_MODEL.md"));
    std::string input;
    for (const auto& [tag, lines] : blocks)
        if (tag == "input")
            for (const std::string& l : lines) input += l + "\n";
    ASSERT_FALSE(input.empty());
    test::RunDir dir("first");
    EXPECT_EQ(dir.run(input), 0);
    ASSERT_NE(dir.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << dir.read(10);

    std::vector<std::string> printed;  // the lines of the results, summary and completion files
    std::string words = " " + input + " ";
    for (int r : {7, 8, 11}) {
        std::istringstream in(dir.read(r));
        for (std::string l; std::getline(in, l);) printed.push_back(rstrip(l));
        words += dir.read(r) + " ";
    }
    for (char& c : words)
        if (c == '\n' || c == '\r' || c == ',') c = ' ';
    auto written = [&](const std::string& number) {
        return words.find(" " + number + " ") != std::string::npos ||
               words.find(" -" + number + " ") != std::string::npos;
    };
    int sums = 0, quotes = 0;
    for (const auto& [tag, lines] : blocks) {
        if (tag == "output") {
            for (const std::string& l : lines) {
                ++quotes;
                EXPECT_NE(std::find(printed.begin(), printed.end(), rstrip(l)), printed.end())
                    << "not printed: " << l;
            }
        } else if (tag == "check") {
            for (const std::string& l : lines) {
                SCOPED_TRACE(l);
                ++sums;
                const std::size_t eq = l.find(" = ");
                ASSERT_NE(eq, std::string::npos);
                std::istringstream in(l.substr(0, eq));
                double total = 0.0, term = 1.0, sign = 1.0;
                for (std::string t; in >> t;) {
                    if (t == "+" || t == "-") {
                        total += sign * term;
                        sign = t == "+" ? 1.0 : -1.0;
                        term = 1.0;
                    } else if (t != "×") {
                        EXPECT_TRUE(written(t)) << t << " is neither printed nor in the input";
                        term *= std::stod(t);
                    }
                }
                total += sign * term;
                const std::string rhs = l.substr(eq + 3);
                EXPECT_NEAR(total, std::stod(rhs), half_unit(rhs) * (1.0 + 1e-9));
            }
        }
    }
    EXPECT_GT(quotes, 0);
    EXPECT_GT(sums, 0);

    // what the page says the two reports hold: first.out has table L and
    // table M pile group by pile group, but no extremes along the piles and
    // no minimum and maximum over the groups, which first.sum has
    std::string page = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/docs/FIRST_MODEL.md");
    for (char& c : page)
        if (c == '\n') c = ' ';
    EXPECT_NE(page.find("It has no table of extremes along the piles, and no minimum and maximum over the groups"),
              std::string::npos);
    const std::string out = dir.read(7), sum = dir.read(8);
    EXPECT_NE(out.find("* TABLE L *"), std::string::npos);
    EXPECT_NE(out.find("       * PILE GROUP *     1\n"), std::string::npos);
    EXPECT_NE(out.find("       * PILE GROUP *     2\n"), std::string::npos);
    for (const char* only : {"* MINIMUM VALUES AND LOCATIONS *", "* MAXIMUM VALUES AND LOCATIONS *", "  MINIMUM  "}) {
        EXPECT_EQ(out.find(only), std::string::npos) << only;
        EXPECT_NE(sum.find(only), std::string::npos) << only;
    }
}

TEST(FirstModel, OneRowOfMomentFreeHeadsPointsToTheHeadConnection) {
    // The first model on one row of moment-free heads: nothing resists the
    // cap's rotation. The runtime file's warning says where the documents
    // explain it; the results report keeps its warning alone.
    std::string input;
    for (const auto& [tag, lines] : fenced(test::slurp(std::string(TOLVE_SOURCE_DIR) + "/docs/FIRST_MODEL.md")))
        if (tag == "input")
            for (const std::string& l : lines) input += l + "\n";
    const std::size_t a = input.find("* PILE GROUPS\n"), b = input.find("* PILE PROPERTIES\n");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    input.replace(a, b - a, "* PILE GROUPS\n1\n1 3 1 0 0 0 1\n0.0 1.8 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n");
    test::RunDir dir("singular");
    dir.run(input);
    const std::string pointer =
        "     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n"
        "                    NO PILE RESISTS A MOVEMENT OF THE CAP: SEE docs/INPUT.md, THE HEAD CONNECTION AND "
        "THE CAP\n";
    EXPECT_NE(dir.read(10).find(pointer), std::string::npos) << dir.read(10);
    EXPECT_NE(dir.read(11).find("    7 SINGULAR STIFFNESS MATRIX"), std::string::npos);
    EXPECT_NE(dir.read(7).find("DETERMINANT OF STIFFNESS MATRIX IS ZERO"), std::string::npos);
    EXPECT_EQ(dir.read(7).find("NO PILE RESISTS"), std::string::npos);
}

TEST(EndToEnd, PlotFileHoldsTheInputPyCurvesAGroupTakes) {
    // The wharf bent with its front row on an input p-y set of two equal
    // curves: every node of its plot records carries that curve, times the
    // row's P-FACTOR of the last analysis and the pile length the node
    // stands for (the whole increment, half at the head and the tip), from
    // the head down, as the analysis takes the curve; not the layers' curves.
    using test::swapped;
    std::string t = wharf_bent("1 2 0 0 1 0 0 1 0 0 1 0 0 0 1 1 0 0 0 1 0 0 1 0");
    t = swapped(t, "2 4 1 0 0 0 1 ", "2 4 1 1 0 0 1 ");
    const double cy[4] = {0.0, 0.1, 1.0, 10.0}, cp[4] = {0.0, 1000.0, 2000.0, 3000.0};
    std::string set = "* INPUT P-Y CURVES\n1\n1 2\n";
    for (const char* x : {"0.0", "100.0"}) {
        set += std::string(x) + "\n4\n";
        for (int k = 0; k < 4; ++k) set += std::to_string(cp[k]) + " " + std::to_string(cy[k]) + "\n";
    }
    t = swapped(t, "* GENERATED LOAD-SETTLEMENT CURVES", set + "* GENERATED LOAD-SETTLEMENT CURVES");
    test::RunDir dir("userplot");
    dir.run(t);
    ASSERT_NE(dir.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << dir.read(10);
    // the row's P-FACTOR in the last analysis (the combination)
    const std::string out = dir.read(7);
    const std::size_t f = out.rfind("GROUP NO     P-FACTOR");
    ASSERT_NE(f, std::string::npos);
    std::istringstream fin(out.substr(f));
    std::string line;
    std::getline(fin, line);
    std::getline(fin, line);
    std::getline(fin, line);
    const std::vector<double> g1 = numbers(line);
    ASSERT_EQ(g1.size(), 3u);
    const double pf = g1[1];
    // pile 1's p-y records: 11 nodes, 10 increments of 8 ft
    std::istringstream in(dir.read(24));
    while (std::getline(in, line) && numbers(line) != std::vector<double>{1, 11, 1}) {
    }
    ASSERT_TRUE(in);
    auto p_of = [&](double y) {
        for (int j = 1; j < 4; ++j)
            if (y <= cy[j]) return cp[j - 1] + (y - cy[j - 1]) * (cp[j] - cp[j - 1]) / (cy[j] - cy[j - 1]);
        return cp[3];
    };
    const double ys[4] = {0.1, 0.5, 1.0, 2.0};  // the file's deflection list
    for (int i = 1; i <= 11; ++i) {
        std::getline(in, line);
        EXPECT_EQ(numbers(line), (std::vector<double>{double(i), 96.0 * (i - 1)}));
        std::getline(in, line);
        EXPECT_EQ(numbers(line), (std::vector<double>{1, 7, 5})) << "node " << i;
        const double len = i == 1 || i == 11 ? 48.0 : 96.0;
        double ratio = 0;
        for (int k = 1; k <= 7; ++k) {
            std::getline(in, line);
            const std::vector<double> v = numbers(line);
            ASSERT_EQ(v.size(), 3u) << line;
            const double y = ys[k <= 3 ? 4 - k : k - 4], sign = k <= 3 ? -1.0 : 1.0;
            EXPECT_EQ(v[1], sign * y) << "node " << i;
            const double want = pf * len * p_of(y);
            EXPECT_NEAR(sign * v[2], want, 1e-4 * want) << "node " << i << ": " << line;
            // the input curve's shape, to the file's eight digits
            if (k == 1) ratio = sign * v[2] / p_of(y);
            EXPECT_NEAR(sign * v[2] / p_of(y), ratio, 2e-7 * ratio) << "node " << i;
        }
    }
}

}  // namespace
}  // namespace tolve
