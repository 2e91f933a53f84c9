// Whole runs with the cap embedded in the soil and its passive resistance
// modelled by the cap's own member on soil springs: the member is evaluated
// with its own pile property (the row after the input's), in the plane and
// in space.  With the cap's rotations held at a point of definition the
// member translates as a whole, so on an elastic subgrade of modulus k its
// resistance is k b T y (b the cap width, T its thickness), whatever the
// number of increments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_names.h"
#include "support/edit.h"
#include "support/rundir.h"
#include "support/scan.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::numbers;

using test::numbers_after;

/// One vertical pile under a cap 2 thick, all in an elastic subgrade whose
/// top lies above the cap; a lateral load H with the rotations held.
struct EmbeddedCap {
    int idim = 2;
    int capinc = 4;
    // 2D English (lb, in; lengths of the file in ft); 3D SI (kN, m)
    double H() const { return idim == 2 ? 1.0e5 : 500.0; }
    double k() const { return idim == 2 ? 1000.0 / 24.0 : 1.0e4 / 0.6; }
    double T() const { return idim == 2 ? 24.0 : 2.0; }
    /// the cap width the member takes: the width in the plane, the plan
    /// diagonal in space
    double b() const { return idim == 2 ? 120.0 : std::sqrt(200.0); }

    std::string text() const {
        std::ostringstream o;
        o.precision(17);
        o << "EMBEDDED CAP\nCAP MEMBER ON SOIL SPRINGS\n* CONTROL DATA\n";
        o << (idim == 2 ? "1 2" : "2 3") << " 2 0 0 1 " << (idim == 3 ? 1 : 0)
          << " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
        o << "* PILE CAP\n10.0 10.0 2.0 0.0 0.0 0\n1 " << capinc << "\n";
        o << "* LOAD CASES\n1 0 0 0 0\n";
        o << "0 0 0 1 0 100 200\n1.0E-9 1.0E-12 1.0 0.01\nLATERAL, ROTATIONS HELD\n";
        o << "0 0 0 0 0 0 0 1\n2 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n";
        o << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
        o << "0\n0\n0\n";
        if (idim == 2)
            o << "1 1 0 1 1 1\n0.0 0.0 0.0 " << H() << " 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n";
        else
            o << "1 1 0 1 0 0\n0.0 0.0 0.0 " << H() << " 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n";
        o << "0\n0 0 0 0 0 0 0 0\n0\n";
        o << "* LOAD COMBINATIONS\n0 0 0 0 0\n* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n";
        o << "* PILE GROUPS\n1\n";
        if (idim == 2)
            o << "2 1 1 0 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 0.0 0.0 -3.0\n";
        else
            o << "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 -3.0\n";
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
        o << "* SOIL LAYERS\n1\n1 12\n-3.0 150.0\n2 9\n";
        for (int r = 0; r < 2; ++r)
            o << (idim == 2 ? 50.0 : 8.0) << " 0.0 0.0 " << k() << " 0.0 0.0 0.0 0.0 0.0\n";
        o << "* GENERATED LOAD-SETTLEMENT CURVES\n0\n";
        if (idim == 3) o << "* GENERATED TORQUE-ROTATION CURVES\n0\n";
        o << "* USER AXIAL CURVES\n1\n1 3\n-2.0E6 -1.0\n0.0 0.0\n2.0E6 1.0\n";
        if (idim == 3) o << "* USER TORQUE-ROTATION CURVES\n1\n1 3\n-1.0E6 -1.0\n0.0 0.0\n1.0E6 1.0\n";
        o << "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR FIRST\n0\n* NONLINEAR SECOND\n0\n";
        return o.str();
    }

    int run(test::RunDir& dir) const { return dir.run(text()); }
};

class EmbeddedCapRun : public ::testing::TestWithParam<int> {};

TEST_P(EmbeddedCapRun, MemberResistsAsItsOwnPileProperty) {
    for (int capinc : {1, 4, 9}) {
        SCOPED_TRACE("increments " + std::to_string(capinc));
        EmbeddedCap m;
        m.idim = GetParam();
        m.capinc = capinc;
        test::RunDir dir("capmember");
        ASSERT_EQ(m.run(dir), 0) << dir.read(10);
        EXPECT_NE(dir.read(11).find("1 ANALYSIS COMPLETED"), std::string::npos) << dir.read(11);
        const std::string node = dir.read(12);
        const std::vector<double> u = numbers_after(node, "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
        const std::vector<double> pas = numbers_after(node, "* PASSIVE RESISTANCE IN PILE CAP *");
        ASSERT_GE(u.size(), 2u);
        ASSERT_GE(pas.size(), 2u);
        const double y = u[1];
        ASSERT_GT(y, 0.0);
        const double R = m.k() * m.b() * m.T() * y;
        EXPECT_NEAR(pas[0], R, 1e-4 * R);
        // the member carries part of the load, never more than all of it
        EXPECT_LT(pas[0], m.H());
        if (m.idim == 3) {
            EXPECT_NEAR(pas[1], 0.0, 1e-9 * R);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlaneAndSpace, EmbeddedCapRun, ::testing::Values(2, 3), test::plane_or_space);

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

/// The forces at the pile tops in global axes, one row of six per pile, in
/// the order of table M.
std::vector<std::vector<double>> pile_top_forces(const std::string& out) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(out);
    std::string line;
    bool global = false;
    while (std::getline(in, line)) {
        if (line.find("THE GLOBAL STRUCTURAL COORDINATE SYSTEM") != std::string::npos) global = true;
        if (global && line.find("FOR. X,KIP") != std::string::npos && std::getline(in, line)) {
            rows.push_back(numbers(line));
            global = false;
        }
    }
    return rows;
}

/// Replaces the first `from` of `t` by `to`; a `from` not found fails the test.
void replace_once(std::string& t, const std::string& from, const std::string& to) {
    const std::size_t p = t.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) t.replace(p, from.size(), to);
}

/// Skips load case `n` (1 or 2) of an embedded-cap example, whose two cases
/// have the same record e: the n-th of them takes a skip flag of 1.
void skip_case(std::string& t, int n) {
    const std::string e = "2 10 1.0 0 0.0 0.0 1 0 0 0 0";
    std::size_t p = t.find(e);
    if (n == 2 && p != std::string::npos) p = t.find(e, p + 1);
    ASSERT_NE(p, std::string::npos) << "record e of case " << n;
    t.replace(p, e.size(), "2 10 1.0 0 0.0 0.0 1 1 0 0 0");
}

/// What carries a load case's load in its report `out`: the global forces
/// X, Y, Z summed over the pile tops of table M (six piles), and the cap's
/// own resistance along Y and Z.
struct Carried {
    double piles[3] = {};
    double cap[2] = {};
};
void carried(const std::string& out, Carried& c) {
    const std::vector<std::vector<double>> piles = pile_top_forces(out);
    const std::vector<double> pas =
        numbers_after(out, "             HOR. LOAD Y,KIP    HOR. LOAD Z,KIP      POSITION, FT      EQ. DIAM, FT");
    ASSERT_EQ(piles.size(), 6u) << out;
    ASSERT_EQ(pas.size(), 4u) << out;
    for (const std::vector<double>& f : piles) {
        ASSERT_EQ(f.size(), 6u);
        for (int i = 0; i < 3; ++i) c.piles[i] += f[i];
    }
    c.cap[0] = pas[0];
    c.cap[1] = pas[1];
}

// The embedded-cap examples (the cap's passive resistance, or its member on
// soil springs, in stiff clay whose p-y curves grow as the quarter power of
// the deflection) under their vertical load alone: in a flexibility
// estimation (the vertical point at the whole load, the other points
// skipped, then the whole load) and in an analysis under the total load.
// Nothing pushes the cap sideways, so it must not move sideways nor turn;
// the iterations once ran away from that state, sideways and in rotation,
// and ended with part of the load.  The vertical point loads what the total
// load does, so both find the same settlement; and the piles carry the
// load: their top forces add up to it, sideways with the cap's own
// resistance.
TEST(EmbeddedCapCentred, AVerticalLoadAloneCompletesWithoutSidewaysMovement) {
    struct Row {
        const char* what;
        bool flexibility;
        std::string cmp;  // the completion lines of load case 1
    } rows[] = {
        {"flexibility estimation", true,
         "LOAD CASE :     1\n      DOF :     1 POINT :     1\n    1 ANALYSIS COMPLETED\n"},
        {"total load", false, "LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n"},
    };
    for (const char* stem : {"embedded_cap_3d_english", "embedded_cap_springs_3d_english"}) {
        const std::string ex = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/" + stem + ".inp");
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(stem) + ", " + r.what);
            std::string t = ex;
            replace_once(t, "0.0 2.4E5 0.0 0.0 0.0 0.0 -10.0 0.0 0.0", "0.0 0.0 0.0 0.0 0.0 0.0 -10.0 0.0 0.0");
            replace_once(t, "-10.0 0.0 0.0            ! impact along Y (lb) 10 ft above the cap base\n0\n0\n",
                    std::string("-10.0 0.0 0.0\n0\n") + (r.flexibility ? "1\n1.0\n" : "0\n"));
            if (r.flexibility)
                replace_once(t,
                        "0 0 0 0 0 0 0 0                                    ! load type DL, total load, no point of definition",
                        "0 1 1 0 0 0 0 0");
            skip_case(t, 2);
            test::RunDir dir("centredcap");
            EXPECT_EQ(dir.run(t), 0);
            const std::string cmp = dir.read(11), out = dir.read(7), run = dir.read(10);
            const std::size_t a = cmp.find("LOAD CASE :     1");
            ASSERT_NE(a, std::string::npos) << cmp;
            EXPECT_EQ(cmp.substr(a, r.cmp.size()), r.cmp) << cmp;
            EXPECT_EQ(test::count_of(cmp, "    1 ANALYSIS COMPLETED"), r.flexibility ? 2 : 1) << cmp;
            EXPECT_EQ(run.find("DETERMINANT"), std::string::npos);
            EXPECT_EQ(run.find("DOES NOT CONVERGE"), std::string::npos);
            // the cap of the whole load: down, not sideways, not turned
            const std::vector<double> d = numbers_after(out, "            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN");
            const std::vector<double> q = numbers_after(out, "          ANGLE ROT. X,RAD    ANGLE ROT. Y,RAD    ANGLE ROT. Z,RAD");
            ASSERT_EQ(d.size(), 3u) << out;
            ASSERT_EQ(q.size(), 3u) << out;
            EXPECT_GT(d[0], 0.01);
            for (double v : {d[1], d[2]}) EXPECT_LT(std::fabs(v), 1e-6 * d[0]);
            for (double v : q) EXPECT_LT(std::fabs(v), 1e-8);
            if (r.flexibility) {
                // the vertical point's settlement: under its heading, the
                // level and its force (1200 kips), then the displacements
                const std::size_t h = out.find(
                    "               DISP X,IN      DISP Y,IN      DISP Z,IN      ROT X,RAD      ROT Y,RAD      ROT Z,RAD\n");
                ASSERT_NE(h, std::string::npos) << out;
                std::istringstream in(out.substr(h));
                std::string head, force, disp;
                std::getline(in, head);
                std::getline(in, force);
                std::getline(in, disp);
                const std::vector<double> n = numbers(force), f = numbers(disp);
                ASSERT_EQ(n.size(), 2u) << force;
                EXPECT_NEAR(n[1], 1200.0, 0.01);
                ASSERT_EQ(f.size(), 6u) << disp;
                EXPECT_NEAR(f[0], d[0], 1e-4 * d[0]);
                for (int i = 1; i < 6; ++i) EXPECT_LT(std::fabs(f[i]), 1e-6 * d[0]) << i;
            }
            // the pile tops carry the 1200 kips; sideways they and the cap's
            // own resistance hold each other
            Carried c;
            ASSERT_NO_FATAL_FAILURE(carried(out, c));
            const double tol = 1e-4 * 1200.0;
            EXPECT_NEAR(c.piles[0], 1200.0, tol);
            EXPECT_NEAR(std::fabs(c.piles[1]), c.cap[0], tol);
            EXPECT_NEAR(std::fabs(c.piles[2]), c.cap[1], tol);
        }
    }
}

/// The numbers on the line after the last line that holds `head`.
std::vector<double> after_last(const std::string& text, const std::string& head) {
    const std::size_t h = text.rfind(head);
    if (h == std::string::npos) return {};
    const std::size_t a = text.find('\n', h);
    if (a == std::string::npos) return {};
    const std::size_t b = text.find('\n', a + 1);
    return numbers(text.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
}

// The embedded-cap examples' first case (1200 kips down and a 240 kip impact
// along Y 10 ft above the cap's base) in a flexibility estimation at one
// load level, where a point's displacements are a few millionths of an inch
// to a few hundredths: the vertical, the Y and the moment points, then the
// whole load.  The Y point once cycled about its equilibrium with
// increments the size of the piles' own deflection tolerance and ended with
// part of its load.  The second case is the Y point's load as an ordinary
// analysis: the same cap displacements, and the pile tops with the cap's
// own resistance carry its load.
TEST(EmbeddedCapFlexibility, EveryPointCompletesAndTheLoadOfOnePointBalances) {
    struct Row {
        const char* stem;
        const char* level;
        double fy;  // the Y point's load, kips
    } rows[] = {
        {"embedded_cap_3d_english", "0.90309", 0.90309 * 240.0},  // 0.02 in sideways
        {"embedded_cap_springs_3d_english", "0.1", 24.0},           // 0.00005 in sideways
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.stem) + ", level " + r.level);
        std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/" + r.stem + ".inp");
        replace_once(t, "0 0 0 0 0 0 0 0                                    ! load type DL, total load, no point of definition",
                "0 1 1 0 0 0 0 0");
        replace_once(t, "-10.0 0.0 0.0            ! impact along Y (lb) 10 ft above the cap base\n0\n0\n",
                std::string("-10.0 0.0 0.0\n0\n1\n") + r.level + "\n");
        std::ostringstream fy;
        fy.precision(17);
        fy << "0.0 " << r.fy * 1000.0 << " 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
        replace_once(t, "1.2E6 0.0 0.0 1.2E5 0.0 6.0E6 0.0 0.0 0.0", fy.str());
        test::RunDir dir("flexcap");
        EXPECT_EQ(dir.run(t), 0);
        const std::string cmp = dir.read(11), out = dir.read(7), run = dir.read(10), node = dir.read(12);
        // the points of Y, Z-moment and the vertical, case 1's whole load, case 2
        EXPECT_EQ(test::count_of(cmp, "    1 ANALYSIS COMPLETED"), 5) << cmp;
        EXPECT_EQ(cmp.find("SOLUTION AT"), std::string::npos) << cmp;
        EXPECT_EQ(run.find("DOES NOT CONVERGE"), std::string::npos);
        // the Y point (level, force in lb, its own component, the six
        // displacements) and case 2 under its load
        const std::vector<double> p = numbers_after(node, "     CAP FLEX., 2, FORCE Y");
        const std::vector<double> u = after_last(node, "* DISPLACEMENT OF PILE CAP AT ORIGIN *");
        ASSERT_EQ(p.size(), 9u) << node;
        ASSERT_EQ(u.size(), 6u) << node;
        EXPECT_NEAR(p[1], r.fy * 1000.0, 1e-6 * r.fy * 1000.0);
        EXPECT_GT(p[4], 0.0);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(p[3 + i], u[i], 1e-6 * p[4]) << i;
        // case 2: the pile tops and the cap carry the Y load, nothing down
        const std::string c2 = out.substr(out.find("     LOAD CASE :     2"));
        Carried c;
        ASSERT_NO_FATAL_FAILURE(carried(c2, c));
        EXPECT_GT(c.cap[0], 0.0);
        EXPECT_NEAR(c.piles[1] + c.cap[0], r.fy, 1e-3 * r.fy);
        EXPECT_NEAR(c.piles[0], 0.0, 1e-3 * r.fy);
        EXPECT_NEAR(c.piles[2] + c.cap[1], 0.0, 1e-3 * r.fy);
    }
}

/// The plane model of the test below: a row of three 24 in. pipe piles
/// under a cap 4 ft thick whose member on soil springs (10 increments) is
/// embedded 3 ft in stiff clay; load case 1 is a flexibility estimation at
/// a tenth of 1200 kips down and 240 kips sideways 10 ft above the cap's
/// base.
std::string plane_member_springs_model() {
    return
        "EMBEDDED CAP\n"
        "CAP MEMBER ON SOIL SPRINGS\n"
        "* CONTROL DATA\n"
        "1 2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "* PILE CAP\n"
        "18.0 12.0 4.0 0.0 0.0 0\n"
        "1 10\n"
        "* LOAD CASES\n"
        "1 0 0 0 0\n"
        "0 0 0 1 0 100 100\n"
        "1.0E-5 1.0E-5 0.5 0.05\n"
        "VERTICAL\n"
        "0 1 1 0 0 0 0 0\n"
        "2 10 1.0 0 0.0 0.0 1 0 0 0 0\n"
        "0\n"
        "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
        "1\n"
        "1.2E6 2.4E5 0.0 0.0 0.0 0.0 -10.0 0.0 0.0\n"
        "0\n"
        "1\n"
        "0.1\n"
        "0\n"
        "0 0 0 0 0 0 0 0\n"
        "0\n"
        "* LOAD COMBINATIONS\n"
        "0 0 0 0 0\n"
        "* SETS OF DISTRIBUTED LOAD\n"
        "0\n"
        "* SETS OF SOIL MOVEMENT\n"
        "0\n"
        "* PILE GROUPS\n"
        "1\n"
        "2 3 1 0 0 0 1\n"
        "0.0 0.0 1.0 1.0 1.0\n"
        "0.0 0.0 -6.0 -3.0\n"
        "* PILE PROPERTIES\n"
        "1\n"
        "1 1\n"
        "80 60.0 1\n"
        "0.0 60.0 1\n"
        "* CROSS SECTIONS\n"
        "1\n"
        "1 0 1 0\n"
        "'PIPE 24 X 0.50'\n"
        "24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.5\n"
        "11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 29.0E6 0.0 75.40 1 1.381E7 5.537E5 0\n"
        "12 0 0.5 1 0 0\n"
        "'NONE'\n"
        "* SOIL LAYERS\n"
        "2\n"
        "1 3\n"
        "-3.0 20.0\n"
        "2 9\n"
        "120.0 2000.0 0.0 500.0 0.0 0.005 0.0 1500.0 18000.0\n"
        "125.0 3000.0 0.0 500.0 0.0 0.004 0.0 2000.0 27000.0\n"
        "2 4\n"
        "20.0 80.0\n"
        "2 9\n"
        "60.0 0.0 34.0 90.0 0.0 0.0 0.0 800.0 80000.0\n"
        "62.0 0.0 36.0 90.0 0.0 0.0 0.0 1400.0 120000.0\n"
        "* GENERATED LOAD-SETTLEMENT CURVES\n"
        "1\n"
        "1\n"
        "* MOMENT-CURVATURE SETS\n"
        "0\n"
        "* NONLINEAR FIRST\n"
        "0\n"
        "* NONLINEAR SECOND\n"
        "0\n";
}

// The plane model: a row of three 24 in. pipe piles under a cap 4 ft thick
// whose member on soil springs (10 increments) is embedded 3 ft in stiff
// clay, in a flexibility estimation at a tenth of 1200 kips down and
// 240 kips sideways 10 ft above the cap's base.  The vertical and the
// sideways points once ended with no convergence on the piles and with a
// singular stiffness matrix.  Each point's force is its component of the
// load at the origin: 120 kips, 24 kips and the moment -24 kips x 120 in.
TEST(EmbeddedCapFlexibility, ThePlaneModelCompletesEveryPointOnItsMemberSprings) {
    const std::string model = plane_member_springs_model();
    test::RunDir dir("flexcap2d");
    EXPECT_EQ(dir.run(model), 0);
    const std::string cmp = dir.read(11), run = dir.read(10), node = dir.read(12);
    EXPECT_EQ(cmp.substr(cmp.find("LOAD CASE :     1")),
              "LOAD CASE :     1\n"
              "      DOF :     1 POINT :     1\n    1 ANALYSIS COMPLETED\n"
              "      DOF :     2 POINT :     1\n    1 ANALYSIS COMPLETED\n"
              "      DOF :     3 POINT :     1\n    1 ANALYSIS COMPLETED\n"
              "      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n")
        << cmp;
    EXPECT_EQ(run.find("DOES NOT CONVERGE"), std::string::npos);
    EXPECT_EQ(run.find("DETERMINANT"), std::string::npos);
    const struct {
        const char* head;
        double force;  // lb or lb-in
    } points[] = {
        {"     CAP FLEX., 1, FORCE X", 120000.0},
        {"     CAP FLEX., 2, FORCE Y", 24000.0},
        {"     CAP FLEX., 3, MOMENT Z", -24000.0 * 120.0},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.head);
        const std::vector<double> v = numbers_after(node, p.head);
        ASSERT_EQ(v.size(), 6u) << node;  // level, force, its component, the three displacements
        EXPECT_EQ(v[0], 1.0);
        EXPECT_NEAR(v[1], p.force, 1e-9 * std::fabs(p.force));
        for (double x : v) EXPECT_TRUE(std::isfinite(x));
    }
}

// The sideways point of that model as an analysis under the total load:
// 24 kips along Y at the origin, in two steps.  The displacement tests
// once accepted the whole load's step while the member's resistance held
// the iteration still (increments within the piles' own tolerance), and the
// run ended "ANALYSIS COMPLETED" with the three pile tops and the cap's
// resistance carrying 21.9 of the 24 kips.  Refused there, the step
// iterates on to the balance.  The same load along -Y is the mirror.
TEST(EmbeddedCapBalance, TheWholeLoadStepOfThePlaneMemberModelCarriesItsLoad) {
    const std::string top =
        "        DISP.X,IN   DISP.Y,IN     SLOPE     FOR.X,LBS   FOR.Y,LBS   BM,LBS-IN   STRESS,LBS/IN**2";
    for (double H : {24000.0, -24000.0}) {
        SCOPED_TRACE(H);
        std::string t = plane_member_springs_model();
        auto replace = [&t](const std::string& from, const std::string& to) {
            const std::size_t p = t.find(from);
            ASSERT_NE(p, std::string::npos) << from;
            t.replace(p, from.size(), to);
        };
        replace("0 1 1 0 0 0 0 0\n", "0 0 0 0 0 0 0 0\n");  // total load
        std::ostringstream load;
        load << "0.0 " << H << " 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n";
        replace("1.2E6 2.4E5 0.0 0.0 0.0 0.0 -10.0 0.0 0.0\n0\n1\n0.1\n", load.str());
        test::RunDir dir("balance2d");
        EXPECT_EQ(dir.run(t), 0);
        const std::string cmp = dir.read(11), out = dir.read(7);
        EXPECT_NE(cmp.find("    1 ANALYSIS COMPLETED"), std::string::npos) << cmp;
        // the one group's pile top (three piles in the row) and the cap's
        // resistance, printed to five or six digits
        std::vector<double> pile;
        {
            std::istringstream in(out);
            std::string line;
            while (std::getline(in, line))
                if (line == top && std::getline(in, line) && std::getline(in, line)) {
                    pile = numbers(line);
                    break;
                }
        }
        const std::vector<double> cap =
            numbers_after(out, "              HORI. LOAD,LBS      POSITION, FT      EQ. DIAM, FT");
        ASSERT_EQ(pile.size(), 7u) << out;
        ASSERT_EQ(cap.size(), 3u) << out;
        const double sign = H < 0 ? -1.0 : 1.0;
        EXPECT_NEAR(3.0 * pile[4] + sign * cap[0], H, 1e-3 * std::fabs(H));
        EXPECT_NEAR(3.0 * pile[3], 0.0, 1e-3 * std::fabs(H));
    }
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

std::string example(const std::string& stem) {
    return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/" + stem + ".inp");
}

/// `t` with every `from` replaced by `to` (at least one).
void replace_all(std::string& t, const std::string& from, const std::string& to) {
    std::size_t p = t.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    for (; p != std::string::npos; p = t.find(from, p + to.size())) t.replace(p, from.size(), to);
}

/// The cap on its member springs with a cap tolerance of 0.5 (so loose that
/// the displacement tests accept an iteration whose increment is half the
/// step's movement) and a small lateral load: the plane one, the wharf bent
/// with its cap 2 ft into the ground, 1.2 kips down and 80 lb across; the
/// one in space, the member-springs example at a thousandth of its loads,
/// its second case skipped.
std::string member_springs_loose(int dim) {
    if (dim == 3) {
        std::string t = example("embedded_cap_springs_3d_english");
        replace_all(t, "1.0E-5 1.0E-5 0.5 0.05", "0.5 1.0E-5 0.5 0.05");
        replace_all(t, "1.2E6 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "1.2E3 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
        replace_all(t, "0.0 2.4E5 0.0 0.0 0.0 0.0 -10.0", "0.0 2.4E2 0.0 0.0 0.0 0.0 -10.0");
        skip_case(t, 2);
        return t;
    }
    std::string t = example("wharf_bent_2d_english");
    replace_all(t, "1 2 0 0 0 0 0 1 0 0 1 0", "1 2 2 0 0 0 0 1 0 0 1 0");
    const std::size_t cap = t.find("30.0 40.0 4.0 0.0 0.0 0 ");
    EXPECT_NE(cap, std::string::npos);
    t.replace(cap, t.find('\n', cap) - cap, "30.0 40.0 4.0 0.0 0.0 0\n1 10");  // member springs
    for (const char* g : {"0.0 -10.0 0.0 5.0", "0.0 0.0 0.0 5.0", "0.0 10.0 14.0 5.0"}) {
        std::string to = g;
        to.replace(to.size() - 3, 3, "-2.0");
        replace_all(t, g, to);
    }
    replace_all(t, "\n5.0 20.0 ", "\n-2.0 20.0 ");
    replace_all(t, "1.0E-5 1.0E-5 1.0 0.1  ", "0.5 1.0E-5 1.0 0.1  ");
    replace_all(t, "1.2E6 8.0E4 0.0", "1.2E3 8.0E1 0.0");
    return t;
}

/// The load cases of a per-node result file (internal units) that ended
/// with the full load or a part of it: for each, the load at the origin,
/// the cap's passive resistance as printed (magnitudes) and the global
/// forces summed over the pile tops (times the piles of a row in the
/// plane), with the count of pile groups summed.
struct NodeCase {
    std::vector<double> load, cap;
    double tops[3] = {};
    int groups = 0;
};
std::vector<NodeCase> node_cases(const std::string& node, int dim, double piles_per_group) {
    std::vector<NodeCase> cases;
    std::istringstream in(node);
    std::string line;
    const std::size_t nd = dim == 3 ? 6 : 3, nf = dim == 3 ? 3 : 2;
    while (std::getline(in, line)) {
        if (line.starts_with("LOAD CASE ENV") || line.starts_with("LOAD COMB")) break;
        if (line == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *" && std::getline(in, line)) {
            cases.push_back({numbers(line), {}, {}});
        } else if (!cases.empty() && line == "* PASSIVE RESISTANCE IN PILE CAP *" &&
                   std::getline(in, line)) {
            cases.back().cap = numbers(line);
        } else if (!cases.empty() && line == "       * PILE TOP DISP. AND REACT. GLOBAL" &&
                   std::getline(in, line)) {
            const std::vector<double> v = numbers(line);
            EXPECT_GT(v.size(), nd + nf) << line;
            if (v.size() > nd + nf) {
                for (std::size_t i = 0; i < nf; ++i) cases.back().tops[i] += piles_per_group * v[nd + i];
                ++cases.back().groups;
            }
        }
    }
    return cases;
}

// Table L of an analysis with a point of definition prints the load that
// its state carries: the given load in every freedom the point loads, the
// reaction of the state in every freedom it prescribes, moved to the origin
// as any load is, and a point at the origin opens the table as any point
// does.  The springs example's second case at a point at the origin, its
// vertical load, 1200 kips along X and 6000 kip-in of torsion given, Z
// held: the cap moves 2.5E-18 in along Y and the pile tops carry 1E-15 kips
// that way, yet table L printed 2.19125 kips along Y and -38.6839 kip-in
// about Z, given as 0 (the forces of the iteration before the last).  The
// same loads given at the origin without a point (Z given as 0) print the
// same numbers in every freedom the point loads.
TEST(CapPointOfDefinition, TableLPrintsTheLoadItsStateCarries) {
    const std::string loads = "1.2E6 0.0 0.0 1.2E5 0.0 6.0E6 0.0 0.0 0.0";
    std::string twin = example("embedded_cap_springs_3d_english");
    skip_case(twin, 1);
    std::string t = twin;
    replace_once(twin, loads, "1.2E6 0.0 0.0 0.0 0.0 6.0E6 0.0 0.0 0.0");
    replace_once(t, "CURRENT ALONG Z AND TORSION\n0 0 0 0 0 0 0 0", "CURRENT ALONG Z AND TORSION\n0 0 0 0 0 0 0 1");
    replace_once(t, loads + "          ! vertical, along Z (lb), torsion about X (lb-in)\n0\n0\n",
                 loads + "\n0\n0\n1 1 1 0 1 1\n0.0 1.2E6 0.0 0.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 6.0E6\n0.0 0.0 0.0\n");
    std::vector<NodeCase> got[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "at the point" : "at the origin without a point");
        test::RunDir dir("pointload");
        ASSERT_EQ(dir.run(k == 0 ? t : twin), 0) << dir.read(10);
        EXPECT_NE(dir.read(11).find("LOAD CASE :     2\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED"),
                  std::string::npos)
            << dir.read(11);
        got[k] = node_cases(dir.read(12), 3, 1.0);
        ASSERT_EQ(got[k].size(), 1u);
        ASSERT_EQ(got[k][0].load.size(), 6u);
        ASSERT_EQ(got[k][0].cap.size(), 3u);
        if (k == 1) continue;
        // the point's blocks open the table, its given loads starred, and
        // the same load at the point as at the origin
        const std::string out = dir.read(7);
        EXPECT_NE(out.find("     * TABLE L *   COMPUTATION ON PILE CAP\n\n\n"
                           "     * POINT OF DEFINITION DISPLACEMENT/LOADS *"),
                  std::string::npos)
            << out;
        const std::string lines = "           VERT. LOAD,KIPS*   HOR. LOAD Y,KIPS*  HOR. LOAD Z,KIPS \n";
        const std::vector<double> at_point = numbers_after(out, lines.substr(0, lines.size() - 1));
        const std::vector<double> at_origin =
            numbers_after(out, "           VERT. LOAD,KIPS    HOR. LOAD Y,KIPS   HOR. LOAD Z,KIPS");
        EXPECT_EQ(at_point.size(), 3u) << out;
        EXPECT_EQ(at_point, at_origin);
    }
    const NodeCase& c = got[0][0];
    // the loads given (lb, lb-in), exactly
    EXPECT_EQ(c.load[0], 1.2e6);
    EXPECT_EQ(c.load[1], 0.0);
    EXPECT_EQ(c.load[3], 6.0e6);
    EXPECT_EQ(c.load[4], 0.0);
    EXPECT_EQ(c.load[5], 0.0);
    for (int i : {0, 1, 3, 4, 5}) EXPECT_EQ(c.load[i], got[1][0].load[i]) << i;
    // Z held: its reaction is what the pile tops and the cap's member carry
    // along Z (the member's printed as a magnitude), to the digits printed
    const double plus = c.tops[2] + c.cap[1], minus = c.tops[2] - c.cap[1];
    EXPECT_LE(std::min(std::fabs(plus - c.load[2]), std::fabs(minus - c.load[2])), 1e-7 * std::fabs(c.cap[1]) + 1e-9)
        << "tops " << c.tops[2] << ", cap " << c.cap[1] << ", load " << c.load[2];
}

// The passive-resistance table prints what the cap carries in the state
// the analysis accepts, where the pile tops and the balance of the step are
// taken: the pile tops and the printed resistance together carry the load,
// within what the balance of a converged step allows (a thousandth of the
// load and 20 lb).  The table once printed the cap's force from the start of
// the converged iteration: in space the tops and the cap fell 80 lb short
// of a 240 lb load.
TEST(EmbeddedCapAccepted, PileTopsAndThePrintedResistanceCarryTheLoad) {
    for (int dim : {2, 3}) {
        SCOPED_TRACE(dim);
        test::RunDir dir("accepted");
        ASSERT_EQ(dir.run(member_springs_loose(dim)), 0) << dir.read(10);
        ASSERT_NE(dir.read(11).find("LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED"),
                  std::string::npos)
            << dir.read(11);
        // case 1 on the per-node result file: the cap's resistance, then the
        // pile tops (global axes) of its 3 rows of 4 piles or its 6 piles
        const std::vector<NodeCase> cases = node_cases(dir.read(12), dim, dim == 3 ? 1.0 : 4.0);
        ASSERT_FALSE(cases.empty());
        const NodeCase& c = cases.front();
        ASSERT_GE(c.cap.size(), 2u);
        ASSERT_EQ(c.groups, dim == 3 ? 6 : 3);
        const double load = dim == 3 ? 240.0 : 80.0;
        EXPECT_NEAR(c.tops[1] + c.cap[0], load, 1e-3 * 1200.0 + 20.0) << "tops " << c.tops[1] << ", cap " << c.cap[0];
    }
}

/// The embedded-cap example with its two cases at a fraction `f` of their
/// loads, in SI units (kN and m; the values converted from the English
/// file's, so that the model is the same) when `si`, else with reports in
/// kips (`kips`) or in lb.
std::string passive_example(double f, bool si, bool kips) {
    std::string t = example("embedded_cap_3d_english");
    auto num = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.8g", v);
        return std::string(b);
    };
    const double ft = 0.3048, in = 0.0254, lb = 4.4482216152605e-3;  // m, m, kN
    const double psf = lb / (ft * ft), pcf = psf / ft, psi = lb / (in * in), pci = psi / in;
    const double mm = 25.4;  // mm per in
    const std::string v = num((si ? 1.2e6 * lb : 1.2e6) * f);
    const std::vector<std::pair<std::string, std::string>> loads = {
        {"1.2E6 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", v + " 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"},
        {"0.0 2.4E5 0.0 0.0 0.0 0.0 -10.0 0.0 0.0",
         "0.0 " + num((si ? 2.4e5 * lb : 2.4e5) * f) + " 0.0 0.0 0.0 0.0 " + num(si ? -10.0 * ft : -10.0) +
             " 0.0 0.0"},
        {"1.2E6 0.0 0.0 1.2E5 0.0 6.0E6 0.0 0.0 0.0",
         v + " 0.0 0.0 " + num((si ? 1.2e5 * lb : 1.2e5) * f) + " 0.0 " + num((si ? 6.0e6 * lb * in : 6.0e6) * f) +
             " 0.0 0.0 0.0"},
    };
    for (const auto& [from, to] : loads) replace_all(t, from, to);
    if (!si) {
        if (!kips)
            replace_all(t, "1 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0", "1 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
        return t;
    }
    auto row = [&](std::initializer_list<double> vs) {
        std::string r;
        for (double x : vs) r += (r.empty() ? "" : " ") + num(x);
        return r;
    };
    const std::vector<std::pair<std::string, std::string>> to_si = {
        {"1 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0", "2 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
        {"18.0 12.0 4.0 0.0 0.0 0", row({18 * ft, 12 * ft, 4 * ft}) + " 0.0 0.0 0"},
        {"1.0E-5 1.0E-5 0.5 0.05", "1.0E-5 " + num(1e-5 * in) + " 0.5 0.05"},
        {"0.0 -6.0 -3.0 0.0 90.0 0.0 -3.0", row({0, -6 * ft, -3 * ft, 0, 90, 0, -3 * ft})},
        {"0.0 0.0 -3.0 0.0 90.0 0.0 -3.0", row({0, 0, -3 * ft, 0, 90, 0, -3 * ft})},
        {"0.0 6.0 -3.0 0.0 90.0 0.0 -3.0", row({0, 6 * ft, -3 * ft, 0, 90, 0, -3 * ft})},
        {"0.0 -6.0 3.0 0.0 90.0 0.0 -3.0", row({0, -6 * ft, 3 * ft, 0, 90, 0, -3 * ft})},
        {"0.0 0.0 3.0 0.0 90.0 0.0 -3.0", row({0, 0, 3 * ft, 0, 90, 0, -3 * ft})},
        {"0.0 6.0 3.0 0.0 90.0 0.0 -3.0", row({0, 6 * ft, 3 * ft, 0, 90, 0, -3 * ft})},
        {"80 60.0 1", "80 " + num(60 * ft) + " 1"},
        {"0.0 60.0 1", "0.0 " + num(60 * ft) + " 1"},
        {"24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.5", row({24 * mm, 23 * mm, 0, 0, 0, 0, 0, 0.5 * mm})},
        {"11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 29.0E6 0.0 75.40 1 1.381E7 5.537E5 0",
         row({11.5e6 * psi, 36.91 * mm * mm, 2549.4 * std::pow(mm, 4), 2549.4 * std::pow(mm, 4), 0,
              5.864e10 * lb * in * in, 1.381e7 * lb * in, 5.537e5 * lb, 29.0e6 * psi, 0, 75.40 * mm}) +
             " 1 " + row({1.381e7 * lb * in, 5.537e5 * lb}) + " 0"},
        {"12 0 0.5 1 0 0", "12 0 " + num(0.5 * mm) + " 1 0 0"},
        {"-3.0 20.0", row({-3 * ft, 20 * ft})},
        {"120.0 2000.0 0.0 500.0 0.0 0.005 0.0 1500.0 18000.0",
         row({120 * pcf, 2000 * psf, 0, 500 * pci, 0, 0.005, 0, 1500 * psf, 18000 * psf})},
        {"125.0 3000.0 0.0 500.0 0.0 0.004 0.0 2000.0 27000.0",
         row({125 * pcf, 3000 * psf, 0, 500 * pci, 0, 0.004, 0, 2000 * psf, 27000 * psf})},
        {"20.0 80.0", row({20 * ft, 80 * ft})},
        {"60.0 0.0 34.0 90.0 0.0 0.0 0.0 800.0 80000.0",
         row({60 * pcf, 0, 34, 90 * pci, 0, 0, 0, 800 * psf, 80000 * psf})},
        {"62.0 0.0 36.0 90.0 0.0 0.0 0.0 1400.0 120000.0",
         row({62 * pcf, 0, 36, 90 * pci, 0, 0, 0, 1400 * psf, 120000 * psf})},
    };
    for (const auto& [from, to] : to_si) replace_all(t, from, to);
    return t;
}

// The example's second case at a hundredth of its loads (1.2 kips along Z
// and 60 kip-in of torsion, 12 kips down) fails: the torsion turns the cap
// by 5E-9 rad, which moves the pile heads sideways by 2E-7 to 4E-7 in, and
// the cap-level soil answers that movement with 1.94 kips, which act in
// full against the cap's translation along Z however small it is; the
// iteration drives the translation towards nothing (3.5E-12 in after 100
// iterations) and finds no state where the piles carry the difference.
// The failed analysis says so with the two forces in the report's force
// unit, with its label: kips, lb, kN.  It once printed them in the internal
// unit under any label (1.2000E+03 and 1.9382E+03 in a report in kips).
// The same model in lb, in kips and in SI takes the same path: the kips are
// the lb over 1000, the kN the kips times 4.448.  The first case (2.4 kips
// of impact 10 ft above the cap's base) completes.
TEST(EmbeddedCapPassive, ALoadBelowTheResistanceIsNamedInTheReportsForceUnit) {
    struct Row {
        const char* what;
        bool si, kips;
        const char* label;
        double per_kip;  // the unit's value of a kip
    } rows[] = {
        {"kips", false, true, "KIPS", 1.0},
        {"lb", false, false, "LBS", 1000.0},
        {"SI", true, false, "KN", 4.4482216152605},
    };
    const std::string said = "** WARNING **  THE HORIZONTAL LOAD OF THE STEP,";
    const std::string of = "OF THE EMBEDDED CAP,";
    double kips[2] = {};  // the load and the resistance of the first row
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        test::RunDir dir("passive");
        ASSERT_EQ(dir.run(passive_example(0.01, r.si, r.kips)), 0) << dir.read(10);
        const std::string cmp = dir.read(11);
        EXPECT_NE(cmp.find("LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED"),
                  std::string::npos)
            << cmp;
        EXPECT_NE(cmp.find("LOAD CASE :     2\n      ANALYSIS DUE TO TOTAL LOAD\n    3 NO CONVERGENCE ON PILE CAP"),
                  std::string::npos)
            << cmp;
        const std::string log = dir.read(10), out = dir.read(7);
        ASSERT_EQ(test::count_of(log, said), 1) << log;
        EXPECT_EQ(test::count_of(out, said), 1);
        // "... STEP,  1.2000E+00 KIPS, IS BELOW ..." and "OF THE EMBEDDED
        // CAP,  1.9382E+00 KIPS, IN THE LAST STATE TRIED; ..."
        double v[2];
        std::size_t at = log.find(said) + said.size();
        for (int k = 0; k < 2; ++k) {
            if (k == 1) at = log.find(of, at) + of.size();
            std::istringstream in(log.substr(at, log.find('\n', at) - at));
            std::string unit;
            ASSERT_TRUE(in >> v[k] >> unit) << log.substr(at, 80);
            EXPECT_EQ(unit, std::string(r.label) + ",");
        }
        // the load of the failed step: its share of the 1.2 kips
        EXPECT_GT(v[0], 0.0);
        EXPECT_LE(v[0], 1.2 * r.per_kip * (1 + 1e-4));
        EXPECT_GT(v[1], v[0]);
        if (r.kips) {
            kips[0] = v[0];
            kips[1] = v[1];
            continue;
        }
        for (int k = 0; k < 2; ++k) EXPECT_NEAR(v[k], kips[k] * r.per_kip, 1e-3 * kips[k] * r.per_kip) << k;
    }
}

// The passive resistance answers the movement, not the load: the example's
// stiff clay gives the cap-level curve p = pu (y / y50)^(1/4) / 2, so with
// the pile heads at the cap's base (a turn about Z moves them not sideways)
// the resistance is C y^(1/4) for the cap's movement y along Y, one C for
// every load; far below the curve's end it never is the curve's ultimate
// value.  An impact at the cap's base is carried by the cap and the piles
// together, the cap's share below the load.  An impact of 2 kips 10 ft up
// turns the cap, and the fixed pile heads with it push against the soil:
// the cap then moves 1.2E-5 in and the soil resists 4.80 kips, more than
// the load, while the pile tops carry the difference the other way.  (The
// row once had 1 kip, beside the pier's 1200 kips: that run now ends at
// 87.5 % of its load, as the test below shows, since each direction must
// carry its own load; 2 kips complete in balance.)
TEST(EmbeddedCapPassive, TheResistanceFollowsTheMovementAndMayExceedTheLoad) {
    struct Row {
        double impact;  // kips along Y
        double height;  // ft above the cap's base
        bool above;     // the cap's resistance exceeds the impact
    } rows[] = {{10.0, 0.0, false}, {240.0, 0.0, false}, {2.0, 10.0, true}};
    double c0 = 0.0;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.impact) + " kips " + std::to_string(r.height) + " ft up");
        std::string t = example("embedded_cap_3d_english");
        std::ostringstream load;
        load.precision(17);
        load << "0.0 " << r.impact * 1000.0 << " 0.0 0.0 0.0 0.0 " << -r.height << " 0.0 0.0";
        replace_once(t, "0.0 2.4E5 0.0 0.0 0.0 0.0 -10.0 0.0 0.0", load.str());
        skip_case(t, 2);
        test::RunDir dir("passivey");
        ASSERT_EQ(dir.run(t), 0) << dir.read(10);
        ASSERT_NE(dir.read(11).find("    1 ANALYSIS COMPLETED"), std::string::npos) << dir.read(11);
        const std::string out = dir.read(7);
        const std::vector<double> d = numbers_after(out, "            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN");
        ASSERT_EQ(d.size(), 3u) << out;
        Carried c;
        ASSERT_NO_FATAL_FAILURE(carried(out, c));
        ASSERT_GT(d[1], 0.0);
        const double C = c.cap[0] / std::pow(d[1], 0.25);
        if (c0 == 0.0) c0 = C;
        EXPECT_NEAR(C, c0, 1e-4 * c0);
        EXPECT_EQ(c.cap[0] > r.impact, r.above) << c.cap[0];
        EXPECT_NEAR(c.piles[1] + c.cap[0], r.impact, 1e-3 * r.impact);
        if (r.above) {
            EXPECT_LT(c.piles[1], 0.0);
        }
    }
}

// The impact of 1 kip 10 ft up beside the pier's 1200 kips, with the
// variation of axial load along the piles off: the iteration of the whole
// load stalls where the cap's resistance grows as the quarter power of a
// movement of a millionth of an inch, and once closed the step on a cycle
// with the pile tops and the cap carrying 0.276 of the 1 kip, "ANALYSIS
// COMPLETED": the out-of-balance, 0.72 kip across, was weighed against
// the whole load's thousandth, 1.2 kips, which the pier's weight alone
// made.  Whatever the run ends with, what it reports balances: the pile
// tops and the cap carry along Y the part of the impact it names, the
// whole of it where it completes.
TEST(EmbeddedCapPassive, AKipAcrossThePiersWeightIsCarriedWhereverTheRunStops) {
    std::string t = example("embedded_cap_3d_english");
    replace_once(t, "0.0 2.4E5 0.0 0.0 0.0 0.0 -10.0 0.0 0.0", "0.0 1000.0 0.0 0.0 0.0 0.0 -10.0 0.0 0.0");
    skip_case(t, 2);
    // record e of case 1: no variation of axial load
    replace_once(t, "2 10 1.0 0 0.0 0.0 1 0 0 0 0", "2 10 1.0 0 0.0 0.0 0 0 0 0 0");
    test::RunDir dir("passiveoff");
    ASSERT_EQ(dir.run(t), 0) << dir.read(10);
    const std::string cmp = dir.read(11), out = dir.read(7);
    const std::string head = "LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n";
    std::size_t a = cmp.find(head);
    ASSERT_NE(a, std::string::npos) << cmp;
    a += head.size();
    const std::string line = cmp.substr(a, cmp.find('\n', a) - a);
    double part = 1.0;  // the share of the load reported
    if (line != "    1 ANALYSIS COMPLETED") {
        ASSERT_EQ(line.rfind("    2 SOLUTION AT ", 0), 0u) << cmp;
        part = std::stod(line.substr(18)) / 100.0;
        EXPECT_LT(part, 1.0);
    }
    Carried c;
    ASSERT_NO_FATAL_FAILURE(carried(out, c));
    EXPECT_NEAR(c.piles[1] + c.cap[0], part, 1e-3) << line;
    EXPECT_NEAR(c.piles[0], 1200.0 * part, 1.2) << line;
}

// The member-springs example with one pile's soil so stiff or so soft that
// the cap's tangent is all but singular: its Newton increments grow by tens
// of orders of magnitude an iteration until they overflow (a Y-FACTOR of
// 1.0E-40 on pile 2 in Y; a P-FACTOR of 1.0E4 on pile 2 or 1.0E5 on pile
// 3), with the cap's face in the short option record and in the long one.
// Such an iteration has diverged: the runtime file says so in words, its
// step is halved as at a singular tangent, and no file of the run holds a
// NaN or an infinity.  Once printed as "ErrDsp NaN, IncDsp Infinity", and then taken
// for a zero determinant.  The Y-FACTOR run completes both cases with the
// pile tops and the cap carrying the load, case 1 after its step to 12.50 %
// ran away at its 20th iteration; the P-FACTOR runs end without
// convergence, by name.  (A Y-FACTOR of 1.0E-30 there runs away too, but
// its case 1 ends without results: its step to 37.50 % closes on a cycle
// out of balance, and the cap's iteration beyond it diverges from a regular
// matrix at every halving.)
TEST(CapDivergence, ARunawayIterationHalvesItsStepAndWritesNoNonFiniteNumber) {
    struct Row {
        int pile;             // the pile group whose factors are changed
        const char* factors;  // its second record
        bool long_record;     // item 3 = 3, the longer option record
        bool completes;
    } rows[] = {
        {2, "0.0 0.0 1.0 1.0E-40 1.0 1.0 1.0", false, true},
        {2, "0.0 0.0 1.0E4 1.0 1.0 1.0 1.0", false, false},
        {3, "0.0 0.0 1.0E5 1.0 1.0 1.0 1.0", true, false},
    };
    const std::string ex = example("embedded_cap_springs_3d_english");
    const std::string factors = "\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n";
    for (const Row& r : rows) {
        const bool long_record = r.long_record;
        SCOPED_TRACE(std::string(long_record ? "item 3 = 3, " : "item 3 = 2, ") + "pile " +
                     std::to_string(r.pile) + ": " + r.factors);
        std::string t = ex;
        std::size_t at = 0;
        for (int k = 0; k < r.pile; ++k) {
            at = t.find(factors, k == 0 ? 0 : at + 1);
            ASSERT_NE(at, std::string::npos);
        }
        t.replace(at + 1, factors.size() - 2, r.factors);
        if (long_record) {
            replace_once(t, "\n1 3 2 0 0 0", "\n1 3 3 0 0 0");
            replace_once(t, "\n1 10 ", "\n1 0 10 0.0 0.0 0.0 ");
        }
        test::RunDir dir("runaway");
        ASSERT_EQ(dir.run(t), 0) << dir.read(10);
        EXPECT_EQ(test::nonfinite(dir), "");
        const std::string run = dir.read(10), cmp = dir.read(11), out = dir.read(7);
        EXPECT_GE(test::count_of(run, " DIVERGED: DISPLACEMENTS NOT FINITE\n"), 1) << run;
        if (!r.completes) {
            EXPECT_EQ(test::count_of(cmp, "    3 NO CONVERGENCE ON PILE CAP\n"), 2) << cmp;
            // the last attempt's ending is named: a runaway, or a divergence
            // from a regular matrix that leaves the step out of balance
            EXPECT_GE(test::count_of(run, "PILE CAP DISPL DOES NOT CONVERGE: ITS ITERATION DIVERGED") +
                          test::count_of(run, " DOES NOT BALANCE ITS LOAD: NO RESULTS"),
                      1)
                << run;
            continue;
        }
        EXPECT_EQ(test::count_of(cmp, "    1 ANALYSIS COMPLETED\n"), 2) << cmp;
        // each case: 1200 kips down on the pile tops; sideways the pile
        // tops and the cap's own resistance carry 240 kips along Y (case
        // 1) or 120 kips along Z (case 2)
        const std::size_t c2 = out.find("     LOAD CASE :     2");
        ASSERT_NE(c2, std::string::npos);
        const double along[2][2] = {{240.0, 0.0}, {0.0, 120.0}};
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE("case " + std::to_string(c + 1));
            Carried k;
            ASSERT_NO_FATAL_FAILURE(carried(c == 0 ? out.substr(0, c2) : out.substr(c2), k));
            const double tol = 1e-3 * 1200.0;
            EXPECT_NEAR(k.piles[0], 1200.0, tol);
            for (int i = 0; i < 2; ++i)
                if (along[c][i] != 0.0)
                    EXPECT_NEAR(std::fabs(k.piles[1 + i]) + k.cap[i], along[c][i], tol);
                else
                    EXPECT_NEAR(std::fabs(k.piles[1 + i]), k.cap[i], tol);
        }
    }
}


// An embedded cap whose option record asks for the "equivalent lateral
// load" (control item 3 = 2 or 3, option 0) takes the passive resistance in
// front of it, as a cap without an option record (item 3 = 1) does: the
// reports are the same, but for the echo's option lines.  The soil criteria
// once recorded the reaction at the cap's level for item 3 = 1 alone, so the
// option gave the cap no resistance at all (0.0 kips in space, where item
// 3 = 1 gives 38).  In the plane, the wharf bent with its cap 2 ft into the
// ground; in space, the passive-resistance example.
TEST(EmbeddedCapPassive, AnEquivalentLateralLoadIsThePassiveResistanceOfItemOne) {
    struct Model {
        std::string text;       // item 3 = 1
        std::string control;    // its control record's start, item 3 = 1
        std::string cap;        // its cap record
    };
    std::string wharf = example("wharf_bent_2d_english");
    replace_all(wharf, "1 2 0 0 0 0 0 1 0 0 1 0", "1 2 1 0 0 0 0 1 0 0 1 0");
    for (const char* g : {"0.0 -10.0 0.0 5.0", "0.0 0.0 0.0 5.0", "0.0 10.0 14.0 5.0"}) {
        std::string to = g;
        to.replace(to.size() - 3, 3, "-2.0");
        replace_all(wharf, g, to);
    }
    replace_all(wharf, "\n5.0 20.0 ", "\n-2.0 20.0 ");
    const Model models[] = {
        {wharf, "1 2 1 0 0 0", "30.0 40.0 4.0 0.0 0.0 0"},
        {example("embedded_cap_3d_english"), "1 3 1 0 0 0", "18.0 12.0 4.0 0.0 0.0 0"},
    };
    // the reports without the lines that name the run's folder and time
    auto reports = [](const test::RunDir& dir) {
        std::string all;
        for (int r : {7, 8, 12})
            for (const std::string& l : test::lines_of(dir.read(r)))
                if (l.find("Path to file") == std::string::npos && l.find("Date:") == std::string::npos)
                    all += l + "\n";
        return all;
    };
    for (const Model& m : models) {
        SCOPED_TRACE(m.control);
        test::RunDir one("passive1");
        ASSERT_EQ(one.run(m.text), 0) << one.read(10);
        const std::string want = reports(one);
        // the reference carries a resistance: a nonzero horizontal load in
        // the passive-resistance table
        const std::string out = one.read(7);
        const std::size_t pas = out.find("* PASSIVE RESISTANCE IN PILE CAP *");
        ASSERT_NE(pas, std::string::npos);
        const std::vector<std::string> rows = test::lines_of(out.substr(pas));
        ASSERT_GE(rows.size(), 4u);
        const std::vector<double> v = numbers(rows[3]);
        ASSERT_FALSE(v.empty()) << rows[3];
        EXPECT_GT(std::fabs(v[0]), 0.5);
        for (const char* option : {"0 10", "0 0 10 0.0 0.0 0.0"}) {
            SCOPED_TRACE(option);
            const bool longer = std::string(option).size() > 4;
            std::string t = m.text;
            std::string control = m.control;
            control[4] = longer ? '3' : '2';
            replace_once(t, "\n" + m.control, "\n" + control);
            t = test::line_edited(t, m.cap, m.cap + "\n" + option);
            test::RunDir dir("passive2");
            ASSERT_EQ(dir.run(t), 0) << dir.read(10);
            EXPECT_NE(dir.read(6).find("- USING EQUIVALENT LATERAL LOAD"), std::string::npos);
            EXPECT_TRUE(reports(dir) == want) << dir.read(10);
        }
    }
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

// An embedded cap whose member on soil springs is wider than any soil (a
// width of 1.0E18 or 1.0E19 ft, an equivalent diameter of 8.9E19 ft) resists
// the cap's movement with a stiffness of some 1.0E24 lb/in, so that the
// last bits of the displacements decide kips of its force.  The balance of
// a converged step weighed the iterate, while the step kept the state its
// start and its summed increments give, which differs from it in those
// bits: the runs ended "ANALYSIS COMPLETED" with the pile tops and the cap
// carrying 111 of 120 kips in space, 143.8 of 150 in the plane (the wharf
// bent with its cap's member 3 ft into the ground, its second case).  The
// state weighed is now the state kept, so every analysis that ends with its
// load or a part of it is in balance, and the space model, which no state
// balances, ends short by name.
TEST(EmbeddedCapBalance, ACapMemberStifferThanItsDigitsNeverCompletesOutOfBalance) {
    struct Row {
        const char* what;
        int dim;
        const char* cap;  // the pile cap's record
        bool ends_short;  // no state balances the second case
    } rows[] = {
        {"space, width 1.0E18 ft", 3, "18.0 1.0E18 4.0 0.0 0.0 0", true},
        {"space, equivalent diameter 8.9E19 ft", 3, "18.0 12.0 4.0 8.9E19 0.0 0", true},
        {"plane, width 1.0E19 ft", 2, "30.0 1.0E19 4.0 0.0 0.0 0", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string t;
        if (r.dim == 3) {
            // the springs example, its first case skipped
            t = example("embedded_cap_springs_3d_english");
            replace_once(t, "18.0 12.0 4.0 0.0 0.0 0", r.cap);
            skip_case(t, 1);
        } else {
            // the wharf bent on its cap's member springs, ground and soil 3 ft
            // above the heads
            t = example("wharf_bent_2d_english");
            replace_once(t, "1 2 0 0 0 0 0 1 0 0 1 0", "1 2 2 0 0 0 0 1 0 0 1 0");
            replace_once(t, "30.0 40.0 4.0 0.0 0.0 0", std::string(r.cap) + "\n1 10");
            for (const char* g : {"0.0 -10.0 0.0 5.0", "0.0 0.0 0.0 5.0", "0.0 10.0 14.0 5.0"}) {
                std::string to = g;
                to.replace(to.size() - 3, 3, "-3.0");
                replace_once(t, g, to);
            }
            replace_once(t, "\n5.0 20.0 ", "\n-3.0 20.0 ");
        }
        test::RunDir dir("widecap");
        ASSERT_EQ(dir.run(t), 0) << dir.read(10);
        const std::string cmp = dir.read(11), run = dir.read(10);
        const std::vector<NodeCase> cases = node_cases(dir.read(12), r.dim, r.dim == 3 ? 1.0 : 4.0);
        if (r.ends_short) {
            EXPECT_NE(cmp.find("LOAD CASE :     2\n      ANALYSIS DUE TO TOTAL LOAD\n    3 NO CONVERGENCE ON PILE CAP"),
                      std::string::npos)
                << cmp;
            EXPECT_NE(run.find("DOES NOT BALANCE ITS LOAD"), std::string::npos) << run;
        } else {
            // every case analysed is reported (in space the first is skipped)
            EXPECT_GE(cases.size(), r.dim == 3 ? 1u : 2u) << cmp;
            EXPECT_EQ(cmp.find("NO CONVERGENCE"), std::string::npos) << cmp;
        }
        // every case reported: the pile tops carry the vertical load and,
        // with the cap's resistance (printed as a magnitude), the horizontal
        // ones, within what the balance of a converged step allows (a
        // thousandth of the load, moments at an arm of a foot, and 20 lb)
        const std::size_t nf = r.dim == 3 ? 3 : 2;
        for (const NodeCase& c : cases) {
            ASSERT_EQ(c.load.size(), r.dim == 3 ? 6u : 3u);
            ASSERT_EQ(c.cap.size(), r.dim == 3 ? 3u : 2u);
            double f = 0.0, m = 0.0;
            for (std::size_t i = 0; i < c.load.size(); ++i) (i < nf ? f : m) += c.load[i] * c.load[i];
            const double tol = 1e-3 * (std::sqrt(f) + std::sqrt(m) / 12.0) + 20.0;
            EXPECT_NEAR(c.tops[0], c.load[0], tol);
            for (std::size_t i = 1; i < nf; ++i) {
                const double plus = c.tops[i] + c.cap[i - 1], minus = c.tops[i] - c.cap[i - 1];
                EXPECT_LE(std::min(std::fabs(plus - c.load[i]), std::fabs(minus - c.load[i])), tol)
                    << "freedom " << i + 1 << ": tops " << c.tops[i] << ", cap " << c.cap[i - 1]
                    << ", load " << c.load[i];
            }
        }
    }
}

}  // namespace
}  // namespace tolve
