// The analysis control: every load case and then every load combination
// through the cap solver, with their headings, progress lines, stop polls,
// skip flags, case times, envelopes, printed p-y curves and plot data file.
#pragma once

#include "cap/caprole.h"
#include "core/run_status.h"
#include "frame/context.h"

namespace tolve {

/// Bounds of the case values that set loop counts (status 39 beyond them):
/// the load increment factor (a fraction of the load, at most 1000 load
/// steps; above 1 no step would run) and its minimum (at most 10000 load
/// steps), the cap and pile iteration limits (1 to kMaxIterations).
inline constexpr double kMinLoadFactor = 0.001;
inline constexpr double kMaxLoadFactor = 1.0;
inline constexpr double kMinStepFactor = 0.0001;
inline constexpr int kMaxIterations = 1000;
/// The least Young's modulus of the plate of a flexible cap, as read
/// (kPa in SI, psi in English units: 100 MPa, of the same physical size).
inline constexpr double kMinPlateModulusSI = 1.0e5;
inline constexpr double kMinPlateModulusEnglish = 14500.0;
/// The least thickness of the plate of a flexible cap that is analysed,
/// within the run: one physical bound, 0.06 ft (0.72 in, or 0.018288 m).
/// No cap is thinner, and a plate far thinner loses its bending to
/// rounding beside the pile heads (its solver meets a zero pivot).  A
/// plate that is only exported (control item 4 = 2) is solved by nothing
/// here, and takes any thickness above 0.
inline constexpr double kMinPlateThicknessSI = 0.018288;
inline constexpr double kMinPlateThicknessEnglish = 0.72;
/// The largest Poisson's ratio of the plate: beyond it the material would
/// swell under pressure.
inline constexpr double kMaxPlatePoisson = 0.5;
/// The largest magnitude of a load level of a flexibility or stiffness
/// estimation and of a pushover load factor: the reports print them in
/// F10.4 and F12.5 fields.
inline constexpr double kMaxLevelFactor = 1000.0;

/// The cap solver as the analysis control calls it, once per analysis
/// point with the point's role (the arguments of the three-dimensional
/// solver; the plane solver receives the first three entries of each
/// vector).
using CapSolverFn = CapResult (*)(RunContext& rc, int kcomb, const CapRole& role, int& IRSTAT,
                                  double* FINL, double* FIND, double* PLOAD,
                                  const double* PTLOAD, double* PTDISP, const double* PTXYZ,
                                  const int* PTFLAG);

/// What a test hands the analysis control to watch it: a run passes none
/// (RUNCASES of frame/stages.h).
struct ControlHooks {
    /// Replaces both cap solvers when set (a recording double).
    CapSolverFn solver = nullptr;
    /// Told of every envelope, p-y report and plot data call of the final
    /// steps, just before it, with the status word the call receives.
    void (*note)(RunContext& rc, const char* what, int a, int b, int& status) = nullptr;
};

/// The analysis of the cases and combinations, with the hooks of a test.
void RUNCASES(RunContext& rc, int& irstat, const ControlHooks& hooks);

/// The working data of the analysis control for one case or combination:
/// the load vector at the origin, the base load vector, the point of
/// definition and the solver's outputs.
struct CaseLoads {
    int ncomp = 6;       // cap load components: 3 (2D) or 6
    int lcnum = 0;       // case number handed to the load routines, 0 in a combination
    double V[6] = {};    // load vector (six slots; the 2D moment in slot 6 until formed)
    double base[6] = {}; // base load vector (ncomp entries; the 2D moment third)
    double PLD[6] = {}, PDS[6] = {}, PXY[6] = {};  // point loads, displacements, coordinates
    int FLG[6] = {};
    double PDS0[6] = {};  // copy of the prescribed displacements, the 2D rotation third
    double FINL[6] = {}, FIND[6] = {};  // solver outputs: final loads and displacements
    double EQK[36] = {};  // equivalent stiffness matrix at the origin
    const ControlHooks* hooks = nullptr;  // RUNCASES's hooks (none in a run)
};

/// Copies the controls of load case c into the current-case record,
/// with the level table, pushover data and the number of analysis loops;
/// the layers' equivalent depths are formed again under its loading.
void case_controls(RunContext& rc, int c, int ncomp);
/// The same for load combination c (one loop).
void comb_controls(RunContext& rc, int c);

/// Stops the run with status 39 before the first analysis when a case or
/// combination to be analysed has control values the analysis cannot use;
/// a runtime-file line names the case, the value and the rule.  The one
/// check of the solution controls: the cap solvers and the plate of a
/// flexible cap take them as they are.
void check_case_data(RunContext& rc, int& irstat);

}  // namespace tolve
