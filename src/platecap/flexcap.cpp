#include "platecap/flexcap.h"

#include "cap/capfiles.h"
#include "cap/captables.h"
#include "cap/capwork.h"
#include "cap/grpfact.h"
#include "cap/solve3d.h"
#include "frame/units_conv.h"
#include "input/nodeload.h"
#include "input/readinp.h"
#include "io/format.h"
#include "platecap/capfem.h"
#include "platecap/capmesh.h"
#include "platecap/loadvec.h"
#include "platecap/phterms.h"
#include "platecap/pilelink.h"
#include "platecap/platefiles.h"

namespace tolve {

namespace {

/// The movement of a rigid cap at the origin that the plate's movement at
/// the pile-head points stands for, as the group factors read it: the
/// horizontal translation U(2), U(3) and the twist U(4) that fit the
/// points' horizontal movements best (least squares; exact for a plate
/// that moves as a rigid body), from the displacement A (+ B when given).
/// With every point at one place in plan, the twist is their mean turn.
void plate_movement(RunContext& rc, PlateState& ps, const double* A, const double* B, double U[6]) {
    const PlateControl& c = ps.c;
    const PlateWork& w = ps.w;
    const WorkArrays& wk = rc.wk;
    for (int i = 0; i < 6; ++i) U[i] = 0.0;
    int n = 0;
    double ym = 0, zm = 0, am = 0, bm = 0, tm = 0;
    for (int r = 1; r <= c.NCTSTI; ++r) {
        double x[6], y[6];
        if (!plate_point_displacement(ps.ew, c.NNODE, r, w.PHELM.data(), w.ELNOD.data(), w.XYNOD.data(),
                                      w.PHPNT.data(), A, B, x))
            continue;
        plate_to_group(x, y);
        ++n;
        ym += wk.GYCOR(r);
        zm += wk.GZCOR(r);
        am += y[1];
        bm += y[2];
        tm += y[3];
    }
    if (n == 0) return;
    ym /= n, zm /= n, am /= n, bm /= n, tm /= n;
    double num = 0, den = 0;
    for (int r = 1; r <= c.NCTSTI; ++r) {
        double x[6], y[6];
        if (!plate_point_displacement(ps.ew, c.NNODE, r, w.PHELM.data(), w.ELNOD.data(), w.XYNOD.data(),
                                      w.PHPNT.data(), A, B, x))
            continue;
        plate_to_group(x, y);
        const double dy = wk.GYCOR(r) - ym, dz = wk.GZCOR(r) - zm;
        num += dy * (y[2] - bm) - dz * (y[1] - am);
        den += dy * dy + dz * dz;
    }
    const double twist = den > 0.0 ? num / den : tm;
    U[1] = am + zm * twist;
    U[2] = bm - ym * twist;
    U[3] = twist;
}

/// The plate model of the analysis (role), coupled to the run's piles: the pile
/// terms and the hand-over through one pile link, the plate's listing, step
/// data and log into the run's echo, results and summary files.  Returns
/// the outcome of the load steps; `handover_failed` tells a pile that did
/// not close in the hand-over.
PlateOutcome plate_analysis(RunContext& rc, const CapRole& role, const double* P, bool& handover_failed,
                            int& IRSTAT, const PlateStepObserver& on_step) {
    PlateState& ps = rc.plate;
    PileLink link(rc, cap_reported(rc, role));
    io::Units& U = rc.units;
    // What acts along the piles (distributed loads, soil movements, the
    // soil-movement profile) grows with the plate's load steps as with the
    // rigid cap's: at the load factor of the step, the movements ramped
    // over the first ten iterations of a step from the factor reached
    // before; and the group factors follow the plate's movement at every
    // iteration.  The hand-over takes them at the factor reached.
    double reached = 0.0;  // the load factor of the last converged step
    const bool factors = rc.inp.c.group_reduction();
    const int torsonly = TORSONLY(P) ? 1 : 0;
    ps.pile_state = [&rc, &reached, factors, torsonly, P](PlateState& s, int&) {
        const double lam = LOADFAC(s.c);
        const int iter = s.c.ITER + 1;
        cap_scale_joint_moments(rc, lam);
        SCOPYRES(rc, kPairDistLoad, lam);
        SCOPYRES(rc, kPairSoilMove, SMRAMP(reached, lam, iter));
        if (factors) {
            double Um[6];
            plate_movement(rc, s, s.w.ASDIS.data(), s.w.TSDIS.data(), Um);
            GRPFACT(rc, Um, P, iter, torsonly);
        }
    };
    const PlateStepObserver steps = [&reached, &on_step](const PlateState& s) {
        reached = LOADFAC(s.c);
        if (on_step) on_step(s);
    };
    io::Unit mute;  // never connected: the trace of a step that writes no tables
    ps.pile_terms = [&link, &U, &mute](PlateState& s, int e, const double* ue, ElemMat& K, double* f,
                                       int& st) {
        PHTERMS(s.ew, e, s.c.NNODE, s.c.NCTSTI, s.w.PHELM.data(), s.w.PHPNT.data(), ue, K, f, link,
                s.trace_tables ? U[kPlateTrace] : mute, st);
    };
    ps.attempt_failed = [&link](PlateState&) {
        const bool failed = link.attempt_failed();
        link.reset_attempt();
        return failed;
    };
    ps.handover = [&rc, &link, &U, &handover_failed, &reached, factors, torsonly, P](PlateState& s, int& st) {
        cap_rescale_node_loads(rc, reached);
        if (factors) {
            double Um[6];
            plate_movement(rc, s, s.w.ASDIS.data(), nullptr, Um);
            GRPFACT(rc, Um, P, s.c.ITER, torsonly);
        }
        link.reset_attempt();
        CAPPHD(s.ew, s.c.KCOUP, s.c.NCTSTI, s.c.NNODE, s.c.ITER, s.w.ASDIS.data(), s.w.PHELM.data(),
               s.w.ELNOD.data(), s.w.XYNOD.data(), s.w.PHPNT.data(), link, U[kPlateTrace]);
        handover_failed = link.attempt_failed();
        if (link.status() != 0 && st == 0) st = link.status();
    };
    U.alias(kPlateOut, 32);
    U.alias(kPlateStep, 16);
    U.alias(kPlateLog, 18);
    link.reset_attempt();
    const PlateOutcome o = CAPFEM(rc, IRSTAT, steps);
    if (IRSTAT == 0 && link.status() != 0) IRSTAT = link.status();
    link.hand_warnings();
    for (int u : {kPlateOut, kPlateStep, kPlateLog})
        if (U.is_alias(u)) U.close(u);
    ps.pile_state = nullptr;
    ps.pile_terms = nullptr;
    ps.attempt_failed = nullptr;
    ps.handover = nullptr;
    return o;
}

}  // namespace

CapResult FLEXCAP(RunContext& rc, const CapRole& role, const double* P, int& IRSTAT,
                  const PlateStepObserver& on_step) {
    static const io::Format NP("('     9 ANALYSIS NOT PERFORMED')");
    static const io::Format H1("(/,/,/,17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
    static const io::Format H2("(/,/,/,5X,'* TABLE I *   COMPUTATION ON INDIVIDUAL PILE')");
    CapResult res;
    res.state = role.state;
    if (IRSTAT != 0) return res;
    if (rc.inp.c.plate_files_only()) {
        FEMWRITE(rc, P, IRSTAT);
        if (IRSTAT != 0) return res;
        rc.units[kCompletion].write(NP, {});
        // the run's last block names the export (every analysis writes the
        // same two files, the last one's model staying)
        for (const char* name : {kPlateExportData, kPlateExportKeys})
            rc.outcomes.exported_file(normal_path(plate_path(rc, name)));
        return res;
    }
    rc.units[kPlotOut].list({rc.ctl.cc.ANMODE});
    rc.units[kPlotOut].list({rc.inp.NGRP, 1, rc.inp.c.IUNIT});
    for (int u : {kResults, kSummary}) {
        rc.units[u].write(H1, {});
        rc.units[u].write(H2, {});
    }
    std::string P5, P9;
    if (TSLABDAT(rc, P5, P9) != 0) {
        plate_file_error(rc, plate_path(rc, kPlateFileList), IRSTAT);
        return res;
    }
    if (PLATEDAT(rc, P, P5) != 0) {
        plate_file_error(rc, P5, IRSTAT);
        return res;
    }
    // the saved copies of what acts along the piles, which the steps scale
    int moving = 0;
    COPYRES(rc);
    PROFCOPY(rc, moving);
    bool handover_failed = false;
    const PlateOutcome o = plate_analysis(rc, role, P, handover_failed, IRSTAT, on_step);
    if (IRSTAT != 0) return res;
    // A stepping that gave up at the minimum increment has said so on the
    // runtime file; the run's last block names the analysis, and how the
    // attempts of the step it gave up on failed.
    if (o.halving_failed) rc.outcomes.plate_failed(o.failure_kind(), cap_analysis_name(rc, role));
    // The piles' warnings as the rigid caps give them: of the hand-over at
    // the last converged step, whose failures are the analysis's, or of the
    // last attempt when none converged, whose step then was not accepted
    // and fails no pile of the run.
    CapScratch& s = cap_scratch(rc, 0, 1);
    s.wacc.clear_memory();
    s.failed_step = o.steps == 0 ? LOADFAC(rc.plate.c) : 0.0;
    rc.cap.KFAIL = kFailNone;
    cap_pile_warnings(rc, role, false);
    // the group factors in force at the state handed over, as a rigid cap
    // prints them
    if (o.steps > 0) cap_group_factors(rc, false);
    plate_completion(rc, o, handover_failed);
    return res;
}

void plate_completion(RunContext& rc, const PlateOutcome& o, bool handover_failed) {
    if (handover_failed) {
        cap_complete(rc, CompletionCode::NoPileConvergence);
    } else if (o.steps == 0) {
        cap_complete(rc, CompletionCode::NoCapConvergence);
    } else if (!o.reached_end) {
        cap_partial_warning(rc, 100.0 * o.lambda);
        cap_complete(rc, CompletionCode::Partial, 100.0 * o.lambda);
    } else {
        cap_complete(rc, CompletionCode::Completed);
    }
}

}  // namespace tolve
