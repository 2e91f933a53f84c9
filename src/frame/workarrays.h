// The work arrays: every table whose size depends on the problem, allocated
// once at the start of a run with the fixed extents of extents.h and
// released once at its end.  What each array holds is the business of the
// routine that writes it.
#pragma once

#include "core/array.h"
#include "frame/extents.h"

namespace tolve {

using RArr1 = Array<double, 1>;
using RArr2 = Array<double, 2>;
using RArr3 = Array<double, 3>;
using IArr1 = Array<int, 1>;
using IArr2 = Array<int, 2>;
using IArr3 = Array<int, 3>;

struct WorkArrays {
    // row 1: pile-top results (running maximum, minimum, current), two sets
    RArr2 PTMAX1, PTMAX2, PTMIN1, PTMIN2, PTCUR1, PTCUR2;
    // row 2
    RArr2 PTEQK;
    // row 3: per-node results
    RArr3 NDMAX, NDMIN, NDCUR;
    // row 4
    RArr3 NDEQK;
    // row 5: node markers kept with the per-node results
    IArr3 NDMRK1, NDMRK2;
    // row 6
    RArr2 EQKNOD;
    // row 7
    RArr1 EQKAX, EQKTOR, EQKP1;
    // row 8, 8a: distributed-load and soil-movement sets
    RArr3 SETDL;
    IArr1 SETDLN;
    RArr3 SETSM;
    IArr1 SETSMN;
    // row 9
    RArr2 SMPRFD, SMPRFY, SMPRFZ;
    // row 10: per-group attributes
    RArr1 PFAC, YFAC, PFACZ, YFACZ, PFACS, YFACS, GNPIL, GXCOR, GYCOR, GZCOR, GANG4, GBETA,
        GALPHA, GSPRZ, GSPRY, GFAXL, GGRND, GHEAD, GYCW, GBATR, GTHETA, DLRES, GSPAC, CSALF,
        SNALF, CSBET, SNBET, SNTHE, CSTHE;
    // row 11: node load and soil-movement tables with saved copies
    RArr2 DLDEP, DLVALY, DLVALZ, SMDEP, SMVALY, SMVALZ, DLSAVY, DLSAVZ, SMSAVY, SMSAVZ;
    // row 12 (with a row for the cap's own member)
    RArr2 HINGZ, HINGY, NDEPTH, NDIST;
    // row 13: per-group codes and counts
    IArr1 GPROP, GLSC, GPYC, GTRC, GRFL, GCOL8, GLSG, GTRG, LSGRPW, TRGRPW, GCONN, GCONY, NDLNOD,
        NSMNOD, NHINGZ, NHINGY;
    // row 14, 15: pile-group rows as read
    RArr2 GRPREAL2, GRPREAL3;
    IArr2 GRPINT2, GRPINT3;
    // row 16
    IArr1 LSGRP, TRGRP;
    // row 17
    RArr2 EQDPL, PUSUM;
    // row 18
    RArr1 ZGRND, PCAP;
    // row 19
    IArr2 LNTOP, LNBOT;
    // row 20: load-settlement tables
    RArr2 LSTMOV, LSTLOAD, LSBMOV, LSBLOAD;
    // row 21, 21a: pile-head axial curves
    RArr2 AXMOV, AXLOAD;
    IArr1 AXCNT;
    // row 22, 22a: pile-head torque-rotation curves
    RArr2 TRROT, TRTOR;
    IArr1 TRCNT;
};

/// Allocates every work array in the order of the table; 0 or the status of
/// the first allocation that failed (later arrays are then left alone).
void ALLOCWK(WorkArrays& wk, int& irstat);
/// Releases every work array in the reverse order; 0 or the failing status.
void FREEWK(WorkArrays& wk, int& irstat);

}  // namespace tolve
