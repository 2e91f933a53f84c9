// Working soil profile, pile section table and the words of the p-y frame.
//
// The profile and the section table are written once by the input echo
// before the analysis and only read afterwards (also from inside the
// parallel loops over piles).  The generation words (NPYPTS .. PYGDEPTH)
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

struct SoilState {
    SoilState() {
        // Segment tops have one slot more than the segments for the
        // sentinel 1.2 x L of the stepped lookups.
        SECNS.allocate(MXPTYP1);
        SECNI.allocate(MXPTYP1);
        SECINST.allocate(MXPTYP1);
        SECLEN.allocate(MXPTYP1);
        SECZT.allocate(MXPTYP1, MXSEG + 1);
        SECZB.allocate(MXPTYP1, MXSEG);
        SECXS.allocate(MXPTYP1, MXSEG);
        for (auto* a : {&SVD, &SVA, &SVP, &SVIZ, &SVIY, &SVGJ, &SVE, &SVEIZ, &SVEIY, &SVMN, &SVVN,
                        &SVMNZ, &SVMNY, &SVCRZ, &SVCRY, &SVTBA, &SVTBB})
            a->allocate(MXPTYP1, MXSEG, 2);
        SVTBC.allocate(MXPTYP1, MXSEG);
        SVTBD.allocate(MXPTYP1, MXSEG);
        for (auto* a : {&SVIXZ, &SVIXY, &SVNLF, &SVTAP, &SVKIND}) a->allocate(MXPTYP1, MXSEG);
        J1NPT.allocate(MXJ1SET);
        J1DEP.allocate(MXJ1SET, MXJ1PT);
        J1PF.allocate(MXJ1SET, MXJ1PT);
        J1YF.allocate(MXJ1SET, MXJ1PT);
        PYPNPT.allocate(MXPYPRT);
        PYPDEF.allocate(MXPYPRT, MXPYDEF);
        PYPGRP.allocate(MXPYPRT);
        PYPDEP.allocate(MXPYPRT);
        PYNCW.allocate(MXPYSET);
        PYNPW.allocate(MXPYSET, MXPYCRV);
        PYYW.allocate(MXPYSET, MXPYCRV, Dim(0, MXPYPNT));
        PYPW.allocate(MXPYSET, MXPYCRV, MXPYPNT);
    }

    // ---- working soil profile (X coordinates, positive downward)
    int NLAYP = 0;
    Fixed<double, MXLAY> LAYTOP, LAYBOT;
    Fixed<int, MXLAY> LAYTYP;
    int NPROF = 0, NPGAM = 0;
    // point 2L-1 is the top of layer L, point 2L its bottom
    Fixed<double, MXPROF> PRDEP, PRGDEP, PRGAM, PRC, PRPHI, PRK, PRER, PRE50, PRRQD, PRFMAX, PRQMAX;

    // ---- pile section table: one row per pile type, then the cap's member
    Array<int, 1> SECNS;      // segment count (1..20)
    Array<int, 1> SECNI;      // increments along the pile (at most 200)
    Array<int, 1> SECINST;    // installation type: 1 driven pile, 2 drilled shaft
    Array<double, 1> SECLEN;  // length of the pile type
    Array<double, 2> SECZT;   // (t, s) depth of the segment top below the head; slot n+1: 1.2 L
    Array<double, 2> SECZB;   // (t, s) depth of the segment bottom below the head
    Array<int, 2> SECXS;      // (t, s) cross-section number
    // (t, s, e), e = 1 top, 2 bottom of the segment
    Array<double, 3> SVD;     // width (equivalent diameter)
    Array<double, 3> SVA;     // area
    Array<double, 3> SVP;     // perimeter
    Array<double, 3> SVIZ, SVIY;    // second moments
    Array<double, 3> SVGJ;          // torsional stiffness
    Array<double, 3> SVE;           // modulus of elasticity
    Array<double, 3> SVEIZ, SVEIY;  // flexural rigidities
    Array<double, 3> SVMN, SVVN;    // moment and shear capacity
    Array<double, 3> SVMNZ, SVMNY;  // moment capacities about z and y
    Array<double, 3> SVCRZ, SVCRY;  // limit curvatures
    Array<double, 3> SVTBA, SVTBB;  // two further pairs, left at zero
    Array<double, 2> SVTBC, SVTBD;  // (t, s) two further values, left at zero
    Array<int, 2> SVIXZ, SVIXY;     // (t, s) bending-stiffness table indices (0 elastic)
    Array<int, 2> SVNLF;            // (t, s) moment capacity specified
    Array<int, 2> SVTAP;            // (t, s) taper flag of the cross section
    Array<int, 2> SVKIND;           // (t, s) 0 elastic section, else nonlinear

    // ---- p-y curve generation (serial writers only)
    int NPYPTS = 0;  // deflections of the curve being generated; 0: the criterion's 17
    int IPYCRV = 0;  // requested curve being generated
    Fixed<double, MXPYDEF> PYGENY, PYGENP;  // generated points for the plot data file
    int PYGKIND = 0, PYGBELOW = 0;
    double PYGDEPTH = 0;

    // ---- stand-ins until the input areas land (input reader's sections):
    int NGRP = 0;      // number of pile groups
    // pile cap dimensions
    double CAPWZ = 0;  // cap width along Z
    double CAPTX = 0;  // cap thickness along X
    // reduction factors along depth (TABLE J1)
    int NJ1SET = 0;
    Array<int, 1> J1NPT;
    Array<double, 2> J1DEP, J1PF, J1YF;  // (set, point)
    // soil-movement profile rows of the current analysis (TABLE J2)
    int NJ2PT = 0;
    // p-y curves to print: deflections per requested curve
    Array<int, 1> PYPNPT;
    Array<double, 2> PYPDEF;  // (curve, k)
    // deflections of the p-y curves of the plot data file
    int PLTNPA = 0;
    Fixed<double, MXPYDEF> PLTYA;
    // p-y curves to print: count, pile group and X coordinate per request
    int NPYPRT = 0;
    Array<int, 1> PYPGRP;
    Array<double, 1> PYPDEP;
    // plot data file options: increments per pile, switch of the deflection list
    int PLTNINC = 0, PLTPYA = 0;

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
    std::vector<double> arr_sum;
};

}  // namespace tolve
