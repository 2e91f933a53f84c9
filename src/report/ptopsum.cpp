/*
 * Reduces the scratch records of all pile groups to one pair of extremes per column and prints
 * just the closing rows. PTOPSUM writes the headings, reads the file group by group while updating
 * the running extremes, then writes the result to the summary file and, at the along-piles level,
 * to the results file as well. The scratch file must have been written and closed before the call,
 * because it is reopened here for reading.
 */
#include "report/ptopsum.h"

#include <string>

#include "frame/primitives.h"
#include "io/format.h"
#include "report/minmax.h"
#include "report/nodextr.h"
#include "report/pilescr.h"
#include "report/sumtabs.h"

namespace tolve {

void PTOPSUM(RunContext& rc, int kind, int what, int ngrp, int /*idim*/, const SelFlags& sel,
             PrintLevel level) {
    static const io::Format DISP("(/,7X,'* PILE TOP DISPLACEMENTS, LOCAL *')");
    static const io::Format REAC("(/,7X,'* PILE TOP REACTIONS, LOCAL *')");
    static const io::Format PN("(5X,'  Pile N. ',4X,6(I6,7X),I7)");
    static const io::Format RH(
        "(5X,'            ','  AXIAL,',A3,4X,'LAT. y,',A3,3X,'LAT. z,',A3,2X,'MOM x,',A3,A1,A2,1X,"
        "'MOM y,',A3,A1,A2,1X,'MOM z,',A3,A1,A2)");
    const bool top = kind == 2;
    const bool mn = what == 1;
    const bool both = level == PrintLevel::AlongPiles;
    io::Unit& u18 = rc.units[kSummary];
    io::Unit& u16 = rc.units[kResults];

    // headings
    if (top) {
        const InputData& in = rc.inp;
        const std::string &F = in.ULRFOR, &L = in.ULLEN, &m = in.ULDASH;
        for (io::Unit* u : {&u18, &u16}) {
            // The summary unit comes first in the list, so leaving the loop at the results unit
            // skips that unit alone.
            if (u == &u16 && !both) break;
            u->write(mn ? DISP : REAC, {});
            if (mn)
                top_titles(rc, *u, 3, "             ");
            else
                u->write(RH, {F, F, F, F, m, L, F, m, L, F, m, L});
        }
    } else if (mn) {
        // The effects headings come with the minima call; a maxima call adds its rows without a
        // heading and so belongs right after it.
        COLHEAD(rc, 4, sel);
        if (both) COLHEAD(rc, 3, sel);
    }

    // running extremes over the pile groups
    const int n = top ? 6 : 29;
    // These starting values are what gets printed when the file cannot be opened or holds no
    // complete group: zeros, with pile number 1.
    double vmin[29] = {}, vmax[29] = {}, lmin[29] = {}, lmax[29] = {};
    int pmin[29], pmax[29];
    for (int j = 0; j < 29; ++j) pmin[j] = pmax[j] = 1;
    std::string label(5, ' ');
    // Running state of MINMAXC across the groups, so it has to outlive the loop.
    CarriedExtremes ce;
    bool carried[29];
    PileScrGroup g;
    if (pilescr_open_read(rc) == 0) {
        io::Unit& u13 = rc.units[kPileScratch];
        for (int i = 1; i <= ngrp; ++i) {
            // A missing record ends the loop, and the closing rows then cover the groups read so
            // far.
            if (pilescr_read_group(u13, 3, g) != 0) break;
            if (top) {
                // Index 2 is record 3 and index 3 is record 4, the two sets in pile axes. With n =
                // 6 the stress in the seventh field stays out.
                MINMAXN(i, n, g.top[mn ? 2 : 3], vmin, vmax, pmin, pmax);
            } else {
                // The closing depth row takes the label of the last group read, or five blanks if
                // there was none.
                label = mn ? g.label_min : g.label_max;
                pile_carries(rc, i, carried);
                MINMAXC(i, n, mn ? g.vmin : g.vmax, pile_extreme_keys(rc, i, mn ? 1 : 2), carried,
                        mn ? g.dmin : g.dmax, ce, vmin, vmax, pmin, pmax, lmin, lmax);
            }
        }
        pilescr_close(rc);
    }

    // closing rows
    for (io::Unit* u : {&u18, &u16}) {
        if (u == &u16 && !both) break;
        if (top) {
            for (int side = 0; side < 2; ++side) {
                u->put(side == 0 ? "       MINIMUM  " : "       MAXIMUM  ");
                for (int j = 0; j < n; ++j) WRREAL(*u, 13, 4, side == 0 ? vmin[j] : vmax[j]);
                WREOL(*u);
                const int* p = side == 0 ? pmin : pmax;
                u->write(PN, {p[0], p[1], p[2], p[3], p[4], p[5]});
            }
        } else {
            const double* v = mn ? vmin : vmax;
            const double* loc = mn ? lmin : lmax;
            const int* p = mn ? pmin : pmax;
            u->put(mn ? "          Min." : "          Max.");
            for (int j = 1; j <= 29; ++j)
                if (sel(j) > 0) WRREAL(*u, 12, 4, v[j - 1]);
            WREOL(*u);
            u->put("       Pile N.  ");
            for (int j = 1; j <= 29; ++j)
                if (sel(j) > 0) {
                    // The number takes 6 columns and the blanks 6 more, which matches the
                    // 12-column values above.
                    WRINT(*u, 6, p[j - 1]);
                    WRBLANK(*u, 6);
                }
            WREOL(*u);
            WRBLANK(*u, 9);
            u->put(label);
            for (int j = 1; j <= 29; ++j)
                if (sel(j) > 0) WRREAL(*u, 12, 4, loc[j - 1]);
            WREOL(*u);
        }
    }
}

}  // namespace tolve
