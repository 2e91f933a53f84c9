// The rotation of one pile: from the cap's axes (X vertical, down the
// piles; Y, Z horizontal) into the pile's own axes (x along the pile, y
// and z across it).
//
// In space a pile is placed by three angles: beta, the inclination of its
// axis from the horizontal Y-Z plane (pi/2 for a vertical pile); alpha, the
// plan direction of that inclination, measured in the Y-Z plane from Y
// towards Z; theta, the turn of its cross-section axes about its own axis.
// In the plane a pile is battered by one angle from the vertical towards
// +Y: the rotation in space with beta = pi/2 - batter and alpha = theta = 0.
//
// The value takes the sines and cosines of its angles once; every place
// that turns a vector, a load table or a record between the two sets of
// axes reads them from here.  A plane pile also carries the sine and cosine
// of the batter itself: the same numbers as cb and sb up to the last bit,
// which the plane cap's solvers and its stiffness turn by.  The matrix and
// the factored turns below are the same rotation written as products in
// different orders: each caller keeps the order its results were always
// computed in.
#pragma once

#include <cmath>
#include <numbers>

namespace tolve {

/// Three components in one set of axes (X, Y, Z or x, y, z).
struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

/// The two components across a pile (along its y and z axes).
struct Across {
    double y = 0.0, z = 0.0;
};

struct PileRotation {
    // sines and cosines of alpha, beta and theta
    double sa = 0.0, ca = 1.0, sb = 1.0, cb = 0.0, st = 0.0, ct = 1.0;
    // sine and cosine of the batter (plane model; 0 and 1 in space)
    double s_batter = 0.0, c_batter = 1.0;

    /// A pile in space by its three angles (radians).
    static PileRotation space(double alpha, double beta, double theta) {
        PileRotation r;
        r.sa = std::sin(alpha), r.ca = std::cos(alpha);
        r.sb = std::sin(beta), r.cb = std::cos(beta);
        r.st = std::sin(theta), r.ct = std::cos(theta);
        return r;
    }

    /// A pile in the plane battered by `batter` (radians) from the
    /// vertical: its axis is (sb, cb) in X and Y.  The plot records take
    /// beta with their own (single-precision) half pi.
    static PileRotation plane(double batter, double half_pi = std::numbers::pi / 2.0) {
        PileRotation r;
        const double b = half_pi - batter;
        r.sb = std::sin(b), r.cb = std::cos(b);
        r.s_batter = std::sin(batter), r.c_batter = std::cos(batter);
        return r;
    }

    /// Q, row i being pile axis i in global components, so that Q turns a
    /// vector from global into pile axes and its transpose back.
    void matrix(double (&q)[3][3]) const {
        q[0][0] = sb;
        q[0][1] = ca * cb;
        q[0][2] = sa * cb;
        q[1][0] = -cb * ct;
        q[1][1] = ca * sb * ct - sa * st;
        q[1][2] = sa * sb * ct + ca * st;
        q[2][0] = cb * st;
        q[2][1] = -(ca * sb * st + sa * ct);
        q[2][2] = ca * ct - sa * sb * st;
    }

    /// The pile's axis in global components (row 1 of Q).
    Vec3 axis() const { return {sb, cb * ca, cb * sa}; }

    /// A vector in pile axes in global axes: the turn theta about the pile's
    /// axis, then beta, then alpha about X.
    Vec3 to_global(Vec3 l) const {
        const double a1 = l.y * ct - l.z * st;
        const double a2 = l.y * st + l.z * ct;
        const double b1 = l.x * cb + a1 * sb;
        return {l.x * sb - a1 * cb, b1 * ca - a2 * sa, b1 * sa + a2 * ca};
    }

    /// The components across the pile of a horizontal global vector (0, Y,
    /// Z): the turns of to_global undone in the reverse order.
    Across across(double Y, double Z) const {
        const double u = sb * (Y * ca + Z * sa);
        const double v = Z * ca - Y * sa;
        return {u * ct + v * st, v * ct - u * st};
    }
};

}  // namespace tolve
