// Conversion of the input areas, in place, into internal units: layout
// lengths from feet, soil stresses from pounds per square foot and unit
// weights from pounds per cubic foot (English), section dimensions from
// millimetres (SI).  Everything else is read in internal units already.
#include <algorithm>

#include "frame/units_conv.h"
#include "input/readinp.h"

namespace tolve {

namespace {

/// The loop bound of a count: nothing below 1, never beyond the table.
int upto(int n, int cap) { return std::clamp(n, 0, cap); }

}  // namespace

void CONVINP(RunContext& rc) {
    InputData& d = rc.inp;
    WorkArrays& wk = rc.wk;
    const bool two_d = d.c.plane();
    auto in = [&rc](double& x) { x = CVIN(rc, x); };

    // 1. the pile cap
    in(d.CAPLY);
    in(d.CAPWZ);
    in(d.CAPTX);
    in(d.CAPDEQ);

    // 2. coordinates of the concentrated loads and of the point of definition
    for (int g = 1; g <= upto(d.NLC, MXLC); ++g) {
        for (int k = 1; k <= upto(d.NCLOAD(g), MXCLD); ++k) {
            in(d.CLOAD(g, k, kLoadX));
            in(d.CLOAD(g, k, kLoadY));
            if (!two_d) in(d.CLOAD(g, k, kLoadZ));
        }
        if (d.has_point(g)) {
            in(d.PTCOORD(g, 1));
            in(d.PTCOORD(g, 2));
            if (!two_d) in(d.PTCOORD(g, 3));
        }
    }

    // 3. depths of the distributed-load and soil-movement sets
    for (int i = 1; i <= upto(d.NDLSET, MXSET); ++i)
        for (int k = 1; k <= upto(wk.SETDLN(i), MXSPT); ++k) in(wk.SETDL(i, k, 1));
    for (int i = 1; i <= upto(d.NSMSET, MXSET); ++i)
        for (int k = 1; k <= upto(wk.SETSMN(i), MXSPT); ++k) in(wk.SETSM(i, k, 1));

    // 4. the pile groups of the model
    d.NGRP = two_d ? d.NGRP2 : d.NGRP3;
    const int ng = upto(d.NGRP, MXGRP);
    if (two_d) {
        for (int j = 1; j <= ng; ++j)
            for (int col : {kG2Spacing, kG2X, kG2Y, kG2Ground}) in(wk.GRPREAL2(j, col));
    } else {
        for (int j = 1; j <= ng; ++j)
            for (int col : {kG3X, kG3Y, kG3Z, kG3Ground}) in(wk.GRPREAL3(j, col));
    }

    // 5. pile lengths, then the starts and ends of the section ranges
    const int np = upto(d.NPTYP, MXPROP);
    for (int p = 1; p <= np; ++p) in(d.PPLEN(p));
    for (int p = 1; p <= np; ++p)
        for (int r = 1; r <= upto(d.NSEG(p), MXRANGE); ++r) {
            in(d.PPFROM(p, r));
            in(d.PPTO(p, r));
        }

    // 6. cross sections: lengths; areas and inertias; the nonlinear values,
    // bars and strands
    const int ns = upto(d.NSECT, MXSECT);
    auto m1 = [&rc](double& x) { x = CVM(rc, x); };
    auto m2 = [&rc](double& x) { x = CVM2(rc, x); };
    auto m4 = [&rc](double& x) { x = CVM4(rc, x); };
    for (int s = 1; s <= ns; ++s) {
        for (int i = kXsDiameter; i <= kXsWeb; ++i) m1(d.XSR(s, i));
        for (int i = kXsDiameter; i <= kXsWeb; ++i) m1(d.XSR(s, xs_bottom(i)));
        // the wall thickness of an AISC pipe is a section length like the others
        m1(d.XSR(s, kXsPipeWall));
        m1(d.XSR(s, kXsPerimeter));
        m1(d.XSR(s, xs_bottom(kXsPerimeter)));
    }
    for (int s = 1; s <= ns; ++s) {
        m2(d.XSR(s, kXsArea));
        m2(d.XSR(s, xs_bottom(kXsArea)));
        m4(d.XSR(s, kXsIz));
        m4(d.XSR(s, xs_bottom(kXsIz)));
        if (!two_d) {
            m4(d.XSR(s, kXsIy));
            m4(d.XSR(s, xs_bottom(kXsIy)));
        }
    }
    for (int s = 1; s <= ns; ++s) {
        for (int i = kXnWidth; i <= kXnSteelThickness; ++i) m1(d.XSN(s, i));
        for (int i : {kXnBarDiameter, kXnBarCover, kXnTransDiameter, kXnTransSpacing, kXnStrandDiameter,
                      kXnStrandCover})
            m1(d.XSN(s, i));
        for (int i : {kXnBarArea, kXnTransArea, kXnStrandArea}) m2(d.XSN(s, i));
        for (int b = 1; b <= MXBAR; ++b) {
            m2(d.XSBAR(s, b, 1));
            m1(d.XSBAR(s, b, 2));
            m1(d.XSBAR(s, b, 3));
            m1(d.XSBAR(s, b, 4));
        }
        for (int b = 1; b <= MXSTR; ++b) {
            m2(d.XSSTR(s, b, 1));
            m1(d.XSSTR(s, b, 2));
            m1(d.XSSTR(s, b, 3));
            m1(d.XSSTR(s, b, 4));
        }
    }

    // 7. soil layers: top and bottom; then both property rows of every layer
    const int nl = upto(d.NLAYER, MXSOIL);
    for (int L = 1; L <= nl; ++L) {
        in(d.LAYR1(L));
        in(d.LAYR2(L));
    }
    for (int L = 1; L <= nl; ++L) {
        // rock strength (types 6 and 9) is given in pounds per square inch
        const bool rock = d.LTYPE(L) == 6 || d.LTYPE(L) == 9;
        for (int row = 1; row <= MXSROW; ++row) {
            auto v = [&](int k) -> double& { return d.SOILTAB(L, row, k); };
            v(kSoilGamma) = CVIN3(rc, v(kSoilGamma));
            if (!rock) v(kSoilCohesion) = CVIN2(rc, v(kSoilCohesion));
            v(kSoilSideFriction) = CVIN2(rc, v(kSoilSideFriction));
            v(kSoilTipResistance) = CVIN2(rc, v(kSoilTipResistance));
        }
    }

    // 8. the optional sections
    if (d.c.print_py_curves())
        for (int i = 1; i <= upto(d.NPYPRT, MXPYP); ++i) in(d.PYPDEP(i));
    if (d.c.user_py_curves())
        for (int s = 1; s <= upto(d.NPYSET, MXPYS); ++s)
            for (int c = 1; c <= upto(d.PYNCRV(s), MXPYC); ++c) in(d.PYUP(s, c, 0));
    if (d.c.depth_factors())
        for (int s = 1; s <= upto(d.NJ1SET, MXJ1S); ++s)
            for (int k = 1; k <= upto(d.J1NPT(s), MXJ1P); ++k) in(d.J1DEP(s, k));
    if (d.c.movement_profile())
        for (int k = 1; k <= upto(d.NJ2PT, MXJ2P); ++k) in(d.J2DEP(k));
}

}  // namespace tolve
