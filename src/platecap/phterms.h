// The piles in the plate of a flexible cap: their head stiffness and head
// forces lumped into the element of each pile-head point at every
// iteration, and the hand-over of the plate's final displacement to the
// piles after the last step.
//
// Arrays are passed as pointers to their first entry, in the plate model's
// storage (column by column, first index fastest): PHELM(i) at [i - 1],
// PHPNT(d, i) at [2(i - 1) + d - 1], ELNOD(k, e) at [NNODE(e - 1) + k - 1],
// a nodal vector's component d of node n at [6(n - 1) + d - 1].
#pragma once

#include "io/unit.h"
#include "platecap/element.h"
#include "platecap/platecap_state.h"

namespace tolve {

/// The pile terms of element e: for each pile-head point r (1..NCTSTI)
/// lying in e, in order: the plate displacement x at the point from the
/// element's displacements ue (6 per node, element order), its sixth
/// component the plate's turn in its plane, (dUY/dx - dUX/dy) / 2, not the
/// drilling freedom ROTZ (tied to no displacement, it would let the piles'
/// torque turn nothing); the group displacement y = Aᵀx, the pile's head
/// stiffness S and forces F at y, P = A S Aᵀ and G = A F.  The first five
/// freedoms act through the shape functions N at the point:
/// K(6(k-1)+i, 6(m-1)+j) -= N_k N_m P(i,j), f(6(k-1)+i) += N_k G(i); the turn
/// acts through the membrane freedoms of every node with the weights b of
/// theta = b·u: K -= b P(6,6) bᵀ and the cross terms, f += b G(6); K is the
/// exact derivative of f.
/// Terms below 1.0E-30 are skipped.  The element's nodes must be in w.ELXY.
/// Trace lines DDD, DD2, SS2 and SS go to `trace`.  A pile evaluation that
/// fails with a status stops the terms and sets irstat to that status.
void PHTERMS(PlateElemWork& w, int e, int NNODE, int NCTSTI, const int* PHELM,
             const double* PHPNT, const double* ue, ElemMat& K, double* f, PlatePiles& piles,
             io::Unit& trace, int& irstat);

/// The plate's displacement x (plate axes, its sixth component the turn
/// in the plane as in PHTERMS) at pile-head point i from the nodal vector
/// A, plus B when given (the displacement of the steps before and the
/// step's own); false, and x untouched, for a point in no element.
bool plate_point_displacement(PlateElemWork& w, int NNODE, int i, const int* PHELM, const int* ELNOD,
                              const double* XYNOD, const double* PHPNT, const double* A, const double* B,
                              double x[6]);

/// Hand-over: for each pile-head point i, the plate displacement at the
/// point from the accumulated displacement ASDIS (its turn in the plane as
/// in PHTERMS, from the nodes' plan positions XYNOD(2, n) at
/// [2(n - 1)]), turned into group axes,
/// and the response of pile i to it.  Nothing when KCOUP <= 0 or NCTSTI <=
/// 0; a point in no element is passed over.  The trace gets "ITER = " with
/// ITER, then per point its number and the DDD and DD2 lines.
void CAPPHD(PlateElemWork& w, int KCOUP, int NCTSTI, int NNODE, int ITER, const double* ASDIS,
            const int* PHELM, const int* ELNOD, const double* XYNOD, const double* PHPNT,
            PlatePiles& piles, io::Unit& trace);

}  // namespace tolve
