// The pile blocks of the equivalent stiffness file (unit 23): the secant
// stiffnesses of every pile group's head and nodes after a stiffness
// estimation solve, read back by the stiffness estimation.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Plane model: per group the axial head force and axial secant stiffness,
/// the increment length and per node (head to tip) its depth and soil
/// stiffness.
void EQSTF2D(RunContext& rc);
/// Space model: the same with the torsional secant stiffness and the soil
/// stiffness of both lateral directions.
void EQSTFOUT(RunContext& rc);

}  // namespace tolve
