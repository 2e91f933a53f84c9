// The working storage of the parallel loops over piles: one slot per pile
// (status, failure code, message buffers, the pile's forces or matrix) and
// one set of solver arrays per thread.  Sized before a loop starts, never
// inside one; a loop writes only its own pile's slot and its own thread's
// arrays, and the caller combines the slots in pile order afterwards.
#pragma once

#include <memory>
#include <vector>

#include "axial/axial.h"
#include "core/status.h"
#include "frame/context.h"
#include "io/unit.h"
#include "pile/llp.h"

namespace tolve {

/// The solver arrays of one thread: the beam-column's work, the axial
/// distribution's work and the two profiles of the axial head response
/// (axial displacement and force).
struct ThreadWork {
    PileWork pw;
    AxWork aw;
    RowVec w1, w2;
};

struct CapScratch {
    int npile = 0;                      // slots available
    std::unique_ptr<PileSlot[]> slot;   // slot[g - 1]
    std::vector<double> f;              // 36 values per pile: forces (6 or 3) or a 6 by 6 matrix
    std::vector<double> words;          // 2 per pile: the cap-level soil words kept across cap_held_load
    std::vector<std::unique_ptr<ThreadWork>> thr;
    io::Unit wscr;  // warning blocks of the last residual evaluation (the scratch file's content)
    io::Unit wacc;  // the warning blocks of the last iteration of the last step accepted
    io::Unit text;  // a progress text being composed
    // the load fraction of the step whose failure ended the analysis (the
    // warnings of the last iteration are then that step's), 0 otherwise
    double failed_step = 0.0;
    // whether the piles of the loops copy their warnings to the results
    // report: set by the solver from the role of its analysis (cap_reported)
    bool reports = true;
    CapScratch() {
        wscr.open_memory(4096);
        wacc.open_memory(4096);
        text.open_memory(512);
    }
};

/// The scratch of the run with room for npile piles and nthr threads.
/// Allocates only when the run needs more than it has.
CapScratch& cap_scratch(RunContext& rc, int npile, int nthr);

/// Values of pile g's slot (36 doubles).
inline double* slot_values(CapScratch& s, int g) { return s.f.data() + 36 * (g - 1); }

/// After a loop over piles 1..npile: the status word takes the first
/// nonzero status in pile order, KFAIL merges the piles' codes, the
/// head-response warning counters add the piles' counts, and the
/// messages of the piles are written in pile order (each to its own unit of
/// the run: the output results, runtime and echo files, the soil criteria's
/// refusals among them; unit 25's to the warning scratch).
void merge_slots(RunContext& rc, CapScratch& s, int npile, int& status);

}  // namespace tolve
