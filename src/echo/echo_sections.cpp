// The pile section table: per pile type and segment the depth range and
// every section property at the segment's top and bottom, with the cap's
// own member after the last pile type; TABLE E and PILE SECTIONS.
#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "echo/echo.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "soil/section.h"

namespace tolve {

namespace {

constexpr int kEcho = 32;

/// The section table under the names of its fields.
struct Table {
    SoilState& so;
    int& SEGCNT(int p) { return so.SECNS(p); }
    int& INCCNT(int p) { return so.SECNI(p); }
    double& TYPLEN(int p) { return so.SECLEN(p); }
    int& INSTYP(int p) { return so.SECINST(p); }
    double& SEGTOP(int p, int j) { return so.SECZT(p, j); }
    double& SEGBOT(int p, int j) { return so.SECZB(p, j); }
    int& SEGSEC(int p, int j) { return so.SECXS(p, j); }
    int& EIXZ(int p, int j) { return so.SVIXZ(p, j); }
    int& EIXY(int p, int j) { return so.SVIXY(p, j); }
    int& MCFLG(int p, int j) { return so.SVNLF(p, j); }
    int& TAPCOD(int p, int j) { return so.SVTAP(p, j); }
    int& SECKND(int p, int j) { return so.SVKIND(p, j); }
    // e = 1 the segment's top, 2 its bottom
    double& DIA(int p, int j, int e) { return so.SVD(p, j, e); }
    double& AREA(int p, int j, int e) { return so.SVA(p, j, e); }
    double& PER(int p, int j, int e) { return so.SVP(p, j, e); }
    double& IZ(int p, int j, int e) { return so.SVIZ(p, j, e); }
    double& IY(int p, int j, int e) { return so.SVIY(p, j, e); }
    double& GJ(int p, int j, int e) { return so.SVGJ(p, j, e); }
    double& EMOD(int p, int j, int e) { return so.SVE(p, j, e); }
    double& EIZ(int p, int j, int e) { return so.SVEIZ(p, j, e); }
    double& EIY(int p, int j, int e) { return so.SVEIY(p, j, e); }
    double& MNZ(int p, int j, int e) { return so.SVMNZ(p, j, e); }
    double& MNY(int p, int j, int e) { return so.SVMNY(p, j, e); }
    double& MN(int p, int j, int e) { return so.SVMN(p, j, e); }
    double& VN(int p, int j, int e) { return so.SVVN(p, j, e); }
    double& PHIZ(int p, int j, int e) { return so.SVCRZ(p, j, e); }
    double& PHIY(int p, int j, int e) { return so.SVCRY(p, j, e); }
};

/// A moment of inertia given as (nearly) zero: 0.0491 D^4 of the same end.
double inertia(double given, double d) {
    if (given < sp(1e-10f)) return d * d * (sp(0.0491f) * d * d);
    return given;
}

/// Fills the properties of segment j of type p at end e from section s;
/// c the columns of that end: diameter, area, perimeter, GJ, moment about
/// z, moment about y, shear, shear for y, Iz, Iy.
void fill_end(RunContext& rc, Table& t, int p, int j, int e, int s, const int (&c)[10]) {
    const InputData& d = rc.inp;
    auto X = [&](int k) { return d.XSR(s, k); };
    const bool three_d = d.c.IDIM == 3;
    t.DIA(p, j, e) = X(c[0]);
    t.AREA(p, j, e) = X(c[1]);
    t.PER(p, j, e) = X(c[2]);
    t.GJ(p, j, e) = X(c[3]);
    t.MNZ(p, j, e) = X(c[4]);
    if (three_d) {
        t.MNY(p, j, e) = X(c[5]);
        t.MN(p, j, e) = std::sqrt(X(c[4]) * X(c[4]) + X(c[5]) * X(c[5]));
        t.VN(p, j, e) = std::sqrt(X(c[6]) * X(c[6]) + X(c[7]) * X(c[7]));
    } else {
        t.MN(p, j, e) = X(c[4]);
        t.VN(p, j, e) = X(c[6]);
    }
    t.IZ(p, j, e) = inertia(X(c[8]), t.DIA(p, j, e));
    t.IY(p, j, e) = inertia(X(c[9]), t.DIA(p, j, e));
    t.EIZ(p, j, e) = t.IZ(p, j, e) * t.EMOD(p, j, e);
    t.EIY(p, j, e) = t.IY(p, j, e) * t.EMOD(p, j, e);
    // The limit curvatures of a specified moment capacity; a section without
    // flexural rigidity has none (they stay 0 rather than infinite).
    if (t.MCFLG(p, j) >= 1) {
        if (t.EIZ(p, j, e) != 0.0) t.PHIZ(p, j, e) = t.MNZ(p, j, e) / t.EIZ(p, j, e);
        if (three_d && t.EIY(p, j, e) != 0.0) t.PHIY(p, j, e) = t.MNY(p, j, e) / t.EIY(p, j, e);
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
    Table t{rc.soil};
    io::Unit& u = rc.units[kEcho];
    const int np = std::clamp(d.NPTYP, 0, MXPROP);
    const int nsect = std::clamp(d.NSECT, 0, MXSECT);
    auto nseg = [&](int p) { return std::clamp(t.SEGCNT(p), 0, MXRANGE); };

    // 1. the pile properties
    for (int p = 1; p <= np; ++p) {
        t.SEGCNT(p) = d.NSEG(p);
        t.INCCNT(p) = d.PPINC(p);
        t.TYPLEN(p) = d.PPLEN(p);
        t.INSTYP(p) = d.PPTYPE(p);
        for (int j = 1; j <= nseg(p); ++j) {
            t.SEGTOP(p, j) = d.PPFROM(p, j);
            t.SEGBOT(p, j) = d.PPTO(p, j);
            t.SEGSEC(p, j) = d.PPSECT(p, j);
            t.EMOD(p, j, 1) = t.EMOD(p, j, 2) = 0.0;
            t.EIXZ(p, j) = t.EIXY(p, j) = 0;
        }
    }

    // 2. the cap's own member: one segment through the cap thickness
    const int cap = np + 1;
    t.SEGCNT(cap) = 1;
    t.INCCNT(cap) = d.CAPINC;
    t.TYPLEN(cap) = d.CAPTX;
    t.INSTYP(cap) = 0;
    t.SEGTOP(cap, 1) = 0.0;
    t.SEGBOT(cap, 1) = d.CAPTX;
    t.SEGSEC(cap, 1) = 0;
    t.DIA(cap, 1, 1) = t.DIA(cap, 1, 2) = d.CAPWZ;
    t.EMOD(cap, 1, 1) = t.EMOD(cap, 1, 2) = 0.0;
    t.EIXZ(cap, 1) = t.EIXY(cap, 1) = 0;

    // 3. TABLE E
    u.write(FE, {});
    u.write(FET, {d.ULBIGLEN3});
    for (int p = 1; p <= np; ++p) {
        WRBLANK(u, 5);
        WRINT(u, 5, p);
        WRINT(u, 7, t.SEGCNT(p));
        WRINT(u, 8, t.INCCNT(p));
        WRINT(u, 11, t.INSTYP(p));
        WRBLANK(u, 3);
        WRREAL(u, 16, 4, CVFT(rc, t.TYPLEN(p)));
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
            WRREAL(u, 14, 5, CVFT(rc, t.SEGTOP(p, j)));
            WRREAL(u, 15, 5, CVFT(rc, t.SEGBOT(p, j)));
            WRINT(u, 8, t.SEGSEC(p, j));
            WREOL(u);
        }

    // every segment names a cross section
    for (int p = 1; p <= np; ++p)
        for (int j = 1; j <= nseg(p); ++j)
            if (t.SEGSEC(p, j) < 1 || t.SEGSEC(p, j) > nsect) {
                REFERR(rc, "TABLE E", "PILE PROPERTY", p, "CROSS SECT", t.SEGSEC(p, j),
                       "NO SUCH CROSS SECTION (RANGE " + std::to_string(j) + ")", status);
                return;
            }

    // 5. set numbers of the nonlinear sections: one computed set per
    // section (two in 3D, z before y), after the input's sets
    int counter = d.NMCSET;
    for (int s = 1; s <= nsect; ++s) {
        if (d.XSKIND(s) != 1 || d.XSNTYPE(s) == 10) continue;
        d.XSEIZ(s) = ++counter;
        if (d.c.IDIM == 3) d.XSEIY(s) = ++counter;
    }
    rc.echo.MCSETN = counter;

    // 6. modulus and set numbers per segment
    for (int p = 1; p <= np; ++p)
        for (int j = 1; j <= nseg(p); ++j) {
            const int s = t.SEGSEC(p, j);
            t.EMOD(p, j, 1) = d.XSR(s, 17);
            t.EMOD(p, j, 2) = d.XSR(s, 35);
            if (d.XSKIND(s) != 0) {
                t.EIXZ(p, j) = d.XSEIZ(s);
                t.EIXY(p, j) = d.XSEIY(s);
            }
        }

    // The set numbers name moment-curvature sets when the rigidity follows
    // the moment-curvature data.
    if (d.c.ICTRL9 >= 1) {
        for (int s = 1; s <= nsect; ++s) {
            if (d.XSKIND(s) == 0) continue;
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
    static constexpr int kTop[10] = {1, 10, 38, 14, 15, 40, 16, 42, 11, 12};
    static constexpr int kBot[10] = {19, 28, 39, 32, 33, 41, 34, 43, 29, 30};
    for (int p = 1; p <= np; ++p)
        for (int j = 1; j <= nseg(p); ++j) {
            const int s = t.SEGSEC(p, j);
            t.TAPCOD(p, j) = d.XSTAPER(s);
            t.SECKND(p, j) = d.XSKIND(s);
            t.MCFLG(p, j) = d.XSMOM(s);
            fill_end(rc, t, p, j, 1, s, kTop);
            fill_end(rc, t, p, j, 2, s, kBot);
        }

    // 9. the cap member's moments of inertia
    t.IZ(cap, 1, 1) = t.IY(cap, 1, 1) = t.IZ(cap, 1, 2) = t.IY(cap, 1, 2) = d.CAPWZ;

    // the lower end of the last segment of every row for the stepped lookups
    for (int p = 1; p <= cap; ++p) SECSENT(rc.soil, p);

    // every pile group names a pile property with at least one section range
    for (int g = 1; g <= d.NGRP; ++g) {
        const int p = rc.wk.GPROP(g);
        if (p < 1 || p > np) {
            REFERR(rc, "TABLE D", "PILE GROUP", g, "PILE PROP", p, "NO SUCH PILE PROPERTY", status);
            return;
        }
        if (t.SEGCNT(p) < 1) {
            REFERR(rc, "TABLE D", "PILE GROUP", g, "PILE PROP", p,
                   "THE PILE PROPERTY HAS NO SECTION RANGE", status);
            return;
        }
    }
}

}  // namespace tolve
