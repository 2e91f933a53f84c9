/*
 * Sizes the large heap tables to their fixed capacities and resets the whole input area. The
 * constructor and clear() share one allocation routine, so both leave the tables in the same state
 * when it succeeds.
 */
#include "input/input_data.h"

#include <memory>

namespace tolve {

// A constructor cannot return the status, so it is dropped here; clear() repeats the allocation
// and returns it.
InputData::InputData() { (void)allocate(); }

int InputData::allocate() {
    int st = 0;
    auto a = [&st](auto& arr, auto... d) {
        // After the first failure the remaining tables are skipped, which keeps that first status.
        if (st == 0) st = arr.allocate(d...);
    };
    a(CLOAD, MXLC, MXCLD, kNumLoadPositions);
    a(DLENT, MXLC, MXENT, kNumEntryColumns);
    a(DLFACY, MXLC, MXENT);
    a(DLFACZ, MXLC, MXENT);
    a(DLSETZ, MXLC, MXENT);
    a(SMENT, MXLC, MXENT, kNumEntryColumns);
    a(SMFACY, MXLC, MXENT);
    a(SMFACZ, MXLC, MXENT);
    a(SMSETZ, MXLC, MXENT);
    a(STLEV, MXLC, MXSTLV);
    a(PUSHF, MXLC, MXPUSH);
    a(CBLC, MXCB, MXCBLC);
    a(CBFAC, MXCB, MXCBLC);
    a(XSR, MXSECT, NXSR);
    a(XSN, MXSECT, NXSN);
    a(XSBAR, MXSECT, MXBAR, 4);
    a(XSSTR, MXSECT, MXSTR, 4);
    a(XS58V, MXSECT, MXXS58);
    a(PYUP, MXPYS, MXPYC, Dim(0, MXPYPT));
    a(PYUY, MXPYS, MXPYC, Dim(0, MXPYPT));
    a(UAXP, MXUC, MXUCPT);
    a(UAXD, MXUC, MXUCPT);
    a(UTRM, MXUC, MXUCPT);
    a(UTRA, MXUC, MXUCPT);
    a(MCAXL, MXMCS, MXMCC);
    a(MCNPT, MXMCS, MXMCC);
    a(MCM, MXMCS, MXMCC, MXMCP);
    a(MCK, MXMCS, MXMCC, MXMCP);
    a(NLAR1, MXNLE, 2, MXMCC);
    a(NLAR2, MXNLE, 2, MXMCC);
    a(NLBR1, MXNLE, 2, MXMCC);
    a(NLBR2, MXNLE, 2, MXMCC);
    a(NLANPT, MXNLE, 2, MXMCC);
    a(NLBNPT, MXNLE, 2, MXMCC);
    a(NLBI1, MXNLE, 2, MXMCC);
    a(NLBI2, MXNLE, 2, MXMCC);
    // Points run from 0 to 399, so each of these four tables holds 100 x 2 x 25 x 400 = 2,000,000
    // values.
    a(NLAM, MXNLE, 2, MXMCC, Dim(0, MXMCP));
    a(NLAK, MXNLE, 2, MXMCC, Dim(0, MXMCP));
    a(NLBM, MXNLE, 2, MXMCC, Dim(0, MXMCP));
    a(NLBK, MXNLE, 2, MXMCC, Dim(0, MXMCP));
    a(J1DEP, MXJ1S, MXJ1P);
    a(J1PF, MXJ1S, MXJ1P);
    a(J1YF, MXJ1S, MXJ1P);
    return st;
}

int InputData::clear() {
    // The fresh copy of the inline fields is built on the heap: the fields
    // are too large for a comfortable stack temporary.
    const auto fresh = std::make_unique<InputFields>();
    // The cast limits the assignment to the inline base fields; the large tables are left to
    // allocate().
    static_cast<InputFields&>(*this) = *fresh;
    return allocate();
}

}  // namespace tolve
