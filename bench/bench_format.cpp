// Formatting speed of the per-node result tables and of the number editing
// that the report primitives call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "io/format.h"
#include "io/unit.h"

namespace {

using tolve::io::Format;
using tolve::io::Item;
using tolve::io::Unit;

// The values change sign and spread over thirteen decades, 1e-6 to 1e6, so the editors meet small,
// ordinary and large numbers in turn; element 0 is exactly zero because sin(0) is.
std::vector<double> sample_values(std::size_t n) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double k = static_cast<double>(i);
        // The remainder is cast to int before 6 is subtracted, since in unsigned arithmetic 0 - 6
        // would wrap to a huge exponent. For i = 15 the remainder is 2 and the factor is 1e-4.
        v[i] = std::sin(k * 0.37) * std::pow(10.0, static_cast<double>(static_cast<int>(i % 13) - 6));
    }
    return v;
}

// One row of a per-node table: a node number and ten 1P G fields.
void BM_RowG(benchmark::State& st) {
    static const Format F("(1X,I5,1P,10G12.4)");
    const std::vector<double> v = sample_values(1000);
    Unit u;
    u.open_memory(1 << 20);
    std::size_t j = 0;
    int node = 0;
    for (auto _ : st) {
        // The index restarts before a row could read past the end: with 1000 values the last row
        // starts at 990, and j = 1000 goes back to 0, giving 100 distinct rows.
        if (j + 10 > v.size()) j = 0;
        u.write(F, {++node, v[j], v[j + 1], v[j + 2], v[j + 3], v[j + 4], v[j + 5], v[j + 6], v[j + 7],
                    v[j + 8], v[j + 9]});
        j += 10;
        // Emptying the memory unit every 1024 rows of 126 characters holds its text to about 129
        // KB however many iterations run.
        if ((node & 1023) == 0) u.clear_memory();
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_RowG);

// The wide per-node row: a node number and 29 E fields, from an item array.
void BM_RowE29(benchmark::State& st) {
    static const Format F("(1X,I8,2X,29(2X,E12.5))");
    const std::vector<double> v = sample_values(29 * 64);
    std::vector<Item> items(30, Item(0));
    Unit u;
    u.open_memory(1 << 20);
    std::size_t row = 0;
    for (auto _ : st) {
        items[0] = Item(static_cast<int>(row));
        // Row numbers keep rising while the data repeat after 64 rows: row 65 takes the 29 values
        // from offset 29 again.
        const double* r = v.data() + (row % 64) * 29;
        for (int q = 0; q < 29; ++q) items[static_cast<std::size_t>(q + 1)] = Item(r[q]);
        u.write(F, std::span<const Item>(items));
        if ((++row & 255) == 0) u.clear_memory();
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_RowE29);

// A file unit with a large buffer, as the per-node result file is opened.
void BM_RowGToFile(benchmark::State& st) {
    static const Format F("(1X,I5,1P,10G12.4)");
    const std::vector<double> v = sample_values(1000);
    Unit u;
    u.open("/tmp/tolve_bench_rows.txt", tolve::io::Form::Formatted, 1 << 20);
    std::size_t j = 0;
    int node = 0;
    for (auto _ : st) {
        if (j + 10 > v.size()) j = 0;
        u.write(F, {++node, v[j], v[j + 1], v[j + 2], v[j + 3], v[j + 4], v[j + 5], v[j + 6], v[j + 7],
                    v[j + 8], v[j + 9]});
        j += 10;
        // Going back to the start every 65536 rows bounds the file at roughly 8 MB, however long
        // the timing lasts.
        if ((node & 65535) == 0) u.rewind();
    }
    u.close();
    std::remove("/tmp/tolve_bench_rows.txt");
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_RowGToFile);

// Kind picks the editor at compile time, so the timed loop carries no run-time branch between the
// four.
template <int Kind>
void BM_Edit(benchmark::State& st) {
    const std::vector<double> v = sample_values(1024);
    char out[32];
    std::size_t j = 0;
    for (auto _ : st) {
        // The mask wraps the index without a division and works only because the sample count,
        // 1024, is a power of two.
        const double x = v[j++ & 1023];
        if constexpr (Kind == 0) tolve::io::edit_e(out, 12, 4, x, 1);
        if constexpr (Kind == 1) tolve::io::edit_g(out, 12, 4, x, 1);
        if constexpr (Kind == 2) tolve::io::edit_f(out, 12, 4, x);
        // j has already been advanced, so the integers edited start at 1 and go on growing instead
        // of wrapping with the samples.
        if constexpr (Kind == 3) tolve::io::edit_int(out, 8, -1, static_cast<long>(j));
        benchmark::DoNotOptimize(out);
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_Edit<0>)->Name("BM_EditE_1PE12.4");
BENCHMARK(BM_Edit<1>)->Name("BM_EditG_1PG12.4");
BENCHMARK(BM_Edit<2>)->Name("BM_EditF_F12.4");
BENCHMARK(BM_Edit<3>)->Name("BM_EditInt_I8");

}  // namespace
