// The point of definition (loads or displacements given per degree of
// freedom at a point of the rigid cap), the transfer of cap results between
// the origin and that point, the cap envelope, and the small vector kernels
// of the cap solvers.  Vectors are 0-based arrays in the cap order;
// matrices are stored column by column.
#pragma once

#include "frame/context.h"

namespace tolve {

// ---- three-dimensional model
/// The 12 by 12 system: K in the leading block, one constraint row and
/// column per degree of freedom whose displacement is given (flag 0), an
/// identity entry for one whose load is given.  P: the point (x, y, z).
void PNTMAT(double* A, const double* K, const double* P, const int* FLAGS);
/// Right-hand side b and companion c of the 12 by 12 system.
void PNTRHS(double* b, double* c, const double* R, const double* F, const double* W,
            const double* U, const double* P, const int* FLAGS);
/// x = A b for a 12 by 12 matrix.
void MATVEC12(double* x, const double* A, const double* b);
/// The displacements DP and the load FP at the point of the state an
/// analysis reports, and the load at the origin: D0 the displacements at
/// the origin; F0 on entry the forces of the state as loads at the origin
/// (what its balance weighs), on return the load the state carries there.
/// At the point the load is the given one (GIVEN, the input times the load
/// fraction) in every freedom the point loads (FLAGS not 0) and the
/// state's reaction in every freedom it prescribes; F0 is that load moved
/// to the origin.  A point at the origin is a point like any other.
void PNTTRAN(const double* D0, double* F0, const double* P, double* DP, double* FP,
             const double* GIVEN, const int* FLAGS);
/// Marker strings: S1 "*" where the load is given, S2 "*" where the
/// displacement is given (6 characters each, no terminator needed).
void DOFFLAG(const int* FLAGS, char* S1, char* S2);
/// Running signed maximum and minimum of the cap loads L and displacements D.
void CAPENV(RunContext& rc, const double* L, const double* D);
/// Clears the three-dimensional cap envelope and the per-pile envelope
/// arrays of pile groups 1..NGRP.
void ENVCLR3D(RunContext& rc);
/// t = |V(1..3)|, r = |V(4..6)|.
void VNORM6(const double* V, double& t, double& r);

// ---- two-dimensional model
/// The 6 by 6 system of the point of definition (X, Y).
void PTMAT6(const double* K, double* M, const double* P, const int* FLAGS);
void PTRHS6(const double* R, double* R6, double* P6, const double* F, const double* W,
            const double* U, const double* P, const int* FLAGS);
/// The same in the plane (PNTTRAN with the vertical force, the horizontal
/// force and the moment as the forces X and Y and the moment Z): U the
/// displacements at the origin, Pl the state's forces in and the load at
/// the origin out, Up and Pp at the point, q the given loads.
void PTXFER(const double* U, double* Pl, const double* P, double* Up, double* Pp,
            const double* q, const int* FLAGS);
void PTMARK(const int* FLAGS, char* lmark, char* dmark);
/// First-iteration limit of the off-diagonal pairs of a 3 by 3 tangent.
void PTLIMIT(double* K);
/// Running signed maximum and minimum of the plane cap loads L and
/// displacements D (3 each).
void CAPENV2D(RunContext& rc, const double* L, const double* D);
/// Clears the plane cap envelope and the per-pile envelope arrays of pile
/// groups 1..NGRP.
void ENVCLR2D(RunContext& rc);

/// Norms of a plane displacement (u, v, theta): a the length of (u, v), b |theta|.
void DSPNORM(const double* x, double& a, double& b);
/// The same with a the larger of |u| and |v|.
void MAXNORM(const double* x, double& a, double& b);
/// y = A x for a 3 by 3 A stored column by column.
void MATVEC3(double* y, const double* A, const double* x);
/// The same for N vectors of 3 one after the other.
void MATVEC3N(double* Y, const double* A, const double* X, int N);
/// b = a, 3 values.
void COPY3(const double* a, double* b);

}  // namespace tolve
