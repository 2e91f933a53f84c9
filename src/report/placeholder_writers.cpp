// Placeholder: the result writers, recorded in the cap solvers' call log.
#include "report/placeholder_writers.h"

namespace tolve {

void ENVEWR2DP(RunContext& rc) { rc.cap.calls->add(CapCallLog::ENVEWR2DP); }

}  // namespace tolve
