/*
 * Allocates and releases the storage behind WorkArrays from one shared list. for_each_group walks
 * one of three groups of arrays and hands its visitor two closures for each array, one to allocate
 * and one to release it. ALLOCWK calls the first and stops allocating at the first nonzero status;
 * FREEWK collects the second and runs them backwards. Because both take the same walk, an array
 * added to the list needs no second edit to be released.
 */
#include "frame/workarrays.h"

#include <functional>
#include <vector>

namespace tolve {

namespace {

// The arrays in order of allocation, in three groups; each entry knows how
// to allocate and release itself.
template <class F>
void for_each_group(WorkArrays& w, int group, F&& f) {
    // Tables indexed by group get MXGRP1 rows, so that the cap's own member at NGRP+1 has an entry
    // in them.
    const int G = MXGRP1;
    switch (group) {
        case 1:
            // A braced list needs a single element type, so real and integer arrays, or arrays of
            // different rank, cannot share a loop. The pointer is captured by value because FREEWK
            // keeps the release closure beyond the life of the loop variable.
            for (auto* a : {&w.PTMAX1, &w.PTMAX2, &w.PTMIN1, &w.PTMIN2, &w.PTCUR1, &w.PTCUR2})
                f([a, G] { return a->allocate(G, NPTQ); }, [a] { a->release(); });
            f([&w, G] { return w.PTEQK.allocate(G, 4); }, [&w] { w.PTEQK.release(); });
            for (auto* a : {&w.NDMAX, &w.NDMIN, &w.NDCUR})
                f([a, G] { return a->allocate(G, MXNPOS, NPQ); }, [a] { a->release(); });
            f([&w, G] { return w.NDEQK.allocate(G, MXNPOS, 3); }, [&w] { w.NDEQK.release(); });
            f([&w, G] { return w.EQKEI.allocate(G, MXNPOS, 2); }, [&w] { w.EQKEI.release(); });
            f([&w, G] { return w.EQKAXN.allocate(G, MXNPOS); }, [&w] { w.EQKAXN.release(); });
            f([&w, G] { return w.EQKAXV.allocate(G); }, [&w] { w.EQKAXV.release(); });
            f([&w, G] { return w.NDEXT.allocate(G, 2, NPQ); }, [&w] { w.NDEXT.release(); });
            for (auto* a : {&w.NDMRK1, &w.NDMRK2})
                f([a, G] { return a->allocate(G, MXNPOS, 2); }, [a] { a->release(); });
            f([&w, G] { return w.EQKNOD.allocate(G, MXNPOS); }, [&w] { w.EQKNOD.release(); });
            for (auto* a : {&w.EQKAX, &w.EQKTOR, &w.EQKP1})
                f([a, G] { return a->allocate(G); }, [a] { a->release(); });
            f([&w] { return w.SETDL.allocate(MXSET, MXSPT, 2); }, [&w] { w.SETDL.release(); });
            f([&w] { return w.SETDLN.allocate(MXSET); }, [&w] { w.SETDLN.release(); });
            f([&w] { return w.SETSM.allocate(MXSET, MXSPT, 2); }, [&w] { w.SETSM.release(); });
            f([&w] { return w.SETSMN.allocate(MXSET); }, [&w] { w.SETSMN.release(); });
            for (auto* a : {&w.SMPRFD, &w.SMPRFY, &w.SMPRFZ})
                f([a, G] { return a->allocate(G, MXJ2); }, [a] { a->release(); });
            break;
        case 2:
            for (auto* a : {&w.PFAC,  &w.YFAC,  &w.PFACZ, &w.YFACZ, &w.PFACS,  &w.YFACS,
                            &w.GNPIL, &w.GXCOR, &w.GYCOR, &w.GZCOR, &w.GBETA,
                            &w.GALPHA, &w.GSPRZ, &w.GSPRY, &w.GFAXL, &w.GGRND, &w.GHEAD,
                            &w.GYCW,  &w.GBATR, &w.GTHETA, &w.DLRES, &w.GSPAC, &w.CSALF,
                            &w.SNALF, &w.CSBET, &w.SNBET, &w.SNTHE, &w.CSTHE})
                f([a, G] { return a->allocate(G); }, [a] { a->release(); });
            // These tables have MXGRP rows, not G: they cover the pile groups only and reserve no
            // row for the cap's member.
            for (auto* a : {&w.DLDEP, &w.DLVALY, &w.DLVALZ, &w.SMDEP, &w.SMVALY, &w.SMVALZ,
                            &w.DLSAVY, &w.DLSAVZ, &w.SMSAVY, &w.SMSAVZ})
                f([a] { return a->allocate(MXGRP, MXNODE); }, [a] { a->release(); });
            for (auto* a : {&w.HINGZ, &w.HINGY, &w.NDEPTH, &w.NDIST})
                // one row more than the groups: the cap's own member is discretised too
                f([a, G] { return a->allocate(G, MXNPOS); }, [a] { a->release(); });
            for (auto* a : {&w.GPROP, &w.GLSC, &w.GPYC, &w.GTRC, &w.GRFL, &w.GLSG,
                            &w.GTRG, &w.LSGRPW, &w.TRGRPW, &w.GCONN, &w.GCONY, &w.NDLNOD,
                            &w.NSMNOD, &w.NHINGZ, &w.NHINGY})
                f([a, G] { return a->allocate(G); }, [a] { a->release(); });
            // The column extents come from the enums, so a further column also needs its kNum
            // constant raised: kG2Ground = 9 fills the last of kNumG2Reals = 9. The tables of both
            // models are allocated whichever one is run.
            f([&w, G] { return w.GRPREAL2.allocate(G, kNumG2Reals); },
              [&w] { w.GRPREAL2.release(); });
            f([&w, G] { return w.GRPREAL3.allocate(G, kNumG3Reals); },
              [&w] { w.GRPREAL3.release(); });
            f([&w, G] { return w.GRPINT2.allocate(G, kNumG2Ints); }, [&w] { w.GRPINT2.release(); });
            f([&w, G] { return w.GRPINT3.allocate(G, kNumG3Ints); }, [&w] { w.GRPINT3.release(); });
            for (auto* a : {&w.LSGRP, &w.TRGRP})
                f([a, G] { return a->allocate(G); }, [a] { a->release(); });
            break;
        default:
            for (auto* a : {&w.EQDPL, &w.PUSUM})
                f([a, G] { return a->allocate(G, MXLAY); }, [a] { a->release(); });
            for (auto* a : {&w.ZGRND, &w.PCAP})
                f([a, G] { return a->allocate(G); }, [a] { a->release(); });
            for (auto* a : {&w.LNTOP, &w.LNBOT})
                f([a, G] { return a->allocate(G, MXLAY); }, [a] { a->release(); });
            for (auto* a : {&w.LSTMOV, &w.LSTLOAD, &w.LSBMOV, &w.LSBLOAD})
                f([a, G] { return a->allocate(G, MXCPT); }, [a] { a->release(); });
            for (auto* a : {&w.AXMOV, &w.AXLOAD})
                f([a, G] { return a->allocate(G, MXCPT); }, [a] { a->release(); });
            f([&w, G] { return w.AXCNT.allocate(G); }, [&w] { w.AXCNT.release(); });
            for (auto* a : {&w.TRROT, &w.TRTOR})
                f([a, G] { return a->allocate(G, MXCPT); }, [a] { a->release(); });
            f([&w, G] { return w.TRCNT.allocate(G); }, [&w] { w.TRCNT.release(); });
            break;
    }
}

}  // namespace

void ALLOCWK(WorkArrays& wk, int& irstat) {
    irstat = 0;
    for (int g = 1; g <= 3; ++g) {
        for_each_group(wk, g, [&](auto&& alloc, auto&&) {
            // The walk cannot be broken off from here, so after a failure the rest of the group is
            // visited but skipped. If the third array fails, its status stays in irstat and no
            // later allocation overwrites it.
            if (irstat == 0) irstat = alloc();
        });
        // Leaves before the next group is walked; arrays allocated so far keep their storage.
        if (irstat != 0) return;
    }
}

void FREEWK(WorkArrays& wk, int& irstat) {
    // Heap release cannot fail here; every array is released in the reverse
    // order of allocation and the status is left at 0.
    irstat = 0;
    for (int g = 3; g >= 1; --g) {
        std::vector<std::function<void()>> releases;
        // The closures passed in are temporaries, so they are copied. Each copy holds an array's
        // address or a reference to the caller's wk, and so stays valid after the walk.
        for_each_group(wk, g, [&](auto&&, auto&& rel) { releases.emplace_back(rel); });
        // Reading the list from its end, with the groups taken 3, 2, 1, releases TRCNT first and
        // PTMAX1 last.
        for (auto r = releases.rbegin(); r != releases.rend(); ++r) (*r)();
    }
}

}  // namespace tolve
