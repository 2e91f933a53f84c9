// Placeholder: the plate model of a flexible cap, recorded in the cap
// solvers' call log.
#include "platecap/placeholder_flexcap.h"

namespace tolve {

void FLEXCAP(RunContext& rc, const double* L) {
    rc.cap.calls->add(CapCallLog::FLEXCAP, rc.inp.c.IEMBED, 0, L[0], L[1]);
}

}  // namespace tolve
