// The global input data areas: written once by the input reader and the
// unit conversion, read by everything after.
//
// Indexing follows the tables as the engineers write them: 1-based, a load
// case or a cross section first, then the list index, then the value's
// position in its record.  Small tables live inline (Fixed); the large ones
// are heap arrays (Array), allocated zero-filled by the constructor and
// allocated afresh whenever the reader clears the areas, so an untouched
// page of a large table costs nothing.
//
// The input tables that are group-indexed work arrays (the pile-group rows,
// the distributed-load and soil-movement sets, the groups of the generated
// axial and torsional curves, the six reduction-factor arrays) live in the
// work arrays (frame/workarrays.h); their counts are here.
#pragma once

#include <string>

#include "core/array.h"

namespace tolve {

// ---- Capacities of the input tables.
inline constexpr int MXLC = 100;    // load cases
inline constexpr int MXCB = 100;    // load combinations
inline constexpr int MXCLD = 100;   // concentrated loads of one case
inline constexpr int MXENT = 100;   // distributed-load or soil-movement entries of one case
inline constexpr int MXSTLV = 25;   // stiffness-estimation levels of one case
inline constexpr int MXPUSH = 25;   // pushover load factors of one case
inline constexpr int MXCBLC = 100;  // (load case, factor) pairs of one combination
inline constexpr int MXPROP = 50;   // pile properties
inline constexpr int MXRANGE = 20;  // section ranges of one pile property
inline constexpr int MXINC = 200;   // increments of one pile (the node tables hold 201 nodes)
inline constexpr int MXSECT = 100;  // cross sections
inline constexpr int NXSR = 43;     // real values of a cross section
inline constexpr int NXSN = 38;     // real values of a nonlinear cross section
inline constexpr int MXBAR = 100;   // reinforcing bars of one section
inline constexpr int MXSTR = 100;   // strands of one section
inline constexpr int MXXS58 = 100;  // values of the spare list of a nonlinear section
inline constexpr int MXSOIL = 20;   // soil layers of the input
inline constexpr int MXSROW = 2;    // property rows of one layer
inline constexpr int MXSVAL = 10;   // values of one property row
inline constexpr int MXPYP = 50;    // p-y curves to print
inline constexpr int MXPYPD = 25;   // deflections of one printed curve
inline constexpr int MXPYS = 50;    // input p-y curve sets
inline constexpr int MXPYC = 20;    // curves of one set
inline constexpr int MXPYPT = 49;   // points of one input p-y curve
inline constexpr int MXUC = 50;     // user axial or torque-rotation curves
inline constexpr int MXUCPT = 50;   // points of one user curve
inline constexpr int MXMCS = 150;   // moment-curvature sets
inline constexpr int MXMCC = 25;    // curves of one set or of one section entry
inline constexpr int MXMCP = 399;   // points of one moment-curvature curve
inline constexpr int MXNLE = 100;   // entries of a nonlinear-section curve family
inline constexpr int MXJ1S = 100;   // sets of reduction factors along depth
inline constexpr int MXJ1P = 50;    // points of one such set
inline constexpr int MXJ2P = 25;    // rows of the soil movement profile
inline constexpr int MXPLT = 25;    // deflections of a plot-file list

/// Run constants set by the reader before the titles are read.
struct RunConstants {
    double PI = 3.14159f;  // the single-precision value; some criteria store other pi values
    double EPS14 = 1e-14f;
    double EPS6 = 1e-6f;
    double EPS5 = 1e-5f;
};

/// The control record of 24 integers and the records that hang on it.
struct ControlRecord {
    int IUNIT = 1, IDIM = 2, ICAP = 0, IEMBED = 0, KPYIN = 0, KAXUSR = 0, KTRUSR = 0, IGRPRED = 0,
        ICTRL9 = 0, KNONSYM = 0, ICTRL11 = 0, KPYPRT = 0, ICTRL13 = 0, KAVGDIA = 0, KBATTER = 0,
        KLAYER = 0, KLAYSUB = 0, KNSYMEI = 0, ICTRL19 = 0, ICTRL20 = 0, KJ1 = 0, KJ2 = 0,
        KPLTOPT = 0, KPLTBIN = 0;
    double GRPRF1 = 1.0, GRPRF2 = 1.0;
};

/// The solution controls of one load case or combination as read: its
/// option record of seven integers (LCOPT / CBOPT; options 1 and 2 are
/// read and not used), its record of four reals (LCREAL / CBREAL) and the
/// switches read beside them.
struct SolutionControls {
    int nproclim;             // option 3: processors for the case (below 1: automatic)
    int kstatic;              // option 4: loading, 1 static, 0 cyclic
    int ncycles;              // option 5: number of load cycles
    int maxitcap;             // option 6: iteration limit of the cap
    int maxitpile;            // option 7: iteration limit of a pile
    double tolcap;            // real 1: tolerance on the convergence of the cap movement
    double tolpile;           // real 2: tolerance on the pile deflections
    double dtload;            // real 3: factor to apply the load in increments
    double dtminld;           // real 4: its minimum
    int kalttol;              // 1: the alternate tolerances below are used
    double alttold, alttolr;  // alternate tolerances: cap deflection, cap rotation
    int kaxvar;               // axial load variation switch
    int keiprev;              // 1: flexural rigidity of the previous iteration
    int iprint, iprnode;      // print option and node interval
};

/// Everything of the input areas that lives inline: scalars, counts, codes
/// and the small tables.
struct InputFields {
    RunConstants k;
    ControlRecord c;
    std::string TITLE1, TITLE2;  // 80 characters each
    /// Mode word of the analysis control: 1 until the first case sets it.
    int MODE = 1;
    /// Pile groups of the analysis (NGRP2 or NGRP3 by the model), set by the
    /// unit conversion.
    int NGRP = 0;

    // ---- pile cap
    double CAPLY = 0, CAPWZ = 0, CAPTX = 0, CAPDEQ = 0;
    double CAPWZR = 0;  // the width as read, kept by the echo before it widens CAPWZ
    double CAPR5 = 0;  // fifth real of the cap record, not used
    int CAPEQL = 0, CAPINC = 2, CAPSOIL = 0;
    double CAPK50 = 0, CAPFULT = 0, CAPYMAX = 0;
    // plate model of a flexible cap
    double FCPOS1 = 0, FCPOS2 = 0;
    int FCNEL1 = 0, FCNEL2 = 0;
    double FCMAT1 = 0, FCMAT2 = 0;

    // ---- load cases
    int NLC = 0;
    Fixed<int, 4> LCENV;
    Fixed<int, 25> LCENVSEL;
    Fixed<int, MXLC, 7> LCOPT;
    Fixed<double, MXLC, 4> LCREAL;
    Fixed<std::string, MXLC> LCNAME;  // 80 characters each
    Fixed<int, MXLC, 7> LCKIND;       // 1 load type, 2 analysis mode, 3 and 4 stiffness report
    Fixed<int, MXLC> LCSPEC;
    Fixed<int, MXLC> LCPRINT, LCPRNOD, LCALTOL, LCAXVAR, LCSKIP, LCEIPRV, LCPUSH, NPUSH;
    Fixed<double, MXLC> LCSCALE, LCTOLD, LCTOLR;
    Fixed<int, MXLC, 25> LCPRT;
    Fixed<int, MXLC> NCLOAD, NDLENT, NSTLEV, NSMENT;
    Fixed<int, MXLC, 6> PTFLAG;
    Fixed<double, MXLC, 6> PTVAL1, PTVAL2;
    Fixed<double, MXLC, 3> PTCOORD;
    Fixed<int, MXLC, 8> PUSHVAR;
    int LCTYPE(int g) const { return LCKIND(g, 1); }
    int LCMODE(int g) const { return LCKIND(g, 2); }
    /// The seventh integer of the load-type record, which the echo reads as
    /// the switch for the axial part of a global distributed load.
    int LCDLGAX(int g) const { return LCKIND(g, 7); }

    // ---- load combinations
    int NCOMB = 0;
    Fixed<int, 4> CBENV;
    Fixed<int, 25> CBENVSEL;
    Fixed<int, MXCB, 7> CBOPT;
    Fixed<double, MXCB, 4> CBREAL;
    Fixed<std::string, MXCB> CBNAME;  // 80 characters each
    Fixed<double, MXCB, 2> CBRF;      // 1 bending, 2 shear resistance factor
    Fixed<int, MXCB> NCBLC;
    Fixed<int, MXCB> CBPRINT, CBPRNOD, CBALTOL, CBAXVAR, CBRFON, CBEIPRV;
    Fixed<double, MXCB> CBTOLD, CBTOLR;
    Fixed<int, MXCB, 25> CBPRT;

    /// The solution controls of load case c and of combination c.
    SolutionControls case_solution(int c) const {
        return {LCOPT(c, 3),  LCOPT(c, 4),  LCOPT(c, 5),  LCOPT(c, 6),   LCOPT(c, 7),  LCREAL(c, 1),
                LCREAL(c, 2), LCREAL(c, 3), LCREAL(c, 4), LCALTOL(c),    LCTOLD(c),    LCTOLR(c),
                LCAXVAR(c),   LCEIPRV(c),   LCPRINT(c),   LCPRNOD(c)};
    }
    SolutionControls comb_solution(int c) const {
        return {CBOPT(c, 3),  CBOPT(c, 4),  CBOPT(c, 5),  CBOPT(c, 6),   CBOPT(c, 7),  CBREAL(c, 1),
                CBREAL(c, 2), CBREAL(c, 3), CBREAL(c, 4), CBALTOL(c),    CBTOLD(c),    CBTOLR(c),
                CBAXVAR(c),   CBEIPRV(c),   CBPRINT(c),   CBPRNOD(c)};
    }

    // ---- sets of distributed load and of soil movement (the sets: work arrays)
    int NDLSET = 0, NSMSET = 0;

    // ---- pile groups (the rows: work arrays GRPINT2/GRPREAL2, GRPINT3/GRPREAL3)
    int NGRP2 = 0, NGRP3 = 0;

    // ---- pile properties
    int NPTYP = 0;
    Fixed<int, MXPROP> PPNUM, NSEG, PPINC, PPTYPE;
    Fixed<double, MXPROP> PPLEN;
    Fixed<double, MXPROP, MXRANGE> PPFROM, PPTO;
    Fixed<int, MXPROP, MXRANGE> PPSECT;

    // ---- cross sections (the real tables XSR, XSN and the lists: below)
    int NSECT = 0;
    Fixed<int, MXSECT> XSID;     // first identifying integer, stored
    Fixed<int, MXSECT> XSETYPE;  // shape of an elastic section
    Fixed<int, MXSECT> XSKIND;   // 0 elastic, otherwise nonlinear
    Fixed<std::string, MXSECT> XSNAME;
    // elastic sections
    Fixed<int, MXSECT> XSMOM, XSTAPER;
    Fixed<int, MXSECT> XSAISC, XSAISCD;  // AISC shape family; column 1 is the external diameter
    Fixed<int, MXSECT, 3> XSA44X;        // items 2, 5 and 6 of the AISC record, stored
    Fixed<std::string, MXSECT> XSAISCN;
    // nonlinear sections
    Fixed<int, MXSECT> XSNTYPE, XSEMB, XSIH, XSEMBF;
    Fixed<std::string, MXSECT> XSEMBN;
    Fixed<int, MXSECT> XSLAYR, XSNBAR, XSCONF;
    Fixed<int, MXSECT> XSTRTY, XSNTR, XSLEGY, XSLEGZ;
    Fixed<int, MXSECT> XSSTTY, XSSLAY, XSNSTR;
    Fixed<int, MXSECT, 3> XS58I;  // the three integers of the spare record (the first counts XS58V)
    Fixed<int, MXSECT> XSEIZ, XSEIY, XSEQD, XSHARD, XSIDEAL;
    Fixed<int, MXSECT, 5> XS59X;  // integers 1, 2, 6, 7 and the middle one of the last record

    // ---- soil layers
    int NLAYER = 0;
    Fixed<int, MXSOIL> LAYNUM, LTYPE, LAYNPT, LAYNV;
    Fixed<double, MXSOIL> LAYR1, LAYR2;
    Fixed<double, MXSOIL, MXSROW, MXSVAL> SOILTAB;

    // ---- p-y curves to print
    int NPYPRT = 0;
    Fixed<int, MXPYP> PYPGRP, PYPNPT;
    Fixed<double, MXPYP> PYPDEP;
    Fixed<double, MXPYP, MXPYPD> PYPDEF;

    // ---- input p-y curves (the points: below)
    int NPYSET = 0;
    Fixed<int, MXPYS> PYSETID, PYNCRV;
    Fixed<int, MXPYS, MXPYC> PYNPT;

    // ---- groups of the generated axial and torsional curves (lists: work arrays)
    int NLSGRP = 0, NTRGRP = 0;

    // ---- user axial load-displacement and torque-rotation curves (points: below)
    int NAXCRV = 0, NTRCRV = 0;
    Fixed<int, MXUC> UAXID, UAXNPT, UTRID, UTRNPT;

    // ---- moment-curvature sets (curves and points: below)
    int NMCSET = 0;
    Fixed<int, MXMCS> MCSETID, MCNCRV;

    // ---- nonlinear-section curve blocks: entry e, bending axis a (1 the
    // first block, 2 the block of the other axis in the three-dimensional
    // model), curve c
    int NNLA = 0, NNLB = 0;
    Fixed<int, MXNLE, 2> NLAID, NLANC, NLBID, NLBNC;

    // ---- reduction factors along depth (points: below)
    int NJ1SET = 0;
    Fixed<int, MXJ1S> J1SETID, J1NPT;

    // ---- soil movement profile
    int NJ2PT = 0;
    Fixed<double, MXJ2P> J2DEP, J2MY, J2MZ, J2MY0, J2MZ0, J2MYC, J2MZC;

    // ---- plot data file options
    int PLTNINC = 0, PLTPYA = 0, PLTPYB = 0, PLTNPA = 0, PLTNPB = 0;
    Fixed<double, MXPLT> PLTYA, PLTYB;

    // ---- unit labels (fixed widths; see UNITLAB)
    std::string ULLEN3 = "   ", ULFOR4 = "    ", ULLEN = "  ", ULFOR = "   ", ULSLASH = " ",
                ULDASH = " ", ULPOW = "  ", UL2 = " ", UL3 = " ", UL4 = " ", ULRAD = "   ",
                ULDEG = "   ", ULCARET = " ", ULSTRESS = "     ", ULBLANK = " ", ULSTAR = " ",
                ULBIGLEN3 = "   ", ULSECLEN3 = "   ", ULBIGLEN = "  ", ULSECLEN = "  ",
                ULRFOR4 = "    ", ULRFOR = "   ";

    // ---- column titles of the 29 per-node quantities (10 characters each)
    // and the four lines of the two leading columns (10 and 6 characters)
    Fixed<std::string, 29> COLT1, COLT2, COLT3;
    Fixed<std::string, 4> COLTX, COLTP;
};

/// The input data areas: the inline fields and the large tables.
struct InputData : InputFields {
    using R2 = Array<double, 2>;
    using R3 = Array<double, 3>;
    using R4 = Array<double, 4>;
    using I2 = Array<int, 2>;
    using I3 = Array<int, 3>;

    // load cases
    R3 CLOAD;                         // (case, load, 1..9)
    I3 DLENT;                         // (case, entry, 1..6): NL, AXIS, INI_PILE, END_PILE, INC_PILE, SET_Y
    R2 DLFACY, DLFACZ;                // (case, entry): FACTOR_Y, FACTOR_Z
    I2 DLSETZ;                        // (case, entry): SET_Z
    I3 SMENT;                         // soil-movement entries, the same layout
    R2 SMFACY, SMFACZ;
    I2 SMSETZ;
    R2 STLEV;                         // (case, level)
    R2 PUSHF;                         // (case, factor)
    // load combinations
    I2 CBLC;                          // (combination, pair): load-case number
    R2 CBFAC;                         // (combination, pair): its factor
    // cross sections
    R2 XSR;                           // (section, 1..43)
    R2 XSN;                           // (section, 1..38)
    R3 XSBAR, XSSTR;                  // (section, bar, 1..4): area, coordinate 1, coordinate 2, diameter
    R2 XS58V;                         // (section, k): the spare list
    // input p-y curves: (set, curve, 0..49); slot 0 of PYUP is the curve's depth
    R3 PYUP, PYUY;
    // user curves: (curve, point)
    R2 UAXP, UAXD, UTRM, UTRA;
    // moment-curvature sets
    R2 MCAXL;                         // (set, curve): axial load
    I2 MCNPT;                         // (set, curve): points
    R3 MCM, MCK;                      // (set, curve, point): moment, curvature
    // nonlinear-section curve blocks, first family (A) and second family (B):
    // (entry, axis, curve) for the per-curve values, (entry, axis, curve, 0..399)
    // for the points; slot 0 of the moment column holds the third real
    R3 NLAR1, NLAR2, NLBR1, NLBR2;
    I3 NLANPT, NLBNPT, NLBI1, NLBI2;
    R4 NLAM, NLAK, NLBM, NLBK;
    // reduction factors along depth: (set, point)
    R2 J1DEP, J1PF, J1YF;

    InputData();
    /// Allocates every large table afresh, zero-filled.  Returns 0 or the
    /// status of the first allocation that failed.
    int allocate();
    /// Resets every input area to its state before any input was read:
    /// inline fields to their defaults, large tables afresh.  Returns 0 or
    /// an allocation status.
    int clear();
};

}  // namespace tolve
