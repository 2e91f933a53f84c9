/*
 * Writes the per-node result file block by block: cap loads and displacements, the line that opens
 * the piles, then for a pile its top values and a table of quantities by depth. Both pile entry
 * points run the same pile_block and differ in the title formats alone. The columns vary:
 * node_flags decides which quantities are present, and PLOTHEAD writes these flags ahead of the
 * rows so that a reader can tell which columns follow.
 */
#include "report/nodefile.h"

#include <cmath>
#include <cstring>

#include "frame/noderows.h"
#include "frame/primitives.h"
#include "io/format.h"

namespace tolve {

int node_field(char* out, double x) {
    // G16.8's fixed form (F12.d and four blanks); otherwise one digit
    // before the point, as 1PE16.7
    const int dec = io::g_fixed_decimals(x, 8);
    // A value such as 123.45 becomes 123.45000, right-aligned in 12 columns, before the 4 blanks.
    if (dec >= 0) {
        io::edit_f(out, 12, dec, x);
        // An asterisk means the number did not fit 12 columns; the exponent form below then
        // overwrites the field.
        if (out[0] != '*') {
            std::memset(out + 12, ' ', 4);
            return 16;
        }
    }
    io::edit_e(out, 16, 7, x, 1);
    return 16;
}

void node_flags(int lsc, int kaxvar, int icomb, int idim, int flags[29]) {
    for (int j = 0; j < 29; ++j) flags[j] = 1;
    if (idim == 2)
        for (int q : {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23, 27, 29}) flags[q - 1] = 0;
    if (lsc > 0 || kaxvar == 0)
        for (int q : kAxialQuantities) flags[q - 1] = 0;
    // Quantities count from 1 and flags from 0, so these are quantities 24 and 25, present just
    // for a combination.
    if (icomb == 0) flags[23] = flags[24] = 0;
}

void PLOTHEAD(io::Unit& u, int last, int lsc, int kaxvar, int icomb, int idim, double h,
              const PileNodeTable& table) {
    int flags[29];
    node_flags(lsc, kaxvar, icomb, idim, flags);
    int present[29];
    int np = 0;
    // heading record: 10 + 29 x 5 columns
    char line[6 + 16 * 30 + 8];
    io::edit_int(line, 10, -1, 29);
    for (int j = 0; j < 29; ++j) {
        io::edit_int(line + 10 + 5 * j, 5, -1, flags[j]);
        if (flags[j] == 1) present[np++] = j + 1;
    }
    u.put(std::string_view(line, 10 + 5 * 29));
    u.end_record();
    // The heading record is out by now, so a pile without nodes still has one, with no rows after
    // it.
    if (last < kHeadRow) return;
    const int nrow = row_incs(std::min(last, MXNPOS));
    // The fields start after these six columns, so the blanks are set once and serve every row.
    std::memset(line, ' ', 6);
    // Row 0 is the head, so last = 9 gives six rows at depths 0 to 5h.
    for (int i = 0; i <= nrow; ++i) {
        char* p = line + 6;
        p += node_field(p, i * h);
        // Reading the row through one pointer relies on the quantities of a position lying side by
        // side in table.
        const double* row = &table(incs_row(i), 1);
        for (int k = 0; k < np; ++k) {
            const double v = row[present[k] - 1];
            p += node_field(p, std::fabs(v) < 1.0e-50 ? 0.0 : v);
        }
        u.put(std::string_view(line, static_cast<std::size_t>(p - line)));
        u.end_record();
    }
}

namespace {

/// The pile block with the openings of an analysis (point false) or of a
/// pushover point.
void pile_block(io::Unit& u, const PileOut& p, int kaxvar, int icomb, int idim, bool point) {
    static const io::Format F1("('* PILE GROUP *',I6)");
    static const io::Format F2("(7X,'* PILE TOP DISP. AND REACT. GLOBAL')");
    static const io::Format F4("(7X,'* PILE TOP DISP. AND REACT. LOCAL')");
    static const io::Format F6("(8X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
    static const io::Format P1("(6X,'* PILE GROUP *',I6)");
    static const io::Format P2("(6X,'* PILE TOP DISP. AND REACT. GLOBAL')");
    static const io::Format P4("(6X,'* PILE TOP DISP. AND REACT. LOCAL')");
    static const io::Format P6("(6X,'* EFFECTS FOR LATERALLY LOADED PILE *')");
    const int n = idim == 2 ? 3 : 6;
    // v must hold 2n + 1 numbers, the stress last: v[6] in the plane model, v[12] in three
    // dimensions. The line is then 127 or 229 columns long.
    auto values = [&](const double* v) {
        WRBLANK(u, 5);
        for (int i = 0; i < n; ++i) {
            WRREAL(u, 15, 8, v[i]);
            WRBLANK(u, 2);
        }
        WRBLANK(u, 5);
        for (int i = n; i < 2 * n; ++i) {
            WRREAL(u, 15, 8, v[i]);
            WRBLANK(u, 2);
        }
        WRREAL(u, 15, 8, v[2 * n]);
        WREOL(u);
    };
    u.write(point ? P1 : F1, {p.group});
    u.write(point ? P2 : F2, {});
    values(p.glob);
    u.write(point ? P4 : F4, {});
    values(p.loc);
    u.write(point ? P6 : F6, {});
    PLOTHEAD(u, p.last, p.lsc, kaxvar, icomb, idim, p.h, p.table);
}

}  // namespace

void node_pile_block(io::Unit& u, const PileOut& p, int kaxvar, int icomb, int idim) {
    pile_block(u, p, kaxvar, icomb, idim, false);
}

void node_point_block(io::Unit& u, const PileOut& p, int kaxvar, int icomb, int idim) {
    pile_block(u, p, kaxvar, icomb, idim, true);
}

void node_cap_block(io::Unit& u, const double* loads, const double* disp, int n) {
    static const io::Format L("(5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    static const io::Format E("('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format D("('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    auto values = [&](const double* v) {
        for (int i = 0; i < n; ++i) {
            WRREAL(u, 18, 8, v[i]);
            WRBLANK(u, 5);
        }
        WREOL(u);
    };
    u.write(L, {});
    u.write(E, {});
    values(loads);
    u.write(D, {});
    values(disp);
}

void node_table_m(io::Unit& u) {
    static const io::Format M("('* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    u.write(M, {});
}

}  // namespace tolve
