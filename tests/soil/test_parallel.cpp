// PYSOIL inside a parallel loop over piles: the same reactions, moduli,
// status, KFAIL and warning bytes whatever the thread count.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/status.h"
#include "soil/soil_fixture.h"
#include "support/rows.h"

namespace tolve {
namespace {

constexpr int kPiles = 64;

// All the state of one run. The test builds one for each thread count, so neither run can see
// results left by the other.
struct World {
    std::unique_ptr<RunContext> rc = test::make_context(kPiles);
    // Piles are numbered from 1, so element 0 stays unused.
    std::vector<test::NodeCols> cols = std::vector<test::NodeCols>(kPiles + 1);
    std::vector<PileSlot> slots = std::vector<PileSlot>(kPiles + 1);
    int status = 0, kfail = 0;
    std::string report, log;

    World() {
        RunContext& r = *rc;
        test::add_layer(r.soil, 1, 0, 240, {.gam = 0.035, .c = 3}, {.gam = 0.035, .c = 6});
        test::add_layer(r.soil, 14, 240, 480, {.gam = 0.03, .c = 6, .rqd = 0.6},
                        {.gam = 0.03, .c = 9, .rqd = 0.6});
        test::add_layer(r.soil, 12, 480, 720, {.gam = 0.04, .c = 80, .k = 150},
                        {.gam = 0.04, .c = 90, .k = 150});
        r.inp.c.KLAYER = 1;
        r.inp.c.KJ1 = 1;
        r.inp.J1NPT(1) = 2;
        r.inp.J1DEP(1, 1) = 0, r.inp.J1PF(1, 1) = 0.6, r.inp.J1YF(1, 1) = 1.2;
        r.inp.J1DEP(1, 2) = 300, r.inp.J1PF(1, 2) = 1.0, r.inp.J1YF(1, 2) = 1.0;
        for (int g = 1; g <= kPiles; ++g) {
            // Spreads the heads over several depths: pile 6 starts at -12, pile 7 at -24 + 30 = 6.
            const double head = -12.0 * (g % 5) + (g % 7 == 0 ? 30.0 : 0.0);
            test::setup_pile(r, g, 1, 60, 12.0, head, 12.0 * (g % 3), 18.0 + g % 4);
            if (g % 7 == 0) r.wk.LNBOT(g, 3) = 61;  // runs past the profile: warnings
            // The factors vary with the pile number, so one pile's row read for another changes
            // the result.
            r.wk.PFAC(g) = 1.0 - 0.005 * g;
            r.wk.YFAC(g) = 1.0 + 0.01 * (g % 3);
            r.wk.GRFL(g) = g % 4 == 0 ? 1 : 0;
            r.wk.NSMNOD(g) = g % 2;
            for (int i = 1; i <= 61; ++i) {
                cols[g].Y(i) = 0.02 * std::sin(0.1 * i + g) * (1 + i % 3);
                if (g % 2) cols[g].SA(i) = 0.004 * i / 61.0, cols[g].SB(i) = -0.002;
            }
        }
    }

    void run(int threads) {
        RunContext& r = *rc;
        for (int iter = 0; iter < 2; ++iter) {
#pragma omp parallel for num_threads(threads) schedule(static)
            // Threads share r, but each pass works on slot g and columns g alone, so the loop
            // needs no lock.
            for (int g = 1; g <= kPiles; ++g) {
                PileSlot& s = slots[g];
                // Empties the slot first; otherwise the second iteration would replay the first
                // one's messages again.
                s.reset();
                Sink sink(s.buf);
                test::NodeCols& c = cols[g];
                PYSOIL(r, tolve::test::Rows(r, g), sink, PyUse::Analysis, 1, g, c.nodes(), s.status, s.kfail);
            }
            io::Unit rep, lg;
            rep.open_memory();
            lg.open_memory();
            // Runs serially and in pile order after the loop. Messages were held in each pile's
            // buffer, so the order in which threads finish cannot show in the text.
            for (int g = 1; g <= kPiles; ++g) {
                merge_status(status, slots[g].status);
                merge_kfail(kfail, slots[g].kfail);
                slots[g].buf.replay(kResults, rep);
                slots[g].buf.replay(kLog, lg);
            }
            report += rep.memory_bytes();
            log += lg.memory_bytes();
            // Larger deflections make the second iteration compute something new. Both runs scale
            // alike, so they stay comparable.
            for (int g = 1; g <= kPiles; ++g)
                for (int i = 1; i <= 61; ++i) cols[g].Y(i) *= 1.7;  // next iteration
        }
    }
};

TEST(SoilParallel, SameResultsOnOneAndEightThreads) {
    World one, eight;
    one.run(1);
    eight.run(8);
    // 23 is the status SOILC sets below the profile, so the piles that run past it did reach the
    // merge.
    EXPECT_EQ(one.status, 23);
    EXPECT_EQ(eight.status, one.status);
    EXPECT_EQ(eight.kfail, one.kfail);
    // Keeps the text comparison from passing on two empty reports.
    EXPECT_FALSE(one.report.empty());
    EXPECT_EQ(eight.report, one.report);
    EXPECT_EQ(eight.log, one.log);
    int evaluated = 0;
    for (int g = 1; g <= kPiles; ++g) {
        EXPECT_EQ(eight.slots[g].status, one.slots[g].status) << g;
        for (int i = 1; i <= 61; ++i) {
            // bitwise equal, NaN-free
            EXPECT_EQ(eight.cols[g].P(i), one.cols[g].P(i)) << g << " " << i;
            EXPECT_EQ(eight.cols[g].ES(i), one.cols[g].ES(i)) << g << " " << i;
            EXPECT_EQ(eight.cols[g].PM(i), one.cols[g].PM(i)) << g << " " << i;
            evaluated += one.cols[g].ES(i) > 0;
        }
        for (int l = 1; l <= 3; ++l) EXPECT_EQ(eight.rc->wk.EQDPL(g, l), one.rc->wk.EQDPL(g, l));
    }
    // Asks for more than 2560 of the 3904 nodes to have a positive modulus, so that equal results
    // do not just mean equal zeros.
    EXPECT_GT(evaluated, kPiles * 40);
}

}  // namespace
}  // namespace tolve
