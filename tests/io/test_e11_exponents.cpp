// The iteration log of the plate model writes its values in E11.4.  Beyond
// an exponent of 99, the reference compiler's E11.4 drops the letter
// (0.7534+145), a form that reads as 0.7534 and a stray +145.  E11.4 here
// keeps the letter there, as E11.4E3 writes it, and is E11.4 to the byte
// everywhere else.  tests/io/data/e11_exponents.txt holds, per value, its
// bit pattern and the fields gfortran wrote in E11.4 and in E11.4E3
// (generator e11_exponents.f90 beside it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "io/format.h"

namespace {

TEST(IoLetteredExponent, E11FourAsTheReferenceWithTheLetterKept) {
    std::ifstream in(std::string(TOLVE_SOURCE_DIR) + "/tests/io/data/e11_exponents.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int three_digit = 0;
    while (std::getline(in, line)) {
        ASSERT_EQ(line.size(), 16u + 1 + 11 + 1 + 11) << line;
        const std::uint64_t bits = std::stoull(line.substr(0, 16), nullptr, 16);
        double x;
        std::memcpy(&x, &bits, sizeof x);
        const std::string e11 = line.substr(17, 11), e11e3 = line.substr(29, 11);
        char b[11];
        tolve::io::edit_e(b, 11, 4, x);
        const std::string got(b, 11);
        const bool lettered = e11.find('E') != std::string::npos;
        if (!lettered) ++three_digit;
        EXPECT_EQ(got, lettered ? e11 : e11e3) << line;
        // and the field reads back as the value to its four digits (the
        // largest double rounds up beyond the range)
        char* end = nullptr;
        const double back = std::strtod(got.c_str(), &end);
        EXPECT_EQ(end, got.c_str() + got.size()) << got;
        if (std::fabs(x) < 1e308) {
            EXPECT_LE(std::fabs(back - x), 5e-4 * std::fabs(x)) << got << " " << x;
        }
    }
    EXPECT_GT(three_digit, 0);
}

}  // namespace
