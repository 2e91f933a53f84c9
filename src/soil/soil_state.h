// The soil layer table, the pile section table, the working p-y curve table
// and the words of the p-y frame.
//
// The three tables are written once by the input echo before the analysis
// and only read afterwards (also from inside the parallel loops over
// piles); the section lookups rewrite only the sentinel top of a row.  The generation words (NPYPTS .. PYGDEPTH)
// belong to the serial writers of generated p-y curves.
#pragma once

#include <vector>

#include "core/array.h"
#include "frame/extents.h"

namespace tolve {

inline constexpr int MXPTYP = 50;            // pile types of the input
inline constexpr int MXPTYP1 = MXPTYP + 1;   // plus the row of the cap's own member
inline constexpr int MXSEG = 20;             // section segments of one pile type
inline constexpr int MXPROF = 2 * MXLAY;     // points of the property columns
inline constexpr int MXJ1SET = 100;          // sets of reduction factors along depth
inline constexpr int MXJ1PT = 50;            // points of one such set
inline constexpr int MXPYPRT = 50;           // requested printed p-y curves
inline constexpr int MXPYDEF = 25;           // deflections of one requested curve
inline constexpr int MXPYSET = 50;           // sets of input p-y curves
inline constexpr int MXPYCRV = 20;           // curves of one set
inline constexpr int MXPYPNT = 49;           // points of one input p-y curve

/// What the node constants of one layer of one pile group were formed
/// from (see SoilState::memo_layer).  Every field must compare equal for
/// the constants to be read again.
struct PyMemoLayer {
    int epoch;   // in place while it equals SoilState::memo_epoch (0: never formed)
    int code;    // soil-type code of the layer
    int t;       // pile type
    int i0, i1;  // first and last node of the layer
    bool stat;   // static loading of the case (else cyclic)
    double ncycle, pi, eps14;    // load cycles, the run constants pi and 1e-14
    double head, ground;         // GHEAD and GGRND of the group
    double x0, x1, s0, s1;       // X and the coordinate along the pile at i0 and i1
    double eqdpl;                // equivalent depth of the layer's top (0 in layer 1)
    double pusum;                // the layer's PUSUM after the evaluation
};

/// The constants of one node's curve: at most nine words, laid out by the
/// layer's criterion.
struct PyMemoNode {
    double w[9];
};

struct SoilState {
    SoilState() {
        // Segment tops have one slot more than the segments for the
        // sentinel 1.2 x L of the stepped lookups.
        SEGCNT.allocate(MXPTYP1);
        INCCNT.allocate(MXPTYP1);
        INSTYP.allocate(MXPTYP1);
        TYPLEN.allocate(MXPTYP1);
        SEGTOP.allocate(MXPTYP1, MXSEG + 1);
        SEGBOT.allocate(MXPTYP1, MXSEG);
        SEGSEC.allocate(MXPTYP1, MXSEG);
        for (auto* a : {&DIAT,  &DIAB,  &AREAT, &AREAB, &PERT,  &PERB,  &IZT,   &IZB,
                        &IYT,   &IYB,   &GJT,   &GJB,   &EMODT, &EMODB, &EIZT,  &EIZB,
                        &EIYT,  &EIYB,  &MNT,   &MNB,   &VNT,   &VNB,   &MNZT,  &MNZB,
                        &MNYT,  &MNYB,  &PHIZT, &PHIZB, &PHIYT, &PHIYB, &VNZT,  &VNZB,
                        &VNYT,  &VNYB})
            a->allocate(MXPTYP1, MXSEG);
        for (auto* a : {&EIXZ, &EIXY, &MCFLG, &TAPCOD, &SECKND}) a->allocate(MXPTYP1, MXSEG);
        PYNCW.allocate(MXPYSET);
        PYNPW.allocate(MXPYSET, MXPYCRV);
        PYYW.allocate(MXPYSET, MXPYCRV, Dim(0, MXPYPNT));
        PYPW.allocate(MXPYSET, MXPYCRV, MXPYPNT);
        // Left unallocated when the memory cannot be had: the criteria then
        // form every node's curve afresh.
        if (memo_layer.allocate(MXGRP1, MXLAY) == 0 && memo_node.allocate(MXGRP1, MXNPOS) != 0)
            memo_layer.release();
    }

    // ---- soil layer table (X coordinates, positive downward); each parameter
    // curve has two points per layer: 2L-1 its top, 2L its bottom
    int SLCNT = 0;
    Fixed<double, MXLAY> SLTOP, SLBOT;
    Fixed<int, MXLAY> SLTYPE;
    int SLNPT = 0, SLNPTG = 0;
    // depths of the unit-weight curve (SLXG) and of the others (SLX); unit
    // weight, cohesion, friction angle (radians), k, Er, e50 (krm), RQD (J),
    // unit side friction, unit tip resistance
    Fixed<double, MXPROF> SLX, SLXG, SLGAM, SLC, SLPHI, SLK, SLER, SLE50, SLRQD, SLFS, SLQT;

    // ---- pile section table: one row per pile type, then the cap's member
    Array<int, 1> SEGCNT;     // segment count (1..20)
    Array<int, 1> INCCNT;     // increments along the pile (at most 200)
    Array<int, 1> INSTYP;     // installation type: 1 driven pile, 2 drilled shaft, 0 the cap
    Array<double, 1> TYPLEN;  // length of the pile type
    Array<double, 2> SEGTOP;  // (t, s) depth of the segment top below the head; slot n+1: 1.2 L
    Array<double, 2> SEGBOT;  // (t, s) depth of the segment bottom below the head
    Array<int, 2> SEGSEC;     // (t, s) cross-section number
    // (t, s): the value at the segment's top (..T) and at its bottom (..B)
    Array<double, 2> DIAT, DIAB;    // width (equivalent diameter)
    Array<double, 2> AREAT, AREAB;  // area
    Array<double, 2> PERT, PERB;    // perimeter
    Array<double, 2> IZT, IZB;      // moment of inertia, bending about z
    Array<double, 2> IYT, IYB;      // moment of inertia, bending about y
    Array<double, 2> GJT, GJB;      // torsional rigidity
    Array<double, 2> EMODT, EMODB;  // modulus of elasticity
    Array<double, 2> EIZT, EIZB;    // flexural rigidity E x Iz
    Array<double, 2> EIYT, EIYB;    // flexural rigidity E x Iy
    Array<double, 2> MNT, MNB;      // moment capacity of the pile (3D: resultant)
    Array<double, 2> VNT, VNB;      // shear capacity (3D: resultant)
    Array<double, 2> VNZT, VNZB;    // shear capacity in direction y (with bending about z)
    Array<double, 2> VNYT, VNYB;    // shear capacity in direction z (with bending about y; 3D)
    Array<double, 2> MNZT, MNZB;    // moment capacity about z
    Array<double, 2> MNYT, MNYB;    // moment capacity about y (3D)
    Array<double, 2> PHIZT, PHIZB;  // limit curvature about z (specified capacity)
    Array<double, 2> PHIYT, PHIYB;  // limit curvature about y (3D, specified capacity)
    Array<int, 2> EIXZ, EIXY;  // (t, s) moment-curvature sets about z and y (0 elastic)
    Array<int, 2> MCFLG;       // (t, s) moment capacity specified
    Array<int, 2> TAPCOD;      // (t, s) taper code of the cross section
    Array<int, 2> SECKND;      // (t, s) 0 elastic section, 1 nonlinear

    // ---- p-y curve generation (serial writers only)
    int NPYPTS = 0;  // deflections of the curve being generated; 0: the criterion's 17
    int IPYCRV = 0;  // requested curve being generated
    Fixed<double, MXPYDEF> PYGENY, PYGENP;  // generated points for the plot data file
    int PYGKIND = 0, PYGBELOW = 0;
    double PYGDEPTH = 0;

    // ---- working table of the input p-y curves (the input echo fills it from
    // the input curves; read by the user-curve criteria)
    int PYSETW = 0;          // number of sets
    Array<int, 1> PYNCW;     // (s) curves of set s, in increasing depth
    Array<int, 2> PYNPW;     // (s, c) points of curve c
    Array<double, 3> PYYW;   // (s, c, 0) X coordinate of the curve; (s, c, k) y of point k
    Array<double, 3> PYPW;   // (s, c, k) p of point k

    // ---- scratch of the pile arrangement (group factors), kept between
    // calls so that the cap iterations, which call it every time, allocate
    // nothing once it has grown to the model
    struct ArrPile {
        int g;
        double y, z, b;
    };
    std::vector<ArrPile> arr_piles;
    // Pairs of groups (g1 < g2) with piles whose heads meet: `apart` when
    // their spacing was taken at the ground line, else each pile was left
    // out of the other's factor.  Gathered by every arrangement, in the
    // order first met; the echo names them.
    struct ArrMeet {
        int g1, g2;
        bool apart;
    };
    std::vector<ArrMeet> arr_meet;
    std::vector<double> arr_sum;
    // the piles in the order of their Z coordinates, and the near piles of
    // one pile, kept between calls so that an iteration allocates nothing
    std::vector<int> arr_byz, arr_near;

    // ---- node constants of the lateral soil criteria, kept per pile group
    // between evaluations.  Whatever a criterion forms at a node before it
    // reads the deflection depends only on the soil, the pile, the node's
    // depth and a few words of the case; the criterion keeps it here (nine
    // words per node) at the first evaluation of the analysis and reads it
    // back at the next ones while every word of the layer's record is
    // unchanged.  A row belongs to its pile group: written, like PUSUM and
    // EQDPL, only by the evaluation of that group, through its PileRows.  The soil and section
    // tables are not part of the record (they are only read once the input
    // echo has built them): whoever changes them afterwards (no routine of
    // the run does; a test may) clears the records by a new memo_epoch.
    Array<PyMemoLayer, 2> memo_layer;  // (g, L)
    Array<PyMemoNode, 2> memo_node;    // (g, i), i = 1..n + 1
    int memo_epoch = 1;                // records of another epoch are not in place
};

}  // namespace tolve
