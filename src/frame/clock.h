// Clocks of the run: the wall clock of the timing record and the local date
// and time of the report banner.  Both can be replaced by a test.
#pragma once

#include <functional>

namespace tolve {

struct LocalTime {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

/// Seconds of the wall clock (the OpenMP timer unless overridden).
double wall_clock();
/// The local date and time (the platform clock unless overridden).
LocalTime local_time();

/// Test hooks: replace the clocks; an empty function restores the real one.
void set_wall_clock(std::function<double()> f);
void set_local_time(std::function<LocalTime()> f);

}  // namespace tolve
