#pragma once

#include "frame/context.h"

namespace tolve {

/// The run's execution time (from TRUN) and processor line, on the runtime file.
void TIMETOT(RunContext& rc);
/// Selector 0: the case's execution time (TCASE), processor line and the
/// serial, parallel and printing times; 1: the lines of TIMETOT.
void TIMECASE(RunContext& rc, int sel);
/// Writes the execution-time line for T seconds on a unit.
void write_exec_time(io::Unit& u, double t);

}  // namespace tolve
