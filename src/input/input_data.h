// The global input data areas: written once by the input reader (READINP,
// input/readinp) and converted in place by the unit conversion (CONVINP,
// input/convinp), read by everything after.  Each table says at its
// declaration what it holds and its indices; a line names any other writer.
// Lengths and stresses are in internal units (inches and pounds, or metres
// and kilonewtons) once CONVINP has run; a value it does not convert is read
// in internal units already.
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

#include <algorithm>
#include <string>

#include "core/array.h"
#include "frame/extents.h"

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

    // The one reading of each switch.  The echo refuses (38) every value
    // outside those named here (control_switches, echo/echoinp), so the
    // readers after it see only these; items 11, 13 and 18 are read by the
    // echo alone.  The reader tests the switches of the optional sections
    // for 1 to know which sections the file holds.
    // item 1: 1 English (pounds and inches), 2 SI (kilonewtons and metres).
    // Any other value computes as English units under generic labels, with
    // no soil defaults (their tables are English or SI) and no kips; the
    // echo warns.  The default-parameter kernels (soil/defaults) take the
    // unit system itself, as their tables are keyed by it.
    bool si_units() const { return IUNIT == 2; }
    bool english_units() const { return IUNIT == 1; }
    bool generic_units() const { return !english_units() && !si_units(); }
    // the unit of the depths along a pile in the reports (metres in SI,
    // feet otherwise), two characters
    const char* depth_unit() const { return si_units() ? " M" : "FT"; }
    bool plane() const { return IDIM == 2; }               // item 2: 2 plane, 3 space
    bool space() const { return IDIM == 3; }
    bool cap_embedded() const { return ICAP >= 1; }        // item 3: 0 no, 1 to 3 embedded
    bool flexible_cap() const { return IEMBED >= 1; }      // item 4: 1 plate, 2 plate files only
    bool plate_files_only() const { return IEMBED == 2; }
    bool user_py_curves() const { return KPYIN == 1; }     // item 5
    bool user_axial_curves() const { return KAXUSR == 1; } // item 6
    bool user_torque_curves() const { return KTRUSR == 1; }// item 7
    bool group_reduction() const { return IGRPRED >= 1; }  // item 8: option 1 to 4, 0 none
    // options 1 and 3: the signs of the direction of movement pick the
    // leading and trailing rows; 2 and 4 take the factors as given
    bool group_rows_led() const { return IGRPRED == 1 || IGRPRED == 3; }
    // options 3 and 4: the direction is the extra record's; 1 and 2 follow
    // the cap's movement
    bool group_direction_given() const { return IGRPRED == 3 || IGRPRED == 4; }
    bool nonlinear_ei() const { return ICTRL9 == 1; }      // item 9
    bool nonsymmetric() const { return KNONSYM == 1; }     // item 10
    bool print_py_curves() const { return KPYPRT == 1; }   // item 12
    bool average_diameter() const { return KAVGDIA == 1; } // item 14
    bool batter_depth() const { return KBATTER == 1; }     // item 15
    bool equivalent_depth() const { return KLAYER == 1; }  // item 16
    bool same_type_plain() const { return KLAYSUB == 1; }  // item 17
    bool hold_curve_end() const { return ICTRL19 == 1; }   // item 19
    // item 20: reports in kips, in English units only
    bool forces_in_kips() const { return english_units() && ICTRL20 == 1; }
    bool depth_factors() const { return KJ1 == 1; }        // item 21
    bool movement_profile() const { return KJ2 == 1; }     // item 22
    bool plot_file() const { return KPLTOPT == 1; }        // item 23
    bool binary_plot() const { return KPLTBIN == 1; }      // item 24
};

// ---- Named columns of the positional tables of a load case or combination.
// Every use of these tables goes through the names.

/// Columns of the option record (LCOPT, CBOPT) of seven integers; columns 1
/// and 2 are read and not used.
enum SolutionOption : int {
    kOptProcessors = 3,      // processors for the case's parallel loops (below 1: automatic)
    kOptStatic = 4,          // loading: 1 static, 0 cyclic
    kOptCycles = 5,          // number of load cycles
    kOptCapIterations = 6,   // iteration limit of the cap
    kOptPileIterations = 7,  // iteration limit of a pile
    kNumOptions = 7
};
/// Columns of the record of four reals (LCREAL, CBREAL).
enum SolutionReal : int {
    kRealCapTolerance = 1,   // tolerance on the convergence of the cap movement
    kRealPileTolerance = 2,  // tolerance on the pile deflections (length)
    kRealLoadStep = 3,       // factor to apply the load in increments
    kRealMinLoadStep = 4,    // its minimum
    kNumReals = 4
};
/// Columns of a load case's kind record (LCKIND) of seven integers; 5 and 6
/// are read and not used.
enum CaseKind : int {
    kKindLoadType = 1,       // load-type code 0..11
    kKindMode = 2,           // analysis mode: 0 total load, 1..10 flexibility, 11.. stiffness
    kKindStiffReport = 3,    // 1: the stiffness after a flexibility case is computed and reported
    kKindStiffDiagonal = 4,  // 1: only the diagonal terms of that stiffness
    kKindDistAxial = 7,      // read through dist_axial_at_heads
    kNumKinds = 7
};
/// Columns of the envelope record (LCENV, CBENV).
enum EnvelopeOption : int {
    kEnvOn = 1,        // above 0: envelopes over the cases (combinations) are written
    kEnvPrint = 2,     // their print option, as LCPRINT
    kEnvInterval = 3,  // their node interval, as LCPRNOD
    kEnvSpare = 4,     // read and not used
    kNumEnvOptions = 4
};
/// Columns of a combination's resistance factors (CBRF).
enum ResistanceFactor : int { kRfBending = 1, kRfShear = 2 };
/// Positions of a concentrated load (CLOAD): the plane model's degrees of
/// freedom first, then the others, then the point of application.
enum LoadPosition : int {
    kLoadFX = 1,  // vertical load X
    kLoadFY = 2,  // horizontal load Y
    kLoadMZ = 3,  // moment about Z (the plane model's moment)
    kLoadFZ = 4,  // horizontal load Z
    kLoadMY = 5,  // moment about Y
    kLoadMX = 6,  // moment about X
    kLoadX = 7,   // coordinates of the point of application (length)
    kLoadY = 8,
    kLoadZ = 9,
    kNumLoadPositions = 9
};
/// Columns of a distributed-load or soil-movement entry (DLENT, SMENT).
enum EntryColumn : int {
    kEntNumber = 1,  // "NL", the entry's number (echoed)
    kEntAxis = 2,    // the entry's axes: read through dist_axes and move_axes
    kEntFirst = 3,   // first, last and step of the groups loaded
    kEntLast = 4,
    kEntStep = 5,
    kEntSetY = 6,    // set applied in direction Y
    kNumEntryColumns = 6
};

/// Values of a soil layer's property row (SOILTAB), in record order; the
/// echo takes the first nine.
enum SoilValue : int {
    kSoilGamma = 1,          // effective unit weight
    kSoilCohesion = 2,       // undrained cohesion, rock strength (types 6, 9) or the
                             // maximum stress of an elastic subgrade (type 12)
    kSoilPhi = 3,            // friction angle (degrees)
    kSoilK = 4,              // p-y subgrade modulus k
    kSoilEr = 5,             // Young's modulus of rock
    kSoilE50 = 6,            // strain at 50 percent stress, or krm of weak rock
    kSoilRqd = 7,            // RQD in percent, or the J factor (types 13, 14)
    kSoilSideFriction = 8,   // ultimate unit side friction
    kSoilTipResistance = 9,  // ultimate unit tip resistance
};

/// Columns of a cross section's real values (XSR), named by what their top
/// column holds.  Columns 1 to 18 describe the section's top, and the same
/// quantities at its bottom lie kXsBottom columns on (19 to 36); the
/// perimeter and the capacities in the second direction keep their bottom
/// value in the next column (39, 41, 43).  xs_bottom gives the bottom column
/// of a top column.  A nonlinear section fills the diameter, area, Iz, Iy,
/// GJ, the capacities about z, the modulus and the perimeter only.
enum SectionValue : int {
    kXsDiameter = 1,        // equivalent diameter, or the external one of a pipe (length)
    kXsInnerDiameter = 2,   // internal diameter (length)
    kXsWidth = 3,           // external width (length)
    kXsDepth = 4,           // external depth (length)
    kXsInnerWidth = 5,      // internal width (length)
    kXsInnerDepth = 6,      // internal depth (length)
    kXsFlange = 7,          // flange thickness (length)
    kXsWeb = 8,             // web thickness (length)
    kXsShearModulus = 9,    // shear modulus G (stress)
    kXsArea = 10,           // area (length^2)
    kXsIz = 11,             // moments of inertia about z and y (length^4)
    kXsIy = 12,
    kXsSpare1 = 13,         // read with the record, not used
    kXsGJ = 14,             // torsional rigidity (force x length^2)
    kXsMomentZ = 15,        // moment capacity, the plastic moment, about z
    kXsShear = 16,          // shear capacity (force)
    kXsModulus = 17,        // Young's modulus E (stress)
    kXsSpare2 = 18,         // read with the record, not used; the last top column
    kXsBottom = 18,         // offset of the bottom column of columns 1 to 18
    kXsPipeWall = 37,       // wall thickness of an AISC pipe (length); no bottom value
    kXsPerimeter = 38,      // perimeter (length)
    kXsMomentY = 40,        // moment capacity, the plastic moment, about y
    kXsShearY = 42,         // shear capacity in the second direction (force)
};
/// The column of the bottom value of top column `top`: one of columns 1 to
/// 18, kXsPerimeter, kXsMomentY or kXsShearY (0 for any other column, which
/// has no bottom value).
constexpr int xs_bottom(int top) {
    if (top >= kXsDiameter && top <= kXsSpare2) return top + kXsBottom;
    if (top == kXsPerimeter || top == kXsMomentY || top == kXsShearY) return top + 1;
    return 0;
}
static_assert(xs_bottom(kXsModulus) == 35 && xs_bottom(kXsShearY) == NXSR);

/// Columns of a nonlinear cross section's real values (XSN), in record order.
enum NonlinearValue : int {
    kXnWidth = 1,               // external width (length)
    kXnDepth = 2,               // external depth (length)
    kXnDiameter = 3,            // external diameter, the concrete diameter of a cased shaft (length)
    kXnVoid = 4,                // void diameter (length)
    kXnChamfer = 5,             // corner chamfer (length)
    kXnWeb = 6,                 // web thickness (length)
    kXnFlange = 7,              // flange thickness (length)
    kXnCasingDiameter = 8,      // casing diameter and thickness (length)
    kXnCasingThickness = 9,
    kXnSteelDiameter = 10,      // diameter and wall thickness of the steel pipe (length)
    kXnSteelThickness = 11,
    kXnConcreteFc = 12,         // concrete strength fc (stress)
    kXnCasingEs = 13,           // Es and fy of the casing (stress)
    kXnCasingFy = 14,
    kXnSteelEs = 15,            // Es and fy of the steel section (stress)
    kXnSteelFy = 16,
    kXnBarArea = 17,            // area of the reinforcement (length^2)
    kXnBarDiameter = 18,        // bar diameter (length)
    kXnBarCover = 19,           // cover of the bars (length)
    kXnBarEs = 20,              // Es and fy of the reinforcement (stress)
    kXnBarFy = 21,
    kXnTransArea = 22,          // transverse reinforcement: area (length^2),
    kXnTransDiameter = 23,      // diameter and spacing (length), fy (stress)
    kXnTransSpacing = 24,
    kXnTransFy = 25,
    kXnStrandArea = 26,         // strand area (length^2)
    kXnStrandDiameter = 27,     // strand diameter (length)
    kXnStrandCover = 28,        // cover of the strands (length)
    kXnStrandFu = 29,           // fu of the strands (stress)
    kXnForceAfterLosses = 30,   // prestress force after losses
    kXnSpare1 = 31,             // the two reals of the spare record, and one of the
    kXnSpare2 = 32,             // last record: read and not used
    kXnSpare3 = 33,
    kXnEsh = 34,                // strain-hardening model of the steel: esh, esu
    kXnEsu = 35,                // (no unit)
    kXnFuFy = 36,               // and fu/fy; of a prestressed section
    kXnInitialPrestress = 36,   // the initial prestress force instead
    kXnLossFraction = 37,       // fraction of prestress losses (no unit)
    kXnStrandEs = 38,           // Es of the strands (stress)
};
static_assert(kXnStrandEs == NXSN);

/// What the reports print of an analysis or of an envelope (print option
/// 0, 1 or 2; the echo refuses any other): the cap only; also each pile
/// group's head; also the tables along the piles.
enum class PrintLevel { Cap, Heads, AlongPiles };
/// The one reading of a print option.
constexpr PrintLevel print_level(int option) {
    return option <= 0 ? PrintLevel::Cap : option == 1 ? PrintLevel::Heads : PrintLevel::AlongPiles;
}

/// The analysis mode of a load case (record d, item 2; the echo refuses a
/// negative one): 0 the analysis under the total load, 1 to 10 the
/// estimation of the cap's flexibility, 11 and above that of its stiffness.
enum class AnalysisMode { TotalLoad, Flexibility, Stiffness };
/// The one reading of an analysis mode.
constexpr AnalysisMode analysis_mode(int mode) {
    return mode >= 11 ? AnalysisMode::Stiffness : mode >= 1 ? AnalysisMode::Flexibility : AnalysisMode::TotalLoad;
}

/// The solution controls of one load case or combination: its option
/// record (LCOPT / CBOPT), its record of four reals (LCREAL / CBREAL) and
/// the switches read beside them, each switch in its one reading (the echo
/// refuses the loading and print options that have none).
struct SolutionControls {
    int nproclim;             // option 3: processors for the case (below 1: automatic)
    bool static_loading;      // option 4: loading, 1 static, 0 cyclic
    int ncycles;              // option 5: number of load cycles
    int maxitcap;             // option 6: iteration limit of the cap
    int maxitpile;            // option 7: iteration limit of a pile
    double tolcap;            // real 1: tolerance on the convergence of the cap movement
    double tolpile;           // real 2: tolerance on the pile deflections
    double dtload;            // real 3: factor to apply the load in increments
    double dtminld;           // real 4: its minimum
    bool alt_tolerances;      // switch nonzero: the alternate tolerances below are used
    double alttold, alttolr;  // alternate tolerances: cap deflection, cap rotation
    bool axial_variation;     // switch nonzero: the axial load varies along the piles
    bool previous_ei;         // switch nonzero: flexural rigidity of the previous iteration
    PrintLevel print;         // print option
    int iprnode;              // node interval of the tables along the piles
};

/// The axes in which a distributed-load or soil-movement entry gives its
/// values.
enum class LoadAxes { Global, Pile };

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
    /// NGRP within the work arrays' extent: the count every loop over the
    /// pile groups runs to.
    int groups() const { return std::clamp(NGRP, 0, MXGRP); }

    // ---- pile cap: length along Y, width along Z, thickness along X,
    // equivalent diameter (length)
    double CAPLY = 0, CAPWZ = 0, CAPTX = 0, CAPDEQ = 0;
    double CAPWZR = 0;  // the width as read, kept by the echo before it widens CAPWZ
    double CAPR5 = 0;  // fifth real of the cap record, not used
    // sixth item of the cap record: 1 a block followed that the reader
    // discarded, 0 none; read by the echo alone, which refuses other values
    int CAPBLOCK = 0;
    // cap options: 0 equivalent lateral load, 1 springs with CAPINC
    // increments (read through cap_springs); the soil model of the cap's
    // face and its K50, F ULT, Y MAX, which the echo alone reads: it shows
    // them (the analysis does not use them) and refuses other models than 0 to 2
    int CAPEQL = 0, CAPINC = 2, CAPSOIL = 0;
    double CAPK50 = 0, CAPFULT = 0, CAPYMAX = 0;
    /// An embedded cap's passive resistance acts through lateral springs on
    /// the cap's own member (option 1), or as an equivalent lateral load (0,
    /// and every cap without an option record); the echo refuses other values.
    bool cap_springs() const { return CAPEQL == 1; }
    /// An embedded cap whose passive resistance is an equivalent lateral
    /// load (item 3 = 1, or 2 and 3 with option 0): the soil criteria record
    /// the reaction at the cap level, from its own soil curve unreduced by
    /// the group factors, which the cap solvers spread over the cap.
    bool cap_passive() const { return c.cap_embedded() && !cap_springs(); }
    // plate model of a flexible cap: plan position of the mesh, elements
    // along the two plan directions, the plate's two material constants
    double FCPOS1 = 0, FCPOS2 = 0;
    int FCNEL1 = 0, FCNEL2 = 0;
    double FCMAT1 = 0, FCMAT2 = 0;

    // ---- load cases (case 1..NLC)
    int NLC = 0;
    Fixed<int, kNumEnvOptions> LCENV;         // envelopes over the cases (EnvelopeOption)
    Fixed<int, 25> LCENVSEL;                  // (quantity 1..25): 1 the envelope tables show it
    Fixed<int, MXLC, kNumOptions> LCOPT;      // (case, SolutionOption)
    Fixed<double, MXLC, kNumReals> LCREAL;    // (case, SolutionReal)
    Fixed<std::string, MXLC> LCNAME;          // 80 characters each
    Fixed<int, MXLC, kNumKinds> LCKIND;       // (case, CaseKind)
    Fixed<int, MXLC> LCSPEC;                  // 1: the case has a point of definition
    // (case): print option (0 cap, 1 and heads, 2 and along piles) and its
    // node interval; nonzero alternate tolerances; nonzero axial load
    // variation; 1 skip the case (read through case_skipped); nonzero
    // flexural rigidity of the previous iteration; above 0 pushover, with
    // NPUSH load factors.  The print option and the switches are read
    // through case_solution; the echo refuses the values these readings
    // leave without a meaning.
    Fixed<int, MXLC> LCPRINT, LCPRNOD, LCALTOL, LCAXVAR, LCSKIP, LCEIPRV, LCPUSH, NPUSH;
    // (case): scale factor of all loads; alternate tolerances on the cap's
    // deflection (length) and rotation
    Fixed<double, MXLC> LCSCALE, LCTOLD, LCTOLR;
    Fixed<int, MXLC, 25> LCPRT;  // (case, quantity 1..25): 1 the result tables show it
    // (case): concentrated loads, distributed-load entries, stiffness
    // levels, soil-movement entries
    Fixed<int, MXLC> NCLOAD, NDLENT, NSTLEV, NSMENT;
    // Point of definition (case, degree of freedom 1..6 in the order X, Y,
    // rotation Z, Z, rotation Y, rotation X): 0 a displacement is
    // prescribed, otherwise a load; PTVAL1 the displacement and load of X,
    // Y and rotation Z in turn, PTVAL2 those of Z, rotation Y and rotation X;
    // PTCOORD (case, 1..3) the point's X, Y, Z (length)
    Fixed<int, MXLC, 6> PTFLAG;
    Fixed<double, MXLC, 6> PTVAL1, PTVAL2;
    Fixed<double, MXLC, 3> PTCOORD;
    // (case, item 1..8): 0 the item changes with the pushover load factor;
    // items the six degrees of freedom as PTFLAG, distributed loads, soil
    // movements
    Fixed<int, MXLC, 8> PUSHVAR;
    int LCTYPE(int g) const { return LCKIND(g, kKindLoadType); }
    /// The analysis mode as read; the analysis reads it through case_mode.
    int LCMODE(int g) const { return LCKIND(g, kKindMode); }
    AnalysisMode case_mode(int g) const { return analysis_mode(LCMODE(g)); }
    /// The switch for the axial part of a global distributed load.
    int LCDLGAX(int g) const { return LCKIND(g, kKindDistAxial); }

    // ---- the readings of the case switches that the analysis and the echo
    // share (the echo refuses the values with no reading)
    /// Case g is echoed and not analysed (skip switch 1; 0 analyses it).
    bool case_skipped(int g) const { return LCSKIP(g) == 1; }
    /// Case g gives its loads at a point of definition (switch 1; 0 none).
    bool has_point(int g) const { return LCSPEC(g) == 1; }
    /// Freedom dof of case g's point of definition takes a load (flag
    /// nonzero), not a prescribed displacement (flag 0).
    bool point_load(int g, int dof) const { return PTFLAG(g, dof) != 0; }
    /// A flexibility case computes and reports the cap stiffness after its
    /// points (switch 1; any other value not), of its diagonal terms alone
    /// (switch 1; any other value the full matrix).  The analysis alone
    /// reads them; the echo does not show them.
    bool stiffness_report(int g) const { return LCKIND(g, kKindStiffReport) == 1; }
    bool stiffness_diagonal(int g) const { return LCKIND(g, kKindStiffDiagonal) == 1; }
    /// Item k (1..8) of case g's pushover keeps its value at every load
    /// factor (flag nonzero), or is scaled by it (flag 0).
    bool push_kept(int g, int k) const { return PUSHVAR(g, k) != 0; }
    /// The axial part of case g's distributed loads in global axes acts as
    /// a force at the pile heads (switch 1); otherwise it is dropped.
    bool dist_axial_at_heads(int g) const { return LCDLGAX(g) == 1; }
    /// Case g runs the points of a pushover (switch above 0; 0 or less none).
    bool case_pushover(int g) const { return LCPUSH(g) >= 1; }
    /// Envelopes over the load cases are written (switch above 0).
    bool case_envelopes() const { return LCENV(kEnvOn) >= 1; }

    // ---- load combinations (combination 1..NCOMB); as the load cases
    int NCOMB = 0;
    Fixed<int, kNumEnvOptions> CBENV;         // envelopes over the combinations
    Fixed<int, 25> CBENVSEL;
    Fixed<int, MXCB, kNumOptions> CBOPT;      // (combination, SolutionOption)
    Fixed<double, MXCB, kNumReals> CBREAL;    // (combination, SolutionReal)
    Fixed<std::string, MXCB> CBNAME;          // 80 characters each
    Fixed<double, MXCB, 2> CBRF;              // (combination, ResistanceFactor)
    Fixed<int, MXCB> NCBLC;                   // (load case, factor) pairs
    // (combination): as LCPRINT, LCPRNOD, LCALTOL, LCAXVAR, LCSKIP (read
    // through comb_skipped), LCEIPRV
    Fixed<int, MXCB> CBPRINT, CBPRNOD, CBALTOL, CBAXVAR, CBSKIP, CBEIPRV;
    Fixed<double, MXCB> CBTOLD, CBTOLR;       // as LCTOLD, LCTOLR
    Fixed<int, MXCB, 25> CBPRT;               // as LCPRT

    /// Combination c is echoed and not analysed (skip switch 1; 0 analyses it).
    bool comb_skipped(int c) const { return CBSKIP(c) == 1; }
    /// Envelopes over the combinations are written (switch above 0).
    bool comb_envelopes() const { return CBENV(kEnvOn) >= 1; }
    /// What the envelopes over the load cases and over the combinations print.
    PrintLevel case_envelope_print() const { return print_level(LCENV(kEnvPrint)); }
    PrintLevel comb_envelope_print() const { return print_level(CBENV(kEnvPrint)); }

    /// The solution controls of load case c and of combination c.
    SolutionControls case_solution(int c) const {
        return {LCOPT(c, kOptProcessors),      LCOPT(c, kOptStatic) == 1,
                LCOPT(c, kOptCycles),          LCOPT(c, kOptCapIterations),
                LCOPT(c, kOptPileIterations),  LCREAL(c, kRealCapTolerance),
                LCREAL(c, kRealPileTolerance), LCREAL(c, kRealLoadStep),
                LCREAL(c, kRealMinLoadStep),   LCALTOL(c) != 0,
                LCTOLD(c),                     LCTOLR(c),
                LCAXVAR(c) != 0,               LCEIPRV(c) != 0,
                print_level(LCPRINT(c)),       LCPRNOD(c)};
    }
    SolutionControls comb_solution(int c) const {
        return {CBOPT(c, kOptProcessors),      CBOPT(c, kOptStatic) == 1,
                CBOPT(c, kOptCycles),          CBOPT(c, kOptCapIterations),
                CBOPT(c, kOptPileIterations),  CBREAL(c, kRealCapTolerance),
                CBREAL(c, kRealPileTolerance), CBREAL(c, kRealLoadStep),
                CBREAL(c, kRealMinLoadStep),   CBALTOL(c) != 0,
                CBTOLD(c),                     CBTOLR(c),
                CBAXVAR(c) != 0,               CBEIPRV(c) != 0,
                print_level(CBPRINT(c)),       CBPRNOD(c)};
    }

    // ---- sets of distributed load and of soil movement (the sets: work arrays)
    int NDLSET = 0, NSMSET = 0;

    // ---- pile groups (the rows: work arrays GRPINT2/GRPREAL2, GRPINT3/GRPREAL3)
    int NGRP2 = 0, NGRP3 = 0;

    // ---- pile properties (property 1..NPTYP): its number (read, not used),
    // section ranges, increments of the pile, installation (1 driven, 2
    // drilled shaft), length; per range (property, range 1..NSEG) its start
    // and end along the pile (length) and cross section
    int NPTYP = 0;
    Fixed<int, MXPROP> PPNUM, NSEG, PPINC, PPTYPE;
    Fixed<double, MXPROP> PPLEN;
    Fixed<double, MXPROP, MXRANGE> PPFROM, PPTO;
    Fixed<int, MXPROP, MXRANGE> PPSECT;

    // ---- cross sections (the real tables XSR, XSN and the lists: below).
    // The echo alone reads the integers of a section's records: it builds
    // the section's rigidities and capacities from them, through the
    // readings below for the switches it shares with the reader.
    int NSECT = 0;
    // (section 1..NSECT):
    Fixed<int, MXSECT> XSID;     // first identifying integer, stored
    Fixed<int, MXSECT> XSETYPE;  // shape of an elastic section (0 general .. 5 AISC)
    Fixed<int, MXSECT> XSKIND;   // 0 elastic, 1 nonlinear
    Fixed<std::string, MXSECT> XSNAME;  // up to 80 characters
    // elastic sections: 1 when the moment capacity is given; 1 the bottom
    // values are read (tapered), 0 copied from the top
    Fixed<int, MXSECT> XSMOM, XSTAPER;
    Fixed<int, MXSECT> XSAISC, XSAISCD;  // AISC shape family; column 1 is the external diameter
    Fixed<int, MXSECT, 3> XSA44X;        // items 2, 5 and 6 of the AISC record, stored
    Fixed<std::string, MXSECT> XSAISCN;  // AISC section name
    // nonlinear sections: type 1..10; embedded steel section (0 none, 1
    // pipe, 2 I or H, 3 AISC), 0 I / 1 H, its AISC family and name
    Fixed<int, MXSECT> XSNTYPE, XSEMB, XSIH, XSEMBF;
    Fixed<std::string, MXSECT> XSEMBN;
    // bar layout (0 circular, 1 rectangular, 2 by coordinates), bars in
    // XSBAR, 1 confined / 0 not
    Fixed<int, MXSECT> XSLAYR, XSNBAR, XSCONF;
    // transverse reinforcement: type (0 spiral, 1 hoops), bars, legs in y and z
    Fixed<int, MXSECT> XSTRTY, XSNTR, XSLEGY, XSLEGZ;
    // strands: type (1 .. 9 named, 0 or any other user-defined), layout (0
    // circular, 1 square, 2 by coordinates), count
    Fixed<int, MXSECT> XSSTTY, XSSLAY, XSNSTR;
    Fixed<int, MXSECT, 3> XS58I;  // the three integers of the spare record (the first counts XS58V)
    // EI indices about z and y of a user-EI section; fifth integer of the
    // last record (echoed only); 1 strain hardening / 0 not; 1 the section
    // bends by the elastic-plastic form of its second curve family, 0 by
    // its first family
    Fixed<int, MXSECT> XSEIZ, XSEIY, XSEQD, XSHARD, XSIDEAL;
    Fixed<int, MXSECT, 5> XS59X;  // integers 1, 2, 6, 7 and the middle one of the last record

    // The one reading of the section switches; the echo refuses other
    // values (section_switches, echo/echo_sections).  Kind: 0 elastic, 1
    // nonlinear; an elastic section's moment capacity is given (1) or not
    // (0), and its bottom values are read (1, tapered) or copied (0); a
    // nonlinear section's type 10 is a user-defined EI, and its idealised
    // curves of the second family are used (1) or not (0).
    bool section_nonlinear(int s) const { return XSKIND(s) == 1; }
    bool section_moment_given(int s) const { return XSMOM(s) == 1; }
    bool section_tapered(int s) const { return XSTAPER(s) == 1; }
    bool section_user_ei(int s) const { return XSNTYPE(s) == 10; }
    bool section_idealised(int s) const { return XSIDEAL(s) == 1; }
    // An AISC shape: an elastic section of shape 5, with its family in
    // record 4.4 (XSAISC); a nonlinear steel AISC pile (type 9) or a shaft
    // with a casing around an embedded AISC section (type 3, embedded steel
    // 3), with its family in record 5.3 (XSEMBF).  The family is one of 0
    // W, 1 M, 2 S, 3 HP, 11 HSS and 12 pipe, in both records (the echo
    // refuses any other): a pipe is laid out by its diameter and wall, the
    // others by width, depth, flange and web.
    bool section_aisc(int s) const {
        return section_nonlinear(s) ? XSNTYPE(s) == 9 || (XSNTYPE(s) == 3 && XSEMB(s) == 3) : XSETYPE(s) == 5;
    }
    int section_aisc_family(int s) const { return section_nonlinear(s) ? XSEMBF(s) : XSAISC(s); }
    static bool aisc_family(int f) { return f == 0 || f == 1 || f == 2 || f == 3 || f == 11 || f == 12; }
    bool section_aisc_pipe(int s) const { return section_aisc_family(s) == 12; }
    // A section the same in every direction across the pile: a round
    // outline around a round core or none.  Elastic: the circular pipe
    // (shape 1) and the AISC pipe; nonlinear: the round concrete shaft (2),
    // the round shaft with casing (3) unless it embeds an I or H or an AISC
    // shape other than a pipe, the round prestressed pile (4), the steel
    // pipe (7) and the AISC pipe (9).  A general section, a user-defined
    // rigidity and every other shape are not known to be.
    bool section_round(int s) const {
        if (!section_nonlinear(s)) return XSETYPE(s) == 1 || (XSETYPE(s) == 5 && section_aisc_pipe(s));
        switch (XSNTYPE(s)) {
            case 2: case 4: case 7: return true;
            case 3: return XSEMB(s) == 0 || XSEMB(s) == 1 || (XSEMB(s) == 3 && section_aisc_pipe(s));
            case 9: return section_aisc_pipe(s);
            default: return false;
        }
    }

    // ---- soil layers (layer 1..NLAYER, from the top): number (not used),
    // soil-type code 1..14, property rows and values per row; X of the top
    // and bottom (length)
    int NLAYER = 0;
    Fixed<int, MXSOIL> LAYNUM, LTYPE, LAYNPT, LAYNV;
    Fixed<double, MXSOIL> LAYR1, LAYR2;
    // (layer, row 1 top / 2 bottom, value 1..LAYNV, SoilValue); the echo
    // builds the working profile from it
    Fixed<double, MXSOIL, MXSROW, MXSVAL> SOILTAB;

    // ---- p-y curves to print (curve 1..NPYPRT): pile group, deflections
    // (0: the report's own 17), depth (length), the deflections (curve, 1..PYPNPT)
    int NPYPRT = 0;
    Fixed<int, MXPYP> PYPGRP, PYPNPT;
    Fixed<double, MXPYP> PYPDEP;
    Fixed<double, MXPYP, MXPYPD> PYPDEF;

    // ---- input p-y curves (the points: below)
    int NPYSET = 0;
    Fixed<int, MXPYS> PYSETID, PYNCRV;  // (set): its number, its curves
    Fixed<int, MXPYS, MXPYC> PYNPT;     // (set, curve): points

    // ---- groups of the generated axial and torsional curves (lists: work arrays)
    int NLSGRP = 0, NTRGRP = 0;

    // ---- user axial load-displacement and torque-rotation curves (points: below)
    int NAXCRV = 0, NTRCRV = 0;
    Fixed<int, MXUC> UAXID, UAXNPT, UTRID, UTRNPT;  // (curve): its number, its points

    // ---- moment-curvature sets (curves and points: below)
    int NMCSET = 0;
    Fixed<int, MXMCS> MCSETID, MCNCRV;  // (set): its number, its curves

    // ---- nonlinear-section curve blocks: entry e, bending axis a (1 the
    // first block, 2 the block of the other axis in the three-dimensional
    // model), curve c
    int NNLA = 0, NNLB = 0;
    Fixed<int, MXNLE, 2> NLAID, NLANC, NLBID, NLBNC;  // (entry, axis): identifier, curves

    // ---- reduction factors along depth (points: below)
    int NJ1SET = 0;
    Fixed<int, MXJ1S> J1SETID, J1NPT;  // (set): its number, its points

    // ---- soil movement profile (row 1..NJ2PT): depth (length), movement in
    // Y and Z as read; the kept pair 0 and the current pair C, which the
    // load routines (CAPLDSC, input/nodeload) set to the kept pair times the
    // case's scale factor before each case
    int NJ2PT = 0;
    Fixed<double, MXJ2P> J2DEP, J2MY, J2MZ, J2MY0, J2MZ0, J2MYC, J2MZC;

    // ---- plot data file options: depth increments per pile, the switches
    // (1 the list follows, 0 not; the echo refuses other values) and counts
    // of two deflection lists; PLTYA the deflections of the plotted p-y
    // curves, PLTYB a second list that nothing reads
    int PLTNINC = 0, PLTPYA = 0, PLTPYB = 0, PLTNPA = 0, PLTNPB = 0;
    Fixed<double, MXPLT> PLTYA, PLTYB;
    /// The plotted p-y curves take the first list's deflections.
    bool plot_deflections() const { return PLTPYA == 1; }

    // ---- unit labels of the reports (fixed widths), set once by UNITLAB
    // (input/unitlab) after the control record: internal length and force,
    // report force (ULRFOR, kips when asked), layout length (ULBIGLEN, feet
    // or metres), section length (ULSECLEN, inches or millimetres), stress
    // and the signs; a unit system other than English or SI gets generic
    // labels and leaves ULSTRESS, ULRFOR4 and ULRFOR as they were
    std::string ULLEN3 = "   ", ULFOR4 = "    ", ULLEN = "  ", ULFOR = "   ", ULSLASH = " ",
                ULDASH = " ", ULPOW = "  ", UL2 = " ", UL3 = " ", UL4 = " ", ULRAD = "   ",
                ULDEG = "   ", ULCARET = " ", ULSTRESS = "     ", ULBLANK = " ", ULSTAR = " ",
                ULBIGLEN3 = "   ", ULSECLEN3 = "   ", ULBIGLEN = "  ", ULSECLEN = "  ",
                ULRFOR4 = "    ", ULRFOR = "   ";

    // ---- column titles of the 29 per-node quantities (10 characters each)
    // and the four lines of the two leading columns (10 and 6 characters),
    // set by COLTITL (input/unitlab)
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
    R3 CLOAD;    // (case, load 1..NCLOAD, LoadPosition): force, moment (as read), coordinates
    I3 DLENT;    // (case, entry 1..NDLENT, EntryColumn): distributed-load entries
    R2 DLFACY, DLFACZ;  // (case, entry): FACTOR_Y, FACTOR_Z on the entry's sets
    I2 DLSETZ;          // (case, entry): SET_Z, the set applied in direction Z
    I3 SMENT;           // soil-movement entries (case, entry 1..NSMENT), the same layout
    R2 SMFACY, SMFACZ;
    I2 SMSETZ;
    R2 STLEV;    // (case, level 1..NSTLEV): levels of the foundation stiffness estimation
    R2 PUSHF;    // (case, factor 1..NPUSH): pushover load factors
    /// Axes of distributed-load entry e of case g: 1 global, any other pile axes.
    LoadAxes dist_axes(int g, int e) const {
        return DLENT(g, e, kEntAxis) == 1 ? LoadAxes::Global : LoadAxes::Pile;
    }
    /// Axes of soil-movement entry e of case g: 1 pile axes, any other global.
    LoadAxes move_axes(int g, int e) const {
        return SMENT(g, e, kEntAxis) == 1 ? LoadAxes::Pile : LoadAxes::Global;
    }
    // load combinations
    I2 CBLC;     // (combination, pair 1..NCBLC): load-case number
    R2 CBFAC;    // (combination, pair): its factor
    // cross sections (section lengths and areas converted to inches or
    // metres by CONVINP): XSR (section, SectionValue 1..NXSR) the elastic
    // values, top and bottom; XSN (section, NonlinearValue 1..NXSN) the
    // nonlinear section's dimensions, materials, reinforcement and strands.
    R2 XSR;
    R2 XSN;
    // (section, bar 1..XSNBAR or strand 1..XSNSTR, 1..4): area, coordinate 1,
    // coordinate 2, diameter
    R3 XSBAR, XSSTR;
    R2 XS58V;         // (section, k 1..XS58I(s, 1)): the spare list
    // input p-y curves (set, curve, 0..PYNPT): p and y of each point;
    // slot 0 of PYUP is the curve's X (length)
    R3 PYUP, PYUY;
    // user curves (curve, point 1..UAXNPT or UTRNPT): axial load and
    // displacement; torque and rotation (rad); internal units, not converted
    R2 UAXP, UAXD, UTRM, UTRA;
    // moment-curvature sets
    R2 MCAXL;    // (set, curve 1..MCNCRV): axial load
    I2 MCNPT;    // (set, curve): points
    R3 MCM, MCK; // (set, curve, point): moment, curvature
    // nonlinear-section curve blocks, first family (A) and second family (B):
    // (entry, axis, curve) for the two reals and the two point indices of
    // each curve and its point count, (entry, axis, curve, 0..399) for the
    // points, moment and curvature; slot 0 of the moment column holds the
    // third real of a nonsymmetric section.  Only the echo reads them.
    R3 NLAR1, NLAR2, NLBR1, NLBR2;
    I3 NLANPT, NLBNPT, NLBI1, NLBI2;
    R4 NLAM, NLAK, NLBM, NLBK;
    // reduction factors along depth (set, point 1..J1NPT): depth (length), p-factor, y-factor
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
