/*
 * Extends the cap's equilibrium equations with rigid-body constraints, so that displacements can
 * be prescribed at a point away from the origin, and carries the solved state back and forth
 * between the two. The matrix and right-hand side builders work as a pair: both must get the same
 * point and flags, since a flag of 0 turns the same extra row into a constraint in each. The
 * transfer of results exists once, in space, and the plane version maps onto it. The envelope
 * routines share the cap state and pile arrays of the run context.
 */
#include "cap/pointdef.h"

#include <algorithm>
#include <cmath>

#include "cap/capdata.h"
#include "core/numeric.h"
#include "core/kernels.h"

namespace tolve {

namespace {
// Indices are 1-based and columns lie one after another: row 7, column 2 of the 12 by 12 matrix is
// element 12 + 6 = 18.
inline double& at12(double* A, int i, int j) { return A[(j - 1) * 12 + (i - 1)]; }
inline double& at6(double* A, int i, int j) { return A[(j - 1) * 6 + (i - 1)]; }
inline double at3(const double* A, int i, int j) { return A[(j - 1) * 3 + (i - 1)]; }
}  // namespace

// The unknowns are six corrections at the origin followed by six multipliers, one for each
// freedom. A constraint row holds the point's rigid-body movement, and its mirror column feeds the
// multiplier into the equilibrium rows. With x = 3 and z = 2, prescribing freedom 2 gives row 8 as
// d2 - 2 d4 + 3 d6.
void PNTMAT(double* A, const double* K, const double* P, const int* FLAGS) {
    const double x = P[0], y = P[1], z = P[2];
    for (int k = 0; k < 144; ++k) A[k] = 0.0;
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i) at12(A, i, j) = K[(j - 1) * 6 + (i - 1)];
    auto pair = [&](int r, int c, double v) { at12(A, r, c) = at12(A, c, r) = v; };
    for (int i = 1; i <= 6; ++i) {
        if (FLAGS[i - 1] != 0) {
            // Without this entry the unused row would be zero and the matrix singular; with the
            // zero that PNTRHS puts on the right, its multiplier comes out as zero.
            at12(A, 6 + i, 6 + i) = 1.0;
            continue;
        }
        switch (i) {
            case 1: pair(7, 1, 1.0); pair(7, 5, z); pair(7, 6, -y); break;
            case 2: pair(8, 2, 1.0); pair(8, 4, -z); pair(8, 6, x); break;
            case 3: pair(9, 3, 1.0); pair(9, 4, y); pair(9, 5, -x); break;
            default: pair(6 + i, i, 1.0); break;
        }
    }
}

void PNTRHS(double* b, double* c, const double* R, const double* F, const double* W,
            const double* U, const double* P, const int* FLAGS) {
    const double x = P[0], y = P[1], z = P[2];
    // Where the point stands now, by the same coefficients as the constraint rows of PNTMAT; a
    // sign changed in one must change in the other.
    const double pd[6] = {U[0] - U[5] * y + U[4] * z, U[1] - U[3] * z + U[5] * x,
                          U[2] - U[4] * x + U[3] * y, U[3], U[4], U[5]};
    for (int i = 0; i < 6; ++i) {
        b[i] = R[i];
        c[i] = F[i];
        if (FLAGS[i] == 0) {
            // The solve yields corrections, so b asks only for the movement still missing, while c
            // keeps the whole prescribed value.
            b[6 + i] = W[i] - pd[i];
            c[6 + i] = W[i];
        } else {
            b[6 + i] = c[6 + i] = 0.0;
        }
    }
}

// x must not overlap b: each row reads all of b after earlier entries of x have been written.
void MATVEC12(double* x, const double* A, const double* b) {
    for (int i = 0; i < 12; ++i) {
        double s = 0.0;
        for (int j = 0; j < 12; ++j) s += A[12 * j + i] * b[j];
        x[i] = s;
    }
}

void PNTTRAN(const double* D0, double* F0, const double* P, double* DP, double* FP,
             const double* GIVEN, const int* FLAGS) {
    DP[0] = D0[0] - P[1] * D0[5] + P[2] * D0[4];
    DP[1] = D0[1] - P[2] * D0[3] + P[0] * D0[5];
    DP[2] = D0[2] - P[0] * D0[4] + P[1] * D0[3];
    for (int i = 3; i < 6; ++i) DP[i] = D0[i];
    // the state's load at the point, the given one where the point loads
    for (int i = 0; i < 3; ++i) FP[i] = F0[i];
    // The moment about the point is the origin's less position cross force: at x = 2, y = 0, a Y
    // force of 10 and an origin moment Z of 50 leave 30.
    FP[3] = F0[3] - P[1] * F0[2] + P[2] * F0[1];
    FP[4] = F0[4] + P[0] * F0[2] - P[2] * F0[0];
    FP[5] = F0[5] - P[0] * F0[1] + P[1] * F0[0];
    for (int i = 0; i < 6; ++i)
        if (FLAGS[i] != 0) FP[i] = GIVEN[i];
    // and that load moved back to the origin
    for (int i = 0; i < 3; ++i) F0[i] = FP[i];
    // Taken from FP after the given loads are in, so a replaced force also changes the origin
    // moments. In the example above, a given moment of 0 in place of 30 makes the origin moment 0
    // + 2 * 10 = 20.
    F0[3] = FP[3] + P[1] * FP[2] - P[2] * FP[1];
    F0[4] = FP[4] - P[0] * FP[2] + P[2] * FP[0];
    F0[5] = FP[5] + P[0] * FP[1] - P[1] * FP[0];
}

void DOFFLAG(const int* FLAGS, char* S1, char* S2) {
    for (int i = 0; i < 6; ++i) {
        S1[i] = FLAGS[i] != 0 ? '*' : ' ';
        S2[i] = FLAGS[i] == 0 ? '*' : ' ';
    }
}

namespace {

/// The cap envelope over the first n degrees of freedom: the first
/// analysis of a series (NENVAN 1) gives both extremes, every later one
/// keeps the larger and the smaller per component.
void cap_envelope(RunContext& rc, int n, const double* L, const double* D) {
    CapState& c = rc.cap;
    // Seeding from the first analysis keeps cleared zeros out of the extremes: loads of 5 and 8
    // give a minimum of 5, not 0. The count is only read here; cap_total_results advances it after
    // the results pass, so the envelope must be updated before that.
    if (rc.ctl.cc.NENVAN == 1)
        for (int i = 1; i <= n; ++i) {
            c.CAPLMX(i) = c.CAPLMN(i) = L[i - 1];
            c.CAPDMX(i) = c.CAPDMN(i) = D[i - 1];
        }
    for (int i = 1; i <= n; ++i) {
        SETMAX(c.CAPLMX(i), L[i - 1]);
        SETMIN(c.CAPLMN(i), L[i - 1]);
        SETMAX(c.CAPDMX(i), D[i - 1]);
        SETMIN(c.CAPDMN(i), D[i - 1]);
    }
}

/// Clears the cap envelope over the first n degrees of freedom, the first
/// ntop pile-top quantities of both sets and every node quantity of the
/// per-pile envelopes of groups 1..NGRP.
void envelope_clear(RunContext& rc, int n, int ntop) {
    CapState& c = rc.cap;
    for (int i = 1; i <= n; ++i) c.CAPLMX(i) = c.CAPDMX(i) = c.CAPLMN(i) = c.CAPDMN(i) = 0.0;
    WorkArrays& wk = rc.wk;
    const int ngrp = rc.inp.groups();
    for (int g = 1; g <= ngrp; ++g) {
        for (int k = 1; k <= ntop; ++k)
            wk.PTMAX1(g, k) = wk.PTMAX2(g, k) = wk.PTMIN1(g, k) = wk.PTMIN2(g, k) = 0.0;
        // One fill covers all nodes and quantities of the group, which relies on their lying
        // contiguously from its first entry.
        std::fill_n(&wk.NDMAX(g, 1, 1), MXNPOS * NPQ, 0.0);
        std::fill_n(&wk.NDMIN(g, 1, 1), MXNPOS * NPQ, 0.0);
    }
}

}  // namespace

void CAPENV(RunContext& rc, const double* L, const double* D) { cap_envelope(rc, 6, L, D); }

void ENVCLR3D(RunContext& rc) { envelope_clear(rc, 6, NPTQ); }

void VNORM6(const double* V, double& t, double& r) {
    t = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
    r = std::sqrt(V[3] * V[3] + V[4] * V[4] + V[5] * V[5]);
}

void PTMAT6(const double* K, double* M, const double* P, const int* FLAGS) {
    const double X = P[0], Y = P[1];
    for (int k = 0; k < 36; ++k) M[k] = 0.0;
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) at6(M, i, j) = at3(K, i, j);
    if (FLAGS[0] == 0) {
        at6(M, 4, 1) = 1.0;
        at6(M, 4, 3) = -Y;
        at6(M, 1, 4) = 1.0;
        at6(M, 3, 4) = -Y;
    } else {
        at6(M, 4, 4) = 1.0;
    }
    if (FLAGS[1] == 0) {
        at6(M, 5, 2) = 1.0;
        at6(M, 5, 3) = X;
        at6(M, 2, 5) = 1.0;
        at6(M, 3, 5) = X;
    } else {
        at6(M, 5, 5) = 1.0;
    }
    if (FLAGS[2] == 0) {
        at6(M, 6, 3) = 1.0;
        at6(M, 3, 6) = 1.0;
    } else {
        at6(M, 6, 6) = 1.0;
    }
}

void PTRHS6(const double* R, double* R6, double* P6, const double* F, const double* W,
            const double* U, const double* P, const int* FLAGS) {
    const double X = P[0], Y = P[1];
    for (int i = 0; i < 3; ++i) {
        R6[i] = R[i];
        P6[i] = F[i];
        // These zeros stay for a freedom whose load is given and match its identity row in PTMAT6.
        R6[3 + i] = P6[3 + i] = 0.0;
    }
    if (FLAGS[0] == 0) {
        P6[3] = W[0];
        // With W = 0.5, U = 0.4, Y = 3 and a rotation of 0.01, the point stands at 0.37 and 0.13
        // is still missing.
        R6[3] = W[0] - (U[0] - Y * U[2]);
    }
    if (FLAGS[1] == 0) {
        P6[4] = W[1];
        R6[4] = W[1] - (U[1] + X * U[2]);
    }
    if (FLAGS[2] == 0) {
        P6[5] = W[2];
        R6[5] = W[2] - U[2];
    }
}

void PTXFER(const double* U, double* Pl, const double* P, double* Up, double* Pp,
            const double* q, const int* FLAGS) {
    // the plane's vertical force, horizontal force and moment are the
    // space's forces X and Y and moment Z, its point (X, Y) at Z = 0
    const double D0[6] = {U[0], U[1], 0.0, 0.0, 0.0, U[2]};
    double F0[6] = {Pl[0], Pl[1], 0.0, 0.0, 0.0, Pl[2]};
    const double at[3] = {P[0], P[1], 0.0};
    const double given[6] = {q[0], q[1], 0.0, 0.0, 0.0, q[2]};
    // The out-of-plane freedoms count as loaded with a given load of zero, so no reaction can
    // appear in them.
    const int flags[6] = {FLAGS[0], FLAGS[1], 1, 1, 1, FLAGS[2]};
    double DP[6], FP[6];
    PNTTRAN(D0, F0, at, DP, FP, given, flags);
    for (int i = 0; i < 3; ++i) {
        const int k = i < 2 ? i : 5;
        Up[i] = DP[k];
        Pp[i] = FP[k];
        Pl[i] = F0[k];
    }
}

void PTMARK(const int* FLAGS, char* lmark, char* dmark) {
    for (int j = 0; j < 3; ++j) {
        lmark[j] = FLAGS[j] != 0 ? '*' : ' ';
        dmark[j] = FLAGS[j] != 0 ? ' ' : '*';
    }
}

// Each pair is cut against both of its diagonals, ending at no more than half the smaller one:
// with diagonals 100 and 40, an entry of -70 becomes -50, then -20. The two off-diagonals of a row
// together then never exceed its diagonal in size. Only the upper entry is read; the lower is
// overwritten with it, so the result is symmetric.
void PTLIMIT(double* K) {
    auto lim = [K](int i, int j, double bound) {
        double& a = K[(j - 1) * 3 + (i - 1)];
        if (std::fabs(a) > bound) a = fsign(bound, a);
        K[(i - 1) * 3 + (j - 1)] = a;
    };
    const double b1 = std::fabs(K[0]) / 2.0, b2 = std::fabs(K[4]) / 2.0,
                 b3 = std::fabs(K[8]) / 2.0;
    lim(1, 2, b1);
    lim(1, 3, b1);
    lim(1, 2, b2);
    lim(2, 3, b2);
    lim(1, 3, b3);
    lim(2, 3, b3);
}

void CAPENV2D(RunContext& rc, const double* L, const double* D) { cap_envelope(rc, 3, L, D); }

// The plane clears just the first 7 pile-top quantities, but the node quantities in full.
void ENVCLR2D(RunContext& rc) { envelope_clear(rc, 3, 7); }

void DSPNORM(const double* x, double& a, double& b) {
    a = std::sqrt(x[0] * x[0] + x[1] * x[1]);
    b = std::fabs(x[2]);
}

void MAXNORM(const double* x, double& a, double& b) {
    a = std::fmax(std::fabs(x[0]), std::fabs(x[1]));
    b = std::fabs(x[2]);
}

// y must not be x, since y[0] is stored before x[0] is read for the next row; the same holds for
// the arrays of MATVEC3N.
void MATVEC3(double* y, const double* A, const double* x) {
    for (int i = 0; i < 3; ++i) y[i] = A[i] * x[0] + A[3 + i] * x[1] + A[6 + i] * x[2];
}

void MATVEC3N(double* Y, const double* A, const double* X, int N) {
    for (int k = 0; k < N; ++k) MATVEC3(Y + 3 * k, A, X + 3 * k);
}

void COPY3(const double* a, double* b) {
    for (int i = 0; i < 3; ++i) b[i] = a[i];
}

}  // namespace tolve
