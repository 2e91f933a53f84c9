// The analysis control's words and the current-case record.
#pragma once

#include "input/input_data.h"

namespace tolve {

struct RunContext;

/// The current-case record: the case or combination in hand and how it is
/// to be solved.  Written by the analysis control (and the echo while it
/// prints the cases); read by the solvers, the criteria and the result
/// writers.  What one analysis point is (an analysis under the total load,
/// a point of an estimation or a pushover) is no field of it: the control
/// hands the cap solver a CapRole (cap/caprole.h) for each point.
/// Zero-initialised; a field not copied keeps the value of the last analysis.
struct CaseRecord {
    // ---- solution controls, copied by take_controls from the case's or
    // combination's SolutionControls (the name there in brackets)
    double TOLCAP = 0;  // (tolcap) tolerance on the convergence of the cap movement
    bool KALTOL = false;  // (alt_tolerances) TOLDSP and TOLROT are used beside TOLCAP
    double TOLDSP = 0;  // (alttold) alternate tolerance on the cap deflection (length)
    double TOLROT = 0;  // (alttolr) alternate tolerance on the cap rotation (radians)
    double TOLPIL = 0;  // (tolpile) tolerance on the pile deflections (length)
    int MAXITF = 0;     // (maxitcap) iteration limit of the cap
    int MAXITP = 0;     // (maxitpile) iteration limit of a pile
    double DTFAC = 0;   // (dtload) factor to apply the load in increments
    double DTFMIN = 0;  // (dtminld) its minimum, below which halving stops
    int NPROCL = 0;     // (nproclim) processors of the case, as read (below 1: automatic)
    bool KAXVAR = false;  // (axial_variation) include the variation of axial load along the piles
    bool KEIPRV = false;  // (previous_ei) start from the flexural rigidity of the previous iteration
    PrintLevel KPRINT = PrintLevel::Cap;  // (print) what the reports print
    int NPRINT = 0;     // (iprnode) node interval of print level 2
    bool STATIC = false;  // (static_loading) the p-y criteria take static loading, else cyclic
    double NCYCLE = 0;  // (ncycles) number of load cycles, a real
    // resistance factors of the combination in hand (1 while the cases run)
    double RFBEND = 0, RFSHEAR = 0;
    // ---- identity of the analysis
    int ICASE = 0;   // number of the case or combination in hand
    int ICOMB = 0;   // the combination in hand (0 while the load cases run)
    // The analysis mode as read (the plate model's plot file writes it);
    // everything else reads it through mode().
    int ANMODE = 0;
    int NENVAN = 0;  // analysis counter of the envelope series: 1 at the series' first analysis
    int NENVAX = 0;  // analyses of the series so far that computed the axial variation along the piles
    int NENVRUN = 0;  // cases or combinations of the series analysed so far (not skipped)
    // ---- analysis loops and points of the case
    int NLOOP = 0;   // analysis loops of the case (points of an estimation or pushover, plus one)
    int ILOOP = 0;   // the loop in hand, 1..NLOOP
    int IPOINT = 0;  // the point in hand
    int NLEVEL = 0;  // load levels of the stiffness estimation
    double STLEV[26] = {};  // STLEV(1..25): those levels
    bool KPUSH = false;  // the case runs a pushover (InputData::case_pushover)
    int NPUSHF = 0;      // its number of load factors
    double PUSHF[26] = {};  // PUSHF(1..25): the pushover load factors (the input holds up to 25)
    bool PUSHKC[9] = {};    // PUSHKC(1..8): the item is kept constant (InputData::push_kept)
    bool KFLXRES = false;  // the stiffness after a flexibility case is reported (stiffness_report)
    bool KFLXLAY = false;  // of its diagonal terms alone (stiffness_diagonal)
    // ---- target-deflection search of a stiffness estimation
    double TGFACT = 0;  // load factor of the point in hand
    double TGDEFL = 0;  // target value of the degree of freedom TGDOF
    double TGTOL = 0;   // tolerance on it, in percent
    int TGDOF = 0;      // the target degree of freedom
    bool KTGONE = false;  // the load factor scales TGDOF's component alone, else every component
    double TGCOMP = 0;  // computed value of TGDOF, from the result of the point's solve
    double TGMISS = -1; // error in percent of a level whose search ended away from its target, else -1
    int NTGHIS = 0;     // points of the search so far
    double TGHDEF[21] = {}, TGHFAC[21] = {};  // (1..20) their computed values and load factors
    double TGDEF0 = 0, TGFAC0 = 0;            // the computed value and factor of the search's first point

    /// The analysis in hand: under the total load, or a point of a
    /// flexibility or stiffness estimation of the cap.
    AnalysisMode mode() const { return analysis_mode(ANMODE); }
};

/// Copies the solution controls of a case or combination, each switch in
/// its one reading, into the record (the processor limit as read).
inline void take_controls(CaseRecord& cc, const SolutionControls& v) {
    cc.STATIC = v.static_loading;
    cc.NCYCLE = static_cast<double>(v.ncycles);
    cc.MAXITF = v.maxitcap;
    cc.MAXITP = v.maxitpile;
    cc.NPROCL = v.nproclim;
    cc.TOLCAP = v.tolcap;
    cc.TOLPIL = v.tolpile;
    cc.DTFAC = v.dtload;
    cc.DTFMIN = v.dtminld;
    cc.KALTOL = v.alt_tolerances;
    cc.TOLDSP = v.alttold;
    cc.TOLROT = v.alttolr;
    cc.KAXVAR = v.axial_variation;
    cc.KEIPRV = v.previous_ei;
    cc.KPRINT = v.print;
    cc.NPRINT = v.iprnode;
}

struct ControlState {
    CaseRecord cc;
    /// 1 once an axial resultant of global distributed loads has been
    /// accumulated since DLOADLC or DLOADCB last cleared the tables.
    int DLAXFLG = 0;
    /// 1 while the point scratch file (unit 12) is open.
    int KPNTOPN = 0;
};

}  // namespace tolve
