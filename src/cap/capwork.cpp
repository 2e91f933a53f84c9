#include "cap/capwork.h"

#include <algorithm>

namespace tolve {

CapScratch& cap_scratch(RunContext& rc, int npile, int nthr) {
    if (!rc.cap.scratch) rc.cap.scratch = std::make_shared<CapScratch>();
    CapScratch& s = *rc.cap.scratch;
    if (npile > s.npile) {
        auto slots = std::make_unique<PileSlot[]>(static_cast<std::size_t>(npile));
        // Every pile's buffers of the three destinations are opened now, so
        // that a pile writing its first message inside a loop allocates
        // nothing.
        for (int k = 0; k < npile; ++k)
            for (int unit : {kResults, kLog, kWarnScratch}) slots[k].buf.unit(unit);
        s.slot = std::move(slots);
        s.npile = npile;
        s.f.assign(36 * static_cast<std::size_t>(npile), 0.0);
    }
    while (static_cast<int>(s.thr.size()) < std::max(nthr, 1))
        s.thr.push_back(std::make_unique<ThreadWork>());
    return s;
}

void merge_slots(RunContext& rc, CapScratch& s, int npile, int& status) {
    io::Units& u = rc.units;
    for (int g = 1; g <= npile; ++g) {
        const PileSlot& p = s.slot[g - 1];
        merge_status(status, p.status);
        merge_kfail(rc.cap.KFAIL, p.kfail);
        rc.pile.NWBEAR += p.warn.bear;
        rc.pile.NWPULL += p.warn.pull;
        rc.pile.NWTORS += p.warn.tors;
        if (p.buf.empty()) continue;
        p.buf.replay(u, kWarnScratch, s.wscr);
    }
}

}  // namespace tolve
