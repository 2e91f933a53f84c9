#include "soil/pilearr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numeric.h"

namespace tolve {
namespace {

/// Factor of pile i due to pile k: u along the movement, w across it (both
/// in widths), d the direction of movement.
double pair_factor(double u, double w, double d) {
    const double au = std::fabs(u), aw = std::fabs(w);
    if (au < sp(1e-5f)) {
        if (aw > 5.0) return 1.0;
        return std::min(1.0, sp(0.64f) * std::pow(aw, sp(0.34f)));
    }
    if (aw < sp(1e-6f)) {
        if (au > 8.0) return 1.0;
        if (u * d > 0.0) return std::min(1.0, sp(0.70f) * std::pow(au, sp(0.26f)));
        return std::min(1.0, sp(0.48f) * std::pow(au, sp(0.38f)));
    }
    const double rho = std::sqrt(u * u + w * w);
    if (rho > 8.0) return 1.0;
    const double th = std::atan(aw / au);
    const double fs = std::min(1.0, sp(0.64f) * std::pow(rho, sp(0.34f)));
    const double fl = u * d >= 0.0 ? std::min(1.0, sp(0.70f) * std::pow(rho, sp(0.26f)))
                                   : std::min(1.0, sp(0.48f) * std::pow(rho, sp(0.38f)));
    const double a = fs * std::sin(th), c = fl * std::cos(th);
    return std::min(1.0, std::sqrt(a * a + c * c));
}

void arrange(RunContext& rc, double d, bool along_y) {
    auto& wk = rc.wk;
    SoilState& so = rc.soil;
    const int ngrp = rc.inp.NGRP;
    if (ngrp < 1) return;
    const bool two_d = rc.inp.c.IDIM != 3;
    auto width = [&](int g) { return so.DIAT(wk.GPROP(g), 1); };

    auto& piles = so.arr_piles;
    piles.clear();
    for (int g = 1; g <= ngrp; ++g) {
        const double b = width(g);
        if (!two_d) {
            piles.push_back({g, wk.GYCOR(g), wk.GZCOR(g), b});
            continue;
        }
        const int n = static_cast<int>(wk.GNPIL(g));
        const double s = wk.GSPAC(g);
        for (int k = 1; k <= n; ++k) {
            // odd n: 0, +s, -s, +2s, ...; even n: +s/2, -s/2, +3s/2, ...
            float half;
            if (n % 2 == 1)
                half = static_cast<float>(k / 2);
            else
                half = static_cast<float>((k + 1) / 2) - 0.5f;
            const double sign = n % 2 == 1 ? (k % 2 == 0 ? 1.0 : -1.0) : (k % 2 == 1 ? 1.0 : -1.0);
            piles.push_back({g, wk.GYCOR(g), sign * static_cast<double>(half) * s, b});
        }
    }

    const double bref = width(1);
    const bool avg = rc.inp.c.KAVGDIA == 1;
    auto& sum = so.arr_sum;
    sum.assign(static_cast<std::size_t>(ngrp) + 1, 0.0);
    for (std::size_t i = 0; i < piles.size(); ++i) {
        double m = 1.0;
        for (std::size_t k = 0; k < piles.size(); ++k) {
            if (k == i) continue;
            const double b = avg ? (piles[i].b + piles[k].b) / 2.0 : bref;
            const double dy = (piles[i].y - piles[k].y) / b;
            const double dz = (piles[i].z - piles[k].z) / b;
            m *= along_y ? pair_factor(dy, dz, d) : pair_factor(dz, dy, d);
        }
        sum[static_cast<std::size_t>(piles[i].g)] += m;
    }
    for (int g = 1; g <= ngrp; ++g) {
        const int n = two_d ? static_cast<int>(wk.GNPIL(g)) : 1;
        const double mean = n >= 1 ? sum[static_cast<std::size_t>(g)] / n : 1.0;
        if (along_y) {
            wk.PFAC(g) = mean;
            wk.YFAC(g) = 1.0;
        } else {
            wk.PFACZ(g) = mean;
            wk.YFACZ(g) = 1.0;
        }
        wk.GYCW(g) = wk.GYCOR(g);
    }
}

}  // namespace

void PILEARR1(RunContext& rc, double d) { arrange(rc, d, true); }
void PILEARR2(RunContext& rc, double d) { arrange(rc, d, false); }

}  // namespace tolve
