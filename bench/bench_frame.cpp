// Report primitives: one WRREAL item and one per-node line built item by item.
#include <benchmark/benchmark.h>

#include <cmath>

#include "frame/primitives.h"
#include "io/unit.h"

namespace {

void BM_Wrreal(benchmark::State& state) {
    tolve::io::Unit u;
    u.open_memory(1 << 20);
    const double xs[8] = {1234.5678, 0.5, 0.05, 12345.0, 0.005, -3.25e-7, 98765.4321, 0.0};
    std::size_t k = 0;
    for (auto _ : state) {
        tolve::WRREAL(u, 12, 4, xs[k++ & 7]);
        if ((k & 1023) == 0) u.clear_memory();
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations()));
}
BENCHMARK(BM_Wrreal);

// A per-node line: node number and ten selected quantities, then the line end.
void BM_WrrealLine(benchmark::State& state) {
    tolve::io::Unit u;
    u.open_memory(1 << 20);
    double v[10];
    for (int i = 0; i < 10; ++i) v[i] = 1.7e-3 * (i + 1) * (i % 2 ? -1 : 1) * std::pow(10.0, i % 5);
    long node = 0;
    for (auto _ : state) {
        tolve::WRINT(u, 6, ++node);
        for (double x : v) tolve::WRREAL(u, 12, 4, x);
        tolve::WREOL(u);
        if ((node & 1023) == 0) u.clear_memory();
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations()));
}
BENCHMARK(BM_WrrealLine);

}  // namespace
