// Distributed loads and soil movements of a load case or combination at
// the pile nodes: the node load tables, the origin load of the axial part
// of global distributed loads, the TABLE J2 scaling, and the saved copies
// that the cap solvers scale with the load step.
//
// Node load tables (work arrays), one column per pile group, rows 1..201:
// row 1 is the pile head, row n + 1 the tip of a pile of n increments.
//   DLDEP, DLVALY, DLVALZ, NDLNOD, DLRES   distributed loads (pile axes)
//   SMDEP, SMVALY, SMVALZ, NSMNOD          soil movements (pile axes)
// All of them run serially, between the parallel loops over piles.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Pairs of node arrays handled by SCOPYRES and SCALRES.
inline constexpr int kPairDistLoad = 1;  // DLVALY, DLVALZ with DLSAVY, DLSAVZ
inline constexpr int kPairSoilMove = 2;  // SMVALY, SMVALZ with SMSAVY, SMSAVZ

// ---- distributed loads
/// Clears the load columns, row counts and axial resultants of groups 1..NGRP.
void DLOADZER(RunContext& rc);
/// The tables of load case g (scale factor LCSCALE(g)); clears DLAXFLG first.
void DLOADLC(RunContext& rc, int g);
/// The tables of combination c: each pair's case times its factor and scale.
void DLOADCB(RunContext& rc, int c);
/// Adds every distributed-load entry of case g times f into the tables.
void DLOADSET(RunContext& rc, int g, double f);

// ---- soil movements (the same machinery; AXIS 1 means pile axes here)
void SMOVZERO(RunContext& rc);
void SMOVLC(RunContext& rc, int g);
void SMOVCB(RunContext& rc, int c);
void SMOVSET(RunContext& rc, int g, double f);

/// Profile value of set s (SETDL or SETSM with their point counts) at
/// distance z: the first or last point's value within 1.0E-8, zero outside
/// the set, linear in between; zero for a set number below 1 or a set of
/// fewer than two points.
double set_profile(const RArr3& sets, const IArr1& npts, int s, double z);

/// Load per unit length that the node at z takes from set s (SETDL with
/// its point counts), zp and zn being the neighbouring nodes: the set's
/// load over the two increments beside the node, each shared between its
/// two nodes along a straight line, over the node's reach (half of each
/// increment beside it; the head has none above it, the tip none below).
/// The nodes so take the set's resultant at its point of action whatever
/// the increment.  Where the set is one straight piece over both
/// increments this is the profile's value at z, and is taken as such.
double set_node_load(const RArr3& sets, const IArr1& npts, int s, double zp, double z, double zn,
                     bool head, bool tip);

/// Adds the axial resultants of global distributed loads (DLRES, one
/// pile's) to the load vector V (6 slots) as forces at the pile heads along
/// the pile axes, in the plane model once for every pile of the row.
void DLAXEQ(RunContext& rc, double* V);
/// The working TABLE J2 movements of load case g (0: a combination) from
/// the movements as read, times the case's scale factor (1 for g < 1).
void CAPLDSC(RunContext& rc, int g);

// ---- saved copies
/// Saves the distributed-load node values of groups 1..NGRP.
void COPYRES(RunContext& rc);
/// Saves the soil-movement node values; flag 1 when any is not zero, or
/// when the soil-movement profile moves a group that they leave to it.
void PROFCOPY(RunContext& rc, int& flag);
/// Sets the working arrays of the pair to their saved copies times factor.
void SCOPYRES(RunContext& rc, int pair, double factor);
/// Multiplies the working arrays of the pair by factor, in place.
void SCALRES(RunContext& rc, int pair, double factor);
/// Factor of the soil movements in Newton iteration iter (from 1) of a load
/// step from t0 (the last converged fraction) to t: ramped over the first
/// ten iterations, t from the eleventh on.
inline double SMRAMP(double t0, double t, int iter) {
    return iter <= 10 ? t0 + iter * (t - t0) / 10.0 : t;
}
/// Whether the state that iteration iter of a step with soil movements
/// reaches was formed under a part of the step's movements only (SMRAMP):
/// the iterations before the tenth.
inline bool SMRAMPING(int iter) { return iter < 10; }

}  // namespace tolve
