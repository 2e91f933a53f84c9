// Resultant at the origin of the concentrated loads of a load case or of a
// load combination: the "EQUIVALENT CONCENTRATED LOAD AT ORIGIN".
//
// The result has the six slots of the cap degrees of freedom: forces along
// X (vertical), Y, Z, then moments about X, Y, Z.  The two-dimensional model
// uses the same layout with its moment about Z in slot 6 and slots 3 to 5
// zero.  A concentrated load is stored in its input order (vertical force,
// force Y, moment Z, force Z, moment Y, moment X, coordinates X, Y, Z).
#pragma once

#include "core/array.h"
#include "input/input_data.h"

namespace tolve {

/// Resultant of load case lc times its scale factor; six zeros when the
/// case prescribes its loads at a point of definition (LCSPEC = 1), has no
/// concentrated loads, or is not a case of the input tables.  No status.
void EQLOADLC(const InputData& inp, int lc, Fixed<double, 6>& load);

/// Resultant of load combination cb: the sum over its (case, factor) pairs
/// of factor x scale factor x resultant of the case.  A case with a point of
/// definition, or a case number outside 1 to NLC, contributes nothing.
void EQLOADCB(const InputData& inp, int cb, Fixed<double, 6>& load);

}  // namespace tolve
