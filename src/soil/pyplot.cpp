// The plot data file: its record layouts, the run header, the pile records
// and the p-y records of a pile group.
#include "soil/pyplot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "io/format.h"
#include "soil/pyframe.h"
#include "soil/pysoil.h"
#include "soil/section.h"

namespace tolve {

namespace plt {
namespace {

/// Builds one unformatted record: 4-byte integers, 8-byte reals.
struct Rec {
    std::array<unsigned char, 64> b{};
    std::size_t n = 0;
    void i4(int v) {
        const std::int32_t x = v;
        std::memcpy(b.data() + n, &x, 4);
        n += 4;
    }
    void r8(double v) {
        std::memcpy(b.data() + n, &v, 8);
        n += 8;
    }
    void put(io::Unit& u) const { u.write_record(b.data(), n); }
};

}  // namespace

void triple(io::Unit& u, bool bin, int a, int b, int c) {
    if (bin) {
        Rec r;
        r.i4(a);
        r.i4(b);
        r.i4(c);
        r.put(u);
        return;
    }
    static const io::Format F("(3I10)");
    u.write(F, {a, b, c});
}

void pair(io::Unit& u, bool bin, int a, int b) {
    if (bin) {
        Rec r;
        r.i4(a);
        r.i4(b);
        r.put(u);
        return;
    }
    static const io::Format F("(3I10)");
    u.write(F, {a, b});
}

void node(io::Unit& u, bool bin, int i, double x) {
    if (bin) {
        Rec r;
        r.i4(i);
        r.r8(x);
        r.put(u);
        return;
    }
    static const io::Format F("(I10,F10.4)");
    u.write(F, {i, x});
}

void row(io::Unit& u, bool bin, std::span<const double> v) {
    const std::size_t n = std::min<std::size_t>(v.size(), 6);
    if (bin) {
        Rec r;
        for (std::size_t k = 0; k < n; ++k) r.r8(v[k]);
        r.put(u);
        return;
    }
    static const io::Format F("(10X,6(1X,1PG15.8))");
    std::array<io::Item, 6> it{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (std::size_t k = 0; k < n; ++k) it[k] = v[k];
    u.write(F, std::span<const io::Item>(it.data(), n));
}

void point(io::Unit& u, bool bin, int i, double y, double f) {
    if (bin) {
        Rec r;
        r.i4(i);
        r.r8(y);
        r.r8(f);
        r.put(u);
        return;
    }
    static const io::Format F("(I10,2(1X,1PG15.8))");
    u.write(F, {i, y, f});
}

void add_curves(int n, const double* ay, const double* af, const double* cy, const double* cf,
                double* oy, double* of) {
    // the curve that ends first gives the deflections (c when both end together)
    const bool a_first = ay[n - 1] < cy[n - 1];
    const double* sy = a_first ? ay : cy;
    const double* sf = a_first ? af : cf;
    const double* qy = a_first ? cy : ay;
    const double* qf = a_first ? cf : af;
    for (int k = 0; k < n; ++k) {
        const double y = sy[k];
        double other;
        if (n == 1) {
            other = qy[0] != 0.0 ? qf[0] * y / qy[0] : qf[0];
        } else {
            int j = 1;
            while (j < n && y > qy[j]) ++j;
            if (j == n) {
                other = qf[n - 1];  // beyond its last point: flat
            } else if (qy[j] == qy[j - 1]) {
                other = qf[j - 1];
            } else {
                other = qf[j - 1] + (y - qy[j - 1]) * (qf[j] - qf[j - 1]) / (qy[j] - qy[j - 1]);
            }
        }
        oy[k] = y;
        of[k] = sf[k] + other;
    }
}

}  // namespace plt

namespace {

/// A value written negated (a zero stays an unsigned zero).
inline double neg(double x) { return 0.0 - x; }

/// Plot increments of the run: PLTNINC, or none when it is zero or less.
inline int increments(const RunContext& rc) { return std::max(rc.inp.PLTNINC, 0); }

}  // namespace

void PLTHEAD(RunContext& rc) {
    plt::triple(rc.units[kPlotData], rc.inp.c.binary_plot(), rc.inp.NGRP, rc.inp.c.IDIM,
                rc.inp.c.IUNIT);
}

void PILPLOT(RunContext& rc, int p, int& /*status*/) {
    const auto& wk = rc.wk;
    io::Unit& u = rc.units[kPlotData];
    const bool bin = rc.inp.c.binary_plot();
    const int t = wk.GPROP(p);
    const double len = rc.soil.TYPLEN(t);
    const int ninc = increments(rc);
    const double x0 = wk.GXCOR(p);
    plt::triple(u, bin, p, ninc, 0);
    const double one[1] = {len};
    plt::row(u, bin, one);
    if (rc.inp.c.space()) {
        // the pile's axes before the turn theta about its axis
        const PileRotation q = wk.space_rotation(p);
        const Vec3 x = q.axis();
        const double r2[3] = {x0, wk.GYCOR(p), wk.GZCOR(p)};
        const double r3[3] = {x.x, x.y, x.z};
        const double r4[3] = {neg(q.cb), q.sb * q.ca, q.sb * q.sa};
        const double r5[3] = {0.0, neg(q.sa), q.ca};
        for (const double* r : {r2, r3, r4, r5}) plt::row(u, bin, std::span<const double>(r, 3));
    } else {
        // the plot records' own pi (single precision)
        const PileRotation q = PileRotation::plane(wk.GBATR(p), rc.inp.k.PI * 0.5);
        const double r2[2] = {x0, wk.GYCOR(p)};
        const double r3[2] = {q.cb, q.sb};
        const double r4[2] = {neg(q.sb), q.cb};
        for (const double* r : {r2, r3, r4}) plt::row(u, bin, std::span<const double>(r, 2));
    }
    if (ninc == 0) return;
    const double h = len / ninc;
    for (int i = 1; i <= ninc; ++i) {
        const double xm = x0 + (i - 0.5) * h;
        plt::node(u, bin, i, xm);
        if (rc.inp.c.space()) {
            const double v[6] = {SECDIAM(rc, p, t, xm), SECAREA(rc, p, t, xm), SECIZ(rc, p, t, xm),
                                 SECIY(rc, p, t, xm),   SECEMOD(rc, p, t, xm), SECGJ(rc, p, t, xm)};
            plt::row(u, bin, v);
        } else {
            const double v[4] = {SECDIAM(rc, p, t, xm), SECAREA(rc, p, t, xm), SECIZ(rc, p, t, xm),
                                 SECEMOD(rc, p, t, xm)};
            plt::row(u, bin, v);
        }
    }
}

void PYPLTHD(RunContext& rc, double depth, int& flag, int kind, int count, int form) {
    flag = depth >= sp(1e-6f) ? 1 : 0;
    plt::triple(rc.units[kPlotData], form != 0, flag, flag ? count : 0, kind);
}

void PYPLTCV(RunContext& rc, std::span<const double> y, std::span<const double> f, int n,
             int form) {
    io::Unit& u = rc.units[kPlotData];
    const bool bin = form != 0;
    int r = 0;
    for (int k = n; k >= 2; --k) plt::point(u, bin, ++r, neg(y[k - 1]), neg(f[k - 1]));
    for (int k = 1; k <= n; ++k) plt::point(u, bin, ++r, y[k - 1], f[k - 1]);
}

void PYPLOT(RunContext& rc, int p, int& status) {
    auto& wk = rc.wk;
    SoilState& so = rc.soil;
    io::Unit& u = rc.units[kPlotData];
    const int form = rc.inp.c.binary_plot() ? 1 : 0;
    so.NPYPTS = rc.inp.plot_deflections() ? rc.inp.PLTNPA : 0;
    const int n = so.NPYPTS > 0 ? std::min(so.NPYPTS, MXPYDEF) : 17;
    const int ninc = increments(rc);
    const int nodes = ninc > 0 ? ninc + 1 : 0;
    const int t = wk.GPROP(p);
    const double h = ninc > 0 ? so.TYPLEN(t) / ninc : 0.0;
    // The depth the analysis gives a point of the pile: along a battered
    // pile with depths adjusted for batter, h cos(batter) per increment.
    const double hv = rc.inp.c.batter_depth() ? h * std::cos(wk.GBATR(p)) : h;
    const double x0 = wk.GXCOR(p);
    // A group on a whole-pile set of input p-y curves takes them at every
    // node, read at the head's X plus the distance along the pile, as the
    // analysis reads them; the layers of type 5 take the same set's curves.
    const bool whole = rc.inp.c.user_py_curves() && wk.GPYC(p) > 0;
    const double* list = so.NPYPTS > 0 ? &rc.inp.PLTYA(1) : nullptr;
    plt::triple(u, form != 0, p, nodes, 1);

    std::array<double, MXPYDEF> ny{}, nf{}, cy{}, cf{}, sy{}, sf{};
    so.PYGBELOW = 0;
    for (int i = 1; i <= nodes; ++i) {
        const int above = so.PYGBELOW;
        so.PYGBELOW = 0;
        ny = cy;
        nf = cf;
        cy.fill(0.0);
        cf.fill(0.0);
        for (int k = 1; k <= MXPYDEF; ++k) so.PYGENY(k) = so.PYGENP(k) = 0.0;
        const double xi = x0 + (i - 1) * h;
        plt::node(u, form != 0, i, xi);
        so.PYGDEPTH = xi;
        if (i <= ninc) {
            const double sm = x0 + (i - 0.5) * h;   // the increment's middle along the pile
            const double xm = x0 + (i - 0.5) * hv;  // and its depth
            bool user = whole;
            if (!whole) {
                // node 1 (and node 2 with it) to the increment's middle
                wk.NDEPTH(p, 2) += xm - wk.NDEPTH(p, 1);
                wk.NDEPTH(p, 1) = xm;
                wk.NDIST(p, 2) += sm - wk.NDIST(p, 1);
                wk.NDIST(p, 1) = sm;
                // exactly one layer dispatched: the one the middle lies in
                const int l = one_curve_layer(rc, p, xm);
                user = l >= 1 && so.SLTYPE(l) == 5;
            }
            if (user) {
                // the input curves (curve kind 5), from the ground line
                // down in a layer, from X = 0 down along a whole pile
                const double depth = whole ? sm : xm - wk.GGRND(p) - wk.GHEAD(p);
                so.PYGKIND = 5;
                so.PYGDEPTH = depth;
                so.PYGBELOW = depth >= sp(1e-6f) ? 1 : 0;
                if (so.PYGBELOW == 1)
                    user_curve_points(rc, p, whole ? sm : xm, whole ? sm - x0 : xm, list, n,
                                      &so.PYGENY(1), &so.PYGENP(1));
            } else {
                Sink sink(rc.units);
                generate_py_curves(rc, sink, PyUse::PlotFile, t, p, status);
            }
            for (int k = 1; k <= n; ++k) {
                so.PYGENP(k) = so.PYGENP(k) * (h / 2.0);
                cy[k - 1] = so.PYGENY(k);
                cf[k - 1] = so.PYGENP(k);
            }
            if (above == 1) {
                plt::add_curves(n, ny.data(), nf.data(), cy.data(), cf.data(), sy.data(), sf.data());
                ny = sy;
                nf = sf;
            } else {
                ny = cy;
                nf = cf;
            }
        }
        int flag = 0;
        PYPLTHD(rc, so.PYGDEPTH, flag, so.PYGKIND, 2 * n - 1, form);
        if (flag == 1)
            PYPLTCV(rc, std::span<const double>(ny.data(), n), std::span<const double>(nf.data(), n), n,
                    form);
    }
}

}  // namespace tolve
