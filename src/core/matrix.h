// Small dense kernels of the cap solvers: in-place inverse, 6 by 6
// products, largest magnitudes and negation of 6-vectors.
//
// Matrices are stored column by column: element (i, j) of an NP by NP
// array A is A[(j - 1) * NP + (i - 1)], i and j counted from 1.
#pragma once

namespace tolve {

/// Replaces the leading N by N block of the NP by NP array A by its inverse
/// (Gauss-Jordan elimination with full pivoting).  FLAG = 0 when the inverse
/// was formed, 1 when the matrix is singular (A is then partly reduced and
/// must not be used).  N <= 0 leaves A unchanged with FLAG = 0.
void MATINV(double* A, int N, int NP, int& FLAG);

/// Y(i) = sum over j of A(i, j) * X(j), i = 1..6, the products added in the
/// order j = 1..6.  Y must not overlap A or X.
void MATVEC6(double* Y, const double* A, const double* X);

/// C = A B for 6 by 6 matrices: C(i, j) = sum over k of A(i, k) * B(k, j),
/// the products added in the order k = 1..6.  C must not overlap A or B.
void MATMUL6(double* C, const double* A, const double* B);

/// TMAX = largest |V(1..3)|, RMAX = largest |V(4..6)|.
void VMAXABS6(const double* V, double& TMAX, double& RMAX);

/// Y(i) = -X(i), i = 1..6 (the sign bit flips: a zero becomes -0).
void VNEG6(const double* X, double* Y);

}  // namespace tolve
