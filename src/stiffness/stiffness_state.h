// Cap stiffness estimation and pushover: the per-pile storage of the loop
// that forms the equivalent stiffness matrix of the group.
#pragma once

#include <memory>
#include <vector>

#include "core/sink.h"

namespace tolve {

struct StiffnessState {
    /// Piles the slots have room for.
    int npile = 0;
    /// 36 values per pile: its transformed head matrix at the origin.
    std::vector<double> slot;
    /// Per pile: the trace lines written inside the loop, replayed in pile order.
    std::unique_ptr<PileBuffer[]> buf;
};

}  // namespace tolve
