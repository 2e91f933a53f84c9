// Frontal solver of the plate model.
//
// FRONT assembles the element matrices and vectors element by element into a
// small active front, eliminates each variable as soon as the last element
// holding it has been assembled, keeps every eliminated equation in the
// equation store (memory; the front's occupied part of each pivot row) and
// solves by back substitution in reverse order of elimination.
//
// What FRONT returns, per global variable v = 6(n - 1) + k:
//   DSDIS(v)   the solution of this call's system (an increment when the
//              right-hand side is the out-of-balance force);
//   RCTVEC(v)  restraint code 1: the reaction K*u - f of the row, u being
//              the solution with the prescribed values in place;
//              restraint code 2: FIXVAL times this call's solution of the
//              (free) variable, that is an increment; the reaction of the
//              accumulated state is FIXVAL times the accumulated
//              displacement, which FIXREACT forms;
//              any other code: 0.
// A code-1 variable takes exactly the FIXVAL handed in.  The solution is
// added to the step's displacement by the caller, so a caller that iterates
// hands in, for code-1 variables, the value still missing (the prescribed
// value at the load factor minus the value already accumulated): a zero
// prescribed value then behaves as a plain support, and a nonzero one is
// reached and kept instead of being added again at every iteration.
#pragma once

#include "io/unit.h"
#include "core/array.h"

namespace tolve {

struct PlateControl;

/// Work space of the frontal solver, allocated once at the start of a
/// plate analysis for its mesh (FRONTALLOC) and reused by every call.
struct FrontWork {
    int MFRON = 0;  // front capacity (at least the widest front of the mesh)
    int zero_pivot = 0;  // the variable whose pivot was zero (status 48)
    ColArray<double, 1> FRMAT;   // packed upper triangle of the front matrix
    ColArray<double, 1> FRRHS;   // right-hand side of the front
    ColArray<double, 1> PIVROW;  // pivot equation
    ColArray<double, 1> FRSOL;   // slot values during back substitution
    ColArray<int, 1> FRVAR;      // global variable of each slot (0: free)
    ColArray<int, 1> DOFCOD;     // restraint code of every global variable
    ColArray<int, 1> SEEN;       // per node, while the last appearances are marked
    ColArray<int, 1> SLOTOF;     // front slot of every global variable (0: none)
    // equation store: per eliminated equation its row (front prefix), its
    // right-hand side, slot, variable and the start of its row in EQROW
    ColArray<double, 1> EQROW;
    ColArray<double, 1> EQRHS;
    ColArray<int, 1> EQSLOT, EQVAR, EQLEN;
    ColArray<long, 1> EQPOS;
    long eqcap = 0;  // room in EQROW
    int widest = 0;  // widest front of the mesh (variables active at once)

    void release();
};

/// Sizes the solver's work space for the mesh: a dry run of the front
/// over the element order gives the widest front and the room the
/// equation store needs.  The front capacity is the larger of the front
/// size of the control block and the widest front, so the front cannot
/// overflow.  ELNOD is marked during the call and restored.  Returns 0,
/// kAllocFailed or kStatusPlateData (a node number of ELNOD outside
/// 1..NPOIN).
int FRONTALLOC(FrontWork& fw, const PlateControl& c, ColArray<int, 2>& ELNOD);

/// One solution of the assembled system (see the head of this file).  A
/// zero pivot writes its line to `listing`, names its variable in
/// fw.zero_pivot and gives status 48; ELNOD is
/// restored on every return.  `recfile`, when given, is rewound (the
/// stress-recovery records are then read from their start).
void FRONT(const PlateControl& c, FrontWork& fw, const ColArray<double, 2>& FIXVAL,
           ColArray<double, 1>& DSDIS, const ColArray<double, 2>& ELFVEC,
           const ColArray<int, 1>& FIXNOD, ColArray<double, 1>& RCTVEC,
           const ColArray<double, 3>& ELKMAT, const ColArray<int, 2>& FIXCOD,
           ColArray<int, 2>& ELNOD, int& status, io::Unit& listing, io::Unit* recfile = nullptr);

/// Reactions of the code-2 variables from the accumulated displacement:
/// RCTVEC(v) = FIXVAL * ASDIS(v) (code-1 and other entries untouched).
void FIXREACT(const PlateControl& c, const ColArray<double, 2>& FIXVAL,
              const ColArray<int, 1>& FIXNOD, const ColArray<int, 2>& FIXCOD,
              const ColArray<double, 1>& ASDIS, ColArray<double, 1>& RCTVEC);

}  // namespace tolve
