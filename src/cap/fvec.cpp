// The response of one pile to the cap displacements and the parallel loops
// of the group force vector and the group stiffness.
#include "cap/fvec.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "cap/capdata.h"
#include "cap/capwork.h"
#include "cap/pileloop.h"
#include "core/matrix.h"
#include "cap/piletran.h"
#include "core/numeric.h"
#include "frame/clock.h"
#include "pile/headresp.h"
#include "pile/piledivs.h"
#include "core/kernels.h"

namespace tolve {

namespace {

/// Runs body(crc, g, slot, values, own, sink, thread work) for every pile
/// group in a parallel loop: crc the run, read only; each group writing
/// into its own slot (status starting from STATUS, messages into its
/// buffer, head warnings counted), its slot's 36 values and its own rows of
/// the run's tables.  Returns the loop's wall time.  The caller books the
/// time and merges the slots in pile order.
template <class Body>
double over_pile_groups(RunContext& rc, CapScratch& s, int ngrp, int nt, int STATUS, Body&& body) {
    const double t0 = wall_clock();
    const RunContext& crc = rc;
    WorkArrays& wk = rc.wk;
    SoilState& so = rc.soil;
    PileState& pl = rc.pile;
    const bool reports = s.reports;
    over_piles(ngrp, nt, [&crc, &wk, &so, &pl, &s, STATUS, reports, &body](int g, int thread) {
        PileSlot& p = s.slot[g - 1];
        p.reset();
        p.status = STATUS;
        Sink sink(p.buf, reports);
        PileRows own(wk, so, pl, g);
        ThreadWork& tw = *s.thr[static_cast<std::size_t>(thread)];
        body(crc, g, p, slot_values(s, g), own, sink, tw);
        p.warn = own.warn;
    });
    return wall_clock() - t0;
}

/// Adds the n values of every group whose evaluation succeeded to F, in
/// pile order.
void add_sound_slots(CapScratch& s, int ngrp, double* F, int n) {
    for (int g = 1; g <= ngrp; ++g) {
        if (s.slot[g - 1].status != 0) continue;
        const double* f = slot_values(s, g);
        for (int i = 0; i < n; ++i) F[i] += f[i];
    }
}

/// Books a loop's time: iteration time, or print time in a result pass.
void book_loop_time(RunContext& rc, PilePass pass, double dt) {
    if (pass == PilePass::HeadForces)
        rc.tim.TPAR += dt;
    else
        rc.tim.TPRT += dt;
}

}  // namespace

int pile_loop_threads(RunContext& rc, int npile) {
    const int limit = processor_limit(rc.ctl.cc.NPROCL, rc.tim.NPENV);
    const int team = loop_team(NTHRCOUNT(omp_get_num_procs(), limit, npile, 0), npile);
    // the team that runs is what the reports print
    Timing& t = rc.tim;
    t.NPCASE = std::max(t.NPCASE, team);
    t.NPRUN = std::max(t.NPRUN, team);
    return team;
}

void PILERESP(const RunContext& rc, PileRows& own, ThreadWork& tw, Sink& sink, int& kfail, int IP,
              double* F, const double* V, double cap_move, int& STATUS, PilePass pass,
              HeadWarnings warnings) {
    double tofft[36], toff[36], trott[36], trot[36];
    PILETRAN(rc.wk, IP, tofft, toff, trott, trot);
    for (int i = 0; i < 6; ++i) F[i] = 0.0;
    double UL[6];
    MATVEC6(UL, trot, V);

    double N = 0.0;
    AXRESP(rc, own, sink, kfail, tw.aw, IP, N, UL, tw.w1, tw.w2, STATUS, warnings);
    N = N * rc.wk.GFAXL(IP);

    double T = 0.0;
    TORSRESP(rc, own, sink, IP, T, UL, warnings);
    if (rc.wk.head_z(IP) == HeadConnection::Free || rc.wk.head_y(IP) == HeadConnection::Free) T = 0.0;

    PILEDIV(rc, own, sink, IP, STATUS);
    const SpaceHeadForces H = LLP3D(rc, own, tw.pw, sink, kfail, STATUS, pass,
                                    {.g = IP, .yt = UL[1], .zt = UL[2],
                                     .slope = to_directions({.y = UL[4], .z = UL[5]}),
                                     .N = N, .T = T, .d6 = UL, .T6 = trott,
                                     .cap_move = cap_move, .uax = tw.w1, .nax = tw.w2});
    if (STATUS != 0) return;

    // the forces of the pile on the cap: the head forces turned back into the
    // pile's axes, against the pile, times the piles of the group
    const double m = rc.wk.GNPIL(IP);
    const AboutAxes M = H.moments();
    const double FL[6] = {-m * N, -m * H.Vy, -m * H.Vz, -m * T, -m * M.y, -m * M.z};
    MATVEC6(F, trott, FL);
}

namespace {

/// Combines the slots as merge_slots does, or, for a check (quiet), only
/// their status into STATUS and their failure codes into kfail.
void combine(RunContext& rc, CapScratch& s, int ngrp, int& STATUS, bool quiet, int& kfail) {
    if (!quiet) {
        merge_slots(rc, s, ngrp, STATUS);
        return;
    }
    for (int g = 1; g <= ngrp; ++g) {
        merge_status(STATUS, s.slot[g - 1].status);
        merge_kfail(kfail, s.slot[g - 1].kfail);
    }
}

void fvec3(RunContext& rc, double* F, const double* U, int& STATUS, PilePass pass,
           HeadWarnings warnings, bool quiet, int& kfail) {
    for (int i = 0; i < 6; ++i) F[i] = 0.0;
    double u[6];
    for (int i = 0; i < 6; ++i) u[i] = U[i];
    const double hmov = cap_movement(U);
    const int ngrp = rc.inp.groups();
    const int nt = pile_loop_threads(rc, ngrp);
    CapScratch& s = cap_scratch(rc, ngrp, nt);
    const double dt =
        over_pile_groups(rc, s, ngrp, nt, STATUS,
                         [&u, hmov, pass, warnings](const RunContext& crc, int g, PileSlot& p, double* out, PileRows& own,
                              Sink& sink, ThreadWork& tw) {
                             double tofft[36], toff[36], trott[36], trot[36], v[6], fh[6];
                             PILETRAN(crc.wk, g, tofft, toff, trott, trot);
                             MATVEC6(v, toff, u);
                             PILERESP(crc, own, tw, sink, p.kfail, g, fh, v, hmov, p.status, pass,
                                      warnings);
                             if (p.status == 0) MATVEC6(out, tofft, fh);
                         });
    rc.tim.TPAR += dt;
    combine(rc, s, ngrp, STATUS, quiet, kfail);
    add_sound_slots(s, ngrp, F, 6);
}

}  // namespace

void FVEC(RunContext& rc, double* F, const double* U, int& STATUS, PilePass pass,
          HeadWarnings warnings) {
    int unused = 0;
    fvec3(rc, F, U, STATUS, pass, warnings, false, unused);
}

double over_a_metre(const RunContext& rc, double l) { return l / (rc.inp.c.si_units() ? 1.0 : 39.37); }

void CAPSTEPS(const RunContext& rc, const double* DU, int ITER, int FLAG, double& dt,
              double& dr) {
    const double e7 = sp(1e-7f), e4 = sp(1e-4f), e2 = sp(1e-2f);
    const double d0 = rc.inp.c.si_units() ? e7 * sp(0.0254f) : e7;
    const double r11 = e7 * e4;
    if (FLAG == 1) {
        dt = d0;
        dr = r11;
    } else if (ITER <= 2) {
        dt = d0 * e4;
        dr = r11;
    } else {
        const double nt = std::sqrt(DU[0] * DU[0] + DU[1] * DU[1] + DU[2] * DU[2]);
        const double nr = std::sqrt(DU[3] * DU[3] + DU[4] * DU[4] + DU[5] * DU[5]);
        dt = nt < 100.0 * d0 ? d0 * e4 : d0;
        dr = nr < e7 * e2 ? e7 * e4 * e2 : r11;
    }
    // Where the soil moves along the piles, a pile that moves with it sits
    // where a clay's p-y curve (a cube or quarter power) has an unbounded
    // slope: a closure of its deflections to the pile tolerance leaves its
    // head forces uncertain by what the curves give at that tolerance, a
    // good part of their ultimate resistance, and a difference far within
    // it is that noise over the step (a tangent of 1E+10 of either sign
    // where the single pile's translation and turn share the curves).  The
    // steps then stay no smaller than the pile tolerance, the rotation's
    // that over a metre, as the stability test takes its own: the tangent
    // is a chord over what the piles tell apart, bounded where the
    // relative deflection is zero, and the tangent elsewhere.
    if (const double least = rc.cap.TANSTEP; least > 0.0) {
        dt = std::max(dt, least);
        dr = std::max(dr, over_a_metre(rc, least));
    }
}

void PHSTIFF(const RunContext& rc, PileRows& own, ThreadWork& tw, Sink& sink, int& kfail, int IP,
             double* KH, const double* W, double cap_move, const double* DU, int ITER, int FLAG,
             int& STATUS) {
    double w[6];
    for (int i = 0; i < 6; ++i) w[i] = W[i];
    double dt, dr;
    CAPSTEPS(rc, DU, ITER, FLAG, dt, dr);
    double h[6];
    for (int j = 0; j < 6; ++j) h[j] = j < 3 ? dt : dr;

    double f0[6], fp[6][6], fm[6][6];
    // Forces unused: run for the failures at W (STATUS, KFAIL, messages); a failure zeroes KH.
    constexpr PilePass pass = PilePass::HeadForces;
    constexpr HeadWarnings quiet = HeadWarnings::Off;
    PILERESP(rc, own, tw, sink, kfail, IP, f0, w, cap_move, STATUS, pass, quiet);
    for (int j = 0; j < 6; ++j) {
        w[j] = W[j] + h[j];
        PILERESP(rc, own, tw, sink, kfail, IP, fp[j], w, cap_move, STATUS, pass, quiet);
        w[j] = W[j];
    }
    for (int j = 0; j < 6; ++j) {
        w[j] = W[j] - h[j];
        PILERESP(rc, own, tw, sink, kfail, IP, fm[j], w, cap_move, STATUS, pass, quiet);
        w[j] = W[j];
    }
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) KH[6 * j + i] = 0.5 * (fp[j][i] - fm[j][i]) / h[j];
}

void STIFF(RunContext& rc, double* K, const double* U, const double* DU, int ITER, int FLAG,
           int& STATUS) {
    double u[6], du[6];
    for (int i = 0; i < 6; ++i) {
        u[i] = U[i];
        du[i] = DU[i];
    }
    const double hmov = cap_movement(U);
    const int ngrp = rc.inp.groups();
    const int nt = pile_loop_threads(rc, ngrp);
    CapScratch& s = cap_scratch(rc, ngrp, nt);
    const double dt = over_pile_groups(
        rc, s, ngrp, nt, STATUS,
        [&u, &du, hmov, ITER, FLAG](const RunContext& crc, int g, PileSlot& p, double* out, PileRows& own,
                              Sink& sink, ThreadWork& tw) {
            double tofft[36], toff[36], trott[36], trot[36], v[6], kh[36], tmp[36];
            PILETRAN(crc.wk, g, tofft, toff, trott, trot);
            MATVEC6(v, toff, u);
            PHSTIFF(crc, own, tw, sink, p.kfail, g, kh, v, hmov, du, ITER, FLAG, p.status);
            MATMUL6(tmp, kh, toff);
            MATMUL6(out, tofft, tmp);
        });
    book_loop_time(rc, PilePass::HeadForces, dt);
    merge_slots(rc, s, ngrp, STATUS);
    for (int k = 0; k < 36; ++k) K[k] = 0.0;
    for (int g = 1; g <= ngrp; ++g) {
        const double* m = slot_values(s, g);
        for (int k = 0; k < 36; ++k) K[k] += m[k];
    }
}

namespace {

void fvec2(RunContext& rc, const double* U, double* F, int& STATUS, PilePass pass,
           HeadWarnings warnings, bool quiet, int& kfail) {
    const double u = U[0], v = U[1], th = U[2];
    for (int i = 0; i < 3; ++i) F[i] = 0.0;
    const int ngrp = rc.inp.groups();
    const int nt = pile_loop_threads(rc, ngrp);
    CapScratch& s = cap_scratch(rc, ngrp, nt);
    const double dt = over_pile_groups(
        rc, s, ngrp, nt, STATUS,
        [u, v, th, pass, warnings](const RunContext& crc, int g, PileSlot& p, double* out, PileRows& own,
                   Sink& sink, ThreadWork& tw) {
            const WorkArrays& wk = crc.wk;
            const PileRotation r = wk.plane_rotation(g);
            const double c = r.c_batter, sn = r.s_batter;
            const double x = wk.GHEAD(g), y = wk.GYCW(g);
            const double d[3] = {c * (u - y * th) + sn * (v + x * th),
                                 -sn * (u - y * th) + c * (v + x * th), th};
            const double T[9] = {c, sn, x * sn - y * c, -sn, c, x * c + y * sn, 0.0, 0.0, 1.0};
            double P = 0.0;
            AXRESP2D(crc, own, sink, p.kfail, tw.aw, g, P, d, tw.w1, tw.w2, p.status, warnings);
            P = P * wk.GFAXL(g);
            PILEDIV2D(crc, own, sink, g, p.status);
            const PlaneHeadForces H =
                LLP2D(crc, own, tw.pw, sink, p.kfail, p.status, pass,
                      {.g = g, .yt = d[1], .theta = d[2], .Ph = P, .uh = d[0], .T = T,
                       .cap_move = std::fabs(v), .uax = tw.w1, .nax = tw.w2});
            const double n = wk.GNPIL(g);
            const double fP = n * P, fV = n * H.Vh, fM = n * H.Mh;
            double* o = out;
            o[0] = c * fP - sn * fV;
            o[1] = sn * fP + c * fV;
            o[2] = (x * sn - y * c) * fP + (x * c + y * sn) * fV + fM;
        });
    book_loop_time(rc, pass, dt);
    combine(rc, s, ngrp, STATUS, quiet, kfail);
    add_sound_slots(s, ngrp, F, 3);
}

}  // namespace

void FVEC2D(RunContext& rc, const double* U, double* F, int& STATUS, PilePass pass,
            HeadWarnings warnings) {
    int unused = 0;
    fvec2(rc, U, F, STATUS, pass, warnings, false, unused);
}

void group_forces_quiet(RunContext& rc, int ndof, const double* U, double* F, int& STATUS,
                        int& kfail) {
    constexpr PilePass pass = PilePass::HeadForces;
    constexpr HeadWarnings warnings = HeadWarnings::Off;
    if (ndof == 6)
        fvec3(rc, F, U, STATUS, pass, warnings, true, kfail);
    else
        fvec2(rc, U, F, STATUS, pass, warnings, true, kfail);
}

}  // namespace tolve
