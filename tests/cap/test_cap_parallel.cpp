// Many piles on soft clay, a load beyond what they carry: the results and
// every file but the progress file are the same bytes on one and on eight
// threads, and the iterations allocate nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "cap/cap_fixture.h"
#include "support/alloc_count.h"

namespace tolve {
namespace {

using test::kHalfPi;

constexpr int kUnits[] = {10, 14, 16, 18, 19, 26, 30};

/// 64 piles (3D) or 64 rows (2D) on soft clay; every other pile's axial
/// curve ends at 1 in and drops its force beyond.
struct Group {
    test::CapCase c;
    explicit Group(int dim) : c(dim) {
        c.n = 50;
        c.soft_clay();
        RunContext& r = c.ctx();
        for (int u : kUnits) r.units.open(u, file(u));
        CaseRecord& cc = r.ctl.cc;
        cc.TOLPIL = 1e-8;
        cc.MAXITP = 100;
        cc.MAXITF = 12;
        cc.DTFAC = 0.25;
        cc.DTFMIN = 0.1;
        cc.KPRINT = PrintLevel::AlongPiles;
        for (int g = 1; g <= 64; ++g) {
            const double y = 40.0 * ((g - 1) % 8) - 140.0, z = 40.0 * ((g - 1) / 8) - 140.0;
            const int conn = 1 + g % 3 == 3 ? 2 : 1 + g % 3;
            if (dim == 3)
                c.pile3(g, 0.0, y, z, conn, kHalfPi - 0.02 * (g % 5), 0.7 * g);
            else
                c.pile2(g, 0.0, y + 0.1 * z, 1.0 + g % 3, conn, 0.03 * (g % 4) - 0.05);
            r.wk.GLSC(g) = g % 2 ? 1 : 2;
        }
        // curve 2: the linear curve beyond 1 in gives no force
        EchoState& p = r.echo;
        p.UAXPTS(2) = 2;
        p.UAXDSP(2, 1) = -1.0;
        p.UAXDSP(2, 2) = 1.0;
        p.UAXLD(2, 1) = -c.ka;
        p.UAXLD(2, 2) = c.ka;
    }
    std::string file(int u) const {
        std::string name = "u";
        name += std::to_string(u);
        return (c.dir.dir() / name).string();
    }
    std::string bytes(int u) {
        c.rc->units.close(u);
        return test::slurp(file(u));
    }
    test::CapCase::Outcome run(double scale) {
        const double npile = c.rc->inp.c.IDIM == 3 ? 64 : 128;
        double P[6] = {1.2 * npile * c.ka * scale, 2e4 * scale, -1.5e4 * scale, 2e4 * scale,
                       3e4 * scale, -4e4 * scale};
        if (c.rc->inp.c.IDIM == 2) P[2] = P[5];
        return c.rc->inp.c.IDIM == 3 ? c.run3(P) : c.run2(P);
    }
};

void same_bytes_on_one_and_eight_threads(int dim) {
    Group one(dim), eight(dim);
    one.c.rc->ctl.cc.NPROCL = 1;
    eight.c.rc->ctl.cc.NPROCL = 8;
    const auto a = one.run(1.0);
    const auto b = eight.run(1.0);
    ASSERT_EQ(a.st, 0);
    ASSERT_EQ(b.st, 0);
    EXPECT_EQ(one.c.rc->tim.NPCASE, 1);
    EXPECT_GT(eight.c.rc->tim.NPCASE, 1);
    // a partial load with pile warnings copied
    const std::string line = one.bytes(19);
    EXPECT_EQ(line.substr(0, 18), "    2 SOLUTION AT ");
    EXPECT_EQ(one.c.rc->cap.KFAIL, eight.c.rc->cap.KFAIL);
    EXPECT_EQ(line, eight.bytes(19));
    for (int u : kUnits) {
        if (u == 19) continue;
        const std::string x = one.bytes(u);
        EXPECT_EQ(x, eight.bytes(u)) << "unit " << u;
        if (u == 10) {
            // the warnings of the step not accepted, copied
            EXPECT_NE(x.find("THE PILE WARNINGS BELOW ARE OF THE STEP TO"), std::string::npos);
        }
        EXPECT_FALSE(x.empty() && u != 14) << u;
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.U[i], b.U[i]) << i;
    const WorkArrays& w1 = one.c.rc->wk;
    const WorkArrays& w8 = eight.c.rc->wk;
    for (int g = 1; g <= 64; ++g) {
        for (int k = 1; k <= 13; ++k) {
            EXPECT_EQ(w1.PTCUR1(g, k), w8.PTCUR1(g, k));
            EXPECT_EQ(w1.PTCUR2(g, k), w8.PTCUR2(g, k));
        }
        for (int r = 4; r <= 54; ++r)
            for (int q = 1; q <= 29; ++q) ASSERT_EQ(w1.NDCUR(g, r, q), w8.NDCUR(g, r, q));
    }
}

TEST(CapParallel, SameBytesOnOneAndEightThreads3D) { same_bytes_on_one_and_eight_threads(3); }
TEST(CapParallel, SameBytesOnOneAndEightThreads2D) { same_bytes_on_one_and_eight_threads(2); }

/// The allocations of a whole analysis do not depend on the number of its
/// iterations: the iterations allocate nothing.
TEST(CapParallel, IterationsAllocateNothing) {
    // the iterations of a run: its lines on the log file, which every
    // iteration flushes
    static const std::string kIteration = "\n     ITERATION ";
    for (int dim : {2, 3}) {
        Group g(dim);
        g.c.rc->ctl.cc.NPROCL = 4;
        g.c.rc->ctl.cc.MAXITF = 40;
        // allocations and iterations (two node-load scalings each) of one analysis
        auto run = [&](double dt) {
            g.c.rc->ctl.cc.DTFAC = dt;
            const std::size_t before = test::occurrences(test::slurp(g.file(10)), kIteration);
            test::alloc_count_all_begin();
            const auto o = g.run(0.5);
            const long n = test::alloc_count_all_end();
            EXPECT_EQ(g.c.text(19), "");  // a file here: nothing in memory
            EXPECT_EQ(o.st, 0);
            const std::size_t after = test::occurrences(test::slurp(g.file(10)), kIteration);
            return std::pair<long, int>(n, static_cast<int>(after - before));
        };
        run(0.25);  // sizes every buffer
        // The OpenMP runtime may allocate now and then for its own teams on
        // a busy machine; an allocation per iteration shows in every try,
        // so the fewest of three tries is compared.
        auto fewest = [&](double dt) {
            auto best = run(dt);
            for (int k = 0; k < 2; ++k) best.first = std::min(best.first, run(dt).first);
            return best;
        };
        const auto one_step = fewest(1.0);
        const auto four_steps = fewest(0.25);
        EXPECT_GT(four_steps.second, one_step.second + 4) << dim;
        EXPECT_EQ(four_steps.first, one_step.first) << dim;
    }
}

}  // namespace
}  // namespace tolve
