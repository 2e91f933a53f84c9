// The requests of printed p-y curves and the input p-y curves: TABLE G and
// the working p-y curve table that the user-curve criteria read.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/numeric.h"
#include "echo/echo.h"
#include "echo/falling.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"

namespace tolve {

namespace {

/// The point at (0, 0) of curve c of set s (np points as given) when the
/// curve is given over both branches, every point before it of a negative
/// deflection: the curve is read from there on.  1 for any other curve.
int both_branches(const InputData& d, int s, int c, int np) {
    if (np < 1 || !(d.PYUY(s, c, 1) < 0.0)) return 1;
    for (int k = 2; k <= np; ++k) {
        if (d.PYUY(s, c, k) < 0.0) continue;
        return d.PYUY(s, c, k) == 0.0 && d.PYUP(s, c, k) == 0.0 ? k : 1;
    }
    return 1;
}

}  // namespace

void ECHOPY(RunContext& rc, int& status) {
    static const io::Format FR("(//5X,'* DATA TO PRINT GENERATED P-Y CURVES *')");
    static const io::Format FRN("(/5X,' NUMBER OF CURVES TO PRINT : ',I5)");
    static const io::Format FRT("(/5X,'  CURVE NUMBER  ','   PILE GROUP   ','      DEPTH (',A2,')   ')");
    static const io::Format FG("(///5X,'* TABLE G *   INPUT P-Y CURVES')");
    static const io::Format FGN("(/7X,'NUM OF SETS :',I3)");
    static const io::Format FGS("(//7X,'SET',I3,10X,'NUM OF CURVES',I3/)");
    static const io::Format FGC("(/8X,'CURVE',\\)");
    static const io::Format FGL("(A3)");
    static const io::Format FGT("(12X,'POINT',13X,'P',A4,17X,'Y',A3)");
    static const io::Format FGB("(12X,'GIVEN OVER BOTH BRANCHES: READ FROM POINT',I3,' AT (0, 0) ON, THE REACTION',"
                                "/12X,'TAKING THE SIGN OF THE DEFLECTION (',A,' NOT USED)')");

    const InputData& d = rc.inp;
    const WorkArrays& wk = rc.wk;
    SoilState& so = rc.soil;
    io::Unit& u = rc.units[kEcho];
    const int ngrp = d.NGRP;

    // 1. requests of printed p-y curves
    if (d.c.print_py_curves()) {
        u.write(FR, {});
        const int n = std::clamp(d.NPYPRT, 0, MXPYP);
        if (n >= 1) {
            u.write(FRN, {d.NPYPRT});
            u.write(FRT, {d.ULBIGLEN});
            for (int r = 1; r <= n; ++r) {
                WRBLANK(u, 5);
                WRINT(u, 8, r);
                WRBLANK(u, 8);
                WRINT(u, 8, d.PYPGRP(r));
                WRBLANK(u, 10);
                WRREAL(u, 14, 5, CVFT(rc, d.PYPDEP(r)));
                WREOL(u);
            }
        }
        for (int r = 1; r <= n; ++r)
            if (d.PYPGRP(r) < 1 || d.PYPGRP(r) > ngrp) {
                REFERR(rc, "P-Y CURVES TO PRINT", "CURVE NUMBER", r, "PILE GROUP", d.PYPGRP(r),
                       "NO SUCH PILE GROUP", status);
                return;
            }
        // A depth where the pile meets no soil gives no curve: said now,
        // not only after the analysis.
        for (int r = 1; r <= n; ++r) {
            const int g = d.PYPGRP(r);
            const double x = d.PYPDEP(r), head = wk.GHEAD(g);
            const double ground = head + wk.GGRND(g), tip = head + so.TYPLEN(wk.GPROP(g));
            const char* where = nullptr;
            double at = 0.0;
            if (x - ground <= sp(1e-6f))
                where = "AT OR ABOVE THE GROUND", at = ground;
            else if (tip < x)
                where = "BELOW THE TIP", at = tip;
            if (!where) continue;
            static const io::Format W(
                "(/29X,'**** WARNING ****'/5X,'P-Y CURVE',I4,' TO PRINT: DEPTH',1P,G12.4,1X,A2,' IS ',A,"
                "' OF PILE GROUP',I6/5X,'(',G12.4,1X,A2,'): NO CURVE WILL BE GENERATED THERE.')");
            for (int k : {kEcho, kLog})
                rc.units[k].write(W, {r, CVFT(rc, x), d.ULBIGLEN, std::string(where), g, CVFT(rc, at),
                                      d.ULBIGLEN});
        }
    }

    // 2. input p-y curves: the working table and TABLE G
    if (d.c.user_py_curves()) {
        const int ns = std::clamp(d.NPYSET, 0, MXPYS);
        so.PYSETW = ns;
        for (int s = 1; s <= ns; ++s) {
            const int nc = std::clamp(d.PYNCRV(s), 0, MXPYC);
            so.PYNCW(s) = nc;
            for (int c = 1; c <= nc; ++c) {
                const int np = std::clamp(d.PYNPT(s, c), 0, MXPYPT);
                // a curve given over both branches, through (0, 0), is
                // read from its point at 0 on: the reaction takes its sign
                // from the deflection's
                const int k0 = both_branches(d, s, c, np);
                so.PYNPW(s, c) = np - (k0 - 1);
                so.PYYW(s, c, 0) = d.PYUP(s, c, 0);
                for (int k = k0; k <= np; ++k) {
                    so.PYPW(s, c, k - k0 + 1) = d.PYUP(s, c, k);
                    so.PYYW(s, c, k - k0 + 1) = d.PYUY(s, c, k);
                }
            }
        }
        if (ns >= 1) {
            u.write(FG, {});
            u.write(FGN, {so.PYSETW});
            for (int s = 1; s <= ns; ++s) {
                u.write(FGS, {s, so.PYNCW(s)});
                for (int c = 1; c <= so.PYNCW(s); ++c) {
                    u.write(FGC, {});
                    WRINT(u, 8, c);
                    WRBLANK(u, 6);
                    u.put("DISTANCE FROM ORIGIN (X-COORD.)");
                    WRBLANK(u, 3);
                    WRREAL(u, 10, 5, CVFT(rc, so.PYYW(s, c, 0)));
                    u.write(FGL, {d.ULBIGLEN3});
                    WREOL(u);
                    u.write(FGT, {d.ULFOR4, d.ULLEN3});
                    // the points as given
                    const int np = std::clamp(d.PYNPT(s, c), 0, MXPYPT);
                    for (int k = 1; k <= np; ++k) {
                        WRBLANK(u, 10);
                        WRINT(u, 5, k);
                        WRBLANK(u, 11);
                        WRREAL(u, 12, 5, d.PYUP(s, c, k));
                        WRBLANK(u, 9);
                        WRREAL(u, 12, 5, d.PYUY(s, c, k));
                        WREOL(u);
                    }
                    if (const int k0 = both_branches(d, s, c, np); k0 > 1)
                        u.write(FGB, {k0, k0 - 1 == 1 ? std::string("POINT 1 IS") : "POINTS 1 TO " + std::to_string(k0 - 1) + " ARE"});
                }
            }
        }
    }

    // The groups' p-y curve sets and sets of reduction factors along depth.
    // A layer of user p-y curves takes every group's set |GPYC|.
    bool user_layer = false;
    for (int L = 1; L <= std::clamp(d.NLAYER, 0, MXSOIL); ++L) user_layer = user_layer || d.LTYPE(L) == 5;
    // Without the input p-y curves (control item 5 = 0) there is no set to
    // name, and without the reduction factors along depth (item 21 = 0) no
    // set of them: a group that names one is refused, not shown and ignored.
    const int nsets = d.c.user_py_curves() ? so.PYSETW : 0;
    const int nrfl = d.c.depth_factors() ? std::clamp(d.NJ1SET, 0, MXJ1S) : 0;
    for (int g = 1; g <= ngrp; ++g) {
        const int s = std::abs(wk.GPYC(g));
        if (s > nsets || (user_layer && s < 1)) {
            REFERR(rc, "TABLE D", "PILE GROUP", g, "P-Y CURVE", wk.GPYC(g),
                   user_layer ? "NO SET OF INPUT P-Y CURVES FOR THE USER-CURVE SOIL LAYER"
                              : "NO SUCH SET OF INPUT P-Y CURVES",
                   status);
            return;
        }
        if (s >= 1 && s <= nsets) {
            // a node takes the two curves that bracket its depth, searched
            // down the set: curves given from the bottom up bracketed no
            // node as given, and the analyses were reported completed
            if (const int c = first_falling(so.PYNCW(s), [&](int i) { return so.PYYW(s, i, 0); })) {
                REFERRV(rc, "TABLE G", "P-Y CURVE SET", s, "X-COORD.", CVFT(rc, so.PYYW(s, c, 0)),
                        "ABOVE THAT OF THE CURVE BEFORE IT (CURVE " + std::to_string(c) +
                            "): THE CURVES MUST GO DOWN THE PILE",
                        status);
                return;
            }
            for (int c = 1; c <= so.PYNCW(s); ++c) {
                // a curve runs from a deflection of 0: a point below it gave
                // the curve a reaction at no deflection, and every node at
                // rest a modulus without bound
                // (one given over both branches through (0, 0) is read from
                // its point at 0 on, and stands here from there)
                if (so.PYNPW(s, c) >= 1 && so.PYYW(s, c, 1) < 0.0) {
                    REFERRV(rc, "TABLE G", "P-Y CURVE SET", s, "Y", so.PYYW(s, c, 1),
                            "A DEFLECTION OF A P-Y CURVE MUST NOT BE NEGATIVE (CURVE " + std::to_string(c) +
                                ", POINT 1) UNLESS THE CURVE PASSES THROUGH (0, 0) FROM THE NEGATIVE "
                                "DEFLECTIONS, WHEN IT IS READ FROM THERE ON",
                            status);
                    return;
                }
                // a p-y curve gives one resistance for each deflection: its
                // deflections ascend (a curve that turns back was searched
                // as if it did not, and analyses on it were reported
                // completed)
                if (const int k = first_falling(so.PYNPW(s, c), [&](int i) { return so.PYYW(s, c, i); })) {
                    REFERRV(rc, "TABLE G", "P-Y CURVE SET", s, "Y", so.PYYW(s, c, k),
                            "BELOW THAT OF THE POINT BEFORE IT (CURVE " + std::to_string(c) + ", POINT " +
                                std::to_string(k) + "): THE DEFLECTIONS MUST ASCEND",
                            status);
                    return;
                }
            }
        }
        if (wk.GRFL(g) > nrfl) {
            REFERR(rc, "TABLE D", "PILE GROUP", g, "R-F-L SET", wk.GRFL(g),
                   "NO SUCH SET OF REDUCTION FACTORS ALONG DEPTH", status);
            return;
        }
    }
}

}  // namespace tolve
