// Every switch of the control record, the cap record, the cross sections
// and the soil layers has one reading: the shipped examples run with each
// value the documents give a switch, and the echo's words and the results
// follow that value; a value with no meaning ends the echo with status 38
// and a line naming the record, the item and the value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "control/switch_runs.h"
#include "frame/stages.h"
#include "support/edit.h"
#include "support/rundir.h"
#include "support/text.h"

namespace tolve {
namespace {

using test::analysed;
using test::example;
using test::expect_completed;
using test::expect_refused;
using test::has;
using test::head_forces;
using test::kEvery;
using test::kPier;
using test::kWharf;
using test::line_edited;
using test::Outcome;
using test::replaced;
using test::run;

/// The text of an input with item `item` of its control record set to v.
std::string control_of(std::string t, int item, int v) {
    const std::size_t title = t.find("* CONTROL DATA\n");
    EXPECT_NE(title, std::string::npos);
    const std::size_t at = title + 15, end = t.find('\n', at);
    std::istringstream in(t.substr(at, end - at));
    std::vector<int> items(24);
    for (int& i : items) in >> i;
    items[item - 1] = v;
    std::string rec;
    for (int i : items) rec += std::to_string(i) + " ";
    t.replace(at, end - at, rec);
    return t;
}

/// The example with item `item` (1 to 24) of its control record set to v.
std::string control(const std::string& stem, int item, int v) { return control_of(example(stem), item, v); }

// ---- values without a meaning: refused by the echo, naming item and value

TEST(Switches, ControlValuesWithoutMeaningAreRefused) {
    struct Row {
        int item, value;
        const char* said;
    };
    const Row rows[] = {
        {3, -1, "CONTROL DATA, ITEM     3: PILE CAP =      -1, MUST BE 0 TO 3"},
        {4, -1, "CONTROL DATA, ITEM     4: FLEXIBLE CAP =      -1, MUST BE 0 TO 2"},
        // 2: the echo said a user p-y curve is set, the analysis used the soil
        {5, 2, "CONTROL DATA, ITEM     5: INPUT P-Y CURVES =       2, MUST BE 0 OR 1"},
        {6, 2, "CONTROL DATA, ITEM     6: USER AXIAL CURVES =       2, MUST BE 0 OR 1"},
        {7, 2, "CONTROL DATA, ITEM     7: USER TORQUE CURVES =       2, MUST BE 0 OR 1"},
        // a negative option: the echo printed option 2's factors, the analysis ran option 0
        {8, -1, "CONTROL DATA, ITEM     8: CLOSELY SPACED PILES =      -1, MUST BE 0 TO 4"},
        {8, 5, "CONTROL DATA, ITEM     8: CLOSELY SPACED PILES =       5, MUST BE 0 TO 4"},
        {9, 2, "CONTROL DATA, ITEM     9: NONLINEAR EI =       2, MUST BE 0 OR 1"},
        // 2 refused a valid symmetric input with "YIELD INDEX = 0"
        {10, 2, "CONTROL DATA, ITEM    10: NON SYMMETRIC SECTIONS =       2, MUST BE 0 OR 1"},
        {11, 2, "CONTROL DATA, ITEM    11: FACTOR ON AXIAL LOAD =       2, MUST BE 0 OR 1"},
        // 2 printed an empty table N
        {12, 2, "CONTROL DATA, ITEM    12: P-Y CURVES TO PRINT =       2, MUST BE 0 OR 1"},
        // 2: the echo said the average diameter is used, the factors took the single one
        {14, 2, "CONTROL DATA, ITEM    14: AVERAGE DIAMETER =       2, MUST BE 0 OR 1"},
        {15, 2, "CONTROL DATA, ITEM    15: BATTER DEPTH =       2, MUST BE 0 OR 1"},
        {16, -1, "CONTROL DATA, ITEM    16: EQUIVALENT DEPTH =      -1, MUST BE 0 OR 1"},
        {17, 2, "CONTROL DATA, ITEM    17: SAME SOIL TYPE DEPTH =       2, MUST BE 0 OR 1"},
        {18, 2, "CONTROL DATA, ITEM    18: GENERATED HEAD CURVES =       2, MUST BE 0 OR 1"},
        {19, 2, "CONTROL DATA, ITEM    19: HOLD CURVE END =       2, MUST BE 0 OR 1"},
        {20, 2, "CONTROL DATA, ITEM    20: FORCES IN KIPS =       2, MUST BE 0 OR 1"},
        {21, 2, "CONTROL DATA, ITEM    21: FACTORS ALONG DEPTH =       2, MUST BE 0 OR 1"},
        {22, 2, "CONTROL DATA, ITEM    22: SOIL MOVEMENT PROFILE =       2, MUST BE 0 OR 1"},
        {23, 2, "CONTROL DATA, ITEM    23: PLOT DATA FILE =       2, MUST BE 0 OR 1"},
        {24, 2, "CONTROL DATA, ITEM    24: BINARY PLOT FILE =       2, MUST BE 0 OR 1"},
    };
    for (const char* stem : {kWharf, kPier})
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(stem) + ": item " + std::to_string(r.item) + " = " + std::to_string(r.value));
            expect_refused(run(control(stem, r.item, r.value)), r.said);
        }
}

/// The switches that decide which records follow (the model, the cap and
/// plate records, the direction record of the closely spaced piles, the
/// optional sections) are refused as soon as the control record is read:
/// the refusal names the switch, never a later line that the reader took
/// for another record (a cap option of 5 was "LINE 7: EXPECTED AN INTEGER",
/// a plate switch of 3 was solved as 1 without a word).
TEST(Switches, ControlValuesThatSteerTheReaderAreRefusedBeforeTheRecordsTheySteer) {
    struct Row {
        const char* stem;
        int item, value;
        const char* said;
    };
    const Row rows[] = {
        {kPier, 2, 5, "CONTROL DATA, ITEM     2: MODEL DIMENSION =       5, MUST BE 2 (PLANE) OR 3 (SPACE)"},
        {kEvery, 3, 4, "CONTROL DATA, ITEM     3: PILE CAP =       4, MUST BE 0 TO 3"},
        {"embedded_cap_springs_3d_english", 3, 99999999, "CONTROL DATA, ITEM     3: PILE CAP =99999999, MUST BE 0 TO 3"},
        {"flexible_cap_3d_si", 4, 3, "CONTROL DATA, ITEM     4: FLEXIBLE CAP =       3, MUST BE 0 TO 2"},
        {kEvery, 8, 5, "CONTROL DATA, ITEM     8: CLOSELY SPACED PILES =       5, MUST BE 0 TO 4"},
        {kEvery, 10, -1, "CONTROL DATA, ITEM    10: NON SYMMETRIC SECTIONS =      -1, MUST BE 0 OR 1"},
        {kEvery, 22, 5, "CONTROL DATA, ITEM    22: SOIL MOVEMENT PROFILE =       5, MUST BE 0 OR 1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.stem) + ": item " + std::to_string(r.item) + " = " + std::to_string(r.value));
        const Outcome o = run(control(r.stem, r.item, r.value));
        expect_refused(o, r.said);
        EXPECT_FALSE(has(o.log, "EXPECTED")) << o.log.substr(o.log.size() > 800 ? o.log.size() - 800 : 0);
        EXPECT_FALSE(has(o.log, "READING * PILE CAP"));
    }
}

/// The switches of a record that decide which records follow it (a
/// section's kind and taper, the cap's discarded block, a case's point of
/// definition) are refused as soon as their record is read, the records
/// they would steer present: the refusal names the record, the item and the
/// value, never a later line that the reader took for another record (each
/// of these was "EXPECTED AN INTEGER" or "EXPECTED A REAL" at some later
/// line), and the reader reads no further section.
TEST(Switches, RecordSwitchesAreRefusedWhereTheirRecordIsRead) {
    struct Row {
        const char* stem;
        const char* from;
        const char* to;
        const char* said;
        const char* unread;  // the title line of a later section
    };
    const char* wharf_cap = "30.0 40.0 4.0 0.0 0.0 0";
    const char* every_cap = "12.0 12.0 3.0 10.0 0.0 1";
    const char* wharf_pipe = "11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 29.0E6 0.0 75.40 1 1.381E7 5.537E5 0";
    const char* every_collar = "1.5E6 1017.9 82448.0 82448.0 0.0 2.473E11 2.0E7 4.0E5 3.6E6 0.0 113.1 1 2.0E7 4.0E5 1";
    const Row rows[] = {
        // elastic records after a kind that the reader took as nonlinear
        {kWharf, "1 0 1 0 ", "1 0 1 2", "PILE CROSS SECTIONS, CROSS SECTION     1: KIND =       2, MUST BE 0 (ELASTIC) OR 1 (NONLINEAR)",
         "READING * SOIL LAYERS"},
        {kEvery, "1 0 0 0 ", "1 0 0 -1", "PILE CROSS SECTIONS, CROSS SECTION     1: KIND =      -1, MUST BE 0 (ELASTIC) OR 1 (NONLINEAR)",
         "READING * SOIL LAYERS"},
        // a taper of 2 without the bottom record; of -1 with it
        {kWharf, wharf_pipe, "11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 29.0E6 0.0 75.40 1 1.381E7 5.537E5 2",
         "PILE CROSS SECTIONS, CROSS SECTION     1: TAPERED =       2, MUST BE 0 OR 1", "READING * SOIL LAYERS"},
        {kEvery, every_collar, "1.5E6 1017.9 82448.0 82448.0 0.0 2.473E11 2.0E7 4.0E5 3.6E6 0.0 113.1 1 2.0E7 4.0E5 -1",
         "PILE CROSS SECTIONS, CROSS SECTION     1: TAPERED =      -1, MUST BE 0 OR 1", "READING * SOIL LAYERS"},
        // a block after the cap record whose switch reads none
        {kWharf, wharf_cap, "30.0 40.0 4.0 0.0 0.0 2\n1\n1\n2.0",
         "TABLE B, PILE CAP     1: DISCARDED BLOCK =       2, MUST BE 0 OR 1", "READING * LOAD CASES"},
        {kEvery, every_cap, "12.0 12.0 3.0 10.0 0.0 -1", "TABLE B, PILE CAP     1: DISCARDED BLOCK =      -1, MUST BE 0 OR 1",
         "READING * LOAD CASES"},
        {kEvery, every_cap, "12.0 12.0 3.0 10.0 0.0 2", "TABLE B, PILE CAP     1: DISCARDED BLOCK =       2, MUST BE 0 OR 1",
         "READING * LOAD CASES"},
        // records k after a point-of-definition switch that reads none
        {kWharf, "4 0 0 0 0 0 0 1", "4 0 0 0 0 0 0 2",
         "TABLE C, LOAD CASE     2: RECORD D ITEM 8 (POINT OF DEFINITION) =       2, MUST BE 0 OR 1",
         "READING * LOAD COMBINATIONS"},
        {kEvery, "5 0 0 0 0 0 0 1", "5 0 0 0 0 0 0 2",
         "TABLE C, LOAD CASE     1: RECORD D ITEM 8 (POINT OF DEFINITION) =       2, MUST BE 0 OR 1",
         "READING * LOAD COMBINATIONS"},
        {kEvery, "5 0 0 0 0 0 0 1", "5 0 0 0 0 0 0 -1",
         "TABLE C, LOAD CASE     1: RECORD D ITEM 8 (POINT OF DEFINITION) =      -1, MUST BE 0 OR 1",
         "READING * LOAD COMBINATIONS"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.stem) + ": " + r.from + " -> " + r.to);
        const Outcome o = run(line_edited(example(r.stem), r.from, r.to));
        expect_refused(o, r.said);
        EXPECT_FALSE(has(o.log, "EXPECTED")) << test::log_tail(o);
        EXPECT_FALSE(has(o.log, r.unread)) << test::log_tail(o);
    }
}

/// A pile's BETA is the angle of its axis below the horizontal: a pile
/// that points up (-80, its tip above its head) or lies flat (0, 180) was
/// echoed, analysed with soil along it and "completed".  It is refused by
/// name where the group's record is read, before the pile properties; a
/// pile battered close to flat still runs.
TEST(Switches, APileThatPointsUpOrLiesFlatIsRefused) {
    const char* vertical = "0.0 -1.5 0.0 0.0 90.0 0.0 2.0";
    struct Row {
        const char* beta;
        const char* said;
    } rows[] = {
        {"-80.0", "TABLE D, PILE GROUP     2: BETA =  -80.000    , MUST BE ABOVE 0 AND BELOW 180"},
        {"0.0", "TABLE D, PILE GROUP     2: BETA =   0.0000    , MUST BE ABOVE 0 AND BELOW 180"},
        {"180.0", "TABLE D, PILE GROUP     2: BETA =   180.00    , MUST BE ABOVE 0 AND BELOW 180"},
        {"270.0", "TABLE D, PILE GROUP     2: BETA =   270.00    , MUST BE ABOVE 0 AND BELOW 180"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.beta);
        const std::string to = std::string("0.0 -1.5 0.0 0.0 ") + r.beta + " 0.0 2.0";
        const Outcome o = run(line_edited(example(kPier), vertical, to));
        expect_refused(o, r.said);
        EXPECT_FALSE(has(o.log, "READING * PILE PROPERTIES")) << test::log_tail(o);
    }
    expect_completed(run(line_edited(example(kPier), vertical, "0.0 -1.5 0.0 0.0 1.0 0.0 2.0")));
}

/// An AISC section's family (record 4.4, first item; record 5.3 of a
/// nonlinear section) names its shape and lays out its dimensions: 0 W, 1
/// M, 2 S, 3 HP, 11 HSS, 12 pipe.  Any other family of an AISC section is
/// refused (13 and 99 were named a plain "AISC SECTION" and laid out as a
/// pipe, 4 as a rolled shape); the record of a section of another shape is
/// not read, whatever it holds.
TEST(Switches, AnAiscFamilyWithoutMeaningIsRefused) {
    struct Row {
        const char* stem;
        const char* section;  // the section's first record ...
        const char* shaped;   // ... with shape 5 (AISC), or as it is
        const char* aisc;     // its AISC record ...
        const char* family;   // ... with the family set
        const char* said;     // the refusal, or null: the run completes
    };
    const std::string rule = ", MUST BE 0 (W), 1 (M), 2 (S), 3 (HP), 11 (HSS) OR 12 (PIPE)";
    const std::string named = "PILE CROSS SECTIONS, CROSS SECTION     1: AISC FAMILY =";
    const Row rows[] = {
        {kWharf, "1 0 1 0 ", "1 0 5 0", "12 0 0.5 1 0 0", "13 0 0.5 1 0 0", "      13"},
        {kWharf, "1 0 1 0 ", "1 0 5 0", "12 0 0.5 1 0 0", "99 0 0.5 1 0 0", "      99"},
        {kWharf, "1 0 1 0 ", "1 0 5 0", "12 0 0.5 1 0 0", "4 0 0.5 1 0 0", "       4"},
        {kEvery, "1 0 0 0 ", "1 0 5 0", "0 0 0.0 0 0 0", "-1 0 0.0 0 0 0", "      -1"},
        {kEvery, "1 0 0 0 ", "1 0 5 0", "0 0 0.0 0 0 0", "13 0 0.0 0 0 0", "      13"},
        // a circular pipe (shape 1) does not read the AISC record
        {kWharf, "1 0 1 0 ", "1 0 1 0", "12 0 0.5 1 0 0", "13 0 0.5 1 0 0", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.stem) + ": " + r.shaped + ", " + r.family);
        const Outcome o = run(line_edited(line_edited(example(r.stem), r.section, r.shaped), r.aisc, r.family));
        if (r.said)
            expect_refused(o, named + r.said + rule);
        else
            expect_completed(o);
    }

    // The same rule for the family of a nonlinear section's AISC steel
    // (record 5.3, third integer) in a steel AISC pile (type 9) and in the
    // embedded AISC section (3) of a shaft with a casing (type 3): 13 and 99
    // were laid out as a pipe, -1 as a rolled shape.  A family with a
    // meaning, or any family of a section without AISC steel, passes the
    // echo, laid out by its family; the run then stops at case 1's load
    // increment factor of 0, before any analysis.
    struct NlRow {
        const char* type;   // record 5.2 of every_section's shaft (section 2) ...
        const char* steel;  // ... and its record 5.3
        const char* said;   // the refusal's value, or null: the echo takes it ...
        const char* shown;  // ... and shows these words
    };
    const char* type9 = "9 0.0 0.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
    const char* type3 = "3 0.0 0.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
    const NlRow nl[] = {
        {type9, "0.0 4000.0 0.0 0.0 29.0E6 60000.0 0 0 13 0", "      13", nullptr},
        {type9, "0.0 4000.0 0.0 0.0 29.0E6 60000.0 0 0 99 0", "      99", nullptr},
        {type9, "0.0 4000.0 0.0 0.0 29.0E6 60000.0 0 0 -1 0", "      -1", nullptr},
        {type3, "0.0 4000.0 0.0 0.0 29.0E6 60000.0 3 0 13 0", "      13", nullptr},
        {type3, "0.0 4000.0 0.0 0.0 29.0E6 60000.0 3 0 -1 0", "      -1", nullptr},
        {type9, "0.0 4000.0 0.0 0.0 29.0E6 60000.0 0 0 11 0", nullptr, "FLANGE THICKNESS"},
        {type3, "0.0 4000.0 0.0 0.0 29.0E6 60000.0 3 0 12 0", nullptr, "DIAMETER STEEL"},
        // no AISC steel: the family is not read
        {type3, "0.0 4000.0 0.0 0.0 29.0E6 60000.0 2 0 13 0", nullptr, "EMBEDDED STEEL SECT : I"},
        {"2 0.0 0.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "0.0 4000.0 0.0 0.0 29.0E6 60000.0 0 0 99 0", nullptr,
         "ROUND CONCRETE SHAFT"},
    };
    const std::string nonlinear = "PILE CROSS SECTIONS, CROSS SECTION     2: AISC FAMILY =";
    for (const NlRow& r : nl) {
        SCOPED_TRACE(std::string(r.type) + ", " + r.steel);
        std::string t = line_edited(example(kEvery), "2 0.0 0.0 36.0 0.0 ", r.type);
        t = line_edited(t, "0.0 4000.0 0.0 0.0 29.0E6 60000.0 0 0 0 0", r.steel);
        if (r.said) {
            expect_refused(run(t), nonlinear + r.said + rule);
            continue;
        }
        const Outcome o = run(line_edited(t, "1.0E-5 1.0E-5 1.0 0.1", "1.0E-5 1.0E-5 0.0 0.1"));
        EXPECT_TRUE(has(o.log, "LOAD CASE    1: FACTOR TO APPLY THE LOAD IN INCREMENTS MUST BE AT LEAST 0.001"))
            << test::log_tail(o);
        EXPECT_FALSE(has(o.log, "AISC FAMILY"));
        EXPECT_TRUE(has(o.echo, r.shown)) << r.shown;
    }
}

TEST(Switches, RecordValuesWithoutMeaningAreRefused) {
    struct Row {
        const char* stem;
        const char* from;
        const char* to;
        const char* said;
    };
    const Row rows[] = {
        // section kind 2 was nonlinear to the reader and the echo's heading,
        // elastic to the analysis, and missing from the nonlinear table
        {kEvery, "2 0 0 1 ", "2 0 0 2", "PILE CROSS SECTIONS, CROSS SECTION     2: KIND =       2, MUST BE 0 (ELASTIC) OR 1"},
        // taper 2 read the bottom record, and the head's stress lost its bending part
        {kEvery, "1.5E6 1017.9 82448.0 82448.0 0.0 2.473E11 2.0E7 4.0E5 3.6E6 0.0 113.1 1 2.0E7 4.0E5 1",
         "1.5E6 1017.9 82448.0 82448.0 0.0 2.473E11 2.0E7 4.0E5 3.6E6 0.0 113.1 1 2.0E7 4.0E5 2",
         "PILE CROSS SECTIONS, CROSS SECTION     1: TAPERED =       2, MUST BE 0 OR 1"},
        // a plastic moment switch of 2 limited the rigidity, and the echo dropped its lines
        {kEvery, "1.5E6 1017.9 82448.0 82448.0 0.0 2.473E11 2.0E7 4.0E5 3.6E6 0.0 113.1 1 2.0E7 4.0E5 1",
         "1.5E6 1017.9 82448.0 82448.0 0.0 2.473E11 2.0E7 4.0E5 3.6E6 0.0 113.1 2 2.0E7 4.0E5 1",
         "PILE CROSS SECTIONS, CROSS SECTION     1: MOMENT CAPACITY GIVEN =       2, MUST BE 0 OR 1"},
        {kEvery, "0 0 0 0 12 1.0 1.128 3.0 29.0E6 60000.0 1", "0 0 0 0 12 1.0 1.128 3.0 29.0E6 60000.0 2",
         "PILE CROSS SECTIONS, CROSS SECTION     2: CONFINED =       2, MUST BE 0 OR 1"},
        // soil type 0 was soft clay to the p-y curves and took no side
        // friction; above 14 the axial curves took the sand's branch
        {kWharf, "1 1                                                ! layer 1: soft clay", "1 0", "TABLE F, SOIL LAYER     1: SOIL TYPE =       0, NO SUCH SOIL TYPE (1 TO 14)"},
        {kWharf, "1 1                                                ! layer 1: soft clay", "1 15", "TABLE F, SOIL LAYER     1: SOIL TYPE =      15, NO SUCH SOIL TYPE (1 TO 14)"},
        {kPier, "1 1                                                ! soft clay", "1 0", "TABLE F, SOIL LAYER     1: SOIL TYPE =       0, NO SUCH SOIL TYPE (1 TO 14)"},
        // a group naming a set of a section the file does not hold was
        // shown in TABLE D and ignored
        {kWharf, "2 4 1 0 0 0 1", "2 4 1 1 0 0 1", "TABLE D, PILE GROUP     1: P-Y CURVE =       1, NO SUCH SET"},
        {kWharf, "2 4 1 0 0 0 1", "2 4 1 0 0 1 1",
         "TABLE D, PILE GROUP     1: R-F-L SET =       1, NO SUCH SET OF REDUCTION FACTORS ALONG DEPTH"},
        // the cap's soil model
        {kEvery, "1 2 4 500.0 2000.0 0.5", "1 3 4 500.0 2000.0 0.5", "TABLE B, PILE CAP     1: SOIL MODEL =       3"},
        // the cap record's discarded block: 1 follows, 0 none
        {kWharf, "30.0 40.0 4.0 0.0 0.0 0", "30.0 40.0 4.0 0.0 0.0 2",
         "TABLE B, PILE CAP     1: DISCARDED BLOCK =       2, MUST BE 0 OR 1"},
        {kPier, "5.0 5.0 1.5 0.0 0.0 0", "5.0 5.0 1.5 0.0 0.0 -1",
         "TABLE B, PILE CAP     1: DISCARDED BLOCK =      -1, MUST BE 0 OR 1"},
        // the plot data file's deflection lists: 1 follows, 0 none
        {kWharf, "10 1 0", "10 2 0",
         "PLOT DATA FILE OPTIONS, RECORD     1: ITEM 2 (FIRST DEFLECTION LIST) =       2, MUST BE 0 OR 1"},
        {kWharf, "10 1 0", "10 1 2",
         "PLOT DATA FILE OPTIONS, RECORD     1: ITEM 3 (SECOND DEFLECTION LIST) =       2, MUST BE 0 OR 1"},
        {kEvery, "20 1 1", "20 1 -1",
         "PLOT DATA FILE OPTIONS, RECORD     1: ITEM 3 (SECOND DEFLECTION LIST) =      -1, MUST BE 0 OR 1"},
        {kEvery, "20 1 1", "20 -1 1",
         "PLOT DATA FILE OPTIONS, RECORD     1: ITEM 2 (FIRST DEFLECTION LIST) =      -1, MUST BE 0 OR 1"},
        // loading 2 split the criteria between static and cyclic
        {kWharf, "0 0 0 1 0 100 100", "0 0 0 2 0 100 100",
         "TABLE C, LOAD CASE     1: RECORD A ITEM 4 (LOADING) =       2, MUST BE 1 (STATIC) OR 0 (CYCLIC)"},
        {kEvery, "0 0 0 1 0 100 100\n1.0E-5 1.0E-5 1.0 0.1\nFACTORED", "0 0 0 -1 0 100 100\n1.0E-5 1.0E-5 1.0 0.1\nFACTORED",
         "TABLE C, LOAD COMBINATION     1: RECORD A ITEM 4 (LOADING) =      -1, MUST BE 1 (STATIC) OR 0 (CYCLIC)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.stem) + ": " + r.from + " -> " + r.to);
        std::string t = example(r.stem);
        const std::string from = r.from;
        if (from.find('\n') != std::string::npos) {
            t = test::swapped(t, from, r.to);
        } else {
            t = line_edited(t, from, r.to);
        }
        expect_refused(run(t), r.said);
    }
}

// ---- documented values: the echo's words and the analysis follow them

/// Runs the two inputs; both complete, the echo of the first holds
/// `words` and that of the second does not (when words is given), and the
/// analyses differ (or agree, when `same`).  Returns the first's analysis.
std::string two_values(const std::string& a, const std::string& b, const char* words, bool same = false) {
    const Outcome ra = run(a), rb = run(b);
    expect_completed(ra);
    expect_completed(rb);
    if (words) {
        EXPECT_TRUE(has(ra.echo, words)) << words;
        EXPECT_FALSE(has(rb.echo, words)) << words;
    }
    // (compared whole; the reports are too long to print)
    EXPECT_EQ(analysed(ra) == analysed(rb), same);
    return analysed(ra);
}

/// The example with its layers below the first turned into the first's
/// soil type: the plane model's sand and stiff clay become soft clay, the
/// space model's API sand and stiff clay too.
std::string one_soil_type(const char* stem) {
    std::string t = example(stem);
    if (stem == std::string(kWharf)) {
        t = line_edited(t, "2 4      ", "2 1");
        t = line_edited(t, "60.0 0.0 34.0 90.0", "60.0 1200.0 0.0 30.0 0.0 0.01 0.0 800.0 80000.0");
        t = line_edited(t, "62.0 0.0 36.0 90.0", "62.0 1600.0 0.0 30.0 0.0 0.01 0.0 1400.0 120000.0");
    } else {
        t = line_edited(t, "2 8      ", "2 1");
        t = line_edited(t, "9.0 0.0 33.0 24400.0", "8.0 50.0 0.0 8000.0 0.0 0.01 0.0 40.0 4000.0");
        t = line_edited(t, "9.5 0.0 35.0 24400.0", "8.5 70.0 0.0 8000.0 0.0 0.01 0.0 70.0 6000.0");
    }
    return line_edited(t, "3 3      ", "3 1");
}

TEST(Switches, EachControlValueIsReadAsTheEchoSays) {
    // the average diameter of each pair gives the group factors of option
    // 1 (the echo said so for 2, and the factors took the first group's)
    std::string option1 = control(kEvery, 8, 1);
    const std::size_t dir = option1.find("\n0.8 0.8 ");  // option 3's direction of movement
    ASSERT_NE(dir, std::string::npos);
    option1.erase(dir, option1.find('\n', dir + 1) - dir);
    // the tapered collar of groups 1 and 2 narrower at its top than the shafts of groups 3 and 4
    option1 = line_edited(option1, "36.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "30.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
    // every layer of one soil type, with equivalent depths (item 16)
    const std::string clay2 = control_of(one_soil_type(kWharf), 16, 1), clay3 = control_of(one_soil_type(kPier), 16, 1);
    struct Row {
        std::string model;
        int item, on, off;
        const char* words;  // the echo's words for `on`, absent for `off`
        bool same;          // the switch leaves the analysis as it was
        int as_item = 0;    // `on` runs as the model with this item ...
        int as_value = 0;   // ... set to this value
    };
    const Row rows[] = {
        {example(kWharf), 15, 1, 0, "ADJUST DEPTH FOR BATTER PILES", false},
        {example(kPier), 15, 1, 0, "ADJUST DEPTH FOR BATTER PILES", false},
        {example(kWharf), 16, 1, 0, nullptr, false},
        {example(kPier), 16, 1, 0, nullptr, false},
        // a layer of the soil type of the layer above keeps its plain
        // depth: with every layer of one type, as without equivalent depths
        {clay2, 17, 1, 0, nullptr, false, 16, 0},
        {clay3, 17, 1, 0, nullptr, false, 16, 0},
        {example(kWharf), 20, 1, 0, "KIP", false},
        {example(kEvery), 9, 1, 0, nullptr, false},
        {example(kEvery), 18, 1, 0, "GENERATE LOAD-DISP (AND T-R) CURVES BASED ON", true},
        {example(kEvery), 11, 1, 0, "FACT.AX.LD", true},
        {example(kWharf), 11, 1, 0, "FACT. AXIAL LOAD", true},
        {example(kPier), 8, 2, 0, nullptr, false},
        {example(kWharf), 8, 1, 0, nullptr, false},
        {option1, 14, 1, 0, "AVERAGE DIAMETER IS USED TO GET RATIO S/B", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model.substr(0, r.model.find('\n')) + ": item " + std::to_string(r.item));
        const std::string on = control_of(r.model, r.item, r.on);
        const std::string was = two_values(on, control_of(r.model, r.item, r.off), r.words, r.same);
        if (r.as_item) {
            EXPECT_EQ(analysed(run(control_of(on, r.as_item, r.as_value))), was);
        }
    }
}

/// Past the end of a head curve, control item 19: 1 holds the curve's last
/// force, 0 lets the force fall to nothing and the pile fails.  The plane
/// model's front row on a short user axial curve, the space model's third
/// shaft on a short torque curve, both run past their ends by the
/// examples' own loads.
TEST(Switches, TheHeadCurvesHoldTheirEndOrLetTheForceFall) {
    std::string plane = line_edited(control(kWharf, 6, 1), "2 4 1 0 0 0 1", "2 4 1 0 1 0 1");
    const std::string mc = "\n* MOMENT-CURVATURE SETS\n";
    ASSERT_NE(plane.find(mc), std::string::npos);
    plane.replace(plane.find(mc), mc.size(),
                  "\n* USER AXIAL LOAD-DISPLACEMENT CURVES\n1\n1 3\n-1.0E5 -0.5\n0.0 0.0\n5.0E4 0.02" + mc);
    const std::string space =
        line_edited(line_edited(example(kEvery), "5.0E6 0.002", "2.0E4 0.000005"), "8.0E6 0.01", "3.0E4 0.00001");
    struct Row {
        std::string model;
        int group;
        const char* heading;  // the head's forces in pile axes follow it
        int column;           // the curve's quantity on that line
        double end;           // the curve's last force (kip, lb-in)
        const char *held, *fell;
    };
    const Row rows[] = {
        {plane, 1, "AXIAL,KIP", 3, 50.0, "MAXIMUM LOAD REACHED IN BEARING", "APPARENT FAILURE IN BEARING"},
        {space, 3, "MOM x,LBS-IN", 3, 3.0E4, "MAXIMUM MOMENT REACHED IN TORSION", "APPARENT FAILURE IN TORSION"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.held);
        const Outcome hold = run(control_of(r.model, 19, 1)), fall = run(control_of(r.model, 19, 0));
        EXPECT_TRUE(has(hold.log, "ANALYSIS COMPLETED"));
        EXPECT_TRUE(has(hold.log, r.held));
        EXPECT_FALSE(has(hold.log, r.fell));
        EXPECT_FALSE(has(hold.log, "PILE FAILURE: "));
        EXPECT_TRUE(has(fall.log, r.fell));
        EXPECT_FALSE(has(fall.log, r.held));
        EXPECT_TRUE(has(fall.log, std::string("PILE FAILURE: ") + r.fell));
        const std::vector<double> held = head_forces(hold.results, r.group, r.heading),
                                  fell = head_forces(fall.results, r.group, r.heading);
        ASSERT_GT(held.size(), std::size_t(r.column));
        ASSERT_GT(fell.size(), std::size_t(r.column));
        EXPECT_EQ(held[r.column], r.end);
        EXPECT_EQ(fell[r.column], 0.0);
    }
}

/// The switches of a cross section, each documented value: the kind (1
/// nonlinear, 0 elastic), the moment capacity given (1 or 0; the rigidity
/// stops at the limit curvature under nonlinear EI, control item 9) and
/// the taper (1 the bottom record follows, 0 none).  The echo says it of
/// the section, and the analysis follows.
TEST(Switches, EachSectionValueIsReadAsTheEchoSays) {
    const std::string every = example(kEvery), wharf = example(kWharf);
    // every_section's nonlinear shaft as an elastic section of its own
    // stiffness, without its curves
    const std::string shaft = "2 0 0 1                                            ! section 2";
    std::string elastic = replaced(every, shaft, "0 0 0 0 12 1.0 1.128",
                                   "2 0 0 0\n'DRILLED SHAFT 36 IN'\n36.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
                                   "1.5E6 1017.9 82448.0 82448.0 0.0 2.473E11 2.4E7 4.5E5 3.6E6 0.0 113.1 0 "
                                   "2.4E7 4.5E5 0\n0 0 0.0 0 0 0\n'NONE'\n");
    elastic = replaced(elastic, "0 0 0 0 12 1.0 1.128", "* SOIL LAYERS", "");
    elastic = replaced(elastic, "2 1                                                ! section 2, bending about z",
                       "* NONLINEAR SECTION CURVES, SECOND FAMILY", "2 0\n2 0\n");
    elastic = replaced(elastic, "2 1\n0.0\n0.0\n-2.3E7", "* REDUCTION FACTORS ALONG DEPTH", "2 0\n2 0\n");
    // the collar with its capacity given or not, tapered or not
    const std::string collar = "1.5E6 1017.9 82448.0 82448.0 0.0 2.473E11 2.0E7 4.0E5 3.6E6 0.0 113.1 ";
    const std::string not_given = line_edited(every, collar, collar + "0 2.0E7 4.0E5 1");
    const std::string uniform = replaced(line_edited(every, collar, collar + "1 2.0E7 4.0E5 0"),
                                         "30.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 ", "0 0 0.0 0 0 0", "");
    // the wharf's lighter pipe tapering to the heavier
    const std::string pipe = "11.5E6 36.91 2549.4 2549.4 0.0 5.864E10 1.381E7 5.537E5 29.0E6 0.0 75.40 1 ";
    const std::string tapered =
        line_edited(wharf, pipe,
                    pipe + "1.381E7 5.537E5 1\n24.0 22.5 0.0 0.0 0.0 0.0 0.0 0.75\n"
                           "11.5E6 54.78 3705.5 3705.5 0.0 8.523E10 2.028E7 8.217E5 29.0E6 0.0 75.40 2.028E7 8.217E5");
    // the wharf's heavier pipe with a capacity its piles reach, under nonlinear EI
    const std::string heavy = "11.5E6 54.78 3705.5 3705.5 0.0 8.523E10 ", capped = control_of(wharf, 9, 1);
    const auto capacity = [&](const char* given) {
        return line_edited(capped, heavy, heavy + "1.0E6 8.217E5 29.0E6 0.0 75.40 " + given + " 1.0E6 8.217E5 0");
    };
    struct Row {
        std::string on, off;
        const char* words;  // said once more of `on` than of `off`
    };
    const Row rows[] = {
        {every, elastic, "TYPE                :  NONLINEAR"},
        {every, not_given, "SPEC. MOMENT CAPACITY"},
        {capacity("1"), capacity("0"), "SPEC. MOMENT CAPACITY"},
        {every, uniform, "TAPERED SECTION"},
        {tapered, wharf, "TAPERED SECTION"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.on.substr(0, r.on.find('\n')) + ": " + r.words);
        const Outcome on = run(r.on), off = run(r.off);
        expect_completed(on);
        expect_completed(off);
        EXPECT_EQ(test::count_of(on.echo, r.words), test::count_of(off.echo, r.words) + 1);
        EXPECT_NE(analysed(on), analysed(off));
    }
}

/// The switches that say which optional sections the file holds: 1 reads
/// the section (the examples run it), 0 reads the file as holding none, so a
/// file that holds one anyway is refused at the line the reader cannot take,
/// never read as the next section's data or ignored.  The same for the
/// non-symmetric sections' records.
TEST(Switches, EachSectionSwitchReadsItsSectionOrNone) {
    struct Row {
        const char* stem;
        int item, value;
        const char* said;  // the reader's words about the line it cannot take
    };
    const Row rows[] = {
        {kEvery, 5, 0, "LINE   168: EXPECTED AN INTEGER (ITEM 1 OF THE RECORD), FOUND '0.0'"},
        {kEvery, 6, 0, "LINE   197: EXPECTED AN INTEGER (ITEM 1 OF THE RECORD), FOUND '5.0E6'"},
        {kEvery, 7, 0, "LINE   197: EXPECTED AN INTEGER (ITEM 1 OF THE RECORD), FOUND '5.0E6'"},
        {kEvery, 10, 0, "LINE   215: EXPECTED AN INTEGER (ITEM 1 OF THE RECORD), FOUND '-2.4E7'"},
        {kPier, 10, 1, "LINE   131: EXPECTED AN INTEGER (ITEM 1 OF THE RECORD), FOUND '0.0'"},
        {kEvery, 21, 0, "LINE   263: EXPECTED AN INTEGER (ITEM 1 OF THE RECORD), FOUND '30.0'"},
        {kEvery, 22, 0, "LINE   266: EXPECTED AN INTEGER (ITEM 2 OF THE RECORD), FOUND '5.0'"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.stem) + ": item " + std::to_string(r.item) + " = " + std::to_string(r.value));
        const Outcome o = run(control(r.stem, r.item, r.value));
        EXPECT_TRUE(has(o.log, "**** INPUT ERROR ****")) << o.log.substr(o.log.size() > 800 ? o.log.size() - 800 : 0);
        EXPECT_TRUE(has(o.log, r.said)) << r.said;
        EXPECT_FALSE(has(o.log, "ANALYSIS COMPLETED"));
    }
}

/// The plot data file: item 23 writes it (1) or not (0), item 24 as text
/// (0) or binary (1); the analysis is the same either way, in the plane
/// and the space model.
TEST(Switches, ThePlotFileSwitchesWriteTheFileAsTheySay) {
    struct Written {
        std::string results, plot;
    };
    const auto written = [](const std::string& input) {
        test::RunDir dir("switch");
        dir.run(input);
        EXPECT_TRUE(has(dir.read(10), "ANALYSIS COMPLETED"));
        const std::string out = dir.read(7);
        const std::size_t at = out.find("LOAD CASE");
        return Written{at == std::string::npos ? std::string() : out.substr(at), dir.read(kRecPlotData)};
    };
    const auto printable = [](const std::string& t) {
        for (unsigned char ch : t)
            if (ch != '\n' && (ch < 32 || ch > 126)) return false;
        return true;
    };
    for (const char* stem : {kWharf, kEvery}) {
        SCOPED_TRACE(stem);
        const Written text = written(control(stem, 24, 0)), none = written(control(stem, 23, 0)),
                      binary = written(control(stem, 24, 1));
        EXPECT_FALSE(text.results.empty());
        EXPECT_EQ(none.results, text.results);
        EXPECT_EQ(binary.results, text.results);
        EXPECT_FALSE(text.plot.empty());
        EXPECT_TRUE(printable(text.plot));
        EXPECT_TRUE(none.plot.empty()) << none.plot.size();
        // the binary file's first record holds the text file's first line,
        // the three integers, between two length words of 12 bytes
        std::istringstream first(text.plot.substr(0, text.plot.find('\n')));
        std::int32_t want[3] = {};
        first >> want[0] >> want[1] >> want[2];
        ASSERT_GE(binary.plot.size(), 20u);
        std::int32_t rec[5];
        std::memcpy(rec, binary.plot.data(), sizeof rec);
        EXPECT_EQ(rec[0], 12);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(rec[k + 1], want[k]) << k;
        EXPECT_EQ(rec[4], 12);
    }
}

TEST(Switches, LoadingIsStaticOrCyclicEverywhere) {
    for (const char* stem : {kWharf, kPier}) {
        SCOPED_TRACE(stem);
        const std::string base = example(stem);
        const std::string cyclic = line_edited(base, "0 0 0 1 0 100 100", "0 0 0 0 10 100 100");
        two_values(cyclic, base, nullptr);
        const auto count = [](const std::string& text, const std::string& words) {
            int n = 0;
            for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) ++n;
            return n;
        };
        const Outcome c = run(cyclic), b = run(base);
        EXPECT_EQ(count(c.echo, "* THE LOADING IS CYCLIC *"), count(b.echo, "* THE LOADING IS CYCLIC *") + 1);
        EXPECT_EQ(count(c.echo, "* THE LOADING IS STATIC *"), count(b.echo, "* THE LOADING IS STATIC *") - 1);
    }
}

/// The cap record's sixth item: 1 reads the block that follows and
/// discards it, 0 reads none; the analyses are those of the file without it.
TEST(Switches, TheDiscardedBlockChangesNothing) {
    const std::string with = example(kEvery);
    const std::string block = " 1                           ! cap (ft); the block below is read and discarded\n2\n2\n1.0\n2.0\n1\n3.0\n";
    const std::size_t at = with.find(block);
    ASSERT_NE(at, std::string::npos);
    std::string without = with;
    without.replace(at, block.size(), " 0\n");
    const Outcome a = run(with), b = run(without);
    expect_completed(a);
    expect_completed(b);
    EXPECT_EQ(analysed(a), analysed(b));
}

/// The plot data file's first deflection list: 1 the p-y curves of the
/// file are written at its deflections (four, mirrored: 7 points), 0 at the
/// criteria's own 17 (33 points); the second list is read and not used.
TEST(Switches, ThePlotDeflectionListIsReadAsItsSwitchSays) {
    auto plot = [](const char* options) {
        test::RunDir dir("switch");
        dir.run(line_edited(example(kWharf), "10 1 0", options));
        EXPECT_TRUE(has(dir.read(10), "ANALYSIS COMPLETED")) << options;
        return dir.read(24);
    };
    const std::string listed = plot("10 1 0"), own = plot("10 0 0");
    EXPECT_NE(listed, own);
    // the curve headers: flag 1, the point count, the curve's kind
    EXPECT_TRUE(has(listed, "\n         1         7")) << listed.substr(0, 400);
    EXPECT_FALSE(has(listed, "\n         1        33"));
    EXPECT_TRUE(has(own, "\n         1        33")) << own.substr(0, 400);
    EXPECT_FALSE(has(own, "\n         1         7"));
    // a second list, read and not used, leaves the file as it was
    EXPECT_EQ(plot("10 0 1"), own);
}

TEST(Switches, TheCapSoilModelIsShownAndNotUsed) {
    const std::string base = example(kEvery);
    const Outcome r = run(base);
    expect_completed(r);
    EXPECT_TRUE(has(r.echo, "- USE FHD MODEL, PARAMETERS:"));
    EXPECT_TRUE(has(r.echo, "SHOWN ONLY: THE ANALYSIS DOES NOT USE THE CAP SOIL MODEL"));
    for (const char* to : {"1 0 4 500.0 2000.0 0.5", "1 1 4 500.0 2000.0 0.5"}) {
        const Outcome o = run(line_edited(base, "1 2 4 500.0 2000.0 0.5", to));
        expect_completed(o);
        EXPECT_TRUE(has(o.echo, "SHOWN ONLY: THE ANALYSIS DOES NOT USE THE CAP SOIL MODEL"));
        EXPECT_EQ(analysed(o), analysed(r)) << to;
    }
}

}  // namespace
}  // namespace tolve
