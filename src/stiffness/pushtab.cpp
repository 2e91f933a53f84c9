/*
 * Prints the tables of one flexibility loop from a scratch file that holds two records per level,
 * and the heading of a pushover analysis. The file is read twice from its start: the first pass
 * prints loads and displacements, the second the flexibility coefficients, so that each table
 * stands whole on the results report. The summary receives only the second table, the per-node
 * file only the first. Both passes depend on the same record order, A then B for each level, and
 * the caller's open flag follows the state of the file throughout.
 */
#include "stiffness/pushtab.h"

#include <algorithm>

#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "io/listread.h"

namespace tolve {

namespace {

/// Record A: mark, force, n displacements; false at the end of the file.
bool read_a(io::Unit& u, int n, int& m, double& F, double* D) {
    io::ListRead rd(u);
    rd(m)(F);
    for (int k = 0; k < n; ++k) rd(D[k]);
    return rd.finish() == 0;
}

/// Record B: mark, n flexibility coefficients.
bool read_b(io::Unit& u, int n, int& m, double* S) {
    io::ListRead rd(u);
    rd(m);
    for (int k = 0; k < n; ++k) rd(S[k]);
    return rd.finish() == 0;
}

/// Opens the point scratch file again from its first record; false (the
/// file not connected) when a write of it failed: it lacks records.
bool reopen(RunContext& rc, int& open12) {
    // Cleared before the attempt, so a failed open leaves the flag saying that the file is not
    // connected.
    open12 = 0;
    if (rc.units.open_read_back(kPointScratch, rc.files(kRecPointScratch)) != 0) return false;
    open12 = 1;
    return true;
}

}  // namespace

void PUSHTAB(RunContext& rc, CapRoleKind kind, int h, int NL, int IDIM, int n, int& open12) {
    // Another kind of loop returns before the file or the flag is touched.
    if (kind != CapRoleKind::Flexibility) return;
    static const io::Format HF3(
        "(/,5X,'    N',5X,'FORCE,',A3,1X,/,5X,'     ',5X,'DISP X,',A2,1X,5X,'DISP Y,',A2,1X,5X,"
        "'DISP Z,',A2,1X,5X,'ROT X,',A3,1X,5X,'ROT Y,',A3,1X,5X,'ROT Z,',A3)");
    static const io::Format HM3(
        "(/,5X,'    N',2X,'MOMENT,',A3,A1,A2,/,5X,'     ',5X,'DISP X,',A2,1X,5X,'DISP Y,',A2,"
        "1X,5X,'DISP Z,',A2,1X,5X,'ROT X,',A3,1X,5X,'ROT Y,',A3,1X,5X,'ROT Z,',A3)");
    static const io::Format HF2(
        "(/,5X,'    N',7X,'FORCE,',A3,5X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,"
        "'ROTATION Z,',A3)");
    static const io::Format HM2(
        "(/,5X,'    N',5X,'MOMENT,',A3,A1,A2,3X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,"
        "'ROTATION Z,',A3)");
    // The closing backslash keeps the record open, so the values written next continue the same
    // line until WREOL ends it.
    static const io::Format MK("(5X,I5,2X,\\)");
    static const io::Format NC("(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')");
    static const io::Format C16_3("(/,5X,'    N',6(9X,A1,I1,I1,3X))");
    static const io::Format C_2("(/,5X,'    N',2X,6(9X,A1,I1,I1,6X))");
    static const io::Format UF3(
        "(1X,'       ',1X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,6X,A3,A1,A3,2X,6X,A3,A1,"
        "A3,2X,6X,A3,A1,A3)");
    static const io::Format UM3(
        "(1X,'       ',1X,5X,A2,A1,A2,A1,A3,1X,5X,A2,A1,A2,A1,A3,1X,5X,A2,A1,A2,A1,A3,1X,5X,A3,"
        "A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)");
    static const io::Format UF2(
        "(5X,'     ',5X,5X,A2,A1,A3,7X,5X,A2,A1,A3,7X,4X,A3,A1,A3,7X)");
    static const io::Format UM2(
        "(5X,'     ',5X,4X,A2,A1,A2,A1,A3,9X,A2,A1,A2,A1,A3,8X,A3,A1,A2,A1,A3,8X)");

    const InputData& in = rc.inp;
    const std::string &F = in.ULRFOR, &L = in.ULLEN, &S = in.ULSLASH, &D = in.ULDASH,
                      &R = in.ULRAD;
    const bool twod = IDIM == 2;
    // X and Sv below hold six values, and this count bounds each loop over them.
    const int nc = std::clamp(n, 0, 6);
    // The load is a moment when h is a rotation: from 3 on in the plane (two displacements, one
    // rotation), from 4 on in space (three and three). It selects the headings and the units.
    const bool moment = twod ? h >= 3 : h >= 4;
    io::Unit& u16 = rc.units[kResults];
    io::Unit& u18 = rc.units[kSummary];
    io::Unit& u14 = rc.units[kNodeResults];

    // a file that lost a write gives no table: the run ends at its next check
    if (!reopen(rc, open12)) return;
    if (twod) {
        if (moment)
            u16.write(HM2, {F, D, L, L, L, R});
        else
            u16.write(HF2, {F, L, L, R});
    } else if (moment) {
        u16.write(HM3, {F, D, L, L, L, L, R, R, R});
    } else {
        u16.write(HF3, {F, L, L, L, R, R, R});
    }
    io::Unit& u12 = rc.units[kPointScratch];
    // NL is only an upper bound: a record that cannot be read ends the loop, and the rows already
    // printed stay.
    for (int d = 1; d <= NL; ++d) {
        int m = 0, m2 = 0;
        double f = 0.0, X[6] = {}, Sv[6] = {};
        if (!read_a(u12, nc, m, f, X)) break;
        // The sign of the mark tells whether the level converged; its magnitude is the level
        // number.
        if (m > 0) {
            if (twod) {
                u16.write(MK, {m});
                WRBLANK(u16, 5);
                WRREAL(u16, 14, 5, CVKIP(rc, f));
                WREOL(u16);
                WRBLANK(u16, 29);
                for (int k = 0; k < nc; ++k) {
                    WRREAL(u16, 14, 5, X[k]);
                    WRBLANK(u16, 4);
                }
                WREOL(u16);
            } else {
                WRBLANK(u16, 5);
                WRINT(u16, 5, m);
                WRREAL(u16, 15, 5, CVKIP(rc, f));
                WREOL(u16);
                WRBLANK(u16, 10);
                for (int k = 0; k < nc; ++k) WRREAL(u16, 15, 5, X[k]);
                WREOL(u16);
            }
        } else {
            // A mark of -4 prints as level 4 with the no-convergence text.
            u16.write(NC, {-m});
        }
        u14.write(MK, {m});
        WRBLANK(u14, 2);
        // The per-node file takes the load as it was recorded, without the conversion the results
        // report applies, and has a row for unconverged levels as well, with the negative mark
        // kept.
        WRREAL(u14, 18, 8, f);
        WRBLANK(u14, 4);
        // The displacement along the loaded freedom comes first, then all of them: h = 2 writes
        // X[1], followed by X[0], X[1] and so on. An h outside 1..nc writes zero here.
        WRREAL(u14, 18, 8, h >= 1 && h <= nc ? X[h - 1] : 0.0);
        WRBLANK(u14, 4);
        for (int k = 0; k < nc; ++k) {
            WRREAL(u14, 18, 8, X[k]);
            WRBLANK(u14, 4);
        }
        WREOL(u14);
        // Record B is read only to move on to the next level's record A; its values belong to the
        // second pass.
        if (!read_b(u12, nc, m2, Sv)) break;
    }
    // Closed here so that the second pass can open the file again at its first record.
    rc.units.close(kPointScratch);
    open12 = 0;

    // Three items per column spell its heading, row before column: h = 2 with three freedoms gives
    // S12, S22, S32. All coefficients in the table belong to the one loaded freedom h.
    io::Item cols[18] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < nc; ++k) {
        cols[3 * k] = "S";
        cols[3 * k + 1] = k + 1;
        cols[3 * k + 2] = h;
    }
    // Only the filled items are passed on, so a plane cap prints three headings although the
    // format has room for six.
    const std::span<const io::Item> cl(cols, 3 * static_cast<std::size_t>(nc));
    for (int u : {kResults, kSummary}) {
        io::Unit& o = rc.units[u];
        o.write(u == kResults && !twod ? C16_3 : C_2, cl);
        if (twod) {
            // A coefficient is a displacement or rotation per unit load, so the last columns begin
            // with the angle unit R instead of the length unit L. Under a moment the divisor is
            // length times force.
            if (moment)
                o.write(UM2, {L, S, L, D, F, L, S, L, D, F, R, S, L, D, F});
            else
                o.write(UF2, {L, S, F, L, S, F, R, S, F});
        } else if (moment) {
            o.write(UM3, {L, S, L, D, F, L, S, L, D, F, L, S, L, D, F, R, S, L, D, F, R, S, L, D,
                          F, R, S, L, D, F});
        } else {
            o.write(UF3, {L, S, F, L, S, F, L, S, F, R, S, F, R, S, F, R, S, F});
        }
    }

    if (!reopen(rc, open12)) return;
    for (int d = 1; d <= NL; ++d) {
        int m = 0, m2 = 0;
        double f = 0.0, X[6] = {}, Sv[6] = {};
        // Both records are needed before anything is printed, so a level cut off after record A
        // has a row in the first table but none in this one.
        if (!read_a(u12, nc, m, f, X) || !read_b(u12, nc, m2, Sv)) break;
        if (m > 0) {
            for (int u : {kResults, kSummary}) {
                io::Unit& o = rc.units[u];
                // The results report numbers its row by the mark of record A, the summary by that
                // of record B; convergence is judged by record A alone.
                const int mk = u == kResults ? m : m2;
                if (twod) {
                    o.write(MK, {mk});
                    WRBLANK(o, 5);
                    for (int k = 0; k < nc; ++k) {
                        WRREAL(o, 14, 5, CVLB(rc, Sv[k]));
                        WRBLANK(o, 4);
                    }
                } else {
                    WRBLANK(o, 5);
                    WRINT(o, 5, mk);
                    for (int k = 0; k < nc; ++k) WRREAL(o, 15, 5, CVLB(rc, Sv[k]));
                }
                WREOL(o);
            }
        } else {
            u16.write(NC, {-m});
            u18.write(NC, {-m});
        }
    }
    rc.units.close(kPointScratch);
    open12 = 0;
}

void PUSHHD(RunContext& rc) {
    static const io::Format H16("(/,/,5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')");
    static const io::Format H14("(5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')");
    static const io::Format H10("(/,5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')");
    // The same heading goes out with different spacing: two blank lines before it on the results
    // report and the summary, one on the log, none on the per-node file.
    for (int u : {kResults, kSummary}) rc.units[u].write(H16, {});
    rc.units[kNodeResults].write(H14, {});
    rc.units[kLog].write(H10, {});
    // Pushes the heading out to the log at once instead of leaving it in a buffer while the
    // analysis goes on.
    rc.units[kLog].flush();
}

}  // namespace tolve
