/*
 * Keeps running minima and maxima per column while a caller feeds the rows of a table one at a
 * time, with the row number where each occurs. The arrays belong to the caller and hold the state
 * between calls, so row 1 has to come first: it initialises them. MINMAXP adds a depth to each
 * extreme; MINMAXC can also pass over values a row lacks and compare by separate keys.
 */
#include "report/minmax.h"

#include <algorithm>
#include <cmath>

namespace tolve {

void MINMAXN(int i, int count, const double* values, double* vmin, double* vmax, int* pmin,
             int* pmax) {
    if (count < 1) return;
    // Row 1 goes on into the loop below, where it equals its own extremes and changes nothing.
    if (i == 1)
        for (int j = 0; j < count; ++j) {
            vmin[j] = vmax[j] = values[j];
            pmin[j] = pmax[j] = 1;
        }
    for (int j = 0; j < count; ++j) {
        if (values[j] > vmax[j]) {
            vmax[j] = values[j];
            pmax[j] = i;
        }
        if (values[j] < vmin[j]) {
            vmin[j] = values[j];
            pmin[j] = i;
        }
    }
}

void MINMAXP(int i, int n, int* pmin, int* pmax, const double* values, double* vmin,
             double* vmax, const double* loc, double* lmin, double* lmax) {
    if (n < 1) return;
    if (i == 1) {
        for (int j = 0; j < n; ++j) {
            pmin[j] = pmax[j] = 1;
            vmin[j] = vmax[j] = values[j];
            lmin[j] = lmax[j] = loc[j];
        }
        return;
    }
    for (int j = 0; j < n; ++j) {
        if (values[j] < vmin[j]) {
            vmin[j] = values[j];
            pmin[j] = i;
            lmin[j] = loc[j];
        }
        if (values[j] > vmax[j]) {
            vmax[j] = values[j];
            pmax[j] = i;
            lmax[j] = loc[j];
        }
    }
}

void MINMAXC(int i, int count, const double* values, const double* keys, const bool* carried,
             const double* loc, CarriedExtremes& c, double* vmin, double* vmax, int* pmin,
             int* pmax, double* lmin, double* lmax) {
    // Row 1 must be passed even if it carries nothing, since it clears seen; old keys can stay,
    // because first is tested before they are read.
    if (i == 1)
        for (int j = 0; j < count; ++j) {
            vmin[j] = vmax[j] = 0.0;
            pmin[j] = pmax[j] = 1;
            if (loc != nullptr) lmin[j] = lmax[j] = 0.0;
            c.seen[j] = false;
        }
    for (int j = 0; j < count; ++j) {
        if (!carried[j]) continue;
        const double k = keys != nullptr ? keys[j] : values[j];
        const bool first = !c.seen[j];
        c.seen[j] = true;
        // values that agree to nine digits are one value (twin piles of a
        // symmetric group differ in their last digits by the rounding of
        // their sums alone): the earlier pile keeps the place
        auto beyond = [k](double a) { return std::fabs(k - a) > 1e-9 * std::max(std::fabs(k), std::fabs(a)); };
        if (first || (k < c.kmin[j] && beyond(c.kmin[j]))) {
            c.kmin[j] = k;
            vmin[j] = values[j];
            pmin[j] = i;
            if (loc != nullptr) lmin[j] = loc[j];
        }
        // The margin scales with the larger key: after 100, a key of 100.00000001 is off by 1E-8,
        // inside the margin of 1E-7, and changes nothing, while 100.000001 becomes the new
        // maximum.
        if (first || (k > c.kmax[j] && beyond(c.kmax[j]))) {
            c.kmax[j] = k;
            vmax[j] = values[j];
            pmax[j] = i;
            if (loc != nullptr) lmax[j] = loc[j];
        }
    }
}

}  // namespace tolve
