#include "platecap/phterms.h"

#include <cmath>

#include "core/numeric.h"
#include "io/format.h"
#include "platecap/capmesh.h"

namespace tolve {

namespace {

const io::Format& fmt_ddd() {
    static const io::Format F("('DDD  ',7E13.5)");
    return F;
}
const io::Format& fmt_dd2() {
    static const io::Format F("('DD2  ',7E13.5)");
    return F;
}

void trace6(io::Unit& u, const io::Format& F, const double* v) {
    u.write(F, {v[0], v[1], v[2], v[3], v[4], v[5]});
}

/// The plate's turn in its plane at the point of the last SHAPEF, as the
/// element's membrane displacements give it: theta = (dUY/dx - dUX/dy) / 2
/// = sum of b(2k-1) UX_k + b(2k) UY_k.  The element's nodes are in ELXY.
/// The drilling freedom ROTZ is tied to no displacement, so a pile's torque
/// acts on this turn, as a pile fixed into a cap twists with it.
void head_turn(const PlateElemWork& w, int NNODE, double b[18]) {
    double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
    for (int k = 1; k <= NNODE; ++k) {
        j11 += w.SHPD(1, k) * w.ELXY(1, k);
        j12 += w.SHPD(1, k) * w.ELXY(2, k);
        j21 += w.SHPD(2, k) * w.ELXY(1, k);
        j22 += w.SHPD(2, k) * w.ELXY(2, k);
    }
    const double det = j11 * j22 - j12 * j21;
    for (int k = 1; k <= NNODE; ++k) {
        // dN/dx and dN/dy through the inverse Jacobian (det > 0: the
        // element's own integration refuses any other)
        const double nx = (j22 * w.SHPD(1, k) - j12 * w.SHPD(2, k)) / det;
        const double ny = (-j21 * w.SHPD(1, k) + j11 * w.SHPD(2, k)) / det;
        b[2 * (k - 1)] = -0.5 * ny;
        b[2 * (k - 1) + 1] = 0.5 * nx;
    }
}

/// The plate's displacement at the point of the last SHAPEF from the
/// nodal displacements (6 per node at u(k, d), k = 1..NNODE), its sixth
/// component the turn in the plane (head_turn) rather than ROTZ.
template <class U>
void point_displacement(const PlateElemWork& w, int NNODE, const double b[18], U u, double x[6]) {
    for (int d = 0; d < 6; ++d) x[d] = 0.0;
    for (int d = 0; d < 5; ++d)
        for (int k = 1; k <= NNODE; ++k) x[d] += w.SHPV(k) * u(k, d);
    for (int k = 1; k <= NNODE; ++k) x[5] += b[2 * (k - 1)] * u(k, 0) + b[2 * (k - 1) + 1] * u(k, 1);
}

/// A pile head X below the plate (along the pile-cap's X, the plate lying
/// at the origin's level) hangs from the plate's point above it by a rigid
/// arm, as from a rigid cap: the head's displacement yh from the point's y
/// (group axes), the turns about Y and Z moving the head sideways by X.
void to_head(double X, const double* y, double* yh) {
    for (int i = 0; i < 6; ++i) yh[i] = y[i];
    if (X == 0.0) return;
    yh[1] += X * y[5];
    yh[2] -= X * y[4];
}

/// The head's forces F (group axes) as the plate's point takes them: with
/// their moments about the point, the transpose of to_head.
void forces_at_point(double X, double* F) {
    if (X == 0.0) return;
    F[5] += X * F[1];
    F[4] -= X * F[2];
}

/// The head's stiffness S (6 x 6, column by column, group axes) at the
/// plate's point: A^T S A, A the arm of to_head.
void stiffness_at_point(double X, double* S) {
    if (X == 0.0) return;
    auto at = [S](int i, int j) -> double& { return S[6 * j + i]; };
    for (int j = 0; j < 6; ++j) {  // columns: S A
        at(j, 5) += X * at(j, 1);
        at(j, 4) -= X * at(j, 2);
    }
    for (int j = 0; j < 6; ++j) {  // rows: A^T (S A)
        at(5, j) += X * at(1, j);
        at(4, j) -= X * at(2, j);
    }
}

}  // namespace

void PHTERMS(PlateElemWork& w, int e, int NNODE, int NCTSTI, const int* PHELM,
             const double* PHPNT, const double* ue, ElemMat& K, double* f, PlatePiles& piles,
             io::Unit& trace, int& irstat) {
    static const io::Format SS2("('SS2  ',I5,7E13.5)");
    static const io::Format SS("('SS   ',I5,7E13.5)");
    const double tiny = sp(1.0e-30f);
    for (int r = 1; r <= NCTSTI; ++r) {
        if (PHELM[r - 1] != e) continue;
        SHAPEF(w, PHPNT[2 * (r - 1)], PHPNT[2 * (r - 1) + 1], NNODE);
        double b[18];
        head_turn(w, NNODE, b);
        double x[6];
        point_displacement(w, NNODE, b, [ue](int k, int d) { return ue[6 * (k - 1) + d]; }, x);
        double yp[6], y[6];
        plate_to_group(x, yp);
        const double X = piles.head_level(r);
        to_head(X, yp, y);
        trace6(trace, fmt_ddd(), x);
        trace6(trace, fmt_dd2(), y);

        double S[36], T[36], P[36];
        piles.stiffness(r, y, S);
        stiffness_at_point(X, S);
        group_matrix_to_plate(S, T, P);
        for (int i = 0; i < 6; ++i)
            trace.write(SS2, {i + 1, T[i], T[6 + i], T[12 + i], T[18 + i], T[24 + i], T[30 + i]});
        for (int i = 0; i < 6; ++i)
            trace.write(SS, {i + 1, P[i], P[6 + i], P[12 + i], P[18 + i], P[24 + i], P[30 + i]});
        auto Pij = [&P](int i, int j) { return P[6 * (j - 1) + (i - 1)]; };
        // the translations and bending rotations at the point, the head's
        // displacement being the shape functions' blend of the nodes': node
        // block (k, m) takes N_k N_m P, the exact derivative of the forces
        for (int k = 1; k <= NNODE; ++k)
            for (int m = 1; m <= NNODE; ++m) {
                const double nkm = w.SHPV(k) * w.SHPV(m);
                for (int i = 1; i <= 5; ++i)
                    for (int j = 1; j <= 5; ++j) {
                        const double p = Pij(i, j);
                        if (std::fabs(p) >= tiny) K(6 * (k - 1) + i, 6 * (m - 1) + j) -= nkm * p;
                    }
            }
        // the turn: through the membrane freedoms of every node (b), with
        // its coupling to the other freedoms of the point
        for (int m = 1; m <= NNODE; ++m)
            for (int s = 1; s <= 2; ++s) {
                const int bm = 6 * (m - 1) + s;
                const double bv = b[2 * (m - 1) + s - 1];
                for (int k = 1; k <= NNODE; ++k) {
                    for (int t = 1; t <= 2; ++t) {
                        const double p = Pij(6, 6);
                        if (std::fabs(p) >= tiny)
                            K(bm, 6 * (k - 1) + t) -= bv * p * b[2 * (k - 1) + t - 1];
                    }
                    for (int i = 1; i <= 5; ++i) {
                        const double pi6 = Pij(i, 6), p6i = Pij(6, i);
                        if (std::fabs(pi6) >= tiny) K(6 * (k - 1) + i, bm) -= w.SHPV(k) * pi6 * bv;
                        if (std::fabs(p6i) >= tiny) K(bm, 6 * (k - 1) + i) -= bv * p6i * w.SHPV(k);
                    }
                }
            }

        double F[6], G[6];
        piles.forces(r, y, F);
        forces_at_point(X, F);
        group_to_plate(F, G);
        for (int k = 1; k <= NNODE; ++k)
            for (int i = 0; i < 5; ++i)
                if (std::fabs(G[i]) >= tiny) f[6 * (k - 1) + i] += w.SHPV(k) * G[i];
        if (std::fabs(G[5]) >= tiny)
            for (int k = 1; k <= NNODE; ++k)
                for (int s = 0; s < 2; ++s) f[6 * (k - 1) + s] += b[2 * (k - 1) + s] * G[5];
        if (const int st = piles.status(); st != 0) {
            irstat = st;
            return;
        }
    }
}

bool plate_point_displacement(PlateElemWork& w, int NNODE, int i, const int* PHELM, const int* ELNOD,
                              const double* XYNOD, const double* PHPNT, const double* A, const double* B,
                              double x[6]) {
    const int e = PHELM[i - 1];
    if (e <= 0) return false;
    for (int m = 1; m <= NNODE; ++m) {
        const int n = ELNOD[NNODE * (e - 1) + m - 1];
        w.ELXY(1, m) = XYNOD[2 * (n - 1)];
        w.ELXY(2, m) = XYNOD[2 * (n - 1) + 1];
    }
    SHAPEF(w, PHPNT[2 * (i - 1)], PHPNT[2 * (i - 1) + 1], NNODE);
    double b[18];
    head_turn(w, NNODE, b);
    point_displacement(w, NNODE, b,
                       [&](int m, int d) {
                           const long v = 6L * (ELNOD[NNODE * (e - 1) + m - 1] - 1) + d;
                           return B ? A[v] + B[v] : A[v];
                       },
                       x);
    return true;
}

void CAPPHD(PlateElemWork& w, int KCOUP, int NCTSTI, int NNODE, int ITER, const double* ASDIS,
            const int* PHELM, const int* ELNOD, const double* XYNOD, const double* PHPNT, PlatePiles& piles,
            io::Unit& trace) {
    if (KCOUP <= 0 || NCTSTI <= 0) return;
    trace.list({"ITER = ", ITER});
    for (int i = 1; i <= NCTSTI; ++i) {
        double x[6];
        // a point in no element has no displacement to hand over
        if (!plate_point_displacement(w, NNODE, i, PHELM, ELNOD, XYNOD, PHPNT, ASDIS, nullptr, x)) continue;
        trace.list({i});
        trace6(trace, fmt_ddd(), x);
        double yp[6], y[6], F[6];
        plate_to_group(x, yp);
        to_head(piles.head_level(i), yp, y);
        trace6(trace, fmt_dd2(), y);
        piles.forces(i, y, F);
    }
}

}  // namespace tolve
