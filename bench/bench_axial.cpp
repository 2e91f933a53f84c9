// Axial load along one pile of 200 increments for a prescribed head
// movement: the search alone (AXDIST on curves already built) and the whole
// per-evaluation sequence of the head response (TZPILE, QWTIP, AXDIST); and
// the search for a prescribed head load, the one the head response makes
// (the head curve's load at the same movement).
#include <benchmark/benchmark.h>

#include <memory>

#include "axial/ax_fixture.h"
#include "axial/axial.h"

namespace {

using namespace tolve;
using test::AxFixture;
using test::Section;

struct Pile {
    AxFixture f;
    std::unique_ptr<AxWork> w = std::make_unique<AxWork>();
    AxProfile wmov, pload;
    Pile() {
        // soft clay over sand over stiff clay; a driven pile of 200 increments
        f.layer(1, 0, 240, {.gam = 0.035, .c = 4, .e50 = 0.02}, {.gam = 0.04, .c = 6, .e50 = 0.02});
        f.layer(4, 240, 720, {.gam = 0.036, .phi = 32}, {.gam = 0.038, .phi = 34});
        f.layer(3, 720, 1800, {.gam = 0.04, .c = 14, .e50 = 0.007}, {.gam = 0.045, .c = 22, .e50 = 0.005});
        f.pile(1, 1, 1200, 200, Section{.D = 24, .A = 452.4, .E = 4e6, .per = 75.4, .GJ = 5e10});
        f.group(1, 1, 0, 12);
        int st = 0;
        AXCURVE(f.rc(), 1, st);
    }
    double wh(double frac) {  // between columns 15 and 16 of the table
        return f.rc().wk.LSTMOV(1, 15) + frac * (f.rc().wk.LSTMOV(1, 16) - f.rc().wk.LSTMOV(1, 15));
    }
};

void BM_AXDIST(benchmark::State& state) {
    Pile pile;
    Sink sink(pile.f.rc().units);
    int st = 0, kfail = 0;
    const double wh = pile.wh(0.37);
    TZPILE(pile.f.rc(), sink, 1, 1, wh, st, *pile.w);
    QWTIP(pile.f.rc(), sink, 1, 1, wh, st, *pile.w);
    for (auto _ : state) {
        AXDIST(pile.f.rc(), 1, 1, wh, st, kfail, pile.wmov, pile.pload, *pile.w);
        benchmark::DoNotOptimize(pile.pload(4));
    }
    state.counters["kfail"] = kfail;
}
BENCHMARK(BM_AXDIST)->Unit(benchmark::kMicrosecond);

void BM_AxialForLoad(benchmark::State& state) {
    Pile pile;
    Sink sink(pile.f.rc().units);
    int st = 0, kfail = 0;
    const double wh = pile.wh(0.37);
    const WorkArrays& wk = pile.f.rc().wk;
    const double ph = wk.LSTLOAD(1, 15) + 0.37 * (wk.LSTLOAD(1, 16) - wk.LSTLOAD(1, 15));
    TZPILE(pile.f.rc(), sink, 1, 1, wh, st, *pile.w);
    QWTIP(pile.f.rc(), sink, 1, 1, wh, st, *pile.w);
    for (auto _ : state) {
        axdist_for_load(pile.f.rc(), 1, 1, ph, wh, kfail, pile.wmov, pile.pload, *pile.w);
        benchmark::DoNotOptimize(pile.pload(4));
    }
    state.counters["kfail"] = kfail;
}
BENCHMARK(BM_AxialForLoad)->Unit(benchmark::kMicrosecond);

void BM_AxialHeadSequence(benchmark::State& state) {
    Pile pile;
    Sink sink(pile.f.rc().units);
    int st = 0, kfail = 0;
    const double wh = pile.wh(0.37);
    for (auto _ : state) {
        TZPILE(pile.f.rc(), sink, 1, 1, wh, st, *pile.w);
        QWTIP(pile.f.rc(), sink, 1, 1, wh, st, *pile.w);
        AXDIST(pile.f.rc(), 1, 1, wh, st, kfail, pile.wmov, pile.pload, *pile.w);
        benchmark::DoNotOptimize(pile.pload(4));
    }
    state.counters["kfail"] = kfail;
}
BENCHMARK(BM_AxialHeadSequence)->Unit(benchmark::kMicrosecond);

}  // namespace
