/*
 * Copies one pile group's results from the work arrays into a PileOut and writes the group's
 * scratch records from that copy. gather_pile has to run first for the group; pile_scratch_records
 * then takes the values from the struct and converts reactions and stress as it writes them.
 */
#include "report/pileout.h"

#include <algorithm>

#include "frame/noderows.h"
#include "frame/units_conv.h"
#include "report/nodextr.h"
#include "report/pilescr.h"

namespace tolve {

void gather_pile(const RunContext& rc, int idim, int extreme, int g, PileOut& p) {
    const WorkArrays& wk = rc.wk;
    const RArr2& P1 = extreme == 1 ? wk.PTMIN1 : extreme == 2 ? wk.PTMAX1 : wk.PTCUR1;
    const RArr2& P2 = extreme == 1 ? wk.PTMIN2 : extreme == 2 ? wk.PTMAX2 : wk.PTCUR2;
    const RArr3& ND = extreme == 1 ? wk.NDMIN : extreme == 2 ? wk.NDMAX : wk.NDCUR;
    p.group = g;
    const int t = wk.GPROP(g);
    const bool typed = t >= 1 && t <= MXPTYP1;
    // A type outside 1..MXPTYP1 gives n = -1, so last falls one row before the head and the copy
    // loop below takes no row.
    const int n = typed ? std::clamp(rc.soil.INCCNT(t), 0, kMaxRowIncs) : -1;
    p.last = tip_row(n);
    p.h = typed ? rc.pile.INCLEN(t) : 0.0;
    p.lsc = wk.GLSC(g);
    const int ns = idim == 2 ? 3 : 6;  // displacements, then as many reactions
    for (int i = 1; i <= 2 * ns + 1; ++i) p.glob[i - 1] = P1(g, i);
    for (int i = 1; i <= 2 * ns; ++i) p.loc[i - 1] = P2(g, i);
    p.loc[2 * ns] = P1(g, 2 * ns + 1);  // the stress of the global set serves both
    // Rows past last keep what an earlier group left, since p is reused; readers have to stop at
    // last.
    for (int k = kHeadRow; k <= p.last; ++k) std::copy_n(&ND(g, k, 1), NPQ, &p.table(k, 1));
}

void pile_scratch_records(RunContext& rc, io::Unit& u, const PileOut& p, int idim) {
    const int ns = idim == 2 ? 3 : 6;
    double r[7];
    pilescr_disp(u, p.group, p.glob, ns);
    // Entries ns..2 ns hold the ns reactions and then the stress: 3..6 in the plane model, 6..12
    // otherwise.
    for (int i = 0; i <= ns; ++i) r[i] = CVKIP(rc, p.glob[ns + i]);
    pilescr_react(u, p.group, r, ns + 1);
    pilescr_disp(u, p.group, p.loc, ns);
    for (int i = 0; i <= ns; ++i) r[i] = CVKIP(rc, p.loc[ns + i]);
    pilescr_react(u, p.group, r, ns + 1);
    NODEXTR(rc, p.group, p.last, p.h, p.table);
}

int user_curve_indicator(const RunContext& rc, int ngrp) {
    for (int g = 1; g <= ngrp; ++g)
        if (rc.wk.GLSC(g) <= 0) return -1;
    return 1;
}

}  // namespace tolve
