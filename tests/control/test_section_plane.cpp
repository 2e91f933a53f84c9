// The switches of a cross section, each documented value run in a shipped
// example: the shape of an elastic section (in the plane and the space
// model), and the nonlinear section's kind, type and idealised curves with
// control items 9 and 10 in the plane model, on the wharf with its upper
// rear section made nonlinear; item 10 with an elastic section's given
// moment capacity in both models.  The echo says what the analysis does;
// a value without a meaning is refused by the echo with status 38.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/switch_runs.h"
#include "support/edit.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::analysed;
using test::example;
using test::expect_completed;
using test::has;
using test::kEvery;
using test::kWharf;
using test::line_edited;
using test::Outcome;
using test::replaced;
using test::run;

/// The echo from its input information on (the file names and the clock aside).
std::string echoed(const Outcome& r) {
    const std::size_t at = r.echo.find("INPUT INFORMATION");
    return at == std::string::npos ? std::string() : r.echo.substr(at);
}

/// The shape line of cross section s in an echo, without its leading and
/// trailing blanks ("" when the section's block has none).
std::string shape_line(const std::string& echo, int s) {
    std::string head = std::to_string(s);
    head = "CROSS SECTION       : " + std::string(5 - head.size(), ' ') + head + "\n";
    std::size_t at = echo.find(head);
    if (at == std::string::npos) return {};
    const std::size_t next = echo.find("CROSS SECTION       : ", at + head.size());
    at = echo.find("CROSS SECTION TYPE  :", at);
    if (at == std::string::npos || at > next) return {};
    std::string line = echo.substr(at, echo.find('\n', at) - at);
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// ---- the shape of an elastic section: the echo alone reads it

/// Each shape of an elastic section runs the analysis of the given area,
/// inertia and capacities, whatever the shape: the results equal the
/// example's, and the echo names the shape given; an AISC section its
/// family, from record 4.4 (each family in the plane model, the rolled W
/// and the pipe, whose dimensions differ, in the space model).  The plane
/// model's pipe is uniform, the space model's collar tapered.
TEST(SectionShapes, EachShapeIsEchoedAndLeavesTheAnalysisAsItWas) {
    struct Model {
        const char* stem;
        const char* record;  // section 1's first record (the shape its third item)
        const char* aisc;    // section 1's record 4.4 (the AISC family its first item)
    };
    const Model models[] = {{kWharf, "1 0 1 0      ", "12 0 0.5 1 0 0"}, {kEvery, "1 0 0 0      ", "0 0 0.0 0 0 0"}};
    struct Shape {
        int shape, family;
        const char* said;
        bool plane_only;
    };
    const Shape shapes[] = {
        {0, 0, "GENERAL SECTION", false},
        {1, 0, "CIRCULAR PIPE", false},
        {2, 0, "RECTANGULAR PIPE", false},
        {3, 0, "I SECTION", false},
        {4, 0, "H SECTION", false},
        {5, 0, "AISC SECTION (W)", false},
        {5, 1, "AISC SECTION (M)", true},
        {5, 2, "AISC SECTION (S)", true},
        {5, 3, "AISC SECTION (HP)", true},
        {5, 11, "AISC SECTION (HSS)", true},
        {5, 12, "AISC SECTION (PIPE)", false},
        // any other family has no meaning and is refused by the echo
    };
    for (const Model& m : models) {
        const std::string base = example(m.stem);
        const Outcome given = run(base);
        expect_completed(given);
        // in space a round shape (a circular or AISC pipe) weighs the
        // resultant moment and shear of its demand ratios: the round shapes
        // give one analysis, the others the given one
        std::string round;
        for (const Shape& sh : shapes) {
            if (sh.plane_only && m.stem != std::string(kWharf)) continue;
            SCOPED_TRACE(std::string(m.stem) + ": " + sh.said);
            std::string t =
                line_edited(base, m.record, std::string(m.record).substr(0, 4) + std::to_string(sh.shape) + " 0");
            t = line_edited(t, m.aisc,
                            std::to_string(sh.family) + std::string(m.aisc).substr(std::string(m.aisc).find(' ')));
            const Outcome o = run(t);
            expect_completed(o);
            EXPECT_EQ(shape_line(o.echo, 1), std::string("CROSS SECTION TYPE  : ") + sh.said);
            const bool is_round = m.stem != std::string(kWharf) && (sh.shape == 1 || (sh.shape == 5 && sh.family == 12));
            if (!is_round) {
                EXPECT_EQ(analysed(o), analysed(given));
            } else if (round.empty()) {
                round = analysed(o);
            } else {
                EXPECT_EQ(analysed(o), round);
            }
        }
    }
}

// ---- the plane model with a nonlinear section

/// The wharf's 24 in. pipe of 0.75 in. wall (section 2, the rear row's
/// upper 30 ft) as a nonlinear section of the same E and I, with its
/// curves; control item 9 on.  The curves yield below the moments the rear
/// row's heads carry in load case 2.  With item 10 = 1 the first family's
/// curve runs through negative curvatures, the positive side's mirror up to
/// the yield at 600 kip-in and weaker past it (650 at the curvature where
/// the positive side carries 800), and the idealised curve yields at -400
/// kip-in (500 positive); with 0 both are the positive side alone.  Type
/// 10 takes its rigidity from moment-curvature set 1 of section 17 (yield
/// 500 kip-in, hardening to 700), the other types from the first family.
struct Nonlinear {
    int item9 = 1, item10 = 0;
    int type = 7;  // steel pipe
    int set = 1;   // type 10's set about z (0: a constant rigidity)
    int idealised = 0;
    bool other_negative = false;  // item 10 = 1: other negative moment records
};

std::string plane_nonlinear(const Nonlinear& n) {
    std::string t = example(kWharf);
    t = line_edited(
        t, "1 2 0 0 0 0 0 1 0 0 ",
        "1 2 0 0 0 0 0 1 " + std::to_string(n.item9) + " " + std::to_string(n.item10) + " 1 0 0 0 1 1 0 0 0 1 0 0 1 0");
    t = replaced(t, "2 0 1 0 ", "* SOIL LAYERS",
                 "2 0 0 1\n'PIPE 24 X 0.75'\n"
                 "24.0 54.78 3705.5 3705.5 0.0 2.028E7 8.217E5 29.0E6 75.40\n" +
                     std::to_string(n.type) +
                     " 0.0 0.0 24.0 0.0 0.0 0.0 0.0 0.0 0.0 24.0\n"
                     "0.75 0.0 0.0 0.0 29.0E6 36000.0 0 0 0 0\n'NONE'\n"
                     "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0 0\n"
                     "0 0 0 0 0 0 0.0 0.0 0.0 0.0\n"
                     "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0\n"
                     "0 0 0 0.0 0.0\n"
                     "0 0 " +
                     std::to_string(n.type == 10 ? n.set : 0) + " 0 0 0 0 0 0.0 0.0 0.0 0 0.0 0.0 0.0 " +
                     std::to_string(n.idealised) + "\n");
    const std::string first = n.item10 == 1
                                  ? "2 1\n0.0\n0.0\n" + std::string(n.other_negative ? "-9.9E5" : "-6.0E5") +
                                        "\n1 7\n-7.0E5 -1.0E-4\n-6.5E5 -2.0E-5\n-6.0E5 -5.5835E-6\n"
                                        "0.0 0.0\n6.0E5 5.5835E-6\n8.0E5 2.0E-5\n9.0E5 1.0E-4\n"
                                  : "2 1\n0.0\n0.0\n1 4\n0.0 0.0\n6.0E5 5.5835E-6\n8.0E5 2.0E-5\n9.0E5 1.0E-4\n";
    const std::string second = n.item10 == 1 ? "2 1\n0.0\n0.0\n" + std::string(n.other_negative ? "-1.0E3" : "-4.0E5") +
                                                   "\n1\n3\n1 4\n-4.0E5 -3.7223E-6\n0.0 0.0\n"
                                                   "5.0E5 4.653E-6\n5.0E5 1.0E-4\n"
                                             : "2 1\n0.0\n0.0\n2\n1 3\n0.0 0.0\n5.0E5 4.653E-6\n5.0E5 1.0E-4\n";
    return replaced(t, "* MOMENT-CURVATURE SETS\n", "* PLOT DATA FILE OPTIONS",
                    "* MOMENT-CURVATURE SETS\n1\n1 1\n0.0\n0 3\n0.0 0.0\n5.0E5 4.653E-6\n7.0E5 1.0E-4\n"
                    "* NONLINEAR SECTION CURVES, FIRST FAMILY\n2\n1 0\n" +
                        first + "* NONLINEAR SECTION CURVES, SECOND FAMILY\n2\n1 0\n" + second);
}

/// The wharf with control item 9 on: both its sections elastic.
std::string wharf_item9() {
    return line_edited(example(kWharf), "1 2 0 0 0 0 0 1 0 0 ", "1 2 0 0 0 0 0 1 1 0 1 0 0 0 1 1 0 0 0 1 0 0 1 0");
}

/// The wharf with control items 9 and 10 set and its heavier pipe
/// (section 2, elastic) given a moment capacity of 1000 kip-in, which the
/// rear row's heads reach in load case 2.
std::string wharf_capacity(int item10) {
    const std::string heavy = "11.5E6 54.78 3705.5 3705.5 0.0 8.523E10 ";
    std::string t = line_edited(example(kWharf), "1 2 0 0 0 0 0 1 0 0 ",
                                "1 2 0 0 0 0 0 1 1 " + std::to_string(item10) + " 1 0 0 0 1 1 0 0 0 1 0 0 1 0");
    return line_edited(t, heavy, heavy + "1.0E6 8.217E5 29.0E6 0.0 75.40 1 1.0E6 8.217E5 0");
}

/// The space model's pipe piles (embedded_cap_3d_english) with control
/// items 9 and 10 set and a moment capacity of 1000 kip-in about both axes,
/// which their heads reach.
std::string space_capacity(int item10) {
    std::string t = line_edited(example("embedded_cap_3d_english"), "1 3 1 0 0 0 0 0 0 0 ",
                                "1 3 1 0 0 0 0 0 1 " + std::to_string(item10) + " 0 0 0 0 0 0 0 0 0 1 0 0 0 0");
    return line_edited(t, "11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 ",
                       "11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.0E6 5.537E5 29.0E6 0.0 75.40 1 1.0E6 5.537E5 0");
}

/// Each value of the switches that bear on a nonlinear section, against
/// another, in the plane model: the echo says it once more of `on` than of
/// `off` (or, for a switch the echo does not show, the echoes are the
/// same), and the analyses differ, or agree where the switch has nothing to
/// act on.
TEST(SectionPlane, EachNonlinearSwitchIsReadAsTheEchoSays) {
    const Nonlinear base;
    Nonlinear off9 = base, nonsym = base, ideal = base, user = base, ideal_nonsym = base;
    off9.item9 = 0;
    nonsym.item10 = 1;
    ideal.idealised = 1;
    user.type = 10;
    ideal_nonsym.item10 = 1;
    ideal_nonsym.idealised = 1;
    Nonlinear user_ideal = user, constant = user, moved = nonsym, ideal_moved = ideal_nonsym;
    user_ideal.idealised = 1;
    constant.set = 0;
    moved.other_negative = ideal_moved.other_negative = true;
    struct Row {
        const char* what;
        std::string on, off;
        const char* words;  // said once more of `on`; none: the echoes are the same
        bool same;          // the analyses agree
    };
    const Row rows[] = {
        // section kind 1 against an elastic section of the same E and I
        {"kind 1 vs 0", plane_nonlinear(base), wharf_item9(), "TYPE                :  NONLINEAR", false},
        // control item 9: the rigidity follows the curves, or stays E I
        {"item 9 = 1 vs 0", plane_nonlinear(base), plane_nonlinear(off9), "* TABLE J *   MOMENT CURVATURE SETS", false},
        // control item 10: the curvature keeps its sign, the negative side
        // its own curve (first family) or yield point (idealised)
        {"item 10 = 1 vs 0", plane_nonlinear(nonsym), plane_nonlinear(base),
         "CONSIDER NON SYMMETRIC SECTIONS FOR NONLINEAR EI", false},
        {"item 10 = 1 vs 0, idealised", plane_nonlinear(ideal_nonsym), plane_nonlinear(ideal),
         "CONSIDER NON SYMMETRIC SECTIONS FOR NONLINEAR EI", false},
        // type 10: the user's set of section 17 instead of the first family
        {"type 10 vs 7", plane_nonlinear(user), plane_nonlinear(base), "CROSS SECTION TYPE  : USER DEFINED EI", false},
        // the idealised curves of the second family instead of the first
        // family's; a user-defined EI has no computed curves to idealise
        {"idealised 1 vs 0", plane_nonlinear(ideal), plane_nonlinear(base), nullptr, false},
        {"idealised 1 vs 0, type 10", plane_nonlinear(user_ideal), plane_nonlinear(user), nullptr, true},
        // a user-defined EI without a set keeps E I, as every section does
        // without item 9
        {"type 10 without a set vs item 9 = 0", plane_nonlinear(constant), plane_nonlinear(off9),
         "CROSS SECTION TYPE  : USER DEFINED EI", true},
        // an elastic section's given capacity yields both ways, whatever
        // item 10 says (with 1 the negative side never yielded)
        {"item 10 = 1 vs 0, elastic capacity", wharf_capacity(1), wharf_capacity(0),
         "CONSIDER NON SYMMETRIC SECTIONS FOR NONLINEAR EI", true},
        {"item 10 = 1 vs 0, elastic capacity in space", space_capacity(1), space_capacity(0),
         "CONSIDER NON SYMMETRIC SECTIONS FOR NONLINEAR EI", true},
        // the negative moment records of item 10 = 1: read, not used
        {"negative moment records", plane_nonlinear(moved), plane_nonlinear(nonsym), nullptr, true},
        {"negative moment records, idealised", plane_nonlinear(ideal_moved), plane_nonlinear(ideal_nonsym), nullptr,
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Outcome on = run(r.on), off = run(r.off);
        expect_completed(on);
        expect_completed(off);
        if (r.words)
            EXPECT_EQ(test::count_of(on.echo, r.words), test::count_of(off.echo, r.words) + 1);
        else
            EXPECT_EQ(echoed(on), echoed(off));
        EXPECT_EQ(analysed(on) == analysed(off), r.same);
    }
}

/// The bending moment at the head of a pile of group g in the pile's axes,
/// in the first table of load case lc of a plane results file.
double head_moment(const std::string& results, int lc, int g) {
    const std::vector<double> v = test::head_forces(results, g, "BM,KIP-IN", lc);
    if (v.size() >= 6) return v[5];
    ADD_FAILURE() << "no head moment of group " << g << " in load case " << lc;
    return 0.0;
}

/// Elastic-plastic sections hold a node bent past its yield at their
/// plastic moment: the head of the rear row in load case 2, bent that way,
/// carries an idealised curve's plateau, the positive side's 500 kip-in
/// with item 10 = 0, the negative side's 400 with item 10 = 1; and an
/// elastic section's given capacity, 1000 kip-in, whatever item 10 says
/// (the capacity is one value for both sides: with 1 the negative side
/// never yielded, and the head carried 1196 kip-in).
TEST(SectionPlane, AnElasticPlasticSectionHoldsTheHeadAtItsPlasticMoment) {
    Nonlinear ideal, ideal_nonsym;
    ideal.idealised = ideal_nonsym.idealised = 1;
    ideal_nonsym.item10 = 1;
    struct Row {
        const char* what;
        std::string input;
        double moment;  // kip-in
    };
    const Row rows[] = {
        {"idealised, item 10 = 0", plane_nonlinear(ideal), 500.0},
        {"idealised, item 10 = 1", plane_nonlinear(ideal_nonsym), 400.0},
        {"capacity, item 10 = 0", wharf_capacity(0), 1000.0},
        {"capacity, item 10 = 1", wharf_capacity(1), 1000.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Outcome o = run(r.input);
        expect_completed(o);
        EXPECT_NEAR(std::abs(head_moment(o.results, 2, 3)), r.moment, r.moment * 1e-3);
    }
}

// ---- values without a meaning: refused by the echo

TEST(SectionPlane, SectionValuesWithoutMeaningAreRefused) {
    const std::string plane = plane_nonlinear({});
    struct Row {
        std::string input;
        const char* said;
    };
    const Row rows[] = {
        {line_edited(example(kWharf), "1 0 1 0      ", "1 0 6 0"),
         "PILE CROSS SECTIONS, CROSS SECTION     1: SHAPE =       6, MUST BE 0 TO 5"},
        {line_edited(example(kWharf), "1 0 1 0      ", "1 0 -1 0"),
         "PILE CROSS SECTIONS, CROSS SECTION     1: SHAPE =      -1, MUST BE 0 TO 5"},
        {line_edited(example(kEvery), "1 0 0 0      ", "1 0 6 0"),
         "PILE CROSS SECTIONS, CROSS SECTION     1: SHAPE =       6, MUST BE 0 TO 5"},
        {line_edited(example(kEvery), "1 0 0 0      ", "1 0 -1 0"),
         "PILE CROSS SECTIONS, CROSS SECTION     1: SHAPE =      -1, MUST BE 0 TO 5"},
        {line_edited(plane, "2 0 0 1", "2 0 0 2"),
         "PILE CROSS SECTIONS, CROSS SECTION     2: KIND =       2, MUST BE 0 (ELASTIC) OR 1 (NONLINEAR)"},
        {line_edited(plane, "7 0.0 0.0 24.0", "11 0.0 0.0 24.0 0.0 0.0 0.0 0.0 0.0 0.0 24.0"),
         "PILE CROSS SECTIONS, CROSS SECTION     2: SECTION TYPE =      11, MUST BE 1 TO 10"},
        {line_edited(plane, "0 0 0 0 0 0 0 0 0.0 0.0 0.0 0 0.0 0.0 0.0 0",
                     "0 0 0 0 0 0 0 0 0.0 0.0 0.0 0 0.0 0.0 0.0 2"),
         "PILE CROSS SECTIONS, CROSS SECTION     2: IDEALISED CURVES =       2, MUST BE 0 OR 1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.said);
        test::expect_refused(run(r.input), r.said);
    }
}

}  // namespace
}  // namespace tolve
