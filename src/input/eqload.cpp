/*
 * Sums the concentrated loads of one load case, or of the factored cases of one combination, into
 * force and moment slots at the origin. Both entry points zero the output before they check the
 * number, so an early return leaves zeros, and both then add through one shared summing routine.
 */
#include "input/eqload.h"

#include <algorithm>

namespace tolve {

namespace {

/// The unscaled resultant of the concentrated loads of case lc, added to r.
void resultant(const InputData& inp, int lc, double f, Fixed<double, 6>& r) {
    const int n = std::min(inp.NCLOAD(lc), MXCLD);
    const bool two_d = inp.c.plane();
    double s[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int i = 1; i <= n; ++i) {
        const double fx = inp.CLOAD(lc, i, kLoadFX), fy = inp.CLOAD(lc, i, kLoadFY);
        const double mz = inp.CLOAD(lc, i, kLoadMZ);
        const double x = inp.CLOAD(lc, i, kLoadX), y = inp.CLOAD(lc, i, kLoadY);
        s[1] += fx;
        s[2] += fy;
        // Moment about Z of a force at (x, y): FX = 5 and FY = 10 at x = 2, y = 3 add 2 x 10 - 3 x
        // 5 = 5.
        s[6] += mz + x * fy - y * fx;
        if (!two_d) {
            const double fz = inp.CLOAD(lc, i, kLoadFZ), my = inp.CLOAD(lc, i, kLoadMY);
            const double mx = inp.CLOAD(lc, i, kLoadMX);
            const double z = inp.CLOAD(lc, i, kLoadZ);
            s[3] += fz;
            s[4] += mx + y * fz - z * fy;
            s[5] += my + z * fx - x * fz;
        }
    }
    // Adds to r instead of assigning, so a combination can accumulate its cases; the caller must
    // zero r first.
    for (int k = 1; k <= 6; ++k) r(k) += f * s[k];
}

bool is_case(const InputData& inp, int lc) { return lc >= 1 && lc <= std::min(inp.NLC, MXLC); }

}  // namespace

void EQLOADLC(const InputData& inp, int lc, Fixed<double, 6>& load) {
    load.fill(0.0);
    if (!is_case(inp, lc) || inp.has_point(lc)) return;
    resultant(inp, lc, inp.LCSCALE(lc), load);
}

void EQLOADCB(const InputData& inp, int cb, Fixed<double, 6>& load) {
    load.fill(0.0);
    if (cb < 1 || cb > std::min(inp.NCOMB, MXCB)) return;
    const int n = std::min(inp.NCBLC(cb), MXCBLC);
    for (int i = 1; i <= n; ++i) {
        const int g = inp.CBLC(cb, i);
        if (!is_case(inp, g) || inp.has_point(g)) continue;
        resultant(inp, g, inp.CBFAC(cb, i) * inp.LCSCALE(g), load);
    }
}

}  // namespace tolve
