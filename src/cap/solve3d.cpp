// The three-dimensional cap solver.
#include "cap/solve3d.h"

#include <algorithm>
#include <cmath>

#include "cap/capdata.h"
#include "cap/capfiles.h"
#include "cap/capmember.h"
#include "cap/captables.h"
#include "cap/cycle.h"
#include "cap/capwork.h"
#include "cap/fvec.h"
#include "cap/grpfact.h"
#include "core/matrix.h"
#include "cap/piletran.h"
#include "cap/pointdef.h"
#include "cap/stability.h"
#include "core/run_status.h"
#include "input/nodeload.h"
#include "core/numeric.h"
#include "frame/primitives.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "platecap/flexcap.h"
#include "report/capout.h"
#include "report/envewrp.h"
#include "report/envewr.h"
#include "report/envewr2d.h"
#include "report/eqstf.h"

namespace tolve {

void cap_scale_joint_moments(RunContext& rc, double t) {
    for (int i = 1; i <= cap_nj2(rc); ++i) {
        rc.inp.J2MY(i) = cap_j2my(rc, i) * t;
        rc.inp.J2MZ(i) = cap_j2mz(rc, i) * t;
    }
}

void cap_rescale_node_loads(RunContext& rc, double t) {
    SCOPYRES(rc, kPairDistLoad, t);
    SCOPYRES(rc, kPairSoilMove, t);
    cap_scale_joint_moments(rc, t);
}

void cap_complete_reached(RunContext& rc, double tprev) {
    if (tprev < 1.0 - kCapEps)
        cap_complete(rc, CompletionCode::Partial, 100.0 * tprev);
    else
        cap_complete(rc, CompletionCode::Completed);
}

void cap_complete_total(RunContext& rc, double tprev, bool level_failed) {
    if (tprev < 1.0 - kCapEps) {
        cap_partial_warning(rc, 100.0 * tprev);
        cap_complete(rc, CompletionCode::Partial, 100.0 * tprev);
        cap_rescale_node_loads(rc, tprev);
    } else if (level_failed) {
        cap_no_level_matrix(rc);
    } else {
        cap_complete(rc, CompletionCode::Completed);
    }
}

void cap_first_step_failed(RunContext& rc, const CapRole& role, CapResult& res, int kfail,
                           int ncomp) {
    if (role.is(CapRoleKind::Flexibility)) cap_flex_fail(rc, role, ncomp);
    const CompletionCode code = failed_first_step(kfail);
    cap_complete(rc, code);
    if (role.is(CapRoleKind::Pushover)) cap_pushover_fail(rc, role, code);
    if (role.is(CapRoleKind::Stiffness)) res.state = TargetState::Failed;
}

void cap_target_point(RunContext& rc, const CapRole& role, CapResult& res, const double* U,
                      const double* Kconv, int ndof, double tprev, int& IRSTAT,
                      void (*eqstf)(RunContext&)) {
    const CaseRecord& cc = rc.ctl.cc;
    const int d = role.dof;
    const double comp = d >= 1 && d <= ndof ? U[d - 1] : 0.0;
    const double tgt = role.target;
    const double err = tgt != 0.0 ? std::fabs((comp - tgt) / tgt) : std::fabs(comp - tgt);
    res.computed = comp;
    static const io::Format F1(
        "(/5X,'STIFFNESS ESTIMATION, ',' MAX. ITER. REACHED, ',' COMPUTED DEF.: ',F11.4,"
        "' TARGET DEF.: ',F11.4,' ERROR(%): ',F11.4)");
    static const io::Format F2(
        "(/5X,'STIFFNESS ESTIMATION, ',' COMPUTED DEF.: ',F11.4,' TARGET DEF.: ',F11.4,"
        "' ERROR(%): ',F11.4)");
    switch (res.state) {
        case TargetState::Last:
            rc.units[kLog].write(F1, {comp, tgt, 100.0 * err});
            if (err > role.tolerance / 100.0) res.missed = 100.0 * err;
            break;
        case TargetState::Check:
            rc.units[kLog].write(F2, {comp, tgt, 100.0 * err});
            if (err > role.tolerance / 100.0) {
                cap_complete(rc, CompletionCode::TargetStep);
                return;
            }
            res.state = TargetState::Plain;
            break;
        case TargetState::Single:
            res.state = TargetState::Plain;
            break;
        case TargetState::Plain:
        case TargetState::Failed: break;
    }
    cap_eqv_matrix(rc, Kconv, ndof);
    if (!cap_results_pass(rc, role, PilePass::EquivalentStiffness, U, ndof == 3, IRSTAT)) return;
    rc.cap.ENVPRT = cc.KPRINT;
    rc.cap.ENVNOD = cc.NPRINT;
    eqstf(rc);
    if (res.missed && tprev >= 1.0 - kCapEps)
        cap_complete(rc, CompletionCode::TargetMissed);
    else
        cap_complete_reached(rc, tprev);
}

void cap_debug_values(io::Unit& u, const io::Format& f, const double* v, int n) {
    io::Item it[12] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < n; ++i) it[i] = v[i];
    u.write(f, std::span<const io::Item>(it, static_cast<std::size_t>(n)));
}

void cap_total_results(RunContext& rc, const CapRole& role, const double* U, bool twod,
                       int& IRSTAT) {
    const CaseRecord& cc = rc.ctl.cc;
    if (!cap_results_pass(rc, role, PilePass::Results, U, twod, IRSTAT)) return;
    rc.cap.ENVPRT = cc.KPRINT;
    rc.cap.ENVNOD = cc.NPRINT;
    if (twod)
        ENVEWR2D(rc, 0, 0);
    else
        ENVEWR(rc, 0, 0);
    rc.ctl.cc.NENVAN += 1;
    if (cc.KAXVAR) rc.ctl.cc.NENVAX += 1;
}

void cap_pushover_point(RunContext& rc, const CapRole& role, int ndof, const double* L,
                        const double* U, double tprev, double* FINL, double* FIND, int& IRSTAT) {
    const bool twod = ndof == 3;
    for (int i = 0; i < ndof; ++i) {
        FINL[i] = L[i];
        FIND[i] = U[i];
    }
    cap_complete_reached(rc, tprev);
    if (tprev < 1.0 - kCapEps) cap_rescale_node_loads(rc, tprev);
    if (!cap_results_pass(rc, role, PilePass::PointResults, U, twod, IRSTAT)) return;
    CAPOUT(rc, twod ? 2 : 3, role.loop, role.factor, FINL, FIND);
    // a point that ended short is marked below the load and displacement it
    // carried, as a level of a stiffness estimation is
    if (tprev < 1.0 - kCapEps) cap_partial_warning(rc, 100.0 * tprev);
    if (twod)
        ENVEWR2DP(rc);
    else
        ENVEWRP(rc);
}

CapTrace::CapTrace(bool point, std::string_view values) {
    static const char* const kPlain[6] = {"DDV  ", "DFV  ", "UDV  ", "DV   ", "FV   ", "RV   "};
    static const char* const kPoint[6] = {"DDUV ", "DFUV ", "UDUV ", "DUV  ", "FFUV ", "RUV  "};
    lines_.reserve(6);
    for (const char* tag : point ? kPoint : kPlain)
        lines_.emplace_back("('" + std::string(tag) + "'," + std::string(values) + ")");
}

void CapTrace::write(io::Unit& u, const double* const (&v)[6], int n) const {
    for (int k = 0; k < 6; ++k) cap_debug_values(u, lines_[static_cast<std::size_t>(k)], v[k], n);
}

namespace {

/// The space model's convergence floors: 1.0E-12, relaxed to 1.0E-8 after
/// 40 iterations (both single precision).
constexpr CapFloors kSpaceFloors{sp(1e-12f), sp(1e-8f), 40};

/// The state of one analysis of the three-dimensional solver.
struct Solve3 {
    RunContext& rc;
    int kcomb;
    const CapRole& role;
    int& IRSTAT;
    double* FINL;
    double* FIND;
    double* PLOAD;
    const double* PTLOAD;
    double* PTDISP;
    const double* PTXYZ;
    const int* PTFLAG;

    bool pod = false;     // point of definition in force
    int flag = 0;         // fixed-step flag of the tangents
    int sm = 0;           // soil movement along the piles
    int torsonly = 0;
    double P0[6] = {}, PD0[6] = {};
    double U0[6] = {}, U[6] = {}, S[6] = {}, DU[6] = {};
    double F[6] = {}, R[6] = {}, K[36] = {};
    CapSwing swing{};     // the step's corrections, for a swing about its equilibrium
    double TCUR = 0, DTCUR = 0, TPREV = 0;
    int nstep = 0, iter = 0, outcome = 0;
    int kfail_failed = 0;  // KFAIL of the iteration that ended the analysis
    CapResult res{};       // what the analysis found
    // the last converged step: the forces of the piles and the cap at the
    // state it keeps (as its balance weighed them), the iteration's
    // tangent, the passive force
    double Fkept[6] = {}, Kconv[36] = {};
    double Fweighed[6] = {};  // the forces of the state the balance weighed last
    double pasY = 0, pasZ = 0, pasPos = 0;
    double pasY_i = 0, pasZ_i = 0, pasPos_i = 0;
    // iteration trace of the point of definition: step and running sums
    double xs[12] = {}, xt[12] = {};
    double htan = 0;      // translation step of the iteration's numerical tangents
    double rtan = 0;      // rotation step of the iteration's numerical tangents
    double heads = -1.0;  // largest pile-head movement by the last increment of the step
    StepBalance kept{};   // the balance of the last converged step
    CycleWatch cycle{};   // the states of the step, for a cycle at the piles' resolution
    CycleBracket bracket{};  // the search along a cycle of two states at the whole load
    // the last step kept in balance, reported where the analysis ends short
    // at a step kept out of balance
    struct Balanced {
        double TPREV = 0, U[6] = {}, F[6] = {}, K[36] = {}, pasY = 0, pasZ = 0, pasPos = 0;
    } good{};
};

double lever_default(const RunContext& rc) {
    const int n = rc.inp.groups();
    return n >= 1 ? rc.wk.GXCOR(n) : 0.0;
}

void debug_tangent(RunContext& rc, int iter, const double* K) {
    static const io::Format SS("('SS  ',I1,7D13.5)");
    io::Unit& u = rc.units[kDebug];
    u.list({});
    u.list({iter});
    for (int i = 0; i < 6; ++i)
        u.write(SS, {i + 1, K[i], K[6 + i], K[12 + i], K[18 + i], K[24 + i], K[30 + i]});
}

/// The piles' own lateral resistance, and an embedded cap's (its passive
/// resistance, or its member on soil springs), follow p-y curves which in
/// clay grow as a fractional power n of the deflection: their slope is
/// unbounded where the cap does not move sideways.  Near such an
/// equilibrium (a load with no horizontal part, a flexibility point that
/// loads the vertical alone) a Newton correction formed with that slope
/// throws the cap across to (1/n - 1) times its distance on the other side,
/// three times for a quarter power, and ever further; the rotations that
/// the resistance's moment couples to it never settle.  Within the
/// difference step of the tangent that slope is a chord and the movement
/// stays bounded; beyond it, a correction that turns the horizontal
/// movement back on itself and lands no more than ten times as far away
/// (n above 1/11) is shortened, in every component but the vertical, to the
/// point of its path nearest to no horizontal movement.  A longer crossing
/// heads for an equilibrium on the other side and is left alone, as is
/// every correction that keeps the direction of the movement.
void resistance_overshoot(Solve3& s) {
    const double* U = s.U;
    double* DU = s.DU;
    const double u2 = U[1] * U[1] + U[2] * U[2];
    const double n1 = U[1] + DU[1], n2 = U[2] + DU[2];
    if (!(std::sqrt(u2) > s.htan && U[1] * n1 + U[2] * n2 < 0.0 && n1 * n1 + n2 * n2 <= 100.0 * u2)) return;
    const double a = -(U[1] * DU[1] + U[2] * DU[2]) / (DU[1] * DU[1] + DU[2] * DU[2]);
    for (int i = 1; i < 6; ++i) DU[i] *= a;
}

/// The twist about the vertical moves every pile head and the cap's faces
/// sideways on the same curves, so under a load with neither a horizontal
/// force nor a torque (a vertical point of a flexibility estimation) the
/// tangent throws it across its equilibrium of no twist the same way, and
/// the twist, no longer bounded by the horizontal movement, grows an
/// iteration at a time.  There a correction that turns the twist back on
/// itself beyond the tangent's rotation step and lands no more than ten
/// times as far away is shortened, in the twist alone, to no twist.
void twist_overshoot(Solve3& s) {
    if (s.P0[1] != 0.0 || s.P0[2] != 0.0 || s.P0[3] != 0.0) return;
    const double t = s.U[3], n = s.U[3] + s.DU[3];
    if (!(std::fabs(t) > s.rtan && t * n < 0.0 && std::fabs(n) <= 10.0 * std::fabs(t))) return;
    s.DU[3] = -t;
}

/// The largest movement of a pile head (its translation, global axes) by
/// the cap displacements D at the origin.
double head_movement(const RunContext& rc, const double* D) {
    double m = 0.0;
    for (int g = 1; g <= rc.inp.groups(); ++g) {
        double tofft[36], toff[36], trott[36], trot[36], v[6];
        PILETRAN(rc.wk, g, tofft, toff, trott, trot);
        MATVEC6(v, toff, D);
        m = std::max(m, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    }
    return m;
}

/// An embedded cap's own contribution Fc to the forces at U: its passive
/// resistance (from the cap-level soil words the last group evaluation
/// left) or its member on soil springs; a failure of the member in st.
void cap_own_force(RunContext& rc, const double* U, double* Fc, int& st) {
    if (!rc.inp.cap_springs())
        cap_passive_force(rc, Fc, nullptr, U);
    else
        cap_member_secant(rc, Fc, nullptr, U, st);
}

/// The balance of a step the displacement tests accept: the forces of the
/// piles at the displacements the step keeps, with the embedded cap's own
/// resistance there, against the load of the step.  A pile that does not
/// close there, or a failure of the evaluation, leaves the step unbalanced
/// (the next iteration evaluates the same displacements and reports it).
/// Nothing of the evaluation stays in the iteration's state.
CapBalance balance(Solve3& s) {
    RunContext& rc = s.rc;
    double F[6], R[6], U[6];
    // the state the step keeps when it is accepted, formed as acceptance
    // forms it (the step's start and its summed increments): it can differ
    // from the iterate in its last bits, and where the cap's own resistance
    // is stiff beyond the reach of those bits (a member of a width no soil
    // has) its force there differs by kips
    for (int i = 0; i < 6; ++i) U[i] = s.U0[i] + s.S[i];
    int st = 0, kfail = 0;
    group_forces_quiet(rc, 6, U, F, st, kfail);
    if (st == 0 && rc.inp.c.cap_embedded()) {
        double Fc[6];
        cap_own_force(rc, U, Fc, st);
        for (int i = 0; i < 6; ++i) F[i] += Fc[i];
    }
    for (int i = 0; i < 6; ++i) {
        R[i] = -(s.PLOAD[i] + F[i]);
        s.Fweighed[i] = F[i];
    }
    // what the iteration resolves: its tangent over the smallest movements
    // it tells apart, its difference steps and at least its floor
    const double hm = std::max(kSpaceFloors.floor, s.htan), hr = std::max(kSpaceFloors.floor, s.rtan);
    const double h[6] = {hm, hm, hm, hr, hr, hr};
    double res[6];
    cap_tangent_resolution(s.K, h, 6, res);
    double piles[6];
    cap_pile_resolution(rc, s.K, 6, piles);
    return cap_balance(rc, R, s.PLOAD, 6, st == 0 && !is_failure(kfail), s.pod ? s.PTXYZ : nullptr,
                       s.PTFLAG, res, piles);
}

/// The horizontal forces and the lever of the cap's own contribution Fc
/// that the passive-resistance table prints.
void passive_printed(const RunContext& rc, const double* Fc, double& y, double& z, double& lever) {
    if (Fc[1] != 0.0)
        lever = Fc[5] / Fc[1];
    else if (Fc[2] != 0.0)
        lever = -Fc[4] / Fc[2];
    else
        lever = lever_default(rc);
    y = std::fabs(Fc[1]);
    z = std::fabs(Fc[2]);
}

/// The passive resistance that the cap carries in the state a converged
/// step accepts: its own contribution at the accepted displacements, where
/// the pile tops and the balance of the step are taken too (the iteration
/// formed it at the displacements before its last increment).
void accepted_cap(Solve3& s) {
    RunContext& rc = s.rc;
    s.pasY = s.pasY_i;
    s.pasZ = s.pasZ_i;
    s.pasPos = s.pasPos_i;
    if (!rc.inp.c.cap_embedded()) return;
    double Fc[6];
    int st = 0;
    cap_own_force(rc, s.U, Fc, st);
    if (st == 0) passive_printed(rc, Fc, s.pasY, s.pasZ, s.pasPos);
}

/// The note of a failed analysis whose horizontal load is below the
/// passive resistance of an embedded cap (with the cap-level soil words the
/// last group force vector left).
void passive_note(Solve3& s) {
    RunContext& rc = s.rc;
    if (!rc.inp.cap_passive()) return;
    const double along[6] = {0.0, 1.0, 0.0, 0.0, 0.0, 0.0};
    double Fc[6];
    cap_passive_force(rc, Fc, nullptr, along);
    cap_passive_note(rc, s.role, s.TCUR * std::hypot(s.P0[1], s.P0[2]), std::fabs(Fc[1]));
}

/// Whether the iteration's tangent of the group is the derivative of the
/// whole group force with the closely-spaced factors re-evaluated at each
/// difference state (STIFNUMG) rather than the piles' own (STIFF): with the
/// reduction for closely spaced piles, from the eleventh iteration of a
/// step, and past the twentieth not for a torque alone.
bool group_tangent(const Solve3& s) {
    return s.rc.inp.c.group_reduction() && s.iter > 10 && (s.iter <= 20 || s.torsonly != 1);
}

/// The iteration's tangent at U (the group's numerical tangent and the
/// contribution of the cap), and the cap's contribution to the force
/// vector.  Returns 0, or 2 when the run status ends the solver.
int tangent(Solve3& s) {
    RunContext& rc = s.rc;
    CAPSTEPS(rc, s.DU, s.iter, s.flag, s.htan, s.rtan);
    const bool group = group_tangent(s);
    if (group) {
        for (double& k : s.K) k = 0.0;
    } else {
        STIFF(rc, s.K, s.U, s.DU, s.iter, s.flag, s.IRSTAT);
        if (s.IRSTAT != 0) return 2;
    }
    if (rc.inp.c.cap_embedded()) {
        double Fc[6], Kc[36];
        const bool secant = cap_secant_iteration(s.iter);
        if (!rc.inp.cap_springs())
            cap_passive_secant(rc, Fc, secant ? Kc : nullptr, s.U, s.IRSTAT);
        else
            cap_member_secant(rc, Fc, secant ? Kc : nullptr, s.U, s.IRSTAT);
        if (s.IRSTAT != 0) return 2;
        passive_printed(rc, Fc, s.pasY_i, s.pasZ_i, s.pasPos_i);
        if (!secant) {
            if (!rc.inp.cap_springs())
                STIFNUMP(rc, Kc, s.U, s.DU, s.iter, s.flag, s.IRSTAT);
            else
                STIFNUMS(rc, Kc, s.U, s.DU, s.iter, s.flag, s.IRSTAT);
        }
        if (s.IRSTAT != 0) return 2;
        for (int i = 0; i < 6; ++i) s.F[i] += Fc[i];
        for (int k = 0; k < 36; ++k) s.K[k] += Kc[k];
    }
    // The group tangent holds the piles' own stiffness as well as the
    // change of the factors with the direction of movement: it takes the
    // place of the piles' tangent, so that the correction is a Newton
    // correction of the whole group force.
    if (group) {
        double Kg[36];
        STIFNUMG(rc, Kg, s.U, s.DU, s.PLOAD, s.iter, s.flag, s.torsonly, s.IRSTAT);
        if (s.IRSTAT != 0) return 2;
        for (int k = 0; k < 36; ++k) s.K[k] += Kg[k];
    }
    return 0;
}

/// One Newton iteration after the residual: tangent, solve, update and
/// the convergence tests.  Returns +1 converged, 0 go on, -1 the step has
/// failed; 2 when the run status ends the solver.
int newton(Solve3& s) {
    RunContext& rc = s.rc;
    CapState& cap = rc.cap;

    for (int i = 0; i < 6; ++i) s.PLOAD[i] = s.TCUR * s.P0[i];
    if (s.pod)
        for (int i = 0; i < 6; ++i) s.PTDISP[i] = s.TCUR * s.PD0[i];

    if (const int t = tangent(s); t != 0) return t;
    for (int i = 0; i < 6; ++i) s.R[i] = -(s.PLOAD[i] + s.F[i]);
    if (is_failure(cap.KFAIL)) return -1;
    if (!cap_finite(rc, s.F, 6, "THE FORCES OF THE PILES AT THE CAP", s.nstep, s.iter, s.IRSTAT) ||
        !cap_finite(rc, s.K, 36, "THE STIFFNESS OF THE PILE GROUP", s.nstep, s.iter, s.IRSTAT))
        return 2;

    // solve
    debug_tangent(rc, s.iter, s.K);
    io::Unit& dbg = rc.units[kDebug];
    int sing = 0;
    double x[12] = {}, b[12] = {}, c[12] = {};
    if (s.pod) {
        double A[144];
        PNTMAT(A, s.K, s.PTXYZ, s.PTFLAG);
        PNTRHS(b, c, s.R, s.F, s.PTDISP, s.U, s.PTXYZ, s.PTFLAG);
        static const io::Format SE("('SE ',I2,12D13.5)");
        for (int i = 0; i < 12; ++i) {
            io::Item it[13] = {i + 1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
            for (int j = 0; j < 12; ++j) it[1 + j] = A[12 * j + i];
            dbg.write(SE, std::span<const io::Item>(it, 13));
        }
        MATINV(A, 12, 12, sing);
        if (sing == 0) {
            MATVEC12(x, A, b);
            for (int i = 0; i < 6; ++i) s.DU[i] = x[i];
        }
    } else {
        double Ki[36];
        for (int k = 0; k < 36; ++k) Ki[k] = s.K[k];
        MATINV(Ki, 6, 6, sing);
        if (sing == 0) MATVEC6(s.DU, Ki, s.R);
    }
    if (sing != 0) {
        cap_singular_warning(rc, s.iter > 1);
        cap.KFAIL = kFailSingular;
        return -1;
    }
    // every group, embedded cap or not: the piles' p-y curves alone throw
    // a plain group across (a vertical load on six piles in stiff clay ran
    // away sideways and in rotation from the noise of its first solve)
    if (!cap_secant_iteration(s.iter)) resistance_overshoot(s);
    twist_overshoot(s);
    if (s.sm != 0) cap_swing_shortened(s.swing, s.DU, 6, 2, s.htan);
    for (int i = 0; i < 6; ++i) {
        s.U[i] += s.DU[i];
        s.S[i] += s.DU[i];
    }
    CapNorms d, r;
    VNORM6(s.DU, d.inc, r.inc);
    VNORM6(s.S, d.tot, r.tot);
    VMAXABS6(s.DU, d.max, r.max);
    if (!cap_iteration_finite(rc, s.iter, {std::span<const double>(x, s.pod ? 12 : 0), s.DU, s.U, s.S}, d, r))
        return -1;
    if (s.pod) {
        static const CapTrace kTrace(true, "12D13.5");
        double ff[12];
        for (int i = 0; i < 12; ++i) {
            s.xs[i] += x[i];
            s.xt[i] = i < 6 ? s.U[i] : s.xt[i] + x[i];
            ff[i] = -(b[i] + c[i]);
        }
        kTrace.write(dbg, {x, b, s.xs, s.xt, ff, c}, 12);
    } else {
        static const CapTrace kTrace(false, "7D13.5");
        kTrace.write(dbg, {s.DU, s.R, s.S, s.U, s.PLOAD, s.F}, 6);
    }

    const bool embedded = rc.inp.c.cap_embedded();
    const double before = s.heads;
    s.heads = embedded ? head_movement(rc, s.DU) : -1.0;
    const int state = cap_converged(rc, s.iter, s.sm, d, r, kSpaceFloors, s.heads, before);
    const CapCycleIterate it{.ndof = 6,
                             .size = VNORM6,
                             .R = s.R,
                             .P = s.PLOAD,
                             .point = s.pod ? s.PTXYZ : nullptr,
                             .flags = s.PTFLAG,
                             .U = s.U,
                             .S = s.S,
                             .dU = s.DU,
                             .weigh = [](void* p) { return balance(*static_cast<Solve3*>(p)); },
                             .solver = &s,
                             .resolution = cap_resolution(kSpaceFloors, s.iter)};
    // while the soil movements are still being brought on, the states of
    // the step are of a part of its load: none closes it at a cycle (a cap
    // held in moving soil once closed at nine tenths of the movement)
    const bool ramping = s.sm != 0 && SMRAMPING(s.iter);
    if (!ramping && cap_cycle_step(rc, s.cycle, s.bracket, state == 1, it, s.TCUR, s.nstep, s.kept))
        return 1;
    if (state != 1) return state;
    return cap_weigh_step(rc, balance(s), s.TCUR, s.nstep, s.iter, s.kept, s.IRSTAT);
}

/// Whether the cap and its piles hold the state the step closed on
/// (`cap_holds`).  An unstable state is the one whose cap moves against
/// its load; its step fails as at a pile that did not close.
bool holds(Solve3& s) {
    double U[6];
    for (int i = 0; i < 6; ++i) U[i] = s.U0[i] + s.S[i];
    const bool report = cap_scratch(s.rc, s.rc.inp.groups(), 1).reports;
    return cap_holds(s.rc, 6, U, s.pod ? s.PTXYZ : nullptr, s.PTFLAG, report, s.IRSTAT);
}

/// Cap tables of an analysis under the total load (TABLE L and its point
/// blocks); L the loads and U the displacements at the origin.
void table_l(Solve3& s, const double* L, const double* U, bool point, const double* DP,
             const double* FP) {
    RunContext& rc = s.rc;
    const CapLabels lb = cap_labels(rc);
    io::Unit& r16 = rc.units[kResults];
    io::Unit& r18 = rc.units[kSummary];
    io::Unit& r30 = rc.units[kCaseScratch];
    io::Unit& r14 = rc.units[kNodeResults];
    static const io::Format T30("(/5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    static const io::Format T16("(///5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    static const io::Format T14("(5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    static const io::Format PT("(//5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')");
    static const io::Format CO(
        "(//10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2,5X,'   COORD. Z ,',A2)");
    static const io::Format CL("(//5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')");
    static const io::Format LF(
        "(//11X,'VERT. LOAD,',A4,A1,3X,'HOR. LOAD Y,',A4,A1,2X,'HOR. LOAD Z,',A4,A1)");
    static const io::Format MF(
        "(/10X,'MOMENT X ,',A3,A1,A2,A1,3X,'MOMENT Y,',A3,A1,A2,A1,3X,'MOMENT Z,',A3,A1,A2,A1)");
    static const io::Format DS(
        "(//5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')");
    static const io::Format DF(
        "(//10X,'  VERTICAL ,',A2,A1,5X,'HORIZONTAL Y,',A2,A1,4X,'HORIZONTAL Z,',A2,A1)");
    static const io::Format RF(
        "(/10X,'ANGLE ROT. X,',A3,A1,3X,'ANGLE ROT. Y,',A3,A1,3X,'ANGLE ROT. Z,',A3,A1)");
    static const io::Format LN("(//11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)");
    static const io::Format MN(
        "(/10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)");
    static const io::Format DN(
        "(//10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)");
    static const io::Format RN("(/10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)");
    static const io::Format EQ("(//5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format DO("(//5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    static const io::Format NI("(//10X,'NUMBER OF GLOBAL ITERATIONS = ',I4)");
    static const io::Format EQ30("(/5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format LT30(
        "(8X,3X,'LOAD X,',A3,2X,3X,'LOAD Y,',A3,2X,3X,'LOAD Z,',A3,2X,1X,' MOM X,',A3,A1,A2,1X,"
        "1X,' MOM Y,',A3,A1,A2,1X,1X,' MOM Z,',A3,A1,A2)");
    static const io::Format DO30(
        "(/5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    static const io::Format DT30(
        "(8X,4X,'DISP X,',A2,2X,4X,'DISP Y,',A2,2X,4X,'DISP Z,',A2,2X,3X,' ROT X,',A3,2X,3X,"
        "' ROT Y,',A3,2X,3X,' ROT Z,',A3)");
    static const io::Format EQ14("('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    static const io::Format DO14("('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");

    double Lk[6], Pk[6], co[3];
    for (int i = 0; i < 6; ++i) Lk[i] = CVKIP(rc, L[i]);

    r30.write(T30, {});
    r16.write(T16, {});
    if (point) {
        char S1[6], S2[6];
        DOFFLAG(s.PTFLAG, S1, S2);
        auto ch = [](const char* s, int i) { return std::string_view(s + i, 1); };
        for (int i = 0; i < 3; ++i) co[i] = CVFT(rc, s.PTXYZ[i]);
        for (int i = 0; i < 6; ++i) Pk[i] = CVKIP(rc, FP[i]);
        for (int pass = 0; pass < 2; ++pass) {
            io::Unit& u = pass == 0 ? r16 : r18;
            const bool marks = pass == 0;
            u.write(PT, {});
            u.write(CO, {lb.ft2, lb.ft2, lb.ft2});
            cap_values(u, 5, 19, 5, co, 3);
            u.write(CL, {});
            if (marks)
                u.write(LF, {lb.f4, ch(S1, 0), lb.f4, ch(S1, 1), lb.f4, ch(S1, 2)});
            else
                u.write(LN, {lb.f4, lb.f4, lb.f4});
            cap_values(u, 5, 19, 5, Pk, 3);
            if (marks)
                u.write(MF, {lb.f3, lb.dash, lb.len, ch(S1, 3), lb.f3, lb.dash, lb.len, ch(S1, 4),
                             lb.f3, lb.dash, lb.len, ch(S1, 5)});
            else
                u.write(MN, {lb.f3, lb.dash, lb.len, lb.f3, lb.dash, lb.len, lb.f3, lb.dash, lb.len});
            cap_values(u, 5, 19, 5, Pk + 3, 3);
            u.write(DS, {});
            if (marks)
                u.write(DF, {lb.len, ch(S2, 0), lb.len, ch(S2, 1), lb.len, ch(S2, 2)});
            else
                u.write(DN, {lb.len, lb.len, lb.len});
            cap_values(u, 5, 19, 5, DP, 3);
            if (marks)
                u.write(RF, {lb.rad, ch(S2, 3), lb.rad, ch(S2, 4), lb.rad, ch(S2, 5)});
            else
                u.write(RN, {lb.rad, lb.rad, lb.rad});
            cap_values(u, 5, 19, 5, DP + 3, 3);
        }
    }
    auto origin = [&](io::Unit& u) {
        u.write(EQ, {});
        u.write(LN, {lb.f4, lb.f4, lb.f4});
        cap_values(u, 5, 19, 5, Lk, 3);
        u.write(MN, {lb.f3, lb.dash, lb.len, lb.f3, lb.dash, lb.len, lb.f3, lb.dash, lb.len});
        cap_values(u, 5, 19, 5, Lk + 3, 3);
        u.write(DO, {});
        u.write(DN, {lb.len, lb.len, lb.len});
        cap_values(u, 5, 19, 5, U, 3);
        u.write(RN, {lb.rad, lb.rad, lb.rad});
        cap_values(u, 5, 19, 5, U + 3, 3);
    };
    origin(r16);
    r16.write(NI, {s.iter});
    cap_log_iterations(rc, s.iter);

    r30.write(EQ30, {});
    r30.write(LT30, {lb.f3, lb.f3, lb.f3, lb.f3, lb.dash, lb.len, lb.f3, lb.dash, lb.len, lb.f3,
                     lb.dash, lb.len});
    cap_values(r30, 7, 15, 5, Lk, 6);
    r30.write(DO30, {});
    r30.write(DT30, {lb.len, lb.len, lb.len, lb.rad, lb.rad, lb.rad});
    cap_values(r30, 7, 15, 5, U, 6);

    r18.write(T16, {});
    origin(r18);

    r14.write(T14, {});
    r14.write(EQ14, {});
    cap_values14(r14, L, 6);
    r14.write(DO14, {});
    cap_values14(r14, U, 6);
}

void passive_table(Solve3& s) {
    RunContext& rc = s.rc;
    if (!rc.inp.c.cap_embedded()) return;
    static const io::Format H("(//5X,'* PASSIVE RESISTANCE IN PILE CAP *')");
    static const io::Format T(
        "(/5X,8X,'HOR. LOAD Y,',A3,4X,'HOR. LOAD Z,',A3,6X,'POSITION,',A3,6X,'EQ. DIAM,',A3)");
    static const io::Format H14("('* PASSIVE RESISTANCE IN PILE CAP *')");
    const CapLabels lb = cap_labels(rc);
    const double v[4] = {CVKIP(rc, s.pasY), CVKIP(rc, s.pasZ), CVFT(rc, s.pasPos),
                         CVFT(rc, cap_width(rc))};
    for (int unit : {kResults, kSummary}) {
        io::Unit& u = rc.units[unit];
        u.write(H, {});
        u.write(T, {lb.f3, lb.f3, lb.ft3, lb.ft3});
        cap_values(u, 5, 19, 5, v, 4);
    }
    rc.units[kNodeResults].write(H14, {});
    const double w[3] = {s.pasY, s.pasZ, s.pasPos};
    cap_values14(rc.units[kNodeResults], w, 3);
}

void table_m_headings(RunContext& rc) {
    if (rc.ctl.cc.KPRINT == PrintLevel::Cap) return;
    static const io::Format M16("(///5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    static const io::Format M30("(/5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    rc.units[kResults].write(M16, {});
    rc.units[kSummary].write(M16, {});
    rc.units[kCaseScratch].write(M30, {});
}

/// The load that the state reported carries: at the origin (L) and, with a
/// point of definition, at the point (FP, and the displacements there DP),
/// where the point loads the given load and a prescribed freedom takes the
/// reaction of the state (PNTTRAN); without one, the load of the step.
void carried_load(const Solve3& s, double* L, double* DP, double* FP) {
    if (!s.pod) {
        for (int i = 0; i < 6; ++i) L[i] = s.TPREV * s.P0[i];
        return;
    }
    double given[6];
    for (int i = 0; i < 6; ++i) given[i] = s.TPREV * s.PTLOAD[i];
    VNEG6(s.Fkept, L);
    PNTTRAN(s.U, L, s.PTXYZ, DP, FP, given, s.PTFLAG);
}

/// The analysis under the total load: tables, envelope, completion line,
/// results pass and per-pile writer.
void ordinary(Solve3& s) {
    RunContext& rc = s.rc;
    double L[6], DP[6] = {}, FP[6] = {};
    cap_group_factors(rc, false);
    if (s.pod)
        for (int i = 0; i < 6; ++i) s.PTDISP[i] = s.TPREV * s.PD0[i];
    carried_load(s, L, DP, FP);
    for (int i = 0; i < 6; ++i) s.PLOAD[i] = L[i];
    table_l(s, L, s.U, s.pod, DP, FP);
    CAPENV(rc, L, s.U);
    cap_complete_total(rc, s.TPREV, s.res.state == TargetState::Failed);
    passive_table(s);
    table_m_headings(rc);
    cap_total_results(rc, s.role, s.U, false, s.IRSTAT);
}

/// Outcome of the analysis point after the step loop.
void outcome(Solve3& s) {
    RunContext& rc = s.rc;
    const CapRole& role = s.role;

    if ((s.nstep == 1 && s.outcome == -1) || s.kept.unbalanced) {
        cap_first_step_failed(rc, role, s.res, s.kfail_failed, 6);
        return;
    }

    switch (role.kind) {
        case CapRoleKind::Flexibility: {
            const int k = role.loop;
            const double Pk = k >= 1 && k <= 6 ? s.TPREV * s.P0[k - 1] : 0.0;
            cap_flex_records(rc, role, 6, Pk, s.U, std::fabs(Pk) < sp(1e-14f));
            cap_complete_reached(rc, s.TPREV);
            return;
        }
        case CapRoleKind::Pushover: {
            double DP[6], FP[6];
            carried_load(s, s.PLOAD, DP, FP);
            cap_pushover_point(rc, role, 6, s.PLOAD, s.U, s.TPREV, s.FINL, s.FIND, s.IRSTAT);
            return;
        }
        case CapRoleKind::Stiffness: {
            double DP[6], FP[6];
            carried_load(s, s.PLOAD, DP, FP);
            for (int i = 0; i < 6; ++i) {
                s.FINL[i] = s.PLOAD[i];
                s.FIND[i] = s.U[i];
            }
            if (forms_stiffness(s.res.state)) {
                cap_target_point(rc, role, s.res, s.U, s.Kconv, 6, s.TPREV, s.IRSTAT, EQSTFOUT);
                return;
            }
            break;
        }
        case CapRoleKind::TotalLoad: break;
    }
    ordinary(s);
}

}  // namespace

CapResult SOLVE3D(RunContext& rc, int kcomb, const CapRole& role, int& IRSTAT, double* FINL,
                  double* FIND, double* PLOAD, const double* PTLOAD, double* PTDISP,
                  const double* PTXYZ, const int* PTFLAG) {
    PileState& pl = rc.pile;
    CapState& cap = rc.cap;
    const CaseRecord& cc = rc.ctl.cc;
    CapResult untouched;
    untouched.state = role.state;
    pl.NWBEAR = 0;
    pl.NWPULL = 0;
    pl.NWTORS = 0;
    cap.TANSTEP = 0.0;
    // the plate steps what acts along the piles itself
    if (rc.inp.c.flexible_cap()) return FLEXCAP(rc, role, PLOAD, IRSTAT);
    if (IRSTAT != 0) return untouched;
    CAPCHK(rc, IRSTAT);
    if (IRSTAT != 0) return untouched;

    Solve3 s{rc, kcomb, role, IRSTAT, FINL, FIND, PLOAD, PTLOAD, PTDISP, PTXYZ, PTFLAG};
    s.res = untouched;
    CapScratch& scr = cap_scratch(rc, rc.inp.groups(), 1);
    scr.reports = cap_reported(rc, role);
    for (int i = 0; i < 6; ++i) {
        s.P0[i] = PLOAD[i];
        s.PD0[i] = PTDISP[i];
    }
    s.DTCUR = s.TCUR = cc.DTFAC;
    cap_log_start(rc);
    cap.KFAIL = kFailNone;
    cap.SMFACT = 1.0;
    s.torsonly = TORSONLY(s.P0) ? 1 : 0;
    COPYRES(rc);
    PROFCOPY(rc, s.sm);
    if (s.sm != 0) cap.TANSTEP = cc.TOLPIL;
    s.pod = kcomb == 0 && cap_has_point(rc, cc.ICASE);
    s.flag = cap_nj2(rc) > 0 ? 1 : (s.pod ? 1 : 0);
    s.pasPos = s.pasPos_i = lever_default(rc);

    while (s.TCUR <= 1.0) {
        ++s.nstep;
        cap_log_step(rc, s.nstep, s.TCUR, s.DTCUR, true);
        for (int i = 0; i < 6; ++i) {
            s.U[i] = s.U0[i];
            s.S[i] = 0.0;
        }
        for (double& v : s.xs) v = 0.0;
        s.iter = 0;
        s.heads = -1.0;
        s.cycle.start(6);
        s.swing.start();
        s.bracket.start(6);
        int state = 0;
        while (state == 0) {
            ++s.iter;
            cap.KFAIL = kFailNone;
            pl.NWBEAR = 0;
            pl.NWPULL = 0;
            pl.NWTORS = 0;
            cap_progress(rc, kcomb, role, Progress::Iteration, s.nstep, s.TCUR, s.iter, false);
            if (cap_stop_requested(rc)) {
                IRSTAT = kStatusUserStop;
                return s.res;
            }
            if (rc.inp.c.group_reduction()) GRPFACT(rc, s.U, s.PLOAD, s.iter, s.torsonly);
            SCOPYRES(rc, kPairDistLoad, s.TCUR);
            const double fac = SMRAMP(s.TPREV, s.TCUR, s.iter);
            cap_scale_joint_moments(rc, fac);
            SCOPYRES(rc, kPairSoilMove, fac);

            scr.wscr.clear_memory();
            FVEC(rc, s.F, s.U, IRSTAT, PilePass::HeadForces, HeadWarnings::On);
            if (IRSTAT != 0) {
                return s.res;
            }
            if (is_failure(cap.KFAIL)) {
                state = -1;
                break;
            }
            state = newton(s);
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
            s.outcome = 1;
            for (int i = 0; i < 6; ++i) {
                s.U0[i] += s.S[i];
                s.U[i] = s.U0[i];
                s.Fkept[i] = s.Fweighed[i];
            }
            for (int k = 0; k < 36; ++k) s.Kconv[k] = s.K[k];
            accepted_cap(s);
            s.TPREV = s.TCUR;
            if (!s.kept.unbalanced) {
                cap_step_accepted(rc);
                s.good.TPREV = s.TPREV;
                for (int i = 0; i < 6; ++i) {
                    s.good.U[i] = s.U0[i];
                    s.good.F[i] = s.Fkept[i];
                }
                for (int k = 0; k < 36; ++k) s.good.K[k] = s.Kconv[k];
                s.good.pasY = s.pasY;
                s.good.pasZ = s.pasZ;
                s.good.pasPos = s.pasPos;
            }
            s.TCUR += s.DTCUR;
            if (s.TCUR > 1.0 && s.TPREV < 1.0 - kCapEps) s.TCUR = 1.0;
        } else {
            s.DTCUR = s.DTCUR * 0.5;
            for (int i = 0; i < 6; ++i) s.U[i] = s.U0[i];
            s.outcome = -1;
            if (cc.DTFMIN > s.DTCUR) {
                s.kfail_failed = cap.KFAIL;
                cap_minstep_warning(rc, role, cap.KFAIL, cc.MAXITF, s.TCUR);
                passive_note(s);
                s.TCUR = sp(1.1f);
            } else {
                s.TCUR = s.TCUR - s.DTCUR;
                --s.nstep;
            }
        }
        cap_progress(rc, kcomb, role, Progress::Step, s.nstep, s.TPREV, s.iter, false);
    }

    if (s.kept.unbalanced && s.good.TPREV > 0.0) {
        // the analysis ended short of the load at a step that does not
        // balance: the last step that did is reported
        cap_unbalance_fallback(rc, role, s.kept.step, s.kept.off);
        s.kept.unbalanced = false;
        s.TPREV = s.good.TPREV;
        for (int i = 0; i < 6; ++i) {
            s.U[i] = s.good.U[i];
            s.Fkept[i] = s.good.F[i];
        }
        for (int k = 0; k < 36; ++k) s.Kconv[k] = s.good.K[k];
        s.pasY = s.good.pasY;
        s.pasZ = s.good.pasZ;
        s.pasPos = s.good.pasPos;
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
    cap_progress(rc, kcomb, role, Progress::Final, s.nstep, s.TPREV, s.iter, false);
    for (int i = 1; i <= 6; ++i) {
        cap.CAPDSP(i) = s.U[i - 1];
        cap.CAPLOD(i) = s.TPREV * s.P0[i - 1];
    }
    cap.CAPFRAC = s.TPREV;
    s.res.reached = s.TPREV;
    cap.CAPNIT = s.iter;
    cap_pile_warnings(rc, role, false);
    if (cap_level_failed(rc) && role.is(CapRoleKind::Stiffness)) s.res.state = TargetState::Failed;
    outcome(s);
    return s.res;
}

}  // namespace tolve
