// One pile group's own rows of the run's per-group tables.
//
// Per-pile code (everything run inside a loop over piles: the pile
// response, the head stiffness, the discretisation, the laterally loaded
// pile, the p-y evaluation and the criteria, the axial and torsional head
// responses) reads the run through a const context.  What it may write of
// the run is this object, the caller's for one group: the group's rows of
// the node tables, the soil-movement profile, the p-y evaluation's words and
// kept node constants, the
// equivalent-stiffness rows and the result records, and the head-response
// warnings it counted.  Its other outputs are its
// sink, its status and KFAIL slots and its thread's work storage, all
// handed to it.  A write to any other shared word does not compile, so two
// piles on two threads share nothing they can write.
#pragma once

#include "core/status.h"
#include "frame/context.h"

namespace tolve {

/// Where curve generation for the plot data file leaves the points of the
/// curve being generated and the depth line's codes (the serial writers of
/// generated curves only; the analysis hands none).
struct PlotPoints {
    Fixed<double, MXPYDEF>& y;
    Fixed<double, MXPYDEF>& p;
    int& kind;
    int& below;
    double& depth;
};

/// The plot points of the run's soil state.
inline PlotPoints plot_points(SoilState& s) {
    return {s.PYGENY, s.PYGENP, s.PYGKIND, s.PYGBELOW, s.PYGDEPTH};
}

class PileRows {
public:
    /// The rows of group g in the run's tables wk, soil and pile.
    PileRows(WorkArrays& wk, SoilState& soil, PileState& pile, int g)
        : wk_(wk), soil_(soil), pile_(pile), g_(g) {}
    /// The rows of group g in the run's tables.
    PileRows(RunContext& rc, int g) : PileRows(rc.wk, rc.soil, rc.pile, g) {}
    PileRows(const PileRows&) = delete;
    PileRows& operator=(const PileRows&) = delete;

    // ---- discretisation: node distance and depth, node range of layer L
    double& NDIST(int m) { return wk_.NDIST(g_, m); }
    double& NDEPTH(int m) { return wk_.NDEPTH(g_, m); }
    int& LNTOP(int L) { return wk_.LNTOP(g_, L); }
    int& LNBOT(int L) { return wk_.LNBOT(g_, L); }

    // ---- soil-movement profile in pile axes, row j
    double& SMPRFD(int j) { return wk_.SMPRFD(g_, j); }
    double& SMPRFY(int j) { return wk_.SMPRFY(g_, j); }
    double& SMPRFZ(int j) { return wk_.SMPRFZ(g_, j); }

    // ---- words of the p-y evaluation
    double& ZGRND() { return wk_.ZGRND(g_); }
    double& PCAP() { return wk_.PCAP(g_); }
    double& PUSUM(int L) { return wk_.PUSUM(g_, L); }
    double& EQDPL(int L) { return wk_.EQDPL(g_, L); }
    /// The criteria's kept node constants: the record of layer L, node i.
    bool memo_allocated() const { return soil_.memo_layer.allocated(); }
    PyMemoLayer& memo_layer(int L) { return soil_.memo_layer(g_, L); }
    PyMemoNode& memo_node(int i) { return soil_.memo_node(g_, i); }

    // ---- the lateral pile: the kept words of its rigidity update; null
    // when the table could not be allocated
    EiPlan* ei_plan() { return pile_.ei_plan.allocated() ? &pile_.ei_plan(g_) : nullptr; }

    // ---- equivalent-stiffness pass: pile-top values, node values
    double& PTEQK(int k) { return wk_.PTEQK(g_, k); }
    double& NDEQK(int m, int k) { return wk_.NDEQK(g_, m, k); }
    double& EQKEI(int m, int k) { return wk_.EQKEI(g_, m, k); }
    double& EQKAXN(int m) { return wk_.EQKAXN(g_, m); }
    int& EQKAXV() { return wk_.EQKAXV(g_); }

    // ---- results pass: per-node record (row r, quantity q) and the two
    // pile-top sets (set 1 or 2, slot k): current values and envelopes
    double& NDCUR(int r, int q) { return wk_.NDCUR(g_, r, q); }
    double& NDMAX(int r, int q) { return wk_.NDMAX(g_, r, q); }
    double& NDMIN(int r, int q) { return wk_.NDMIN(g_, r, q); }
    double& PTCUR(int set, int k) { return (set == 1 ? wk_.PTCUR1 : wk_.PTCUR2)(g_, k); }
    double& PTMAX(int set, int k) { return (set == 1 ? wk_.PTMAX1 : wk_.PTMAX2)(g_, k); }
    double& PTMIN(int set, int k) { return (set == 1 ? wk_.PTMIN1 : wk_.PTMIN2)(g_, k); }

    /// Head-response warning blocks written through this group's evaluations
    /// (the caller adds them to the run's counts, after the loop).
    WarnCounts warn;
    /// Curve generation for the plot data file only (serial): its points.
    PlotPoints* plot = nullptr;
    /// The run constant pi, handed only by serial callers: the API sand and
    /// silt criteria store full-precision pi into it when called serially.
    double* run_pi = nullptr;

private:
    WorkArrays& wk_;
    SoilState& soil_;
    PileState& pile_;
    int g_;
};

}  // namespace tolve
