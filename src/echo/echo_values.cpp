// Values no pile or soil can have, looked at once the working tables stand and
// before any curve is built from them: a head connection that names nothing, a
// pile type other than driven or drilled, a pile shorter than a foot, a width
// below an inch, an area, a flexural rigidity or a section's Young's modulus of
// zero or less, a Young's modulus below 1 psi or above 1.0E+10 psi (not finite
// among them), a negative perimeter, section ranges of a pile that overlap or
// stand out of order, a negative multiplier, a factor on the axial load of 0
// or less, piles of a row that overlap, a soil layer whose
// bottom is not below its top or that overlaps the layer above (these two
// looked at before TABLE F, whose estimates need the layers in order), a negative unit
// weight, cohesion or subgrade modulus, a friction angle outside 0 to 90
// degrees, a negative deflection in a list of p-y curve deflections, a set of
// points along the piles whose depths go up from one point to the next (a set
// that a load case or a group uses: one that none uses is named in a
// warning), a value
// that a soil layer's counts leave out and its criterion cannot use as 0, a
// subgrade modulus or stiff-clay e50 left to a default that a unit system other
// than English or SI does not have.  Each ends the echo with status 38 and a
// line naming the table, the entry and the value.  Values that are odd but
// computable (a gap between soil layers, a left-out value that is merely empty,
// section ranges that leave part of a pile uncovered) get a warning, and the
// run goes on.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "axial/axial.h"
#include "core/numeric.h"
#include "echo/echo.h"
#include "echo/falling.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/defaults.h"
#include "soil/pysoil.h"
#include "soil/soilprop.h"

namespace tolve {

namespace {

// The largest factor on the axial load of a group, and the widest pile
// (internal units: 100 m, or 4000 in): far beyond any pile, and within the
// fields that print them.
constexpr double kMaxAxialFactor = 1000.0;
constexpr double kMaxWidthSI = 100.0;
constexpr double kMaxWidthEnglish = 4000.0;
// The shortest pile and the narrowest width (internal units): a foot or
// 0.3 m, an inch or 25 mm, below any pile that is built.  A pile's nodes
// stand its length over its increments (5 to 200) apart, so at least
// 0.06 in (1.5 mm); the beam-column divides by the fourth power of that
// spacing, the p-y criteria by the width.  A pile of 1.0E-120 ft printed
// its cap's out-of-balance moment as Infinity.
constexpr double kMinLengthSI = 0.3;
constexpr double kMinLengthEnglish = 12.0;
constexpr double kMinWidthSI = 0.025;
constexpr double kMinWidthEnglish = 1.0;
// The range of a section's Young's modulus (internal units: psi, or kPa):
// from 1 psi, far below the softest plastic a pile is made of (about
// 1.0E+05 psi; timber 1.0E+06, concrete 3.0E+06 to 5.0E+06, steel
// 2.9E+07), to 1.0E+10 psi, far above the stiffest solid.  A nonlinear
// section of 1.13E-276 psi gave displacements of -1.07E+282.
constexpr double kMinModulusEnglish = 1.0;
constexpr double kMaxModulusEnglish = 1.0e10;
constexpr double kMinModulusSI = 6.9;
constexpr double kMaxModulusSI = 6.9e10;

void warning(RunContext& rc, const std::string& l1, const std::string& l2) {
    static const io::Format F("(/29X,'**** WARNING ****'/5X,A/5X,A)");
    for (int u : {kEcho, kLog}) rc.units[u].write(F, {l1, l2});
}

/// One test: false (and the run's status set) when the value is refused.
struct Check {
    RunContext& rc;
    int& status;
    bool operator()(bool sound, std::string_view table, std::string_view entry, long index,
                    std::string_view field, double value, std::string_view why) {
        if (sound) return true;
        REFERRV(rc, table, entry, index, field, value, why, status);
        return false;
    }
};

bool groups(RunContext& rc, Check& ok) {
    const InputData& d = rc.inp;
    const WorkArrays& wk = rc.wk;
    const SoilState& so = rc.soil;
    const bool plane = d.c.IDIM != 3;
    const char* T = "TABLE D";
    const char* G = "PILE GROUP";
    const char* neg = "A MULTIPLIER CANNOT BE NEGATIVE";
    for (int g = 1; g <= d.groups(); ++g) {
        // a head is moment-free, of prescribed slope or on a rotational spring
        for (int dir = 1; dir <= (plane ? 1 : 2); ++dir) {
            const int conn = dir == 1 ? wk.GCONN(g) : wk.GCONY(g);
            if (conn < 1 || conn > 3) {
                REFERR(rc, T, G, g, plane ? "CONNECT" : dir == 1 ? "CONN.Z-Z" : "CONN.Y-Y", conn,
                       "NO SUCH HEAD CONNECTION (1 TO 3)", ok.status);
                return false;
            }
        }
        if (!ok(wk.PFAC(g) >= 0.0, T, G, g, "P-FACTOR", wk.PFAC(g), neg) ||
            !ok(wk.YFAC(g) >= 0.0, T, G, g, "Y-FACTOR", wk.YFAC(g), neg) ||
            // the factor multiplies a pile's axial head force: at 0 no pile
            // carries an axial load at any settlement, and a vertical load
            // sinks the cap without bound
            !ok(wk.GFAXL(g) > 0.0, T, G, g, "FACT. AXIAL LOAD", wk.GFAXL(g), "MUST BE ABOVE 0") ||
            // TABLE D prints it in F10.4
            !ok(wk.GFAXL(g) <= kMaxAxialFactor, T, G, g, "FACT. AXIAL LOAD", wk.GFAXL(g), "MUST BE AT MOST 1000"))
            return false;
        if (!plane && (!ok(wk.PFACZ(g) >= 0.0, T, G, g, "P-FACTOR Z", wk.PFACZ(g), neg) ||
                       !ok(wk.YFACZ(g) >= 0.0, T, G, g, "Y-FACTOR Z", wk.YFACZ(g), neg) ||
                       !pile_beta(rc, g, wk.GRPREAL3(g, kG3Beta), ok.status)))
            return false;
        // the piles of a closely spaced row stand at least one width apart
        if (plane && d.c.group_reduction() && wk.GNPIL(g) > 1.0) {
            const double b = so.DIAT(wk.GPROP(g), 1);
            if (!ok(wk.GSPAC(g) >= b, T, G, g, "SPACING", CVFT(rc, wk.GSPAC(g)),
                    "THE PILES OF THE ROW OVERLAP: THE SPACING IS LESS THAN THEIR WIDTH"))
                return false;
        }
    }
    return true;
}

/// Whether a torque-rotation curve is generated for pile property p: the
/// curves are built in space, from the soil layers, when some group has no
/// user curve, one for each group of their list.
bool torque_curve_generated(const RunContext& rc, int p) {
    const InputData& d = rc.inp;
    const WorkArrays& wk = rc.wk;
    const int ngrp = std::clamp(d.NGRP, 0, MXGRP);
    if (d.c.IDIM != 3 || d.NLAYER < 1) return false;
    bool any = false;
    for (int g = 1; g <= ngrp && !any; ++g) any = wk.GTRC(g) == 0;
    if (!any) return false;
    for (int i = 1; i <= std::clamp(d.NTRGRP, 0, MXGRP1); ++i) {
        const int g = wk.TRGRP(i);
        if (g >= 1 && g <= ngrp && wk.GPROP(g) == p) return true;
    }
    return false;
}

bool properties(RunContext& rc, Check& ok) {
    const InputData& d = rc.inp;
    const SoilState& so = rc.soil;
    const bool space = d.c.IDIM == 3;
    const int np = std::clamp(d.NPTYP, 0, MXPROP);
    const char* T = "TABLE E";
    const char* P = "PILE PROPERTY";
    // TABLE K prints a width in F10.3 (mm, or inches)
    const bool si = d.c.si_units();
    const double wmax = si ? kMaxWidthSI : kMaxWidthEnglish;
    const double wmin = si ? kMinWidthSI : kMinWidthEnglish;
    const double lmin = si ? kMinLengthSI : kMinLengthEnglish;
    const double emin = si ? kMinModulusSI : kMinModulusEnglish;
    const double emax = si ? kMaxModulusSI : kMaxModulusEnglish;
    for (int p = 1; p <= np; ++p) {
        bool used = false;
        for (int g = 1; g <= d.groups() && !used; ++g) used = rc.wk.GPROP(g) == p;
        if (!used) continue;  // a property no group names is never evaluated
        // the axial curves and their defaults are those of a driven pile or
        // of a drilled shaft; another type took some of each
        if (so.INSTYP(p) != 1 && so.INSTYP(p) != 2) {
            REFERR(rc, T, P, p, "PILE TYPE", so.INSTYP(p), "NO SUCH PILE TYPE (1 OR 2)", ok.status);
            return false;
        }
        const bool twisted = torque_curve_generated(rc, p);
        const double L = so.TYPLEN(p);
        if (!ok(L > 0.0, T, P, p, "LENGTH", CVFT(rc, L), "A PILE HAS A LENGTH ABOVE 0") ||
            !ok(L >= lmin, T, P, p, "LENGTH", CVFT(rc, L), si ? "MUST BE AT LEAST 0.3 M" : "MUST BE AT LEAST 1 FT"))
            return false;
        const int n = std::clamp(so.SEGCNT(p), 0, MXRANGE);
        bool covered = n >= 1 && so.SEGTOP(p, 1) <= 0.0 && so.SEGBOT(p, n) >= L;
        for (int j = 1; j <= n; ++j) {
            const std::string in = "SECTION RANGE " + std::to_string(j);
            const std::string above = "MUST BE ABOVE 0 (" + in + ")";
            const std::string below = std::string(si ? "MUST BE AT MOST 1.0E+05 MM (" : "MUST BE AT MOST 4000 IN (") + in + ")";
            const std::string narrow = std::string(si ? "MUST BE AT LEAST 25 MM (" : "MUST BE AT LEAST 1 IN (") + in + ")";
            if (!ok(so.SEGBOT(p, j) >= so.SEGTOP(p, j), T, P, p, "TO", CVFT(rc, so.SEGBOT(p, j)),
                    "THE RANGE ENDS ABOVE ITS START (" + in + ")"))
                return false;
            // the ranges stack down the pile: a depth takes the first range
            // that reaches it, so a range starting above the end of the one
            // before it (out of order, or overlapping it) left its section
            // unused, or lent the pile its modulus beside the other's
            // rigidity, under a warning that the pile was left uncovered.
            // Depths that meet within their own rounding (a millionth of
            // the deeper one, of the shortest pile at least) touch, as a
            // gap as small leaves nothing uncovered: the depth between
            // takes the range above either way.
            if (j > 1) {
                const double end = so.SEGBOT(p, j - 1), from = so.SEGTOP(p, j);
                const double rounding = 1.0e-6 * std::max({std::abs(end), std::abs(from), lmin});
                std::string given = GIVENTXT(13, 5, CVFT(rc, end), GivenForm::G1P);
                given.erase(0, given.find_first_not_of(' '));
                given.erase(given.find_last_not_of(' ') + 1);
                std::string unit = d.c.depth_unit();
                unit.erase(0, unit.find_first_not_of(' '));
                if (!ok(from >= end - rounding, T, P, p, "FROM", CVFT(rc, from),
                        "THE RANGE STARTS ABOVE THE END OF THE RANGE BEFORE IT (" + in + "; SECTION RANGE " +
                            std::to_string(j - 1) + " ENDS AT " + given + " " + unit + ")"))
                    return false;
            }
            if (j < n && so.SEGTOP(p, j + 1) > so.SEGBOT(p, j)) covered = false;
            for (int e = 1; e <= 2; ++e) {
                auto v = [&](const Array<double, 2>& t, const Array<double, 2>& b) {
                    return e == 1 ? t(p, j) : b(p, j);
                };
                if (!ok(v(so.DIAT, so.DIAB) > 0.0, T, P, p, "DIAMETER", CVMM(rc, v(so.DIAT, so.DIAB)), above) ||
                    !ok(v(so.DIAT, so.DIAB) >= wmin, T, P, p, "DIAMETER", CVMM(rc, v(so.DIAT, so.DIAB)), narrow) ||
                    !ok(v(so.DIAT, so.DIAB) <= wmax, T, P, p, "DIAMETER", CVMM(rc, v(so.DIAT, so.DIAB)), below))
                    return false;
                // every section's area and modulus give the pile its axial
                // stiffness, its perimeter the side friction (0: none)
                if (!ok(v(so.AREAT, so.AREAB) > 0.0, T, P, p, "AREA", CVMM2(rc, v(so.AREAT, so.AREAB)), above) ||
                    !ok(v(so.PERT, so.PERB) >= 0.0, T, P, p, "PERIMETER", CVMM(rc, v(so.PERT, so.PERB)),
                        "MUST NOT BE NEGATIVE (" + in + ")"))
                    return false;
                // the modulus of either kind of section: above 0, then
                // within what a pile's material has (named as given, in
                // psi or kPa)
                const double E = v(so.EMODT, so.EMODB);
                if (!ok(E > 0.0, T, P, p, "YOUNG MODULUS", CVKIP(rc, E), above) ||
                    !ok(std::isfinite(E) && E >= emin && E <= emax, T, P, p, "YOUNG MODULUS", E,
                        std::string(si ? "MUST BE AT LEAST 6.9 KPA AND AT MOST 6.9E+10 KPA ("
                                       : "MUST BE AT LEAST 1 PSI AND AT MOST 1.0E+10 PSI (") +
                            in + ")"))
                    return false;
                // the torsional rigidity builds the torque-rotation curves in
                // space: a property whose curve is generated needs one that
                // bounds the twist along the pile
                const double gj = v(so.GJT, so.GJB);
                if (space && !ok(gj >= 0.0, T, P, p, "GJ", gj, "MUST NOT BE NEGATIVE (" + in + ")"))
                    return false;
                if (twisted && !ok(gj > sp(kMinTorsionalRigidity), T, P, p, "GJ", gj,
                                   std::string(si ? "MUST BE ABOVE 1.0E-06 KN-M**2" : "MUST BE ABOVE 1.0E-06 LBS-IN**2") +
                                       " FOR THE TORQUE-ROTATION CURVE (" + in + ")"))
                    return false;
                // a moment of inertia given as 0 takes 0.0491 D**4; one
                // below 0 is a slip of sign, never a section
                const int sect = so.SEGSEC(p, j);
                auto given = [&](int col) { return d.XSR(sect, e == 1 ? col : xs_bottom(col)); };
                const std::string zero = "MUST NOT BE NEGATIVE (" + in + "; 0 TAKES 0.0491 D**4)";
                if (!ok(given(kXsIz) >= 0.0, T, P, p, "IZ", CVMM4(rc, given(kXsIz)), zero) ||
                    (space && !ok(given(kXsIy) >= 0.0, T, P, p, "IY", CVMM4(rc, given(kXsIy)), zero)))
                    return false;
                // a moment capacity given by its switch is the moment the
                // section holds: above 0, about either axis in space, where it
                // holds the moment (control item 9 = 1); else the switch
                // holds nothing (the ratios weigh the moments against the
                // capacities whatever it says), and a capacity of none is
                // named in a warning
                const std::string held = "MUST BE ABOVE 0 WHERE THE CAPACITY IS GIVEN (" + in + ")";
                if (so.MCFLG(p, j) >= 1) {
                    const struct {
                        bool axis;
                        const char* name;
                        double v, top;
                    } capacity[] = {{true, space ? "PLASTIC MOMENT ZZ" : "PLASTIC MOMENT", v(so.MNZT, so.MNZB),
                                     so.MNZT(p, j)},
                                    {space, "PLASTIC MOMENT YY", v(so.MNYT, so.MNYB), so.MNYT(p, j)}};
                    for (const auto& m : capacity) {
                        if (!m.axis || m.v > 0.0) continue;
                        if (d.c.nonlinear_ei()) {
                            if (!ok(false, T, P, p, m.name, CVKIP(rc, m.v), held)) return false;
                        } else if (e == 1 || m.top > 0.0) {  // (once a range, where the top has one)
                            REFWARNV(rc, T, P, p, m.name, CVKIP(rc, m.v), held,
                                     "WITH CONTROL ITEM 9 = 0 THE CAPACITY HOLDS NO MOMENT: THE RUN GOES ON.");
                        }
                    }
                }
                // nonlinear sections take their rigidity from moment-curvature data
                if (so.SECKND(p, j) == 1) continue;
                if (!ok(v(so.EIZT, so.EIZB) > 0.0, T, P, p, "EI", v(so.EIZT, so.EIZB), above) ||
                    (space && !ok(v(so.EIYT, so.EIYB) > 0.0, T, P, p, "EIy", v(so.EIYT, so.EIYB), above)))
                    return false;
            }
        }
        if (!covered)
            warning(rc, "THE SECTION RANGES OF PILE PROPERTY " + std::to_string(p),
                    "LEAVE PART OF THE PILE UNCOVERED; THE NEAREST SECTION IS USED THERE.");
    }
    return true;
}

/// A value of a soil layer's rows that its criterion uses and has no
/// default for: refused when the criterion cannot do without it, else
/// merely empty (no resistance of that kind).
struct Needed {
    int value;  // column of the layer's rows (kSoil...)
    const char* name;
    bool refused;
};

/// The values the layer's soil type uses without a default of its own
/// (a strain e50 of a clay or silt, a modulus k of a clay, sand or silt,
/// and the axial values have defaults).
std::vector<Needed> needed_values(int type) {
    const Needed gam{kSoilGamma, "EFFECTIVE UNIT WEIGHT", false};
    const Needed coh{kSoilCohesion, "UNDRAINED COHESION", false};
    const Needed phi{kSoilPhi, "FRICTION ANGLE", true};
    switch (type) {
        case 4:
        case 8: return {gam, phi};
        case 5:
        case 11: return {};
        case 6: return {{kSoilCohesion, "UNIAXIAL STRENGTH OF THE ROCK", false}};
        case 7: return {gam, coh, phi};
        case 9:
            return {{kSoilCohesion, "UNIAXIAL STRENGTH OF THE ROCK", true},
                    {kSoilEr, "ER OF THE ROCK", true},
                    {kSoilE50, "KRM OF THE ROCK", true},
                    {kSoilRqd, "RQD", false}};
        case 12: return {{kSoilK, "SUBGRADE MODULUS K", false}};
        case 13:
        case 14: return {gam, coh, {kSoilRqd, "J FACTOR", false}};
        default: return {gam, coh};  // the clays
    }
}

const char* criterion_name(int type) {
    switch (type) {
        case 2: return "STIFF CLAY WITH FREE WATER";
        case 3: return "STIFF CLAY WITHOUT FREE WATER";
        case 4: return "SAND";
        case 6: return "VUGGY LIMESTONE";
        case 7: return "SILT";
        case 8: return "API SAND";
        case 9: return "WEAK ROCK";
        case 10: return "STIFF CLAY WITH INITIAL MODULUS";
        case 12: return "ELASTIC SUBGRADE";
        case 13: return "SOFT CLAY WITH USER J";
        case 14: return "MODIFIED SOFT CLAY";
        default: return "SOFT CLAY";
    }
}

/// The values of a layer that its counts of rows and of values per row
/// leave out (a count of zero or less reads none): refused (38) where the
/// layer's criterion cannot use the zero it then holds, a warning where
/// the zero is merely empty.
bool left_out_values(RunContext& rc, int L, int& status) {
    const InputData& d = rc.inp;
    const int rows = d.LAYNPT(L), per_row = d.LAYNV(L);
    const int type = rc.soil.SLTYPE(L);
    const std::string counts = "THE LAYER'S COUNTS (" + std::to_string(rows) + (rows == 1 ? " ROW OF " : " ROWS OF ") +
                               std::to_string(per_row) + (per_row == 1 ? " VALUE)" : " VALUES)");
    for (const Needed& n : needed_values(type)) {
        const bool top = rows >= 1 && per_row >= n.value, bottom = rows >= 2 && per_row >= n.value;
        if (top && bottom) continue;
        const std::string where = !top && !bottom ? "IN BOTH ROWS" : (top ? "AT THE BOTTOM" : "AT THE TOP");
        const std::string what = std::string(n.name) + " (VALUE " + std::to_string(n.value) + ") " + where;
        if (n.refused) {
            REFERRV(rc, "TABLE F", "SOIL LAYER", L, what, 0.0,
                    counts + " LEAVE IT OUT, AND THE " + criterion_name(type) + " CRITERION CANNOT USE 0",
                    status);
            return false;
        }
        warning(rc, "SOIL LAYER " + std::to_string(L) + ": " + counts + " LEAVE OUT THE " + what + ";",
                std::string("THE ") + criterion_name(type) + " CRITERION TAKES IT AS 0.");
    }
    return true;
}

bool layers(RunContext& rc, Check& ok) {
    const SoilState& so = rc.soil;
    const char* T = "TABLE F";
    const char* S = "SOIL LAYER";
    for (int L = 1; L <= so.SLCNT; ++L) {
        if (L > 1) {
            if (so.SLTOP(L) > so.SLBOT(L - 1))
                warning(rc, "A GAP LIES BETWEEN SOIL LAYERS " + std::to_string(L - 1) + " AND " + std::to_string(L) + ";",
                        "THE LAYER BELOW THE GAP IS USED IN IT.");
        }
        for (int e = 1; e <= 2; ++e) {
            const int i = 2 * L - 2 + e;
            const double deg = so.SLPHI(i) * 180.0 / rc.echo.PIVAL;
            // named in the units of TABLE F
            if (!ok(so.SLGAM(i) >= 0.0, T, S, L, "UNIT WEIGHT", CVKIP(rc, CVFT3(rc, so.SLGAM(i))),
                    "MUST NOT BE NEGATIVE") ||
                !ok(so.SLC(i) >= 0.0, T, S, L, "COHESION", CVKIP(rc, CVFT2(rc, so.SLC(i))), "MUST NOT BE NEGATIVE") ||
                !ok(so.SLPHI(i) >= 0.0 && deg < 90.0, T, S, L, "FRICTION ANGLE", deg,
                    "MUST BE 0 OR MORE AND BELOW 90 DEGREES") ||
                !ok(so.SLK(i) >= 0.0, T, S, L, "K", so.SLK(i), "MUST NOT BE NEGATIVE"))
                return false;
        }
        if (!left_out_values(rc, L, ok.status)) return false;
    }
    return true;
}

/// Whether some pile group takes set s of reduction factors along depth.
bool j1_set_used(const RunContext& rc, int s) {
    for (int g = 1; g <= rc.inp.groups(); ++g)
        if (rc.wk.GRFL(g) == s) return true;
    return false;
}

constexpr const char* kNoGroupTakesIt = "NO PILE GROUP TAKES THE SET: IT IS NOT USED, AND THE RUN GOES ON.";

bool depth_factors(RunContext& rc, Check& ok) {
    const InputData& d = rc.inp;
    if (!d.c.depth_factors()) return true;
    const char* neg = "A MULTIPLIER CANNOT BE NEGATIVE";
    for (int s = 1; s <= std::clamp(d.NJ1SET, 0, MXJ1S); ++s) {
        const bool used = j1_set_used(rc, s);
        for (int k = 1; k <= std::clamp(d.J1NPT(s), 0, MXJ1P); ++k) {
            const bool p_sound = d.J1PF(s, k) >= 0.0;
            if (p_sound && d.J1YF(s, k) >= 0.0) continue;
            const char* field = p_sound ? "Y-FACTOR" : "P-FACTOR";
            const double v = p_sound ? d.J1YF(s, k) : d.J1PF(s, k);
            if (used) return ok(false, "TABLE J1", "SET", s, field, v, neg);
            REFWARNV(rc, "TABLE J1", "SET", s, field, v, neg, kNoGroupTakesIt);
            break;  // (one word of the set)
        }
    }
    return true;
}

/// The deflections at which p-y curves are printed or written to the plot
/// data file: the curves give the soil reaction at a deflection's size (the
/// plot data file mirrors them through the origin), so none is negative.
bool deflection_lists(RunContext& rc, Check& ok) {
    const InputData& d = rc.inp;
    const char* why = "A DEFLECTION OF A P-Y CURVE MUST NOT BE NEGATIVE";
    if (d.c.print_py_curves())
        for (int r = 1; r <= std::clamp(d.NPYPRT, 0, MXPYP); ++r)
            for (int k = 1; k <= std::clamp(d.PYPNPT(r), 0, MXPYPD); ++k)
                if (!ok(d.PYPDEF(r, k) >= 0.0, "P-Y CURVES TO PRINT", "CURVE NUMBER", r, "DEFLECTION",
                        d.PYPDEF(r, k), why))
                    return false;
    if (d.c.plot_file() && d.plot_deflections())
        for (int k = 1; k <= std::clamp(d.PLTNPA, 0, MXPLT); ++k)
            if (!ok(d.PLTYA(k) >= 0.0, "PLOT DATA FILE OPTIONS", "DEFLECTION", k, "DEFLECTION", d.PLTYA(k),
                    why))
                return false;
    return true;
}

/// The deflections of the plot data file's p-y curves are taken in
/// ascending order: a node's spring sums the curves of the half increments
/// above and below it, each read at the other's deflections along its
/// rising list.  A list that falls back is sorted, with a warning that
/// says so.
void plot_deflection_order(RunContext& rc) {
    InputData& d = rc.inp;
    if (!d.c.plot_file() || !d.plot_deflections()) return;
    const int n = std::clamp(d.PLTNPA, 0, MXPLT);
    const int k = first_falling(n, [&](int j) { return d.PLTYA(j); });
    if (k == 0) return;
    std::sort(d.PLTYA.data(), d.PLTYA.data() + n);
    warning(rc,
            "PLOT DATA FILE OPTIONS: DEFLECTION " + std::to_string(k) + " IS BELOW DEFLECTION " +
                std::to_string(k - 1) + ";",
            "THE P-Y CURVES OF THE PLOT DATA FILE TAKE THE DEFLECTIONS IN ASCENDING ORDER.");
}

/// Whether an entry of a load case names distributed-load (soil-movement)
/// set s, along Y or, in space, along Z.
bool load_set_used(const InputData& d, bool soil_movement, int s) {
    const auto& ent = soil_movement ? d.SMENT : d.DLENT;
    const auto& sz = soil_movement ? d.SMSETZ : d.DLSETZ;
    for (int lc = 1; lc <= std::clamp(d.NLC, 0, MXLC); ++lc) {
        const int n = std::clamp(soil_movement ? d.NSMENT(lc) : d.NDLENT(lc), 0, MXENT);
        for (int e = 1; e <= n; ++e)
            if (ent(lc, e, kEntSetY) == s || (d.c.IDIM == 3 && sz(lc, e) == s)) return true;
    }
    return false;
}

/// The depths of a set of points along the piles go down from point to
/// point (two points of one depth, a step, stay): every profile is read
/// between its first and last depths, so a set given from the bottom up
/// loaded, moved or reduced nothing, without a word.  A set that no load
/// case (no pile group) uses is named in a warning instead.
bool depth_order(RunContext& rc, Check& ok) {
    const InputData& d = rc.inp;
    const WorkArrays& wk = rc.wk;
    const std::string why = "ABOVE THE POINT BEFORE IT: THE DEPTHS MUST GO DOWN THE PILE";
    auto refuse = [&](bool used, const char* table, const char* entry, int s, int k, double depth, const char* unused) {
        const std::string field = "DEPTH OF POINT " + std::to_string(k);
        if (used) return ok(false, table, entry, s, field, CVFT(rc, depth), why);
        REFWARNV(rc, table, entry, s, field, CVFT(rc, depth), why, unused);
        return true;
    };
    const char* no_case = "NO LOAD CASE NAMES THE SET: IT IS NOT USED, AND THE RUN GOES ON.";
    for (int s = 1; s <= std::clamp(d.NDLSET, 0, MXSET); ++s)
        if (const int k = first_falling(std::min(wk.SETDLN(s), MXSPT), [&](int j) { return wk.SETDL(s, j, 1); }))
            if (!refuse(load_set_used(d, false, s), "TABLE C", "DIST. LOAD SET", s, k, wk.SETDL(s, k, 1), no_case))
                return false;
    for (int s = 1; s <= std::clamp(d.NSMSET, 0, MXSET); ++s)
        if (const int k = first_falling(std::min(wk.SETSMN(s), MXSPT), [&](int j) { return wk.SETSM(s, j, 1); }))
            if (!refuse(load_set_used(d, true, s), "TABLE C", "SOIL MOVE. SET", s, k, wk.SETSM(s, k, 1), no_case))
                return false;
    if (d.c.depth_factors())
        for (int s = 1; s <= std::clamp(d.NJ1SET, 0, MXJ1S); ++s)
            if (const int k = first_falling(std::clamp(d.J1NPT(s), 0, MXJ1P), [&](int j) { return d.J1DEP(s, j); }))
                if (!refuse(j1_set_used(rc, s), "TABLE J1", "SET", s, k, d.J1DEP(s, k), kNoGroupTakesIt))
                    return false;
    if (d.c.movement_profile())
        if (const int k = first_falling(std::clamp(d.NJ2PT, 0, MXJ2P), [&](int j) { return d.J2DEP(j); }))
            return ok(false, "TABLE J2", "ROW", k, "DEPTH", CVFT(rc, d.J2DEP(k)),
                      "ABOVE THE ROW BEFORE IT: THE DEPTHS MUST GO DOWN THE PILE");
    return true;
}

}  // namespace

bool soil_layer_order(RunContext& rc, int& status) {
    const SoilState& so = rc.soil;
    Check ok{rc, status};
    const char* T = "TABLE F";
    const char* S = "SOIL LAYER";
    for (int L = 1; L <= so.SLCNT; ++L) {
        if (!ok(so.SLBOT(L) > so.SLTOP(L), T, S, L, "BOTTOM", CVFT(rc, so.SLBOT(L)),
                "THE BOTTOM OF THE LAYER IS NOT BELOW ITS TOP"))
            return false;
        if (L > 1 && !ok(so.SLTOP(L) >= so.SLBOT(L - 1), T, S, L, "TOP", CVFT(rc, so.SLTOP(L)),
                         "THE LAYER OVERLAPS THE LAYER ABOVE"))
            return false;
    }
    return true;
}

void name_layers_without_nodes(RunContext& rc) {
    const SoilState& so = rc.soil;
    const auto& wk = rc.wk;
    const int nl = std::clamp(so.SLCNT, 0, MXLAY);
    const int ng = std::clamp(rc.inp.NGRP, 0, MXGRP1 - 1);
    for (int g = 1; g <= ng; ++g) {
        if (rc.inp.c.user_py_curves() && wk.GPYC(g) > 0) continue;
        const int t = wk.GPROP(g);
        if (t < 1 || t > MXPTYPW) continue;
        const int n = so.INCCNT(t);
        const double len = so.TYPLEN(t);
        if (n < 1 || n > MXNODE - 1 || !(len > 0.0)) continue;  // refused by the division
        const double head = wk.GXCOR(g), ground = head + wk.GGRND(g);
        const double cosb = rc.inp.c.batter_depth() ? std::cos(wk.GBATR(g)) : 1.0;
        // does the pile divided in k increments put a node in [top, bottom)
        // below its ground line (where the soil curves start)?
        const auto holds = [&](int k, double top, double bottom) {
            const double hv = len / k * cosb;
            for (int m = 1; m <= k + 1; ++m) {
                const double d = NODEDEPTH(rc, head, m, hv);
                if (!(d < top) && d < bottom && !(d - ground < sp(1e-6f))) return true;
            }
            return false;
        };
        const double tip = NODEDEPTH(rc, head, n + 1, len / n * cosb);
        for (int L = 1; L <= nl; ++L) {
            const double top = so.SLTOP(L), bottom = so.SLBOT(L);
            // only a layer that the pile crosses below its ground line
            if (!(bottom > ground) || !(bottom > head) || !(top < tip) || holds(n, top, bottom)) continue;
            int k = n + 1;
            while (k <= MXNODE - 1 && !holds(k, top, bottom)) ++k;
            // it acts through the layers below where it collects its
            // resistance for their equivalent depths, else not at all
            const bool acts = rc.inp.c.equivalent_depth() && sums_without_node(so.SLTYPE(L));
            const std::string where = "SOIL LAYER " + std::to_string(L) + " HOLDS NO NODE OF PILE GROUP " +
                                      std::to_string(g) +
                                      (acts ? ": IT ACTS ON THE PILE ONLY THROUGH THE LAYERS BELOW IT;"
                                            : ": IT DOES NOT ACT ON THE PILE;");
            std::string fix;
            if (k <= MXNODE - 1) {
                char inc[32];
                std::snprintf(inc, sizeof inc, "%.4G", CVFT(rc, len / k));
                std::string unit = rc.inp.c.depth_unit();
                unit.erase(0, unit.find_first_not_of(' '));
                fix = std::to_string(k) + " INCREMENTS OF " + inc + " " + unit +
                      " WOULD PUT A NODE IN IT.";
            } else {
                fix = "NO DIVISION OF THE PILE INTO " + std::to_string(MXNODE - 1) + " INCREMENTS OR FEWER PUTS A NODE IN IT.";
            }
            warning(rc, where, fix);
        }
    }
}

void ECHOVAL(RunContext& rc, int& status) {
    if (status != 0) return;
    Check ok{rc, status};
    if (!groups(rc, ok) || !properties(rc, ok) || !layers(rc, ok) || !depth_factors(rc, ok) ||
        !depth_order(rc, ok))
        return;
    if (deflection_lists(rc, ok)) plot_deflection_order(rc);
}

}  // namespace tolve
