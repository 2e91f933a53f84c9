// The p-y evaluation frame: soil reaction and secant modulus at every node
// of one pile for its current deflected shape.
//
// PYSOIL runs inside the parallel loops over piles at every node of every
// pile in every iteration.  It allocates nothing, holds no lock, reads the
// run through a const context and writes only the call's node arrays and
// its group's own rows (PileRows: ZGRND, PUSUM, EQDPL, PCAP and the
// criteria's kept node constants); warnings go through the sink (the pile's
// buffer inside a loop).  The status word and KFAIL are the pile's own
// slots, merged by the caller after the loop.
//
// Node arrays are indexed by node number, node 1 being the pile head and
// node n + 1 the tip: y[i] is the deflection of node i.  Over a solver
// column (frame/noderows.h: the head at row kHeadRow), node_view() gives the
// pointer to hand over.
#pragma once

#include "core/sink.h"
#include "frame/context.h"
#include "frame/noderows.h"
#include "soil/pilerows.h"

namespace tolve {

/// What a p-y evaluation is for: the analysis, at the pile's current
/// deflected shape (with the soil movement), or the generation of curves
/// for the printed p-y curves report or for the plot data file.
enum class PyUse {
    Analysis,   // an evaluation of the analysis
    CapMember,  // the same for the cap's own member on soil springs: the cap's width at every
                // node, and nothing kept between evaluations
    Report,     // curve generation for the printed p-y curves
    PlotFile,   // curve generation for the plot data file
};

/// The node arrays of one p-y evaluation, node views (node k at [k]),
/// and the deflection at the cap's level: named, so that a call names each
/// it hands over.
struct PyNodes {
    const double* y;   // deflection of each node
    double* es;        // secant modulus (written)
    const double* sa;  // soil movement along the deflection, with its own sign
    const double* sb;  // soil movement across the deflection
    double* pm;        // soil-movement term es * sa (written)
    double* p;         // soil reaction (written)
    /// The magnitude of the cap's horizontal movement in the state being
    /// evaluated: input p-y curves take it as the deflection of their pass
    /// at the level of an embedded cap (the other criteria take the head
    /// node's deflection).  The cap solvers state it at every evaluation of
    /// the piles; curve generation has no cap pass of input curves.
    double cap_move = 0;
};

/// Soil reaction p and secant modulus es at the nodes 1..n+1 of pile group g
/// (pile type t) for the deflections y, for the use stated; in curve
/// generation the group's own P- and Y-FACTOR apply.  sa, sb: the soil
/// movement of each node along its deflection y, with its own sign, and
/// across it (the plane model: SMOVEY and zeros); the curves take the size
/// of the deflection relative to the soil, the vector (y - sa, -sb), and p
/// is positive where y <= sa, against that relative deflection.  pm: the
/// soil-movement term es * sa (written during the analysis with soil
/// movement only).  v.cap_move: the deflection at which a code-5 layer
/// reads its curves at the cap's level.  status: the pile's status slot
/// (codes 21 to 31 from the lookups and criteria); kfail: the pile's KFAIL
/// slot (5 when user p-y curves do not reach a node).  Nodes above the ground
/// line end with es = 0; p and pm keep what the caller placed at nodes no
/// criterion writes.
void PYSOIL(const RunContext& rc, PileRows& own, Sink& sink, PyUse use, int t, int g,
            const PyNodes& v, int& status, int& kfail);

/// True when a layer of soil-type code `code` that a pile crosses without a
/// node in it still collects its ultimate resistance (at its middle, over
/// its length) for the equivalent depths of the layers below: the clays,
/// sands and silt, and weak rock, whose collected resistance is the
/// integral of pu over the layer whatever its nodes.  Liquefied sand
/// collects between its nodes alone (nothing from fewer than two), and the
/// user curves, vuggy limestone and the elastic subgrade collect nothing
/// without a node.
bool sums_without_node(int code);

/// Curve generation for the printed p-y curves report or the plot data file
/// (use Report or PlotFile; serial): one call of PYSOIL for pile group g
/// (pile type t) on zeroed nodes, with the plot points and the run constant
/// the generating criteria write; messages go to sink.
void generate_py_curves(RunContext& rc, Sink& sink, PyUse use, int t, int g, int& status);
/// Makes node 1 of group g, at X, the only node of the one layer that holds
/// X (SOILLAYER: on a boundary the layer below), for generate_py_curves to
/// dispatch; returns that layer, whose criterion makes and names the curve,
/// or 0 at or below the deepest layer's bottom (no layer is dispatched).
int one_curve_layer(RunContext& rc, int g, double x);

/// Soil reaction and secant modulus of pile group g whose p-y curves are the
/// whole-pile user set GPYC(g) (the solvers call it in place of PYSOIL):
/// every node is read from the set's curves, whatever the soil layers.  The
/// arrays are node views as for PYSOIL, v.cap_move the deflection of the
/// cap's level as there.  kfail: 5 (with the message on the
/// output results file and the runtime file) when the set does not reach a
/// node; the remaining nodes keep their values.  An evaluation of the
/// analysis.
void PYUSRPL(const RunContext& rc, PileRows& own, Sink& sink, int g, const PyNodes& v, int& kfail);

/// The curve that group g's user p-y set (|GPYC(g)|) gives a node at X
/// coordinate x, as the analysis reads the set there: n points (y, p) of
/// the curve stretched and scaled by the group's factors and by the
/// multipliers along depth looked up at jx, (Y yJ1 yr, P pJ1 p(yr)), p
/// interpolated linearly in X between the two curves that bracket x.  The
/// curve deflections yr are list[0..n-1], or without a list (n = 17) the
/// default fractions of the farther last deflection of those curves.
/// Returns the number of curves read (1 or 2), or 0 with every point 0
/// when the set does not reach x.
int user_curve_points(const RunContext& rc, int g, double x, double jx, const double* list, int n,
                      double* y, double* p);

/// p- and y-multipliers along depth of group g at coordinate x (TABLE J1);
/// set returns the group's set number (J1 in force when positive).
void PYMFAC(const RunContext& rc, int g, int& set, double x, double& pf, double& yf);

/// Soil movement of group g's nodes 1..n+1 in the pile's local y (z)
/// direction, into s[1..n+1].
void SMOVEY(const RunContext& rc, int g, double* s);
void SMOVEZ(const RunContext& rc, int g, double* s);

/// The values of the node at which EQDEPTH matches the resistance of the
/// layers above, as the layer's criterion has them (what a criterion does
/// not use stays 0).
struct EqDepthSoil {
    double b = 0;      // pile width (length)
    double c = 0;      // cohesion at the node (force per area)
    double ca = 0;     // cohesion averaged from the ground line to the node (force per area)
    double gam = 0;    // effective unit weight averaged likewise (force per volume)
    double phi = 0;    // friction angle (radians)
    double alpha = 0;  // angles of the sand wedge (radians)
    double beta = 0;
    double k0 = 0;     // at-rest earth-pressure coefficient
    double ka = 0;     // active earth-pressure coefficient
    double tt = 0;     // tan(beta) squared
    double x = 0;      // depth of the node below the ground line (length)
    double j = 0;      // the clay criterion's factor J
    const double* r = nullptr;  // the ten relative depths of the A tables (sand, silt)
};

/// Equivalent depth of the top of layer L for group g (pile type t), stored
/// in own.EQDPL(L) from the ultimate resistance the layers above have
/// collected (PUSUM).
void EQDEPTH(const RunContext& rc, PileRows& own, int g, int L, int t, const EqDepthSoil& v);

}  // namespace tolve
