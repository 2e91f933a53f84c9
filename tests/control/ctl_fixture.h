// A run context for the analysis-control tests: work arrays allocated, the
// report units in memory, the files the control opens by name in a scratch
// directory, and builders of load cases, combinations, sets and piles.
#pragma once

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "cap/caprole.h"
#include "frame/context.h"
#include "pile/pile_fixture.h"
#include "support/rundir.h"

namespace tolve::test {

inline constexpr double kPi = 3.14159265358979323846;

struct CtlCase {
    RunDir dir{"ctl"};
    std::unique_ptr<RunContext> rc = pile_context();
    /// Units written through the whole run (in memory here).
    static constexpr int kMem[] = {10, 14, 16, 18, 19, 26, 28, 29, 30, 32};

    explicit CtlCase(int idim = 3) {
        RunContext& r = *rc;
        r.inp.c.IDIM = idim;
        r.inp.c.IUNIT = 1;
        for (int rec = 5; rec <= FileNames::kCount; ++rec) r.files.rec[rec] = dir.path(rec).string();
        for (int u : kMem) r.units[u].open_memory();
        r.inp.TITLE1 = "CONTROL TEST";
        r.tim.NPAVL = 8;
        r.tim.NPCASE = r.tim.NPRUN = 1;
    }

    RunContext& ctx() { return *rc; }
    InputData& inp() { return rc->inp; }
    WorkArrays& wk() { return rc->wk; }
    std::string text(int unit) const { return std::string(rc->units[unit].memory_bytes()); }
    void clear_units() {
        for (int u : kMem) rc->units[u].clear_memory();
    }

    /// Number of pile groups, in the input words and the solvers' word.
    void groups(int n) {
        rc->inp.NGRP = n;
        rc->inp.NGRP = n;
    }
    /// Pile type t: length and increments (the section table of the solvers).
    void pile_type(int t, double len, int n) {
        rc->soil.INCCNT(t) = n;
        rc->soil.TYPLEN(t) = len;
        rc->pile.INCLEN(t) = len / n;
    }

    /// Load case c with sound controls (static, tolerances, one step).
    void load_case(int c, double scale = 1.0) {
        InputData& d = rc->inp;
        d.NLC = std::max(d.NLC, c);
        d.LCSCALE(c) = scale;
        d.LCREAL(c, 1) = 1e-6;
        d.LCREAL(c, 2) = 1e-8;
        d.LCREAL(c, 3) = 1.0;
        d.LCREAL(c, 4) = 0.01;
        d.LCOPT(c, 3) = 0;
        d.LCOPT(c, 4) = 1;
        d.LCOPT(c, 5) = 0;
        d.LCOPT(c, 6) = 100;
        d.LCOPT(c, 7) = 100;
        d.LCNAME(c) = "CASE " + std::to_string(c);
    }
    /// Combination c of (case, factor) pairs.
    void combination(int c, std::initializer_list<std::pair<int, double>> pairs) {
        InputData& d = rc->inp;
        d.NCOMB = std::max(d.NCOMB, c);
        d.CBREAL(c, 1) = 1e-6;
        d.CBREAL(c, 2) = 1e-8;
        d.CBREAL(c, 3) = 1.0;
        d.CBREAL(c, 4) = 0.01;
        d.CBOPT(c, 4) = 1;
        d.CBOPT(c, 6) = 100;
        d.CBOPT(c, 7) = 100;
        d.CBRF(c, 1) = d.CBRF(c, 2) = 1.0;
        d.CBNAME(c) = "COMB " + std::to_string(c);
        int k = 0;
        for (auto [lc, f] : pairs) {
            ++k;
            d.CBLC(c, k) = lc;
            d.CBFAC(c, k) = f;
        }
        d.NCBLC(c) = k;
    }
    /// Concentrated load of case c in input order (Fx, Fy, Mz, Fz, My, Mx, x, y, z).
    void cload(int c, std::initializer_list<double> v) {
        const int k = ++rc->inp.NCLOAD(c);
        int i = 1;
        for (double x : v) rc->inp.CLOAD(c, k, i++) = x;
    }
    /// Distributed-load set s of (depth, load) points.
    void dl_set(int s, std::initializer_list<std::pair<double, double>> pts) {
        WorkArrays& w = rc->wk;
        int j = 0;
        for (auto [z, v] : pts) {
            ++j;
            w.SETDL(s, j, 1) = z;
            w.SETDL(s, j, 2) = v;
        }
        w.SETDLN(s) = j;
        rc->inp.NDLSET = std::max(rc->inp.NDLSET, s);
    }
    void sm_set(int s, std::initializer_list<std::pair<double, double>> pts) {
        WorkArrays& w = rc->wk;
        int j = 0;
        for (auto [z, v] : pts) {
            ++j;
            w.SETSM(s, j, 1) = z;
            w.SETSM(s, j, 2) = v;
        }
        w.SETSMN(s) = j;
        rc->inp.NSMSET = std::max(rc->inp.NSMSET, s);
    }
    /// Distributed-load entry of case c: AXIS, piles INI..END step INC, sets and factors.
    void dl_entry(int c, int axis, int ini, int end, int inc, int sety, double fy, int setz = 0,
                  double fz = 0.0) {
        InputData& d = rc->inp;
        const int e = ++d.NDLENT(c);
        const int v[6] = {e, axis, ini, end, inc, sety};
        for (int i = 1; i <= 6; ++i) d.DLENT(c, e, i) = v[i - 1];
        d.DLFACY(c, e) = fy;
        d.DLSETZ(c, e) = setz;
        d.DLFACZ(c, e) = fz;
    }
    void sm_entry(int c, int axis, int ini, int end, int inc, int sety, double fy, int setz = 0,
                  double fz = 0.0) {
        InputData& d = rc->inp;
        const int e = ++d.NSMENT(c);
        const int v[6] = {e, axis, ini, end, inc, sety};
        for (int i = 1; i <= 6; ++i) d.SMENT(c, e, i) = v[i - 1];
        d.SMFACY(c, e) = fy;
        d.SMSETZ(c, e) = setz;
        d.SMFACZ(c, e) = fz;
    }
};

/// A stand-in cap solver for the analysis control's tests: it counts its
/// calls and hands back the role's state, solving nothing.
inline int g_solves = 0;
inline CapResult count_solve(RunContext&, int, const CapRole& role, int&, double*, double*, double*,
                             const double*, double*, const double*, const int*) {
    ++g_solves;
    CapResult r;
    r.state = role.state;
    return r;
}

}  // namespace tolve::test
