#include "stiffness/captstf.h"

#include <algorithm>
#include <cmath>

#include "cap/capdata.h"
#include "cap/capfiles.h"
#include "cap/pileloop.h"
#include "cap/piletran.h"
#include "cap/pointdef.h"
#include "core/matrix.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "stiffness/capstfhd.h"
#include "stiffness/pilest.h"

namespace tolve {

namespace {

/// Room for npile piles' slots and trace buffers (grows, never shrinks).
void reserve_slots(StiffnessState& s, int npile) {
    if (npile <= s.npile) return;
    s.slot.assign(36 * static_cast<std::size_t>(npile), 0.0);
    auto b = std::make_unique<PileBuffer[]>(static_cast<std::size_t>(npile));
    for (int k = 0; k < npile; ++k) b[k].unit(kStiffTrace);
    s.buf = std::move(b);
    s.npile = npile;
}

/// Pile p's contribution at the origin into W (36 values; the plane model
/// fills the leading 3 by 3 block, times the piles the group stands for).
void pile_at_origin(const RunContext& rc, Sink& sink, int p, int KAXLD, bool twod, double* W) {
    for (int k = 0; k < 36; ++k) W[k] = 0.0;
    if (twod) {
        double TF[9], R[9], TD[9], RT[9], K[9], A[9], B[9];
        PILEAX(rc, p, TF, R, TD, RT);
        PILEST2(rc, sink, p, KAXLD, K);
        MATVEC3N(A, R, K, 3);
        MATVEC3N(B, A, RT, 3);
        MATVEC3N(A, TF, B, 3);
        MATVEC3N(B, A, TD, 3);
        const double np = rc.wk.GNPIL(p);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) W[6 * j + i] = np * B[3 * j + i];
        return;
    }
    double A[36], B[36], C[36], D[36], K[36], T1[36], T2[36];
    PILETRAN(rc.wk, p, A, B, C, D);
    PILEST3(rc, sink, p, KAXLD, K);
    MATMUL6(T1, C, K);
    MATMUL6(T2, T1, D);
    MATMUL6(T1, A, T2);
    MATMUL6(W, T1, B);
}

/// The heading of a block of the cap stiffness matrix file, naming the
/// load case and the level (point npoint at load level `level`).
void matrix_heading(RunContext& rc, int npoint, double level) {
    static const io::Format H("(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
    static const io::Format N("(5X,'LOAD CASE :',I5,3X,'N:',I5,'  FACTOR :',F10.4)");
    io::Unit& u = rc.units[kCapStiff];
    u.write(H, {});
    u.write(N, {rc.ctl.cc.ICASE, npoint, level});
}

}  // namespace

void level_without_matrix(RunContext& rc, int npoint, double level, const std::string& why) {
    static const io::Format F("(5X,'NO STIFFNESS MATRIX AT THIS LEVEL: ',A)");
    matrix_heading(rc, npoint, level);
    rc.units[kCapStiff].write(F, {why});
}

void PILEAX(const RunContext& rc, int p, double* TF, double* R, double* TD, double* RT) {
    const double x = rc.wk.GHEAD(p), y = rc.wk.GYCW(p);
    const PileRotation r = rc.wk.plane_rotation(p);
    const double c = r.c_batter, s = r.s_batter;
    // rows listed, stored column by column
    auto fill = [](double* M, std::initializer_list<double> rows) {
        int k = 0;
        for (double v : rows) {
            M[(k % 3) * 3 + k / 3] = v;
            ++k;
        }
    };
    fill(TF, {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, -y, x, 1.0});
    fill(R, {c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0});
    fill(RT, {c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0});
    fill(TD, {1.0, 0.0, -y, 0.0, 1.0, x, 0.0, 0.0, 1.0});
}

void CAPTSTF(RunContext& rc, int KAXLD, int nlev, int npoint, double level, double carried,
             const double* load, const double* disp, double* KEQ) {
    static const io::Format NP("(5X,'NPILES=',I5)");
    static const io::Format H16("(/,10X,'* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *')");
    static const io::Format H18("(/,10X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
    static const io::Format DOF("(2X,'  DOF',6(I11,4X))");
    static const io::Format D14("(5X,5X,2X,\\)");
    static const io::Format R14("(5X,I5,2X,\\)");
    const bool twod = rc.inp.c.plane();
    const int n = twod ? 3 : 6;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) KEQ[6 * j + i] = 0.0;
    const int ngrp = rc.inp.groups();
    rc.units[kStiffTrace].write(NP, {rc.inp.NGRP});

    StiffnessState& st = rc.stf;
    reserve_slots(st, ngrp);
    // The team of the solvers' loops over the same piles; piles are dealt
    // out in small chunks, so a thread held up by another program on the
    // machine does not hold up the whole loop. Each pile reads the run
    // through a const context and writes only its own slot and trace
    // buffer, so the results depend neither on the team nor on the order.
    const RunContext& crc = rc;
    const int nt = pile_loop_threads(rc, ngrp);
    over_piles(ngrp, nt, [&crc, &st, KAXLD, twod](int p, int /*thread*/) {
        PileBuffer& b = st.buf[p - 1];
        b.clear();
        Sink sink(b);
        pile_at_origin(crc, sink, p, KAXLD, twod, st.slot.data() + 36 * (p - 1));
    }, 8);
    // the sum, the trace and the piles' other messages in pile order,
    // whatever the thread count
    for (int p = 1; p <= ngrp; ++p) {
        const double* w = st.slot.data() + 36 * (p - 1);
        for (int k = 0; k < 36; ++k) KEQ[k] += w[k];
        st.buf[p - 1].replay(rc.units);
    }

    io::Unit& u24 = rc.units[kCapStiff];
    matrix_heading(rc, npoint, level);
    for (int i = 0; i < n; ++i) {
        WRBLANK(u24, 5);
        for (int j = 0; j < n; ++j) WRREAL(u24, 19, 5, KEQ[6 * j + i]);
        WREOL(u24);
    }

    const CaseRecord& cc = rc.ctl.cc;
    CAPDLOUT(rc, nlev, rc.inp.c.IDIM, npoint, level, cc.TGCOMP, cc.TGDEFL, cc.STLEV, load, disp);
    if (carried < 1.0 - kCapEps) cap_partial_warning(rc, 100.0 * carried);
    if (cc.TGMISS >= 0.0) cap_target_warning(rc, cc.TGMISS, cc.TGTOL);

    rc.units[kResults].write(H16, {});
    rc.units[kSummary].write(H18, {});
    io::Item dofs[6] = {1, 2, 3, 4, 5, 6};
    for (int u : {kResults, kSummary}) rc.units[u].write(DOF, std::span<const io::Item>(dofs, n));
    for (int i = 0; i < n; ++i)
        for (int u : {kResults, kSummary}) {
            io::Unit& r = rc.units[u];
            WRBLANK(r, 2);
            WRINT(r, 5, i + 1);
            for (int j = 0; j < n; ++j) WRREAL(r, 15, 5, CVKIP(rc, KEQ[6 * j + i]));
            WREOL(r);
        }

    io::Unit& u14 = rc.units[kNodeResults];
    u14.write(D14, {});
    WRBLANK(u14, 2);
    for (int j = 0; j < n; ++j) {
        WRREAL(u14, 18, 8, KEQ[6 * j + j]);
        WRBLANK(u14, 4);
    }
    WREOL(u14);
    for (int i = 0; i < n; ++i) {
        u14.write(R14, {i + 1});
        WRBLANK(u14, 2);
        for (int j = 0; j < n; ++j) {
            WRREAL(u14, 18, 8, KEQ[6 * j + i]);
            WRBLANK(u14, 4);
        }
        WREOL(u14);
    }
}

}  // namespace tolve
