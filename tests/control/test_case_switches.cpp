// The switches of the load cases, the load combinations and their records,
// one value at a time in a shipped example: every value with a reading runs
// as that reading (the reports equal those of the value it is read as, and
// differ from the other reading's), the echo says what the analysis does,
// and a value without a reading is refused by the echo with status 38 and a
// line naming the record, the item and the value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "control/switch_runs.h"
#include "support/case_names.h"
#include "support/edit.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::example;
using test::has;
using test::kEvery;
using test::kPier;
using test::kWharf;
using test::swapped;

constexpr const char* kCap3d = "embedded_cap_3d_english";  // the space model

/// One value changed: every line of the example whose text starts with
/// `line` (or only its `nth` such line, from 1) becomes `to` with its `%`
/// replaced by `value`; the note after the values stays.
std::string changed_text(const std::string& text, const std::string& line, const std::string& to,
                         const std::string& value, int nth = 0) {
    std::string t;
    int seen = 0, done = 0;
    for (const std::string& l : test::lines_of(text)) {
        if (l.rfind(line, 0) != 0 || (nth != 0 && ++seen != nth)) {
            t += l + "\n";
            continue;
        }
        std::string r = to;
        r.replace(r.find('%'), 1, value);
        const std::size_t note = l.find('!');
        t += r + (note == std::string::npos ? "" : "   " + l.substr(note)) + "\n";
        ++done;
    }
    EXPECT_GT(done, 0) << line;
    return t;
}

std::string changed(const std::string& stem, const std::string& line, const std::string& to,
                    const std::string& value, int nth = 0) {
    return changed_text(example(stem), line, to, value, nth);
}

/// A whole run: the reports that say what the analysis did.
struct Outputs {
    std::string echo, results, nodes, completion, log;
};

/// The text without the lines that differ from run to run: the clock and
/// the run's folder.
std::string steady(const std::string& text) {
    std::string out;
    for (const std::string& l : test::lines_of(text))
        if (l.find("Date:") == std::string::npos && l.find("Path to file") == std::string::npos &&
            l.find("Execution Time") == std::string::npos && l.find("processing :") == std::string::npos)
            out += l + "\n";
    return out;
}

Outputs run(const std::string& input) {
    test::RunDir dir("switch");
    Outputs r;
    dir.run(input);
    r.echo = steady(dir.read(6));
    r.results = steady(dir.read(7));
    r.nodes = steady(dir.read(12));
    r.completion = steady(dir.read(11));
    r.log = steady(dir.read(10));
    return r;
}

/// A switch with a reading for every value tried: `value` runs as `like`
/// and not as `unlike`, and the echo says `words` as often for it as for
/// `like`, and not as often for `unlike`.
struct Reading {
    const char* what;
    const char* stem;
    const char* line;   // the first words of the record's line
    const char* to;     // the line, with % for the value
    int nth;            // which such line (0: every one)
    const char* value;  // the value tried
    const char* like;   // the value it must be read as
    const char* unlike; // a value of the other reading
    const char* words;  // in the echo
    // the model: the example with every line that starts so ...
    const char* every = nullptr;
    const char* every_to = nullptr;  // ... reading so
    std::string (*model)() = nullptr;  // or a model built of an example
    // where the words stand; a switch that the echo does not show leaves
    // it the same for every value
    std::string Outputs::*in = &Outputs::echo;
};

/// gtest prints a case (in its list of tests and beside a failure) as what
/// it tries.
void PrintTo(const Reading& c, std::ostream* os) { *os << c.what; }

class SwitchReadings : public ::testing::TestWithParam<Reading> {};

TEST_P(SwitchReadings, RunAsTheEchoSays) {
    const Reading& c = GetParam();
    const std::string base = c.model ? c.model() : example(c.stem);
    const std::string model = c.every ? changed_text(base, c.every, "%", c.every_to) : base;
    const Outputs v = run(changed_text(model, c.line, c.to, c.value, c.nth));
    const Outputs l = run(changed_text(model, c.line, c.to, c.like, c.nth));
    const Outputs u = run(changed_text(model, c.line, c.to, c.unlike, c.nth));
    ASSERT_FALSE(has(v.log, "ERROR IN")) << v.log;
    ASSERT_FALSE(has(l.log, "ERROR IN")) << l.log;
    ASSERT_FALSE(has(u.log, "ERROR IN")) << u.log;
    EXPECT_TRUE(v.results == l.results) << "the results of " << c.value << " differ from those of " << c.like;
    EXPECT_TRUE(v.nodes == l.nodes) << "the node tables of " << c.value << " differ from those of " << c.like;
    EXPECT_TRUE(v.completion == l.completion);
    EXPECT_FALSE(v.results + v.nodes == u.results + u.nodes) << c.value << " runs as " << c.unlike;
    // the echo (or the report that shows the switch) says it of the value
    // as of the value it is read as, and not of the other reading's
    const int said = test::count_of(v.*c.in, c.words);
    EXPECT_EQ(said, test::count_of(l.*c.in, c.words)) << c.words;
    EXPECT_NE(said, test::count_of(u.*c.in, c.words)) << c.words;
    if (c.in != &Outputs::echo) {
        EXPECT_TRUE(v.echo == l.echo && v.echo == u.echo);
    }
}

// The record lines of the examples that the tables change.
constexpr const char* kWharfE = "2 5 1.0 0 0.0 0.0 1 0 0 0 0";  // case 1, record e
constexpr const char* kWharfCombE = "2 5 0 0.0 0.0 1 0 0";      // the combination's record e
constexpr const char* kCapE = "2 10 1.0 0 0.0 0.0 1 0 0 0 0";   // both cases, record e
constexpr const char* kEveryCombE = "2 5 0 0.0 0.0 1 0 0";
constexpr const char* kWharfDl = "1 1 1 1 1 1 1.0 0 0.0";       // case 2's distributed load
constexpr const char* kWharfFlags = "1 1 1 1 1 1    ";          // case 2's point of definition
constexpr const char* kWharfPushE = "2 5 1.0 0 0.0 0.0 1 0 0 1 2";  // wharf_pushover, case 1
constexpr const char* kEveryPushE = "2 5 1.0 0 0.0 0.0 1 0 0 1 3";  // case 1, record e
constexpr const char* kSelections = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0";  // the wharf's
constexpr const char* kAllSelected = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";
constexpr const char* kAxial = "INCLUDE VARIATION OF AXIAL LOAD AT PILES";
constexpr const char* kAlt = "ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION";
constexpr const char* kPushover = "DATA FOR INCREMENTAL/PUSHOVER ANALYSIS";
constexpr const char* kAxialAtHeads = "AXIAL COMPONENT IS CONSIDERED AS CONCENTRATED LOAD AT PILE HEAD";
constexpr const char* kStressColumn = "   TOTAL  ";  // the heading of selection 19

/// The wharf with case 1 a pushover at the factors 0.5 and 1.0, every
/// load scaled.
std::string wharf_pushover() {
    const std::string none = "0" + std::string(50, ' ') + "! no pushover factors\n0 0 0 0 0 0 0 0\n";
    return swapped(changed(kWharf, kWharfE, "2 5 1.0 0 0.0 0.0 1 0 0 1 %", "2"), none,
                   "2\n0.5\n1.0\n0 0 0 0 0 0 0 0\n");
}

/// The wharf with a soil movement on its battered rear row in case 1, in
/// pile axes.
std::string wharf_soil_movement() {
    const std::string none = "0" + std::string(50, ' ') + "! no soil-movement entries";
    return swapped(swapped(example(kWharf), none, "1\n1 1 3 3 1 1 1.0 0 0.0"), "* SETS OF SOIL MOVEMENT\n0\n",
                   "* SETS OF SOIL MOVEMENT\n1\n2\n5.0 1.0\n20.0 0.0\n");
}

/// The bridge pier with a soil movement on its battered corner pile in
/// case 1, in pile axes.
std::string pier_soil_movement() {
    return swapped(swapped(example(kPier), "0 0 0 0 0 0 0 0\n0\n", "0 0 0 0 0 0 0 0\n1\n1 1 1 1 1 1 1.0 0 0.0\n"),
                   "* SETS OF SOIL MOVEMENT\n0\n", "* SETS OF SOIL MOVEMENT\n1\n2\n0.0 0.02\n6.0 0.0\n");
}

/// The bridge pier with a distributed load on its battered corner pile in
/// case 1, in the given axes.
std::string pier_distributed(const char* axes) {
    std::string t = example(kPier);
    const std::string brake = "0.0 600.0 -1800.0 0.0 0.0 0.0 -1.5 0.0 0.0";
    const std::size_t at = t.find('\n', t.find(brake));
    EXPECT_EQ(t.compare(at, 3, "\n0\n"), 0) << "the pier's case 1 moved";
    t.replace(at, 3, std::string("\n1\n1 ") + axes + " 1 0 0 1 1.0 0 0.0\n");
    return swapped(t, "* SETS OF DISTRIBUTED LOAD\n0\n", "* SETS OF DISTRIBUTED LOAD\n1\n2\n0.0 40.0\n6.0 0.0\n");
}
std::string pier_global_distributed() { return pier_distributed("1"); }

INSTANTIATE_TEST_SUITE_P(
    CaseAndCombination, SwitchReadings,
    ::testing::Values(
        // axial-load variation: 0 none, any other value included
        Reading{"axial variation 2, plane", kWharf, kWharfE, "2 5 1.0 0 0.0 0.0 % 0 0 0 0", 0, "2", "1",
                "0", kAxial},
        Reading{"axial variation -1, plane", kWharf, kWharfE, "2 5 1.0 0 0.0 0.0 % 0 0 0 0", 0, "-1",
                "1", "0", kAxial},
        Reading{"axial variation 2, space", kCap3d, kCapE, "2 10 1.0 0 0.0 0.0 % 0 0 0 0", 0, "2", "1",
                "0", kAxial},
        Reading{"axial variation 2, plane combination", kWharf, kWharfCombE, "2 5 0 0.0 0.0 % 0 0", 0,
                "2", "1", "0", kAxial},
        Reading{"axial variation 2, space combination", kEvery, kEveryCombE, "2 5 0 0.0 0.0 % 0 0", 0,
                "2", "1", "0", kAxial},
        // alternate tolerances: 0 none, any other value used (a tolerance
        // that the first iterations meet)
        Reading{"alternate tolerances 2, plane", kWharf, kWharfE, "2 5 1.0 % 1.0 1.0 1 0 0 0 0", 0, "2",
                "1", "0", kAlt},
        Reading{"alternate tolerances -1, space", kCap3d, kCapE, "2 10 1.0 % 1.0 1.0 1 0 0 0 0", 0, "-1",
                "1", "0", kAlt},
        // distributed-load axes: 1 global, any other pile axes (the rear
        // row is battered)
        Reading{"distributed-load axes 2, plane", kWharf, kWharfDl, "1 % 3 3 1 1 1.0 0 0.0", 0, "2", "0",
                "1", "   LOCAL "},
        // the point of definition's flags: 0 a displacement, any other a load
        Reading{"point flag 2, plane", kWharf, kWharfFlags, "% 1 1 1 1 1", 0, "2", "1", "0",
                "VERT. LOAD,"},
        Reading{"point flag -1, space", kEvery, "0 1 1 1 1 1", "0 % 1 1 1 1", 0, "-1", "1", "0",
                "HOR.LOAD Y,"},
        // the rigidity of the previous iteration: 0 no, any other value
        // yes.  Each solve's rigidity follows the deflection of the one
        // before either way; the yielded flags, and so the plastic hinges,
        // are those of the last update: the deflection before the last
        // solve (yes) or after it (no).  Case 1 at twice its loads yields
        // the nonlinear shafts, and a loose tolerance on the pile
        // deflections leaves the two apart.
        Reading{"previous EI 2, space", kEvery, "2 5 1.0 0 0.0 0.0 1 0 0 1 3", "2 5 2.0 0 0.0 0.0 1 0 % 1 3", 0,
                "2", "1", "0", "USE EI FROM PREVIOUS ITERATION", "1.0E-5 1.0E-5 1.0 0.1", "1.0E-5 0.5 1.0 0.1"},
        // pushover: above 0 yes
        Reading{"pushover 2, plane", kWharf, kWharfPushE, "2 5 1.0 0 0.0 0.0 1 0 0 % 2", 0, "2", "1", "0",
                kPushover, nullptr, nullptr, wharf_pushover},
        Reading{"pushover -1, plane", kWharf, kWharfPushE, "2 5 1.0 0 0.0 0.0 1 0 0 % 2", 0, "-1", "0", "1",
                kPushover, nullptr, nullptr, wharf_pushover},
        Reading{"pushover 2, space", kEvery, kEveryPushE, "2 5 1.0 0 0.0 0.0 1 0 0 % 3", 0, "2", "1", "0",
                kPushover},
        Reading{"pushover -1, space", kEvery, kEveryPushE, "2 5 1.0 0 0.0 0.0 1 0 0 % 3", 0, "-1", "0", "1",
                kPushover},
        // what a pushover keeps: 0 scaled by the factor, any other value kept
        Reading{"pushover keeps X -1, plane", kWharf, "0 0 0 0 0 0 0 0", "% 0 0 0 0 0 0 0", 2, "-1", "1", "0",
                "UX, FX    WILL BE KEPT CONSTANT", nullptr, nullptr, wharf_pushover},
        Reading{"pushover keeps Y 2, space", kEvery, "0 0 0 0 0 0 1 1", "0 % 0 0 0 0 1 1", 0, "2", "1", "0",
                "UY, FY    WILL BE KEPT CONSTANT"},
        Reading{"pushover keeps distributed loads -1, space", kEvery, "0 0 0 0 0 0 1 1", "0 0 0 0 0 0 % 1", 0,
                "-1", "1", "0", "D. LOAD   WILL BE KEPT CONSTANT"},
        // soil-movement axes: 1 pile, any other global (on a battered pile)
        Reading{"soil-movement axes 2, plane", kWharf, "1 1 3 3 1 1 1.0 0 0.0", "1 % 3 3 1 1 1.0 0 0.0", 0, "2",
                "0", "1", "   LOCAL ", nullptr, nullptr, wharf_soil_movement},
        Reading{"soil-movement axes 2, space", kPier, "1 1 1 1 1 1 1.0 0 0.0", "1 % 1 1 1 1 1.0 0 0.0", 0, "2",
                "0", "1", "   LOCAL ", nullptr, nullptr, pier_soil_movement},
        // the axial part of a distributed load in global axes on a battered
        // pile: 1 at the heads, any other value dropped
        Reading{"distributed axial part 2, plane", kWharf, "4 0 0 0 0 0 0 1", "4 0 0 0 0 0 % 1", 0, "2", "0", "1",
                kAxialAtHeads, "1 1 1 1 1 1 1.0 0 0.0", "1 1 3 3 1 1 1.0 0 0.0"},
        Reading{"distributed axial part 2, space", kPier, "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 % 0", 1, "2", "0", "1",
                kAxialAtHeads, nullptr, nullptr, pier_global_distributed},
        // the print selections of record g and of the envelopes (record 2):
        // above 0 the quantity is shown (selection 19, the total stress)
        Reading{"selection 2, plane case", kWharf, kSelections, "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 % 1 1 1 1 0 0",
                2, "2", "1", "0", kStressColumn, nullptr, nullptr, nullptr, &Outputs::results},
        Reading{"selection -1, plane envelopes", kWharf, kSelections,
                "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 % 1 1 1 1 0 0", 1, "-1", "0", "1", kStressColumn, nullptr,
                nullptr, nullptr, &Outputs::results},
        Reading{"selection -1, space case", kPier, kAllSelected,
                "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 % 1 1 1 1 1 1", 1, "-1", "0", "1", kStressColumn, nullptr,
                nullptr, nullptr, &Outputs::results},
        Reading{"selection 2, space combination envelopes", kEvery, kAllSelected,
                "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 % 1 1 1 1 1 1", 4, "2", "1", "0", kStressColumn, nullptr,
                nullptr, nullptr, &Outputs::results}),
    test::named_by(&Reading::what));

/// The bridge pier with a distributed load on its battered corner pile:
/// axes 2 are pile axes, as the echo's "LOCAL" says, in the space model too.
TEST(SwitchReadings, DistributedLoadAxesInSpace) {
    auto with = [](const char* axes) { return run(pier_distributed(axes)); };
    const Outputs two = with("2"), zero = with("0"), one = with("1");
    ASSERT_FALSE(has(two.log, "ERROR IN")) << two.log;
    ASSERT_FALSE(has(one.log, "ERROR IN")) << one.log;
    EXPECT_TRUE(two.results == zero.results);
    EXPECT_TRUE(two.nodes == zero.nodes);
    EXPECT_FALSE(two.nodes == one.nodes);
    EXPECT_TRUE(has(two.echo, "   LOCAL "));
    EXPECT_TRUE(has(one.echo, "   GLOBAL"));
}

/// Item 7 of a combination's record e is its skip switch: 1 echoes the
/// combination as not analysed and analyses nothing of it, 0 analyses it.
TEST(SwitchReadings, CombinationSkip) {
    for (const char* stem : {kWharf, kEvery}) {
        const std::string line = stem == std::string(kWharf) ? kWharfCombE : kEveryCombE;
        const Outputs skip = run(changed(stem, line, "2 5 0 0.0 0.0 1 % 0", "1"));
        const Outputs go = run(changed(stem, line, "2 5 0 0.0 0.0 1 % 0", "0"));
        ASSERT_FALSE(has(skip.log, "ERROR IN")) << skip.log;
        ASSERT_FALSE(has(go.log, "ERROR IN")) << go.log;
        EXPECT_TRUE(has(skip.echo, "NOTE: LOAD COMB. WILL NOT BE ANALYZED")) << stem;
        EXPECT_FALSE(has(go.echo, "NOTE: LOAD COMB. WILL NOT BE ANALYZED")) << stem;
        // the resistance factors are echoed either way
        EXPECT_TRUE(has(skip.echo, "BENDING RF :")) << stem;
        EXPECT_TRUE(has(skip.results, "NOTE: LOAD COMB WILL NOT BE ANALYZED")) << stem;
        EXPECT_TRUE(has(skip.completion, "9 ANALYSIS NOT PERFORMED")) << stem;
        EXPECT_FALSE(has(go.completion, "9 ANALYSIS NOT PERFORMED")) << stem;
    }
}

/// Every record e of a text (a case's, of 11 values, and a combination's,
/// of 8) with its axial-load variation switched off.
std::string without_axial_variation(const std::string& text) {
    std::string t;
    for (const std::string& l : test::lines_of(text)) {
        std::istringstream in(l.substr(0, l.find('!')));
        std::vector<std::string> v;
        for (std::string w; in >> w;) v.push_back(w);
        const auto real = [&](std::size_t i) { return v[i].find('.') != std::string::npos; };
        std::size_t at = 0;
        if (v.size() == 11 && real(2) && real(4) && real(5)) at = 6;
        if (v.size() == 8 && !real(2) && real(3) && real(4)) at = 5;
        if (at == 0) {
            t += l + "\n";
            continue;
        }
        v[at] = "0";
        std::string r;
        for (const std::string& w : v) r += (r.empty() ? "" : " ") + w;
        t += r + "\n";
    }
    return t;
}

/// The along-pile tables of a results report: a line is one of theirs when
/// the block it stands in (between empty lines) has a heading with the
/// axial columns ("x-DIR").
bool in_axial_table(const std::vector<std::string>& l, std::size_t i) {
    std::size_t k = i;
    while (k > 0 && !l[k - 1].empty()) --k;
    for (; k < l.size() && !l[k].empty(); ++k)
        if (l[k].find("x-DIR") != std::string::npos) return true;
    return false;
}

/// The words of a line, its numbers left out.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string t; in >> t;) {
        char* end = nullptr;
        std::strtod(t.c_str(), &end);
        if (end == t.c_str() || *end != '\0') w.push_back(t);
    }
    return w;
}

/// The cap's settlements at the origin, case by case: the first value
/// under each "VERTICAL" heading of its displacement.
std::vector<double> settlements(const std::string& results) {
    std::vector<double> v;
    const std::string head = "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *";
    for (std::size_t at = results.find(head); at != std::string::npos; at = results.find(head, at + 1)) {
        const std::size_t h = results.find("VERTICAL", at);
        std::istringstream in(results.substr(results.find('\n', h) + 1));
        double x = 0;
        in >> x;
        v.push_back(x);
    }
    return v;
}

/// The axial-load variation along the piles adds its tables and feeds the
/// walk's force, node by node, to the beam-columns; the cap's vertical
/// behaviour stays the head curves'.  Every shipped example (each sets it
/// in every case) run with it and without it ends each analysis the same
/// way, gives the same results report line for line and word for word
/// (the along-pile tables gaining their columns), and settles the same to
/// half a percent of its largest settlement: what moves is the lateral
/// response, and the little a group's cap passes from it to its vertical
/// movement (0.31 % in the bridge pier's case 2, whose battered piles
/// carry the cap's sway into its settlement).  Once the
/// walk along the pile gave its two top nodes no friction and its head
/// force replaced the head curve's: the cap settled otherwise (case 1 of
/// the embedded cap 0.0608 in with it against 0.0663 in without it).
TEST(SwitchReadings, TheAxialVariationAddsItsTablesAndMovesNothing) {
    for (const char* stem : {"bridge_pier_3d_si", "embedded_cap_3d_english", "embedded_cap_springs_3d_english",
                             "every_section_3d_english", "flexible_cap_3d_si", "wharf_bent_2d_english"}) {
        SCOPED_TRACE(stem);
        const std::string with = example(stem), without = without_axial_variation(with);
        ASSERT_NE(with, without);
        const Outputs on = run(with), off = run(without);
        ASSERT_TRUE(has(on.echo, "INCLUDE VARIATION OF AXIAL LOAD AT PILES"));
        ASSERT_FALSE(has(off.echo, "INCLUDE VARIATION OF AXIAL LOAD AT PILES"));
        EXPECT_EQ(on.completion, off.completion);
        const std::vector<std::string> a = test::lines_of(on.results), b = test::lines_of(off.results);
        ASSERT_EQ(a.size(), b.size());
        int tables = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            if (in_axial_table(a, i)) {
                ++tables;
                continue;
            }
            EXPECT_EQ(words_of(a[i]), words_of(b[i])) << "line " << i + 1 << ":\n" << a[i] << "\n" << b[i];
        }
        // (the flexible cap's report prints no table along its piles)
        EXPECT_EQ(tables > 0, stem != std::string("flexible_cap_3d_si"));
        const std::vector<double> x = settlements(on.results), y = settlements(off.results);
        ASSERT_EQ(x.size(), y.size());
        EXPECT_EQ(x.empty(), stem == std::string("flexible_cap_3d_si"));
        double most = 0.0;
        for (double v : y) most = std::fmax(most, std::fabs(v));
        for (std::size_t k = 0; k < x.size(); ++k) EXPECT_NEAR(x[k], y[k], 5e-3 * most) << k;
    }
}

/// A case's skip switch: 1 echoed and not analysed, 0 analysed.
TEST(SwitchReadings, CaseSkip) {
    const Outputs skip = run(changed(kWharf, kWharfE, "2 5 1.0 0 0.0 0.0 1 % 0 0 0", "1"));
    const Outputs cap = run(changed(kCap3d, kCapE, "2 10 1.0 0 0.0 0.0 1 % 0 0 0", "1", 1));
    for (const Outputs* r : {&skip, &cap}) {
        ASSERT_FALSE(has(r->log, "ERROR IN")) << r->log;
        EXPECT_EQ(test::count_of(r->echo, "NOTE: LOAD CASE WILL NOT BE ANALYZED"), 1);
        EXPECT_EQ(test::count_of(r->completion, "9 ANALYSIS NOT PERFORMED"), 1);
    }
}

/// Print options 0, 1 and 2: the cap alone, then the piles too, as the
/// echo's words say.
TEST(SwitchReadings, PrintOption) {
    const char* words[3] = {"PRINT RESULTS ONLY AT PILE CAP", "PRINT RESULTS AT PILE CAP AND PILE HEADS",
                            "PRINT RESULTS AT PILE CAP, PILE HEADS AND ALONG PILES"};
    for (const char* stem : {kWharf, kCap3d}) {
        const bool plane = stem == std::string(kWharf);
        const std::string line = plane ? kWharfE : kCapE;
        const std::string to = plane ? "% 5 1.0 0 0.0 0.0 1 0 0 0 0" : "% 10 1.0 0 0.0 0.0 1 0 0 0 0";
        std::size_t size[3];
        for (int p = 0; p <= 2; ++p) {
            const Outputs r = run(changed(stem, line, to, std::to_string(p), 1));
            ASSERT_FALSE(has(r.log, "ERROR IN")) << r.log;
            EXPECT_TRUE(has(r.echo, words[p])) << stem << p;
            size[p] = r.results.size();
        }
        EXPECT_LT(size[0], size[1]) << stem;
        EXPECT_LE(size[1], size[2]) << stem;
    }
}

/// A value without a reading: status 38, and the runtime file names the
/// record, the item and the value.
struct Refusal {
    const char* what;
    const char* stem;
    const char* line;
    const char* to;
    int nth;
    const char* value;
    const char* message;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }

class SwitchRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(SwitchRefusals, NamedAndRefused) {
    const Refusal& c = GetParam();
    const Outputs r = run(changed(c.stem, c.line, c.to, c.value, c.nth));
    EXPECT_TRUE(has(r.log, "ERROR IN INPUT DATA REFERENCES")) << r.log;
    EXPECT_TRUE(has(r.log, "**** INPUT ERROR ****\n     TABLE C, " + std::string(c.message))) << r.log;
    EXPECT_FALSE(has(r.completion, "ANALYSIS COMPLETED"));
}

INSTANTIATE_TEST_SUITE_P(
    CaseAndCombination, SwitchRefusals,
    ::testing::Values(
        Refusal{"loading 2, plane", kWharf, "0 0 0 1 0 100 100", "0 0 0 % 0 100 100", 1, "2",
                "LOAD CASE     1: RECORD A ITEM 4 (LOADING) =       2, MUST BE 1 (STATIC) OR 0 (CYCLIC)"},
        Refusal{"loading -1, space", kCap3d, "0 0 0 1 0 100 100", "0 0 0 % 0 100 100", 2, "-1",
                "LOAD CASE     2: RECORD A ITEM 4 (LOADING) =      -1, MUST BE 1 (STATIC) OR 0 (CYCLIC)"},
        Refusal{"combination loading 2", kWharf, "0 0 0 1 0 100 100", "0 0 0 % 0 100 100", 2, "2",
                "LOAD COMBINATION     1: RECORD A ITEM 4 (LOADING) =       2"},
        Refusal{"analysis mode -1, space", kCap3d, "0 0 0 0 0 0 0 0", "0 % 0 0 0 0 0 0", 3, "-1",
                "LOAD CASE     2: RECORD D ITEM 2 (ANALYSIS MODE) =      -1, MUST NOT BE NEGATIVE (0 TOTAL LOAD)"},
        Refusal{"analysis mode -11, plane", kWharf, "4 0 0 0 0 0 0 1", "4 % 0 0 0 0 0 1", 0, "-11",
                "LOAD CASE     2: RECORD D ITEM 2 (ANALYSIS MODE) =     -11"},
        // (a switch of 2 reads no records k: a case without a point)
        Refusal{"point of definition 2", kCap3d, "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 %", 1, "2",
                "LOAD CASE     1: RECORD D ITEM 8 (POINT OF DEFINITION) =       2, MUST BE 0 OR 1"},
        Refusal{"point of definition -1, plane", kWharf, "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 %", 1, "-1",
                "LOAD CASE     1: RECORD D ITEM 8 (POINT OF DEFINITION) =      -1, MUST BE 0 OR 1"},
        Refusal{"print option -1, plane", kWharf, kWharfE, "% 5 1.0 0 0.0 0.0 1 0 0 0 0", 0, "-1",
                "LOAD CASE     1: RECORD E ITEM 1 (PRINT OPTION) =      -1, MUST BE 0, 1 OR 2"},
        Refusal{"print option 3, space", kCap3d, kCapE, "% 10 1.0 0 0.0 0.0 1 0 0 0 0", 2, "3",
                "LOAD CASE     2: RECORD E ITEM 1 (PRINT OPTION) =       3, MUST BE 0, 1 OR 2"},
        Refusal{"skip 2, plane", kWharf, kWharfE, "2 5 1.0 0 0.0 0.0 1 % 0 0 0", 0, "2",
                "LOAD CASE     1: RECORD E ITEM 8 (SKIP) =       2, MUST BE 0 OR 1"},
        Refusal{"skip -1, space", kCap3d, kCapE, "2 10 1.0 0 0.0 0.0 1 % 0 0 0", 1, "-1",
                "LOAD CASE     1: RECORD E ITEM 8 (SKIP) =      -1, MUST BE 0 OR 1"},
        Refusal{"combination print option -1, plane", kWharf, kWharfCombE, "% 5 0 0.0 0.0 1 0 0", 0,
                "-1", "LOAD COMBINATION     1: RECORD E ITEM 1 (PRINT OPTION) =      -1"},
        Refusal{"combination print option 3, space", kEvery, kEveryCombE, "% 5 0 0.0 0.0 1 0 0", 0, "3",
                "LOAD COMBINATION     1: RECORD E ITEM 1 (PRINT OPTION) =       3"},
        Refusal{"combination skip 2, plane", kWharf, kWharfCombE, "2 5 0 0.0 0.0 1 % 0", 0, "2",
                "LOAD COMBINATION     1: RECORD E ITEM 7 (SKIP) =       2, MUST BE 0 OR 1"},
        Refusal{"combination skip -1, space", kEvery, kEveryCombE, "2 5 0 0.0 0.0 1 % 0", 0, "-1",
                "LOAD COMBINATION     1: RECORD E ITEM 7 (SKIP) =      -1, MUST BE 0 OR 1"},
        Refusal{"case envelope print option -1", kWharf, "2 1 2 1 0", "2 1 % 1 0", 0, "-1",
                "LOAD CASES, RECORD     1: ITEM 3 (ENVELOPE PRINT OPTION) =      -1, MUST BE 0, 1 OR 2"},
        Refusal{"combination envelope print option 4", kEvery, "1 1 2 5 0", "1 1 % 5 0", 0, "4",
                "LOAD COMBINATIONS, RECORD     1: ITEM 3 (ENVELOPE PRINT OPTION) =       4"}),
    test::named_by(&Refusal::what));

/// every_section with its case 2 a stiffness estimation of fifteen
/// parameters: its three load levels, then `rest`, the other twelve one a
/// line.
std::string every_estimation(const std::string& rest) {
    return swapped(example(kEvery), "\n3\n0.25\n0.5\n1.0\n", "\n15\n0.25\n0.5\n1.0\n" + rest);
}

/// The stiffness estimation's switch of the piles' axial loads: 1 said and
/// considered, 0 neither, any other value refused (every_section's case 2
/// with the twelve parameters of an estimation by total load).
TEST(SwitchRefusals, StiffnessAxialLoads) {
    auto with = [](const char* v) {
        return run(every_estimation(std::string("0\n1\n0\n0\n0\n0\n0\n0\n1.0\n5\n") + v + "\n0\n"));
    };
    const Outputs one = with("1.0"), zero = with("0.0");
    ASSERT_FALSE(has(one.log, "ERROR IN")) << one.log;
    ASSERT_FALSE(has(zero.log, "ERROR IN")) << zero.log;
    EXPECT_TRUE(has(one.echo, "- CONSIDER AXIAL LOADS IN PILES"));
    EXPECT_FALSE(has(zero.echo, "- CONSIDER AXIAL LOADS IN PILES"));
    for (const char* v : {"2.0", "0.5"}) {
        const Outputs r = with(v);
        EXPECT_TRUE(has(r.log, "ERROR IN INPUT DATA REFERENCES")) << v;
        EXPECT_TRUE(has(r.log, "TABLE C, LOAD CASE     2: RECORD J PARAMETER 11 (AXIAL LOADS IN PILES) =")) << r.log;
    }
}

/// True when `with` is `without` with one piece of text put in, and that
/// piece holds `words`.
bool put_in(const std::string& with, const std::string& without, const std::string& words) {
    if (with.size() <= without.size()) return false;
    std::size_t p = 0, q = 0;
    while (p < without.size() && with[p] == without[p]) ++p;
    while (q < without.size() - p && with[with.size() - 1 - q] == without[without.size() - 1 - q]) ++q;
    return p + q == without.size() && with.substr(p, with.size() - without.size()).find(words) != std::string::npos;
}

/// Items 3 and 4 of a flexibility case's record d (the wharf's case 1 and
/// every_section's case 2 in analysis mode 1): 1 writes the stiffness
/// estimation after the case's flexibility points, to the results, the
/// summary and the per-node files, any other value nothing else changed;
/// the layout is the diagonal for 1, the full matrix for any other value.
TEST(SwitchReadings, StiffnessReportAndItsLayout) {
    struct Model {
        const char *stem, *line, *to;  // to: % the report switch, then the layout switch
        int nth;
        const char *full, *diagonal;   // the first row of each layout
    };
    const Model models[] = {
        {kWharf, "0 0 0 0 0 0 0 0", "0 1 % ", 1, "\n      DOF             1                 2                 3",
         "\n                    K11               K22               K33"},
        {kEvery, "1 11 1 0 0 0 0 0", "1 1 % ", 0, "\n    DOF          1              2",
         "\n                K11            K22            K33"},
    };
    for (const Model& m : models) {
        SCOPED_TRACE(m.stem);
        const auto with = [&](const char* report, const char* diagonal) {
            return run(changed(m.stem, m.line, std::string(m.to) + diagonal + " 0 0 0 0", report, m.nth));
        };
        const std::string title = "PILE CAP STIFFNESS ESTIMATION";
        const Outputs shown = with("1", "0");
        ASSERT_FALSE(has(shown.log, "ERROR IN")) << shown.log;
        EXPECT_TRUE(has(shown.results, m.full));
        EXPECT_FALSE(has(shown.results, m.diagonal));
        struct Row {
            const char *report, *diagonal;
            bool shown, diagonal_only;
        };
        const Row rows[] = {
            {"1", "1", true, true}, {"1", "2", true, false}, {"1", "-1", true, false},
            {"0", "0", false, false}, {"2", "0", false, false}, {"0", "1", false, false},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.report) + " " + r.diagonal);
            const Outputs o = with(r.report, r.diagonal);
            ASSERT_FALSE(has(o.log, "ERROR IN")) << o.log;
            if (!r.shown) {
                EXPECT_TRUE(put_in(shown.results, o.results, title));
                EXPECT_TRUE(o.echo == shown.echo && o.completion == shown.completion);
                EXPECT_TRUE(put_in(shown.nodes, o.nodes, title));
                continue;
            }
            EXPECT_EQ(has(o.results, m.diagonal), r.diagonal_only);
            EXPECT_EQ(has(o.results, m.full), !r.diagonal_only);
            if (!r.diagonal_only) {
                EXPECT_TRUE(o.results == shown.results && o.nodes == shown.nodes);
            }
        }
    }
}

/// Envelopes over the cases or the combinations (record 1, item 2): above 0
/// they are written (their selections, record 2, follow), 0 or less not;
/// the envelopes are put into the echo, the results, the per-node and the
/// completion files, and nothing else changes.
TEST(SwitchReadings, EnvelopesAboveZero) {
    struct Model {
        const char *stem, *line, *to, *selections;  // record 1, with % the switch; record 2
    };
    const Model models[] = {
        {kWharf, "2 1 2 1 0", "2 % 2 1 0", kSelections},
        {kEvery, "2 1 2 5 0", "2 % 2 5 0", kAllSelected},
        {kEvery, "1 1 2 5 0", "1 % 2 5 0", kAllSelected},
    };
    for (const Model& m : models) {
        SCOPED_TRACE(std::string(m.stem) + ", " + m.line);
        // the example with the switch, and without the selections when it
        // asks for no envelopes
        const auto with = [&](const char* value, bool on) {
            std::string text = changed(m.stem, m.line, m.to, value);
            if (!on) {
                std::string record = m.to;
                record.replace(record.find('%'), 1, value);
                const std::size_t next = text.find('\n', text.find("\n" + record) + 1) + 1;
                EXPECT_EQ(text.compare(next, std::string(m.selections).size(), m.selections), 0);
                text.erase(next, text.find('\n', next) + 1 - next);
            }
            return run(text);
        };
        const Outputs one = with("1", true), zero = with("0", false);
        ASSERT_FALSE(has(one.log, "ERROR IN")) << one.log;
        ASSERT_FALSE(has(zero.log, "ERROR IN")) << zero.log;
        EXPECT_TRUE(put_in(one.echo, zero.echo, "ENVELOPES **"));
        EXPECT_TRUE(put_in(one.results, zero.results, "MINIMUM ENVELOPE"));
        EXPECT_TRUE(put_in(one.nodes, zero.nodes, "ENV : 2"));
        EXPECT_TRUE(put_in(one.completion, zero.completion, "CALCULATED AND PRINTED"));
        for (const auto& [value, on] : {std::pair{"2", true}, std::pair{"-1", false}}) {
            SCOPED_TRACE(value);
            const Outputs o = with(value, on);
            const Outputs& like = on ? one : zero;
            EXPECT_TRUE(o.echo == like.echo && o.results == like.results);
            EXPECT_TRUE(o.nodes == like.nodes && o.completion == like.completion);
        }
    }
}

/// The load type (record d, item 1) names the case in the echo and the
/// reports: 0 to 11 their loads, any other value "Special"; nothing else
/// changes.
TEST(SwitchReadings, LoadTypeNamesTheCaseOnly) {
    const std::pair<const char*, const char*> types[] = {
        {"-1", "Special, Sp"}, {"0", "Dead, DL"},      {"1", "Live, LL"},  {"2", "Seismic, EQ"},
        {"3", "Impact, IM"},   {"4", "Wind, WN"},      {"5", "Water, WT"}, {"6", "Ice, IC"},
        {"7", "Soils, Hsl"},   {"8", "Roof Live, Lr"}, {"9", "Rain, Rn"},  {"10", "Snow, Sn"},
        {"11", "Temperature, Tm"},                     {"12", "Special, Sp"},
    };
    // the reports without the lines that name the type
    const auto untyped = [](const std::string& text) {
        std::string out;
        for (const std::string& l : test::lines_of(text))
            if (l.find("LOAD TYPE") == std::string::npos) out += l + "\n";
        return out;
    };
    // the first line of the text that holds `what`
    const auto line_of = [](const std::string& text, const std::string& what) {
        for (const std::string& l : test::lines_of(text))
            if (l.find(what) != std::string::npos) return l;
        return std::string();
    };
    for (const char* stem : {kWharf, kPier}) {
        SCOPED_TRACE(stem);
        const Outputs base = run(example(stem));  // case 1 of type 0
        for (const auto& [code, name] : types) {
            SCOPED_TRACE(code);
            const Outputs o = run(changed(stem, "0 0 0 0 0 0 0 0", "% 0 0 0 0 0 0 0", code, 1));
            ASSERT_FALSE(has(o.log, "ERROR IN")) << o.log;
            std::string padded = name;
            padded.resize(32, ' ');
            EXPECT_EQ(line_of(o.echo, "LOAD TYPE"), "     LOAD TYPE    : " + padded);
            EXPECT_EQ(line_of(o.results, "LOAD TYPE"), "     LOAD TYPE : " + padded);
            EXPECT_TRUE(untyped(o.echo) == untyped(base.echo));
            EXPECT_TRUE(untyped(o.results) == untyped(base.results));
            EXPECT_TRUE(o.nodes == base.nodes && o.completion == base.completion);
        }
    }
}

/// The stiffness estimation by target deflection (every_section's case 2
/// with the twelve parameters, the target a Y displacement): a last
/// parameter of 0 scales every component of the load by the factor, any
/// other value the controlling one alone (the moment about Z keeps its
/// 1.0E+05 lb-in).  The runtime file shows each load the cap takes.
TEST(SwitchReadings, StiffnessTargetScalesItsComponentOrAll) {
    const auto with = [](const char* v) {
        return run(every_estimation(std::string("1\n2\n0\n0.5\n0\n0\n0\n0\n5.0\n5\n1.0\n") + v + "\n"));
    };
    // the loads of the runtime file: Y and the moment about Z
    const auto loads = [](const Outputs& o) {
        std::vector<std::pair<std::string, std::string>> v;
        for (const std::string& l : test::lines_of(o.log)) {
            if (l.rfind("     LOAD : ", 0) != 0) continue;
            std::istringstream in(l.substr(12));
            std::string w[6];
            for (std::string& x : w) in >> x;
            v.emplace_back(w[1], w[5]);
        }
        return v;
    };
    const Outputs all = with("0"), one = with("1"), two = with("2");
    for (const Outputs* o : {&all, &one, &two}) ASSERT_FALSE(has(o->log, "ERROR IN")) << o->log;
    const auto a = loads(all), b = loads(one);
    ASSERT_GT(a.size(), 3u);
    ASSERT_GT(b.size(), 3u);
    for (const auto& [y, mz] : a) EXPECT_EQ(mz, y);
    for (const auto& [y, mz] : b) EXPECT_EQ(mz, "0.10000E+06") << y;
    EXPECT_TRUE(two.results == one.results && two.nodes == one.nodes);
    EXPECT_FALSE(all.results == one.results);
    // the echo does not show the component switch
    EXPECT_TRUE(all.echo == one.echo);
}

}  // namespace
}  // namespace tolve
