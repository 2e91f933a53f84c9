// Whole runs with a flexible cap, from an input data file: the shipped
// example through the runner (results, echo, summary, completion codes and
// runtime file of every analysis), and small footings written here whose
// plate reaches part of its load, no step at all, or whose piles reach below
// the deepest soil layer; each ends cleanly and the process runs on.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/stages.h"
#include "io/unit.h"
#include "platecap/flexcap.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::lines_of;

int count_lines(const std::string& text, const std::string& line) {
    int n = 0;
    for (const std::string& l : lines_of(text)) n += l == line;
    return n;
}

int count_prefix(const std::string& text, const std::string& prefix) {
    int n = 0;
    for (const std::string& l : lines_of(text)) n += l.rfind(prefix, 0) == 0;
    return n;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// ------------------------------------------------------- the shipped example

/// The shipped example's input with `keep`'s load case alone (the other
/// case skipped, no combination), then each text of `edits` replaced at its
/// first occurrence.
std::string example_case(int keep, const std::vector<std::pair<std::string, std::string>>& edits) {
    std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/flexible_cap_3d_si.inp");
    auto replace_at = [&t](std::size_t p, const std::string& from, const std::string& to) {
        EXPECT_NE(p, std::string::npos) << from;
        if (p != std::string::npos) t.replace(p, from.size(), to);
    };
    // record e of both cases: the eighth value skips the case
    const std::string e = "2 10 1.0 0 0.0 0.0 1 0 0 0 0", skipped = "2 10 1.0 0 0.0 0.0 1 1 0 0 0";
    const std::size_t first = t.find(e);
    replace_at(keep == 1 ? t.find(e, first + 1) : first, e, skipped);
    const std::size_t c0 = t.find("* LOAD COMBINATIONS\n"), c1 = t.find("* SETS OF DISTRIBUTED LOAD");
    EXPECT_LT(c0, c1);
    if (c0 < c1) t.replace(c0, c1 - c0, "* LOAD COMBINATIONS\n0 0 0 0 0\n");
    for (const auto& [from, to] : edits) replace_at(t.find(from), from, to);
    return t;
}

TEST(FlexibleCapExample, RunsEveryAnalysisThroughThePlate) {
    // examples/flexible_cap_3d_si.inp: two load cases and a combination on a
    // 4 x 4 plate over four piles.
    test::RunDir dir("flexexample");
    const std::filesystem::path inp = dir.dir() / "footing.inp";
    test::spit(inp, test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/flexible_cap_3d_si.inp"));
    const std::string cmd = std::string(TOLVE_BINARY_DIR) + "/tolve run " + inp.string() + " > " +
                            (dir.dir() / "runner.txt").string();
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0) << test::slurp(dir.dir() / "runner.txt");
    auto file = [&](const char* ext) { return test::slurp(dir.dir() / (std::string("footing") + ext)); };
    const std::string out = file(".out"), echo = file(".echo"), sum = file(".sum"), cmp = file(".cmp"),
                      run = file(".run");
    constexpr int kAnalyses = 3;

    // results: under the computation headings of each analysis, one block
    // of step data, closed; 4 x 4 eight-node elements have 65 nodes
    const std::vector<std::string> l = lines_of(out);
    std::vector<std::size_t> opens;
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == "STEP_DATA") opens.push_back(i);
    ASSERT_EQ(opens.size(), static_cast<std::size_t>(kAnalyses));
    EXPECT_EQ(count_lines(out, "END_STEP_DATA"), kAnalyses);
    const int steps[kAnalyses] = {2, 1, 2};  // increments 0.5, 1.0, 0.5
    for (int a = 0; a < kAnalyses; ++a) {
        const std::size_t i = opens[static_cast<std::size_t>(a)];
        ASSERT_GE(i, 5u);
        EXPECT_EQ(l[i - 1], "     * TABLE I *   COMPUTATION ON INDIVIDUAL PILE") << a;
        EXPECT_EQ(l[i - 6], "                 *****     COMPUTATION RESULTS     *****") << a;
        EXPECT_EQ(l[i + 1], "14");
        EXPECT_EQ(l[i + 2], "UX UY UZ ROTX ROTY ROTZ SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ");
        std::size_t k = i + 3;
        for (int s = 1; s <= steps[a]; ++s) {
            ASSERT_LT(k + 65, l.size());
            EXPECT_EQ(l[k], "STEP       " + std::to_string(s)) << a;
            for (int n = 1; n <= 65; ++n) {
                std::istringstream row(l[k + static_cast<std::size_t>(n)]);
                int label = 0;
                row >> label;
                EXPECT_EQ(label, n) << a << " step " << s;
            }
            k += 66;
        }
        EXPECT_EQ(l[k], "END_STEP_DATA") << a;
    }
    // no cap or pile tables from a plate analysis
    for (const std::string* s : {&out, &sum})
        for (const char* t : {"* TABLE L *", "* TABLE M *"}) EXPECT_EQ(s->find(t), std::string::npos) << t;

    // the echo carries the plate listing of every analysis, the summary its log
    EXPECT_EQ(count_prefix(echo, "FLEXIBLE PILE CAP FOUR-PILE FOOTING ON STEEL PIPE PILES"), kAnalyses);
    EXPECT_EQ(count(echo, "NODAL POINT COORDINATES"), static_cast<std::size_t>(kAnalyses));
    EXPECT_EQ(count_prefix(sum, "STEP     1   TCUR   ="), kAnalyses);
    EXPECT_EQ(count(sum, "STEP_DATA"), 0u);

    // one completion line per analysis, each under its heading
    const std::vector<std::string> c = lines_of(cmp);
    std::vector<std::string> codes;
    for (const std::string& s : c)
        if (s.rfind("    ", 0) == 0 && s.size() > 4 && s[4] >= '0' && s[4] <= '9') codes.push_back(s);
    EXPECT_EQ(codes, std::vector<std::string>(kAnalyses, "    1 ANALYSIS COMPLETED")) << cmp;
    EXPECT_EQ(count_prefix(cmp, "LOAD CASE :"), 2);
    EXPECT_EQ(count_prefix(cmp, "LOAD COMB. :"), 1);
    // the runtime file: one line per analysis finished, then the completion
    EXPECT_EQ(count_prefix(run, "     ANALYSIS FOR LOAD CASE   1/  2 FINISHED"), 1);
    EXPECT_EQ(count_prefix(run, "     ANALYSIS FOR LOAD CASE   2/  2 FINISHED"), 1);
    EXPECT_EQ(count_prefix(run, "     ANALYSIS FOR LOAD COMB.   1/  1 FINISHED"), 1);
    EXPECT_NE(run.find("     \n     ANALYSIS COMPLETED\n     Execution Time    :"), std::string::npos);
    EXPECT_EQ(run.find("WARNING"), std::string::npos);
    // the plate files at their fixed names beside the input
    EXPECT_EQ(lines_of(test::slurp(dir.dir() / "tslab.dat")).size(), 5u);
    EXPECT_TRUE(std::filesystem::exists(dir.dir() / "plate_model.dat"));
}

// --------------------------------------- a very stiff plate over pinned heads

/// The shipped example with every head pinned (connection 1 both ways), the
/// plate's record "0.0 0.0 " + `plate` + " 0.2", then each of `edits`
/// replaced at its first occurrence.
std::string pinned_example(const std::string& plate,
                           const std::vector<std::pair<std::string, std::string>>& edits = {}) {
    std::string t = test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/flexible_cap_3d_si.inp");
    auto replace_all = [&t](const std::string& from, const std::string& to) {
        int n = 0;
        for (std::size_t p = t.find(from); p != std::string::npos; p = t.find(from, p + to.size()), ++n)
            t.replace(p, from.size(), to);
        return n;
    };
    EXPECT_EQ(replace_all("\n2 2 1 0 0 0 0 0 1 1", "\n1 1 1 0 0 0 0 0 1 1"), 4);
    EXPECT_EQ(replace_all("\n0.0 0.0 4 4 3.0E7 0.2 ", "\n0.0 0.0 " + plate + " 0.2 "), 1);
    for (const auto& [from, to] : edits) EXPECT_EQ(replace_all(from, to), 1) << from;
    return t;
}

struct Finished {
    int status = -1;  // the runner's exit status
    std::string cmp, out;
};

Finished run_model(const std::string& text) {
    test::RunDir dir("pinnedplate");
    const std::filesystem::path inp = dir.dir() / "model.inp";
    test::spit(inp, text);
    const std::string cmd = std::string(TOLVE_BINARY_DIR) + "/tolve run " + inp.string() + " > " +
                            (dir.dir() / "runner.txt").string();
    const int rc = std::system(cmd.c_str());
    Finished f;
    if (WIFEXITED(rc)) f.status = WEXITSTATUS(rc);
    f.cmp = test::slurp(dir.dir() / "model.cmp");
    f.out = test::slurp(dir.dir() / "model.out");
    return f;
}

/// UZ of each node of `nodes` in the last step of each analysis's step data.
std::vector<std::vector<double>> last_step_uz(const std::string& out, const std::vector<int>& nodes) {
    std::vector<std::vector<double>> r;
    const std::vector<std::string> l = lines_of(out);
    std::size_t last = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i].rfind("STEP       ", 0) == 0) last = i;
        if (l[i] != "END_STEP_DATA" || last == 0) continue;
        std::vector<double> uz;
        for (int n : nodes) {
            std::istringstream row(l[last + static_cast<std::size_t>(n)]);
            int label = 0;
            double ux = 0, uy = 0, w = 0;
            row >> label >> ux >> uy >> w;
            EXPECT_EQ(label, n);
            uz.push_back(w);
        }
        r.push_back(uz);
        last = 0;
    }
    return r;
}

int completed(const std::string& cmp) { return count_lines(cmp, "    1 ANALYSIS COMPLETED"); }

TEST(FlexibleCapPinnedHeads, AVeryStiffPlateOnOneElementMovesAsOnFour) {
    // Pinned heads pass no moment, so on a lone element nothing but the
    // plate holds the bending mode its reduced rule leaves free.  At
    // 3.0E12 kPa the plate barely bends: one element and 2 x 2 must carry
    // each analysis to its whole load and move the cap's corners alike.
    const Finished one = run_model(pinned_example("1 1 3.0E12"));
    const Finished four = run_model(pinned_example("2 2 3.0E12"));
    for (const Finished* f : {&one, &four}) {
        EXPECT_EQ(f->status, 0) << f->cmp;
        EXPECT_EQ(completed(f->cmp), 3) << f->cmp;
    }
    // the corners in the order of the rows: nodes 1, 3, 6, 8 of one
    // element, 1, 5, 17, 21 of 2 x 2
    const auto a = last_step_uz(one.out, {1, 3, 6, 8}), b = last_step_uz(four.out, {1, 5, 17, 21});
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t c = 0; c < 4; ++c) EXPECT_NEAR(a[k][c], b[k][c], 1e-3 * std::fabs(b[k][c])) << k << " " << c;
}

TEST(FlexibleCapPinnedHeads, AVeryStiffPinwheelOfBatteredPilesSettlesEvenly) {
    // Four pinned piles battered 10 degrees along the turn about the centre
    // under a column load and a torque: the plate hardly turns out of its
    // plane (rotations of about 1E-8 rad), and the quarter turn that maps
    // the model on itself settles its four corners alike.
    const std::vector<std::pair<std::string, std::string>> pinwheel = {
        {"0.0 -1.3 -1.3 0.0 90.0 0.0 1.0", "0.0 -1.3 -1.3 315.0 80.0 0.0 1.0"},
        {"0.0 1.3 -1.3 0.0 90.0 0.0 1.0", "0.0 1.3 -1.3 45.0 80.0 0.0 1.0"},
        {"0.0 1.3 1.3 0.0 90.0 0.0 1.0", "0.0 1.3 1.3 135.0 80.0 0.0 1.0"},
        {"0.0 -1.3 1.3 0.0 90.0 0.0 1.0", "0.0 -1.3 1.3 225.0 80.0 0.0 1.0"},
        {"2\n2000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0              ! column load (kN) at the origin\n"
         "0.0 180.0 0.0 0.0 0.0 0.0 -1.0 0.0 0.0 ",
         "2\n2000.0 0.0 0.0 0.0 0.0 150.0 0.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 "},
        {"1500.0 0.0 0.0 90.0 0.0 150.0 0.0 0.3 0.0", "1500.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"},
    };
    const Finished f = run_model(pinned_example("4 4 3.0E12", pinwheel));
    EXPECT_EQ(f.status, 0) << f.cmp;
    EXPECT_EQ(completed(f.cmp), 3) << f.cmp;
    const auto uz = last_step_uz(f.out, {1, 9, 57, 65});
    ASSERT_EQ(uz.size(), 3u);
    for (const auto& c : uz) {
        EXPECT_LT(c[0], 0.0);
        for (double v : c) EXPECT_NEAR(v, c[0], 1e-3 * std::fabs(c[0]));
    }
}

TEST(FlexibleCapExample, APlateThatRunsAwayHalvesItsStepAtEachNonFiniteNorm) {
    // The example's cap 0.045 m thick, of the least modulus, under case 2
    // alone (the eccentric column load in one step; case 1 skipped, no
    // combination): the plate iteration runs away until its norms overflow.
    // The attempt ends there and is repeated with halved increments, which
    // reach their iteration limit or fail on a pile that does not close,
    // down to the minimum increment; the analysis ends as one without
    // convergence, and the runtime file, not only the plate's log, says why.
    const std::string t = example_case(2, {{"0.0 0.0 4 4 3.0E7 0.2", "0.0 0.0 4 4 1.0E5 0.2"},
                                           {"\n4.0 4.0 0.6 0.0 0.0 0 ", "\n4.0 4.0 0.045 0.0 0.0 0 "}});
    test::RunDir dir("flexrunaway");
    EXPECT_EQ(dir.run(t), 0);
    const std::string cmp = dir.read(11), sum = dir.read(8), run = dir.read(10);
    EXPECT_EQ(cmp.substr(cmp.find("LOAD CASE :     2")),
              "LOAD CASE :     2\n      ANALYSIS DUE TO TOTAL LOAD\n    3 NO CONVERGENCE ON PILE CAP\n")
        << cmp;
    // the run completes, and its last block counts the analysis without a
    // solution (the skipped case is none) and names the plate's failure; the
    // piles that the runaway attempts failed are no pile failure of the run
    const std::string block =
        "     \n     ANALYSIS COMPLETED\n     1 OF 1 ANALYSIS ENDED WITHOUT A FULL SOLUTION (PART OF THE LOAD OR "
        "NONE);\n     THE COMPLETION-CODE FILE NAMES IT: " +
        dir.path(11).string() + "\n     PLATE FAILURE: ITERATION DIVERGED; LOAD CASE 2\n     Execution Time    :";
    EXPECT_NE(run.find(block), std::string::npos) << run;
    EXPECT_EQ(run.find("PILE FAILURE"), std::string::npos) << run;
    // the runtime file says why each attempt failed, as the plate's log (in
    // the summary) ends it: its step, and the iteration that diverged, the
    // iteration limit, or the pile that did not close as the next iteration
    // was formed; then the warning of the minimum increment, and the pile
    // warnings of the last attempt under a line that says whose they are
    std::vector<std::string> want;
    {
        const std::vector<std::string> l = lines_of(sum);
        std::string step;
        int last_iter = 0;
        char b[120];
        auto close = [&](const std::string& how) {
            want.push_back("     PLATE STEP TO " + step + " %: " + how);
            step.clear();
        };
        for (const std::string& x : l) {
            if (x.rfind("STEP ", 0) == 0 || x.rfind("error, REQUIRED", 0) == 0) {
                if (!step.empty()) {
                    std::snprintf(b, sizeof b, last_iter > 100 ? "NO CONVERGENCE AFTER%5d ITERATIONS"
                                                               : "A PILE DID NOT CLOSE AT ITERATION%5d",
                                  last_iter > 100 ? last_iter : last_iter + 1);
                    close(b);
                }
                if (x.rfind("STEP ", 0) == 0) {
                    std::snprintf(b, sizeof b, "%6.2f", 100.0 * std::stod(x.substr(x.find("TCUR   =") + 8)));
                    step = b;
                    last_iter = 0;
                }
            } else if (x.rfind("ITER =", 0) == 0) {
                last_iter = std::stoi(x.substr(6, 5));
            } else if (x.rfind("ITERATION", 0) == 0) {
                close(x);
            }
        }
    }
    ASSERT_EQ(want.size(), 4u) << sum;
    std::vector<std::string> said;
    for (const std::string& x : lines_of(run))
        if (x.rfind("     PLATE STEP TO ", 0) == 0) said.push_back(x);
    EXPECT_EQ(said, want) << run;
    const std::string warned =
        "\n\n     ** WARNING **  PLATE CAP DOES NOT CONVERGE: ITS ITERATION DIVERGED\n"
        "                    REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED\n\n\n"
        "     THE PILE WARNINGS BELOW ARE OF THE STEP TO  12.50 %, WHICH WAS NOT ACCEPTED\n\n";
    const std::size_t at = run.find(warned);
    EXPECT_NE(at, std::string::npos) << run;
    EXPECT_GT(at, run.find(want.back()));
    // the plate's log (in the summary): the attempts at 1, 1/2, 1/4 and 1/8
    // of the load, then the line of the minimum increment; each attempt that
    // runs away ends in a line that follows its last iteration with finite
    // norms, and no line shows a NaN or an infinity, neither there nor in
    // the plate's trace
    EXPECT_EQ(count_prefix(sum, "STEP "), 4) << sum;
    const std::vector<std::string> l = lines_of(sum);
    std::size_t last = l.size();
    int diverged = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i].rfind("ITER =", 0) == 0) last = i;
        if (l[i].rfind("ITERATION", 0) != 0) continue;
        ++diverged;
        ASSERT_LT(last, l.size()) << sum;
        EXPECT_EQ(i, last + 2) << sum;
        char want[80];
        std::snprintf(want, sizeof want, "ITERATION%5d DIVERGED: A NORM IS NOT A FINITE NUMBER",
                      std::stoi(l[last].substr(6, 5)) + 1);
        EXPECT_EQ(l[i], want);
    }
    EXPECT_GE(diverged, 1) << sum;
    EXPECT_EQ(count_prefix(sum, "error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED"), 1) << sum;
    const std::string trace = test::slurp(dir.dir() / "fort.9");
    EXPECT_NE(trace.find(" DIVERGED: A NORM IS NOT A FINITE NUMBER\n"), std::string::npos);
    for (const std::string& text : {sum, trace})
        for (const char* word : {"NaN", "Infinity"}) EXPECT_EQ(text.find(word), std::string::npos) << word;
}

TEST(FlexibleCapExample, TheSoilMovementProfileTakesTheCaseScaleFactor) {
    // Case 1 of the example over a soil-movement profile of 0.01 m along Y at
    // the ground falling to 0 at 4 m, with a scale factor of 0.5: the same
    // plate as the case given by hand at half its loads over half the
    // profile, to the last digit; and a plate of 1.0E5 times the concrete's
    // modulus moves as the rigid cap of the same case.
    struct Twin {
        const char* scale;
        const char* column;
        const char* wind;
        const char* profile;
        const char* plate;  // the flexible-cap record, or none: a rigid cap
    };
    const auto input = [](const Twin& w) {
        std::vector<std::pair<std::string, std::string>> edits = {
            {"2 3 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0",
             std::string("2 3 0 ") + (w.plate[0] != 0 ? "1" : "0") + " 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 1 0 0"},
            {"0.0 0.0 4 4 3.0E7 0.2                              ! plate: centred, 4 x 4 elements, E (kPa), "
             "Poisson\n",
             w.plate},
            {"2 10 1.0 0 0.0 0.0 1 0 0 0 0", std::string("2 10 ") + w.scale + " 0 0.0 0.0 1 0 0 0 0"},
            {"2000.0 0.0 0.0 0.0", std::string(w.column) + " 0.0 0.0 0.0"},
            {"0.0 180.0 0.0", std::string("0.0 ") + w.wind + " 0.0"},
        };
        return example_case(1, edits) + "* SOIL MOVEMENT PROFILE\n2\n0.0 " + w.profile + " 0.0\n4.0 0.0 0.0\n";
    };
    const auto run = [&](const Twin& w, test::RunDir& dir) {
        EXPECT_EQ(dir.run(input(w)), 0);
        EXPECT_EQ(count_lines(dir.read(11), "    1 ANALYSIS COMPLETED"), 1) << w.plate;
        return dir.read(7);
    };
    const auto step_data = [](const std::string& out) {
        const std::size_t a = out.find("\nSTEP_DATA\n"), b = out.find("\nEND_STEP_DATA\n");
        EXPECT_LT(a, b);
        return a < b ? out.substr(a, b - a) : std::string();
    };
    test::RunDir d1("flexprofile"), d2("flexprofile"), d3("flexprofile"), d4("flexprofile");
    const std::string scaled = run({"0.5", "2000.0", "180.0", "0.01", "0.0 0.0 4 4 3.0E7 0.2\n"}, d1);
    const std::string by_hand = run({"1.0", "1000.0", "90.0", "0.005", "0.0 0.0 4 4 3.0E7 0.2\n"}, d2);
    EXPECT_EQ(step_data(scaled), step_data(by_hand));

    const std::string stiff = run({"0.5", "2000.0", "180.0", "0.01", "0.0 0.0 4 4 3.0E12 0.2\n"}, d3);
    const std::string rigid = run({"0.5", "2000.0", "180.0", "0.01", ""}, d4);
    // the rigid cap's translation along Y at the origin
    const std::size_t h = rigid.find("HORIZONTAL Y, M");
    ASSERT_NE(h, std::string::npos) << rigid;
    const std::size_t b = rigid.find('\n', h) + 1;
    const std::vector<double> at = test::numbers(rigid.substr(b, rigid.find('\n', b) - b));
    ASSERT_EQ(at.size(), 3u);
    const double Y = at[1];
    ASSERT_GT(Y, 1.0e-3);
    // every node of the plate's last step
    const std::vector<std::string> l = lines_of(step_data(stiff));
    std::size_t last = 0;
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].rfind("STEP ", 0) == 0) last = i;
    ASSERT_EQ(l.size(), last + 66);
    for (std::size_t i = last + 1; i < l.size(); ++i) {
        const std::vector<double> row = test::numbers(l[i]);  // node, UX, UY, ...
        ASSERT_EQ(row.size(), 15u);
        EXPECT_NEAR(row[2], Y, 5e-3 * Y) << l[i];
    }
}

TEST(FlexibleCapExample, TheExportWritesEachPilesOwnAxis) {
    // The example exported (control item 4 = 2) with its four piles battered
    // outwards, 10 degrees from the vertical: each head record of both files
    // carries the pile's unit axis (sin BETA, cos BETA cos ALPHA, cos BETA
    // sin ALPHA) in global axes, pointing away from the cap's centre in plan.
    struct Pile {
        double y, z, alpha;
    };
    const Pile piles[4] = {{-1.3, -1.3, 225.0}, {1.3, -1.3, 315.0}, {1.3, 1.3, 45.0}, {-1.3, 1.3, 135.0}};
    std::vector<std::pair<std::string, std::string>> edits = {
        {"2 3 0 1 0 0", "2 3 0 2 0 0"}};
    char from[64], to[64];
    for (const Pile& p : piles) {
        std::snprintf(from, sizeof from, "0.0 %.1f %.1f 0.0 90.0 0.0 1.0", p.y, p.z);
        std::snprintf(to, sizeof to, "0.0 %.1f %.1f %.1f 80.0 0.0 1.0", p.y, p.z, p.alpha);
        edits.emplace_back(from, to);
    }
    test::RunDir dir("flexaxes");
    EXPECT_EQ(dir.run(example_case(1, edits)), 0);
    const std::vector<std::string> key = lines_of(test::slurp(dir.dir() / "plate_export.key"));
    const std::vector<std::string> dat = lines_of(test::slurp(dir.dir() / "plate_export.dat"));
    std::size_t k = 0;
    while (k < key.size() && key[k] != " TOTAL_CONCENTRATED_STIFFNESS_DATA") ++k;
    ASSERT_LT(k + 4, key.size());
    ASSERT_GE(dat.size(), 4u);
    const double deg = 3.141592653589793 / 180.0, beta = 80.0 * deg;
    for (int p = 0; p < 4; ++p) {
        const std::string& rec = key[k + 1 + static_cast<std::size_t>(p)];
        SCOPED_TRACE(rec);
        // the data file's head records are the same nine values
        EXPECT_EQ(rec.substr(1), dat[dat.size() - 4 + static_cast<std::size_t>(p)]);
        const std::vector<double> v = test::numbers(rec.substr(1));
        ASSERT_EQ(v.size(), 9u);
        const Pile& q = piles[p];
        const double a = q.alpha * deg;
        const double axis[3] = {std::sin(beta), std::cos(beta) * std::cos(a), std::cos(beta) * std::sin(a)};
        EXPECT_EQ(v[1], q.y);
        EXPECT_EQ(v[2], q.z);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[3 + i], axis[i], 5e-6) << i;
        EXPECT_NEAR(v[3] * v[3] + v[4] * v[4] + v[5] * v[5], 1.0, 2e-5);
        EXPECT_GT(v[4] * q.y, 0.0);
        EXPECT_GT(v[5] * q.z, 0.0);
    }
}

// ------------------------------------------------------ footings of our own

/// Four vertical steel pipes fixed to a 4 m x 4 m cap of 2 x 2 elements
/// (SI), one load case of a vertical load V at the origin.  Each pile's
/// axial head curve is linear to its capacity Q at 10 mm and gives nothing
/// beyond; the torque curves are generated, or given (linear) when `user
/// torque` is set, so that no soil property is looked up before the
/// analysis.
struct Footing {
    double V = 2000.0;
    double H = 0.0;  // lateral load along Y at the origin
    double Q = 1000.0;
    double dt = 0.25, dtmin = 0.05;
    int maxitf = 30;
    int maxitp = 100;  // iteration limit of the lateral pile solver
    double bottom = 30.0;  // bottom of the deepest layer (m); the tips are at 17 m
    bool user_torque = false;
    int mode = 1;  // control item 4: 1 the plate analysis, 2 the export

    std::string text() const {
        std::ostringstream o;
        o.precision(17);
        o << "FOOTING ON FOUR PIPES\nFLEXIBLE CAP\n* CONTROL DATA\n";
        o << "2 3 0 " << mode << " 0 1 " << (user_torque ? 1 : 0) << " 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0\n";
        o << "* PILE CAP\n4.0 4.0 0.6 0.0 0.0 0\n0.0 0.0 2 2 3.0E7 0.2\n";
        o << "* LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 " << maxitf << " " << maxitp << "\n1.0E-5 2.5E-7 " << dt << " "
          << dtmin << "\nVERTICAL\n0 0 0 0 0 0 0 0\n2 10 1.0 0 0.0 0.0 1 0 0 0 0\n0\n"
          << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n"
          << V << " " << H << " 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0 0 0 0 0 0 0 0\n0\n";
        o << "* LOAD COMBINATIONS\n0 0 0 0 0\n* SETS OF DISTRIBUTED LOAD\n0\n"
             "* SETS OF SOIL MOVEMENT\n0\n* PILE GROUPS\n4\n";
        const double y[4] = {-1.3, 1.3, 1.3, -1.3}, z[4] = {-1.3, -1.3, 1.3, 1.3};
        for (int p = 0; p < 4; ++p)
            o << "2 2 1 0 1 " << (user_torque ? "1 0 0 0 0" : "0 0 0 0 1")
              << "\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " << y[p] << " " << z[p] << " 0.0 90.0 0.0 1.0\n";
        o << "* PILE PROPERTIES\n1\n1 1\n100 16.0 1\n0.0 16.0 1\n"
             "* CROSS SECTIONS\n1\n1 0 1 0\n'PIPE 610 X 12.7'\n610.0 584.6 0.0 0.0 0.0 0.0 0.0 12.7\n"
             "7.7E7 23830.0 1.063E9 1.063E9 0.0 1.64E5 1630.0 2460.0 2.0E8 0.0 1916.0 1 1630.0 2460.0 0\n"
             "0 0 0.0 0 0 0\n'NONE'\n";
        o << "* SOIL LAYERS\n2\n1 1\n1.0 5.0\n2 9\n6.5 18.0 0.0 8000.0 0.0 0.02 0.0 15.0 180.0\n"
             "6.5 25.0 0.0 8000.0 0.0 0.02 0.0 20.0 250.0\n2 8\n5.0 "
          << bottom
          << "\n2 9\n9.0 0.0 33.0 24400.0 0.0 0.0 0.0 40.0 4000.0\n"
             "9.5 0.0 36.0 24400.0 0.0 0.0 0.0 80.0 7000.0\n";
        o << "* GENERATED LOAD-SETTLEMENT CURVES\n0\n* GENERATED TORQUE-ROTATION CURVES\n"
          << (user_torque ? "0\n" : "1\n1\n");
        o << "* USER AXIAL CURVES\n1\n1 3\n" << -Q << " -0.01\n0.0 0.0\n" << Q << " 0.01\n";
        if (user_torque) o << "* USER TORQUE CURVES\n1\n1 3\n-100.0 -0.01\n0.0 0.0\n100.0 0.01\n";
        o << "* MOMENT-CURVATURE SETS\n0\n* NONLINEAR FIRST\n0\n* NONLINEAR SECOND\n0\n";
        return o.str();
    }
};

struct Ran {
    std::string open_units;  // the units still open after the run
    std::string out, sum, cmp, run;
};

/// Runs the footing as the runner does, in this process, in `dir`.
Ran run(const Footing& f, const test::RunDir& dir) {
    dir.write(5, f.text());
    auto rc = std::make_unique<RunContext>();
    rc->workdir = dir.dir().string();
    int st = 0;
    RUNDRV(*rc, st);
    Ran r;
    for (int n = 0; n <= io::Units::kMaxUnit; ++n)
        if (rc->units.is_open(n)) {
            r.open_units += ' ';
            r.open_units += std::to_string(n);
        }
    r.out = dir.read(7);
    r.sum = dir.read(8);
    r.cmp = dir.read(11);
    r.run = dir.read(10);
    return r;
}

const std::string kCompleted = "     \n     ANALYSIS COMPLETED\n     Execution Time    :";

TEST(FlexibleCapRuns, ThePlateReachesItsLoadOrPartOfItOrNoStep) {
    // The piles carry 4Q together.  Under V = 4Q / 0.55 the load factor 0.75
    // fails, then 0.625 and 0.5625 (above 0.55) after halving, and the next
    // increment (0.03125) is below the minimum 0.05: the plate stops at the
    // last converged step, 0.5.  With steps of 1 and a minimum of 0.6 under
    // 2 x 4Q no step converges at all.  A lateral pile that cannot close in
    // its one iteration fails every attempt: no step either.
    struct Row {
        const char* name;
        Footing f;
        std::string line;  // the completion line of the case
        int steps;         // converged steps in the step data
        bool warning;
        std::string in_run = "";  // a text of the runtime file
    };
    Footing partial;
    partial.V = 4 * partial.Q / 0.55;
    Footing none;
    none.V = 8 * none.Q;
    none.dt = 1.0;
    none.dtmin = 0.6;
    Footing unclosed;
    unclosed.H = 400.0;
    unclosed.maxitp = 1;
    const Row rows[] = {
        {"full load", Footing{}, "    1 ANALYSIS COMPLETED", 4, false},
        {"part of the load", partial, "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD", 2, true},
        {"no step", none, "    3 NO CONVERGENCE ON PILE CAP", 0, false},
        {"a pile that does not close", unclosed, "    3 NO CONVERGENCE ON PILE CAP", 0, false,
         "     ** WARNING **  NO CLOSURE OF A LLP AFTER     1  ITERATIONS"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        test::RunDir dir("flexsteps");
        const Ran o = run(r.f, dir);
        EXPECT_EQ(o.open_units, "");
        // the run completes, but its last block says when its one analysis
        // ended without a full solution
        const std::string block = r.line == "    1 ANALYSIS COMPLETED"
                                      ? kCompleted
                                      : "     \n     ANALYSIS COMPLETED\n     1 OF 1 ANALYSIS ENDED WITHOUT A FULL "
                                        "SOLUTION (PART OF THE LOAD OR NONE);\n     THE COMPLETION-CODE FILE NAMES IT: ";
        EXPECT_NE(o.run.find(block), std::string::npos) << o.run;
        EXPECT_EQ(o.cmp.substr(o.cmp.find("LOAD CASE :")),
                  "LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n" + r.line + "\n")
            << o.cmp;
        EXPECT_EQ(count_prefix(o.out, "STEP       "), r.steps);
        EXPECT_EQ(count_lines(o.out, "STEP_DATA"), r.steps > 0 ? 1 : 0);
        EXPECT_EQ(count_lines(o.out, "END_STEP_DATA"), 1);
        const std::string warn =
            "\n     ** WARNING **    TOLVE COULD NOT GET SOLUTION FOR 100% OF THE LOAD\n"
            "                      RESULTS ARE FOR    50.00% OF THE TOTAL LOAD\n\n";
        for (const std::string* s : {&o.run, &o.out, &o.sum})
            EXPECT_EQ(s->find(warn) != std::string::npos, r.warning);
        EXPECT_NE(o.run.find(r.in_run), std::string::npos) << o.run;
    }
}

TEST(FlexibleCapRuns, APileBelowTheDeepestLayerEndsTheRunAndTheNextRunWorks) {
    // The tips reach 17 m, the soil ends at 12 m; with given torque curves
    // nothing looks at the soil before the plate asks the piles for their
    // response.
    Footing deep;
    deep.bottom = 12.0;
    deep.user_torque = true;
    {
        test::RunDir dir("flexdeep");
        const Ran o = run(deep, dir);
        EXPECT_EQ(o.open_units, "");
        const std::string fatal =
            "     **** FATAL ERROR ****\n     THE PILE LENGTH,   0.16D+02(  M), EXTENDS BELOW THE\n"
            "     BOTTOM OF THE DEEPEST LAYER.\n";
        EXPECT_NE(o.out.find(fatal), std::string::npos) << o.out;
        EXPECT_NE(o.run.find(fatal + "     \n     * ERROR IN ANALYSIS *\n     PILE LENGTH EXTENDS BELOW THE "
                                     "BOTTOM\n     OF THE DEEPEST LAYER, NODE\n     Execution Time    :"),
                  std::string::npos)
            << o.run;
        // the analysis ends without its completion line and without step data
        EXPECT_EQ(o.cmp.find("ANALYSIS COMPLETED"), std::string::npos) << o.cmp;
        EXPECT_EQ(o.out.find("STEP_DATA"), std::string::npos);
    }
    // the same footing with soil below its tips, in the same process
    deep.bottom = 30.0;
    test::RunDir dir("flexdeep");
    const Ran o = run(deep, dir);
    EXPECT_EQ(o.open_units, "");
    EXPECT_NE(o.run.find(kCompleted), std::string::npos) << o.run;
    EXPECT_EQ(count_lines(o.cmp, "    1 ANALYSIS COMPLETED"), 1) << o.cmp;
}

TEST(FlexibleCapRuns, ARunDirectoryWithALongPath) {
    // The plate model's file list names whole paths; the plate model data
    // file is found however long its path.
    test::RunDir dir("flexpath-" + std::string(150, 'p'));
    ASSERT_GT(dir.dir().string().size(), 160u);
    const Ran o = run(Footing{}, dir);
    EXPECT_EQ(o.open_units, "");
    EXPECT_NE(o.run.find(kCompleted), std::string::npos) << o.run;
    EXPECT_EQ(count_lines(o.cmp, "    1 ANALYSIS COMPLETED"), 1) << o.cmp;
    const std::vector<std::string> list = lines_of(test::slurp(dir.dir() / "tslab.dat"));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1], (dir.dir() / "plate_model.dat").string());
}

TEST(FlexibleCapRuns, TheExportSolvesNothingAndTouchesNoRunFile) {
    Footing f;
    f.mode = 2;
    test::RunDir dir("flexexport");
    const Ran o = run(f, dir);
    EXPECT_EQ(o.open_units, "");
    // the run completes, and its last block says that it exported the
    // model and analysed nothing, naming the two files
    const std::string block = "     \n     ANALYSIS COMPLETED\n"
                              "     NO ANALYSIS PERFORMED: THE PLATE MODEL WAS EXPORTED (CONTROL ITEM 4 = 2)\n"
                              "     EXPORTED FILE: " + (dir.dir() / "plate_export.dat").string() + "\n"
                              "     EXPORTED FILE: " + (dir.dir() / "plate_export.key").string() + "\n"
                              "     Execution Time    :";
    EXPECT_NE(o.run.find(block), std::string::npos) << o.run;
    EXPECT_EQ(o.cmp.substr(o.cmp.find("LOAD CASE :")),
              "LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n     9 ANALYSIS NOT PERFORMED\n");
    EXPECT_EQ(dir.read(5), f.text());
    EXPECT_EQ(o.out.find("STEP_DATA"), std::string::npos);
    // the case's load at the origin follows the material record
    const std::vector<std::string> d = lines_of(test::slurp(dir.dir() / "plate_export.dat"));
    std::size_t m = 0;
    while (m < d.size() && d[m] != "       1  0.30000E+08  0.20000E+00  0.60000E+00") ++m;
    ASSERT_LT(m + 1, d.size());
    EXPECT_EQ(d[m + 1].substr(0, 52), "  0.00000E+00  0.00000E+00  0.00000E+00  0.20000E+04");
    EXPECT_TRUE(std::filesystem::exists(dir.dir() / "plate_export.key"));
    for (const char* n : {"plate_model.dat", "fort2", "fort.9"})
        EXPECT_FALSE(std::filesystem::exists(dir.dir() / n)) << n;
}

TEST(FlexibleCapRuns, TheCompletionLineOfAPlateAnalysis) {
    // A pile that does not close in the hand-over outranks any outcome of
    // the load steps; the partial-load warning goes with line 2 alone.
    struct Row {
        PlateOutcome o;
        bool handover_failed;
        const char* line;
        bool warning;
    };
    const auto outcome = [](int steps, double lambda, bool end) {
        PlateOutcome o;
        o.steps = steps;
        o.lambda = lambda;
        o.reached_end = end;
        return o;
    };
    const Row rows[] = {
        {outcome(4, 1.0, true), false, "    1 ANALYSIS COMPLETED\n", false},
        {outcome(2, 0.5, false), false, "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD\n", true},
        {outcome(0, 0.0, false), false, "    3 NO CONVERGENCE ON PILE CAP\n", false},
        {outcome(4, 1.0, true), true, "    6 NO CONVERGENCE ON PILES   \n", false},
        {outcome(2, 0.5, false), true, "    6 NO CONVERGENCE ON PILES   \n", false},
        {outcome(0, 0.0, false), true, "    6 NO CONVERGENCE ON PILES   \n", false},
    };
    for (const Row& r : rows) {
        auto ctx = std::make_unique<RunContext>();
        RunContext& rc = *ctx;
        for (int u : {10, 16, 18, 19}) rc.units[u].open_memory();
        plate_completion(rc, r.o, r.handover_failed);
        EXPECT_EQ(std::string(rc.units[kCompletion].memory_bytes()), r.line);
        for (int u : {10, 16, 18})
            EXPECT_EQ(std::string(rc.units[u].memory_bytes()).find("RESULTS ARE FOR    50.00% OF THE TOTAL LOAD") !=
                          std::string::npos,
                      r.warning)
                << r.line << " unit " << u;
    }
}

}  // namespace
}  // namespace tolve

