// Per-node quantity selection and the headings and node lines of the
// effects tables.
//
// OUTSEL turns a print selection into the 29 selection flags that every
// per-node report table reads (quantity j shown when its flag is above 0);
// COLHEAD writes the column headings of the selected quantities; NODEOUT
// writes the node lines of one pile to the output results file.  The
// per-node result file has presence rules of its own (nodefile.h).
#pragma once

#include "core/array.h"
#include "frame/context.h"
#include "report/report_state.h"

namespace tolve {

/// The 29 selection flags, flag j for per-node quantity j.
using SelFlags = Fixed<int, 29>;

/// mode 0 the tables of one analysis (the print selection of the current
/// load case, or of the current combination), otherwise of an envelope
/// (the envelope selection of the phase).  lsc: a pile group's user axial
/// curve number, or for a summary 1 (every group has one) / -1.
void OUTSEL(const RunContext& rc, int mode, int lsc, int kaxvar, int idim, SelFlags& sel);

/// The axial-variation word of the tables of kind (0 one analysis, 1 or 2
/// an envelope): the analysis's own switch, or for an envelope 1 when any
/// analysis of its series computed the axial variation (the envelope holds
/// the axial quantities over those analyses alone).
int shown_axial(const RunContext& rc, int kind);

/// Column headings of the selected quantities: mode 0 output results file
/// with the depth column, 1 output summary file, 2 case summary scratch
/// file (pile column, four lines each), 3 output results file, 4 output
/// summary file (pile column, no underline line).  Opens with WREOL.
void COLHEAD(RunContext& rc, int mode, const SelFlags& sel);
/// The same with the model dimension in front (not read).
void COLHEAD(RunContext& rc, int idim, int mode, const SelFlags& sel);

/// Node lines of one pile on the output results file: position 4 and every
/// interval-th position after it up to last (the interval cut to last - 4;
/// 0 or below: the head alone); the depth (position - 4)·h in feet or
/// metres, then the selected quantities, 9 to 23 in report force units.
void NODEOUT(RunContext& rc, const SelFlags& sel, int last, int interval, double h,
             const PileNodeTable& table);
/// The same with the model dimension before h (not read).
void NODEOUT(RunContext& rc, const SelFlags& sel, int last, int interval, int idim, double h,
             const PileNodeTable& table);

}  // namespace tolve
