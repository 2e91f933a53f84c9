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
    X(kStatusWriteFailed, 50, kCompletionError, "    A FILE OF THE RUN CANNOT BE WRITTEN")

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

/// What an allocation of the array template returns when the heap is
/// exhausted: the status the reference runtime's ALLOCATE gives (STAT=),
/// which the entry returns when the work arrays cannot be had.  It is no
/// run status and has no completion message: a run that fails to allocate
/// has opened no file.  Other callers turn it into a status of their own.
inline constexpr int kAllocFailed = 5014;
static_assert(!is_run_status(kAllocFailed), "an allocation failure must not read as a run status");

}  // namespace tolve
