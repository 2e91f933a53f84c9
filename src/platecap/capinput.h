// The plate model data file after its three leading records: elements,
// nodes, restraints, materials, loads, springs and pile-head points, read
// section by section into the work space and echoed to the listing.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Echoes the counts, checks them (CHECK1 and the stepping values), reads
/// sections 4 to 16 of the model data file with their echo, locates the
/// points given in plan, sets the Gauss rule and checks the mesh (CHECK2).
/// Any data fault: its message, the listing of the remaining data lines,
/// status 46 (nothing is stored outside the arrays).
void CAPINPUT(RunContext& rc, int& irstat);

}  // namespace tolve
