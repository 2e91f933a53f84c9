// The work arrays: every table whose size depends on the problem, allocated
// once at the start of a run with the fixed extents of extents.h and
// released once at its end.
//
// Each array says at its declaration what it holds, its indices and who
// writes it.  Values are in the internal units of the run (pounds and
// inches, or kilonewtons and metres; angles in radians) unless a line says
// otherwise.  "group" runs over the pile groups 1..NGRP (a row of identical
// piles in the plane model, one pile in space); the entry NGRP+1 of the
// arrays with MXGRP1 rows is the cap's own member.  "node 1..n+1" counts
// the nodes of a pile from its head (n increments of its pile property);
// "row 4..n+4" counts the solver's node positions, head at 4.
#pragma once

#include "core/array.h"
#include "core/pile_rotation.h"
#include "frame/extents.h"

namespace tolve {

using RArr1 = Array<double, 1>;
using RArr2 = Array<double, 2>;
using RArr3 = Array<double, 3>;
using IArr1 = Array<int, 1>;
using IArr2 = Array<int, 2>;
using IArr3 = Array<int, 3>;

// ---- Named columns of the pile-group rows as read, in record order: the
// plane model's GRPINT2 and GRPREAL2, the space model's GRPINT3 and
// GRPREAL3.  Every use of those tables goes through the names.
enum GroupInt2 : int {
    kG2Connect = 1,       // pile-head connection type
    kG2Piles = 2,         // identical piles in the row
    kG2Property = 3,      // pile property
    kG2PyCurve = 4,       // input p-y curve set (0: none)
    kG2AxialCurve = 5,    // user axial head curve (0: a generated one)
    kG2DepthFactors = 6,  // set of reduction factors along depth
    kG2GenAxial = 7,      // the generated axial head curve
    kNumG2Ints = 7
};
enum GroupReal2 : int {
    kG2Spring = 1,       // rotational head spring (force*length/rad)
    kG2Spacing = 2,      // spacing of the piles of the row (length)
    kG2PFactor = 3,      // p-multiplier
    kG2YFactor = 4,      // y-multiplier
    kG2AxialFactor = 5,  // factor on the axial load; the first record ends here
    kG2X = 6,            // head coordinates, vertical and horizontal (length)
    kG2Y = 7,
    kG2Slope = 8,        // batter (degrees)
    kG2Ground = 9,       // ground surface below the head (length)
    kNumG2Reals = 9
};
enum GroupInt3 : int {
    kG3ConnectZ = 1,      // pile-head connection types about z and y
    kG3ConnectY = 2,
    kG3Property = 3,      // pile property
    kG3PyCurve = 4,       // input p-y curve set (0: none)
    kG3AxialCurve = 5,    // user axial head curve (0: a generated one)
    kG3TorsionCurve = 6,  // user torque-rotation curve (0: a generated one)
    kG3DepthFactors = 7,  // set of reduction factors along depth
    kG3Spare = 8,         // read and not used (no working table takes it)
    kG3GenAxial = 9,      // the generated axial and torque-rotation curves
    kG3GenTorsion = 10,
    kNumG3Ints = 10
};
enum GroupReal3 : int {
    kG3SpringZ = 1,      // rotational head springs about z and y (force*length/rad)
    kG3SpringY = 2,
    kG3PFactorY = 3,     // p- and y-multipliers in direction y, then z
    kG3YFactorY = 4,
    kG3PFactorZ = 5,
    kG3YFactorZ = 6,
    kG3AxialFactor = 7,  // factor on the axial load; the first record ends here
    kG3X = 8,            // head coordinates (length)
    kG3Y = 9,
    kG3Z = 10,
    kG3Alpha = 11,       // orientation angles (degrees)
    kG3Beta = 12,
    kG3Theta = 13,
    kG3Ground = 14,      // ground surface below the head (length)
    kNumG3Reals = 14
};

/// How a pile head is joined to the cap in one bending plane (the group
/// records' connection codes 1, 2 and 3; the echo refuses any other, and a
/// code no record gave, as the plane model's GCONY, reads as 2).
enum class HeadConnection {
    Free,    // 1: the head turns freely, carrying no moment
    Fixed,   // 2: the head keeps a prescribed slope
    Spring,  // 3: the head turns against a rotational spring
};
/// The one reading of a connection code.
constexpr HeadConnection head_connection_of(int code) {
    return code == 1 ? HeadConnection::Free : code == 3 ? HeadConnection::Spring : HeadConnection::Fixed;
}

struct WorkArrays {
    // ---- results of the last analysis (the result writers and envelopes read them)
    // Pile-top records (group, slot 1..13): set 1 in global axes, set 2 in
    // pile axes; space: slots 1-6 displacements and rotations, 7-12 forces
    // and moments, 13 the total stress at the head; plane: 1-3 displacements
    // and rotation, 4-6 forces and moment, 7 the stress.  MAX/MIN are the
    // running envelope over the analyses, CUR the last one.  Written by
    // PHSTORE and TOPENV2D (pile/records) from the pile solvers; cleared by
    // the envelope writers and the point of definition.
    RArr2 PTMAX1, PTMAX2, PTMIN1, PTMIN2, PTCUR1, PTCUR2;
    // Pile-top equivalent stiffnesses (group, 1..4) of a stiffness-estimation
    // pass: plane 1 axial head force, 2 its secant stiffness, 3 increment
    // length; space 1 axial force, 2 axial, 3 torsional secant stiffness,
    // 4 increment length.  Written by the pile solvers (pile/llp), read by
    // the equivalent stiffness file writer (report/eqstf).
    RArr2 PTEQK;
    // Per-node records (group, row 1..207 with the head at 4, quantity 1..29
    // of the column titles): running maximum, minimum, last value.  Written
    // by LLPSTORE (pile/records); cleared as PTMAX1.
    RArr3 NDMAX, NDMIN, NDCUR;
    // Equivalent soil stiffness along a pile (group, node 1..n+1, 1..3):
    // 1 depth below the head, 2 p/y in pile direction y (force/length per
    // length), 3 the same in z (space only).  Written with PTEQK.
    RArr3 NDEQK;
    // The flexural rigidity at every node (group, node 1..n+2, 1 about z,
    // 2 about y in space; node n+2 the finite differences' row below the
    // tip) as the pile's last solve of that pass used it: the pile-head
    // stiffness takes it when the rigidity follows the bending (control
    // item 9).  Written with PTEQK.
    RArr3 EQKEI;
    // The axial force at every node (group, node 1..n+2, node n+2 the row
    // below the tip) where the pile's last solve of that pass carried the
    // walk's force along it (EQKAXV 1, the variation of the axial load);
    // the pile-head stiffness then takes it for the head force all along.
    // Written with PTEQK.
    RArr2 EQKAXN;
    IArr1 EQKAXV;
    // The extremes over the nodes of each group's last scratch records
    // (group, 1 minimum 2 maximum, quantity 1..29) in the reports' units,
    // whole: the summaries name the pile of the larger value where the
    // records' five digits tie.  Written by NODEXTR (report/nodextr).
    RArr3 NDEXT;
    // Node markers (group, row, 1..2) kept with the per-node records; no
    // routine fills or reads them.
    IArr3 NDMRK1, NDMRK2;
    // Node springs read back from the equivalent stiffness file (group,
    // node 1..n+1): p/y times the node's tributary length (force/length).
    // Written by EQSTFRD (stiffness/eqstfrd), read by the pile-head
    // stiffness (PNODVAL, stiffness/pilest).
    RArr2 EQKNOD;
    // The same file's pile-top values per group: axial head force EQKP1,
    // axial EQKAX and torsional EQKTOR secant stiffness.  Written by EQSTFRD.
    RArr1 EQKAX, EQKTOR, EQKP1;

    // ---- input sets, as read (input reader; depths converted by CONVINP)
    // Distributed-load sets (set 1..NDLSET, point 1..SETDLN, 1 depth, 2 load
    // per length) and soil-movement sets (set, point, 1 depth, 2 movement).
    RArr3 SETDL;
    IArr1 SETDLN;  // points of each distributed-load set
    RArr3 SETSM;
    IArr1 SETSMN;  // points of each soil-movement set
    // Soil movement profile resolved into group g's pile axes (group, row
    // 1..NJ2PT): depth, movement along y and z.  Written by DLOADLOC (pile/nodes).
    RArr2 SMPRFD, SMPRFY, SMPRFZ;

    // ---- per-group attributes (group 1..NGRP+1), unpacked from the group
    // rows by the echo (echo/echo_groups) unless said otherwise
    // p- and y-multipliers of the p-y curves (direction y; Z: direction z):
    // 1.0 from the reader, then the group row, the pile arrangement
    // (soil/pilearr) and the cap solvers' group factors (cap/grpfact,
    // echo/echo_groupfac); PFACS/YFACS keep the direction-y pair from which
    // GRPFACT recombines PFAC and YFAC.
    RArr1 PFAC, YFAC, PFACZ, YFACZ, PFACS, YFACS;
    RArr1 GNPIL;                // piles in the group's row (plane), 1 in space and for the cap
    RArr1 GXCOR, GYCOR, GZCOR;  // head coordinates X (down), Y, Z (length)
    // Orientation of the pile's axis (rad; read in degrees): GBETA its
    // inclination from the horizontal (pi/2 vertical), GALPHA its direction
    // in plan (plane model: its batter from the vertical).
    RArr1 GBETA, GALPHA;
    RArr1 GSPRZ, GSPRY;         // rotational head springs about z and y (force*length/rad)
    RArr1 GFAXL;                // factor on the pile's axial load
    RArr1 GGRND;                // ground surface below the head (length)
    RArr1 GHEAD;                // X of the head (length; the cap member's top for NGRP+1)
    RArr1 GYCW;                 // Y of the head as the cap solvers use it (copy of GYCOR)
    RArr1 GBATR;                // inclination of the axis from the vertical (rad)
    RArr1 GTHETA;               // rotation of the pile about its axis (rad)
    /// The rotation of group g's pile from its three angles (space model)
    /// and from its batter (plane model).
    PileRotation space_rotation(int g) const {
        return PileRotation::space(GALPHA(g), GBETA(g), GTHETA(g));
    }
    PileRotation plane_rotation(int g) const { return PileRotation::plane(GBATR(g)); }
    // Axial resultant of the global distributed loads on the group (force),
    // summed by the distributed-load routines (input/nodeload).
    RArr1 DLRES;
    RArr1 GSPAC;  // spacing of the piles of a row (plane; length)
    // Sines and cosines of the three angles: allocated, never filled.
    RArr1 CSALF, SNALF, CSBET, SNBET, SNTHE, CSTHE;

    // ---- node tables of the loads (group 1..NGRP, node 1..n+1), filled for
    // each case by the distributed-load and soil-movement routines
    // (input/nodeload): depth along the pile from its head, and the value in
    // pile directions y and z (load per length, or soil movement); SAV the
    // full values that the cap solvers keep while they scale DLVAL and SMVAL
    // by the load-increment factor (COPYRES, PROFCOPY, SCOPYRES).
    RArr2 DLDEP, DLVALY, DLVALZ, SMDEP, SMVALY, SMVALZ, DLSAVY, DLSAVZ, SMSAVY, SMSAVZ;
    // Plastic-hinge marks per row (group, row 4..n+4; > 0 a hinge starts
    // there), about z and y.  Written by HINGECNT/HINGECNTY (report/hinge).
    RArr2 HINGZ, HINGY;
    // Node coordinates (group 1..NGRP+1, node 1..n+1): X (depth) and the
    // distance along the pile.  Written by PILEDIVS (pile/piledivs) and,
    // for the cap's member, by the cap member routine (cap/capmember); the
    // printed and plotted p-y curves shift node 1 (and 2) to each curve's X.
    RArr2 NDEPTH, NDIST;

    // ---- per-group codes and counts (group 1..NGRP+1), from the group rows
    // by the echo unless said otherwise
    IArr1 GPROP;  // pile property (pile type); the cap member's own for NGRP+1
    // head-curve references: user axial curve GLSC, input p-y set GPYC, user
    // torque-rotation curve GTRC (the echo makes 0 into -r, generated curve r)
    IArr1 GLSC, GPYC, GTRC;
    IArr1 GRFL;          // set of reduction factors along depth (0: none)
    IArr1 GLSG, GTRG;    // generated axial and torque-rotation curve of the group
    // Working copies (curve 1..NLSGRP / NTRGRP) of LSGRP and TRGRP made by
    // the echo's curve step (echo/echo_curves): the group each curve is for.
    IArr1 LSGRPW, TRGRPW;
    // head connection codes about z and y (plane: GCONN only), as the echo
    // copied them from the group records; read through head_z and head_y
    IArr1 GCONN, GCONY;
    HeadConnection head_z(int g) const { return head_connection_of(GCONN(g)); }
    HeadConnection head_y(int g) const { return head_connection_of(GCONY(g)); }
    // Rows of the node load tables above (NDLNOD distributed load, NSMNOD
    // soil movement; 0 when the case loads no node), written with them.
    IArr1 NDLNOD, NSMNOD;
    IArr1 NHINGZ, NHINGY;  // hinges about z and y, counted with HINGZ/HINGY

    // ---- pile-group rows as read by the input reader (group 1..NGRP2 or
    // NGRP3, column GroupReal2, GroupReal3, GroupInt2, GroupInt3 above); the
    // layout lengths converted by CONVINP.
    RArr2 GRPREAL2, GRPREAL3;
    IArr2 GRPINT2, GRPINT3;
    // The group of each generated axial curve (1..NLSGRP) and torque-rotation
    // curve (1..NTRGRP), as read.
    IArr1 LSGRP, TRGRP;

    // ---- soil per group and layer (group, layer 1..MXLAY of the working profile)
    // Equivalent depth of the layer's top (length; EQDEPTH in soil/eqdepth
    // and the p-y frame) and the layer's ultimate resistance summed over its
    // nodes (the p-y criteria), which the equivalent depth of deeper layers reads.
    RArr2 EQDPL, PUSUM;
    // Ground line of the group (length): its X while PYSOIL runs (the sand
    // and stiff-clay criteria and the soil-coefficient lookups read it),
    // then its depth below the first node, which the cap solvers average.
    // PCAP: the soil reaction on the embedded cap at the group (force/length;
    // the p-y criteria at the cap's node), which the cap solvers add up.
    RArr1 ZGRND, PCAP;
    // First and last node of the pile in each layer (0 0: none; virtual nodes
    // above a head that lies below the ground count down from 0).  Written by
    // PILEDIVS and the cap member routine; while the printed and plotted p-y
    // curves are generated (soil/pyreport, soil/pyplot) they are flags
    // instead: LNTOP 1 for the layer that generates the curve.
    IArr2 LNTOP, LNBOT;

    // ---- pile-head curves, row = generated curve (1..NLSGRP or NTRGRP),
    // point 1..19 with the origin at 10 and the uplift or negative branch
    // negated in 1..9
    // Load-settlement tables: head movement and load, tip movement and load
    // (length, force).  Written by LSCURVE (axial/lscurve).
    RArr2 LSTMOV, LSTLOAD, LSBMOV, LSBLOAD;
    // Axial head curves: head movement and axial load per point, with the
    // point count AXCNT.  Written by AXCURVE (axial/lscurve), which the
    // echo's curve step calls for each generated curve; read by the
    // pile-head response (pile/headresp).
    RArr2 AXMOV, AXLOAD;
    IArr1 AXCNT;
    // Torque-rotation curves: rotation (rad) and torque per point, with the
    // point count TRCNT.  Written by TRCURVES (axial/trcurve), which the
    // echo's curve step calls for each generated curve; read by the
    // pile-head response.
    RArr2 TRROT, TRTOR;
    IArr1 TRCNT;
};

/// Allocates every work array in the order of the table; 0 or the status of
/// the first allocation that failed (later arrays are then left alone).
void ALLOCWK(WorkArrays& wk, int& irstat);
/// Releases every work array in the reverse order; 0 or the failing status.
void FREEWK(WorkArrays& wk, int& irstat);

}  // namespace tolve
