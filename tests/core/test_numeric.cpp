// The integer part of a real as Fortran's INT gives it, for every real:
// toward zero inside the integers, the least integer beyond them (as the
// processor's conversion gives it) instead of an undefined conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/numeric.h"

namespace tolve {
namespace {

TEST(Numeric, IntegerPartOfAnyReal) {
    constexpr int lo = std::numeric_limits<int>::min();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x;
        int want;
    } rows[] = {
        {0.0, 0},          {-0.0, 0},         {2.9, 2},
        {-2.9, -2},        {19.999, 19},      {1.0e-300, 0},
        {2147483647.0, 2147483647},           {2147483647.9, 2147483647},
        {-2147483648.0, lo},                  {-2147483648.9, lo},
        {2147483648.0, lo},                   {-2147483649.0, lo},
        {1.0e20, lo},      {-1.0e20, lo},     {inf, lo},
        {-inf, lo},        {std::nan(""), lo},
    };
    for (const auto& r : rows) EXPECT_EQ(fint(r.x), r.want) << r.x;
}

}  // namespace
}  // namespace tolve
