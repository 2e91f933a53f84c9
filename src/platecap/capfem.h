// The plate model of a flexible cap, from its file list to its last step:
// model data, load steps in pseudo-time with equilibrium iterations and
// halving of the increment, step results, close-down.
#pragma once

#include <functional>

#include "frame/context.h"

namespace tolve {

/// An observer of the load steps: called after every converged step, once
/// its results are written, with the work space as the step left it
/// (reactions in RCTVEC, nodal averages in STRNOD).  A run observes
/// nothing; the tests look at the steps through it.
using PlateStepObserver = std::function<void(const PlateState& ps)>;

/// Runs the plate model named by the file list "tslab.dat" in the run's
/// directory.  Returns how the load steps ended; an increment halved below
/// DTMIN ends them early (its line on the console and the log) and is an
/// outcome, not a failure; so is an iteration whose norms are no longer
/// finite numbers, which ends the stepping at once (its line on the console
/// and the log) without halving.  Failures set irstat after their messages: 46
/// bad model data, 47 an element of zero or negative area, 48 a zero pivot,
/// 43 a model file that cannot be opened (the line on the runtime file);
/// the work space is released and the model's files closed on every way
/// out.  A nonzero irstat on entry does nothing.  on_step, when given,
/// observes every converged step.
PlateOutcome CAPFEM(RunContext& rc, int& irstat, const PlateStepObserver& on_step = {});

}  // namespace tolve
