#include "cap/capmember.h"

#include <cmath>

#include "cap/capdata.h"
#include "cap/fvec.h"
#include "core/matrix.h"
#include "cap/piletran.h"
#include "cap/pointdef.h"
#include "core/numeric.h"
#include "core/status.h"
#include "io/format.h"
#include "core/kernels.h"
#include "soil/pysoil.h"
#include "soil/soilprop.h"

namespace tolve {

namespace {

/// Node arrays of the member handed to the soil criteria (node k at [k]).
constexpr int kNodes = 220;

void fatal_increments(RunContext& rc, int n) {
    static const io::Format F(
        "(///5X,'**** FATAL ERROR ****'/5X,'THE PILE CAP MEMBER HAS',I8,' INCREMENTS;',"
        "' THEY MUST BE 1 TO 200.'/5X,'PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')");
    rc.units[kResults].write(F, {n});
    rc.units[kLog].write(F, {n});
}

bool increments_valid(const RunContext& rc) { return cap_capinc(rc) >= 1 && cap_capinc(rc) <= 200; }

/// Tributary length and arm of node k of N increments of length h.
void weight(int k, int N, double h, double& L, double& a) {
    if (k == 1) {
        L = h * 0.5;
        a = h * 0.25;
    } else if (k == N + 1) {
        L = h * 0.5;
        a = N * h - h * 0.25;
    } else {
        L = h;
        a = (k - 1) * h;
    }
}

/// Secant moduli E[k] of the member's nodes for the deflections W[k]; the
/// member is the cap, so its head deflection is the cap's movement.
void member_moduli(RunContext& rc, const double* W, double* E, int& status) {
    double sa[kNodes] = {}, sb[kNodes] = {}, pm[kNodes] = {}, p[kNodes] = {};
    const int I = cap_member(rc);
    Sink sink(rc.units);
    int st = 0, kf = 0;
    PileRows own(rc, I);
    own.run_pi = &rc.inp.k.PI;  // a serial evaluation
    PYSOIL(rc, own, sink, PyUse::CapMember, cap_member_type(rc), I,
           {.y = W, .es = E, .sa = sa, .sb = sb, .pm = pm, .p = p, .cap_move = std::fabs(W[1])},
           st, kf);
    if (kf != kFailNone) merge_kfail(rc.cap.KFAIL, kf);
    merge_status(status, st);
}

}  // namespace

void CAPCHK(RunContext& rc, int& irstat) {
    if (irstat != 0) return;
    if (rc.inp.c.cap_embedded() && rc.inp.cap_springs() && !increments_valid(rc)) {
        fatal_increments(rc, cap_capinc(rc));
        irstat = kStatusInputRef;
    }
}

void PILEDIV2(RunContext& rc, int& IRSTAT) {
    if (!increments_valid(rc)) {
        fatal_increments(rc, cap_capinc(rc));
        if (IRSTAT == 0) IRSTAT = kStatusInputRef;
        return;
    }
    WorkArrays& wk = rc.wk;
    const SoilState& so = rc.soil;
    const int I = cap_member(rc);
    const int N = cap_capinc(rc), NP = N + 1;
    const double h = cap_capmlen(rc) / N;
    const double X0 = wk.GXCOR(I);
    // Every node from the top of the member (a node on a layer's top lies on it exactly).
    auto node = [&](int k) {
        wk.NDIST(I, k) = X0 + (k - 1) * h;
        wk.NDEPTH(I, k) = NODEDEPTH(rc, X0, k, h);
    };
    node(1);

    const int NL = std::clamp(so.SLCNT, 0, MXLAY);
    if (rc.inp.c.user_py_curves() || NL == 0) {
        for (int k = 2; k <= NP; ++k) node(k);
        return;
    }

    // ZLTOP(NLAYW + 1) is the bottom of the deepest layer
    double zt[MXLAY + 2];
    for (int L = 1; L <= NL; ++L) zt[L] = so.SLTOP(L);
    zt[NL + 1] = so.SLBOT(NL);
    int LT[MXLAY + 2] = {}, LB[MXLAY + 2] = {};

    int L = 1;
    for (int k = 1;; ++k) {
        const double d = wk.NDEPTH(I, k);
        if (L <= NL && zt[L] <= d) {
            LT[L] = k;
            ++L;
        }
        if (k == NP) {
            LT[L] = NP;
            break;
        }
        node(k + 1);
        if (wk.NDEPTH(I, k + 1) > zt[NL + 1]) {
            static const io::Format F(
                "(///5X,'**** FATAL ERROR ****'/5X,'THE PILE LENGTH, ',E10.2,'(',A3,')',"
                "', EXTENDS BELOW THE'/5X,'BOTTOM OF THE DEEPEST LAYER.')");
            const char* lab = rc.inp.c.si_units() ? "  M" : " IN";
            rc.units[kResults].write(F, {cap_capmlen(rc), lab});
            rc.units[kLog].write(F, {cap_capmlen(rc), lab});
            if (IRSTAT == 0) IRSTAT = kStatusPileBelowLayers;
            return;
        }
    }

    const double D = wk.NDEPTH(I, NP);
    for (int l = 1; l <= NL; ++l) {
        if (so.SLBOT(l) < D) {
            LB[l] = LT[l + 1] - 1;
        } else {
            LB[l] = NP;
            if (LT[l + 1] == NP) LT[l + 1] = 0;
        }
    }
    LB[NL] = NP;
    for (int l = NL; l >= 2; --l)
        if (LB[l] == LB[l - 1] && LT[l] == 0) LB[l] = 0;
    for (int l = 1; l <= NL; ++l) {
        wk.LNTOP(I, l) = LT[l];
        wk.LNBOT(I, l) = LB[l];
    }
}

namespace {

/// The member's soil springs in two lateral directions at the head
/// deflections Y, Z and rotations RZ, RY (member axes): the node moduli and
/// their sums.  S = (sum L E, sum L E t, sum L a E, sum L a E t) over the
/// nodes from the head down, t the node's distance below the head, L and a
/// its tributary length and arm.  False (sums untouched) on a failure.
bool member_sums3(RunContext& rc, double Y, double RZ, double Z, double RY, double* S,
                  double& sy, double& sz, double& my, double& mz, int& IRSTAT) {
    const int N = cap_capinc(rc);
    if (N < 1 || N > 200) return false;
    const double h = cap_capmlen(rc) / N;
    double WY[kNodes], WZ[kNodes], RR[kNodes] = {}, E[kNodes] = {};
    for (int k = 1; k <= N + 1; ++k) {
        const double t = (k - 1) * h;
        WY[k] = Y + t * RZ;
        WZ[k] = Z - t * RY;
        RR[k] = std::sqrt(WY[k] * WY[k] + WZ[k] * WZ[k]);
    }
    int st = 0;
    member_moduli(rc, RR, E, st);
    merge_status(IRSTAT, st);
    if (st != 0) return false;
    sy = sz = my = mz = 0.0;
    for (int i = 0; i < 4; ++i) S[i] = 0.0;
    for (int k = 1; k <= N + 1; ++k) {
        double L, a;
        weight(k, N, h, L, a);
        const double t = (k - 1) * h;
        const double py = E[k] * WY[k], pz = E[k] * WZ[k];
        sy += L * py;
        sz += L * pz;
        mz += L * a * py;
        my += L * a * pz;
        S[0] += L * E[k];
        S[1] += L * E[k] * t;
        S[2] += L * a * E[k];
        S[3] += L * a * E[k] * t;
    }
    return true;
}

}  // namespace

bool PYSEC3(RunContext& rc, double Y, double RZ, double Z, double RY, double& FY, double& FZ,
            double& MZ, double& MY, int& IRSTAT, double* S) {
    double s4[4], sy, sz, my, mz;
    if (!member_sums3(rc, Y, RZ, Z, RY, S ? S : s4, sy, sz, my, mz, IRSTAT)) return false;
    FY = -sy;
    FZ = -sz;
    MZ = -mz;
    MY = my;
    return true;
}

namespace {

/// The member's head forces FH (global axes) for the head displacements
/// UH and, when KH is given, the secant stiffness KH (6 by 6, column by
/// column, in the sign of the forces) with which FH = KH UH.
void member_head(RunContext& rc, double* FH, double* KH, const double* UH, int& IRSTAT) {
    const int I = cap_member(rc);
    double TF[36], TU[36], RF[36], RU[36];
    PILETRAN(rc.wk, I, TF, TU, RF, RU);
    for (int i = 0; i < 6; ++i) FH[i] = 0.0;
    if (KH)
        for (int k = 0; k < 36; ++k) KH[k] = 0.0;
    double UL[6];
    MATVEC6N(UL, RU, UH, 1);
    PILEDIV2(rc, IRSTAT);
    if (IRSTAT != 0) return;
    double S[4], FY, FZ, MZ, MY;
    if (!PYSEC3(rc, UL[1], UL[5], UL[2], UL[4], FY, FZ, MZ, MY, IRSTAT, S) || IRSTAT != 0) return;
    const double n = rc.wk.GNPIL(I);
    const double FL[6] = {0.0, n * FY, n * FZ, 0.0, n * MY, n * MZ};
    double G[6];
    MATVEC6(G, RF, FL);
    for (int i = 0; i < 6; ++i) FH[i] += G[i];
    if (!KH) return;
    // member axes: slots 2, 3 the deflections y, z; 5, 6 the rotations
    // about y and z (the z deflection of a node is Z - t RY)
    double KL[36] = {}, T1[36];
    auto at = [&KL](int i, int j) -> double& { return KL[6 * (j - 1) + (i - 1)]; };
    at(2, 2) = -n * S[0];
    at(2, 6) = -n * S[1];
    at(3, 3) = -n * S[0];
    at(3, 5) = n * S[1];
    at(6, 2) = -n * S[2];
    at(6, 6) = -n * S[3];
    at(5, 3) = n * S[2];
    at(5, 5) = -n * S[3];
    MATMUL6(T1, KL, RU);
    MATMUL6(KH, RF, T1);
}

}  // namespace

void PYSEC2(RunContext& rc, double Y, double R, double& P, double& M, int& IRSTAT, double* S) {
    const int N = cap_capinc(rc);
    if (N < 1 || N > 200) return;
    const double h = cap_capmlen(rc) / N;
    double W[kNodes], E[kNodes] = {};
    for (int k = 1; k <= N + 1; ++k) W[k] = Y + (k - 1) * h * R;
    int st = 0;
    member_moduli(rc, W, E, st);
    merge_status(IRSTAT, st);
    if (st != 0) return;
    double sp_ = 0.0, sm = 0.0;
    if (S)
        for (int i = 0; i < 4; ++i) S[i] = 0.0;
    for (int k = 1; k <= N + 1; ++k) {
        double L, a;
        weight(k, N, h, L, a);
        const double pr = E[k] * W[k];
        sp_ += L * pr;
        sm += L * a * pr;
        if (S) {
            const double t = (k - 1) * h;
            S[0] += L * E[k];
            S[1] += L * E[k] * t;
            S[2] += L * a * E[k];
            S[3] += L * a * E[k] * t;
        }
    }
    P = -sp_;
    M = -sm;
}

void PILERSP1(RunContext& rc, double* F, const double* U, int& IRSTAT) {
    cap_member_secant2(rc, F, nullptr, U, IRSTAT);
}

void cap_member_secant2(RunContext& rc, double* F, double* K, const double* U, int& IRSTAT) {
    const int I = cap_member(rc);
    for (int i = 0; i < 3; ++i) F[i] = 0.0;
    if (K)
        for (int q = 0; q < 9; ++q) K[q] = 0.0;
    const PileRotation r = rc.wk.plane_rotation(I);
    const double s = r.s_batter, c = r.c_batter;
    const double x = rc.wk.GHEAD(I), y = rc.wk.GYCW(I);
    const double T[9] = {c, -s, 0.0, s, c, 0.0, x * s - y * c, x * c + y * s, 1.0};
    double UL[3];
    MATVEC3N(UL, T, U, 1);
    PILEDIV2(rc, IRSTAT);
    if (IRSTAT != 0) return;
    double P = 0.0, M = 0.0, S[4] = {};
    PYSEC2(rc, UL[1], UL[2], P, M, IRSTAT, K ? S : nullptr);
    const double n = rc.wk.GNPIL(I);
    const double FG[3] = {-s * (n * P), c * (n * P), (x * c + y * s) * (n * P) + n * M};
    if (IRSTAT != 0) return;
    for (int i = 0; i < 3; ++i) F[i] += FG[i];
    if (!K) return;
    // member forces (0, n P, n M) = KL UL with KL nonzero in rows and
    // columns 2 and 3 (the deflection and the rotation); K = T' KL T
    const double KL[4] = {-n * S[0], -n * S[2], -n * S[1], -n * S[3]};  // (2,2) (3,2) (2,3) (3,3)
    auto t = [&T](int i, int j) { return T[3 * (j - 1) + (i - 1)]; };
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
            double v = 0.0;
            for (int p = 2; p <= 3; ++p)
                for (int q = 2; q <= 3; ++q) v += t(p, i) * KL[(q - 2) * 2 + (p - 2)] * t(q, j);
            K[3 * (j - 1) + (i - 1)] = v;
        }
}

void FVECS(RunContext& rc, double* F, const double* U, int& IRSTAT) {
    cap_member_secant(rc, F, nullptr, U, IRSTAT);
}

void cap_member_secant(RunContext& rc, double* F, double* K, const double* U, int& IRSTAT) {
    for (int i = 0; i < 6; ++i) F[i] = 0.0;
    if (K)
        for (int k = 0; k < 36; ++k) K[k] = 0.0;
    const int I = cap_member(rc);
    double TF[36], TU[36], RF[36], RU[36];
    PILETRAN(rc.wk, I, TF, TU, RF, RU);
    double UH[6], FH[6], G[6], KH[36];
    MATVEC6N(UH, TU, U, 1);
    member_head(rc, FH, K ? KH : nullptr, UH, IRSTAT);
    if (IRSTAT != 0) return;
    MATVEC6(G, TF, FH);
    for (int i = 0; i < 6; ++i) F[i] += G[i];
    if (!K) return;
    double T1[36];
    MATMUL6(T1, KH, TU);
    MATMUL6(K, TF, T1);
}

void PERTSTEP(const double* D, double& HT, double& HR, int FLAG, int ITER) {
    if (FLAG == 1) return;
    if (ITER <= 2) {
        HT = HT * sp(1e-4f);
        return;
    }
    const double nt = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
    const double nr = std::sqrt(D[3] * D[3] + D[4] * D[4] + D[5] * D[5]);
    if (100.0 * HT > nt) HT = HT * sp(1e-4f);
    if (100.0 * HR > nr) HR = HR * sp(1e-2f);
}

void STIFNUMS(RunContext& rc, double* K, double* U, const double* D, int ITER, int FLAG,
              int& IRSTAT) {
    double U0[6];
    for (int i = 0; i < 6; ++i) U0[i] = U[i];
    double HT = rc.inp.c.si_units() ? sp(0.0254f) * sp(1e-7f) : sp(1e-7f);
    double HR = sp(1e-4f) * sp(1e-7f);
    PERTSTEP(D, HT, HR, FLAG, ITER);
    const double h[6] = {HT, HT, HT, HR, HR, HR};

    double G[2][6][6] = {};
    double S[6];
    bool done = true;
    for (int side = 0; side < 2 && done; ++side)
        for (int j = 0; j < 6; ++j) {
            for (int i = 0; i < 6; ++i) U[i] = U0[i];
            U[j] = side == 0 ? U0[j] + h[j] : U0[j] - h[j];
            FVEC(rc, S, U, IRSTAT, PilePass::HeadForces, HeadWarnings::Off);
            if (IRSTAT == 0) FVECS(rc, G[side][j], U, IRSTAT);
            if (IRSTAT != 0) {
                done = false;
                break;
            }
        }
    for (int k = 0; k < 36; ++k) K[k] = 0.0;
    if (done)
        for (int j = 0; j < 6; ++j)
            for (int i = 0; i < 6; ++i) K[6 * j + i] = (G[0][j][i] - G[1][j][i]) * 0.5 / h[j];
    for (int i = 0; i < 6; ++i) U[i] = U0[i];
}

}  // namespace tolve
