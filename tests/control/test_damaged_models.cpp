// Whole runs of a shipped example damaged on purpose, one value at a time:
// counts beyond a capacity end the read with status 37; values no pile or
// soil can have end the echo with status 38 and a line
// naming the table, the entry and the value; case values that would make a
// run without end stop it with status 39; odd but computable values get a
// warning and the run completes; a multiplier of 0 is no soil resistance,
// never a NaN; a refused value is printed as given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/stages.h"
#include "support/edit.h"
#include "support/rundir.h"
#include "support/scan.h"
#include "support/text.h"

namespace tolve {
namespace {

constexpr const char* kWharf = "wharf_bent_2d_english";

std::string example(const std::string& stem) {
    return test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/" + stem + ".inp");
}

/// The example with the first line starting with `from` replaced by `to`.
std::string damaged(const std::string& from, const std::string& to, const std::string& stem = kWharf) {
    return test::line_edited(example(stem), from, to);
}


using test::first_line;
using test::letter_runs;
using test::nonfinite;

/// Whether `line` prints a number as asterisks (a field of three or more,
/// blanks or the line's ends around it) in a row of numbers (one with a
/// decimal like 1.5, and no word of four letters or more).
bool holds_star_field(const std::string& line) {
    bool field = false, decimal = false;
    std::istringstream in(line);
    for (std::string f; in >> f;)
        field = field || (f.size() >= 3 && f.find_first_not_of('*') == std::string::npos);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i + 2 < line.size(); ++i)
        decimal = decimal || (digit(line[i]) && line[i + 1] == '.' && digit(line[i + 2]));
    for (const std::string& w : letter_runs(line))
        if (w.size() >= 4) return false;
    return field && decimal;
}

/// The first line of a text file of the run that prints a number as
/// asterisks in a row of numbers (a line of words aside).
std::string stars(const test::RunDir& dir) { return first_line(dir, holds_star_field); }

struct Case {
    const char* from;
    const char* to;
    int status;
    const char* said;  // a line of the runtime file
    const char* stem = kWharf;  // the example damaged
};

TEST(DamagedModels, RefusedWithTheValueNamed) {
    const Case cases[] = {
        // soil layers
        {"20.0 45.0", "20.0 10.0", 38, "TABLE F, SOIL LAYER     2: BOTTOM =   10.000    , THE BOTTOM"},
        {"20.0 45.0", "15.0 45.0", 38, "TABLE F, SOIL LAYER     2: TOP =   15.000    , THE LAYER OVERLAPS"},
        {"60.0 0.0 34.0 90.0", "60.0 0.0 90.0 90.0 0.0 0.0 0.0 800.0 80000.0", 38,
         "TABLE F, SOIL LAYER     2: FRICTION ANGLE =   90.000    , MUST BE 0 OR MORE"},
        {"50.0 400.0", "-50.0 400.0 0.0 30.0 0.0 0.02 0.0 350.0 3600.0", 38,
         "TABLE F, SOIL LAYER     1: UNIT WEIGHT ="},
        {"60.0 0.0 34.0 90.0", "60.0 0.0 34.0 -90.0 0.0 0.0 0.0 800.0 80000.0", 38,
         "TABLE F, SOIL LAYER     2: K ="},
        // pile groups
        {"2 4 1 0 0 0 1", "0 4 1 0 0 0 1", 38,
         "TABLE D, PILE GROUP     1: CONNECT =       0, NO SUCH HEAD CONNECTION (1 TO 3)"},
        {"2 2 1 0 0 0 0 0 2 1", "2 -1 1 0 0 0 0 0 2 1", 38,
         "TABLE D, PILE GROUP     1: CONN.Y-Y =      -1, NO SUCH HEAD CONNECTION (1 TO 3)", "bridge_pier_3d_si"},
        // a factor on the axial load of 0 left every pile without axial
        // resistance: the wharf "completed" at 1,042 in of settlement
        {"0.0 6.0 1.0 1.0 1.0", "0.0 6.0 1.0 1.0 -1.0", 38,
         "TABLE D, PILE GROUP     1: FACT. AXIAL LOAD =  -1.0000    , MUST BE ABOVE 0"},
        {"0.0 6.0 1.0 1.0 1.0", "0.0 6.0 1.0 1.0 0.0", 38,
         "TABLE D, PILE GROUP     1: FACT. AXIAL LOAD =   0.0000    , MUST BE ABOVE 0"},
        {"0.0 0.0 1.0 1.0 1.0 1.0 1.0", "0.0 0.0 1.0 1.0 1.0 1.0 0.0", 38,
         "TABLE D, PILE GROUP     1: FACT. AXIAL LOAD =   0.0000    , MUST BE ABOVE 0", "bridge_pier_3d_si"},
        {"0.0 6.0 1.0 1.0 1.0", "0.0 0.0 1.0 1.0 1.0", 38,
         "TABLE D, PILE GROUP     1: SPACING =   0.0000    , THE PILES OF THE ROW OVERLAP"},
        {"0.0 6.0 1.0 1.0 1.0", "0.0 6.0 1.0 -1.0 1.0", 38, "TABLE D, PILE GROUP     1: Y-FACTOR ="},
        // pile properties and sections
        {"100 80.0 1", "100 0.0 1", 38, "TABLE E, PILE PROPERTY     1: LENGTH =   0.0000    , A PILE"},
        // a pile is driven or drilled: another type took the axial defaults
        // of neither (no side friction) and the tip of a drilled shaft
        {"100 80.0 1", "100 80.0 0", 38, "TABLE E, PILE PROPERTY     1: PILE TYPE =       0, NO SUCH PILE TYPE (1 OR 2)"},
        {"120 18.0 1", "120 18.0 3", 38, "TABLE E, PILE PROPERTY     1: PILE TYPE =       3, NO SUCH PILE TYPE (1 OR 2)",
         "bridge_pier_3d_si"},
        // section ranges stack down the pile, a depth taking the first that
        // reaches it: the heavier top section given after the lower range,
        // or a range overlapping the one before it, was left unused or lent
        // the pile its modulus beside the other's rigidity
        {"30.0 90.0 1", "-10.0 0.0 1", 38,
         "TABLE E, PILE PROPERTY     2: FROM =  -10.000    , THE RANGE STARTS ABOVE THE END OF THE RANGE BEFORE IT "
         "(SECTION RANGE 2; SECTION RANGE 1 ENDS AT 30.000 FT)"},
        {"30.0 90.0 1", "20.0 90.0 1", 38,
         "TABLE E, PILE PROPERTY     2: FROM =   20.000    , THE RANGE STARTS ABOVE THE END OF THE RANGE BEFORE IT "
         "(SECTION RANGE 2; SECTION RANGE 1 ENDS AT 30.000 FT)"},
        // beyond the depths' own rounding (a millionth of 30 ft), both ends named
        {"30.0 90.0 1", "29.9999 90.0 1", 38,
         "TABLE E, PILE PROPERTY     2: FROM =   29.9999    , THE RANGE STARTS ABOVE THE END OF THE RANGE BEFORE IT "
         "(SECTION RANGE 2; SECTION RANGE 1 ENDS AT 30.000 FT)"},
        // lengths and widths that divide have a floor: a pile of 1.0E-120 ft
        // printed its cap's out-of-balance moment as Infinity, a pipe of
        // 1.0E-120 mm its plate's norms as NaN
        {"100 80.0 1", "100 0.5 1", 38, "TABLE E, PILE PROPERTY     1: LENGTH =  0.50000    , MUST BE AT LEAST 1 FT"},
        {"80 60.0 2", "80 1.0E-120 2", 38, "TABLE E, PILE PROPERTY     1: LENGTH =", "every_section_3d_english"},
        {"100 16.0 1", "100 0.25 1", 38, "TABLE E, PILE PROPERTY     1: LENGTH =  0.25000    , MUST BE AT LEAST 0.3 M",
         "flexible_cap_3d_si"},
        {"24.0 23.0 0.0", "0.5 0.0 0.0 0.0 0.0 0.0 0.0 0.5", 38,
         "TABLE E, PILE PROPERTY     1: DIAMETER =  0.50000    , MUST BE AT LEAST 1 IN (SECTION RANGE 1)"},
        {"610.0 584.6", "20.0 0.0 0.0 0.0 0.0 0.0 0.0 12.7", 38,
         "TABLE E, PILE PROPERTY     1: DIAMETER =   20.000    , MUST BE AT LEAST 25 MM (SECTION RANGE 1)",
         "flexible_cap_3d_si"},
        {"610.0 584.6", "1.0E-120 0.0 0.0 0.0 0.0 0.0 0.0 12.7", 38, "TABLE E, PILE PROPERTY     1: DIAMETER =",
         "flexible_cap_3d_si"},
        {"24.0 23.0 0.0", "0.0 23.0 0.0 0.0 0.0 0.0 0.0 0.5", 38,
         "TABLE E, PILE PROPERTY     1: DIAMETER =   0.0000    , MUST BE ABOVE 0 (SECTION RANGE 1)"},
        {"11.5E6 36.91", "11.5E6 0.0 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 29.0E6 0.0 75.40 1 1.381E7 5.537E5 0",
         38, "TABLE E, PILE PROPERTY     1: AREA =   0.0000    , MUST BE ABOVE 0 (SECTION RANGE 1)"},
        // a nonlinear section's area and modulus are its pile's axial
        // stiffness: an area of -1 in2 "completed" the mooring dolphin's
        // first case; a perimeter below 0 made the wharf's piles fail in bearing
        {"36.0 1017.9 82448.0", "36.0 -1.0 82448.0 82448.0 2.473E11 2.4E7 4.5E5 3.6E6 113.1", 38,
         "TABLE E, PILE PROPERTY     1: AREA =  -1.0000    , MUST BE ABOVE 0 (SECTION RANGE 2)",
         "every_section_3d_english"},
        {"508.0 202500.0", "508.0 202500.0 3.417E9 3.417E9 72000.0 350.0 300.0 0.0 1800.0", 38,
         "TABLE E, PILE PROPERTY     1: YOUNG MODULUS =   0.0000    , MUST BE ABOVE 0 (SECTION RANGE 1)",
         "bridge_pier_3d_si"},
        {"11.5E6 36.91", "11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 29.0E6 0.0 -1.0 1 1.381E7 5.537E5 0",
         38, "TABLE E, PILE PROPERTY     1: PERIMETER =  -1.0000    , MUST NOT BE NEGATIVE (SECTION RANGE 1)"},
        // a negative torsional rigidity in space ended the run on a torque
        // curve "GJ IS ZERO", naming no section
        {"11.5E6 36.91", "11.5E6 36.91 2549.4 2549.4 0.0 -1.0 1.381E7 5.537E5 29.0E6 0.0 75.40 1 1.381E7 5.537E5 0",
         38, "TABLE E, PILE PROPERTY     1: GJ =  -1.0000    , MUST NOT BE NEGATIVE (SECTION RANGE 1)",
         "embedded_cap_3d_english"},
        // an input p-y curve whose deflections turn back: analyses on it
        // were reported completed
        {"800.0 0.1", "800.0 -1.0", 38,
         "TABLE G, P-Y CURVE SET     1: Y =  -1.0000    , BELOW THAT OF THE POINT BEFORE IT (CURVE 1, POINT 2): "
         "THE DEFLECTIONS MUST ASCEND",
         "every_section_3d_english"},
        // a curve runs from a deflection of 0: one from -1 in gave a
        // reaction at no deflection and a modulus without bound there
        {"0.0 0.0                                            ! p (lb/in), y (in)", "0.0 -1.0", 38,
         "TABLE G, P-Y CURVE SET     1: Y =  -1.0000    , A DEFLECTION OF A P-Y CURVE MUST NOT BE NEGATIVE (CURVE 1, "
         "POINT 1)",
         "every_section_3d_english"},
        // a set whose curves go up the pile: a node takes the two curves
        // that bracket its depth, searched down the set, and the shaft on
        // curves at 75 ft and then 70 ft was reported completed
        {"5.0                                                ! at X = 5 ft", "75.0", 38,
         "TABLE G, P-Y CURVE SET     1: X-COORD. =   70.000    , ABOVE THAT OF THE CURVE BEFORE IT (CURVE 2): "
         "THE CURVES MUST GO DOWN THE PILE",
         "every_section_3d_english"},
        // a nonlinear section in space: its width builds the torsional head curves
        {"508.0 202500.0", "0.0 202500.0 3.417E9 3.417E9 72000.0 350.0 300.0 30.0E6 1800.0", 38,
         "TABLE E, PILE PROPERTY     1: DIAMETER =   0.0000    , MUST BE ABOVE 0 (SECTION RANGE 1)",
         "bridge_pier_3d_si"},
        // an embedded cap
        {"18.0 12.0 4.0", "18.0 12.0 -4.0 0.0 0.0 0", 38,
         "TABLE B, PILE CAP     1: THICKNESS =  -4.0000    , MUST NOT BE NEGATIVE",
         "embedded_cap_springs_3d_english"},
        {"18.0 12.0 4.0", "18.0 -12.0 4.0 0.0 0.0 0", 38,
         "TABLE B, PILE CAP     1: WIDTH =  -12.000    , MUST NOT BE NEGATIVE", "embedded_cap_3d_english"},
        // the demand ratios of a combination divide by its resistance factors
        {"0.9 0.75 2", "0.0 0.75 2", 39, "LOAD COMB.    1: BENDING RF MUST BE ABOVE 0, NOT"},
        {"0.9 0.75 2", "0.9 -0.75 2", 39, "LOAD COMB.    1: SHEAR RF MUST BE ABOVE 0, NOT"},
        // iteration limits below 1 let nothing close
        {"0 0 0 1 0 100 100", "0 0 0 1 0 -1 100", 39,
         "LOAD CASE    1: MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS MUST BE AT LEAST 1, NOT"},
        {"0 0 0 1 0 100 100", "0 0 0 1 0 100 0", 39,
         "LOAD CASE    1: MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS MUST BE AT LEAST 1, NOT"},
        // a distributed-load or soil-movement entry: numbers its I8 fields
        // cannot print, groups it would silently drop, a step walking down
        {"1 1 1 1 1 1 1.0 0 0.0", "1 1 1 1 1 123456789 1.0 0 0.0", 37,
         "EXPECTED A PILE GROUP, STEP OR SET NUMBER (ITEM 6) OF AT MOST 99999, FOUND 123456789"},
        {"1 1 1 4 1 1 1.0 0 0.0", "1 1 1 4 -100000 1 1.0 0 0.0", 37,
         "EXPECTED A PILE GROUP, STEP OR SET NUMBER (ITEM 5) OF AT LEAST -9999, FOUND -100000",
         "every_section_3d_english"},
        {"1 1 1 4 1 1 1.0 0 0.0", "1 1 0 4 1 1 1.0 0 0.0", 38,
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: PILE GROUP =       0, NO SUCH PILE GROUP IN LOAD CASE 1",
         "every_section_3d_english"},
        {"1 1 1 4 1 1 1.0 0 0.0", "1 1 4 1 -1 1 1.0 0 0.0", 38,
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: INC_PILE =      -1, A STEP MUST NOT BE NEGATIVE",
         "every_section_3d_english"},
        {"1 1 1 4 1 1 1.0 0 0.0", "1 1 1 5 1 1 1.0 0 0.0", 38,
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: PILE GROUP =       5, NO SUCH PILE GROUP IN LOAD CASE 1",
         "every_section_3d_english"},
        // a factor on the axial load (TABLE D prints it in F10.4), a width no
        // pile has (TABLE K prints it in F10.3)
        {"0.0 6.0 1.0 1.0 1.0", "0.0 6.0 1.0 1.0 1.0E5", 38,
         "TABLE D, PILE GROUP     1: FACT. AXIAL LOAD =  1.00000E+05, MUST BE AT MOST 1000"},
        {"24.0 23.0 0.0", "4001.0 23.0 0.0 0.0 0.0 0.0 0.0 0.5", 38,
         "TABLE E, PILE PROPERTY     1: DIAMETER =   4001.0    , MUST BE AT MOST 4000 IN (SECTION RANGE 1)",
         "embedded_cap_3d_english"},
        {"508.0 202500.0", "1.0E6 202500.0 3.417E9 3.417E9 72000.0 350.0 300.0 30.0E6 1800.0", 38,
         "TABLE E, PILE PROPERTY     1: DIAMETER =  1.00000E+06, MUST BE AT MOST 1.0E+05 MM (SECTION RANGE 1)",
         "bridge_pier_3d_si"},
        // a count that sets the size of the plate model of a flexible cap
        {"0.0 0.0 4 4 3.0E7 0.2", "0.0 0.0 4 99999999 3.0E7 0.2", 37,
         "EXPECTED A NUMBER OF PLATE ELEMENTS FCNEL2 OF AT MOST 50, FOUND 99999999", "flexible_cap_3d_si"},
        // case values that set the number of load steps or iterations
        {"1.0E-5 1.0E-5 1.0 0.1", "1.0E-5 1.0E-5 1.0E-30 0.1", 39,
         "LOAD CASE    1: FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE AT LEAST 0.001, NOT  1.00000E-30"},
        {"1.0E-5 1.0E-5 1.0 0.1", "1.0E-5 1.0E-5 1.0 1.0E-30", 39,
         "LOAD CASE    1: MINIMUM FACTOR FOR LOAD INCREMENTS MUST BE AT LEAST 0.0001"},
        // a factor above 1 ran no load step: "2 SOLUTION AT 0.00 % OF THE TOTAL
        // LOAD" on a rigid cap, "3 NO CONVERGENCE ON PILE CAP" on a flexible one
        {"1.0E-5 1.0E-5 0.5 0.05", "1.0E-5 1.0E-5 1.5 0.05", 39,
         "LOAD CASE    2: FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE AT MOST 1, NOT      1.50000 \n"},
        {"1.0E-5 2.5E-7 0.5 0.05", "1.0E-5 2.5E-7 1.5 0.05", 39,
         "LOAD CASE    1: FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE AT MOST 1, NOT      1.50000 \n",
         "flexible_cap_3d_si"},
        {"1.0E-5 1.0E-5 1.0 0.1", "1.0E-5 -1.0E-5 1.0 0.1", 39,
         "LOAD CASE    1: TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS MUST NOT BE NEGATIVE, NOT"},
        {"0 0 0 1 0 100 100", "0 0 0 1 0 2000000000 100", 39,
         "LOAD CASE    1: MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS MUST BE AT MOST 1000"},
        // the passive resistance of an embedded cap: a load (0) or springs (1), nothing else
        {"1 10", "2 10", 38, "TABLE B, PILE CAP     1: EQ. LATERAL SPRINGS =       2, MUST BE 0",
         "embedded_cap_springs_3d_english"},
        {"1 10", "-1 10", 38, "TABLE B, PILE CAP     1: EQ. LATERAL SPRINGS =      -1, MUST BE 0",
         "embedded_cap_springs_3d_english"},
        {"1 10", "1 0", 38, "TABLE B, PILE CAP     1: INCREMENTS =       0, THE CAP MEMBER NEEDS 1 TO 200",
         "embedded_cap_springs_3d_english"},
        // values the echo prints in fixed fields: a node interval in I5, cycles in F10.0
        {"2 5 1.0 0 0.0 0.0 1 0 0 0 0", "2 100000 1.0 0 0.0 0.0 1 0 0 0 0", 37,
         "EXPECTED A NODE INTERVAL OF AT MOST 99999, FOUND 100000"},
        {"2 5 1.0 0 0.0 0.0 1 0 0 0 0", "2 0 1.0 0 0.0 0.0 1 0 0 0 0", 37,
         "EXPECTED A NODE INTERVAL OF AT LEAST 1, FOUND 0"},
        {"2 5 0 0.0 0.0 1 0 0", "2 123456 0 0.0 0.0 1 0 0", 37,
         "EXPECTED A NODE INTERVAL OF AT MOST 99999, FOUND 123456"},
        // every print level that writes the tables along the piles steps by the
        // interval: one of 0 or less printed the head row alone
        {"2 5 1.0 0 0.0 0.0 1 0 0 0 0", "3 0 1.0 0 0.0 0.0 1 0 0 0 0", 37,
         "EXPECTED A NODE INTERVAL OF AT LEAST 1, FOUND 0"},
        {"2 5 1.0 0 0.0 0.0 1 0 0 0 0", "3 -5 1.0 0 0.0 0.0 1 0 0 0 0", 37,
         "EXPECTED A NODE INTERVAL OF AT LEAST 1, FOUND -5"},
        {"2 5 1.0 0 0.0 0.0 1 0 0 0 0", "3 2000000000 1.0 0 0.0 0.0 1 0 0 0 0", 37,
         "EXPECTED A NODE INTERVAL OF AT MOST 99999, FOUND 2000000000"},
        {"2 1 2 1 0", "2 1 2 0 0", 37, "EXPECTED A NODE INTERVAL OF AT LEAST 1, FOUND 0"},
        {"2 5 0 0.0 0.0 1 0 0", "3 0 0 0.0 0.0 1 0 0", 37, "EXPECTED A NODE INTERVAL OF AT LEAST 1, FOUND 0"},
        {"2 1 2 1 0", "2 1 3 -1 0", 37, "EXPECTED A NODE INTERVAL OF AT LEAST 1, FOUND -1"},
        {"0 0 0 0 20 100 150", "0 0 0 0 2000000000 100 150", 37,
         "EXPECTED A NUMBER OF CYCLES OF AT MOST 100000000, FOUND 2000000000"},
        {"0 0 0 0 20 100 150", "0 0 0 0 -20 100 150", 37, "EXPECTED A NUMBER OF CYCLES OF AT LEAST 0, FOUND -20"},
        // a flexible cap: a plate of no stiffness, a pushover the plate cannot step
        {"0.0 0.0 4 4 3.0E7 0.2", "0.0 0.0 4 4 1.0E-30 0.2", 39,
         "FLEXIBLE CAP: YOUNG MODULUS MUST BE AT LEAST 1.0E+05 KPA, NOT  1.00000E-30", "flexible_cap_3d_si"},
        {"0.0 0.0 4 4 3.0E7 0.2", "0.0 0.0 4 4 9.9E4 0.2", 39, "FLEXIBLE CAP: YOUNG MODULUS MUST BE AT LEAST",
         "flexible_cap_3d_si"},
        {"4.0 4.0 0.6", "0.0 4.0 0.6 0.0 0.0 0", 39, "FLEXIBLE CAP: CAP LENGTH MUST BE ABOVE 0, NOT",
         "flexible_cap_3d_si"},
        {"4.0 4.0 0.6", "4.0 -4.0 0.6 0.0 0.0 0", 39, "FLEXIBLE CAP: CAP WIDTH MUST BE ABOVE 0, NOT",
         "flexible_cap_3d_si"},
        // a plate of no thickness to speak of: its solver met a zero pivot
        {"4.0 4.0 0.6", "4.0 4.0 1.0E-12 0.0 0.0 0", 39,
         "FLEXIBLE CAP: CAP THICKNESS MUST BE AT LEAST 0.018288 M (0.06 FT), NOT  1.00000E-12", "flexible_cap_3d_si"},
        {"0.0 0.0 4 4 3.0E7 0.2", "0.0 0.0 4 4 3.0E7 0.7", 39,
         "FLEXIBLE CAP: POISSON RATIO MUST LIE ABOVE -1 AND AT MOST 0.5, NOT      0.70000 ", "flexible_cap_3d_si"},
        // a plate moved off its piles: the plate's own check, and its reason on the runtime file
        {"0.0 0.0 4 4 3.0E7 0.2", "0.0 -1.0 4 4 3.0E7 0.2", 46,
         "**** FATAL ERROR ****\n     PLATE MODEL DATA ERROR: PILE-HEAD POINT 1 AT X =    -1.3000  Y =    -1.3000 "
         "LIES IN NO ELEMENT",
         "flexible_cap_3d_si"},
        {"2 10 1.0 0 0.0 0.0 1 0 0 0 0", "2 10 1.0 0 0.0 0.0 1 0 0 1 0", 39,
         "LOAD CASE    1: PUSHOVER SWITCH MUST BE 0 WITH A FLEXIBLE CAP", "flexible_cap_3d_si"},
        // the group table prints its counts and numbers in I5 before it looks them up
        {"2 4 1 0 0 0 1", "2 100000 1 0 0 0 1", 37,
         "EXPECTED A NUMBER OF PILES OF THE ROW OF AT MOST 99999, FOUND 100000"},
        {"2 4 1 0 0 0 1", "2 4 1 0 99999999 0 1", 37,
         "EXPECTED A PILE PROPERTY, CURVE OR SET NUMBER (ITEM 5) OF AT MOST 99999, FOUND 99999999"},
        {"2 4 1 0 0 0 1", "2 4 100000 0 0 0 1", 37,
         "EXPECTED A PILE PROPERTY, CURVE OR SET NUMBER (ITEM 3) OF AT MOST 99999, FOUND 100000"},
        {"2 2 1 0 0 0 0 0 2 1", "2 2 1 0 0 -10000 0 0 2 1", 37,
         "EXPECTED A PILE PROPERTY, CURVE OR SET NUMBER (ITEM 6) OF AT LEAST -9999, FOUND -10000",
         "bridge_pier_3d_si"},
        {"2 2 1 0 0 0 0 0 2 1", "2 2 1 0 0 0 0 0 2 99999999", 37,
         "EXPECTED A PILE PROPERTY, CURVE OR SET NUMBER (ITEM 10) OF AT MOST 99999, FOUND 99999999",
         "bridge_pier_3d_si"},
        // p-y curves are given at a deflection's size: a negative one made NaN of the cube-root curve
        {"0.1 ", "-1.0", 38,
         "PLOT DATA FILE OPTIONS, DEFLECTION     1: DEFLECTION =  -1.0000    , A DEFLECTION OF A P-Y CURVE MUST NOT"},
        {"0.1 0.5 1.0", "0.1 -0.5 1.0", 38,
         "P-Y CURVES TO PRINT, CURVE NUMBER     1: DEFLECTION = -0.50000    , A DEFLECTION OF A P-Y CURVE MUST NOT",
         "every_section_3d_english"},
        // a user head curve gives one force per movement: one that turns back made the cap iterations cycle
        {"-2.0E5 -0.5", "-2.0E5 1.0E-30", 38,
         "TABLE H, USER CURVE     1: DISPLACEMENT =   0.0000    , BELOW THAT OF THE POINT BEFORE IT (POINT 2): "
         "THE MOVEMENTS MUST ASCEND",
         "every_section_3d_english"},
        {"8.0E6 0.01", "8.0E6 0.001", 38,
         "TABLE I, USER CURVE     1: ROTATION =  1.00000E-03, BELOW THAT OF THE POINT BEFORE IT (POINT 3)",
         "every_section_3d_english"},
        // a number that fits its field is looked up as before
        {"2 4 1 0 0 0 1", "2 4 1 0 99999 0 1", 38, "TABLE D, PILE GROUP     1: L-S CURVE =   99999, NO SUCH USER CURVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        test::RunDir dir("damaged");
        dir.run(damaged(c.from, c.to, c.stem));
        const std::string log = dir.read(10);
        EXPECT_NE(log.find(c.status == 37   ? "ERROR IN INPUT DATA FILE"
                           : c.status == 38 ? "ERROR IN INPUT DATA REFERENCES"
                           : c.status == 46 ? "ERROR IN PLATE MODEL DATA"
                                            : "ERROR IN ANALYSIS CONTROL DATA"),
                  std::string::npos);
        EXPECT_NE(log.find(c.said), std::string::npos) << log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
        // refused before any table or curve is built from the value
        EXPECT_EQ(nonfinite(dir), "");
        // nor printed where it does not fit
        EXPECT_EQ(stars(dir), "");
    }
}

TEST(DamagedModels, ASectionsYoungModulusBeyondEveryMaterialIsRefused) {
    // elastic and nonlinear sections, English and SI: below 1 psi (6.9 kPa)
    // or above 1.0E+10 psi (6.9E+10 kPa) is refused, the bounds themselves
    // are not (said empty).  A nonlinear section of 1.13E-276 kPa gave
    // displacements of -1.07E+282.
    const char* E = "TABLE E, PILE PROPERTY     1: YOUNG MODULUS = ";
    const std::string psi = ", MUST BE AT LEAST 1 PSI AND AT MOST 1.0E+10 PSI (SECTION RANGE ";
    const std::string kpa = ", MUST BE AT LEAST 6.9 KPA AND AT MOST 6.9E+10 KPA (SECTION RANGE ";
    const std::string pier = "508.0 202500.0 3.417E9 3.417E9 72000.0 350.0 300.0 ";  // nonlinear, SI
    const std::string wharf = "11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 ";  // elastic, English
    const std::string wharf_end = " 0.0 75.40 1 1.381E7 5.537E5 0";
    const std::string flex = "7.7E7 23830.0 1.063E9 1.063E9 0.0 1.64E5 1630.0 2460.0 ";  // elastic, SI
    const std::string flex_end = " 0.0 1916.0 1 1630.0 2460.0 0";
    const std::string every = "36.0 1017.9 82448.0 82448.0 2.473E11 2.4E7 4.5E5 ";  // nonlinear, English
    const struct {
        std::string from, to, said;
        const char* stem;
    } cases[] = {
        {pier, pier + "1.13E-276 1800.0", E + std::string("1.13000E-276") + kpa + "1)", "bridge_pier_3d_si"},
        {pier, pier + "6.9E10 1800.0", "", "bridge_pier_3d_si"},
        {pier, pier + "7.0E10 1800.0", E + std::string(" 7.00000E+10") + kpa + "1)", "bridge_pier_3d_si"},
        {wharf, wharf + "0.5" + wharf_end, E + std::string(" 0.50000    ") + psi + "1)", kWharf},
        {wharf, wharf + "1.0" + wharf_end, "", kWharf},
        {wharf, wharf + "1.0E10" + wharf_end, "", kWharf},
        {wharf, wharf + "2.0E10" + wharf_end, E + std::string(" 2.00000E+10") + psi + "1)", kWharf},
        {flex, flex + "6.0" + flex_end, E + std::string("  6.0000    ") + kpa + "1)", "flexible_cap_3d_si"},
        {flex, flex + "6.9" + flex_end, "", "flexible_cap_3d_si"},
        {every, every + "1.0E-30 113.1", E + std::string(" 1.00000E-30") + psi + "2)", "every_section_3d_english"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        test::RunDir dir("modulus");
        const int st = dir.run(damaged(c.from, c.to, c.stem));
        const std::string log = dir.read(10);
        if (c.said.empty()) {
            EXPECT_EQ(log.find("YOUNG MODULUS"), std::string::npos) << log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
            EXPECT_EQ(log.find("ERROR IN INPUT DATA REFERENCES"), std::string::npos);
            continue;
        }
        EXPECT_EQ(st, 0);  // a refusal is a clean end of the run
        EXPECT_NE(log.find("     " + c.said + "\n"), std::string::npos) << log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
        EXPECT_NE(log.find("ERROR IN INPUT DATA REFERENCES"), std::string::npos);
        EXPECT_EQ(log.find("ANALYSIS COMPLETED"), std::string::npos);
        EXPECT_EQ(nonfinite(dir), "");
        EXPECT_EQ(stars(dir), "");
    }
}

/// An example with each block of text `from` replaced by `to`.
std::string edited(const std::string& stem, const std::vector<std::pair<std::string, std::string>>& edits) {
    std::string t = example(stem);
    for (const auto& [from, to] : edits) {
        const std::size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
    }
    return t;
}

TEST(DamagedModels, SkippedCasesKeepTheBoundsOfTheirEchoedValues) {
    // A skipped case is not analysed but is echoed: an iteration limit
    // beyond I9 (or the iterations of a target deflection beyond I5) was
    // printed as asterisks and the run completed.  A refused count of
    // iterations is named by the refusal alone, skipped case or not.
    const std::pair<std::string, std::string> skip_wharf2 = {"2 5 1.0 0 0.0 0.0 0 0 0 0 0", "2 5 1.0 0 0.0 0.0 0 1 0 0 0"};
    const std::pair<std::string, std::string> skip_every2 = {"1 1 1.0 0 0.0 0.0 0 0 0 0 0", "1 1 1.0 0 0.0 0.0 0 1 0 0 0"};
    // a stiffness estimation by target deflection along Y: one level, then
    // the twelve parameters, the tenth the iterations
    auto target = [](const char* iterations) {
        return std::pair<std::string, std::string>{
            "3\n0.25\n0.5\n1.0\n",
            std::string("13\n0.5\n1.0\n2.0\n0.0\n0.5\n0.0\n0.0\n0.0\n0.0\n1.0\n") + iterations + "\n1.0\n0.0\n"};
    };
    const struct {
        std::vector<std::pair<std::string, std::string>> edits;
        const char* stem;
        const char* said;  // empty: the run completes
    } cases[] = {
        {{skip_wharf2, {"0 0 0 0 20 100 150", "0 0 0 0 20 2000000000 150"}}, kWharf,
         "LOAD CASE    2: MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS MUST BE AT MOST 1000"},
        {{skip_wharf2, {"0 0 0 0 20 100 150", "0 0 0 0 20 100 -2000000000"}}, kWharf,
         "LOAD CASE    2: MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS MUST BE AT LEAST 1"},
        {{skip_wharf2, {"0 0 0 0 20 100 150", "0 0 0 0 20 100 1001"}}, kWharf,
         "LOAD CASE    2: MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS MUST BE AT MOST 1000"},
        {{skip_every2, target("100000")}, "every_section_3d_english",
         "LOAD CASE    2: ITERATIONS OF THE TARGET DEFLECTION MUST BE 1 TO 19, NOT  1.00000E+05"},
        {{skip_every2, target("-1.0E10")}, "every_section_3d_english",
         "LOAD CASE    2: ITERATIONS OF THE TARGET DEFLECTION MUST BE 1 TO 19, NOT -1.00000E+10"},
        // an analysed case alike
        {{target("1.0E+05")}, "every_section_3d_english",
         "LOAD CASE    2: ITERATIONS OF THE TARGET DEFLECTION MUST BE 1 TO 19, NOT  1.00000E+05"},
        // within the bounds a skipped case stays skipped, whatever else it holds
        {{skip_wharf2, {"0 0 0 0 20 100 150", "0 0 0 0 20 1000 1"}}, kWharf, ""},
        {{skip_wharf2, {"1.0E-5 1.0E-5 0.5 0.05", "-1.0 -1.0 1.0E-30 1.0E-30"}}, kWharf, ""},
        {{skip_every2, target("19")}, "every_section_3d_english", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edits.back().second);
        test::RunDir dir("skipped");
        dir.run(edited(c.stem, c.edits));
        const std::string log = dir.read(10);
        const std::string echo = dir.read(6);
        if (*c.said == '\0') {
            EXPECT_NE(log.find("ANALYSIS COMPLETED"), std::string::npos) << log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
            EXPECT_NE(echo.find("NOTE: LOAD CASE WILL NOT BE ANALYZED"), std::string::npos);
            EXPECT_EQ(echo.find("=*********"), std::string::npos);
            EXPECT_EQ(echo.find("ITERATIONS     = *****"), std::string::npos);
            continue;
        }
        EXPECT_NE(log.find("ERROR IN ANALYSIS CONTROL DATA"), std::string::npos) << log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
        EXPECT_NE(log.find(c.said), std::string::npos) << log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
        EXPECT_EQ(log.find("ANALYSIS COMPLETED"), std::string::npos);
        // the refusal names the value; the echo printed no count for it
        // (I5 of 1E+05 was asterisks)
        EXPECT_EQ(echo.find("ITERATIONS     ="), std::string::npos);
    }
}

TEST(DamagedModels, OddButComputableValuesWarnAndComplete) {
    const Case cases[] = {
        {"20.0 45.0", "22.0 45.0", 0, "A GAP LIES BETWEEN SOIL LAYERS 1 AND 2;"},
        {"0.0 80.0 1", "0.0 70.0 1", 0, "THE SECTION RANGES OF PILE PROPERTY 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        test::RunDir dir("odd");
        dir.run(damaged(c.from, c.to));
        EXPECT_NE(dir.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << dir.read(10);
        EXPECT_NE(dir.read(10).find(c.said), std::string::npos);
        EXPECT_NE(dir.read(6).find(c.said), std::string::npos);  // the echo
    }
}

/// `text` with every occurrence of `from` replaced by `to` (at least one).
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

/// A report's lines without those that carry the run's clock or date.
std::string without_clock(const std::string& text) {
    std::string out, line;
    std::istringstream in(text);
    while (std::getline(in, line))
        if (line.find("Time") == std::string::npos && line.find("TIME") == std::string::npos &&
            line.find("Date") == std::string::npos && line.find("DATE") == std::string::npos &&
            line.find("Path to file locations") == std::string::npos)
            out += line + "\n";
    return out;
}

TEST(DamagedModels, WhatCanBeReadAsTheExampleGivesTheExamplesFigures) {
    // Twins of an example that must give its results report line for line:
    // the input p-y curves given over both branches, antisymmetric through
    // (0, 0); sets that nothing uses given out of order (a distributed-load,
    // a soil-movement and a reduction-factor set from the bottom up, a
    // moment-curvature curve whose curvatures turn back), each named in a
    // warning; section ranges that overlap by a millionth of a foot, as the
    // ranges that touch.
    constexpr const char* kEvery = "every_section_3d_english";
    const std::string every = example(kEvery);
    std::string both = replaced(every, "4\n0.0 0.0                                            ! p (lb/in), y (in)\n",
                                "7\n-1800.0 -2.0\n-1500.0 -0.5\n-800.0 -0.1\n0.0 0.0\n");
    both = replaced(both, "4\n0.0 0.0\n3000.0 0.1\n", "7\n-7000.0 -2.0\n-6000.0 -0.5\n-3000.0 -0.1\n0.0 0.0\n3000.0 0.1\n");
    std::string unused = replaced(every, "* SETS OF DISTRIBUTED LOAD\n1\n", "* SETS OF DISTRIBUTED LOAD\n2\n");
    unused = replaced(unused, "15.0 0.0\n* SETS OF SOIL MOVEMENT\n1\n",
                      "15.0 0.0\n2\n15.0 5.0\n0.0 10.0\n* SETS OF SOIL MOVEMENT\n2\n");
    unused = replaced(unused, "25.0 0.0\n* PILE GROUPS\n", "25.0 0.0\n2\n25.0 0.0\n5.0 1.0\n* PILE GROUPS\n");
    unused = replaced(unused, "* REDUCTION FACTORS ALONG DEPTH\n1\n", "* REDUCTION FACTORS ALONG DEPTH\n2\n");
    unused = replaced(unused, "30.0 1.0 1.0\n* SOIL MOVEMENT PROFILE\n",
                      "30.0 1.0 1.0\n2 2\n30.0 1.0 1.0\n5.0 1.0 1.0\n* SOIL MOVEMENT PROFILE\n");
    unused = replaced(unused, "* MOMENT-CURVATURE SETS\n1\n", "* MOMENT-CURVATURE SETS\n2\n");
    unused = replaced(unused, "2.4E7 1.0E-3\n* NONLINEAR SECTION CURVES, FIRST FAMILY\n",
                      "2.4E7 1.0E-3\n2 1\n0.0\n0 3\n0.0 0.0\n1.2E7 5.0E-4\n2.2E7 2.5E-4\n"
                      "* NONLINEAR SECTION CURVES, FIRST FAMILY\n");
    const std::string wharf = example(kWharf);
    const struct {
        const char* what;
        const std::string& model;
        std::string twin;
        std::vector<std::string> echoed;  // lines the twin's echo holds
    } twins[] = {
        {"p-y curves over both branches", every, both,
         {"            GIVEN OVER BOTH BRANCHES: READ FROM POINT  4 AT (0, 0) ON, THE REACTION",
          "            TAKING THE SIGN OF THE DEFLECTION (POINTS 1 TO 3 ARE NOT USED)"}},
        {"sets nothing uses, out of order", every, unused,
         {"     TABLE C, DIST. LOAD SET     2: DEPTH OF POINT 2 =   0.0000    , ABOVE THE POINT BEFORE IT: THE DEPTHS "
          "MUST GO DOWN THE PILE",
          "     TABLE C, SOIL MOVE. SET     2: DEPTH OF POINT 2 =   5.0000    , ABOVE THE POINT BEFORE IT: THE DEPTHS "
          "MUST GO DOWN THE PILE",
          "     TABLE J1, SET     2: DEPTH OF POINT 2 =   5.0000    , ABOVE THE POINT BEFORE IT: THE DEPTHS MUST GO "
          "DOWN THE PILE",
          "     TABLE J, MOMENT CURVATURE SET     2: CURVATURE =  2.50000E-04, BELOW THAT OF THE POINT BEFORE IT (POINT "
          "3 OF CURVE 1): THE CURVATURES MUST ASCEND"}},
        {"section ranges overlapping by 1E-6 ft", wharf, damaged("30.0 90.0 1", "29.999999 90.0 1"), {}},
    };
    for (const auto& t : twins) {
        SCOPED_TRACE(t.what);
        test::RunDir a("twin"), b("twin");
        a.run(t.model);
        b.run(t.twin);
        ASSERT_NE(b.read(10).find("    ANALYSIS COMPLETED"), std::string::npos) << b.read(10);
        EXPECT_EQ(without_clock(b.read(7)), without_clock(a.read(7)));
        const std::vector<std::string> echo = test::lines_of(b.read(6));
        for (const std::string& l : t.echoed)
            EXPECT_NE(std::find(echo.begin(), echo.end(), l), echo.end()) << l;
    }
}

TEST(DamagedModels, AnIntervalNoTableStepsByIsNotChecked) {
    // print level 0 writes no table along the piles, and a combination
    // envelope of level 1 none either: their interval is read and left alone
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"2 5 1.0 0 0.0 0.0 1 0 0 0 0",
                                                                       "0 -5 1.0 0 0.0 0.0 1 0 0 0 0"},
                                   {"1 0 0 0 0", "1 1 1 0 0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 0"}}) {
        SCOPED_TRACE(to);
        test::RunDir dir("interval");
        dir.run(damaged(from, to));
        EXPECT_NE(dir.read(10).find("ANALYSIS COMPLETED"), std::string::npos) << dir.read(10);
    }
}

/// A p-y curve asked for where the pile meets no soil is not generated: the
/// echo and the runtime file say so when the input is read, not only after
/// the analysis; a depth in the soil along the pile gets no word.
TEST(DamagedModels, PrintedPyCurvesOutsideTheSoilAlongThePile) {
    constexpr const char* kEvery = "every_section_3d_english";
    const struct {
        const char* to;
        const char* said;  // empty: no warning
    } cases[] = {
        {"1 -3.0", "     P-Y CURVE   1 TO PRINT: DEPTH  -3.000     FT IS AT OR ABOVE THE GROUND OF PILE GROUP     1"},
        {"1 5.0", "     P-Y CURVE   1 TO PRINT: DEPTH   5.000     FT IS AT OR ABOVE THE GROUND OF PILE GROUP     1"},
        {"1 900.0", "     P-Y CURVE   1 TO PRINT: DEPTH   900.0     FT IS BELOW THE TIP OF PILE GROUP     1"},
        {"1 10.0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        test::RunDir dir("pyprint");
        std::string t = damaged("1 10.0", c.to, kEvery);
        // a load increment the control refuses ends the run after the echo
        const std::string inc = "1.0E-5 1.0E-5 1.0 0.1";
        ASSERT_NE(t.find("\n" + inc), std::string::npos);
        t.replace(t.find("\n" + inc) + 1, inc.size(), "1.0E-5 1.0E-5 1.0E-30 0.1");
        dir.run(t);
        EXPECT_NE(dir.read(10).find("ERROR IN ANALYSIS CONTROL DATA"), std::string::npos);
        for (int r : {6, 10}) {  // the echo, the runtime file
            const std::string t = dir.read(r);
            if (*c.said == 0) {
                EXPECT_EQ(t.find("TO PRINT: DEPTH"), std::string::npos) << r;
                continue;
            }
            const std::size_t at = t.find(std::string("**** WARNING ****\n") + c.said);
            EXPECT_NE(at, std::string::npos) << r << "\n" << t.substr(0, 4000);
            EXPECT_NE(t.find("): NO CURVE WILL BE GENERATED THERE.", at), std::string::npos) << r;
        }
    }
}

TEST(DamagedModels, YFactorOfZeroIsNoSoilResistance) {
    // the front row loses its soil: the run completes with finite numbers
    test::RunDir dir("yzero");
    dir.run(damaged("0.0 6.0 1.0 1.0 1.0", "0.0 6.0 1.0 0.0 1.0"));
    ASSERT_NE(dir.read(10).find("    ANALYSIS COMPLETED"), std::string::npos) << dir.read(10);
    for (int r : {6, 7, 8, 10, 11, 12}) {
        const std::string t = dir.read(r);
        EXPECT_EQ(t.find("NaN"), std::string::npos) << "file record " << r;
        EXPECT_EQ(t.find("Inf"), std::string::npos) << "file record " << r;
    }
}

// The every-section example's mooring case at 1.0E4 times its load, its
// pushover off: the piles' own iterations run away, some to deflections
// that are no longer finite, which ends them there, short of their limit of
// 100.  Each warning of a pile that did not close says after how many
// iterations, and why when it was not the limit: once "NO CLOSURE OF A LLP
// AFTER 47 ITERATIONS: DEFLECTIONS RAN AWAY" of group 2 (where it runs away
// follows the iteration's path: the rows past the shafts' capacity take
// widened steps, and those leaving a hinge go to their limit at once; the
// weak rock's strength averaged from its layer's top, the layer sums and the axial force along the piles moved it from 24).  The runtime file and the results
// report say the same.
TEST(DamagedModels, APileIterationThatRunsAwaySaysSo) {
    test::RunDir dir("llprunaway");
    dir.run(damaged("2 5 1.0 0 0.0 0.0 1 0 0 1 3", "2 5 1.0E4 0 0.0 0.0 1 0 0 0 3", "every_section_3d_english"));
    const std::string run = dir.read(10), out = dir.read(7);
    const std::string lead = "     ** WARNING **  NO CLOSURE OF A LLP AFTER ";
    int ran_away = 0, at_limit = 0;
    std::vector<std::string> said;
    for (const std::string& l : test::lines_of(run)) {
        if (l.rfind(lead, 0) != 0) continue;
        said.push_back(l);
        const int made = std::stoi(l.substr(lead.size(), 5));
        const std::string rest = l.substr(lead.size() + 5);
        char group[32];
        if (rest.rfind("  ITERATIONS: DEFLECTIONS RAN AWAY     PILE GROUP", 0) == 0) {
            ++ran_away;
            EXPECT_LE(made, 100) << l;
            std::snprintf(group, sizeof group, "%5d", std::stoi(rest.substr(rest.size() - 5)));
            EXPECT_EQ(rest, "  ITERATIONS: DEFLECTIONS RAN AWAY     PILE GROUP" + std::string(group)) << l;
        } else {
            ++at_limit;
            EXPECT_EQ(made, 100) << l;  // the plain line is the limit's
            std::snprintf(group, sizeof group, "%5d", std::stoi(rest.substr(rest.size() - 5)));
            EXPECT_EQ(rest, "  ITERATIONS          PILE GROUP" + std::string(group)) << l;
        }
    }
    EXPECT_GE(ran_away, 1) << run;
    EXPECT_GE(at_limit, 1) << run;
    EXPECT_NE(run.find(lead + "   47  ITERATIONS: DEFLECTIONS RAN AWAY     PILE GROUP    2\n"), std::string::npos)
        << run;
    std::vector<std::string> reported;
    for (const std::string& l : test::lines_of(out))
        if (l.rfind(lead, 0) == 0) reported.push_back(l);
    EXPECT_EQ(reported, said);
    EXPECT_EQ(nonfinite(dir), "");
}


/// Every occurrence of the completion code `code` ("1 ANALYSIS COMPLETED",
/// ...) in a completion-code file, and every line that is none of `codes`.
std::string lines_other_than(const std::string& cmp, std::initializer_list<const char*> codes) {
    std::istringstream in(cmp);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 5 || line[4] == ' ' || !std::isdigit(static_cast<unsigned char>(line[4]))) continue;
        bool known = false;
        for (const char* c : codes) known = known || line == c;
        if (!known) out += line + "\n";
    }
    return out;
}

// The plane cap iteration on the piles' own resolution.  The piles are
// solved only to their deflection tolerance, so where the cap moves little
// the group's forces carry an error of that size and the iteration can
// wander between states the piles cannot tell apart: the wharf at a
// millionth of its loads settled into a two-state cycle of its horizontal
// movement (1.44E-9 / 3.38E-9 in) and ended with no convergence on the pile
// cap; its wave case as a flexibility estimation of ten levels left 5 of
// the 10 rotation points at 6 to 94 % of their load, the increments
// alternating by 2.2E-6 in.  Past the tenth iteration an increment that
// moves no pile head by more than that tolerance, and by no less than the
// one before, closes the step where its state balances the load: the
// estimation completes.  Case 1 at a millionth (1.2 lb and 0.08 lb) once
// ended short there: its whole load's iteration alternated between two
// states, each correction landing on the other; the search between them
// finds a state whose pile tops carry the load (four piles a row, to a
// fiftieth of each component), never one carrying some other load.
TEST(DamagedModels, PlaneCapIterationsWithinThePilesToleranceClose) {
    std::string small = example(kWharf);
    for (auto [from, to] : {std::pair<const char*, const char*>{"1.2E6 8.0E4 0.0", "1.2E0 8.0E-2 0.0"},
                            {"0.0 1.5E5 -3.6E7 0.0", "0.0 1.5E-1 -3.6E1 0.0"},
                            {"0.0 0.0 0.0 1.5E5 0.0 -3.6E7", "0.0 0.0 0.0 1.5E-1 0.0 -3.6E1"}}) {
        const std::size_t at = small.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        small.replace(at, std::string(from).size(), to);
    }
    std::string flex = damaged("4 0 0 0 0 0 0 1", "4 10 0 0 0 0 0 1");
    {
        const std::size_t at = flex.find("1 1 1 1 1 1 1.0 0 0.0");
        const std::size_t none = flex.find("\n0\n", at);
        ASSERT_NE(none, std::string::npos);
        std::string levels = "\n10\n";
        for (int k = 1; k <= 10; ++k) levels += std::to_string(k / 10.0) + "\n";
        flex.replace(none, 3, levels);
    }
    const struct {
        const char* what;
        std::string text;
        int completed;  // analyses completed, the envelopes aside
        int short_of_load;  // analyses ended short ("3 NO CONVERGENCE ON PILE CAP")
        double V, H;        // case 1's load (kips) the pile tops carry; 0: not weighed
    } rows[] = {
        // case 1, case 2 (its distributed load keeps the floor) and the
        // combination
        {"loads at a millionth", small, 3, 0, 1.2e-3, 8.0e-5},
        // case 1, the 20 points of the horizontal and the rotation (the
        // vertical ones are skipped: no load), case 2's total load, the
        // combination
        {"flexibility estimation of the wave case", flex, 23, 0, 0.0, 0.0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        test::RunDir dir("wander");
        ASSERT_EQ(dir.run(r.text), 0) << dir.read(10);
        const std::string cmp = dir.read(11);
        EXPECT_EQ(lines_other_than(cmp, {"    1 ANALYSIS COMPLETED", "    1 CALCULATED AND PRINTED",
                                         "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO",
                                         "    3 NO CONVERGENCE ON PILE CAP"}),
                  "");
        EXPECT_EQ(test::count_of(cmp, "    1 ANALYSIS COMPLETED"), r.completed) << cmp;
        EXPECT_EQ(test::count_of(cmp, "    3 NO CONVERGENCE ON PILE CAP"), r.short_of_load) << cmp;
        if (r.V == 0.0) continue;
        // the three rows' pile tops in global axes, case 1 first
        const std::string top =
            "        DISP.X,IN   DISP.Y,IN     SLOPE     FOR.X,KIP   FOR.Y,KIP   BM,KIP-IN   STRESS,KIP/IN**2";
        std::istringstream in(dir.read(7));
        double V = 0.0, H = 0.0;
        int rows_read = 0;
        for (std::string line; rows_read < 3 && std::getline(in, line);)
            if (line == top && std::getline(in, line) && std::getline(in, line)) {
                const std::vector<double> v = test::numbers(line);
                ASSERT_GE(v.size(), 5u) << line;
                V += 4.0 * v[3];
                H += 4.0 * v[4];
                ++rows_read;
            }
        ASSERT_EQ(rows_read, 3);
        EXPECT_NEAR(V, r.V, r.V / 50.0);
        EXPECT_NEAR(H, r.H, r.H / 50.0);
    }
}

/// The numbers on the line after each line equal to `head`.
std::vector<std::vector<double>> each_after(const std::string& text, const std::string& head) {
    std::istringstream in(text);
    std::vector<std::vector<double>> v;
    for (std::string line; std::getline(in, line);)
        if (line == head && std::getline(in, line)) v.push_back(test::numbers(line));
    return v;
}

// A stiffness estimation in space of a case with a point of definition
// (the every-section example's mooring pull, 3.0E+05 lb across, given at
// the point), at the levels 0.1 and 1 of its load: table L gives each
// level's share of the loads given at the point (which it prints for the
// freedoms whose load is prescribed there), then the case's total load.
// It once printed the whole load at every level while the pile tops
// carried the level's share.
TEST(DamagedModels, StiffnessLevelsPrintTheirShareOfThePointLoads) {
    std::string t = damaged("5 0 0 0 0 0 0 1", "5 11 0 0 0 0 0 1", "every_section_3d_english");
    const std::string push = "2 5 1.0 0 0.0 0.0 1 0 0 1 3";
    const std::size_t e = t.find(push);
    ASSERT_NE(e, std::string::npos);
    t.replace(e, push.size(), "2 5 1.0 0 0.0 0.0 1 0 0 0 0");  // no pushover
    const std::size_t none = t.find("\n0\n", t.find("1 1 1 4 1 1 1.0 0 0.0"));
    t.replace(none, 3, "\n2\n0.1\n1.0\n");
    const std::string factors = "\n3\n0.5\n1.0\n1.5\n";
    const std::size_t f = t.find(factors, t.find("! point of definition (ft)"));
    ASSERT_NE(f, std::string::npos);
    t.replace(f, factors.size(), "\n0\n");
    // a torque at the point turns a pile beyond its torque-rotation curve
    // (given here with a branch of no torque below a twist of -1.0E-9 rad,
    // which the negative torque passes), which with control item 19 = 0
    // fails it: the levels form no matrix and print their tables
    const std::string curve = "1 3\n0.0 0.0                                            ! torque";
    const std::size_t c = t.find(curve);
    ASSERT_NE(c, std::string::npos);
    t.replace(c, curve.size(), "1 4\n0.0 -1.0E-9\n0.0 0.0                                            ! torque");
    const std::string control = "1 3 3 0 1 1 1 3 1 1 1 1 0 1 1 1 1 1 1 0 1 1 1 0";
    const std::size_t k19 = t.find(control);
    ASSERT_NE(k19, std::string::npos);
    t.replace(k19, control.size(), "1 3 3 0 1 1 1 3 1 1 1 1 0 1 1 1 1 1 0 0 1 1 1 0");
    const std::string torque = "0.0 0.0 0.0 0.0 0.0 0.0\n-2.0 0.0 0.0";
    const std::size_t q = t.find(torque);
    ASSERT_NE(q, std::string::npos);
    t.replace(q, torque.size(), "0.0 0.0 0.0 0.0 0.0 -5.0E6\n-2.0 0.0 0.0");
    test::RunDir dir("levels");
    ASSERT_EQ(dir.run(t), 0) << dir.read(10);
    // case 1's two levels and its total load come first
    const auto loads = each_after(dir.read(12), "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *");
    ASSERT_GE(loads.size(), 3u);
    const double given = 3.0e5, expected[3] = {0.1 * given, given, given};
    for (int k = 0; k < 3; ++k) {
        ASSERT_GE(loads[k].size(), 2u) << k;
        EXPECT_NEAR(loads[k][1], expected[k], 1e-6 * given) << k;
    }
    // the results report's point block prints the level's share too
    const std::string out = dir.read(7);
    const std::size_t at = out.find("* CONCENTRATED LOAD AT SPECIFIED POINT *");
    ASSERT_NE(at, std::string::npos);
    const std::size_t row = out.find('\n', out.find("HOR. LOAD Y", at)) + 1;
    const auto p = test::numbers(out.substr(row, out.find('\n', row) - row));
    ASSERT_GE(p.size(), 2u);
    EXPECT_NEAR(p[1], 0.1 * given, 1e-6 * given);
}

/// A refused value is printed as given, of any finite magnitude: a
/// tolerance of -1.0E-100 was refused "MUST NOT BE NEGATIVE, NOT 0.00000"
/// (every magnitude below 1E-50 printed as 0), and with the digits it
/// needs: a factor of 1.0000001 was refused "MUST BE AT MOST 1, NOT
/// 1.00000", a diameter of 4000.0001 in "= 4000.0, MUST BE AT MOST 4000 IN";
/// ordinary values keep their lines.
TEST(DamagedModels, ARefusedValueOfAnyMagnitudeIsPrintedAsGiven) {
    const Case cases[] = {
        {"1.0E-5 1.0E-5 1.0 0.1", "-1.0E-100 1.0E-5 1.0 0.1", 39,
         "LOAD CASE    1: TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT MUST NOT BE NEGATIVE, NOT-1.00000E-100 "},
        {"1.0E-5 2.5E-7 1.0 0.1", "1.0E-5 -1.0E-60 1.0 0.1", 39,
         "LOAD CASE    1: TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS MUST NOT BE NEGATIVE, NOT -1.00000E-60 ",
         "bridge_pier_3d_si"},
        {"1.0E-5 1.0E-5 1.0 0.1", "-1.0E-5 1.0E-5 1.0 0.1", 39,
         "LOAD CASE    1: TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT MUST NOT BE NEGATIVE, NOT -1.00000E-05 "},
        {"1.0E-5 1.0E-5 1.0 0.1", "1.0E-5 1.0E-5 1.0000001 0.1", 39,
         "LOAD CASE    1: FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE AT MOST 1, NOT      1.0000001 \n"},
        {"24.0 23.0 0.0", "4000.0001 23.0 0.0 0.0 0.0 0.0 0.0 0.5", 38,
         "TABLE E, PILE PROPERTY     1: DIAMETER =   4000.0001    , MUST BE AT MOST 4000 IN (SECTION RANGE 1)",
         "embedded_cap_3d_english"},
        // a minimum increment factor above the factor retried no failing
        // step: the wharf completed with 2.0 without a word
        {"1.0E-5 1.0E-5 0.5 0.05", "1.0E-5 1.0E-5 0.5 2.0", 39,
         "LOAD CASE    2: MINIMUM FACTOR FOR LOAD INCREMENTS MUST BE AT MOST THE FACTOR TO APPLY THE LOAD IN "
         "INCREMENTS, NOT      2.00000 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        test::RunDir dir("given");
        dir.run(damaged(c.from, c.to, c.stem));
        const std::string log = dir.read(10);
        EXPECT_NE(log.find(c.status == 38 ? "ERROR IN INPUT DATA REFERENCES" : "ERROR IN ANALYSIS CONTROL DATA"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
    }
}

}  // namespace
}  // namespace tolve
