// The unit system of the control record: 1 English (pounds and inches), 2
// SI (kilonewtons and metres).  The analysis, its constants, its soil
// defaults and the reports' unit labels exist in these two systems only, so
// any other value is refused by name as soon as the control record is read
// (it used to be computed as English units under labels partly generic,
// partly blank and partly English, and the echo named 3 "OPEN" and 0 "????").
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <string>
#include <vector>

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


// The wharf bent written in SI (tests/control/data/wharf_bent_2d_si.inp:
// every value of the English example converted, the tolerances with it)
// moves the cap as the English example does in every analysis, the load
// cases and the combination, to the digits both print.  Rules written for
// one unit system with an approximate value for the other, the
// load-settlement walk's stop at a fixed length, and the step of the axial
// slope in the search for a pile's tip movement fixed in the internal length
// unit once put the two 0.04 to 0.7 % apart, and then some 1e-4.
TEST(UnitSystem, TheWharfBentInSIMovesTheCapAsInEnglish) {
    const Outcome en = run(example(kWharf));
    const Outcome si = run(test::slurp(std::string(TOLVE_SOURCE_DIR) + "/tests/control/data/wharf_bent_2d_si.inp"));
    struct Printed {
        double v, half;  // the value and half a unit of its last printed digit
    };
    auto cap = [](const std::string& results) {
        std::vector<std::vector<Printed>> rows;  // per table: vertical, horizontal, rotation
        const std::vector<std::string> l = test::lines_of(results);
        for (std::size_t i = 0; i + 1 < l.size(); ++i)
            if (has(l[i], "VERTICAL,") && has(l[i], "HORIZONTAL,") && has(l[i], "ROTATION,")) {
                std::istringstream in(l[i + 1]);
                std::vector<Printed> row;
                for (std::string w; in >> w;) {
                    const std::size_t e = w.find_first_of("Ee"), dot = w.find('.');
                    const int decimals = int((e == std::string::npos ? w.size() : e) - dot - 1);
                    const int exp = e == std::string::npos ? 0 : std::stoi(w.substr(e + 1));
                    row.push_back({std::stod(w), 0.5 * std::pow(10.0, exp - decimals)});
                }
                if (row.size() == 3) rows.push_back(row);
            }
        return rows;
    };
    const auto e = cap(en.results), s = cap(si.results);
    ASSERT_GE(e.size(), 3u) << en.log;  // the cases, the envelopes, the combination
    ASSERT_EQ(s.size(), e.size()) << si.log;
    for (std::size_t a = 0; a < e.size(); ++a) {
        SCOPED_TRACE("table " + std::to_string(a + 1));
        for (int k = 0; k < 3; ++k) {
            const double f = k < 2 ? 0.0254 : 1.0;  // in to m; rad
            EXPECT_NEAR(s[a][k].v, e[a][k].v * f, s[a][k].half + e[a][k].half * f) << k;
        }
    }
}

}  // namespace
}  // namespace tolve
