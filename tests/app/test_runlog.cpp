// How the runner reads the ending of a run from its runtime file: the
// completion message, and the blocks it shows as the reason when the run did
// not complete. Small runtime files in the engine's layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runlog.h"
#include "support/text.h"

namespace tolve {
namespace {

using runner::Ending;
using runner::read_ending;
using Lines = std::vector<std::string>;

const std::string kRead = "     READING * LOAD CASES";
// The completion message is found by this exact line, so the blanks matter; an empty line does not
// stand for it.
const std::string kOpen = "     ";  // the record of four blanks that opens the completion message
// Follows the completion message in these files and is not part of it.
const Lines kTimes = {"     Execution Time    :   14 ms", "     Number Processors :  1/ 8"};
// The time block written after a load case. It marks the case as finished, so warnings above it no
// longer explain why a later one ended.
const Lines kCaseTimes = {"     Execution Time    :   27 ms", "     Number Processors :  3/ 8",
                          "     Serial processing :     0.015 sec"};
const Lines kError = {"     * ERROR IN ANALYSIS *", "     ERROR IN INPUT DATA FILE"};

// A warning as the engine lays it out: an empty line, the banner, one line of text. Only the last
// two belong to the block that is shown as a reason.
Lines warning(const std::string& what) { return {"", "                             **** WARNING ****", "     " + what}; }

// Joins pieces of a runtime file in the order given, so each case below reads from top to bottom
// like the file itself.
Lines cat(std::initializer_list<Lines> parts) {
    Lines l;
    for (const Lines& p : parts) l.insert(l.end(), p.begin(), p.end());
    return l;
}

// Each row of the table is a small runtime file with the ending expected from it. Error blocks
// take precedence over warnings, and warnings serve as the reason only when there is no error
// block and the run neither completed nor was stopped.
TEST(RunnerLog, PicksTheLinesThatGiveTheReason) {
    const Lines input_error = {"     **** INPUT ERROR ****", "     SECTION: * LOAD CASES",
                               "     LINE    18: EXPECTED A REAL NUMBER (ITEM 2 OF THE RECORD), FOUND '8.O4'"};
    // The empty first and last lines bound the block and are not part of the reason, so the rows
    // below expect only elements 1 to 3.
    const Lines refusal = {"", "     **** FATAL ERROR ****", "     LOAD CASE    1: RULE", "     PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.", ""};
    struct Case {
        const char* name;
        Lines log;
        // In these rows warned is true just where the reason consists of warnings; a warning that
        // was passed over leaves it false.
        bool completed, stopped, warned;
        Lines reason;
        // Warnings that could have been the reason but were left out because only the last two are
        // shown.
        std::size_t earlier;
    };
    // The row with four warnings shows the counting: IN CASE 1 lies before a finished case and is
    // dropped, A, B and C remain, B and C are shown and A makes the count of earlier ones 1. The
    // line of numbers after B belongs to B, since a block runs on until an empty line, the next
    // banner or the execution time.
    const Case cases[] = {
        {"completed, with a warning on the way",
         cat({{kRead}, warning("ODD"), kCaseTimes, {kOpen, "     ANALYSIS COMPLETED"}, kTimes}),
         true, false, false, {}, 0},
        {"an input error", cat({{kRead}, input_error, {kOpen}, kError, kTimes}), false, false, false, input_error, 0},
        {"a refusal after a warning: the refusal only",
         cat({{kRead}, warning("ODD"), refusal, {kOpen}, kError, kTimes}), false, false, false,
         {refusal[1], refusal[2], refusal[3]}, 0},
        {"two refusals: both",
         cat({input_error, {""}, input_error, {kOpen}, kError, kTimes}), false, false, false,
         cat({input_error, input_error}), 0},
        {"a block ends at a banner or at the execution time that follows it",
         cat({{"     **** FATAL ERROR ****", "     FIRST"}, {"     **** FATAL ERROR ****", "     SECOND"}, kCaseTimes,
              {kOpen}, kError, kTimes}),
         false, false, false, {"     **** FATAL ERROR ****", "     FIRST", "     **** FATAL ERROR ****", "     SECOND"}, 0},
        {"no error: the warnings since the last finished case, the last two of them",
         cat({warning("IN CASE 1"), kCaseTimes, warning("A"), warning("B"), {"     6   720.0"}, warning("C"), {kOpen},
              kError, kTimes}),
         false, false, true,
         {"                             **** WARNING ****", "     B", "     6   720.0",
          "                             **** WARNING ****", "     C"},
         1},
        {"no error, and the only warning in a case that finished: no reason",
         cat({warning("IN CASE 1"), kCaseTimes, {kOpen}, kError, kTimes}), false, false, false, {}, 0},
        {"a short warning banner counts as well",
         cat({{"", "     ** WARNING **", "     SHORT"}, {kOpen}, kError, kTimes}), false, false, true,
         {"     ** WARNING **", "     SHORT"}, 0},
        {"a short warning banner with its text on the same line",
         cat({{"", "     ** WARNING **  APPARENT FAILURE IN BEARING", "     PILE GROUP 2"}, {kOpen}, kError, kTimes}),
         false, false, true, {"     ** WARNING **  APPARENT FAILURE IN BEARING", "     PILE GROUP 2"}, 0},
        {"the torque curve's error line, without a banner of stars, is an error block",
         cat({{kRead, "", "", "       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO", "", ""}, {kOpen},
              {"     * ERROR IN ANALYSIS *", "      TORQUE CURVE, GJ IS ZERO"}, kTimes}),
         false, false, false, {"       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO"}, 0},
        {"a rule of dashes around WARNING opens a warning; a rule alone does not",
         cat({{"", "       --------------------WARNING----------------------", "       ZERO STRENGTH", "",
               "       -------------------------------------------------", "       NOT A WARNING"},
              {kOpen}, kError, kTimes}),
         false, false, true, {"       --------------------WARNING----------------------", "       ZERO STRENGTH"}, 0},
        {"stopped by the user", cat({{kOpen, "      *** ANALYSIS STOPPED BY USER ***"}, kTimes}), false, true, false, {}, 0},
        {"no completion message", {kRead}, false, false, false, {}, 0},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as all rows share the same assertions.
        SCOPED_TRACE(c.name);
        const Ending e = read_ending(c.log);
        EXPECT_EQ(e.completed, c.completed);
        EXPECT_EQ(e.stopped, c.stopped);
        EXPECT_EQ(e.warned, c.warned);
        EXPECT_EQ(e.reason, c.reason);
        EXPECT_EQ(e.earlier_warnings, c.earlier);
    }
}

// An earlier block that says the analysis completed must not hide the error at the end of the
// file: the message is looked for from the last opening line.
TEST(RunnerLog, TheCompletionMessageIsTheLastBlock) {
    // a line of five blanks earlier in the file does not open the message
    const Ending e = read_ending(cat({{kOpen, "     ANALYSIS COMPLETED", kRead}, {kOpen}, kError, kTimes}));
    EXPECT_FALSE(e.completed);
    // The message is the text between the opening line and the execution time, without either of
    // them.
    EXPECT_EQ(e.message, kError);
    // Without an opening line there is no message at all, which a caller can tell from an empty
    // list.
    EXPECT_TRUE(read_ending({kRead}).message.empty());
    // the error it names: the lines after its heading, as one text
    EXPECT_EQ(e.error, "ERROR IN INPUT DATA FILE");
    // The error may run over several lines. Each loses its outer blanks and they are joined by a
    // single one, so the two lines here give one phrase.
    EXPECT_EQ(read_ending(cat({{kOpen, "     * ERROR IN ANALYSIS *", "      LS CURVE,", "  E50 VALUE IS ZERO "}, kTimes}))
                  .error,
              "LS CURVE, E50 VALUE IS ZERO");
    // A completed run has no error heading, so the text stays empty.
    EXPECT_EQ(read_ending(cat({{kOpen, "     ANALYSIS COMPLETED"}, kTimes})).error, "");
}

// Pile failures are listed inside the completion message, so a run can be completed and still have
// some.
TEST(RunnerLog, ThePileFailuresAreThoseOfTheLastBlock) {
    const Lines block = {kOpen, "     ANALYSIS COMPLETED",
                         "     PILE FAILURE: APPARENT FAILURE IN BEARING; LOAD COMB. 1; PILE GROUPS 1-6",
                         "     PILE FAILURE: APPARENT FAILURE IN PULL OUT; LOAD CASE 2, TOTAL LOAD; PILE GROUP 3"};
    // an earlier block of the same form (a run's earlier message) is not read
    const Ending e = read_ending(cat({{kOpen, "     PILE FAILURE: EARLIER; LOAD CASE 9; PILE GROUP 9", kRead}, block, kTimes}));
    EXPECT_TRUE(e.completed);
    // The label in front is removed and the rest kept as written, in the order of the file.
    EXPECT_EQ(e.pile_failures, (Lines{"APPARENT FAILURE IN BEARING; LOAD COMB. 1; PILE GROUPS 1-6",
                                       "APPARENT FAILURE IN PULL OUT; LOAD CASE 2, TOTAL LOAD; PILE GROUP 3"}));
    EXPECT_TRUE(read_ending(cat({{kOpen, "     ANALYSIS COMPLETED"}, kTimes})).pile_failures.empty());
}

TEST(RunnerLog, ThePlateFailuresAndTheExportAreThoseOfTheLastBlock) {
    // The two lines on analyses without a full solution and the line on the export stand among the
    // labelled ones and must end up in none of the lists.
    const Lines block = {kOpen, "     ANALYSIS COMPLETED",
                         "     1 OF 2 ANALYSES ENDED WITHOUT A FULL SOLUTION (PART OF THE LOAD OR NONE);",
                         "     THE COMPLETION-CODE FILE NAMES IT: /d/m.cmp",
                         "     PLATE FAILURE: ITERATION DIVERGED; LOAD CASE 1",
                         "     PLATE FAILURE: NO CONVERGENCE; LOAD COMB. 1",
                         "     NO ANALYSIS PERFORMED: THE PLATE MODEL WAS EXPORTED (CONTROL ITEM 4 = 2)",
                         "     EXPORTED FILE: /d/plate_export.dat", "     EXPORTED FILE: /d/plate_export.key"};
    // The earlier block uses the same labels, so a reader that searched the whole file would
    // return three entries in each list instead of two.
    const Ending e = read_ending(cat({{kOpen, "     PLATE FAILURE: EARLIER; LOAD CASE 9", "     EXPORTED FILE: /old",
                                       kRead},
                                      block, kTimes}));
    EXPECT_TRUE(e.completed);
    // Plate failures have a label of their own and must not be taken for pile failures.
    EXPECT_TRUE(e.pile_failures.empty());
    EXPECT_EQ(e.plate_failures, (Lines{"ITERATION DIVERGED; LOAD CASE 1", "NO CONVERGENCE; LOAD COMB. 1"}));
    EXPECT_EQ(e.exported, (Lines{"/d/plate_export.dat", "/d/plate_export.key"}));
    const Ending plain = read_ending(cat({{kOpen, "     ANALYSIS COMPLETED"}, kTimes}));
    EXPECT_TRUE(plain.plate_failures.empty());
    EXPECT_TRUE(plain.exported.empty());
}

// The forms differ in stars, dashes, indent and in whether text follows on the same line, so the
// word alone cannot decide: a load combination may have WARNING in its name.
TEST(RunnerLog, CountsTheWarningsOfAFileInEveryFormTheRunWritesThem) {
    // one line of each form that opens a warning in a file of the run
    const Lines opening = {
        "                             **** WARNING ****",
        "     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    3",
        "     ** WARNING **    TOLVE COULD NOT GET SOLUTION FOR 100% OF THE LOAD",
        " **** WARNING ****  PILE RESULT SCRATCH FILE ENDS EARLY OR IS NOT READABLE: model.pil.tmp",
        "     WARNING : STIFFNESS VALUES FOR COMPONENT(S): RX , RY  ",
        "       WARNING-------The Angle of the slope can not",
        "       --------------------WARNING----------------------",
    };
    // lines that hold the word but open no warning: a title, a rule alone,
    // the text under a banner
    const Lines not_opening = {
        "     COMB. NAME : WARNING SIGNS ON THE WHARF",
        "       -------------------------------------------------",
        "     THE VALUE OF X = 0.960E+03 IS BEYOND THE EXTENT OF",
        "     ANALYSIS COMPLETED",
        "",
    };
    // The line itself is added to the failure message, since the loop would otherwise not tell
    // which form was missed.
    for (const std::string& l : opening) EXPECT_TRUE(runner::opens_warning(l)) << l;
    for (const std::string& l : not_opening) EXPECT_FALSE(runner::opens_warning(l)) << l;
    // Seven forms and one whole warning make eight: of the three lines that warning() adds only
    // the banner counts, and the lines around them add nothing.
    EXPECT_EQ(runner::count_warnings(cat({not_opening, opening, not_opening, warning("GAP")})), opening.size() + 1);
    EXPECT_EQ(runner::count_warnings(not_opening), 0u);
}

}  // namespace
}  // namespace tolve
