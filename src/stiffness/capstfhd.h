// Stiffness estimation by load levels or target deflection: the heading of
// the mode, the factor update of the target iteration and the notation of
// each point.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Heading of a pile-cap stiffness estimation (method 0: by total applied
/// load; otherwise by target deflection) with its tables of unit labels.
void CAPSTFHD(RunContext& rc, int method, int idim);

/// Next load factor of the target-deflection iteration into TGFACT, from
/// the history pairs (TGHDEF, TGHFAC) and the target TGDEFL: 0 with no
/// pair, a secant through the origin with one, else the newest pair moved
/// into its place by factor and a linear interpolation between the pairs
/// bracketing the target (extrapolated from the end pairs), searched along
/// the way the deflection goes with the factor (a falling deflection as its
/// mirror).
void TARGFAC(RunContext& rc);

/// Notation of stiffness point N: its factor, the target line, the load and
/// displacement at the origin (n = 3 or 6 values) on the summary, per-node
/// result and results files.  levels is the case's level table (1-based;
/// entries B + 1 and B + 2 are the method and the target code).
void CAPDLOUT(RunContext& rc, int B, int IDIM, int N, double level, double COMPDEF,
              double TARGDEF, const double* levels, const double* load, const double* disp);

/// One target line on `unit`; nothing under method 0.  code receives the
/// target code (item 2 of the control block).
void TARGLINE(RunContext& rc, int unit, int B, int IDIM, int& code, double COMPDEF,
              double TARGDEF, const double* levels);

}  // namespace tolve
