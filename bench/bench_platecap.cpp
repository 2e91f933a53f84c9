// The plate model of a flexible cap: a simply supported square plate on
// 16 x 16 eight-node elements (256 elements, 833 nodes, 4998 variables)
// formed and solved by the frontal solver, the frontal solver alone, and a
// dense factorisation of the same assembled system for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platecap/plate_fixture.h"

namespace {

using namespace tolve;

struct Plate {
    platetest::Model md;
    platetest::Grid g;
    int centre = 0, edge = 0;
    Plate() { g = platetest::square_plate(md, 16, false, 1.0, 0.01, &centre, &edge); }
    int form() {
        if (int st = md.stiffness()) return st;
        PlateWork& w = md.ps.w;
        int st = 0;
        LOADVEC(md.ps.c, md.ps.ew, w, st, md.lst);
        return st;
    }
    int front() {
        PlateWork& w = md.ps.w;
        int st = 0;
        FRONT(md.ps.c, md.fw, w.FIXVAL, w.DSDIS, w.ELFVEC, w.FIXNOD, w.RCTVEC, w.ELKMAT, w.FIXCOD,
              w.ELNOD, st, md.lst);
        return st;
    }
};

void BM_PlateFormAndFront(benchmark::State& state) {
    Plate p;
    if (FRONTALLOC(p.md.fw, p.md.ps.c, p.md.ps.w.ELNOD)) state.SkipWithError("work space");
    for (auto _ : state) {
        if (p.form() || p.front()) state.SkipWithError("solve");
        benchmark::DoNotOptimize(p.md.ps.w.DSDIS(6 * (p.centre - 1) + 3));
    }
    state.counters["front"] = p.md.fw.widest;
}
BENCHMARK(BM_PlateFormAndFront)->Unit(benchmark::kMillisecond);

void BM_PlateFrontOnly(benchmark::State& state) {
    Plate p;
    if (FRONTALLOC(p.md.fw, p.md.ps.c, p.md.ps.w.ELNOD) || p.form()) state.SkipWithError("setup");
    for (auto _ : state) {
        if (p.front()) state.SkipWithError("solve");
        benchmark::DoNotOptimize(p.md.ps.w.DSDIS(6 * (p.centre - 1) + 3));
    }
}
BENCHMARK(BM_PlateFrontOnly)->Unit(benchmark::kMillisecond);

// The same system assembled into a dense matrix (restrained variables
// moved to the right-hand side) and factorised by symmetric elimination
// without pivoting, as the frontal solver does: n^3 / 6 operations, zeros
// included.
void BM_PlateDenseFactor(benchmark::State& state) {
    Plate p;
    if (p.form()) state.SkipWithError("setup");
    PlateWork& w = p.md.ps.w;
    const PlateControl& c = p.md.ps.c;
    const int nvar = 6 * c.NPOIN;
    std::vector<int> code(nvar + 1, 0), idx(nvar + 1, 0);
    for (int r = 1; r <= c.NVFIX; ++r)
        for (int k = 1; k <= 6; ++k) code[6 * (w.FIXNOD(r) - 1) + k] = w.FIXCOD(k, r);
    int n = 0;
    for (int v = 1; v <= nvar; ++v)
        if (code[v] != 1) idx[v] = ++n;
    std::vector<double> K0(static_cast<std::size_t>(n) * n, 0.0), b0(n, 0.0);
    for (int e = 1; e <= c.NELEM; ++e)
        for (int a = 1; a <= c.NEVAB; ++a) {
            const int ia = idx[6 * (w.ELNOD((a - 1) / 6 + 1, e) - 1) + (a - 1) % 6 + 1];
            if (!ia) continue;
            b0[ia - 1] += w.ELFVEC(a, e);
            for (int bb = 1; bb <= c.NEVAB; ++bb) {
                const int ib = idx[6 * (w.ELNOD((bb - 1) / 6 + 1, e) - 1) + (bb - 1) % 6 + 1];
                if (ib) K0[static_cast<std::size_t>(ia - 1) * n + ib - 1] += w.ELKMAT(a, bb, e);
            }
        }
    std::vector<double> K(K0.size()), b(n);
    for (auto _ : state) {
        state.PauseTiming();
        K = K0;
        b = b0;
        state.ResumeTiming();
        for (int k = 0; k < n; ++k) {
            const double* rk = &K[static_cast<std::size_t>(k) * n];
            const double piv = rk[k];
            for (int i = k + 1; i < n; ++i) {
                double* ri = &K[static_cast<std::size_t>(i) * n];
                const double m = rk[i] / piv;  // the reduced K(i, k), by symmetry
                for (int j = i; j < n; ++j) ri[j] -= m * rk[j];  // upper triangle only
                b[i] -= m * b[k];
            }
        }
        for (int i = n - 1; i >= 0; --i) {
            const double* ri = &K[static_cast<std::size_t>(i) * n];
            double s = b[i];
            for (int j = i + 1; j < n; ++j) s -= ri[j] * b[j];
            b[i] = s / ri[i];
        }
        benchmark::DoNotOptimize(b.data());
    }
    state.counters["n"] = n;
}
BENCHMARK(BM_PlateDenseFactor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
