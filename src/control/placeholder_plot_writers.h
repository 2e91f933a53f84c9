// Placeholders of the printed p-y curves and the plot data file writers of
// the soil and axial subsystems (pile records, p-y, t-z and q-w, torque
// curves), with their real signatures, until they land.  The analysis
// control calls them after all load cases and combinations.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Generated p-y curves that the input asks for, on the output echo file.
void PYREPORT(RunContext& rc, int& status);
/// Plot data file records of pile group p.
void PILPLOT(RunContext& rc, int p, int& status);
void PYPLOT(RunContext& rc, int p, int& status);
void TZPLOT(RunContext& rc, int p, int& status);
void TQPLOT(RunContext& rc, int p, int& status);

}  // namespace tolve
