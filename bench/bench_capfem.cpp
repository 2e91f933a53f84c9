// The plate model driver on a data file: a simply supported square plate of
// 16 x 16 eight-node elements (256 elements, 833 nodes) under a uniform
// load through one load step: file list, model data with its echo and
// checks, stiffness, loads, frontal solution (two iterations), step results.
#include <benchmark/benchmark.h>

#include "platecap/plate_models.h"
#include "platecap/plate_run.h"

namespace {

using namespace tolve;

void BM_PlateCapfemOneStep(benchmark::State& state) {
    platetest::SquarePlate p;
    p.n = 16;
    const std::string model = p.text();
    for (auto _ : state) {
        platetest::PlateRun r(model);
        r.run();
        if (r.status != 0 || r.out.steps != 1) state.SkipWithError("plate run failed");
    }
}
BENCHMARK(BM_PlateCapfemOneStep)->Unit(benchmark::kMillisecond);

}  // namespace
