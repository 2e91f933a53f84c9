// Stand-in for the analysis control until it lands: analyses no case, then
// gives the p-y print flag back as the real control does at its end.
#include "frame/stages.h"

namespace tolve {

void RUNCASES(RunContext& rc, int& kpyprt, int& /*irstat*/) {
    rc.inp.c.KPYPRT = kpyprt;
    rc.ctl.cc.KPYPRT = kpyprt;
}

}  // namespace tolve
