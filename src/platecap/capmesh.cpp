/*
 * Builds the plate's mesh in plan and turns vectors and matrices between plate and group axes.
 * CAPMESH resizes and fills the caller's mesh, nodes first and then the element lists, and both
 * parts rely on the same row-by-row numbering. The turning routines start from PLATEAXES, a signed
 * permutation, so its transpose is also its inverse and plate_to_group undoes group_to_plate.
 */
#include "platecap/capmesh.h"

#include <algorithm>

#include "core/kernels.h"

namespace tolve {

void CAPMESH(int nx, int ny, double L, double W, double offy, double offz, CapMesh& m) {
    m.nx = nx;
    m.ny = ny;
    m.NELEM = nx * ny;
    m.NPOIN = (2 * nx + 1) * (ny + 1) + (nx + 1) * ny;
    m.Y.assign(static_cast<std::size_t>(m.NPOIN), 0.0);
    m.Z.assign(static_cast<std::size_t>(m.NPOIN), 0.0);
    m.EL.assign(static_cast<std::size_t>(8 * m.NELEM), 0);

    const double dx = L / nx, dy = W / ny;
    const double hx = dx / 2.0, hy = -dy / 2.0;
    const double y0 = offy - L / 2.0;
    double z = W / 2.0 - offz;
    std::size_t n = 0;
    for (int j = 1; j <= ny + 1; ++j) {
        double y = y0;
        for (int k = 1; k <= 2 * nx + 1; ++k) {
            if (k > 1) y += hx;
            m.Y[n] = y;
            m.Z[n++] = z;
        }
        if (j == ny + 1) break;
        z += hy;
        y = y0;
        for (int k = 1; k <= nx + 1; ++k) {
            if (k > 1) {
                // Two half steps instead of one dx repeat the additions of the corner rows, so a
                // mid-row node gets the same rounded Y as the corners above and below it.
                y += hx;
                y += hx;
            }
            m.Y[n] = y;
            m.Z[n++] = z;
        }
        z += hy;
    }

    for (int j = 1; j <= ny; ++j) {
        // Each band of elements adds a corner row and a mid row, 3nx + 2 nodes. With nx = 2 the
        // first band has b = 1, mid = 6 and t = 9, so element 1 lists 1, 3, 11, 9, 2, 7, 10, 6.
        const int b = 1 + (j - 1) * (3 * nx + 2);
        const int mid = b + 2 * nx + 1;
        const int t = b + 3 * nx + 2;
        for (int i = 1; i <= nx; ++i) {
            const int e = (j - 1) * nx + i;
            int* N = &m.EL[static_cast<std::size_t>(8 * (e - 1))];
            N[0] = b + 2 * (i - 1);
            N[1] = N[0] + 2;
            N[2] = t + 2 * i;
            N[3] = t + 2 * (i - 1);
            N[4] = N[0] + 1;
            N[5] = mid + i;
            N[6] = t + 2 * i - 1;
            N[7] = mid + i - 1;
        }
    }
}

void TORQPTS(double P4, double a, TorquePoint out[8]) {
    const double f = P4 / (8.0 * a);
    const double c = 0.7071067811865476;
    const double ca = c * a, cf = c * f;
    // Opposite forces cancel, which leaves a pure torque. With P4 = 80 and a = 2, f is 5, each
    // point gives a moment of 10 and the eight give 80; a must not be zero.
    out[0] = {a, 0.0, 0.0, f};
    out[1] = {0.0, a, -f, 0.0};
    out[2] = {-a, 0.0, 0.0, -f};
    out[3] = {0.0, -a, f, 0.0};
    out[4] = {ca, ca, -cf, cf};
    out[5] = {-ca, ca, -cf, -cf};
    out[6] = {-ca, -ca, cf, -cf};
    out[7] = {ca, -ca, cf, cf};
}

double torque_radius(double L, double W, double T) { return std::min({T, L / 2.0, W / 2.0}); }

void PLATEAXES(double* A) {
    for (int k = 0; k < 36; ++k) A[k] = 0.0;
    auto at = [A](int i, int j) -> double& { return A[6 * (j - 1) + (i - 1)]; };
    at(1, 3) = 1.0;
    at(2, 2) = 1.0;
    at(3, 1) = -1.0;
    at(4, 5) = -1.0;
    at(5, 6) = 1.0;
    at(6, 4) = -1.0;
}

void PLATEAXEST(double* AT) {
    double A[36];
    PLATEAXES(A);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) AT[6 * j + i] = A[6 * i + j];
}

void plate_to_group(const double* x, double* y) {
    double AT[36];
    PLATEAXEST(AT);
    MATVEC6N(y, AT, x, 1);
}

void group_to_plate(const double* F, double* G) {
    double A[36];
    PLATEAXES(A);
    MATVEC6N(G, A, F, 1);
}

void group_matrix_to_plate(const double* S, double* T, double* P) {
    double A[36], AT[36];
    PLATEAXES(A);
    PLATEAXEST(AT);
    MATVEC6N(T, A, S, 6);   // T = A S, column by column
    MATVEC6N(P, T, AT, 6);  // P = T Aᵀ: T applied to the columns of Aᵀ
}

}  // namespace tolve
