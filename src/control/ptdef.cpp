/*
 * Turns the values a load case prescribes at a point into the six-component vectors the cap
 * solvers take. PTDEFLC clears the real vectors, rejects cases without a point, then fills them
 * through PTDEF3D or its own plane branch and scales last. Both branches read the input through
 * point_values, which does no range check on lc, so they test it first.
 */
#include "control/ptdef.h"

namespace tolve {

namespace {

/// The slot values of case lc with the flags applied: D displacement, L load.
struct PointValues {
    double D[7] = {}, L[7] = {};  // stored slots 1..6
    int flag[7] = {};  // 1 a load is given, 0 a displacement
    double px = 0, py = 0, pz = 0;
};

PointValues point_values(const RunContext& rc, int lc) {
    const InputData& d = rc.inp;
    PointValues v;
    // Slot 3 reads values 5 and 6 of PTVAL1; slot 4 gives i = 7 and reads values 1 and 2 of
    // PTVAL2.
    for (int s = 1; s <= 6; ++s) {
        // values 2s - 1 and 2s of the twelve: the first six in PTVAL1, the rest in PTVAL2
        const int i = 2 * s - 1;
        v.D[s] = i <= 6 ? d.PTVAL1(lc, i) : d.PTVAL2(lc, i - 6);
        v.L[s] = i + 1 <= 6 ? d.PTVAL1(lc, i + 1) : d.PTVAL2(lc, i + 1 - 6);
        v.flag[s] = d.point_load(lc, s) ? 1 : 0;
        // Zeroing the unused half keeps a prescribed displacement from adding a force to the
        // moment sums.
        if (v.flag[s] == 0)
            v.L[s] = 0.0;
        else
            v.D[s] = 0.0;
    }
    v.px = d.PTCOORD(lc, 1);
    v.py = d.PTCOORD(lc, 2);
    v.pz = d.PTCOORD(lc, 3);
    return v;
}

}  // namespace

void PTDEF3D(const RunContext& rc, int lc, double* ORG, double* PLD, double* PDS, double* PXY,
             int* FLG) {
    if (lc < 1 || lc > MXLC) return;
    const PointValues v = point_values(rc, lc);
    // Slots run X, Y, moment Z, Z, moment Y, moment X, hence the reordering here and below.
    const double Fx = v.L[1], Fy = v.L[2], Fz = v.L[4];
    const double Mx = v.L[6], My = v.L[5], Mz = v.L[3];
    const double px = v.px, py = v.py, pz = v.pz;
    // Moments gain r x F: px = 2 and Fy = 10 add 20 to Mz.
    const double org[6] = {Fx, Fy, Fz, Mx + py * Fz - pz * Fy, My + pz * Fx - px * Fz,
                           Mz + px * Fy - py * Fx};
    const double pld[6] = {Fx, Fy, Fz, Mx, My, Mz};
    const double pds[6] = {v.D[1], v.D[2], v.D[4], v.D[6], v.D[5], v.D[3]};
    const double pxy[6] = {px, py, pz, 0.0, 0.0, 0.0};
    const int flg[6] = {v.flag[1], v.flag[2], v.flag[4], v.flag[6], v.flag[5], v.flag[3]};
    for (int i = 0; i < 6; ++i) {
        ORG[i] = org[i];
        PLD[i] = pld[i];
        PDS[i] = pds[i];
        PXY[i] = pxy[i];
        FLG[i] = flg[i];
    }
}

void PTDEFLC(const RunContext& rc, int lc, double* ORG, double* PLD, double* PDS, double* PXY,
             int* FLG) {
    for (int i = 0; i < 6; ++i) ORG[i] = PLD[i] = PDS[i] = PXY[i] = 0.0;
    if (lc < 1 || lc > MXLC || !rc.inp.has_point(lc)) return;
    if (rc.inp.c.space()) {
        PTDEF3D(rc, lc, ORG, PLD, PDS, PXY, FLG);
    } else {
        const PointValues v = point_values(rc, lc);
        const double Fx = v.L[1], Fy = v.L[2], Mz = v.L[3];
        ORG[0] = Fx;
        ORG[1] = Fy;
        // The moment sits at index 5 because base_layout and form_base fetch it from there.
        ORG[5] = Mz + v.px * Fy - v.py * Fx;
        PLD[0] = Fx;
        PLD[1] = Fy;
        PLD[2] = Mz;
        PDS[0] = v.D[1];
        PDS[1] = v.D[2];
        PDS[5] = v.D[3];
        PXY[0] = v.px;
        PXY[1] = v.py;
        FLG[0] = v.flag[1];
        FLG[1] = v.flag[2];
        FLG[5] = v.flag[3];
    }
    // Coordinates stay unscaled, since the transferred moments already contain them.
    const double f = rc.inp.LCSCALE(lc);
    for (int i = 0; i < 6; ++i) {
        ORG[i] *= f;
        PLD[i] *= f;
        PDS[i] *= f;
    }
}

}  // namespace tolve
