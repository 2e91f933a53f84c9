// The plane model's share of the per-pile result writers: the per-pile
// tables of the output results file, the envelope's report heading and
// cap envelope, and the pushover point writer.
#pragma once

#include "frame/context.h"
#include "report/report_state.h"

namespace tolve {

/// Section B's report tables of one pile group (output results file): the
/// pile-top tables and the effects table with its node lines, by the print
/// level and node interval of the analysis (kind 0) or of the envelope
/// options of the load cases (1) or combinations (2).
void pile_tables2d(RunContext& rc, const PileOut& p, int kind);

/// The envelope heading, the cap envelope of the extreme and the "TABLE M"
/// titles on the output results and summary files (and the case summary).
void envelope_report2d(RunContext& rc, int kind, int extreme);

/// Pile results of a converged pushover point of the plane model: the
/// per-node file blocks, the scratch records, the hinge count, the four
/// extreme tables and the hinge table.
void ENVEWR2DP(RunContext& rc);

}  // namespace tolve
