// The per-node result file (unit 14): the file the front end draws its
// result graphs from.  Every analysis and envelope puts its cap block and,
// for every pile group, the pile-top lines and a node block with all 29
// per-node quantities (those present) from the pile head to the tip, in
// internal units.
#pragma once

#include "frame/context.h"
#include "io/unit.h"
#include "report/report_state.h"

namespace tolve {

/// The 16-column general field of the node rows: 8 significant digits in
/// fixed notation and 4 blanks for magnitudes from 0.1 below 10^8 (and 0),
/// otherwise one digit before the point, 7 after and the exponent.
/// Writes 16 characters at out; returns 16.
int node_field(char* out, double x);

/// Presence flags of the 29 quantities of a node block (1 present).
void node_flags(int lsc, int kaxvar, int icomb, int idim, int flags[29]);

/// The node block of one pile group on unit u: the heading record (29 and
/// the presence flags) and one row per node position 4..last: 6 blanks,
/// the depth i·h, the present quantities; values below 1.0E-50 in
/// magnitude as 0.  `table` holds positions 1..207 by 29 quantities.
void PLOTHEAD(io::Unit& u, int last, int lsc, int kaxvar, int icomb, int idim, double h,
              const PileNodeTable& table);

/// The pile block of a pile group: its number, the global and local
/// pile-top lines (6 + 6 + stress in 3D, 3 + 3 + stress in 2D), the
/// effects title and the node block.
void node_pile_block(io::Unit& u, const PileOut& p, int kaxvar, int icomb, int idim);

/// The pile block of a pushover point: the same lines with the point's
/// openings (6 blanks before each title, the effects title without its
/// trailing blanks).
void node_point_block(io::Unit& u, const PileOut& p, int kaxvar, int icomb, int idim);

/// The cap block of an envelope: the "TABLE L" title, the loads and the
/// displacements at the origin (n values each, 18 columns, 8 digits).
void node_cap_block(io::Unit& u, const double* loads, const double* disp, int n);

/// The "TABLE M" line that opens the pile blocks of an analysis.
void node_table_m(io::Unit& u);

}  // namespace tolve
