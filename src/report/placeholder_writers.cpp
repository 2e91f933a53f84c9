// Placeholder: the result writers, recorded in the cap solvers' call log.
#include "report/placeholder_writers.h"

namespace tolve {

void ENVEWR2DP(RunContext& rc) { rc.cap.calls->add(CapCallLog::ENVEWR2DP); }
void EQSTFOUT(RunContext& rc) {
    rc.cap.calls->add(CapCallLog::EQSTFOUT, 0, 0, rc.cap.ENVPRT, rc.cap.ENVNOD);
}
void EQSTF2D(RunContext& rc) {
    rc.cap.calls->add(CapCallLog::EQSTF2D, 0, 0, rc.cap.ENVPRT, rc.cap.ENVNOD);
}

}  // namespace tolve
