#include "stiffness/pilest.h"

#include <algorithm>

#include "io/format.h"
#include "pile/nodes.h"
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

/// The rigidities of group p's n + 1 nodes about z (EIz) and, given, about
/// y.  Where the rigidity follows the bending (control item 9) each node
/// takes the secant rigidity the pile's last solve used at that node, so
/// that the chain carries the state's load at the state's displacements;
/// else the section's, as above.
void node_rigidities(const RunContext& rc, int p, int n, const Array<double, 2>& depth, double* EIz,
                     double* EIy) {
    const WorkArrays& wk = rc.wk;
    const int ip = wk.GPROP(p);
    const bool state = rc.inp.c.nonlinear_ei();
    for (int j = 1; j <= n + 1; ++j) {
        if (state) {
            EIz[j] = wk.EQKEI(p, j, 1);
            if (EIy != nullptr) EIy[j] = wk.EQKEI(p, j, 2);
            continue;
        }
        const double x = depth(p, rigidity_node(j));
        EIz[j] = SECEIZ(rc, p, ip, x);
        if (EIy != nullptr) EIy[j] = SECEIY(rc, p, ip, x);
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
    for (int i = 1; i <= n; ++i) {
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
    for (int i = 1; i <= n; ++i) {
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
