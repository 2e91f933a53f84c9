// Placeholders of the analysis control's node-load helpers that the cap
// solvers call, until the analysis control lands.  Each records its call in
// the cap solvers' call log and does the plain element work its contract
// names (save, restore scaled), nothing else.
#pragma once

#include "frame/context.h"

namespace tolve {

/// Pairs of node load arrays handled by SCOPYRES.
inline constexpr int kPairDistLoad = 1;   // DLVALY, DLVALZ with DLSAVY, DLSAVZ
inline constexpr int kPairSoilMove = 2;   // SMVALY, SMVALZ with SMSAVY, SMSAVZ

/// Saves the distributed-load node values of piles 1..NGRP.
void COPYRES(RunContext& rc);
/// Saves the soil-movement node values; flag 1 when any saved value is not 0.
void PROFCOPY(RunContext& rc, int& flag);
/// Sets the working arrays of the pair to their saved copies times factor.
void SCOPYRES(RunContext& rc, int pair, double factor);

}  // namespace tolve
