/*
 * Writes the pile results of one pushover point of the model in space. First envewr_point_piles
 * fills the per-node and scratch files and counts the hinges about both axes; the PTOPSUM calls
 * then make the extreme-value tables, and the hinge table comes last. The headings written here
 * reach the results report only when KPRINT is AlongPiles, but the summary regardless of it.
 */
#include "report/envewrp.h"

#include "report/envewr.h"
#include "core/kernels.h"
#include "frame/clock.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "report/hinge.h"
#include "report/nodefile.h"
#include "report/nodextr.h"
#include "report/outsel.h"
#include "report/pileout.h"
#include "report/pilescr.h"
#include "report/ptopsum.h"

namespace tolve {

void ENVEWRP(RunContext& rc) {
    static const io::Format CI("(2X,'    * COMPUTATION ON INDIVIDUAL PILE *')");
    static const io::Format EF("(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
    static const io::Format HT("(/,7X,'* FORMATION OF PLASTIC HINGES IN PILES *   ')");
    static const io::Format HFT("(/,7X,' PILE     DIR          DEPTH  (FT)         ')");
    static const io::Format HM("(/,7X,' PILE     DIR          DEPTH  (M)          ')");
    const int ngrp = rc.inp.groups();
    const int allls = user_curve_indicator(rc, ngrp);
    const CaseRecord& cc = rc.ctl.cc;
    const PrintLevel kprint = cc.KPRINT;
    const bool along = kprint == PrintLevel::AlongPiles;
    io::Unit& u14 = rc.units[kNodeResults];
    u14.write(CI, {});
    int nz = 0, ny = 0;
    envewr_point_piles(rc, 3, nz, ny);

    SelFlags sel;
    OUTSEL(rc, 0, allls, cc.KAXVAR, 3, sel);
    PTOPSUM(rc, 2, 1, ngrp, 3, sel, kprint);
    PTOPSUM(rc, 2, 2, ngrp, 3, sel, kprint);
    rc.units[kSummary].write(EF, {});
    if (along) rc.units[kResults].write(EF, {});
    PTOPSUM(rc, 3, 1, ngrp, 3, sel, kprint);
    PTOPSUM(rc, 3, 2, ngrp, 3, sel, kprint);
    // A hinge about either axis is enough: nz = 0 with ny = 1 still prints the table, while 0 and
    // 0 ends here.
    if (nz + ny < 1) return;
    const io::Format& H = rc.inp.c.si_units() ? HM : HFT;
    for (int unit : {kSummary, kResults}) {
        // The results file is last in the list, so break leaves out nothing else.
        if (unit == kResults && !along) break;
        rc.units[unit].write(HT, {});
        rc.units[unit].write(H, {});
    }
    DIRHEAD(rc);
    hinge_lines(rc, 2);
}

}  // namespace tolve
