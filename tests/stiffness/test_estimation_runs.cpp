// Whole runs of the estimation modes on linear piles (an elastic subgrade,
// linear axial and torque curves, heads held by the cap): the flexibility
// estimation gives one symmetric stiffness at every level that turns the
// cap displacements of the total-load analysis back into its loads; the
// stiffness estimation's matrix at the origin agrees with it; the target
// method meets its target with the expected count of rejected solves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/stages.h"
#include "support/rundir.h"

namespace tolve {
namespace {

std::vector<double> numbers(const std::string& line) {
    std::vector<double> v;
    std::istringstream in(line);
    double x;
    while (in >> x) v.push_back(x);
    return v;
}

std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    std::string l;
    while (std::getline(in, l)) v.push_back(l);
    return v;
}

int count(const std::string& s, const std::string& what) {
    int n = 0;
    for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

/// Linear piles under a rigid cap in space (SI), one pile or a 2 x 2 group.
struct Model {
    int piles = 1;
    int mode = 0, kprint = 1;
    std::vector<double> levels;
    std::string load = "50.0 100.0 20.0 -60.0 15.0 10.0 0.0 0.0 0.0\n";  // Fx Fy Mz Fz My Mx x y z

    std::string text() const {
        std::ostringstream o;
        o.precision(17);
        o << "LINEAR PILES\nESTIMATION\n* CONTROL DATA\n";
        o << "2 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
        o << "* PILE CAP\n10.0 10.0 2.0 0.0 0.0 0\n";
        o << "* LOAD CASES\n1 0 0 0 0\n";
        o << "0 0 0 1 0 100 200\n1.0E-9 1.0E-12 1.0 0.01\nTHE CASE\n";
        o << "0 " << mode << " " << kprint << " 0 0 0 0 0\n";
        o << "2 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n";
        o << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
        o << "1\n" << load << "0\n";
        o << levels.size() << "\n";
        for (double l : levels) o << l << "\n";
        o << "0\n0 0 0 0 0 0 0 0\n0\n";
        o << "* LOAD COMBINATIONS\n0 0 0 0 0\n";
        o << "* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n";
        o << "* PILE GROUPS\n" << piles << "\n";
        for (int p = 0; p < piles; ++p) {
            const double y = piles == 1 ? 0.0 : (p % 2 ? 1.2 : -1.2);
            const double z = piles == 1 ? 0.0 : (p / 2 ? 1.2 : -1.2);
            o << "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n";
            o << "0.0 " << y << " " << z << " 0.0 90.0 0.0 -0.005\n";
        }
        o << "* PILE PROPERTIES\n1\n1 1\n200 60.0 1\n0.0 60.0 1\n";
        o << "* CROSS SECTIONS\n1\n1 0 0 0\n'ELASTIC'\n";
        o << "600.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
             "8.0E7 2.8E5 1.0E10 1.0E10 0.0 1.0E6 1.0E9 1.0E9 2.0E8 0.0 1885.0 1 1.0E9 1.0E9 0\n";
        o << "0 0 0.0 0 0 0\n'NONE'\n";
        o << "* SOIL LAYERS\n1\n1 12\n-0.005 150.0\n2 9\n";
        for (int r = 0; r < 2; ++r) o << "8.0 0.0 0.0 " << 1.0e4 / 0.6 << " 0.0 0.0 0.0 0.0 0.0\n";
        o << "* GENERATED LOAD-SETTLEMENT CURVES\n0\n* GENERATED TORQUE-ROTATION CURVES\n0\n";
        o << "* USER AXIAL CURVES\n1\n1 3\n-2.0E6 -1.0\n0.0 0.0\n2.0E6 1.0\n";
        o << "* USER TORQUE-ROTATION CURVES\n1\n1 3\n-1.0E6 -1.0\n0.0 0.0\n1.0E6 1.0\n";
        o << "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR FIRST\n0\n* NONLINEAR SECOND\n0\n";
        return o.str();
    }
    int run(test::RunDir& dir) const {
        dir.write(5, text());
        auto rc = std::make_unique<RunContext>();
        rc->workdir = dir.dir().string();
        int st = 0;
        RUNDRV(*rc, st);
        return st;
    }
};

/// The 6 by 6 matrices that follow each line starting with `mark` in a
/// per-node block: the diagonal line, then six rows led by their number.
std::vector<std::vector<double>> matrices_after(const std::string& text, const std::string& mark) {
    std::vector<std::vector<double>> out;
    const std::vector<std::string> L = lines_of(text);
    for (std::size_t i = 0; i < L.size(); ++i) {
        if (L[i].find(mark) == std::string::npos) continue;
        // the diagonal line: six values, followed by row 1
        std::size_t r = i + 1;
        while (r + 1 < L.size() && L[r].find("FACTOR") == std::string::npos &&
               !(numbers(L[r]).size() == 6 && numbers(L[r + 1]).size() == 7 &&
                 numbers(L[r + 1])[0] == 1.0))
            ++r;
        std::vector<double> K;
        for (std::size_t k = r + 1; k < r + 7 && k < L.size(); ++k) {
            const std::vector<double> v = numbers(L[k]);
            if (v.size() != 7) break;
            K.insert(K.end(), v.begin() + 1, v.end());
        }
        if (K.size() == 36) out.push_back(K);
    }
    return out;
}

/// The per-node file's load and displacement at the origin of the last analysis.
void last_load_disp(const std::string& text, std::vector<double>& load, std::vector<double>& disp) {
    const std::vector<std::string> L = lines_of(text);
    for (std::size_t i = 0; i + 1 < L.size(); ++i) {
        if (L[i] == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") load = numbers(L[i + 1]);
        if (L[i] == "* DISPLACEMENT OF PILE CAP AT ORIGIN *") disp = numbers(L[i + 1]);
    }
}

double largest(const std::vector<double>& v) {
    double m = 0.0;
    for (double x : v) m = std::max(m, std::fabs(x));
    return m;
}

class Estimation : public ::testing::TestWithParam<int> {};

TEST_P(Estimation, FlexibilityAndStiffnessOfLinearPiles) {
    Model m;
    m.piles = GetParam();
    m.mode = 1;
    m.levels = {0.25, 0.5, 1.0};
    test::RunDir dir("est");
    ASSERT_EQ(m.run(dir), 0) << dir.read(10);
    const std::string node = dir.read(12);
    const auto K = matrices_after(node, "   N:");
    ASSERT_EQ(K.size(), 3u) << node;
    const double big = largest(K[0]);
    for (int d = 1; d < 3; ++d)
        for (int k = 0; k < 36; ++k)
            EXPECT_NEAR(K[static_cast<std::size_t>(d)][k], K[0][k], 0.005 * big) << d << " " << k;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(K[0][i * 6 + j], K[0][j * 6 + i], 0.005 * big) << i << j;
    // K times the displacements of the total-load analysis gives its loads
    std::vector<double> load, disp;
    last_load_disp(node, load, disp);
    ASSERT_EQ(load.size(), 6u);
    ASSERT_EQ(disp.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        double f = 0.0;
        for (int j = 0; j < 6; ++j) f += K[2][i * 6 + j] * disp[static_cast<std::size_t>(j)];
        EXPECT_NEAR(f, load[static_cast<std::size_t>(i)], 0.005 * largest(load)) << i;
    }

    // the stiffness estimation's matrix at the origin, by load levels
    Model s = m;
    s.mode = 11;
    s.levels = {0.5, 1.0, 0, 2, 0, 0, 0, 0, 0, 0, 1.0, 1, 0, 0};
    test::RunDir sd("est");
    ASSERT_EQ(s.run(sd), 0) << sd.read(10);
    const std::string u24 = sd.read(20);
    EXPECT_EQ(count(u24, "* EQV. STIFFNESS MATRIX AT ORIGIN *"), 2);
    const auto E = matrices_after(sd.read(12), "    1   N:");
    ASSERT_EQ(E.size(), 2u);
    for (const auto& e : E)
        for (int k = 0; k < 36; ++k) EXPECT_NEAR(e[k], K[2][k], 0.005 * big) << k;
}

INSTANTIATE_TEST_SUITE_P(OnePileAndFour, Estimation, ::testing::Values(1, 4));

TEST(Estimation, TargetDeflectionMetWithinItsTolerance) {
    Model m;
    m.mode = 11;
    m.load = "0.0 100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
    // target on Y: 0.4 mm times the level, 1 %, at most 6 solves
    m.levels = {0.5, 1.0, 1, 2, 0, 4.0e-4, 0, 0, 0, 0, 1.0, 6, 0, 0};
    test::RunDir dir("tgt");
    ASSERT_EQ(m.run(dir), 0) << dir.read(10);
    // point 1: factor 0 and 1 rejected, the interpolation accepted; point 2
    // starts from the case's first pair: factor 1 rejected, then accepted
    EXPECT_EQ(count(dir.read(11), "    10 ANALYSIS COMPLETED"), 3) << dir.read(11);
    const std::vector<std::string> L = lines_of(dir.read(7));
    int seen = 0;
    for (const std::string& l : L) {
        if (l.find("DISPLACEMENT Y,  TARGET =") == std::string::npos) continue;
        const std::size_t t = l.find("TARGET =") + 8, c = l.find("COMPUTED =") + 10;
        const double target = std::stod(l.substr(t, 13)), comp = std::stod(l.substr(c, 13));
        EXPECT_NEAR(comp, target, 0.01 * std::fabs(target)) << l;
        ++seen;
    }
    EXPECT_EQ(seen, 2);
}

TEST(Estimation, LevelListsReadApartAreRefusedBeforeTheFirstAnalysis) {
    Model m;
    m.mode = 11;
    m.levels = std::vector<double>(11, 0.5);
    test::RunDir dir("ref");
    m.run(dir);
    // the completion message of the control-data status
    EXPECT_NE(dir.read(10).find("NUMBER OF LOAD LEVELS MUST NOT BE 11 OR 12"), std::string::npos);
    EXPECT_NE(dir.read(10).find("     ERROR IN ANALYSIS CONTROL DATA\n"), std::string::npos);
    EXPECT_EQ(dir.read(11).find("ANALYSIS COMPLETED"), std::string::npos);
}

}  // namespace
}  // namespace tolve
