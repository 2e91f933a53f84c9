#pragma once

#include <string>

#include "frame/outcomes.h"
#include "io/unit.h"

namespace tolve {

/// The completion message of a run status, as list-directed records.
void write_completion(io::Unit& u, int status);

/// What the runtime file's last block adds to the completion message: the
/// analyses that ended without a full solution, of all analyses, with the
/// completion-code file that names them; then one line per kind of pile
/// failure and analysis, opened by kPileFailureLead and naming the pile
/// groups; one line per analysis whose plate failed, opened by
/// kPlateFailureLead; and, when the run exported the plate model instead
/// of analysing, kExportedLine and a line per file opened by kExportedLead.
/// Nothing when every analysis was solved, no pile or plate failed and
/// nothing was exported.
void write_outcomes(io::Unit& u, const RunOutcomes& o, const std::string& completion_file);

}  // namespace tolve
