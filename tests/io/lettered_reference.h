// The reference files of the lettered exponents (tests/io/data/e_lettered.txt,
// dg_lettered.txt): per value a line of its bit pattern in hexadecimal, then
// pairs of fields the reference compiler wrote, each field after a '|' (a
// descriptor as written, then its three-digit-exponent form).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tolve::test {

struct LetteredLine {
    double x;
    std::vector<std::string> plain, e3;  // per descriptor
};

/// The lines of tests/io/data/<file>, each of `pairs` pairs of fields.
inline std::vector<LetteredLine> lettered_reference(const std::string& file, int pairs) {
    std::ifstream in(std::string(TOLVE_SOURCE_DIR) + "/tests/io/data/" + file);
    EXPECT_TRUE(in.good()) << file;
    std::vector<LetteredLine> out;
    std::string text;
    while (std::getline(in, text)) {
        std::vector<std::string> f;
        std::stringstream ss(text);
        for (std::string part; std::getline(ss, part, '|');) f.push_back(part);
        EXPECT_EQ(f.size(), 1u + 2 * pairs) << text;
        if (f.size() != 1u + 2 * pairs) continue;
        LetteredLine l;
        const std::uint64_t bits = std::stoull(f[0], nullptr, 16);
        std::memcpy(&l.x, &bits, sizeof l.x);
        for (int i = 0; i < pairs; ++i) {
            l.plain.push_back(f[1 + 2 * i]);
            l.e3.push_back(f[2 + 2 * i]);
        }
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace tolve::test
