/*
 * Reduces the plastic marks along each pile of a pushover point to separate hinges, then prints
 * one line per hinge. HINGECNT or HINGECNTY must run first for a pile: they leave the thinned
 * marks and the number of runs in the shared work arrays, and hinge_lines reads both back to turn
 * positions into depths.
 */
#include "report/hinge.h"

#include <algorithm>

#include "frame/noderows.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"

namespace tolve {

namespace {

void count_hinges(RArr2& marks, IArr1& counts, int q, int ip, int& count, int nn,
                  const PileNodeTable& table) {
    if (ip < 1 || ip > MXGRP1) return;
    // A zero count is enough here: hinge_lines skips the pile and does not look at marks an
    // earlier call left in its row.
    if (nn < kHeadRow) {
        counts(ip) = 0;
        return;
    }
    nn = std::min(nn, MXNPOS);
    bool any = false;
    for (int k = kHeadRow; k <= nn; ++k) {
        marks(ip, k) = table(k, q);
        any = any || marks(ip, k) > 0.0;
    }
    if (!any) {
        counts(ip) = 0;
        return;
    }
    count += 1;
    int c = 0, lastk = 0;
    if (marks(ip, kHeadRow) > 0.0) {
        c = 1;
        lastk = kHeadRow;
    }
    for (int k = kHeadRow + 1; k <= nn; ++k) {
        if (!(marks(ip, k) > 0.0)) continue;
        // lastk moves on even when a mark is cleared, so a whole run shrinks to its first
        // position: marks at 5, 6, 7 and 10 leave 5 and 10 and a count of 2.
        if (lastk == k - 1)
            marks(ip, k) = 0.0;
        else
            c += 1;
        lastk = k;
    }
    counts(ip) = c;
}

}  // namespace

void HINGECNT(RunContext& rc, int ip, int& count, int nn, const PileNodeTable& table) {
    count_hinges(rc.wk.HINGZ, rc.wk.NHINGZ, 28, ip, count, nn, table);
}

void HINGECNTY(RunContext& rc, int ip, int& count, int nn, const PileNodeTable& table) {
    count_hinges(rc.wk.HINGY, rc.wk.NHINGY, 29, ip, count, nn, table);
}

void hinge_line(RunContext& rc, int p, std::string_view dir, double depth) {
    const bool both = rc.ctl.cc.KPRINT == PrintLevel::AlongPiles;
    for (int unit : {kSummary, kResults}) {
        // The summary unit comes first in the list, so leaving the loop here drops the results
        // file alone.
        if (unit == kResults && !both) break;
        io::Unit& u = rc.units[unit];
        WRBLANK(u, 5);
        WRINT(u, 6, p);
        WRBLANK(u, 5);
        char text[5] = {' ', ' ', ' ', ' ', ' '};
        std::copy_n(dir.data(), std::min<std::size_t>(dir.size(), 5), text);
        u.put(std::string_view(text, 5));
        WRBLANK(u, 5);
        WRREAL(u, 13, 4, CVFT(rc, depth));
        WREOL(u);
    }
}

void hinge_lines(RunContext& rc, int dir) {
    const WorkArrays& wk = rc.wk;
    const RArr2& marks = dir == 2 ? wk.HINGY : wk.HINGZ;
    const IArr1& counts = dir == 2 ? wk.NHINGY : wk.NHINGZ;
    const std::string_view text =
        rc.inp.c.plane() ? "     " : (dir == 2 ? "Y-DIR" : "Z-DIR");
    const int ngrp = rc.inp.groups();
    for (int p = 1; p <= ngrp; ++p) {
        if (counts(p) <= 0) continue;
        const int t = wk.GPROP(p);
        if (t < 1 || t > MXPTYP1) continue;
        const int last = tip_row(std::clamp(rc.soil.INCCNT(t), 0, kMaxRowIncs));
        const double h = rc.pile.INCLEN(t);
        // With increment h a mark at position 9 is printed at depth 5h.
        for (int i = kHeadRow; i <= last; ++i)
            if (marks(p, i) > 0.0) hinge_line(rc, p, text, row_incs(i) * h);
    }
}

void DIRHEAD(RunContext& rc) { hinge_lines(rc, 1); }

}  // namespace tolve
