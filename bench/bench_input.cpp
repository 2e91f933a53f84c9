// Reading and converting a large input data file: 2500 piles in space, 100
// load cases of 100 concentrated loads each, 100 cross sections.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frame/stages.h"
#include "input/readinp.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include "support/rundir.h"
#pragma GCC diagnostic pop

namespace {

using namespace tolve;

// Builds the data text block by block. Counts stand ahead of the records they govern, so a loop
// bound changed here must be changed in the count written before it too, such as the 100 after
// LOAD CASES or the 2500 after GROUPS.
std::string large_file() {
    std::string s = "LARGE FILE\nFOR TIMING\n* CONTROL\n1 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    s += "* CAP\n10.0 10.0 3.0 0.0 0.0 0\n* LOAD CASES\n100 0 0 0 0\n";
    for (int g = 1; g <= 100; ++g) {
        s += "0 0 0 1 0 100 100\n1.0E-5 1.0E-5 1.0 0.1\nCASE\n0 0 0 0 0 0 0 0\n2 5 1.0 0 0.0 0.0 0 0 0 0 0\n0\n";
        s += "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n100\n";
        for (int k = 1; k <= 100; ++k) s += "1.0E5 2.0E4 3.0E4 0.0 0.0 0.0 1.5 2.5 3.5\n";
        s += "0\n0\n0\n0 0 0 0 0 0 0 0\n0\n";
    }
    s += "* COMBINATIONS\n0 0 0 0 0\n* DL SETS\n0\n* SM SETS\n0\n* GROUPS\n2500\n";
    // Each pile gets its own position: j = 51 writes 51.0 and 1.0 as its second and third
    // coordinates, the third repeating every 50 piles.
    for (int j = 1; j <= 2500; ++j)
        s += "2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " + std::to_string(j) + ".0 " +
             std::to_string(j % 50) + ".0 0.0 90.0 0.0 5.0\n";
    s += "* PROPERTIES\n1\n1 1\n100 60.0 1\n0.0 60.0 1\n* SECTIONS\n100\n";
    for (int k = 1; k <= 100; ++k)
        s += "1 0 1 0\n'PIPE'\n24.0 23.0 0 0 0 0 0 0.5\n"
             "11.5E6 36.9 2549.0 2549.0 0.0 5.9E10 1.4E7 5.5E5 29.0E6 0.0 75.4 1 1.4E7 5.5E5 0\n"
             "12 0 0.5 1 0 0\n'NONE'\n";
    s += "* SOIL\n1\n1 1\n0.0 100.0\n2 9\n50 400 0 30 0 0.02 0 350 3600\n50 600 0 30 0 0.02 0 500 5400\n";
    s += "* LS\n0\n* TR\n0\n* MC\n0\n* NLA\n0\n* NLB\n0\n";
    return s;
}

// Work arrays and the file list are set up once, outside the timing; each iteration then reads and
// converts the whole file into the same context.
void BM_ReadAndConvertLargeFile(benchmark::State& st) {
    test::RunDir dir("bench-input");
    dir.write(5, large_file());
    auto rc = std::make_unique<RunContext>();
    // The working directory has to be set before OPENFILS, which receives it only through the
    // context.
    rc->workdir = dir.dir().string();
    int status = 0;
    ALLOCWK(rc->wk, status);
    OPENFILS(*rc, status);
    for (auto _ : st) {
        // Without this reopening, the second iteration would start where the first stopped
        // reading. The cost of opening both units is part of the measured time.
        rc->units.open(kInput, rc->files(5));  // back to the start of the file
        rc->units.open(kLog, rc->files(10));
        READINP(*rc, status);
        CONVINP(*rc);
        if (status != 0) st.SkipWithError("the file did not read");
    }
    rc->units.close_all();
    FREEWK(rc->wk, status);
}
BENCHMARK(BM_ReadAndConvertLargeFile)->Unit(benchmark::kMillisecond);

}  // namespace
