/*
 * Formats pile cap results as text and runs the load evaluation that a results pass needs. Values
 * reach the report units through the WR* calls, each row closed by WREOL, while fixed headings go
 * through io::Format. The group factors come from the work arrays in RunContext and the failure
 * flags from the cap scratch, so both must be filled before they are read here. The matrix and
 * vector writers take plain arrays and keep no state.
 */
#include "cap/captables.h"

#include <algorithm>

#include "cap/capdata.h"
#include "cap/capfiles.h"
#include "cap/capwork.h"
#include "cap/fvec.h"
#include "frame/primitives.h"
#include "io/format.h"

namespace tolve {

void cap_group_factors(RunContext& rc, bool twod) {
    if (!rc.inp.c.group_reduction()) return;
    static const io::Format H3P(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE',1X,'GROUPS, COMBINED Y AND Z "
        "DIRECTIONS'/7X,'USING A PREDEFINED MOVEMENT',7X,'                                 '/7X,"
        "'     GROUP NO     P-FACTOR     Y-FACTOR        '/)");
    static const io::Format H3E(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE',1X,'GROUPS, COMBINED Y AND Z "
        "DIRECTIONS'/7X,'ESTIMATED USING MOVEMENT IN',1X,'THE DIRECTION OF PILE CAP "
        "DISPLACEMENTS'/7X,'                                 '/7X,"
        "'     GROUP NO     P-FACTOR     Y-FACTOR        '/)");
    static const io::Format H2P(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE',1X,'GROUPS'/7X,'USING A PREDEFINED "
        "MOVEMENT',7X,'                                 '/7X,"
        "'     GROUP NO     P-FACTOR     Y-FACTOR        '/)");
    static const io::Format H2E(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE',1X,'GROUPS'/7X,'ESTIMATED USING "
        "MOVEMENT IN',1X,'THE DIRECTION OF PILE CAP DISPLACEMENTS'/7X,"
        "'                                 '/7X,'     GROUP NO     P-FACTOR     Y-FACTOR        "
        "'/)");
    static const io::Format H14("(7X,'*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*')");
    const bool predefined = rc.inp.c.group_direction_given();
    // Two independent choices pick the heading: a 2D run with a given direction uses H2P, a 3D run
    // without one uses H3E.
    const io::Format& H = twod ? (predefined ? H2P : H2E) : (predefined ? H3P : H3E);
    rc.units[kResults].write(H, {});
    rc.units[kSummary].write(H, {});
    rc.units[kNodeResults].write(H14, {});
    const WorkArrays& wk = rc.wk;
    const int n = rc.inp.groups();
    for (int g = 1; g <= n; ++g) {
        for (int unit : {kResults, kSummary}) {
            io::Unit& u = rc.units[unit];
            WRBLANK(u, 12);
            WRINT(u, 5, g);
            WRBLANK(u, 5);
            WRREAL(u, 12, 4, wk.PFAC(g));
            WRBLANK(u, 1);
            WRREAL(u, 12, 4, wk.YFAC(g));
            WREOL(u);
        }
        // This unit gets the same factors with 8 decimals instead of 4, under its own one-line
        // heading.
        io::Unit& u = rc.units[kNodeResults];
        WRINT(u, 10, g);
        WRBLANK(u, 4);
        WRREAL(u, 18, 8, wk.PFAC(g));
        WRBLANK(u, 4);
        WRREAL(u, 18, 8, wk.YFAC(g));
        WREOL(u);
    }
}

// Evaluates the pile forces once at displacements U. F is local and dropped, so callers get only
// the status and what the evaluation leaves in rc.
bool cap_results_pass(RunContext& rc, const CapRole& role, PilePass pass, const double* U,
                      bool twod, int& IRSTAT) {
    // A missing file name or a failed open does not stop the pass; the flag ensures that only a
    // unit opened here is closed below.
    const bool opened = !rc.files(kRecPileScratch).empty() && rc.units.open(kPileScratch, rc.files(kRecPileScratch)) == 0;
    double F[6];
    // The two routines take U and F in opposite order.
    if (twod)
        FVEC2D(rc, U, F, IRSTAT, pass, HeadWarnings::Off);
    else
        FVEC(rc, F, U, IRSTAT, pass, HeadWarnings::Off);
    if (opened) rc.units.close(kPileScratch);
    // A pile whose own iteration did not close at the converged
    // displacements gives results that no balance stands behind.
    const CapScratch& s = cap_scratch(rc, 0, 1);
    // Groups count from 1 but slots from 0, and the smaller count keeps the index within both.
    for (int g = 1; g <= std::min(rc.inp.groups(), s.npile); ++g)
        if (s.slot[g - 1].kfail == kFailNoClosure)
            rc.outcomes.pile_failed("NO CLOSURE OF A LATERALLY LOADED PILE", cap_analysis_name(rc, role), g);
    // A closure failure recorded above does not change this result, which depends on IRSTAT alone.
    return IRSTAT == 0;
}

void cap_eqv_matrix(RunContext& rc, const double* K, int n) {
    static const io::Format H("(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
    io::Unit& u = rc.units[kEqStiff];
    u.write(H, {});
    for (int i = 0; i < n; ++i) {
        WRBLANK(u, 5);
        // K is stored by columns: with n = 3, the second printed row takes K[1], K[4] and K[7].
        for (int j = 0; j < n; ++j) WRREAL(u, 19, 5, K[n * j + i]);
        WREOL(u);
    }
}

void cap_values(io::Unit& u, int lead, int w, int d, const double* v, int n) {
    WRBLANK(u, lead);
    for (int i = 0; i < n; ++i) WRREAL(u, w, d, v[i]);
    WREOL(u);
}

// The gap follows each value, the last included, so three values fill 3 * (18 + 5) = 69 columns;
// with n = 0 only the line end is written.
void cap_values14(io::Unit& u, const double* v, int n) {
    for (int i = 0; i < n; ++i) {
        WRREAL(u, 18, 8, v[i]);
        WRBLANK(u, 5);
    }
    WREOL(u);
}

}  // namespace tolve
