/*
 * Serves elapsed seconds and calendar time, each from a process-wide replaceable function if one
 * is set, otherwise from OpenMP or the system.
 */
#include "frame/clock.h"

#include <omp.h>

#include <ctime>

namespace tolve {

namespace {
// Process-wide test hooks; never set during a real run.
std::function<double()>& wall_hook() {
    // Constructed on first use, so a setter works even during static initialization.
    static std::function<double()> f;
    return f;
}
std::function<LocalTime()>& time_hook() {
    static std::function<LocalTime()> f;
    return f;
}
}  // namespace

double wall_clock() {
    if (wall_hook()) return wall_hook()();
    // Counts from an arbitrary origin: only differences between calls mean anything.
    return omp_get_wtime();
}

LocalTime local_time() {
    if (time_hook()) return time_hook()();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: 125 and 0 become 2025 and 1.
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void set_wall_clock(std::function<double()> f) { wall_hook() = std::move(f); }
void set_local_time(std::function<LocalTime()> f) { time_hook() = std::move(f); }

}  // namespace tolve
