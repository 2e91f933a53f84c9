#include "cap/grpfact.h"

#include <cmath>

#include "cap/capdata.h"
#include "cap/fvec.h"
#include "core/numeric.h"
#include "soil/pilearr.h"

namespace tolve {

namespace {

double sgn(double v) { return v < 0.0 ? -1.0 : 1.0; }

void keep_y_factors(RunContext& rc) {
    WorkArrays& wk = rc.wk;
    const int n = rc.inp.groups();
    for (int g = 1; g <= n; ++g) {
        wk.PFACS(g) = wk.PFAC(g);
        wk.YFACS(g) = wk.YFAC(g);
    }
}

/// Whether the cap's horizontal movement at the origin, U(2) and U(3),
/// carries every pile head forward along it once the head is turned with
/// the cap about the vertical axis by U(4): only then does it lead some
/// piles and trail others.  Under a torque the heads go round the group,
/// and the cap's own movement (round-off on a symmetric group, or what the
/// unequal factors of its rows push it by) says nothing of the piles'
/// order; its sign then flipped the rows at every iteration.  The test is
/// the sign of a product of movements: it holds in any units and needs no
/// tolerance.
bool heads_go_along(const RunContext& rc, const double* U) {
    const double ty = U[1], tz = U[2], twist = U[3];
    if (ty == 0.0 && tz == 0.0) return false;
    const WorkArrays& wk = rc.wk;
    const int n = rc.inp.groups();
    for (int g = 1; g <= n; ++g) {
        const double dy = ty - wk.GZCOR(g) * twist, dz = tz + wk.GYCOR(g) * twist;
        if (!(ty * dy + tz * dz > 0.0)) return false;
    }
    return true;
}

/// The horizontal direction (Y, Z) whose signs pick the leading and
/// trailing piles and whose sizes weight the factors along Y and along Z,
/// in the options that follow the cap: its movement where the heads go
/// along it; else the horizontal load's direction; else, for a cap turned
/// about the vertical axis, Y and Z alike, as for a torque alone; else Y.
void moving_direction(const RunContext& rc, const double* U, const double* P, double& dy,
                      double& dz) {
    if (heads_go_along(rc, U)) {
        dy = U[1];
        dz = U[2];
    } else if (P[1] != 0.0 || P[2] != 0.0) {
        dy = P[1];
        dz = P[2];
    } else if (U[3] != 0.0) {
        dy = dz = 1.0;
    } else {
        dy = 1.0;
        dz = 0.0;
    }
}

}  // namespace

void GRPFACT(RunContext& rc, const double* U, const double* P, int ITER, int TORSONLY) {
    const ControlRecord& ct = rc.inp.c;
    const bool led = ct.group_rows_led(), given = ct.group_direction_given();
    const double r1 = ct.GRPRF1, r2 = ct.GRPRF2;
    double a, b;
    moving_direction(rc, U, P, a, b);
    if (led && !given) {
        PILEARR1(rc, sgn(a));
        PILEARR2(rc, sgn(b));
        keep_y_factors(rc);
    } else if (led && given) {
        PILEARR1(rc, sgn(r1));
        PILEARR2(rc, sgn(r2));
        keep_y_factors(rc);
    }
    a = std::fabs(a);
    b = std::fabs(b);
    if (given) {
        a = std::fabs(r1);
        b = std::fabs(r2);
        if (a == 0.0 && b == 0.0) a = b = 1.0;
    }
    if (ITER > 20 && TORSONLY == 1) {
        if (led && !given) {
            PILEARR1(rc, 1.0);
            PILEARR2(rc, 1.0);
            keep_y_factors(rc);
            a = b = 1.0;
        } else if (!led && !given) {
            a = b = 1.0;
        }
    }
    const double r = std::sqrt(a * a + b * b);
    const double cy = a / r, cz = b / r;
    WorkArrays& wk = rc.wk;
    const int n = rc.inp.groups();
    for (int g = 1; g <= n; ++g) {
        const double py = wk.PFACS(g) * cy, pz = wk.PFACZ(g) * cz;
        const double yy = wk.YFACS(g) * cy, yz = wk.YFACZ(g) * cz;
        wk.PFAC(g) = std::sqrt(py * py + pz * pz);
        wk.YFAC(g) = std::sqrt(yy * yy + yz * yz);
    }
}

void STIFNUMG(RunContext& rc, double* KG, const double* U, const double* DU, const double* P,
              int ITER, int FLAG, int TORSONLY, int& STATUS) {
    double dt, dr;
    CAPSTEPS(rc, DU, ITER, FLAG, dt, dr);
    const double h[6] = {dt, dt, dt, dr, dr, dr};
    double F[2][6][6] = {};
    for (int k = 0; k < 36; ++k) KG[k] = 0.0;
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j < 6; ++j) {
            double u[6];
            for (int i = 0; i < 6; ++i) u[i] = U[i];
            u[j] = side == 0 ? U[j] + h[j] : U[j] - h[j];
            GRPFACT(rc, u, P, ITER, TORSONLY);
            FVEC(rc, F[side][j], u, STATUS, PilePass::HeadForces, HeadWarnings::Off);
            if (STATUS != 0) return;
        }
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) KG[6 * j + i] = 0.5 * (F[0][j][i] - F[1][j][i]) / h[j];
}

void CAPPASS(RunContext& rc, double* FC, const double* U, int& STATUS) {
    cap_passive_secant(rc, FC, nullptr, U, STATUS);
}

void cap_passive_secant(RunContext& rc, double* FC, double* KC, const double* U, int& STATUS) {
    // The group is evaluated at U for what it leaves besides its forces:
    // every pile's cap-level soil words (ZGRND, PCAP), from which the
    // passive force below is formed, and a pile's failure at U.
    double scratch[6];
    FVEC(rc, scratch, U, STATUS, PilePass::HeadForces, HeadWarnings::Off);
    cap_passive_force(rc, FC, KC, U);
}

void cap_passive_force(const RunContext& rc, double* FC, double* KC, const double* U) {
    const WorkArrays& wk = rc.wk;
    const int n = rc.inp.groups();
    double zg = 0.0, pc = 0.0, XB = 0.0;
    if (n >= 1) {
        for (int g = 1; g <= n; ++g) {
            zg += wk.ZGRND(g);
            pc += wk.PCAP(g);
        }
        zg = zg / n;
        pc = pc / n;
        XB = wk.GXCOR(n);
    }
    double R = 0.0, M = 0.0;
    if (zg < -sp(1e-6f)) {
        const double e = std::fabs(zg), T = cap_thickness(rc);
        double f = 0.0, h = e;
        if (e > T) {
            f = (e - T) * pc / e;
            h = T;
        }
        R = 0.5 * (pc + f) * h;
        M = ((0.5 * h - XB) * f + 0.5 * (pc - f) * (h / 3.0 - XB)) * h;
    }
    for (int i = 0; i < 6; ++i) FC[i] = 0.0;
    const double hmov = std::sqrt(U[1] * U[1] + U[2] * U[2]);
    if (hmov > sp(1e-14f)) {
        const double r = std::fabs(U[1]) / (std::fabs(U[1]) + std::fabs(U[2]));
        const double sY = U[1] >= 0.0 ? -1.0 : 1.0, sZ = U[2] >= 0.0 ? -1.0 : 1.0;
        FC[1] = R * r * sY;
        FC[5] = -M * r * sY;
        FC[2] = R * (1.0 - r) * sZ;
        FC[4] = M * (1.0 - r) * sZ;
    }
    if (!KC) return;
    for (int k = 0; k < 36; ++k) KC[k] = 0.0;
    if (!(hmov > sp(1e-14f))) return;
    // FC(2) = -R U(2)/s, FC(6) = M U(2)/s, FC(3) = -R U(3)/s, FC(5) = -M U(3)/s
    const double s = std::fabs(U[1]) + std::fabs(U[2]);
    KC[6 * 1 + 1] = -R / s;
    KC[6 * 1 + 5] = M / s;
    KC[6 * 2 + 2] = -R / s;
    KC[6 * 2 + 4] = -M / s;
}

void STIFNUMP(RunContext& rc, double* KC, const double* U, const double* DU, int ITER, int FLAG,
              int& STATUS) {
    double dt, dr;
    CAPSTEPS(rc, DU, ITER, FLAG, dt, dr);
    const double h[6] = {dt, dt, dt, dr, dr, dr};
    double FCs[2][6][6] = {};
    for (int k = 0; k < 36; ++k) KC[k] = 0.0;
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j < 6; ++j) {
            double u[6], s[6];
            for (int i = 0; i < 6; ++i) u[i] = U[i];
            u[j] = side == 0 ? U[j] + h[j] : U[j] - h[j];
            // The group is evaluated here and again inside CAPPASS at the
            // same u.  The forces of this first evaluation are not used,
            // but what the piles report at u (their warnings and failure
            // codes, on the runtime file and in the counts) comes from both
            // evaluations, as it always has, so it stays.
            FVEC(rc, s, u, STATUS, PilePass::HeadForces, HeadWarnings::Off);
            if (STATUS == 0) CAPPASS(rc, FCs[side][j], u, STATUS);
            if (STATUS != 0) return;
        }
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) KC[6 * j + i] = 0.5 * (FCs[0][j][i] - FCs[1][j][i]) / h[j];
}

}  // namespace tolve
