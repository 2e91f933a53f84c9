// TABLE K: the p- and y-multipliers of closely spaced piles, computed from
// the pile arrangement for the direction of the first load case's resultant
// or of a defined movement, and in the three-dimensional model combined
// into the factors in force for the direction of the resultant movement.
#include <cmath>

#include "input/eqload.h"
#include "echo/echo.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "soil/pilearr.h"

namespace tolve {

namespace {


void factor_rows(RunContext& rc, const RArr1& p, const RArr1& y) {
    io::Unit& u = rc.units[kEcho];
    for (int g = 1; g <= rc.inp.NGRP; ++g) {
        WRBLANK(u, 12);
        WRINT(u, 5, g);
        WRBLANK(u, 5);
        WRREAL(u, 12, 4, p(g));
        WRBLANK(u, 1);
        WRREAL(u, 12, 4, y(g));
        WREOL(u);
    }
}

/// The pile-diameter line: the top width of the first group's pile type, in
/// the small length unit (mm) or unconverted; nothing without pile groups.
void diameter_line(RunContext& rc, bool small_unit) {
    static const io::Format F("(/7X,'PILE DIAMETER = ',F10.3,1X,A3)");
    const InputData& d = rc.inp;
    if (d.NGRP < 1) return;
    const double b = rc.soil.DIAT(rc.wk.GPROP(1), 1);
    if (small_unit)
        rc.units[kEcho].write(F, {CVMM(rc, b), d.ULSECLEN3});
    else
        rc.units[kEcho].write(F, {b, d.ULLEN3});
}

/// The pairs of groups whose piles meet at their heads, as the last
/// arrangement found them: where their spacing was taken, or that neither
/// reduces the other.  The plane model puts every row on one line, so two
/// rows at one Y meet there whether their piles meet or alternate along
/// the row: their spacing cannot be known, and the warning says so.
void meeting_piles(RunContext& rc) {
    static const io::Format FA(
        "(/7X,'PILES OF GROUPS',I6,' AND',I6,' MEET AT THEIR HEADS:'/7X,"
        "'THEIR SPACING IS TAKEN WHERE THEY ENTER THE SOIL, AT THE GROUND LINE')");
    static const io::Format FL(
        "(/7X,'** WARNING **  PILES OF GROUPS',I6,' AND',I6,' MEET AT THEIR HEADS'/7X,"
        "'AND AT THE GROUND LINE: THEIR SPACING CANNOT BE KNOWN, SO NEITHER'/7X,"
        "'REDUCES THE P-FACTOR OF THE OTHER')");
    static const io::Format FP(
        "(/7X,'** WARNING **  ROWS OF GROUPS',I6,' AND',I6,' STAND AT ONE Y: THE PLANE MODEL'/7X,"
        "'PUTS BOTH ON ONE LINE, WHETHER THEIR PILES MEET OR ALTERNATE ALONG THE ROW,'/7X,"
        "'SO THEIR SPACING CANNOT BE KNOWN, AND NEITHER REDUCES THE P-FACTOR OF THE'/7X,"
        "'OTHER (WHERE THEY ACT ON EACH OTHER, GIVE THE FACTORS IN THE PILE-GROUP TABLE)')");
    io::Unit& u = rc.units[kEcho];
    for (const auto& m : rc.soil.arr_meet)
        u.write(rc.inp.c.plane() && m.g1 != m.g2 ? FP : m.apart ? FA : FL, {m.g1, m.g2});
}

}  // namespace

void GRPCOMB(RunContext& rc, double wy, double wz) {
    WorkArrays& wk = rc.wk;
    const double L = std::sqrt(wy * wy + wz * wz);
    const double cy = wy / L, cz = wz / L;
    for (int g = 1; g <= rc.inp.NGRP; ++g) {
        wk.PFACS(g) = wk.PFAC(g);
        wk.YFACS(g) = wk.YFAC(g);
        const double p1 = cy * wk.PFACS(g), p2 = cz * wk.PFACZ(g);
        const double y1 = cy * wk.YFACS(g), y2 = cz * wk.YFACZ(g);
        wk.PFAC(g) = std::sqrt(p1 * p1 + p2 * p2);
        wk.YFAC(g) = std::sqrt(y1 * y1 + y2 * y2);
    }
}

void ECHOGF(RunContext& rc) {
    static const io::Format FH("(///5X,'* TABLE K *   REDUCTION FACTORS        ')");
    static const io::Format FNO(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS'/7X,'ARE NOT CONSIDERED        '/)");
    static const io::Format F2(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS'/7X,'                                 '/"
        "7X,'     GROUP NO     P-FACTOR     Y-FACTOR        '/)");
    static const io::Format FY(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Y-DIRECTION'/7X,"
        "'                                 '/7X,'     GROUP NO     P-FACTOR     Y-FACTOR        '/)");
    static const io::Format FZ(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Z-DIRECTION'/7X,"
        "'                                 '/7X,'     GROUP NO     P-FACTOR     Y-FACTOR        '/)");
    static const io::Format FAVG("(/7X,'AVERAGE DIAMETER IS USED TO GET RATIO S/B')");
    static const io::Format FY1(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Y-DIRECTION'/7X,"
        "'ESTIMATED ASSUMING MOVEMENT IN',1X,'THE DIRECTION OF Y-FORCE ',A3/7X,"
        "'                                 '/7X,'     GROUP NO     P-FACTOR     Y-FACTOR        '/)");
    static const io::Format FZ1(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Z-DIRECTION'/7X,"
        "'ESTIMATED ASSUMING MOVEMENT IN',1X,'THE DIRECTION OF Z-FORCE ',A3/7X,"
        "'                                 '/7X,'     GROUP NO     P-FACTOR     Y-FACTOR        '/)");
    static const io::Format FY3(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Y-DIRECTION'/7X,"
        "'ESTIMATED BASED ON DEFINED MOVEMENT IN',1X,'THE Y-DIRECTION OF ',A3/7X,"
        "'                                 '/7X,'     GROUP NO     P-FACTOR     Y-FACTOR        '/)");
    static const io::Format FZ3(
        "(/7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Z-DIRECTION'/7X,"
        "'ESTIMATED BASED ON DEFINED MOVEMENT IN',1X,'THE Z-DIRECTION OF ',A3/7X,"
        "'                                 '/7X,'     GROUP NO     P-FACTOR     Y-FACTOR        '/)");

    const InputData& d = rc.inp;
    WorkArrays& wk = rc.wk;
    io::Unit& u = rc.units[kEcho];
    const bool led = d.c.group_rows_led(), given = d.c.group_direction_given();
    const bool avg = d.c.average_diameter();
    auto sign = [](double v) { return v < 0.0 ? -1.0 : 1.0; };
    auto sign_text = [](double v) { return v < 0.0 ? "(-)" : "(+)"; };

    if (!d.c.group_reduction()) {
        u.write(FH, {});
        u.write(FNO, {});
        return;
    }
    // The direction of the first load case's resultant (zeros when there is
    // no load case, or when it prescribes its loads at a point).
    Fixed<double, 6> r;
    EQLOADLC(d, 1, r);

    if (d.c.IDIM != 3) {
        double dir = sign(r(2));
        if (led && !given) {
            PILEARR1(rc, dir);
        } else if (led && given) {
            if (d.c.GRPRF1 < 0.0) dir = -1.0;
            PILEARR1(rc, dir);
        }
        u.write(FH, {});
        if (led && !avg) diameter_line(rc, true);
        u.write(F2, {});
        factor_rows(rc, wk.PFAC, wk.YFAC);
        if (led) meeting_piles(rc);
        return;
    }

    if (led && !given) {
        PILEARR1(rc, sign(r(2)));
        PILEARR2(rc, sign(r(3)));
        u.write(FH, {});
        if (avg)
            u.write(FAVG, {});
        else
            diameter_line(rc, true);
        u.write(FY1, {sign_text(r(2))});
        factor_rows(rc, wk.PFAC, wk.YFAC);
        u.write(FZ1, {sign_text(r(3))});
        factor_rows(rc, wk.PFACZ, wk.YFACZ);
        double wy = std::fabs(r(2)), wz = std::fabs(r(3));
        if (wy == 0.0 && wz == 0.0) wy = std::fabs(r(6)), wz = std::fabs(r(5));
        if (wy == 0.0 && wz == 0.0) wy = wz = 1.0;
        GRPCOMB(rc, wy, wz);
        meeting_piles(rc);
    } else if (led && given) {
        PILEARR1(rc, sign(d.c.GRPRF1));
        PILEARR2(rc, sign(d.c.GRPRF2));
        u.write(FH, {});
        if (!avg) diameter_line(rc, false);
        u.write(FY3, {sign_text(d.c.GRPRF1)});
        factor_rows(rc, wk.PFAC, wk.YFAC);
        u.write(FZ3, {sign_text(d.c.GRPRF2)});
        factor_rows(rc, wk.PFACZ, wk.YFACZ);
        double wy = std::fabs(d.c.GRPRF1), wz = std::fabs(d.c.GRPRF2);
        if (wy == 0.0 && wz == 0.0) wy = wz = 1.0;
        GRPCOMB(rc, wy, wz);
        meeting_piles(rc);
    } else {
        // options 2 and 4: the factors as given, along Y and Z
        u.write(FH, {});
        u.write(FY, {});
        factor_rows(rc, wk.PFACS, wk.YFACS);
        u.write(FZ, {});
        factor_rows(rc, wk.PFACZ, wk.YFACZ);
    }
}

}  // namespace tolve
