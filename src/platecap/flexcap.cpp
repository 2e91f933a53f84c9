#include "platecap/flexcap.h"

#include "cap/capfiles.h"
#include "cap/capwork.h"
#include "input/readinp.h"
#include "io/format.h"
#include "platecap/capfem.h"
#include "platecap/loadvec.h"
#include "platecap/phterms.h"
#include "platecap/pilelink.h"
#include "platecap/platefiles.h"

namespace tolve {

namespace {

/// The plate model of the analysis (role), coupled to the run's piles: the pile
/// terms and the hand-over through one pile link, the plate's listing, step
/// data and log into the run's echo, results and summary files.  Returns
/// the outcome of the load steps; `handover_failed` tells a pile that did
/// not close in the hand-over.
PlateOutcome plate_analysis(RunContext& rc, const CapRole& role, bool& handover_failed,
                            int& IRSTAT, const PlateStepObserver& on_step) {
    PlateState& ps = rc.plate;
    PileLink link(rc, cap_reported(rc, role));
    io::Units& U = rc.units;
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
    ps.handover = [&link, &U, &handover_failed](PlateState& s, int& st) {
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
    const PlateOutcome o = CAPFEM(rc, IRSTAT, on_step);
    if (IRSTAT == 0 && link.status() != 0) IRSTAT = link.status();
    link.hand_warnings();
    for (int u : {kPlateOut, kPlateStep, kPlateLog})
        if (U.is_alias(u)) U.close(u);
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
    bool handover_failed = false;
    const PlateOutcome o = plate_analysis(rc, role, handover_failed, IRSTAT, on_step);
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
