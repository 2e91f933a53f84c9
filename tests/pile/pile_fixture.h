// A run context for the pile-solver tests, with every work array allocated
// at the run's fixed extents.
#pragma once

#include <memory>

#include "frame/context.h"

namespace tolve::test {

/// A run context on the heap with the work arrays allocated.
inline std::unique_ptr<RunContext> pile_context() {
    auto rc = std::make_unique<RunContext>();
    int st = 0;
    ALLOCWK(rc->wk, st);
    if (st != 0) return nullptr;
    return rc;
}

/// Work arrays alone, allocated.
inline std::unique_ptr<WorkArrays> pile_tables() {
    auto wk = std::make_unique<WorkArrays>();
    int st = 0;
    ALLOCWK(*wk, st);
    return wk;
}

}  // namespace tolve::test
