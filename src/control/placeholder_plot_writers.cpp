// Placeholders: write nothing (see the header).
#include "control/placeholder_plot_writers.h"

namespace tolve {

void PYREPORT(RunContext& /*rc*/, int& /*status*/) {}
void PILPLOT(RunContext& /*rc*/, int /*p*/, int& /*status*/) {}
void PYPLOT(RunContext& /*rc*/, int /*p*/, int& /*status*/) {}
void TZPLOT(RunContext& /*rc*/, int /*p*/, int& /*status*/) {}
void TQPLOT(RunContext& /*rc*/, int /*p*/, int& /*status*/) {}

}  // namespace tolve
