// Placeholder: the analysis control's saved copies and scaling of the node
// load arrays, recorded in the cap solvers' call log.
#include "control/placeholder_cap_calls.h"

#include <cmath>

#include "cap/capdata.h"

namespace tolve {

// Takes the base that SCOPYRES later scales for kPairDistLoad; called after a scaling, it would
// make the reduced values the new base.
void COPYRES(RunContext& rc) {
    rc.cap.calls->add(CapCallLog::COPYRES);
    WorkArrays& wk = rc.wk;
    const int n = cap_ngrp(rc);
    for (int g = 1; g <= n; ++g)
        for (int k = 1; k <= MXNODE; ++k) {
            wk.DLSAVY(g, k) = wk.DLVALY(g, k);
            wk.DLSAVZ(g, k) = wk.DLVALZ(g, k);
        }
}

void PROFCOPY(RunContext& rc, int& flag) {
    WorkArrays& wk = rc.wk;
    const int n = cap_ngrp(rc);
    flag = 0;
    for (int g = 1; g <= n; ++g)
        for (int k = 1; k <= MXNODE; ++k) {
            wk.SMSAVY(g, k) = wk.SMVALY(g, k);
            wk.SMSAVZ(g, k) = wk.SMVALZ(g, k);
            // One nonzero node in either direction of any group is enough, since nothing in the
            // loops clears the flag.
            if (std::fabs(wk.SMSAVY(g, k)) > 0.0 || std::fabs(wk.SMSAVZ(g, k)) > 0.0) flag = 1;
        }
    // Logged after the loops because the record carries the finished flag.
    rc.cap.calls->add(CapCallLog::PROFCOPY, flag);
}

void SCOPYRES(RunContext& rc, int pair, double factor) {
    rc.cap.calls->add(CapCallLog::SCOPYRES, pair, 0, factor);
    WorkArrays& wk = rc.wk;
    const int n = cap_ngrp(rc);
    // Any pair other than kPairDistLoad selects the soil movements.
    RArr2& y = pair == kPairDistLoad ? wk.DLVALY : wk.SMVALY;
    RArr2& z = pair == kPairDistLoad ? wk.DLVALZ : wk.SMVALZ;
    const RArr2& sy = pair == kPairDistLoad ? wk.DLSAVY : wk.SMSAVY;
    const RArr2& sz = pair == kPairDistLoad ? wk.DLSAVZ : wk.SMSAVZ;
    for (int g = 1; g <= n; ++g)
        for (int k = 1; k <= MXNODE; ++k) {
            // Scaling the saved value keeps successive factors from compounding: a saved 8 gives 4
            // at 0.5, then 2 at 0.25, not 1.
            y(g, k) = sy(g, k) * factor;
            z(g, k) = sz(g, k) * factor;
        }
}

}  // namespace tolve
