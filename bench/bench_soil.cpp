// PYSOIL over one 200-node pile in layered soft clay (time per node).
#include <benchmark/benchmark.h>

#include <cmath>

#include "soil/soil_fixture.h"
#include "support/rows.h"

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
    rc.ctl.cc.STATIC = kload == 1;
    rc.inp.c.KLAYER = klayer;
}

// Times PYSOIL over the 200-node pile of rc at a decaying deflection
// (time per node); a status, or with kfail_fails a failure code, is an error.
void time_pysoil_200(benchmark::State& state, RunContext& rc, bool kfail_fails) {
    test::NodeCols c;
    for (int i = 1; i <= 200; ++i) c.Y(i) = 0.8 * std::exp(-i / 30.0) - 0.05;
    PileBuffer buf;
    Sink sink(buf);
    int st = 0, kf = 0;
    for (auto _ : state) {
        PYSOIL(rc, tolve::test::Rows(rc, 1), sink, PyUse::Analysis, 1, 1, c.nodes(), st, kf);
        benchmark::DoNotOptimize(c.es.data());
        benchmark::ClobberMemory();
    }
    if (st != 0 || (kfail_fails && kf != 0)) state.SkipWithError("status");
    state.counters["ns_per_node"] = benchmark::Counter(
        200.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PYSOIL_SoftClay200(benchmark::State& state) {
    auto rc = test::make_context(1);
    setup(*rc, static_cast<int>(state.range(0)), 1);
    time_pysoil_200(state, *rc, false);
}
BENCHMARK(BM_PYSOIL_SoftClay200)->Arg(1)->Arg(0)->ArgName("static");

}  // namespace

namespace {

// PYSOIL over one 200-node pile in a single layer of each soil-type code
// (time per node); code 5 reads a user set of three curves.
void setup_code(RunContext& rc, int code) {
    const double deg = 3.14159265358979 / 180.0;
    test::End e{.gam = 0.036, .c = 8, .phi = 33 * deg};
    if (code == 12) e.k = 200;
    if (code == 13 || code == 14) e.rqd = 0.5;
    if (code == 6 || code == 9) e = {.gam = 0.05, .c = 900, .er = 2e5, .e50 = 0.0005, .rqd = 40};
    test::End b = e;
    b.c *= 1.5;
    test::add_layer(rc.soil, code, 0, 2600, e, b);
    test::setup_pile(rc, 1, 1, 199, 12.0, -6.0, 6.0, 24.0);
    rc.wk.GPYC.allocate(2);
    rc.wk.GPYC(1) = -1;
    SoilState& s = rc.soil;
    s.PYSETW = 1;
    s.PYNCW(1) = 3;
    const double xs[3] = {0, 1200, 2600};
    for (int c = 1; c <= 3; ++c) {
        s.PYYW(1, c, 0) = xs[c - 1];
        s.PYNPW(1, c) = 6;
        for (int k = 1; k <= 6; ++k) {
            s.PYYW(1, c, k) = 0.1 * (k - 1) * (k - 1);
            s.PYPW(1, c, k) = 300.0 * c * std::sqrt(0.1 * (k - 1));
        }
    }
    rc.ctl.cc.STATIC = true;
    rc.ctl.cc.NCYCLE = 10;
}

void BM_PYSOIL_Code(benchmark::State& state) {
    auto rc = test::make_context(1);
    setup_code(*rc, static_cast<int>(state.range(0)));
    time_pysoil_200(state, *rc, true);
}
BENCHMARK(BM_PYSOIL_Code)->DenseRange(1, 14)->ArgName("code");

}  // namespace
