/*
 * Gathers a pile's row vectors into one record, then files records and head values into the
 * group's tables of current, largest and smallest values. LLPCOPY or PRFSAVE must fill the record
 * before LLPSTORE reads it. An envelope word steers the filing: kCurrentOnly leaves the extremes
 * alone, 1 restarts them from the present value, and other values widen them.
 */
#include "pile/records.h"

#include <algorithm>

#include "core/kernels.h"
#include "frame/noderows.h"

namespace tolve {

void LLPCOPY(PileRecord& rec, const std::array<const RowVec*, 27>& q, const RowFlag& f1,
             const RowFlag& f2) {
    for (int r = 1; r <= MXNPOS; ++r) {
        for (int k = 1; k <= 27; ++k) rec(r, k) = (*q[k - 1])(r);
        rec(r, 28) = static_cast<double>(f1(r));
        rec(r, 29) = static_cast<double>(f2(r));
    }
}

void LLPSTORE(PileRows& own, int nenvan, int nenvax, int N, const PileRecord& rec) {
    if (N > MXNPOS) N = MXNPOS;
    int word[NQREC + 1];
    std::fill_n(word, NQREC + 1, nenvan);
    // The axial quantities follow their own word, so their envelopes can restart while the others
    // go on, or the reverse.
    for (int q : kAxialQuantities) word[q] = nenvax;
    for (int r = kHeadRow; r <= N; ++r)
        for (int q = 1; q <= NQREC; ++q) {
            const double v = rec(r, q);
            own.NDCUR(r, q) = v;
            if (word[q] == kCurrentOnly) continue;
            // Both extremes start from v, so whatever the tables held before does not count.
            if (word[q] == 1) own.NDMAX(r, q) = own.NDMIN(r, q) = v;
            SETMAX(own.NDMAX(r, q), v);
            SETMIN(own.NDMIN(r, q), v);
        }
}

namespace {

void top_slot(PileRows& own, int nenvan, int set, int k, double v) {
    double& mx = own.PTMAX(set, k);
    double& mn = own.PTMIN(set, k);
    own.PTCUR(set, k) = v;
    if (nenvan == kCurrentOnly) return;
    if (nenvan == 1) mx = mn = v;
    SETMAX(mx, v);
    SETMIN(mn, v);
}

}  // namespace

void PHSTORE(PileRows& own, int nenvan, double sigma, const double* Dg, const double* Dl,
             const double* Fg, const double* Fl) {
    for (int k = 1; k <= 6; ++k) {
        // Slots count from 1 and the arrays from 0: k = 6 puts Dg[5] in slot 6 and Fg[5] in slot
        // 12, leaving 13 for sigma.
        top_slot(own, nenvan, 1, k, Dg[k - 1]);
        top_slot(own, nenvan, 1, k + 6, Fg[k - 1]);
        top_slot(own, nenvan, 2, k, Dl[k - 1]);
        top_slot(own, nenvan, 2, k + 6, Fl[k - 1]);
    }
    top_slot(own, nenvan, 1, 13, sigma);
    top_slot(own, nenvan, 2, 13, sigma);
}

void ROTVEC3(const WorkArrays& wk, int g, double u, double v, double w, double& X, double& Y,
             double& Z) {
    const Vec3 G = wk.space_rotation(g).to_global({u, v, w});
    X = G.x;
    Y = G.y;
    Z = G.z;
}

void TOPENV2D(PileRows& own, int nenvan, const double (&set1)[6], const double (&set2)[6],
              double sigma) {
    for (int k = 1; k <= 7; ++k) {
        // The test on k keeps the index within the six values; slot 7 takes sigma.
        top_slot(own, nenvan, 1, k, k <= 6 ? set1[k - 1] : sigma);
        top_slot(own, nenvan, 2, k, k <= 6 ? set2[k - 1] : sigma);
    }
}

void PRFSAVE(PileRecord& rec, const PlaneProfiles& p) {
    // The columns not set below, such as 3 and 4, must read 0, not values left from an earlier use
    // of the record.
    rec.fill(0.0);
    for (int r = 1; r <= MXNPOS; ++r) {
        rec(r, 1) = p.u(r);
        rec(r, 2) = p.y(r);
        rec(r, 5) = p.X(r);
        rec(r, 6) = p.Y(r);
        rec(r, 9) = p.M(r);
        rec(r, 12) = p.V(r);
        rec(r, 15) = p.ps(r);
        rec(r, 18) = p.pax(r);
        rec(r, 19) = p.sigma(r);
        rec(r, 20) = p.EI(r);
        rec(r, 22) = p.Q(r);
        rec(r, 24) = p.mratio(r);
        rec(r, 25) = p.sratio(r);
        rec(r, 26) = p.S(r);
        rec(r, 28) = static_cast<double>(p.flags(r));
    }
}

}  // namespace tolve
