// Shared steps of the lateral soil criteria (internal to the soil routines).
//
// A criterion is called once per layer that the pile crosses.  At each node
// it takes the common steps below (node coordinates, multipliers along
// depth, width, ground line, equivalent depth, tributary length), forms its
// own curve and hands the curve to the point loop, which gives the secant
// modulus, the signed reaction, the soil-movement term, the cap value and,
// in curve generation, the generated points.
#pragma once

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "core/numeric.h"
#include "core/sink.h"
#include "frame/context.h"
#include "io/format.h"
#include "soil/pilerows.h"
#include "soil/pysoil.h"

namespace tolve::pyf {

inline double eps6() { return sp(1e-6f); }

/// One call of a criterion for one layer: the frame's arguments and the
/// mode words read once.  The run is read through rc; the criterion writes
/// only its group's rows (own), the call's node arrays, the sink and the
/// status and KFAIL slots.
struct Call {
    const RunContext& rc;
    PileRows& own;
    Sink& sink;
    int t;  // pile type
    int L;  // soil layer
    int g;  // pile group
    // the node arrays (PyNodes)
    const double* y;
    double* es;
    const double* sa;
    const double* sb;
    double* pm;
    double* p;
    int& status;
    int& kfail;

    bool gen;    // curve generation (the report or the plot data file)
    bool plot;   // generation for the plot data file
    bool move;   // the analysis has soil movement
    double eps14;
    bool cap_width = false;  // every node takes the cap's width (the cap's own member)
    double cap_move = 0;     // the cap's horizontal movement (PyNodes::cap_move)
    /// A layer that holds no node of the pile below its ground line: the
    /// criterion forms one point at its depth `within.x` (along the pile
    /// `within.s`), on scratch node arrays, only for the layer sum, which
    /// takes that point's resistance over `within.len`.  A probe is one
    /// such point of the layer sum's integral (layer_integral), formed for
    /// its resistance alone.
    struct Within {
        bool on = false;
        double x = 0, s = 0, len = 0;
        bool probe = false;
    } within{};
};

/// Refuses a layer whose soil the criterion cannot use: the warning W with
/// its items on the two units in the order given, and the status code.
inline void refuse(Call& c, const io::Format& W, std::initializer_list<io::Item> items, int first,
                   int second, int code) {
    c.sink.unit(first).write(W, items);
    c.sink.unit(second).write(W, items);
    c.status = code;
}

/// Refuses a sand or silt layer whose friction angle is zero: a blank line
/// and the warning's three lines on the two units in the order given (the
/// sand criterion writes the runtime file first, the silt criterion the
/// echo first).
inline void refuse_zero_friction(Call& c, const char* soil, int first, int second, int code) {
    static const io::Format W(
        "(/7X,'--------------------WARNING----------------------'/"
        "7X,'THE FRICTION ANGLE IS 0 FOR ',A,' ACCORING TO THE INPUT'/"
        "7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')");
    refuse(c, W, {soil}, first, second, code);
}

/// What the common steps establish at one node.
struct Node {
    int i = 0;
    double X = 0, S = 0;
    bool j1 = false;
    double pj1 = 1, yj1 = 1;
    double b = 0;
    double z = 0;    // depth below the ground line
    double zeq = 0;  // depth used in the resistance
    double dz = 0;   // node spacing of the layer
    bool cap = false;  // cap pass
};

/// First node of layer L that the criteria evaluate.  The discretisation
/// numbers the virtual nodes above the pile head 0, -1, ...; a layer that
/// starts among them starts, for the soil, at the head (node 1): there is
/// no soil reaction at a virtual node, and skipping the layer would leave
/// the head's own layer without soil.
inline int layer_first(const RunContext& rc, int g, int L) {
    const int top = rc.wk.LNTOP(g, L);
    return top < 1 ? 1 : top;
}

/// Ground-line X coordinate of group g.
inline double ground(const RunContext& rc, int g) { return rc.wk.GHEAD(g) + rc.wk.GGRND(g); }

/// Node spacing of layer L (at its first node).
double spacing(const Call& c);

/// Steps 1 and 2: coordinates and multipliers along depth of node i.
void node_start(const Call& c, Node& n, int i);
/// Width at the node: the pile's, or the cap's in the cap pass and while
/// the cap's soil springs are evaluated.
void node_width(const Call& c, Node& n, bool cap_width_allowed);
/// Ground line kept for the frame, depth below it; sets the plot codes.
void node_depth(const Call& c, Node& n, int kind);
/// Equivalent depth of the node (layers after the first); establishes
/// EQDPL(g, L) at the layer's first node during the analysis.
void node_eqdepth(const Call& c, Node& n, double c_, double ca, double gam, double phi,
                  double alpha, double beta, double k0, double ka, double tt, double j,
                  const double* r);
/// Layer L holds no node of the pile (its range in the division is empty)
/// but the pile crosses it: for the criteria that sum their resistance so
/// (sums_without_node), sets c.within to the point at the middle of its length below the ground
/// line and returns true; for the others (and a layer all above the ground
/// line) the layer's sum is 0 and false is returned.  Any other layer: true.
bool layer_without_node(const RunContext& rc, int g, int L, Call& c);
/// Layer L continues the soil of layer L - 1: the same criterion, the two
/// meeting, and the upper layer's bottom row the lower layer's top row in
/// every value the curves read.
bool continues(const SoilState& so, int L);
/// Tributary length of the node for the layer sum (of the point of a layer
/// without nodes: the layer's length below the ground line).
double tributary(const Call& c, const Node& n);
/// The ultimate resistance that the layer of call c collects for the
/// equivalent depth of the layers below (PUSUM): the integral, over the
/// layer's depth below the pile's ground line (down to its bottom, or to the
/// tip where the layer runs on more than a step beyond it), of what the
/// criterion's curve ends at, each point formed as the criterion forms a
/// node there (three-point Gauss on four parts of each interval between
/// the pile's nodes).  So the sum
/// does not depend on where the layer's boundaries fall among the nodes,
/// and a layer split in two gives the whole layer's sum.  A lookup that
/// fails sets the call's status.
double layer_integral(Call& c);
/// The depths (X) over which the layer of call c collects its sum: from its
/// top or the pile's ground line, whichever is lower, to its bottom, or to
/// the pile's tip where the layer runs on more than a step beyond it; false
/// when that is no length.
bool layer_extent(const Call& c, double& top, double& bot);
/// Calls the criterion of layer c.L (the dispatch table).
void dispatch(Call& c);

/// A criterion's hand-over of what its curve ends at to the layer sum
/// (PUSUM): at a point of a layer without nodes or a probe of
/// layer_integral, that value over the point's length; at the layer's
/// nodes nothing (layer_integral forms the layer's sum after its walk).
class LayerSum {
public:
    /// Starts the layer (or a pass of it) again.
    void reset() {}
    /// The sum after node n with the resistance pu.
    double add(const Call& c, const Node& n, double pu);
};

/// How the point loop treats a criterion's curve.
struct PointOpts {
    bool floor_any = true;       // below the floor deflection, or only at zero deflection
    bool floor_warning = false;  // the soft-clay family's printed warning
    const double* defaults = nullptr;  // the 17 default deflections of generation
    int plot_gap = 1;  // blanks between the plot-output values (2: elastic subgrade layout)
    /// The floor modulus is divided by the Y-FACTOR and the Y-multiplier
    /// along depth one after the other, as the depth-scaled criteria have
    /// always formed it (vuggy limestone, the elastic subgrade at zero
    /// deflection); otherwise by the stretch of the node's curve.  Either
    /// way it is the initial slope of the printed curve (see modulus).
    bool floor_scaled = false;
    /// Floor deflection of floor_any when not negative (weak rock: the end
    /// of its initial line); EPS14 otherwise.
    double floor_at = -1.0;
    /// The cap pass of a passive cap records the curve's value for the cap
    /// (every criterion but liquefied sand).
    bool cap_value = true;
    /// The stretch of the curve stands as the factors give it, even within
    /// rounding of 1 (liquefied sand); otherwise such a stretch is 1.
    bool stretch_as_is = false;
    /// Layouts of a printed point overriding the common ones: the plot
    /// output line (y, p) and the echo line (y, p in report units).
    const io::Format* plot_format = nullptr;
    const io::Format* echo_format = nullptr;
};

/// A stretch of the curve that is 1 but for rounding is 1: in space the
/// factors in force blend those along Y and along Z by the direction of
/// the movement, sqrt((cy f)^2 + (cz f)^2), which for equal factors f = 1
/// comes out a unit in the last place or two away from 1.  Such a curve is
/// read where it stands (and such a P-FACTOR leaves the initial modulus as
/// it is).
inline double unit_stretch(double k) {
    return std::fabs(k - 1.0) <= 8.0 * std::numeric_limits<double>::epsilon() ? 1.0 : k;
}

/// The factors of the call's group, read once for a walk over many nodes.
struct GroupFactors {
    double yf, pf;  // Y-FACTOR, P-FACTOR
    explicit GroupFactors(const Call& c) : yf(c.rc.wk.YFAC(c.g)), pf(c.rc.wk.PFAC(c.g)) {}
    /// A Y-FACTOR of 0 (of the group or along depth) is no soil resistance
    /// at the node: its modulus and reaction are 0, never a division by 0.
    bool none(const Node& n) const { return yf == 0.0 || (n.j1 && n.yj1 == 0.0); }
    /// The stretch of node n's curve along the deflection: the Y-FACTOR
    /// times the Y-multiplier along depth.  The curve the pile takes is the
    /// criterion's curve p(y) stretched by it and scaled by the P-FACTOR and
    /// the P-multiplier along depth, as the printed curves show it: at a
    /// relative deflection d the reaction is P x p(d / stretch).
    /// With as_is the product stands even within rounding of 1.
    double stretch(const Node& n, bool as_is = false) const {
        const double k = n.j1 ? yf * n.yj1 : yf;
        return as_is ? k : unit_stretch(k);
    }
};

inline bool no_resistance(const Call& c, const Node& n) { return GroupFactors(c).none(n); }

/// The stretch of node n's curve: the group's, but 1 for the cap's own
/// curve (the cap pass of a passive cap, whose value the cap takes
/// unfactored and whose printed curve carries no multipliers).
inline double node_stretch(const Call& c, const GroupFactors& f, const Node& n,
                           bool as_is = false) {
    return n.cap && c.rc.inp.cap_passive() ? 1.0 : f.stretch(n, as_is);
}
/// The deflection at which node n reads its criterion's curve for the
/// relative deflection d: d over the stretch (d itself without resistance).
inline double curve_deflection(const Call& c, const GroupFactors& f, const Node& n, double d,
                               bool as_is = false) {
    if (f.none(n)) return d;
    const double k = node_stretch(c, f, n, as_is);
    return k == 1.0 ? d : d / k;
}

/// Secant modulus from the curve value pc at the curve's deflection yr (the
/// relative deflection over the stretch): the reaction over the relative
/// deflection.  Below the floor deflection (on weak rock's initial line, at
/// zero deflection for the elastic subgrade) floor() gives the criterion's
/// initial modulus k0 (formed only when it is used), and the node takes the
/// initial slope of the curve it prints, P pJ1 k0 / (Y yJ1): the
/// multipliers act on the first line of the curve as on the rest of it.
/// The cap's own curve in the cap pass of a passive cap carries none.
template <class M>
inline double modulus(const Call& c, const GroupFactors& f, const Node& n, double pc, double yr,
                      const PointOpts& o, M&& floor) {
    const double yf = f.yf;
    if (o.floor_any ? yr < (o.floor_at >= 0.0 ? o.floor_at : c.eps14) : yr == 0.0) {
        if (n.cap && c.rc.inp.cap_passive()) return floor();
        if (f.none(n)) return 0.0;
        double e;
        if (o.floor_any && !o.floor_scaled) {
            // (a division by a stretch of 1, or a product with a factor of
            // 1, changes no bit)
            e = floor() / f.stretch(n);  // (not the cap's own curve: returned above)
            if (n.j1) e = e * n.pj1;
        } else {
            e = floor() / yf;
            if (n.j1) e = e * n.pj1 / n.yj1;
        }
        return e * unit_stretch(f.pf);
    }
    if (!(yr > 0.0)) return 0.0;  // no secant through the origin itself
    if (f.none(n)) return 0.0;
    double e = pc * f.pf / yr;
    // (a division by a Y-FACTOR of 1 changes no bit: it is left out)
    if (yf != 1.0) e = e / yf;
    if (n.j1) e = e * n.pj1 / n.yj1;
    return e;
}

/// Signed reaction, cap value: the end of every point.  The reaction is
/// positive where the node's deflection y is not beyond the soil movement
/// s along it, against the deflection relative to the soil.
inline void finish_point(Call& c, const GroupFactors& f, const Node& n, double pc, double s,
                         bool cap_value = true) {
    const int i = n.i;
    double pv = pc * f.pf;
    if (n.j1) pv = pv * n.pj1;
    if (f.none(n)) pv = 0.0;
    c.p[i] = c.y[i] <= s ? pv : -pv;
    if (cap_value && n.cap && c.rc.inp.cap_passive()) c.own.PCAP() = pc;
}

/// The size of a node's deflection y relative to the soil, which the curves
/// take, and in s the soil movement along the deflection (0 in unmoving
/// soil: move false).  The relative deflection is a vector: y - sa along
/// the deflection, with the movement's own sign, and -sb across it, so its
/// size is |y - sa| where the soil moves along the deflection (the plane
/// model, whose solver hands sb = 0) and the length of (y - sa, sb)
/// otherwise.  The pile in space hands the size of its relative deflection
/// as y, with no movement of its own.
inline double relative_deflection(bool move, double y, double sa, double sb, double& s) {
    if (move) {
        s = sa;
        const double d = y - sa;
        return sb == 0.0 ? std::fabs(d) : std::sqrt(d * d + sb * sb);
    }
    s = 0.0;
    return std::fabs(y);
}
inline double relative_deflection(const Call& c, int i, double& s) {
    return relative_deflection(c.move, c.y[i], c.sa[i], c.sb[i], s);
}

/// The point of node n during the analysis: the node's own deflection
/// relative to the moving soil, read on the curve stretched along the
/// deflection; the secant modulus, the soil-movement term and the signed
/// reaction.
template <class F, class M>
inline void analysis_point(Call& c, const GroupFactors& f, const Node& n, F&& curve, M&& floor,
                           const PointOpts& o) {
    const int i = n.i;
    double s;
    const double yr = curve_deflection(c, f, n, relative_deflection(c, i, s), o.stretch_as_is);
    const double pc = curve(yr);
    const double es = modulus(c, f, n, pc, yr, o, floor);
    c.es[i] = es;
    if (c.move) c.pm[i] = es * s;
    finish_point(c, f, n, pc, s, o.cap_value);
}

/// Deflection k (1-based) of the curve being generated.
double gen_deflection(const Call& c, const PointOpts& o, int k);
/// Number of points of the curve being generated.
int gen_count(const Call& c);
/// Writes or stores generated point k (es0: the modulus of the point, for
/// the deflection-floor warning).
void gen_point(Call& c, const Node& n, const PointOpts& o, int k, double yr, double pc, double es0);

/// The point loop of one node: one point with the node's own deflection
/// during the analysis, the generated deflections in curve generation.
template <class F, class M>
inline void points(Call& c, const Node& n, F&& curve, M&& floor, const PointOpts& o) {
    const GroupFactors f(c);
    if (!c.gen) {
        analysis_point(c, f, n, curve, floor, o);
        return;
    }
    const int i = n.i;
    const int np = gen_count(c);
    const double es0 = floor();
    for (int k = 1; k <= np; ++k) {
        const double yr = gen_deflection(c, o, k);
        const double pc = curve(yr);
        c.es[i] = modulus(c, f, n, pc, yr, o, [es0] { return es0; });
        finish_point(c, f, n, pc, 0.0);
        gen_point(c, n, o, k, yr, pc, c.es[i]);
    }
}

/// The node constants of the call's layer kept between evaluations of the
/// analysis (SoilState::memo_layer, memo_node).  Off in curve generation,
/// while the cap's soil springs are evaluated (the cap's width at every
/// node), after an earlier layer of the call set the status word, and in a
/// layer below the first whose equivalent depth (eqdepth: the criterion
/// measures depth from it) is not yet established.  While the layer's
/// record is in place the criterion walks the nodes outside the cap pass
/// with read_nodes and forms nothing; otherwise it forms them, hands them
/// to put, and close keeps them once the walk over the layer has
/// completed without a status and without a node beyond the deepest point
/// of the profile (where the lookups write a warning at every evaluation).
class Memo {
public:
    Memo(Call& c, bool eqdepth);
    /// Every node of the layer outside the cap pass takes its constants
    /// from the memo: the walk over them is read_nodes.
    bool ready() const { return ready_; }
    /// The walk over the layer's nodes (outside the cap pass) when ready():
    /// fn(n, constants) at each node below the ground line, in node order,
    /// with only what the curve's point reads set in n (number, X, depth
    /// below the ground line, multipliers along depth); the node steps the
    /// kept constants stand for are left out, and the ground line stays the
    /// frame's.  With clear_above a node above the ground line gets a
    /// modulus of 0.
    template <class C, class F>
    void read_nodes(F&& fn, bool clear_above = false) const {
        static_assert(std::is_trivially_copyable_v<C> && sizeof(C) <= sizeof(PyMemoNode));
        const RunContext& rc = c_.rc;
        const auto& wk = rc.wk;
        const int g = c_.g, i0 = key_.i0, i1 = key_.i1;
        const double ground = wk.GGRND(g), head = wk.GHEAD(g), above = eps6();
        const bool j1 = rc.inp.c.depth_factors();
        const double* x = &wk.NDEPTH(g, i0);
        const PyMemoNode* kept = &c_.own.memo_node(i0);
        for (int i = i0; i <= i1; ++i, ++x, ++kept) {
            Node n;
            n.i = i;
            n.X = *x;
            n.z = n.X - ground - head;
            if (n.z < above) {
                if (clear_above) c_.es[i] = 0.0;
                continue;
            }
            if (j1) {
                int set = 0;
                PYMFAC(rc, g, set, n.X, n.pj1, n.yj1);
                n.j1 = set > 0;
            }
            C v;
            std::memcpy(static_cast<void*>(&v), kept, sizeof(C));
            fn(n, v);
        }
    }
    template <class C>
    void put(const Node& n, const C& v) {
        static_assert(std::is_trivially_copyable_v<C> && sizeof(C) <= sizeof(PyMemoNode));
        if (rec_ && !ready_ && !n.cap) std::memcpy(&c_.own.memo_node(n.i), &v, sizeof(C));
    }
    /// After a walk over the layer that completed: the layer's PUSUM from
    /// the record, or the record kept.
    void close();

private:
    Call& c_;
    bool eqdepth_;
    bool ready_ = false;
    PyMemoLayer* rec_ = nullptr;  // null: off
    PyMemoLayer key_{};
};

/// The criterion routines of the dispatch table.
void PYSOFTCL(Call& c);
void PYSCLJ(Call& c);
void PYMSCLK(Call& c);
void PYELAST(Call& c);

/// Report labels (FT/M, IN/MM, force) of the unit system: the unit labels
/// the input reader stored (they live as long as the run's input areas).
struct Labels {
    const char* biglen;  // ULBIGLEN
    const char* seclen;  // ULSECLEN
    const char* len;     // ULLEN
    const char* rfor;    // ULRFOR
};
Labels labels(const RunContext& rc);

}  // namespace tolve::pyf
