// Shared kernels: a 6 by 6 matrix applied to a list of 6-vectors, running
// extremes, and the thread count and team of the parallel loops over piles.
#pragma once

namespace tolve {

/// OUT(i, k) = A(i, 1)·X(1, k) + ... + A(i, 6)·X(6, k) for k = 1..N, the
/// products added from the left.  A is 6 by 6 column by column; X and OUT
/// hold N vectors of 6 values one after the other.  N <= 0 does nothing.
void MATVEC6N(double* OUT, const double* A, const double* X, int N);

/// A = B when A > B (signed comparison; equal values and NaN change nothing).
void SETMIN(double& A, double B);
/// A = B when B > A.
void SETMAX(double& A, double B);

/// The thread-count rule on P processors: a per-case limit above 0 gives
/// min(limit, P); otherwise (no limit, or a limit below 1) P - 2 from four
/// processors on, P - 1 for two or three, 1 for one; then at most the item
/// count, at most 2 when the two-thread switch is 1, and never below 1.
int NTHRCOUNT(int nproc, int limit, int count, int flag);

/// Chooses the thread count of the next parallel region by NTHRCOUNT on the
/// processor count of the OpenMP runtime, raises the largest counts used in
/// the case and in the run, and sets the count in the runtime.  `avail` (the
/// processors-available word of the timing record) is not read.
void NTHREAD2(int limit, int avail, int& usedcase, int& usedrun, int count, int flag);
/// The same on a given processor count (for callers and tests that fix it).
/// Returns the count set.
int NTHREAD2P(int nproc, int limit, int& usedcase, int& usedrun, int count, int flag);

/// The bound on the threads that OMP_NUM_THREADS (`value`, null when it is
/// not set) gives: the first entry of its list when that is a positive
/// integer, else 0 (no bound).
int env_thread_bound(const char* value);

/// The processor limit of a parallel region: the smaller of the case's
/// limit (when above 0) and the environment's bound (when above 0), 0 when
/// neither bounds it.  NTHRCOUNT treats it as the case's limit.
int processor_limit(int case_limit, int env_bound);

/// Pile groups each thread of a loop over piles gets at the least.
inline constexpr int kPilesPerThread = 8;

/// The team that runs a loop over `count` pile groups when the rule allows
/// `nthreads`: at most one thread per kPilesPerThread groups, at least one.
/// A small model thus runs its loops on the calling thread: the few threads
/// it could use would gain it little and cost a shared machine much (every
/// Newton iteration wakes and parks them). The reports print the teams that
/// ran; results do not depend on the team.
int loop_team(int nthreads, int count);

}  // namespace tolve
