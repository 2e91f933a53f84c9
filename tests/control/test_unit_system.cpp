// The unit system of the control record: 1 English, 2 SI; any other value
// computes as English units (pounds and inches) under generic labels, never
// reports forces in kips, and has no soil defaults, whose tables are in
// English or SI units.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "control/switch_runs.h"
#include "support/edit.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::analysed;
using test::example;
using test::has;
using test::kWharf;
using test::Outcome;
using test::run;

/// The wharf's control record with the unit system and the kips switch set.
std::string units(std::string t, int system, int kips) {
    return test::line_edited(t, "1 2 0 0 0 0 0 1 0 0 1 0",
                             std::to_string(system) + " 2 0 0 0 0 0 1 0 0 1 0 0 0 1 1 0 0 0 " +
                                 std::to_string(kips) + " 0 0 1 0");
}

/// The text with the whole line that holds `marker` replaced by `to`.
std::string line_with(std::string t, const std::string& marker, const std::string& to) {
    const std::size_t at = t.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    if (at == std::string::npos) return t;
    const std::size_t begin = t.rfind('\n', at) + 1, end = t.find('\n', at);
    t.replace(begin, end - begin, to);
    return t;
}

/// Every number of a report in order, its words and unit labels aside.
std::vector<std::string> numbers_of(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string w;
    while (in >> w) {
        char* end = nullptr;
        std::strtod(w.c_str(), &end);
        if (end != w.c_str() && *end == '\0') v.push_back(w);
    }
    return v;
}

bool completed(const Outcome& r) { return has(r.log, "ANALYSIS COMPLETED"); }

TEST(UnitSystem, AnyOtherValueComputesAsEnglishUnitsWithoutKips) {
    // the wharf as shipped, and with its sand liquefied (a curve fitted in
    // metric units, converted for English units)
    const std::string base = example(kWharf);
    const std::string liquefied = line_with(base, "! layer 2: sand", "2 11");
    for (const std::string* model : {&base, &liquefied}) {
        SCOPED_TRACE(model == &base ? "as shipped" : "liquefied sand");
        const Outcome english = run(units(*model, 1, 0));
        ASSERT_TRUE(completed(english)) << english.log;
        const std::vector<std::string> expected = numbers_of(analysed(english));
        ASSERT_GT(expected.size(), 1000u);
        for (int kips : {0, 1}) {
            SCOPED_TRACE("kips switch " + std::to_string(kips));
            const Outcome generic = run(units(*model, 3, kips));
            ASSERT_TRUE(completed(generic)) << generic.log;
            EXPECT_NE(generic.log.find("UNITS SYSTEM           3 IS NEITHER ENGLISH (1) NOR SI (2)"),
                      std::string::npos);
            EXPECT_EQ(numbers_of(analysed(generic)), expected);
            EXPECT_EQ(test::count_of(analysed(generic), "KIP"), 0);
        }
    }
}

TEST(UnitSystem, AnyOtherValueGivesNoSubgradeModulusOrStiffClayStrain) {
    struct Row {
        const char* from;  // a value row of the wharf's soil layers
        const char* to;    // with the value left to its default
        const char* refused;  // the field named, or null: a default exists
    };
    const Row rows[] = {
        {"60.0 0.0 34.0 90.0", "60.0 0.0 34.0 0.0 0.0 0.0 0.0 800.0 80000.0", "K ="},
        {"62.0 2000.0 0.0 500.0", "62.0 2000.0 0.0 500.0 0.0 0.0 0.0 1500.0 18000.0", "E50 ="},
        // the soft clays' e50 of 0.001 holds in any unit system
        {"50.0 400.0 0.0 30.0", "50.0 400.0 0.0 30.0 0.0 0.0 0.0 350.0 3600.0", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.to);
        const std::string input = test::line_edited(example(kWharf), r.from, r.to);
        EXPECT_TRUE(completed(run(units(input, 1, 0))));
        const Outcome generic = run(units(input, 3, 0));
        if (!r.refused) {
            EXPECT_TRUE(completed(generic)) << generic.log;
            continue;
        }
        EXPECT_FALSE(completed(generic));
        EXPECT_NE(generic.log.find("ERROR IN INPUT DATA REFERENCES"), std::string::npos) << generic.log;
        EXPECT_NE(generic.log.find(std::string("SOIL LAYER     ") + (r.refused[0] == 'K' ? "2: " : "3: ") +
                                   r.refused + "   0.0000    , UNITS SYSTEM 3 HAS NO DEFAULT FOR IT"),
                  std::string::npos)
            << generic.log;
    }
}

}  // namespace
}  // namespace tolve
