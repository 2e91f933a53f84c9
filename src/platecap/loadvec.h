// Applied loads of the plate model and the small nodal-vector kernels.
#pragma once

#include "io/unit.h"
#include "core/array.h"

namespace tolve {

struct PlateControl;
struct PlateElemWork;
struct PlateWork;

/// Load factor of the current pseudo-time: (TCUR - TINI) / (TEND - TINI),
/// 1 when TEND equals TINI.
double LOADFAC(const PlateControl& c);

/// Adds the applied loads at the load factor of TCUR to the element
/// vectors (never clears them): nodal loads into the first element holding
/// their node, distributed loads integrated over their element, loads at a
/// point by the shape functions there, and edge loads along an element side
/// (these act in full at every step).  A non-positive Jacobian of a loaded
/// element gives status 47.  Element, side, node and freedom numbers have
/// been checked by the model input.  The loads are those of the work
/// space pw (NLNOD/NLVAL, DLELM/DLVAL, CLELM/CLPNT/CLVAL, EGLDEF/EGLVAL, on
/// the mesh XYNOD, ELNOD); it writes pw.ELFVEC, and a refusal's lines on
/// the listing.
void LOADVEC(const PlateControl& c, PlateElemWork& ew, PlateWork& pw, int& status, io::Unit& listing);

/// Length element of side s (1 to 4) of the element in ELXY at the current
/// point on the reference side (SHPD after SHAPEF(xi, -1, 4 or 8)): the
/// norm of dx/dxi along the side's own nodes.
double SIDELEN(const PlateElemWork& ew, int NNODE, int s);

/// Adds every element vector into the nodal vector V (not cleared first).
void ASSEMV(const PlateControl& c, const ColArray<double, 2>& ELFVEC, ColArray<double, 1>& V,
            const ColArray<int, 2>& ELNOD);

/// Translation norm T (components 1 to 3 of every 6-value block of V) and
/// rotation norm R (components 4 to 6); N / 6 blocks of V(1..N) are read.
void VNORM6N(const double* V, double& T, double& R, int N);
/// A(i) += B(i), i = 1..N.
void VADD(double* A, const double* B, int N);
/// A(i) = C, i = 1..N.
void VFILL(double* A, int N, double C);

}  // namespace tolve
