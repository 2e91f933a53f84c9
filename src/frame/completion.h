#pragma once

#include "io/unit.h"

namespace tolve {

/// The completion message of a run status, as list-directed records.
void write_completion(io::Unit& u, int status);

}  // namespace tolve
