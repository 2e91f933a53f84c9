// Single-pile solvers: one elimination and back substitution of a
// 200-increment pile, a whole pile on soft clay (with elastic sections and
// with moment-curvature sections), and a whole pile in layered soil under
// the equivalent depth.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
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
    BCHEADCOEF(HeadConnection::Free, 0.5, 0.0, 0.0, EI, h, a, b);
    BCHEAD(w->a[0], w->b[0], w->c[0], 0.5, a, b);
    for (auto _ : state) {
        BCSOLVE(n + 4, h, w->ei[0], w->p, w->es, w->w[0], w->a[0], w->b[0], w->c[0], w->y[0]);
        benchmark::DoNotOptimize(w->y[0].data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Elimination200)->Unit(benchmark::kMicrosecond);

// A 60 ft pipe pile (24 in, EI 1e11 lb in^2) in soft clay, 200 increments,
// head connection conn, pushed 1 in; sections() adds what a benchmark sets
// before the pile is divided.
struct SoftClay {
    static constexpr double L = 720;
    std::unique_ptr<RunContext> rc = test::pile_context();
    std::unique_ptr<PileWork> w = std::make_unique<PileWork>();
    PileBuffer buf;
    Sink sink{buf};
    RowVec uax, nax;
    int st = 0, kfail = 0;
    double V = 0, M = 0;
    explicit SoftClay(int conn) {
        rc->inp.c.IDIM = 2;
        test::soil_layer(rc->soil, 1, -1e-3, L + 100, {0.0637, 3.0, 0, 0, 0.02},
                         {0.0637, 8.0, 0, 0, 0.01});
        test::pile_type_uniform(rc->soil, 1, L, 200, 24, 1e11, 1e11);
        test::pile_group(rc->wk, 1, 1, 0.0, -1e-3, conn, 0.0);
        test::pile_case(rc->ctl.cc, 1e-5, 100);
        PILEDIV2D(*rc, tolve::test::Rows(*rc, 1), sink, 1, st);
    }
    // one solve under the axial head force P
    void solve(double P) {
        static const double T3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const PlaneHeadForces f = LLP2D(*rc, tolve::test::Rows(*rc, 1), *w, sink, kfail, st,
                                        PilePass::HeadForces,
                                        {.g = 1, .yt = 1.0, .Ph = P, .T = T3, .uax = uax, .nax = nax});
        V = f.Vh;
        M = f.Mh;
    }
};

// The soft-clay pile with its free (Arg 1) or fixed head (Arg 2).
void BM_SoftClayPile(benchmark::State& state) {
    SoftClay p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        p.solve(0.0);
        benchmark::DoNotOptimize(p.V);
    }
    state.counters["iterations"] = p.w->iterations;
    state.counters["Vh_lb"] = p.V;
    if (p.st != 0 || p.kfail != 0) state.SkipWithError("the pile did not close");
}
BENCHMARK(BM_SoftClayPile)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Processor seconds of the calling thread (not the wall clock: the
// machine is shared).
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Processor seconds of one band solve of the pile that w holds (its
// rigidities, axial force, moduli and load, rows 4..nT): the best of 20
// batches of 500.
double band_solve_seconds(PileWork& w, int nT, double h) {
    double best = HUGE_VAL;
    for (int b = 0; b < 20; ++b) {
        const double t0 = thread_seconds();
        for (int k = 0; k < 500; ++k) {
            BCSOLVE(nT, h, w.ei[0], w.p, w.es, w.w[0], w.a[0], w.b[0], w.c[0], w.y[0]);
            benchmark::DoNotOptimize(w.y[0].data());
            benchmark::ClobberMemory();
        }
        best = std::min(best, (thread_seconds() - t0) / 500);
    }
    return best;
}

// The soft-clay pile of BM_SoftClayPile with nonlinear bending: a section
// of moment-curvature curves at two axial loads (0 and 200 kips, five
// points each), an axial head force of 100 kips between them and the
// rigidity of the previous iteration, as the shipped bridge pier; Arg 1
// marks the set elastic-plastic (the limit values at zero axial force,
// from the curves' yield points at 60e-6 / in).
// The counter band_solves is the time of one iteration of the pile (one
// rigidity update, one elimination and one p-y evaluation) in times of one
// elimination of the same pile.
void BM_NonlinearEIPile(benchmark::State& state) {
    SoftClay p(2);
    RunContext& rc = *p.rc;
    rc.inp.c.ICTRL9 = 1;
    rc.ctl.cc.KEIPRV = 1;
    rc.soil.EIXZ(1, 1) = rc.soil.EIXY(1, 1) = 1;
    EchoState& ps = rc.echo;
    const double load[2] = {0.0, 200000.0};
    const double cu[2][5] = {{0, 2e-5, 8e-5, 2.5e-4, 5e-4}, {0, 2.2e-5, 8e-5, 2.5e-4, 4.5e-4}};
    const double mo[2][5] = {{0, 2e6, 4.5e6, 6e6, 6.2e6}, {0, 2.4e6, 5.2e6, 6.8e6, 7e6}};
    ps.MCNCRV(1) = 2;
    ps.MCNLSEC(1) = static_cast<int>(state.range(0));
    for (int c = 1; c <= 2; ++c) {
        ps.MCLOAD(1, c) = load[c - 1];
        ps.MCNPT(1, c) = 5;
        for (int j = 1; j <= 5; ++j) {
            ps.MCCURV(1, c, j) = ps.NLCURV(1, c, j) = cu[c - 1][j - 1];
            ps.MCMOM(1, c, j) = ps.NLMOM(1, c, j) = mo[c - 1][j - 1];
        }
        ps.NLCURV(1, c, 2) = ps.NLCURV(1, c, 4) = 6e-5;
        ps.NLMOM(1, c, 2) = ps.NLMOM(1, c, 4) = c == 1 ? 5.8e6 : 6.4e6;
    }
    const double t0 = thread_seconds();
    for (auto _ : state) {
        p.solve(100000.0);
        benchmark::DoNotOptimize(p.V);
    }
    const double pile_s = thread_seconds() - t0;
    const int its = p.w->iterations;
    const double per_iteration = pile_s / (static_cast<double>(state.iterations()) * its);
    state.counters["iterations"] = its;
    state.counters["per_pile_iteration"] =
        benchmark::Counter(its, benchmark::Counter::kIsIterationInvariantRate |
                                    benchmark::Counter::kInvert);
    state.counters["band_solves"] = per_iteration / band_solve_seconds(*p.w, 204, SoftClay::L / 200);
    state.counters["Mh_lbin"] = p.M;
    if (p.st != 0 || p.kfail != 0) state.SkipWithError("the pile did not close");
}
BENCHMARK(BM_NonlinearEIPile)->Arg(0)->Arg(1)->ArgName("elastic_plastic")->Unit(benchmark::kMicrosecond);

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
        V = LLP2D(*rc, tolve::test::Rows(*rc, 1), *w, sink, kfail, st, PilePass::HeadForces,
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
