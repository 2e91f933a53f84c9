// TABLE C: the load cases with their loads and controls, the envelope
// options, the load combinations and the sets of distributed load and of
// soil movement.  What outlives the report: the default stiffness levels and
// pushover factors written into the cases, and the current-case record,
// which holds the values of the last case or combination printed.
#include <algorithm>
#include <cmath>

#include "input/eqload.h"
#include "input/loadtype.h"
#include "core/numeric.h"
#include "echo/echo.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"

namespace tolve {

namespace {


/// The solution controls of a case or combination, in the order of the
/// control-value block.
/// Stores the controls into the current-case record (names of the record)
/// and prints the control-value block.  A combination prints its own form of
/// the node-interval line.
void controls(RunContext& rc, const SolutionControls& v, bool combination) {
    // The formats are function-local statics, so each is constructed once, on the first call, and
    // reused for every later case and combination.
    static const io::Format FCY("(//5X,'* THE LOADING IS CYCLIC *'//5X,'NO. OF CYCLES =',F10.0)");
    static const io::Format FST("(//5X,'* THE LOADING IS STATIC *')");
    // FA1 takes ten values and FA0 seven, in the order of their edit descriptors. Adding or moving
    // a line in either text means changing the matching argument list in the write below.
    static const io::Format FA1(
        "(//5X,1P,'* CONTROL PARAMETERS *'/9X,'TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ',4X,"
        "' = ',G12.5/9X,'ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION',4X,' = ',G12.5,A3/9X,"
        "'ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION  ',4X,' = ',G12.5/9X,"
        "'TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  ',4X,' = ',G12.5,A3/9X,"
        "'MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9/9X,"
        "'MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =',I9/9X,"
        "'FACTOR TO APPLY THE LOAD IN INCREMENTS',14X,' = ',G12.5/9X,"
        "'MINIMUM FACTOR FOR LOAD INCREMENTS    ',14X,' = ',G12.5)");
    static const io::Format FA0(
        "(//5X,1P,'* CONTROL PARAMETERS *'/9X,'TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ',4X,"
        "' = ',G12.5/9X,'TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  ',4X,' = ',G12.5,A3/9X,"
        "'MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9/9X,"
        "'MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =',I9/9X,"
        "'FACTOR TO APPLY THE LOAD IN INCREMENTS',14X,' = ',G12.5/9X,"
        "'MINIMUM FACTOR FOR LOAD INCREMENTS    ',14X,' = ',G12.5)");
    static const io::Format FAX1("(9X,'INCLUDE VARIATION OF AXIAL LOAD AT PILES')");
    static const io::Format FAX2("(9X,'* NOT FOR USER DEFINED LOAD SETTL. CURVE')");
    static const io::Format FEI("(9X,'USE EI FROM PREVIOUS ITERATION          ')");
    static const io::Format FP0("(9X,'PRINT RESULTS ONLY AT PILE CAP')");
    static const io::Format FP1("(9X,'PRINT RESULTS AT PILE CAP AND PILE HEADS')");
    static const io::Format FP2("(9X,'PRINT RESULTS AT PILE CAP, PILE HEADS AND',' ALONG PILES')");
    static const io::Format FPN("(9X,'PRINT RESULTS EVERY ',I5,' NODE(S)')");
    // Differs from FPN only in lacking the blank before NODE(S): an interval of 5 prints as "5
    // NODE(S)" for a load case and "5NODE(S)" for a combination.
    static const io::Format FPNC("(9X,'PRINT RESULTS EVERY ',I5,'NODE(S)')");

    CaseRecord& cc = rc.ctl.cc;
    // The record is filled before anything is printed, and every value below is read back from it.
    // The echo therefore shows what the record holds, and the last call decides what stays there.
    take_controls(cc, v);
    rc.tim.NPCASE = 1;

    io::Unit& u = rc.units[kEcho];
    const InputData& d = rc.inp;
    if (cc.STATIC)
        u.write(FST, {});
    else
        u.write(FCY, {cc.NCYCLE});
    // KALTOL selects the form with the two alternative tolerances, TOLDSP and TOLROT. ULLEN3 is
    // passed once for each tolerance that is a length, so the rotation tolerance carries no unit.
    if (cc.KALTOL)
        u.write(FA1, {cc.TOLCAP, cc.TOLDSP, d.ULLEN3, cc.TOLROT, cc.TOLPIL, d.ULLEN3, cc.MAXITF,
                      cc.MAXITP, cc.DTFAC, cc.DTFMIN});
    else
        u.write(FA0, {cc.TOLCAP, cc.TOLPIL, d.ULLEN3, cc.MAXITF, cc.MAXITP, cc.DTFAC, cc.DTFMIN});
    if (cc.KAXVAR) {
        u.write(FAX1, {});
        u.write(FAX2, {});
    }
    if (cc.KEIPRV) u.write(FEI, {});
    // The last branch takes each level that is neither Cap nor Heads, and it alone prints the node
    // interval. Raw print options outside 0 to 2 have been refused by case_switches or
    // comb_switches before this point.
    if (cc.KPRINT == PrintLevel::Cap) {
        u.write(FP0, {});
    } else if (cc.KPRINT == PrintLevel::Heads) {
        u.write(FP1, {});
    } else {
        u.write(FP2, {});
        u.write(combination ? FPNC : FPN, {cc.NPRINT});
    }
}

/// The print-level lines of an envelope.
void envelope_print(RunContext& rc, PrintLevel level, int iprnode) {
    static const io::Format FP0("(9X,'PRINT RESULTS ONLY AT PILE CAP')");
    static const io::Format FP1("(9X,'PRINT RESULTS AT PILE CAP AND PILE HEADS')");
    static const io::Format FP2("(9X,'PRINT RESULTS AT PILE CAP, PILE HEADS AND',' ALONG PILES')");
    static const io::Format FPN("(9X,'PRINT RESULTS EVERY ',I5,' NODE(S)')");
    // Only the print level and the interval are replaced. The tolerances, iteration limits and
    // loading type in the record remain those of the case or combination printed before.
    CaseRecord& cc = rc.ctl.cc;
    cc.KPRINT = level;
    cc.NPRINT = iprnode;
    io::Unit& u = rc.units[kEcho];
    if (level == PrintLevel::Cap) {
        u.write(FP0, {});
    } else if (level == PrintLevel::Heads) {
        u.write(FP1, {});
    } else {
        u.write(FP2, {});
        u.write(FPN, {iprnode});
    }
}

/// The highest pile group a distributed-load or soil-movement entry loads
/// (the walk of the node-load routines), or 0 when it loads none.
int last_group(int ini, int end, int inc) {
    // A last group of 0 means a single group. The two ends may come in either order, as the walk
    // runs from the lower one. For groups 2 to 9 with step 3, 7 / 3 gives 2 whole steps, so the
    // highest group loaded is 2 + 2 * 3 = 8, not 9.
    const int e = end == 0 ? ini : end;
    const int lo = std::min(ini, e), hi = std::max(ini, e);
    // A step of 0 becomes the whole distance, so that only the two end groups are met: 2 to 9
    // gives step 7 and highest group 9. When both ends are equal the step is 1, which avoids
    // dividing by zero below.
    const int step = inc != 0 ? inc : (hi == lo ? 1 : hi - lo);
    if (lo <= 0) return 0;
    // A negative step leaves the range at once, so the lower group is the only one loaded.
    if (step < 0) return lo;
    return lo + ((hi - lo) / step) * step;
}

/// The rows of the distributed-load (or soil-movement) entries of case lc.
/// Returns true when some entry is in global axes.
bool entries(RunContext& rc, int lc, bool soil_movement) {
    static const io::Format FT2(
        "(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ','   FACTOR_Y')");
    static const io::Format FT3(
        "(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ','   FACTOR_Y     SET_Z    "
        "FACTOR_Z')");
    // The closing backslash keeps the line open, so the WRINT and WRREAL calls that follow add
    // their columns to the same row until WREOL ends it.
    static const io::Format FR("(5X,I4,3X,A6,3(I8,2X),4X,\\)");
    const InputData& d = rc.inp;
    io::Unit& u = rc.units[kEcho];
    const bool three_d = d.c.IDIM == 3;
    // The two kinds of entry have the same layout in separate arrays. Choosing the arrays once
    // here lets a single loop print both; the same flag must also choose the count and the axes
    // below.
    const auto& ent = soil_movement ? d.SMENT : d.DLENT;
    const auto& fy = soil_movement ? d.SMFACY : d.DLFACY;
    const auto& sz = soil_movement ? d.SMSETZ : d.DLSETZ;
    const auto& fz = soil_movement ? d.SMFACZ : d.DLFACZ;
    const int n = std::min(soil_movement ? d.NSMENT(lc) : d.NDLENT(lc), MXENT);
    u.write(three_d ? FT3 : FT2, {});
    bool global = false;
    for (int e = 1; e <= n; ++e) {
        const LoadAxes axes = soil_movement ? d.move_axes(lc, e) : d.dist_axes(lc, e);
        if (axes == LoadAxes::Global) global = true;
        // Both words are six characters long to fill the A6 field, which keeps the columns after
        // it in line.
        const char* word = axes == LoadAxes::Global ? "GLOBAL" : "LOCAL ";
        u.write(FR, {e, word, ent(lc, e, kEntFirst), ent(lc, e, kEntLast), ent(lc, e, kEntStep)});
        WRBLANK(u, 2);
        WRINT(u, 8, ent(lc, e, kEntSetY));
        WRREAL(u, 14, 4, fy(lc, e));
        // The Z columns are written only with the FT3 heading. In a two-dimensional run SET_Z and
        // FACTOR_Z are neither printed here nor checked by check_entries.
        if (three_d) {
            WRINT(u, 8, sz(lc, e));
            WRREAL(u, 14, 4, fz(lc, e));
        }
        WREOL(u);
    }
    // A step of 0 loads the first and the last group only: said when groups
    // lie between them.
    static const io::Format W("(/29X,'**** WARNING ****'/5X,'LOAD CASE',I5,', ',A,I4,': INC_PILE 0 LOADS "
                              "PILE GROUPS',I6,' AND',I6/5X,'ONLY, NONE OF THE GROUPS BETWEEN THEM.')");
    const std::string what = soil_movement ? "SOIL MOVEMENT ENTRY" : "DISTRIBUTED LOAD ENTRY";
    // A second pass over the entries keeps the warnings below the finished table instead of
    // between its rows.
    for (int e = 1; e <= n; ++e) {
        const int ini = ent(lc, e, kEntFirst);
        const int end = ent(lc, e, kEntLast) == 0 ? ini : ent(lc, e, kEntLast);
        const int lo = std::min(ini, end), hi = std::max(ini, end);
        // Groups 1 to 5 with step 0 give a difference of 4 and are warned of, since 2, 3 and 4 get
        // no load. Groups 1 to 2 have nothing between them and pass silently. A lower group below
        // 1 is skipped here because it either loads nothing or is refused by check_entries.
        if (ent(lc, e, kEntStep) != 0 || lo < 1 || hi - lo < 2) continue;
        for (int k : {kEcho, kLog}) rc.units[k].write(W, {lc, what, e, lo, hi});
    }
    return global;
}

/// Status 38 for an entry of case lc that names a set or a pile group that
/// does not exist, or walks its groups backwards.  A set number of 0 loads
/// nothing in its direction; an entry whose first and last groups are both 0
/// names no group and loads nothing.  Any other group of 0 or less would end
/// the walk before the groups the entry names, and a negative step walks
/// down from the lower group and never reaches the upper one: both would drop
/// loads without a word.
void check_entries(RunContext& rc, int lc, bool soil_movement, int& status) {
    const InputData& d = rc.inp;
    // The number of pile groups is held separately for two- and three-dimensional models, so the
    // limit must follow IDIM.
    const int ngrp = d.c.IDIM == 3 ? d.NGRP3 : d.NGRP2;
    const int nset = soil_movement ? d.NSMSET : d.NDLSET;
    const auto& ent = soil_movement ? d.SMENT : d.DLENT;
    const auto& sz = soil_movement ? d.SMSETZ : d.DLSETZ;
    const int n = std::min(soil_movement ? d.NSMENT(lc) : d.NDLENT(lc), MXENT);
    const char* what = soil_movement ? "SOIL MOVEMENT ENTRY" : "DISTRIBUTED LOAD ENTRY";
    const char* table = "TABLE C";
    const std::string in_case = " IN LOAD CASE " + std::to_string(lc);
    for (int e = 1; e <= n; ++e) {
        const int ini = ent(lc, e, kEntFirst);
        const int end = ent(lc, e, kEntLast) == 0 ? ini : ent(lc, e, kEntLast);
        const int inc = ent(lc, e, kEntStep);
        // With both ends 0 the group and step checks are skipped, but the set numbers below are
        // still checked. A first group of 0 with a last group of 3 does come in here and is
        // refused, its lower end being 0.
        if (ini != 0 || end != 0) {
            const int lo = std::min(ini, end);
            if (lo < 1) {
                REFERR(rc, table, what, e, "PILE GROUP", lo, "NO SUCH PILE GROUP" + in_case, status);
                return;
            }
            // The limit applies to the highest group the walk reaches, not to the last group as
            // typed. With 9 groups, an entry from 1 to 10 with step 4 loads 1, 5 and 9 and is
            // accepted; with step 3 it reaches 10 and is refused.
            const int top = last_group(ini, ent(lc, e, kEntLast), inc);
            if (top > ngrp) {
                REFERR(rc, table, what, e, "PILE GROUP", top, "NO SUCH PILE GROUP" + in_case, status);
                return;
            }
            // Tested after the group limit, for which last_group has returned just the lower group
            // when the step is negative. An entry that has both faults is thus reported for its
            // group number first.
            if (inc < 0) {
                REFERR(rc, table, what, e, "INC_PILE", inc,
                       "A STEP MUST NOT BE NEGATIVE (0 LOADS THE END GROUPS)" + in_case, status);
                return;
            }
        }
        const int sy = ent(lc, e, kEntSetY);
        // Set 0 is valid and means no load in this direction, so the accepted range is 0 to nset
        // rather than 1 to nset.
        if (sy < 0 || sy > nset) {
            REFERR(rc, table, what, e, "SET_Y", sy, "NO SUCH SET" + in_case, status);
            return;
        }
        if (d.c.IDIM == 3 && (sz(lc, e) < 0 || sz(lc, e) > nset)) {
            REFERR(rc, table, what, e, "SET_Z", sz(lc, e), "NO SUCH SET" + in_case, status);
            return;
        }
    }
}

/// Status 38 for a switch of entry n of TABLE C (a load case, a combination
/// or the record of envelopes) whose value has no reading: the record and
/// item, the value and the values that have one are named.  False then.
bool switch_ok(RunContext& rc, bool ok, const char* entry, int n, const char* item, long value,
               const char* rule, int& status) {
    // REFERR sets the status, while the result is simply the condition passed in. Callers can
    // therefore chain the tests with || or && and stop at the first refusal, leaving one line in
    // the report for each run.
    if (!ok) REFERR(rc, "TABLE C", entry, n, item, value, rule, status);
    return ok;
}

// These texts end the refusal line and tell the user which values are accepted. Each must agree
// with the condition passed beside it, as nothing ties the two together.
constexpr const char* k01 = "MUST BE 0 OR 1";
constexpr const char* kPrintLevels = "MUST BE 0, 1 OR 2";
constexpr const char* kLoading = "MUST BE 1 (STATIC) OR 0 (CYCLIC)";

/// The switches of load case lc that have readings for some values only.
bool case_switches(RunContext& rc, int lc, int& status) {
    const InputData& d = rc.inp;
    const char* E = "LOAD CASE";
    // The raw input numbers are tested here, not the readings that accessors such as case_mode or
    // case_skipped make of them, so that the refusal can name the value as it was typed.
    const int kstatic = d.LCOPT(lc, kOptStatic), mode = d.LCMODE(lc);
    // The || chain stops at the first switch that fails, so the order of the terms is the order in
    // which faults are reported.
    if (!switch_ok(rc, kstatic == 0 || kstatic == 1, E, lc, "RECORD A ITEM 4 (LOADING)", kstatic,
                   kLoading, status) ||
        !switch_ok(rc, mode >= 0, E, lc, "RECORD D ITEM 2 (ANALYSIS MODE)", mode,
                   "MUST NOT BE NEGATIVE (0 TOTAL LOAD)", status) ||
        !point_switch(rc, lc, d.LCSPEC(lc), status) ||
        !switch_ok(rc, d.LCPRINT(lc) >= 0 && d.LCPRINT(lc) <= 2, E, lc,
                   "RECORD E ITEM 1 (PRINT OPTION)", d.LCPRINT(lc), kPrintLevels, status) ||
        !switch_ok(rc, d.LCSKIP(lc) == 0 || d.LCSKIP(lc) == 1, E, lc, "RECORD E ITEM 8 (SKIP)",
                   d.LCSKIP(lc), k01, status))
        return false;
    // the stiffness estimation's switch of the piles' axial loads, a real
    const int n = std::clamp(d.NSTLEV(lc), 0, MXSTLV);
    // The twelve estimation parameters are the last twelve entries of the list, so parameter 11 is
    // entry n - 1. With n = 15, entries 1 to 3 are levels, 4 to 15 are the parameters, and
    // parameter 11 is entry 3 + 11 = 14. The count is clamped to MXSTLV first, which keeps the
    // index inside the table.
    if (mode >= 11 && n > 12) {
        const double v = d.STLEV(lc, n - 1);
        // The comparison is exact on purpose: stiffness() prints its axial-load line only for a
        // value equal to 1.0, so a value such as 0.5 would otherwise be echoed as if the switch
        // were off.
        if (v != 0.0 && v != 1.0) {
            REFERRV(rc, "TABLE C", E, lc, "RECORD J PARAMETER 11 (AXIAL LOADS IN PILES)", v, k01,
                    status);
            return false;
        }
    }
    return true;
}

/// The switches of combination c that have readings for some values only.
bool comb_switches(RunContext& rc, int c, int& status) {
    const InputData& d = rc.inp;
    const char* E = "LOAD COMBINATION";
    const int kstatic = d.CBOPT(c, kOptStatic);
    // The && chain stops at the first refusal, like the one for load cases. The skip switch is
    // item 7 of record E here but item 8 for a load case, so the item texts cannot be shared.
    return switch_ok(rc, kstatic == 0 || kstatic == 1, E, c, "RECORD A ITEM 4 (LOADING)", kstatic,
                     kLoading, status) &&
           switch_ok(rc, d.CBPRINT(c) >= 0 && d.CBPRINT(c) <= 2, E, c,
                     "RECORD E ITEM 1 (PRINT OPTION)", d.CBPRINT(c), kPrintLevels, status) &&
           switch_ok(rc, d.CBSKIP(c) == 0 || d.CBSKIP(c) == 1, E, c, "RECORD E ITEM 7 (SKIP)",
                     d.CBSKIP(c), k01, status);
}

/// The print option of the envelopes of the load cases (section 3) or of
/// the combinations (section 4), when they are asked for.
bool envelope_switch(RunContext& rc, bool combinations, int& status) {
    const InputData& d = rc.inp;
    const auto& env = combinations ? d.CBENV : d.LCENV;
    // A print option is left unchecked when its envelopes were not asked for, so an odd value in
    // an unused record does not stop the run.
    if (!(combinations ? d.comb_envelopes() : d.case_envelopes())) return true;
    return switch_ok(rc, env(kEnvPrint) >= 0 && env(kEnvPrint) <= 2,
                     combinations ? "LOAD COMBINATIONS, RECORD" : "LOAD CASES, RECORD", 1,
                     "ITEM 3 (ENVELOPE PRINT OPTION)", env(kEnvPrint), kPrintLevels, status);
}

/// The slot of the point-of-definition values: 1 to 12, displacement and
/// load of each degree of freedom in the internal order.
double spval(const InputData& d, int lc, int slot) {
    // Degree of freedom k has its displacement in slot 2k - 1 and its load in slot 2k. For k = 3
    // these are slots 5 and 6, both in PTVAL1; for k = 4 they are 7 and 8, which are items 1 and 2
    // of PTVAL2.
    return slot <= 6 ? d.PTVAL1(lc, slot) : d.PTVAL2(lc, slot - 6);
}

// Prints the concentrated loads of case lc as given, one row each, then the single load at the
// origin that EQLOADLC makes of them. Two- and three-dimensional runs differ in columns, field
// widths and decimals, so each has its own branch.
void concentrated(RunContext& rc, int lc) {
    static const io::Format FH("(/5X,'* CONCENTRATED LOADS *'/)");
    static const io::Format FT2(
        "(5X,'  NL     VERT.LOAD     HOR.LOAD      ','MOMENT      COORD X      COORD Y')");
    static const io::Format FU2(
        "(6X,'          ',1X,A3,'       ',3X,A3,7X,2X,A3,A1,A2,'    ','    ',2X,A2,10X,A2)");
    static const io::Format FT3(
        "(4X,'NL ',' VERT.LOAD HR.LOAD Y HR.LOAD Z','  MOMENT X  MOMENT Y  MOMENT Z','   COORD X   "
        "COORD Y   COORD Z')");
    static const io::Format FU3(
        "(4X,3X,4X,A3,3X,4X,A3,3X,4X,A3,3X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3(5X,A2,3X))");
    static const io::Format FE("(//5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format FE2("(/13X,' VER.LOAD X,',A3,3X,' HOR.LOAD Y,',A3,3X,' MOMENT,',A3,A1,A2)");
    static const io::Format FE3F("(/11X,' VER.LOAD X,',A3,5X,'HOR.LOAD Y,',A3,5X,'HOR.LOAD Z,',A3)");
    static const io::Format FE3M(
        "(/11X,' MOMENT X,',A3,A1,A2,3X,' MOMENT Y,',A3,A1,A2,3X,' MOMENT Z,',A3,A1,A2)");
    const InputData& d = rc.inp;
    io::Unit& u = rc.units[kEcho];
    const std::string& F = d.ULRFOR;
    const int n = std::min(d.NCLOAD(lc), MXCLD);
    Fixed<double, 6> r;
    // The resultant is ordered as three forces and then three moments about X, Y and Z. This is
    // not the internal order of point_of_definition, where 3 is the rotation about Z and 4 the
    // movement along Z.
    EQLOADLC(d, lc, r);
    u.write(FH, {});
    if (d.c.IDIM != 3) {
        u.write(FT2, {});
        u.write(FU2, {F, F, F, d.ULDASH, d.ULLEN, d.ULBIGLEN, d.ULBIGLEN});
        for (int l = 1; l <= n; ++l) {
            WRBLANK(u, 5);
            WRINT(u, 4, l);
            WRBLANK(u, 1);
            // Moments go through CVKIP like the forces, because their unit is headed ULRFOR with
            // ULLEN: only the force part is converted. The coordinates are headed ULBIGLEN and go
            // through CVFT instead.
            for (int k : {kLoadFX, kLoadFY, kLoadMZ})
                WRREAL(u, 13, 5, CVKIP(rc, d.CLOAD(lc, l, k)));
            for (int k : {kLoadX, kLoadY}) WRREAL(u, 13, 5, CVFT(rc, d.CLOAD(lc, l, k)));
            WREOL(u);
        }
        u.write(FE, {});
        u.write(FE2, {F, F, F, d.ULDASH, d.ULLEN});
        WRBLANK(u, 8);
        // In two dimensions the moment is the one about Z, which is item 6 of the resultant. Item
        // 3 is the force along Z and has no column here.
        for (int k : {1, 2, 6}) WRREAL(u, 18, 5, CVKIP(rc, r(k)));
        WREOL(u);
    } else {
        u.write(FT3, {});
        u.write(FU3, {F, F, F, F, d.ULDASH, d.ULLEN, F, d.ULDASH, d.ULLEN, F, d.ULDASH, d.ULLEN,
                      d.ULBIGLEN, d.ULBIGLEN, d.ULBIGLEN});
        for (int l = 1; l <= n; ++l) {
            WRBLANK(u, 2);
            WRINT(u, 4, l);
            WRBLANK(u, 1);
            for (int k : {kLoadFX, kLoadFY, kLoadFZ, kLoadMX, kLoadMY, kLoadMZ})
                WRREAL(u, 10, 2, CVKIP(rc, d.CLOAD(lc, l, k)));
            for (int k : {kLoadX, kLoadY, kLoadZ}) WRREAL(u, 10, 2, CVFT(rc, d.CLOAD(lc, l, k)));
            WREOL(u);
        }
        u.write(FE, {});
        u.write(FE3F, {F, F, F});
        WRBLANK(u, 8);
        for (int k : {1, 2, 3}) WRREAL(u, 18, 5, CVKIP(rc, r(k)));
        WREOL(u);
        u.write(FE3M, {F, d.ULDASH, d.ULLEN, F, d.ULDASH, d.ULLEN, F, d.ULDASH, d.ULLEN});
        WRBLANK(u, 8);
        for (int k : {4, 5, 6}) WRREAL(u, 18, 5, CVKIP(rc, r(k)));
        WREOL(u);
    }
}

// Prints, for each degree of freedom of case lc, either the specified load or the specified
// displacement, then the coordinates of the point. Each line is built in three parts: the number,
// the label with its unit, and the value.
void point_of_definition(RunContext& rc, int lc) {
    static const io::Format FH("(/5X,'* SPECIFIED DISPLACEMENTS/LOADS *'/)");
    static const io::Format FDOF[6] = {
        io::Format("(5X,'- DOF 1 , ',\\)"), io::Format("(5X,'- DOF 2 , ',\\)"),
        io::Format("(5X,'- DOF 3 , ',\\)"), io::Format("(5X,'- DOF 4 , ',\\)"),
        io::Format("(5X,'- DOF 5 , ',\\)"), io::Format("(5X,'- DOF 6 , ',\\)")};
    // force and displacement labels of the lines, two- and three-dimensional
    static const io::Format L1F("(5X,'VERT. LOAD,',A3,5X,\\)");
    static const io::Format L1D("(5X,'VERT. DISP,',A3,5X,\\)");
    static const io::Format L2F2("(5X,'HOR. LOAD ,',A3,5X,\\)");
    static const io::Format L2D2("(5X,'HOR. DISP.,',A3,5X,\\)");
    static const io::Format L3F2("(5X,' MOMENT Z, ',A3,A1,A2,2X,\\)");
    static const io::Format L3D2("(5X,' ROTATION, RAD',5X,\\)");
    static const io::Format L2F3("(5X,'HOR.LOAD Y,',A3,5X,\\)");
    static const io::Format L2D3("(5X,'HOR.DISP Y,',A3,5X,\\)");
    static const io::Format L3F3("(5X,'HOR.LOAD Z,',A3,5X,\\)");
    static const io::Format L3D3("(5X,'HOR.DISP Z,',A3,5X,\\)");
    static const io::Format L4F3("(5X,'  MOMENT X,',A3,A1,A2,2X,\\)");
    static const io::Format L4D3("(5X,'ROTATION X,RAD',5X,\\)");
    static const io::Format L5F3("(5X,'  MOMENT Y,',A3,A1,A2,2X,\\)");
    static const io::Format L5D3("(5X,'ROTATION Y,RAD',5X,\\)");
    static const io::Format L6F3("(5X,'  MOMENT Z,',A3,A1,A2,2X,\\)");
    static const io::Format L6D3("(5X,'ROTATION Z,RAD',5X,\\)");
    static const io::Format FLOC("(5X,'- LOCATION',\\)");
    static const io::Format FCX("(5X,'  COORD. X,',A3,5X,\\)");
    static const io::Format FCY("(5X,'  COORD. Y,',A3,5X,\\)");
    static const io::Format FCZ("(5X,'  COORD. Z,',A3,5X,\\)");

    struct Line {
        int k;  // internal degree of freedom
        const io::Format* force;
        const io::Format* disp;
        // The two flags decide how many unit labels a format is given: a moment takes three
        // (force, dash, length), a rotation none as its text already says RAD, and any other line
        // one. They must match the edit descriptors of the formats named in the same row.
        bool moment, rotation;
    };
    static const Line k2[3] = {{1, &L1F, &L1D, false, false},
                               {2, &L2F2, &L2D2, false, false},
                               {3, &L3F2, &L3D2, true, true}};
    // The rows follow the printed numbers 1 to 6 (X, Y, Z, then moments X, Y, Z), while k is the
    // internal number. Printed DOF 3 is the Z direction, internal 4, so its displacement is read
    // from slot 7 and its load from slot 8. Reordering the rows without k would print values under
    // the wrong label.
    static const Line k3[6] = {{1, &L1F, &L1D, false, false},  {2, &L2F3, &L2D3, false, false},
                               {4, &L3F3, &L3D3, false, false}, {6, &L4F3, &L4D3, true, true},
                               {5, &L5F3, &L5D3, true, true},   {3, &L6F3, &L6D3, true, true}};
    const InputData& d = rc.inp;
    io::Unit& u = rc.units[kEcho];
    const bool three_d = d.c.IDIM == 3;
    u.write(FH, {});
    const Line* lines = three_d ? k3 : k2;
    const int nl = three_d ? 6 : 3;
    for (int i = 0; i < nl; ++i) {
        const Line& ln = lines[i];
        u.write(FDOF[i], {});
        double v;
        // point_load tells which of the two stored values was specified. It chooses both the label
        // and the slot, so the two branches must stay in step.
        if (d.point_load(lc, ln.k)) {
            if (ln.moment)
                u.write(*ln.force, {d.ULRFOR, d.ULDASH, d.ULLEN});
            else
                u.write(*ln.force, {d.ULRFOR});
            v = CVKIP(rc, spval(d, lc, 2 * ln.k));
        } else {
            if (ln.rotation)
                u.write(*ln.disp, {});
            else
                u.write(*ln.disp, {d.ULLEN});
            // Displacements are printed without conversion, since their label is ULLEN or radians;
            // only the load in the other branch passes through CVKIP.
            v = spval(d, lc, 2 * ln.k - 1);
        }
        WRREAL(u, 13, 5, v);
        WREOL(u);
    }
    const io::Format* coord[3] = {&FCX, &FCY, &FCZ};
    for (int i = 0; i < (three_d ? 3 : 2); ++i) {
        u.write(FLOC, {});
        u.write(*coord[i], {d.ULBIGLEN3});
        WRREAL(u, 13, 5, CVFT(rc, d.PTCOORD(lc, i + 1)));
        WREOL(u);
    }
}

/// The rows of a list of levels or factors: "NL" and the value.
void level_rows(io::Unit& u, const Array<double, 2>& v, int lc, int n) {
    static const io::Format FR("(5X,I4,4X,\\)");
    // A count of 0 or less prints no rows. stiffness() relies on this when it passes n - 12 for a
    // list of 11 or 12 entries.
    for (int k = 1; k <= n; ++k) {
        u.write(FR, {k});
        WRREAL(u, 13, 5, v(lc, k));
        WREOL(u);
    }
}

// Records the analysis mode and the level count of case lc and prints its stiffness data in one of
// two forms: a plain list for up to 10 entries, or levels followed by twelve parameters for more.
// The input is not const because default levels are stored in it.
void stiffness(RunContext& rc, int lc) {
    static const io::Format FS1(
        "(/5X,'* DATA FOR FOUNDATION STIFFNESS *'/5X,'COMPUTED FOR EQUIVALENT ',5X,"
        "'CONCENTRATED LOAD AT ORIGIN'/)");
    static const io::Format FLL("(/5X,'* FOUNDATION STIFFNESS LOAD LEVELS *'/)");
    static const io::Format FLT("(5X,'  NL       LOAD LEVEL')");
    static const io::Format FDL("(/5X,'* FOUNDATION STIFFNESS DISPLACEMENT LEVELS *'/)");
    static const io::Format FDT("(5X,'  NL       DISP. LEVEL')");
    static const io::Format FS2("(/5X,'* DATA FOR FOUNDATION STIFFNESS *')");
    static const io::Format FAX("(/5X,'- CONSIDER AXIAL LOADS IN PILES')");
    static const io::Format FTD("(/5X,'- BASED ON TARGET DEFLECTION   ')");
    static const io::Format FTL("(/5X,'- BASED ON TOTAL APPLIED LOAD  ')");
    static const io::Format FD1("(/5X,'  DISPLACEMENT X = ',\\)");
    static const io::Format FD2("(/5X,'  DISPLACEMENT Y = ',\\)");
    static const io::Format FD3("(/5X,'  DISPLACEMENT Z = ',\\)");
    static const io::Format FR3("(/5X,'  ROTATION Z     = ',\\)");
    static const io::Format FR4("(/5X,'  ROTATION X     = ',\\)");
    static const io::Format FR5("(/5X,'  ROTATION Y     = ',\\)");
    static const io::Format FLEN("(' ',A2,\\)");
    static const io::Format FTOL("(5X,'  TOLERANCE (%)  = ',\\)");
    static const io::Format FIT("(5X,'  ITERATIONS     = ',\\)");

    InputData& d = rc.inp;
    CaseRecord& cc = rc.ctl.cc;
    io::Unit& u = rc.units[kEcho];
    cc.ANMODE = d.LCMODE(lc);
    // A case under the total load prints nothing here, but its mode and level count still go into
    // the record, so that they do not remain from the case before.
    if (d.case_mode(lc) == AnalysisMode::TotalLoad) {
        cc.NLEVEL = d.NSTLEV(lc);
        return;
    }
    int n = d.NSTLEV(lc);
    // The defaults rise from 0.1 through log10(2) = 0.301 and log10(5) = 0.699 to log10(10) = 1,
    // closer together towards the full load. Ten entries also keep the case in the plain-list form
    // below.
    if (n == 0) {  // the default levels stay in the case
        d.NSTLEV(lc) = n = 10;
        d.STLEV(lc, 1) = sp(0.1f);
        for (int k = 2; k <= 10; ++k) d.STLEV(lc, k) = std::log10(static_cast<double>(k));
    }
    // The count recorded is that of the whole list: where the twelve parameters are present they
    // are included, and the number of actual levels is NLEVEL - 12.
    cc.NLEVEL = n;
    if (n <= 10) {
        u.write(FS1, {});
        u.write(FLL, {});
        u.write(FLT, {});
        level_rows(u, d.STLEV, lc, n);
        return;
    }
    // n - 12 levels, then the twelve estimation parameters; with 11 entries
    // the target switch would lie before the list and counts as 0
    auto lev = [&](int k) { return k >= 1 ? d.STLEV(lc, k) : 0.0; };
    // With n = 15, levels are entries 1 to 3, the target switch is entry 4, the degree of freedom
    // 5, the six target movements 6 to 11, the tolerance 12, the iterations 13 and the axial-load
    // switch 14. Every offset below counts back from n and holds for any number of levels.
    u.write(FS2, {});
    if (lev(n - 1) == 1.0) u.write(FAX, {});
    // the analysis reads the method as the switch's integer part: so does the echo
    const bool target = fint(lev(n - 11)) != 0;
    if (target) {
        u.write(FTD, {});
        const int dof = fint(lev(n - 10));
        const bool two_d = d.c.IDIM != 3;
        const io::Format* f = nullptr;
        double v = 0.0;
        bool length = false;
        // The targets are stored as displacements X, Y, Z (n - 9 to n - 7) and then rotations X,
        // Y, Z (n - 6 to n - 4). Number 3 means rotation Z in a two-dimensional run, read from n -
        // 4, but displacement Z in a three-dimensional one, read from n - 7.
        switch (dof) {
            case 1: f = &FD1, v = lev(n - 9), length = true; break;
            case 2: f = &FD2, v = lev(n - 8), length = true; break;
            case 3:
                if (two_d)
                    f = &FR3, v = lev(n - 4);
                else
                    f = &FD3, v = lev(n - 7), length = true;
                break;
            case 4: f = &FR4, v = lev(n - 6); break;
            case 5: f = &FR5, v = lev(n - 5); break;
            case 6: f = &FR3, v = lev(n - 4); break;
            default: break;
        }
        // A number outside 1 to 6 leaves f null: no target is printed, and the WREOL below still
        // ends the line before the tolerance is written.
        if (f) {
            u.write(*f, {});
            WRREAL(u, 13, 5, v);
            if (length) u.write(FLEN, {d.ULLEN});
        }
        WREOL(u);
        u.write(FTOL, {});
        WRREAL(u, 12, 4, lev(n - 3));
        WREOL(u);
        // the count only where the analysis can take it: a count it
        // refuses (1E+05, which I5 cannot hold) is named by the refusal
        if (const int iters = fint(lev(n - 2)); iters >= 1 && iters <= MXTGIT) {
            u.write(FIT, {});
            WRINT(u, 5, iters);
            WREOL(u);
        }
        // The same list of levels is headed as displacement levels when a target deflection is
        // used and as load levels otherwise; the rows themselves are printed by the common call at
        // the end.
        u.write(FDL, {});
        u.write(FDT, {});
    } else {
        u.write(FTL, {});
        u.write(FLL, {});
        u.write(FLT, {});
    }
    level_rows(u, d.STLEV, lc, n - 12);
}

// Records whether case lc is a pushover and how many load factors it has, then prints which
// quantities vary and the factors. Like stiffness(), it stores defaults in the input itself.
void pushover(RunContext& rc, int lc) {
    static const io::Format FH("(/5X,'* DATA FOR INCREMENTAL/PUSHOVER ','ANALYSIS *'/)");
    static const io::Format FF("(/5X,'* INCREMENTAL/PUSHOVER LOAD FACTORS *'/)");
    static const io::Format FT("(5X,'  NL       LOAD FACTOR')");
    static const char* const kLabels[8] = {"UX, FX    ", "UY, FY    ", "RZ, MZ    ", "UZ, FZ    ",
                                           "RY, MY    ", "RX, MX    ", "D. LOAD   ", "SOIL MOVE "};
    InputData& d = rc.inp;
    CaseRecord& cc = rc.ctl.cc;
    io::Unit& u = rc.units[kEcho];
    cc.KPUSH = d.case_pushover(lc);
    if (!cc.KPUSH) {
        cc.NPUSHF = d.NPUSH(lc);
        return;
    }
    // The default factors are 0.1, 0.2 and so on up to 1.0, in ten equal steps, unlike the
    // logarithmic default levels of the stiffness estimation.
    if (d.NPUSH(lc) == 0) {  // the default factors stay in the case
        d.NPUSH(lc) = 10;
        d.PUSHF(lc, 1) = sp(0.1f);
        for (int k = 2; k <= 10; ++k) d.PUSHF(lc, k) = k / 10.0;
    }
    cc.NPUSHF = d.NPUSH(lc);
    u.write(FH, {});
    for (int j = 1; j <= 8; ++j) {
        // Items 4 to 6 are the movement along Z and the rotations about Y and X, which a
        // two-dimensional model lacks. The labels follow the internal order, so j serves both
        // push_kept and, less one, the label array.
        if (d.c.IDIM != 3 && j >= 4 && j <= 6) continue;
        ECHOVAR(rc, d.push_kept(lc, j), kLabels[j - 1]);
    }
    u.write(FF, {});
    u.write(FT, {});
    level_rows(u, d.PUSHF, lc, std::min(cc.NPUSHF, MXPUSH));
}

}  // namespace

void ECHOVAR(RunContext& rc, bool kept, std::string_view label) {
    static const io::Format FK("('  -  ',A10,'WILL BE KEPT CONSTANT FOR THE ANALYSIS')");
    static const io::Format FC("('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')");
    // The label is brought to exactly ten characters for the A10 field, so the sentence after it
    // starts in the same column on each line.
    const std::string l = fixlen(label, 10);
    rc.units[kEcho].write(kept ? FK : FC, {l});
}

void ECHOLC(RunContext& rc, int& status) {
    static const io::Format FC("(///5X,'* TABLE C *  LOAD AND CONTROL PARAMETERS')");
    static const io::Format FLC("(//5X,'** LOAD CASES **'/)");
    static const io::Format FN("(/5X,'NUMBER OF LOAD CASES :',I5)");
    static const io::Format FA("(//5X,'LOAD CASE    : ',I5/5X,'CASE NAME    : ',A80)");
    static const io::Format FT("(5X,'LOAD TYPE    : ',A32)");
    static const io::Format FS("(5X,'SCALE FACTOR : ',\\)");
    static const io::Format FSK("(5X,'NOTE: LOAD CASE WILL NOT BE ANALYZED')");
    static const io::Format FDL("(/5X,'* DISTRIBUTED LOADS *'/)");
    static const io::Format FDN(
        "(/5X,'NOTE: FOR GLOBAL LOADING, AXIAL ','COMPONENT IS CONSIDERED AS ','CONCENTRATED LOAD "
        "AT PILE HEAD')");
    static const io::Format FSM("(/5X,'* SOIL MOVEMENT *'/)");

    InputData& d = rc.inp;
    io::Unit& u = rc.units[kEcho];
    u.write(FC, {});
    // The loop is limited to MXLC cases, the size the tables are read to, while the heading prints
    // the count as it was given.
    const int nlc = std::min(d.NLC, MXLC);
    if (nlc >= 1) {
        u.write(FLC, {});
        u.write(FN, {d.NLC});
    }
    for (int c = 1; c <= nlc; ++c) {
        // The switches are checked before any line of the case is printed, because the steps below
        // choose their output from them. The first bad one ends the routine with the status set.
        if (!case_switches(rc, c, status)) return;
        // a. header
        const std::string name = fixlen(d.LCNAME(c), 80);
        std::string type;
        LOADTYPE(d.LCTYPE(c), type);
        u.write(FA, {c, name});
        u.write(FT, {type});
        u.write(FS, {});
        WRREAL(u, 12, 4, d.LCSCALE(c));
        WREOL(u);
        // A skipped case gets the note but is otherwise printed and checked in full, so a fault in
        // it still stops the run.
        if (d.case_skipped(c)) u.write(FSK, {});
        // b. concentrated loads
        if (d.NCLOAD(c) >= 1) concentrated(rc, c);
        // c. point of definition
        if (d.has_point(c)) point_of_definition(rc, c);
        // d. distributed loads
        if (d.NDLENT(c) >= 1) {
            u.write(FDL, {});
            const bool global = entries(rc, c, false);
            // The note needs both conditions: at least one entry in global axes, which entries()
            // reports, and the case's setting that puts the axial part at the pile heads.
            if (global && d.dist_axial_at_heads(c)) u.write(FDN, {});
        }
        // e, f. foundation stiffness, pushover
        stiffness(rc, c);
        pushover(rc, c);
        // g. soil movement
        if (d.NSMENT(c) >= 1) {
            u.write(FSM, {});
            entries(rc, c, true);
        }
        // h. control values
        controls(rc, d.case_solution(c), false);
        // The entries are checked after the case is printed, so the refusal follows the table that
        // shows the faulty row. Soil movement is checked only if the distributed loads passed,
        // which keeps a single refusal and a single status.
        check_entries(rc, c, false, status);
        if (status == 0) check_entries(rc, c, true, status);
        if (status != 0) return;
    }
}

void ECHOCB(RunContext& rc, int& status) {
    static const io::Format FE("(//5X,'** LOAD CASES ENVELOPES **'/)");
    static const io::Format FCB("(///5X,'** LOAD COMBINATIONS **'/)");
    static const io::Format FN("(/5X,'NUMBER OF LOAD COMB. :',I5)");
    static const io::Format FA("(/5X,'LOAD COMB. : ',I5/5X,'COMB. NAME : ',A80)");
    static const io::Format FSK("(5X,'NOTE: LOAD COMB. WILL NOT BE ANALYZED')");
    static const io::Format FRF("(5X,'BENDING RF : ',1P,G12.5/5X,'SHEAR RF   : ',1P,G12.5/)");
    static const io::Format FPT(
        "(5X,'  NL     LOAD NUMBER         LOAD NAME','                  LOAD FACTOR')");
    static const io::Format FPR("(5X,I4,I10,10X,A26,5X,\\)");
    static const io::Format FCE("(//5X,'** LOAD COMBINATION ENVELOPES **'/)");
    static const io::Format FDS("(///5X,'** SETS OF DISTRIBUTED LOAD **'/)");
    static const io::Format FSS("(///5X,'** SETS OF SOIL MOVEMENT **'/)");
    static const io::Format FNS("(/5X,'NUMBER OF SETS :',I5)");
    static const io::Format FDSN("(/5X,'DIST. LOAD SET : ',I5)");
    static const io::Format FDST("(5X,'  NL           DEPTH         LOAD ')");
    static const io::Format FDSU("(5X,15X,'(',A2,')',8X,'(',A3,'/',A2,')')");
    static const io::Format FSSN("(/5X,'SOIL MOVE. SET : ',I5)");
    static const io::Format FSST("(5X,'  NL           DEPTH         MOVE ')");
    static const io::Format FSSU("(5X,15X,'(',A2,')',10X,'(',A2,')')");

    const InputData& d = rc.inp;
    // The counts of sets come from the input, but the points of each set are read from the working
    // arrays, which must therefore be filled before this step.
    const WorkArrays& wk = rc.wk;
    io::Unit& u = rc.units[kEcho];

    // Both envelope options are checked before anything is printed, although the envelopes of the
    // combinations come only after all combinations.
    if (!envelope_switch(rc, false, status) || !envelope_switch(rc, true, status)) return;
    // 1. envelopes of the load cases
    if (d.case_envelopes()) {
        u.write(FE, {});
        envelope_print(rc, d.case_envelope_print(), d.LCENV(kEnvInterval));
    }

    // 2. combinations
    const int ncb = std::min(d.NCOMB, MXCB);
    if (ncb >= 1) {
        u.write(FCB, {});
        u.write(FN, {d.NCOMB});
    }
    for (int c = 1; c <= ncb; ++c) {
        if (!comb_switches(rc, c, status)) return;
        const std::string name = fixlen(d.CBNAME(c), 80);
        u.write(FA, {c, name});
        if (d.comb_skipped(c)) u.write(FSK, {});
        u.write(FRF, {d.CBRF(c, kRfBending), d.CBRF(c, kRfShear)});
        const int np = std::min(d.NCBLC(c), MXCBLC);
        // All load numbers are verified before the table starts. The rows below use each number as
        // an index into the case names, so an unchecked one could read outside them.
        for (int l = 1; l <= np; ++l) {
            const int lc = d.CBLC(c, l);
            if (lc < 1 || lc > std::min(d.NLC, MXLC)) {
                REFERR(rc, "TABLE C", "LOAD COMBINATION", c, "LOAD NUMBER", lc,
                       "NO SUCH LOAD CASE", status);
                return;
            }
        }
        if (np >= 1) u.write(FPT, {});
        for (int l = 1; l <= np; ++l) {
            const std::string lname = fixlen(d.LCNAME(d.CBLC(c, l)), 26);
            u.write(FPR, {l, d.CBLC(c, l), lname});
            WRREAL(u, 12, 5, d.CBFAC(c, l));
            WREOL(u);
        }
        // Each combination overwrites the current-case record, so after the loop it holds the last
        // one. If envelopes of the combinations are asked for, envelope_print then replaces its
        // print level and interval.
        controls(rc, d.comb_solution(c), true);
    }

    // 3. envelopes of the combinations
    if (d.comb_envelopes()) {
        u.write(FCE, {});
        envelope_print(rc, d.comb_envelope_print(), d.CBENV(kEnvInterval));
    }

    // 4. sets of distributed load
    const int ndl = std::min(d.NDLSET, MXSET);
    if (ndl >= 1) {
        u.write(FDS, {});
        u.write(FNS, {d.NDLSET});
        for (int s = 1; s <= ndl; ++s) {
            u.write(FDSN, {s});
            const int np = std::min(wk.SETDLN(s), MXSPT);
            // A set without points prints its number only, with no column headings.
            if (np < 1) continue;
            u.write(FDST, {});
            u.write(FDSU, {d.ULBIGLEN, d.ULRFOR, d.ULLEN});
            for (int k = 1; k <= np; ++k) {
                WRBLANK(u, 5);
                WRINT(u, 4, k);
                WRBLANK(u, 4);
                WRREAL(u, 12, 4, CVFT(rc, wk.SETDL(s, k, 1)));
                WRBLANK(u, 2);
                // The value is a load per length headed ULRFOR over ULLEN, so only its force part
                // is converted. The depth beside it is headed ULBIGLEN and goes through CVFT.
                WRREAL(u, 12, 4, CVKIP(rc, wk.SETDL(s, k, 2)));
                WREOL(u);
            }
        }
    }

    // 5. sets of soil movement
    const int nsm = std::min(d.NSMSET, MXSET);
    if (nsm >= 1) {
        u.write(FSS, {});
        u.write(FNS, {d.NSMSET});
        for (int s = 1; s <= nsm; ++s) {
            u.write(FSSN, {s});
            const int np = std::min(wk.SETSMN(s), MXSPT);
            if (np < 1) continue;
            u.write(FSST, {});
            u.write(FSSU, {d.ULBIGLEN, d.ULLEN});
            for (int k = 1; k <= np; ++k) {
                WRBLANK(u, 5);
                WRINT(u, 4, k);
                WRBLANK(u, 4);
                WRREAL(u, 12, 4, CVFT(rc, wk.SETSM(s, k, 1)));
                WRBLANK(u, 2);
                // Unlike the load of the sets above, the movement is printed as stored, its
                // heading being the unit ULLEN; only the depth is converted.
                WRREAL(u, 12, 4, wk.SETSM(s, k, 2));
                WREOL(u);
            }
        }
    }
}

}  // namespace tolve
