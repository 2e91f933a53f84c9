/*
 * Both element builders clear K, write the axial (and twist) entries themselves and leave the
 * bending entries to bending_plane, called once for the plane element and twice for the space
 * element. Clearing must come first, since entries between uncoupled degrees are not written
 * afterwards. CONDENS shares only the column storage and reduces a matrix from its first row on.
 */
#include "stiffness/bcel.h"

namespace tolve {

namespace {

/// One bending plane into an n by n matrix: degrees va, ta, vb, tb, the
/// couplings of the translation with the rotations multiplied by sgn.
void bending_plane(double* K, int n, int va, int ta, int vb, int tb, double EI, double L,
                   double P, double g, double sgn) {
    auto at = [K, n](int i, int j) -> double& { return K[(j - 1) * n + (i - 1)]; };
    auto put = [&](int i, int j, double v) { at(i, j) = at(j, i) = v; };
    const double L2 = L * L, L3 = L2 * L;
    // elastic terms first, then the axial-force terms entry by entry
    double kvv = 12.0 * EI / L3, kvt = 6.0 * EI / L2, ktt = 4.0 * EI / L, ktb = 2.0 * EI / L;
    // g only switches these terms on. With EI = L = 1 and P = 3, kvv falls from 12 to 9, kvt from
    // 6 to 5.7 and ktt from 4 to 3.6, while ktb rises from 2 to 2.1.
    if (g != 0.0) {
        kvv = kvv - P / L;
        kvt = kvt - P / 10.0;
        ktt = ktt - 2.0 * P * L / 15.0;
        ktb = ktb + P * L / 30.0;
    }
    put(va, va, kvv);
    put(vb, vb, kvv);
    put(va, vb, -kvv);
    put(va, ta, -sgn * kvt);
    put(va, tb, -sgn * kvt);
    put(ta, vb, sgn * kvt);
    put(vb, tb, sgn * kvt);
    put(ta, ta, ktt);
    put(tb, tb, ktt);
    put(ta, tb, ktb);
}

}  // namespace

void BCEL2D(double EI, double EA, double L, double P, int KAXLD, double* K) {
    for (int k = 0; k < 36; ++k) K[k] = 0.0;
    const double g = KAXLD == 1 ? 1.0 : 0.0;
    const double ea = EA / L;
    K[0] = K[21] = ea;        // (1,1), (4,4)
    K[18] = K[3] = -ea;       // (1,4), (4,1)
    bending_plane(K, 6, 2, 3, 5, 6, EI, L, P, g, 1.0);
}

void BCEL3D(double EI1, double EI2, double EA, double GJ, double L, double P, int KAXLD,
            double* K) {
    for (int k = 0; k < 144; ++k) K[k] = 0.0;
    auto at = [K](int i, int j) -> double& { return K[(j - 1) * 12 + (i - 1)]; };
    const double g = KAXLD == 1 ? 1.0 : 0.0;
    const double ea = EA / L, gj = GJ / L;
    at(1, 1) = at(7, 7) = ea;
    at(1, 7) = at(7, 1) = -ea;
    at(4, 4) = at(10, 10) = gj;
    at(4, 10) = at(10, 4) = -gj;
    bending_plane(K, 12, 2, 6, 8, 12, EI1, L, P, g, 1.0);
    bending_plane(K, 12, 3, 5, 9, 11, EI2, L, P, g, -1.0);
}

void CONDENS(double* K, double* KC, int N, int M, int& IERR) {
    IERR = 0;
    // Cleared before the elimination so that the zero-pivot return leaves zeros; KC must therefore
    // not overlap K.
    for (int k = 0; k < M * M; ++k) KC[k] = 0.0;
    auto at = [K, N](int i, int j) -> double& { return K[(j - 1) * N + (i - 1)]; };
    const int ne = N - M;
    for (int i = 1; i <= ne; ++i) {
        const double p = at(i, i);
        if (p == 0.0) {
            IERR = 1;
            return;
        }
        // The rows of the kept block are reduced too, which turns the trailing M by M block into
        // KC. For K = [4 2; 2 3] and M = 1, f is 0.5 and the last entry becomes 3 - 0.5 * 2 = 2.
        for (int r = i + 1; r <= N; ++r) {
            const double f = at(r, i) / p;
            for (int c = i; c <= N; ++c) at(r, c) -= f * at(i, c);
        }
    }
    for (int c = 1; c <= M; ++c)
        for (int r = 1; r <= M; ++r) KC[(c - 1) * M + (r - 1)] = at(ne + r, ne + c);
}

}  // namespace tolve
