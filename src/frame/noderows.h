// The numberings of a pile's positions, and where they meet.
//
// The pile solvers hold a pile in columns of MXNPOS rows (RowVec, the
// result records): the head is row kHeadRow and node k (node 1 the head,
// node n + 1 the tip of a pile of n increments) is row node_row(k); the
// finite differences reach one imaginary row above the head and two below
// the tip.  The node tables of a group (NDIST, NDEPTH, NDEQK, ...) and the
// p-y evaluation index by node number.  A node view hands a column to a
// routine that indexes by node: from the address of the column's row 1 it
// gives the pointer v with v[k] at node k's row.  Every offset between the
// numberings is taken here; the helpers are constant expressions and cost
// nothing in the loops over rows.
#pragma once

#include "frame/extents.h"

namespace tolve {

/// The row of the pile head (node 1).
inline constexpr int kHeadRow = 4;
/// The imaginary row above the head.
inline constexpr int kAboveHeadRow = kHeadRow - 1;

/// The row of node k.
constexpr int node_row(int k) noexcept { return k + (kHeadRow - 1); }
/// The node of row r.
constexpr int row_node(int r) noexcept { return r - (kHeadRow - 1); }
/// The row of the tip of a pile of n increments (node n + 1).
constexpr int tip_row(int n) noexcept { return node_row(n + 1); }
/// The increments from the head down to row r (its distance below the
/// head is row_incs(r) times the increment length).
constexpr int row_incs(int r) noexcept { return r - kHeadRow; }
/// The row j increments below the head (row_incs' inverse).
constexpr int incs_row(int j) noexcept { return kHeadRow + j; }
/// The distance of node m below the head along a pile of increment h:
/// (m - 1) h.  The one formula of every node's distance (the pile's own
/// division, the node tables of its distributed loads and soil movements),
/// so that a table row and the node it stands for never fall apart by a
/// rounding.
constexpr double node_distance(int m, double h) noexcept { return (m - 1) * h; }
/// The most increments a pile's rows can hold.
inline constexpr int kMaxRowIncs = MXNPOS - kHeadRow;

/// The quantities of the per-node record that only the axial variation
/// along a pile computes: the axial displacement (1), the displacements in
/// global axes (5 to 8) and the axial force (18).  Without it a pile files
/// placeholders there (no axial displacement, the head force all along).
inline constexpr int kAxialQuantities[] = {1, 5, 6, 7, 8, 18};

/// The node view of a column given by the address of its row 1: v[k] is
/// node k's row.
template <class T>
constexpr T* node_view(T* row1) noexcept {
    return row1 + (node_row(0) - 1);
}

}  // namespace tolve
