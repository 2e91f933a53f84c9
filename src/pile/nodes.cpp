#include "pile/nodes.h"

#include <algorithm>
#include <cmath>

#include "frame/noderows.h"
#include "pile/records.h"

namespace tolve {

namespace {

/// Nodes of the group's pile, kept within the node tables (1..201); one
/// node when the group names no pile type.
int node_count(const RunContext& rc, int g) {
    const int t = pile_type(rc, g);
    const int n = t >= 1 && t <= MXPTYP1 ? pile_incs(rc, t) : 0;
    return std::clamp(n, 0, MXNODE - 1) + 1;
}

}  // namespace

void PROFNODE(const RunContext& rc, int g, NodeTable which, double* v) {
    const WorkArrays& wk = rc.wk;
    const bool load = which == NodeTable::LoadY || which == NodeTable::LoadZ;
    const RArr2& Q = which == NodeTable::LoadY   ? wk.DLVALY
                     : which == NodeTable::LoadZ ? wk.DLVALZ
                     : which == NodeTable::MoveY ? wk.SMVALY
                                                 : wk.SMVALZ;
    const RArr2& D = load ? wk.DLDEP : wk.SMDEP;
    const int nrow = std::min(load ? wk.NDLNOD(g) : wk.NSMNOD(g), MXNODE);
    const int nn = node_count(rc, g);
    // the analysis's tables hold one row per node of the group's pile, row
    // m at node m's own distance (node_distance): each node takes its own
    // row, the tip too, whatever rounding its distance has
    if (nrow == nn) {
        for (int m = 1; m <= nn; ++m) v[m] = Q(g, m);
        return;
    }
    if (nrow < 1) {
        for (int m = 1; m <= nn; ++m) v[m] = 0.0;
        return;
    }
    // a table of other rows: read between its rows at each node's
    // distance below the head
    const double head = wk.GHEAD(g);
    int j = 2;
    for (int m = 1; m <= nn; ++m) {
        const double d = wk.NDIST(g, m) - head;
        if (d < D(g, 1) || d > D(g, nrow)) {
            v[m] = 0.0;
            continue;
        }
        if (nrow == 1) {  // a table of one row: only its own depth lies inside
            v[m] = Q(g, 1);
            continue;
        }
        while (j < nrow && d > D(g, j)) ++j;
        const double d0 = D(g, j - 1), d1 = D(g, j);
        if (std::fabs(d1 - d0) < 1e-5)
            v[m] = (Q(g, j) + Q(g, j - 1)) / 2.0;
        else
            v[m] = Q(g, j - 1) + (d - d0) * (Q(g, j) - Q(g, j - 1)) / (d1 - d0);
    }
}

void DLOADLOC(const RunContext& rc, PileRows& own, int g) {
    const InputData& in = rc.inp;
    const int np = std::min(in.NJ2PT, MXJ2);
    if (np <= 0) return;
    const WorkArrays& wk = rc.wk;
    for (int j = 1; j <= np; ++j) own.SMPRFD(j) = own.SMPRFY(j) = own.SMPRFZ(j) = 0.0;
    const bool plane = rc.inp.c.plane();
    const PileRotation r = plane ? wk.plane_rotation(g) : wk.space_rotation(g);
    for (int j = 1; j <= np; ++j) {
        own.SMPRFD(j) = in.J2DEP(j);
        const double my = in.J2MY(j), mz = in.J2MZ(j);
        if (plane) {
            own.SMPRFY(j) = my * r.sb;
        } else {
            const Across m = r.across(my, mz);
            own.SMPRFY(j) = m.y;
            own.SMPRFZ(j) = m.z;
        }
    }
}

void NODZERO(const RunContext& rc, int g, double* v) {
    const int nn = node_count(rc, g);
    for (int m = 1; m <= nn; ++m) v[m] = 0.0;
}

void PNODVAL(const RunContext& rc, int g, double* E) {
    const int nn = node_count(rc, g);
    for (int m = 1; m <= nn; ++m) E[m] = rc.wk.EQKNOD(g, m);
}

}  // namespace tolve
