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
        const int n = std::abs(ELNOD(k, e));
        w.ELXY(1, k) = XYNOD(1, n);
        w.ELXY(2, k) = XYNOD(2, n);
    }
}

}  // namespace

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
        const long v = 6L * (n - 1) + d;
        return pw.ASDIS[v] + pw.TSDIS[v];
    };

    // 0. the piles at the iteration's state
    if (c.KCOUP > 0 && c.NCTSTI > 0 && ps.pile_state) {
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
        if (irstat != 0) break;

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
                pw.NSNOD(r) = -pw.NSNOD(r);
            }
        }
        // 3. distributed stiffnesses, lumped on the diagonal
        for (int r = 1; r <= c.NDSTI; ++r) {
            if (pw.DSELM(r) != e) continue;
            int p = 0;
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
            const int pos[3] = {s, s == 4 ? 1 : s + 1, s + 4};
            const int nside = nn > 4 ? 3 : 2;
            for (int g = 1; g <= c.NGAUS; ++g) {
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
            bool holds = false;
            for (int r = 1; r <= c.NCTSTI; ++r)
                if (pw.PHELM(r) == e) holds = true;
            if (holds) ps.pile_terms(ps, e, ue, K, f, irstat);
            if (irstat != 0) break;
        }
        // 7. keep the matrix and the stress-recovery record
        double* km = pw.ELKMAT.col(e);
        for (int b = 1; b <= nevab; ++b)
            for (int a = 1; a <= nevab; ++a) km[(b - 1) * nevab + a - 1] = K(a, b);
        SRWRITE(w, rec);
    }
    for (int r = 1; r <= c.NNSTI; ++r) pw.NSNOD(r) = std::abs(pw.NSNOD(r));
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
