// The number editing that the report primitives call directly, and FORMAT
// texts that cannot be parsed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "io/format.h"

namespace {

using namespace tolve::io;

// Edits into a buffer with guard bytes on both sides and checks that
// exactly w characters were written.
template <class F>
std::string edited(int w, F f) {
    char buf[160];
    std::memset(buf, '#', sizeof buf);
    const int n = f(buf + 8);
    EXPECT_EQ(n, w);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buf[i], '#');
    for (int i = 8 + w; i < static_cast<int>(sizeof buf); ++i) EXPECT_EQ(buf[i], '#') << "past the field";
    return std::string(buf + 8, static_cast<std::size_t>(w));
}

TEST(IoEdit, ReportItemExamples) {
    // the notation choices of a report item with 12 columns and 4 digits
    EXPECT_EQ(edited(12, [](char* o) { return edit_f(o, 12, 1, 1234.5678); }), "      1234.6");
    EXPECT_EQ(edited(12, [](char* o) { return edit_f(o, 12, 4, 0.5); }), "      0.5000");
    EXPECT_EQ(edited(12, [](char* o) { return edit_f(o, 12, 6, 0.05); }), "    0.050000");
    EXPECT_EQ(edited(12, [](char* o) { return edit_e(o, 12, 4, 12345.0, 1); }), "  1.2345E+04");
    EXPECT_EQ(edited(12, [](char* o) { return edit_e(o, 12, 4, 0.005, 1); }), "  5.0000E-03");
    EXPECT_EQ(edited(12, [](char* o) { return edit_f(o, 12, 4, 0.0); }), "      0.0000");
    // a negative number in exponent form needs n + 7 columns
    EXPECT_EQ(edited(10, [](char* o) { return edit_e(o, 10, 4, -12345.0, 1); }), "**********");
    EXPECT_EQ(edited(11, [](char* o) { return edit_e(o, 11, 4, -12345.0, 1); }), "-1.2345E+04");
}

TEST(IoEdit, WideFieldsAndManyDigits) {
    EXPECT_EQ(edited(99, [](char* o) { return edit_f(o, 99, 60, 1.0 / 3.0); }),
              std::string(37, ' ') + "0.333333333333333314829616256247390992939472198486328125000000");
    const std::string e = edited(99, [](char* o) { return edit_e(o, 99, 90, -1e-300, 1); });
    EXPECT_EQ(e.substr(0, 8), " -1.0000");  // 90 digits after the point, a three-digit exponent
    EXPECT_EQ(e.substr(94), "E-300");
    EXPECT_EQ(edited(20, [](char* o) { return edit_f(o, 20, 2, 1e300); }), std::string(20, '*'));
    EXPECT_EQ(edited(5, [](char* o) { return edit_g(o, 5, 99, 1.0); }), "*****");
    EXPECT_EQ(edited(3, [](char* o) { return edit_int(o, 3, 5, 7); }), "***");
}

// A text that cannot be parsed gives a FORMAT that is not ok, with the
// reason, and the process goes on (test_unit_failures.cpp: every fault, and
// what a write with such a FORMAT does).
TEST(IoEdit, BadFormatTextsGiveTheirReason) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"(I5", "missing ')'"},           {"I5)", "a FORMAT begins with '('"},
        {"(Q5)", "unknown edit descriptor"}, {"(F8)", "F needs .d"},
        {"('open)", "unterminated literal"}, {"(5HAB)", "Hollerith"},
    };
    for (const Case& c : cases) {
        const Format f(c.text);
        EXPECT_FALSE(f.ok()) << c.text;
        EXPECT_NE(f.error().find(c.reason), std::string::npos) << c.text << ": " << f.error();
    }
}

}  // namespace
