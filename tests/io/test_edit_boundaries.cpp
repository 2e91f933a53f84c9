// Real editing at its hard places against a reference Fortran compiler:
// tests/io/data/edit_boundaries.txt holds, per value, its bit pattern and
// the fields that gfortran wrote for it in the report FORMATs (generator
// edit_boundaries.f90 beside it): powers of ten and their neighbours, the
// bounds of G editing's choice of form, decimal halves, exact binary ties,
// negative zero and the extremes of the double range.  The kernels and the
// FORMAT engine write every field as gfortran did, except that Ew.d, Dw.d,
// ESw.d and Gw.d keep the letter of a three-digit exponent, or write
// asterisks where it does not fit (see test_e_lettered.cpp and
// test_dg_lettered.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "io/format.h"
#include "io/unit.h"

namespace {

using tolve::io::Format;
using tolve::io::Unit;

std::vector<std::string> fields_of(const std::string& text) {
    std::vector<std::string> f;
    std::size_t at = 0;
    while (at < text.size() && text[at] == '|') {
        const std::size_t next = text.find('|', at + 1);
        f.push_back(text.substr(at + 1, (next == std::string::npos ? text.size() : next) - at - 1));
        if (next == std::string::npos) break;
        at = next;
    }
    return f;
}

TEST(IoEditBoundaries, FieldsMatchTheReferenceCompiler) {
    static const Format F(
        "(\"|\",F10.3,\"|\",F12.5,\"|\",F8.2,\"|\",E12.4,\"|\",E13.5,\"|\",D18.10,\"|\",1P,E12.4,\"|\","
        "E16.7,\"|\",ES12.4,\"|\",0P,G12.4,\"|\",G16.8,\"|\",G12.5,\"|\",1P,G12.4,\"|\",G15.8,\"|\","
        "G12.5,\"|\",0P,E12.4E3)");
    // the same fields edited by the kernels (E12.4 of a three-digit
    // exponent is the E12.4E3 of field 16)
    enum Kind { kF, kE, kES, kD, kG };
    const struct {
        Kind kind;
        int w, d, k, e;
    } kernel[] = {{kF, 10, 3, 0, 0}, {kF, 12, 5, 0, 0},  {kF, 8, 2, 0, 0},  {kE, 12, 4, 0, 0},
                  {kE, 13, 5, 0, 0}, {kD, 18, 10, 0, 0}, {kE, 12, 4, 1, 0}, {kE, 16, 7, 1, 0},
                  {kES, 12, 4, 1, 0}, {kG, 12, 4, 0, 0},  {kG, 16, 8, 0, 0}, {kG, 12, 5, 0, 0},
                  {kG, 12, 4, 1, 0}, {kG, 15, 8, 1, 0},  {kG, 12, 5, 1, 0}, {kE, 12, 4, 0, 3}};
    constexpr int kFields = sizeof kernel / sizeof kernel[0];
    std::ifstream in(std::string(TOLVE_SOURCE_DIR) + "/tests/io/data/edit_boundaries.txt");
    ASSERT_TRUE(in.good());
    Unit u;
    u.open_memory();
    std::string line;
    int n = 0, bad = 0, lettered = 0;
    while (std::getline(in, line)) {
        ASSERT_GT(line.size(), 17u);
        const std::uint64_t bits = std::stoull(line.substr(0, 16), nullptr, 16);
        double x;
        std::memcpy(&x, &bits, sizeof x);
        const std::vector<std::string> ref = fields_of(line.substr(16));
        ASSERT_EQ(static_cast<int>(ref.size()), kFields) << line;
        std::string ours;
        for (const auto& f : kernel) {
            char b[32];
            switch (f.kind) {
                case kF: tolve::io::edit_f(b, f.w, f.d, x, f.k); break;
                case kE:
                case kES: tolve::io::edit_e(b, f.w, f.d, x, f.k, f.e, 'E'); break;
                case kD: tolve::io::edit_e(b, f.w, f.d, x, f.k, 0, 'D'); break;
                case kG: tolve::io::edit_g(b, f.w, f.d, x, f.k, f.e); break;
            }
            ours += '|';
            ours.append(b, static_cast<std::size_t>(f.w));
        }
        // through the FORMAT engine
        u.clear_memory();
        u.write(F, {x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x});
        std::string got(u.memory_bytes());
        got.pop_back();
        const std::vector<std::string> fmt = fields_of(got);
        const std::vector<std::string> kern = fields_of(ours);
        ASSERT_EQ(static_cast<int>(fmt.size()), kFields) << got;
        for (int i = 0; i < kFields; ++i) {
            EXPECT_EQ(kern[i], fmt[i]) << std::hexfloat << x << " field " << i + 1;
            // Ew.d, Dw.d, ESw.d and Gw.d keep the letter of a three-digit
            // exponent that the reference drops (an exponent form: a sign
            // after its first character); G's fixed form is Gw.d's
            const auto& f = kernel[i];
            const bool bare = f.kind == kD || (f.kind != kF && f.e == 0);
            const char letter = f.kind == kD ? 'D' : 'E';
            const std::size_t lead = ref[i].find_first_not_of(' ');
            const bool exponent_form =
                lead != std::string::npos && ref[i].find_first_of("+-", lead + 1) != std::string::npos;
            const bool dropped = bare && exponent_form && ref[i].find(letter) == std::string::npos &&
                                 ref[i].find('*') == std::string::npos;
            if (dropped) ++lettered;
            if (dropped && i != 3) {
                // no three-digit form of the reference: the letter is
                // there, or the field is too narrow for it and asterisks
                EXPECT_TRUE(fmt[i].find(letter) != std::string::npos ||
                            fmt[i].find_first_not_of('*') == std::string::npos)
                    << fmt[i];
                continue;
            }
            const std::string& want = dropped ? ref[15] : ref[i];
            if (fmt[i] != want && ++bad <= 5)
                ADD_FAILURE() << std::hexfloat << x << " field " << i + 1 << "\n  ours: " << fmt[i] << "\n  gfortran: " << want;
        }
        ++n;
    }
    EXPECT_GT(n, 1000);
    EXPECT_EQ(bad, 0);
    EXPECT_GT(lettered, 0);
}

}  // namespace
