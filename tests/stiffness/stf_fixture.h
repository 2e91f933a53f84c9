// A run context holding piles for the equivalent-stiffness computations:
// uniform or linearly varying rigidity, node springs as the read-back of
// the equivalent stiffness file leaves them (times their tributary lengths).
#pragma once

#include <cmath>
#include <functional>
#include <memory>

#include "control/ctl_fixture.h"

namespace tolve::test {

struct StfPiles {
    CtlCase c;
    RunContext& rc = c.ctx();
    explicit StfPiles(int idim) : c(idim) {}

    /// Pile type t of length len in n increments, EIz from eiz_top (head) to
    /// eiz_bot (tip) and EIy = eiy_ratio x EIz.
    void type(int t, double len, int n, double eiz_top, double eiz_bot, double eiy_ratio = 1.0) {
        pile_type_uniform(rc.soil, t, len, n, 1.0, eiz_top, eiy_ratio * eiz_top);
        rc.soil.EIZB(t, 1) = eiz_bot;
        rc.soil.EIYB(t, 1) = eiy_ratio * eiz_bot;
        rc.pile.INCLEN(t) = len / n;
    }
    /// Vertical pile group g of type t, head at (x, y, z), head codes and
    /// springs, with node springs spring(depth) per length.
    void pile(int g, int t, double x, double y, double z, int conn, double sz, int cony,
              double sy, const std::function<double(double)>& spring, double eqkax = 1.0e5,
              double eqktor = 2.0e4, double p1 = 0.0) {
        WorkArrays& wk = rc.wk;
        pile_group(wk, g, t, x, 0.0, conn, sz, cony, sy);
        wk.GYCOR(g) = wk.GYCW(g) = y;
        wk.GZCOR(g) = z;
        wk.GBATR(g) = 0.0;
        wk.GALPHA(g) = wk.GTHETA(g) = 0.0;
        const int n = rc.soil.INCCNT(t);
        const double h = rc.pile.INCLEN(t);
        for (int k = 1; k <= n + 1; ++k) {
            wk.NDEPTH(g, k) = wk.NDIST(g, k) = x + (k - 1) * h;
            const double trib = (k == 1 || k == n + 1) ? 0.5 * h : h;
            wk.EQKNOD(g, k) = spring((k - 1) * h) * trib;
        }
        wk.EQKAX(g) = eqkax;
        wk.EQKTOR(g) = eqktor;
        wk.EQKP1(g) = p1;
        rc.inp.NGRP = std::max(rc.inp.NGRP, g);
    }
};

}  // namespace tolve::test
