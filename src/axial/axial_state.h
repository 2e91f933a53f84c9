// Global words of the axial and torsional load-transfer curves.
//
// The pile-head curve tables and the load-settlement tables are work arrays
// (rc.wk: AXCNT, AXMOV, AXLOAD, TRCNT, TRROT, TRTOR, LSTMOV, LSTLOAD,
// LSBMOV, LSBLOAD); the listings take their unit labels from the input
// areas (rc.inp); the curve builders keep nothing else between calls.
#pragma once

namespace tolve {

struct AxialState {};

}  // namespace tolve
