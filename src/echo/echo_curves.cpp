// TABLE H and TABLE I: the pile-head axial and torque-rotation curves.
// User curves are copied into their working tables; the generated curves
// are built from the soil profile by the curve generators, their tension
// (first) branch reversed and negated before the origin and the compression
// branch after it; every group's curve reference is rewritten, a negative
// value naming a generated curve.
#include <algorithm>
#include <string>

#include "axial/axial.h"
#include "echo/echo.h"
#include "frame/files.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"

namespace tolve {

namespace {


/// The echo rows of one curve: movement unconverted, force in report units.
void rows(RunContext& rc, io::Unit& u, const double* mov, const double* force, int n) {
    for (int k = 0; k < n; ++k) {
        WRBLANK(u, 10);
        WRREAL(u, 12, 5, mov[k]);
        WRBLANK(u, 9);
        WRREAL(u, 12, 5, CVKIP(rc, force[k]));
        WREOL(u);
    }
}

/// The plot-output records of one generated curve: its number (twice), its
/// point count, then per point the force and the movement as stored.
void plot_rows(io::Unit& p, int i, const double* mov, const double* force, int n) {
    static const io::Format F("(5X,3I5)");
    p.write(F, {i, i, n});
    for (int k = 1; k <= n; ++k) {
        WRBLANK(p, 10);
        WRINT(p, 5, k);
        WRBLANK(p, 11);
        WRREAL(p, 15, 8, force[k - 1]);
        WRBLANK(p, 9);
        WRREAL(p, 15, 8, mov[k - 1]);
        WREOL(p);
    }
}

/// The user curves of one kind into their working table: count, points,
/// movements x and forces y, at most MXUC curves of MXUCPT points.
template <class N, class V, class P, class W>
void copy_user_curves(int n, const N& npt, const V& xin, const V& yin, int& count, P& pts, W& x, W& y) {
    count = std::clamp(n, 0, MXUC);
    for (int c = 1; c <= count; ++c) {
        pts(c) = std::clamp(npt(c), 0, MXUCPT);
        for (int k = 1; k <= pts(c); ++k) {
            x(c, k) = xin(c, k);
            y(c, k) = yin(c, k);
        }
    }
}

/// A table of curves on the echo: its heading and count, then each curve's
/// number, points, column heads and rows; with a plot unit, each curve's
/// records of the plot output too.
template <class P, class W, class Heads>
void list_curves(RunContext& rc, const io::Format& head, int count, const P& pts, const W& x, const W& y,
                 Heads&& column_heads, io::Unit* plot) {
    static const io::Format FN("(/7X,'NUM OF CURVES',I3)");
    static const io::Format FC("(/8X,'CURVE',I3,10X,'NUM OF POINTS',I3/)");
    io::Unit& u = rc.units[kEcho];
    u.write(head, {});
    u.write(FN, {count});
    for (int c = 1; c <= count; ++c) {
        u.write(FC, {c, pts(c)});
        column_heads(u);
        rows(rc, u, &x(c, 1), &y(c, 1), pts(c));
        if (plot) plot_rows(*plot, c, &x(c, 1), &y(c, 1), pts(c));
    }
}

/// The plot output's heading of the generated curves of one kind.
void plot_heading(RunContext& rc, const io::Format& head, int count) {
    static const io::Format FPN("(5X,I5)");
    io::Unit& plot = rc.units[kPlotOut];
    plot.write(head, {});
    plot.write(FPN, {count});
}

/// Status 38 for a group whose curve reference names nothing: a user curve
/// beyond the user curves (or one without points), or, for a generated
/// curve, a number outside the curves generated; and for a user curve whose
/// movements do not ascend.
bool check_refs(RunContext& rc, bool torsion, int& status) {
    const WorkArrays& wk = rc.wk;
    const EchoState& e = rc.echo;
    const char* field = torsion ? "T-R CURVE" : "L-S CURVE";
    for (int g = 1; g <= rc.inp.NGRP; ++g) {
        const int c = torsion ? wk.GTRC(g) : wk.GLSC(g);
        if (c > 0) {
            const int n = torsion ? e.UTRCNT : e.UAXCNT;
            const int np = c <= n ? (torsion ? e.UTRPTS(c) : e.UAXPTS(c)) : 0;
            if (c > n || np < 1) {
                REFERR(rc, "TABLE D", "PILE GROUP", g, field, c,
                       c > n ? "NO SUCH USER CURVE" : "THE USER CURVE HAS NO POINTS", status);
                return false;
            }
            // a head curve gives one force for each movement: its movements
            // ascend (a curve that turns back makes the force jump, and the
            // cap iterations cycle on the jump)
            for (int k = 2; k <= np; ++k) {
                const double x0 = torsion ? e.UTRROT(c, k - 1) : e.UAXDSP(c, k - 1);
                const double x1 = torsion ? e.UTRROT(c, k) : e.UAXDSP(c, k);
                if (!(x1 >= x0)) {
                    REFERRV(rc, torsion ? "TABLE I" : "TABLE H", "USER CURVE", c,
                            torsion ? "ROTATION" : "DISPLACEMENT", x1,
                            "BELOW THAT OF THE POINT BEFORE IT (POINT " + std::to_string(k) +
                                "): THE MOVEMENTS MUST ASCEND",
                            status);
                    return false;
                }
            }
        } else {
            const int n = torsion ? e.TRGCNT : e.LSGCNT;
            const int i = -c;
            if (i < 1 || i > n) {
                const long shown = c == 0 ? (torsion ? wk.GTRG(g) : wk.GLSG(g)) : i;
                REFERR(rc, "TABLE D", "PILE GROUP", g, field, shown,
                       rc.inp.NLAYER < 1 ? "NO SOIL LAYERS TO GENERATE THE CURVE FROM"
                                         : "NO SUCH GENERATED CURVE",
                       status);
                return false;
            }
        }
    }
    return true;
}

/// Status 38 for a group whose input curve number is negative: it names
/// neither a user curve nor (with 0) its generated curve.
bool check_input(RunContext& rc, bool torsion, int& status) {
    for (int g = 1; g <= rc.inp.NGRP; ++g) {
        const int c = torsion ? rc.wk.GTRC(g) : rc.wk.GLSC(g);
        if (c < 0) {
            REFERR(rc, "TABLE D", "PILE GROUP", g, torsion ? "T-R CURVE" : "L-S CURVE", c,
                   "NO SUCH USER CURVE", status);
            return false;
        }
    }
    return true;
}

/// Status 38 for an entry of a generated-curve list naming no group.
bool check_list(RunContext& rc, const IArr1& list, int n, const char* what, int& status) {
    for (int i = 1; i <= n; ++i)
        if (list(i) < 1 || list(i) > rc.inp.NGRP) {
            REFERR(rc, what, "CURVE", i, "PILE GROUP", list(i), "NO SUCH PILE GROUP", status);
            return false;
        }
    return true;
}

/// A table's list of generated curves: the first `given` entries of list
/// (at most MXGRP1) copied into work and their count into count, each
/// checked to name a pile group (false with status 38 where one does not),
/// then each group without a user curve (curve 0) given -r, r its
/// generated curve.  A group whose generated curve number is 0 or below
/// keeps 0, which the check of the references refuses with the number as
/// given: negated, it would name a user curve.
bool generated_list(RunContext& rc, int given, const IArr1& list, IArr1& work, int& count,
                    IArr1& curve, const IArr1& generated, const char* what, int& status) {
    const int n = std::clamp(given, 0, MXGRP1);
    for (int i = 1; i <= n; ++i) work(i) = list(i);
    count = n;
    if (!check_list(rc, work, n, what, status)) return false;
    for (int g = 1; g <= rc.inp.NGRP; ++g)
        if (curve(g) == 0 && generated(g) > 0) curve(g) = -generated(g);
    return true;
}

/// TABLE H: the user axial curves, then the generated ones (with the
/// curve data file and the plot output), and the groups' references
/// checked.  False with a status when a curve cannot be had.
bool axial_curves(RunContext& rc, int& status) {
    static const io::Format FH("(///5X,'* TABLE H *   AXIAL LOAD VS DISPLACEMENT ')");
    static const io::Format FU("(/5X,'USER DEFINED',' AXIAL LOAD-DISPLACEMENT CURVES')");
    static const io::Format FAT("(7X,'DISPLACEMENT,',A3,7X,'AXIAL LOAD,',A3)");
    static const io::Format FG("(/5X,'AXIAL LOAD-DISPLACEMENT CURVES',' GENERATED INTERNALLY ')");
    static const io::Format FPA("(5X,'* AXIAL LOAD-DISPLACEMENT CURVES *')");

    const InputData& d = rc.inp;
    WorkArrays& wk = rc.wk;
    EchoState& e = rc.echo;
    const int ngrp = d.NGRP;
    auto heads = [&](io::Unit& u) { u.write(FAT, {d.ULLEN3, d.ULRFOR}); };
    rc.units[kEcho].write(FH, {});
    // 1. user axial curves: displacement and load
    if (d.c.KAXUSR == 1) {
        copy_user_curves(d.NAXCRV, d.UAXNPT, d.UAXD, d.UAXP, e.UAXCNT, e.UAXPTS, e.UAXDSP, e.UAXLD);
        if (e.UAXCNT >= 1) list_curves(rc, FU, e.UAXCNT, e.UAXPTS, e.UAXDSP, e.UAXLD, heads, nullptr);
    }

    // 2. generated axial curves, when the soil profile exists and some
    // group has no user curve
    if (!check_input(rc, false, status)) return false;
    bool any = false;
    for (int g = 1; g <= ngrp && !any; ++g) any = wk.GLSC(g) == 0;
    if (d.NLAYER >= 1 && any) {
        if (!generated_list(rc, d.NLSGRP, wk.LSGRP, wk.LSGRPW, e.LSGCNT, wk.GLSC, wk.GLSG,
                            "GENERATED LOAD-SETTLEMENT CURVES", status))
            return false;
        const int n = e.LSGCNT;
        e.LSNPT = 19;
        if (rc.units.open(kCurveData, rc.files(kRecCurveData)) != 0) {
            static const io::Format F("(5X,'**** FATAL ERROR ****',/,5X,'CANNOT OPEN THE FILE OF RECORD',"
                                      "I3,' OF THE FILE-NAME LIST:',/,5X,A)");
            rc.units[kLog].write(F, {kRecCurveData, rc.files(kRecCurveData)});
            status = kStatusRunFile;
            return false;
        }
        for (int i = 1; i <= n; ++i) {
            AXCURVE(rc, i, status, &rc.units[kCurveData]);
            if (status != 0) {
                rc.units.close(kCurveData);
                return false;
            }
        }
        rc.units.close(kCurveData);
        plot_heading(rc, FPA, e.LSGCNT);
        list_curves(rc, FG, n, wk.AXCNT, wk.AXMOV, wk.AXLOAD, heads, &rc.units[kPlotOut]);
    }
    return check_refs(rc, false, status);
}

/// TABLE I (the space model): the user torque-rotation curves, then the
/// generated ones, and the groups' references checked.
void torque_curves(RunContext& rc, int& status) {
    static const io::Format FI("(///5X,'* TABLE I *   TORS. MOM. VS ANGLE ROT. ')");
    static const io::Format FTU("(/5X,'USER DEFINED TORQUE-ROTATION CURVE')");
    static const io::Format FTT("(9X,'ROT. ANGLE,','Rad.',5X,'TORS.MOMEN,',A3,A1,A2)");
    static const io::Format FTG("(/5X,'TORQUE-ROTATION CURVES',' GENERATED INTERNALLY ')");
    static const io::Format FPT("(5X,'* TORQUE-ROTATION CURVES *')");

    const InputData& d = rc.inp;
    WorkArrays& wk = rc.wk;
    EchoState& e = rc.echo;
    const int ngrp = d.NGRP;
    auto heads = [&](io::Unit& u) { u.write(FTT, {d.ULRFOR, d.ULDASH, d.ULLEN}); };
    rc.units[kEcho].write(FI, {});
    // 3. user torque-rotation curves: rotation and torque
    if (d.c.KTRUSR == 1) {
        copy_user_curves(d.NTRCRV, d.UTRNPT, d.UTRA, d.UTRM, e.UTRCNT, e.UTRPTS, e.UTRROT, e.UTRTOR);
        if (e.UTRCNT >= 1) list_curves(rc, FTU, e.UTRCNT, e.UTRPTS, e.UTRROT, e.UTRTOR, heads, nullptr);
    }

    // 4, 5. generated torque-rotation curves
    if (!check_input(rc, true, status)) return;
    bool any = false;
    for (int g = 1; g <= ngrp && !any; ++g) any = wk.GTRC(g) == 0;
    if (d.NLAYER >= 1 && any) {
        if (!generated_list(rc, d.NTRGRP, wk.TRGRP, wk.TRGRPW, e.TRGCNT, wk.GTRC, wk.GTRG,
                            "GENERATED TORQUE-ROTATION CURVES", status))
            return;
        const int n = e.TRGCNT;
        for (int i = 1; i <= n; ++i) {
            TRCURVES(rc, i, status);
            if (status != 0) return;
        }
        plot_heading(rc, FPT, e.TRGCNT);
        list_curves(rc, FTG, n, wk.TRCNT, wk.TRROT, wk.TRTOR, heads, &rc.units[kPlotOut]);
    }
    check_refs(rc, true, status);
}

}  // namespace

void ECHOHC(RunContext& rc, int& status) {
    if (!axial_curves(rc, status)) return;
    if (rc.inp.c.IDIM == 3) torque_curves(rc, status);
}

}  // namespace tolve
