// Whole runs of the estimation modes on linear piles (an elastic subgrade,
// linear axial and torque curves, heads held by the cap), in the plane and
// in space: the flexibility estimation gives one symmetric stiffness at
// every level that turns the cap displacements of the total-load analysis
// back into its loads; the stiffness estimation's matrix at the origin
// agrees with it; the target method meets its target with the expected
// count of rejected solves, and with one solve per level forms no matrix;
// control values the analysis would misread end the run before its first
// analysis.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "frame/stages.h"
#include "support/case_names.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::numbers;
using test::lines_of;
using test::count_of;

/// Linear piles under a rigid cap: in space (SI) one pile or a 2 x 2
/// group; in the plane (English) one pile or two rows of two.
struct Model {
    int idim = 3;
    int piles = 1;
    int mode = 0, kprint = 1;
    int flexcap = 0;  // control item 4
    std::vector<double> levels;
    std::string load;  // one concentrated load in input order; empty: the default
    double limit = 0.0;  // the subgrade's maximum stress transfer (0: none, the springs stay linear)

    int n() const { return idim == 2 ? 3 : 6; }
    std::string the_load() const {
        if (!load.empty()) return load;
        // space: Fx Fy Mz Fz My Mx x y z (kN, kN-m); plane: V H M (lb, lb-in)
        return idim == 3 ? "50.0 100.0 20.0 -60.0 15.0 10.0 0.0 0.0 0.0\n"
                         : "2.0E4 1.0E4 5.0E5 0.0 0.0 0.0 0.0 0.0 0.0\n";
    }

    std::string text() const {
        const bool space = idim == 3;
        std::ostringstream o;
        o.precision(17);
        o << "LINEAR PILES\nESTIMATION\n* CONTROL DATA\n";
        o << (space ? "2 3 0 " : "1 2 0 ") << flexcap << " 0 1 " << (space ? 1 : 0)
          << " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
        o << "* PILE CAP\n10.0 10.0 2.0 0.0 0.0 0\n";
        if (flexcap > 0) o << "0.0 0.0 2 2 3.0E7 0.2\n";
        o << "* LOAD CASES\n1 0 0 0 0\n";
        o << "0 0 0 1 0 100 200\n1.0E-9 1.0E-12 1.0 0.01\nTHE CASE\n";
        o << "0 " << mode << " " << kprint << " 0 0 0 0 0\n";
        o << "2 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n";
        o << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
        o << "1\n" << the_load() << "0\n";
        o << levels.size() << "\n";
        for (double l : levels) o << l << "\n";
        o << "0\n0 0 0 0 0 0 0 0\n0\n";
        o << "* LOAD COMBINATIONS\n0 0 0 0 0\n";
        o << "* SETS OF DISTRIBUTED LOAD\n0\n* SETS OF SOIL MOVEMENT\n0\n";
        if (space) {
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
            for (int r = 0; r < 2; ++r) o << "8.0 " << limit << " 0.0 " << 1.0e4 / 0.6 << " 0.0 0.0 0.0 0.0 0.0\n";
            o << "* GENERATED LOAD-SETTLEMENT CURVES\n0\n* GENERATED TORQUE-ROTATION CURVES\n0\n";
            o << "* USER AXIAL CURVES\n1\n1 3\n-2.0E6 -1.0\n0.0 0.0\n2.0E6 1.0\n";
            o << "* USER TORQUE-ROTATION CURVES\n1\n1 3\n-1.0E6 -1.0\n0.0 0.0\n1.0E6 1.0\n";
        } else {
            // rows of `piles` / 2 piles 3 ft apart at Y = -4 and 4 ft
            const int rows = piles == 1 ? 1 : 2;
            o << "* PILE GROUPS\n" << rows << "\n";
            for (int r = 0; r < rows; ++r)
                o << "2 " << (rows == 1 ? 1 : 2) << " 1 0 1 0 0\n0.0 " << (rows == 1 ? 0.0 : 3.0)
                  << " 1.0 1.0 1.0\n0.0 " << (rows == 1 ? 0.0 : (r ? 4.0 : -4.0)) << " 0.0 -0.01\n";
            o << "* PILE PROPERTIES\n1\n1 1\n200 100.0 1\n0.0 100.0 1\n";
            o << "* CROSS SECTIONS\n1\n1 0 0 0\n'ELASTIC'\n24.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
                 "11.5E6 40.0 1000.0 1000.0 0.0 1.0E10 1.0E12 1.0E9 29.0E6 0.0 75.4 1 1.0E12 1.0E9 0\n"
                 "0 0 0.0 0 0 0\n'NONE'\n";
            o << "* SOIL LAYERS\n1\n1 12\n-0.01 150.0\n2 9\n";
            for (int r = 0; r < 2; ++r) o << "50.0 " << limit << " 0.0 " << 1000.0 / 24.0 << " 0.0 0.0 0.0 0.0 0.0\n";
            o << "* GENERATED LOAD-SETTLEMENT CURVES\n0\n";
            o << "* USER AXIAL CURVES\n1\n1 3\n-2.0E6 -1.0\n0.0 0.0\n2.0E6 1.0\n";
        }
        o << "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR FIRST\n0\n* NONLINEAR SECOND\n0\n";
        return o.str();
    }
    /// Runs the model as the runner does; the status the driver returns.
    int run(test::RunDir& dir) const { return dir.run(text()); }
};

/// The completion message of the runtime file: the lines after its last
/// record of blanks, up to the execution time.
std::string completion(const test::RunDir& dir) {
    const std::vector<std::string> L = lines_of(dir.read(10));
    std::size_t at = L.size();
    for (std::size_t i = L.size(); i-- > 0;)
        if (L[i] == "     ") {
            at = i;
            break;
        }
    std::string m;
    for (std::size_t i = at + 1; i < L.size() && L[i].rfind("     Execution Time", 0) != 0; ++i)
        m += L[i] + "\n";
    return m;
}

/// The n by n matrices that follow each line holding `mark` in the
/// per-node file: the diagonal line, then n rows led by their number.
std::vector<std::vector<double>> matrices_after(const std::string& text, const std::string& mark,
                                                int n) {
    std::vector<std::vector<double>> out;
    const std::size_t w = static_cast<std::size_t>(n);
    const std::vector<std::string> L = lines_of(text);
    for (std::size_t i = 0; i < L.size(); ++i) {
        if (L[i].find(mark) == std::string::npos) continue;
        std::size_t r = i + 1;
        while (r + 1 < L.size() && L[r].find("FACTOR") == std::string::npos &&
               !(numbers(L[r]).size() == w && numbers(L[r + 1]).size() == w + 1 &&
                 numbers(L[r + 1])[0] == 1.0))
            ++r;
        std::vector<double> K;
        for (std::size_t k = r + 1; k < r + 1 + w && k < L.size(); ++k) {
            const std::vector<double> v = numbers(L[k]);
            if (v.size() != w + 1) break;
            K.insert(K.end(), v.begin() + 1, v.end());
        }
        if (K.size() == w * w) out.push_back(K);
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

/// The largest gap between A and B, entry by entry, relative to the
/// scale sqrt(|D(i,i) D(j,j)|) of the entry in the matrix D: translation,
/// rotation and coupling terms each against their own size.
double gap(const std::vector<double>& A, const std::vector<double>& B, const std::vector<double>& D,
           int n, bool transpose = false) {
    double g = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double b = transpose ? B[j * n + i] : B[i * n + j];
            const double scale = std::sqrt(std::fabs(D[i * n + i] * D[j * n + j]));
            g = std::max(g, std::fabs(A[i * n + j] - b) / scale);
        }
    return g;
}

const char* const kCompleted = "     ANALYSIS COMPLETED\n";

class Estimation : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(Estimation, FlexibilityAndStiffnessOfLinearPiles) {
    Model m;
    std::tie(m.idim, m.piles) = GetParam();
    const int n = m.n();
    m.mode = 1;
    m.levels = {0.25, 0.5, 1.0};
    test::RunDir dir("est");
    EXPECT_EQ(m.run(dir), 0);
    ASSERT_EQ(completion(dir), kCompleted) << dir.read(10);
    const std::string node = dir.read(12);
    const auto K = matrices_after(node, "   N:", n);
    ASSERT_EQ(K.size(), 3u) << node;
    // one matrix at every level, symmetric
    double levels = 0.0;
    for (std::size_t d = 1; d < 3; ++d) levels = std::max(levels, gap(K[d], K[0], K[0], n));
    const double sym = gap(K[2], K[2], K[2], n, true);
    EXPECT_LT(levels, 0.005);
    EXPECT_LT(sym, 0.005);
    // K times the displacements of the total-load analysis gives its loads
    std::vector<double> load, disp;
    last_load_disp(node, load, disp);
    ASSERT_EQ(load.size(), static_cast<std::size_t>(n));
    ASSERT_EQ(disp.size(), static_cast<std::size_t>(n));
    double back = 0.0;
    for (int i = 0; i < n; ++i) {
        double f = 0.0, size = 0.0;
        for (int j = 0; j < n; ++j) {
            f += K[2][i * n + j] * disp[static_cast<std::size_t>(j)];
            size += std::fabs(K[2][i * n + j] * disp[static_cast<std::size_t>(j)]);
        }
        back = std::max(back, std::fabs(f - load[static_cast<std::size_t>(i)]) / size);
    }
    EXPECT_LT(back, 0.005);

    // the stiffness estimation's matrix at the origin, by load levels
    Model s = m;
    s.mode = 11;
    s.levels = {0.5, 1.0, 0, 2, 0, 0, 0, 0, 0, 0, 1.0, 1, 0, 0};
    test::RunDir sd("est");
    EXPECT_EQ(s.run(sd), 0);
    ASSERT_EQ(completion(sd), kCompleted) << sd.read(10);
    EXPECT_EQ(count_of(sd.read(20), "* EQV. STIFFNESS MATRIX AT ORIGIN *"), 2);
    const auto E = matrices_after(sd.read(12), "    1   N:", n);
    ASSERT_EQ(E.size(), 2u);
    double equiv = 0.0;
    for (const auto& e : E) equiv = std::max(equiv, gap(e, K[2], K[2], n));
    EXPECT_LT(equiv, 0.005);
    RecordProperty("levels", std::to_string(levels));
    RecordProperty("symmetry", std::to_string(sym));
    RecordProperty("loads", std::to_string(back));
    RecordProperty("equivalent", std::to_string(equiv));
}

INSTANTIATE_TEST_SUITE_P(OnePileAndFour, Estimation,
                         ::testing::Combine(::testing::Values(2, 3), ::testing::Values(1, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
                             const int piles = std::get<1>(i.param);
                             return test::model_name(std::get<0>(i.param)) +
                                    std::to_string(piles) + (piles == 1 ? "Pile" : "Piles");
                         });

TEST(Estimation, TargetDeflectionMetWithinItsTolerance) {
    struct Row {
        int idim;
        const char* load;
        std::vector<double> levels;
        const char* label;
    };
    const std::vector<Row> rows = {
        // space, target on Y: 0.4 mm times the level, 1 %, at most 6 solves
        {3, "0.0 100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n",
         {0.5, 1.0, 1, 2, 0, 4.0e-4, 0, 0, 0, 0, 1.0, 6, 0, 0}, "DISPLACEMENT Y,"},
        // plane, target on Y: 0.05 in times the level
        {2, "0.0 1.0E4 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n",
         {0.5, 1.0, 1, 2, 0, 0.05, 0, 0, 0, 0, 1.0, 6, 0, 0}, "DISPLACEMENT Y,"},
        // plane, target on the rotation (code 6, the last target value)
        {2, "0.0 0.0 5.0E5 0.0 0.0 0.0 0.0 0.0 0.0\n",
         {0.5, 1.0, 1, 6, 0, 0, 0, 0, 0, 2.0e-4, 1.0, 6, 0, 0}, "ROTATION Z,"},
    };
    for (const Row& r : rows) {
        Model m;
        m.idim = r.idim;
        m.mode = 11;
        m.load = r.load;
        m.levels = r.levels;
        test::RunDir dir("tgt");
        EXPECT_EQ(m.run(dir), 0);
        ASSERT_EQ(completion(dir), kCompleted) << dir.read(10);
        // point 1: factor 0 and 1 rejected, the interpolation accepted; point 2
        // starts from the case's first pair: factor 1 rejected, then accepted
        EXPECT_EQ(count_of(dir.read(11), "    10 ANALYSIS COMPLETED"), 3) << r.label << "\n" << dir.read(11);
        int seen = 0;
        for (const std::string& l : lines_of(dir.read(7))) {
            if (l.find(r.label) == std::string::npos || l.find("TARGET =") == std::string::npos) continue;
            const std::size_t t = l.find("TARGET =") + 8, c = l.find("COMPUTED =") + 10;
            const double target = std::stod(l.substr(t, 13)), comp = std::stod(l.substr(c, 13));
            EXPECT_NEAR(comp, target, 0.01 * std::fabs(target)) << l;
            ++seen;
        }
        EXPECT_EQ(seen, 2) << r.label;
    }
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

/// Every control value of an estimation case that the analysis would
/// misread ends the run before its first analysis: the runtime file names
/// the case, the value and the rule and closes with the control-data
/// message; no case is headed and no analysis leaves a completion line.
/// The driver's own status is then that of the release of the work arrays
/// (0), so the outcome is read from the runtime file, as the runner does.
TEST(Estimation, EveryRefusalEndsTheRunBeforeTheFirstAnalysis) {
    struct Row {
        const char* name;
        int idim, mode, flexcap;
        std::vector<double> levels;
        const char* says;
    };
    auto block = [](double dof) {
        return std::vector<double>{0.5, 1.0, 1, dof, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 1.0, 6, 0, 0};
    };
    const std::vector<Row> rows = {
        {"flexible cap, flexibility", 3, 2, 1, {1.0},
         "LOAD CASE    1: ANALYSIS MODE MUST BE 0 WITH A FLEXIBLE CAP, NOT      2.00000 "},
        {"flexible cap, stiffness", 3, 11, 1, {1.0},
         "LOAD CASE    1: ANALYSIS MODE MUST BE 0 WITH A FLEXIBLE CAP, NOT      11.0000 "},
        {"stiffness, 12 values", 2, 11, 0, std::vector<double>(12, 0.5),
         "LOAD CASE    1: NUMBER OF LOAD LEVELS MUST NOT BE 11 OR 12, NOT      12.0000 "},
        {"stiffness, 11 values", 2, 15, 0, std::vector<double>(11, 0.5),
         "LOAD CASE    1: NUMBER OF LOAD LEVELS MUST NOT BE 11 OR 12, NOT      11.0000 "},
        {"flexibility, 11 values", 3, 1, 0, std::vector<double>(11, 0.5),
         "LOAD CASE    1: NUMBER OF LOAD LEVELS MUST BE AT MOST 10 IN A FLEXIBILITY ESTIMATION, NOT      11.0000 "},
        {"flexibility, 12 values", 2, 10, 0, std::vector<double>(12, 0.5),
         "LOAD CASE    1: NUMBER OF LOAD LEVELS MUST BE AT MOST 10 IN A FLEXIBILITY ESTIMATION, NOT      12.0000 "},
        {"flexibility, 14 values", 2, 1, 0, block(2),
         "LOAD CASE    1: NUMBER OF LOAD LEVELS MUST BE AT MOST 10 IN A FLEXIBILITY ESTIMATION, NOT      14.0000 "},
        {"plane target on code 4", 2, 11, 0, block(4),
         "LOAD CASE    1: CONTROLLING DEGREE OF FREEDOM MUST BE 1, 2, 3 OR 6 IN THE PLANE MODEL, NOT      4.00000 "},
        {"plane target on code 5", 2, 11, 0, block(5),
         "LOAD CASE    1: CONTROLLING DEGREE OF FREEDOM MUST BE 1, 2, 3 OR 6 IN THE PLANE MODEL, NOT      5.00000 "},
    };
    for (const Row& r : rows) {
        Model m;
        m.idim = r.idim;
        m.mode = r.mode;
        m.flexcap = r.flexcap;
        m.levels = r.levels;
        test::RunDir dir("ref");
        EXPECT_EQ(m.run(dir), 0) << r.name;
        EXPECT_EQ(completion(dir), "     * ERROR IN ANALYSIS *\n     ERROR IN ANALYSIS CONTROL DATA\n")
            << r.name << "\n" << dir.read(10);
        EXPECT_NE(dir.read(10).find("     **** FATAL ERROR ****\n     " + std::string(r.says) + "\n"),
                  std::string::npos)
            << r.name << "\n" << dir.read(10);
        // no analysis line: the completion message alone
        EXPECT_EQ(dir.read(11), "     * ERROR IN ANALYSIS *\n     ERROR IN ANALYSIS CONTROL DATA\n") << r.name;
        EXPECT_EQ(dir.read(7).find("LOAD CASE :"), std::string::npos) << r.name;
        // the same models with the value mended run through
        if (r.flexcap == 0 && r.levels.size() < 13) {
            m.levels.resize(3);
            test::RunDir ok("ref");
            m.run(ok);
            EXPECT_EQ(completion(ok), kCompleted) << r.name << "\n" << ok.read(10);
        }
    }
    // the runner reads the refusal from the runtime file and exits 1
    Model m;
    m.idim = 2;
    m.mode = 11;
    m.levels = block(4);
    test::RunDir dir("ref");
    const std::string file = (dir.dir() / "model.inp").string();
    test::spit(file, m.text());
    const std::string cmd = std::string(TOLVE_BINARY_DIR) + "/tolve run " + file + " > " +
                            (dir.dir() / "said").string();
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_NE(test::slurp(dir.dir() / "said").find("the analysis did not complete:\n"
                                                     "     * ERROR IN ANALYSIS *\n"
                                                     "     ERROR IN ANALYSIS CONTROL DATA\n"),
              std::string::npos)
        << test::slurp(dir.dir() / "said");
}

/// The target method with one solve per level compares nothing, so its
/// solves leave no matrix in the equivalent stiffness file: every level
/// gets the failed point's line in place of a matrix, and the cap stiffness
/// matrix file says why under the level's heading; the run goes on to the
/// analysis under the total load.
TEST(Estimation, OneSolvePerLevelFormsNoMatrixFromAnEarlierSolve) {
    for (int idim : {2, 3}) {
        Model m;
        m.idim = idim;
        m.mode = 11;
        m.levels = {0.5, 1.0, 1, 2, 0, 0.01, 0, 0, 0, 0, 1.0, 1, 0, 0};
        test::RunDir dir("one");
        EXPECT_EQ(m.run(dir), 0);
        ASSERT_EQ(completion(dir), kCompleted) << dir.read(10);
        const std::string node = dir.read(12);
        EXPECT_NE(node.find("       -1   N:    1  FACTOR :    0.5000\n"), std::string::npos) << node;
        EXPECT_NE(node.find("       -1   N:    2  FACTOR :    1.0000\n"), std::string::npos) << node;
        EXPECT_EQ(count_of(dir.read(20), "* EQV. STIFFNESS MATRIX AT ORIGIN *"), 2);
        EXPECT_NE(dir.read(20).find("     LOAD CASE :    1   N:    2  FACTOR :    1.0000\n"
                                    "     NO STIFFNESS MATRIX AT THIS LEVEL: ONE SOLVE OF THE TARGET METHOD FORMS NONE\n"),
                  std::string::npos)
            << dir.read(20);
        EXPECT_EQ(count_of(dir.read(11), "    10 ANALYSIS COMPLETED"), 0);
        // the first point solved at factor 0, the second at 1.0, then the total load
        const std::string codes = dir.read(11);
        EXPECT_NE(codes.find("      STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.00000\n"
                             "    1 ANALYSIS COMPLETED\n"),
                  std::string::npos)
            << codes;
        EXPECT_NE(codes.find("      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000\n"
                             "    1 ANALYSIS COMPLETED\n"),
                  std::string::npos)
            << codes;
        EXPECT_EQ(count_of(codes, "    1 ANALYSIS COMPLETED"), 3) << codes;
    }
}

/// A level whose stepping ended short of its load is marked where its load
/// and displacement are printed, as an analysis under the total load is:
/// the subgrade's stress limit holds the pile's whole lateral resistance
/// below half the horizontal load (a 2 ft pile 100 ft long at 5 psf, 1000
/// lb, against 10,000 lb; a 0.6 m pile 60 m long at 1 kPa, 36 kN, against
/// 100 kN), so every level ends at the part the soil carries. Each level's table (results and summary) says the percentage
/// of its completion line, and its load is that part of the level's load.
TEST(Estimation, ALevelThatEndedShortIsMarkedWithThePartItCarried) {
    for (int idim : {2, 3}) {
        SCOPED_TRACE(idim == 2 ? "plane" : "space");
        Model m;
        m.idim = idim;
        m.mode = 11;
        m.levels = {0.5, 1.0};
        m.limit = idim == 2 ? 5.0 : 1.0;
        const double base = idim == 2 ? 1.0e4 : 100.0;  // the horizontal load along Y
        m.load = idim == 2 ? "0.0 1.0E4 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n" : "0.0 100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
        test::RunDir dir("short");
        m.run(dir);
        // the percentages of the completion lines: the two levels', then the total load's
        std::vector<std::string> pct;
        for (const std::string& l : lines_of(dir.read(11)))
            if (l.rfind("    2 SOLUTION AT ", 0) == 0) pct.push_back(l.substr(18, 8));
        ASSERT_EQ(pct.size(), 3u) << dir.read(11);
        for (int f : {7, 8}) {
            const std::string rep = dir.read(f);
            for (int k = 1; k <= 2; ++k) {
                SCOPED_TRACE("file " + std::to_string(f) + ", level " + std::to_string(k));
                const std::size_t at = rep.find("   N:    " + std::to_string(k) + "  FACTOR :");
                ASSERT_NE(at, std::string::npos) << rep;
                const std::size_t end = rep.find("STIFFNESS MATRIX AT ORIGIN *", at);
                ASSERT_NE(end, std::string::npos);
                const std::string table = rep.substr(at, end - at);
                const std::string& p = pct[static_cast<std::size_t>(k - 1)];
                EXPECT_NE(table.find("** WARNING **    TOLVE COULD NOT GET SOLUTION FOR 100% OF THE LOAD\n"
                                     "                      RESULTS ARE FOR " + p + "% OF THE TOTAL LOAD\n"),
                          std::string::npos)
                    << table;
                // the load printed is the part of the level's load carried
                double y = -1.0;
                for (const std::string& l : lines_of(table))
                    if (l.rfind("   LOAD ", 0) == 0 && numbers(l.substr(8)).size() == static_cast<std::size_t>(m.n()))
                        y = numbers(l.substr(8))[1];
                // (the percentage is printed to a hundredth, the load to six digits)
                const double level = m.levels[static_cast<std::size_t>(k - 1)] * base;
                const double carried = std::stod(p) / 100.0 * level;
                EXPECT_NEAR(y, carried, 0.00005 * level + 1e-5 * carried);
            }
        }
        // the runtime file: one mark per level and the total load's
        EXPECT_EQ(count_of(dir.read(10), "RESULTS ARE FOR "), 3) << dir.read(10);
    }
}

}  // namespace
}  // namespace tolve
