// The analysis control's words and the current-case record.
#pragma once

#include "input/input_data.h"

namespace tolve {

struct RunContext;

/// The current-case record: what the analysis in hand is and how it is to be
/// solved.  Written by the analysis control (and the echo while it prints
/// the cases); read by the solvers, the criteria and the result writers.
/// Zero-initialised; a field not copied keeps the value of the last analysis.
struct CaseRecord {
    // solution controls
    double TOLCAP = 0;
    int KALTOL = 0;
    double TOLDSP = 0, TOLROT = 0, TOLPIL = 0;
    int MAXITF = 0, MAXITP = 0;
    double DTFAC = 0, DTFMIN = 0;
    int NPROCL = 0, KAXVAR = 0, KEIPRV = 0, KPRINT = 0, NPRINT = 0;
    int KLOADT = 0;     // loading type of the p-y criteria: 1 static, 0 cyclic
    double NCYCLE = 0;  // number of load cycles, a real
    double RFBEND = 0, RFSHEAR = 0;
    // identity of the analysis
    int ICASE = 0, ICOMB = 0, ANMODE = 0, NENVAN = 0;
    // analysis loops and points
    int NLOOP = 0, ILOOP = 0, IPOINT = 0, KPOINT = 0, NLEVEL = 0;
    double STLEV[26] = {};  // STLEV(1..25)
    int KPUSH = 0, NPUSHF = 0;
    double PUSHF[26] = {};  // PUSHF(1..25): the input holds up to 25 factors
    int PUSHKC[9] = {};     // PUSHKC(1..8)
    int KPUSHA = 0, KFLXRES = 0, KFLXLAY = 0;
    // stiffness-estimation state
    int KSTEST = 0;
    double TGFACT = 0, TGDEFL = 0, TGTOL = 0;
    int TGDOF = 0, KTGONE = 0, KTGSTA = 0;
    double TGCOMP = 0;
    int NTGHIS = 0;
    double TGHDEF[21] = {}, TGHFAC[21] = {};
    double TGDEF0 = 0, TGFAC0 = 0;
    // flags of the final output steps
    int KPYPRT = 0;   // print generated p-y curves (0 during the analyses)
    int KPYDEST = 0;  // 0 the report, 1 the plot data file writers
};

/// Copies the solution controls of a case or combination into the record
/// (the processor limit as read).
inline void take_controls(CaseRecord& cc, const SolutionControls& v) {
    cc.KLOADT = v.kstatic;
    cc.NCYCLE = static_cast<double>(v.ncycles);
    cc.MAXITF = v.maxitcap;
    cc.MAXITP = v.maxitpile;
    cc.NPROCL = v.nproclim;
    cc.TOLCAP = v.tolcap;
    cc.TOLPIL = v.tolpile;
    cc.DTFAC = v.dtload;
    cc.DTFMIN = v.dtminld;
    cc.KALTOL = v.kalttol;
    cc.TOLDSP = v.alttold;
    cc.TOLROT = v.alttolr;
    cc.KAXVAR = v.kaxvar;
    cc.KEIPRV = v.keiprev;
    cc.KPRINT = v.iprint;
    cc.NPRINT = v.iprnode;
}

struct ControlState {
    CaseRecord cc;
    int KPYOUT = 0;
    /// 1 once an axial resultant of global distributed loads has been
    /// accumulated since DLOADLC or DLOADCB last cleared the tables.
    int DLAXFLG = 0;
    /// 1 while the point scratch file (unit 12) is open.
    int KPNTOPN = 0;
};

}  // namespace tolve
