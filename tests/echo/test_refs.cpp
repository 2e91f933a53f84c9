// Input references that name nothing, or lie beyond their tables, end the
// echo with status 38 and a line on the runtime file naming the table, the
// entry and the value; the tables after the fault are missing.  References
// that mean "none" (a set 0, a first group 0) pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "echo_fixture.h"

namespace tolve {
namespace {

using test::EchoFix;

/// A sound two-dimensional model, or a three-dimensional one: two elastic
/// sections, one pile type, two groups on generated curves, clay over sand,
/// one load case with a distributed load, one combination.
void base(EchoFix& f) {
    InputData& d = f.d();
    const int s1 = f.elastic(18, 0, 0, 4e6);
    f.elastic(24, 0, 0, 4e6);
    const int p = f.type(1, 480, 40, {{0, 480, s1}});
    if (d.c.IDIM == 3) {
        f.group3(p, 0, -36, 0);
        f.group3(p, 0, 36, 0);
        d.NTRGRP = 1;
        f.wk().TRGRP(1) = 1;
    } else {
        f.group2(p, 0, -36);
        f.group2(p, 0, 36);
    }
    d.NLSGRP = 1;
    f.wk().LSGRP(1) = 1;
    f.layer(1, 0, 240, {.gam = 0.035, .c = 3, .e50 = 0.02, .fs = 2, .qt = 30},
            {.gam = 0.035, .c = 5, .e50 = 0.02, .fs = 3, .qt = 40});
    f.layer(4, 240, 1200, {.gam = 0.04, .phi = 32, .k = 90, .fs = 5, .qt = 500},
            {.gam = 0.04, .phi = 34, .k = 90, .fs = 8, .qt = 800});
    d.NLC = 1;
    d.LCSCALE(1) = 1;
    d.NDLENT(1) = 1;
    const int ent[7] = {0, 1, 1, 1, 2, 1, 1};  // NL, AXIS, INI, END, INC, SET_Y
    for (int i = 1; i <= 6; ++i) d.DLENT(1, 1, i) = ent[i];
    d.NDLSET = 1;
    f.wk().SETDLN(1) = 2;
    f.wk().SETDL(1, 2, 1) = 100;
    d.NCOMB = 1;
    d.NCBLC(1) = 1;
    d.CBLC(1, 1) = 1;
    d.CBFAC(1, 1) = 1.5;
}

/// User moment-curvature set 1 of one curve through the points
/// (moment, curvature), rigidity from moment-curvature data switched on.
void user_curve(EchoFix& f, std::initializer_list<std::pair<double, double>> points) {
    InputData& d = f.d();
    d.c.ICTRL9 = 1;
    // the piles take the set, through a section of user-defined rigidity
    const int s = f.nonlinear(10, 18, 4e6);
    d.XSR(s, kXsGJ) = d.XSR(s, xs_bottom(kXsGJ)) = 1e9;
    d.XSEIZ(s) = d.XSEIY(s) = 1;
    d.PPSECT(1, 1) = s;
    d.NMCSET = 1;
    d.MCNCRV(1) = 1;
    d.MCAXL(1, 1) = 0.0;
    int j = 0;
    for (auto [m, k] : points) ++j, d.MCM(1, 1, j) = m, d.MCK(1, 1, j) = k;
    d.MCNPT(1, 1) = j;
}

/// A nonlinear section (type 2) whose computed curve about z runs through
/// the points, with an idealised form of yield index i1 when i1 >= 0.
void computed_curve(EchoFix& f, std::initializer_list<std::pair<double, double>> points, int i1 = -1) {
    InputData& d = f.d();
    d.c.ICTRL9 = 1;
    const int s = f.nonlinear(2, 30, 3e6);
    d.XSR(s, kXsGJ) = d.XSR(s, xs_bottom(kXsGJ)) = 1e9;
    d.PPSECT(1, 1) = s;  // the piles take its curves
    d.NNLA = s;
    for (int a = 1; a <= 2; ++a) {
        d.NLANC(s, a) = 1;
        int j = 0;
        for (auto [m, k] : points) ++j, d.NLAM(s, a, 1, j) = m, d.NLAK(s, a, 1, j) = k;
        d.NLANPT(s, a, 1) = j;
        if (i1 < 0) continue;
        d.XSIDEAL(s) = 1;
        d.NNLB = s, d.NLBNC(s, a) = 1, d.NLBNPT(s, a, 1) = j - 1, d.NLBI1(s, a, 1) = i1;
        j = 0;
        for (auto [m, k] : points) d.NLBM(s, a, 1, j) = m, d.NLBK(s, a, 1, j) = k, ++j;
    }
}

/// One more curve, a copy of curve 1, at axial load P: of user set 1
/// (section 0), or of section s's computed curves about axis a (1 z, 2 y).
void one_more_curve(EchoFix& f, double P, int s = 0, int a = 1) {
    InputData& d = f.d();
    if (s == 0) {
        const int c = ++d.MCNCRV(1);
        d.MCAXL(1, c) = P, d.MCNPT(1, c) = d.MCNPT(1, 1);
        for (int j = 1; j <= d.MCNPT(1, 1); ++j) d.MCM(1, c, j) = d.MCM(1, 1, j), d.MCK(1, c, j) = d.MCK(1, 1, j);
        return;
    }
    const int c = ++d.NLANC(s, a);
    d.NLAR1(s, a, c) = P, d.NLANPT(s, a, c) = d.NLANPT(s, a, 1);
    for (int j = 1; j <= d.NLANPT(s, a, 1); ++j)
        d.NLAM(s, a, c, j) = d.NLAM(s, a, 1, j), d.NLAK(s, a, c, j) = d.NLAK(s, a, 1, j);
}

/// An entry of load case 1 that moves groups 1 and 2 with soil-movement set 1.
void name_movement_set(EchoFix& f) {
    InputData& d = f.d();
    d.NSMENT(1) = 1;
    const int ent[7] = {0, 1, 1, 1, 2, 1, 1};  // NL, AXIS, INI, END, INC, SET_Y
    for (int i = 1; i <= 6; ++i) d.SMENT(1, 1, i) = ent[i];
}

struct Case {
    const char* name;
    int idim;
    std::function<void(EchoFix&)> change;
    const char* line;  // what the runtime line says
};

TEST(EchoReferences, FaultsEndTheEchoWithStatus38) {
    const Case cases[] = {
        {"group names no pile type", 2, [](EchoFix& f) { f.wk().GRPINT2(2, 3) = 0; },
         "TABLE D, PILE GROUP     2: PILE PROP =       0, NO SUCH PILE PROPERTY"},
        {"group names pile type 3", 3, [](EchoFix& f) { f.wk().GRPINT3(1, 3) = 3; },
         "TABLE D, PILE GROUP     1: PILE PROP =       3, NO SUCH PILE PROPERTY"},
        {"pile type without ranges", 2, [](EchoFix& f) { f.d().NSEG(1) = 0; },
         "TABLE D, PILE GROUP     1: PILE PROP =       1, THE PILE PROPERTY HAS NO SECTION RANGE"},
        {"range names section 5", 2, [](EchoFix& f) { f.d().PPSECT(1, 1) = 5; },
         "TABLE E, PILE PROPERTY     1: CROSS SECT =       5, NO SUCH CROSS SECTION (RANGE 1)"},
        {"range names section 0", 2, [](EchoFix& f) { f.d().PPSECT(1, 1) = 0; },
         "TABLE E, PILE PROPERTY     1: CROSS SECT =       0, NO SUCH CROSS SECTION (RANGE 1)"},
        {"user EI names set 4 of 1", 3,
         [](EchoFix& f) {
             f.d().c.ICTRL9 = 1;
             f.d().NMCSET = 1;
             const int s = f.nonlinear(10, 18, 4e6);
             f.d().XSEIZ(s) = 1, f.d().XSEIY(s) = 4;
         },
         "PILE CROSS SECTIONS, CROSS SECTION     3: EIy IND =       4, NO SUCH MOMENT CURVATURE SET"},
        {"user axial curve without the section", 2, [](EchoFix& f) { f.wk().GRPINT2(1, 5) = 3; },
         "TABLE D, PILE GROUP     1: L-S CURVE =       3, NO SUCH USER CURVE"},
        {"user axial curve without points", 2,
         [](EchoFix& f) {
             f.d().c.KAXUSR = 1;
             f.d().NAXCRV = 1;
             f.wk().GRPINT2(1, 5) = 1;
         },
         "TABLE D, PILE GROUP     1: L-S CURVE =       1, THE USER CURVE HAS NO POINTS"},
        {"negative curve number", 2, [](EchoFix& f) { f.wk().GRPINT2(2, 5) = -1; },
         "TABLE D, PILE GROUP     2: L-S CURVE =      -1, NO SUCH USER CURVE"},
        {"generated curve 2 of 1", 2, [](EchoFix& f) { f.wk().GRPINT2(2, 7) = 2; },
         "TABLE D, PILE GROUP     2: L-S CURVE =       2, NO SUCH GENERATED CURVE"},
        {"group left with curve 0", 2, [](EchoFix& f) { f.wk().GRPINT2(2, 7) = 0; },
         "TABLE D, PILE GROUP     2: L-S CURVE =       0, NO SUCH GENERATED CURVE"},
        // a negative generated curve number is refused as given, and does
        // not turn into a reference to the user curve of that number
        {"generated curve -1", 2, [](EchoFix& f) { f.wk().GRPINT2(2, 7) = -1; },
         "TABLE D, PILE GROUP     2: L-S CURVE =      -1, NO SUCH GENERATED CURVE"},
        {"generated curve -1 beside user curve 1", 2,
         [](EchoFix& f) {
             InputData& d = f.d();
             d.c.KAXUSR = 1;
             d.NAXCRV = 1;
             d.UAXNPT(1) = 2;
             d.UAXD(1, 1) = 0, d.UAXP(1, 1) = 0;
             d.UAXD(1, 2) = 1, d.UAXP(1, 2) = 100;
             f.wk().GRPINT2(2, 7) = -1;
         },
         "TABLE D, PILE GROUP     2: L-S CURVE =      -1, NO SUCH GENERATED CURVE"},
        {"generated torsional curve -1", 3, [](EchoFix& f) { f.wk().GRPINT3(2, 10) = -1; },
         "TABLE D, PILE GROUP     2: T-R CURVE =      -1, NO SUCH GENERATED CURVE"},
        {"no soil layers to generate from", 2, [](EchoFix& f) { f.d().NLAYER = 0; },
         "TABLE D, PILE GROUP     1: L-S CURVE =       1, NO SOIL LAYERS TO GENERATE THE CURVE FROM"},
        {"curve list names group 7", 2, [](EchoFix& f) { f.wk().LSGRP(1) = 7; },
         "GENERATED LOAD-SETTLEMENT CURVES, CURVE     1: PILE GROUP =       7, NO SUCH PILE GROUP"},
        {"torsional curve list names group 0", 3, [](EchoFix& f) { f.wk().TRGRP(1) = 0; },
         "GENERATED TORQUE-ROTATION CURVES, CURVE     1: PILE GROUP =       0, NO SUCH PILE GROUP"},
        {"generated torsional curve 3 of 1", 3, [](EchoFix& f) { f.wk().GRPINT3(2, 10) = 3; },
         "TABLE D, PILE GROUP     2: T-R CURVE =       3, NO SUCH GENERATED CURVE"},
        {"combination names case 3", 2, [](EchoFix& f) { f.d().CBLC(1, 1) = 3; },
         "TABLE C, LOAD COMBINATION     1: LOAD NUMBER =       3, NO SUCH LOAD CASE"},
        {"combination names case 0", 2, [](EchoFix& f) { f.d().CBLC(1, 1) = 0; },
         "TABLE C, LOAD COMBINATION     1: LOAD NUMBER =       0, NO SUCH LOAD CASE"},
        // a value beyond the line's I8 field is printed whole
        {"combination names case 123456789", 2, [](EchoFix& f) { f.d().CBLC(1, 1) = 123456789; },
         "TABLE C, LOAD COMBINATION     1: LOAD NUMBER =  123456789, NO SUCH LOAD CASE"},
        {"combination names case -2147483648", 3, [](EchoFix& f) { f.d().CBLC(1, 1) = -2147483647 - 1; },
         "TABLE C, LOAD COMBINATION     1: LOAD NUMBER =-2147483648, NO SUCH LOAD CASE"},
        {"combination names case 99999999", 2, [](EchoFix& f) { f.d().CBLC(1, 1) = 99999999; },
         "TABLE C, LOAD COMBINATION     1: LOAD NUMBER =99999999, NO SUCH LOAD CASE"},
        {"distributed load names set 2", 2, [](EchoFix& f) { f.d().DLENT(1, 1, 6) = 2; },
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: SET_Y =       2, NO SUCH SET IN LOAD CASE 1"},
        {"distributed load in Z names set 3", 3, [](EchoFix& f) { f.d().DLSETZ(1, 1) = 3; },
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: SET_Z =       3, NO SUCH SET IN LOAD CASE 1"},
        {"distributed load reaches group 3", 2, [](EchoFix& f) { f.d().DLENT(1, 1, 5) = 1, f.d().DLENT(1, 1, 4) = 3; },
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: PILE GROUP =       3, NO SUCH PILE GROUP IN LOAD CASE 1"},
        // an entry's groups: a group of 0 or less before the last group, a
        // negative step (it walks down from the lower group), a negative set
        {"distributed load from group 0 to 2", 2, [](EchoFix& f) { f.d().DLENT(1, 1, 3) = 0, f.d().DLENT(1, 1, 4) = 2; },
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: PILE GROUP =       0, NO SUCH PILE GROUP IN LOAD CASE 1"},
        {"distributed load from group -3 alone", 3, [](EchoFix& f) { f.d().DLENT(1, 1, 3) = -3, f.d().DLENT(1, 1, 4) = 0; },
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: PILE GROUP =      -3, NO SUCH PILE GROUP IN LOAD CASE 1"},
        {"distributed load walking down", 2,
         [](EchoFix& f) { f.d().DLENT(1, 1, 3) = 2, f.d().DLENT(1, 1, 4) = 1, f.d().DLENT(1, 1, 5) = -1; },
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: INC_PILE =      -1, A STEP MUST NOT BE NEGATIVE (0 LOADS THE END "
         "GROUPS) IN LOAD CASE 1"},
        {"distributed load with a negative step to group 99", 2,
         [](EchoFix& f) { f.d().DLENT(1, 1, 4) = 99, f.d().DLENT(1, 1, 5) = -1; },
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: INC_PILE =      -1, A STEP MUST NOT BE NEGATIVE"},
        {"distributed load names set -1", 2, [](EchoFix& f) { f.d().DLENT(1, 1, 6) = -1; },
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: SET_Y =      -1, NO SUCH SET IN LOAD CASE 1"},
        {"distributed load in Z names set -2", 3, [](EchoFix& f) { f.d().DLSETZ(1, 1) = -2; },
         "TABLE C, DISTRIBUTED LOAD ENTRY     1: SET_Z =      -2, NO SUCH SET IN LOAD CASE 1"},
        {"soil movement from group 0 to 1", 3,
         [](EchoFix& f) {
             f.d().NSMENT(1) = 1, f.d().NSMSET = 1, f.wk().SETSMN(1) = 2;
             const int ent[7] = {0, 1, 1, 0, 1, 1, 1};
             for (int i = 1; i <= 6; ++i) f.d().SMENT(1, 1, i) = ent[i];
         },
         "TABLE C, SOIL MOVEMENT ENTRY     1: PILE GROUP =       0, NO SUCH PILE GROUP IN LOAD CASE 1"},
        {"soil movement without sets", 2,
         [](EchoFix& f) {
             f.d().NSMENT(1) = 1;
             for (int i = 1; i <= 6; ++i) f.d().SMENT(1, 1, i) = 1;
         },
         "TABLE C, SOIL MOVEMENT ENTRY     1: SET_Y =       1, NO SUCH SET IN LOAD CASE 1"},
        {"model dimension 4", 2, [](EchoFix& f) { f.d().c.IDIM = 4; },
         "CONTROL DATA, ITEM     2: MODEL DIMENSION =       4, MUST BE 2 (PLANE) OR 3 (SPACE)"},
        {"model dimension 0", 3, [](EchoFix& f) { f.d().c.IDIM = 0; },
         "CONTROL DATA, ITEM     2: MODEL DIMENSION =       0, MUST BE 2 (PLANE) OR 3 (SPACE)"},
        {"cap member of no increments", 2,
         [](EchoFix& f) {
             f.d().c.ICAP = 2, f.d().CAPEQL = 1, f.d().CAPINC = 0;
         },
         "TABLE B, PILE CAP     1: INCREMENTS =       0, THE CAP MEMBER NEEDS 1 TO 200 INCREMENTS"},
        {"cap member of 201 increments", 3,
         [](EchoFix& f) {
             f.d().c.ICAP = 3, f.d().CAPEQL = 1, f.d().CAPINC = 201;
         },
         "TABLE B, PILE CAP     1: INCREMENTS =     201, THE CAP MEMBER NEEDS 1 TO 200 INCREMENTS"},
        {"cap resistance of kind 2", 2, [](EchoFix& f) { f.d().c.ICAP = 2, f.d().CAPEQL = 2, f.d().CAPINC = 4; },
         "TABLE B, PILE CAP     1: EQ. LATERAL SPRINGS =       2, MUST BE 0 (EQUIVALENT LATERAL LOAD) OR 1 (SPRINGS)"},
        {"cap resistance of kind -1", 3,
         [](EchoFix& f) { f.d().c.ICAP = 3, f.d().CAPEQL = -1, f.d().CAPINC = 100000; },
         "TABLE B, PILE CAP     1: EQ. LATERAL SPRINGS =      -1, MUST BE 0 (EQUIVALENT LATERAL LOAD) OR 1 (SPRINGS)"},
        {"printed p-y curve of group 9", 2,
         [](EchoFix& f) {
             f.d().c.KPYPRT = 1, f.d().NPYPRT = 1, f.d().PYPGRP(1) = 9;
         },
         "P-Y CURVES TO PRINT, CURVE NUMBER     1: PILE GROUP =       9, NO SUCH PILE GROUP"},
        {"p-y curve set 2 of 1", 2,
         [](EchoFix& f) {
             f.d().c.KPYIN = 1, f.d().NPYSET = 1, f.wk().GRPINT2(1, 4) = 2;
         },
         "TABLE D, PILE GROUP     1: P-Y CURVE =       2, NO SUCH SET OF INPUT P-Y CURVES"},
        {"user-curve layer without a set", 2, [](EchoFix& f) { f.d().LTYPE(2) = 5; },
         "TABLE D, PILE GROUP     1: P-Y CURVE =       0, NO SET OF INPUT P-Y CURVES FOR THE USER-CURVE SOIL LAYER"},
        {"reduction factor set 2 of 1", 2,
         [](EchoFix& f) {
             f.d().c.KJ1 = 1, f.d().NJ1SET = 1, f.wk().GRPINT2(2, 6) = 2;
         },
         "TABLE D, PILE GROUP     2: R-F-L SET =       2, NO SUCH SET OF REDUCTION FACTORS ALONG DEPTH"},
        // moment-curvature curves whose secant rigidity M/PHI is unbounded or not above 0
        {"user curve starting above the origin", 2,
         [](EchoFix& f) { user_curve(f, {{5e5, 0.0}, {1e6, 1e-4}, {1.2e6, 1e-3}}); },
         "TABLE J, MOMENT CURVATURE SET     1: MOMENT =  5.00000E+05, AT ZERO CURVATURE (POINT 1 OF CURVE 1): "
         "A CURVE STARTS AT THE ORIGIN"},
        {"user curve falling to 0 after its peak", 3,
         [](EchoFix& f) { user_curve(f, {{0, 0}, {1e6, 1e-4}, {1.2e6, 1e-3}, {0, 2e-3}}); },
         "TABLE J, MOMENT CURVATURE SET     1: MOMENT =   0.0000    , AT CURVATURE 0.002 (POINT 4 OF CURVE 1): "
         "M/CURVATURE MUST BE ABOVE 0"},
        {"user curve falling below 0", 2,
         [](EchoFix& f) { user_curve(f, {{0, 0}, {1e6, 1e-4}, {-2e5, 2e-3}}); },
         "TABLE J, MOMENT CURVATURE SET     1: MOMENT = -2.00000E+05, AT CURVATURE 0.002 (POINT 3 OF CURVE 1)"},
        {"elastic-plastic user curve of negative plateau", 2,
         [](EchoFix& f) { user_curve(f, {{0, 0}, {-1e6, 1e-4}, {-1e6, 1e-3}}); },
         "TABLE J, MOMENT CURVATURE SET     1: MOMENT = -1.00000E+06, AT CURVATURE 0.0001 (POINT 2 OF CURVE 1)"},
        {"computed curve falling to 0", 3,
         [](EchoFix& f) { computed_curve(f, {{0, 0}, {2e6, 1e-4}, {0, 1e-3}}); },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: MOMENT ABOUT Z =   0.0000    , AT CURVATURE 0.001 "
         "(POINT 3 OF CURVE 1): M/CURVATURE MUST BE ABOVE 0"},
        {"idealised curve of a negative yield moment", 2,
         [](EchoFix& f) { computed_curve(f, {{0, 0}, {-2e6, 1e-4}, {-2e6, 1e-3}}, 1); },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: MOMENT ABOUT Z = -2.00000E+06, AT CURVATURE 0.0001 "
         "(POINT 2 OF CURVE 1): M/CURVATURE MUST BE ABOVE 0"},
        // limit points of an elastic-plastic form at zero curvature: the
        // secant rigidity of every bent node would be M/PHI of that point's
        // moment, 0 (no bending stiffness, a hinge at every node), of the
        // wrong sign, or without bound near a straight pile
        {"elastic-plastic user curve yielding at zero curvature", 2,
         [](EchoFix& f) { user_curve(f, {{0, 0}, {1e6, 0.0}, {1e6, 1e-3}}); },
         "TABLE J, MOMENT CURVATURE SET     1: MOMENT =  1.00000E+06, AT ZERO CURVATURE (POINT 2 OF CURVE 1): "
         "A YIELD POINT LIES OFF ZERO CURVATURE"},
        {"idealised curve yielding at the origin", 3,
         [](EchoFix& f) { computed_curve(f, {{0, 0}, {0, 0}, {2e6, 1e-4}, {2e6, 1e-3}}, 1); },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: YIELD INDEX =       1, NAMES A POINT AT ZERO CURVATURE "
         "OF IDEALISED CURVE 1"},
        {"idealised curve yielding at its slot 0", 2,
         [](EchoFix& f) { computed_curve(f, {{0, 0}, {2e6, 1e-4}, {2e6, 1e-3}}, 0); },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: YIELD INDEX =       0, NAMES A POINT AT ZERO CURVATURE "
         "OF IDEALISED CURVE 1"},
        {"non-symmetric idealised curve whose second yield point is the negative moment", 3,
         [](EchoFix& f) {
             // slot 0 holds the negative moment; the input gives it no curvature
             computed_curve(f, {{-2e6, 0}, {2e6, 1e-4}, {2.3e6, 8e-4}, {2.3e6, 1e-3}}, 1);
             InputData& d = f.d();
             d.c.KNONSYM = 1;
             for (int a = 1; a <= 2; ++a) d.NLBI2(d.NNLB, a, 1) = 0;
         },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: YIELD INDEX =       0, NAMES A POINT AT ZERO CURVATURE "
         "OF IDEALISED CURVE 1"},
        // the form of a non-symmetric section bends each side through its
        // own yield point: one on the other side's curvature gives that
        // side a rigidity of the wrong sign (the first index names the
        // negative side's yield point, the second the positive side's)
        {"non-symmetric idealised curve yielding on the negative side at a positive curvature", 3,
         [](EchoFix& f) {
             computed_curve(f, {{-2.3e6, 0}, {0, 0}, {1.9e6, 9e-5}, {2.3e6, 8e-4}, {2.3e6, 1e-3}}, 2);
             InputData& d = f.d();
             d.c.KNONSYM = 1;
             for (int a = 1; a <= 2; ++a) d.NLBI2(d.NNLB, a, 1) = 3;
         },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: MOMENT ABOUT Z =  1.90000E+06, AT CURVATURE 9E-05 "
         "(POINT 2 OF CURVE 1): THE NEGATIVE SIDE'S YIELD POINT MUST LIE AT A NEGATIVE CURVATURE"},
        {"non-symmetric idealised curve yielding on the positive side at a negative curvature", 3,
         [](EchoFix& f) {
             computed_curve(f, {{-2.3e6, 0}, {-1.9e6, -9e-5}, {-1e6, -4e-5}, {0, 0}, {2.3e6, 1e-3}}, 1);
             InputData& d = f.d();
             d.c.KNONSYM = 1;
             for (int a = 1; a <= 2; ++a) d.NLBI2(d.NNLB, a, 1) = 2;
         },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: MOMENT ABOUT Z = -1.00000E+06, AT CURVATURE -4E-05 "
         "(POINT 4 OF CURVE 1): THE POSITIVE SIDE'S YIELD POINT MUST LIE AT A POSITIVE CURVATURE"},
        // a pile takes the curves whose axial loads bracket its axial
        // force, searched in the order given: out of order, it took the
        // curve of another load
        {"user curves of falling axial load", 2,
         [](EchoFix& f) {
             user_curve(f, {{0, 0}, {1e6, 1e-4}, {1.2e6, 1e-3}});
             one_more_curve(f, 1e5);
             one_more_curve(f, 1e5);
             one_more_curve(f, -2e5);
         },
         "TABLE J, MOMENT CURVATURE SET     1: AXIAL LOAD = -2.00000E+05, BELOW THAT OF THE CURVE BEFORE IT (CURVE 4): "
         "THE AXIAL LOADS MUST ASCEND"},
        {"computed curves about y of falling axial load", 3,
         [](EchoFix& f) {
             computed_curve(f, {{0, 0}, {2e6, 1e-4}, {2.3e6, 1e-3}});
             one_more_curve(f, 1e5, f.d().NNLA, 1);
             one_more_curve(f, 1e5, f.d().NNLA, 2);
             one_more_curve(f, -1e5, f.d().NNLA, 2);
         },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: AXIAL LOAD, CURVES ABOUT Y = -1.00000E+05, BELOW THAT OF THE "
         "CURVE BEFORE IT (CURVE 3): THE AXIAL LOADS MUST ASCEND"},
        // every profile along the piles is read between its first and last
        // depths: given from the bottom up it loaded, moved or reduced
        // nothing, without a word
        {"distributed load set going up", 2,
         [](EchoFix& f) {
             f.wk().SETDLN(1) = 3;
             f.wk().SETDL(1, 3, 1) = 60;
         },
         "TABLE C, DIST. LOAD SET     1: DEPTH OF POINT 3 =   5.0000    , ABOVE THE POINT BEFORE IT: THE DEPTHS "
         "MUST GO DOWN THE PILE"},
        {"soil movement set from the bottom up", 3,
         [](EchoFix& f) {
             name_movement_set(f);
             f.d().NSMSET = 1;
             f.wk().SETSMN(1) = 2;
             f.wk().SETSM(1, 1, 1) = 120, f.wk().SETSM(1, 2, 1) = 60;
         },
         "TABLE C, SOIL MOVE. SET     1: DEPTH OF POINT 2 =   5.0000    , ABOVE THE POINT BEFORE IT: THE DEPTHS "
         "MUST GO DOWN THE PILE"},
        {"reduction factors from the bottom up", 2,
         [](EchoFix& f) {
             InputData& d = f.d();
             d.c.KJ1 = 1, d.NJ1SET = 2, d.J1NPT(1) = 2, d.J1NPT(2) = 3;
             d.J1DEP(1, 2) = 120;
             d.J1DEP(2, 1) = 0, d.J1DEP(2, 2) = 120, d.J1DEP(2, 3) = 60;
             f.wk().GRPINT2(2, kG2DepthFactors) = 2;  // group 2 takes set 2
         },
         "TABLE J1, SET     2: DEPTH OF POINT 3 =   5.0000    , ABOVE THE POINT BEFORE IT: THE DEPTHS MUST GO DOWN "
         "THE PILE"},
        {"soil movement profile from the bottom up", 3,
         [](EchoFix& f) {
             InputData& d = f.d();
             d.c.KJ2 = 1, d.NJ2PT = 2;
             d.J2DEP(1) = 120, d.J2DEP(2) = 60;
         },
         "TABLE J2, ROW     2: DEPTH =   5.0000    , ABOVE THE ROW BEFORE IT: THE DEPTHS MUST GO DOWN THE PILE"},
        // the rigidity at a curvature is read at the first point at or
        // beyond it: a curve that turns back was read as another curve
        {"user curve whose curvatures turn back", 2,
         [](EchoFix& f) { user_curve(f, {{0, 0}, {1e6, 1e-3}, {1.2e6, 1e-4}}); },
         "TABLE J, MOMENT CURVATURE SET     1: CURVATURE =  1.00000E-04, BELOW THAT OF THE POINT BEFORE IT (POINT 3 OF "
         "CURVE 1): THE CURVATURES MUST ASCEND"},
        {"computed curve whose curvatures turn back", 3,
         [](EchoFix& f) { computed_curve(f, {{0, 0}, {2e6, 1e-3}, {2.3e6, 1e-4}}); },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: CURVATURE ABOUT Z =  1.00000E-04, BELOW THAT OF THE POINT "
         "BEFORE IT (POINT 3 OF CURVE 1): THE CURVATURES MUST ASCEND"},
        {"computed curves missing", 2,
         [](EchoFix& f) {
             f.d().c.ICTRL9 = 1;
             f.nonlinear(2, 30, 3e6);
         },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: ENTRIES =       0, NO COMPUTED MOMENT CURVATURE CURVES"},
        {"idealised curves missing", 2,
         [](EchoFix& f) {
             InputData& d = f.d();
             d.c.ICTRL9 = 1;
             const int s = f.nonlinear(2, 30, 3e6);
             d.XSIDEAL(s) = 1;
             d.NNLA = s, d.NLANC(s, 1) = 2;
             d.NNLB = s, d.NLBNC(s, 1) = 1;
         },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: IDEALISED CURVES =       1, FEWER THAN THE SECTION'S CURVES (2)"},
        {"yield index beyond the points", 2,
         [](EchoFix& f) {
             InputData& d = f.d();
             d.c.ICTRL9 = 1;
             const int s = f.nonlinear(2, 30, 3e6);
             d.XSIDEAL(s) = 1;
             d.NNLA = s, d.NLANC(s, 1) = 1;
             d.NNLB = s, d.NLBNC(s, 1) = 1, d.NLBNPT(s, 1, 1) = 4, d.NLBI1(s, 1, 1) = 5;
         },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: YIELD INDEX =       5, OUTSIDE THE POINTS OF IDEALISED CURVE 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EchoFix f(1, c.idim);
        base(f);
        c.change(f);
        EXPECT_EQ(f.echo(), 38);
        const auto log = f.log_lines();
        EXPECT_TRUE(test::has_line(log, "     **** INPUT ERROR ****"));
        EXPECT_TRUE(test::has_line(log, std::string("     ") + c.line)) << (log.empty() ? "" : log.back());
        // the echo stopped: TABLE K, its last table, is missing
        EXPECT_FALSE(test::has_line(f.echo_lines(), "* TABLE K *"));
    }
}

TEST(EchoReferences, AFaultySetThatNothingUsesIsNamedInAWarningAndTheEchoGoesOn) {
    // The faults each refused above in a set that a load case or a pile
    // takes: in a set that none takes, the echo names the set and goes on.
    const std::string no_case = "     NO LOAD CASE NAMES THE SET: IT IS NOT USED, AND THE RUN GOES ON.";
    const std::string no_group = "     NO PILE GROUP TAKES THE SET: IT IS NOT USED, AND THE RUN GOES ON.";
    const std::string no_pile = "     NO PILE TAKES THE SET: IT IS NOT USED, AND THE RUN GOES ON.";
    struct Unused {
        const char* name;
        int idim;
        std::function<void(EchoFix&)> change;
        const char* line;
        const std::string& why;
    };
    const Unused cases[] = {
        {"distributed load set going up", 2,
         [](EchoFix& f) {
             f.d().NDLSET = 2;
             f.wk().SETDLN(2) = 3;
             f.wk().SETDL(2, 2, 1) = 100, f.wk().SETDL(2, 3, 1) = 60;
         },
         "TABLE C, DIST. LOAD SET     2: DEPTH OF POINT 3 =   5.0000    , ABOVE THE POINT BEFORE IT: THE DEPTHS "
         "MUST GO DOWN THE PILE",
         no_case},
        {"soil movement set from the bottom up", 3,
         [](EchoFix& f) {
             f.d().NSMSET = 1;
             f.wk().SETSMN(1) = 2;
             f.wk().SETSM(1, 1, 1) = 120, f.wk().SETSM(1, 2, 1) = 60;
         },
         "TABLE C, SOIL MOVE. SET     1: DEPTH OF POINT 2 =   5.0000    , ABOVE THE POINT BEFORE IT: THE DEPTHS "
         "MUST GO DOWN THE PILE",
         no_case},
        {"reduction factors from the bottom up", 2,
         [](EchoFix& f) {
             InputData& d = f.d();
             d.c.KJ1 = 1, d.NJ1SET = 2, d.J1NPT(1) = 2, d.J1NPT(2) = 3;
             d.J1DEP(1, 2) = 120;
             d.J1DEP(2, 1) = 0, d.J1DEP(2, 2) = 120, d.J1DEP(2, 3) = 60;
         },
         "TABLE J1, SET     2: DEPTH OF POINT 3 =   5.0000    , ABOVE THE POINT BEFORE IT: THE DEPTHS MUST GO DOWN "
         "THE PILE",
         no_group},
        {"a negative reduction factor", 3,
         [](EchoFix& f) {
             InputData& d = f.d();
             d.c.KJ1 = 1, d.NJ1SET = 1, d.J1NPT(1) = 2;
             d.J1DEP(1, 2) = 120, d.J1PF(1, 1) = d.J1PF(1, 2) = 1.0, d.J1YF(1, 1) = 1.0, d.J1YF(1, 2) = -0.5;
         },
         "TABLE J1, SET     1: Y-FACTOR = -0.50000    , A MULTIPLIER CANNOT BE NEGATIVE", no_group},
        {"user curve whose curvatures turn back", 2,
         [](EchoFix& f) {
             user_curve(f, {{0, 0}, {1e6, 1e-3}, {1.2e6, 1e-4}});
             f.d().PPSECT(1, 1) = 1;  // the piles keep their elastic section
         },
         "TABLE J, MOMENT CURVATURE SET     1: CURVATURE =  1.00000E-04, BELOW THAT OF THE POINT BEFORE IT (POINT 3 OF "
         "CURVE 1): THE CURVATURES MUST ASCEND",
         no_pile},
        {"computed curve whose curvatures turn back", 3,
         [](EchoFix& f) {
             computed_curve(f, {{0, 0}, {2e6, 1e-3}, {2.3e6, 1e-4}});
             f.d().PPSECT(1, 1) = 1;
         },
         "NONLINEAR SECTION CURVES, CROSS SECTION     3: CURVATURE ABOUT Z =  1.00000E-04, BELOW THAT OF THE POINT "
         "BEFORE IT (POINT 3 OF CURVE 1): THE CURVATURES MUST ASCEND",
         no_pile},
    };
    for (const Unused& c : cases) {
        SCOPED_TRACE(c.name);
        EchoFix f(1, c.idim);
        base(f);
        c.change(f);
        EXPECT_EQ(f.echo(), 0);
        EXPECT_TRUE(test::has_line(f.echo_lines(), "* TABLE K *"));
        for (const auto& lines : {f.log_lines(), f.echo_lines()}) {
            const auto at = std::find(lines.begin(), lines.end(), std::string("     ") + c.line);
            ASSERT_NE(at, lines.end()) << (lines.empty() ? "" : lines.back());
            ASSERT_NE(at + 1, lines.end());
            EXPECT_EQ(*(at + 1), c.why);
            EXPECT_EQ(*(at - 1), std::string(28, ' ') + " **** WARNING ****");
        }
    }
}

TEST(EchoReferences, NoneIsNotAFault) {
    for (int idim : {2, 3}) {
        EchoFix f(1, idim);
        base(f);
        InputData& d = f.d();
        d.DLENT(1, 1, 6) = 0;  // a set 0 loads nothing
        d.NDLENT(1) = 3;
        for (int e = 2; e <= 3; ++e)
            for (int i = 1; i <= 6; ++i) d.DLENT(1, e, i) = 0;
        d.DLENT(1, 2, 3) = 2, d.DLENT(1, 2, 5) = 5;  // a last group 0 is the first; a step beyond it
        // entry 3: first and last group 0 name no group, and load nothing
        d.c.KJ1 = 1;                                  // sets of reduction factors: none named
        f.wk().SETDLN(1) = 3;                         // a step: two points of one depth
        f.wk().SETDL(1, 3, 1) = 100;
        d.c.ICAP = 2, d.CAPEQL = 0, d.CAPINC = 0;     // no cap member: its increments unused
        // moment-curvature curves from the origin, softening but not to 0,
        // and a computed curve of a non-symmetric section below the origin
        user_curve(f, {{0, 0}, {1e6, 1e-4}, {1.5e6, 1e-3}, {1e5, 1e-2}});
        computed_curve(f, {{-1e6, -1e-4}, {0, 0}, {1e6, 1e-4}});
        EXPECT_EQ(f.echo(), 0);
        EXPECT_TRUE(test::has_line(f.echo_lines(), "* TABLE K *"));
        // the form of a non-symmetric section that yields on each side at
        // that side's curvature
        EchoFix g(1, idim);
        base(g);
        computed_curve(g, {{-2.3e6, 0}, {-1.9e6, -9e-5}, {0, 0}, {1.9e6, 9e-5}, {2.3e6, 1e-3}}, 1);
        g.d().c.KNONSYM = 1;
        for (int a = 1; a <= 2; ++a) g.d().NLBI2(g.d().NNLB, a, 1) = 3;
        EXPECT_EQ(g.echo(), 0);
        EXPECT_TRUE(test::has_line(g.echo_lines(), "* TABLE K *"));
        EXPECT_TRUE(test::has_line(f.echo_lines(), "* TABLE K *"));
    }
}

/// A step of 0 loads the entry's first and last groups only: the echo and
/// the runtime file warn when groups lie between them, and the echo goes on.
TEST(EchoReferences, AStepOfZeroOverGroupsBetweenWarns) {
    const struct {
        int ini, end;
        bool warned;
    } rows[] = {{1, 4, true}, {4, 1, true}, {1, 2, false}, {3, 0, false}, {2, 2, false}};
    for (const auto& r : rows) {
        for (bool movement : {false, true}) {
            SCOPED_TRACE(std::to_string(r.ini) + " " + std::to_string(r.end) + (movement ? " movement" : " load"));
            EchoFix f(1, 2);
            base(f);
            InputData& d = f.d();
            f.group2(1, 0, 72);
            f.group2(1, 0, 108);
            auto& ent = movement ? d.SMENT : d.DLENT;
            if (movement) d.NSMENT(1) = 1, d.NSMSET = 1, f.wk().SETSMN(1) = 2;
            const int v[7] = {0, 1, 0, r.ini, r.end, 0, 1};
            for (int i = 1; i <= 6; ++i) ent(1, 1, i) = v[i];
            EXPECT_EQ(f.echo(), 0);
            const std::string what = movement ? "SOIL MOVEMENT ENTRY" : "DISTRIBUTED LOAD ENTRY";
            const std::string said = "     LOAD CASE    1, " + what + "   1: INC_PILE 0 LOADS PILE GROUPS     1 AND     4";
            for (const auto& lines : {f.echo_lines(), f.log_lines()}) {
                EXPECT_EQ(test::has_line(lines, said), r.warned);
                EXPECT_EQ(test::has_line(lines, "     ONLY, NONE OF THE GROUPS BETWEEN THEM."), r.warned);
                EXPECT_EQ(test::has_line(lines, "                             **** WARNING ****"), r.warned);
            }
            EXPECT_TRUE(test::has_line(f.echo_lines(), "* TABLE K *"));
        }
    }
}

}  // namespace
}  // namespace tolve
