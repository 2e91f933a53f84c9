/*
 * Writes the headings and point notes of a cap stiffness estimation and picks the load factor of
 * the next target iteration. The printing methods keep no state and pass their text straight to
 * the run's units, with 3 columns in the plane model and 6 in space. The factor update prints
 * nothing: it works on the pair history in the case record, reorders it in place and leaves its
 * answer there. The newest pair must therefore stand last when it is called, with the earlier ones
 * already in order of factor. A point's note calls the target line, which stays silent for a level
 * table of method 0.
 */
#include "stiffness/capstfhd.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"

namespace tolve {

void CAPSTFHD(RunContext& rc, int method, int idim) {
    static const io::Format H16("(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
    static const io::Format H14("(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
    static const io::Format H10("(/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
    static const io::Format M0("(5X,'- BASED ON TOTAL APPLIED LOAD  ')");
    static const io::Format M1("(5X,'- BASED ON TARGET DEFLECTION   ')");
    static const io::Format UL("(/,4X,'UNITS, LOAD AND DISP')");
    static const io::Format US("(/,4X,'UNITS, STIFFNESS')");
    static const io::Format DOF("(2X,'  DOF',6(I11,4X))");
    // Each label column of the load and displacement rows takes 15 characters, for instance
    // 6X,A3,6X or 4X,A3,A1,A2,5X, the width CAPDLOUT gives each value on the same two units.
    // Change the widths together.
    static const io::Format LD3(
        "(2X,' LOAD',3X,6X,A3,6X,6X,A3,6X,6X,A3,6X,4X,A3,A1,A2,5X,4X,A3,A1,A2,5X,4X,A3,A1,A2,5X)");
    static const io::Format DS3(
        "(2X,' DISP',3X,6X,A2,7X,6X,A2,7X,6X,A2,7X,6X,A3,6X,6X,A3,6X,6X,A3,6X)");
    static const io::Format LD2("(2X,' LOAD',3X,6X,A3,6X,6X,A3,6X,4X,A3,A1,A2,5X)");
    static const io::Format DS2("(2X,' DISP',3X,6X,A2,7X,6X,A2,7X,6X,A3,6X)");
    static const io::Format ST3(
        "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3,8X,A3,A1,A3,8X,A3,A1,A3)");
    static const io::Format SR3(
        "(2X,I5,3X,6X,A3,12X,A3,12X,A3,8X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)");
    static const io::Format ST2("(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3)");
    static const io::Format SR2("(2X,I5,3X,6X,A3,12X,A3,8X,A3,A1,A2,A1,A3)");
    const InputData& d = rc.inp;
    const std::string &F = d.ULRFOR, &L = d.ULLEN, &S = d.ULSLASH, &D = d.ULDASH, &R = d.ULRAD;
    const bool twod = idim == 2;
    const int n = twod ? 3 : 6;

    for (int u : {kResults, kSummary}) rc.units[u].write(H16, {});
    rc.units[kNodeResults].write(H14, {});
    rc.units[kLog].write(H10, {});
    rc.units[kLog].flush();
    for (int u : {kResults, kSummary}) rc.units[u].write(method == 0 ? M0 : M1, {});
    for (int u : {kResults, kSummary}) {
        io::Unit& o = rc.units[u];
        o.write(UL, {});
        if (twod) {
            o.write(LD2, {F, F, F, D, L});
            o.write(DS2, {L, L, R});
        } else {
            o.write(LD3, {F, F, F, F, D, L, F, D, L, F, D, L});
            o.write(DS3, {L, L, L, R, R, R});
        }
    }
    const io::Item dofs[6] = {1, 2, 3, 4, 5, 6};
    for (int u : {kResults, kSummary}) {
        io::Unit& o = rc.units[u];
        o.write(US, {});
        o.write(DOF, std::span<const io::Item>(dofs, n));
        if (twod) {
            // Rows 1 and 2 are forces: force per length under the two displacements, force per
            // radian under the rotation.
            for (int i = 1; i <= 2; ++i) o.write(ST2, {i, F, S, L, F, S, L, F, S, R});
            // The rotation row is a moment. Moment per length reduces to a plain force, so its
            // first two labels are F alone, while the last is force-length per radian.
            o.write(SR2, {3, F, F, F, D, L, S, R});
        } else {
            for (int i = 1; i <= 3; ++i)
                o.write(ST3, {i, F, S, L, F, S, L, F, S, L, F, S, R, F, S, R, F, S, R});
            for (int i = 4; i <= 6; ++i)
                o.write(SR3, {i, F, F, F, F, D, L, S, R, F, D, L, S, R, F, D, L, S, R});
        }
    }
}

void TARGFAC(RunContext& rc) {
    CaseRecord& c = rc.ctl.cc;
    // Bounds the index into the history; a count above 20 uses the first 20 pairs.
    const int n = std::clamp(c.NTGHIS, 0, 20);
    const double T = c.TGDEFL;
    double* D = c.TGHDEF;  // pairs 1..n
    double* F = c.TGHFAC;
    if (n == 0) {
        c.TGFACT = 0.0;
        return;
    }
    if (n == 1) {
        // With one pair the response is taken as proportional: factor 1 giving 0.25 against a
        // target of 0.5 yields 0.5 * 1 / 0.25 = 2. A deflection of about 1E-4 or less, of either
        // sign, is too small to divide by and gives 1.
        c.TGFACT = std::fabs(D[1]) > sp(1e-4f) ? T * F[1] / D[1] : 1.0;
        if (!std::isfinite(c.TGFACT)) c.TGFACT = 1.0;
        return;
    }
    // the newest pair into its place by factor (ties keep the order of recording)
    for (int i = 1; i <= n - 1; ++i)
        if (F[i] > F[n]) {
            // The pair is saved first because the shift below overwrites slot n. Factors 1, 2, 1.5
            // become 1, 1.5, 2; a newest factor that no earlier one exceeds stays where it is.
            const double dn = D[n], fn = F[n];
            // Runs from the top down, so each pair is copied before its slot is overwritten.
            for (int k = n; k > i; --k) {
                D[k] = D[k - 1];
                F[k] = F[k - 1];
            }
            D[i] = dn;
            F[i] = fn;
            break;
        }
    // The bracket is searched along the way the deflection goes with the
    // factor, read from the pairs of the lowest and the highest factor: a
    // deflection that falls as the factor grows (a negative target, or a
    // load that pushes against the target) is searched as its mirror, so a
    // target of either sign meets the same factors.
    const double s = D[n] < D[1] ? -1.0 : 1.0;
    int lo, hi;
    if (s * D[1] >= s * T) {
        // Target at or before the first deflection: the line through the two lowest factors is
        // extended down. Deflections 0.2 and 0.4 at factors 1 and 2 with target 0.1 give 1 +
        // (-0.1) * 1 / 0.2 = 0.5.
        lo = 1;
        hi = 2;
    } else if (s * T >= s * D[n]) {
        // Target at or past the last deflection: the same pairs with target 0.6 give 1 + 0.4 * 1 /
        // 0.2 = 3.
        lo = n - 1;
        hi = n;
    } else {
        // Stops at the first pair that reaches the target, so a history that wavers uses its
        // lowest crossing.
        hi = 2;
        while (hi < n && s * D[hi] < s * T) ++hi;
        lo = hi - 1;
    }
    // The mirror sign serves the search only; the slope uses the deflections as recorded. For -0.1
    // and -0.3 at factors 1 and 2 and target -0.2, dd is -0.2 and the factor 1 + (-0.1) * 1 /
    // (-0.2) = 1.5.
    const double dd = D[hi] - D[lo];
    // Two pairs of one deflection give no slope: keep the upper factor; so
    // do two pairs so close for their factors that the line through them
    // overflows (the factor would scale the loads beyond any number).
    c.TGFACT = dd != 0.0 ? F[lo] + (T - D[lo]) * (F[hi] - F[lo]) / dd : F[hi];
    if (!std::isfinite(c.TGFACT)) c.TGFACT = F[hi];
}

void TARGLINE(RunContext& rc, int unit, int B, int IDIM, int& code, double COMPDEF,
              double TARGDEF, const double* levels) {
    static const io::Format DX("(5X,'  DISPLACEMENT X,',\\)");
    static const io::Format DY("(5X,'  DISPLACEMENT Y,',\\)");
    static const io::Format DZ("(5X,'  DISPLACEMENT Z,',\\)");
    static const io::Format RX("(5X,'      ROTATION X,',\\)");
    static const io::Format RY("(5X,'      ROTATION Y,',\\)");
    static const io::Format RZ("(5X,'      ROTATION Z,',\\)");
    static const io::Format TG("('  TARGET =',\\)");
    static const io::Format LB("(' ',A2,\\)");
    static const io::Format CP("(' , COMPUTED =',\\)");
    // Keeps B + 2, the highest entry read, at 25 or below.
    const int b = std::clamp(B, 0, 23);
    // Returns before code is set, so the caller must give it a value beforehand.
    if (levels[b + 1] == 0.0) return;
    const int d = fint(levels[b + 2]);
    code = d;
    io::Unit& u = rc.units[unit];
    const bool twod = IDIM == 2;
    // A code outside 1 to 6 leaves this null: the label and target are then left out, but the
    // computed value is still written.
    const io::Format* label = nullptr;
    switch (d) {
        case 1: label = &DX; break;
        case 2: label = &DY; break;
        case 3: label = twod ? &RZ : &DZ; break;
        case 4: label = &RX; break;
        case 5: label = &RY; break;
        case 6: label = &RZ; break;
        default: break;
    }
    const std::string& L = rc.inp.ULLEN;
    if (label) {
        u.write(*label, {});
        u.write(TG, {});
        WRREAL(u, 13, 5, TARGDEF);
        // Only displacements carry the length unit; code 3 is a rotation in the plane model.
        if (d == 1 || d == 2 || (d == 3 && !twod)) u.write(LB, {L});
    }
    u.write(CP, {});
    WRREAL(u, 13, 5, COMPDEF);
    if (d < 3 || (d == 3 && !twod)) u.write(LB, {L});
    WREOL(u);
}

void CAPDLOUT(RunContext& rc, int B, int IDIM, int N, double level, double COMPDEF,
              double TARGDEF, const double* levels, const double* load, const double* disp) {
    static const io::Format P18("(/,4X,'   N:',I5,'  FACTOR :',F10.4)");
    static const io::Format P14("(4X,'    1','   N:',I5,'  FACTOR :',F10.4)");
    static const io::Format L14("(7X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format D14("(7X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    static const io::Format L16("(2X,' LOAD',\\)");
    static const io::Format D16("(2X,' DISP',\\)");
    const int n = IDIM == 2 ? 3 : 6;
    // The point number and factor go to the summary and per-node files only; the results file
    // starts with the target line.
    rc.units[kSummary].write(P18, {N, level});
    rc.units[kNodeResults].write(P14, {N, level});
    int code = 0;
    for (int u : {kResults, kSummary}) TARGLINE(rc, u, B, IDIM, code, COMPDEF, TARGDEF, levels);
    io::Unit& u14 = rc.units[kNodeResults];
    for (int k = 0; k < 2; ++k) {
        u14.write(k == 0 ? L14 : D14, {});
        const double* v = k == 0 ? load : disp;
        WRBLANK(u14, 7);
        for (int i = 0; i < n; ++i) {
            WRREAL(u14, 18, 8, v[i]);
            WRBLANK(u14, 5);
        }
        WREOL(u14);
    }
    for (int u : {kResults, kSummary}) {
        io::Unit& o = rc.units[u];
        o.write(L16, {});
        // Loads pass through CVKIP here, whereas the per-node file above takes them as handed in;
        // displacements are written as given on all three.
        for (int i = 0; i < n; ++i) WRREAL(o, 15, 5, CVKIP(rc, load[i]));
        WREOL(o);
        o.write(D16, {});
        for (int i = 0; i < n; ++i) WRREAL(o, 15, 5, disp[i]);
        WREOL(o);
    }
}

}  // namespace tolve
