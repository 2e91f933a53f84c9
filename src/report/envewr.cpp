/*
 * Drives the pile output of a case, a combination, an envelope or a single pushover point. Each
 * path hands callbacks to pile_regions, which supplies the pile data that the per-node blocks,
 * tables and hinge counts are made from. An extreme above 0 means an envelope, with 2 the maximum
 * and other values the minimum; kind 2 selects the combination wording.
 */
#include "report/envewr.h"


#include "frame/clock.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "core/kernels.h"
#include "report/nodefile.h"
#include "report/envewr2d.h"
#include "report/extab2d.h"
#include "report/hinge.h"
#include "report/outsel.h"
#include "report/pileout.h"
#include "report/pilescr.h"

namespace tolve {

namespace {

/// Envelope heading on the per-node result and completion-code files, and
/// the per-node cap block of the extreme.
void envelope_head(RunContext& rc, int idim, int kind, int extreme) {
    static const io::Format E1("('LOAD CASE ENV : ',I1)");
    static const io::Format E2("('LOAD COMB. ENV : ',I1)");
    static const io::Format NMIN("(6X,'MINIMUM ENVELOPE')");
    static const io::Format NMAX("(6X,'MAXIMUM ENVELOPE')");
    static const io::Format DONE("('    1 CALCULATED AND PRINTED')");
    const io::Format& E = kind == 2 ? E2 : E1;
    rc.units[kNodeResults].write(E, {extreme});
    io::Unit& cmp = rc.units[kCompletion];
    cmp.write(E, {extreme});
    cmp.write(extreme == 2 ? NMAX : NMIN, {});
    cmp.write(DONE, {});
    const CapState& c = rc.cap;
    const int n = idim == 2 ? 3 : 6;
    // Only the first n entries are filled, so n must go along with the arrays.
    double L[6], D[6];
    for (int i = 1; i <= n; ++i) {
        L[i - 1] = extreme == 2 ? c.CAPLMX(i) : c.CAPLMN(i);
        D[i - 1] = extreme == 2 ? c.CAPDMX(i) : c.CAPDMN(i);
    }
    node_cap_block(rc.units[kNodeResults], L, D, n);
}

}  // namespace

// Returns true once it has written the note that stands in for the envelope, and false, with
// nothing written, when the output is not an envelope or NENVAN is above 1.
bool envelope_empty(RunContext& rc, int kind, int extreme) {
    if (extreme <= 0 || kind <= 0 || rc.ctl.cc.NENVAN > 1) return false;
    static const io::Format C("(///5X,'LOAD CASE ENV : ',I1/5X,'CASE NAME     : ',A)");
    static const io::Format B("(///5X,'LOAD COMB. ENV : ',I1/5X,'COMB. NAME     : ',A)");
    static const io::Format NC("(5X,'NOTE: NO LOAD CASE WAS ANALYZED, THE ENVELOPE HOLDS NOTHING')");
    static const io::Format NB("(5X,'NOTE: NO LOAD COMB. WAS ANALYZED, THE ENVELOPE HOLDS NOTHING')");
    static const io::Format TC(
        "(5X,'NOTE: NO LOAD CASE ENDED WITH ITS TABLES UNDER THE TOTAL LOAD, THE ENVELOPE HOLDS NOTHING')");
    static const io::Format TB(
        "(5X,'NOTE: NO LOAD COMB. ENDED WITH ITS TABLES UNDER THE TOTAL LOAD, THE ENVELOPE HOLDS NOTHING')");
    static const io::Format E1("('LOAD CASE ENV : ',I1)");
    static const io::Format E2("('LOAD COMB. ENV : ',I1)");
    static const io::Format NMIN("(6X,'MINIMUM ENVELOPE')");
    static const io::Format NMAX("(6X,'MAXIMUM ENVELOPE')");
    static const io::Format N9("('     9 ANALYSIS NOT PERFORMED')");
    const bool comb = kind == 2;
    const char* name = extreme == 2 ? "MAXIMUM ENVELOPE" : "MINIMUM ENVELOPE";
    // none analysed, or every one analysed ended its analysis under the
    // total load without a solution
    const bool analysed = rc.ctl.cc.NENVRUN > 0;
    // The wording depends on NENVRUN: 0 says nothing was analyzed, while 1 or more says none ended
    // with its tables under the total load.
    const io::Format& note = analysed ? (comb ? TB : TC) : (comb ? NB : NC);
    for (int u : {kResults, kSummary, kLog}) {
        rc.units[u].write(comb ? B : C, {extreme, name});
        rc.units[u].write(note, {});
    }
    rc.units[kLog].flush();
    rc.units[kNodeResults].write(comb ? E2 : E1, {extreme});
    io::Unit& cmp = rc.units[kCompletion];
    cmp.write(comb ? E2 : E1, {extreme});
    cmp.write(extreme == 2 ? NMAX : NMIN, {});
    // Code 9 takes the place that code 1 has in envelope_head, so an envelope gets one or the
    // other.
    cmp.write(N9, {});
    return true;
}

void envewr_piles(RunContext& rc, int idim, int kind, int extreme) {
    // The envelope heading has to come before the table mark and the pile blocks in the per-node
    // file; an ordinary case, extreme 0, gets no heading here.
    if (extreme > 0) envelope_head(rc, idim, kind, extreme);
    io::Unit& u14 = rc.units[kNodeResults];
    node_table_m(u14);
    const int axial = shown_axial(rc, kind);
    pile_regions(
        rc, idim, extreme,
        [&](const PileOut& p) { node_pile_block(u14, p, axial, rc.ctl.cc.ICOMB, idim); },
        [&](const PileOut& p) {
            // Outside two dimensions this callback does nothing, so just the per-node blocks are
            // written here.
            if (idim == 2) pile_tables2d(rc, p, kind);
        });
}

void ENVEWR2D(RunContext& rc, int kind, int extreme) {
    const int indicator = user_curve_indicator(rc, rc.inp.groups());
    if (extreme > 0) envelope_report2d(rc, kind, extreme);
    envewr_piles(rc, 2, kind, extreme);
    SelFlags sel;
    // Any nonzero kind is passed as 1, so cases and combinations select alike here; the flags set
    // in sel then steer TOPTAB2D.
    OUTSEL(rc, kind == 0 ? 0 : 1, indicator, shown_axial(rc, kind), 2, sel);
    TOPTAB2D(rc, rc.inp.groups(), sel);
}

void envewr_point_piles(RunContext& rc, int idim, int& hinges_z, int& hinges_y) {
    io::Unit& u14 = rc.units[kNodeResults];
    // Both counts start from zero on every call, so they cover one point only; with idim 2
    // hinges_y stays 0.
    hinges_z = hinges_y = 0;
    pile_regions(
        rc, idim, 0,
        [&](const PileOut& p) { node_point_block(u14, p, rc.ctl.cc.KAXVAR, rc.ctl.cc.ICOMB, idim); },
        [&](const PileOut& p) {
            HINGECNT(rc, p.group, hinges_z, p.last, p.table);
            if (idim != 2) HINGECNTY(rc, p.group, hinges_y, p.last, p.table);
        });
}

}  // namespace tolve
