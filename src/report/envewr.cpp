#include "report/envewr.h"

#include <algorithm>

#include "input/nodeload.h"
#include "frame/clock.h"
#include "frame/units_conv.h"
#include "io/format.h"
#include "core/kernels.h"
#include "report/nodefile.h"
#include "report/nodextr.h"
#include "report/pilescr.h"

namespace tolve {

namespace {

/// Envelope heading on the per-node result and completion-code files, and
/// the per-node cap block of the extreme.
void envelope_head(RunContext& rc, int idim, int kind, int extreme) {
    static const io::Format E1("('LOAD CASE ENV : ',I1)");
    static const io::Format E2("('LOAD COMB. ENV : ',I1)");
    static const io::Format NMIN("(6X,'MINIMUM ENVELOPE')");
    static const io::Format NMAX("(6X,'MAXIMUM ENVELOPE')");
    static const io::Format DONE("('    1 CALCULATED AND PRINTED')");
    const io::Format& E = kind == 2 ? E2 : E1;
    rc.units[14].write(E, {extreme});
    io::Unit& cmp = rc.units[19];
    cmp.write(E, {extreme});
    cmp.write(extreme == 2 ? NMAX : NMIN, {});
    cmp.write(DONE, {});
    const CapState& c = rc.cap;
    const int n = idim == 2 ? 3 : 6;
    double L[6], D[6];
    for (int i = 1; i <= n; ++i) {
        L[i - 1] = extreme == 2 ? c.CAPLMX(i) : c.CAPLMN(i);
        D[i - 1] = extreme == 2 ? c.CAPDMX(i) : c.CAPDMN(i);
    }
    node_cap_block(rc.units[14], L, D, n);
}

/// Gathers pile group g's output data from the arrays of the extreme.
void gather(const RunContext& rc, int idim, int extreme, int g, PileOut& p) {
    const WorkArrays& wk = rc.wk;
    const RArr2& P1 = extreme == 1 ? wk.PTMIN1 : extreme == 2 ? wk.PTMAX1 : wk.PTCUR1;
    const RArr2& P2 = extreme == 1 ? wk.PTMIN2 : extreme == 2 ? wk.PTMAX2 : wk.PTCUR2;
    const RArr3& ND = extreme == 1 ? wk.NDMIN : extreme == 2 ? wk.NDMAX : wk.NDCUR;
    p.group = g;
    const int t = wk.GPROP(g);
    const bool typed = t >= 1 && t <= MXPTYP1;
    const int n = typed ? std::clamp(rc.soil.INCCNT(t), 0, MXNPOS - 4) : -1;
    p.last = n + 4;
    p.h = typed ? rc.pile.INCLEN(t) : 0.0;
    p.lsc = wk.GLSC(g);
    const int ns = idim == 2 ? 3 : 6;  // displacements, then as many reactions
    for (int i = 1; i <= 2 * ns + 1; ++i) p.glob[i - 1] = P1(g, i);
    for (int i = 1; i <= 2 * ns; ++i) p.loc[i - 1] = P2(g, i);
    p.loc[2 * ns] = P1(g, 2 * ns + 1);  // the stress of the global set serves both
    for (int k = 4; k <= p.last; ++k)
        std::copy_n(&ND(g, k, 1), NPQ, &p.table(k, 1));
}

/// Section B: the pile group's eight records of the scratch file, the four
/// pile-top records and the node extremes.
void scratch_records(RunContext& rc, io::Unit& u, const PileOut& p, int idim) {
    const int ns = idim == 2 ? 3 : 6;
    double r[7];
    pilescr_disp(u, p.group, p.glob, ns);
    for (int i = 0; i <= ns; ++i) r[i] = CVKIP(rc, p.glob[ns + i]);
    pilescr_react(u, p.group, r, ns + 1);
    pilescr_disp(u, p.group, p.loc, ns);
    for (int i = 0; i <= ns; ++i) r[i] = CVKIP(rc, p.loc[ns + i]);
    pilescr_react(u, p.group, r, ns + 1);
    NODEXTR(rc, p.group, p.last, p.h, p.table);
}

}  // namespace

void envewr_piles(RunContext& rc, int idim, int kind, int extreme) {
    if (extreme > 0) envelope_head(rc, idim, kind, extreme);
    io::Unit& u14 = rc.units[14];
    node_table_m(u14);
    pilescr_open(rc);
    io::Unit& u13 = rc.units[13];
    const int ngrp = ctl_ngrp(rc);
    const CaseRecord& cc = rc.ctl.cc;
    PileOut& p = rc.rep.pile;
    Timing& tm = rc.tim;
    for (int g = 1; g <= ngrp; ++g) {
        gather(rc, idim, extreme, g, p);
        NTHREAD2(cc.NPROCL, tm.NPAVL, tm.NPCASE, tm.NPRUN, ngrp, 1);
        const double t0 = wall_clock();
#pragma omp parallel sections default(shared)
        {
#pragma omp section
            node_pile_block(u14, p, cc.KAXVAR, cc.ICOMB, idim);
#pragma omp section
            scratch_records(rc, u13, p, idim);
        }
        tm.TPRT += wall_clock() - t0;
    }
    pilescr_close(rc);
}

// Both note their calls in the cap solvers' call log, which the cap
// solvers' tests read.
void ENVEWR(RunContext& rc, int kind, int extreme) {
    rc.cap.calls->add(CapCallLog::ENVEWR, kind, extreme, rc.cap.ENVPRT, rc.cap.ENVNOD);
    envewr_piles(rc, 3, kind, extreme);
}

void ENVEWR2D(RunContext& rc, int kind, int extreme) {
    rc.cap.calls->add(CapCallLog::ENVEWR2D, kind, extreme, rc.cap.ENVPRT, rc.cap.ENVNOD);
    envewr_piles(rc, 2, kind, extreme);
}

void ENVCLR3D(RunContext& rc) {
    CapState& c = rc.cap;
    for (int i = 1; i <= 6; ++i) c.CAPLMX(i) = c.CAPDMX(i) = c.CAPLMN(i) = c.CAPDMN(i) = 0.0;
    WorkArrays& wk = rc.wk;
    const int ngrp = ctl_ngrp(rc);
    for (int g = 1; g <= ngrp; ++g) {
        for (int k = 1; k <= NPTQ; ++k)
            wk.PTMIN2(g, k) = wk.PTMIN1(g, k) = wk.PTMAX2(g, k) = wk.PTMAX1(g, k) = 0.0;
        std::fill_n(&wk.NDMIN(g, 1, 1), MXNPOS * NPQ, 0.0);
        std::fill_n(&wk.NDMAX(g, 1, 1), MXNPOS * NPQ, 0.0);
    }
}

}  // namespace tolve
