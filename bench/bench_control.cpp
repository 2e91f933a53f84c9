// The result writing of a large three-dimensional analysis: 2500 piles of
// 200 increments, all 29 quantities present (a load combination with the
// axial-load variation on), written by the result writer of one analysis to
// real files.  Bytes per second of the per-node file alone, of all the
// files of the analysis, and of the node rows alone (PLOTHEAD into memory).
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
constexpr std::size_t kBigBuffer = 16 * 65536;  // as the run opens its two largest outputs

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
        rc.units.open(kNodeResults, path, io::Form::Formatted, kBigBuffer);
        ENVEWR(rc, 0, 0);
        rc.units.close(kNodeResults);
        bytes = std::filesystem::file_size(path);
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(bytes) * st.iterations());
    st.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_NodeFile2500Piles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

/// All result writing of one analysis of the 2500 piles: the per-node
/// file, the pile result scratch file (written, then read back by the
/// summary tables), the pile-top and effects tables of every pile on the
/// output results file (print level 1, every node, every quantity), and
/// the summary tables on the summary and case summary files.  Bytes per
/// second of all the files together, on one processor and on the two
/// sections' threads.
void BM_ResultWriting2500Piles(benchmark::State& st) {
    RunContext& rc = *big().rc;
    rc.ctl.cc.NPROCL = static_cast<int>(st.range(0));
    rc.cap.ENVPRT = PrintLevel::AlongPiles;
    rc.cap.ENVNOD = 1;
    for (int j = 1; j <= 25; ++j) rc.inp.CBPRT(1, j) = 1;  // every quantity in the effects tables
    const std::filesystem::path& d = big().dir;
    struct File {
        int unit;
        const char* name;
        std::size_t buffer;
    };
    static constexpr File kFiles[] = {{14, "node.txt", kBigBuffer},
                                      {16, "out.txt", kBigBuffer},
                                      {18, "sum.txt", 65536},
                                      {30, "case.txt", 65536}};
    std::uintmax_t bytes = 0;
    for (auto _ : st) {
        for (const File& f : kFiles)
            rc.units.open(f.unit, (d / f.name).string(), io::Form::Formatted, f.buffer);
        ENVEWR(rc, 0, 0);
        for (const File& f : kFiles) rc.units.close(f.unit);
        bytes = std::filesystem::file_size(rc.files(17));
        for (const File& f : kFiles) bytes += std::filesystem::file_size(d / f.name);
    }
    rc.cap.ENVPRT = PrintLevel::Cap;
    rc.cap.ENVNOD = 0;
    for (int j = 1; j <= 25; ++j) rc.inp.CBPRT(1, j) = 0;
    st.SetBytesProcessed(static_cast<std::int64_t>(bytes) * st.iterations());
    st.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ResultWriting2500Piles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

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
