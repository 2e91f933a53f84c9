// No field of the number editing reads as another value.  Over values of
// every part of the double range (three-digit exponents both ways, the
// rounding from 99 up to 100, subnormals, the largest double) and every
// width, count of digits and scale factor, each field that Fw.d, Ew.d,
// Ew.dEe, Dw.d, ESw.d (1PEw.d) and Gw.d (Gw.dEe) write is either all
// asterisks or, its blanks trimmed, one number as a whole that reads back
// as the value to half a unit of the last digit it shows.  A letterless
// exponent (0.7534+145, which reads as 0.7534 and a stray +145) fails it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "io/format.h"

namespace {

// "" when the field reads back as x, else why not.
std::string reads_back(std::string s, double x) {
    if (s.find_first_not_of('*') == std::string::npos) return "";
    const std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    if (a == std::string::npos) return "a blank field";
    s = s.substr(a, b - a + 1);
    std::size_t letter = s.find_first_of("ED");
    if (letter != std::string::npos) s[letter] = 'E';
    errno = 0;
    char* end = nullptr;
    const long double back = std::strtold(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return "not one number";
    if (errno == ERANGE && back != 0.0L) return "out of range";
    // half a unit of the last digit shown
    const std::string mant = s.substr(0, letter == std::string::npos ? s.size() : letter);
    const std::size_t point = mant.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mant.size() - point - 1);
    const int expo = letter == std::string::npos ? 0 : std::atoi(s.c_str() + letter + 1);
    const long double half = 0.5L * std::pow(10.0L, static_cast<long double>(expo - decimals));
    if (std::fabs(back - static_cast<long double>(x)) > half * (1.0L + 1e-12L)) return "another value";
    if (std::signbit(static_cast<double>(back)) != std::signbit(x) && back != 0.0L) return "another sign";
    return "";
}

std::vector<double> values() {
    std::vector<double> v;
    for (int e : {-323, -320, -310, -308, -300, -276, -219, -218, -120, -101, -100, -99, -98, 98, 99, 100,
                  101, 117, 145, 200, 282, 300, 307, 308})
        for (double m : {1.0, 1.13, 7.2, 9.717022, 9.99996, 9.9999999999})
            for (double s : {1.0, -1.0}) {
                const double x = s * std::strtod((std::to_string(m) + "e" + std::to_string(e)).c_str(), nullptr);
                if (std::isfinite(x) && x != 0.0) v.push_back(x);
            }
    for (double x : {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                     std::numeric_limits<double>::min(), 0.0, -0.0, 1.0, -0.05, 12345.678})
        v.insert(v.end(), {x, -x});
    return v;
}

TEST(IoNoLetterlessField, EveryFieldOfEveryKernelReadsBackOrIsAsterisks) {
    char b[64];
    int checked = 0, numbers = 0;
    auto check = [&](int w, const char* what, int d, int k, int e, double x) {
        const std::string f(b, static_cast<std::size_t>(w));
        const std::string why = reads_back(f, x);
        ++checked;
        if (f[0] != '*') ++numbers;
        if (!why.empty())
            ADD_FAILURE() << what << w << "." << d << " k=" << k << " e=" << e << " of " << x << ": \"" << f
                          << "\" " << why;
        return why.empty();
    };
    for (double x : values())
        for (int w = 1; w <= 24; ++w)
            for (int d = 0; d <= 12 && d < w; ++d) {
                tolve::io::edit_f(b, w, d, x);
                if (!check(w, "F", d, 0, 0, x)) return;
                for (int k = -1; k <= 2; ++k) {
                    if (k <= -d || k > d + 1) continue;  // no digit shown: asterisks
                    for (int e = 0; e <= 3; ++e) {
                        tolve::io::edit_e(b, w, d, x, k, e, 'E');
                        if (!check(w, "E", d, k, e, x)) return;
                        tolve::io::edit_g(b, w, d, x, k, e);
                        if (!check(w, "G", d, k, e, x)) return;
                    }
                    tolve::io::edit_e(b, w, d, x, k, 0, 'D');
                    if (!check(w, "D", d, k, 0, x)) return;
                }
            }
    EXPECT_GT(numbers, checked / 4);  // most fields hold their value
}

}  // namespace
