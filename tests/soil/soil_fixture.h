// Small builders of the soil tables for the soil tests: a working soil
// profile layer by layer, a pile section table row, and the per-group work
// arrays the soil routines read.
#pragma once

#include <numbers>

#include <array>
#include <memory>

#include "core/sink.h"
#include "frame/context.h"
#include "input/readinp.h"
#include "soil/pysoil.h"

namespace tolve::test {

/// Values of one end (top or bottom) of a layer.
struct End {
    double gam = 0, c = 0, phi = 0, k = 0, er = 0, e50 = 0, rqd = 0, fmax = 0, qmax = 0;
};

inline void add_layer(SoilState& s, int type, double top, double bot, const End& a, const End& b) {
    const int l = ++s.SLCNT;
    s.SLTOP(l) = top;
    s.SLBOT(l) = bot;
    s.SLTYPE(l) = type;
    s.SLNPT = s.SLNPTG = 2 * l;
    const End* e[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        const int i = 2 * l - 1 + k;
        s.SLX(i) = s.SLXG(i) = k ? bot : top;
        s.SLGAM(i) = e[k]->gam;
        s.SLC(i) = e[k]->c;
        s.SLPHI(i) = e[k]->phi;
        s.SLK(i) = e[k]->k;
        s.SLER(i) = e[k]->er;
        s.SLE50(i) = e[k]->e50;
        s.SLRQD(i) = e[k]->rqd;
        s.SLFS(i) = e[k]->fmax;
        s.SLQT(i) = e[k]->qmax;
    }
}

/// A uniform section of width b for pile type t: one segment over the length.
inline void uniform_pile(SoilState& s, int t, double len, int ninc, double b) {
    s.SEGCNT(t) = 1;
    s.INCCNT(t) = ninc;
    s.TYPLEN(t) = len;
    s.INSTYP(t) = 1;
    s.SEGTOP(t, 1) = 0;
    s.SEGBOT(t, 1) = len;
    s.SEGTOP(t, 2) = 1.2 * len;
    for (int e = 1; e <= 2; ++e) {
        (e == 1 ? s.DIAT : s.DIAB)(t, 1) = b;
        (e == 1 ? s.EMODT : s.EMODB)(t, 1) = 29e6;
    }
}

/// The per-group and per-node work arrays of the soil routines, for ngrp
/// groups (allocated small: the tests never need the full extents).
inline void alloc_soil_work(WorkArrays& w, int ngrp) {
    const int g = ngrp + 1;
    for (auto* a : {&w.PFAC, &w.YFAC, &w.PFACZ, &w.YFACZ, &w.GHEAD, &w.GGRND, &w.ZGRND, &w.PCAP,
                    &w.GNPIL, &w.GSPAC, &w.GYCOR, &w.GZCOR, &w.GYCW})
        a->allocate(g);
    for (auto* a : {&w.GBATR, &w.GALPHA, &w.GBETA, &w.GTHETA}) a->allocate(g);
    for (auto* a : {&w.GPROP, &w.GRFL, &w.NSMNOD}) a->allocate(g);
    for (auto* a : {&w.EQDPL, &w.PUSUM}) a->allocate(g, MXLAY);
    for (auto* a : {&w.LNTOP, &w.LNBOT}) a->allocate(g, MXLAY);
    for (auto* a : {&w.NDEPTH, &w.NDIST}) a->allocate(g, MXNPOS);
    for (auto* a : {&w.SMPRFD, &w.SMPRFY, &w.SMPRFZ}) a->allocate(g, MXJ2);
    for (int k = 1; k <= g; ++k) {
        w.PFAC(k) = w.YFAC(k) = w.PFACZ(k) = w.YFACZ(k) = 1.0;
        w.GNPIL(k) = 1.0;
        w.GBETA(k) = std::numbers::pi / 2.0;  // vertical
    }
}

/// The unit system of a run (IUNIT, ICTRL20) with the unit labels that the
/// input reader stores for it, which the printed curves read.
inline void set_units(RunContext& rc, int iunit, int ictrl20 = 0) {
    rc.inp.c.IUNIT = iunit;
    rc.inp.c.ICTRL20 = ictrl20;
    UNITLAB(rc, iunit == 1 ? 1 : (iunit == 2 ? -1 : 0), ictrl20);
}

inline std::unique_ptr<RunContext> make_context(int ngrp = 4) {
    auto rc = std::make_unique<RunContext>();
    alloc_soil_work(rc->wk, ngrp);
    rc->ctl.cc.STATIC = true;
    set_units(*rc, 1);
    return rc;
}

/// A pile buffer with a sink on it; bytes(n) is what was written for unit n.
struct Captured {
    PileBuffer buf;
    Sink sink{buf};
    std::string bytes(int n) { return std::string(buf.unit(n).memory_bytes()); }
};

}  // namespace tolve::test

namespace tolve::test {

/// Node columns of one pile as the solvers hold them: 207 positions, the
/// pile head at position 4; v() gives the node view PYSOIL takes, nodes()
/// the six of them.
struct NodeCols {
    std::array<double, MXNPOS + 1> y{}, es{}, sa{}, sb{}, pm{}, p{};
    static double* v(std::array<double, MXNPOS + 1>& a) { return node_view(&a[1]); }
    PyNodes nodes() {
        return {.y = v(y), .es = v(es), .sa = v(sa), .sb = v(sb), .pm = v(pm), .p = v(p)};
    }
    double& Y(int i) { return y[node_row(i)]; }
    double& ES(int i) { return es[node_row(i)]; }
    double& P(int i) { return p[node_row(i)]; }
    double& PM(int i) { return pm[node_row(i)]; }
    double& SA(int i) { return sa[node_row(i)]; }
    double& SB(int i) { return sb[node_row(i)]; }
};

/// Layer node ranges of group g: node i belongs to the first layer whose
/// top and bottom bracket it.
inline void set_ranges(RunContext& rc, int g) {
    const SoilState& s = rc.soil;
    const int n = s.INCCNT(rc.wk.GPROP(g));
    for (int l = 1; l <= MXLAY; ++l) rc.wk.LNTOP(g, l) = rc.wk.LNBOT(g, l) = 0;
    for (int i = 1; i <= n + 1; ++i) {
        const double x = rc.wk.NDEPTH(g, i);
        for (int l = 1; l <= s.SLCNT; ++l)
            if (s.SLTOP(l) <= x && x <= s.SLBOT(l)) {
                if (rc.wk.LNTOP(g, l) == 0) rc.wk.LNTOP(g, l) = i;
                rc.wk.LNBOT(g, l) = i;
                break;
            }
    }
}

/// Group g of pile type t: n increments of h from the head at X = head,
/// ground line ggrnd below the head, uniform width b.
inline void setup_pile(RunContext& rc, int g, int t, int n, double h, double head, double ggrnd,
                       double b) {
    uniform_pile(rc.soil, t, n * h, n, b);
    rc.wk.GPROP(g) = t;
    rc.wk.GHEAD(g) = head;
    rc.wk.GGRND(g) = ggrnd;
    for (int i = 1; i <= n + 1; ++i) rc.wk.NDEPTH(g, i) = rc.wk.NDIST(g, i) = head + (i - 1) * h;
    set_ranges(rc, g);
}

}  // namespace tolve::test
