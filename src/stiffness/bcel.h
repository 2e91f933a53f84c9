// Beam-column element matrices with the terms of a constant axial force,
// and the static condensation of a stiffness matrix onto its last degrees
// of freedom.  Matrices are stored column by column: entry (i, j) of an N
// by N matrix is K[(j - 1) * N + (i - 1)].
#pragma once

namespace tolve {

/// Plane element, degrees u_a, v_a, th_a, u_b, v_b, th_b (node a the lower
/// node of a pile element, the axis running from b to a).  With KAXLD 1 the
/// axial force P (compression positive) lowers the bending terms: P/L on the
/// translations (not 6P/5L), P/10 on the couplings, 2PL/15 and PL/30 on the
/// rotations.  Any other KAXLD gives the elastic matrix.  K is 36 values.
void BCEL2D(double EI, double EA, double L, double P, int KAXLD, double* K);

/// Space element, per node u, v, w, twist, th_w, th_v (a: 1..6, b: 7..12).
/// The first bending plane (v, th_v; rigidity EI1) repeats the plane
/// element; the second (w, th_w; EI2) has its couplings with the opposite
/// sign.  K is 144 values, all written.
void BCEL3D(double EI1, double EI2, double EA, double GJ, double L, double P, int KAXLD,
            double* K);

/// KC = K_bb - K_ba K_aa^-1 K_ab, b the last M of N degrees of freedom, by
/// Gauss elimination in place without pivot search (K is left reduced).  A
/// pivot of exactly zero gives IERR = 1 and KC all zero; otherwise IERR = 0.
void CONDENS(double* K, double* KC, int N, int M, int& IERR);

}  // namespace tolve
