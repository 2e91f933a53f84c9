// The group force vector and the group stiffness over 2500 piles on soft
// clay, on one thread and on all processors (the argument is the case's
// processor limit), and a whole load case of the space model on 100 piles.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <memory>

#include "cap/cap_fixture.h"
#include "cap/fvec.h"

namespace {

using namespace tolve;

/// n piles of 100 increments on soft clay in a square grid, battered in
/// several directions, heads held by the cap.
std::unique_ptr<test::CapCase> group(int n) {
    auto c = std::make_unique<test::CapCase>(3);
    c->n = 100;
    c->soft_clay();
    c->rc->ctl.cc.TOLPIL = 1e-6;
    c->rc->ctl.cc.MAXITP = 100;
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    for (int g = 1; g <= n; ++g) {
        const double y = 48.0 * ((g - 1) % side), z = 48.0 * ((g - 1) / side);
        c->pile3(g, 0.0, y - 24.0 * side, z - 24.0 * side, 2, test::kHalfPi - 0.03 * (g % 4),
                 0.9 * g);
    }
    return c;
}

const double kU[6] = {0.05, 0.3, -0.2, 2e-4, 3e-4, -1e-4};

void BM_FVEC(benchmark::State& state) {
    auto c = group(2500);
    c->rc->ctl.cc.NPROCL = static_cast<int>(state.range(0));
    double F[6];
    int st = 0;
    for (auto _ : state) {
        FVEC(c->ctx(), F, kU, st, PilePass::HeadForces, HeadWarnings::Off);
        benchmark::DoNotOptimize(F[0]);
    }
    state.counters["threads"] = c->rc->tim.NPCASE;
    state.counters["status"] = st;
}
BENCHMARK(BM_FVEC)->Arg(1)->Arg(omp_get_num_procs())->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_STIFF(benchmark::State& state) {
    auto c = group(2500);
    c->rc->ctl.cc.NPROCL = static_cast<int>(state.range(0));
    double K[36];
    const double DU[6] = {};
    int st = 0;
    for (auto _ : state) {
        STIFF(c->ctx(), K, kU, DU, 3, 0, st);
        benchmark::DoNotOptimize(K[0]);
    }
    state.counters["threads"] = c->rc->tim.NPCASE;
    state.counters["status"] = st;
}
BENCHMARK(BM_STIFF)
    ->Arg(1)
    ->Arg(omp_get_num_procs())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

/// One load case of the space model on 100 piles: load steps, Newton
/// iterations, results pass.  Counters: the Newton iterations of the case.
void BM_SOLVE3D_100(benchmark::State& state) {
    auto c = group(100);
    c->rc->ctl.cc.NPROCL = static_cast<int>(state.range(0));
    c->rc->ctl.cc.TOLCAP = 1e-6;
    const double P[6] = {3e6, 6e4, -4e4, 2e6, 3e6, -4e6};
    int iterations = 0;
    for (auto _ : state) {
        c->clear_units();
        c->rc->ctl.cc.NENVAN = 1;
        const auto o = c->run3(P);
        benchmark::DoNotOptimize(o.U[0]);
        if (o.st != 0) state.SkipWithError("the analysis failed");
    }
    // the last run's iteration lines on the log
    iterations = static_cast<int>(test::occurrences(c->text(10), "\n     ITERATION "));
    state.counters["iterations"] = iterations;
    state.counters["threads"] = c->rc->tim.NPCASE;
}
BENCHMARK(BM_SOLVE3D_100)
    ->Arg(1)
    ->Arg(omp_get_num_procs())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
