/*
 * Forms the element matrices and force vectors of the plate for one iteration, and finds which
 * element holds a given point. CAPSTIF takes the elements in turn: plate stiffness first, then the
 * nodal, distributed, concentrated and edge springs and the piles, and last the storing of the
 * matrix and the recovery record. Each spring adds to K and takes its force at the current
 * displacements off the element's vector, so the two stay consistent. LOCPTS supplies element
 * numbers and natural coordinates for points given in plan. Both work through the shared element
 * work space, which each call overwrites.
 */
#include "platecap/capstif.h"

#include <cmath>

#include "core/numeric.h"
#include "frame/files.h"
#include "platecap/loadvec.h"

namespace tolve {

namespace {

void gather_elxy(PlateElemWork& w, const ColArray<double, 2>& XYNOD, const ColArray<int, 2>& ELNOD,
                 int NNODE, int e) {
    for (int k = 1; k <= NNODE; ++k) {
        // The absolute value lets a node number that carries a minus sign still serve as an index.
        const int n = std::abs(ELNOD(k, e));
        w.ELXY(1, k) = XYNOD(1, n);
        w.ELXY(2, k) = XYNOD(2, n);
    }
}

}  // namespace

// Builds the rotation pattern that a 2 by 2 rule cannot feel on an eight-node element: psi
// vanishes where xi^2 = eta^2 = 1/3, and there its gradient gives rotation without curvature. The
// element's coordinates must already be in w.ELXY; the shape function values in w are overwritten.
void lone_element_mode(PlateElemWork& w, double mode[48]) {
    static constexpr double XI[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
    static constexpr double ETA[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
    // H(j, k) = dx_j / dxi_k at the centre
    SHAPEF(w, 0.0, 0.0, 8);
    double h11 = 0, h12 = 0, h21 = 0, h22 = 0;
    for (int k = 1; k <= 8; ++k) {
        h11 += w.SHPD(1, k) * w.ELXY(1, k);
        h12 += w.SHPD(2, k) * w.ELXY(1, k);
        h21 += w.SHPD(1, k) * w.ELXY(2, k);
        h22 += w.SHPD(2, k) * w.ELXY(2, k);
    }
    // theta = S H P psi, psi = (xi (eta^2 - 1/3), eta (xi^2 - 1/3)): its
    // gradient at the Gauss points is 2 xi eta S H P (dxi/dx), skew
    for (int k = 0; k < 48; ++k) mode[k] = 0.0;
    for (int k = 0; k < 8; ++k) {
        const double s = XI[k], t = ETA[k];
        // At corner (-1, -1) both terms are -2/3; at the mid-side node (0, -1) p1 is 0 and p2 is
        // 1/3.
        const double p1 = s * (t * t - 1.0 / 3.0), p2 = t * (s * s - 1.0 / 3.0);
        // Just the two slopes of each node are set, so at most 16 of the 48 entries differ from
        // zero.
        mode[6 * k + 3] = h22 * p1 + h21 * p2;
        mode[6 * k + 4] = -h12 * p1 - h11 * p2;
    }
}

// Adds a rank-one stiffness along the free mode, scaled by the bending energy a finer rule finds
// in it, with the matching force. Displacements orthogonal to the mode gain no force from it.
void hold_lone_element_mode(PlateElemWork& w, const PlateMat& m, const double* ue, ElemMat& K,
                            double* f) {
    double mode[48];
    lone_element_mode(w, mode);
    // the bending energy of the mode over the 3 x 3 rule
    const double D = m.E * m.T * m.T * m.T / (12 * (1 - m.PR * m.PR));
    // Three-point Gauss positions and weights. A 2 by 2 rule would sample a parallelogram element
    // just where the mode's curvatures vanish and give no energy.
    const double g = std::sqrt(0.6);
    const double pos[3] = {-g, 0.0, g}, wgt[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    double energy = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SHAPEF(w, pos[i], pos[j], 8);
            double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
            for (int k = 1; k <= 8; ++k) {
                j11 += w.SHPD(1, k) * w.ELXY(1, k);
                j12 += w.SHPD(1, k) * w.ELXY(2, k);
                j21 += w.SHPD(2, k) * w.ELXY(1, k);
                j22 += w.SHPD(2, k) * w.ELXY(2, k);
            }
            const double det = j11 * j22 - j12 * j21;
            // K and f are changed only after this loop, so returning here leaves both as they came
            // in. The negated test also catches a NaN.
            if (!(det > 0)) return;  // the element's own integration has refused it
            double kxx = 0, kyy = 0, kxy = 0;
            for (int k = 1; k <= 8; ++k) {
                const double nx = (j22 * w.SHPD(1, k) - j12 * w.SHPD(2, k)) / det;
                const double ny = (-j21 * w.SHPD(1, k) + j11 * w.SHPD(2, k)) / det;
                const double a = mode[6 * (k - 1) + 3], b = mode[6 * (k - 1) + 4];
                kxx -= nx * a;
                kyy -= ny * b;
                kxy -= ny * a + nx * b;
            }
            const double q = D * (kxx * kxx + 2 * m.PR * kxx * kyy + kyy * kyy) +
                             (1 - m.PR) / 2 * D * kxy * kxy;
            energy += q * det * wgt[i] * wgt[j];
        }
    double mm = 0, mu = 0;
    for (int k = 0; k < 48; ++k) {
        mm += mode[k] * mode[k];
        mu += mode[k] * ue[k];
    }
    if (!(mm > 0)) return;
    // With K increased by alpha times mode modeᵀ, the product modeᵀ K mode grows by alpha mm^2,
    // which is exactly the energy found above.
    const double alpha = energy / (mm * mm);
    for (int a = 1; a <= 48; ++a) {
        if (mode[a - 1] == 0) continue;
        for (int b = 1; b <= 48; ++b)
            if (mode[b - 1] != 0) K(a, b) += alpha * mode[a - 1] * mode[b - 1];
        f[a - 1] -= alpha * mode[a - 1] * mu;
    }
}

void CAPSTIF(RunContext& rc, int& irstat) {
    PlateState& ps = rc.plate;
    // (PHPNT: the pile terms read it)
    PlateWork& pw = ps.w;
    const PlateControl& c = ps.c;
    PlateElemWork& w = ps.ew;
    const int nn = c.NNODE, nevab = c.NEVAB;
    io::Unit& listing = rc.units[kPlateOut];
    io::Unit& rec = rc.units[kPlateRec];
    ElemMat& K = ps.K;
    double ue[54];
    // u(node, d) of the current displacement
    auto u = [&](int n, int d) {
        // The current displacement is the sum of the two vectors, not either one alone.
        const long v = 6L * (n - 1) + d;
        return pw.ASDIS[v] + pw.TSDIS[v];
    };

    // 0. the piles at the iteration's state
    if (c.KCOUP > 0 && c.NCTSTI > 0 && ps.pile_state) {
        // The pile state is brought up to date once, before any element asks for pile terms.
        // Returning here is harmless to NSNOD, whose signs have not been touched yet.
        ps.pile_state(ps, irstat);
        if (irstat != 0) return;
    }
    for (int e = 1; e <= c.NELEM; ++e) {
        gather_elxy(w, pw.XYNOD, pw.ELNOD, nn, e);
        for (int k = 1; k <= nn; ++k)
            for (int d = 1; d <= 6; ++d) ue[6 * (k - 1) + d - 1] = u(pw.ELNOD(k, e), d);
        const int m = pw.ELMAT(e);
        const PlateMat mat{pw.MATPR(1, m), pw.MATPR(2, m), pw.MATPR(3, m)};
        double* f = pw.ELFVEC.col(e);
        // 1. plate stiffness and internal force
        ELSTIF(w, nn, c.NGAUS, e, mat, ue, K, f, irstat, listing);
        // Errors leave the loop by break rather than return, so the signs of NSNOD are still
        // restored at the end.
        if (irstat != 0) break;
        // a lone element: no neighbour holds the bending mode the reduced
        // rule leaves free (see hold_lone_element_mode)
        if (c.NELEM == 1 && nn == 8 && c.NGAUS == 2) hold_lone_element_mode(w, mat, ue, K, f);

        // 2. nodal stiffnesses, each in the first element holding its node
        for (int k = 1; k <= nn; ++k) {
            const int n = pw.ELNOD(k, e);
            for (int r = 1; r <= c.NNSTI; ++r) {
                if (pw.NSNOD(r) != n) continue;
                for (int d = 1; d <= 6; ++d) {
                    const int j = 6 * (k - 1) + d;
                    K(j, j) += pw.NSVAL(d, r);
                    f[j - 1] -= pw.NSVAL(d, r) * u(n, d);
                }
                // The minus sign marks the spring as used. A node shared by four elements would
                // otherwise receive its stiffness four times in the assembled system.
                pw.NSNOD(r) = -pw.NSNOD(r);
            }
        }
        // 3. distributed stiffnesses, lumped on the diagonal
        for (int r = 1; r <= c.NDSTI; ++r) {
            if (pw.DSELM(r) != e) continue;
            int p = 0;
            // The inner break leaves one loop only, so the outer condition and the two tests below
            // carry the error out to the element loop.
            for (int i = 1; i <= c.NGAUS && irstat == 0; ++i)
                for (int jg = 1; jg <= c.NGAUS; ++jg) {
                    ++p;
                    SHAPEF(w, w.GPOSN(i), w.GPOSN(jg), nn);
                    double det = 0;
                    JACOB2(w, nn, e, det, p, irstat, listing);
                    if (irstat != 0) break;
                    const double dA = det * w.GWGHT(i) * w.GWGHT(jg);
                    for (int k = 1; k <= nn; ++k)
                        for (int d = 1; d <= 6; ++d) {
                            const double q = pw.DSVAL(d, r);
                            if (std::fabs(q) < sp(1.0E-30f)) continue;
                            // The shape functions sum to one at any point, so the lumped shares of
                            // a freedom add up to q times the element's area.
                            const double cc = w.SHPV(k) * dA * q;
                            const int j = 6 * (k - 1) + d;
                            K(j, j) += cc;
                            f[j - 1] -= cc * ue[j - 1];
                        }
                }
            if (irstat != 0) break;
        }
        if (irstat != 0) break;
        // 4. concentrated stiffnesses
        for (int r = 1; r <= c.NCSTI; ++r) {
            if (pw.CSELM(r) != e) continue;
            // CSPNT is used directly as natural coordinates, so a point given in plan must have
            // been through LOCPTS first.
            SHAPEF(w, pw.CSPNT(1, r), pw.CSPNT(2, r), nn);
            for (int k = 1; k <= nn; ++k)
                for (int d = 1; d <= 6; ++d) {
                    const double q = pw.CSVAL(d, r);
                    if (std::fabs(q) < sp(1.0E-30f)) continue;
                    const double cc = w.SHPV(k) * q;
                    const int j = 6 * (k - 1) + d;
                    K(j, j) += cc;
                    f[j - 1] -= cc * ue[j - 1];
                }
        }
        // 5. edge stiffnesses along one side
        for (int r = 1; r <= c.NESTI; ++r) {
            if (pw.EGSDEF(1, r) != e) continue;
            const int s = pw.EGSDEF(2, r), d = pw.EGSDEF(3, r);
            // Local nodes of side s: its two corners and its mid-side node. Side 2 gives 2, 3, 6,
            // and side 4 wraps round to 4, 1, 8.
            const int pos[3] = {s, s == 4 ? 1 : s + 1, s + 4};
            const int nside = nn > 4 ? 3 : 2;
            for (int g = 1; g <= c.NGAUS; ++g) {
                // Evaluates along eta = -1 whatever side is loaded, because the three edge
                // functions are the same on each side; pos then directs them to the right nodes. A
                // constant q on a three-node side is shared 1/6, 1/6 and 2/3.
                SHAPEF(w, w.GPOSN(g), -1.0, nn > 4 ? 8 : 4);
                const double nv[3] = {w.SHPV(1), w.SHPV(2), w.SHPV(5)};
                double q = pw.EGSVAL(1, r) * nv[0] + pw.EGSVAL(2, r) * nv[1];
                if (nn > 4) q += pw.EGSVAL(3, r) * nv[2];
                const double cc = q * w.GWGHT(g) * SIDELEN(w, nn, s);
                for (int t = 0; t < nside; ++t) {
                    const int j = 6 * (pos[t] - 1) + d;
                    K(j, j) += nv[t] * cc;
                    f[j - 1] -= nv[t] * cc * ue[j - 1];
                }
            }
        }
        // 6. piles at the pile-head points of the element
        if (c.KCOUP > 0 && c.NCTSTI > 0 && ps.pile_terms) {
            // The flag makes one call per element, even when several pile heads lie in it.
            bool holds = false;
            for (int r = 1; r <= c.NCTSTI; ++r)
                if (pw.PHELM(r) == e) holds = true;
            if (holds) ps.pile_terms(ps, e, ue, K, f, irstat);
            if (irstat != 0) break;
        }
        // 7. keep the matrix and the stress-recovery record
        double* km = pw.ELKMAT.col(e);
        // Stored column by column with leading dimension nevab. An element that failed has left
        // the loop before this, so neither its matrix nor its record is kept.
        for (int b = 1; b <= nevab; ++b)
            for (int a = 1; a <= nevab; ++a) km[(b - 1) * nevab + a - 1] = K(a, b);
        // One record per element in element order, which CAPSTRS counts on. The unit is not
        // rewound in this routine, so its position on entry decides where the records start.
        SRWRITE(w, rec);
    }
    // Restores the node numbers so that the next iteration finds every nodal spring again, after
    // an error as well.
    for (int r = 1; r <= c.NNSTI; ++r) pw.NSNOD(r) = std::abs(pw.NSNOD(r));
}

// Replaces the plan coordinates in PNT by natural ones and sets ELM to the holding element. A
// point that no element holds keeps its plan coordinates and ELM = 0, which the caller can test.
void LOCPTS(PlateState& ps, int m, ColArray<double, 2>& PNT, ColArray<int, 1>& ELM,
            const ColArray<int, 2>& ELNOD, const ColArray<double, 2>& XYNOD) {
    PlateElemWork& w = ps.ew;
    const int nn = ps.c.NNODE;
    const double tol = sp(1.0E-10f);
    // The small margin keeps a point on an edge from being lost to rounding between two elements;
    // it goes to the lower-numbered one.
    const double inside = 1.0 + 1.0E-9;
    for (int i = 1; i <= m; ++i) ELM(i) = 0;
    int found = 0;
    for (int e = 1; e <= ps.c.NELEM && found < m; ++e) {
        gather_elxy(w, XYNOD, ELNOD, nn, e);
        for (int i = 1; i <= m; ++i) {
            // Beyond saving work, this skip is needed: a located point's PNT already holds natural
            // coordinates and can no longer be compared with the plan.
            if (ELM(i) > 0) continue;
            const double xp = PNT(1, i), yp = PNT(2, i);
            double xi = 0, eta = 0;
            bool converged = false;
            // Newton iteration from the element's centre. For a rectangle 4 by 2 with a corner at
            // the origin, the point (3, 1.5) is off the centre by (1, 0.5); the first step gives
            // xi = eta = 0.5 and the second, being zero, confirms it.
            for (int it = 1; it <= 50; ++it) {
                SHAPEF(w, xi, eta, nn);
                double x = 0, y = 0, xx = 0, yx = 0, xe = 0, ye = 0;
                for (int k = 1; k <= nn; ++k) {
                    x += w.SHPV(k) * w.ELXY(1, k);
                    y += w.SHPV(k) * w.ELXY(2, k);
                    xx += w.SHPD(1, k) * w.ELXY(1, k);
                    yx += w.SHPD(1, k) * w.ELXY(2, k);
                    xe += w.SHPD(2, k) * w.ELXY(1, k);
                    ye += w.SHPD(2, k) * w.ELXY(2, k);
                }
                const double det = xx * ye - yx * xe;
                // A singular or non-finite Jacobian ends the search in this element alone; the
                // point is tried again in the next.
                if (det == 0 || !std::isfinite(det)) break;
                const double dx = xp - x, dy = yp - y;
                const double dxi = (ye * dx - xe * dy) / det;
                const double deta = (xx * dy - yx * dx) / det;
                xi += dxi;
                eta += deta;
                if (!std::isfinite(xi) || !std::isfinite(eta)) break;
                // At least two passes are made, so a point at the centre, whose first step is
                // zero, is accepted on the second.
                if (it > 1 && std::fabs(dxi) < tol && std::fabs(deta) < tol) {
                    converged = true;
                    break;
                }
            }
            if (!converged || std::fabs(xi) > inside || std::fabs(eta) > inside) continue;
            ELM(i) = e;
            PNT(1, i) = xi;
            PNT(2, i) = eta;
            ++found;
        }
    }
}

}  // namespace tolve
