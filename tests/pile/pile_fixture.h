// Work arrays for the pile-solver tests: the per-group tables the routines
// under test touch, at the run's fixed extents.
#pragma once

#include <memory>

#include "frame/context.h"

namespace tolve::test {

inline void alloc_pile_tables(WorkArrays& wk) {
    for (auto* a : {&wk.GXCOR, &wk.GYCOR, &wk.GZCOR, &wk.GALPHA, &wk.GBETA, &wk.GTHETA,
                    &wk.GBATR, &wk.GHEAD, &wk.GGRND, &wk.GSPRZ, &wk.GSPRY, &wk.GFAXL, &wk.GNPIL,
                    &wk.GYCW, &wk.PFAC, &wk.YFAC, &wk.PFACZ, &wk.YFACZ, &wk.ZGRND, &wk.PCAP})
        a->allocate(MXGRP1);
    for (auto* a : {&wk.GPROP, &wk.GPYC, &wk.GLSC, &wk.GTRC, &wk.GCONN, &wk.GCONY, &wk.GRFL,
                    &wk.NDLNOD, &wk.NSMNOD})
        a->allocate(MXGRP1);
    for (auto* a : {&wk.NDCUR, &wk.NDMAX, &wk.NDMIN}) a->allocate(MXGRP1, MXNPOS, NPQ);
    for (auto* a : {&wk.PTCUR1, &wk.PTCUR2, &wk.PTMAX1, &wk.PTMAX2, &wk.PTMIN1, &wk.PTMIN2})
        a->allocate(MXGRP1, NPTQ);
    wk.PTEQK.allocate(MXGRP1, 4);
    wk.NDEQK.allocate(MXGRP1, MXNPOS, 3);
    wk.EQKNOD.allocate(MXGRP1, MXNODE);
    for (auto* a : {&wk.NDEPTH, &wk.NDIST, &wk.DLDEP, &wk.DLVALY, &wk.DLVALZ, &wk.SMDEP,
                    &wk.SMVALY, &wk.SMVALZ})
        a->allocate(MXGRP1, MXNODE);
    for (auto* a : {&wk.SMPRFD, &wk.SMPRFY, &wk.SMPRFZ}) a->allocate(MXGRP1, MXJ2);
    wk.LNTOP.allocate(MXGRP1, MXLAY);
    wk.LNBOT.allocate(MXGRP1, MXLAY);
    wk.AXCNT.allocate(MXGRP);
    wk.AXMOV.allocate(MXGRP, MXCPT);
    wk.AXLOAD.allocate(MXGRP, MXCPT);
    wk.TRCNT.allocate(MXGRP);
    wk.TRROT.allocate(MXGRP, MXCPT);
    wk.TRTOR.allocate(MXGRP, MXCPT);
    wk.PUSUM.allocate(MXGRP1, MXLAY);
    wk.EQDPL.allocate(MXGRP1, MXLAY);
}

/// A run context on the heap with the pile tables allocated.
inline std::unique_ptr<RunContext> pile_context() {
    auto rc = std::make_unique<RunContext>();
    alloc_pile_tables(rc->wk);
    return rc;
}

}  // namespace tolve::test
