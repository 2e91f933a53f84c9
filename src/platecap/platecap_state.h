// Flexible pile-cap plate model: the control block, the work space and the
// shared element work areas (the model's units are named with the run's).
//
// All of it lives in the run context (RunContext::plate): no statics.  The
// driver CAPFEM fills the control block from the model data file, allocates
// the work space once (PlateWork::allocate) after the two control records,
// and releases it (PlateWork::release) on every way out.
#pragma once

#include <functional>
#include <vector>

#include "core/array.h"
#include "core/run_units.h"
#include "platecap/element.h"

namespace tolve {

/// The control block of the model.  Counts are read from the model data
/// file's two control records; the fixed sizes are set by the driver.
struct PlateControl {
    // ---- read
    int NPOIN = 0, NELEM = 0, NMATS = 0, NNODE = 0, NGAUS = 0, NVFIX = 0;
    int NNLOD = 0, NNSTI = 0;  // nodal loads, nodal stiffnesses
    int NDLOD = 0, NDSTI = 0;  // distributed loads, distributed stiffnesses
    int NCLOD = 0, NCSTI = 0;  // concentrated loads, concentrated stiffnesses
    int NELOD = 0, NESTI = 0;  // edge loads, edge stiffnesses
    int NCTSTI = 0;            // pile-head points
    int KCOUP = 0;             // > 0: piles coupled at the pile-head points
    double DT = 0, TINI = 0, TEND = 0, DTMIN = 0;
    int MAXITER = 0;
    double CNVTOL = 0;  // read, then replaced by 1.0E-4 before the first step (the plate's own tolerance)
    // ---- set
    int NCASE = 1, NTYPE = 0, NDOFN = 6, NDIME = 2, NPROP = 3, NSTRE = 8;
    int NEVAB = 0;  // 6 * NNODE
    // sub-problems of the element: membrane (M), bending and shear (B),
    // in-plane rotation (R)
    int NSTRM = 3, NSTRB = 5;           // stress components
    int NDOFM = 2, NDOFB = 3, NDOFR = 1;  // degrees of freedom per node
    int NEVAM = 0, NEVAB3 = 0, NEVAR = 0;  // 2, 3 and 1 times NNODE
    int MFRON = 60;  // front size of the frontal solver (set by the mesh check)
    // ---- stepping
    double TCUR = 0;    // pseudo-time at the end of the step being solved
    double DTSTEP = 0;  // current increment
    int KSTEP = 0;      // load-step counter
    int ITER = 0;       // iteration counter of the current step attempt
    // ---- diagnosis counters of the input checks (1..12 CHECK1, 13..24 CHECK2)
    Fixed<int, 24> NERROR;

    /// Sets the fixed sizes and those derived from NNODE.
    void set_sizes() {
        NCASE = 1;
        NTYPE = 0;
        NDOFN = 6;
        NDIME = 2;
        NPROP = 3;
        NSTRE = 8;
        NEVAB = 6 * NNODE;
        NEVAM = 2 * NNODE;
        NEVAB3 = 3 * NNODE;
        NEVAR = NNODE;
    }
};

/// The work space of the model, allocated once per run of the model after
/// the control records are read.  Every array is column-major (first index
/// fastest) and 1-based; the three displacement vectors and RCTVEC are flat
/// (node n's component k at 6(n - 1) + k), and may also be indexed (k, n).
struct PlateWork {
    ColArray<double, 2> XYNOD;   // (2, NPOIN): x, y of each node
    ColArray<double, 2> MATPR;   // (NPROP, NMATS): E, nu, thickness
    ColArray<double, 2> FIXVAL;  // (NDOFN, NVFIX): prescribed values
    ColArray<double, 2> FIXINC;  // (NDOFN, NVFIX): what the solver prescribes at an iteration
    ColArray<double, 2> NLVAL;   // (NDOFN, NNLOD): nodal loads
    ColArray<double, 2> NSVAL;   // (NDOFN, NNSTI): nodal stiffnesses
    ColArray<double, 2> EGLVAL;  // (3, NELOD): edge-load intensities
    ColArray<double, 2> EGSVAL;  // (3, NESTI): edge-stiffness values
    ColArray<double, 2> DLVAL;   // (NDOFN, NDLOD): distributed loads per area
    ColArray<double, 2> DSVAL;   // (NDOFN, NDSTI): distributed stiffnesses per area
    ColArray<double, 2> CLVAL;   // (NDOFN, NCLOD): concentrated loads
    ColArray<double, 2> CSVAL;   // (NDOFN, NCSTI): concentrated stiffnesses
    ColArray<double, 2> CLPNT;   // (NDIME, NCLOD): plan, then natural coordinates
    ColArray<double, 2> CSPNT;   // (NDIME, NCSTI)
    ColArray<double, 2> PHPNT;   // (NDIME, NCTSTI)
    ColArray<double, 1> ASDIS;   // (NDOFN * NPOIN): accumulated over converged steps
    ColArray<double, 1> DSDIS;   // (NDOFN * NPOIN): solution of the current iteration
    ColArray<double, 1> TSDIS;   // (NDOFN * NPOIN): gathered in the current step
    ColArray<double, 2> ELFVEC;  // (NEVAB, NELEM): element vectors
    ColArray<double, 1> RCTVEC;  // (NDOFN * NPOIN): right-hand side, then reactions
    ColArray<double, 2> STRNOD;  // (NSTRE, NPOIN): nodal sums, then averages
    ColArray<double, 1> WGTNOD;  // (NPOIN): sums of the nodal weights
    ColArray<int, 1> NDLABL;     // (NPOIN): node labels
    ColArray<int, 1> ELLABL;     // (NELEM): element labels
    ColArray<double, 3> ELKMAT;  // (NEVAB, NEVAB, NELEM): element stiffness matrices
    ColArray<int, 1> FIXNOD;     // (NVFIX): restrained nodes
    ColArray<int, 2> FIXCOD;     // (NDOFN, NVFIX): restraint codes 0, 1, 2
    ColArray<int, 1> NLNOD;      // (NNLOD)
    ColArray<int, 1> NSNOD;      // (NNSTI)
    ColArray<int, 2> EGLDEF;     // (3, NELOD): element, side, degree of freedom
    ColArray<int, 2> EGSDEF;     // (3, NESTI)
    ColArray<int, 1> DLELM;      // (NDLOD)
    ColArray<int, 1> DSELM;      // (NDSTI)
    ColArray<int, 1> CLELM;      // (NCLOD): element holding each point (0: none)
    ColArray<int, 1> CSELM;      // (NCSTI)
    ColArray<int, 1> PHELM;      // (NCTSTI)
    ColArray<int, 2> ELNOD;      // (NNODE, NELEM): element nodes in element order
    ColArray<int, 1> ELMAT;      // (NELEM): material of each element

    /// Allocates every array from the control block's counts (NEVAB and
    /// the fixed sizes set).  Returns 0 or kAllocFailed; then whatever was
    /// allocated stays allocated until release().
    int allocate(const PlateControl& c);
    /// Releases every array.
    void release();
};

/// The pile responses that the plate couples to at its pile-head points.
/// The run that wires the flexible cap supplies them; without them the
/// plate is solved on its own (the pile terms are left out).
struct PlatePiles {
    virtual ~PlatePiles() = default;
    /// 6 x 6 head stiffness S (column by column, group axes) of pile r at
    /// the head displacement y (group axes, 6).
    virtual void stiffness(int r, const double* y, double* S) = 0;
    /// Head forces F (group axes, 6) of pile r at the head displacement y.
    virtual void forces(int r, const double* y, double* F) = 0;
    /// The X of pile r's head: the plate lies at the origin's level, and a
    /// head below it hangs from the plate's point above it by a rigid arm
    /// of this length (the head displacements and forces above are the
    /// head's own).
    virtual double head_level(int r) const { (void)r; return 0.0; }
    /// The first nonzero status of the pile evaluations (it ends the run).
    virtual int status() const { return 0; }
    /// True when a pile evaluation since the last reset failed the current
    /// attempt (a pile that did not close): the step is then halved.
    virtual bool attempt_failed() const { return false; }
    virtual void reset_attempt() {}
};

/// How the load steps of one run of the plate model ended.
struct PlateOutcome {
    int steps = 0;          // converged load steps
    double tlast = 0;       // pseudo-time of the last converged step (TINI when none)
    double lambda = 0;      // load factor of the last converged step (0 when none)
    bool reached_end = false;  // the stepping reached TEND
    bool halving_failed = false;  // ended by an increment below DTMIN
    int diverged = 0;  // attempts ended by an iteration whose norms are not finite (each halved its step)
    bool ended_diverged = false;  // an attempt of the step the halving gave up on diverged
    bool ended_pile_open = false;  // every attempt of that step failed on a pile that did not close
    /// How the stepping failed at its minimum increment, as the run's last
    /// block names it: an attempt of the step it gave up on ran away, or
    /// every attempt of that step failed on a pile that did not close, or
    /// (an attempt reached its iteration limit) the plate did not converge.
    const char* failure_kind() const {
        return ended_diverged ? "ITERATION DIVERGED" : ended_pile_open ? "A PILE DID NOT CLOSE" : "NO CONVERGENCE";
    }
};

struct PlateState {
    PlateState() = default;
    PlateState(const PlateState&) = delete;
    PlateState& operator=(const PlateState&) = delete;

    PlateControl c;
    PlateWork w;
    PlateElemWork ew;
    /// Element matrix of the stiffness routine.
    ElemMat K;
    /// Byte buffer of the stress-recovery reads (sized at start-up).
    std::vector<unsigned char> srbuf;
    /// True while the attempt of a step that writes its tables runs
    /// (CAPFEM, plate_tabulated): the pile terms then trace their tables.
    bool trace_tables = true;
    /// The pile terms of element e, called by the stiffness routine with
    /// KCOUP > 0 for every element that holds a pile-head point: the piles'
    /// stiffness into K and their forces into f at the element's current
    /// displacements ue (6 per node, element order); a nonzero status ends
    /// the run.  The run that couples the piles sets it (to the pile terms
    /// of its pile link); empty, the plate is solved on its own.
    std::function<void(PlateState& ps, int e, const double* ue, ElemMat& K, double* f, int& irstat)>
        pile_terms;
    /// Called by the stiffness routine with KCOUP > 0 at every iteration,
    /// before the elements: brings the piles to the iteration's state (what
    /// acts along them at the step's load factor, the group factors at the
    /// plate's movement); a nonzero status ends the run.  Empty: nothing.
    std::function<void(PlateState& ps, int& irstat)> pile_state;
    /// The hand-over of the final displacements ASDIS to the piles, called
    /// after the load steps when a step has converged; empty: none.
    std::function<void(PlateState& ps, int& irstat)> handover;
    /// Asked after the stiffness routine at every iteration: true when a
    /// pile evaluation of the iteration failed the attempt (a pile that did
    /// not close), which then ends like an attempt out of iterations (the
    /// increment is halved); empty: never.
    std::function<bool(PlateState& ps)> attempt_failed;
};

}  // namespace tolve
