// Result tables and envelopes.
#pragma once

#include "core/array.h"
#include "frame/extents.h"

namespace tolve {

/// The per-node results of one pile group gathered for its output region:
/// node positions 1..207 (head at kHeadRow, frame/noderows.h) by the 29
/// quantities.
using PileNodeTable = Fixed<double, MXNPOS, NPQ>;

/// One pile group's output data, gathered on the calling thread before its
/// region and only read by the region's two sections.
struct PileOut {
    int group = 0;
    int last = 0;        // last node position, tip_row(n)
    int lsc = 0;         // user axial load-settlement curve (0: generated)
    double h = 0.0;      // increment length
    double glob[13] = {};  // pile-top set in global axes (2D: 7 values)
    double loc[13] = {};   // pile-top set in pile axes, the global stress last
    PileNodeTable table;
};

struct ReportState {
    PileOut pile;  // reused group after group: the writers allocate nothing
};

}  // namespace tolve
