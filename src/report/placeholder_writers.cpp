// Placeholder: the result writers, recorded in the cap solvers' call log.
#include "report/placeholder_writers.h"

namespace tolve {

void ENVEWRP(RunContext& rc) { rc.cap.calls->add(CapCallLog::ENVEWRP); }
void CAPOUT(RunContext& rc, int NF, int IDIM, int IP, double FAC, const double* L,
            const double* D) {
    rc.cap.calls->add(CapCallLog::CAPOUT, NF * 100 + IDIM, IP, FAC, L[0] + D[0]);
}
void EQSTFOUT(RunContext& rc) {
    rc.cap.calls->add(CapCallLog::EQSTFOUT, 0, 0, rc.cap.ENVPRT, rc.cap.ENVNOD);
}
void EQSTF2D(RunContext& rc) {
    rc.cap.calls->add(CapCallLog::EQSTF2D, 0, 0, rc.cap.ENVPRT, rc.cap.ENVNOD);
}

}  // namespace tolve
