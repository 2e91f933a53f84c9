#include "input/nodeload.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "frame/noderows.h"

namespace tolve {

namespace {

/// One kind of node table: its input entries and sets, its node columns,
/// whether it holds soil movements (whose AXIS reads the other way round)
/// and whether global entries have an axial resultant.
struct NodeKind {
    const InputData::I3& ent;  // (case, entry, EntryColumn)
    const InputData::R2& facy;
    const InputData::R2& facz;
    const InputData::I2& setz;
    const Fixed<int, MXLC>& count;
    const RArr3& sets;
    const IArr1& npts;
    RArr2& dep;
    RArr2& valy;
    RArr2& valz;
    IArr1& nnod;
    bool movement;   // soil movements: axes read by move_axes, else dist_axes
    bool axial;      // global entries feed the axial resultant DLRES
};

NodeKind dist_kind(RunContext& rc) {
    InputData& d = rc.inp;
    WorkArrays& w = rc.wk;
    return {d.DLENT, d.DLFACY, d.DLFACZ, d.DLSETZ, d.NDLENT, w.SETDL, w.SETDLN,
            w.DLDEP, w.DLVALY, w.DLVALZ, w.NDLNOD, false, true};
}

NodeKind move_kind(RunContext& rc) {
    InputData& d = rc.inp;
    WorkArrays& w = rc.wk;
    return {d.SMENT, d.SMFACY, d.SMFACZ, d.SMSETZ, d.NSMENT, w.SETSM, w.SETSMN,
            w.SMDEP, w.SMVALY, w.SMVALZ, w.NSMNOD, true, false};
}

bool case_ok(int g) { return g >= 1 && g <= MXLC; }

/// Clears the value columns and the row counts of groups 1..NGRP.
void zero_columns(const RunContext& rc, NodeKind& k) {
    const int n = rc.inp.groups();
    for (int p = 1; p <= n; ++p) {
        for (int r = 1; r <= MXNODE; ++r) k.valy(p, r) = k.valz(p, r) = 0.0;
        k.nnod(p) = 0;
    }
}

/// True when [a, b] lies within one straight piece of set s (within the
/// profile's end tolerance), so that a node's straight-line share of the
/// load over it equals the profile's value at the node.
bool one_piece(const RArr3& sets, const IArr1& npts, int s, double a, double b) {
    const int m = std::min(npts(s), MXSPT);
    const double tol = sp(1.0e-8f);
    for (int l = 2; l <= m; ++l) {
        const double d0 = sets(s, l - 1, 1), d1 = sets(s, l, 1);
        if (d1 > d0 && a >= d0 - tol && b <= d1 + tol) return true;
    }
    return false;
}

/// The load of set s over the increment [a, b] shared between its two end
/// nodes, each by a share falling along a straight line from 1 at its own
/// end to 0 at the other: adds the share of the node at a to la and that of
/// the node at b to lb.  Exact over the set's straight pieces (zero outside
/// the set's depths; a step between two points of one depth has no length).
void increment_shares(const RArr3& sets, const IArr1& npts, int s, double a, double b, double& la,
                      double& lb) {
    const int m = std::min(npts(s), MXSPT);
    const double len = b - a;
    if (len <= 0.0) return;
    for (int l = 2; l <= m; ++l) {
        const double d0 = sets(s, l - 1, 1), d1 = sets(s, l, 1);
        const double u = std::max(a, d0), v = std::min(b, d1);
        if (!(v > u) || !(d1 > d0)) continue;
        const double q0 = sets(s, l - 1, 2), q1 = sets(s, l, 2);
        const double qu = q0 + (q1 - q0) * (u - d0) / (d1 - d0);
        const double qv = q0 + (q1 - q0) * (v - d0) / (d1 - d0);
        const double qm = 0.5 * (qu + qv);
        const double tu = (u - a) / len, tv = (v - a) / len, tm = 0.5 * (tu + tv);
        // the integrand is of second degree: Simpson's rule is exact
        const double w = (v - u) / 6.0;
        lb += w * (qu * tu + 4.0 * qm * tm + qv * tv);
        la += w * (qu * (1.0 - tu) + 4.0 * qm * (1.0 - tm) + qv * (1.0 - tv));
    }
}

/// Entry e of case g (factors fy, fz already times the case factor) on pile p.
void load_pile(RunContext& rc, NodeKind& k, int g, int e, int p, double fy, double fz) {
    WorkArrays& wk = rc.wk;
    const int t = wk.GPROP(p);
    if (t < 1 || t > MXPTYP1) return;
    const int n = rc.soil.INCCNT(t);
    if (n < 1 || n > MXINC) return;  // increments are checked with the input; never index past row 201
    const double delta = rc.soil.TYPLEN(t) / n;
    k.nnod(p) = n + 1;

    const InputData& d = rc.inp;
    const LoadAxes axes = k.movement ? d.move_axes(g, e) : d.dist_axes(g, e);
    const int sety = k.ent(g, e, kEntSetY);
    const int setzn = k.setz(g, e);
    const bool twod = rc.inp.c.plane();
    const bool local = axes == LoadAxes::Pile;
    const bool axial = k.axial && d.dist_axial_at_heads(g);

    // the plane's axis is (sb, cb) in X and Y; in space the turn alpha in
    // plan, then beta and theta (the factored rows of the pile's rotation)
    const PileRotation rot = twod ? wk.plane_rotation(p) : wk.space_rotation(p);
    const double ca = rot.ca, sa = rot.sa, cb = rot.cb, sb = rot.sb, ct = rot.ct, st = rot.st;

    // A load is taken per unit length of each node's reach (half an
    // increment at the head and at the tip); a soil movement is read at
    // the node.
    auto value = [&](int s, double zp, double z, double zn, int r) {
        if (k.movement) return set_profile(k.sets, k.npts, s, z);
        return set_node_load(k.sets, k.npts, s, zp, z, zn, r == 1, r == n + 1);
    };
    double yp = 0.0, wp = 0.0;
    for (int r = 1; r <= n + 1; ++r) {
        // the node's distance as the pile's division gives it, and its
        // neighbours' likewise
        const double zp = node_distance(r - 1, delta), z = node_distance(r, delta);
        const double zn = node_distance(r + 1, delta);
        const double y = value(sety, zp, z, zn, r) * fy;
        const double w = twod ? 0.0 : value(setzn, zp, z, zn, r) * fz;
        k.dep(p, r) = z;
        if (local) {
            k.valy(p, r) += y;
            if (!twod) k.valz(p, r) += w;
        } else if (!twod) {
            const double h = y * ca + w * sa;
            const double q = w * ca - y * sa;
            k.valy(p, r) += ct * sb * h + st * q;
            k.valz(p, r) += -st * sb * h + ct * q;
            if (axial && r > 1) {
                wk.DLRES(p) += 0.5 * delta * (ca * (yp + y) + sa * (wp + w)) * cb;
                rc.ctl.DLAXFLG = 1;
            }
        } else {
            k.valy(p, r) += y * sb;
            if (axial && r > 1) {
                wk.DLRES(p) += 0.5 * delta * (yp + y) * cb;
                rc.ctl.DLAXFLG = 1;
            }
        }
        yp = y;
        wp = w;
    }
}

/// Applies every entry of case g times f.
void apply_case(RunContext& rc, NodeKind& k, int g, double f) {
    if (!case_ok(g)) return;
    const int ne = std::min(k.count(g), MXENT);
    for (int e = 1; e <= ne; ++e) {
        const double fy = k.facy(g, e) * f;
        const double fz = k.facz(g, e) * f;
        const int ini = k.ent(g, e, kEntFirst);
        const int end = k.ent(g, e, kEntLast) == 0 ? ini : k.ent(g, e, kEntLast);
        const int lo = std::min(ini, end), hi = std::max(ini, end);
        int step = k.ent(g, e, kEntStep);
        if (step == 0) step = hi == lo ? 1 : hi - lo;
        // A negative step walks down from lo and ends below pile 1.
        for (long p = lo; p <= hi; p += step) {
            if (p <= 0 || p > MXGRP) break;
            load_pile(rc, k, g, e, static_cast<int>(p), fy, fz);
        }
    }
}

void apply_comb(RunContext& rc, NodeKind& k, int c) {
    if (c < 1 || c > MXCB) return;
    const int np = std::min(rc.inp.NCBLC(c), MXCBLC);
    for (int j = 1; j <= np; ++j) {
        const int g = rc.inp.CBLC(c, j);
        if (!case_ok(g)) continue;
        apply_case(rc, k, g, rc.inp.LCSCALE(g) * rc.inp.CBFAC(c, j));
    }
}

}  // namespace

double set_profile(const RArr3& sets, const IArr1& npts, int s, double z) {
    if (s <= 0 || s > MXSET) return 0.0;
    const int m = std::min(npts(s), MXSPT);
    if (m < 2) return 0.0;
    const double tol = sp(1.0e-8f);
    const double d1 = sets(s, 1, 1), dm = sets(s, m, 1);
    if (std::fabs(z - d1) < tol) return sets(s, 1, 2);
    if (std::fabs(z - dm) < tol) return sets(s, m, 2);
    if (z < d1 || z > dm) return 0.0;
    for (int l = 2; l <= m; ++l) {
        const double dl = sets(s, l, 1);
        if (dl > z) {
            const double d0 = sets(s, l - 1, 1), v0 = sets(s, l - 1, 2);
            return v0 + (sets(s, l, 2) - v0) * (z - d0) / (dl - d0);
        }
    }
    return 0.0;
}

double set_node_load(const RArr3& sets, const IArr1& npts, int s, double zp, double z, double zn,
                     bool head, bool tip) {
    if (s <= 0 || s > MXSET) return 0.0;
    if (std::min(npts(s), MXSPT) < 2) return 0.0;
    if (!head && !tip && one_piece(sets, npts, s, zp, zn)) return set_profile(sets, npts, s, z);
    double load = 0.0, other = 0.0, reach = 0.0;
    if (!head) {
        increment_shares(sets, npts, s, zp, z, other, load);
        reach += 0.5 * (z - zp);
    }
    if (!tip) {
        increment_shares(sets, npts, s, z, zn, load, other);
        reach += 0.5 * (zn - z);
    }
    return reach > 0.0 ? load / reach : 0.0;
}

void DLOADZER(RunContext& rc) {
    NodeKind k = dist_kind(rc);
    zero_columns(rc, k);
    const int n = rc.inp.groups();
    for (int p = 1; p <= n; ++p) rc.wk.DLRES(p) = 0.0;
}

void DLOADLC(RunContext& rc, int g) {
    rc.ctl.DLAXFLG = 0;
    DLOADZER(rc);
    if (case_ok(g)) DLOADSET(rc, g, rc.inp.LCSCALE(g));
}

void DLOADCB(RunContext& rc, int c) {
    rc.ctl.DLAXFLG = 0;
    DLOADZER(rc);
    NodeKind k = dist_kind(rc);
    apply_comb(rc, k, c);
}

void DLOADSET(RunContext& rc, int g, double f) {
    NodeKind k = dist_kind(rc);
    apply_case(rc, k, g, f);
}

void SMOVZERO(RunContext& rc) {
    NodeKind k = move_kind(rc);
    zero_columns(rc, k);
}

void SMOVLC(RunContext& rc, int g) {
    SMOVZERO(rc);
    if (case_ok(g)) SMOVSET(rc, g, rc.inp.LCSCALE(g));
}

void SMOVCB(RunContext& rc, int c) {
    SMOVZERO(rc);
    NodeKind k = move_kind(rc);
    apply_comb(rc, k, c);
}

void SMOVSET(RunContext& rc, int g, double f) {
    NodeKind k = move_kind(rc);
    apply_case(rc, k, g, f);
}

void DLAXEQ(RunContext& rc, double* V) {
    const int n = rc.inp.groups();
    if (rc.ctl.DLAXFLG <= 0 || n < 1) return;
    const WorkArrays& wk = rc.wk;
    if (rc.inp.c.plane()) {
        // the resultant is one pile's; the group stands for GNPIL piles
        for (int p = 1; p <= n; ++p) {
            const double R = wk.DLRES(p) * wk.GNPIL(p);
            const PileRotation rot = wk.plane_rotation(p);
            const double Fx = R * rot.sb, Fy = R * rot.cb;
            V[0] += Fx;
            V[1] += Fy;
            V[5] += wk.GXCOR(p) * Fy - wk.GYCOR(p) * Fx;
        }
        return;
    }
    for (int p = 1; p <= n; ++p) {
        const double R = wk.DLRES(p);
        const PileRotation rot = wk.space_rotation(p);
        const double Fx = R * rot.sb;
        const double Fy = R * rot.ca * rot.cb;
        const double Fz = R * rot.sa * rot.cb;
        const double x = wk.GXCOR(p), y = wk.GYCOR(p), z = wk.GZCOR(p);
        V[0] += Fx;
        V[1] += Fy;
        V[2] += Fz;
        V[3] += y * Fz - z * Fy;
        V[4] += z * Fx - x * Fz;
        V[5] += x * Fy - y * Fx;
    }
}

void CAPLDSC(RunContext& rc, int g) {
    InputData& d = rc.inp;
    const double fac = g >= 1 && g <= MXLC ? d.LCSCALE(g) : 1.0;
    const int n = std::clamp(d.NJ2PT, 0, MXJ2P);
    for (int i = 1; i <= n; ++i) {
        d.J2MYC(i) = d.J2MY0(i) * fac;
        d.J2MZC(i) = d.J2MZ0(i) * fac;
    }
}

void COPYRES(RunContext& rc) {
    WorkArrays& wk = rc.wk;
    const int n = rc.inp.groups();
    for (int p = 1; p <= n; ++p)
        for (int k = 1; k <= MXNODE; ++k) {
            wk.DLSAVY(p, k) = wk.DLVALY(p, k);
            wk.DLSAVZ(p, k) = wk.DLVALZ(p, k);
        }
}

void PROFCOPY(RunContext& rc, int& flag) {
    WorkArrays& wk = rc.wk;
    const int n = rc.inp.groups();
    flag = 0;
    for (int p = 1; p <= n; ++p)
        for (int k = 1; k <= MXNODE; ++k) {
            const double y = wk.SMVALY(p, k), z = wk.SMVALZ(p, k);
            wk.SMSAVY(p, k) = y;
            wk.SMSAVZ(p, k) = z;
            if (std::fabs(y) > 0.0 || std::fabs(z) > 0.0) flag = 1;
        }
    // the profile moves every group that no entry of the analysis names
    const InputData& d = rc.inp;
    bool unnamed = false;
    for (int p = 1; p <= n; ++p) unnamed = unnamed || wk.NSMNOD(p) == 0;
    if (!unnamed) return;
    for (int i = 1; i <= std::clamp(d.NJ2PT, 0, MXJ2P); ++i)
        if (std::fabs(d.J2MYC(i)) > 0.0 || (!d.c.plane() && std::fabs(d.J2MZC(i)) > 0.0)) flag = 1;
}

void SCOPYRES(RunContext& rc, int pair, double factor) {
    WorkArrays& wk = rc.wk;
    const bool dl = pair == kPairDistLoad;
    RArr2& y = dl ? wk.DLVALY : wk.SMVALY;
    RArr2& z = dl ? wk.DLVALZ : wk.SMVALZ;
    const RArr2& sy = dl ? wk.DLSAVY : wk.SMSAVY;
    const RArr2& sz = dl ? wk.DLSAVZ : wk.SMSAVZ;
    const int n = rc.inp.groups();
    for (int p = 1; p <= n; ++p)
        for (int k = 1; k <= MXNODE; ++k) {
            y(p, k) = sy(p, k) * factor;
            z(p, k) = sz(p, k) * factor;
        }
}

void SCALRES(RunContext& rc, int pair, double factor) {
    WorkArrays& wk = rc.wk;
    const bool dl = pair == kPairDistLoad;
    RArr2& y = dl ? wk.DLVALY : wk.SMVALY;
    RArr2& z = dl ? wk.DLVALZ : wk.SMVALZ;
    const int n = rc.inp.groups();
    for (int p = 1; p <= n; ++p)
        for (int k = 1; k <= MXNODE; ++k) {
            y(p, k) *= factor;
            z(p, k) *= factor;
        }
}

}  // namespace tolve
