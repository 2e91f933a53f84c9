#include "stiffness/pilest.h"

#include <algorithm>

#include "frame/noderows.h"
#include "io/format.h"
#include "pile/beamcol.h"
#include "pile/nodes.h"
#include "pile/pile_state.h"
#include "soil/section.h"
#include "stiffness/bcel.h"

namespace tolve {

namespace {

const io::Format& trace_head() {
    static const io::Format F("(5X,'PILE=',I5,5X,'NNODES=',I5)");
    return F;
}

/// Increments of group p's pile (0..200) and their length.
int chain_incs(const RunContext& rc, int p, double& h) {
    const int ip = rc.wk.GPROP(p);
    if (ip < 1 || ip > MXPTYP1) {
        h = 0.0;
        return 0;
    }
    h = rc.pile.INCLEN(ip);
    return std::clamp(rc.soil.INCCNT(ip), 0, MXNODE - 1);
}

/// The node springs of group p's pile (n increments) as the equivalent
/// stiffness file gave them; a pile without increments keeps its one
/// node's spring, which the trace shows.
void node_springs(const RunContext& rc, int p, int n, double* sprg) {
    if (n >= 1)
        PNODVAL(rc, p, sprg);
    else
        sprg[1] = rc.wk.EQKNOD(p, 1);
}

/// Depth coordinate at which node j takes its rigidity: that of the node
/// above it (nodes 1 and 2 both that of node 1).
inline int rigidity_node(int j) { return j == 1 ? 1 : j - 1; }

/// The section's rigidities of group p's n + 1 nodes about z (EIz) and,
/// given, about y, as above: those of a pile whose rigidity does not
/// follow its bending.
void node_rigidities(const RunContext& rc, int p, int n, const Array<double, 2>& depth, double* EIz,
                     double* EIy) {
    const WorkArrays& wk = rc.wk;
    const int ip = wk.GPROP(p);
    for (int j = 1; j <= n + 1; ++j) {
        const double x = depth(p, rigidity_node(j));
        EIz[j] = SECEIZ(rc, p, ip, x);
        if (EIy != nullptr) EIy[j] = SECEIY(rc, p, ip, x);
    }
}

/// The head matrix of one bending direction of group p's pile (n
/// increments of h) as the pile's own solution holds it at its state: the
/// finite-difference beam-column with each node's rigidity at its node
/// (EQKEI of direction d, the row below the tip included), each node's
/// secant soil modulus and, when KAXLD is 1, the axial force of each node
/// (the walk's with the variation of the axial load, else the head force
/// all along), as the solve of the state had them.  Two solves of the head held
/// from turning, a unit deflection and a unit slope, give the head shear
/// (the trapezoidal sum of the soil reaction) and the head moment
/// (-EI y'' at the head) that the pile's solve gives for any head
/// movement: k[0] = dV/dy, k[1] = dV/dslope, k[2] = dM/dy, k[3] =
/// dM/dslope.  The matrix is then the secant of the state exactly (a
/// chain of elements on the mean of two nodes' rigidities is not, where a
/// hinge leaves one node far softer than the next).
void state_direction(const RunContext& rc, int p, int n, double h, int d, const double* sprg, int KAXLD,
                     double* k) {
    const WorkArrays& wk = rc.wk;
    RowVec ei, P, es, q, A, B, C, y;
    for (RowVec* v : {&ei, &P, &es, &q, &A, &B, &C, &y}) v->fill(0.0);
    const int nT = tip_row(n);
    const double axial = KAXLD == 1 ? wk.EQKP1(p) : 0.0;
    for (int r = kAboveHeadRow; r <= nT + 2; ++r) P(r) = axial;
    if (KAXLD == 1 && wk.EQKAXV(p) == 1) {
        // the walk's force node by node, as the state's solve carried it
        for (int m = 1; m <= n + 2; ++m) P(node_row(m)) = wk.EQKAXN(p, m);
        P(kAboveHeadRow) = P(kHeadRow);
        P(nT + 2) = P(nT + 1);
    }
    for (int m = 1; m <= n + 2; ++m) ei(node_row(m)) = wk.EQKEI(p, m, d);
    for (int m = 1; m <= n + 1; ++m) {
        // the node springs are the modulus over the node's reach
        const double reach = (m == 1 || m == n + 1) ? 0.5 * h : h;
        es(node_row(m)) = sprg[m] / reach;
    }
    const double h2 = h * h;
    for (int c = 0; c < 2; ++c) {
        const double yt = c == 0 ? 1.0 : 0.0, slope = c == 0 ? 0.0 : 1.0;
        double a = 0.0, b = 0.0;
        BCHEADCOEF(HeadConnection::Fixed, yt, slope, 0.0, ei(kHeadRow), h, a, b);
        BCHEAD(A, B, C, yt, a, b);
        BCSOLVE(nT, h, ei, P, es, q, A, B, C, y);
        double V = 0.0;
        for (int m = 1; m <= n + 1; ++m) V += sprg[m] * y(node_row(m));
        const double M =
            -ei(kHeadRow) * (y(kAboveHeadRow) - 2.0 * y(kHeadRow) + y(kHeadRow + 1)) / h2;
        k[c] = V;
        k[2 + c] = M;
    }
}

void zero_row_col(double* K, int n, int t) {
    for (int k = 1; k <= n; ++k) K[(t - 1) * n + (k - 1)] = K[(k - 1) * n + (t - 1)] = 0.0;
}

}  // namespace

void head_connection(double* K, int n, int t, int r, HeadConnection code, double S) {
    auto at = [K, n](int i, int j) -> double& { return K[(j - 1) * n + (i - 1)]; };
    if (code == HeadConnection::Free || (code == HeadConnection::Spring && S == 0.0)) {
        const double ktt = at(t, t);
        if (ktt == 0.0) {
            zero_row_col(K, n, t);
            return;
        }
        if (n == 3) {
            // plane model: the rotation is condensed out of the axial and
            // transverse terms alike
            for (int c : {1, 2})
                for (int rr : {1, 2}) at(rr, c) = at(rr, c) - at(rr, t) * at(t, c) / ktt;
        } else {
            at(r, r) = at(r, r) - at(r, t) * at(t, r) / ktt;
        }
        zero_row_col(K, n, t);
        return;
    }
    if (code == HeadConnection::Spring) {
        const double d = 1.0 + at(t, t) / S;
        if (S * d == 0.0) {
            zero_row_col(K, n, t);
            return;
        }
        at(r, r) = at(r, r) - at(r, t) * at(t, r) / (S * d);
        at(r, t) = at(r, t) / d;
        at(t, r) = at(t, r) / d;
        at(t, t) = at(t, t) / d;
    }
}

void PILEST2(const RunContext& rc, Sink& sink, int p, int KAXLD, double* K) {
    const WorkArrays& wk = rc.wk;
    for (int k = 0; k < 9; ++k) K[k] = 0.0;
    double h = 0.0;
    const int n = chain_incs(rc, p, h);
    double EI[MXNODE + 1], sprg[MXNODE + 1];
    node_rigidities(rc, p, n, wk.NDEPTH, EI, nullptr);
    node_springs(rc, p, n, sprg);

    io::Unit& tr = sink.unit(kStiffTrace);
    tr.write(trace_head(), {p, n + 1});
    tr.list({wk.EQKAX(p)});
    for (int j = 1; j <= n + 1; ++j) tr.list({sprg[j]});

    double KC[9] = {}, E[36];
    const double P = wk.EQKP1(p);
    const bool state = rc.inp.c.nonlinear_ei() && n >= 1;
    if (state) {
        // (transverse, rotation) of the head, column by column
        double k[4];
        state_direction(rc, p, n, h, 1, sprg, KAXLD, k);
        KC[1 * 3 + 1] = k[0];
        KC[2 * 3 + 1] = k[1];
        KC[1 * 3 + 2] = k[2];
        KC[2 * 3 + 2] = k[3];
    }
    for (int i = 1; i <= (state ? 0 : n); ++i) {
        const int k = n - i + 1;  // upper node; k + 1 the lower node
        BCEL2D(0.5 * (EI[k] + EI[k + 1]), 1.0, h, P, KAXLD, E);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) E[c * 6 + r] += KC[c * 3 + r];
        if (i == 1) E[1 * 6 + 1] += sprg[n + 1];
        E[4 * 6 + 4] += sprg[k];
        int ierr = 0;
        CONDENS(E, KC, 6, 3, ierr);
    }
    head_connection(KC, 3, 3, 2, wk.head_z(p), wk.GSPRZ(p));
    for (int k = 0; k < 9; ++k) K[k] = KC[k];
    K[0] = wk.EQKAX(p);
}

void PILEST3(const RunContext& rc, Sink& sink, int p, int KAXLD, double* K) {
    const WorkArrays& wk = rc.wk;
    for (int k = 0; k < 36; ++k) K[k] = 0.0;
    double h = 0.0;
    const int n = chain_incs(rc, p, h);
    double EIz[MXNODE + 1], EIy[MXNODE + 1], sprg[MXNODE + 1];
    node_rigidities(rc, p, n, wk.NDIST, EIz, EIy);
    node_springs(rc, p, n, sprg);

    io::Unit& tr = sink.unit(kStiffTrace);
    tr.write(trace_head(), {p, n + 1});
    tr.list({wk.EQKAX(p), wk.EQKTOR(p)});
    for (int j = 1; j <= n + 1; ++j) tr.list({sprg[j]});

    double KC[36] = {}, E[144];
    const double P = wk.EQKP1(p);
    const bool state = rc.inp.c.nonlinear_ei() && n >= 1;
    if (state) {
        auto at = [&KC](int i, int j) -> double& { return KC[(j - 1) * 6 + (i - 1)]; };
        // direction y bends about z (deflection 2, rotation 6); direction z
        // about y (deflection 3, rotation 5), its slope the rotation's
        // opposite and its moment the opposite of the moment about y
        double k[4];
        state_direction(rc, p, n, h, 1, sprg, KAXLD, k);
        at(2, 2) = k[0];
        at(2, 6) = k[1];
        at(6, 2) = k[2];
        at(6, 6) = k[3];
        state_direction(rc, p, n, h, 2, sprg, KAXLD, k);
        at(3, 3) = k[0];
        at(3, 5) = -k[1];
        at(5, 3) = -k[2];
        at(5, 5) = k[3];
    }
    for (int i = 1; i <= (state ? 0 : n); ++i) {
        const int k = n - i + 1;
        BCEL3D(0.5 * (EIz[k] + EIz[k + 1]), 0.5 * (EIy[k] + EIy[k + 1]), 1.0, 1.0, h, P, KAXLD, E);
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r) E[c * 12 + r] += KC[c * 6 + r];
        if (i == 1) {
            E[1 * 12 + 1] += sprg[n + 1];
            E[2 * 12 + 2] += sprg[n + 1];
        }
        E[7 * 12 + 7] += sprg[k];
        E[8 * 12 + 8] += sprg[k];
        int ierr = 0;
        CONDENS(E, KC, 12, 6, ierr);
    }
    head_connection(KC, 6, 6, 2, wk.head_z(p), wk.GSPRZ(p));
    head_connection(KC, 6, 5, 3, wk.head_y(p), wk.GSPRY(p));
    for (int k = 0; k < 36; ++k) K[k] = KC[k];
    K[0] = wk.EQKAX(p);
    K[3 * 6 + 3] = wk.EQKTOR(p);
}

}  // namespace tolve
