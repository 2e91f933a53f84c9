#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "frame/primitives.h"
#include "io/unit.h"
#include "support/spare_routines.h"

namespace tolve {
namespace {

std::string line_of(void (*f)(io::Unit&)) {
    io::Unit u;
    u.open_memory();
    f(u);
    WREOL(u);
    return std::string(u.memory_bytes());
}

struct RealCase {
    int w, n;
    double x;
    const char* expect;  // the field alone
};

TEST(Primitives, WrrealChoosesNotationByMagnitude) {
    const RealCase cases[] = {
        {12, 4, 1234.5678, "      1234.6"},  {12, 4, 0.5, "      0.5000"},
        {12, 4, 0.05, "    0.050000"},      {12, 4, 12345.0, "  1.2345E+04"},
        {12, 4, 0.005, "  5.0000E-03"},     {12, 4, 1e-60, "      0.0000"},
        {12, 4, 0.0, "      0.0000"},       {12, 4, 1e-51, "      0.0000"},
        {12, 4, 1e-50, "  1.0000E-50"},     {10, 1, 0.5, "   5.0E-01"},
        {10, 1, 5.0, "       5.0"},         {12, 4, 9999.9, "      9999.9"},
        {12, 4, 10000.0, "  1.0000E+04"},   {12, 4, 0.01, "  1.0000E-02"},
        {12, 4, 0.011, "    0.011000"},     {12, 4, -12345.0, " -1.2345E+04"},
        {10, 4, -12345.0, "**********"},    {12, 4, -0.5, "     -0.5000"},
        {12, 4, 0.1, "    0.100000"},       {12, 4, 99.5, "      99.500"},
        // three-digit exponents with their letter, or asterisks where the
        // field cannot hold it (an echo of a modulus of 1.13E-276)
        {13, 5, -1.07039e282, "-1.07039E+282"}, {12, 5, -1.07039e282, "************"},
        {12, 5, 1.07039e282, "1.07039E+282"},   {12, 4, -1.0e120, "-1.0000E+120"},
    };
    for (const auto& c : cases) {
        io::Unit u;
        u.open_memory();
        WRREAL(u, c.w, c.n, c.x);
        EXPECT_EQ(std::string(u.memory_bytes()), c.expect) << "x=" << c.x << " n=" << c.n;
    }
}

/// The value of a refusal as given: what WRREAL writes, except a magnitude
/// below 1E-50, which WRREAL writes as 0 and a refusal of it in the
/// exponent form (a tolerance of -1.0E-100 was refused "NOT 0.00000").
TEST(Primitives, WrgivenWritesAnyFiniteValueAsGiven) {
    const RealCase tiny[] = {
        {13, 5, -1.0e-100, "-1.00000E-100"}, {13, 5, 1.0e-100, " 1.00000E-100"},
        {13, 5, 4.9e-324, " 4.94066E-324"},  {13, 5, -1.0e-51, " -1.00000E-51"},
        {12, 4, 1.0e-60, "  1.0000E-60"},
    };
    for (const auto& c : tiny) {
        io::Unit u;
        u.open_memory();
        WRGIVEN(u, c.w, c.n, c.x);
        EXPECT_EQ(std::string(u.memory_bytes()), c.expect) << "x=" << c.x;
    }
    // every other value that n digits carry as WRREAL writes it
    for (double x : {0.0, -0.0, 1.0e-50, -1.0e-5, 1.0e-30, 0.001, 0.5, 1000.0, -12345.0, 1.0e20, -1.0704e282,
                     1.0e300}) {
        for (const auto& [w, n] : {std::pair{13, 5}, std::pair{12, 4}}) {
            io::Unit a, b;
            a.open_memory();
            b.open_memory();
            WRGIVEN(a, w, n, x);
            WRREAL(b, w, n, x);
            EXPECT_EQ(std::string(a.memory_bytes()), std::string(b.memory_bytes())) << "x=" << x;
        }
    }
}

/// A value that n digits do not carry is written with the digits it needs,
/// each in one more column, so that it reads back as given (1.0000001 was
/// refused "MUST BE AT MOST 1, NOT 1.00000"); to 15 significant digits, so
/// that a value converted from the input's units shows no noise of the
/// conversion.  The same in the form of the echo's refusals, 1PG13.5.
TEST(Primitives, GivenValuesShowTheDigitsTheyNeed) {
    const RealCase real[] = {
        {13, 5, 1.0000001, "      1.0000001"},      {13, 5, 0.2500001, "      0.2500001"},
        {13, 5, 9.999999e-4, "  9.999999E-04"},     {13, 5, 123456.7, "      123456.7"},
        {13, 5, -2147483647.0, " -2.147483647E+09"}, {12, 4, -1.07039e282, "-1.07039E+282"},
        {13, 5, -1.0000001e-100, "-1.0000001E-100"}, {13, 5, 0.1 + 0.2, "      0.30000"},
        {13, 5, -0.1 * 12.0, "     -1.20000"},         {13, 5, 1.7976931348623157e308, " 1.7976931348623157E+308"},
    };
    for (const auto& c : real) {
        io::Unit u;
        u.open_memory();
        WRGIVEN(u, c.w, c.n, c.x);
        EXPECT_EQ(std::string(u.memory_bytes()), c.expect) << "x=" << c.x;
        EXPECT_EQ(GIVENTXT(c.w, c.n, c.x, GivenForm::Real), c.expect);
    }
    const RealCase g[] = {
        {13, 5, 4001.0, "   4001.0    "},         {13, 5, 4000.0001, "   4000.0001    "},
        {13, 5, 1.0e5, "  1.00000E+05"},          {13, 5, 1000.0000001, "   1000.0000001    "},
        {13, 5, -1.2345678e-7, " -1.2345678E-07"}, {13, 5, 0.0, "   0.0000    "},
    };
    for (const auto& c : g) EXPECT_EQ(GIVENTXT(c.w, c.n, c.x, GivenForm::G1P), c.expect) << "x=" << c.x;
    // the forms' own words for what is not a number
    EXPECT_EQ(GIVENTXT(13, 5, std::nan(""), GivenForm::Real), "          NaN");
}

TEST(Primitives, FmtrealHasItsOwnLowerBound) {
    std::string buf;
    int pos = 0;
    FMTREAL(buf, 12, 4, 0.05, pos);
    EXPECT_EQ(buf, "  5.0000E-02");
    EXPECT_EQ(pos, 12);
    FMTREAL(buf, 12, 4, 0.5, pos);
    EXPECT_EQ(buf.substr(12), "      0.5000");
    EXPECT_EQ(pos, 24);
    PADBLANK(buf, 0, pos);
    PADBLANK(buf, 3, pos);
    PUTTEXT(buf, "ABCDEF", 4, pos);
    PUTTEXT(buf, "X", -1, pos);
    EXPECT_EQ(buf.substr(24), "   ABCD");
    EXPECT_EQ(pos, 31);
}

TEST(Primitives, LineItemsAndEndOfLine) {
    EXPECT_EQ(line_of([](io::Unit& u) {
                  WRREAL(u, 10, 3, 1.0);
                  WRREAL(u, 10, 3, 2.0);
                  WRREAL(u, 10, 3, 3.0);
              }).size(),
              32u);  // 31 characters and the line end
    EXPECT_EQ(line_of([](io::Unit& u) {
                  WRBLANK(u, 0);
                  WRBLANK(u, -2);
                  WRTRIM(u, std::string(256, ' '));
              }),
              " \n");
    EXPECT_EQ(line_of([](io::Unit& u) {
                  WRINT(u, 5, 42);
                  WRTEXT10(u, "ABC");
                  WRTEXT6(u, "TOOLONGTEXT");
                  WRCHARS(u, "XY");
                  WRCHARS2(u, "Z");
                  WRCHARS3(u, "PQR");
                  WRTRIM(u, "  A B   ");
              }),
              std::string("   42") + " ABC       " + " " + " TOOLON " + "X" + "Z " + "PQR" +
                  "  A B" + " \n");
    const std::string t = line_of([](io::Unit& u) { WRTEXT(u, "HEAD"); });
    EXPECT_EQ(t.size(), 1u + 256u + 1u + 1u + 1u);
    EXPECT_EQ(t.substr(0, 5), " HEAD");
}

TEST(Primitives, LentrimKeepsAtLeastOne) {
    EXPECT_EQ(LENTRIM(""), 1);
    EXPECT_EQ(LENTRIM("    "), 1);
    EXPECT_EQ(LENTRIM("AB  "), 2);
    EXPECT_EQ(LENTRIM(std::string(150, 'X')), 120);
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

TEST(Primitives, NonFiniteValuesKeepTheirField) {
    for (double x : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        io::Unit u;
        u.open_memory();
        WRREAL(u, 12, 4, x);
        EXPECT_EQ(u.memory_bytes().size(), 12u);
        std::string buf;
        int pos = 0;
        FMTREAL(buf, 10, 4, x, pos);
        EXPECT_EQ(pos, 10);
    }
}

}  // namespace
}  // namespace tolve

namespace tolve {
namespace {

// The notation choice as first written, with the decade from the library
// logarithm truncated toward zero, for every value.
int real_decimals_by_log10(double x, int n, int lowexp) {
    auto p10 = [](int e) {
        float p = 1.0f;
        for (int k = 0; k < (e < 0 ? -e : e); ++k) p *= 10.0f;
        return e < 0 ? 1.0f / p : p;
    };
    const double ax = std::fabs(x);
    if (std::isnan(x) || std::isinf(x)) return -1;
    if (x == 0.0 || ax < 1e-50) return n;
    if (!(ax > static_cast<double>(p10(lowexp - n)) && ax < static_cast<double>(p10(n)))) return -1;
    int k = static_cast<int>(std::log10(ax));
    if (k < 0) k -= 1;
    const int d = n - k;
    return d > n + 2 ? -1 : d;
}

TEST(Primitives, NotationChoiceMatchesTheLogarithmEverywhere) {
    // random values of every decade, and the powers of ten with their
    // neighbours up to 40 units in the last place away, where the
    // logarithm's rounding decides
    std::vector<double> xs;
    std::uint64_t s = 7;
    auto next = [&] {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return s >> 11;
    };
    for (int i = 0; i < 200000; ++i)
        xs.push_back((1.0 + 9.0 * static_cast<double>(next()) * 0x1p-53) * std::pow(10.0, static_cast<int>(next() % 41) - 20));
    for (int e = -35; e <= 35; ++e) {
        double lo = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr), hi = lo;
        xs.push_back(lo);
        for (int k = 0; k < 40; ++k) {
            lo = std::nextafter(lo, 0.0);
            hi = std::nextafter(hi, 1e300);
            xs.push_back(lo);
            xs.push_back(hi);
        }
        for (double r : {1e-9, 1e-10, 1.1e-9, 0.9e-9}) {
            xs.push_back(std::pow(10.0, e) * (1.0 + r));
            xs.push_back(std::pow(10.0, e) * (1.0 - r));
        }
    }
    int bad = 0;
    for (double x : xs)
        for (int n : {2, 4, 5, 8})
            for (int lowexp : {1, 3}) {
                const int got = real_decimals(x, n, lowexp), want = real_decimals_by_log10(x, n, lowexp);
                if (got != want && ++bad <= 5)
                    ADD_FAILURE() << std::hexfloat << x << " n " << n << " low " << lowexp << ": " << got
                                  << " instead of " << want;
            }
    EXPECT_EQ(bad, 0);
}

}  // namespace
}  // namespace tolve
