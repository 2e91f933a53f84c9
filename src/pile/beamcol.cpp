#include "pile/beamcol.h"

#include "frame/noderows.h"

namespace tolve {

void BCHEADCOEF(HeadConnection conn, double yt, double theta, double k, double EI4, double h, double& a,
                double& b) {
    if (conn == HeadConnection::Free) {
        b = -1.0;
        a = 2.0 * yt;
    } else if (conn == HeadConnection::Fixed) {
        b = 1.0;
        a = -2.0 * h * theta;
    } else {
        const double den = 2.0 * EI4 + h * k;
        if (den == 0.0) {
            b = -1.0;
            a = 2.0 * yt;
            return;
        }
        b = (h * k - 2.0 * EI4) / den;
        a = (4.0 * EI4 * yt - 2.0 * k * theta * h * h) / den;
    }
}

void BCHEAD(RowVec& A, RowVec& B, RowVec& C, double yt, double a, double b) {
    for (int r = 1; r < kAboveHeadRow; ++r) A(r) = B(r) = C(r) = 0.0;
    A(kAboveHeadRow) = a;
    B(kAboveHeadRow) = 0.0;
    C(kAboveHeadRow) = b;
    A(kHeadRow) = yt;
    B(kHeadRow) = C(kHeadRow) = 0.0;
}

int BCSOLVE(int nT, double h, const RowVec& EI, const RowVec& P, const RowVec& Es,
            const RowVec& Q, RowVec& A, RowVec& B, RowVec& C, RowVec& y) {
    const double h2 = h * h;
    const double h4 = h2 * h2;
    double* a = A.data() - 1;  // 1-based raw rows: the loop below is the hot path
    double* b = B.data() - 1;
    double* c = C.data() - 1;
    const double* ei = EI.data() - 1;
    const double* p = P.data() - 1;
    const double* es = Es.data() - 1;
    const double* q = Q.data() - 1;
    int negative = 0;
    // The axial term is (P y')': the force of each half increment, the mean
    // of its two rows, times that increment's slope, differenced.  Where the
    // force falls along the pile, the side friction that takes it off acts
    // along the pile's axis as it stood, so the pile's lateral balance is
    // its soil's reaction against its head force, and the system stays
    // symmetric, its pivots telling its stability.  Where the force is the
    // same all along, the term is P y'' to the last bit.
    double pm = 0.5 * (p[kHeadRow] + p[kHeadRow + 1]);
    for (int r = kHeadRow + 1; r <= nT; ++r) {
        const double pp = 0.5 * (p[r] + p[r + 1]);
        const double D = (b[r - 2] - 2.0) * ei[r - 1] - 2.0 * ei[r] + h2 * pm;
        const double den = h4 * es[r] + ei[r + 1] + 4.0 * ei[r] + ei[r - 1] - h2 * (pm + pp) +
                           b[r - 1] * D + c[r - 2] * ei[r - 1];
        negative += den < 0.0;
        const double E = den != 0.0 ? -1.0 / den : 0.0;
        c[r] = E * ei[r + 1];
        b[r] = E * (-2.0 * ei[r] - 2.0 * ei[r + 1] + h2 * pp + D * c[r - 1]);
        pm = pp;
        a[r] = E * (D * a[r - 1] + ei[r - 1] * a[r - 2] - h4 * q[r]);
    }

    // tip: zero moment and zero shear (with the axial term)
    const int n = nT;
    const double G = ei[n] != 0.0 ? h2 * p[n] / ei[n] - 2.0 : -2.0;
    const double M2 = (b[n - 1] - 2.0) * c[n];
    const double K4 = c[n - 1] + 1.0 + b[n] * (b[n - 1] - 2.0);
    const double K5 = a[n - 1] + (b[n - 1] - 2.0) * a[n];
    const double K6 = c[n - 2] + (b[n - 2] + G) * b[n - 1];
    const double K1 = a[n - 2] + (b[n - 2] + G) * a[n - 1] + K6 * a[n];
    const double K2 = K6 * b[n] + (b[n - 2] + G) * c[n - 1] - G;
    const double K3 = K6 * c[n] - 1.0;
    const double det = K3 * K4 - K2 * M2;
    // the tip's pair, as the rows' pivots: its determinant is negative
    // while the pile is stable, and turns positive where the tip, carrying
    // its axial force, kicks out sideways
    negative += det > 0.0;
    double* yy = y.data() - 1;
    if (det != 0.0) {
        yy[n + 1] = (M2 * K1 - K3 * K5) / det;
        yy[n + 2] = (K2 * K5 - K4 * K1) / det;
    } else {
        yy[n + 1] = yy[n + 2] = 0.0;
    }
    yy[n + 3] = 0.0;
    // from the tip up: a number that is not finite at any row is carried to
    // every row above it, so the head row tells for the whole pile
    for (int r = n; r >= 1; --r) yy[r] = a[r] + b[r] * yy[r + 1] + c[r] * yy[r + 2];
    return negative;
}

}  // namespace tolve
