// Numeric conventions of the engine.
//
// Tolerances and small constants are single-precision values used in double
// arithmetic: a step of 1e-7 is the single-precision 1e-7 widened to double
// (1.0000000116860974e-07), not the double 1e-7.  Every such constant goes
// through sp(), so the reader sees where the widening happens.
#pragma once

#include <cmath>

namespace tolve {

/// A single-precision literal widened to double, exactly as the single value.
constexpr double sp(float x) { return static_cast<double>(x); }

/// Fortran's SIGN(a, b): |a| with the sign of b (b = 0 counts as positive).
inline double fsign(double a, double b) { return std::signbit(b) ? -std::fabs(a) : std::fabs(a); }


/// Fortran's INT: the integer part, toward zero.  A value beyond the
/// integers, or a NaN, gives the least integer, as the processor's
/// conversion does, instead of the undefined conversion of the language.
inline int fint(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return -2147483647 - 1;
    return static_cast<int>(x);
}

}  // namespace tolve
