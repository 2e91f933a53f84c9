/*
 * Inverts dense matrices in place and does small fixed-size work on 6-vectors and 6 by 6 matrices.
 * MATINV checks the dimensions, provides three index arrays from the stack or the heap and leaves
 * the elimination to matinv_work. That routine takes one pivot per pass, writes the inverse over
 * the matrix as it goes and undoes the row exchanges at the end.
 */
#include "core/matrix.h"

#include <cmath>
#include <utility>
#include <vector>

namespace tolve {

namespace {

void matinv_work(double* A, int N, int NP, int& FLAG, int* IPIV, int* INDXR, int* INDXC) {
    auto a = [A, NP](int i, int j) -> double& { return A[(j - 1) * NP + (i - 1)]; };
    for (int j = 1; j <= N; ++j) IPIV[j] = 0;
    for (int i = 1; i <= N; ++i) {
        double big = 0.0;
        int irow = 0, icol = 0;
        for (int j = 1; j <= N; ++j) {
            if (IPIV[j] == 1) continue;
            for (int k = 1; k <= N; ++k) {
                if (IPIV[k] == 0) {
                    // With >=, an all-zero remainder still yields a pivot, which the zero test
                    // below rejects; a NaN compares false and is passed over.
                    if (std::fabs(a(j, k)) >= big) {
                        big = std::fabs(a(j, k));
                        irow = j;
                        icol = k;
                    }
                } else if (IPIV[k] > 1) {
                    FLAG = 1;
                    return;
                }
            }
        }
        // Every candidate was a NaN: no pivot can be chosen.
        if (icol == 0) {
            FLAG = 1;
            return;
        }
        ++IPIV[icol];
        // The exchange puts the pivot on the diagonal, so one mark in IPIV retires both its row
        // and its column.
        if (irow != icol)
            for (int l = 1; l <= N; ++l) std::swap(a(irow, l), a(icol, l));
        INDXR[i] = irow;
        INDXC[i] = icol;
        if (a(icol, icol) == 0.0) {
            FLAG = 1;
            return;
        }
        const double pivinv = 1.0 / a(icol, icol);
        // Storing 1 before the scaling leaves the reciprocal in the pivot's place: a pivot of 4
        // becomes 0.25.
        a(icol, icol) = 1.0;
        for (int l = 1; l <= N; ++l) a(icol, l) *= pivinv;
        for (int ll = 1; ll <= N; ++ll) {
            if (ll == icol) continue;
            const double dum = a(ll, icol);
            // Cleared first so that the subtraction leaves the inverse's entry here: with pivot 4
            // and dum 2, 0 - 0.25 * 2 = -0.5.
            a(ll, icol) = 0.0;
            for (int l = 1; l <= N; ++l) a(ll, l) -= a(icol, l) * dum;
        }
    }
    // Row exchanges of the matrix become column exchanges of its inverse, and must be undone last
    // first.
    for (int l = N; l >= 1; --l) {
        if (INDXR[l] != INDXC[l])
            for (int k = 1; k <= N; ++k) std::swap(a(k, INDXR[l]), a(k, INDXC[l]));
    }
}

}  // namespace

void MATINV(double* A, int N, int NP, int& FLAG) {
    FLAG = 0;
    if (N <= 0) return;
    if (NP < N) {  // a leading dimension shorter than the order names no valid block
        FLAG = 1;
        return;
    }
    constexpr int kLocal = 64;  // the solvers invert 6 by 6 and 12 by 12 systems
    if (N <= kLocal) {
        // One element longer than the order because the indices count from 1.
        int ipiv[kLocal + 1], indxr[kLocal + 1], indxc[kLocal + 1];
        matinv_work(A, N, NP, FLAG, ipiv, indxr, indxc);
    } else {
        std::vector<int> w(3 * (static_cast<std::size_t>(N) + 1));
        matinv_work(A, N, NP, FLAG, w.data(), w.data() + N + 1, w.data() + 2 * (N + 1));
    }
}

void MATVEC6(double* Y, const double* A, const double* X) {
    for (int i = 0; i < 6; ++i) {
        double s = 0.0;
        for (int j = 0; j < 6; ++j) s += A[j * 6 + i] * X[j];
        Y[i] = s;
    }
}

void MATMUL6(double* C, const double* A, const double* B) {
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) {
            double s = 0.0;
            for (int k = 0; k < 6; ++k) s += A[6 * k + i] * B[6 * j + k];
            C[6 * j + i] = s;
        }
}

void VMAXABS6(const double* V, double& TMAX, double& RMAX) {
    // fmax prefers a number to a NaN, so a NaN shows in the result only when all three components
    // are NaN.
    TMAX = std::fmax(std::fmax(std::fabs(V[0]), std::fabs(V[1])), std::fabs(V[2]));
    RMAX = std::fmax(std::fmax(std::fabs(V[3]), std::fabs(V[4])), std::fabs(V[5]));
}

void VNEG6(const double* X, double* Y) {
    for (int i = 0; i < 6; ++i) Y[i] = -X[i];
}

}  // namespace tolve
