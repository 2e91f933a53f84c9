// Applied loads of the plate model and the nodal-vector kernels.
#include "platecap/loadvec.h"

#include <cmath>

#include "core/numeric.h"
#include "platecap/element.h"
#include "platecap/platecap_state.h"

namespace tolve {

double LOADFAC(const PlateControl& c) {
    const double span = c.TEND - c.TINI;
    // The factor is not clamped to the interval: with TINI 0 and TEND 10, a TCUR of 2.5 gives 0.25
    // and a TCUR of 12 gives 1.2.
    return span == 0 ? 1.0 : (c.TCUR - c.TINI) / span;
}

namespace {

// ELXY holds one element at a time, so it has to be refilled for element e before SIDELEN or
// another user of the coordinates works on that element.
void gather(const PlateControl& c, PlateElemWork& ew, const ColArray<double, 2>& XYNOD,
            const ColArray<int, 2>& ELNOD, int e) {
    for (int k = 1; k <= c.NNODE; ++k) {
        const int n = ELNOD(k, e);
        ew.ELXY(1, k) = XYNOD(1, n);
        ew.ELXY(2, k) = XYNOD(2, n);
    }
}

/// Element positions of the first corner, second corner and mid-side node
/// of side s.
void side_nodes(int s, int pos[3]) {
    pos[0] = s;
    // Side 4 closes the ring: its corners are 4 and 1 and its mid-side node is 8, while side 2
    // gives 2, 3 and 6.
    pos[1] = s == 4 ? 1 : s + 1;
    pos[2] = s + 4;
}

}  // namespace

double SIDELEN(const PlateElemWork& ew, int NNODE, int s) {
    int pos[3];
    side_nodes(s, pos);
    // The shape functions are those of the reference side whatever s is; only the coordinates are
    // picked by side, through pos.
    const int fn[3] = {1, 2, 5};
    const int nn = NNODE > 4 ? 3 : 2;
    double dx = 0, dy = 0;
    for (int j = 0; j < nn; ++j) {
        dx += ew.SHPD(1, fn[j]) * ew.ELXY(1, pos[j]);
        dy += ew.SHPD(1, fn[j]) * ew.ELXY(2, pos[j]);
    }
    return std::sqrt(dx * dx + dy * dy);
}

void LOADVEC(const PlateControl& c, PlateElemWork& ew, PlateWork& pw, int& status, io::Unit& listing) {
    const double lam = LOADFAC(c);
    const double tiny = sp(1.0e-30f);
    const int nnode = c.NNODE;

    // nodal loads: into the first element (and position) holding the node
    for (int i = 1; i <= c.NNLOD; ++i) {
        const int n = pw.NLNOD(i);
        int ee = 0, mm = 0;
        // The break leaves only the inner loop, and the test on ee ends the outer one. One element
        // alone takes the load because ASSEMV sums over elements: a node shared by four would
        // otherwise receive it four times.
        for (int e = 1; e <= c.NELEM && !ee; ++e)
            for (int m = 1; m <= nnode; ++m)
                if (pw.ELNOD(m, e) == n) {
                    ee = e;
                    mm = m;
                    break;
                }
        if (!ee) continue;  // a node in no element is refused by the mesh check
        for (int k = 1; k <= 6; ++k) {
            const double w = lam * pw.NLVAL(k, i);
            // Six freedoms per node: position 3, freedom 2 is entry 14 of the element vector.
            if (std::fabs(w) >= tiny) pw.ELFVEC(6 * (mm - 1) + k, ee) += w;
        }
    }

    // distributed loads per unit area
    for (int i = 1; i <= c.NDLOD; ++i) {
        const int e = pw.DLELM(i);
        gather(c, ew, pw.XYNOD, pw.ELNOD, e);
        int p = 0;
        for (int a = 1; a <= c.NGAUS; ++a)
            for (int b = 1; b <= c.NGAUS; ++b) {
                // Running number of the integration point, b varying fastest: with NGAUS 2, a = 2
                // and b = 1 give point 3.
                ++p;
                SHAPEF(ew, ew.GPOSN(a), ew.GPOSN(b), nnode);
                double det = 0;
                JACOB2(ew, nnode, e, det, p, status, listing);
                // Contributions added before the refusal stay in ELFVEC, so the vectors are
                // incomplete once status is nonzero.
                if (status != 0) return;
                const double dA = ew.GWGHT(a) * ew.GWGHT(b) * det;
                for (int m = 1; m <= nnode; ++m)
                    for (int k = 1; k <= 6; ++k) {
                        const double w = lam * pw.DLVAL(k, i);
                        if (std::fabs(w) >= tiny) pw.ELFVEC(6 * (m - 1) + k, e) += ew.SHPV(m) * dA * w;
                    }
            }
    }

    // loads at points, by the shape functions at their natural coordinates
    for (int i = 1; i <= c.NCLOD; ++i) {
        const int e = pw.CLELM(i);
        if (e < 1) continue;  // a point in no element is refused by the model input
        // A concentrated load needs no area factor, and the nodal coordinates are not gathered
        // because only the shape function values enter.
        SHAPEF(ew, pw.CLPNT(1, i), pw.CLPNT(2, i), nnode);
        for (int m = 1; m <= nnode; ++m)
            for (int k = 1; k <= 6; ++k) {
                const double w = lam * pw.CLVAL(k, i);
                if (std::fabs(w) >= tiny) pw.ELFVEC(6 * (m - 1) + k, e) += ew.SHPV(m) * w;
            }
    }

    // edge loads: in full whatever the load factor
    const int nside = nnode > 4 ? 8 : 4;
    for (int i = 1; i <= c.NELOD; ++i) {
        const int e = pw.EGLDEF(1, i), s = pw.EGLDEF(2, i), k = pw.EGLDEF(3, i);
        const double p1 = pw.EGLVAL(1, i), p2 = pw.EGLVAL(2, i), p3 = pw.EGLVAL(3, i);
        int pos[3];
        side_nodes(s, pos);
        gather(c, ew, pw.XYNOD, pw.ELNOD, e);
        for (int g = 1; g <= c.NGAUS; ++g) {
            // Every side is integrated along the reference side, second coordinate -1, where nodes
            // 1, 2 and 5 lie; pos carries the results to the side's real nodes.
            SHAPEF(ew, ew.GPOSN(g), -1.0, nside);
            const double n1 = ew.SHPV(1), n2 = ew.SHPV(2), n5 = ew.SHPV(5);
            // The intensity is interpolated from its values at the two corners and the mid-side
            // node. On a four-node element p3 is ignored: p1 = 2 and p2 = 4 give 3 where n1 = n2 =
            // 0.5.
            double q = p1 * n1 + p2 * n2;
            if (nnode > 4) q += p3 * n5;
            // SIDELEN reads the derivatives left by the SHAPEF call above and the coordinates from
            // gather, so both must come first.
            const double F = q * ew.GWGHT(g) * SIDELEN(ew, nnode, s);
            pw.ELFVEC(6 * (pos[0] - 1) + k, e) += n1 * F;
            pw.ELFVEC(6 * (pos[1] - 1) + k, e) += n2 * F;
            if (nnode > 4) pw.ELFVEC(6 * (pos[2] - 1) + k, e) += n5 * F;
        }
    }
}

void ASSEMV(const PlateControl& c, const ColArray<double, 2>& ELFVEC, ColArray<double, 1>& V,
            const ColArray<int, 2>& ELNOD) {
    for (int e = 1; e <= c.NELEM; ++e)
        for (int m = 1; m <= c.NNODE; ++m) {
            // Elements sharing node n add into the same six entries: n = 3, k = 2 is V(14).
            const int n = ELNOD(m, e);
            for (int k = 1; k <= 6; ++k) V(6 * (n - 1) + k) += ELFVEC(6 * (m - 1) + k, e);
        }
}

void VNORM6N(const double* V, double& T, double& R, int N) {
    double t = 0, r = 0;
    // The integer division drops an incomplete last block: N = 14 reads 12 values.
    for (int b = 0; b < N / 6; ++b) {
        const double* v = V + 6 * b;
        t += v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
        r += v[3] * v[3] + v[4] * v[4] + v[5] * v[5];
    }
    T = std::sqrt(t);
    R = std::sqrt(r);
}

void VADD(double* A, const double* B, int N) {
    for (int i = 0; i < N; ++i) A[i] += B[i];
}

void VFILL(double* A, int N, double C) {
    for (int i = 0; i < N; ++i) A[i] = C;
}

}  // namespace tolve
