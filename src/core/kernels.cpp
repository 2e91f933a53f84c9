/*
 * Multiplies 6-vectors by one matrix, keeps running extremes and settles how many threads a
 * parallel loop gets. The thread rule is plain arithmetic in NTHRCOUNT; NTHREAD2P adds the side
 * effects, raising the two running maxima and setting the OpenMP count, and NTHREAD2 feeds it the
 * runtime's processor count. The remaining functions only compute bounds from their arguments.
 */
#include "core/kernels.h"

#include <omp.h>

#include <algorithm>

namespace tolve {

void MATVEC6N(double* OUT, const double* A, const double* X, int N) {
    for (int k = 0; k < N; ++k) {
        const double* x = X + 6 * k;
        double* o = OUT + 6 * k;
        for (int i = 0; i < 6; ++i)
            o[i] = A[i] * x[0] + A[6 + i] * x[1] + A[12 + i] * x[2] + A[18 + i] * x[3] +
                   A[24 + i] * x[4] + A[30 + i] * x[5];
    }
}

void SETMIN(double& A, double B) {
    if (A > B) A = B;
}

void SETMAX(double& A, double B) {
    if (B > A) A = B;
}

int NTHRCOUNT(int nproc, int limit, int count, int flag) {
    const int p = std::max(nproc, 1);
    int n;
    if (limit >= 1)
        n = std::min(limit, p);
    else if (p >= 4)
        n = p - 2;
    else if (p >= 2)
        n = p - 1;
    else
        n = 1;
    // With 8 processors, no limit and 5 items, 6 drops to 5 here; a count of 0 gives 0, which the
    // final max lifts to 1.
    n = std::min(n, count);
    if (flag == 1) n = std::min(n, 2);
    return std::max(n, 1);
}

int NTHREAD2P(int nproc, int limit, int& usedcase, int& usedrun, int count, int flag) {
    const int n = NTHRCOUNT(nproc, limit, count, flag);
    if (n > usedcase) usedcase = n;
    if (n > usedrun) usedrun = n;
    omp_set_num_threads(n);
    return n;
}

int env_thread_bound(const char* value) {
    if (!value) return 0;
    long v = 0;
    const char* c = value;
    while (*c == ' ') ++c;
    if (*c < '0' || *c > '9') return 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        v = v * 10 + (*c - '0');
        // Stopping here keeps v well inside int; a larger number counts as no bound.
        if (v > 1000000) return 0;
    }
    while (*c == ' ') ++c;
    if (*c != '\0' && *c != ',') return 0;
    return static_cast<int>(v);
}

int processor_limit(int case_limit, int env_bound) {
    if (case_limit >= 1 && env_bound >= 1) return std::min(case_limit, env_bound);
    if (case_limit >= 1) return case_limit;
    return std::max(env_bound, 0);
}

int loop_team(int nthreads, int count) {
    // The division truncates: 20 groups allow 2 threads, 7 allow 0, raised to 1.
    return std::max(1, std::min(nthreads, count / kPilesPerThread));
}

void NTHREAD2(int limit, int /*avail*/, int& usedcase, int& usedrun, int count, int flag) {
    NTHREAD2P(omp_get_num_procs(), limit, usedcase, usedrun, count, flag);
}

}  // namespace tolve
