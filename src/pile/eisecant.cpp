#include "pile/eisecant.h"

#include <cmath>

#include "core/numeric.h"
#include "pile/nodes.h"
#include "soil/section.h"

namespace tolve {

namespace {

/// Secant rigidity of curve c of user set k at curvature phi; false when
/// the curve gives none (no points, or only zero divisors).
bool curve_secant(const PileState& ps, int k, int c, double phi, double& out) {
    const int n = ps.MCNPT(k, c);
    if (n < 1) return false;
    auto cu = [&](int j) { return ps.MCCURV(k, c, j); };
    auto mo = [&](int j) { return ps.MCMOM(k, c, j); };
    if (phi <= cu(1)) {
        if (cu(1) != 0.0) {
            out = mo(1) / cu(1);
            return true;
        }
        if (n >= 2 && cu(2) != 0.0) {
            out = mo(2) / cu(2);
            return true;
        }
        return false;
    }
    for (int j = 2; j <= n; ++j) {
        if (phi <= cu(j)) {
            const double dc = cu(j) - cu(j - 1);
            const double m = dc != 0.0 ? mo(j - 1) + (phi - cu(j - 1)) * (mo(j) - mo(j - 1)) / dc
                                       : mo(j);
            if (phi != 0.0) {
                out = m / phi;
                return true;
            }
            if (cu(j) != 0.0) {
                out = mo(j) / cu(j);
                return true;
            }
            if (cu(j - 1) != 0.0) {
                out = mo(j - 1) / cu(j - 1);
                return true;
            }
            return false;
        }
    }
    if (cu(n) == 0.0) return false;
    out = mo(n) / cu(n);
    return true;
}

}  // namespace

bool EINLSEC(const RunContext& rc, int k, double phi, double& EI, int& F) {
    const PileState& ps = rc.pile;
    const int nc = ps.MCNCRV(k);
    if (nc < 1) return false;
    auto load = [&](int c) { return ps.MCLOAD(k, c); };
    int lo = 1, hi = 1;
    if (nc == 1 || load(1) >= 0.0) {
        lo = hi = 1;
    } else if (load(nc) <= 0.0) {
        lo = hi = nc;
    } else {
        for (int c = 1; c < nc; ++c)
            if (load(c) <= 0.0 && 0.0 < load(c + 1)) {
                lo = c;
                hi = c + 1;
            }
    }
    const double dl = load(hi) - load(lo);
    const double t = (lo != hi && dl != 0.0) ? (0.0 - load(lo)) / dl : 0.0;
    // the limit values of side s: points 2 (side 1) and 4 (side 2) of the
    // elastic-plastic form
    auto interp = [&](const Array<double, 3>& v, int s) {
        const int j = s == 1 ? 2 : 4;
        return lo == hi ? v(k, lo, j) : v(k, lo, j) + t * (v(k, hi, j) - v(k, lo, j));
    };
    auto limit = [&](double C, double M, bool below) {
        // below: the curvature lies on the elastic side of C
        if (below) {
            if (C == 0.0) return false;
            EI = M / C;
            F = 0;
        } else {
            if (phi == 0.0) return false;
            EI = M / phi;
            F = 1;
        }
        return true;
    };
    if (rc.inp.c.KNONSYM != 1) {
        const double C = interp(ps.NLCURV, 1), M = interp(ps.NLMOM, 1);
        return limit(C, M, phi < C);
    }
    if (phi < 0.0) {
        const double C = interp(ps.NLCURV, 1), M = interp(ps.NLMOM, 1);
        return limit(C, M, phi > C);
    }
    const double C = interp(ps.NLCURV, 2), M = interp(ps.NLMOM, 2);
    return limit(C, M, C > phi);
}

void EIUPDIR(const RunContext& rc, int g, int dir, double P, RowVec& EI, const RowVec& Y,
             RowFlag& F) {
    const PileState& ps = rc.pile;
    const int t = pile_type(rc, g);
    const int n = pile_incs(rc, t);
    if (n < 1 || n > MXNODE - 1) return;
    const double h = pile_inc_length(rc, t);
    const double h2 = h * h;
    const bool nonsym = rc.inp.c.KNONSYM == 1;
    bool have_last = false;
    double last = 0.0;

    for (int i = 4; i <= n + 4; ++i) {
        double phi = (Y(i + 1) - 2.0 * Y(i) + Y(i - 1)) / h2;
        if (!nonsym) phi = std::fabs(phi);
        if (std::fabs(phi) < sp(1e-15f)) phi = 0.0;
        const double x = rc.wk.NDIST(g, i - 3);
        const int k = dir == 0 ? SECIXZ(rc, g, t, x) : SECIXY(rc, g, t, x);

        if (k == 0) {
            if (SECNLF(rc, g, t, x) == 0) {
                F(i) = 0;
                continue;
            }
            const double clim = dir == 0 ? SECCRZ(rc, g, t, x) : SECCRY(rc, g, t, x);
            const double mn = dir == 0 ? SECMNZ(rc, g, t, x) : SECMNY(rc, g, t, x);
            double div;
            if (clim > phi) {
                F(i) = 0;
                div = clim;
            } else {
                F(i) = 1;
                div = phi;
            }
            if (div > 0.0) {
                EI(i) = mn / div;
                last = EI(i);
                have_last = true;
            } else if (have_last) {
                EI(i) = last;
            }
            continue;
        }

        if (ps.MCNLSEC(k) == 1) {
            double ei = EI(i);
            int f = F(i);
            if (EINLSEC(rc, k, phi, ei, f)) {
                EI(i) = ei;
                F(i) = f;
                last = ei;
                have_last = true;
            } else if (have_last) {
                EI(i) = last;
            }
            continue;
        }

        // user moment-curvature curves of set k, by axial force
        const int nc = ps.MCNCRV(k);
        if (nc < 1) continue;
        int o;
        if (nc == 1 || P <= ps.MCLOAD(k, 1))
            o = 1;
        else if (P >= ps.MCLOAD(k, nc))
            o = nc;
        else {
            o = 1;
            for (int c = 1; c < nc; ++c)
                if (ps.MCLOAD(k, c) <= P && P < ps.MCLOAD(k, c + 1)) {
                    o = c;
                    break;
                }
        }
        double r = EI(i);
        if (!curve_secant(ps, k, o, phi, r)) r = EI(i);
        if (o < nc && P > ps.MCLOAD(k, o)) {
            double r2 = r;
            const double dl = ps.MCLOAD(k, o + 1) - ps.MCLOAD(k, o);
            if (curve_secant(ps, k, o + 1, phi, r2) && dl > 0.0)
                r = r2 - (r2 - r) * (ps.MCLOAD(k, o + 1) - P) / dl;
        }
        EI(i) = r;
    }
}

}  // namespace tolve
