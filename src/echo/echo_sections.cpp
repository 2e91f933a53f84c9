// The pile section table: per pile type and segment the depth range and
// every section property at the segment's top and bottom, with the cap's
// own member after the last pile type; TABLE E and PILE SECTIONS.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numeric.h"
#include "echo/echo.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "soil/section.h"

namespace tolve {

namespace {


/// The switches of the cross sections: each has the values that
/// InputFields reads (section_nonlinear and its neighbours) or that the
/// echo of a nonlinear section prints; any other is refused with status 38.
bool section_switches(RunContext& rc, int& status) {
    const InputData& d = rc.inp;
    struct Switch {
        int value, first, last;
        const char* name;
        const char* why;
    };
    for (int s = 1; s <= std::clamp(d.NSECT, 0, MXSECT); ++s) {
        if (!section_kind_switch(rc, s, d.XSKIND(s), status)) return false;
        std::vector<Switch> sw;
        if (!d.section_nonlinear(s)) {
            sw.push_back({d.XSETYPE(s), 0, 5, "SHAPE", "MUST BE 0 TO 5"});
            sw.push_back({d.XSMOM(s), 0, 1, "MOMENT CAPACITY GIVEN", "MUST BE 0 OR 1"});
        } else {
            sw.push_back({d.XSNTYPE(s), 1, 10, "SECTION TYPE", "MUST BE 1 TO 10"});
            sw.push_back({d.XSEMB(s), 0, 3, "EMBEDDED STEEL", "MUST BE 0 TO 3"});
            sw.push_back({d.XSIH(s), 0, 1, "I OR H", "MUST BE 0 (I) OR 1 (H)"});
            sw.push_back({d.XSLAYR(s), 0, 2, "BAR LAYOUT", "MUST BE 0 TO 2"});
            sw.push_back({d.XSCONF(s), 0, 1, "CONFINED", "MUST BE 0 OR 1"});
            sw.push_back({d.XSTRTY(s), 0, 1, "TRANSVERSE TYPE", "MUST BE 0 (SPIRAL) OR 1 (HOOPS)"});
            sw.push_back({d.XSSLAY(s), 0, 2, "STRAND LAYOUT", "MUST BE 0 TO 2"});
            sw.push_back({d.XSHARD(s), 0, 1, "STRAIN HARDENING", "MUST BE 0 OR 1"});
            sw.push_back({d.XSIDEAL(s), 0, 1, "IDEALISED CURVES", "MUST BE 0 OR 1"});
        }
        for (const Switch& w : sw) {
            if (w.value >= w.first && w.value <= w.last) continue;
            REFERR(rc, "PILE CROSS SECTIONS", "CROSS SECTION", s, w.name, w.value, w.why, status);
            return false;
        }
        if (!d.section_nonlinear(s) && !section_taper_switch(rc, s, d.XSTAPER(s), status)) return false;
        // an AISC shape's family names it and lays out its dimensions: a
        // pipe's (12) or a rolled shape's; one rule for the elastic record
        // and the nonlinear one
        const int f = d.section_aisc_family(s);
        if (d.section_aisc(s) && !InputFields::aisc_family(f)) {
            REFERR(rc, "PILE CROSS SECTIONS", "CROSS SECTION", s, "AISC FAMILY", f,
                   "MUST BE 0 (W), 1 (M), 2 (S), 3 (HP), 11 (HSS) OR 12 (PIPE)", status);
            return false;
        }
    }
    return true;
}

/// A moment of inertia given as (nearly) zero: 0.0491 D^4 of the same end.
double inertia(double given, double d) {
    if (given < sp(1e-10f)) return d * d * (sp(0.0491f) * d * d);
    return given;
}

/// Fills the properties of segment j of type p at end e (1 its top, 2 its
/// bottom) from the same end of section s.
void fill_end(RunContext& rc, int p, int j, int e, int s) {
    const InputData& d = rc.inp;
    SoilState& so = rc.soil;
    // the field of the segment's end e: 1 its top, 2 its bottom
    auto at = [&](Array<double, 2>& top, Array<double, 2>& bot) -> double& {
        return (e == 1 ? top : bot)(p, j);
    };
    // the section's value k at end e
    auto X = [&](int k) { return d.XSR(s, e == 1 ? k : xs_bottom(k)); };
    const bool three_d = d.c.IDIM == 3;
    at(so.DIAT, so.DIAB) = X(kXsDiameter);
    at(so.AREAT, so.AREAB) = X(kXsArea);
    at(so.PERT, so.PERB) = X(kXsPerimeter);
    at(so.GJT, so.GJB) = X(kXsGJ);
    const double mz = X(kXsMomentZ), vz = X(kXsShear);
    at(so.MNZT, so.MNZB) = mz;
    at(so.VNZT, so.VNZB) = vz;
    if (three_d) {
        const double my = X(kXsMomentY), vy = X(kXsShearY);
        at(so.MNYT, so.MNYB) = my;
        at(so.VNYT, so.VNYB) = vy;
        at(so.MNT, so.MNB) = std::sqrt(mz * mz + my * my);
        at(so.VNT, so.VNB) = std::sqrt(vz * vz + vy * vy);
    } else {
        at(so.MNT, so.MNB) = mz;
        at(so.VNT, so.VNB) = vz;
    }
    const double dia = at(so.DIAT, so.DIAB), emod = at(so.EMODT, so.EMODB);
    double& iz = at(so.IZT, so.IZB);
    double& iy = at(so.IYT, so.IYB);
    double& eiz = at(so.EIZT, so.EIZB);
    double& eiy = at(so.EIYT, so.EIYB);
    iz = inertia(X(kXsIz), dia);
    iy = inertia(X(kXsIy), dia);
    eiz = iz * emod;
    eiy = iy * emod;
    // The limit curvatures of a specified moment capacity; a section without
    // flexural rigidity has none (they stay 0 rather than infinite).
    if (so.MCFLG(p, j) >= 1) {
        if (eiz != 0.0) at(so.PHIZT, so.PHIZB) = at(so.MNZT, so.MNZB) / eiz;
        if (three_d && eiy != 0.0) at(so.PHIYT, so.PHIYB) = at(so.MNYT, so.MNYB) / eiy;
    }
}

}  // namespace

void ECHOSECT(RunContext& rc, int& status) {
    static const io::Format FE(
        "(///5X,'* TABLE E *   PILE GEOMETRY AND PROPERTIES '/5X,'              PILE TYPE = 1 - "
        "DRIVEN PILE'/5X,'                        = 2 - DRILLED SHAFT')");
    static const io::Format FET("(/7X,'PROP  ',' SECTS ','  INC  ','   PILE TYPE',6X,'LENGTH,',A3,4X)");
    static const io::Format FS("(/5X,'* PILE SECTIONS *')");
    static const io::Format FST("(/7X,'PROP    ','SECT',6X,'FROM,',A2,9X,'TO,',A2,4X,'CROSS SECT',2X)");

    InputData& d = rc.inp;
    SoilState& so = rc.soil;
    io::Unit& u = rc.units[kEcho];
    const int np = std::clamp(d.NPTYP, 0, MXPROP);
    const int nsect = std::clamp(d.NSECT, 0, MXSECT);
    auto nseg = [&](int p) { return std::clamp(so.SEGCNT(p), 0, MXRANGE); };

    // 1. the pile properties
    for (int p = 1; p <= np; ++p) {
        so.SEGCNT(p) = std::clamp(d.NSEG(p), 0, MXRANGE);
        so.INCCNT(p) = d.PPINC(p);
        so.TYPLEN(p) = d.PPLEN(p);
        so.INSTYP(p) = d.PPTYPE(p);
        for (int j = 1; j <= nseg(p); ++j) {
            so.SEGTOP(p, j) = d.PPFROM(p, j);
            so.SEGBOT(p, j) = d.PPTO(p, j);
            so.SEGSEC(p, j) = d.PPSECT(p, j);
            so.EMODT(p, j) = so.EMODB(p, j) = 0.0;
            so.EIXZ(p, j) = so.EIXY(p, j) = 0;
        }
    }

    // 2. the cap's own member: one segment through the cap thickness
    const int cap = cap_member_property(d);
    so.SEGCNT(cap) = 1;
    so.INCCNT(cap) = d.CAPINC;
    so.TYPLEN(cap) = d.CAPTX;
    so.INSTYP(cap) = 0;
    so.SEGTOP(cap, 1) = 0.0;
    so.SEGBOT(cap, 1) = d.CAPTX;
    so.SEGSEC(cap, 1) = 0;
    so.DIAT(cap, 1) = so.DIAB(cap, 1) = d.CAPWZ;
    so.EMODT(cap, 1) = so.EMODB(cap, 1) = 0.0;
    so.EIXZ(cap, 1) = so.EIXY(cap, 1) = 0;

    // 3. TABLE E
    u.write(FE, {});
    u.write(FET, {d.ULBIGLEN3});
    for (int p = 1; p <= np; ++p) {
        WRBLANK(u, 5);
        WRINT(u, 5, p);
        WRINT(u, 7, so.SEGCNT(p));
        WRINT(u, 8, so.INCCNT(p));
        WRINT(u, 11, so.INSTYP(p));
        WRBLANK(u, 3);
        WRREAL(u, 16, 4, CVFT(rc, so.TYPLEN(p)));
        WREOL(u);
    }

    // 4. PILE SECTIONS
    u.write(FS, {});
    u.write(FST, {d.ULBIGLEN, d.ULBIGLEN});
    for (int p = 1; p <= np; ++p)
        for (int j = 1; j <= nseg(p); ++j) {
            WRBLANK(u, 5);
            WRINT(u, 5, p);
            WRINT(u, 8, j);
            WRBLANK(u, 1);
            WRREAL(u, 14, 5, CVFT(rc, so.SEGTOP(p, j)));
            WRREAL(u, 15, 5, CVFT(rc, so.SEGBOT(p, j)));
            WRINT(u, 8, so.SEGSEC(p, j));
            WREOL(u);
        }

    // every segment names a cross section
    for (int p = 1; p <= np; ++p)
        for (int j = 1; j <= nseg(p); ++j)
            if (so.SEGSEC(p, j) < 1 || so.SEGSEC(p, j) > nsect) {
                REFERR(rc, "TABLE E", "PILE PROPERTY", p, "CROSS SECT", so.SEGSEC(p, j),
                       "NO SUCH CROSS SECTION (RANGE " + std::to_string(j) + ")", status);
                return;
            }

    // the switches of every cross section
    if (!section_switches(rc, status)) return;

    // 5. set numbers of the nonlinear sections: one computed set per
    // section (two in 3D, z before y), after the input's sets
    int counter = d.NMCSET;
    for (int s = 1; s <= nsect; ++s) {
        if (!d.section_nonlinear(s) || d.section_user_ei(s)) continue;
        d.XSEIZ(s) = ++counter;
        if (d.c.IDIM == 3) d.XSEIY(s) = ++counter;
    }
    rc.echo.MCSETN = counter;

    // 6. modulus and set numbers per segment
    for (int p = 1; p <= np; ++p)
        for (int j = 1; j <= nseg(p); ++j) {
            const int s = so.SEGSEC(p, j);
            so.EMODT(p, j) = d.XSR(s, kXsModulus);
            so.EMODB(p, j) = d.XSR(s, xs_bottom(kXsModulus));
            if (d.section_nonlinear(s)) {
                so.EIXZ(p, j) = d.XSEIZ(s);
                so.EIXY(p, j) = d.XSEIY(s);
            }
        }

    // The set numbers name moment-curvature sets when the rigidity follows
    // the moment-curvature data.
    if (d.c.nonlinear_ei()) {
        for (int s = 1; s <= nsect; ++s) {
            if (!d.section_nonlinear(s)) continue;
            const int ks[2] = {d.XSEIZ(s), d.XSEIY(s)};
            for (int a = 0; a < (d.c.IDIM == 3 ? 2 : 1); ++a)
                if (ks[a] < 0 || ks[a] > counter) {
                    REFERR(rc, "PILE CROSS SECTIONS", "CROSS SECTION", s,
                           a == 0 ? "EIz IND" : "EIy IND", ks[a], "NO SUCH MOMENT CURVATURE SET",
                           status);
                    return;
                }
        }
    }

    // 7. the cross-section blocks
    ECHOXS(rc);

    // 8. the section properties per segment
    for (int p = 1; p <= np; ++p)
        for (int j = 1; j <= nseg(p); ++j) {
            const int s = so.SEGSEC(p, j);
            so.TAPCOD(p, j) = d.section_tapered(s) ? 1 : 0;
            so.SECKND(p, j) = d.section_nonlinear(s) ? 1 : 0;
            so.MCFLG(p, j) = d.section_moment_given(s) ? 1 : 0;
            fill_end(rc, p, j, 1, s);
            fill_end(rc, p, j, 2, s);
        }

    // 9. the cap member's moments of inertia
    so.IZT(cap, 1) = so.IYT(cap, 1) = so.IZB(cap, 1) = so.IYB(cap, 1) = d.CAPWZ;

    // the lower end of the last segment of every row for the stepped lookups
    for (int p = 1; p <= cap; ++p) SECSENT(rc.soil, p);

    // every pile group names a pile property with at least one section range
    for (int g = 1; g <= d.NGRP; ++g) {
        const int p = rc.wk.GPROP(g);
        if (p < 1 || p > np) {
            REFERR(rc, "TABLE D", "PILE GROUP", g, "PILE PROP", p, "NO SUCH PILE PROPERTY", status);
            return;
        }
        if (so.SEGCNT(p) < 1) {
            REFERR(rc, "TABLE D", "PILE GROUP", g, "PILE PROP", p,
                   "THE PILE PROPERTY HAS NO SECTION RANGE", status);
            return;
        }
    }
}

}  // namespace tolve
