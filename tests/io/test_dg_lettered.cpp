// The D, ES and G descriptors without an exponent width, and the exponent
// form of the report primitives (WRREAL, 1PEw.d), follow the rule of the E
// descriptors: where the reference compiler writes a three-digit exponent
// without its letter (0.7534+145), ours write it with the letter
// (0.7534D+145 in Dw.d, 7.5340E+144 in ESw.d and 1PEw.d, the exponent form
// of Gw.d as Gw.dE3 writes it), and a field too narrow for that (1PG15.8
// of -7.2E-218) as asterisks, as the three-digit form writes it; every
// other value, the fixed form of Gw.d included, is written as the
// reference writes it.
//
// tests/io/data/dg_lettered.txt holds, per value, its bit pattern and the
// fields gfortran wrote in each descriptor and with a three-digit exponent
// width (Ew.dE3 for Dw.d, which has none) for every Dw.d and Gw.d of the
// reports' FORMAT texts, two ESw.d and every 1PEw.d the primitives write
// (generator dg_lettered.f90 beside it).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/primitives.h"
#include "io/format.h"
#include "io/unit.h"
#include "lettered_reference.h"

namespace {

using tolve::io::Format;
using tolve::io::Unit;

enum class Via { Format, Primitive };

struct Desc {
    const char* format;  // the one-descriptor FORMAT, with its scale factor
    int w, d;
    char letter;  // of the descriptor's exponent
    Via via = Via::Format;
};

// in the order of the reference file's pairs
const Desc kDescs[] = {
    {"(D10.2)", 10, 2, 'D'},      {"(D10.3)", 10, 3, 'D'},      {"(D12.4)", 12, 4, 'D'},
    {"(D13.5)", 13, 5, 'D'},      {"(D18.10)", 18, 10, 'D'},    {"(ES12.4)", 12, 4, 'E'},
    {"(ES13.5)", 13, 5, 'E'},     {"(G12.4)", 12, 4, 'E'},      {"(G12.5)", 12, 5, 'E'},
    {"(G13.5)", 13, 5, 'E'},      {"(G15.8)", 15, 8, 'E'},      {"(G16.8)", 16, 8, 'E'},
    {"(G18.8)", 18, 8, 'E'},      {"(G20.8)", 20, 8, 'E'},      {"(1P,G12.4)", 12, 4, 'E'},
    {"(1P,G12.5)", 12, 5, 'E'},   {"(1P,G13.5)", 13, 5, 'E'},   {"(1P,G15.8)", 15, 8, 'E'},
    {"(1P,G20.8)", 20, 8, 'E'},   {"WRREAL", 10, 2, 'E', Via::Primitive},
    {"WRREAL", 10, 3, 'E', Via::Primitive},  {"WRREAL", 10, 5, 'E', Via::Primitive},
    {"WRREAL", 11, 4, 'E', Via::Primitive},  {"WRREAL", 12, 4, 'E', Via::Primitive},
    {"WRREAL", 12, 5, 'E', Via::Primitive},  {"WRREAL", 13, 4, 'E', Via::Primitive},
    {"WRREAL", 13, 5, 'E', Via::Primitive},  {"WRREAL", 14, 4, 'E', Via::Primitive},
    {"WRREAL", 14, 5, 'E', Via::Primitive},  {"WRREAL", 15, 5, 'E', Via::Primitive},
    {"WRREAL", 15, 8, 'E', Via::Primitive},  {"WRREAL", 16, 4, 'E', Via::Primitive},
    {"WRREAL", 16, 8, 'E', Via::Primitive},  {"WRREAL", 17, 8, 'E', Via::Primitive},
    {"WRREAL", 18, 5, 'E', Via::Primitive},  {"WRREAL", 18, 8, 'E', Via::Primitive},
    {"WRREAL", 19, 5, 'E', Via::Primitive},  {"WRREAL", 20, 5, 'E', Via::Primitive},
};
constexpr int kNumDescs = sizeof kDescs / sizeof kDescs[0];

using Line = tolve::test::LetteredLine;

std::vector<Line> reference() { return tolve::test::lettered_reference("dg_lettered.txt", kNumDescs); }

bool stars(const std::string& s) { return s.find_first_not_of('*') == std::string::npos; }
bool has(const std::string& s, char c) { return s.find(c) != std::string::npos; }

std::string written(const Desc& desc, double x) {
    static Unit u;
    static bool open = false;
    if (!open) u.open_memory(), open = true;
    u.clear_memory();
    if (desc.via == Via::Format)
        u.write(Format(desc.format), {x});
    else
        tolve::WRREAL(u, desc.w, desc.d, x);
    std::string s(u.memory_bytes());
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

/// True when the field is in exponent form without the letter: a sign
/// after its first character.
bool letterless(const Desc& desc, const std::string& s) {
    const std::size_t lead = s.find_first_not_of(' ');
    return lead != std::string::npos && !has(s, desc.letter) && !stars(s) &&
           s.find_first_of("+-", lead + 1) != std::string::npos;
}

/// What the reports write: the reference's field, or its three-digit form
/// (with the descriptor's letter, or asterisks where it does not fit)
/// where the reference drops the letter of an exponent form.
std::string wanted(const Desc& desc, const std::string& plain, const std::string& e3) {
    if (!letterless(desc, plain)) return plain;
    std::string s = e3;
    if (has(s, 'E')) s[s.find('E')] = desc.letter;
    return s;
}

TEST(IoLetteredExponent, EveryDESAndGOfTheReportsAndThePrimitivesAsTheReference) {
    const std::vector<Line> lines = reference();
    ASSERT_GT(lines.size(), 200u);
    int lettered = 0, starred = 0, fixed_g = 0;
    for (const Line& l : lines) {
        for (int i = 0; i < kNumDescs; ++i) {
            const Desc& desc = kDescs[i];
            // the primitives write the fixed form where it holds the digits
            if (desc.via == Via::Primitive && tolve::real_decimals(l.x, desc.d, 1) >= 0) continue;
            SCOPED_TRACE(std::string(desc.format) + " " + std::to_string(desc.w) + "." +
                         std::to_string(desc.d) + " " + l.plain[i]);
            const std::string want = wanted(desc, l.plain[i], l.e3[i]);
            if (want != l.plain[i]) ++(stars(want) ? starred : lettered);
            if (desc.format[1] == 'G' && !has(l.plain[i], 'E') && !letterless(desc, l.plain[i])) ++fixed_g;
            EXPECT_EQ(written(desc, l.x), want);
        }
    }
    EXPECT_GT(lettered, 2000);  // the file covers the three-digit exponents
    EXPECT_GT(starred, 10);     // the fields too narrow for them
    EXPECT_GT(fixed_g, 40);     // and G's fixed form, which stays as Gw.d
}

TEST(IoLetteredExponent, TheKernelsWriteWhatTheFormatsWrite) {
    for (const Line& l : reference())
        for (int i = 0; i < kNumDescs; ++i) {
            const Desc& desc = kDescs[i];
            if (desc.via == Via::Primitive || desc.format[1] == 'E') continue;
            const bool scaled = desc.format[1] == '1';
            char b[32];
            if (desc.letter == 'D')
                tolve::io::edit_e(b, desc.w, desc.d, l.x, 0, 0, 'D');
            else
                tolve::io::edit_g(b, desc.w, desc.d, l.x, scaled ? 1 : 0);
            EXPECT_EQ(std::string(b, desc.w), wanted(desc, l.plain[i], l.e3[i])) << desc.format;
        }
}

TEST(IoLetteredExponent, LetteredDFieldsReadBackByTheListReader) {
    std::vector<tolve::test::WrittenField> fields;
    for (const Line& l : reference()) {
        // the largest double rounds up beyond the range; a subnormal keeps
        // fewer digits than the field shows
        if (!(std::fabs(l.x) < 1e308) || std::fabs(l.x) < std::numeric_limits<double>::min()) continue;
        for (int i = 0; i < 5; ++i) {  // the D descriptors
            const std::string s = written(kDescs[i], l.x);
            const std::size_t d = s.find('D');
            if (d != std::string::npos && s.size() - d == 5) fields.push_back({s, l.x, kDescs[i].d});  // D+145, D-120
        }
    }
    ASSERT_GT(fields.size(), 100u);
    tolve::test::read_back_fields(fields, "dlet", [](const tolve::test::WrittenField&, double) {});
}

}  // namespace
