#include "cap/stability.h"

#include <cmath>
#include <utility>
#include <vector>

#include "cap/capwork.h"
#include "cap/fvec.h"
#include "cap/piletran.h"
#include "core/matrix.h"
#include "core/run_status.h"
#include "io/format.h"

namespace tolve {

namespace {

/// Below this, a scaled determinant is negative beyond the rounding of the
/// tangents' central differences.
constexpr double kNegative = 1.0e-6;

/// Whether the n by n matrix A (column by column, n at most 6), each row
/// and column scaled by the root of its diagonal's size (a diagonal of 0
/// is left unscaled), has a principal minor below -kNegative: some set of
/// its freedoms, the others held, that a movement loads against itself.
/// For a symmetric matrix that is a matrix not positive semi-definite; the
/// tangents are not quite symmetric (a pile's lateral force follows its
/// axial force, which its lateral movement leaves alone), and their
/// symmetric part would name a pile for that coupling alone.
bool negative_minor(const double* A, int n) {
    double d[6];
    for (int i = 0; i < n; ++i) {
        const double a = std::fabs(A[n * i + i]);
        d[i] = a > 0.0 ? 1.0 / std::sqrt(a) : 1.0;
    }
    for (int mask = 1; mask < (1 << n); ++mask) {
        int idx[6], m = 0;
        for (int i = 0; i < n; ++i)
            if (mask & (1 << i)) idx[m++] = i;
        double S[6][6];
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < m; ++c) S[r][c] = A[n * idx[c] + idx[r]] * d[idx[r]] * d[idx[c]];
        // the determinant by elimination with row pivots
        double det = 1.0;
        for (int k = 0; k < m && det != 0.0; ++k) {
            int p = k;
            for (int r = k + 1; r < m; ++r)
                if (std::fabs(S[r][k]) > std::fabs(S[p][k])) p = r;
            if (S[p][k] == 0.0) {
                det = 0.0;
                break;
            }
            if (p != k) {
                for (int c = 0; c < m; ++c) std::swap(S[k][c], S[p][c]);
                det = -det;
            }
            det *= S[k][k];
            for (int r = k + 1; r < m; ++r) {
                const double f = S[r][k] / S[k][k];
                for (int c = k; c < m; ++c) S[r][c] -= f * S[k][c];
            }
        }
        if (det < -kNegative) return true;
    }
    return false;
}

/// The cap's displacements at the origin of a unit movement of freedom i
/// at the point (x, y, z) with the point's other freedoms held: column i of
/// the map from the point's displacements to the origin's (ndof 6: X, Y, Z
/// and the rotations about them; ndof 3: X, Y and the rotation, the point
/// at (x, y)).
void unit_at_point(int ndof, const double* point, int i, double* e) {
    for (int k = 0; k < ndof; ++k) e[k] = 0.0;
    e[i] = 1.0;
    const double x = point[0], y = point[1];
    if (ndof == 3) {
        if (i == 2) {
            e[0] = y;
            e[1] = -x;
        }
        return;
    }
    const double z = point[2];
    if (i == 3) {
        e[1] = z;
        e[2] = -y;
    } else if (i == 4) {
        e[0] = -z;
        e[2] = x;
    } else if (i == 5) {
        e[0] = y;
        e[1] = -x;
    }
}

}  // namespace

bool cap_free_definite(int ndof, const double* K, const double* point, const int* flags) {
    // the free freedoms' basis, at the origin
    double E[6][6];
    int nf = 0;
    for (int i = 0; i < ndof; ++i) {
        if (point != nullptr && flags[i] == 0) continue;
        if (point != nullptr)
            unit_at_point(ndof, point, i, E[nf]);
        else
            for (int k = 0; k < ndof; ++k) E[nf][k] = k == i ? 1.0 : 0.0;
        ++nf;
    }
    if (nf == 0) return true;
    double A[36];
    for (int a = 0; a < nf; ++a)
        for (int b = 0; b < nf; ++b) {
            double v = 0.0;
            for (int i = 0; i < ndof; ++i)
                for (int j = 0; j < ndof; ++j) v += E[a][i] * K[ndof * j + i] * E[b][j];
            A[nf * b + a] = v;
        }
    return !negative_minor(A, nf);
}

bool cap_holds(RunContext& rc, int ndof, const double* U, const double* point, const int* flags, bool report,
               int& STATUS) {
    const int ngrp = rc.inp.groups();
    if (ngrp < 1) return true;
    // the resistance is the forces' own in the plane, against them in space
    const double sense = ndof == 6 ? -1.0 : 1.0;
    CapScratch& scr = cap_scratch(rc, ngrp, 1);
    double F[6], u[6];
    int kfail = 0;
    group_forces_quiet(rc, ndof, U, F, STATUS, kfail);
    if (STATUS != 0) return false;
    // no pile whose head, free to turn, sways: every pile holds the cap
    // (and nothing is allocated)
    bool any = false;
    for (int g = 1; g <= ngrp; ++g) any = any || scr.slot[g - 1].warn.sway > 0;
    if (!any) return true;
    // the axial force of each group, and which evaluated
    std::vector<double> axial(static_cast<std::size_t>(ngrp), 0.0);
    std::vector<double> part(static_cast<std::size_t>(36 * ngrp), 0.0);
    std::vector<char> sound(static_cast<std::size_t>(ngrp), 1);
    auto evaluate = [&](const double* at) {
        int kf = 0;
        group_forces_quiet(rc, ndof, at, F, STATUS, kf);
        for (int g = 1; g <= ngrp; ++g) {
            const PileSlot& p = scr.slot[g - 1];
            if (p.status != 0 || is_failure(p.kfail)) sound[g - 1] = 0;
        }
        return STATUS == 0;
    };
    for (int g = 1; g <= ngrp; ++g) {
        const PileSlot& p = scr.slot[g - 1];
        if (p.status != 0 || is_failure(p.kfail)) sound[static_cast<std::size_t>(g - 1)] = 0;
    }
    // the difference steps: the iteration's fixed ones, beyond the noise of
    // the piles' closure, the rotation's over a metre
    double ht, hr;
    CAPSTEPS(rc, U, 1, 1, ht, hr);
    ht = std::fmax(ht, 1000.0 * rc.ctl.cc.TOLPIL);
    hr = over_a_metre(rc, ht);
    for (int g = 1; g <= ngrp; ++g) {
        const double* f = slot_values(scr, g);
        const double m = rc.wk.GNPIL(g);
        double N = 0.0;
        if (ndof == 6) {
            double tofft[36], toff[36], trott[36], trot[36], fh[6] = {f[0], f[1], f[2], 0.0, 0.0, 0.0}, fl[6];
            PILETRAN(rc.wk, g, tofft, toff, trott, trot);
            MATVEC6(fl, trot, fh);
            N = -fl[0] / m;
        } else {
            const PileRotation r = rc.wk.plane_rotation(g);
            N = (r.c_batter * f[0] + r.s_batter * f[1]) / m;
        }
        axial[static_cast<std::size_t>(g - 1)] = N;
    }
    // each group's part, column by column
    for (int j = 0; j < ndof; ++j) {
        const double h = ndof == 6 ? (j < 3 ? ht : hr) : (j < 2 ? ht : hr);
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < ndof; ++k) u[k] = U[k];
            u[j] += side == 0 ? h : -h;
            if (!evaluate(u)) return false;
            const double w = (side == 0 ? 0.5 : -0.5) * sense / h;
            for (int g = 1; g <= ngrp; ++g) {
                const double* f = slot_values(scr, g);
                double* k = part.data() + 36 * (g - 1);
                for (int i = 0; i < ndof; ++i) k[ndof * j + i] += w * f[i];
            }
        }
    }
    static const io::Format FC(
        "(//5X,'** WARNING **  ','CAP UNSTABLE: ITS PILES CANNOT HOLD IT UNDER THEIR AXIAL FORCES (THE PILES BELOW)')");
    static const io::Format FA(
        "(//5X,'THE PILE WARNING BELOW IS OF AN ATTEMPT AT A LOAD STEP, WHICH WAS NOT ACCEPTED')");
    static const io::Format FP(
        "(//5X,'** WARNING **  ','PILE BUCKLED: LATERAL STABILITY LOST UNDER AN AXIAL FORCE OF ',1PE12.5,"
        "5X,'PILE GROUP',I5)");
    // the cap: the groups' parts summed over its free freedoms
    double K[36] = {};
    for (int g = 1; g <= ngrp; ++g)
        if (sound[static_cast<std::size_t>(g - 1)])
            for (int k = 0; k < ndof * ndof; ++k) K[k] += part[static_cast<std::size_t>(36 * (g - 1) + k)];
    if (cap_free_definite(ndof, K, point, flags)) return true;
    bool named = false;
    for (int g = 1; g <= ngrp; ++g) {
        const std::size_t i = static_cast<std::size_t>(g - 1);
        if (!sound[i] || !(axial[i] > 0.0)) continue;
        if (!negative_minor(part.data() + 36 * i, ndof)) continue;
        if (!named) {
            if (report) rc.units[kResults].write(FA, {});
            for (int unit : {kResults, kLog})
                if (unit != kResults || report) rc.units[unit].write(FC, {});
            named = true;
        }
        for (int unit : {kResults, kLog})
            if (unit != kResults || report) rc.units[unit].write(FP, {axial[i], g});
    }
    return !named;
}

}  // namespace tolve
