// The one loop over piles of the cap solvers and the stiffness at the
// origin: the team the thread-count rule gives the loop, and the loop.
//
// The loop runs body(p, thread) for p = 1..npile on exactly the team it is
// given, whatever an earlier region or call left as the default team: in
// equal static shares, or dealt out in chunks of a given size, so that a
// thread held up by another program does not hold up the whole loop. The
// body writes only pile p's own output slot, buffers and rows (PileRows)
// and the given thread's work storage; it reads the run through a const
// context, so that two piles on two threads share nothing they can write.
#pragma once

#include <omp.h>

#include "frame/context.h"

namespace tolve {

/// The team of a loop over npile piles: the thread-count rule's count under
/// the case's processor limit and OMP_NUM_THREADS, cut to the loop's grain
/// (loop_team); the team is booked as the count used.
int pile_loop_threads(RunContext& rc, int npile);

/// Runs body(p, thread) for every pile p = 1..npile on nt threads; thread is
/// the worker's number, 0..nt-1. With chunk 0 each thread takes one equal
/// static share; with chunk > 0 the piles are dealt out dynamically in
/// chunks of that many.
template <class Body>
void over_piles(int npile, int nt, Body&& body, int chunk = 0) {
    if (chunk > 0) {
#pragma omp parallel for num_threads(nt) schedule(dynamic, chunk)
        for (int p = 1; p <= npile; ++p) body(p, omp_get_thread_num());
    } else {
#pragma omp parallel for num_threads(nt) schedule(static)
        for (int p = 1; p <= npile; ++p) body(p, omp_get_thread_num());
    }
}

}  // namespace tolve
