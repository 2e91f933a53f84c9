// Words of the pile-cap solvers that other subsystems read.
#pragma once

#include <memory>

#include "core/array.h"
#include "input/input_data.h"

namespace tolve {

struct CapScratch;  // per-pile slots and per-thread work of the loops over piles (cap/capwork.h)

struct CapState {
    double SMFACT = 1.0;  // factor of the soil-movement lookup on the TABLE J2 profile
    int KFAIL = 0;        // pile-level failure code, merged after each loop over piles
    // least translation step of the space model's numerical tangents: the
    // pile tolerance while the soil moves along the piles, else 0 (L)
    double TANSTEP = 0;

    // ---- envelope record of the cap (loads and displacements at the origin)
    Fixed<double, 6> CAPLMX, CAPLMN, CAPDMX, CAPDMN;

    // ---- the last analysis point: cap displacements and loads at the
    // origin at the load fraction reached (entries 1..3 in the plane model),
    // that fraction, and the iterations of the last load step
    Fixed<double, 6> CAPDSP, CAPLOD;
    double CAPFRAC = 0;
    int CAPNIT = 0;

    PrintLevel ENVPRT = PrintLevel::Cap;  // print level of the per-pile writers
    int ENVNOD = 0;                      // and their node interval

    /// Per-pile slots and per-thread work arrays of the parallel loops,
    /// sized once (grown only when a run has more piles or threads).
    std::shared_ptr<CapScratch> scratch;
};

}  // namespace tolve
