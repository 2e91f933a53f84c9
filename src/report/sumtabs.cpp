/*
 * Builds the summary tables by reading the pile result scratch file once per table. SUMTABS fixes
 * the order of the tables and writes the system titles; PILESUM does one table: headings, a row
 * per pile group while the running extremes are updated, then the closing rows. Rows per group go
 * to the summary file alone, while the case summary file gets headings and closing rows. The
 * scratch file must be complete and closed beforehand, and since PILESUM closes it again after
 * reading, the next table starts at the first record.
 */
#include "report/sumtabs.h"

#include "frame/primitives.h"
#include "io/format.h"
#include "report/minmax.h"
#include "report/nodextr.h"
#include "report/pilescr.h"

namespace tolve {

namespace {

/// The extremes of one table's columns and the pile positions where they
/// occur (running state of one table).
struct Extremes {
    // Zeros and position 1 are what the closing rows show when no group could be read.
    double vmin[29] = {}, vmax[29] = {};
    int pmin[29], pmax[29];
    Extremes() {
        for (int j = 0; j < 29; ++j) pmin[j] = pmax[j] = 1;
    }
};

/// Heading A (summary, with the pile-group column and an empty line before)
/// or B (case summary, blanks in its place) of a pile-top table.
void top_heading(RunContext& rc, io::Unit& u, int which, bool a) {
    static const io::Format UA("(6X,'**********',6(2X,'***********'))");
    static const io::Format UB("(16X,6(2X,'***********'))");
    if (a) u.end_record();
    // The lead for the local reactions is one character shorter because their format has 4X, not
    // 3X, after the first title. The second column thus starts at the same place: 13 + 8 + 3 + 3 =
    // 27 characters for global reactions and 12 + 8 + 3 + 4 = 27 for local ones.
    const bool lat = which == 4;
    top_titles(rc, u, which, a ? (lat ? " PILE GROUP " : " PILE GROUP  ")
                               : (lat ? "            " : "             "));
    u.write(a ? UA : UB, {});
}

/// Closing rows of a pile-top table: the n minima and maxima from column
/// `from` on, with their pile positions.
void top_closing(io::Unit& u, const Extremes& e, int from, int n) {
    // Closing rows are written in pairs, first the values and then the pile positions under them,
    // for the minima and then the maxima. With from 6 and n 1 the pair shows the stress alone,
    // taken from index 6 of the seven columns.
    static const io::Format PN("(5X,'  Pile N. ',4X,6(I6,7X),I7)");
    for (int side = 0; side < 2; ++side) {
        const double* v = side == 0 ? e.vmin : e.vmax;
        const int* pos = side == 0 ? e.pmin : e.pmax;
        u.put(side == 0 ? "       MINIMUM  " : "       MAXIMUM  ");
        for (int j = from; j < from + n; ++j) WRREAL(u, 13, 4, v[j]);
        WREOL(u);
        io::Item it[7] = {0, 0, 0, 0, 0, 0, 0};
        for (int j = 0; j < n; ++j) it[j] = pos[from + j];
        // The span passes just the n positions filled above, not the zeros that pad the array.
        u.write(PN, std::span<const io::Item>(it, static_cast<std::size_t>(n)));
    }
}

/// Closing rows of an effects table: "Min." (side 0) or "Max." with the
/// selected columns' extremes, and their pile positions.
void effects_closing(io::Unit& u, const Extremes& e, int side, const SelFlags& sel) {
    // Values and positions run through the same selection test, so they stay in matching columns;
    // a position takes 6 + 6 characters against 12 for a value.
    u.put(side == 0 ? "      Min." : "      Max.");
    for (int j = 1; j <= 29; ++j)
        if (sel(j) > 0) WRREAL(u, 12, 4, side == 0 ? e.vmin[j - 1] : e.vmax[j - 1]);
    WREOL(u);
    u.put("   Pile N.  ");
    for (int j = 1; j <= 29; ++j)
        if (sel(j) > 0) {
            WRINT(u, 6, side == 0 ? e.pmin[j - 1] : e.pmax[j - 1]);
            WRBLANK(u, 6);
        }
    WREOL(u);
}

}  // namespace

// The odd values of which are displacements and take length and rotation labels; the even ones are
// reactions. Their argument list is the lead, three force labels, then force, dash and length for
// each of the three moments, so its order has to follow the format's fields.
void top_titles(RunContext& rc, io::Unit& u, int which, const char* lead) {
    static const io::Format D(
        "(5X,A,' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'DISP. Z,',A2,3X,'ROT. X,',A3,3X,'ROT. Y,',A3,"
        "3X,'ROT. Z,',A3,2X)");
    static const io::Format G(
        "(5X,A,' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'FOR. Z,',A3,1X,'MOM X,',A3,A1,A2,1X,'MOM Y,',A3,"
        "A1,A2,1X,'MOM Z,',A3,A1,A2)");
    static const io::Format d(
        "(5X,A,' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,3X,'ROT. x,',A3,3X,'ROT. y,',A3,"
        "3X,'ROT. z,',A3,2X)");
    static const io::Format l(
        "(5X,A,'  AXIAL,',A3,4X,'LAT. y,',A3,3X,'LAT. z,',A3,1X,'MOM x,',A3,A1,A2,1X,'MOM y,',A3,"
        "A1,A2,1X,'MOM z,',A3,A1,A2)");
    const InputData& in = rc.inp;
    const std::string &F = in.ULRFOR, &L = in.ULLEN, &R = in.ULRAD, &m = in.ULDASH;
    if (which == 1 || which == 3)
        u.write(which == 1 ? D : d, {lead, L, L, L, R, R, R});
    else
        u.write(which == 2 ? G : l, {lead, F, F, F, F, m, L, F, m, L, F, m, L});
}

// The call order is the printed order. Both effects calls share the title written before them, and
// the minima call has to come first because it makes a heading the maxima call leaves out.
void SUMTABS(RunContext& rc, int ngrp, const SelFlags& sel) {
    static const io::Format GLOB(
        "(/,/,7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM',/,7X,"
        "'---------------------------------------',/)");
    static const io::Format LOC(
        "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,"
        "'---------------------------------------',/)");
    static const io::Format EFF("(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
    io::Unit& u18 = rc.units[kSummary];
    u18.write(GLOB, {});
    PILESUM(rc, 1, 1, ngrp, sel);
    PILESUM(rc, 1, 2, ngrp, sel);
    u18.write(LOC, {});
    PILESUM(rc, 2, 1, ngrp, sel);
    PILESUM(rc, 2, 2, ngrp, sel);
    PILESUM(rc, 2, 3, ngrp, sel);
    u18.write(EFF, {});
    // The two axis-system titles go to unit 18 alone, as the pile-top titles on unit 30 name
    // GLOBAL or LOCAL themselves. The effects title is needed on both.
    rc.units[kCaseScratch].write(EFF, {});
    PILESUM(rc, 3, 1, ngrp, sel);
    PILESUM(rc, 3, 2, ngrp, sel);
}

void PILESUM(RunContext& rc, int S, int Q, int ngrp, const SelFlags& sel) {
    static const io::Format DISP("(7X,'* PILE TOP DISPLACEMENTS *')");
    static const io::Format REAC("(/,7X,'* PILE TOP REACTIONS *')");
    static const io::Format DISPG("(/,7X,'* PILE TOP DISPLACEMENTS, GLOBAL *')");
    static const io::Format REACG("(/,7X,'* PILE TOP REACTIONS, GLOBAL *')");
    static const io::Format DISPL("(/,7X,'* PILE TOP DISPLACEMENTS, LOCAL *')");
    static const io::Format REACL("(/,7X,'* PILE TOP REACTIONS, LOCAL *')");
    static const io::Format STR(
        "(/,5X,' PILE GROUP ',2X,'STRESS,',A3,A1,A2,A2,A1,/,6X,'**********',2X,"
        "'****************')");
    static const io::Format MINV("(/,7X,'* MINIMUM VALUES AND LOCATIONS *')");
    static const io::Format MAXV("(/,7X,'* MAXIMUM VALUES AND LOCATIONS *')");
    io::Unit& u18 = rc.units[kSummary];
    io::Unit& u30 = rc.units[kCaseScratch];
    const InputData& in = rc.inp;

    // headings
    const bool top = S == 1 || S == 2;
    const bool stress = S == 2 && Q == 3;
    // S 1 gives 1 and 2, S 2 gives 3 and 4, so which - 1 is also the index of the scratch record.
    // For S 2, Q 2 that is 4 and record index 3. The stress table would give 5 and is handled
    // apart wherever which is used.
    const int which = (S == 2 ? 2 : 0) + Q;  // 1..4 for the pile-top tables
    if (stress) {
        // The stress table is written to unit 18 alone, heading and closing rows alike.
        u18.write(STR, {in.ULRFOR, in.ULSLASH, in.ULLEN, in.ULPOW, in.UL2});
    } else if (top) {
        u18.write(Q == 1 ? DISP : REAC, {});
        top_heading(rc, u18, which, true);
        u30.write(S == 1 ? (Q == 1 ? DISPG : REACG) : (Q == 1 ? DISPL : REACL), {});
        top_heading(rc, u30, which, false);
    } else {
        u18.write(Q == 1 ? MINV : MAXV, {});
        COLHEAD(rc, 1, sel);
        // Made once for the two effects tables, by the Q 1 call.
        if (Q == 1) COLHEAD(rc, 2, sel);
    }

    // rows, pile group after pile group
    Extremes e;
    // Carries MINMAXC's state from group to group; declared inside the loop it would start afresh
    // with each pile.
    CarriedExtremes ce;
    bool carried[29];
    PileScrGroup g;
    if (pilescr_open_read(rc) == 0) {
        io::Unit& u13 = rc.units[kPileScratch];
        for (int i = 1; i <= ngrp; ++i) {
            // The layout argument is fixed at 3, the three-dimensional one. A read that fails ends
            // the rows, and the extremes then cover the groups before it.
            if (pilescr_read_group(u13, 3, g) != 0) break;
            if (top) {
                // The stress has no record of its own: it is the seventh value of record 4, hence
                // index 3 here and column 6 below.
                const int r = stress ? 3 : which - 1;  // records 1..4
                const int ncol = stress ? 7 : 6;
                u18.put_blanks(5);
                WRINT(u18, 6, g.num[r]);
                WRBLANK(u18, 5);
                for (int k = stress ? 6 : 0; k < ncol; ++k) WRREAL(u18, 13, 4, g.top[r][k]);
                WREOL(u18);
                // The position passed is the loop count i, whereas the row prints the group number
                // read from the record. For the stress all seven columns are tracked, though the
                // closing rows show the last one alone.
                MINMAXN(i, ncol, g.top[r], e.vmin, e.vmax, e.pmin, e.pmax);
            } else {
                const bool mn = Q == 1;
                const double* v = mn ? g.vmin : g.vmax;
                const double* d = mn ? g.dmin : g.dmax;
                WRBLANK(u18, 1);
                WRINT(u18, 8, mn ? g.num_min : g.num_max);
                WRBLANK(u18, 1);
                for (int j = 1; j <= 29; ++j)
                    if (sel(j) > 0) WRREAL(u18, 12, 4, v[j - 1]);
                WREOL(u18);
                pile_carries(rc, i, carried);
                // No depths are tracked, hence the null pointers: each group's depths are printed
                // in its own row below, and the closing rows of this table have none.
                MINMAXC(i, 29, v, pile_extreme_keys(rc, i, mn ? 1 : 2), carried, nullptr, ce, e.vmin,
                        e.vmax, e.pmin, e.pmax, nullptr, nullptr);
                WRBLANK(u18, 5);
                u18.put(mn ? g.label_min : g.label_max);
                for (int j = 1; j <= 29; ++j)
                    if (sel(j) > 0) WRREAL(u18, 12, 4, d[j - 1]);
                WREOL(u18);
            }
        }
        pilescr_close(rc);
    }
    // Written even when the file could not be opened, so the closing rows are set off in either
    // case.
    u18.end_record();

    // closing rows
    if (top) {
        top_closing(u18, e, stress ? 6 : 0, stress ? 1 : 6);
        if (!stress) top_closing(u30, e, 0, 6);
    } else {
        effects_closing(u18, e, Q == 1 ? 0 : 1, sel);
        effects_closing(u30, e, Q == 1 ? 0 : 1, sel);
    }
}

}  // namespace tolve
