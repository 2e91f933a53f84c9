/*
 * Resets the cycle watch between steps, keeping its storage.
 */
#include "cap/cycle.h"

namespace tolve {

void CycleWatch::start(int n) {
    const std::size_t need = static_cast<std::size_t>(kSlots) * static_cast<std::size_t>(n);
    if (states_.size() < need) states_.resize(need);
    if (diff_.size() < static_cast<std::size_t>(n)) diff_.resize(static_cast<std::size_t>(n));
    n_ = n;
    // A zero count stops returned() from reading stale states.
    count_ = 0;
    streak_ = 0;
}

}  // namespace tolve
