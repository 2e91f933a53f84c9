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

}  // namespace

void PileLink::stiffness(int r, const double* y, double* S) {
    for (int k = 0; k < 36; ++k) S[k] = 0.0;
    if (!is_pile(rc, r)) return;
    const double du[6] = {0, 0, 0, 0, 0, 0};
    Sink sink(rc.units);
    int s = 0, kf = 0;
    PHSTIFF(rc, serial_work(rc), sink, kf, r, S, y, du, 1, 1, s);
    merge_status(st, s);
    merge_kfail(kfail, kf);
}

void PileLink::forces(int r, const double* y, double* F) {
    for (int k = 0; k < 6; ++k) F[k] = 0.0;
    if (!is_pile(rc, r)) return;
    Sink sink(rc.units);
    int s = 0, kf = 0;
    PILERESP(rc, serial_work(rc), sink, kf, r, F, y, s);
    merge_status(st, s);
    merge_kfail(kfail, kf);
}

}  // namespace tolve
