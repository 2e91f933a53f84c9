// Distributed load and soil movement at the nodes of one pile, and the
// geometry words of a pile type that every pile routine reads.
#pragma once

#include "frame/context.h"
#include "pile/pile_state.h"
#include "soil/pilerows.h"

namespace tolve {

/// Pile type of group g.
inline int pile_type(const RunContext& rc, int g) { return rc.wk.GPROP(g); }
/// Increments n of pile type t (the pile has n + 1 nodes).
inline int pile_incs(const RunContext& rc, int t) { return rc.soil.INCCNT(t); }
/// Increment length h = length / n of pile type t, 0 when n < 1.
inline double pile_inc_length(const RunContext& rc, int t) {
    const int n = rc.soil.INCCNT(t);
    return n >= 1 ? rc.soil.TYPLEN(t) / n : 0.0;
}

/// The four node tables of a group that PROFNODE reads.
enum class NodeTable { LoadY, LoadZ, MoveY, MoveZ };

/// Node vectors are indexed by node number: v[m] for m = 1..n+1, node 1 at
/// the head (over a solver column, node_view() of soil/pysoil.h).

/// v[m], m = 1..n+1: the group's table value of node m: its row m where the
/// table has a row per node (as the analysis forms it, at the node's
/// distance below the head); else read at the node's distance below the
/// head (NDIST less the head), 0 outside the table's depths, where two rows lie less than 1e-5 apart
/// the mean of their values.
void PROFNODE(const RunContext& rc, int g, NodeTable which, double* v);

/// Resolves the soil-movement points of the input into the axes of group
/// g's pile (own's SMPRFD, SMPRFY, SMPRFZ); nothing without points.
void DLOADLOC(const RunContext& rc, PileRows& own, int g);

/// v(1..n+1) = 0 for the pile type of group g.
void NODZERO(const RunContext& rc, int g, double* v);

/// E[m] = EQKNOD(g, m), m = 1..n+1: the equivalent soil stiffness of the
/// group's nodes read back from the equivalent-stiffness file.
void PNODVAL(const RunContext& rc, int g, double* E);

}  // namespace tolve
