// Small element and mesh builders of the plate model tests.
#pragma once

#include <utility>

#include "platecap/element.h"

namespace tolve::platetest {

/// Natural coordinates of node j (1..9) of an element.
inline std::pair<double, double> natural(int j) {
    static constexpr double XI[9] = {-1, 1, 1, -1, 0, 1, 0, -1, 0};
    static constexpr double ET[9] = {-1, -1, 1, 1, -1, 0, 1, 0, 0};
    return {XI[j - 1], ET[j - 1]};
}

/// Square element with corners at (+-h, +-h), n nodes.
inline void square_element(PlateElemWork& w, int n, double h) {
    for (int k = 1; k <= n; ++k) {
        w.ELXY(1, k) = h * natural(k).first;
        w.ELXY(2, k) = h * natural(k).second;
    }
}

/// A distorted element: a general quadrilateral whose mid-side and centre
/// nodes are moved off their straight-side positions (curved sides).
inline void distorted_element(PlateElemWork& w, int n) {
    static constexpr double X[9] = {0.1, 2.2, 2.5, -0.2, 1.2, 2.45, 1.1, -0.1, 1.2};
    static constexpr double Y[9] = {0.0, 0.3, 2.1, 1.8, 0.05, 1.2, 2.0, 0.85, 1.0};
    for (int k = 1; k <= n; ++k) {
        w.ELXY(1, k) = X[k - 1];
        w.ELXY(2, k) = Y[k - 1];
    }
}

}  // namespace tolve::platetest
