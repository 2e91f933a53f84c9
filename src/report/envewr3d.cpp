// The three-dimensional result writer of one analysis and of the envelopes
// over the load cases and over the load combinations.
#include <string>

#include "core/kernels.h"
#include "frame/clock.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "report/envewr.h"
#include "report/nodefile.h"
#include "report/nodextr.h"
#include "report/outsel.h"
#include "report/pileout.h"
#include "report/pilescr.h"
#include "report/sumtabs.h"

namespace tolve {

namespace {

/// Print level and node interval of the writer: the print words of the
/// analysis, or the envelope options of the load cases or combinations.
struct PrintWords {
    PrintLevel level;
    int interval;
    bool effects;  // the effects table of every pile on the results report
};

// Kind 1 reads the load case envelope options, kind 2 those of the combinations, any other kind
// the words in rc.cap. The effects flag is derived from level here, so the two cannot disagree.
PrintWords print_words(const RunContext& rc, int kind) {
    const InputData& in = rc.inp;
    const auto words = [](PrintLevel level, int interval) {
        return PrintWords{level, interval, level == PrintLevel::AlongPiles};
    };
    if (kind == 1) return words(in.case_envelope_print(), in.LCENV(kEnvInterval));
    if (kind == 2) return words(in.comb_envelope_print(), in.CBENV(kEnvInterval));
    return words(rc.cap.ENVPRT, rc.cap.ENVNOD);
}

/// Envelope headings, completion line, cap envelope (TABLE L), the TABLE M
/// titles and the cap block of the per-node file.
void envelope_heading(RunContext& rc, int kind, int extreme) {
    // The first index is 0 for load cases and 1 for combinations, the second 0 for minimum and 1
    // for maximum; the number printed is the second index plus 1. H14 and H19 are laid out the
    // same way, so one index pair serves all three.
    static const io::Format H16[2][2] = {
        {io::Format("(/,/,/,5X,'LOAD CASE ENV : ','1',/,5X,'CASE NAME     : ','MINIMUM ENVELOPE')"),
         io::Format("(/,/,/,5X,'LOAD CASE ENV : ','2',/,5X,'CASE NAME     : ','MAXIMUM ENVELOPE')")},
        {io::Format("(/,/,/,5X,'LOAD COMB. ENV : ','1',/,5X,'COMB. NAME     : ','MINIMUM ENVELOPE')"),
         io::Format("(/,/,/,5X,'LOAD COMB. ENV : ','2',/,5X,'COMB. NAME     : ','MAXIMUM ENVELOPE')")}};
    static const io::Format H14[2][2] = {
        {io::Format("('LOAD CASE ENV : ','1')"), io::Format("('LOAD CASE ENV : ','2')")},
        {io::Format("('LOAD COMB. ENV : ','1')"), io::Format("('LOAD COMB. ENV : ','2')")}};
    static const io::Format H19[2][2] = {
        {io::Format("('LOAD CASE ENV : ','1',/,6X,'MINIMUM ENVELOPE')"),
         io::Format("('LOAD CASE ENV : ','2',/,6X,'MAXIMUM ENVELOPE')")},
        {io::Format("('LOAD COMB. ENV : ','1',/,6X,'MINIMUM ENVELOPE')"),
         io::Format("('LOAD COMB. ENV : ','2',/,6X,'MAXIMUM ENVELOPE')")}};
    static const io::Format DONE("('    1 CALCULATED AND PRINTED')");
    static const io::Format TL("(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    static const io::Format EQ("(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format LH(
        "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)");
    static const io::Format MH(
        "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)");
    static const io::Format DO("(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    static const io::Format DH(
        "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)");
    static const io::Format RH(
        "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)");
    static const io::Format TM("(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    static const io::Format TM30("(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    // Values other than 2 fall to index 0, so a kind of 0 would be titled as a load case envelope;
    // ENVEWR comes here only with an extreme above 0.
    const int k = kind == 2 ? 1 : 0;
    const int x = extreme == 2 ? 1 : 0;
    rc.units[kResults].write(H16[k][x], {});
    rc.units[kSummary].write(H16[k][x], {});
    rc.units[kNodeResults].write(H14[k][x], {});
    rc.units[kCompletion].write(H19[k][x], {});
    rc.units[kCompletion].write(DONE, {});

    const CapState& c = rc.cap;
    // L and D keep the stored values for the per-node file, while Lk holds the loads after CVKIP
    // for the two reports. Elements 0 to 2 are forces or displacements, 3 to 5 moments or
    // rotations.
    double L[6], D[6], Lk[6];
    for (int i = 1; i <= 6; ++i) {
        L[i - 1] = extreme == 2 ? c.CAPLMX(i) : c.CAPLMN(i);
        D[i - 1] = extreme == 2 ? c.CAPDMX(i) : c.CAPDMN(i);
        Lk[i - 1] = CVKIP(rc, L[i - 1]);
    }
    const InputData& in = rc.inp;
    const std::string &F4 = in.ULRFOR4, &F = in.ULRFOR, &Ln = in.ULLEN, &R = in.ULRAD,
                      &m = in.ULDASH;
    for (int unit : {kResults, kSummary}) {
        io::Unit& u = rc.units[unit];
        // Both layouts end in column 62: 8 + 3 * 18 on the results report, 5 + 3 * 19 on the
        // summary, which shows one decimal less.
        const int W = unit == kResults ? 18 : 19, n = unit == kResults ? 5 : 4, lead = unit == kResults ? 8 : 5;
        // Writes one line of three values, so a set of six takes two calls, the second starting at
        // element 3.
        auto values = [&](const double* v) {
            WRBLANK(u, lead);
            for (int i = 0; i < 3; ++i) WRREAL(u, W, n, v[i]);
            WREOL(u);
        };
        u.write(TL, {});
        u.write(EQ, {});
        u.write(LH, {F4, F4, F4});
        values(Lk);
        u.write(MH, {F, m, Ln, F, m, Ln, F, m, Ln});
        values(Lk + 3);
        u.write(DO, {});
        u.write(DH, {Ln, Ln, Ln});
        values(D);
        u.write(RH, {R, R, R});
        values(D + 3);
    }
    rc.units[kResults].write(TM, {});
    rc.units[kSummary].write(TM, {});
    rc.units[kCaseScratch].write(TM30, {});
    node_cap_block(rc.units[kNodeResults], L, D, 6);
}

/// The pile-top table of one pile group on the output results file.  Its
/// last value is left on an open line, which the next write that begins
/// with an empty line (the effects title or the next pile group) ends.
void pile_top_table(RunContext& rc, const PileOut& p) {
    static const io::Format PG("(/,/,7X,'* PILE GROUP *',I6)");
    static const io::Format TT("(/,/,8X,'* PILE TOP DISPLACEMENTS AND REACTIONS *',/)");
    static const io::Format GS(
        "(/,7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM',/,7X,'---------------------------------------',/)");
    static const io::Format GD(
        "(/,5X,' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'DISP. Z,',A2,3X,'ROT. X,',A3,3X,'ROT. Y,',A3,"
        "3X,'ROT. Z,',A3,2X)");
    static const io::Format GF(
        "(/,5X,' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'FOR. Z,',A3,2X,'MOM X,',A3,A1,A2,1X,'MOM Y,',"
        "A3,A1,A2,1X,'MOM Z,',A3,A1,A2)");
    static const io::Format ST("(/,5X,'STR,',A3,A1,A2,A2,A1)");
    static const io::Format LS(
        "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,'---------------------------------------',/)");
    static const io::Format LD(
        "(/,5X,' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,3X,'ROT. x,',A3,3X,'ROT. y,',A3,"
        "3X,'ROT. z,',A3,2X)");
    static const io::Format LF(
        "(/,5X,'  AXIAL,',A3,3X,'LAT. y,',A3,3X,'LAT. z,',A3,2X,'MOM x,',A3,A1,A2,1X,'MOM y,',"
        "A3,A1,A2,1X,'MOM z,',A3,A1,A2)");
    io::Unit& u = rc.units[kResults];
    const InputData& in = rc.inp;
    const std::string &F = in.ULRFOR, &L = in.ULLEN, &R = in.ULRAD, &m = in.ULDASH;
    // Writes one line of six values; kip sends them through CVKIP, as forces and moments need but
    // displacements and rotations do not.
    auto values = [&](const double* v, bool kip) {
        WRBLANK(u, 3);
        for (int i = 0; i < 6; ++i) WRREAL(u, 13, 4, kip ? CVKIP(rc, v[i]) : v[i]);
        WREOL(u);
    };
    // The stress follows the six displacements and six reactions of glob, at index 12. The local
    // table repeats this value and does not read one from loc.
    const double str = CVKIP(rc, p.glob[12]);
    u.write(PG, {p.group});
    u.write(TT, {});
    u.write(GS, {});
    u.write(GD, {L, L, L, R, R, R});
    values(p.glob, false);
    u.write(GF, {F, F, F, F, m, L, F, m, L, F, m, L});
    values(p.glob + 6, true);
    u.write(ST, {F, in.ULSLASH, L, in.ULPOW, in.UL2});
    WRBLANK(u, 3);
    WRREAL(u, 13, 4, str);
    WREOL(u);
    u.write(LS, {});
    u.write(LD, {L, L, L, R, R, R});
    values(p.loc, false);
    u.write(LF, {F, F, F, F, m, L, F, m, L, F, m, L});
    values(p.loc + 6, true);
    u.write(ST, {F, in.ULSLASH, L, in.ULPOW, in.UL2});
    // Closing this line with WREOL would add an empty line to the report, because the first slash
    // of the title that follows would then have no open line to end.
    WRREAL(u, 13, 4, str);
}

/// Section B of a pile group's region, after its eight records of the
/// scratch file: the pile-top and effects tables of the output results
/// file.
void section_b(RunContext& rc, int kind, const PrintWords& pw, const PileOut& p, SelFlags& sel) {
    static const io::Format EF("(/,/,8X,'* EFFECTS FOR LATERALLY LOADED PILE *   ',/)");
    if (pw.level != PrintLevel::Cap) pile_top_table(rc, p);
    // The flag is true only at AlongPiles, so the pile-top table has just been written and the
    // leading slash of EF ends its open line.
    if (pw.effects) {
        rc.units[kResults].write(EF, {});
        // Selects the columns for this pile from its own p.lsc. The caller's sel is overwritten
        // for each pile, and must be set before COLHEAD and NODEOUT use it.
        OUTSEL(rc, kind == 0 ? 0 : 1, p.lsc, shown_axial(rc, kind), 3, sel);
        COLHEAD(rc, 0, sel);
        NODEOUT(rc, sel, p.last, pw.interval, p.h, p.table);
    }
}

}  // namespace

// Works in two stages: pile_regions passes each pile group to the two callbacks, which write its
// node block and its report tables, then SUMTABS prints the summary tables. The envelope heading
// and node_table_m come first because the group blocks follow them in the same files.
void ENVEWR(RunContext& rc, int kind, int extreme) {
    const int ngrp = rc.inp.groups();
    const int allls = user_curve_indicator(rc, ngrp);
    const PrintWords pw = print_words(rc, kind);
    // A single analysis has extreme 0 and gets no heading here.
    if (extreme > 0) envelope_heading(rc, kind, extreme);
    io::Unit& u14 = rc.units[kNodeResults];
    node_table_m(u14);
    const CaseRecord& cc = rc.ctl.cc;
    const int axial = shown_axial(rc, kind);
    SelFlags sel;
    // The first callback writes the node block and leaves sel alone; only the second fills it, so
    // the two share no column selection.
    pile_regions(
        rc, 3, extreme, [&](const PileOut& p) { node_pile_block(u14, p, axial, cc.ICOMB, 3); },
        [&](const PileOut& p) { section_b(rc, kind, pw, p, sel); });
    // Selects again, now with the indicator taken over the ngrp groups: sel may still hold the
    // last pile's columns, or be unfilled when no effects tables were printed, and SUMTABS needs
    // one selection for the whole table.
    OUTSEL(rc, kind == 0 ? 0 : 1, allls, axial, 3, sel);
    SUMTABS(rc, ngrp, sel);
}

}  // namespace tolve
