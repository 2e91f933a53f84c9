#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/primitives.h"
#include "io/unit.h"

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
    };
    for (const auto& c : cases) {
        io::Unit u;
        u.open_memory();
        WRREAL(u, c.w, c.n, c.x);
        EXPECT_EQ(std::string(u.memory_bytes()), c.expect) << "x=" << c.x << " n=" << c.n;
    }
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
