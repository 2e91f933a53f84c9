#include "pile/records.h"

#include <cmath>

#include "core/kernels.h"

namespace tolve {

void LLPCOPY(PileRecord& rec, const std::array<const RowVec*, 27>& q, const RowFlag& f1,
             const RowFlag& f2) {
    for (int r = 1; r <= MXNPOS; ++r) {
        for (int k = 1; k <= 27; ++k) rec(r, k) = (*q[k - 1])(r);
        rec(r, 28) = static_cast<double>(f1(r));
        rec(r, 29) = static_cast<double>(f2(r));
    }
}

void LLPSTORE(PileRows& own, int nenvan, int N, const PileRecord& rec) {
    if (N > MXNPOS) N = MXNPOS;
    for (int r = 4; r <= N; ++r)
        for (int q = 1; q <= NQREC; ++q) {
            const double v = rec(r, q);
            own.NDCUR(r, q) = v;
            if (nenvan == kCurrentOnly) continue;
            if (nenvan == 1) own.NDMAX(r, q) = own.NDMIN(r, q) = v;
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
    const double a = wk.GALPHA(g), b = wk.GBETA(g), t = wk.GTHETA(g);
    const double ct = std::cos(t), st = std::sin(t);
    const double cb = std::cos(b), sb = std::sin(b);
    const double ca = std::cos(a), sa = std::sin(a);
    const double a1 = v * ct - w * st;
    const double a2 = v * st + w * ct;
    X = u * sb - a1 * cb;
    const double b1 = u * cb + a1 * sb;
    Y = b1 * ca - a2 * sa;
    Z = b1 * sa + a2 * ca;
}

void TOPENV2D(PileRows& own, int nenvan, double x, double y, double rot1, double ua, double yl,
              double rot2, double fx, double fy, double m1, double pa, double vl, double m2,
              double sigma) {
    const double s1[7] = {x, y, rot1, fx, fy, m1, sigma};
    const double s2[7] = {ua, yl, rot2, pa, vl, m2, sigma};
    for (int k = 1; k <= 7; ++k) {
        top_slot(own, nenvan, 1, k, s1[k - 1]);
        top_slot(own, nenvan, 2, k, s2[k - 1]);
    }
}

void PRFSAVE(PileRecord& rec, const RowVec& y, const RowVec& M, const RowVec& V,
             const RowVec& ps, const RowVec& sigma, const RowVec& EI, const RowVec& mratio,
             const RowVec& sratio, const RowVec& u, const RowVec& pax, const RowVec& X,
             const RowVec& Y, const RowVec& Q, const RowVec& S, const RowFlag& flags) {
    rec.fill(0.0);
    for (int r = 1; r <= MXNPOS; ++r) {
        rec(r, 1) = u(r);
        rec(r, 2) = y(r);
        rec(r, 5) = X(r);
        rec(r, 6) = Y(r);
        rec(r, 9) = M(r);
        rec(r, 12) = V(r);
        rec(r, 15) = ps(r);
        rec(r, 18) = pax(r);
        rec(r, 19) = sigma(r);
        rec(r, 20) = EI(r);
        rec(r, 22) = Q(r);
        rec(r, 24) = mratio(r);
        rec(r, 25) = sratio(r);
        rec(r, 26) = S(r);
        rec(r, 28) = static_cast<double>(flags(r));
    }
}

}  // namespace tolve
