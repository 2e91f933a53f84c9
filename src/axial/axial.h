// Axial and torsional load-transfer curves: the pile-head load-settlement
// curve, the axial load and movement along a pile for a given head
// movement, and the pile-head torque-rotation curve.
//
// The head curves are built once, serially, while the input is echoed
// (LSCURVE, TRCURVE; the tests' table fills AXCURVE, TRCURVES).  TZPILE, QWTIP
// and AXDIST run inside the parallel loops over piles: they allocate
// nothing, work in the caller's AxWork (one per thread), write warnings
// through the caller's Sink and their status and KFAIL into the caller's
// per-pile slots.
#pragma once

#include "axial/axcurves.h"
#include "axial/axsoil.h"
#include "core/sink.h"
#include "frame/context.h"

namespace tolve {

inline constexpr int MXNI = 200;      // increments of one pile
inline constexpr int MXPSEG = 20;     // section segments of one pile type
inline constexpr int NHEADPT = 9;     // points of one branch of a head curve
inline constexpr int MXITAX = 100;    // bound of the middle-movement iteration of one segment
// The least torsional rigidity of a section that a torque-rotation curve
// integrates the twist with (internal units): at or below it the twist
// along the pile has no bound.
inline constexpr float kMinTorsionalRigidity = 1e-6f;

/// Results of one branch of a head curve, P(1..9) and W(1..9).
using HeadVec = Fixed<double, NHEADPT>;
/// Movement or load profile of a pile: row 4 the head, row 4 + k the node k
/// increments below it.
using AxProfile = Fixed<double, MXNPOS>;

/// Working storage of the axial builders: the node curves, the profiles
/// along the pile, the tip curve and the segment table of the walk.  Fixed
/// size; the caller owns one per thread and reuses it.
struct AxWork {
    AxCurves c;
    AxGeom geo;
    // Profiles along the pile: top and bottom of every section segment.
    int NPRF = 0;
    Fixed<double, 2 * MXPSEG> PDEP, PAE, PPER, PWID;
    // Tip curve.
    TipVec WTIP, QTIP;
    // Segments of the walk from the tip upward (segment 1 the lowest):
    // axial stiffness and perimeter at the middle, the movement of the
    // middle per unit of load SQ = (h / 4) / SAE, and how the unit
    // transfer is read there (kind 0: none; 1: node SK alone; 2: between
    // nodes SK - 1 and SK with weight SFR).  They depend only on the depth.
    Fixed<double, MXNI> SAE, SPER, SQ, SFR;
    Fixed<int, MXNI> SK, SKIND;
    // Load and movement at the nodes of the last walk, from the tip (1) to
    // the head (N + 1).
    Fixed<double, MXNI + 1> PN, WN;
};

// ---- pile-head load-settlement curve

/// One branch (1 uplift, 2 compression) of the load-settlement curve of
/// pile type p for group g, generated curve r: n = 9 head loads P and head
/// movements W (positive in both branches).  Writes the head-curve table
/// file (unit 20), the axial curve listing file (27) and, in the uplift
/// branch, the curve data file (34); stores the branch in row p of the
/// load-settlement table.  Status 32/33 for a driven pile whose clay tip has
/// no e50/capacity, 36 when the load along the pile does not settle, 22 to
/// 27 from the soil lookups.
void LSCURVE(RunContext& rc, int p, int branch, int r, int g, int& status, int& n, HeadVec& P,
             HeadVec& W);

/// Generated axial curve r of the input echo: both branches of LSCURVE for
/// group LSGRPW(r) into row r of AXCNT, AXMOV, AXLOAD (19 points, the
/// origin in the middle, the uplift branch reversed and negated).  Before
/// each branch the curve data file, when given, receives an empty record
/// and the curve's number, group and pile type.
void AXCURVE(RunContext& rc, int r, int& status, io::Unit* curve_data = nullptr);

// ---- axial load and movement along a pile (parallel loops over piles)

/// Node t-z curves and the stiffness, perimeter and width profiles of pile
/// type p for group g.  wh is not used.
void TZPILE(const RunContext& rc, Sink& sink, int g, int p, double wh, int& status, AxWork& w);
/// Tip curve for the head movement's sense (tip area 0.0001 in uplift).
/// Status 32/33 with the warnings of the load-settlement curve.
void QWTIP(const RunContext& rc, Sink& sink, int g, int p, double wh, int& status, AxWork& w);
/// Load and movement along the pile for the head movement wh (positive
/// downward), into rows 4..N+4 of the caller's zeroed profiles.  KFAIL 4
/// when no tip movement matches wh within 26 trials or a segment does not
/// settle; the profiles then hold the last walk.  The status is not used.
void AXDIST(const RunContext& rc, int g, int p, double wh, int& status, int& kfail,
            AxProfile& wmov, AxProfile& pload, AxWork& w);
/// Load and movement along the pile for the head load ph (positive
/// downward), the pile's head having moved wh: the walk of the tip movement
/// whose head load is ph (to a part in ten thousand, a thousand after
/// eleven trials), found between the columns of the load-settlement table
/// around wh.  Into rows 4..N+4 of the caller's zeroed profiles; a load of
/// 0 leaves them zero.  KFAIL 4 as AXDIST's, the profiles then holding the
/// last walk.
void axdist_for_load(const RunContext& rc, int g, int p, double ph, double wh, int& kfail,
                     AxProfile& wmov, AxProfile& pload, AxWork& w);

// ---- pile-head torque-rotation curve

/// Pass 1 or 2 of the torque-rotation curve of pile type p for group g,
/// generated curve c: n = 9 head torques and rotations (both passes return
/// the same values).  Writes the head-curve table file (unit 20).  Status
/// 34/35 for a driven pile whose clay tip has no e50/capacity, 40 when a
/// section segment has no torsional rigidity, 41 when the twist along the
/// pile does not settle, 22 to 27 from the soil lookups.
void TRCURVE(RunContext& rc, int p, int pass, int c, int g, int& status, int& n, HeadVec& torque,
             HeadVec& rotation);

/// Generated torque-rotation curve c of the input echo: both passes of
/// TRCURVE for group TRGRPW(c) into row c of TRCNT, TRROT, TRTOR (the
/// runtime file flushed before each pass).
void TRCURVES(RunContext& rc, int c, int& status);

// ---- shared by the builders

/// Fills the profiles along the pile (w.PDEP, PAE, PPER, PWID) for pile type p.
void AXPROF(const RunContext& rc, int p, AxWork& w);
/// Value of a profile at depth s below the head: linear between its
/// points, the end values beyond its ends.
double PRFAT(int n, const Fixed<double, 2 * MXPSEG>& dep, const Fixed<double, 2 * MXPSEG>& val,
             double s);
/// Fills the segment table of the walk from the geometry, the profiles and
/// the node coordinates of the curve store.
void AXSEGS(AxWork& w);
/// Settles the segments from the tip upward, the tip carrying ptip at
/// movement wtip; fills w.PN and w.WN.  The unit transfer is read at r times
/// the walked movement and acts at the lever r (r = 1 for the axial walk;
/// the head radius for the twist, whose loads are torques).
/// False when a segment reached the iteration bound.
bool SEGWALK(AxWork& w, double r, double ptip, double wtip);
/// SEGWALK of the axial curve: the tip carries its curve's load at wtip.
bool AXWALK(AxWork& w, double wtip);

}  // namespace tolve
