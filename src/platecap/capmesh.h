// The plate that stands for a flexible cap: its eight-node mesh over the cap
// in plan, the eight tangential forces that carry a torque into the plate's
// plane, and the turning between the plate's axes and the pile group's.
//
// Plate axes: x, y in the plane of the cap, z normal to it; x runs along
// the global Z, y along the global Y, z against the global X (the vertical
// along the piles), so that (x, y, z) is right-handed.  A plate node has
// UX, UY, UZ, ROTX, ROTY, ROTZ, where ROTX is the slope dw/dx (a rotation
// about the plate's -y) and ROTY the slope dw/dy (a rotation about +x).
#pragma once

#include <vector>

namespace tolve {

/// An eight-node mesh of nx elements along the global Y (the cap's length)
/// by ny along the global Z (its width).  Nodes lie in rows parallel to Y:
/// ny + 1 corner rows of 2nx + 1 nodes and, between them, ny mid rows of
/// nx + 1 nodes, numbered row after row from the row at the largest Z.
/// Elements go row by row along Y; each lists its four corners in turn and
/// then the mid-side nodes of its sides 1-2, 2-3, 3-4, 4-1, which runs
/// counter-clockwise in the plate's plan (x = Z, y = Y).
struct CapMesh {
    int nx = 0, ny = 0;
    int NPOIN = 0, NELEM = 0;
    std::vector<double> Y, Z;  // node n at [n - 1]
    std::vector<int> EL;       // node k of element e at [8 (e - 1) + k - 1]

    double y(int n) const { return Y[static_cast<std::size_t>(n - 1)]; }
    double z(int n) const { return Z[static_cast<std::size_t>(n - 1)]; }
    int node(int e, int k) const { return EL[static_cast<std::size_t>(8 * (e - 1) + k - 1)]; }
};

/// The mesh of nx by ny elements (both at least 1) over a cap of length L
/// (along Y) and width W (along Z), placed in plan by the offsets: Y from
/// offy - L/2 to offy + L/2, Z from W/2 - offz down to -W/2 - offz.
/// Coordinates are accumulated along the rows as the cap's plate files
/// have always been written (dx/2 per node on corner rows, twice per node
/// on mid rows; -dy/2 per half row).
void CAPMESH(int nx, int ny, double L, double W, double offy, double offz, CapMesh& m);

/// One of the eight forces that replace a torque about the vertical axis:
/// the point (Y, Z) and the force (FY, FZ), in global axes.
struct TorquePoint {
    double Y, Z, FY, FZ;
};

/// The eight tangential forces on a circle of radius a about the vertical
/// axis through the origin that together carry the torque P4 about X:
/// each has magnitude |f| with f = P4 / (8a), and Y FZ - Z FY = a f.
void TORQPTS(double P4, double a, TorquePoint out[8]);

/// Radius of the torque points: the smallest of the thickness and half
/// the length and the width, so that every point lies on the plate.
double torque_radius(double L, double W, double T);

/// The turning matrix A (6 by 6, column by column) between plate and group
/// axes: A(1,3) = 1, A(2,2) = 1, A(3,1) = -1, A(4,5) = -1, A(5,6) = 1,
/// A(6,4) = -1.  A plate vector x (UX, UY, UZ, ROTX, ROTY, ROTZ) is the
/// group vector y = Aᵀx = (-UZ, UY, UX, -ROTZ, -ROTX, ROTY); group forces F
/// act on the plate as A F; a group stiffness S is A S Aᵀ on the plate.
void PLATEAXES(double* A);
/// Aᵀ, column by column.
void PLATEAXEST(double* AT);

/// y = Aᵀ x: a plate displacement vector in group axes.
void plate_to_group(const double* x, double* y);
/// G = A F: group forces (or loads) in plate axes.
void group_to_plate(const double* F, double* G);
/// P = A S Aᵀ for a 6 by 6 group matrix S, through T = A S (both column by
/// column); T is returned too for the trace.
void group_matrix_to_plate(const double* S, double* T, double* P);

}  // namespace tolve
