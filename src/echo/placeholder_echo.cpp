// Stand-in for the input echo until it lands: derives no tables.
#include "frame/stages.h"

namespace tolve {

void ECHOINP(RunContext& /*rc*/, int& /*irstat*/) {}

}  // namespace tolve
