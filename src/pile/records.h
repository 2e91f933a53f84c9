// Per-pile result records: the per-node record of a group (29 quantities
// at every pile row, current value and signed running extremes), the
// pile-top record (two sets of 13 slots: global axes, pile axes), and the
// small routines that pack and file them.  Each runs on the thread that
// solved the group and writes only that group's entries.
#pragma once

#include <array>

#include "frame/workarrays.h"
#include "pile/pile_state.h"
#include "soil/pilerows.h"

namespace tolve {

inline constexpr int NQREC = 29;  // quantities of the per-node record

/// One group's per-node record: row r (pile row, head 4), quantity q.
using PileRecord = Fixed<double, MXNPOS, NQREC>;

/// Packs the 29 profiles of the pile in space into rec: quantities 1..27
/// from the real profiles q[0..26], 28 and 29 from the two yield-flag
/// vectors (stored as 0.0 / 1.0), all 207 rows.
void LLPCOPY(PileRecord& rec, const std::array<const RowVec*, 27>& q, const RowFlag& f1,
             const RowFlag& f2);

/// The analysis-counter word of a pushover point: its results are filed as
/// the current values only and never widen the envelopes, which hold the
/// analyses under the total load alone (so they do not depend on the order
/// of the cases and agree with the cap envelope).
inline constexpr int kCurrentOnly = -1;

/// Files rows 4..N of rec as the group's current values (own's rows) and
/// widens its envelope (restarted from these values when nenvan is 1;
/// untouched when nenvan is kCurrentOnly).  The axial quantities
/// (kAxialQuantities) take the word nenvax instead, so that their envelope
/// holds only the analyses that computed them.
void LLPSTORE(PileRows& own, int nenvan, int nenvax, int N, const PileRecord& rec);

/// Files the pile-top values of the group: set 1 = Dg (slots 1-6), Fg
/// (7-12), sigma (13); set 2 = Dl, Fl, sigma.  Six values each.
void PHSTORE(PileRows& own, int nenvan, double sigma, const double* Dg, const double* Dl,
             const double* Fg, const double* Fl);

/// Turns the displacement (u along the pile, v along local y, w along local
/// z) of group g into global X, Y, Z.
void ROTVEC3(const WorkArrays& wk, int g, double u, double v, double w, double& X, double& Y,
             double& Z);

/// Pile-top values of the plane model into slots 1..7 of both sets: set 1
/// (global axes) the X and Y displacements (length), the rotation
/// (radians), the X and Y forces (force) and the moment (force x length);
/// set 2 (pile axes) the axial and lateral displacements, the rotation, the
/// axial and lateral forces and the moment; slot 7 of both the stress at
/// the head (force per area).
void TOPENV2D(PileRows& own, int nenvan, const double (&set1)[6], const double (&set2)[6],
              double sigma);

/// The profiles of the plane model that PRFSAVE files, by pile row (the
/// head at row 4), each with the record's quantity it fills.
struct PlaneProfiles {
    const RowVec& y;       // 2: lateral deflection (length)
    const RowVec& M;       // 9: bending moment (force x length)
    const RowVec& V;       // 12: shear force (force)
    const RowVec& ps;      // 15: soil reaction (force per length)
    const RowVec& sigma;   // 19: total stress (force per area)
    const RowVec& EI;      // 20: flexural rigidity (force x length^2)
    const RowVec& mratio;  // 24: moment over its capacity
    const RowVec& sratio;  // 25: shear over its capacity
    const RowVec& u;       // 1: axial displacement (length)
    const RowVec& pax;     // 18: axial force (force)
    const RowVec& X;       // 5: displacement along global X (length)
    const RowVec& Y;       // 6: displacement along global Y (length)
    const RowVec& Q;       // 22: distributed load (force per length)
    const RowVec& S;       // 26: rotation (radians)
    const RowFlag& flags;  // 28: hinge flags (stored as 0.0 / 1.0)
};

/// Packs the fifteen profiles of the plane model into rec (all other
/// columns zero).
void PRFSAVE(PileRecord& rec, const PlaneProfiles& p);

}  // namespace tolve
