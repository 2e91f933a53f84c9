// The equivalent stiffness matrix of 2500 piles of 100 increments on one
// thread and on eight (the argument), and the head stiffness of one pile
// of 200 increments by its element chain.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <memory>

#include "stiffness/captstf.h"
#include "stiffness/pilest.h"
#include "stiffness/stf_fixture.h"

namespace {

using namespace tolve;

// Builds n piles of one type on the smallest square grid that holds them, 1.2 apart: 2500 piles
// give side 50, so pile 51 starts the second row. The two head codes, p % 3 + 1 and (p + 1) % 3 +
// 1, cycle through 1 to 3 and always differ within a pile; pile 1 gets 2 and 3.
std::unique_ptr<test::StfPiles> group(int n, int incs) {
    auto s = std::make_unique<test::StfPiles>(3);
    s->type(1, 30.0, incs, 4.0e6, 2.0e6, 0.7);
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    for (int p = 1; p <= n; ++p) {
        s->pile(p, 1, 0.0, 1.2 * ((p - 1) % side), 1.2 * ((p - 1) / side), p % 3 + 1, 1.0e6,
                (p + 1) % 3 + 1, 1.0e6, [](double d) { return 50.0 + 8.0 * d; }, 1.0e5, 2.0e4,
                500.0);
        s->rc.wk.GALPHA(p) = 0.01 * (p % 7);
        s->rc.wk.GBETA(p) = 1.5 - 0.02 * (p % 5);
    }
    for (int u : {24, 14, 16, 18}) s->rc.units[u].open_memory();
    return s;
}

void BM_CAPTSTF(benchmark::State& state) {
    auto s = group(2500, 100);
    omp_set_num_threads(static_cast<int>(state.range(0)));
    double K[36];
    const double z[6] = {};
    for (auto _ : state) {
        // The in-memory units are emptied with the clock stopped, so the clearing is not timed.
        state.PauseTiming();
        for (int u : {24, 14, 16, 18, 29}) s->rc.units[u].clear_memory();
        state.ResumeTiming();
        CAPTSTF(s->rc, 1, 2, 1, 1.0, 1.0, z, z, K);
        benchmark::DoNotOptimize(K[0]);
    }
}
// Real time is needed because the default processor time covers the main thread alone and would
// miss the work of the other OpenMP threads.
BENCHMARK(BM_CAPTSTF)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PILEST3(benchmark::State& state) {
    auto s = group(1, 200);
    PileBuffer buf;
    double K[36];
    for (auto _ : state) {
        buf.clear();
        Sink sink(buf);
        PILEST3(s->rc, sink, 1, 1, K);
        benchmark::DoNotOptimize(K[0]);
    }
}
BENCHMARK(BM_PILEST3)->Unit(benchmark::kMicrosecond);

}  // namespace
