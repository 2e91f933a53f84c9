// Words of the pile-cap solvers that other subsystems read.
#pragma once

#include <memory>

#include "core/array.h"

namespace tolve {

struct CapScratch;  // per-pile slots and per-thread work of the loops over piles (cap/capwork.h)

/// Calls made into the stand-ins of the analysis control and the result
/// writers (one entry per call, in order).  Kept in a fixed table, so recording allocates nothing; calls beyond its size are
/// counted but not kept.  Goes with the placeholder files.
struct CapCallLog {
    enum Id : int {
        COPYRES = 1, PROFCOPY, SCOPYRES, ENVEWR, ENVEWR2D, ENVEWRP, ENVEWR2DP, CAPOUT, EQSTFOUT,
        EQSTF2D
    };
    struct Entry {
        int id = 0, a = 0, b = 0;
        double x = 0, y = 0;
    };
    static constexpr int kSize = 8192;
    Entry e[kSize];
    int n = 0;
    void add(int id, int a = 0, int b = 0, double x = 0, double y = 0) {
        if (n < kSize) e[n] = Entry{id, a, b, x, y};
        ++n;
    }
    void clear() { n = 0; }
    /// Number of kept calls of one routine.
    int count(int id) const {
        int c = 0;
        for (int k = 0; k < n && k < kSize; ++k) c += e[k].id == id;
        return c;
    }
};

struct CapState {
    int KPYGEN = 0;       // print flag of the p-y reports (0 while the cap solvers iterate)
    double SMFACT = 1.0;  // factor of the soil-movement lookup on the TABLE J2 profile
    int KCAPWID = 0;      // 1 while the cap's soil springs are evaluated (criteria use the cap width)
    double CAPHMOV = 0;   // magnitude of the cap's last horizontal displacement
    int KFAIL = 0;        // pile-level failure code, merged after each loop over piles

    // ---- envelope record of the cap (loads and displacements at the origin)
    Fixed<double, 6> CAPLMX, CAPLMN, CAPDMX, CAPDMN;

    // ---- the last analysis point: cap displacements and loads at the
    // origin at the load fraction reached (entries 1..3 in the plane model),
    // that fraction, and the iterations of the last load step
    Fixed<double, 6> CAPDSP, CAPLOD;
    double CAPFRAC = 0;
    int CAPNIT = 0;

    // ---- stand-ins until their owners land (the input areas, the echo's
    // working tables, the analysis control and the result writers):
    Fixed<double, 25> J2MYCS, J2MZCS;  // TABLE J2 movements of the current case (analysis control)
    int ENVPRT = 0, ENVNOD = 0;  // print level and node interval of the per-pile writers

    /// Per-pile slots and per-thread work arrays of the parallel loops,
    /// sized once (grown only when a run has more piles or threads).
    std::shared_ptr<CapScratch> scratch;
    /// Record of the calls into the placeholders.
    std::shared_ptr<CapCallLog> calls = std::make_shared<CapCallLog>();
};

}  // namespace tolve
