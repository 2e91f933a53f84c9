// Per-pile results of one analysis and the envelopes over load cases and
// over load combinations, three- and two-dimensional model.
//
// Each pile group's output is one region of two sections: A writes the
// group's block of the per-node result file, B its eight records of the
// pile result scratch file (and, in the model in space, its pile-top and
// effects tables of the output results file); the groups follow in
// ascending order and the time of every region counts as printing time.
// The summary tables then read the scratch file back.
#pragma once

#include "frame/context.h"

namespace tolve {

/// kind 0 one analysis, 1 envelope over the load cases, 2 over the
/// combinations; extreme 0 the analysis, 1 minimum, 2 maximum envelope.
void ENVEWR(RunContext& rc, int kind, int extreme);
void ENVEWR2D(RunContext& rc, int kind, int extreme);

/// An envelope (extreme 1 or 2) over load cases (kind 1) or combinations
/// (kind 2) none of which ended with its tables under the total load (the
/// analysis counter never rose past 1): its heading and a note that it
/// holds nothing, saying whether none was analysed or none of those
/// analysed ended with its tables, go to the results report, the summary
/// and the runtime file, "9 ANALYSIS NOT PERFORMED" to the completion-code
/// file.  True when that is so: the analysis control
/// then calls no envelope writer, so no table of zeros is printed.
bool envelope_empty(RunContext& rc, int kind, int extreme);

/// The per-pile share of ENVEWR2D for model dimension idim.
void envewr_piles(RunContext& rc, int idim, int kind, int extreme);

/// The per-pile share of a pushover point's writer: opens the scratch
/// file, and per pile group (one region of two sections) the pushover
/// block of the per-node result file, the eight scratch records and the
/// hinge count about z (and about y in space) into the two counters, which
/// start at 0; closes the scratch file.
void envewr_point_piles(RunContext& rc, int idim, int& hinges_z, int& hinges_y);

}  // namespace tolve
