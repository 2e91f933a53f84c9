// The steps of a run as the driver calls them.  Each belongs to its own
// subsystem; the driver only knows these signatures.
#pragma once

#include "frame/context.h"

namespace tolve {

void ALLOCWK(WorkArrays& wk, int& irstat);   // allocates the work arrays
void OPENFILS(RunContext& rc, int& irstat);  // reads the file-name list, opens the run's files
void READINP(RunContext& rc, int& irstat);   // the report banner and the input data file
void CONVINP(RunContext& rc);                // the input into internal units
void ECHOINP(RunContext& rc, int& irstat);   // the input echo and the working tables
void RUNCASES(RunContext& rc, int& irstat);  // the analysis of the cases and combinations
void ENDRUN(RunContext& rc, int& irstat);    // the completion message and the close-down
void FREEWK(WorkArrays& wk, int& irstat);    // releases the work arrays

/// The run driver: start-up, analysis and close-down in their fixed order.
void RUNDRV(RunContext& rc, int& irstat);

}  // namespace tolve
