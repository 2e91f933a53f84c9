// The per-node result file of a large three-dimensional analysis: 2500
// piles of 200 increments, all 29 quantities present (a load combination
// with the axial-load variation on), written by the result writer of one
// analysis to a real file.  Bytes per second of the file; the node rows
// alone (PLOTHEAD into memory) as a second figure.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/context.h"
#include "frame/stages.h"
#include "report/envewr.h"
#include "report/nodefile.h"

namespace {

using namespace tolve;

constexpr int kPiles = 2500;
constexpr int kInc = 200;

struct BigRun {
    std::unique_ptr<RunContext> rc = std::make_unique<RunContext>();
    std::filesystem::path dir;
    BigRun() {
        int st = 0;
        ALLOCWK(rc->wk, st);
        dir = std::filesystem::temp_directory_path() / ("tolve-bench-ctl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        RunContext& r = *rc;
        r.inp.c.IDIM = 3;
        r.inp.c.IUNIT = 1;
        r.inp.NGRP = kPiles;
        r.soil.INCCNT(1) = kInc;
        r.soil.TYPLEN(1) = 1200.0;
        r.pile.INCLEN(1) = 6.0;
        r.files.rec[17] = (dir / "pile.tmp").string();
        r.ctl.cc.ICOMB = 1;
        r.ctl.cc.KAXVAR = 1;
        r.tim.NPAVL = 8;
        WorkArrays& w = r.wk;
        for (int g = 1; g <= kPiles; ++g) {
            w.GPROP(g) = 1;
            for (int k = 1; k <= 13; ++k) {
                w.PTCUR1(g, k) = std::sin(g * 0.1 + k) * 1e3;
                w.PTCUR2(g, k) = std::cos(g * 0.1 + k) * 1e-2;
            }
            for (int pos = 4; pos <= kInc + 4; ++pos)
                for (int q = 1; q <= NPQ; ++q)
                    w.NDCUR(g, pos, q) =
                        std::sin(0.37 * pos + 0.11 * q + 0.01 * g) * std::pow(10.0, (q % 9) - 3);
        }
    }
    ~BigRun() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

BigRun& big() {
    static BigRun b;
    return b;
}

/// One analysis's per-node result file of 2500 piles (and the scratch
/// records beside it), on one processor and on the two sections' threads.
void BM_NodeFile2500Piles(benchmark::State& st) {
    RunContext& rc = *big().rc;
    rc.ctl.cc.NPROCL = static_cast<int>(st.range(0));
    const std::string path = (big().dir / "node.txt").string();
    std::uintmax_t bytes = 0;
    for (auto _ : st) {
        rc.units.open(14, path, io::Form::Formatted, 16 * 65536);
        ENVEWR(rc, 0, 0);
        rc.units.close(14);
        bytes = std::filesystem::file_size(path);
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(bytes) * st.iterations());
    st.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_NodeFile2500Piles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The node rows of one pile (201 rows of 30 fields) into memory.
void BM_NodeRowsOnePile(benchmark::State& st) {
    RunContext& rc = *big().rc;
    PileOut& p = rc.rep.pile;
    for (int pos = 4; pos <= kInc + 4; ++pos)
        for (int q = 1; q <= NPQ; ++q) p.table(pos, q) = rc.wk.NDCUR(1, pos, q);
    io::Unit u;
    u.open_memory(1 << 20);
    std::int64_t bytes = 0;
    for (auto _ : st) {
        u.clear_memory();
        PLOTHEAD(u, kInc + 4, 0, 1, 1, 3, 6.0, p.table);
        bytes += static_cast<std::int64_t>(u.memory_bytes().size());
    }
    st.SetBytesProcessed(bytes);
}
BENCHMARK(BM_NodeRowsOnePile);

}  // namespace
