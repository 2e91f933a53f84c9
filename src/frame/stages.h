// The steps of a run as the driver calls them.  Each belongs to its own
// subsystem; the driver only knows these signatures.
#pragma once

#include "frame/context.h"

namespace tolve {

void ALLOCWK(WorkArrays& wk, int& irstat);
void OPENFILS(RunContext& rc, int& irstat);
void READINP(RunContext& rc, int& irstat);
void CONVINP(RunContext& rc);
void ECHOINP(RunContext& rc, int& irstat);
void RUNCASES(RunContext& rc, int& kpyprt, int& irstat);
void ENDRUN(RunContext& rc, int& irstat);
void FREEWK(WorkArrays& wk, int& irstat);

/// The run driver: start-up, analysis and close-down in their fixed order.
void RUNDRV(RunContext& rc, int& irstat);

}  // namespace tolve
