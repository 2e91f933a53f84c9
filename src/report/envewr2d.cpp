/*
 * Prints the plane model's pile results as fixed-width text: the tables of one pile group, the
 * heading and cap values of an envelope, and the output of one pushover point. Forces, moments and
 * stresses pass through CVKIP on their way out, displacements and rotations do not. The pushover
 * writer works in two passes: envewr_point_piles writes the scratch records of the pile groups,
 * then the EXTAB2DP calls read them back for the extremes, so that order must stay.
 */
#include "report/envewr2d.h"

#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "report/envewr.h"
#include "report/extab2d.h"
#include "report/hinge.h"
#include "report/outsel.h"
#include "report/pileout.h"

namespace tolve {

namespace {

// Underlines both coordinate-system titles, which are 39 characters long each.
const char* kHyphens39 = "---------------------------------------";

// Takes the seven values in the column order of H1 and H2: v[0..2] displacements and slope as they
// are, then v[3..5] two forces and the moment and v[6] the stress through CVKIP. Another order
// would put numbers under the wrong headings.
void values_line(RunContext& rc, io::Unit& u, const double* v) {
    WRBLANK(u, 6);
    for (int i = 0; i < 3; ++i) WRREAL(u, 12, 4, v[i]);
    for (int i = 3; i < 6; ++i) WRREAL(u, 12, 4, CVKIP(rc, v[i]));
    WRBLANK(u, 4);
    WRREAL(u, 12, 4, CVKIP(rc, v[6]));
    WREOL(u);
}

}  // namespace

void pile_tables2d(RunContext& rc, const PileOut& p, int kind) {
    const InputData& d = rc.inp;
    // These words of the analysis stay in force unless kind is 1 or 2.
    PrintLevel level = rc.cap.ENVPRT;
    int interval = rc.cap.ENVNOD;
    if (kind == 1) {
        level = d.case_envelope_print();
        interval = d.LCENV(kEnvInterval);
    } else if (kind == 2) {
        level = d.comb_envelope_print();
        interval = d.CBENV(kEnvInterval);
    }
    io::Unit& u = rc.units[kResults];
    // Cap prints neither table; AlongPiles passes both this test and the one below, so it prints
    // the pile-top and the effects tables.
    if (level != PrintLevel::Cap) {
        static const io::Format G("(//7X,'* PILE GROUP *',I6)");
        static const io::Format T("(//8X,'* PILE TOP DISPLACEMENTS AND REACTIONS *'/)");
        static const io::Format S1("(/7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM'/7X,A/)");
        static const io::Format S2("(//7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)'/7X,A/)");
        static const io::Format H1(
            "(8X,'DISP.X,',A2,3X,'DISP.Y,',A2,5X,'SLOPE',5X,'FOR.X,',A3,3X,'FOR.Y,',A3,3X,"
            "'BM,',A3,'-',A2,3X,'STRESS,',A3,'/',A2,'**2'/)");
        static const io::Format H2(
            "(8X,'DISP.x,',A2,3X,'DISP.y,',A2,5X,'SLOPE',5X,'AXIAL,',A3,4X,'LAT,',A3,4X,"
            "'BM,',A3,'-',A2,3X,'STRESS,',A3,'/',A2,'**2'/)");
        const std::string& F = d.ULRFOR;
        const std::string& L = d.ULLEN;
        u.write(G, {p.group});
        u.write(T, {});
        u.write(S1, {kHyphens39});
        u.write(H1, {L, L, F, F, F, L, F, L});
        values_line(rc, u, p.glob);
        u.write(S2, {kHyphens39});
        u.write(H2, {L, L, F, F, F, L, F, L});
        values_line(rc, u, p.loc);
    }
    if (level == PrintLevel::AlongPiles) {
        static const io::Format E("(//8X,'* EFFECTS FOR LATERALLY LOADED PILE *   '/)");
        u.write(E, {});
        SelFlags sel;
        // OUTSEL must run first: it fills sel, which COLHEAD and NODEOUT share so that titles and
        // node lines show the same columns.
        OUTSEL(rc, kind == 0 ? 0 : 1, p.lsc, shown_axial(rc, kind), 2, sel);
        COLHEAD(rc, 2, 0, sel);
        NODEOUT(rc, sel, p.last, interval, 2, p.h, p.table);
    }
}

void envelope_report2d(RunContext& rc, int kind, int extreme) {
    static const io::Format C("(///5X,'LOAD CASE ENV : ',I1/5X,'CASE NAME     : ',A)");
    static const io::Format B("(///5X,'LOAD COMB. ENV : ',I1/5X,'COMB. NAME     : ',A)");
    static const io::Format L("(///5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    static const io::Format EQ("(//5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format LT("(/13X,'VERT. LOAD,',A4,4X,'HORI. LOAD,',A4,4X,'MOMENT,',A3,'-',A2)");
    static const io::Format DO("(//5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    static const io::Format DT("(/16X,'VERTICAL,',A2,6X,'HORIZONTAL,',A2,4X,'ROTATION,','RAD')");
    static const io::Format M3("(///5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    static const io::Format M1("(/5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    const InputData& d = rc.inp;
    const CapState& c = rc.cap;
    // An extreme other than 2 counts as the minimum, for the name and for the cap values alike.
    const char* name = extreme == 2 ? "MAXIMUM ENVELOPE" : "MINIMUM ENVELOPE";
    double load[3], disp[3];
    for (int i = 1; i <= 3; ++i) {
        load[i - 1] = CVKIP(rc, extreme == 2 ? c.CAPLMX(i) : c.CAPLMN(i));
        disp[i - 1] = extreme == 2 ? c.CAPDMX(i) : c.CAPDMN(i);
    }
    for (int unit : {kResults, kSummary}) {
        io::Unit& u = rc.units[unit];
        u.write(kind == 2 ? B : C, {extreme, name});
        u.write(L, {});
        u.write(EQ, {});
        u.write(LT, {d.ULRFOR4, d.ULRFOR4, d.ULRFOR, d.ULLEN});
        WRBLANK(u, 8);
        for (double v : load) WRREAL(u, 18, 5, v);
        WREOL(u);
        u.write(DO, {});
        u.write(DT, {d.ULLEN, d.ULLEN});
        WRBLANK(u, 8);
        for (double v : disp) WRREAL(u, 18, 5, v);
        WREOL(u);
    }
    rc.units[kResults].write(M3, {});
    rc.units[kSummary].write(M3, {});
    rc.units[kCaseScratch].write(M1, {});
}

void ENVEWR2DP(RunContext& rc) {
    static const io::Format P("(2X,'    * COMPUTATION ON INDIVIDUAL PILE *')");
    static const io::Format E("(/7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
    static const io::Format H("(/7X,'* FORMATION OF PLASTIC HINGES IN PILES *   '/)");
    static const io::Format DF("(7X,' PILE                  DEPTH  (FT)         ')");
    static const io::Format DM("(7X,' PILE                  DEPTH  (M)          ')");
    const CaseRecord& cc = rc.ctl.cc;
    const int indicator = user_curve_indicator(rc, rc.inp.groups());
    rc.units[kNodeResults].write(P, {});
    int hz = 0, hy = 0;
    envewr_point_piles(rc, 2, hz, hy);
    SelFlags sel;
    OUTSEL(rc, 0, indicator, cc.KAXVAR, 2, sel);
    const int ngrp = rc.inp.groups();
    const PrintLevel level = cc.KPRINT;
    const bool along = level == PrintLevel::AlongPiles;
    // Kind 2 is the local pile-top table (1 displacements, 2 reactions), kind 3 the effects (1
    // minima, 2 maxima). Each call scans the scratch file afresh: of a group's eight records kind
    // 2 takes number 2 * (2 - 1) + what, so 3 or 4, and kind 3 takes values from 5 or 7 and depths
    // from the record after.
    EXTAB2DP(rc, 2, 1, ngrp, sel, level);
    EXTAB2DP(rc, 2, 2, ngrp, sel, level);
    rc.units[kSummary].write(E, {});
    if (along) rc.units[kResults].write(E, {});
    EXTAB2DP(rc, 3, 1, ngrp, sel, level);
    EXTAB2DP(rc, 3, 2, ngrp, sel, level);
    if (hz <= 0) return;
    for (int unit : {kSummary, kResults}) {
        // kResults stands last in the list, so break skips just that file; placed first, it would
        // drop the summary heading too.
        if (unit == kResults && !along) break;
        io::Unit& u = rc.units[unit];
        u.write(H, {});
        u.write(rc.inp.c.si_units() ? DM : DF, {});
    }
    DIRHEAD(rc);
}

}  // namespace tolve
