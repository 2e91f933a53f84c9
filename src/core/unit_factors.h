// Exact factors between the two unit systems, from the two definitions the
// systems share: the inch is 0.0254 m and the pound-force 4.4482216152605 N.
//
// A rule written for one unit system keeps its value there and takes the
// other system's value through one of these factors, so that a model and its
// twin in the other units cross every limit at the same physical value.
#pragma once

namespace tolve {

inline constexpr double kMetrePerInch = 0.0254;
inline constexpr double kKnPerLb = 4.4482216152605e-3;

/// kN/m3 in one lb/in3 (271.447...).
inline constexpr double kKnM3PerLbIn3 = kKnPerLb / (kMetrePerInch * kMetrePerInch * kMetrePerInch);
/// kPa in one psi (6.89476...).
inline constexpr double kKpaPerPsi = kKnPerLb / (kMetrePerInch * kMetrePerInch);
/// lb/in in one kN/m (5.71015...).
inline constexpr double kLbInPerKnM = kMetrePerInch / kKnPerLb;
/// lb/ft2 in one kPa (20.8854...).
inline constexpr double kPsfPerKpa = 144.0 / kKpaPerPsi;

}  // namespace tolve
