// The integers that describe a nonlinear cross section, in the space model:
// every value with a meaning runs, the echo describes the section in that
// value's words, and the analysis follows what the value means.  The
// section type and the idealised curves are read by the analysis (type 10
// takes its rigidity from the set indices of the section's last record, 1
// to 9 from the section's own curves; idealised 1 bends the section by the
// elastic-plastic form of its second family of curves); the others only
// describe the section and leave the analysis as it was (its demand ratios
// follow the section's shape: round or not).  A value with no
// meaning ends the echo with status 38 and a line naming the section, the
// item and the value.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "control/switch_runs.h"
#include "support/edit.h"

namespace tolve::test {
namespace {

// The records of every_section's nonlinear shaft (section 2, a round
// concrete shaft), each by the start of its line.
constexpr const char* kType = "2 0.0 0.0 36.0 0.0";                // type and dimensions
constexpr const char* kSteel = "0.0 4000.0 0.0 0.0 29.0E6";        // materials; embedded steel, I or H
constexpr const char* kBars = "0 0 0 0 12 1.0 1.128";              // bar layout, ..., confinement
constexpr const char* kTransverse = "0 0 0 1 0 0 0.31";            // transverse type, ...
constexpr const char* kNoStrands = "0 0 0 0 0 0.0 0.0 0.0 0.0 0.0";  // strand type, ..., layout, count
constexpr const char* kLast = "0 0 0 0 1 0 0 1 0.01";              // EI indices, strain hardening, idealised
constexpr const char* kControl = "1 3 3 0 1 1 1 3 1";              // item 9 (index 8): nonlinear EI

/// One integer of a record: item `item` (from 0) of the line that starts
/// with `line`.
struct Item {
    const char* line;
    int item, value;
};

/// The text with the items set (each line's comment dropped).
std::string with(std::string t, std::initializer_list<Item> items) {
    // the lines edited so far: the start each was found by, its text now
    std::vector<std::pair<std::string, std::string>> now;
    for (const Item& i : items) {
        std::string key = i.line;
        for (const auto& [start, text] : now)
            if (start == i.line) key = text;
        const std::size_t at = t.find("\n" + key);
        EXPECT_NE(at, std::string::npos) << i.line;
        if (at == std::string::npos) continue;
        const std::string rec = t.substr(at + 1, t.find('\n', at + 1) - at - 1);
        std::istringstream in(rec.substr(0, rec.find('!')));
        std::vector<std::string> v;
        for (std::string w; in >> w;) v.push_back(w);
        EXPECT_LT(std::size_t(i.item), v.size()) << i.line;
        if (std::size_t(i.item) >= v.size()) continue;
        v[i.item] = std::to_string(i.value);
        std::string put;
        for (const std::string& w : v) put += (put.empty() ? "" : " ") + w;
        t = line_edited(t, rec, put);
        now.emplace_back(i.line, put);
    }
    return t;
}

TEST(SectionDetails, ValuesWithoutMeaningAreRefused) {
    struct Row {
        Item item;
        const char* said;  // after "PILE CROSS SECTIONS, CROSS SECTION     2: "
    };
    const Row rows[] = {
        {{kType, 0, 0}, "SECTION TYPE =       0, MUST BE 1 TO 10"},
        {{kType, 0, 11}, "SECTION TYPE =      11, MUST BE 1 TO 10"},
        {{kSteel, 6, 4}, "EMBEDDED STEEL =       4, MUST BE 0 TO 3"},
        {{kSteel, 6, -1}, "EMBEDDED STEEL =      -1, MUST BE 0 TO 3"},
        {{kSteel, 7, 2}, "I OR H =       2, MUST BE 0 (I) OR 1 (H)"},
        {{kBars, 1, 3}, "BAR LAYOUT =       3, MUST BE 0 TO 2"},
        {{kTransverse, 0, 2}, "TRANSVERSE TYPE =       2, MUST BE 0 (SPIRAL) OR 1 (HOOPS)"},
        {{kNoStrands, 2, 3}, "STRAND LAYOUT =       3, MUST BE 0 TO 2"},
        {{kLast, 7, 2}, "STRAIN HARDENING =       2, MUST BE 0 OR 1"},
        {{kLast, 15, 2}, "IDEALISED CURVES =       2, MUST BE 0 OR 1"},
    };
    const std::string every = example(kEvery);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.said);
        expect_refused(run(with(every, {r.item})), std::string("PILE CROSS SECTIONS, CROSS SECTION     2: ") + r.said);
    }
}

/// The runs the rows build on: every_section as shipped, its shaft as other
/// section types that show switches of their own, user-defined EI sets, and
/// the example without nonlinear EI.
struct Bases {
    std::string every, cased, steel_i, prestressed, user_ei, user_form, plain_ei;
};

Bases bases() {
    const std::string every = example(kEvery);
    // the shaft as other section types that show the switches of their own
    const std::string cased = with(every, {{kType, 0, 3}});
    const std::string steel_i = with(every, {{kType, 0, 8}});
    std::string prestressed = with(every, {{kType, 0, 4}});
    prestressed = line_edited(prestressed, kNoStrands,
                              "0 0 0 0 2 0.153 0.5 3.0 270000.0 20000.0\n"
                              "1 0.153 10.0 0.0 0.5\n2 0.153 -10.0 0.0 0.5");
    // a user-defined EI from the user's set 1 about z and about y, which
    // holds the curve of the shaft's own first family
    const std::string user_ei = with(every, {{kType, 0, 10}, {kLast, 2, 1}, {kLast, 3, 1}});
    // ... and with set 1 the elastic-plastic form of the shaft's second
    // family: the negative plateau, its yield point, the origin, the
    // positive yield point and plateau
    const std::string user_form =
        replaced(user_ei, "0 4\n0.0 0.0 ", "* NONLINEAR SECTION CURVES, FIRST FAMILY",
                 "0 5\n-1.9E7 -1.0E-3\n-1.9E7 -9.0E-5\n0.0 0.0\n1.9E7 9.0E-5\n1.9E7 1.0E-3\n");

    // every_section without nonlinear EI
    const std::string plain_ei = with(every, {{kControl, 8, 0}});
    return {every, cased, steel_i, prestressed, user_ei, user_form, plain_ei};
}

constexpr const char* kStrands = "0 0 0 0 2 0.153";
// the AISC name line, and the equivalent diameter after it
constexpr const char* kAiscDiameter = "AISC SECTION NAME   : NONE                            \n"
                                      "      EQUIVALENT DIAMETER";

/// One value of one integer: the echo's words for it, words of another
/// value that must be absent, and whether the results are those of
/// every_section as shipped (`same`); where `as` is given, they are those
/// of that input.
struct Row {
    std::string input;
    const char* said;    // the echo's words for the value
    const char* unsaid;  // words of another value, absent
    bool same;
    std::string as{};
};

/// The analysis of a run: its results (analysed) with the demand ratios of
/// the tables along the piles left out.  The ratios are the section's
/// reading of the analysis by its shape (a round section weighs the
/// resultant moment and shear, any other the sum of its two directions'),
/// not the analysis itself.
std::string analysis(const Outcome& o) {
    std::string out;
    // under a table's heading: its title lines counted until the line of
    // asterisks, then its rows; the fields (from 0, the depth first) of the
    // two ratios, by the second title line's words "MOMENT" and "SHEAR"
    int titles = -1, moment = -1, shear = -1;
    bool rows = false;
    for (const std::string& l : lines_of(analysed(o))) {
        std::istringstream in(l);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (has(l, "EFFECTS FOR LATERALLY LOADED PILE")) {
            titles = 0;
            moment = shear = -1;
            rows = false;
        } else if (titles >= 0 && !words.empty()) {
            if (++titles == 2)
                for (int k = 0; k < int(words.size()); ++k) {
                    if (words[k] == "MOMENT") moment = k + 1;
                    if (words[k] == "SHEAR") shear = k + 1;
                }
            if (words[0].starts_with("*")) {
                titles = -1;
                rows = true;
            }
        } else if (rows && !words.empty() && numbers(l).size() == words.size()) {
            std::string kept;
            for (int k = 0; k < int(words.size()); ++k)
                kept += (k == moment || k == shear) ? std::string(" -") : " " + words[k];
            out += kept + "\n";
            continue;
        } else if (titles < 0) {
            rows = false;
        }
        out += l + "\n";
    }
    return out;
}

/// Each row: the run completes, the echo holds the value's words (and not
/// the words of another value), and the results are as the row says.
void expect_rows(const std::string& every, const std::vector<Row>& rows) {
    // each input run once
    std::map<std::string, Outcome> runs;
    const auto ran = [&](const std::string& input) -> const Outcome& {
        auto it = runs.find(input);
        if (it == runs.end()) it = runs.emplace(input, run(input)).first;
        return it->second;
    };
    const std::string shipped = analysis(ran(every));
    ASSERT_FALSE(shipped.empty());
    for (const Row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(&r - rows.data()) + ": " + (r.said ? r.said : r.unsaid ? r.unsaid : ""));
        const Outcome& o = ran(r.input);
        expect_completed(o);
        if (r.said) {
            EXPECT_TRUE(has(o.echo, r.said)) << r.said;
        }
        if (r.unsaid) {
            EXPECT_FALSE(has(o.echo, r.unsaid)) << r.unsaid;
        }
        // (compared whole; the reports are too long to print)
        EXPECT_EQ(analysis(o) == shipped, r.same);
        if (!r.as.empty()) {
            EXPECT_TRUE(analysis(o) == analysis(ran(r.as)));
        }
    }
}

/// Each value of section type: 1 to 9 the shaft's own curves, 10 the sets named, one row.
TEST(SectionDetails, TheSectionTypeIsReadAsTheEchoSays) {
    const Bases b = bases();
    const auto& [every, cased, steel_i, prestressed, user_ei, user_form, plain_ei] = b;
    expect_rows(every, {
        // section type: 1 to 9 the shaft's own curves, 10 the sets named
        {with(every, {{kType, 0, 1}}), "CROSS SECTION TYPE  : RECTANGULAR CONCRETE PILE", "ROUND CONCRETE SHAFT", true},
        {every, "CROSS SECTION TYPE  : ROUND CONCRETE SHAFT", "USER DEFINED EI", true},
        {cased, "CROSS SECTION TYPE  : ROUND CONC. SHAFT, CASING (AND STEEL SECTION)", "ROUND CONCRETE SHAFT", true},
        {prestressed, "CROSS SECTION TYPE  : ROUND PRESTRESSED PILE", "ROUND CONCRETE SHAFT", true},
        {with(every, {{kType, 0, 5}}), "CROSS SECTION TYPE  : SQUARE PRESTRESSED PILE", "ROUND CONCRETE SHAFT", true},
        {with(every, {{kType, 0, 6}}), "CROSS SECTION TYPE  : OCTOGONAL PRESTRESSED PILE", "ROUND CONCRETE SHAFT", true},
        {with(every, {{kType, 0, 7}}), "CROSS SECTION TYPE  : STEEL PIPE PILE", "ROUND CONCRETE SHAFT", true},
        {steel_i, "CROSS SECTION TYPE  : STEEL I SECTION PILE", "STEEL H SECTION PILE", true},
        {with(every, {{kType, 0, 9}}), "CROSS SECTION TYPE  : STEEL AISC SECTION PILE", kAiscDiameter, true},
        // without sets (indices 0): the section's modulus and moments of inertia
        {with(every, {{kType, 0, 10}}), "CROSS SECTION TYPE  : USER DEFINED EI", "ROUND CONCRETE SHAFT", false},
        {user_ei, "CROSS SECTION TYPE  : USER DEFINED EI", "ROUND CONCRETE SHAFT", true},
    });
}

/// Each value of the I or H switch, an AISC pile's family and diameter, the embedded steel, one row.
TEST(SectionDetails, TheSteelIntegersAreReadAsTheEchoSays) {
    const Bases b = bases();
    const auto& [every, cased, steel_i, prestressed, user_ei, user_form, plain_ei] = b;
    expect_rows(every, {
        // I or H, of a steel pile and of the steel in a cased shaft
        {with(steel_i, {{kSteel, 7, 1}}), "CROSS SECTION TYPE  : STEEL H SECTION PILE", "STEEL I SECTION PILE", true},
        // an AISC pile: its equivalent diameter shown (0) or not; a family
        // of 12 and above shown as a pipe
        {with(every, {{kType, 0, 9}, {kLast, 4, 0}}), kAiscDiameter, nullptr, true},
        {with(every, {{kType, 0, 9}, {kSteel, 8, 12}}), "DIAMETER STEEL", "FLANGE THICKNESS", true},
        // embedded steel of a cased shaft
        {cased, "EMBEDDED STEEL SECT : NONE", "DIAMETER STEEL", true},
        {with(cased, {{kSteel, 6, 1}}), "EMBEDDED STEEL SECT : PIPE", "EMBEDDED STEEL SECT : NONE", true},
        {with(cased, {{kSteel, 6, 2}}), "EMBEDDED STEEL SECT : I   ", "EMBEDDED STEEL SECT : H", true},
        {with(cased, {{kSteel, 6, 2}, {kSteel, 7, 1}}), "EMBEDDED STEEL SECT : H   ", "EMBEDDED STEEL SECT : I", true},
        {with(cased, {{kSteel, 6, 3}}), "EMBEDDED STEEL SECT : AISC", "EMBEDDED STEEL SECT : NONE", true},
    });
}

/// Each value of the bar layout, the confinement, its transverse type and strain hardening, one row.
TEST(SectionDetails, TheReinforcementIsReadAsTheEchoSays) {
    const Bases b = bases();
    const auto& [every, cased, steel_i, prestressed, user_ei, user_form, plain_ei] = b;
    expect_rows(every, {
        // bar layout
        {every, "REINF. LAYOUT       :       CIRCULAR", "REINF. A , D, COORDS", true},
        {with(every, {{kBars, 1, 1}}), "REINF. LAYOUT       :       RECTANGULAR", "CIRCULAR", true},
        {with(every, {{kBars, 1, 2}}), "REINF. LAYOUT       :       MANUAL", "REINF. COORDS", true},
        // confinement, with its transverse type and strain hardening
        {every, "CONFINED SECTION", nullptr, true},
        {with(every, {{kBars, 10, 0}}), nullptr, "CONFINED SECTION", true},
        {every, "TRANSV. REINF. TYPE :       SPIRAL", "HOOP", true},
        {with(every, {{kTransverse, 0, 1}}), "TRANSV. REINF. TYPE :       HOOP", "SPIRAL", true},
        {every, "USE STRAIN HARDENING MODEL", nullptr, true},
        {with(every, {{kLast, 7, 0}}), nullptr, "USE STRAIN HARDENING MODEL", true},
    });
}

/// Each value of the strand layout and type of a prestressed pile, one row.
TEST(SectionDetails, TheStrandsAreReadAsTheEchoSays) {
    const Bases b = bases();
    const auto& [every, cased, steel_i, prestressed, user_ei, user_form, plain_ei] = b;
    expect_rows(every, {
        // strand layout and type of a prestressed pile (any type beyond 9: user-defined)
        {prestressed, "STRAND LAYOUT       :       CIRCULAR", "STRAND A , D, COORDS", true},
        {with(prestressed, {{kStrands, 2, 1}}), "STRAND LAYOUT       :       SQUARE", "CIRCULAR", true},
        {with(prestressed, {{kStrands, 2, 2}}), "STRAND LAYOUT       :       MANUAL", "STRAND COORDS", true},
        {prestressed, "STRAND TYPE         :       USER-DEFINED", "LO-LAX", true},
        {with(prestressed, {{kStrands, 0, 1}}), "STRAND TYPE         :       GRADE 250 LO-LAX", "USER-DEFINED", true},
        {with(prestressed, {{kStrands, 0, 2}}), "STRAND TYPE         :       GRADE 270 LO-LAX", "USER-DEFINED", true},
        {with(prestressed, {{kStrands, 0, 3}}), "STRAND TYPE         :       GRADE 300 LO-LAX", "USER-DEFINED", true},
        {with(prestressed, {{kStrands, 0, 4}}), "STRAND TYPE         :       SMOOTH 145", "USER-DEFINED", true},
        {with(prestressed, {{kStrands, 0, 5}}), "STRAND TYPE         :       SMOOTH 160", "USER-DEFINED", true},
        {with(prestressed, {{kStrands, 0, 6}}), "STRAND TYPE         :       DEFORMED 150", "USER-DEFINED", true},
        {with(prestressed, {{kStrands, 0, 7}}), "STRAND TYPE         :       DEFORMED 157", "USER-DEFINED", true},
        {with(prestressed, {{kStrands, 0, 8}}), "STRAND TYPE         :       DEFORMED 160", "USER-DEFINED", true},
        {with(prestressed, {{kStrands, 0, 9}}), "STRAND TYPE         :       CARBON FIBER COMPOSITE CABLE(CFCC)", "USER-DEFINED",
         true},
        {with(prestressed, {{kStrands, 0, 10}}), "STRAND TYPE         :       USER-DEFINED", "LO-LAX", true},
    });
}

/// Each value of the idealised curves, with and without nonlinear EI, one row.
TEST(SectionDetails, TheIdealisedSwitchIsReadAsItsCurvesSay) {
    const Bases b = bases();
    const auto& [every, cased, steel_i, prestressed, user_ei, user_form, plain_ei] = b;
    expect_rows(every, {
        // idealised curves: 0 the first family's curves as given, 1 the
        // limit points of the second family's elastic-plastic form
        {every, nullptr, nullptr, true},
        {with(every, {{kLast, 15, 1}}), nullptr, nullptr, false, user_form},
        // without nonlinear EI (control item 9 = 0) no section reads its
        // curves or sets: type 10 and idealised 1 run as the shaft does
        {with(every, {{kControl, 8, 0}, {kType, 0, 10}}), "USER DEFINED EI", nullptr, false, plain_ei},
        {with(every, {{kControl, 8, 0}, {kLast, 15, 1}}), nullptr, nullptr, false, plain_ei},
    });
}

/// The strain-hardening model's strains and ratio and the fraction of
/// prestress losses have no unit: the echo prints them as read whatever the
/// unit system and whether forces are reported in kips (they used to be
/// scaled as areas in SI, and the fraction as a force in kips).
TEST(SectionDetails, StrainsAndRatiosPrintAsRead) {
    const Bases b = bases();
    // a loss fraction of 0.2 in the section's last record
    const auto losses = [](const std::string& t) {
        return line_edited(t, kLast, "0 0 0 0 1 0 0 1 0.01 0.02 0.12 0 1.4 0.2 0.0 0");
    };
    const struct {
        const char* what;
        std::string input;
        std::vector<const char*> said;
    } rows[] = {
        {"hardening, English", b.every, {"ESH                 :     0.0200000", "ESU                 :       0.12000",
                                          "FU/FY               :       1.40000"}},
        {"hardening, SI", with(b.every, {{kControl, 0, 2}}),
         {"ESH                 :     0.0200000", "ESU                 :       0.12000",
          "FU/FY               :       1.40000"}},
        {"hardening, kips", with(b.every, {{kControl, 19, 1}}),
         {"ESH                 :     0.0200000", "FU/FY               :       1.40000"}},
        {"losses, pounds", losses(b.prestressed), {"FRACT. PRESS. LOSSES:       0.20000"}},
        {"losses, kips", with(losses(b.prestressed), {{kControl, 19, 1}}), {"FRACT. PRESS. LOSSES:       0.20000"}},
        {"losses, SI", with(losses(b.prestressed), {{kControl, 0, 2}}), {"FRACT. PRESS. LOSSES:       0.20000"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const Outcome o = run(r.input);
        for (const char* s : r.said) EXPECT_TRUE(has(o.echo, s)) << s << "\n" << log_tail(o);
    }
}

}  // namespace
}  // namespace tolve::test
