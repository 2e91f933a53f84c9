// The working moment-curvature sets (TABLE J: the user's sets, then the
// computed sets of the nonlinear sections with their elastic-plastic
// forms), the copy of the computed curves' listing, and the two tables
// echoed as given: TABLE J1 (reduction factors along depth) and TABLE J2
// (soil movement data).
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "echo/echo.h"
#include "echo/falling.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"

namespace tolve {

namespace {


/// The elastic-plastic test of a user set: every curve is the origin, the
/// yield point and the plateau (with the negative side, five points, for
/// non-symmetric sections).  A set without curves has no such form.
bool elastic_plastic(const EchoState& e, int k, bool nonsym) {
    if (e.MCNCRV(k) < 1) return false;
    for (int c = 1; c <= e.MCNCRV(k); ++c) {
        auto M = [&](int j) { return e.MCMOM(k, c, j); };
        auto C = [&](int j) { return e.MCCURV(k, c, j); };
        if (!nonsym) {
            if (!(e.MCNPT(k, c) == 3 && M(1) == 0.0 && C(1) == 0.0 && M(2) == M(3))) return false;
        } else {
            if (!(e.MCNPT(k, c) == 5 && M(3) == 0.0 && C(3) == 0.0 && M(1) == M(2) && M(4) == M(5)))
                return false;
        }
    }
    return true;
}

/// Copies computed set a (1 about z, 2 about y) of section s into working
/// set k, with its elastic-plastic form when the section asks for one.
void computed_set(RunContext& rc, int s, int a, int k) {
    const InputData& d = rc.inp;
    EchoState& e = rc.echo;
    const int nc = std::clamp(d.NLANC(s, a), 0, MXMCC);
    e.MCNCRV(k) = nc;
    for (int c = 1; c <= nc; ++c) {
        const int np = std::clamp(d.NLANPT(s, a, c), 0, MXMCP);
        e.MCLOAD(k, c) = d.NLAR1(s, a, c);
        e.MCNPT(k, c) = np;
        for (int j = 1; j <= np; ++j) {
            e.MCMOM(k, c, j) = d.NLAM(s, a, c, j);
            e.MCCURV(k, c, j) = d.NLAK(s, a, c, j);
        }
    }
    e.MCNLSEC(k) = 0;
    if (!d.section_idealised(s) || nc < 1) return;
    e.MCNLSEC(k) = 1;
    const bool nonsym = d.c.nonsymmetric();
    for (int c = 1; c <= nc; ++c) {
        // the idealised curve: points 0 to m, yield index i1, second index i2
        const int m = std::clamp(d.NLBNPT(s, a, c), 0, MXMCP);
        const int i1 = std::clamp(d.NLBI1(s, a, c), 0, m);
        const int i2 = std::clamp(d.NLBI2(s, a, c), 0, m);
        auto put = [&](int j, double mom, double curv) {
            e.NLMOM(k, c, j) = mom;
            e.NLCURV(k, c, j) = curv;
        };
        auto M = [&](int i) { return d.NLBM(s, a, c, i); };
        auto C = [&](int i) { return d.NLBK(s, a, c, i); };
        put(1, M(0), C(0));
        put(2, M(i1), C(i1));
        if (!nonsym) {
            put(3, M(m), C(m));
            e.NLNPT(k, c) = 3;
        } else {
            put(3, 0.0, 0.0);
            put(4, M(i2), C(i2));
            put(5, M(m), C(m));
            e.NLNPT(k, c) = 5;
        }
    }
}

/// Where the fault of a moment-curvature set goes: a refusal (status 38)
/// when a pile takes the set, a warning that names it when none does.
struct SetFault {
    RunContext& rc;
    int& status;
    bool used = true;
    void operator()(std::string_view table, std::string_view entry, long index, std::string_view field, double value,
                    std::string_view why) const {
        if (used)
            REFERRV(rc, table, entry, index, field, value, why, status);
        else
            REFWARNV(rc, table, entry, index, field, value, why,
                     "NO PILE TAKES THE SET: IT IS NOT USED, AND THE RUN GOES ON.");
    }
};

/// Whether a pile of some group takes working moment-curvature set k:
/// a range of its property whose section names the set about z or, in
/// space, about y.
bool mc_set_used(const RunContext& rc, int k) {
    const SoilState& so = rc.soil;
    for (int g = 1; g <= rc.inp.groups(); ++g) {
        const int p = rc.wk.GPROP(g);
        if (p < 1 || p > MXPTYPW) continue;
        for (int j = 1; j <= std::clamp(so.SEGCNT(p), 0, MXRANGE); ++j)
            if (so.EIXZ(p, j) == k || (rc.inp.c.IDIM == 3 && so.EIXY(p, j) == k)) return true;
    }
    return false;
}

/// Status 38 for a point of a moment-curvature curve whose secant rigidity
/// M/PHI the analysis cannot use: a moment at zero curvature (a curve that
/// does not start at the origin: the rigidity grows without bound towards
/// it), or a moment of 0, or of the other sign, at a curvature (a rigidity of
/// 0 or below: a moment that falls to 0 after its peak, or below it).  The
/// points are those the analysis reads: the whole curve, or the limit points
/// of an elastic-plastic form (one at zero curvature gives no rigidity and is
/// passed over).
bool check_rigidity(const SetFault& fault, std::string_view table, std::string_view entry, int index,
                    std::string_view field, int c, int j, double M, double C) {
    RunContext& rc = fault.rc;
    if (C == 0.0 ? M == 0.0 : M / C > 0.0) return true;
    char why[120];
    if (C == 0.0)
        std::snprintf(why, sizeof why, "AT ZERO CURVATURE (POINT %d OF CURVE %d): A CURVE STARTS AT THE ORIGIN", j,
                      c);
    else
        std::snprintf(why, sizeof why, "AT CURVATURE %.5G (POINT %d OF CURVE %d): M/CURVATURE MUST BE ABOVE 0", C,
                      j, c);
    fault(table, entry, index, field, CVKIP(rc, M), why);
    return false;
}

/// The axial loads of working set k's curves, then the points that the
/// secant rigidity reads, through check_rigidity.  A pile takes the curves
/// whose loads bracket its axial force, searched in the order given: the
/// loads ascend, curve by curve (a family out of order gave a pile the
/// curve of another load).  The limit points of an elastic-plastic form
/// (points 2 and 4) must lie off zero curvature as well: the rigidity of
/// every bent node would be M/PHI of the point's moment, 0 at the origin (a
/// hinge at every node), of the other sign for a moment of the other side,
/// or without bound towards a straight pile.
bool check_set(const SetFault& fault, int k, std::string_view table, std::string_view entry, int index,
               std::string_view load_field, std::string_view field) {
    RunContext& rc = fault.rc;
    const EchoState& e = rc.echo;
    if (const int c = first_falling(e.MCNCRV(k), [&](int i) { return e.MCLOAD(k, i); })) {
        fault(table, entry, index, load_field, CVKIP(rc, e.MCLOAD(k, c)),
              "BELOW THAT OF THE CURVE BEFORE IT (CURVE " + std::to_string(c) + "): THE AXIAL LOADS MUST ASCEND");
        return false;
    }
    for (int c = 1; c <= e.MCNCRV(k); ++c) {
        if (e.MCNLSEC(k) == 1) {
            for (int j : {2, 4}) {
                if (j > e.NLNPT(k, c)) continue;
                const double M = e.NLMOM(k, c, j), C = e.NLCURV(k, c, j);
                if (C == 0.0) {
                    char why[96];
                    std::snprintf(why, sizeof why,
                                  "AT ZERO CURVATURE (POINT %d OF CURVE %d): A YIELD POINT LIES OFF ZERO CURVATURE", j, c);
                    fault(table, entry, index, field, CVKIP(rc, M), why);
                    return false;
                }
                // the form of a non-symmetric section (five points) bends
                // the negative side through its yield point 2 and the
                // positive side through point 4: a yield point on the other
                // side's curvature gives a rigidity of the wrong sign there
                if (e.NLNPT(k, c) == 5 && (j == 2 ? C > 0.0 : C < 0.0)) {
                    char why[160];
                    std::snprintf(why, sizeof why,
                                  "AT CURVATURE %.5G (POINT %d OF CURVE %d): THE %s SIDE'S YIELD POINT MUST LIE AT A %s "
                                  "CURVATURE",
                                  C, j, c, j == 2 ? "NEGATIVE" : "POSITIVE", j == 2 ? "NEGATIVE" : "POSITIVE");
                    fault(table, entry, index, field, CVKIP(rc, M), why);
                    return false;
                }
                if (!check_rigidity(fault, table, entry, index, field, c, j, M, C)) return false;
            }
            continue;
        }
        // the rigidity at a curvature is read at the first point at or
        // beyond it: a curve whose curvatures turn back was read as
        // another curve, and the analyses on it were reported completed
        if (const int j = first_falling(e.MCNPT(k, c), [&](int i) { return e.MCCURV(k, c, i); })) {
            fault(table, entry, index, "CURVATURE" + std::string(field.substr(std::min<std::size_t>(field.size(), 6))),
                  e.MCCURV(k, c, j),
                  "BELOW THAT OF THE POINT BEFORE IT (POINT " + std::to_string(j) + " OF CURVE " + std::to_string(c) +
                      "): THE CURVATURES MUST ASCEND");
            return false;
        }
        for (int j = 1; j <= e.MCNPT(k, c); ++j)
            if (!check_rigidity(fault, table, entry, index, field, c, j, e.MCMOM(k, c, j), e.MCCURV(k, c, j)))
                return false;
    }
    return true;
}

/// Status 38 for the computed curves of a nonlinear section that the
/// analysis would read but the input does not give: a section without its
/// entry of computed curves, or an idealised form with fewer curves than
/// the section's curves or a yield index outside its points or on a point
/// at zero curvature.  Index 0 names the curve's slot 0, which holds the
/// negative moment of a non-symmetric section (0 otherwise) but no
/// curvature: the input gives none, so it is refused as well.
bool check_computed(RunContext& rc, int s, int& status) {
    const InputData& d = rc.inp;
    const int naxes = d.c.IDIM == 3 ? 2 : 1;
    const char* table = "NONLINEAR SECTION CURVES";
    if (s > d.NNLA) {
        REFERR(rc, table, "CROSS SECTION", s, "ENTRIES", d.NNLA, "NO COMPUTED MOMENT CURVATURE CURVES",
               status);
        return false;
    }
    if (!d.section_idealised(s)) return true;
    for (int a = 1; a <= naxes; ++a) {
        const int nc = std::clamp(d.NLANC(s, a), 0, MXMCC);
        const int ni = s <= d.NNLB ? d.NLBNC(s, a) : 0;
        if (ni < nc) {
            REFERR(rc, table, "CROSS SECTION", s, "IDEALISED CURVES", ni,
                   "FEWER THAN THE SECTION'S CURVES (" + std::to_string(nc) + ")", status);
            return false;
        }
        for (int c = 1; c <= nc; ++c) {
            const int m = d.NLBNPT(s, a, c);
            const int idx[2] = {d.NLBI1(s, a, c), d.NLBI2(s, a, c)};
            for (int i = 0; i < (d.c.nonsymmetric() ? 2 : 1); ++i) {
                if (idx[i] < 0 || idx[i] > m) {
                    REFERR(rc, table, "CROSS SECTION", s, "YIELD INDEX", idx[i],
                           "OUTSIDE THE POINTS OF IDEALISED CURVE " + std::to_string(c), status);
                    return false;
                }
                if (idx[i] <= MXMCP && d.NLBK(s, a, c, idx[i]) == 0.0) {
                    REFERR(rc, table, "CROSS SECTION", s, "YIELD INDEX", idx[i],
                           "NAMES A POINT AT ZERO CURVATURE OF IDEALISED CURVE " + std::to_string(c), status);
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

void ECHOMC(RunContext& rc, int& status) {
    static const io::Format FJ("(///5X,'* TABLE J *   MOMENT CURVATURE SETS    ')");
    static const io::Format FU("(//5X,'  USER DEFINED MOMENT CURVATURE')");
    static const io::Format FN("(/7X,'NUM OF SETS :',I3)");
    static const io::Format FS("(//7X,'CURVE SET',I3,10X,'NUM OF CURVES',I3/)");
    static const io::Format FC("(/8X,'CURVE',I3,6X,'        AXIAL LOAD ',3X,D10.3,A4/)");
    static const io::Format FT(
        "(12X,'POINT',14X,'MOMENT',13X,'CURVATURE'/12X,'     ',13X,A4,'-',A2,13X,'RADIAN/',A2)");
    static const io::Format FG("(//5X,'  INTERNALLY GENERATED MOMENT CURVATURE'/)");
    static const io::Format FJ1("(///5X,'* TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ')");
    static const io::Format FJ1S("(/8X,'  SET',I3,10X,'NUM OF POINTS',I3/)");
    static const io::Format FJ1T("(12X,'     DEPTH,',A2,10X,'P-FACTOR   ',10X,'Y-FACTOR   ')");
    static const io::Format FJ2("(///5X,'* TABLE J2 *  SOIL MOVEMENT DATA       ')");
    static const io::Format FJ2T2("(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR'/12X,'     ',9X,2X,A2,18X,A2)");
    static const io::Format FJ2T3(
        "(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR',13X,'MOVE Z-DIR'/12X,'     ',9X,2X,A2,18X,A2,18X,A2)");

    const InputData& d = rc.inp;
    EchoState& e = rc.echo;
    io::Unit& u = rc.units[kEcho];
    const bool nonsym = d.c.nonsymmetric();

    // 1 to 3. the user sets, only when the rigidity follows moment-curvature data
    e.MCSETW = std::clamp(d.NMCSET, 0, MXMCS);
    if (d.c.nonlinear_ei()) {
        u.write(FJ, {});
        for (int k = 1; k <= e.MCSETW; ++k) {
            const int nc = std::clamp(d.MCNCRV(k), 0, MXMCC);
            e.MCNCRV(k) = nc;
            for (int c = 1; c <= nc; ++c) {
                e.MCLOAD(k, c) = d.MCAXL(k, c);
                e.MCNPT(k, c) = std::clamp(d.MCNPT(k, c), 0, MXMCP);
                for (int j = 1; j <= e.MCNPT(k, c); ++j) {
                    e.MCMOM(k, c, j) = d.MCM(k, c, j);
                    e.MCCURV(k, c, j) = d.MCK(k, c, j);
                }
            }
        }
        for (int k = 1; k <= e.MCSETW; ++k) {
            e.MCNLSEC(k) = elastic_plastic(e, k, nonsym) ? 1 : 0;
            if (e.MCNLSEC(k) == 0) continue;
            for (int c = 1; c <= e.MCNCRV(k); ++c) {
                e.NLNPT(k, c) = e.MCNPT(k, c);
                for (int j = 1; j <= e.MCNPT(k, c); ++j) {
                    e.NLMOM(k, c, j) = e.MCMOM(k, c, j);
                    e.NLCURV(k, c, j) = e.MCCURV(k, c, j);
                }
            }
        }
        if (e.MCSETW >= 1) {
            u.write(FU, {});
            u.write(FN, {e.MCSETW});
            for (int k = 1; k <= e.MCSETW; ++k) {
                u.write(FS, {k, e.MCNCRV(k)});
                for (int c = 1; c <= e.MCNCRV(k); ++c) {
                    u.write(FC, {c, CVKIP(rc, e.MCLOAD(k, c)), d.ULRFOR4});
                    u.write(FT, {d.ULRFOR4, d.ULLEN, d.ULLEN});
                    for (int j = 1; j <= e.MCNPT(k, c); ++j) {
                        WRBLANK(u, 10);
                        WRINT(u, 5, j);
                        WRBLANK(u, 11);
                        WRREAL(u, 12, 5, CVKIP(rc, e.MCMOM(k, c, j)));
                        WRBLANK(u, 9);
                        WRREAL(u, 12, 5, e.MCCURV(k, c, j));
                        WREOL(u);
                    }
                }
            }
        }
        // a set that no pile takes is named in a warning, not refused
        for (int k = 1; k <= e.MCSETW; ++k) {
            const SetFault fault{rc, status, mc_set_used(rc, k)};
            if (!check_set(fault, k, "TABLE J", "MOMENT CURVATURE SET", k, "AXIAL LOAD", "MOMENT") && fault.used)
                return;
        }
    }

    // 4. the computed sets, numbered as the section table numbered them
    const int nsect = std::clamp(d.NSECT, 0, MXSECT);
    int counter = e.MCSETW;
    if (nsect >= 1 && d.NNLA >= 1) {
        const int ne = std::clamp(d.NNLA, 0, MXNLE);
        for (int s = 1; s <= ne; ++s) {
            if (!d.section_nonlinear(s) || d.section_user_ei(s)) continue;
            if (d.c.nonlinear_ei() && !check_computed(rc, s, status)) return;
            computed_set(rc, s, 1, ++counter);
            const SetFault z{rc, status, mc_set_used(rc, counter)};
            if (d.c.nonlinear_ei() &&
                !check_set(z, counter, "NONLINEAR SECTION CURVES", "CROSS SECTION", s, "AXIAL LOAD, CURVES ABOUT Z",
                           "MOMENT ABOUT Z") &&
                z.used)
                return;
            if (d.c.IDIM == 3) {
                computed_set(rc, s, 2, ++counter);
                const SetFault y{rc, status, mc_set_used(rc, counter)};
                if (d.c.nonlinear_ei() &&
                    !check_set(y, counter, "NONLINEAR SECTION CURVES", "CROSS SECTION", s,
                               "AXIAL LOAD, CURVES ABOUT Y", "MOMENT ABOUT Y") &&
                    y.used)
                    return;
            }
        }
    }
    // a nonlinear section without its entry of computed curves
    if (d.c.nonlinear_ei())
        for (int s = std::max(d.NNLA, 0) + 1; s <= nsect; ++s)
            if (d.section_nonlinear(s) && !d.section_user_ei(s) && !check_computed(rc, s, status)) return;

    // 5. the listing of the computed curves
    if (counter > e.MCSETW) {
        u.write(FG, {});
        io::Unit& t = rc.units[kMcText];
        std::string line;
        while (t.read_text(line, 256) == 0) {
            WRTRIM(u, line);
            WREOL(u);
        }
    }

    // 6. TABLE J1
    if (d.c.depth_factors()) {
        u.write(FJ1, {});
        const int ns = std::clamp(d.NJ1SET, 0, MXJ1S);
        if (ns >= 1) {
            u.write(FN, {d.NJ1SET});
            for (int s = 1; s <= ns; ++s) {
                const int np = std::clamp(d.J1NPT(s), 0, MXJ1P);
                u.write(FJ1S, {s, d.J1NPT(s)});
                u.write(FJ1T, {d.ULBIGLEN});
                for (int k = 1; k <= np; ++k) {
                    WRBLANK(u, 11);
                    WRREAL(u, 12, 5, CVFT(rc, d.J1DEP(s, k)));
                    WRBLANK(u, 9);
                    WRREAL(u, 12, 5, d.J1PF(s, k));
                    WRBLANK(u, 9);
                    WRREAL(u, 12, 5, d.J1YF(s, k));
                    WREOL(u);
                }
            }
        }
    }

    // 7. TABLE J2
    if (d.c.movement_profile()) {
        u.write(FJ2, {});
        const bool three_d = d.c.IDIM == 3;
        if (three_d)
            u.write(FJ2T3, {d.ULBIGLEN, d.ULLEN, d.ULLEN});
        else
            u.write(FJ2T2, {d.ULBIGLEN, d.ULLEN});
        const int np = std::clamp(d.NJ2PT, 0, MXJ2P);
        for (int k = 1; k <= np; ++k) {
            WRBLANK(u, 10);
            WRINT(u, 5, k);
            WRBLANK(u, 11);
            WRREAL(u, 12, 5, CVFT(rc, d.J2DEP(k)));
            WRBLANK(u, 9);
            WRREAL(u, 12, 5, d.J2MY(k));
            if (three_d) {
                WRBLANK(u, 9);
                WRREAL(u, 12, 5, d.J2MZ(k));
            }
            WREOL(u);
        }
    }
}

}  // namespace tolve
