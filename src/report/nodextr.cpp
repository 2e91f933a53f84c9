/*
 * Reduces a pile's node table to the smallest and largest value of each quantity with its depth,
 * and keeps the result twice: as records on the scratch unit and as whole numbers in NDEXT. A
 * summary can take pile_extreme_keys to settle ties between records and pile_carries to leave out
 * what a pile lacks, so NODEXTR must have run for the group first.
 */
#include "report/nodextr.h"

#include <algorithm>

#include "frame/noderows.h"
#include "frame/units_conv.h"
#include "report/pilescr.h"

namespace tolve {

void node_extremes(int last, double h, const PileNodeTable& table, double vmin[29],
                   double vmax[29], double dmin[29], double dmax[29]) {
    for (int j = 0; j < 29; ++j) vmin[j] = vmax[j] = dmin[j] = dmax[j] = 0.0;
    if (last < kHeadRow) return;
    last = std::min(last, MXNPOS);
    for (int j = 1; j <= 29; ++j) vmin[j - 1] = vmax[j - 1] = table(kHeadRow, j);
    for (int i = 1; i <= row_incs(last); ++i) {
        const double d = i * h;
        const double* row = &table(incs_row(i), 1);
        for (int j = 0; j < 29; ++j) {
            const double v = row[j];
            // Strict tests keep the shallowest place: values 2, 5, 5, 1 at increment 10 give the
            // maximum 5 at 10 and the minimum 1 at 30.
            if (v < vmin[j]) {
                vmin[j] = v;
                dmin[j] = d;
            }
            if (v > vmax[j]) {
                vmax[j] = v;
                dmax[j] = d;
            }
        }
    }
}

void NODEXTR(RunContext& rc, int p, int last, double h, const PileNodeTable& table) {
    double vmin[29], vmax[29], dmin[29], dmax[29];
    node_extremes(last, h, table, vmin, vmax, dmin, dmax);
    for (int j = 9; j <= 23; ++j) {
        vmin[j - 1] = CVKIP(rc, vmin[j - 1]);
        vmax[j - 1] = CVKIP(rc, vmax[j - 1]);
    }
    for (int j = 0; j < 29; ++j) {
        dmin[j] = CVFT(rc, dmin[j]);
        dmax[j] = CVFT(rc, dmax[j]);
    }
    // Stored after the conversion, so that the keys have the units of the records.
    if (p >= 1 && p <= MXGRP1)
        for (int j = 1; j <= 29; ++j) {
            rc.wk.NDEXT(p, 1, j) = vmin[j - 1];
            rc.wk.NDEXT(p, 2, j) = vmax[j - 1];
        }
    const std::string label = rc.inp.c.depth_unit();
    io::Unit& u = rc.units[kPileScratch];
    pilescr_extremes(u, p, vmin, dmin, label);
    pilescr_extremes(u, p, vmax, dmax, label);
}

void pile_carries(const RunContext& rc, int g, bool carried[29]) {
    for (int j = 0; j < 29; ++j) carried[j] = true;
    if (g < 1 || g > MXGRP1 || rc.wk.GLSC(g) <= 0) return;
    for (int j : {1, 5, 6, 7, 8}) carried[j - 1] = false;
}

const double* pile_extreme_keys(const RunContext& rc, int g, int side) {
    if (g < 1 || g > MXGRP1) return nullptr;
    // This points into the live work array: the next NODEXTR for the group changes the numbers
    // behind it.
    return &rc.wk.NDEXT(g, side, 1);
}

void NODEXTR(RunContext& rc, int p, int last, int /*idim*/, double h, const PileNodeTable& table) {
    NODEXTR(rc, p, last, h, table);
}

}  // namespace tolve
