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

/// Clears the three-dimensional cap envelope and the per-pile envelope
/// arrays of pile groups 1..NGRP.
void ENVCLR3D(RunContext& rc);

/// The per-pile share of ENVEWR2D for model dimension idim.
void envewr_piles(RunContext& rc, int idim, int kind, int extreme);

}  // namespace tolve
