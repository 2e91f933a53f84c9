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
ThreadWork& serial_work(RunContext& rc) { return *cap_scratch(rc, rc.inp.groups(), 1).thr[0]; }

bool is_pile(const RunContext& rc, int r) { return r >= 1 && r <= rc.inp.groups(); }

}  // namespace

void PileLink::stiffness(int r, const double* y, double* S) {
    for (int k = 0; k < 36; ++k) S[k] = 0.0;
    if (!is_pile(rc, r)) return;
    const double du[6] = {0, 0, 0, 0, 0, 0};
    Sink sink(rc.units, reports);
    int s = 0, kf = 0;
    ThreadWork& tw = serial_work(rc);
    PileRows own(rc, r);
    own.run_pi = &rc.inp.k.PI;  // a serial evaluation
    // (the warnings are the forces')
    PHSTIFF(rc, own, tw, sink, kf, r, S, y, cap_movement(y), du, 1, 1, s);
    merge_status(st, s);
    merge_kfail(kfail, kf);
}

double PileLink::head_level(int r) const { return is_pile(rc, r) ? rc.wk.GXCOR(r) : 0.0; }

PileSlot& PileLink::last_of(int r) {
    if (!last) {
        nlast = rc.inp.groups();
        last = std::make_unique<PileSlot[]>(static_cast<std::size_t>(nlast));
    }
    return last[r - 1];
}

void PileLink::forces(int r, const double* y, double* F) {
    for (int k = 0; k < 6; ++k) F[k] = 0.0;
    if (!is_pile(rc, r)) return;
    PileSlot& p = last_of(r);
    p.reset();
    Sink sink(p.buf, reports);
    int s = 0;
    ThreadWork& tw = serial_work(rc);
    PileRows own(rc, r);
    own.run_pi = &rc.inp.k.PI;  // a serial evaluation
    // the cap iteration's forces: head warnings on, as the rigid cap's are
    PILERESP(rc, own, tw, sink, p.kfail, r, F, y, cap_movement(y), s, PilePass::HeadForces,
             HeadWarnings::On);
    p.warn = own.warn;
    // its other messages at once, as a serial evaluation writes them
    p.buf.replay_except(kWarnScratch, rc.units);
    merge_status(st, s);
    merge_kfail(kfail, p.kfail);
}

void PileLink::hand_warnings() {
    CapScratch& s = cap_scratch(rc, 0, 1);
    s.wscr.clear_memory();
    for (int r = 1; last && r <= nlast; ++r) {
        const PileSlot& p = last[r - 1];
        rc.pile.NWBEAR += p.warn.bear;
        rc.pile.NWPULL += p.warn.pull;
        rc.pile.NWTORS += p.warn.tors;
        p.buf.replay(kWarnScratch, s.wscr);
    }
}

}  // namespace tolve
