// Equivalent depth of a layer's top in layered soil: the depth at which a
// deposit of the layer's own soil, starting at the ground line, would have
// collected the ultimate resistance of all the layers above it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/numeric.h"
#include "soil/pyframe.h"
#include "soil/pysoil.h"
#include "soil/soilprop.h"

namespace tolve {
namespace {

// A coefficient tables of the stepped sand and silt integration, by the
// relative depths the criterion passes.
const double kAStatic[10] = {sp(2.83f), sp(2.48f), sp(2.11f), sp(1.76f), sp(1.48f),
                             sp(1.23f), sp(1.06f), sp(0.9f),  sp(0.88f), sp(0.88f)};
const double kACyclic[10] = {sp(0.75f), sp(0.93f), sp(1.07f), sp(1.11f), sp(1.03f),
                             sp(0.98f), sp(0.94f), sp(0.9f),  sp(0.88f), sp(0.88f)};

// Three-point Gauss on [-1, 1]: the points 0 and +-sqrt(3/5), the weights
// 8/9 and 5/9.
const double kGauss3 = std::sqrt(0.6);
const double kGauss3w = 5.0 / 9.0, kGauss3m = 8.0 / 9.0;

/// Closed-form types: F(z) = f (d z^2 + 3cb z) up to xr, straight beyond;
/// f is the share of pu that the layer above summed (0.72 for the cyclic
/// soft clays, else 1), and fxr and slope are already scaled by it.
double closed_form(double s, double xr, double fxr, double slope, double c, double b, double d, double f) {
    const double cb3 = 3.0 * c * b;
    if (s <= fxr) {
        if (!(d > 0.0)) return 0.0;  // no resistance grows with depth
        return (std::sqrt(cb3 * cb3 + 4.0 * (s / f) * d) - cb3) / (2.0 * d);
    }
    if (!(slope > 0.0)) return 0.0;
    return xr + (s - fxr) / slope;
}

}  // namespace

void EQDEPTH(const RunContext& rc, PileRows& own, int g, int L, int t, const EqDepthSoil& v) {
    const double b = v.b, c = v.c, ca = v.ca, gam = v.gam, phi = v.phi, alpha = v.alpha, beta = v.beta;
    const double k0 = v.k0, ka = v.ka, tt = v.tt, j = v.j;
    const double* r = v.r;
    auto& wk = rc.wk;
    double s = 0.0;
    for (int k = 1; k <= L - 1; ++k) s += wk.PUSUM(g, k);
    const int type = rc.soil.SLTYPE(L);
    const bool stat = rc.ctl.cc.STATIC;
    const double x0 = pyf::ground(rc, g);
    double zeq = 0.0;

    // The deposit's running integral of a resistance rate(z, X) per unit
    // depth from `from`, where it stands at f0, to `to` in n equal steps,
    // each by three-point Gauss: the depth at which it reaches s, found
    // within its step on the same rule; NaN when it stays below s (f0 is
    // then the integral at `to`).
    auto reach = [&](double from, double to, int nstep, double& f0, auto&& rate) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double step = (to - from) / nstep;
        if (!(step > 0.0)) return nan;
        // the integral of rate over [z0, z0 + u]
        const auto part = [&](double z0, double u) {
            const double m = z0 + 0.5 * u, d = 0.5 * u * kGauss3;
            const double r0 = rate(m - d, x0 + m - d), r1 = rate(m, x0 + m), r2 = rate(m + d, x0 + m + d);
            return 0.5 * u * (kGauss3w * (r0 + r2) + kGauss3m * r1);
        };
        for (int i = 1; i <= nstep; ++i) {
            const double z0 = from + (i - 1) * step;
            const double f1 = f0 + part(z0, step);
            if (f1 > s) {
                // within the step: the root of f0 + part(z0, u) = s, by
                // Newton's steps kept inside the bracket
                const double need = s - f0;
                double lo = 0.0, hi = step, u = step * need / (f1 - f0);
                for (int it = 0; it < 60; ++it) {
                    const double g = part(z0, u) - need;
                    if (g > 0.0) hi = u; else lo = u;
                    if (std::fabs(g) <= 1e-13 * need || hi - lo <= 1e-15 * step) break;
                    const double r = rate(z0 + u, x0 + z0 + u);
                    double next = r > 0.0 ? u - g / r : 0.5 * (lo + hi);
                    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
                    u = next;
                }
                return z0 + u;
            }
            f0 = f1;
        }
        return nan;
    };
    // Below the transition depth of the sands and silt the resistance is the
    // flow form, which grows with depth: rate(z) until the depth zc, 2 qa z +
    // qc from there on.  The integral from `top`, where F_top = f0, is
    // integrated to zc in 50 steps and solved in closed form below it.
    auto deep = [&](double top, double f0, double zc, auto&& rate, double qa, double qc) {
        double z0 = top;
        if (zc > top) {
            const double z = reach(top, zc, 50, f0, rate);
            if (!std::isnan(z)) return z;
            z0 = zc;
        }
        const double rem = s - f0;
        if (qa > 0.0) {
            const double k = rem + qa * z0 * z0 + qc * z0;
            return (std::sqrt(qc * qc + 4.0 * qa * k) - qc) / (2.0 * qa);
        }
        return qc > 0.0 ? z0 + rem / qc : 0.0;
    };
    // the wedge down to the transition depth top, the rest beyond(f at top)
    auto stepped = [&](int nstep, double top, auto&& rate, auto&& beyond) {
        double f0 = 0.0;
        if (!(top > 0.0)) return 0.0;  // no transition depth to integrate to
        const double z = reach(0.0, top, nstep, f0, rate);
        return std::isnan(z) ? beyond(f0) : z;
    };

    // Below layers of its own type, running down to it without a gap, the
    // layer's deposit takes the depth of the run's first layer (the plain
    // depth of its top in the first layer) for the soils above the run, and
    // collects the sum of each layer of the run (of a stretch of layers each
    // continuing the one above it: of the stretch) in its turn from there,
    // with the average unit weights that layer's own points took: its part
    // of the deposit at depth z reads the average at the point as far below
    // the layer's top as z lies below the part's top (the layer's bottom
    // where the part runs on).  So a soil below a layer of its own kind but
    // of another unit weight collects that layer as its points did, and its
    // depths run on from that layer's as a split layer's do, where one
    // average unit weight for the whole deposit, its first node's, set the
    // heavier or lighter soil above against it.  rate(z, X, gamma) is the
    // deposit's resistance per unit depth at depth z (the coefficient tables
    // read at X) on the unit weight gamma; the steps are `step` long down to
    // `deep` and grow with the depth beyond it.
    const SoilState& so = rc.soil;
    int run = L;  // the run's first layer, L when the layer above is of another type
    while (run > 1 && so.SLTYPE(run - 1) == type && so.SLBOT(run - 1) == so.SLTOP(run)) --run;
    double run_top = std::numeric_limits<double>::quiet_NaN();
    if (run < L) run_top = run == 1 ? std::max(so.SLTOP(1), x0) - x0 : wk.EQDPL(g, run);
    const bool one_weight = !(run_top >= 0.0) || (run > 1 && !(run_top >= sp(1e-6f)));
    auto layered = [&](double step, double deep, auto&& rate) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        if (!(step > 0.0)) return nan;
        double z = run_top, f = 0.0;
        for (int k = 1; k < run; ++k) f += wk.PUSUM(g, k);
        int left = 100000;  // steps before the deposit is given up (they grow past deep)
        for (int k = run; k <= L - 1;) {
            int k1 = k;
            while (k1 + 1 <= L - 1 && pyf::continues(so, k1 + 1)) ++k1;
            double sum = 0.0;
            for (int i = k; i <= k1; ++i) sum += wk.PUSUM(g, i);
            const double top = std::max(so.SLTOP(k), x0), bot = std::max(so.SLBOT(k1), top);
            k = k1 + 1;
            if (!(sum > 0.0)) continue;
            const double target = f + sum, z0 = z;
            const auto at = [&](double zz) {
                const double xg = std::min(top + (zz - z0), bot);
                return rate(zz, x0 + zz, gamavg_within(rc, xg, x0));
            };
            const auto part = [&](double za, double u) {
                const double m = za + 0.5 * u, d = 0.5 * u * kGauss3;
                return 0.5 * u * (kGauss3w * (at(m - d) + at(m + d)) + kGauss3m * at(m));
            };
            for (;;) {
                if (--left < 0) return nan;
                const double h = z < deep ? std::min(step, deep - z) : std::max(step, 0.05 * z);
                const double f1 = f + part(z, h);
                if (!(f1 > f) && !(z < deep)) return nan;  // it collects nothing more
                if (!(f1 < target)) {
                    // within the step: the root of f + part(z, u) = target, by
                    // Newton's steps kept inside the bracket
                    const double need = target - f;
                    double lo = 0.0, hi = h, u = f1 > f ? h * need / (f1 - f) : h;
                    for (int it = 0; it < 60; ++it) {
                        const double r0 = part(z, u) - need;
                        if (r0 > 0.0) hi = u; else lo = u;
                        if (std::fabs(r0) <= 1e-13 * need || hi - lo <= 1e-15 * h) break;
                        const double r = at(z + u);
                        double next = r > 0.0 ? u - r0 / r : 0.5 * (lo + hi);
                        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
                        u = next;
                    }
                    z += u;
                    f = target;
                    break;
                }
                z += h;
                f = f1;
            }
        }
        return z;
    };

    switch (type) {
        case 4: case 7: case 8: {
            const double tanp = std::tan(phi), tanb = std::tan(beta), tana = std::tan(alpha);
            const double dd = tt * tt * (tt + k0 * tanp) - ka;
            const double gg =
                tanb * (tt * tana + (std::sin(beta) * (1.0 / std::cos(alpha) + 1.0) * tanp - tana) * k0);
            const double* atab = stat ? kAStatic : kACyclic;
            if (type == 4) {
                const double xt = (dd - tt + ka) * b / gg;
                const double tbp = std::tan(beta - phi);
                const auto wedge = [&](double zi, double xi, double gm) {
                    const double a = PYCOF10(rc, g, t, xi, atab, r);
                    return a * gm * zi *
                           (k0 * tanp * std::sin(beta) * zi / (tbp * std::cos(alpha)) - ka * b +
                            (zi * tanb * tana + b) * tanb / tbp + k0 * tanb * (tanp * std::sin(beta) - tana) * zi);
                };
                if (!one_weight)
                    zeq = xt > 0.0 ? layered(xt / 50.0, std::max(xt, 6.0 * b), [&](double zi, double xi, double gm) {
                        return zi <= xt ? wedge(zi, xi, gm) : PYCOF10(rc, g, t, xi, atab, r) * dd * gm * b * zi;
                    }) : 0.0;
                else
                zeq = stepped(
                    50, xt,
                    [&](double zi, double xi) { return wedge(zi, xi, gam); },
                    [&](double f0) {
                        // A of the table times the flow form, A = 0.88 past 6 b
                        return deep(xt, f0, 6.0 * b, [&](double zi, double xi) {
                            return PYCOF10(rc, g, t, xi, atab, r) * dd * gam * b * zi;
                        }, 0.5 * sp(0.88f) * dd * gam * b, 0.0);
                    });
            } else if (type == 7) {
                const double xt = (dd - (tt - ka)) * b / gg;
                const auto puc_at = [&](double zi, double gm) {
                    return std::min(c * (3.0 * b + 0.5 * zi) + gm * b * zi, 9.0 * c * b);
                };
                if (!one_weight)
                    zeq = xt > 0.0 ? layered(xt / 50.0, std::max(xt, 6.0 * b), [&](double zi, double xi, double gm) {
                        const double a = PYCOF10(rc, g, t, xi, atab, r);
                        const double zb = zi / b;
                        return zi <= xt ? puc_at(zi, gm) + a * gm * b * b * (gg * zb * zb + (tt - ka) * zb)
                                        : a * dd * gm * b * zi + puc_at(zi, gm);
                    }) : 0.0;
                else
                zeq = stepped(
                    50, xt,
                    [&](double zi, double xi) {
                        const double a = PYCOF10(rc, g, t, xi, atab, r);
                        const double zb = zi / b;
                        // the cohesion part is bounded by 9cb, as the criterion's
                        return puc_at(zi, gam) + a * gam * b * b * (gg * zb * zb + (tt - ka) * zb);
                    },
                    [&](double f0) {
                        // the cohesion part reaches 9cb at 6cb / (0.5c + gamma b)
                        const double zcoh = 6.0 * c * b / (0.5 * c + gam * b);
                        const double zc = std::max(6.0 * b, std::isfinite(zcoh) ? zcoh : 0.0);
                        return deep(xt, f0, zc, [&](double zi, double xi) {
                            return PYCOF10(rc, g, t, xi, atab, r) * dd * gam * b * zi + puc_at(zi, gam);
                        }, 0.5 * sp(0.88f) * dd * gam * b, 9.0 * c * b);
                    });
            } else {
                const double xt = (dd - (tt - ka)) * b / gg;
                const auto wedge = [&](double zi, double gm) {
                    const double zb = zi / b;
                    const double a = stat ? std::max(sp(0.9f), 3.0 - sp(0.8f) * zb) : sp(0.9f);
                    return ((tt - ka) * zb + gg * zb * zb) * gm * b * b * a;
                };
                if (!one_weight)
                    zeq = xt > 0.0 ? layered(xt / 50.0, std::max(xt, 3.0 * b), [&](double zi, double, double gm) {
                        if (zi <= xt) return wedge(zi, gm);
                        const double a = stat ? std::max(sp(0.9f), 3.0 - sp(0.8f) * (zi / b)) : sp(0.9f);
                        return a * dd * gm * b * zi;
                    }) : 0.0;
                else
                zeq = stepped(
                    50, xt,
                    [&](double zi, double) { return wedge(zi, gam); },
                    [&](double f0) {
                        // A = 3 - 0.8 z / b static, down to 0.9 at 2.625 b; 0.9 cyclic
                        const double zc = stat ? (3.0 - sp(0.9f)) * b / sp(0.8f) : 0.0;
                        return deep(xt, f0, zc, [&](double zi, double) {
                            const double a = stat ? std::max(sp(0.9f), 3.0 - sp(0.8f) * zi / b) : sp(0.9f);
                            return a * dd * gam * b * zi;
                        }, 0.5 * sp(0.9f) * dd * gam * b, 0.0);
                    });
            }
            break;
        }
        case 2: {
            const double xr = (11.0 * c - 2.0 * ca) * b / (gam * b + sp(2.83f) * ca);
            // the residual factor at X
            const auto afac = [&](double xi) {
                const double u = PYCOF6(rc, g, t, xi), v = PYCOF4(rc, g, t, xi);
                return stat ? sp(1.225f) * std::sqrt(u) - sp(0.411f) - sp(0.75f) * u
                            : sp(0.936f) * v - sp(0.418f) * u;
            };
            // beyond xr the flow-around resistance 11cb times the factor,
            // which runs on with depth down to 5b (both of its tables end there)
            if (!one_weight)
                zeq = xr > 0.0 ? layered(xr / 40.0, std::max(xr, 5.0 * b), [&](double zi, double xi, double gm) {
                    return afac(xi) * std::min((gm * b + sp(2.83f) * ca) * zi + 2.0 * ca * b, 11.0 * c * b);
                }) : 0.0;
            else
            zeq = stepped(
                40, xr,
                [&](double zi, double xi) { return afac(xi) * ((gam * b + sp(2.83f) * ca) * zi + 2.0 * ca * b); },
                [&](double f0) {
                    const double zc = 5.0 * b;
                    return deep(xr, f0, zc, [&](double, double xi) { return afac(xi) * 11.0 * c * b; }, 0.0,
                                11.0 * c * b * afac(x0 + std::max(xr, zc)));
                });
            break;
        }
        default: {
            // pu = (3 + gamma z / c + J z / b) c b up to 9cb: F = d z^2 + 3cb z
            // with d = (J c + gamma b) / 2, J = 0.5 but in the user-J clays
            const bool userj = type == 13 || type == 14;
            const double d = userj ? 0.5 * (j * c + gam * b) : 0.25 * c + 0.5 * gam * b;
            const double cb3 = 3.0 * c * b;
            double xr, slope = 9.0 * c * b, f = 1.0;
            if (type == 3 || type == 10)
                xr = (9.0 * c - 3.0 * ca) * b / (0.5 * c + gam * b);
            else if (userj)
                xr = 6.0 * c * b / (j * c + gam * b);
            else
                xr = 6.0 * c * b / (0.5 * c + gam * b);
            double fxr = d * xr * xr + cb3 * xr;
            // the cyclic soft clays sum 0.72 pu: their deposit collects 0.72 F
            if (!stat && type != 3 && type != 10) {
                f = sp(0.72f);
                fxr = f * fxr;
                slope = f * slope;
            }
            if (!one_weight) {
                // each point's own d and xr, on its unit weight
                const auto rate = [&](double zi, double, double gm) {
                    const double dg = userj ? 0.5 * (j * c + gm * b) : 0.25 * c + 0.5 * gm * b;
                    double xg;
                    if (type == 3 || type == 10)
                        xg = (9.0 * c - 3.0 * ca) * b / (0.5 * c + gm * b);
                    else if (userj)
                        xg = 6.0 * c * b / (j * c + gm * b);
                    else
                        xg = 6.0 * c * b / (0.5 * c + gm * b);
                    return f * (zi <= xg ? cb3 + 2.0 * dg * zi : 9.0 * c * b);
                };
                zeq = xr > 0.0 && d > 0.0 ? layered(xr / 40.0, 2.0 * xr, rate) : 0.0;
            } else {
                zeq = closed_form(s, xr, fxr, slope, c, b, d, f);
            }
            break;
        }
    }
    if (!std::isfinite(zeq)) zeq = 0.0;  // no resistance to match: recomputed next time
    own.EQDPL(L) = zeq;
}

}  // namespace tolve
