// Plate element kernels: Gauss rule, shape functions, Jacobian, elasticity
// and strain-displacement matrices, the element stiffness and internal
// force, and the per-element record of the stress recovery.
#include "platecap/element.h"

#include <cmath>
#include <cstring>

#include "core/numeric.h"
#include "core/run_status.h"

namespace tolve {

// Sets the left point and, for three points, the middle one on -1 to 1, then mirrors: for NGAUS 2
// or 3 the loop runs once and pairs point 1 with point NGAUS. The weights add up to 2, the
// interval's length. Another NGAUS above 3 or below 1 leaves the arrays as they were.
void GAUSSQ(PlateElemWork& w, int NGAUS) {
    if (NGAUS == 1) {
        w.GPOSN(1) = 0.0;
        w.GWGHT(1) = 2.0;
        return;
    }
    if (NGAUS == 2) {
        w.GPOSN(1) = -sp(0.577350269f);
        w.GWGHT(1) = 1.0;
    } else if (NGAUS == 3) {
        w.GPOSN(1) = -sp(0.774596669f);
        w.GPOSN(2) = 0.0;
        w.GWGHT(1) = sp(0.5555556f);
        w.GWGHT(2) = sp(0.8888889f);
    } else {
        return;
    }
    for (int i = 1; i <= NGAUS / 2; ++i) {
        const int j = NGAUS + 1 - i;
        w.GPOSN(j) = -w.GPOSN(i);
        w.GWGHT(j) = w.GWGHT(i);
    }
}

// Row 1 of SHPD holds slopes along s, row 2 along t. Corners are numbered from (-1, -1) by way of
// (1, -1), then the mid-sides from (0, -1) in the same sense, then the centre. ELXY must follow
// this order; the reverse sense makes the Jacobian negative. Another n changes nothing.
void SHAPEF(PlateElemWork& w, double s, double t, int n) {
    if (n == 4) {
        w.SHPV(1) = (1 - s) * (1 - t) / 4;
        w.SHPV(2) = (1 + s) * (1 - t) / 4;
        w.SHPV(3) = (1 + s) * (1 + t) / 4;
        w.SHPV(4) = (1 - s) * (1 + t) / 4;
        w.SHPD(1, 1) = -(1 - t) / 4;
        w.SHPD(1, 2) = (1 - t) / 4;
        w.SHPD(1, 3) = (1 + t) / 4;
        w.SHPD(1, 4) = -(1 + t) / 4;
        w.SHPD(2, 1) = -(1 - s) / 4;
        w.SHPD(2, 2) = -(1 + s) / 4;
        w.SHPD(2, 3) = (1 + s) / 4;
        w.SHPD(2, 4) = (1 - s) / 4;
    } else if (n == 8) {
        static constexpr double XK[4] = {-1, 1, 1, -1};
        static constexpr double YK[4] = {-1, -1, 1, 1};
        for (int k = 1; k <= 4; ++k) {
            const double a = XK[k - 1], b = YK[k - 1];
            const double ss = s * a, tt = t * b;
            // The last factor makes a corner function vanish at the mid-side nodes, so corner
            // values can be negative: at the centre each corner gives -1/4 and each mid-side 1/2,
            // which still add up to 1.
            w.SHPV(k) = (1 + ss) * (1 + tt) * (ss + tt - 1) / 4;
            w.SHPD(1, k) = a * (1 + tt) * (2 * ss + tt) / 4;
            w.SHPD(2, k) = b * (1 + ss) * (ss + 2 * tt) / 4;
        }
        const double s2 = 1 - s * s, t2 = 1 - t * t;
        w.SHPV(5) = s2 * (1 - t) / 2;
        w.SHPV(6) = (1 + s) * t2 / 2;
        w.SHPV(7) = s2 * (1 + t) / 2;
        w.SHPV(8) = (1 - s) * t2 / 2;
        w.SHPD(1, 5) = -s * (1 - t);
        w.SHPD(2, 5) = -s2 / 2;
        w.SHPD(1, 6) = t2 / 2;
        w.SHPD(2, 6) = -t * (1 + s);
        w.SHPD(1, 7) = -s * (1 + t);
        w.SHPD(2, 7) = s2 / 2;
        w.SHPD(1, 8) = -t2 / 2;
        w.SHPD(2, 8) = -t * (1 - s);
    } else if (n == 9) {
        // one-dimensional quadratics a, b, c (nodes at -1, 0, +1) and slopes
        const double as = s * (s - 1) / 2, bs = 1 - s * s, cs = s * (s + 1) / 2;
        const double at = t * (t - 1) / 2, bt = 1 - t * t, ct = t * (t + 1) / 2;
        const double das = s - 0.5, dbs = -2 * s, dcs = s + 0.5;
        const double dat = t - 0.5, dbt = -2 * t, dct = t + 0.5;
        const double fs[9] = {as, cs, cs, as, bs, cs, bs, as, bs};
        const double ft[9] = {at, at, ct, ct, at, bt, ct, bt, bt};
        const double ds[9] = {das, dcs, dcs, das, dbs, dcs, dbs, das, dbs};
        const double dt[9] = {dat, dat, dct, dct, dat, dbt, dct, dbt, dbt};
        for (int k = 1; k <= 9; ++k) {
            w.SHPV(k) = fs[k - 1] * ft[k - 1];
            w.SHPD(1, k) = ds[k - 1] * ft[k - 1];
            w.SHPD(2, k) = fs[k - 1] * dt[k - 1];
        }
    }
}

// Works on the SHPV and SHPD of the last SHAPEF call: places Gauss point p in plan and turns the
// natural slopes into the x and y slopes SHPX. A 4 x 2 rectangle along the axes gives J = diag(2,
// 1) and det = 2; times weights adding up to 4, that is its area 8.
void JACOB2(PlateElemWork& w, int NNODE, int ielem, double& det, int p, int& status,
            io::Unit& listing) {
    for (int i = 1; i <= 2; ++i) {
        double g = 0;
        for (int k = 1; k <= NNODE; ++k) g += w.SHPV(k) * w.ELXY(i, k);
        w.GPXY(i, p) = g;
    }
    double J[2][2];
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            double v = 0;
            for (int k = 1; k <= NNODE; ++k) v += w.SHPD(i, k) * w.ELXY(j, k);
            J[i - 1][j - 1] = v;
        }
    det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
    // The negated test catches a NaN determinant too. SHPX is not updated on this path, so the
    // caller must look at status before using it.
    if (!(det > 0)) {
        static const io::Format F(
            "(/,/,' PROGRAM HALTED IN SUBROUTINE JACOB2',/,11X,' ZERO OR NEGATIVE AREA',/,10X,"
            "' ELEMENT NUMBER ',I5)");
        listing.write(F, {ielem});
        w.bad_element = ielem;
        status = kStatusPlateArea;
        return;
    }
    const double Ji[2][2] = {{J[1][1] / det, -J[0][1] / det}, {-J[1][0] / det, J[0][0] / det}};
    for (int k = 1; k <= NNODE; ++k)
        for (int i = 1; i <= 2; ++i)
            w.SHPX(i, k) = Ji[i - 1][0] * w.SHPD(1, k) + Ji[i - 1][1] * w.SHPD(2, k);
}

// Plane-stress matrix without the thickness: ELSTIF brings T into the membrane stiffness through
// dM, while SRMEM stays free of it and so yields stresses, not forces.
void DMATM(PlateElemWork& w, const PlateMat& m) {
    w.DMEM.fill(0.0);
    const double c = m.E / (1 - m.PR * m.PR);
    w.DMEM(1, 1) = c;
    w.DMEM(2, 2) = c;
    w.DMEM(1, 2) = m.PR * c;
    w.DMEM(2, 1) = m.PR * c;
    w.DMEM(3, 3) = (1 - m.PR) / 2 * c;
}

void DMATB(PlateElemWork& w, const PlateMat& m) {
    w.DBND.fill(0.0);
    const double D = m.E * m.T * m.T * m.T / (12 * (1 - m.PR * m.PR));
    w.DBND(1, 1) = D;
    w.DBND(2, 2) = D;
    w.DBND(1, 2) = m.PR * D;
    w.DBND(2, 1) = m.PR * D;
    w.DBND(3, 3) = (1 - m.PR) / 2 * D;
    // This is 5/6 of G T, with G = E / (2 (1 + PR)) and 2.4 = 2 x 1.2. For E = 1200, PR = 0 and T
    // = 1, D is 100 and S is 500.
    const double S = m.E * m.T / (sp(2.4f) * (1 + m.PR));
    w.DBND(4, 4) = S;
    w.DBND(5, 5) = S;
}

void BMATM(PlateElemWork& w, int NNODE) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2 * NNODE; ++c) w.BMEM(r, c) = 0;
    for (int k = 1; k <= NNODE; ++k) {
        const double nx = w.SHPX(1, k), ny = w.SHPX(2, k);
        const int c = 2 * k - 1;
        w.BMEM(1, c) = nx;
        w.BMEM(2, c + 1) = ny;
        w.BMEM(3, c) = ny;
        w.BMEM(3, c + 1) = nx;
    }
}

// Each node has three columns: deflection and two slopes. Rows 1 to 3 are curvatures, the negative
// derivatives of the slopes; rows 4 and 5 are shear strains, surface gradient minus slope, which
// is why the shape value n itself enters.
void BMATB(PlateElemWork& w, int NNODE) {
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3 * NNODE; ++c) w.BBND(r, c) = 0;
    for (int k = 1; k <= NNODE; ++k) {
        const double n = w.SHPV(k), nx = w.SHPX(1, k), ny = w.SHPX(2, k);
        const int c = 3 * k - 2;
        w.BBND(1, c + 1) = -nx;
        w.BBND(2, c + 2) = -ny;
        w.BBND(3, c + 1) = -ny;
        w.BBND(3, c + 2) = -nx;
        w.BBND(4, c) = nx;
        w.BBND(4, c + 1) = -n;
        w.BBND(5, c) = ny;
        w.BBND(5, c + 2) = -n;
    }
}

void DBMATM(PlateElemWork& w, int NNODE) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2 * NNODE; ++c) {
            double v = 0;
            for (int q = 1; q <= 3; ++q) v += w.DMEM(r, q) * w.BMEM(q, c);
            w.DBMEM(r, c) = v;
        }
}

void DBMATB(PlateElemWork& w, int NNODE) {
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3 * NNODE; ++c) {
            double v = 0;
            for (int q = 1; q <= 5; ++q) v += w.DBND(r, q) * w.BBND(q, c);
            w.DBBND(r, c) = v;
        }
}

// Integrates the membrane and bending blocks separately, as they do not couple, then spreads them
// over six freedoms per node. Needs ELXY, GAUSSQ's rule for the same NGAUS, and status 0 on entry,
// since any non-zero status after JACOB2 ends the work. On that return K is zero and f unchanged.
void ELSTIF(PlateElemWork& w, int NNODE, int NGAUS, int ielem, const PlateMat& m,
            const double* ue, ElemMat& K, double* f, int& status, io::Unit& listing) {
    const int nevab = 6 * NNODE, nm = 2 * NNODE, nb = 3 * NNODE;
    // centre of the element
    SHAPEF(w, 0.0, 0.0, NNODE);
    double xc = 0, yc = 0;
    for (int k = 1; k <= NNODE; ++k) {
        xc += w.SHPV(k) * w.ELXY(1, k);
        yc += w.SHPV(k) * w.ELXY(2, k);
    }
    for (int a = 1; a <= nevab; ++a)
        for (int b = 1; b <= nevab; ++b) K(a, b) = 0;
    ColFixed<double, 18, 18> KM;  // membrane
    ColFixed<double, 27, 27> KB;  // bending and shear
    const double t = m.T;
    DMATB(w, m);
    DMATM(w, m);
    double ip = 0;
    int p = 0;
    for (int i = 1; i <= NGAUS; ++i) {
        for (int j = 1; j <= NGAUS; ++j) {
            ++p;
            SHAPEF(w, w.GPOSN(i), w.GPOSN(j), NNODE);
            double det = 0;
            JACOB2(w, NNODE, ielem, det, p, status, listing);
            if (status != 0) return;
            const double dA = det * w.GWGHT(i) * w.GWGHT(j);
            BMATB(w, NNODE);
            DBMATB(w, NNODE);
            for (int a = 1; a <= nb; ++a)
                for (int r = 1; r <= 5; ++r) {
                    const double ba = w.BBND(r, a) * dA;
                    if (ba == 0) continue;
                    // Only the upper triangle is summed; the loops after the integration mirror
                    // it.
                    for (int b = a; b <= nb; ++b) KB(a, b) += ba * w.DBBND(r, b);
                }
            // All 27 columns are copied, so the record has one length for every element type;
            // GPSTRS reads just the first 3 NNODE. Point p counts with j fastest: for NGAUS = 2, p
            // = 2 lies at negative s and positive t.
            for (int r = 1; r <= 5; ++r)
                for (int c = 1; c <= 27; ++c) w.SRBND(r, c, p) = w.DBBND(r, c);
            const double dM = t != 0 ? t * dA : dA;
            BMATM(w, NNODE);
            DBMATM(w, NNODE);
            for (int a = 1; a <= nm; ++a)
                for (int r = 1; r <= 3; ++r) {
                    const double ba = w.BMEM(r, a) * dM;
                    if (ba == 0) continue;
                    for (int b = a; b <= nm; ++b) KM(a, b) += ba * w.DBMEM(r, b);
                }
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 18; ++c) w.SRMEM(r, c, p) = w.DBMEM(r, c);
            const double dx = w.GPXY(1, p) - xc, dy = w.GPXY(2, p) - yc;
            ip += dA * (dx * dx + dy * dy);
        }
    }
    for (int a = 1; a <= nb; ++a)
        for (int b = 1; b < a; ++b) KB(a, b) = KB(b, a);
    for (int a = 1; a <= nm; ++a)
        for (int b = 1; b < a; ++b) KM(a, b) = KM(b, a);
    const double G = 0.5 * m.E / (1 + m.PR);
    const double kz = G * ip / t;
    for (int a = 1; a <= NNODE; ++a) {
        for (int b = 1; b <= NNODE; ++b) {
            // Freedoms 1 and 2 of a node are membrane, 3 to 5 bending, 6 ROTZ. For node 2, KM rows
            // 3 and 4 go to 7 and 8, and KB rows 4 to 6 go to 9 to 11.
            for (int r = 1; r <= 2; ++r)
                for (int s = 1; s <= 2; ++s)
                    K(6 * (a - 1) + r, 6 * (b - 1) + s) = KM(2 * (a - 1) + r, 2 * (b - 1) + s);
            for (int r = 1; r <= 3; ++r)
                for (int s = 1; s <= 3; ++s)
                    K(6 * (a - 1) + 2 + r, 6 * (b - 1) + 2 + s) =
                        KB(3 * (a - 1) + r, 3 * (b - 1) + s);
        }
        // the weights of the ROTZ diagonal are the shape functions at the
        // last Gauss point
        K(6 * a, 6 * a) = w.SHPV(a) * kz;
    }
    for (int a = 1; a <= nevab; ++a) {
        double v = 0;
        for (int b = 1; b <= nevab; ++b) v += K(a, b) * ue[b - 1];
        f[a - 1] -= v;
    }
}

// SRREAD unpacks the three blocks in this same order, so the two must change together.
// kPlateRecLen has to equal the sum of the block sizes, or rec is overrun or partly unset.
void SRWRITE(const PlateElemWork& w, io::Unit& u) {
    double rec[kPlateRecLen];
    double* q = rec;
    std::memcpy(q, w.SRBND.data(), sizeof(double) * w.SRBND.size());
    q += w.SRBND.size();
    std::memcpy(q, w.SRMEM.data(), sizeof(double) * w.SRMEM.size());
    q += w.SRMEM.size();
    std::memcpy(q, w.GPXY.data(), sizeof(double) * w.GPXY.size());
    u.write_record(rec, sizeof rec);
}

// A read error is passed on as it comes, and a record of another length is refused before anything
// in w is overwritten. Here q counts bytes, hence the sizeof factors that SRWRITE does without.
int SRREAD(PlateElemWork& w, io::Unit& u, std::vector<unsigned char>& buf) {
    if (int st = u.read_record(buf)) return st;
    if (buf.size() != sizeof(double) * kPlateRecLen) return io::kBadRecord;
    const unsigned char* q = buf.data();
    std::memcpy(w.SRBND.data(), q, sizeof(double) * w.SRBND.size());
    q += sizeof(double) * w.SRBND.size();
    std::memcpy(w.SRMEM.data(), q, sizeof(double) * w.SRMEM.size());
    q += sizeof(double) * w.SRMEM.size();
    std::memcpy(w.GPXY.data(), q, sizeof(double) * w.GPXY.size());
    return 0;
}

// Multiplies the stored D B matrices by the displacements: s[0..2] are membrane stresses, s[3..7]
// moments and shear forces. ROTZ does not enter; for node 2 the bending terms read ue[8] to
// ue[10]. NNODE and the numbering of p must be those ELSTIF used.
void GPSTRS(const PlateElemWork& w, int NNODE, int p, const double* ue, double s[8]) {
    for (int r = 1; r <= 3; ++r) {
        double v = 0;
        for (int k = 1; k <= NNODE; ++k)
            for (int d = 1; d <= 2; ++d) v += w.SRMEM(r, 2 * (k - 1) + d, p) * ue[6 * (k - 1) + d - 1];
        s[r - 1] = v;
    }
    for (int r = 1; r <= 5; ++r) {
        double v = 0;
        for (int k = 1; k <= NNODE; ++k)
            for (int d = 1; d <= 3; ++d)
                v += w.SRBND(r, 3 * (k - 1) + d, p) * ue[6 * (k - 1) + 2 + d - 1];
        s[3 + r - 1] = v;
    }
}

// The sign of wgt carries the state: from 0 up it sums the weights 1 / d2, below 0 it is minus the
// number of points lying on the node, and other points are then ignored. wgt and str must start at
// 0. Values 10 and 20 at distances 1 and 2 average to (10 + 5) / 1.25 = 12.
void NODAVGADD(double* str, double& wgt, int nstre, double xn, double yn, double xg, double yg,
               const double* s) {
    const double d2 = (xn - xg) * (xn - xg) + (yn - yg) * (yn - yg);
    const double wt = 1.0 / d2;
    // A distance so small that 1 / d2 overflows counts as coincident, which keeps infinity out of
    // the sums.
    if (d2 > 0 && std::isfinite(wt)) {
        if (wgt < 0) return;  // the node already has coincident points
        for (int r = 0; r < nstre; ++r) str[r] += wt * s[r];
        wgt += wt;
        return;
    }
    if (wgt >= 0) {  // first coincident point: drop the weighted sums
        for (int r = 0; r < nstre; ++r) str[r] = 0;
        wgt = 0;
    }
    for (int r = 0; r < nstre; ++r) str[r] += s[r];
    wgt -= 1;
}

// The absolute value serves both states: coincident values 8 and 10 leave wgt = -2 and give 9. A
// node that received no point has wgt 0 and gets zeros instead of a division by zero.
void NODAVGEND(double* str, double wgt, int nstre) {
    const double d = std::fabs(wgt);
    for (int r = 0; r < nstre; ++r) str[r] = d > 0 ? str[r] / d : 0.0;
}

}  // namespace tolve
