/*
 * Decides which per-node quantities a report table shows and writes the headings and node lines to
 * match. OUTSEL copies the print selection and then strikes out what the model or analysis does
 * not provide. COLHEAD and NODEOUT walk the flags in the same order, so both need the same set, or
 * the headings no longer stand over their numbers.
 */
#include "report/outsel.h"

#include <string>

#include "frame/noderows.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "input/input_data.h"

namespace tolve {

void OUTSEL(const RunContext& rc, int mode, int lsc, int kaxvar, int idim, SelFlags& sel) {
    sel.fill(0);
    const InputData& d = rc.inp;
    const CaseRecord& cc = rc.ctl.cc;
    const int comb = cc.ICOMB;
    for (int j = 1; j <= 25; ++j) {
        if (mode == 0) {
            // a case or combination number outside its table selects nothing
            if (comb == 0 && cc.ICASE >= 1 && cc.ICASE <= MXLC)
                sel(j) = d.LCPRT(cc.ICASE, j);
            else if (comb >= 1 && comb <= MXCB)
                sel(j) = d.CBPRT(comb, j);
        } else {
            sel(j) = comb == 0 ? d.LCENVSEL(j) : d.CBENVSEL(j);
        }
    }
    // The selections cover quantities 1 to 25, so the last four cannot be asked for in these
    // tables.
    for (int j = 26; j <= 29; ++j) sel(j) = 0;
    // These strikes follow the copy, so a selection cannot bring back a quantity that the case
    // lacks.
    if (idim == 2)
        for (int j : {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23}) sel(j) = 0;
    if (lsc > 0 || kaxvar == 0)
        for (int j : kAxialQuantities) sel(j) = 0;
    if (comb == 0) sel(24) = sel(25) = 0;
}

int shown_axial(const RunContext& rc, int kind) {
    const CaseRecord& cc = rc.ctl.cc;
    return kind == 0 ? static_cast<int>(cc.KAXVAR) : static_cast<int>(cc.NENVAX > 0);
}

void COLHEAD(RunContext& rc, int mode, const SelFlags& sel) {
    static constexpr int kUnit[5] = {kResults, kSummary, kCaseScratch, kResults, kSummary};
    static constexpr int kLead[5] = {2, 3, 3, 7, 7};
    if (mode < 0 || mode > 4) return;
    io::Unit& u = rc.units[kUnit[mode]];
    const InputData& d = rc.inp;
    WREOL(u);
    const int lines = mode <= 2 ? 4 : 3;
    for (int l = 1; l <= lines; ++l) {
        WRBLANK(u, kLead[mode]);
        if (mode == 0)
            WRTEXT10(u, d.COLTX(l));
        else
            WRTEXT6(u, d.COLTP(l));
        for (int j = 1; j <= 29; ++j) {
            if (sel(j) <= 0) continue;
            if (l == 4)
                WRTEXT10(u, "**********");
            else
                WRTEXT10(u, l == 1 ? d.COLT1(j) : l == 2 ? d.COLT2(j) : d.COLT3(j));
        }
        WREOL(u);
    }
}

void COLHEAD(RunContext& rc, int /*idim*/, int mode, const SelFlags& sel) { COLHEAD(rc, mode, sel); }

void NODEOUT(RunContext& rc, const SelFlags& sel, int last, int interval, double h,
             const PileNodeTable& table) {
    if (last < kHeadRow) return;
    last = std::min(last, MXNPOS);
    // The cut makes a large interval print head and tip: with last 14, an interval of 20 becomes
    // 10 and gives positions 4 and 14, while an interval of 4 gives 4, 8 and 12.
    const int step = std::min(interval, row_incs(last));
    io::Unit& u = rc.units[kResults];
    std::string buf;
    buf.reserve(500);
    int next = kHeadRow;
    for (int k = kHeadRow; k <= last; ++k) {
        // With a step of 0 or less, next does not move past the head position, so no later k
        // matches.
        if (k != next) continue;
        buf.clear();
        int pos = 0;
        PADBLANK(buf, 1, pos);
        FMTREAL(buf, 12, 4, CVFT(rc, row_incs(k) * h), pos);
        for (int j = 1; j <= 29; ++j) {
            if (sel(j) <= 0) continue;
            const double v = table(k, j);
            FMTREAL(buf, 12, 4, j >= 9 && j <= 23 ? CVKIP(rc, v) : v, pos);
        }
        u.put(std::string_view(buf.data(), static_cast<std::size_t>(pos)));
        u.end_record();
        next += step;
    }
}

void NODEOUT(RunContext& rc, const SelFlags& sel, int last, int interval, int /*idim*/, double h,
             const PileNodeTable& table) {
    NODEOUT(rc, sel, last, interval, h, table);
}

}  // namespace tolve
