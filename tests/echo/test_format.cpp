// Two models through the reader, the unit conversion and the echo, their
// echo files compared character for character with the reference echoes in
// tests/echo/data, which a reference Fortran compiler wrote from the
// FORMATs and item layouts of the echo's description (make_expected.sh).
// Model A: two-dimensional, English units, forces in kips, every table with
// user head curves, the FHD cap model, stiffness levels on a target rotation,
// default pushover factors, an AISC pipe, a tapered I section and a confined
// rectangular pile with strain hardening.  Model B: three-dimensional, SI,
// no TABLE B, default stiffness levels, a point of definition in six
// degrees of freedom, manual strands, a 300 mm general section, the
// computed curves' listing copied (a line of 300 characters cut at 256).
#include <gtest/gtest.h>

#include <string>

#include "echo_fixture.h"

namespace tolve {
namespace {

using test::RunDir;
using test::slurp;
using test::split_lines;

std::string data(const std::string& name) {
    return std::string(TOLVE_SOURCE_DIR) + "/tests/echo/data/" + name;
}

/// The echo file of the model from its "INPUT INFORMATION" line on (the
/// banner before it carries the date).
std::vector<std::string> echo_of(const std::string& model, int& status) {
    RunDir dir("format");
    dir.write(5, slurp(data(model + ".inp")));
    if (model == "model_b") dir.write(27, slurp(data("model_b.mcv")));
    auto rc = std::make_unique<RunContext>();
    rc->workdir = dir.dir().string();
    status = 0;
    ALLOCWK(rc->wk, status);
    if (status == 0) OPENFILS(*rc, status);
    if (status == 0) READINP(*rc, status);
    if (status == 0) CONVINP(*rc);
    if (status == 0) ECHOINP(*rc, status);
    rc->units.close_all();
    int st = 0;
    FREEWK(rc->wk, st);
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : split_lines(dir.read(6))) {
        in = in || l.find("*****     INPUT INFORMATION     *****") != std::string::npos;
        if (in) out.push_back(l);
    }
    return out;
}

void compare(const std::string& model) {
    int status = -1;
    const auto got = echo_of(model, status);
    ASSERT_EQ(status, 0);
    const auto want = split_lines(slurp(data(model + ".echo")));
    ASSERT_FALSE(want.empty());
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << model << " line " << i + 1 << " after the banner";
    EXPECT_EQ(got.size(), want.size());
}

TEST(EchoFormat, TwoDimensionalEnglishInKips) { compare("model_a"); }
TEST(EchoFormat, ThreeDimensionalSi) { compare("model_b"); }

}  // namespace
}  // namespace tolve
