// The output data of one pile group, gathered on the calling thread before
// the group's output region of a result writer.
#pragma once

#include "core/kernels.h"
#include "frame/clock.h"
#include "frame/context.h"
#include "report/pilescr.h"
#include "report/report_state.h"

namespace tolve {

/// Gathers pile group g's data from the arrays of the extreme (0 the
/// current analysis, 1 the minimum envelope, 2 the maximum envelope): its
/// last node position n + 4, increment length, user axial curve, the
/// pile-top sets (idim 2: 3 + 3 + the stress; otherwise 6 + 6 + the
/// stress, the pile-axes set closed by the stress of the global set) and
/// the node table at positions 4..n + 4.
void gather_pile(const RunContext& rc, int idim, int extreme, int g, PileOut& p);

/// The pile group's eight records of the pile result scratch file on unit
/// u: the four pile-top records (reactions and stress in report force
/// units) and the node extremes.
void pile_scratch_records(RunContext& rc, io::Unit& u, const PileOut& p, int idim);

/// Each pile group's output region, in pile order, between the opening and
/// the closing of the pile result scratch file: the group's data gathered
/// (gather_pile at extreme), then its two sections side by side, A
/// node_block(p) (the group's block of the per-node result file), B the
/// group's scratch records followed by after_records(p); the region's time
/// counts as printing time.
template <class NodeBlock, class AfterRecords>
void pile_regions(RunContext& rc, int idim, int extreme, NodeBlock node_block,
                  AfterRecords after_records) {
    pilescr_open(rc);
    io::Unit& u13 = rc.units[kPileScratch];
    const int ngrp = rc.inp.groups();
    const CaseRecord& cc = rc.ctl.cc;
    PileOut& p = rc.rep.pile;
    Timing& tm = rc.tim;
    for (int g = 1; g <= ngrp; ++g) {
        gather_pile(rc, idim, extreme, g, p);
        NTHREAD2(processor_limit(cc.NPROCL, tm.NPENV), tm.NPAVL, tm.NPCASE, tm.NPRUN, ngrp, 1);
        const double t0 = wall_clock();
#pragma omp parallel sections default(shared)
        {
#pragma omp section
            node_block(static_cast<const PileOut&>(p));
#pragma omp section
            {
                pile_scratch_records(rc, u13, p, idim);
                after_records(static_cast<const PileOut&>(p));
            }
        }
        tm.TPRT += wall_clock() - t0;
    }
    pilescr_close(rc);
}

/// 1 when every pile group 1..ngrp has a user axial load-settlement curve
/// (also when there is none), otherwise -1.
int user_curve_indicator(const RunContext& rc, int ngrp);

}  // namespace tolve
