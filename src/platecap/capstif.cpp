#include "platecap/capstif.h"

#include <cmath>

#include "core/kernels.h"
#include "core/numeric.h"
#include "frame/files.h"

namespace tolve {

namespace {

/// The turning matrix between plate and group axes (column by column) and
/// its transpose: group y = A^T x for a plate x.
struct Turn {
    double A[36] = {}, At[36] = {};
    Turn() {
        auto set = [this](int i, int j, double v) {
            A[(j - 1) * 6 + (i - 1)] = v;
            At[(i - 1) * 6 + (j - 1)] = v;
        };
        set(1, 3, 1.0);
        set(2, 2, 1.0);
        set(3, 1, -1.0);
        set(4, 6, 1.0);
        set(5, 5, 1.0);
        set(6, 4, -1.0);
    }
};

void gather_elxy(PlateElemWork& w, const ColArray<double, 2>& XYNOD, const ColArray<int, 2>& ELNOD,
                 int NNODE, int e) {
    for (int k = 1; k <= NNODE; ++k) {
        const int n = std::abs(ELNOD(k, e));
        w.ELXY(1, k) = XYNOD(1, n);
        w.ELXY(2, k) = XYNOD(2, n);
    }
}

}  // namespace

double plate_side_measure(const PlateElemWork& w, int NNODE, int s) {
    const int a = s, b = s == 4 ? 1 : s + 1;
    double dx = w.ELXY(1, a) * w.SHPD(1, 1) + w.ELXY(1, b) * w.SHPD(1, 2);
    double dy = w.ELXY(2, a) * w.SHPD(1, 1) + w.ELXY(2, b) * w.SHPD(1, 2);
    if (NNODE > 4) {
        dx += w.ELXY(1, s + 4) * w.SHPD(1, 5);
        dy += w.ELXY(2, s + 4) * w.SHPD(1, 5);
    }
    return std::sqrt(dx * dx + dy * dy);
}

void CAPSTIF(RunContext& rc, const ColArray<double, 2>& XYNOD, const ColArray<double, 2>& MATPR,
             const ColArray<double, 1>& ASDIS, const ColArray<double, 1>& TSDIS,
             ColArray<double, 2>& ELFVEC, const ColArray<double, 2>& NSVAL,
             const ColArray<double, 2>& DSVAL, const ColArray<double, 2>& CSVAL,
             const ColArray<double, 2>& PHPNT, ColArray<double, 3>& ELKMAT,
             const ColArray<double, 2>& EGSVAL, const ColArray<double, 2>& CSPNT,
             ColArray<int, 1>& NSNOD, const ColArray<int, 1>& DSELM, const ColArray<int, 1>& CSELM,
             const ColArray<int, 1>& PHELM, const ColArray<int, 2>& EGSDEF,
             const ColArray<int, 2>& ELNOD, const ColArray<int, 1>& ELMAT, int& irstat) {
    static const io::Format FDDD("('DDD  ',7E13.5)");
    static const io::Format FDD2("('DD2  ',7E13.5)");
    static const io::Format FSS2("('SS2  ',I5,7E13.5)");
    static const io::Format FSS("('SS   ',I5,7E13.5)");
    static const Turn turn;
    PlateState& ps = rc.plate;
    const PlateControl& c = ps.c;
    PlateElemWork& w = ps.ew;
    const int nn = c.NNODE, nevab = c.NEVAB;
    io::Unit& listing = rc.units[kPlateOut];
    io::Unit& trace = rc.units[kPlateTrace];
    io::Unit& rec = rc.units[kPlateRec];
    ElemMat& K = ps.K;
    double ue[54];
    // u(node, d) of the current displacement
    auto u = [&](int n, int d) {
        const long v = 6L * (n - 1) + d;
        return ASDIS[v] + TSDIS[v];
    };

    for (int e = 1; e <= c.NELEM; ++e) {
        gather_elxy(w, XYNOD, ELNOD, nn, e);
        for (int k = 1; k <= nn; ++k)
            for (int d = 1; d <= 6; ++d) ue[6 * (k - 1) + d - 1] = u(ELNOD(k, e), d);
        const int m = ELMAT(e);
        const PlateMat mat{MATPR(1, m), MATPR(2, m), MATPR(3, m)};
        double* f = ELFVEC.col(e);
        // 1. plate stiffness and internal force
        ELSTIF(w, nn, c.NGAUS, e, mat, ue, K, f, irstat, listing);
        if (irstat != 0) break;

        // 2. nodal stiffnesses, each in the first element holding its node
        for (int k = 1; k <= nn; ++k) {
            const int n = ELNOD(k, e);
            for (int r = 1; r <= c.NNSTI; ++r) {
                if (NSNOD(r) != n) continue;
                for (int d = 1; d <= 6; ++d) {
                    const int j = 6 * (k - 1) + d;
                    K(j, j) += NSVAL(d, r);
                    f[j - 1] -= NSVAL(d, r) * u(n, d);
                }
                NSNOD(r) = -NSNOD(r);
            }
        }
        // 3. distributed stiffnesses, lumped on the diagonal
        for (int r = 1; r <= c.NDSTI; ++r) {
            if (DSELM(r) != e) continue;
            int p = 0;
            for (int i = 1; i <= c.NGAUS; ++i)
                for (int jg = 1; jg <= c.NGAUS; ++jg) {
                    ++p;
                    SHAPEF(w, w.GPOSN(i), w.GPOSN(jg), nn);
                    double det = 0;
                    JACOB2(w, nn, e, det, p, irstat, listing);
                    if (irstat != 0) break;
                    const double dA = det * w.GWGHT(i) * w.GWGHT(jg);
                    for (int k = 1; k <= nn; ++k)
                        for (int d = 1; d <= 6; ++d) {
                            const double q = DSVAL(d, r);
                            if (std::fabs(q) < sp(1.0E-30f)) continue;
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
            if (CSELM(r) != e) continue;
            SHAPEF(w, CSPNT(1, r), CSPNT(2, r), nn);
            for (int k = 1; k <= nn; ++k)
                for (int d = 1; d <= 6; ++d) {
                    const double q = CSVAL(d, r);
                    if (std::fabs(q) < sp(1.0E-30f)) continue;
                    const double cc = w.SHPV(k) * q;
                    const int j = 6 * (k - 1) + d;
                    K(j, j) += cc;
                    f[j - 1] -= cc * ue[j - 1];
                }
        }
        // 5. edge stiffnesses along one side
        for (int r = 1; r <= c.NESTI; ++r) {
            if (EGSDEF(1, r) != e) continue;
            const int s = EGSDEF(2, r), d = EGSDEF(3, r);
            const int pos[3] = {s, s == 4 ? 1 : s + 1, s + 4};
            const int nside = nn > 4 ? 3 : 2;
            for (int g = 1; g <= c.NGAUS; ++g) {
                SHAPEF(w, w.GPOSN(g), -1.0, nn > 4 ? 8 : 4);
                const double nv[3] = {w.SHPV(1), w.SHPV(2), w.SHPV(5)};
                double q = EGSVAL(1, r) * nv[0] + EGSVAL(2, r) * nv[1];
                if (nn > 4) q += EGSVAL(3, r) * nv[2];
                const double cc = q * w.GWGHT(g) * plate_side_measure(w, nn, s);
                for (int t = 0; t < nside; ++t) {
                    const int j = 6 * (pos[t] - 1) + d;
                    K(j, j) += nv[t] * cc;
                    f[j - 1] -= nv[t] * cc * ue[j - 1];
                }
            }
        }
        // 6. piles at the pile-head points of the element
        if (c.KCOUP > 0 && c.NCTSTI > 0 && ps.piles != nullptr) {
            for (int r = 1; r <= c.NCTSTI; ++r) {
                if (PHELM(r) != e) continue;
                SHAPEF(w, PHPNT(1, r), PHPNT(2, r), nn);
                double x[6] = {}, y[6], S[36], T[36], P[36], F[6], G[6];
                for (int d = 1; d <= 6; ++d)
                    for (int k = 1; k <= nn; ++k) x[d - 1] += w.SHPV(k) * ue[6 * (k - 1) + d - 1];
                MATVEC6N(y, turn.At, x, 1);
                trace.write(FDDD, {x[0], x[1], x[2], x[3], x[4], x[5]});
                trace.write(FDD2, {y[0], y[1], y[2], y[3], y[4], y[5]});
                ps.piles->stiffness(r, y, S);
                MATVEC6N(T, turn.A, S, 6);
                MATVEC6N(P, T, turn.At, 6);
                for (int i = 1; i <= 6; ++i)
                    trace.write(FSS2, {i, T[i - 1], T[6 + i - 1], T[12 + i - 1], T[18 + i - 1],
                                       T[24 + i - 1], T[30 + i - 1]});
                for (int i = 1; i <= 6; ++i)
                    trace.write(FSS, {i, P[i - 1], P[6 + i - 1], P[12 + i - 1], P[18 + i - 1],
                                      P[24 + i - 1], P[30 + i - 1]});
                for (int k = 1; k <= nn; ++k)
                    for (int i = 1; i <= 6; ++i)
                        for (int j = 1; j <= 6; ++j) {
                            const double pij = P[(j - 1) * 6 + i - 1];
                            if (std::fabs(pij) < sp(1.0E-30f)) continue;
                            K(6 * (k - 1) + i, 6 * (k - 1) + j) -= w.SHPV(k) * pij;
                        }
                ps.piles->forces(r, y, F);
                MATVEC6N(G, turn.A, F, 1);
                for (int k = 1; k <= nn; ++k)
                    for (int i = 1; i <= 6; ++i) {
                        if (std::fabs(G[i - 1]) < sp(1.0E-30f)) continue;
                        f[6 * (k - 1) + i - 1] += w.SHPV(k) * G[i - 1];
                    }
                if (int st = ps.piles->status(); st != 0) {
                    irstat = st;
                    break;
                }
            }
            if (irstat != 0) break;
        }
        // 7. keep the matrix and the stress-recovery record
        double* km = ELKMAT.col(e);
        for (int b = 1; b <= nevab; ++b)
            for (int a = 1; a <= nevab; ++a) km[(b - 1) * nevab + a - 1] = K(a, b);
        SRWRITE(w, rec);
    }
    for (int r = 1; r <= c.NNSTI; ++r) NSNOD(r) = std::abs(NSNOD(r));
}

void LOCPTS(PlateState& ps, int m, ColArray<double, 2>& PNT, ColArray<int, 1>& ELM,
            const ColArray<int, 2>& ELNOD, const ColArray<double, 2>& XYNOD) {
    PlateElemWork& w = ps.ew;
    const int nn = ps.c.NNODE;
    const double tol = sp(1.0E-10f);
    const double inside = 1.0 + 1.0E-9;
    for (int i = 1; i <= m; ++i) ELM(i) = 0;
    int found = 0;
    for (int e = 1; e <= ps.c.NELEM && found < m; ++e) {
        gather_elxy(w, XYNOD, ELNOD, nn, e);
        for (int i = 1; i <= m; ++i) {
            if (ELM(i) > 0) continue;
            const double xp = PNT(1, i), yp = PNT(2, i);
            double xi = 0, eta = 0;
            bool converged = false;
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
                if (det == 0 || !std::isfinite(det)) break;
                const double dx = xp - x, dy = yp - y;
                const double dxi = (ye * dx - xe * dy) / det;
                const double deta = (xx * dy - yx * dx) / det;
                xi += dxi;
                eta += deta;
                if (!std::isfinite(xi) || !std::isfinite(eta)) break;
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
