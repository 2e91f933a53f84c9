// Plate element of the flexible cap: isoparametric quadrilaterals of 4, 8 or
// 9 nodes with six freedoms per node (UX, UY, UZ, ROTX, ROTY, ROTZ): a
// plane-stress membrane, a thick-plate bending element with transverse shear
// (shear correction 5/6) and a diagonal in-plane rotational stiffness.
//
// The kernels work on the model's one set of element work areas
// (PlateElemWork, in the plate model's state); nothing here allocates.  Node order of an element:
// corners counter-clockwise from (xi, eta) = (-1, -1), then the mid-side
// nodes of the sides eta = -1, xi = 1, eta = 1, xi = -1, then the centre.
#pragma once

#include <vector>

#include "io/unit.h"
#include "core/array.h"

namespace tolve {

/// Shared element work areas of the plate model (one set per model, in
/// its state): the Gauss rule, the shape functions at the current point,
/// the current element's coordinates and matrices, and the per-point
/// products kept for the stress recovery.  Column-major (first index
/// fastest), as the stress-recovery record holds them.
struct PlateElemWork {
    ColFixed<double, 3> GPOSN;         // Gauss abscissae, 1..NGAUS
    ColFixed<double, 3> GWGHT;         // Gauss weights
    ColFixed<double, 3, 9> ELXY;       // x, y of the element's nodes (row 3 unused)
    ColFixed<double, 9> SHPV;          // shape functions at the current point
    ColFixed<double, 2, 9> SHPD;       // dN/dxi, dN/deta
    ColFixed<double, 2, 9> SHPX;       // dN/dx, dN/dy
    ColFixed<double, 2, 9> GPXY;       // x, y of each Gauss point of the element
    ColFixed<double, 3, 3> DMEM;       // membrane elasticity (no thickness)
    ColFixed<double, 5, 5> DBND;       // bending and shear elasticity
    ColFixed<double, 3, 18> BMEM;      // membrane strain-displacement
    ColFixed<double, 5, 27> BBND;      // bending and shear strain-displacement
    ColFixed<double, 3, 18> DBMEM;     // DMEM * BMEM
    ColFixed<double, 5, 27> DBBND;     // DBND * BBND
    ColFixed<double, 3, 18, 9> SRMEM;  // DBMEM of each Gauss point
    ColFixed<double, 5, 27, 9> SRBND;  // DBBND of each Gauss point
    int bad_element = 0;               // the element of a zero or negative area (status 47)
};

/// Length of the stress-recovery record of an element, in reals: SRBND,
/// SRMEM and GPXY of the element work areas (PlateElemWork), first index
/// fastest.
inline constexpr int kPlateRecLen = 5 * 27 * 9 + 3 * 18 * 9 + 2 * 9;  // 1719

/// Material of a plate element: Young's modulus, Poisson's ratio, thickness.
struct PlateMat {
    double E = 0, PR = 0, T = 0;
};

/// Gauss rule of NGAUS (1 to 3) points per direction into GPOSN, GWGHT.
void GAUSSQ(PlateElemWork& w, int NGAUS);

/// Shape functions of n (4, 8 or 9) nodes and their natural derivatives at
/// (xi, eta) into SHPV, SHPD; any other n leaves them unchanged.
void SHAPEF(PlateElemWork& w, double xi, double eta, int n);

/// Jacobian at the current point of element `ielem` (its number, for the
/// message): fills GPXY(., p) and SHPX and returns the determinant.  A
/// determinant that is not positive writes the halt message to `listing`
/// and sets status 47 (SHPX is then left unchanged).
void JACOB2(PlateElemWork& w, int NNODE, int ielem, double& det, int p, int& status,
            io::Unit& listing);

/// Membrane elasticity of the material (thickness not included).
void DMATM(PlateElemWork& w, const PlateMat& m);
/// Bending (t^3/12) and shear (5/6 G t) elasticity of the material.
void DMATB(PlateElemWork& w, const PlateMat& m);
/// Membrane strains (ex, ey, gxy) from UX, UY of each node.
void BMATM(PlateElemWork& w, int NNODE);
/// Curvatures and shear strains (kx, ky, kxy, gxz, gyz) from UZ, ROTX, ROTY.
void BMATB(PlateElemWork& w, int NNODE);
void DBMATM(PlateElemWork& w, int NNODE);
void DBMATB(PlateElemWork& w, int NNODE);

/// Element matrix buffer of the stiffness routine (54 = 9 nodes x 6).
using ElemMat = ColFixed<double, 54, 54>;

/// Plate stiffness of one element and its internal force.  The caller has
/// gathered ELXY and set the Gauss rule; `ue` holds the element's current
/// displacements (NEVAB values in element order).  Forms K (NEVAB square:
/// membrane, bending and shear blocks and the ROTZ diagonal), keeps the
/// Gauss-point products and coordinates for the stress recovery and
/// subtracts K * ue from f.  A non-positive Jacobian gives status 47.
void ELSTIF(PlateElemWork& w, int NNODE, int NGAUS, int ielem, const PlateMat& m,
            const double* ue, ElemMat& K, double* f, int& status, io::Unit& listing);

/// Writes the element's stress-recovery record (SRBND, SRMEM, GPXY) as one
/// unformatted record.
void SRWRITE(const PlateElemWork& w, io::Unit& u);
/// Reads the next stress-recovery record back into SRBND, SRMEM and GPXY;
/// `buf` is the caller's byte buffer (kept between calls).  Returns 0, or
/// the unit's read status (-1 at the end, 3 for a record of the wrong size,
/// the unit's failure when a write of it failed).
int SRREAD(PlateElemWork& w, io::Unit& u, std::vector<unsigned char>& buf);

/// The eight stress resultants of Gauss point p of the element from the
/// recovery products and the element's displacements `ue` (6 per node):
/// s(1..3) membrane stresses, s(4..6) moments, s(7..8) shear forces.
void GPSTRS(const PlateElemWork& w, int NNODE, int p, const double* ue, double s[8]);

/// Nodal averaging of Gauss-point values, weight 1 / d^2.  A Gauss point
/// that coincides with the node (d = 0) would make the weight infinite: the
/// node then takes the plain mean of the coincident points and ignores the
/// others.  `str` is the node's NSTRE sums, `wgt` its weight word: positive,
/// the sum of weights; negative, minus the count of coincident points.
void NODAVGADD(double* str, double& wgt, int nstre, double xn, double yn, double xg, double yg,
               const double* s);
/// Turns the sums of one node into its average (a node with no point gets 0).
void NODAVGEND(double* str, double wgt, int nstre);

}  // namespace tolve
