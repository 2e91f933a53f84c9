// TABLE D and the per-group working attributes: the group records unpacked
// into one array per attribute, the cap's own member after the last group,
// the angles turned into radians once.
#include <algorithm>
#include <cmath>

#include "echo/echo.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"

namespace tolve {

namespace {

// Turns the angles of the group records, given in degrees, into radians, and is stored in the echo
// state as PIVAL by both models.
constexpr double kPi = 3.141592653589793;

const char* connection(int code) {
    switch (code) {
        case 1: return "PIN";
        case 2: return "FIX";
        case 3: return "RES";
        default: return "???";  // not a connection type: shown as such
    }
}

/// The number of a group's axial or torsional curve with its kind: a user
/// curve "U" when one is named, else the generated curve "G".
struct CurveRef {
    int n;
    const char* kind;
};
// A nonzero user number wins over the generated one. A user number of 0 with generated curve 3
// prints as 3 G, while user curve 2 with generated curve 3 prints as 2 U.
CurveRef curve_ref(int user, int generated) {
    return user != 0 ? CurveRef{user, "U"} : CurveRef{generated, "G"};
}

/// The plane model: a group is a row of identical piles.
void plane_groups(RunContext& rc) {
    static const io::Format FT2F(
        "(/7X,'GROUP   CONNECT   NO OF PILE   PILE PROP ','   P-Y CURVE    L-S CURVE    R-F-L SET   ',"
        "'FACT. AXIAL LOAD')");
    static const io::Format FT2(
        "(/7X,'GROUP   CONNECT   NO OF PILE   PILE PROP ','   P-Y CURVE    L-S CURVE    R-F-L SET')");
    static const io::Format FR2F("(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5,6X,F10.4)");
    static const io::Format FR2("(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5)");
    static const io::Format FC2(
        "(/7X,'GROUP',5X,'VERT,',A2,7X,'HOR,',A2,4X,'SLOPE,',A2,A1,A2,3X,'GROUND,',A2,2X,'SPRING,',A3,"
        "A1,A2,2X,'SPACING,',A2)");

    InputData& d = rc.inp;
    WorkArrays& wk = rc.wk;
    EchoState& e = rc.echo;
    io::Unit& u = rc.units[kEcho];
    // Picks the heading here and the row format further down. Both must follow the same test, or
    // the axial load factor column loses its title or its values.
    const bool factor = d.c.ICTRL11 == 1;
    u.write(factor ? FT2F : FT2, {});
    // The clamped count is written back to the input data, and ECHOGF loops on it as well. A
    // negative count becomes 0, and records beyond MXGRP are left out.
    d.NGRP = std::clamp(d.NGRP2, 0, MXGRP);
    const int n = d.NGRP;
    double top = 0.0;
    for (int g = 1; g <= n; ++g) {
        wk.GCONN(g) = wk.GRPINT2(g, kG2Connect);
        wk.GNPIL(g) = wk.GRPINT2(g, kG2Piles);
        wk.GPROP(g) = wk.GRPINT2(g, kG2Property);
        wk.GPYC(g) = wk.GRPINT2(g, kG2PyCurve);
        wk.GLSC(g) = wk.GRPINT2(g, kG2AxialCurve);
        wk.GRFL(g) = wk.GRPINT2(g, kG2DepthFactors);
        wk.GLSG(g) = wk.GRPINT2(g, kG2GenAxial);
        wk.GSPRZ(g) = wk.GRPREAL2(g, kG2Spring);
        wk.GSPAC(g) = wk.GRPREAL2(g, kG2Spacing);
        wk.PFAC(g) = wk.GRPREAL2(g, kG2PFactor);
        wk.YFAC(g) = wk.GRPREAL2(g, kG2YFactor);
        wk.GFAXL(g) = wk.GRPREAL2(g, kG2AxialFactor);
        wk.GXCOR(g) = wk.GRPREAL2(g, kG2X);
        wk.GYCOR(g) = wk.GRPREAL2(g, kG2Y);
        wk.GALPHA(g) = wk.GRPREAL2(g, kG2Slope);
        wk.GGRND(g) = wk.GRPREAL2(g, kG2Ground);
        // X grows downward, so the smallest X is the highest head. The first group sets the start
        // value; starting from 0 would give a wrong top whenever all heads lie at positive X.
        top = g == 1 ? wk.GXCOR(g) : std::min(top, wk.GXCOR(g));
    }
    // the cap's own member: its top one cap thickness above the highest head
    const int cap = n + 1;
    // With heads at X = 2.0 and 3.5 and a cap 1.5 thick, top is 2.0 and the cap head lies at 0.5.
    // Without groups top stays 0 and the result is minus the thickness.
    e.CAPHEAD = top - d.CAPTX;
    wk.GXCOR(cap) = wk.GHEAD(cap) = e.CAPHEAD;
    wk.GYCOR(cap) = wk.GYCW(cap) = 0.0;
    wk.GALPHA(cap) = wk.GBATR(cap) = 0.0;
    wk.GNPIL(cap) = 1.0;
    wk.GPROP(cap) = cap_member_property(d);
    e.CAPTHK = d.CAPTX;
    e.CAPWID = d.CAPWZ;
    for (int g = 1; g <= n; ++g) {
        const CurveRef ls = curve_ref(wk.GLSC(g), wk.GLSG(g));
        // The pile count is held as a real number in the working array, but the row format prints
        // it in an integer field.
        const int npil = static_cast<int>(wk.GNPIL(g));
        if (factor)
            u.write(FR2F, {g, connection(wk.GCONN(g)), npil, wk.GPROP(g), wk.GPYC(g), ls.n,
                           ls.kind, wk.GRFL(g), wk.GFAXL(g)});
        else
            u.write(FR2, {g, connection(wk.GCONN(g)), npil, wk.GPROP(g), wk.GPYC(g), ls.n, ls.kind,
                          wk.GRFL(g)});
    }
    for (int g = 1; g <= n; ++g) {
        wk.GHEAD(g) = wk.GXCOR(g);
        wk.GYCW(g) = wk.GYCOR(g);
        // Still in degrees here; the next loop replaces it with the converted angle.
        wk.GBATR(g) = wk.GALPHA(g);
    }
    u.write(FC2, {d.ULBIGLEN, d.ULBIGLEN, d.ULLEN, d.ULSLASH, d.ULLEN, d.ULBIGLEN, d.ULRFOR,
                  d.ULDASH, d.ULLEN, d.ULBIGLEN});
    for (int g = 1; g <= n; ++g) {
        e.PIVAL = kPi;
        // Must come before the slope is printed, since std::tan takes radians: 45 degrees becomes
        // 0.785398 and prints as a slope of 1.00000. The loop ends at n, so the cap's angle,
        // already 0, is left alone.
        wk.GALPHA(g) = wk.GALPHA(g) * kPi / 180.0;
        wk.GBATR(g) = wk.GALPHA(g);
        WRBLANK(u, 5);
        WRINT(u, 5, g);
        WRBLANK(u, 3);
        // Unit conversion applies to the printed number only; the working arrays are not changed
        // by it.
        WRREAL(u, 13, 5, CVFT(rc, wk.GHEAD(g)));
        WRREAL(u, 13, 5, CVFT(rc, wk.GYCW(g)));
        WRREAL(u, 13, 5, std::tan(wk.GALPHA(g)));
        WRREAL(u, 13, 5, CVFT(rc, wk.GGRND(g)));
        WRREAL(u, 13, 5, CVKIP(rc, wk.GSPRZ(g)));
        WRREAL(u, 13, 5, CVFT(rc, wk.GSPAC(g)));
        WREOL(u);
    }
    // With no groups the loop above does not run, and this line alone sets PIVAL.
    e.PIVAL = kPi;
}

/// The space model: a group is one pile.
void space_groups(RunContext& rc) {
    static const io::Format FT3F(
        "(/3X,'  GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP ',' P-Y CURVE  L-S CURVE  T-R CURVE  R-F-L SET ',"
        "' FACT.AX.LD')");
    static const io::Format FT3(
        "(/3X,'  GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP ',' P-Y CURVE  L-S CURVE  T-R CURVE  R-F-L SET "
        "')");
    static const io::Format FR3F(
        "(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5,5X,1X,F10.4)");
    static const io::Format FR3(
        "(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5)");
    static const io::Format FC3(
        "(/5X,'GROUP',1X,2X,'CorX,',A2,4X,'CorY,',A2,4X,'CorZ,',A2,1X,' ALPHA,',A3,1X,'  BETA,',A3,1X,"
        "' THETA,',A3,2X,'GROUND,',A2,1X,'SPz,',A3,A1,A2,1X,'SPy,',A3,A1,A2)");


    InputData& d = rc.inp;
    WorkArrays& wk = rc.wk;
    EchoState& e = rc.echo;
    io::Unit& u = rc.units[kEcho];
    const bool factor = d.c.ICTRL11 == 1;
    u.write(factor ? FT3F : FT3, {});
    // Same clamping and write-back as in the plane model, from the space model's own count.
    d.NGRP = std::clamp(d.NGRP3, 0, MXGRP);
    const int n = d.NGRP;
    double top = 0.0;
    for (int g = 1; g <= n; ++g) {
        wk.GCONN(g) = wk.GRPINT3(g, kG3ConnectZ);
        wk.GCONY(g) = wk.GRPINT3(g, kG3ConnectY);
        wk.GPROP(g) = wk.GRPINT3(g, kG3Property);
        wk.GPYC(g) = wk.GRPINT3(g, kG3PyCurve);
        wk.GLSC(g) = wk.GRPINT3(g, kG3AxialCurve);
        wk.GTRC(g) = wk.GRPINT3(g, kG3TorsionCurve);
        wk.GRFL(g) = wk.GRPINT3(g, kG3DepthFactors);
        wk.GLSG(g) = wk.GRPINT3(g, kG3GenAxial);
        wk.GTRG(g) = wk.GRPINT3(g, kG3GenTorsion);
        wk.GNPIL(g) = 1.0;
        wk.GSPRZ(g) = wk.GRPREAL3(g, kG3SpringZ);
        wk.GSPRY(g) = wk.GRPREAL3(g, kG3SpringY);
        wk.PFAC(g) = wk.GRPREAL3(g, kG3PFactorY);
        wk.YFAC(g) = wk.GRPREAL3(g, kG3YFactorY);
        wk.PFACZ(g) = wk.GRPREAL3(g, kG3PFactorZ);
        wk.YFACZ(g) = wk.GRPREAL3(g, kG3YFactorZ);
        // Keeps the Y-direction factors as given. ECHOGF prints these copies when the factors are
        // not computed from the arrangement, and GRPCOMB overwrites PFAC and YFAC with the
        // combined values.
        wk.PFACS(g) = wk.PFAC(g);
        wk.YFACS(g) = wk.YFAC(g);
        wk.GFAXL(g) = wk.GRPREAL3(g, kG3AxialFactor);
        wk.GXCOR(g) = wk.GRPREAL3(g, kG3X);
        wk.GYCOR(g) = wk.GRPREAL3(g, kG3Y);
        wk.GZCOR(g) = wk.GRPREAL3(g, kG3Z);
        wk.GALPHA(g) = wk.GRPREAL3(g, kG3Alpha);
        wk.GBETA(g) = wk.GRPREAL3(g, kG3Beta);
        wk.GTHETA(g) = wk.GRPREAL3(g, kG3Theta);
        wk.GGRND(g) = wk.GRPREAL3(g, kG3Ground);
        wk.GHEAD(g) = wk.GXCOR(g);
        top = g == 1 ? wk.GXCOR(g) : std::min(top, wk.GXCOR(g));
    }
    const int cap = n + 1;
    e.CAPHEAD = top - d.CAPTX;
    wk.GXCOR(cap) = wk.GHEAD(cap) = e.CAPHEAD;
    wk.GYCOR(cap) = wk.GZCOR(cap) = 0.0;
    wk.GALPHA(cap) = 0.0;
    // Already in radians, unlike the groups' angles at this point. The conversion loop at the end
    // stops at n and must not be extended to the cap, or this right angle would shrink to about
    // 0.027.
    wk.GBETA(cap) = kPi / 2.0;
    wk.GTHETA(cap) = 0.0;
    wk.GBATR(cap) = 0.0;
    wk.GNPIL(cap) = 1.0;
    wk.GPROP(cap) = cap_member_property(d);
    e.CAPTHK = d.CAPTX;
    e.CAPWID = d.CAPWZ;
    e.PIVAL = kPi;
    for (int g = 1; g <= n; ++g) {
        const CurveRef ls = curve_ref(wk.GLSC(g), wk.GLSG(g));
        const CurveRef tr = curve_ref(wk.GTRC(g), wk.GTRG(g));
        const char* cz = connection(wk.GCONN(g));
        const char* cy = connection(wk.GCONY(g));
        if (factor)
            u.write(FR3F, {g, cz, cy, wk.GPROP(g), wk.GPYC(g), ls.n, ls.kind, tr.n, tr.kind,
                           wk.GRFL(g), wk.GFAXL(g)});
        else
            u.write(FR3, {g, cz, cy, wk.GPROP(g), wk.GPYC(g), ls.n, ls.kind, tr.n, tr.kind,
                          wk.GRFL(g)});
    }
    u.write(FC3, {d.ULBIGLEN, d.ULBIGLEN, d.ULBIGLEN, d.ULDEG, d.ULDEG, d.ULDEG, d.ULBIGLEN,
                  d.ULRFOR, d.ULDASH, d.ULLEN, d.ULRFOR, d.ULDASH, d.ULLEN});
    for (int g = 1; g <= n; ++g) {
        WRBLANK(u, 4);
        WRINT(u, 4, g);
        WRBLANK(u, 2);
        // The order matches the columns of the FC3 heading. The three angles are taken before the
        // conversion loop, so they print in degrees as the heading says.
        const double v[9] = {CVFT(rc, wk.GXCOR(g)), CVFT(rc, wk.GYCOR(g)), CVFT(rc, wk.GZCOR(g)),
                             wk.GALPHA(g),          wk.GBETA(g),           wk.GTHETA(g),
                             CVFT(rc, wk.GGRND(g)), CVKIP(rc, wk.GSPRZ(g)), CVKIP(rc, wk.GSPRY(g))};
        for (int i = 0; i < 9; ++i) {
            if (i > 0) WRBLANK(u, 1);
            WRREAL(u, 10, 3, v[i]);
        }
        WREOL(u);
    }
    for (int g = 1; g <= n; ++g) {
        wk.GBETA(g) = wk.GBETA(g) * kPi / 180.0;
        wk.GALPHA(g) = wk.GALPHA(g) * kPi / 180.0;
        wk.GTHETA(g) = wk.GTHETA(g) * kPi / 180.0;
        // The batter is measured from a BETA of 90 degrees, so it needs BETA already in radians:
        // 90 degrees gives 0, and 80 degrees gives 0.174533. The cap's values, pi/2 and 0, agree
        // with this rule.
        wk.GBATR(g) = kPi / 2.0 - wk.GBETA(g);
    }
    e.PIVAL = kPi;
}

}  // namespace

// The cap takes the property slot just after the last pile type: 3 types give 4, and a count of 0
// or less gives 1. At MXPROP types the result is MXPROP + 1, so tables indexed by it need that
// extra slot.
int cap_member_property(const InputData& d) { return std::clamp(d.NPTYP, 0, MXPROP) + 1; }

// Any IDIM other than 3 is treated as the plane model. ECHOGF and ECHOMC read the group properties
// filled here, so this comes first. Calling it again after ECHOGF would put the given factors back
// over the computed ones.
void ECHOGRP(RunContext& rc) {
    static const io::Format FH("(///5X,'* TABLE D *   ARRANGEMENT OF PILE GROUPS')");
    rc.units[kEcho].write(FH, {});
    if (rc.inp.c.IDIM != 3)
        plane_groups(rc);
    else
        space_groups(rc);
}

}  // namespace tolve
