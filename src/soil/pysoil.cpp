// The p-y evaluation frame, the multipliers along depth and the soil
// movement at the pile nodes.
#include "soil/pysoil.h"

#include <algorithm>
#include <cmath>

#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "soil/pycrit.h"
#include "soil/section.h"
#include "soil/soilprop.h"

namespace tolve {

namespace pyf {

double spacing(const Call& c) {
    const auto& wk = c.rc.wk;
    const int i0 = layer_first(c.rc, c.g, c.L);
    const int n = c.rc.soil.INCCNT(wk.GPROP(c.g));
    // A layer that holds only the tip node measures the spacing above it.
    if (i0 < n + 1) return wk.NDEPTH(c.g, i0 + 1) - wk.NDEPTH(c.g, i0);
    if (i0 > 1) return wk.NDEPTH(c.g, i0) - wk.NDEPTH(c.g, i0 - 1);
    return 0.0;
}

void node_start(const Call& c, Node& n, int i) {
    const auto& wk = c.rc.wk;
    n.i = i;
    n.X = c.within.on ? c.within.x : wk.NDEPTH(c.g, i);
    n.S = c.within.on ? c.within.s : wk.NDIST(c.g, i);
    n.j1 = false;
    n.pj1 = n.yj1 = 1.0;
    if (c.rc.inp.c.depth_factors()) {
        int set = 0;
        PYMFAC(c.rc, c.g, set, n.X, n.pj1, n.yj1);
        n.j1 = set > 0;
    }
}

void node_width(const Call& c, Node& n, bool cap_width_allowed) {
    n.b = SECDIAM(c.rc, c.g, c.t, n.S);
    if (cap_width_allowed && (n.cap || c.cap_width)) n.b = c.rc.inp.CAPWZ;
}

void node_depth(const Call& c, Node& n, int kind) {
    const RunContext& rc = c.rc;
    c.own.ZGRND() = ground(rc, c.g);
    n.z = n.X - rc.wk.GGRND(c.g) - rc.wk.GHEAD(c.g);
    if (c.plot && c.own.plot) {
        c.own.plot->kind = kind;
        c.own.plot->below = n.z >= eps6() ? 1 : 0;
        c.own.plot->depth = n.z;
    }
}

bool continues(const SoilState& so, int L) {
    if (L < 2 || 2 * L > MXPROF || so.SLTYPE(L) != so.SLTYPE(L - 1) || so.SLBOT(L - 1) != so.SLTOP(L))
        return false;
    const int up = 2 * (L - 1), lo = 2 * L - 1;
    for (const auto* v : {&so.SLGAM, &so.SLC, &so.SLPHI, &so.SLK, &so.SLER, &so.SLE50, &so.SLRQD})
        if ((*v)(up) != (*v)(lo)) return false;
    return true;
}

void node_eqdepth(const Call& c, Node& n, double c_, double ca, double gam, double phi,
                  double alpha, double beta, double k0, double ka, double tt, double j,
                  const double* r) {
    const RunContext& rc = c.rc;
    const int L = c.L;
    if (L == 1) {
        n.zeq = n.z;
        return;
    }
    auto& wk = rc.wk;
    const SoilState& so = rc.soil;
    const double gnd = ground(rc, c.g);
    // the layer's soil starts at its top or at the ground line, whichever is lower
    const double top = std::max(so.SLTOP(L), gnd);
    if (!c.gen && (c.within.on || n.i == layer_first(rc, c.g, L)) && wk.EQDPL(c.g, L) < eps6()) {
        const auto& in = rc.inp.c;
        if (!in.equivalent_depth() || (in.same_type_plain() && so.SLTYPE(L - 1) == so.SLTYPE(L))) {
            c.own.EQDPL(L) = top - gnd;
        } else if (continues(so, L) && (L == 2 || wk.EQDPL(c.g, L - 1) >= eps6())) {
            // a layer split in two: the depths of the whole layer run on
            const double above = L == 2 ? std::max(so.SLTOP(1), gnd) - gnd : wk.EQDPL(c.g, L - 1);
            c.own.EQDPL(L) = above + top - std::max(so.SLTOP(L - 1), gnd);
        } else {
            EQDEPTH(rc, c.own, c.g, L, c.t,
                    {.b = n.b, .c = c_, .ca = ca, .gam = gam, .phi = phi, .alpha = alpha, .beta = beta,
                     .k0 = k0, .ka = ka, .tt = tt, .x = n.z, .j = j, .r = r});
        }
    }
    n.zeq = n.z < eps6() ? 0.0 : n.X - top + wk.EQDPL(c.g, L);
}

/// The length from node n down to its layer's bottom that the node's share
/// covers: all of it where the next node lies at or beyond the bottom (a
/// node on the boundary is the layer below's, and its depth is the
/// boundary's own), else none; at the tip, the layer's rest where it ends
/// within a step of it.
double to_bottom(const Call& c, const Node& n) {
    const auto& wk = c.rc.wk;
    const double bot = c.rc.soil.SLBOT(c.L);
    const int last = c.rc.soil.INCCNT(wk.GPROP(c.g)) + 1;
    const bool ends = n.i >= 1 && n.i < last ? !(wk.NDEPTH(c.g, n.i + 1) < bot) : n.X + n.dz > bot;
    return ends ? bot - n.X : 0.0;
}

double tributary(const Call& c, const Node& n) {
    if (c.within.on) return c.within.len;  // the layer's middle over its length
    const SoilState& s = c.rc.soil;
    // the length above the node, within the layer and below the ground line
    double l = std::min(n.dz, n.X - std::max(s.SLTOP(c.L), ground(c.rc, c.g)));
    l += to_bottom(c, n);
    return l;
}

double LayerSum::add(const Call& c, const Node&, double pu) {
    // a point of a layer without nodes, or a probe of layer_integral; the
    // layer's nodes leave the sum to layer_integral
    return c.within.on ? pu * c.within.len : 0.0;
}

bool layer_extent(const Call& c, double& top, double& bot) {
    const RunContext& rc = c.rc;
    const auto& wk = rc.wk;
    const SoilState& so = rc.soil;
    const int last = so.INCCNT(wk.GPROP(c.g)) + 1;
    if (last < 2) return false;
    top = std::max(so.SLTOP(c.L), ground(rc, c.g));
    bot = so.SLBOT(c.L);
    const double tip = wk.NDEPTH(c.g, last);
    if (!(tip + (tip - wk.NDEPTH(c.g, last - 1)) > bot)) bot = tip;  // the pile ends in the layer
    return bot > top;
}

double layer_integral(Call& c) {
    const RunContext& rc = c.rc;
    const auto& wk = rc.wk;
    const SoilState& so = rc.soil;
    const int g = c.g, L = c.L;
    const int last = so.INCCNT(wk.GPROP(g)) + 1;
    double top = 0.0, bot = 0.0;
    if (!layer_extent(c, top, bot)) return 0.0;
    double scratch[6][2] = {};
    Call p = c;
    p.y = scratch[0];
    p.es = scratch[1];
    p.sa = scratch[2];
    p.sb = scratch[3];
    p.pm = scratch[4];
    p.p = scratch[5];
    p.move = false;
    const double keep = c.own.PUSUM(L);
    int i = 1;  // the node at or above x, or the first
    // what the criterion collects at x, per unit length
    const auto at = [&](double x) {
        while (i < last - 1 && !(wk.NDEPTH(g, i + 1) > x)) ++i;
        const double xa = wk.NDEPTH(g, i), xb = wk.NDEPTH(g, i + 1);
        const double sa = wk.NDIST(g, i), sb = wk.NDIST(g, i + 1);
        const double s = xb > xa ? sa + (x - xa) * (sb - sa) / (xb - xa) : sa;
        p.within = {.on = true, .x = x, .s = s, .len = 1.0, .probe = true};
        dispatch(p);
        return c.own.PUSUM(L);
    };
    const double d = std::sqrt(0.6);
    double sum = 0.0;
    double x0 = top;
    for (int k = 1; k <= last + 1 && c.status == 0; ++k) {
        // the intervals between the nodes within the layer
        const double x1 = k <= last && wk.NDEPTH(g, k) < bot ? wk.NDEPTH(g, k) : bot;
        if (!(x1 > x0)) continue;
        // in four parts, each by three-point Gauss: a break of the
        // resistance's slope within a part (a coefficient table's point)
        // costs little
        const double q = 0.25 * (x1 - x0), h = 0.5 * q;
        for (int j = 0; j < 4 && c.status == 0; ++j) {
            const double m = x0 + (j + 0.5) * q;
            const double f0 = at(m - d * h), f1 = at(m), f2 = at(m + d * h);
            sum += h * (5.0 * (f0 + f2) + 8.0 * f1) / 9.0;
        }
        x0 = x1;
        if (!(x0 < bot)) break;
    }
    c.own.PUSUM(L) = keep;
    return sum;
}

namespace {

/// Every word of the record but the layer sum.
bool same_key(const PyMemoLayer& a, const PyMemoLayer& b) {
    return a.epoch == b.epoch && a.code == b.code && a.t == b.t && a.i0 == b.i0 && a.i1 == b.i1 &&
           a.stat == b.stat && a.ncycle == b.ncycle && a.pi == b.pi &&
           a.eps14 == b.eps14 && a.head == b.head && a.ground == b.ground && a.x0 == b.x0 &&
           a.x1 == b.x1 && a.s0 == b.s0 && a.s1 == b.s1 && a.eqdpl == b.eqdpl;
}

}  // namespace

Memo::Memo(Call& c, bool eqdepth) : c_(c), eqdepth_(eqdepth && c.L > 1) {
    const RunContext& rc = c.rc;
    const SoilState& so = rc.soil;
    if (c.gen || c.within.on || c.status != 0 || c.cap_width || !c.own.memo_allocated()) return;
    if (c.g < 1 || c.g > MXGRP1 || c.L < 1 || c.L > MXLAY) return;
    int i0 = 0, i1 = 0;
    if (!layer_range(c, i0, i1) || i1 > MXNPOS) return;
    const auto& wk = rc.wk;
    PyMemoLayer& k = key_;
    k.epoch = so.memo_epoch;
    k.code = so.SLTYPE(c.L);
    k.t = c.t;
    k.i0 = i0;
    k.i1 = i1;
    k.stat = rc.ctl.cc.STATIC;
    k.ncycle = rc.ctl.cc.NCYCLE;
    k.pi = rc.inp.k.PI;
    k.eps14 = c.eps14;
    k.head = wk.GHEAD(c.g);
    k.ground = wk.GGRND(c.g);
    k.x0 = wk.NDEPTH(c.g, i0);
    k.x1 = wk.NDEPTH(c.g, i1);
    k.s0 = wk.NDIST(c.g, i0);
    k.s1 = wk.NDIST(c.g, i1);
    k.eqdpl = eqdepth_ ? wk.EQDPL(c.g, c.L) : 0.0;
    rec_ = &c.own.memo_layer(c.L);
    ready_ = same_key(*rec_, k) && (!eqdepth_ || k.eqdpl >= eps6());
    if (ready_) return;
    // The nodes are formed again: this record, and any other of the group
    // whose nodes they share, no longer holds.
    rec_->epoch = 0;
    const int nl = std::min(so.SLCNT, MXLAY);
    for (int l = 1; l <= nl; ++l) {
        PyMemoLayer& r = c.own.memo_layer(l);
        if (r.epoch != 0 && r.i0 <= i1 && r.i1 >= i0) r.epoch = 0;
    }
}

void Memo::close() {
    if (!rec_) return;
    const RunContext& rc = c_.rc;
    auto& wk = rc.wk;
    const int g = c_.g, L = c_.L;
    if (ready_) {
        c_.own.PUSUM(L) = rec_->pusum;
        return;
    }
    if (c_.status != 0) return;
    if (eqdepth_ && !(wk.EQDPL(g, L) >= eps6())) return;  // formed again next time
    const SoilState& so = rc.soil;
    if (so.SLNPT < 1 || so.SLNPT > MXPROF) return;
    const double deepest = so.SLX(so.SLNPT);
    for (int i = key_.i0; i <= key_.i1; ++i)
        if (!(wk.NDEPTH(g, i) <= deepest)) return;
    key_.eqdpl = eqdepth_ ? wk.EQDPL(g, L) : 0.0;
    key_.pusum = wk.PUSUM(g, L);
    *rec_ = key_;
}

int gen_count(const Call& c) {
    const int np = c.rc.soil.NPYPTS;
    return np > 0 ? std::min(np, MXPYDEF) : 17;
}

double gen_deflection(const Call& c, const PointOpts& o, int k) {
    const SoilState& s = c.rc.soil;
    if (s.NPYPTS <= 0) return o.defaults[k - 1];
    if (c.plot) return c.rc.inp.PLTYA(k);
    if (s.IPYCRV < 1 || s.IPYCRV > MXPYPRT) return 0.0;
    return c.rc.inp.PYPDEF(s.IPYCRV, k);
}

void gen_point(Call& c, const Node& n, const PointOpts& o, int k, double yr, double pc, double es0) {
    const RunContext& rc = c.rc;
    double yg = yr, pg = pc;
    if (!(n.cap && rc.inp.cap_passive())) {
        yg = yr * rc.wk.YFAC(c.g);
        pg = pc * rc.wk.PFAC(c.g);
        if (n.j1) {
            yg = yg * n.yj1;
            pg = pg * n.pj1;
        }
    }
    if (c.plot) {
        if (c.own.plot) {
            c.own.plot->y(k) = yg;
            c.own.plot->p(k) = pg;
        }
        return;
    }
    io::Unit& e = c.sink.unit(kEcho);
    if (o.echo_format) {
        e.write(*o.echo_format, {yg, CVKIP(rc, pg)});
    } else {
        WRBLANK(e, 21);
        WRREAL(e, 20, 5, yg);
        WRREAL(e, 20, 5, CVKIP(rc, pg));
        WREOL(e);
    }
    static const io::Format F1("(1X,1PG15.8,1X,1PG15.8)");
    static const io::Format F2("(1X,1PG15.8,2X,1PG15.8,'  ')");
    const io::Format& fp = o.plot_format ? *o.plot_format : (o.plot_gap == 2 ? F2 : F1);
    c.sink.unit(kPlotOut).write(fp, {yg, pg});
    if (o.floor_warning && k > 1 && yr < c.eps14) {
        static const io::Format FW(
            "(/29X,'**** WARNING ****'/5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM'/"
            "5X,'USED A SOIL MODULUS OF ',E12.4)");
        e.write(FW, {es0});
    }
}

}  // namespace pyf

bool sums_without_node(int code) {
    static constexpr int summed[] = {1, 2, 3, 4, 7, 8, 9, 10, 13, 14};
    return std::find(std::begin(summed), std::end(summed), code) != std::end(summed);
}

namespace pyf {

bool layer_without_node(const RunContext& rc, int g, int L, Call& c) {
    const auto& wk = rc.wk;
    const SoilState& so = rc.soil;
    const int top = wk.LNTOP(g, L), bot = wk.LNBOT(g, L);
    const double gnd = ground(rc, g);
    // the layer's nodes below the ground line, or none to add; a layer whose
    // nodes all lie above the ground line holds none for its soil
    if (!(top > bot && top >= 2)) {
        const int last = so.INCCNT(wk.GPROP(g)) + 1;
        const int i1 = std::min(bot, last);
        if (top < 1 || i1 < top || !(wk.NDEPTH(g, i1) - gnd < eps6())) return true;
    }
    if (!sums_without_node(so.SLTYPE(L))) {
        c.own.PUSUM(L) = 0.0;
        return false;
    }
    // the layer's part below the ground line
    const double x0 = std::max(so.SLTOP(L), gnd), x1 = so.SLBOT(L);
    c.own.PUSUM(L) = 0.0;
    if (!(x1 > x0)) return false;
    // the nodes around its middle
    const int last = so.INCCNT(wk.GPROP(g)) + 1;
    const double x = 0.5 * (x0 + x1);
    int i = 1;
    while (i < last - 1 && !(wk.NDEPTH(g, i + 1) > x)) ++i;
    const double xa = wk.NDEPTH(g, i), xb = wk.NDEPTH(g, i + 1);
    const double w = xb > xa ? (x - xa) / (xb - xa) : 0.0;
    c.within = {.on = true, .x = x, .s = wk.NDIST(g, i) + w * (wk.NDIST(g, i + 1) - wk.NDIST(g, i)),
                .len = x1 - x0};
    return true;
}

void dispatch(Call& c) {
    switch (c.rc.soil.SLTYPE(c.L)) {
        case 12: PYELAST(c); break;
        case 13: PYSCLJ(c); break;
        case 14: PYMSCLK(c); break;
        case 2: PYSTCLW(c); break;
        case 3: PYSTCL(c); break;
        case 4: PYSAND(c); break;
        case 5: PYUSRLY(c); break;
        case 6: PYVUGLS(c); break;
        case 7: PYSILT(c); break;
        case 8: PYAPISD(c); break;
        case 9: PYWROCK(c); break;
        case 10: PYSTCLK(c); break;
        case 11: PYLIQSD(c); break;
        default: PYSOFTCL(c); break;  // 1, and any code outside 1..14
    }
}

Labels labels(const RunContext& rc) {
    const InputData& d = rc.inp;
    // The reader refuses a unit system other than English or SI; a state
    // set up with one any other way is computed as English units and
    // labelled here in English units (its stored labels are the generic
    // ones: a blank layout and section length, an unset report force), with
    // forces never in kips.
    if (d.c.generic_units()) return {"FT", "IN", "IN", "LBS"};
    return {d.ULBIGLEN.c_str(), d.ULSECLEN.c_str(), d.ULLEN.c_str(), d.ULRFOR.c_str()};
}

}  // namespace pyf

void PYSOIL(const RunContext& rc, PileRows& own, Sink& sink, PyUse use, int t, int g,
            const PyNodes& v, int& status, int& kfail) {
    auto& wk = rc.wk;
    const SoilState& so = rc.soil;
    const int n = so.INCCNT(wk.GPROP(g));
    const bool gen = use == PyUse::Report || use == PyUse::PlotFile;
    const bool plot = use == PyUse::PlotFile;
    const bool move = !gen && (rc.inp.NJ2PT > 0 || wk.NSMNOD(g) > 0);
    const double gnd = pyf::ground(rc, g);
    own.ZGRND() = gnd;
    for (int L = 1; L <= so.SLCNT; ++L) {
        if (gen ? wk.LNTOP(g, L) == 0 : (wk.LNTOP(g, L) == 0 && wk.LNBOT(g, L) == 0)) continue;
        pyf::Call c{.rc = rc,
                    .own = own,
                    .sink = sink,
                    .t = t,
                    .L = L,
                    .g = g,
                    .y = v.y,
                    .es = v.es,
                    .sa = v.sa,
                    .sb = v.sb,
                    .pm = v.pm,
                    .p = v.p,
                    .status = status,
                    .kfail = kfail,
                    .gen = gen,
                    .plot = plot,
                    .move = move,
                    .eps14 = rc.inp.k.EPS14,
                    .cap_width = use == PyUse::CapMember,
                    .cap_move = v.cap_move};
        double scratch[6][2] = {};  // the node arrays of a point within a layer without nodes
        if (!gen && !pyf::layer_without_node(rc, g, L, c)) continue;
        if (c.within.on) {
            c.y = scratch[0];
            c.es = scratch[1];
            c.sa = scratch[2];
            c.sb = scratch[3];
            c.pm = scratch[4];
            c.p = scratch[5];
            c.move = false;
        }
        pyf::dispatch(c);
    }
    if (status != 0) return;
    for (int i = 1; i <= n + 1; ++i)
        if (wk.NDEPTH(g, i) < gnd) v.es[i] = 0.0;
    own.ZGRND() = gnd - wk.NDEPTH(g, 1);
}

void PYMFAC(const RunContext& rc, int g, int& set, double x, double& pf, double& yf) {
    const InputData& s = rc.inp;
    set = rc.wk.GRFL(g);
    pf = yf = 1.0;
    if (set < 1 || set > MXJ1S) return;
    const int n = std::min(s.J1NPT(set), MXJ1P);
    if (n < 1) return;
    if (x < s.J1DEP(set, 1) || x > s.J1DEP(set, n)) return;
    if (x == s.J1DEP(set, 1)) {
        pf = s.J1PF(set, 1);
        yf = s.J1YF(set, 1);
        return;
    }
    if (x == s.J1DEP(set, n)) {
        pf = s.J1PF(set, n);
        yf = s.J1YF(set, n);
        return;
    }
    int j = 2;
    while (j < n && s.J1DEP(set, j) < x) ++j;
    const double d0 = s.J1DEP(set, j - 1), d1 = s.J1DEP(set, j);
    const double w = (x - d0) / (d1 - d0);
    pf = s.J1PF(set, j - 1) + (s.J1PF(set, j) - s.J1PF(set, j - 1)) * w;
    yf = s.J1YF(set, j - 1) + (s.J1YF(set, j) - s.J1YF(set, j - 1)) * w;
}

namespace {

void smove(const RunContext& rc, int g, double* s, const Array<double, 2>& mv) {
    const auto& wk = rc.wk;
    const int n = rc.soil.INCCNT(wk.GPROP(g));
    const int npt = std::min(rc.inp.NJ2PT, MXJ2);
    const double gnd = pyf::ground(rc, g);
    const double fac = rc.cap.SMFACT;
    int r = 2;
    for (int i = 1; i <= n + 1; ++i) {
        const double x = wk.NDEPTH(g, i);
        s[i] = 0.0;
        if (npt < 1 || gnd > x || x < wk.SMPRFD(g, 1) || x > wk.SMPRFD(g, npt)) continue;
        if (npt == 1) {  // a single row: the node lies on it
            s[i] = fac * mv(g, 1);
            continue;
        }
        while (r < npt && wk.SMPRFD(g, r) < x) ++r;
        const double d0 = wk.SMPRFD(g, r - 1), d1 = wk.SMPRFD(g, r);
        if (d1 - d0 < sp(1e-5f))
            s[i] = fac * ((mv(g, r - 1) + mv(g, r)) / 2.0);
        else
            s[i] = fac * (mv(g, r - 1) + (mv(g, r) - mv(g, r - 1)) * (x - d0) / (d1 - d0));
    }
}

}  // namespace

void SMOVEY(const RunContext& rc, int g, double* s) { smove(rc, g, s, rc.wk.SMPRFY); }
void SMOVEZ(const RunContext& rc, int g, double* s) { smove(rc, g, s, rc.wk.SMPRFZ); }

void generate_py_curves(RunContext& rc, Sink& sink, PyUse use, int t, int g, int& status) {
    Fixed<double, MXNPOS + 1> y, es, sa, sb, pm, p;
    for (int i = 1; i < MXNPOS + 1; ++i) y(i) = es(i) = sa(i) = sb(i) = pm(i) = p(i) = 0.0;
    int kfail = 0;
    PlotPoints pts = plot_points(rc.soil);
    PileRows own(rc, g);
    own.plot = &pts;
    own.run_pi = &rc.inp.k.PI;
    PYSOIL(rc, own, sink, use, t, g,
           {.y = node_view(&y(1)),
            .es = node_view(&es(1)),
            .sa = node_view(&sa(1)),
            .sb = node_view(&sb(1)),
            .pm = node_view(&pm(1)),
            .p = node_view(&p(1))},
           status, kfail);
}

int one_curve_layer(RunContext& rc, int g, double x) {
    WorkArrays& wk = rc.wk;
    const SoilState& so = rc.soil;
    const int nl = std::clamp(so.SLCNT, 0, MXLAY);
    int l = SOILLAYER(rc, x);
    if (l >= 1 && !(x < so.SLBOT(l))) l = 0;
    if (nl >= 1) wk.LNBOT(g, nl) = 1;
    for (int k = 1; k <= nl; ++k) {
        wk.LNTOP(g, k) = k == l ? 1 : 0;
        if (l >= 1 && k >= l) wk.LNBOT(g, k) = 1;
    }
    return l;
}

}  // namespace tolve
