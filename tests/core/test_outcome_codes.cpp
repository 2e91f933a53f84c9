// The outcome codes' tables: the pile-level failure code, the completion
// codes of an analysis and the runner's exit statuses, with the predicates
// every solver, the close-down and the runner read them through.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/run_status.h"

namespace tolve {
namespace {

TEST(PileFailCodes, OnlyAPileThatDidNotCloseOrCurvesShortOfThePileFail) {
    struct Row {
        int code;
        bool fails;
    };
    // what the masked tests of the cap solvers decided, code by code; a code
    // no one has named fails rather than passing silently
    const Row rows[] = {{kFailNone, false},      {kFailNoClosure, true}, {kFailSingular, false},
                        {kFailWarned, false},    {kFailTipSearch, false}, {kFailShortCurves, true},
                        {kFailDiverged, false},  {7, true},              {-1, true}};
    for (const Row& r : rows) EXPECT_EQ(is_failure(r.code), r.fails) << r.code;
}

TEST(PileFailCodes, MergingKeepsTheMostSevereWhateverThePileOrder) {
    // merged over every order of the piles' codes, the word is the same: a
    // failure is never hidden by the informational tip search or by none
    std::array<int, 4> piles = {kFailNone, kFailTipSearch, kFailNoClosure, kFailShortCurves};
    std::sort(piles.begin(), piles.end());
    do {
        int into = kFailNone;
        for (int p : piles) merge_kfail(into, p);
        EXPECT_EQ(into, kFailShortCurves);
    } while (std::next_permutation(piles.begin(), piles.end()));
    for (int first : {kFailNone, kFailTipSearch}) {
        int into = first;
        merge_kfail(into, kFailNoClosure);
        merge_kfail(into, kFailTipSearch);
        merge_kfail(into, kFailNone);
        EXPECT_EQ(into, kFailNoClosure);
    }
    // the cap solvers' own codes are not overwritten by a pile's
    int cap = kFailSingular;
    merge_kfail(cap, kFailShortCurves);
    EXPECT_EQ(cap, kFailSingular);
}

TEST(CompletionCodes, EveryNumberOfTheFileReadsBackAsItsCodeAndNoOtherDoes) {
    const std::vector<int> known = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int n = -2; n <= 60; ++n) {
        CompletionCode c{};
        const bool is = std::find(known.begin(), known.end(), n) != known.end();
        EXPECT_EQ(completion_code(n, c), is) << n;
        if (is) {
            EXPECT_EQ(completion_number(c), n);
            EXPECT_TRUE(is_known(c));
        }
    }
    EXPECT_FALSE(is_known(static_cast<CompletionCode>(11)));
    EXPECT_FALSE(is_known(static_cast<CompletionCode>(0)));
}

TEST(CompletionCodes, WhichCodesEndAnAnalysisAndWhichEndItShort) {
    struct Row {
        CompletionCode c;
        bool counted, short_;
    };
    const Row rows[] = {
        {CompletionCode::Completed, true, false},         {CompletionCode::Partial, true, true},
        {CompletionCode::NoCapConvergence, true, true},   {CompletionCode::TargetMissed, true, true},
        {CompletionCode::SkippedZeroForce, false, false},
        {CompletionCode::NoPileConvergence, true, true},  {CompletionCode::SingularStiffness, true, true},
        {CompletionCode::NotPerformed, false, false},     {CompletionCode::TargetStep, false, false},
        // a value that is no code never reads as solved
        {static_cast<CompletionCode>(0), true, true},     {static_cast<CompletionCode>(11), true, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ends_analysis(r.c), r.counted) << completion_number(r.c);
        EXPECT_EQ(ends_short(r.c), r.short_) << completion_number(r.c);
    }
}

TEST(CompletionCodes, AFirstStepThatFailedEndsByThePilesCode) {
    EXPECT_EQ(failed_first_step(kFailNoClosure), CompletionCode::NoPileConvergence);
    EXPECT_EQ(failed_first_step(kFailShortCurves), CompletionCode::NoPileConvergence);
    EXPECT_EQ(failed_first_step(kFailSingular), CompletionCode::SingularStiffness);
    for (int k : {kFailNone, kFailWarned, kFailTipSearch})
        EXPECT_EQ(failed_first_step(k), CompletionCode::NoCapConvergence) << k;
}

TEST(ExitStatuses, ACompletedRunExitsByWhatItsAnalysesCameTo) {
    EXPECT_EQ(exit_number(completed_exit(false, false)), 0);
    EXPECT_EQ(exit_number(completed_exit(false, true)), 3);
    // an analysis that ended short outweighs failed piles
    EXPECT_EQ(exit_number(completed_exit(true, true)), 1);
    EXPECT_EQ(exit_number(completed_exit(true, false)), 1);
    EXPECT_EQ(exit_number(ExitStatus::NotSetUp), 2);
}

}  // namespace
}  // namespace tolve
