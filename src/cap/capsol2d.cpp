// The two-dimensional cap solver and its outcomes.
#include <algorithm>
#include <cmath>

#include "cap/capdata.h"
#include "cap/capfiles.h"
#include "cap/capmember.h"
#include "cap/captables.h"
#include "cap/cycle.h"
#include "cap/capwork.h"
#include "cap/fvec.h"
#include "core/matrix.h"
#include "cap/pointdef.h"
#include "cap/stability.h"
#include "cap/solve3d.h"
#include "core/run_status.h"
#include "input/nodeload.h"
#include "core/numeric.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "core/kernels.h"
#include "report/envewr.h"
#include "report/envewr2d.h"
#include "report/eqstf.h"

namespace tolve {

namespace {

/// The plane model's convergence floors: 1.0E-10 in single precision, with
/// no relaxation for long steps.
constexpr CapFloors kPlaneFloors{sp(1e-10f), 0.0, 0};

struct Solve2 {
    RunContext& rc;
    int kcomb;
    const CapRole& role;
    int& IRSTAT;
    double* FINL;
    double* FIND;
    const double* PTLOAD;
    double* PTDISP;
    const double* PTXY;
    const int* PTFLAG;

    bool pod = false;
    int sm = 0;
    double A[3] = {}, PD0[3] = {};
    double U[3] = {}, Us[3] = {}, dUs[3] = {}, dU[3] = {};
    double P[3] = {}, F[3] = {}, R[3] = {}, K[9] = {}, Kf[9] = {};
    CapSwing swing{};     // the step's corrections, for a swing about its equilibrium
    double TCUR = 0, DTCUR = 0, TPREV = 0;
    int n = 0, k = 0, exitflag = 0;
    int kfail_failed = 0;
    CapResult res{};      // what the analysis found
    double h = 0, e = 0;  // perturbations of the translations and of the rotation
    double heads = -1.0;  // largest pile-head movement by the last increment of the step
    StepBalance kept{};   // the balance of the last converged step
    CycleWatch cycle{};   // the states of the step, for a cycle at the piles' resolution
    CycleBracket bracket{};  // the search along a cycle of two states at the whole load
    // the last step kept in balance, reported where the analysis ends short
    // at a step kept out of balance
    struct Balanced {
        double TPREV = 0, U[3] = {}, F[3] = {}, K[9] = {}, Fc = 0, pos = 0;
    } good{};
    // cap contribution of the iteration: the signed passive force and its position
    double Fc_i = 0, pos_i = 0;
    // the last converged step: the forces of the piles and the cap at the
    // state it keeps (as its balance weighed them), the iteration's
    // tangent, the cap's passive force and its position
    double Fkept[3] = {}, Kconv[9] = {}, Fc = 0, pos = 0;
    double Fweighed[3] = {};  // the forces of the state the balance weighed last
    // iteration trace of the point of definition
    double xs[6] = {}, xt[6] = {};
};

/// Head coordinate of the last pile group (0 without pile groups).
double last_head(const RunContext& rc, bool along_x) {
    const int n = rc.inp.groups();
    if (n < 1) return 0.0;
    return along_x ? rc.wk.GXCOR(n) : rc.wk.GHEAD(n);
}

/// Embedded cap at the horizontal displacement v with the two means:
/// contribution C = (0, -Fc, Mc); returns Fc and its position.
void embedded(const RunContext& rc, double zg, double pc, double v, double* C, double& Fc,
              double& pos) {
    const double Href = last_head(rc, false);
    double F0 = 0.0, M0 = 0.0, D = 0.0, Pb = 0.0;
    const double Pm = pc;
    if (rc.inp.cap_passive() && zg < -sp(1e-6f)) {
        const double Aa = std::fabs(zg), T = cap_thickness(rc);
        if (Aa > T) {
            D = T;
            Pb = Pm * (Aa - T) / Aa;
        } else {
            D = Aa;
            Pb = 0.0;
        }
        F0 = (Pm + Pb) / 2.0 * D;
        M0 = D * (Pb * (D / 2.0 - Href) + (Pm - Pb) / 2.0 * (D / 3.0 - Href));
    }
    const double s = v < 0.0 ? -1.0 : 1.0;
    Fc = s * F0;
    const double Mc = s * M0;
    pos = std::fabs(Fc) > 0.0 ? Href - D * (Pb * D + (Pm - Pb) * D / 3.0) / 2.0 / std::fabs(Fc)
                              : Href;
    C[0] = 0.0;
    C[1] = -Fc;
    C[2] = Mc;
}

/// The means over the pile groups of the cap-level soil words that the
/// last group force vector left: the ground's depth and the passive
/// pressure.
void cap_level_means(const RunContext& rc, double& zg, double& pc) {
    const int ngrp = rc.inp.groups();
    zg = pc = 0.0;
    if (ngrp < 1) return;
    for (int g = 1; g <= ngrp; ++g) {
        zg += rc.wk.ZGRND(g);
        pc += rc.wk.PCAP(g);
    }
    zg = zg / ngrp;
    pc = pc / ngrp;
}

/// The force and position that the passive-resistance table prints for
/// the contribution C of the cap's own member.
void member_printed(const RunContext& rc, const double* C, double& fc, double& pos) {
    fc = std::fabs(C[1]);
    pos = std::fabs(C[1]) > 0.0 ? C[2] / C[1] : last_head(rc, true);
}

/// The cap's own contribution C at the displacements U (the embedded cap
/// with the cap-level means that the last group force vector left), with
/// the force and position that the passive-resistance table prints.
void cap_resistance(RunContext& rc, const double* U, double* C, double& fc, double& pos, int& st) {
    if (!rc.inp.cap_springs()) {
        double zg, pc;
        cap_level_means(rc, zg, pc);
        embedded(rc, zg, pc, U[1], C, fc, pos);
    } else {
        cap_member_secant2(rc, C, nullptr, U, st);
        member_printed(rc, C, fc, pos);
    }
}

/// Whether the cap and its piles hold the state the step closed on (as
/// the three-dimensional solver's `holds`).
bool holds(Solve2& s) {
    double U[3];
    for (int i = 0; i < 3; ++i) U[i] = s.Us[i] + s.dUs[i];
    const bool report = cap_scratch(s.rc, s.rc.inp.groups(), 1).reports;
    return cap_holds(s.rc, 3, U, s.pod ? s.PTXY : nullptr, s.PTFLAG, report, s.IRSTAT);
}

/// The balance of a step the displacement tests accept: the forces of the
/// piles at the displacements the step keeps, less the embedded cap's own
/// resistance there, against the load of the step.  A pile that does not
/// close there, or a failure of the evaluation, leaves the step unbalanced
/// (the next iteration evaluates the same displacements and reports it).
/// Nothing of the evaluation stays in the iteration's state.
CapBalance balance(Solve2& s) {
    RunContext& rc = s.rc;
    double F[3], R[3], U[3];
    // the state the step keeps when it is accepted, formed as acceptance
    // forms it (see the three-dimensional solver)
    for (int i = 0; i < 3; ++i) U[i] = s.Us[i] + s.dUs[i];
    int st = 0, kfail = 0;
    group_forces_quiet(rc, 3, U, F, st, kfail);
    if (st == 0 && rc.inp.c.cap_embedded()) {
        double C[3], f, p;
        cap_resistance(rc, U, C, f, p, st);
        for (int i = 0; i < 3; ++i) F[i] -= C[i];
    }
    for (int i = 0; i < 3; ++i) {
        R[i] = s.P[i] - F[i];
        s.Fweighed[i] = F[i];
    }
    // what the piles resolve at the cap (the tangent is their own, less
    // an embedded cap's contribution)
    double piles[3];
    cap_pile_resolution(rc, s.Kf, 3, piles);
    return cap_balance(rc, R, s.P, 3, st == 0 && !is_failure(kfail), s.pod ? s.PTXY : nullptr,
                       s.PTFLAG, nullptr, piles);
}

/// The largest movement of a pile head (along and across the pile) by the
/// cap displacements D = (vertical, horizontal, rotation) at the origin.
double head_movement(const RunContext& rc, const double* D) {
    double m = 0.0;
    for (int g = 1; g <= rc.inp.groups(); ++g) {
        const WorkArrays& wk = rc.wk;
        const PileRotation r = wk.plane_rotation(g);
        const double c = r.c_batter, sn = r.s_batter;
        const double x = wk.GHEAD(g), y = wk.GYCW(g);
        const double a = c * (D[0] - y * D[2]) + sn * (D[1] + x * D[2]);
        const double b = -sn * (D[0] - y * D[2]) + c * (D[1] + x * D[2]);
        m = std::max(m, std::sqrt(a * a + b * b));
    }
    return m;
}

/// The six perturbed states in the order of the numerical tangent.
void perturbed(const Solve2& s, int m, double* Up, int& j, double& step) {
    j = m % 3;
    step = j == 2 ? s.e : s.h;
    for (int i = 0; i < 3; ++i) Up[i] = s.U[i];
    Up[j] = m < 3 ? s.U[j] - step : s.U[j] + step;
}

/// One iteration after the residual's pile evaluation; +1 converged, 0 go
/// on, -1 step failed, 2 the run status ends the solver.
int iterate(Solve2& s) {
    RunContext& rc = s.rc;
    const CaseRecord& cc = rc.ctl.cc;
    CapState& cap = rc.cap;
    auto fail = [&] {
        s.k = cc.MAXITF + 1;
        return -1;
    };
    if (is_failure(cap.KFAIL)) return fail();

    for (int i = 0; i < 3; ++i) s.P[i] = s.TCUR * s.A[i];
    if (s.pod)
        for (int i = 0; i < 3; ++i) s.PTDISP[i] = s.TCUR * s.PD0[i];

    // cap contribution and its difference quotients
    double Cq[9] = {};
    const bool secant = cap_secant_iteration(s.k);
    const bool capon = rc.inp.c.cap_embedded();
    if (capon) {
        double C[3], Cm[3][3] = {}, Cp[3][3] = {};
        double zg = 0.0, pc = 0.0;
        if (!rc.inp.cap_springs()) {
            cap_level_means(rc, zg, pc);
            embedded(rc, zg, pc, s.U[1], C, s.Fc_i, s.pos_i);
            // the secant: C(2) = -Fc and C(3) = Mc, both of the sign of U(2)
            if (secant && std::fabs(s.U[1]) > sp(1e-14f)) {
                Cq[3 * 1 + 1] = C[1] / s.U[1];
                Cq[3 * 1 + 2] = C[2] / s.U[1];
            }
        } else {
            cap_member_secant2(rc, C, secant ? Cq : nullptr, s.U, s.IRSTAT);
            if (s.IRSTAT != 0) return 2;
            member_printed(rc, C, s.Fc_i, s.pos_i);
        }
        for (int i = 0; i < 3; ++i) s.F[i] -= C[i];
        for (int m = 0; m < 6 && !secant; ++m) {
            double Up[3], step, Ft[3], Cx[3];
            int j;
            perturbed(s, m, Up, j, step);
            // The piles are evaluated at the perturbed displacements for
            // what they report there, not for their forces (the tangent's
            // own evaluations follow): a pile that fails there ends the
            // step, and its warnings and failure codes reach the runtime
            // file and the counts as they always have.
            FVEC2D(rc, Up, Ft, s.IRSTAT, PilePass::HeadForces, HeadWarnings::Off);
            if (s.IRSTAT != 0) return 2;
            if (!rc.inp.cap_springs()) {
                double f, p;
                embedded(rc, zg, pc, Up[1], Cx, f, p);
            } else {
                PILERSP1(rc, Cx, Up, s.IRSTAT);
                if (s.IRSTAT != 0) return 2;
            }
            for (int i = 0; i < 3; ++i) (m < 3 ? Cm : Cp)[j][i] = Cx[i];
        }
        if (!secant)
            for (int j = 0; j < 3; ++j) {
                const double step = j == 2 ? s.e : s.h;
                for (int i = 0; i < 3; ++i) Cq[3 * j + i] = (Cp[j][i] - Cm[j][i]) / (2.0 * step);
            }
    }
    for (int i = 0; i < 3; ++i) s.R[i] = s.P[i] - s.F[i];
    io::Unit& dbg = rc.units[kDebug];
    dbg.list({});
    dbg.list({s.k});

    // numerical tangent
    double Fm[3][3], Fp[3][3];
    for (int m = 0; m < 6; ++m) {
        double Up[3], step;
        int j;
        perturbed(s, m, Up, j, step);
        FVEC2D(rc, Up, m < 3 ? Fm[j] : Fp[j], s.IRSTAT, PilePass::HeadForces,
               HeadWarnings::Off);
        if (s.IRSTAT != 0) return 2;
    }
    for (int j = 0; j < 3; ++j) {
        const double step = j == 2 ? s.e : s.h;
        for (int i = 0; i < 3; ++i)
            s.K[3 * j + i] = (Fp[j][i] - Fm[j][i]) / (2.0 * step) - Cq[3 * j + i];
    }
    if (is_failure(cap.KFAIL)) return fail();
    if (!cap_finite(rc, s.F, 3, "THE FORCES OF THE PILES AT THE CAP", s.n, s.k, s.IRSTAT) ||
        !cap_finite(rc, s.K, 9, "THE STIFFNESS OF THE PILE GROUP", s.n, s.k, s.IRSTAT))
        return 2;

    for (int q = 0; q < 9; ++q) s.Kf[q] = s.K[q];
    static const io::Format SS("('SS  ',I1,7D18.10)");
    for (int i = 0; i < 3; ++i) dbg.write(SS, {i + 1, s.K[i], s.K[3 + i], s.K[6 + i]});
    if (s.k == 1) {
        const double k12 = (s.K[3] + s.K[1]) / 2.0, k13 = (s.K[6] + s.K[2]) / 2.0,
                     k23 = (s.K[7] + s.K[5]) / 2.0;
        s.K[3] = s.K[1] = k12;
        s.K[6] = s.K[2] = k13;
        s.K[7] = s.K[5] = k23;
    }

    // solve
    bool singular = false;
    double x[6] = {}, R6[6] = {}, P6[6] = {};
    if (s.pod) {
        if (s.k == 1) PTLIMIT(s.K);
        double M[36];
        PTMAT6(s.K, M, s.PTXY, s.PTFLAG);
        PTRHS6(s.R, R6, P6, s.F, s.PTDISP, s.U, s.PTXY, s.PTFLAG);
        static const io::Format SE("('SE  ',I1,7D18.10)");
        for (int i = 0; i < 6; ++i)
            dbg.write(SE, {i + 1, M[i], M[6 + i], M[12 + i], M[18 + i], M[24 + i], M[30 + i]});
        int flag = 0;
        MATINV(M, 6, 6, flag);
        singular = flag != 0;
        if (!singular) {
            MATVEC6N(x, M, R6, 1);
            for (int i = 0; i < 3; ++i) s.dU[i] = x[i];
        }
    } else {
        const double* K = s.K;
        auto a = [K](int i, int j) { return K[3 * (j - 1) + (i - 1)]; };
        const double c11 = a(2, 2) * a(3, 3) - a(2, 3) * a(3, 2);
        const double c12 = -(a(2, 1) * a(3, 3) - a(2, 3) * a(3, 1));
        const double c13 = a(2, 1) * a(3, 2) - a(2, 2) * a(3, 1);
        const double det = a(1, 1) * c11 + a(1, 2) * c12 + a(1, 3) * c13;
        if (std::fabs(det) <= sp(1e-14f)) {
            singular = true;
        } else {
            const double c21 = -(a(1, 2) * a(3, 3) - a(1, 3) * a(3, 2));
            const double c22 = a(1, 1) * a(3, 3) - a(1, 3) * a(3, 1);
            const double c23 = -(a(1, 1) * a(3, 2) - a(1, 2) * a(3, 1));
            const double c31 = a(1, 2) * a(2, 3) - a(1, 3) * a(2, 2);
            const double c32 = -(a(1, 1) * a(2, 3) - a(1, 3) * a(2, 1));
            const double c33 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
            // inverse = adjugate / det, column by column: inv(i, j) = c(j, i) / det
            const double inv[9] = {c11 / det, c12 / det, c13 / det, c21 / det, c22 / det,
                                   c23 / det, c31 / det, c32 / det, c33 / det};
            MATVEC3(s.dU, inv, s.R);
        }
    }
    if (singular) {
        cap_singular_warning(rc, s.k > 1);
        cap.KFAIL = kFailSingular;
        return fail();
    }
    if (s.sm != 0) cap_swing_shortened(s.swing, s.dU, 3, 1, s.h);
    for (int i = 0; i < 3; ++i) {
        s.U[i] += s.dU[i];
        s.dUs[i] += s.dU[i];
    }
    CapNorms d, r;
    DSPNORM(s.dU, d.inc, r.inc);
    DSPNORM(s.dUs, d.tot, r.tot);
    MAXNORM(s.dU, d.max, r.max);
    if (!cap_iteration_finite(rc, s.k, {std::span<const double>(x, s.pod ? 6 : 0), s.dU, s.U, s.dUs}, d, r))
        return fail();
    if (s.pod) {
        static const CapTrace kTrace(true, "7D18.10");
        double ff[6];
        for (int i = 0; i < 6; ++i) {
            s.xs[i] += x[i];
            s.xt[i] += x[i];
            ff[i] = R6[i] + P6[i];
        }
        kTrace.write(dbg, {x, R6, s.xs, s.xt, ff, P6}, 6);
    } else {
        static const CapTrace kTrace(false, "7D18.10");
        kTrace.write(dbg, {s.dU, s.R, s.dUs, s.U, s.P, s.F}, 3);
    }

    // every plane cap, embedded or not, may wander within the piles'
    // tolerance (a small load, a flexibility point): the test of the pile
    // heads' movement applies to them all
    const double before = s.heads;
    s.heads = head_movement(rc, s.dU);
    const int state = cap_converged(rc, s.k, s.sm, d, r, kPlaneFloors, s.heads, before);
    const CapCycleIterate it{.ndof = 3,
                             .size = DSPNORM,
                             .R = s.R,
                             .P = s.P,
                             .point = s.pod ? s.PTXY : nullptr,
                             .flags = s.PTFLAG,
                             .U = s.U,
                             .S = s.dUs,
                             .dU = s.dU,
                             .weigh = [](void* p) { return balance(*static_cast<Solve2*>(p)); },
                             .solver = &s,
                             .resolution = cap_resolution(kPlaneFloors, s.k)};
    // while the soil movements are still being brought on, the states of
    // the step are of a part of its load: none closes it at a cycle (a cap
    // held in moving soil once closed at nine tenths of the movement)
    const bool ramping = s.sm != 0 && SMRAMPING(s.k);
    if (!ramping && cap_cycle_step(rc, s.cycle, s.bracket, state == 1, it, s.TCUR, s.n, s.kept))
        return 1;
    if (state != 1) return state;
    return cap_weigh_step(rc, balance(s), s.TCUR, s.n, s.k, s.kept, s.IRSTAT);
}

/// The passive resistance that the cap carries in the state a converged
/// step accepts: its own contribution at the accepted displacements, where
/// the pile tops and the balance of the step are taken too (the iteration
/// formed it at the displacements before its last increment).
void accepted_cap(Solve2& s) {
    RunContext& rc = s.rc;
    s.Fc = s.Fc_i;
    s.pos = s.pos_i;
    if (!rc.inp.c.cap_embedded()) return;
    double C[3], f = 0.0, p = 0.0;
    int st = 0;
    cap_resistance(rc, s.U, C, f, p, st);
    if (st != 0) return;
    s.Fc = f;
    s.pos = p;
}

void point_blocks(Solve2& s, const double* Pp, const double* Up) {
    RunContext& rc = s.rc;
    static const io::Format PT("(//5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')");
    static const io::Format CO("(//10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2)");
    static const io::Format CL("(//5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')");
    static const io::Format LF(
        "(/13X,'VERT. LOAD,',A4,A1,3X,'HORI. LOAD,',A4,A1,3X,'MOMENT,',A3,A1,A2,A1)");
    static const io::Format DS(
        "(//5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')");
    static const io::Format DF(
        "(/16X,'VERTICAL,',A2,A1,5X,'HORIZONTAL,',A2,A1,4X,'ROTATION,',A3,A1)");
    const CapLabels lb = cap_labels(rc);
    char lm[3], dm[3];
    PTMARK(s.PTFLAG, lm, dm);
    auto ch = [](const char* c, int i) { return std::string_view(c + i, 1); };
    const double co[2] = {CVFT(rc, s.PTXY[0]), CVFT(rc, s.PTXY[1])};
    const double pk[3] = {CVKIP(rc, Pp[0]), CVKIP(rc, Pp[1]), CVKIP(rc, Pp[2])};
    for (int unit : {kResults, kSummary}) {
        io::Unit& u = rc.units[unit];
        u.write(PT, {});
        u.write(CO, {lb.ft2, lb.ft2});
        cap_values(u, 5, 19, 5, co, 2);
        u.write(CL, {});
        u.write(LF, {lb.f4, ch(lm, 0), lb.f4, ch(lm, 1), lb.f3, lb.dash, lb.len, ch(lm, 2)});
        cap_values(u, 10, 18, 5, pk, 3);
        u.write(DS, {});
        u.write(DF, {lb.len, ch(dm, 0), lb.len, ch(dm, 1), lb.rad, ch(dm, 2)});
        cap_values(u, 10, 18, 5, Up, 3);
    }
}

/// The load that the state reported carries: at the origin (P) and, with a
/// point of definition, at the point (Pp, and the displacements there Up),
/// where the point loads the given load and a prescribed freedom takes the
/// reaction of the state (PTXFER); without one, the load of the step.
void carried_load(const Solve2& s, double* P, double* Up, double* Pp) {
    if (!s.pod) {
        for (int i = 0; i < 3; ++i) P[i] = s.TPREV * s.A[i];
        return;
    }
    double q[3];
    for (int i = 0; i < 3; ++i) q[i] = s.TPREV * s.PTLOAD[i];
    COPY3(s.Fkept, P);
    PTXFER(s.U, P, s.PTXY, Up, Pp, q, s.PTFLAG);
}

void ordinary(Solve2& s) {
    RunContext& rc = s.rc;
    const CaseRecord& cc = rc.ctl.cc;
    const CapLabels lb = cap_labels(rc);
    static const io::Format T16("(///5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    static const io::Format T14("(5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    static const io::Format EQ("(//5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format LT("(/13X,'VERT. LOAD,',A4,4X,'HORI. LOAD,',A4,4X,'MOMENT,',A3,A1,A2)");
    static const io::Format DO("(//5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    static const io::Format DT("(/16X,'VERTICAL,',A2,6X,'HORIZONTAL,',A2,5X,'ROTATION,',A3)");
    static const io::Format NI("(//10X,'NUMBER OF ITERATIONS = ',I3)");
    static const io::Format EQ30("(/5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format LT30("(8X,3X,'LOAD X,',A3,2X,3X,'LOAD Y,',A3,2X,1X,' MOM Z,',A3,A1,A2)");
    static const io::Format DO30("(/5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    static const io::Format DT30("(8X,4X,'DISP X,',A2,2X,4X,'DISP Y,',A2,2X,3X,' ROT Z,',A3)");
    static const io::Format EQ14("('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format DO14("('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    static const io::Format PH("(//5X,'* PASSIVE RESISTANCE IN PILE CAP *')");
    static const io::Format PT("(/5X,9X,'HORI. LOAD,',A3,6X,'POSITION,',A3,6X,'EQ. DIAM,',A3)");
    static const io::Format PH14("('* PASSIVE RESISTANCE IN PILE CAP *')");
    static const io::Format M16("(///5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");

    cap_group_factors(rc, true);
    double P[3], Up[3] = {}, Pp[3] = {};
    if (s.pod)
        for (int i = 0; i < 3; ++i) s.PTDISP[i] = s.TPREV * s.PD0[i];
    carried_load(s, P, Up, Pp);
    rc.units[kResults].write(T16, {});
    if (s.pod) point_blocks(s, Pp, Up);
    const double Pk[3] = {CVKIP(rc, P[0]), CVKIP(rc, P[1]), CVKIP(rc, P[2])};
    auto origin = [&](io::Unit& u) {
        u.write(EQ, {});
        u.write(LT, {lb.f4, lb.f4, lb.f3, lb.dash, lb.len});
        cap_values(u, 10, 18, 5, Pk, 3);
        u.write(DO, {});
        u.write(DT, {lb.len, lb.len, lb.rad});
        cap_values(u, 10, 18, 5, s.U, 3);
    };
    origin(rc.units[kResults]);
    rc.units[kResults].write(NI, {s.k});
    cap_log_iterations(rc, s.k);

    io::Unit& r30 = rc.units[kCaseScratch];
    r30.write(EQ30, {});
    r30.write(LT30, {lb.f3, lb.f3, lb.f3, lb.dash, lb.len});
    cap_values(r30, 7, 15, 5, Pk, 3);
    r30.write(DO30, {});
    r30.write(DT30, {lb.len, lb.len, lb.rad});
    cap_values(r30, 7, 15, 5, s.U, 3);

    if (s.role.is(CapRoleKind::Stiffness) && s.role.dof >= 1 && s.role.dof <= 3)
        s.res.computed = s.U[s.role.dof - 1];

    rc.units[kSummary].write(T16, {});
    origin(rc.units[kSummary]);

    io::Unit& r14 = rc.units[kNodeResults];
    r14.write(T14, {});
    r14.write(EQ14, {});
    cap_values14(r14, P, 3);
    r14.write(DO14, {});
    cap_values14(r14, s.U, 3);

    CAPENV2D(rc, P, s.U);
    cap_complete_total(rc, s.TPREV, s.res.state == TargetState::Failed);
    if (rc.inp.c.cap_embedded()) {
        const double v[3] = {CVKIP(rc, s.Fc), CVFT(rc, s.pos), CVFT(rc, cap_width(rc))};
        for (int unit : {kResults, kSummary}) {
            io::Unit& u = rc.units[unit];
            u.write(PH, {});
            u.write(PT, {lb.f3, lb.ft3, lb.ft2});
            cap_values(u, 10, 18, 5, v, 3);
        }
        r14.write(PH14, {});
        WRREAL(r14, 18, 8, s.Fc);
        WRBLANK(r14, 5);
        WRREAL(r14, 18, 8, s.pos);
        WREOL(r14);
    }
    if (cc.KPRINT != PrintLevel::Cap) {
        rc.units[kResults].write(M16, {});
        rc.units[kSummary].write(M16, {});
    }
    cap_total_results(rc, s.role, s.U, true, s.IRSTAT);
}

void outcome(Solve2& s) {
    RunContext& rc = s.rc;
    const CapRole& role = s.role;

    if ((s.n == 1 && s.exitflag == -1) || s.kept.unbalanced) {
        cap_first_step_failed(rc, role, s.res, s.kfail_failed, 3);
        return;
    }
    if (role.is(CapRoleKind::Flexibility)) {
        const int m = role.loop;
        const double Am = m >= 1 && m <= 3 ? s.A[m - 1] : 0.0;
        const double Pm = s.TPREV * Am;
        cap_flex_records(rc, role, 3, Pm, s.U, std::fabs(Am) < sp(1e-14f) || Pm == 0.0);
        cap_complete_reached(rc, s.TPREV);
        return;
    }
    double P[3], Up[3], Pp[3];
    carried_load(s, P, Up, Pp);
    if (role.is(CapRoleKind::Pushover)) {
        cap_pushover_point(rc, role, 3, P, s.U, s.TPREV, s.FINL, s.FIND, s.IRSTAT);
        return;
    }
    if (role.is(CapRoleKind::Stiffness)) {
        COPY3(P, s.FINL);
        COPY3(s.U, s.FIND);
        if (forms_stiffness(s.res.state)) {
            cap_target_point(rc, role, s.res, s.U, s.Kconv, 3, s.TPREV, s.IRSTAT, EQSTF2D);
            return;
        }
    }
    ordinary(s);
}

}  // namespace

CapResult CAPSOL2D(RunContext& rc, int kcomb, const CapRole& role, int& IRSTAT, double* FINL,
                   double* FIND, const double* A, const double* PTLOAD, double* PTDISP,
                   const double* PTXY, const int* PTFLAG) {
    PileState& pl = rc.pile;
    CapState& cap = rc.cap;
    const CaseRecord& cc = rc.ctl.cc;
    Solve2 s{rc, kcomb, role, IRSTAT, FINL, FIND, PTLOAD, PTDISP, PTXY, PTFLAG};
    s.res.state = role.state;
    for (int i = 0; i < 3; ++i) {
        s.A[i] = A[i];
        s.PD0[i] = PTDISP[i];
    }
    pl.NWBEAR = 0;
    pl.NWPULL = 0;
    pl.NWTORS = 0;
    if (IRSTAT != 0) return s.res;
    CAPCHK(rc, IRSTAT);
    if (IRSTAT != 0) return s.res;
    cap_log_start(rc);
    cap.SMFACT = 1.0;
    COPYRES(rc);
    PROFCOPY(rc, s.sm);
    CapScratch& scr = cap_scratch(rc, rc.inp.groups(), 1);
    scr.reports = cap_reported(rc, role);
    s.DTCUR = s.TCUR = cc.DTFAC;
    s.pod = kcomb == 0 && cap_has_point(rc, cc.ICASE);
    s.h = rc.inp.c.si_units() ? sp(2.54e-7f) : sp(1e-5f);
    s.e = sp(1e-8f);
    s.pos = s.pos_i = rc.inp.cap_springs() ? last_head(rc, true) : last_head(rc, false);

    while (s.TCUR <= 1.0) {
        ++s.n;
        cap_log_step(rc, s.n, s.TCUR, s.DTCUR, false);
        for (int i = 0; i < 3; ++i) s.dUs[i] = 0.0;
        for (double& v : s.xs) v = 0.0;
        s.k = 0;
        s.heads = -1.0;
        s.cycle.start(3);
        s.swing.start();
        s.bracket.start(3);
        int state = 0;
        while (state == 0) {
            ++s.k;
            cap.KFAIL = kFailNone;
            pl.NWBEAR = 0;
            pl.NWPULL = 0;
            cap_progress(rc, kcomb, role, Progress::Iteration, s.n, s.TCUR, s.k, true);
            if (cap_stop_requested(rc)) {
                IRSTAT = kStatusUserStop;
                return s.res;
            }
            const double fac = SMRAMP(s.TPREV, s.TCUR, s.k);
            cap_scale_joint_moments(rc, fac);
            SCOPYRES(rc, kPairDistLoad, s.TCUR);
            SCOPYRES(rc, kPairSoilMove, fac);
            scr.wscr.clear_memory();
            FVEC2D(rc, s.U, s.F, IRSTAT, PilePass::HeadForces, HeadWarnings::On);
            if (IRSTAT != 0) {
                return s.res;
            }
            state = iterate(s);
            if (state == 2) {
                return s.res;
            }
        }
        if (state == 1 && !holds(s)) {
            if (IRSTAT != 0) return s.res;
            cap.KFAIL = kFailNoClosure;
            state = -1;
        }
        if (state == 1) {
            s.TPREV = s.TCUR;
            for (int i = 0; i < 3; ++i) {
                s.Us[i] += s.dUs[i];
                s.U[i] = s.Us[i];
                s.Fkept[i] = s.Fweighed[i];
            }
            for (int q = 0; q < 9; ++q) s.Kconv[q] = s.Kf[q];
            accepted_cap(s);
            if (!s.kept.unbalanced) {
                cap_step_accepted(rc);
                s.good.TPREV = s.TPREV;
                for (int i = 0; i < 3; ++i) {
                    s.good.U[i] = s.Us[i];
                    s.good.F[i] = s.Fkept[i];
                }
                for (int q = 0; q < 9; ++q) s.good.K[q] = s.Kconv[q];
                s.good.Fc = s.Fc;
                s.good.pos = s.pos;
            }
            s.TCUR += s.DTCUR;
            if (s.TCUR > 1.0) {
                if (s.TPREV < 1.0 - kCapEps)
                    s.TCUR = 1.0;
                else
                    s.exitflag = 1;
            }
        } else {
            s.DTCUR = s.DTCUR / 2.0;
            for (int i = 0; i < 3; ++i) s.U[i] = s.Us[i];
            if (s.DTCUR < cc.DTFMIN) {
                s.kfail_failed = cap.KFAIL;
                cap_minstep_warning(rc, role, cap.KFAIL, cc.MAXITF, s.TCUR);
                if (rc.inp.cap_passive()) {
                    double zg, pc, C[3], f, p;
                    cap_level_means(rc, zg, pc);
                    embedded(rc, zg, pc, 1.0, C, f, p);
                    cap_passive_note(rc, role, s.TCUR * std::fabs(s.A[1]), std::fabs(f));
                }
                s.TCUR = sp(1.1f);
                s.exitflag = -1;
            } else {
                s.TCUR = s.TCUR - s.DTCUR;
                --s.n;
            }
        }
    }

    if (s.kept.unbalanced && s.good.TPREV > 0.0) {
        // the analysis ended short of the load at a step that does not
        // balance: the last step that did is reported
        cap_unbalance_fallback(rc, role, s.kept.step, s.kept.off);
        s.kept.unbalanced = false;
        s.TPREV = s.good.TPREV;
        for (int i = 0; i < 3; ++i) {
            s.U[i] = s.Us[i] = s.good.U[i];
            s.Fkept[i] = s.good.F[i];
        }
        for (int q = 0; q < 9; ++q) s.Kconv[q] = s.good.K[q];
        s.Fc = s.good.Fc;
        s.pos = s.good.pos;
    }
    if (s.kept.unbalanced) {
        // the analysis ended short of the load at a step that does not
        // balance, and none before it did: no step is reported, as when
        // none converged
        cap_unbalance_warning(rc, role, s.kept.step, s.kept.off);
        s.TPREV = 0.0;
        for (double& v : s.U) v = 0.0;
        s.kfail_failed = 0;
    }
    for (int i = 1; i <= 6; ++i) cap.CAPDSP(i) = cap.CAPLOD(i) = 0.0;
    for (int i = 1; i <= 3; ++i) {
        cap.CAPDSP(i) = s.U[i - 1];
        cap.CAPLOD(i) = s.TPREV * s.A[i - 1];
    }
    cap.CAPFRAC = s.TPREV;
    s.res.reached = s.TPREV;
    cap.CAPNIT = s.k;
    cap_pile_warnings(rc, role, true);
    if (cap_level_failed(rc) && role.is(CapRoleKind::Stiffness)) s.res.state = TargetState::Failed;
    outcome(s);
    return s.res;
}

}  // namespace tolve
