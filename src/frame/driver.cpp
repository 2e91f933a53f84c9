#include <omp.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/kernels.h"
#include "frame/clock.h"
#include "frame/files.h"
#include "frame/stages.h"
#include "frame/voruvi.h"

namespace tolve {

void RUNDRV(RunContext& rc, int& irstat) {
    // 1. clocks
    irstat = 0;
    Timing& t = rc.tim;
    t.TCASE = wall_clock();
    t.TRUN = wall_clock();
    t.TPREV = t.TPAR = t.TSER = t.TPRT = 0.0;

    // 2. work arrays; a failure returns at once, touching no file
    ALLOCWK(rc.wk, irstat);
    if (irstat > 0) {
        // Release what was had, so a later run in the process can allocate again.
        int st = 0;
        FREEWK(rc.wk, st);
        return;
    }

    // 3. file-name list, run files, first progress line, stop request
    OPENFILS(rc, irstat);

    // 4. banner and input data
    if (irstat == 0) READINP(rc, irstat);
    if (irstat == 0) writes_failed(rc, irstat);

    // 5. processors, read whatever the status
    t.NPENV = env_thread_bound(std::getenv("OMP_NUM_THREADS"));
    t.NPAVL = t.NPENV > 0 ? std::min(t.NPENV, omp_get_num_procs()) : omp_get_num_procs();
    t.NPCASE = 1;
    t.NPRUN = 1;

    // 6, 7. conversion and echo
    if (irstat == 0) CONVINP(rc);
    if (irstat == 0) ECHOINP(rc, irstat);
    if (irstat == 0) writes_failed(rc, irstat);

    // 8, 9. the analysis, the printed p-y curves at its end
    if (irstat == 0) RUNCASES(rc, irstat);

    // 10. total elapsed time
    t.TRUN = wall_clock() - t.TRUN;

    // 11, 12. completion message and close-down; release of the arrays.
    // A run whose files lost a write returns that status whatever the
    // release says: its completion message may itself be lost.
    ENDRUN(rc, irstat);
    const bool lost = rc.units.failure().err != 0;
    FREEWK(rc.wk, irstat);
    if (irstat == 0 && lost) irstat = kStatusWriteFailed;
}

}  // namespace tolve

extern "C" int VORUVI(int, int) {
    int irstat = 0;
    auto rc = std::make_unique<tolve::RunContext>();
    tolve::RUNDRV(*rc, irstat);
    return irstat;
}
