// The cap solvers: load steps in pseudo-time with halving, Newton iteration
// on the rigid cap's displacements, and the outcome of one analysis point
// (completion line, estimation records, pushover point, stiffness target,
// cap tables, results pass).
#pragma once

#include "frame/context.h"

namespace tolve {

/// Three-dimensional model: six cap displacements at the origin.
///  kcomb   0 load case, 1 load combination (no point of definition)
///  kpyprt  not read
///  IRSTAT  run status: 4 on a stop request; any failure of a pile
///          evaluation ends the solver at once with it
///  FINL, FIND  final loads and displacements (pushover and target points)
///  PLOAD   origin loads (6), rescaled in place to the current load level
///  PTLOAD, PTDISP, PTXYZ, PTFLAG  the point of definition: loads, given
///          displacements (rescaled in place), coordinates, per-DOF flags
///          (0 displacement given, nonzero load given)
void SOLVE3D(RunContext& rc, int kcomb, int& kpyprt, int& IRSTAT, double* FINL, double* FIND,
             double* PLOAD, const double* PTLOAD, double* PTDISP, const double* PTXYZ,
             const int* PTFLAG);

/// Two-dimensional model: vertical, horizontal displacement and rotation.
/// kpyprt receives the p-y print switch, which is cleared while it runs;
/// A the applied load (3); PTXY the point's two coordinates.
void CAPSOL2D(RunContext& rc, int kcomb, int& kpyprt, int& IRSTAT, double* FINL, double* FIND,
              const double* A, const double* PTLOAD, double* PTDISP, const double* PTXY,
              const int* PTFLAG);

/// Stops an analysis whose load-increment factors would never end the
/// steps (not positive, or not numbers): message and status 38.
bool cap_steps_valid(RunContext& rc, int& IRSTAT);

}  // namespace tolve
