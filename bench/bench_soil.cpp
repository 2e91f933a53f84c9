// PYSOIL over one 200-node pile in layered soft clay (time per node).
#include <benchmark/benchmark.h>

#include <cmath>

#include "soil/soil_fixture.h"

namespace {

using namespace tolve;

void setup(RunContext& rc, int kload, int klayer) {
    // soft clay over soft clay with J over modified soft clay, layered
    test::add_layer(rc.soil, 1, 0, 240, {.gam = 0.035, .c = 3}, {.gam = 0.035, .c = 5});
    test::add_layer(rc.soil, 13, 240, 600, {.gam = 0.03, .c = 5, .rqd = 0.7},
                    {.gam = 0.03, .c = 8, .rqd = 0.7});
    test::add_layer(rc.soil, 14, 600, 1300, {.gam = 0.032, .c = 8, .rqd = 0.5},
                    {.gam = 0.032, .c = 12, .rqd = 0.5});
    test::add_layer(rc.soil, 1, 1300, 2600, {.gam = 0.036, .c = 12}, {.gam = 0.036, .c = 16});
    test::setup_pile(rc, 1, 1, 199, 12.0, -6.0, 6.0, 24.0);  // 200 nodes
    rc.ctl.cc.KLOADT = kload;
    rc.inp.c.KLAYER = klayer;
}

void BM_PYSOIL_SoftClay200(benchmark::State& state) {
    auto rc = test::make_context(1);
    setup(*rc, static_cast<int>(state.range(0)), 1);
    test::NodeCols c;
    for (int i = 1; i <= 200; ++i) c.Y(i) = 0.8 * std::exp(-i / 30.0) - 0.05;
    PileBuffer buf;
    Sink sink(buf);
    int st = 0, kf = 0;
    for (auto _ : state) {
        PYSOIL(*rc, sink, 1, st, 1, 1, test::NodeCols::v(c.y), test::NodeCols::v(c.es),
               test::NodeCols::v(c.sa), test::NodeCols::v(c.sb), test::NodeCols::v(c.pm),
               test::NodeCols::v(c.p), kf);
        benchmark::DoNotOptimize(c.es.data());
        benchmark::ClobberMemory();
    }
    if (st != 0) state.SkipWithError("status");
    state.counters["ns_per_node"] = benchmark::Counter(
        200.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PYSOIL_SoftClay200)->Arg(1)->Arg(0)->ArgName("static");

}  // namespace
