// Stand-in for the input data reader until it lands: reads nothing.
#include "frame/stages.h"

namespace tolve {

void READINP(RunContext& /*rc*/, int& irstat) { irstat = 0; }
void CONVINP(RunContext& /*rc*/) {}

}  // namespace tolve
