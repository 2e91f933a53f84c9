// Runs that write the plot data file: a two-dimensional English run and a
// three-dimensional SI run (heads above the ground line, layered soil,
// tapered piles), and a reader of the unformatted form.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "axial/axplot.h"
#include "frame/context.h"
#include "frame/workarrays.h"
#include "soil/pyplot.h"
#include "soil/soil_fixture.h"

namespace tolve::test {

/// Section values of one end of a segment.
struct SecEnd {
    double D = 0, A = 0, Iz = 0, Iy = 0, GJ = 0;
};

class PlotRun {
public:
    PlotRun(int idim, int iunit) : rc_(std::make_unique<RunContext>()) {
        int st = 0;
        ALLOCWK(rc_->wk, st);
        rc_->inp.c.IDIM = idim;
        test::set_units(*rc_, iunit);
        rc_->ctl.cc.STATIC = true;
    }
    RunContext& rc() { return *rc_; }

    /// Pile type t of one segment, tapered from `top` to `bot`.
    void pile(int t, int kinst, double len, int ninc, double e, const SecEnd& top, const SecEnd& bot) {
        SoilState& s = rc_->soil;
        s.SEGCNT(t) = 1;
        s.INCCNT(t) = ninc;
        s.TYPLEN(t) = len;
        s.INSTYP(t) = kinst;
        s.SEGTOP(t, 1) = 0;
        s.SEGBOT(t, 1) = len;
        s.SEGTOP(t, 2) = 1.2 * len;
        const SecEnd* v[2] = {&top, &bot};
        for (int k = 1; k <= 2; ++k) {
            (k == 1 ? s.DIAT : s.DIAB)(t, 1) = v[k - 1]->D;
            (k == 1 ? s.AREAT : s.AREAB)(t, 1) = v[k - 1]->A;
            (k == 1 ? s.IZT : s.IZB)(t, 1) = v[k - 1]->Iz;
            (k == 1 ? s.IYT : s.IYB)(t, 1) = v[k - 1]->Iy;
            (k == 1 ? s.GJT : s.GJB)(t, 1) = v[k - 1]->GJ;
            (k == 1 ? s.EMODT : s.EMODB)(t, 1) = e;
        }
    }
    /// Pile group g of type t, head at X = head, ground line ggrnd below it.
    void group(int g, int t, double head, double ggrnd, double ycor, double zcor, double batter,
               double alpha = 0, double beta = 0) {
        WorkArrays& w = rc_->wk;
        w.GPROP(g) = t;
        w.GHEAD(g) = w.GXCOR(g) = head;
        w.GGRND(g) = ggrnd;
        w.GYCOR(g) = ycor;
        w.GZCOR(g) = zcor;
        w.GBATR(g) = batter;
        w.GALPHA(g) = alpha;
        w.GBETA(g) = beta;
        w.PFAC(g) = w.YFAC(g) = w.PFACZ(g) = w.YFACZ(g) = 1.0;
        w.GNPIL(g) = 1.0;
        const int n = rc_->soil.INCCNT(t);
        const double h = rc_->soil.TYPLEN(t) / n;
        for (int i = 1; i <= n + 1; ++i) w.NDEPTH(g, i) = w.NDIST(g, i) = head + (i - 1) * h;
        rc_->inp.NGRP = std::max(rc_->inp.NGRP, g);
    }

    /// The whole plot data file as the analysis control writes it; returns
    /// its bytes (status: the run status word afterwards).
    std::string write(bool bin, int& status) {
        RunContext& r = *rc_;
        r.units[kPlotData].close();
        r.units[kPlotData].open_memory();
        r.inp.c.KPLTBIN = bin ? 1 : 0;
        PLTHEAD(r);
        for (int p = 1; p <= r.inp.NGRP; ++p) {
            PILPLOT(r, p, status);
            PYPLOT(r, p, status);
            TZPLOT(r, p, status);
            if (r.inp.c.IDIM == 3) TQPLOT(r, p, status);
        }
        return std::string(r.units[kPlotData].memory_bytes());
    }

private:
    std::unique_ptr<RunContext> rc_;
};

/// A two-dimensional English run: soft clay over sand over stiff clay; a
/// tapered driven pile with its head 2 ft above the ground line and a
/// battered drilled shaft.
inline std::unique_ptr<PlotRun> english_2d() {
    auto pr = std::make_unique<PlotRun>(2, 1);
    SoilState& s = pr->rc().soil;
    const double deg = std::numbers::pi / 180;
    add_layer(s, 1, 0, 120, {.gam = 0.035, .c = 3}, {.gam = 0.035, .c = 4});
    add_layer(s, 4, 120, 360, {.gam = 0.038, .phi = 32 * deg}, {.gam = 0.038, .phi = 33 * deg});
    add_layer(s, 3, 360, 720, {.gam = 0.04, .c = 10}, {.gam = 0.04, .c = 14});
    pr->pile(1, 1, 480, 40, 4e6, {.D = 30, .A = 706.86, .Iz = 39761}, {.D = 18, .A = 254.47, .Iz = 5153});
    pr->pile(2, 2, 360, 30, 4.2e6, {.D = 24, .A = 452.39, .Iz = 16286}, {.D = 24, .A = 452.39, .Iz = 16286});
    pr->group(1, 1, -24, 24, 36, 0, 0.1);
    pr->group(2, 2, 0, 0, -36, 0, 0.0);
    pr->rc().inp.PLTNINC = 10;
    pr->rc().inp.PLTPYA = 0;
    return pr;
}

/// A three-dimensional SI run: API sand over silt over stiff clay with free
/// water; a tapered drilled shaft with its head 1 m above the ground line,
/// p-y curves at a list of 25 deflections.
inline std::unique_ptr<PlotRun> si_3d() {
    auto pr = std::make_unique<PlotRun>(3, 2);
    SoilState& s = pr->rc().soil;
    const double deg = std::numbers::pi / 180;
    add_layer(s, 8, 0, 4, {.gam = 9, .phi = 34 * deg}, {.gam = 10, .phi = 34 * deg});
    add_layer(s, 7, 4, 9, {.gam = 8.5, .c = 10, .phi = 28 * deg}, {.gam = 8.5, .c = 12, .phi = 28 * deg});
    add_layer(s, 2, 9, 20, {.gam = 9, .c = 60}, {.gam = 9, .c = 90});
    pr->pile(1, 2, 12, 48, 2.5e7, {.D = 0.9, .A = 0.6362, .Iz = 0.03221, .Iy = 0.03221, .GJ = 2.5e6},
             {.D = 0.6, .A = 0.2827, .Iz = 0.006362, .Iy = 0.006362, .GJ = 5e5});
    pr->group(1, 1, -1, 1, 2, -3, 0.0, 0.3, 1.4);
    InputData& in = pr->rc().inp;
    in.PLTNINC = 8;
    in.PLTPYA = 1;
    in.PLTNPA = 25;
    for (int k = 1; k <= 25; ++k) in.PLTYA(k) = 0.0004 * (k - 1) * (k - 1) / 8.0;
    return pr;
}

/// The records of an unformatted sequential file: each framed by its
/// length as a 4-byte little-endian integer before and after it.
struct Records {
    std::vector<std::string> recs;
    bool ok = true;
    explicit Records(const std::string& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            if (at + 4 > bytes.size()) {
                ok = false;
                return;
            }
            std::uint32_t n1 = 0, n2 = 0;
            std::memcpy(&n1, bytes.data() + at, 4);
            if (at + 8 + n1 > bytes.size()) {
                ok = false;
                return;
            }
            std::memcpy(&n2, bytes.data() + at + 4 + n1, 4);
            if (n1 != n2) ok = false;
            recs.push_back(bytes.substr(at + 4, n1));
            at += 8 + n1;
        }
    }
};

/// Reads the items of one record in order.
struct Items {
    const std::string& r;
    std::size_t at = 0;
    explicit Items(const std::string& rec) : r(rec) {}
    int i4() {
        std::int32_t v = 0;
        std::memcpy(&v, r.data() + at, 4);
        at += 4;
        return v;
    }
    double r8() {
        double v = 0;
        std::memcpy(&v, r.data() + at, 8);
        at += 8;
        return v;
    }
    bool done() const { return at == r.size(); }
};

}  // namespace tolve::test
