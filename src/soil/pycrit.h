// The node walk shared by the lateral soil criteria, and the criteria of the
// dispatch table beyond the soft-clay family and the elastic subgrade
// (internal to the soil routines).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "soil/pyframe.h"
#include "soil/soilprop.h"

namespace tolve::pyf {

/// The 17 default deflections of a curve that reaches its end at a
/// deflection Y, as fractions of Y: the clays' curves (Y = 8 y50 or the
/// quarter-power curve's 16 y50) and a user curve (Y its last point's);
/// the last one beyond the end.
inline constexpr float kCurveFractions[17] = {0.0f,  0.00025f, 0.0025f, 0.0075f, 0.02f, 0.04f,
                                              0.06f, 0.1f,     0.15f,   0.225f,  0.3f,  0.4f,
                                              0.5f,  0.65f,    0.8f,    1.0f,    1.2f};

/// Nodes of layer L that the criterion evaluates, clipped to the pile's
/// nodes; false when the layer holds none.
inline bool layer_range(const Call& c, int& i0, int& i1) {
    const auto& wk = c.rc.wk;
    const int last = c.rc.soil.INCCNT(wk.GPROP(c.g)) + 1;
    i0 = layer_first(c.rc, c.g, c.L);
    i1 = std::min(wk.LNBOT(c.g, c.L), last);
    return i0 >= 1 && i1 >= i0;
}

/// Walks the nodes of the call's layer and hands each to fn(Node&, bool
/// first) with the coordinates, the multipliers along depth, the layer's
/// node spacing and the cap-pass flag set; first is true at the layer's
/// first node, where the layer's entry of PUSUM has just been reset.  With
/// cap_pass (codes 1, 2, 3, 4, 7, 8, 10, 11, 13, 14) and a pile cap, a first
/// pass evaluates node 1 at the cap (only when the layer starts there; in
/// curve generation the nodes inside the cap thickness), and the second pass
/// the layer's nodes (in curve generation those outside the cap).  fn
/// returns false to end the criterion at once; walk then returns false.
/// With a memo whose layer record is in place the second pass is instead
/// the memo's read_nodes with read(const Node&, const C&) (clear_above as
/// read_nodes').
template <class C, class R, class F>
inline bool walk(Call& c, bool cap_pass, const Memo* memo, R&& read, F&& fn,
                 bool clear_above = false) {
    auto& wk = c.rc.wk;
    if (c.within.on) {  // the one point of a layer without nodes, node 1 of the scratch arrays
        Node n;
        node_start(c, n, 1);
        n.dz = c.within.len;
        c.own.PUSUM(c.L) = 0.0;
        return fn(n, true);
    }
    int i0 = 0, i1 = 0;
    if (!layer_range(c, i0, i1)) return true;
    const int npass = cap_pass && c.rc.inp.c.cap_embedded() ? 2 : 1;
    const double head = wk.GHEAD(c.g), captx = c.rc.inp.CAPTX;
    const double dz = spacing(c);
    for (int pass = 1; pass <= npass; ++pass) {
        const bool capp = npass == 2 && pass == 1;
        if (capp && i0 != 1) continue;
        if (!capp && memo && memo->ready()) {
            c.own.PUSUM(c.L) = 0.0;
            memo->read_nodes<C>(read, clear_above);
            continue;
        }
        for (int i = i0; i <= i1; ++i) {
            const double x = wk.NDEPTH(c.g, i);
            const bool in_cap = x <= head && x >= head - captx;
            if (capp && (c.gen ? !in_cap : i > 1)) break;
            if (!capp && npass == 2 && c.gen && in_cap) continue;
            Node n;
            node_start(c, n, i);
            n.cap = capp;
            n.dz = dz;
            if (i == i0) c.own.PUSUM(c.L) = 0.0;
            if (!fn(n, i == i0)) return false;
        }
    }
    return true;
}

/// The walk without kept constants.
template <class F>
inline bool walk(Call& c, bool cap_pass, F&& fn) {
    struct None {};
    return walk<None>(c, cap_pass, nullptr, [](const Node&, const None&) {}, fn);
}

/// The point loop of node n on its law: the law's curve, and its initial
/// modulus below the floor deflection (a law with floor_at() ends its
/// initial line there).
template <class Law>
inline void law_points(Call& c, const Node& n, const Law& law, const PointOpts& o) {
    const auto curve = [&](double y) { return law.at(y); };
    const auto initial = [&] { return law.initial(); };
    if constexpr (requires { law.floor_at(); }) {
        PointOpts with = o;
        with.floor_at = law.floor_at();
        points(c, n, curve, initial, with);
    } else {
        points(c, n, curve, initial, o);
    }
}

/// What a criterion made of a node.
enum class Formed {
    End,   // the criterion ends (the status is set)
    Skip,  // no curve of the node's own (above the ground line)
    Law,   // the node's law is formed
};

/// The skeleton of a criterion whose node curves are the law Law
/// (soil/pycurves.h): the memo of the layer's laws, the walk over the
/// layer's nodes (cap_pass as walk's; eqdepth as Memo's) and the point loop
/// of each node's law.  At each node that it forms, form(n, first, law, o,
/// defaults) looks up the node's soil, forms its law, writes its print
/// block and fills the 17 default deflections of curve generation, and
/// may add to the point options o; `kept` are the options of every node,
/// all that a layer whose laws are kept reads them with.  With clear_above
/// a layer whose laws are kept gives a node above the ground line a
/// modulus of 0 (a criterion that forms them does so itself).
template <class Law, class Form>
inline void each_law(Call& c, bool cap_pass, bool eqdepth, const PointOpts& kept, Form&& form,
                     bool clear_above = false) {
    Memo memo(c, eqdepth);
    const auto read = [&](const Node& n, const Law& law) { law_points(c, n, law, kept); };
    const bool done = walk<Law>(c, cap_pass, &memo, read, [&](Node& n, bool first) {
        Law law{};
        PointOpts o = kept;
        double defaults[17];
        o.defaults = defaults;
        switch (form(n, first, law, o, defaults)) {
            case Formed::End: return false;
            case Formed::Skip: return true;
            case Formed::Law: break;
        }
        memo.put(n, law);
        law_points(c, n, law, o);
        return true;
    }, clear_above);
    if (!done) return;
    // the layer's sum for the layers below, once the layer's nodes (and its
    // equivalent depth) are formed; a probe of that sum is one point alone
    if (eqdepth && !c.gen && !c.within.probe && !memo.ready() && c.rc.inp.c.equivalent_depth()) {
        const double sum = layer_integral(c);
        if (c.status != 0) return;
        c.own.PUSUM(c.L) = sum;
    }
    memo.close();
}

/// The average cohesion above a node of the stiff clays: in the first
/// layer the profile's from the ground surface (first_layer()), in a layer
/// below it the average from the layer's top down to the node, the mean of
/// the cohesions there (a layer's values vary linearly from its top row to
/// its bottom row).  The analysis and the printed curves take the same
/// average, so a node's curve does not depend on where the pile's division
/// puts the layer's first node.  False when a lookup set the status.
template <class F>
inline bool cohesion_above(Call& c, double coh, F&& first_layer, double& ca) {
    if (c.L == 1) {
        ca = first_layer();
        return true;
    }
    const double ctop = SOILC(c.rc, c.sink, c.rc.soil.SLTOP(c.L), c.status);
    if (c.status != 0) return false;
    ca = (coh + ctop) / 2.0;
    return true;
}

/// The soil of a node of the friction criteria (API sand, silt): the
/// average unit weight above it, its cohesion and its friction angle; a
/// friction angle of zero below the layer's first node is refused (soil,
/// units and code as refuse_zero_friction's).  False when the criterion
/// ends.
inline bool friction_soil(Call& c, const Node& n, bool first, const char* soil, int u1, int u2,
                          int code, double& gam, double& coh, double& phi) {
    gam = GAMAVG(c.rc, c.sink, n.X, c.status, ground(c.rc, c.g));
    if (c.status != 0) return false;
    coh = SOILC(c.rc, c.sink, n.X, c.status);
    if (c.status != 0) return false;
    phi = SOILPHI(c.rc, c.sink, n.X, c.status);
    if (c.status != 0) return false;
    if (!first && phi < sp(1e-10f)) {
        refuse_zero_friction(c, soil, u1, u2, code);
        return false;
    }
    return true;
}

/// The printed report (not the plot data file) is being generated.
inline bool printing(const Call& c) { return c.gen && !c.plot; }

/// Full-precision pi.  The API sand and silt criteria work with it and store
/// it into the run constant only when a serial caller (curve generation,
/// the cap's soil springs, the plate model's pile link) handed the constant
/// in the group's rows: inside the parallel loops over piles nothing can
/// write it.
inline double full_pi(Call& c) {
    if (c.own.run_pi) *c.own.run_pi = std::numbers::pi;
    return std::numbers::pi;
}

/// The angles of the sand family for one friction angle phi (radians) and
/// one value of pi: alpha = phi / 2, beta = pi / 4 + phi / 2, Ka and the
/// trigonometric values of the wedge.  Formed again only when phi or pi
/// changes from the previous node.
struct Angles {
    double phi = std::numeric_limits<double>::quiet_NaN(), pi = 0;
    double alpha = 0, beta = 0, ka = 0, tanb = 0, tanp = 0, tana = 0, sinb = 0, cosa = 0, tbf = 0,
           cosp = 0;
    void set(double phi_, double pi_) {
        if (phi_ == phi && pi_ == pi) return;
        phi = phi_;
        pi = pi_;
        alpha = phi / 2.0;
        beta = pi / 4.0 + phi / 2.0;
        const double tk = std::tan(pi / 4.0 - phi / 2.0);
        ka = tk * tk;
        tanb = std::tan(beta);
        tanp = std::tan(phi);
        tana = std::tan(alpha);
        sinb = std::sin(beta);
        cosa = std::cos(alpha);
        tbf = std::tan(beta - phi);
        cosp = std::cos(phi);
    }
};

/// The A and B tables of the sand and silt criteria against the ten
/// relative depths z/b of kSandR: static and cyclic.
extern const double kSandR[10];
extern const double kSandAS[10], kSandBS[10], kSandAC[10], kSandBC[10];

/// The coefficients A and B of the sand tables (static when `stat`, else
/// cyclic) at the equivalent depth zeq of node n.
void sand_ab(Call& c, const Node& n, bool stat, double zeq, double& a, double& bb);

// ---- criteria of the dispatch table (one file each)
void PYSTCLW(Call& c);  // 2 stiff clay with free water
void PYSTCL(Call& c);   // 3 stiff clay without free water
void PYSTCLK(Call& c);  // 10 the same with an initial modulus
void PYSAND(Call& c);   // 4 sand
void PYUSRLY(Call& c);  // 5 user p-y curves of the layer
void PYVUGLS(Call& c);  // 6 vuggy limestone
void PYSILT(Call& c);   // 7 silt
void PYAPISD(Call& c);  // 8 API sand
void PYWROCK(Call& c);  // 9 weak rock
void PYLIQSD(Call& c);  // 11 liquefied sand

}  // namespace tolve::pyf
