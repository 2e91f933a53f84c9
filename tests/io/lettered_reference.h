// The reference files of the lettered exponents (tests/io/data/e_lettered.txt,
// dg_lettered.txt): per value a line of its bit pattern in hexadecimal, then
// pairs of fields the reference compiler wrote, each field after a '|' (a
// descriptor as written, then its three-digit-exponent form).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/listread.h"
#include "io/unit.h"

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

/// A written field, the value it was written from and the significant
/// digits it shows.
struct WrittenField {
    std::string text;
    double x;
    int digits;
};

/// Writes the fields one a line to a file of the temporary folder (its name
/// from tag) and reads each back with the list reader: every field reads
/// without error as its value to half a unit of the last digit it shows, of
/// a mantissa from 0.1.  check(field, value read) tests more of each.
template <class Check>
void read_back_fields(const std::vector<WrittenField>& fields, const std::string& tag, Check check) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / ("tolve-" + tag + "-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(path, std::ios::binary);
        for (const WrittenField& f : fields) out << f.text << "\n";
    }
    io::Unit u;
    ASSERT_EQ(u.open(path.string()), 0);
    for (const WrittenField& f : fields) {
        double back = -1.0;
        io::ListRead rd(u);
        rd(back);
        ASSERT_EQ(rd.finish(), 0) << f.text;
        const double tol = 5.0 * std::pow(10.0, -f.digits) * std::fabs(f.x) * (1.0 + 1e-12);
        EXPECT_LE(std::fabs(back - f.x), tol) << f.text << " " << f.x;
        check(f, back);
    }
    u.close();
    fs::remove(path);
}

}  // namespace tolve::test
