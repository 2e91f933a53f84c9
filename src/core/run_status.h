// Every value of the run status word: its name, its number and its
// completion message, in one table.
//
// The run status word is an int passed by reference down the call chain
// and tested after every call; 0 means the run goes on.  A routine that
// stops the run leaves one of these codes in it, and the close-down turns
// the code into its completion message on the runtime file.  Codes 1, 2
// and 12 have completion lines of their own but nothing sets them.
//
// TOLVE_RUN_STATUSES(X) calls X(name, number, line, ...) once per status,
// with the one to three lines of its completion message; it generates the
// constants below and the close-down's messages (frame/endrun.cpp), so a
// status and its message are written in one place.
#pragma once

namespace tolve {

/// The first line of the completion message of every error.
inline constexpr const char* kCompletionError = "    * ERROR IN ANALYSIS *";
/// The first line of the message of a soil lookup below its input curve.
inline constexpr const char* kCompletionDepth = "    CURRENT DEPTH IS BEYOND THE EXTENT";

// (the meaning of each status is the block comment behind it)
#define TOLVE_RUN_STATUSES(X)                                                                                   \
    X(kStatusOk, 0, "    ANALYSIS COMPLETED") /* the analysis completed */                                      \
    X(kStatusReserved1, 1, kCompletionError, "    1, UNKNOWN CODE") /* no meaning */                            \
    X(kStatusReserved2, 2, kCompletionError, "    2, UNKNOWN CODE") /* no meaning */                            \
    /* a pile reaches below the deepest soil layer (space model) */                                             \
    X(kStatusPileBelowLayers, 3, kCompletionError, "    PILE LENGTH EXTENDS BELOW THE BOTTOM",                  \
      "    OF THE DEEPEST LAYER, NODE")                                                                         \
    /* the user-stop flag file asked the run to stop */                                                         \
    X(kStatusUserStop, 4, "     *** ANALYSIS STOPPED BY USER ***")                                              \
    X(kStatusReserved12, 12, kCompletionError, "    12, UNKNOWN CODE") /* no meaning */                         \
    /* a pile reaches below the deepest soil layer (plane model) */                                             \
    X(kStatusPileBelowLayers2d, 13, kCompletionError, "    PILE LENGTH EXTENDS BELOW THE BOTTOM",               \
      "    OF THE DEEPEST LAYER, NODE2D")                                                                       \
    /* the determinant of a stiffness matrix is zero */                                                         \
    X(kStatusSingularStiffness, 14, kCompletionError, "    DETERMINANT OF STIFFNESS MATRIX IS ZERO")            \
    /* weak rock with zero cohesive strength */                                                                 \
    X(kStatusWeakRockCohesion, 21, kCompletionError, "    WEAK ROCK, THE COHESIVE STRENGTH IS ZERO")            \
    /* 22 to 27: a soil lookup below the deepest point of one of the input curves */                            \
    X(kStatusDepthUnitWeight, 22, kCompletionError, kCompletionDepth, "    OF INPUT CURVE FOR UNIT WEIGHT")     \
    X(kStatusDepthCohesion, 23, kCompletionError, kCompletionDepth, "    OF INPUT CURVE FOR COHESION")          \
    X(kStatusDepthFriction, 24, kCompletionError, kCompletionDepth, "    OF INPUT CURVE FOR FRICTION ANGLE")    \
    /* maximum unit side friction */                                                                            \
    X(kStatusDepthSideFriction, 25, kCompletionError, kCompletionDepth, "    OF INPUT CURVE FOR SIDE FRICTION") \
    /* maximum unit tip resistance */                                                                           \
    X(kStatusDepthTipResistance, 26, kCompletionError, kCompletionDepth,                                        \
      "    OF INPUT CURVE FOR SIDE RESISTANCE")                                                                 \
    /* friction angle of the side-friction rule */                                                              \
    X(kStatusDepthFrictionMax, 27, kCompletionError, kCompletionDepth, "    OF INPUT CURVE FOR FRICTION ANGLE") \
    /* silt with a zero friction angle, with a slope steeper than it */                                         \
    X(kStatusSiltFriction, 28, kCompletionError, "    SILT, THE FRICTION ANGLE IS ZERO")                        \
    X(kStatusSiltSlope, 29, kCompletionError, "    SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE")              \
    /* sand with a zero friction angle, with a slope steeper than it */                                         \
    X(kStatusSandFriction, 30, kCompletionError, "    SAND, THE FRICTION ANGLE IS ZERO")                        \
    X(kStatusSandSlope, 31, kCompletionError, "    SAND, SLOPE ANGLE GREATER THAN FRICTION ANGLE")              \
    /* load-settlement curve: zero e50, zero cohesion at the tip */                                             \
    X(kStatusLsE50, 32, kCompletionError, "     LS CURVE, E50 VALUE IS ZERO")                                   \
    X(kStatusLsCohesion, 33, kCompletionError, "      LS CURVE, COHESION VALUE IS ZERO")                        \
    /* torque curve: zero e50, zero cohesion at the tip */                                                      \
    X(kStatusTorqueE50, 34, kCompletionError, "     TORQUE CURVE, E50 VALUE IS ZERO")                           \
    X(kStatusTorqueCohesion, 35, kCompletionError, "     TORQUE CURVE, COHESION VALUE IS ZERO")                 \
    /* the axial forces along a pile do not settle */                                                           \
    X(kStatusAxialConvergence, 36, kCompletionError, "     CONVERGENCE ERROR, ",                                \
      "     WHILE COMPUTING AXIAL FORCES ALONG PILE")                                                           \
    /* 37 to 41: faults the reader, the echo (and the cap member), the */                                       \
    /* analysis control and the torque-rotation curve find in the input */                                      \
    X(kStatusInput, 37, kCompletionError, "    ERROR IN INPUT DATA FILE")                                       \
    X(kStatusInputRef, 38, kCompletionError, "    ERROR IN INPUT DATA REFERENCES")                              \
    X(kStatusControlData, 39, kCompletionError, "    ERROR IN ANALYSIS CONTROL DATA")                           \
    X(kStatusTorqueGJ, 40, kCompletionError, "     TORQUE CURVE, GJ IS ZERO")                                   \
    X(kStatusTorqueConvergence, 41, kCompletionError, "     TORQUE CURVE, NO CONVERGENCE")                      \
    /* the file-name list "Names.dat" missing or short */                                                       \
    X(kStatusNamesList, 42, kCompletionError, "    FILE-NAME LIST Names.dat MISSING OR INCOMPLETE")             \
    /* a file of the file-name list cannot be opened */                                                         \
    X(kStatusRunFile, 43, kCompletionError, "    A FILE OF THE FILE-NAME LIST CANNOT BE OPENED")                \
    /* bad plate model data; a plate element of zero or negative area; a */                                     \
    /* zero pivot in the plate model's frontal solver */                                                        \
    X(kStatusPlateData, 46, kCompletionError, "    ERROR IN PLATE MODEL DATA")                                  \
    X(kStatusPlateArea, 47, kCompletionError, "    PLATE MODEL, ZERO OR NEGATIVE ELEMENT AREA")                 \
    X(kStatusPlatePivot, 48, kCompletionError, "    PLATE MODEL, ZERO PIVOT IN THE FRONTAL SOLVER")             \
    /* a number that is not finite arose in the cap solution */                                                 \
    X(kStatusNonFinite, 49, kCompletionError, "    A NUMBER THAT IS NOT FINITE AROSE IN THE ANALYSIS")          \
    /* a file of the run lost a write: a write, flush or close failed (a */                                     \
    /* full disk, a read-only file, a device that takes nothing), or a */                                       \
    /* file the run writes could not be opened */                                                               \
    X(kStatusWriteFailed, 50, kCompletionError, "    A FILE OF THE RUN CANNOT BE WRITTEN")            \
    /* an analysis was ended with a completion code not in its table */                                        \
    X(kStatusCompletionCode, 51, kCompletionError, "    AN ANALYSIS ENDED WITH AN UNKNOWN COMPLETION CODE")

#define TOLVE_RUN_STATUS_CONSTANT(name, number, ...) inline constexpr int name = number;
TOLVE_RUN_STATUSES(TOLVE_RUN_STATUS_CONSTANT)
#undef TOLVE_RUN_STATUS_CONSTANT

/// The numbers of the table, in its order.
inline constexpr int kRunStatusNumbers[] = {
#define TOLVE_RUN_STATUS_NUMBER(name, number, ...) number,
    TOLVE_RUN_STATUSES(TOLVE_RUN_STATUS_NUMBER)
#undef TOLVE_RUN_STATUS_NUMBER
};

/// Whether a number is one of the run statuses of the table.
constexpr bool is_run_status(int code) {
    for (int n : kRunStatusNumbers)
        if (n == code) return true;
    return false;
}

constexpr bool run_status_numbers_distinct() {
    for (int n : kRunStatusNumbers) {
        int seen = 0;
        for (int m : kRunStatusNumbers) seen += m == n;
        if (seen != 1) return false;
    }
    return true;
}
static_assert(run_status_numbers_distinct(), "two run statuses share a number");

// ---- The pile-level failure code (KFAIL)
//
// The word every evaluation of the piles leaves behind: each pile writes
// its own slot inside a parallel loop, the caller merges the slots in pile
// order (merge_kfail) and the cap solvers read the merged word.  It stays
// an int word; its values and what they mean are named here, and nothing
// outside this table computes with them.
enum PileFail : int {
    kFailNone = 0,         // no failure
    kFailNoClosure = 1,    // a laterally loaded pile did not close within its iteration limit
    kFailSingular = 2,     // the cap's stiffness matrix is singular (set by the cap solvers)
    kFailWarned = 3,       // head-response warnings were counted in the last evaluation
    kFailTipSearch = 4,    // the axial tip-movement search failed: informational only
    kFailShortCurves = 5,  // user p-y curves that do not reach the pile's deepest node
    kFailDiverged = 6,     // the cap's iteration ran away to numbers that are not finite (set by the cap solvers)
};

/// Whether a pile code fails the evaluation that raised it, so that the
/// cap's iteration (or the plate's attempt) is abandoned: a pile that did
/// not close, or curves shorter than the pile.  A code not in the table
/// fails too: a new code must be placed here before it can pass.
constexpr bool is_failure(int kfail) {
    switch (kfail) {
        case kFailNone:
        case kFailSingular:
        case kFailDiverged:
        case kFailWarned:
        case kFailTipSearch: return false;
        case kFailNoClosure:
        case kFailShortCurves:
        default: return true;
    }
}

/// The severity that merging keeps: a failure of the piles (curves short
/// of the pile over a pile that did not close) over the informational tip
/// search over none, and the cap solvers' own codes (and any code not in
/// the table) over all of them.  A failure is thus never hidden by an
/// informational code, and the merged word does not depend on the thread
/// count or the schedule.
constexpr int kfail_rank(int kfail) {
    switch (kfail) {
        case kFailNone: return 0;
        case kFailTipSearch: return 1;
        case kFailNoClosure: return 2;
        case kFailShortCurves: return 3;
        default: return 4;
    }
}

/// Merges one pile's code into the running value (call in pile order).
constexpr void merge_kfail(int& into, int pile) {
    if (kfail_rank(pile) > kfail_rank(into)) into = pile;
}

// ---- The completion codes of an analysis
//
// The number that opens an analysis's line in the completion-code file.
// The cap solvers and the plate model end an analysis with one of them
// (cap_complete); the close-down counts them and the runner reads them
// back to name the analyses without a full solution.
enum class CompletionCode : int {
    Completed = 1,        // "1 ANALYSIS COMPLETED"
    Partial = 2,          // "2 SOLUTION AT p % OF THE TOTAL LOAD"
    NoCapConvergence = 3, // "3 NO CONVERGENCE ON PILE CAP"
    TargetMissed = 4,     // "4 MAX. ITER. REACHED, TARGET NOT MET" (a level of a target search)
    SkippedZeroForce = 5, // "5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO" (flexibility point)
    NoPileConvergence = 6,// "6 NO CONVERGENCE ON PILES"
    SingularStiffness = 7,// "7 SINGULAR STIFFNESS MATRIX"
    NoLevelMatrix = 8,    // "8 NO STIFFNESS MATRIX, PILES FAILED" (a level of a stiffness estimation)
    NotPerformed = 9,     // "9 ANALYSIS NOT PERFORMED" (a case left out, a plate model exported)
    TargetStep = 10,      // "10 ANALYSIS COMPLETED": a step of a stiffness target's search, not its end
};

/// The code of a number of the completion-code file; false for a number
/// that is no completion code.
constexpr bool completion_code(int number, CompletionCode& code) {
    switch (number) {
        case 1: code = CompletionCode::Completed; return true;
        case 2: code = CompletionCode::Partial; return true;
        case 3: code = CompletionCode::NoCapConvergence; return true;
        case 4: code = CompletionCode::TargetMissed; return true;
        case 5: code = CompletionCode::SkippedZeroForce; return true;
        case 6: code = CompletionCode::NoPileConvergence; return true;
        case 7: code = CompletionCode::SingularStiffness; return true;
        case 8: code = CompletionCode::NoLevelMatrix; return true;
        case 9: code = CompletionCode::NotPerformed; return true;
        case 10: code = CompletionCode::TargetStep; return true;
        default: return false;
    }
}

constexpr int completion_number(CompletionCode c) { return static_cast<int>(c); }

/// Whether a code is one of the table's (a value cast from elsewhere is not).
constexpr bool is_known(CompletionCode c) {
    CompletionCode back{};
    return completion_code(completion_number(c), back) && back == c;
}

/// Whether the code ends an analysis that the close-down counts: the
/// analysis was run to its end, solved or not (not a skipped or left-out
/// one, nor a step of a target search).
constexpr bool ends_analysis(CompletionCode c) {
    switch (c) {
        case CompletionCode::Completed:
        case CompletionCode::Partial:
        case CompletionCode::NoCapConvergence:
        case CompletionCode::TargetMissed:
        case CompletionCode::NoPileConvergence:
        case CompletionCode::SingularStiffness:
        case CompletionCode::NoLevelMatrix: return true;
        case CompletionCode::SkippedZeroForce:
        case CompletionCode::NotPerformed:
        case CompletionCode::TargetStep: return false;
    }
    return true;  // not in the table: an analysis that did not end well
}

/// Whether the analysis ended short: with part of its load or without a
/// solution, or a level of a target search away from its target.  A code
/// not in the table ends short: it never reads as solved.
constexpr bool ends_short(CompletionCode c) {
    switch (c) {
        case CompletionCode::Partial:
        case CompletionCode::NoCapConvergence:
        case CompletionCode::TargetMissed:
        case CompletionCode::NoPileConvergence:
        case CompletionCode::SingularStiffness:
        case CompletionCode::NoLevelMatrix: return true;
        case CompletionCode::Completed:
        case CompletionCode::SkippedZeroForce:
        case CompletionCode::NotPerformed:
        case CompletionCode::TargetStep: return false;
    }
    return true;
}

/// The code of an analysis whose iteration failed before any step was
/// accepted, from the pile code of the iteration that ended it.
constexpr CompletionCode failed_first_step(int kfail) {
    if (is_failure(kfail)) return CompletionCode::NoPileConvergence;
    if (kfail == kFailSingular) return CompletionCode::SingularStiffness;
    return CompletionCode::NoCapConvergence;
}

// ---- The runner's exit statuses
enum class ExitStatus : int {
    Completed = 0,    // every analysis completed and no pile failed
    NotCompleted = 1, // the run did not complete, or an analysis ended short
    NotSetUp = 2,     // the run could not be set up
    PilesFailed = 3,  // every analysis completed, but piles failed in some
};

/// The exit status of a run that completed (its completion message says
/// so): whether some analysis ended short, whether piles failed.
constexpr ExitStatus completed_exit(bool some_short, bool piles_failed) {
    if (some_short) return ExitStatus::NotCompleted;
    return piles_failed ? ExitStatus::PilesFailed : ExitStatus::Completed;
}

constexpr int exit_number(ExitStatus e) { return static_cast<int>(e); }

/// What an allocation of the array template returns when the heap is
/// exhausted: the status the reference runtime's ALLOCATE gives (STAT=),
/// which the entry returns when the work arrays cannot be had.  It is no
/// run status and has no completion message: a run that fails to allocate
/// has opened no file.  Other callers turn it into a status of their own.
inline constexpr int kAllocFailed = 5014;
static_assert(!is_run_status(kAllocFailed), "an allocation failure must not read as a run status");

}  // namespace tolve
