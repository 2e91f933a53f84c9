// Single-pile solvers: one elimination and back substitution of a
// 200-increment pile, a whole pile on soft clay, and a whole pile in layered
// soil under the equivalent depth.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/sink.h"
#include "pile/beamcol.h"
#include "pile/llp.h"
#include "pile/pile_fixture.h"
#include "pile/piledivs.h"
#include "support/rows.h"

namespace tolve {
namespace {

void BM_Elimination200(benchmark::State& state) {
    auto w = std::make_unique<PileWork>();
    const int n = 200;
    const double h = 4.0, EI = 1e10;
    for (int r = 1; r <= MXNPOS; ++r) w->ei[0](r) = EI;
    for (int r = 4; r <= n + 4; ++r) w->es(r) = 400.0;
    double a, b;
    BCHEADCOEF(1, 0.5, 0.0, 0.0, EI, h, a, b);
    BCHEAD(w->a[0], w->b[0], w->c[0], 0.5, a, b);
    for (auto _ : state) {
        BCSOLVE(n + 4, h, w->ei[0], w->p, w->es, w->w[0], w->a[0], w->b[0], w->c[0], w->y[0]);
        benchmark::DoNotOptimize(w->y[0].data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Elimination200)->Unit(benchmark::kMicrosecond);

// A 60 ft pipe pile (24 in, EI 1e11 lb in^2) in soft clay, 200 increments,
// free head pushed 1 in.
void BM_SoftClayPile(benchmark::State& state) {
    auto rc = test::pile_context();
    auto w = std::make_unique<PileWork>();
    PileBuffer buf;
    Sink sink(buf);
    RowVec uax, nax;
    const double L = 720;
    rc->inp.c.IDIM = 2;
    test::soil_layer(rc->soil, 1, -1e-3, L + 100, {0.0637, 3.0, 0, 0, 0.02},
                     {0.0637, 8.0, 0, 0, 0.01});
    test::pile_type_uniform(rc->soil, 1, L, 200, 24, 1e11, 1e11);
    test::pile_group(rc->wk, 1, 1, 0.0, -1e-3, static_cast<int>(state.range(0)), 0.0);
    test::pile_case(rc->ctl.cc, 1e-5, 100);
    const double T3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int st = 0, kfail = 0;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, 1), sink, 1, st);
    double V = 0;
    for (auto _ : state) {
        V = LLP2D(*rc, tolve::test::Rows(*rc, 1), *w, sink, kfail, st,
                  {.g = 1, .yt = 1.0, .T = T3, .uax = uax, .nax = nax})
                .Vh;
        benchmark::DoNotOptimize(V);
    }
    state.counters["iterations"] = w->iterations;
    state.counters["Vh_lb"] = V;
    if (st != 0 || kfail != 0) state.SkipWithError("the pile did not close");
}
BENCHMARK(BM_SoftClayPile)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same pile with 20 ft of sand over soft clay (Arg 0) or 20 ft of soft
// clay over sand (Arg 1), the lower layer at its equivalent depth; the
// counter per_pile_iteration is the time of one iteration of the pile (one
// elimination and one p-y evaluation).
void BM_LayeredPile(benchmark::State& state) {
    auto rc = test::pile_context();
    auto w = std::make_unique<PileWork>();
    PileBuffer buf;
    Sink sink(buf);
    RowVec uax, nax;
    const double L = 720, deg = 3.14159265358979 / 180.0;
    const test::SoilEnd sand_top{0.036, 0.0, 34 * deg, 90.0, 0}, sand_bot{0.038, 0.0, 36 * deg, 90.0, 0};
    const test::SoilEnd clay_top{0.0637, 3.0, 0, 0, 0.02}, clay_bot{0.0637, 8.0, 0, 0, 0.01};
    const bool sand_over_clay = state.range(0) == 0;
    rc->inp.c.IDIM = 2;
    rc->inp.c.KLAYER = 1;
    if (sand_over_clay) {
        test::soil_layer(rc->soil, 4, -1e-3, 240, sand_top, sand_bot);
        test::soil_layer(rc->soil, 1, 240, L + 100, clay_top, clay_bot);
    } else {
        test::soil_layer(rc->soil, 1, -1e-3, 240, clay_top, clay_bot);
        test::soil_layer(rc->soil, 4, 240, L + 100, sand_top, sand_bot);
    }
    test::pile_type_uniform(rc->soil, 1, L, 200, 24, 1e11, 1e11);
    test::pile_group(rc->wk, 1, 1, 0.0, -1e-3, 1, 0.0);
    test::pile_case(rc->ctl.cc, 1e-5, 100);
    const double T3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int st = 0, kfail = 0;
    PILEDIV2D(*rc, tolve::test::Rows(*rc, 1), sink, 1, st);
    double V = 0;
    for (auto _ : state) {
        V = LLP2D(*rc, tolve::test::Rows(*rc, 1), *w, sink, kfail, st,
                  {.g = 1, .yt = 1.0, .T = T3, .uax = uax, .nax = nax})
                .Vh;
        benchmark::DoNotOptimize(V);
    }
    state.counters["iterations"] = w->iterations;
    state.counters["per_pile_iteration"] =
        benchmark::Counter(w->iterations, benchmark::Counter::kIsIterationInvariantRate |
                                              benchmark::Counter::kInvert);
    state.counters["Vh_lb"] = V;
    if (st != 0 || kfail != 0 || !(rc->wk.EQDPL(1, 2) > 0.0)) state.SkipWithError("the pile did not close");
}
BENCHMARK(BM_LayeredPile)->Arg(0)->Arg(1)->ArgName("clay_over_sand")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolve
