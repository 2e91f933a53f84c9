// The flexible cap in the three-dimensional cap solver: the plate model of
// the cap takes the whole analysis, or its files are exported.
#pragma once

#include "cap/caprole.h"
#include "frame/context.h"
#include "platecap/capfem.h"
#include "platecap/platecap_state.h"

namespace tolve {

/// One analysis of a flexible cap under the origin loads P (6, global
/// axes), in the role the analysis control gave it (an analysis under the
/// total load: the control refuses every other with a flexible cap).  Control item 4 = 2 exports the plate model (FEMWRITE) and
/// writes "9 ANALYSIS NOT PERFORMED" to the completion-code file; any other
/// positive value writes the analysis mode and count records to the plot
/// output file and the computation headings to the results and summary
/// files, writes the file list and the plate model data file of the
/// analysis, and solves the plate coupled to the piles.  A nonzero IRSTAT
/// on entry does nothing; failures end the run through IRSTAT.  on_step,
/// when given, observes the plate's converged load steps.  Answers, as the
/// rigid caps' solvers do, with its CapResult: the role's state as handed
/// over, and no computed value (no stiffness point reaches a flexible cap).
CapResult FLEXCAP(RunContext& rc, const CapRole& role, const double* P, int& IRSTAT,
                  const PlateStepObserver& on_step = {});

/// The numbered completion line of one plate analysis: 6 when a pile did
/// not close in the hand-over, else 3 when no load step converged, 2 with
/// the percentage of the last converged step (and the partial-load
/// warning) when the stepping stopped short of its end, 1 when it reached it.
void plate_completion(RunContext& rc, const PlateOutcome& o, bool handover_failed);

}  // namespace tolve
