// Words of the pile-cap solvers that other subsystems read.
#pragma once

namespace tolve {

struct CapState {
    int KPYGEN = 0;       // p-y curve generation mode of the frame (0 off)
    double SMFACT = 1.0;  // scale of the soil movement
    int KCAPWID = 0;      // 1 while the cap's soil springs are evaluated (criteria use the cap width)
    double CAPHMOV = 0;   // magnitude of the cap's horizontal displacement
    int KFAIL = 0;        // pile-level failure code, merged after each loop over piles
};

}  // namespace tolve
