#include "report/envewrp.h"

#include "core/kernels.h"
#include "frame/clock.h"
#include "frame/units_conv.h"
#include "input/nodeload.h"
#include "io/format.h"
#include "report/hinge.h"
#include "report/nodefile.h"
#include "report/nodextr.h"
#include "report/outsel.h"
#include "report/pileout.h"
#include "report/pilescr.h"
#include "report/ptopsum.h"

namespace tolve {

namespace {

/// Section B: the pile group's eight scratch records and its hinge marks.
void section_b(RunContext& rc, const PileOut& p, int& nz, int& ny) {
    pile_scratch_records(rc, rc.units[kPileScratch], p, 3);
    HINGECNT(rc, p.group, nz, p.last, p.table);
    HINGECNTY(rc, p.group, ny, p.last, p.table);
}

}  // namespace

void ENVEWRP(RunContext& rc) {
    static const io::Format CI("(2X,'    * COMPUTATION ON INDIVIDUAL PILE *')");
    static const io::Format EF("(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
    static const io::Format HT("(/,7X,'* FORMATION OF PLASTIC HINGES IN PILES *   ')");
    static const io::Format HFT("(/,7X,' PILE     DIR          DEPTH  (FT)         ')");
    static const io::Format HM("(/,7X,' PILE     DIR          DEPTH  (M)          ')");
    const int ngrp = ctl_ngrp(rc);
    const int allls = user_curve_indicator(rc, ngrp);
    const CaseRecord& cc = rc.ctl.cc;
    const int kprint = cc.KPRINT;
    io::Unit& u14 = rc.units[kNodeResults];
    u14.write(CI, {});
    pilescr_open(rc);
    PileOut& p = rc.rep.pile;
    Timing& tm = rc.tim;
    int nz = 0, ny = 0;
    for (int g = 1; g <= ngrp; ++g) {
        gather_pile(rc, 3, 0, g, p);
        NTHREADS(cc.NPROCL, tm.NPAVL, tm.NPCASE, tm.NPRUN, ngrp, 1);
        const double t0 = wall_clock();
#pragma omp parallel sections default(shared)
        {
#pragma omp section
            node_point_block(u14, p, cc.KAXVAR, cc.ICOMB, 3);
#pragma omp section
            section_b(rc, p, nz, ny);
        }
        tm.TPRT += wall_clock() - t0;
    }
    pilescr_close(rc);

    SelFlags sel;
    OUTSEL(rc, 0, allls, cc.KAXVAR, 3, sel);
    PTOPSUM(rc, 2, 1, ngrp, 3, sel, kprint);
    PTOPSUM(rc, 2, 2, ngrp, 3, sel, kprint);
    rc.units[kSummary].write(EF, {});
    if (kprint > 1) rc.units[kResults].write(EF, {});
    PTOPSUM(rc, 3, 1, ngrp, 3, sel, kprint);
    PTOPSUM(rc, 3, 2, ngrp, 3, sel, kprint);
    if (nz + ny < 1) return;
    const io::Format& H = rc.inp.c.IUNIT == 1 ? HFT : HM;
    for (int unit : {kSummary, kResults}) {
        if (unit == kResults && kprint <= 1) break;
        rc.units[unit].write(HT, {});
        rc.units[unit].write(H, {});
    }
    DIRHEAD(rc);
    hinge_lines(rc, 2);
}

}  // namespace tolve
