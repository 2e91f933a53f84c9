#include "platecap/pilelink.h"

#include "cap/capdata.h"
#include "cap/capwork.h"
#include "cap/fvec.h"
#include "core/sink.h"
#include "core/status.h"

namespace tolve {

namespace {

/// The solver arrays of the serial evaluations: the first thread's of the
/// cap solvers' scratch (allocated once per run, reused after).
ThreadWork& serial_work(RunContext& rc) { return *cap_scratch(rc, cap_ngrp(rc), 1).thr[0]; }

bool is_pile(const RunContext& rc, int r) { return r >= 1 && r <= cap_ngrp(rc); }

/// The head-response warnings of one serial evaluation into the run's counts.
void count_warnings(RunContext& rc, const PileRows& own) {
    rc.pile.NWBEAR += own.warn.bear;
    rc.pile.NWPULL += own.warn.pull;
    rc.pile.NWTORS += own.warn.tors;
}

}  // namespace

void PileLink::stiffness(int r, const double* y, double* S) {
    for (int k = 0; k < 36; ++k) S[k] = 0.0;
    if (!is_pile(rc, r)) return;
    const double du[6] = {0, 0, 0, 0, 0, 0};
    Sink sink(rc.units);
    int s = 0, kf = 0;
    ThreadWork& tw = serial_work(rc);
    PileRows own(rc, r);
    own.run_pi = &rc.inp.k.PI;  // a serial evaluation
    PHSTIFF(rc, own, tw, sink, kf, r, S, y, du, 1, 1, s);
    count_warnings(rc, own);
    merge_status(st, s);
    merge_kfail(kfail, kf);
}

void PileLink::forces(int r, const double* y, double* F) {
    for (int k = 0; k < 6; ++k) F[k] = 0.0;
    if (!is_pile(rc, r)) return;
    Sink sink(rc.units);
    int s = 0, kf = 0;
    ThreadWork& tw = serial_work(rc);
    PileRows own(rc, r);
    own.run_pi = &rc.inp.k.PI;  // a serial evaluation
    // the cap iteration's forces: head warnings on, as the rigid cap's are
    PILERESP(rc, own, tw, sink, kf, r, F, y, s, PilePass::HeadForces, HeadWarnings::On);
    count_warnings(rc, own);
    merge_status(st, s);
    merge_kfail(kfail, kf);
}

}  // namespace tolve
