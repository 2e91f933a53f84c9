#include "platecap/phterms.h"

#include <cmath>

#include "core/numeric.h"
#include "io/format.h"
#include "platecap/capmesh.h"

namespace tolve {

namespace {

const io::Format& fmt_ddd() {
    static const io::Format F("('DDD  ',7E13.5)");
    return F;
}
const io::Format& fmt_dd2() {
    static const io::Format F("('DD2  ',7E13.5)");
    return F;
}

void trace6(io::Unit& u, const io::Format& F, const double* v) {
    u.write(F, {v[0], v[1], v[2], v[3], v[4], v[5]});
}

}  // namespace

void PHTERMS(PlateElemWork& w, int e, int NNODE, int NCTSTI, const int* PHELM,
             const double* PHPNT, const double* ue, ElemMat& K, double* f, PlatePiles& piles,
             io::Unit& trace, int& irstat) {
    static const io::Format SS2("('SS2  ',I5,7E13.5)");
    static const io::Format SS("('SS   ',I5,7E13.5)");
    const double tiny = sp(1.0e-30f);
    for (int r = 1; r <= NCTSTI; ++r) {
        if (PHELM[r - 1] != e) continue;
        SHAPEF(w, PHPNT[2 * (r - 1)], PHPNT[2 * (r - 1) + 1], NNODE);
        double x[6] = {};
        for (int d = 0; d < 6; ++d)
            for (int k = 1; k <= NNODE; ++k) x[d] += w.SHPV(k) * ue[6 * (k - 1) + d];
        double y[6];
        plate_to_group(x, y);
        trace6(trace, fmt_ddd(), x);
        trace6(trace, fmt_dd2(), y);

        double S[36], T[36], P[36];
        piles.stiffness(r, y, S);
        group_matrix_to_plate(S, T, P);
        for (int i = 0; i < 6; ++i)
            trace.write(SS2, {i + 1, T[i], T[6 + i], T[12 + i], T[18 + i], T[24 + i], T[30 + i]});
        for (int i = 0; i < 6; ++i)
            trace.write(SS, {i + 1, P[i], P[6 + i], P[12 + i], P[18 + i], P[24 + i], P[30 + i]});
        for (int k = 1; k <= NNODE; ++k)
            for (int i = 1; i <= 6; ++i)
                for (int j = 1; j <= 6; ++j) {
                    const double p = P[6 * (j - 1) + (i - 1)];
                    if (std::fabs(p) >= tiny) K(6 * (k - 1) + i, 6 * (k - 1) + j) -= w.SHPV(k) * p;
                }

        double F[6], G[6];
        piles.forces(r, y, F);
        group_to_plate(F, G);
        for (int k = 1; k <= NNODE; ++k)
            for (int i = 0; i < 6; ++i)
                if (std::fabs(G[i]) >= tiny) f[6 * (k - 1) + i] += w.SHPV(k) * G[i];
        if (const int st = piles.status(); st != 0) {
            irstat = st;
            return;
        }
    }
}

void CAPPHD(PlateElemWork& w, int KCOUP, int NCTSTI, int NNODE, int ITER, const double* ASDIS,
            const int* PHELM, const int* ELNOD, const double* PHPNT, PlatePiles& piles,
            io::Unit& trace) {
    if (KCOUP <= 0 || NCTSTI <= 0) return;
    trace.list({"ITER = ", ITER});
    for (int i = 1; i <= NCTSTI; ++i) {
        const int e = PHELM[i - 1];
        if (e <= 0) continue;  // a point in no element has no displacement to hand over
        SHAPEF(w, PHPNT[2 * (i - 1)], PHPNT[2 * (i - 1) + 1], NNODE);
        double x[6] = {};
        for (int d = 0; d < 6; ++d)
            for (int m = 1; m <= NNODE; ++m) {
                const int n = ELNOD[NNODE * (e - 1) + m - 1];
                x[d] += w.SHPV(m) * ASDIS[6 * (n - 1) + d];
            }
        trace.list({i});
        trace6(trace, fmt_ddd(), x);
        double y[6], F[6];
        plate_to_group(x, y);
        trace6(trace, fmt_dd2(), y);
        piles.forces(i, y, F);
    }
}

}  // namespace tolve
