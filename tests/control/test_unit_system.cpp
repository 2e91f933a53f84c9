// The unit system of the control record: 1 English (pounds and inches), 2
// SI (kilonewtons and metres).  The analysis, its constants, its soil
// defaults and the reports' unit labels exist in these two systems only, so
// any other value is refused by name as soon as the control record is read
// (it used to be computed as English units under labels partly generic,
// partly blank and partly English, and the echo named 3 "OPEN" and 0 "????").
#include <gtest/gtest.h>

#include <string>

#include "control/switch_runs.h"
#include "support/edit.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::example;
using test::expect_refused;
using test::has;
using test::kPier;
using test::kWharf;
using test::Outcome;
using test::run;

/// The example's control record with the unit system set.
std::string units(const std::string& stem, int system) {
    std::string t = example(stem);
    const std::size_t at = t.find("* CONTROL DATA\n") + 15;
    t.replace(at, t.find(' ', at) - at, std::to_string(system));
    return t;
}

TEST(UnitSystem, AnyValueButEnglishOrSiIsRefusedByName) {
    for (const char* stem : {kWharf, kPier})
        for (int system : {0, 3, 4, -1}) {
            SCOPED_TRACE(std::string(stem) + ": unit system " + std::to_string(system));
            const Outcome o = run(units(stem, system));
            std::string value = std::to_string(system);
            value = std::string(8 - value.size(), ' ') + value;
            expect_refused(o, "CONTROL DATA, ITEM     1: UNITS SYSTEM =" + value + ", MUST BE 1 (ENGLISH) OR 2 (SI)");
            // refused before any record it would convert is read
            EXPECT_FALSE(has(o.log, "READING * PILE CAP"));
            EXPECT_FALSE(has(o.echo, "UNITS SYSTEM  ="));
        }
    // the examples' own systems run
    for (const char* stem : {kWharf, kPier}) {
        const Outcome o = run(example(stem));
        EXPECT_TRUE(has(o.log, "ANALYSIS COMPLETED")) << stem;
        EXPECT_TRUE(has(o.echo, std::string("UNITS SYSTEM  = ") + (stem == kPier ? "METR" : "ENGL"))) << stem;
    }
}

}  // namespace
}  // namespace tolve
