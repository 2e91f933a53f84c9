// Words of the single-pile solvers.
#pragma once

namespace tolve {

struct PileState {
};

}  // namespace tolve
