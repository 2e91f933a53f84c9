// The pile's local axes and its two bending directions.
//
// A pile in space bends in two directions: direction y in its local x-y
// plane (deflection along local y), direction z in its x-z plane
// (deflection along local z), x running down the pile.  With right-handed
// axes the slope dy/dx of direction y is the rotation about local z and
// the slope dz/dx of direction z the negated rotation about local y; the
// head moments of the two directions are carried back to moments about the
// local axes by the inverse of the same quarter turn about the pile's
// axis.  These two functions are that one transformation, one for each
// way: every place that passes between the cap's axes and a pile's
// bending directions goes through them.
#pragma once

namespace tolve {

/// Two values about the pile's local y and z axes (rotations or moments).
struct AboutAxes {
    double y = 0.0, z = 0.0;
};

/// The same two values as the bending directions have them: of direction y
/// (bending in the x-y plane) and of direction z (in the x-z plane).
struct OfDirections {
    double y = 0.0, z = 0.0;
};

/// Rotations (or moments) about the local axes as the directions' slopes
/// (or moments).
constexpr OfDirections to_directions(AboutAxes a) { return {a.z, -a.y}; }

/// The inverse: the directions' values as values about the local axes.
constexpr AboutAxes to_axes(OfDirections d) { return {-d.z, d.y}; }

}  // namespace tolve
