// Global words of the axial and torsional load-transfer curves.
//
// The pile-head curve tables and the load-settlement tables are work arrays
// (rc.wk: AXCNT, AXMOV, AXLOAD, TRCNT, TRROT, TRTOR, LSTMOV, LSTLOAD,
// LSBMOV, LSBLOAD); the curve builders keep nothing else between calls.
#pragma once

#include <string>

namespace tolve {

struct AxialState {
    // Stand-in until the input areas land: the unit labels of the listings
    // (length, force, stress, layout length), as the input reader sets them.
    std::string ULLEN3 = " IN", ULFOR = "LBS", ULSTRESS = " PSI ", ULBIGLEN3 = " FT";
};

}  // namespace tolve
