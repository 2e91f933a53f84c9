// The cap solvers: load steps in pseudo-time with halving, Newton iteration
// on the rigid cap's displacements, and the outcome of one analysis point
// (completion line, estimation records, pushover point, stiffness target,
// cap tables, results pass).
#pragma once

#include <string_view>
#include <vector>

#include "cap/caprole.h"
#include "frame/context.h"
#include "io/format.h"
#include "io/unit.h"

namespace tolve {

/// Three-dimensional model: six cap displacements at the origin.
///  kcomb   0 load case, 1 load combination (no point of definition)
///  role    what the analysis point is (built by the analysis control);
///          what the solve found comes back as the result
///  IRSTAT  run status: 4 on a stop request; any failure of a pile
///          evaluation ends the solver at once with it
///  FINL, FIND  final loads and displacements (pushover and target points)
///  PLOAD   origin loads (6), rescaled in place to the current load level
///  PTLOAD, PTDISP, PTXYZ, PTFLAG  the point of definition: loads, given
///          displacements (rescaled in place), coordinates, per-DOF flags
///          (0 displacement given, nonzero load given)
CapResult SOLVE3D(RunContext& rc, int kcomb, const CapRole& role, int& IRSTAT, double* FINL,
                  double* FIND, double* PLOAD, const double* PTLOAD, double* PTDISP,
                  const double* PTXYZ, const int* PTFLAG);

/// Two-dimensional model: vertical, horizontal displacement and rotation.
/// A the applied load (3); PTXY the point's two coordinates.
CapResult CAPSOL2D(RunContext& rc, int kcomb, const CapRole& role, int& IRSTAT, double* FINL,
                   double* FIND, const double* A, const double* PTLOAD, double* PTDISP,
                   const double* PTXY, const int* PTFLAG);

// Pieces shared by the plane and the three-dimensional solver.

/// The soil-movement profile in force: the analysis's (scaled by its case)
/// times the load fraction t.
void cap_scale_joint_moments(RunContext& rc, double t);
/// What acts along the piles rescaled to the fraction t: the distributed
/// loads, the soil movements and the soil-movement profile (the level
/// reached of an analysis that ends short, where the last step tried has
/// left them at its own).
void cap_rescale_node_loads(RunContext& rc, double t);
/// The completion line of a point that carries the load fraction reached.
void cap_complete_reached(RunContext& rc, double tprev);
/// The completion of an analysis under the total load: the partial-load
/// warning, line 2 and the rescaled node loads when only tprev was
/// carried; a level of a stiffness estimation whose piles failed
/// (level_failed) says it has no matrix (line 8); otherwise line 1.
void cap_complete_total(RunContext& rc, double tprev, bool level_failed);
/// The outcome of a point whose first load step failed: ncomp components
/// of the flexibility records, the pushover lines, a stiffness point's
/// state Failed in res; kfail the failure code of that iteration.
void cap_first_step_failed(RunContext& rc, const CapRole& role, CapResult& res, int kfail,
                           int ncomp);
/// The stiffness-target point (a state that forms the stiffness): the
/// computed value of the controlling freedom into res, the target line,
/// then, unless a checked point misses its target (res keeps Check), the
/// state Plain for a checked or single point, the equivalent stiffness
/// Kconv (ndof by ndof), the results pass and the stiffness writer eqstf,
/// and the completion line (4 for a last allowed point outside the
/// tolerance, its error in res, that carried the whole load).
void cap_target_point(RunContext& rc, const CapRole& role, CapResult& res, const double* U,
                      const double* Kconv, int ndof, double tprev, int& IRSTAT,
                      void (*eqstf)(RunContext&));
/// The results pass of an analysis under the total load at the cap
/// displacements U, then its per-pile tables and envelopes (ENVEWR, or
/// ENVEWR2D in the plane) at the case's print level and node interval,
/// and the analysis counter of the envelope series raised.  Nothing after
/// a results pass that failed.
void cap_total_results(RunContext& rc, const CapRole& role, const double* U, bool twod,
                       int& IRSTAT);
/// The outcome of a pushover point of ndof components (3 in the plane, 6
/// in space): the loads L and displacements U at the origin kept in FINL
/// and FIND, the completion line, the node loads rescaled when only the
/// fraction tprev was carried, the results pass of the point, the
/// pushover table (CAPOUT) at the role's factor, below it the partial-load
/// warning of a point that ended short, and the per-pile tables
/// (ENVEWR2DP, ENVEWRP).  Nothing after a results pass that failed.
void cap_pushover_point(RunContext& rc, const CapRole& role, int ndof, const double* L,
                        const double* U, double tprev, double* FINL, double* FIND, int& IRSTAT);

/// One debug record of n values (at most 12) in the FORMAT f.
void cap_debug_values(io::Unit& u, const io::Format& f, const double* v, int n);

/// The debug file's trace of one iteration of either cap solver: six
/// records of n values, the increment, the residual, the step's summed
/// increments, the displacements, the load and the pile forces, under the
/// tags DDV, DFV, UDV, DV, FV, RV (DDUV, DFUV, UDUV, DUV, FFUV, RUV with a
/// point of definition), each value in the solver's descriptor ("7D18.10").
class CapTrace {
public:
    CapTrace(bool point, std::string_view values);
    void write(io::Unit& u, const double* const (&v)[6], int n) const;

private:
    std::vector<io::Format> lines_;
};

}  // namespace tolve
