// Helpers of the input echo's tests: a run context with its files open on a
// scratch directory, builders that put a model straight into the input
// areas (internal units, as after the unit conversion), and the echo file's
// text afterwards.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "echo/echo.h"
#include "frame/stages.h"
#include "input/readinp.h"
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include "support/rundir.h"
#pragma GCC diagnostic pop

namespace tolve::test {

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

/// One soil layer end: the nine values of a property row.
struct Row {
    double gam = 0, c = 0, phi = 0, k = 0, er = 0, e50 = 0, rqd = 0, fs = 0, qt = 0;
};

class EchoFix {
public:
    /// iunit 1 English, 2 SI, 3 generic; kips: forces reported in kips.
    explicit EchoFix(int iunit = 1, int idim = 2, bool kips = false)
        : rc_(std::make_unique<RunContext>()), dir_(std::make_unique<RunDir>("echo")) {
        int st = 0;
        ALLOCWK(rc_->wk, st);
        EXPECT_EQ(st, 0);
        rc_->workdir = dir_->dir().string();
        OPENFILS(*rc_, st);
        EXPECT_EQ(st, 0);
        InputData& d = rc_->inp;
        d.c.IUNIT = iunit;
        d.c.IDIM = idim;
        d.c.ICTRL20 = kips ? 1 : 0;
        UNITLAB(*rc_, iunit == 1 ? 1 : (iunit == 2 ? -1 : 0), d.c.ICTRL20);
        COLTITL(*rc_, idim);
    }
    ~EchoFix() {
        rc_->units.close_all();
        int st = 0;
        FREEWK(rc_->wk, st);
    }

    RunContext& rc() { return *rc_; }
    InputData& d() { return rc_->inp; }
    WorkArrays& wk() { return rc_->wk; }
    SoilState& so() { return rc_->soil; }
    EchoState& e() { return rc_->echo; }
    const RunDir& dir() const { return *dir_; }

    // ---- model builders (internal units)

    /// An elastic cross section: diameter, Iz, Iy, E, moment capacities about
    /// z and y (flag set when either is given), taper to the bottom values.
    int elastic(double D, double Iz, double Iy, double E, double mz = 0, double my = 0,
                double Dbot = -1, double Ebot = -1) {
        InputData& d = rc_->inp;
        const int s = ++d.NSECT;
        d.XSKIND(s) = 0;
        d.XSNAME(s) = "SECTION " + std::to_string(s);
        auto& X = d.XSR;
        X(s, kXsDiameter) = D, X(s, kXsArea) = 3.14159 * D * D / 4, X(s, kXsIz) = Iz, X(s, kXsIy) = Iy;
        X(s, kXsGJ) = 1e9, X(s, kXsMomentZ) = mz, X(s, kXsShear) = 100, X(s, kXsModulus) = E;
        X(s, kXsPerimeter) = 3.14159 * D, X(s, kXsMomentY) = my, X(s, kXsShearY) = 50;
        d.XSMOM(s) = mz != 0 || my != 0 ? 1 : 0;
        for (int i = kXsDiameter; i <= kXsSpare2; ++i) X(s, xs_bottom(i)) = X(s, i);
        for (int i : {kXsPerimeter, kXsMomentY, kXsShearY}) X(s, xs_bottom(i)) = X(s, i);
        if (Dbot >= 0 || Ebot >= 0) {
            d.XSTAPER(s) = 1;
            if (Dbot >= 0) X(s, xs_bottom(kXsDiameter)) = Dbot;
            if (Ebot >= 0) X(s, xs_bottom(kXsModulus)) = Ebot;
        }
        return s;
    }
    /// A nonlinear cross section of the given type (1 to 10), solid round
    /// for its area and perimeter.
    int nonlinear(int type, double D, double E) {
        InputData& d = rc_->inp;
        const int s = ++d.NSECT;
        d.XSKIND(s) = 1;
        d.XSNTYPE(s) = type;
        d.XSNAME(s) = "NONLINEAR " + std::to_string(s);
        d.XSR(s, kXsDiameter) = d.XSR(s, xs_bottom(kXsDiameter)) = D;
        d.XSR(s, kXsArea) = d.XSR(s, xs_bottom(kXsArea)) = 3.14159 * D * D / 4;
        d.XSR(s, kXsModulus) = d.XSR(s, xs_bottom(kXsModulus)) = E;
        d.XSR(s, kXsPerimeter) = d.XSR(s, xs_bottom(kXsPerimeter)) = 3.14159 * D;
        return s;
    }
    /// A pile type: installation type, length, increments, ranges
    /// {from, to, section}.
    struct Range {
        double from, to;
        int sect;
    };
    int type(int inst, double len, int inc, std::initializer_list<Range> ranges) {
        InputData& d = rc_->inp;
        const int p = ++d.NPTYP;
        d.PPTYPE(p) = inst, d.PPLEN(p) = len, d.PPINC(p) = inc;
        int j = 0;
        for (const Range& r : ranges) {
            ++j;
            d.PPFROM(p, j) = r.from, d.PPTO(p, j) = r.to, d.PPSECT(p, j) = r.sect;
        }
        d.NSEG(p) = j;
        return p;
    }
    /// A group of the two-dimensional model.
    int group2(int prop, double head, double y = 0, int npile = 1, double batter = 0,
               double ground = 0, int lsc = 0, int lsg = 1) {
        InputData& d = rc_->inp;
        WorkArrays& w = rc_->wk;
        const int g = ++d.NGRP2;
        d.NGRP = g;
        const int ints[8] = {0, 1, npile, prop, 0, lsc, 0, lsg};
        for (int i = 1; i <= 7; ++i) w.GRPINT2(g, i) = ints[i];
        const double re[10] = {0, 0, 36, 1, 1, 1, head, y, batter, ground};
        for (int i = 1; i <= 9; ++i) w.GRPREAL2(g, i) = re[i];
        return g;
    }
    /// A group (one pile) of the three-dimensional model.
    int group3(int prop, double x, double y, double z, double beta = 90, int lsg = 1, int trg = 1) {
        InputData& d = rc_->inp;
        WorkArrays& w = rc_->wk;
        const int g = ++d.NGRP3;
        d.NGRP = g;
        const int ints[11] = {0, 2, 2, prop, 0, 0, 0, 0, 0, lsg, trg};
        for (int i = 1; i <= 10; ++i) w.GRPINT3(g, i) = ints[i];
        const double re[15] = {0, 0, 0, 1, 1, 1, 1, 1, x, y, z, 0, beta, 0, 0};
        for (int i = 1; i <= 14; ++i) w.GRPREAL3(g, i) = re[i];
        return g;
    }
    /// A soil layer with its top and bottom rows (friction angle in degrees).
    int layer(int code, double top, double bot, const Row& t, const Row& b) {
        InputData& d = rc_->inp;
        const int L = ++d.NLAYER;
        d.LTYPE(L) = code, d.LAYR1(L) = top, d.LAYR2(L) = bot;
        d.LAYNPT(L) = 2, d.LAYNV(L) = 9;
        const Row* rows[2] = {&t, &b};
        for (int e = 1; e <= 2; ++e) {
            const Row& r = *rows[e - 1];
            const double v[10] = {0, r.gam, r.c, r.phi, r.k, r.er, r.e50, r.rqd, r.fs, r.qt};
            for (int i = 1; i <= 9; ++i) d.SOILTAB(L, e, i) = v[i];
        }
        return L;
    }

    // ---- running and reading

    /// The echo steps up to and including the pile section table.
    int through_sections() {
        int st = 0;
        ECHOCAP(*rc_, st);
        if (st == 0) ECHOGRP(*rc_);
        if (st == 0) ECHOSECT(*rc_, st);
        return st;
    }
    /// The whole echo.
    int echo() {
        int st = 0;
        ECHOINP(*rc_, st);
        return st;
    }
    /// The text of file record r after closing every unit.
    std::string file(int r) {
        rc_->units.close_all();
        return dir_->read(r);
    }
    std::string echo_text() { return file(6); }
    std::vector<std::string> echo_lines() { return split_lines(echo_text()); }
    std::vector<std::string> log_lines() { return split_lines(file(10)); }

private:
    std::unique_ptr<RunContext> rc_;
    std::unique_ptr<RunDir> dir_;
};

/// The lines of `text` from the first line that contains `from` up to, not
/// including, the next line that contains `to` (to the end when empty).
inline std::vector<std::string> block(const std::vector<std::string>& lines, const std::string& from,
                                      const std::string& to = "") {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : lines) {
        if (!in && l.find(from) != std::string::npos) in = true;
        else if (in && !to.empty() && l.find(to) != std::string::npos) break;
        if (in) out.push_back(l);
    }
    return out;
}

inline bool has_line(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace tolve::test
