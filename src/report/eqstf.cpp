/*
 * Writes each pile group's head and node stiffnesses from PTEQK and NDEQK to the kEqStiff unit,
 * with one routine for both models, the plane one dropping the third value of the head and node
 * lines.
 */
#include "report/eqstf.h"

#include <algorithm>

#include "frame/primitives.h"
#include "io/format.h"

namespace tolve {

namespace {

void write_groups(RunContext& rc, bool twod) {
    static const io::Format G("('* PILE GROUP *',I6)");
    static const io::Format T("(7X,'* PILE TOP EQUIVALENT STIFFNESSES')");
    static const io::Format A("(7X,'* EQUIVALENT STIFFNESSES ALONG PILE')");
    const WorkArrays& wk = rc.wk;
    io::Unit& u = rc.units[kEqStiff];
    const int ngrp = rc.inp.groups();
    for (int p = 1; p <= ngrp; ++p) {
        const int t = wk.GPROP(p);
        // A property type outside 1 to MXPTYP1 gives 0 increments and so one node line; the clamp
        // keeps k = n + 1 within MXNPOS. An INCCNT of 50 within that limit gives 51 node lines.
        const int n = t >= 1 && t <= MXPTYP1 ? std::clamp(rc.soil.INCCNT(t), 0, MXNPOS - 1) : 0;
        u.write(G, {p});
        u.write(T, {});
        WRREAL(u, 17, 8, wk.PTEQK(p, 1));
        WRREAL(u, 17, 8, wk.PTEQK(p, 2));
        if (!twod) WRREAL(u, 17, 8, wk.PTEQK(p, 3));
        WREOL(u);
        u.write(A, {});
        WRBLANK(u, 6);
        // The plane model keeps this value in column 3, which in space holds the third head value.
        WRREAL(u, 16, 8, wk.PTEQK(p, twod ? 3 : 4));
        WREOL(u);
        for (int k = 1; k <= n + 1; ++k) {
            WRBLANK(u, 6);
            WRREAL(u, 16, 8, wk.NDEQK(p, k, 1));
            WRREAL(u, 17, 8, wk.NDEQK(p, k, 2));
            if (!twod) WRREAL(u, 17, 8, wk.NDEQK(p, k, 3));
            WREOL(u);
        }
    }
}

}  // namespace

void EQSTF2D(RunContext& rc) { write_groups(rc, true); }
void EQSTFOUT(RunContext& rc) { write_groups(rc, false); }

}  // namespace tolve
