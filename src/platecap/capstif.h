// Stiffness of the plate model at one iteration: the plate elements, the
// springs (nodal, distributed, concentrated, edge) and the piles at the
// pile-head points; and the location of points given in plan.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Forms every element's complete matrix into ELKMAT and subtracts its
/// internal and spring forces at the current displacement ASDIS + TSDIS
/// from ELFVEC (zeroed by the caller); writes one stress-recovery record
/// per element on the recovery unit.  The arrays are those of the plate's
/// work space rc.plate.w (PlateWork: the mesh XYNOD, ELNOD, ELMAT, MATPR;
/// the springs NSNOD/NSVAL, DSELM/DSVAL, CSELM/CSPNT/CSVAL, EGSDEF/EGSVAL;
/// the pile-head points PHELM, PHPNT); it writes ELKMAT and ELFVEC.  With KCOUP > 0 the pile terms of
/// the run (PlateState::pile_terms) add the piles' stiffness and forces to
/// every element that holds a pile-head point.  NSNOD is restored
/// before return.  A non-positive Jacobian gives status 47; a failed pile
/// evaluation gives the pile's status.
void CAPSTIF(RunContext& rc, int& irstat);

/// The bending mode that an eight-node element integrated at 2 x 2 points
/// leaves without stiffness: no deflection, and slopes that vanish with
/// their curvatures at the four Gauss points (in natural coordinates
/// xi (eta^2 - 1/3) and eta (xi^2 - 1/3), turned by the element's shape
/// at its centre; exact for a parallelogram).  In a mesh the neighbours
/// hold it, since two elements cannot share it along a side; a lone
/// element has nothing to hold it where the pile heads pass no moment.
/// `mode` gets its 48 values (ROTX and ROTY of each node, 0 elsewhere).
/// The element's nodes must be in w.ELXY.
void lone_element_mode(PlateElemWork& w, double mode[48]);

/// A lone eight-node element at 2 x 2 points: K gets the stiffness its
/// bending gives `lone_element_mode` under full 3 x 3 integration, along
/// that mode alone (alpha m m^T, everything the reduced rule holds left as
/// it is), and f loses alpha m (m . ue).  The element's nodes must be in
/// w.ELXY.
void hold_lone_element_mode(PlateElemWork& w, const PlateMat& m, const double* ue, ElemMat& K,
                            double* f);

/// Locates m points: PNT(1..2, i) holds plan coordinates on entry and the
/// natural coordinates in element ELM(i) on return; ELM(i) = 0 for a point
/// that lies in no element (its coordinates then stay as read).  Elements
/// are tried in order, so a point on a shared side goes to the lower-
/// numbered one.  Each trial is a Newton iteration on the full 2 x 2
/// Jacobian from the element centre, converged when both corrections are
/// below 1.0E-10; a point counts as inside when both natural coordinates
/// lie within 1 + 1.0E-9 of the element.
void LOCPTS(PlateState& ps, int m, ColArray<double, 2>& PNT, ColArray<int, 1>& ELM,
            const ColArray<int, 2>& ELNOD, const ColArray<double, 2>& XYNOD);

}  // namespace tolve
