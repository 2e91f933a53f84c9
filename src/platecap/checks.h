// Input checks of the plate model data: the counts (CHECK1), the mesh and
// the restraints with the front size of the frontal solver (CHECK2), and the
// listing of the remaining data lines that follows every data fault.
#pragma once

#include <span>
#include <string>

#include "frame/context.h"

namespace tolve {

/// Checks the counts of the control block (diagnoses 1 to 12), after they
/// have been echoed.  A fault: diagnosis lines to the log, the listing,
/// the console and the runtime file, the post-disaster listing, status 46.
void CHECK1(RunContext& rc, int& irstat);

/// Checks the mesh and the restraints (diagnoses 13 to 24), measures the
/// widest front and sets the front size MFRON.  ELNOD is left as read.  A
/// fault: diagnosis lines to the listing and the runtime file, the
/// post-disaster listing, status 46.
void CHECK2(RunContext& rc, const ColArray<double, 2>& XYNOD, const ColArray<int, 1>& FIXNOD,
            const ColArray<int, 2>& FIXCOD, ColArray<int, 2>& ELNOD, const ColArray<int, 1>& ELMAT,
            int& irstat);

/// Lists the remaining lines of the model data file in the listing under
/// the post-disaster heading and sets status 46.
void plate_data_disaster(RunContext& rc, int& irstat);

/// A data fault found by our own checks: the line " *** PLATE MODEL DATA
/// ERROR: " and the text on the listing (and the log), then the
/// post-disaster listing and status 46.
void plate_data_error(RunContext& rc, std::string_view text, int& irstat);

/// The reasons of a plate data fault on the runtime file, as one fatal
/// error block ("PLATE MODEL DATA ERROR: " and each text), so that the
/// run's reader finds why the run ended "ERROR IN PLATE MODEL DATA".
void plate_data_reason(RunContext& rc, std::span<const std::string> texts);

}  // namespace tolve
