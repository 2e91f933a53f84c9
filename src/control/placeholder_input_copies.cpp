// Placeholder bridge: the soil routines and the cap solvers still read their
// own copies of some input words (soil: pile-group count, cap size, TABLE J1
// and J2, the p-y print requests and the plot data file options; cap: the
// case counts, the point-of-definition switches, the cap-model switch, the
// increments and length of the cap's own member, the number of pile
// properties); until they read the input areas themselves, the analysis
// control copies the input into those copies before the first analysis.
// Delete with the copies.
#include <algorithm>

#include "control/runcases.h"

namespace tolve {

void input_copies(RunContext& rc) {
    const InputData& d = rc.inp;
    SoilState& s = rc.soil;
    s.NGRP = std::clamp(d.NGRP, 0, MXGRP);
    s.CAPWZ = d.CAPWZ;
    s.CAPTX = d.CAPTX;
    s.NJ1SET = std::clamp(d.NJ1SET, 0, std::min(MXJ1S, MXJ1SET));
    for (int k = 1; k <= s.NJ1SET; ++k) {
        s.J1NPT(k) = std::clamp(d.J1NPT(k), 0, std::min(MXJ1P, MXJ1PT));
        for (int j = 1; j <= s.J1NPT(k); ++j) {
            s.J1DEP(k, j) = d.J1DEP(k, j);
            s.J1PF(k, j) = d.J1PF(k, j);
            s.J1YF(k, j) = d.J1YF(k, j);
        }
    }
    s.NJ2PT = std::clamp(d.NJ2PT, 0, MXJ2P);
    s.NPYPRT = std::clamp(d.NPYPRT, 0, std::min(MXPYP, MXPYPRT));
    for (int r = 1; r <= s.NPYPRT; ++r) {
        s.PYPGRP(r) = d.PYPGRP(r);
        s.PYPDEP(r) = d.PYPDEP(r);
        s.PYPNPT(r) = std::clamp(d.PYPNPT(r), 0, std::min(MXPYPD, MXPYDEF));
        for (int k = 1; k <= s.PYPNPT(r); ++k) s.PYPDEF(r, k) = d.PYPDEF(r, k);
    }
    s.PLTNINC = d.PLTNINC;
    s.PLTPYA = d.PLTPYA;
    s.PLTNPA = std::clamp(d.PLTNPA, 0, std::min(MXPLT, MXPYDEF));
    for (int k = 1; k <= s.PLTNPA; ++k) s.PLTYA(k) = d.PLTYA(k);

    CapState& c = rc.cap;
    c.NLC = d.NLC;
    c.NCOMB = d.NCOMB;
    for (int k = 1; k <= MXLC; ++k) c.LCSPEC(k) = d.LCSPEC(k);
    c.CAPEQL = d.CAPEQL;
    c.CAPINC = d.CAPINC;
    c.CAPMLEN = d.CAPTX;
    c.NPTYP = d.NPTYP;
}

}  // namespace tolve
