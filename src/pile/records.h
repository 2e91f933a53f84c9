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
/// untouched when nenvan is kCurrentOnly).
void LLPSTORE(PileRows& own, int nenvan, int N, const PileRecord& rec);

/// Files the pile-top values of the group: set 1 = Dg (slots 1-6), Fg
/// (7-12), sigma (13); set 2 = Dl, Fl, sigma.  Six values each.
void PHSTORE(PileRows& own, int nenvan, double sigma, const double* Dg, const double* Dl,
             const double* Fg, const double* Fl);

/// Turns the displacement (u along the pile, v along local y, w along local
/// z) of group g into global X, Y, Z.
void ROTVEC3(const WorkArrays& wk, int g, double u, double v, double w, double& X, double& Y,
             double& Z);

/// Pile-top values of the plane model into slots 1..7 of both sets (the
/// argument order of the plane solver: set-1 slots 1-3, set-2 slots 1-3,
/// set-1 slots 4-6, set-2 slots 4-6, the shared slot 7).
void TOPENV2D(PileRows& own, int nenvan, double x, double y, double rot1, double ua, double yl,
              double rot2, double fx, double fy, double m1, double pa, double vl, double m2,
              double sigma);

/// Packs the fifteen profiles of the plane model into rec (all other
/// columns zero).
void PRFSAVE(PileRecord& rec, const RowVec& y, const RowVec& M, const RowVec& V,
             const RowVec& ps, const RowVec& sigma, const RowVec& EI, const RowVec& mratio,
             const RowVec& sratio, const RowVec& u, const RowVec& pax, const RowVec& X,
             const RowVec& Y, const RowVec& Q, const RowVec& S, const RowFlag& flags);

}  // namespace tolve
