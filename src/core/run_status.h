// Every value of the run status word, by what it means.
//
// The run status word is an int passed by reference down the call chain
// and tested after every call; 0 means the run goes on.  A routine that
// stops the run leaves one of these codes in it, and the close-down turns
// the code into its completion message on the runtime file.  Codes 1, 2
// and 12 have completion lines of their own but nothing sets them.
#pragma once

namespace tolve {

inline constexpr int kStatusOk = 0;                  // the analysis completed
inline constexpr int kStatusReserved1 = 1;           // no meaning: "1, UNKNOWN CODE"
inline constexpr int kStatusReserved2 = 2;           // no meaning: "2, UNKNOWN CODE"
inline constexpr int kStatusPileBelowLayers = 3;     // a pile reaches below the deepest soil layer (space model)
inline constexpr int kStatusUserStop = 4;            // the user-stop flag file asked the run to stop
inline constexpr int kStatusReserved12 = 12;         // no meaning: "12, UNKNOWN CODE"
inline constexpr int kStatusPileBelowLayers2d = 13;  // a pile reaches below the deepest soil layer (plane model)
inline constexpr int kStatusSingularStiffness = 14;  // the determinant of a stiffness matrix is zero
inline constexpr int kStatusWeakRockCohesion = 21;   // weak rock with zero cohesive strength
// a soil lookup below the deepest point of one of the input curves
inline constexpr int kStatusDepthUnitWeight = 22;     // unit weight
inline constexpr int kStatusDepthCohesion = 23;       // cohesion
inline constexpr int kStatusDepthFriction = 24;       // friction angle
inline constexpr int kStatusDepthSideFriction = 25;   // maximum unit side friction
inline constexpr int kStatusDepthTipResistance = 26;  // maximum unit tip resistance
inline constexpr int kStatusDepthFrictionMax = 27;    // friction angle of the side-friction rule
inline constexpr int kStatusSiltFriction = 28;        // silt with a zero friction angle
inline constexpr int kStatusSiltSlope = 29;           // silt with a slope steeper than its friction angle
inline constexpr int kStatusSandFriction = 30;        // sand with a zero friction angle
inline constexpr int kStatusSandSlope = 31;           // sand with a slope steeper than its friction angle
inline constexpr int kStatusLsE50 = 32;               // load-settlement curve: zero e50 at the tip
inline constexpr int kStatusLsCohesion = 33;          // load-settlement curve: zero cohesion at the tip
inline constexpr int kStatusTorqueE50 = 34;           // torque curve: zero e50 at the tip
inline constexpr int kStatusTorqueCohesion = 35;      // torque curve: zero cohesion at the tip
inline constexpr int kStatusAxialConvergence = 36;    // the axial forces along a pile do not settle
inline constexpr int kStatusInput = 37;               // error in the input data file (reader)
inline constexpr int kStatusInputRef = 38;            // error in input data references (echo, cap member)
inline constexpr int kStatusControlData = 39;         // error in analysis control data
inline constexpr int kStatusTorqueGJ = 40;            // torque curve with zero torsional rigidity
inline constexpr int kStatusTorqueConvergence = 41;   // torque curve without convergence
inline constexpr int kStatusNamesList = 42;           // file-name list "Names.dat" missing or short
inline constexpr int kStatusRunFile = 43;             // a file of the file-name list cannot be opened
inline constexpr int kStatusPlateData = 46;           // bad plate model data
inline constexpr int kStatusPlateArea = 47;           // a plate element of zero or negative area
inline constexpr int kStatusPlatePivot = 48;          // a zero pivot in the plate model's frontal solver
inline constexpr int kStatusNonFinite = 49;           // a number that is not finite arose in the cap solution
// a file of the run lost a write: a write, flush or close failed (a full
// disk, a read-only file, a device that takes nothing), or a file the run
// writes could not be opened
inline constexpr int kStatusWriteFailed = 50;

/// What an allocation of the array template returns when the heap is
/// exhausted.  It is not a run status: the caller turns it into its own.
inline constexpr int kAllocFailed = 41;

}  // namespace tolve
