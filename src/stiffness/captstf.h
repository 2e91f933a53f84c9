// Equivalent stiffness matrix of the pile group at the origin, formed from
// every pile's head stiffness in a parallel loop over the piles.
#pragma once

#include "frame/context.h"

namespace tolve {

/// The plane model's matrices of pile group p (3 by 3, column by column):
/// TF head forces to forces at the origin, R pile axes to cap axes, TD =
/// TF^T cap displacements at the origin to head displacements, RT = R^T.
void PILEAX(const RunContext& rc, int p, double* TF, double* R, double* TD, double* RT);

/// KEQ (6 by 6, leading dimension 6; the leading 3 by 3 block in the plane
/// model): the sum over the piles of their head stiffness turned into cap
/// axes and moved to the origin, written to the cap stiffness matrix file
/// (24, under a heading naming the load case and the level), the stiffness trace (29), the results and summary files and the
/// per-node result file, with the point's notation.  nlev, npoint, level,
/// load and disp describe the point (load and displacement at the origin).
/// `carried` is the fraction of the level's load its stepping reached (1
/// when whole): a level that ended short is marked on the results and
/// summary reports and the runtime file as an analysis under the total
/// load is, below the load and displacement it carried.
void CAPTSTF(RunContext& rc, int KAXLD, int nlev, int npoint, double level, double carried,
             const double* load, const double* disp, double* KEQ);

/// The block of the cap stiffness matrix file of a level that forms no
/// matrix: the heading naming the load case and the level (point npoint,
/// load level `level`), as a matrix has it, and why there is none.
void level_without_matrix(RunContext& rc, int npoint, double level, const std::string& why);

}  // namespace tolve
