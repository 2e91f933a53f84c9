// Data that the plate of a flexible cap cannot take end the run before the
// first analysis, with the line that names the value and the rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/ctl_fixture.h"
#include "control/runcases.h"
#include "frame/stages.h"

namespace tolve {
namespace {

using test::count_solve;
using test::g_solves;

/// A space model with a sound flexible cap of 2 x 2 elements and one case.
void sound_flexible_cap(test::CtlCase& k) {
    InputData& d = k.inp();
    d.c.IEMBED = 1;
    d.FCNEL1 = d.FCNEL2 = 2;
    d.FCMAT1 = 3.6e6;
    d.FCMAT2 = 0.2;
    d.CAPLY = d.CAPWZ = d.CAPWZR = 120.0;
    d.CAPTX = 24.0;
    k.load_case(1);
    k.load_case(2);
    k.combination(1, {{1, 1.0}, {2, 1.0}});
}

TEST(FlexibleCapData, RefusedBeforeTheFirstAnalysis) {
    struct Row {
        const char* name;
        std::function<void(InputData&)> set;
        const char* says;  // the whole line after the five blanks
    };
    const std::vector<Row> rows = {
        {"no elements along Y", [](InputData& d) { d.FCNEL1 = 0; },
         "FLEXIBLE CAP: ELEMENTS ALONG THE LENGTH MUST BE 1 OR MORE, NOT      0.00000 "},
        {"negative elements along Z", [](InputData& d) { d.FCNEL2 = -3; },
         "FLEXIBLE CAP: ELEMENTS ALONG THE WIDTH MUST BE 1 OR MORE, NOT     -3.00000 "},
        {"modulus 0", [](InputData& d) { d.FCMAT1 = 0.0; },
         "FLEXIBLE CAP: YOUNG MODULUS MUST BE ABOVE 0, NOT      0.00000 "},
        {"modulus NaN", [](InputData& d) { d.FCMAT1 = std::nan(""); },
         "FLEXIBLE CAP: YOUNG MODULUS MUST BE ABOVE 0, NOT          NaN "},
        {"Poisson 1", [](InputData& d) { d.FCMAT2 = 1.0; },
         "FLEXIBLE CAP: POISSON RATIO MUST LIE ABOVE -1 AND AT MOST 0.5, NOT      1.00000 "},
        {"Poisson -1.5", [](InputData& d) { d.FCMAT2 = -1.5; },
         "FLEXIBLE CAP: POISSON RATIO MUST LIE ABOVE -1 AND AT MOST 0.5, NOT     -1.50000 "},
        // a material that would swell under pressure, though the plate's
        // equations take it
        {"Poisson 0.6", [](InputData& d) { d.FCMAT2 = 0.6; },
         "FLEXIBLE CAP: POISSON RATIO MUST LIE ABOVE -1 AND AT MOST 0.5, NOT      0.60000 "},
        {"Poisson -1", [](InputData& d) { d.FCMAT2 = -1.0; },
         "FLEXIBLE CAP: POISSON RATIO MUST LIE ABOVE -1 AND AT MOST 0.5, NOT     -1.00000 "},
        {"Poisson NaN", [](InputData& d) { d.FCMAT2 = std::nan(""); },
         "FLEXIBLE CAP: POISSON RATIO MUST LIE ABOVE -1 AND AT MOST 0.5, NOT          NaN "},
        {"thickness 0", [](InputData& d) { d.CAPTX = 0.0; },
         "FLEXIBLE CAP: CAP THICKNESS MUST BE ABOVE 0, NOT      0.00000 "},
        // a plate so thin that its bending is lost to rounding beside the
        // pile heads: its solver met a zero pivot
        {"thickness 0.6 in", [](InputData& d) { d.CAPTX = 0.6; },
         "FLEXIBLE CAP: CAP THICKNESS MUST BE AT LEAST 0.06 FT, NOT    0.0500000 "},
        {"thickness 1.0E-12 in", [](InputData& d) { d.CAPTX = 1.0e-12; },
         "FLEXIBLE CAP: CAP THICKNESS MUST BE AT LEAST 0.06 FT, NOT  8.33333333333333E-14 "},
        {"length 0", [](InputData& d) { d.CAPLY = 0.0; },
         "FLEXIBLE CAP: CAP LENGTH MUST BE ABOVE 0, NOT      0.00000 "},
        // (in feet, as read: -10 ft is -120 in within the run)
        {"width as read negative", [](InputData& d) { d.CAPWZR = -120.0; },
         "FLEXIBLE CAP: CAP WIDTH MUST BE ABOVE 0, NOT     -10.0000 "},
        {"thickness negative", [](InputData& d) { d.CAPTX = -30.0; },
         "FLEXIBLE CAP: CAP THICKNESS MUST BE ABOVE 0, NOT     -2.50000 "},
        {"flexibility estimation", [](InputData& d) { d.LCKIND(2, 2) = 3; },
         "LOAD CASE    2: ANALYSIS MODE MUST BE 0 WITH A FLEXIBLE CAP, NOT      3.00000 "},
        {"stiffness estimation", [](InputData& d) { d.LCKIND(1, 2) = 11; },
         "LOAD CASE    1: ANALYSIS MODE MUST BE 0 WITH A FLEXIBLE CAP, NOT      11.0000 "},
        {"point of definition", [](InputData& d) { d.LCSPEC(2) = 1; },
         "LOAD CASE    2: POINT OF DEFINITION SWITCH MUST BE 0 WITH A FLEXIBLE CAP, NOT      1.00000 "},
        {"export mode too", [](InputData& d) { d.c.IEMBED = 2, d.FCNEL2 = 0; },
         "FLEXIBLE CAP: ELEMENTS ALONG THE WIDTH MUST BE 1 OR MORE, NOT      0.00000 "},
    };
    for (const Row& r : rows) {
        test::CtlCase k(3);
        sound_flexible_cap(k);
        r.set(k.inp());
        g_solves = 0;
        int s = 0;
        RUNCASES(k.ctx(), s, {count_solve});
        EXPECT_EQ(s, kStatusControlData) << r.name;
        EXPECT_EQ(g_solves, 0) << r.name;
        const std::string log = k.text(10);
        EXPECT_NE(log.find("     **** FATAL ERROR ****\n     " + std::string(r.says) + "\n"),
                  std::string::npos)
            << r.name << "\n"
            << log;
    }
}

TEST(FlexibleCapData, WhatThePlateTakesRuns) {
    // A sound flexible cap, a skipped case with a point of definition, and
    // the same estimation case on a rigid cap or in the plane: no refusal.
    struct Row {
        const char* name;
        std::function<void(InputData&)> set;
        int solves;
    };
    const std::vector<Row> rows = {
        {"sound", [](InputData&) {}, 3},
        // the bounds themselves: the thinnest plate, the largest Poisson's ratio
        {"thinnest plate", [](InputData& d) { d.CAPTX = kMinPlateThicknessEnglish; }, 3},
        {"Poisson 0.5", [](InputData& d) { d.FCMAT2 = 0.5; }, 3},
        {"Poisson -0.9", [](InputData& d) { d.FCMAT2 = -0.9; }, 3},
        {"skipped case", [](InputData& d) { d.LCSPEC(2) = 1, d.LCSKIP(2) = 1; }, 2},
        {"rigid cap", [](InputData& d) { d.c.IEMBED = 0, d.LCSPEC(1) = 1, d.FCNEL1 = 0; }, 3},
        {"plane model", [](InputData& d) { d.c.IDIM = 2, d.LCSPEC(1) = 1, d.FCMAT1 = 0; }, 3},
    };
    for (const Row& r : rows) {
        test::CtlCase k(3);
        sound_flexible_cap(k);
        r.set(k.inp());
        g_solves = 0;
        int s = 0;
        RUNCASES(k.ctx(), s, {count_solve});
        EXPECT_EQ(s, 0) << r.name << "\n" << k.text(10);
        EXPECT_EQ(g_solves, r.solves) << r.name;
    }
}

TEST(FlexibleCapData, OnePhysicalLeastThicknessInEitherUnitSystemAndNoneOnAnExport) {
    // The same plate in SI (m, kPa) and in English units (in, psi): 18.3 mm
    // and 19 mm are analysed in both, 18.2 mm refused in both; a plate that
    // is only exported (item 4 = 2) is refused for no thickness above 0.
    constexpr double kInch = 0.0254;
    struct Row {
        double mm;
        int embed;
        bool refused;
    };
    const Row rows[] = {{19.0, 1, false}, {18.3, 1, false}, {18.2, 1, true}, {15.0, 2, false}, {1.0, 2, false}};
    for (const Row& r : rows)
        for (const bool si : {true, false}) {
            SCOPED_TRACE(std::to_string(r.mm) + " mm, item 4 = " + std::to_string(r.embed) + (si ? ", SI" : ", English"));
            test::CtlCase k(3);
            sound_flexible_cap(k);
            InputData& d = k.inp();
            d.c.IEMBED = r.embed;
            if (si) {
                d.c.IUNIT = 2;
                d.FCMAT1 = 2.0e8;
                d.CAPLY = d.CAPWZ = d.CAPWZR = 1.0;
                d.CAPTX = r.mm / 1000.0;
            } else {
                d.FCMAT1 = 2.0e8 / 6.894757;
                d.CAPLY = d.CAPWZ = d.CAPWZR = 1.0 / kInch;
                d.CAPTX = r.mm / 1000.0 / kInch;
            }
            int s = 0;
            RUNCASES(k.ctx(), s, {count_solve});
            const std::string log = k.text(10);
            EXPECT_EQ(s, r.refused ? kStatusControlData : 0) << log;
            EXPECT_EQ(log.find("CAP THICKNESS") != std::string::npos, r.refused) << log;
        }
}

}  // namespace
}  // namespace tolve
