// A run context for the pile-solver tests, with every work array allocated
// at the run's fixed extents.
#pragma once

#include <memory>

#include "frame/context.h"
#include "soil/soil_fixture.h"

namespace tolve::test {

/// A run context on the heap with the work arrays allocated.
inline std::unique_ptr<RunContext> pile_context() {
    auto rc = std::make_unique<RunContext>();
    int st = 0;
    ALLOCWK(rc->wk, st);
    if (st != 0) return nullptr;
    return rc;
}

/// Work arrays alone, allocated.
inline std::unique_ptr<WorkArrays> pile_tables() {
    auto wk = std::make_unique<WorkArrays>();
    int st = 0;
    ALLOCWK(*wk, st);
    return wk;
}

}  // namespace tolve::test

namespace tolve::test {

/// One end of a soil layer: unit weight, cohesion, friction angle, k, e50.
struct SoilEnd {
    double gam = 0, c = 0, phi = 0, k = 0, e50 = 0, j = 0;
};

/// Appends a layer to the working soil profile (the soil tests' builder,
/// with the values the pile tests give).
inline void soil_layer(SoilState& s, int type, double top, double bot, const SoilEnd& a,
                       const SoilEnd& b) {
    auto end = [](const SoilEnd& e) {
        return End{.gam = e.gam, .c = e.c, .phi = e.phi, .k = e.k, .e50 = e.e50, .rqd = e.j};
    };
    add_layer(s, type, top, bot, end(a), end(b));
}

/// Pile type t: one uniform elastic segment of width b and rigidities eiz,
/// eiy (area, inertias for the stress).
inline void pile_type_uniform(SoilState& s, int t, double len, int n, double b, double eiz,
                              double eiy) {
    s.SEGCNT(t) = 1;
    s.INCCNT(t) = n;
    s.TYPLEN(t) = len;
    s.INSTYP(t) = 1;
    s.SEGTOP(t, 1) = 0;
    s.SEGBOT(t, 1) = len;
    s.SEGTOP(t, 2) = 1.2 * len;
    for (int e = 1; e <= 2; ++e) {
        (e == 1 ? s.DIAT : s.DIAB)(t, 1) = b;
        (e == 1 ? s.EMODT : s.EMODB)(t, 1) = 1.0;
        (e == 1 ? s.EIZT : s.EIZB)(t, 1) = eiz;
        (e == 1 ? s.EIYT : s.EIYB)(t, 1) = eiy;
        (e == 1 ? s.IZT : s.IZB)(t, 1) = eiz;
        (e == 1 ? s.IYT : s.IYB)(t, 1) = eiy;
        (e == 1 ? s.AREAT : s.AREAB)(t, 1) = b * b;
    }
}

/// A vertical pile group g of pile type t, head at x, ground line gnd below
/// the head (negative: above), head connections and springs.
inline void pile_group(WorkArrays& wk, int g, int t, double x, double gnd, int conn, double k,
                       int cony = 1, double ky = 0) {
    wk.GPROP(g) = t;
    wk.GHEAD(g) = wk.GXCOR(g) = x;
    wk.GGRND(g) = gnd;
    wk.GCONN(g) = conn;
    wk.GSPRZ(g) = k;
    wk.GCONY(g) = cony;
    wk.GSPRY(g) = ky;
    wk.GBETA(g) = 1.5707963267948966;
    wk.PFAC(g) = wk.YFAC(g) = wk.PFACZ(g) = wk.YFACZ(g) = 1.0;
    wk.GNPIL(g) = wk.GFAXL(g) = 1.0;
}

/// The case controls the solvers read.
inline void pile_case(CaseRecord& cc, double tol, int maxit) {
    cc.TOLPIL = tol;
    cc.MAXITP = maxit;
    cc.RFBEND = cc.RFSHEAR = 1.0;
    cc.STATIC = true;
    cc.NENVAN = 1;
}

}  // namespace tolve::test
