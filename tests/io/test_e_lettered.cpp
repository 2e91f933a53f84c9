// An E descriptor without an exponent width (Ew.d) keeps the letter of a
// three-digit exponent: where the reference compiler's Ew.d writes
// 0.7534+145, a form that reads as 0.7534 and a stray +145, ours writes
// 0.7534E+145 exactly as Ew.dE3 does, and a field too narrow for that
// (E8.2 of -1.0E+100) is asterisks, as Ew.dE3 writes it; values of
// two-digit exponents are written as Ew.d to the byte.  The kernel edit_e
// and the FORMAT engine write the same.
//
// tests/io/data/e_lettered.txt holds, per value, its bit pattern and the
// fields gfortran wrote in Ew.d and in Ew.dE3 for every Ew.d of the
// reports' FORMAT texts (generator e_lettered.f90 beside it).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/format.h"
#include "io/unit.h"
#include "lettered_reference.h"

namespace {

using tolve::io::Format;
using tolve::io::Unit;

struct Desc {
    const char* format;  // the one-descriptor FORMAT, with its scale factor
    int w, d, k;
};

// in the order of the reference file's pairs
const Desc kDescs[] = {
    {"(E10.1)", 10, 1, 0},     {"(E10.2)", 10, 2, 0},     {"(E10.3)", 10, 3, 0},   {"(E11.2)", 11, 2, 0},
    {"(E11.4)", 11, 4, 0},     {"(E12.4)", 12, 4, 0},     {"(E12.5)", 12, 5, 0},   {"(E13.5)", 13, 5, 0},
    {"(E14.6)", 14, 6, 0},     {"(E15.7)", 15, 7, 0},     {"(E16.4)", 16, 4, 0},   {"(E17.4)", 17, 4, 0},
    {"(E17.6)", 17, 6, 0},     {"(E18.4)", 18, 4, 0},     {"(E19.4)", 19, 4, 0},   {"(E20.3)", 20, 3, 0},
    {"(1P,E12.4)", 12, 4, 1},  {"(1P,E16.7)", 16, 7, 1},  {"(E8.2)", 8, 2, 0},
};
constexpr int kNumDescs = sizeof kDescs / sizeof kDescs[0];

using Line = tolve::test::LetteredLine;

std::vector<Line> reference() { return tolve::test::lettered_reference("e_lettered.txt", kNumDescs); }

bool stars(const std::string& s) { return s.find_first_not_of('*') == std::string::npos; }

std::string through_format(const Desc& desc, double x) {
    static Unit u;
    static bool open = false;
    if (!open) u.open_memory(), open = true;
    u.clear_memory();
    u.write(Format(desc.format), {x});
    std::string s(u.memory_bytes());
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

TEST(IoLetteredExponent, EveryEwdOfTheReportsAsTheReference) {
    const std::vector<Line> lines = reference();
    ASSERT_GT(lines.size(), 200u);
    int lettered = 0, starred = 0;
    for (const Line& l : lines) {
        for (int i = 0; i < kNumDescs; ++i) {
            const Desc& desc = kDescs[i];
            SCOPED_TRACE(std::string(desc.format) + " " + l.plain[i]);
            // Ew.d, but Ew.dE3 where Ew.d drops the letter
            const bool three_digit = l.plain[i].find('E') == std::string::npos && !stars(l.plain[i]);
            const std::string& want = three_digit ? l.e3[i] : l.plain[i];
            if (three_digit) ++(stars(want) ? starred : lettered);
            char b[32];
            tolve::io::edit_e(b, desc.w, desc.d, l.x, desc.k);
            EXPECT_EQ(std::string(b, desc.w), want);
            EXPECT_EQ(through_format(desc, l.x), want);
        }
    }
    EXPECT_GT(lettered, 1000);  // the file covers the three-digit exponents
    EXPECT_GT(starred, 10);     // and the field too narrow for them
}

TEST(IoLetteredExponent, TwoDigitExponentsAreEwdToTheByte) {
    for (const Line& l : reference())
        for (int i = 0; i < kNumDescs; ++i)
            if (l.plain[i].find('E') != std::string::npos) {
                EXPECT_EQ(through_format(kDescs[i], l.x), l.plain[i]) << kDescs[i].format;
            }
}

TEST(IoLetteredExponent, BothFormsReadBackByTheListReader) {
    // every field the reports write, and the reference's letterless Ew.d
    // (an input file may hold it), reads back as its value to the digits
    // shown
    std::vector<tolve::test::WrittenField> fields;
    for (const Line& l : reference()) {
        if (!(std::fabs(l.x) < 1e308)) continue;  // the largest double rounds up beyond the range
        for (int i = 0; i < kNumDescs; ++i) {
            const Desc& desc = kDescs[i];
            const int digits = desc.k > 0 ? desc.d + 1 : desc.d;
            for (const std::string& s : {through_format(desc, l.x), l.plain[i]})
                if (!stars(s)) fields.push_back({s, l.x, digits});
        }
    }
    int letterless = 0;
    tolve::test::read_back_fields(fields, "elet", [&](const tolve::test::WrittenField& f, double back) {
        if (f.text.find('E') == std::string::npos) ++letterless;
        EXPECT_EQ(std::signbit(back), std::signbit(f.x)) << f.text;
    });
    EXPECT_GT(letterless, 1000);
}

}  // namespace
