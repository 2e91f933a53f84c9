/*
 * Turns cap flexibilities, gathered one loaded degree of freedom at a time, into a stiffness
 * matrix per level and prints it. CAPFLXDF comes first, once per degree of freedom: it writes the
 * headings and, where the applied load is practically zero, puts unit records into the scratch
 * file. CAPSTFRS then closes that file, reads it back for each level, fills a Level with the
 * flexibility columns, inverts it and hands it to print_level. The scratch file links the two, so
 * its record order, degree of freedom first and level second, must hold.
 */
#include "stiffness/capflex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>

#include "core/matrix.h"
#include "core/numeric.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "io/listread.h"

namespace tolve {

namespace {

// read_record takes these records back by list-directed reading, so the level number must stay
// first and blanks must part the reals. A 1.0 survives the trip exactly, which the test for
// flagged components relies on.
const io::Format& flex_record() {
    static const io::Format F("(5X,I5,2X,1P,7(G18.8,3X))");
    return F;
}

// ------------------------------------------------------------ the report

/// Level data handed to the report.
struct Level {
    int d = 0;
    double factor = 0.0;
    // Flexibility until MATINV runs, stiffness afterwards, in the same storage. The leading
    // dimension stays 6 in the plane case too, so k(2, 1) is K[1] and k(1, 2) is K[6].
    double K[36] = {};  // leading dimension 6
    // Counts the entries in use in flagged and names, which run in parallel; flagged holds
    // component numbers from 1.
    int nflag = 0;
    int flagged[6] = {};
    char names[6][4] = {};
    bool singular = false;
    double& k(int i, int j) { return K[6 * (j - 1) + (i - 1)]; }
};

void heading(RunContext& rc) {
    static const io::Format H16("(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
    static const io::Format H14("(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
    for (int u : {kResults, kSummary}) rc.units[u].write(H16, {});
    for (int u : {kNodeResults, kLog}) rc.units[u].write(H14, {});
    rc.units[kLog].flush();
}

void units_table(RunContext& rc, int ncomp, bool diag) {
    static const io::Format U("(/,4X,'UNITS')");
    static const io::Format H2("(5X,' DOF ',4X,7(I9,9X))");
    static const io::Format T2("(5X,I5,4X,4X,A3,A1,A2,12X,A3,A1,A2,13X,A3,A1,A3)");
    static const io::Format R2("(5X,I5,4X,6X,A3,15X,A3,11X,A3,A1,A2,A1,A3)");
    static const io::Format HD2("(5X,'     ',3X,3(7X,'K',I1,I1,8X))");
    static const io::Format D2("(18X,A3,A1,A2,12X,A3,A1,A2,10X,A3,A1,A2,A1,A3)");
    static const io::Format H3("(2X,'  DOF',6(I11,4X))");
    static const io::Format T3(
        "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3,8X,A3,A1,A3,8X,A3,A1,A3)");
    static const io::Format R3(
        "(2X,I5,3X,6X,A3,12X,A3,12X,A3,8X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)");
    static const io::Format HD3("(2X,5X,6(9X,'K',I1,I1,3X))");
    static const io::Format D3(
        "(11X,3X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,7X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,"
        "A1,A2,A1,A3)");
    const InputData& in = rc.inp;
    const std::string &F = in.ULRFOR, &L = in.ULLEN, &S = in.ULSLASH, &D = in.ULDASH,
                      &R = in.ULRAD;
    const bool twod = ncomp == 3;
    // Keeps the spans below within the six dofs and twelve pairs.
    const int nc = std::clamp(ncomp, 0, 6);
    io::Item dofs[6] = {1, 2, 3, 4, 5, 6};
    io::Item pairs[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    for (int u : {kResults, kSummary}) {
        io::Unit& o = rc.units[u];
        o.write(U, {});
        if (twod && !diag) {
            o.write(H2, std::span<const io::Item>(dofs, nc));
            // The items must follow the edit descriptors one for one: T2 takes the row number and
            // three groups of three strings, R2 the row number, two single strings and a group of
            // five.
            for (int i = 1; i <= 2; ++i) o.write(T2, {i, F, S, L, F, S, L, F, S, R});
            o.write(R2, {3, F, F, F, D, L, S, R});
        } else if (twod) {
            o.write(HD2, std::span<const io::Item>(pairs, 2 * nc));
            o.write(D2, {F, S, L, F, S, L, F, D, L, S, R});
        } else if (!diag) {
            o.write(H3, std::span<const io::Item>(dofs, nc));
            for (int i = 1; i <= 3; ++i)
                o.write(T3, {i, F, S, L, F, S, L, F, S, L, F, S, R, F, S, R, F, S, R});
            for (int i = 4; i <= 6; ++i)
                o.write(R3, {i, F, F, F, F, D, L, S, R, F, D, L, S, R, F, D, L, S, R});
        } else {
            o.write(HD3, std::span<const io::Item>(pairs, 2 * nc));
            o.write(D3, {F, S, L, F, S, L, F, S, L, F, D, L, S, R, F, D, L, S, R, F, D, L, S, R});
        }
    }
}

/// A flagged component prints 1.0 in the report's force unit.
void fallback(RunContext& rc, Level& v) {
    // A flagged diagonal is 1.0 after a successful inversion, because its flexibility column is a
    // unit vector. If CVKIP turns 1.0 into 0.001, the entry is raised to 1000 here so that it
    // still prints as 1.0.
    if (!(CVKIP(rc, 1.0) < sp(0.1f))) return;
    for (int f = 0; f < v.nflag; ++f) {
        const int j = v.flagged[f];
        v.k(j, j) *= 1000.0;
    }
}

void matrix_table(RunContext& rc, Level& v, int ncomp, bool diag) {
    static const io::Format H2("(5X,' DOF ',4X,7(I9,9X))");
    static const io::Format R2("(5X,I5,2X,\\)");
    static const io::Format HD2("(5X,'     ',3X,3(7X,'K',I1,I1,8X))");
    static const io::Format V2("(5X,5X,2X,\\)");
    static const io::Format H3("(2X,'  DOF',6(I11,4X))");
    static const io::Format HD3("(2X,5X,6(9X,'K',I1,I1,3X))");
    const bool twod = ncomp == 3;
    io::Item dofs[6] = {1, 2, 3, 4, 5, 6};
    io::Item pairs[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    if (diag) {
        for (int u : {kResults, kSummary}) {
            io::Unit& o = rc.units[u];
            if (twod) {
                o.write(HD2, std::span<const io::Item>(pairs, 2 * ncomp));
                // The backslash ending V2 holds the line open, so the WRBLANK and WRREAL calls
                // continue on it until WREOL.
                o.write(V2, {});
                WRBLANK(o, 12);
                for (int k = 1; k <= ncomp; ++k) {
                    WRREAL(o, 14, 5, CVKIP(rc, v.k(k, k)));
                    WRBLANK(o, 4);
                }
            } else {
                o.write(HD3, std::span<const io::Item>(pairs, 2 * ncomp));
                WRBLANK(o, 7);
                for (int k = 1; k <= ncomp; ++k) WRREAL(o, 15, 5, CVKIP(rc, v.k(k, k)));
            }
            WREOL(o);
        }
        return;
    }
    for (int u : {kResults, kSummary})
        rc.units[u].write(twod ? H2 : H3, std::span<const io::Item>(dofs, ncomp));
    for (int i = 1; i <= ncomp; ++i)
        for (int u : {kResults, kSummary}) {
            io::Unit& o = rc.units[u];
            if (twod) {
                o.write(R2, {i});
                WRBLANK(o, 2);
                for (int k = 1; k <= ncomp; ++k) {
                    WRREAL(o, 14, 5, CVKIP(rc, v.k(i, k)));
                    WRBLANK(o, 4);
                }
            } else {
                WRBLANK(o, 2);
                WRINT(o, 5, i);
                for (int k = 1; k <= ncomp; ++k) WRREAL(o, 15, 5, CVKIP(rc, v.k(i, k)));
            }
            WREOL(o);
        }
}

void warnings(RunContext& rc, const Level& v) {
    static const io::Format W1("(/,5X,'WARNING : STIFFNESS VALUES FOR COMPONENT(S): ',6(A3,A2))");
    static const io::Format W2(
        "(5X,'WERE NOT ESTIMATED SINCE THERE WAS ','NO CONVERGENCE ON PILE CAP ',"
        "'OR APPLIED FORCE AT CAP IS ZERO',/,5X,'VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)',/)");
    static const io::Format DZ("(5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO'/)");
    if (v.nflag > 0) {
        io::Item it[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::string nm[6], sep[6];
        for (int f = 0; f < v.nflag; ++f) {
            nm[f] = v.names[f];
            // Two flagged components print as "K11, K33", with two blanks after the last name to
            // fill its A2 field.
            sep[f] = f + 1 < v.nflag ? ", " : "  ";
            it[2 * f] = nm[f];
            it[2 * f + 1] = sep[f];
        }
        for (int u : {kSummary, kResults}) {
            rc.units[u].write(W1, std::span<const io::Item>(it, 2 * v.nflag));
            rc.units[u].write(W2, {});
        }
    }
    if (v.singular)
        for (int u : {kSummary, kResults}) rc.units[u].write(DZ, {});
}

void node_copy(RunContext& rc, Level& v, int ncomp) {
    static const io::Format D("(5X,5X,2X,\\)");
    static const io::Format R("(5X,I5,2X,\\)");
    io::Unit& o = rc.units[kNodeResults];
    // Values go out as stored, without the CVKIP conversion of matrix_table: first the diagonal on
    // a line of its own, then the full matrix with numbered rows.
    o.write(D, {});
    WRBLANK(o, 2);
    for (int k = 1; k <= ncomp; ++k) {
        WRREAL(o, 18, 8, v.k(k, k));
        WRBLANK(o, 4);
    }
    WREOL(o);
    for (int i = 1; i <= ncomp; ++i) {
        o.write(R, {i});
        WRBLANK(o, 2);
        for (int k = 1; k <= ncomp; ++k) {
            WRREAL(o, 18, 8, v.k(i, k));
            WRBLANK(o, 4);
        }
        WREOL(o);
    }
}

void print_level(RunContext& rc, Level& v, int ncomp, bool diag) {
    static const io::Format N16("(/,4X,'   N:',I5,'  FACTOR :',F10.4)");
    static const io::Format N14("(4X,'   N:',I5,'  FACTOR :',F10.4)");
    for (int u : {kResults, kSummary}) rc.units[u].write(N16, {v.d, v.factor});
    rc.units[kNodeResults].write(N14, {v.d, v.factor});
    // The order decides what the node results hold. fallback changes v in place, so in the plane
    // case node_copy writes the raised diagonal, while in the space case it writes the matrix
    // before that change. matrix_table needs fallback first in both.
    if (ncomp == 3) {
        fallback(rc, v);
        matrix_table(rc, v, ncomp, diag);
        warnings(rc, v);
        node_copy(rc, v, ncomp);
    } else {
        node_copy(rc, v, ncomp);
        fallback(rc, v);
        matrix_table(rc, v, ncomp, diag);
        warnings(rc, v);
    }
}

/// One flexibility record: the level number and ncomp reals into x.
/// False when the file has no further readable record.
bool read_record(io::Unit& u, int ncomp, double* x) {
    io::ListRead rd(u);
    int level = 0;
    // The level number is read only to move past it; CAPSTFRS finds a record by its position in
    // the file.
    rd(level);
    for (int k = 0; k < ncomp; ++k) rd(x[k]);
    return rd.finish() == 0;
}

}  // namespace

void CAPFLXDF(RunContext& rc, int d, int IDIM, int NL, int ncomp, const double* F0, int& skipped) {
    static const io::Format H[7] = {
        io::Format("(5X,'DOF   : 1 (FORCE X)')"),  io::Format("(5X,'DOF   : 2 (FORCE Y)')"),
        io::Format("(5X,'DOF   : 3 (MOMENT Z)')"), io::Format("(5X,'DOF   : 3 (FORCE Z)')"),
        io::Format("(5X,'DOF   : 4 (MOMENT X)')"), io::Format("(5X,'DOF   : 5 (MOMENT Y)')"),
        io::Format("(5X,'DOF   : 6 (MOMENT Z)')")};
    static const io::Format N[7] = {
        io::Format("(5X,'CAP FLEX., 1, FORCE X')"),  io::Format("(5X,'CAP FLEX., 2, FORCE Y')"),
        io::Format("(5X,'CAP FLEX., 3, MOMENT Z')"), io::Format("(5X,'CAP FLEX., 3, FORCE Z')"),
        io::Format("(5X,'CAP FLEX., 4, MOMENT X')"), io::Format("(5X,'CAP FLEX., 5, MOMENT Y')"),
        io::Format("(5X,'CAP FLEX., 6, MOMENT Z')")};
    static const io::Format SK(
        "(/,'             DOF NOT CONSIDERED',' SINCE APPLIED FORCE AT CAP IS ZERO')");
    static const io::Format C19("(6X,'DOF : ',I5,' POINT : ',I5)");
    static const io::Format C5("('    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO')");
    static const io::Format P14("(5X,I5,2X,\\)");
    skipped = 0;
    // a point number that is no cap degree of freedom has nothing to analyse
    if (d < 1 || d > 6 || d > ncomp) {
        skipped = 1;
        return;
    }
    // Entries 2 and 3 both serve d = 3: MOMENT Z with IDIM 2, FORCE Z otherwise. From 4 on the
    // index is d itself, so d = 5 picks MOMENT Y.
    const int h = d <= 2 ? d - 1 : (d == 3 ? (IDIM == 2 ? 2 : 3) : d);
    for (int u : {kResults, kSummary}) {
        rc.units[u].list({});
        rc.units[u].write(H[h], {});
    }
    rc.units[kNodeResults].write(N[h], {});
    // The negated comparison makes a NaN load return here with skipped 0, as a nonzero load does.
    if (!(std::fabs(F0[d - 1]) < sp(1e-12f))) return;

    for (int u : {kResults, kSummary}) rc.units[u].write(SK, {});
    for (int i = 1; i <= NL; ++i) {
        rc.units[kCompletion].write(C19, {d, i});
        rc.units[kCompletion].write(C5, {});
    }
    // For d = 2 and ncomp = 3 the record of level 1 reads 1, 0, 1, 0: the level, then a unit
    // column. The 1 on the diagonal marks the component for CAPSTFRS, and a zero column would
    // leave the matrix without an inverse. One record per level keeps later records in position.
    // ncomp must not exceed 6, since e has seven items.
    io::Item e[7] = {0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int k = 1; k <= ncomp; ++k) e[k] = k == d ? 1.0 : 0.0;
    for (int i = 1; i <= NL; ++i) {
        e[0] = i;
        rc.units[kFlexScratch].write(flex_record(), std::span<const io::Item>(e, 1 + ncomp));
        io::Unit& u14 = rc.units[kNodeResults];
        u14.write(P14, {-i});
        WRBLANK(u14, 2);
        WRREAL(u14, 18, 8, 0.0);
        WREOL(u14);
    }
    skipped = 1;
}

void CAPSTFRS(RunContext& rc, bool kprint, bool kuncpl, int NL, int ncomp, int /*ld*/,
              const double* levels) {
    if (!kprint) return;
    const int nc = ncomp == 3 ? 3 : 6;
    const bool diag = kuncpl;
    // Closing ends the writing, so that each level below can open the file afresh for reading.
    rc.units.close(kFlexScratch);
    // a file that lost a write gives no matrices: the run ends at its next
    // check of its writes
    if (rc.units.lost(kFlexScratch)) return;
    heading(rc);
    units_table(rc, nc, diag);
    // Without levels the heading and the units table still stand, with no matrices after them.
    if (NL <= 0) return;
    const int nl = std::min(NL, 25);
    for (int d = 1; d <= nl; ++d) {
        Level v;
        v.d = d;
        // levels is read from index 1, so it needs nl + 1 entries.
        v.factor = levels[d];
        // Reopened for every level, because each pass starts at the first record. A failed open
        // leaves more false, and every column then becomes a unit column.
        const bool opened = rc.units.open_read_back(kFlexScratch, rc.files(kRecFlexScratch)) == 0;
        io::Unit& u = rc.units[kFlexScratch];
        bool more = opened;
        for (int j = 1; j <= nc; ++j) {
            double x[6] = {0, 0, 0, 0, 0, 0};
            // Reads the records of degree of freedom j up to level d and keeps the last. With nl =
            // 3 and d = 2, the second record stays in x and the loop further down passes over the
            // third, leaving the file at the first record of j + 1.
            for (int r = 1; r <= d; ++r) {
                if (more && read_record(u, nc, x)) continue;
                // a record the file lacks stands for a degree of freedom
                // that was not estimated
                more = false;
                // All six entries are set, so nothing from an earlier or broken record stays in x.
                for (int k = 0; k < 6; ++k) x[k] = k + 1 == j ? 1.0 : 0.0;
            }
            // Catches the unit records of CAPFLXDF and the columns filled in just above alike.
            if (x[j - 1] == 1.0) {
                v.flagged[v.nflag] = j;
                std::snprintf(v.names[v.nflag], 4, "K%d%d", std::min(j, nc == 3 ? 3 : 6),
                              std::min(j, nc == 3 ? 3 : 6));
                ++v.nflag;
            }
            for (int i = 1; i <= nc; ++i) v.k(i, j) = 0.0;
            // With only the diagonal kept, each stiffness is the reciprocal of its own
            // flexibility: 0.02 gives 50. The full matrix lets the couplings take part in the
            // inversion.
            if (diag)
                v.k(j, j) = x[j - 1];
            else
                for (int i = 1; i <= 6; ++i) v.k(i, j) = x[i - 1];
            for (int r = d + 1; r <= nl && more; ++r) {
                double skip[6];
                more = read_record(u, nc, skip);
            }
        }
        rc.units.close(kFlexScratch);
        int flag = 0;
        // Inverts the leading nc by nc block in place; the 6 must match the leading dimension used
        // by Level::k.
        MATINV(v.K, nc, 6, flag);
        if (flag != 0) {
            // no inverse: the matrix prints as zeros with the warning
            v.singular = true;
            for (double& k : v.K) k = 0.0;
        }
        print_level(rc, v, nc, diag);
    }
}

}  // namespace tolve
