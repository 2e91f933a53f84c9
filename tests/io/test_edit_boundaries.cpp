// Real editing at its hard places against a reference Fortran compiler:
// tests/io/data/edit_boundaries.txt holds, per value, its bit pattern and
// the fields that gfortran wrote for it in the report FORMATs (generator
// edit_boundaries.f90 beside it): powers of ten and their neighbours, the
// bounds of G editing's choice of form, decimal halves, exact binary ties,
// negative zero and the extremes of the double range.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "io/format.h"
#include "io/unit.h"

namespace {

using tolve::io::Format;
using tolve::io::Unit;

TEST(IoEditBoundaries, FieldsMatchTheReferenceCompiler) {
    static const Format F(
        "(\"|\",F10.3,\"|\",F12.5,\"|\",F8.2,\"|\",E12.4,\"|\",E13.5,\"|\",D18.10,\"|\",1P,E12.4,\"|\","
        "E16.7,\"|\",ES12.4,\"|\",0P,G12.4,\"|\",G16.8,\"|\",G12.5,\"|\",1P,G12.4,\"|\",G15.8,\"|\","
        "G12.5,\"|\",0P,E12.4E3)");
    std::ifstream in(std::string(TOLVE_SOURCE_DIR) + "/tests/io/data/edit_boundaries.txt");
    ASSERT_TRUE(in.good());
    Unit u;
    u.open_memory();
    std::string line;
    int n = 0, bad = 0;
    while (std::getline(in, line)) {
        ASSERT_GT(line.size(), 17u);
        const std::uint64_t bits = std::stoull(line.substr(0, 16), nullptr, 16);
        double x;
        std::memcpy(&x, &bits, sizeof x);
        u.clear_memory();
        u.write(F, {x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x});
        const std::string got(u.memory_bytes());
        if (got != line.substr(16) + "\n" && ++bad <= 5)
            ADD_FAILURE() << std::hexfloat << x << "\n  ours: " << got << "  gfortran: " << line.substr(16);
        ++n;
    }
    EXPECT_GT(n, 1000);
    EXPECT_EQ(bad, 0);
}

}  // namespace
