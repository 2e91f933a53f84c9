#include "soil/pilearr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numeric.h"
#include "core/pile_rotation.h"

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
    const bool two_d = rc.inp.c.plane();
    auto width = [&](int g) { return so.DIAT(wk.GPROP(g), 1); };

    // Where a group's pile enters the soil, relative to its head: down its
    // axis to the ground line GGRND below the head (none above the head).
    auto entry = [&](int g, double& oy, double& oz) {
        const PileRotation q = two_d ? wk.plane_rotation(g) : wk.space_rotation(g);
        const Vec3 a = q.axis();
        const double depth = std::max(wk.GGRND(g), 0.0);
        oy = oz = 0.0;
        if (depth == 0.0) return true;
        if (!(std::fabs(a.x) > sp(1e-6f))) return false;  // a horizontal axis never gets there
        oy = depth * a.y / a.x;
        oz = depth * a.z / a.x;
        return std::isfinite(oy) && std::isfinite(oz);
    };
    auto& piles = so.arr_piles;
    piles.clear();
    so.arr_meet.clear();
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
    const bool avg = rc.inp.c.average_diameter();
    auto& sum = so.arr_sum;
    sum.assign(static_cast<std::size_t>(ngrp) + 1, 0.0);
    const int np = static_cast<int>(piles.size());
    // Two piles whose heads meet (a batter pair joined at one point of the
    // cap) are not one pile: their spacing is taken where they enter the
    // soil, which is what the soil between them sees.  Where they meet
    // there too, or the point is not known, the spacing cannot be known and
    // neither reduces the other.  Two rows of the plane model at one Y stand
    // on its one line whether their piles meet or alternate along the row:
    // their spacing is never known there, and neither row reduces the
    // other's piles.
    const double apart = sp(1e-5f);
    auto meet = [&](int i, int k, bool sep) {
        const int g1 = std::min(piles[i].g, piles[k].g), g2 = std::max(piles[i].g, piles[k].g);
        for (const auto& m : so.arr_meet)
            if (m.g1 == g1 && m.g2 == g2) return;
        so.arr_meet.push_back({g1, g2, sep});
    };
    auto factor = [&](int i, int k) {
        const double b = avg ? (piles[i].b + piles[k].b) / 2.0 : bref;
        double dy = (piles[i].y - piles[k].y) / b;
        double dz = (piles[i].z - piles[k].z) / b;
        if (two_d && piles[i].g != piles[k].g && std::fabs(dy) < apart) {
            meet(i, k, false);
            return 1.0;
        }
        if (std::fabs(dy) < apart && std::fabs(dz) < apart) {
            double iy = 0, iz = 0, ky = 0, kz = 0;
            const bool known = entry(piles[i].g, iy, iz) && entry(piles[k].g, ky, kz);
            dy = (piles[i].y + iy - piles[k].y - ky) / b;
            dz = (piles[i].z + iz - piles[k].z - kz) / b;
            const bool sep = known && !(std::fabs(dy) < apart && std::fabs(dz) < apart);
            meet(i, k, sep);
            if (!sep) return 1.0;
        }
        return along_y ? pair_factor(dy, dz, d) : pair_factor(dz, dy, d);
    };

    // A pile farther than 8 widths away has a factor of exactly 1, so only
    // the piles inside a square of 8 of the widest widths around a pile are
    // visited, in pile order as before: the product is the same to the last
    // bit, and the cost follows the piles' neighbours, not the square of
    // their number.
    // (the square is a little wider than 8 widths, so no rounding of the
    // window can drop a pile that the factors see)
    double bmax = 0.0;
    bool finite = true;
    for (const auto& p : piles) {
        bmax = std::max(bmax, p.b);
        finite = finite && std::isfinite(p.y) && std::isfinite(p.z);
    }
    const double reach = 8.0 * bmax * 1.000001;
    if (!(reach > 0.0) || !std::isfinite(reach) || !finite) {
        for (int i = 0; i < np; ++i) {
            double m = 1.0;
            for (int k = 0; k < np; ++k)
                if (k != i) m *= factor(i, k);
            sum[static_cast<std::size_t>(piles[i].g)] += m;
        }
    } else {
        auto& byz = so.arr_byz;
        auto& near = so.arr_near;
        byz.resize(piles.size());
        for (int i = 0; i < np; ++i) byz[static_cast<std::size_t>(i)] = i;
        std::sort(byz.begin(), byz.end(), [&](int a, int b) {
            return piles[a].z < piles[b].z || (piles[a].z == piles[b].z && a < b);
        });
        for (int i = 0; i < np; ++i) {
            const double zi = piles[i].z, yi = piles[i].y;
            auto lo = std::lower_bound(byz.begin(), byz.end(), zi - reach,
                                       [&](int k, double v) { return piles[k].z < v; });
            near.clear();
            for (auto it = lo; it != byz.end() && piles[*it].z <= zi + reach; ++it)
                if (*it != i && std::fabs(piles[*it].y - yi) <= reach) near.push_back(*it);
            std::sort(near.begin(), near.end());
            double m = 1.0;
            for (int k : near) m *= factor(i, k);
            sum[static_cast<std::size_t>(piles[i].g)] += m;
        }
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
