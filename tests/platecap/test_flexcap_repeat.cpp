// A flexible cap keeps nothing from one run to the next: the same input run
// twice in one process writes the same bytes to every file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "frame/stages.h"
#include "support/rundir.h"

namespace tolve {
namespace {

/// The text without the lines that carry the clock: the date and time of
/// the analysis and the execution times.
std::string without_clock(const std::string& text) {
    std::string out;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find('\n', p);
        e = e == std::string::npos ? text.size() : e + 1;
        const std::string_view line(text.data() + p, e - p);
        const bool clock = line.find("Date:  ") != std::string_view::npos ||
                           line.find("Execution Time    :") != std::string_view::npos ||
                           line.find(" processing :") != std::string_view::npos;
        if (!clock) out.append(line);
        p = e;
    }
    return out;
}

/// Runs the input in the directory, from nothing but the file-name list and
/// the input, and returns every file the run left there.
std::map<std::string, std::string> run_once(const test::RunDir& d, const std::string& input) {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(d.dir()))
        if (e.path().filename() != "Names.dat") fs::remove(e.path());
    d.write(5, input);
    auto rc = std::make_unique<RunContext>();
    rc->workdir = d.dir().string();
    int st = 0;
    RUNDRV(*rc, st);
    EXPECT_EQ(st, 0);
    rc.reset();
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(d.dir()))
        files[e.path().filename().string()] = without_clock(test::slurp(e.path()));
    return files;
}

TEST(FlexibleCapRuns, TwoRunsInOneProcessWriteTheSameFiles) {
    const std::string input =
        test::slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/flexible_cap_3d_si.inp");
    test::RunDir d("flexrepeat");
    const auto first = run_once(d, input);
    const auto second = run_once(d, input);
    ASSERT_EQ(first.size(), second.size());
    // the plate's own files are among them
    for (const char* f : {"tslab.dat", "plate_model.dat"}) EXPECT_EQ(first.count(f), 1u) << f;
    for (const auto& [name, text] : first) {
        SCOPED_TRACE(name);
        ASSERT_EQ(second.count(name), 1u);
        EXPECT_TRUE(text == second.at(name));
    }
}

}  // namespace
}  // namespace tolve
