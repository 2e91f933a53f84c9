// Many piles solved in a parallel loop of their own, as the cap solvers run
// them: the results, the records, the merged KFAIL and the warning bytes do
// not depend on the thread count, and the solvers allocate nothing
// (allocations counted by the test binary's counting allocator).
#include <gtest/gtest.h>
#include <omp.h>

#include <string>
#include <vector>

#include "core/status.h"
#include "pile/llp.h"
#include "pile/pile_fixture.h"
#include "pile/piledivs.h"
#include "support/alloc_count.h"
#include "support/rows.h"

namespace tolve {
namespace {

constexpr int kPiles = 64;

// What one pass over all piles leaves behind, kept so that two passes can be compared with plain
// equality, without a tolerance.
struct LoopRun {
    std::vector<double> f;       // head outputs, four per pile
    std::vector<double> nodes;   // the stored records of every pile
    int kfail = 0, status = 0;
    std::string bytes16, bytes10;
    long allocs = 0;
    int nonclosed = 0;
};

// 64 piles of four pile types on soft clay over an elastic subgrade.
struct ManyPiles : ::testing::Test {
    std::unique_ptr<RunContext> rc = test::pile_context();
    // One slot per pile, kept for the whole test. The buffers opened in the first run stay with
    // the slots, so later runs can be held to zero allocations.
    std::vector<PileSlot> slots = std::vector<PileSlot>(kPiles);
    // Scratch space per thread, not per pile, indexed by the OpenMP thread number. Its eight
    // entries are the upper limit for the thread count passed to run().
    std::vector<std::unique_ptr<PileWork>> work;
    RowVec uax, nax;

    void SetUp() override {
        for (int k = 0; k < 8; ++k) work.push_back(std::make_unique<PileWork>());
        test::soil_layer(rc->soil, 1, -1e-3, 240, {0.0637, 3.0, 0, 0, 0.02},
                         {0.0637, 6.0, 0, 0, 0.01});
        test::soil_layer(rc->soil, 12, 240, 2000, {0.07, 0, 0, 30}, {0.07, 0, 0, 90});
        const int n[4] = {40, 80, 150, 200};
        for (int t = 1; t <= 4; ++t)
            test::pile_type_uniform(rc->soil, t, 400 + 100 * t, n[t - 1], 12 + 4 * t,
                                    2e9 * t, 1.5e9 * t);
        for (int g = 1; g <= kPiles; ++g) {
            // The remainders mix pile type and the other two selectors: group 5 gets type 2, then
            // 3 and 2. The combination repeats only after 36 groups.
            test::pile_group(rc->wk, g, 1 + g % 4, 0.0, -1e-3, 1 + g % 3, 4e8, 1 + (g / 3) % 3,
                             2e8);
            rc->wk.GBATR(g) = 0.01 * (g % 5);
        }
        test::pile_case(rc->ctl.cc, 1e-5, 12);
    }

    // Odd piles go positive and even ones negative, with sizes from 0.05 to 0.45: pile 1 gets 0.1,
    // pile 2 gets -0.15, pile 8 gets -0.45.
    double yt(int g) const { return 0.05 * (1 + g % 9) * (g % 2 ? 1 : -1); }

    LoopRun run(int threads, int dim) {
        LoopRun out;
        // The zeros matter in the plane case, which writes only the first two of each pile's four
        // places.
        out.f.assign(4 * kPiles, 0.0);
        for (auto& s : slots) s.reset();
        rc->inp.c.IDIM = dim;
        // A local variable because a reduction clause can't name the member out.allocs. Each
        // thread sums its own count and the totals are added at the end of the loop.
        long allocs = 0;
        omp_set_num_threads(threads);
        RunContext& ctx = *rc;
#pragma omp parallel for schedule(static) reduction(+ : allocs)
        for (int g = 1; g <= kPiles; ++g) {
            PileSlot& slot = slots[g - 1];
            Sink sink(slot.buf);
            // One thread takes all 64 piles through a single work area, eight threads take 8 piles
            // each through their own. Equal results therefore also show that nothing left by an
            // earlier pile affects the next.
            PileWork& w = *work[omp_get_thread_num()];
            double* f = &out.f[4 * (g - 1)];
            const double T3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            double T6[36] = {};
            // Steps of 7 hit the diagonal of the 6 by 6 matrix, giving the identity.
            for (int i = 0; i < 6; ++i) T6[7 * i] = 1.0;
            const double d6[6] = {0.001, yt(g), 0.3 * yt(g), 0, 0, 0};
            if (dim == 2) {
                PILEDIV2D(ctx, tolve::test::Rows(ctx, g), sink, g, slot.status);
                // Counting starts after the pile is divided, so only the solver call is held to
                // the allocation rule. Begin and end must run on the same thread.
                test::alloc_count_thread_begin();
                const PlaneHeadForces h =
                    LLP2D(ctx, tolve::test::Rows(ctx, g), w, sink, slot.kfail, slot.status,
                          PilePass::Results,
                          {.g = g, .yt = yt(g), .theta = 1e-4 * (g % 3), .Ph = 1e4 * (g % 5),
                           .uh = 0.001, .T = T3, .uax = uax, .nax = nax});
                f[0] = h.Vh;
                f[1] = h.Mh;
                allocs += test::alloc_count_thread_end();
            } else {
                PILEDIV(ctx, tolve::test::Rows(ctx, g), sink, g, slot.status);
                test::alloc_count_thread_begin();
                const SpaceHeadForces h =
                    LLP3D(ctx, tolve::test::Rows(ctx, g), w, sink, slot.kfail, slot.status,
                          PilePass::Results,
                          {.g = g, .yt = d6[1], .zt = d6[2], .th1 = 1e-4 * (g % 3), .th2 = 0.0,
                           .N = 1e4 * (g % 5), .T = 10.0, .d6 = d6, .T6 = T6, .uax = uax,
                           .nax = nax});
                f[0] = h.Vy;
                f[1] = h.Vz;
                f[2] = h.M1;
                f[3] = h.M2;
                allocs += test::alloc_count_thread_end();
            }
        }
        out.allocs = allocs;
        // Merging is done serially in pile order after the loop, so it needs no locking and can't
        // depend on which thread finished first.
        for (int g = 1; g <= kPiles; ++g) {
            const PileSlot& s = slots[g - 1];
            merge_status(out.status, s.status);
            merge_kfail(out.kfail, s.kfail);
            out.nonclosed += s.kfail == 1;
        }
        io::Unit u16, u10;
        u16.open_memory();
        u10.open_memory();
        // Replaying slot by slot puts the text in pile order, whatever order the piles were solved
        // in.
        for (const PileSlot& s : slots) {
            s.buf.replay(kResults, u16);
            s.buf.replay(kLog, u10);
        }
        out.bytes16 = std::string(u16.memory_bytes());
        out.bytes10 = std::string(u10.memory_bytes());
        for (int g = 1; g <= kPiles; ++g)
            for (int r = 4; r <= 204; ++r)
                for (int q = 1; q <= NQREC; ++q) out.nodes.push_back(rc->wk.NDCUR(g, r, q));
        return out;
    }
};

TEST_F(ManyPiles, SameResultsOnOneAndEightThreadsWithoutAllocation) {
    // The plane case must come first, since the check for a nonzero count below relies on its
    // first run opening the buffers.
    for (int dim : {2, 3}) {
        const LoopRun one = run(1, dim);
        ASSERT_EQ(one.status, 0);
        // Some piles must fail to close and some must close, or the comparisons of the merged flag
        // and the warnings would prove little.
        EXPECT_GT(one.nonclosed, 0) << dim;
        EXPECT_LT(one.nonclosed, kPiles) << dim;
        EXPECT_EQ(one.kfail, 1);
        // the very first run opens the piles' warning buffers: the counter sees it
        if (dim == 2 && test::alloc_counts_malloc()) {
            EXPECT_GT(one.allocs, 0);
        }
        // Eight splits the 64 piles evenly and three does not, so the piles are also shared out in
        // uneven blocks.
        for (int threads : {8, 3}) {
            const LoopRun many = run(threads, dim);
            EXPECT_EQ(many.f, one.f) << dim << " " << threads;
            EXPECT_EQ(many.nodes, one.nodes) << dim << " " << threads;
            EXPECT_EQ(many.kfail, one.kfail);
            EXPECT_EQ(many.bytes16, one.bytes16);
            EXPECT_EQ(many.bytes10, one.bytes10);
            EXPECT_EQ(many.allocs, 0) << dim << " " << threads;
        }
        // one no-closure line per pile that did not close, in pile order
        std::size_t lines = 0;
        for (std::size_t p = one.bytes10.find("NO CLOSURE"); p != std::string::npos;
             p = one.bytes10.find("NO CLOSURE", p + 1))
            ++lines;
        EXPECT_EQ(lines, static_cast<std::size_t>(one.nonclosed));
    }
}

}  // namespace
}  // namespace tolve
