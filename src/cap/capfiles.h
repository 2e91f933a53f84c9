// The line-by-line outputs of the cap solvers outside the report tables:
// completion lines, the progress text, the stop poll, the runtime-file log
// of the iteration, the copy of the pile warnings, the records of the
// flexibility estimation.  Nothing here allocates once the run's scratch
// exists, so the per-iteration outputs can run in every iteration.
#pragma once

#include <initializer_list>
#include <span>

#include "cap/cycle.h"
#include "cap/caprole.h"
#include "core/run_status.h"
#include "frame/context.h"

namespace tolve {

/// The three moments of a progress text.
enum class Progress { Iteration, Step, Final };

/// Rewrites the progress file with the text of the moment: the case or
/// combination (kcomb 1), processors, the loop and point or DOF field of a
/// point of an estimation or a pushover (role), the step number, the load fraction t and
/// the iteration.  twod selects the F10.4 fraction of the DOF form of the
/// plane solver.  A file that cannot be opened is skipped.
void cap_progress(RunContext& rc, int kcomb, const CapRole& role, Progress moment, int nstep, double t, int iter,
                  bool twod);

/// Reads the user-stop flag file: true when its first value is exactly 1.
/// A missing file is created empty; a file that cannot be opened or read
/// is no stop request.
bool cap_stop_requested(RunContext& rc);

/// The completion line of an analysis: 1, 2 (with the percentage), 3, 4
/// for a target search that ended away from its target, 6, 7, 8, or 10
/// for a step of a stiffness target's search.  Any other code
/// (5 and 9 have writers of their own; a value cast from a number no code
/// has) writes no completion line: it is an error on the runtime file,
/// which the close-down turns into the run's status, and false.
bool cap_complete(RunContext& rc, CompletionCode code, double percent = 0.0);
/// The words of completion line `code` with its number, without the
/// percentage of line 2 ("6 NO CONVERGENCE ON PILES").
std::string completion_words(CompletionCode code);
/// The analysis in hand as the close-down names it: the load case or
/// combination and, in a case of several analyses, the point (role).
std::string cap_analysis_name(const RunContext& rc, const CapRole& role);
/// Whether the warnings of an analysis go to the results report as well
/// as to the runtime file: an analysis under the total load of a case
/// that estimates nothing, outside a pushover point.
bool cap_reported(const RunContext& rc, const CapRole& role);
/// The partial-load warning on the runtime, results and summary files.
void cap_partial_warning(RunContext& rc, double percent);
/// The warning of a level whose target search reached its iteration limit
/// outside its tolerance (error and tolerance in percent) on the runtime,
/// results and summary files.
void cap_target_warning(RunContext& rc, double error, double tolerance);
/// The pushover lines of a point without solution, under its own heading
/// (summary, results), in the words of its completion line `code`.
void cap_pushover_fail(RunContext& rc, const CapRole& role, CompletionCode code);
/// The lines of an analysis point without solution (a pushover point, a
/// level of a stiffness estimation) in the words of its completion line
/// `code`: its heading "N: ... FACTOR :" (point, load factor) on the
/// summary, and on the results report when `heading_on_results` (a level
/// has printed its own there), then "** SOLUTION NOT ACHIEVED" and the
/// words on both.
void cap_not_achieved(RunContext& rc, int point, double factor, CompletionCode code,
                      bool heading_on_results);

/// Runtime-file lines of one case; the analysis starts with no step
/// accepted and none failed.
void cap_log_start(RunContext& rc);
/// A step was accepted in balance: the warning blocks of its last
/// iteration are kept, the pile failures of the state the analysis reports
/// when a later step fails (a step kept out of balance is never reported:
/// the analysis falls back to the last step that balanced, or reports
/// none, so the solvers call this for a balanced step only).
void cap_step_accepted(RunContext& rc);
void cap_log_step(RunContext& rc, int nstep, double tcur, double dtcur, bool empty_before);
void cap_log_iteration(RunContext& rc, int iter, const double* dsp, const double* rot);

/// The norms of the cap's displacements or of its rotations at one
/// iteration: of the increment, of the total since the step began, and the
/// increment's largest component.
struct CapNorms {
    double inc, tot, max;
};
/// The floors of a cap solver's convergence test: an increment or a total
/// at or below `floor` passes; past iteration `late_after` (0: never) one at
/// or below `late` passes too.
struct CapFloors {
    double floor, late;
    int late_after;
};
/// Logs the iteration's errors and norms and tests them for convergence in
/// both directions: the relative error within the cap tolerance, an
/// increment or a total below the floors, or with the alternate tolerances
/// on the largest increment component.  The first iteration never
/// converges, nor the first eleven under soil movement (sm = 1).  Returns
/// +1 converged, 0 go on, -1 the iteration limit is passed.
///
/// Where the cap is embedded (in the plane model, whatever the cap),
/// `heads` is the largest movement of a pile head by the increment and
/// `before` that of the iteration before (negative when there is none).
/// Past the tenth iteration (cap_secant_iteration, from which an embedded
/// cap's resistance enters the tangent by its secant), an increment that
/// moves no pile head by more than the piles' deflection tolerance, and by
/// no less than the one before, has converged too: the iteration no longer
/// closes but wanders within the tolerance to which the piles themselves
/// are solved.
int cap_converged(RunContext& rc, int iter, int sm, const CapNorms& d, const CapNorms& r,
                  const CapFloors& f, double heads = -1.0, double before = -1.0);

/// Whether an iteration is still finite: every value of `values` (its
/// increment, the cap's displacements and their total over the step) and
/// the norms d and r with their relative errors.  Tested before anything of
/// the iteration is written or used.  An iteration that is no longer finite
/// has run away: the runtime file says so in words ("ITERATION n DIVERGED:
/// DISPLACEMENTS NOT FINITE"), never with the numbers, and KFAIL becomes
/// kFailDiverged, so that the step fails as at a singular tangent (halved,
/// and at the minimum increment the analysis ends without convergence).
bool cap_iteration_finite(RunContext& rc, int iter, std::initializer_list<std::span<const double>> values,
                          const CapNorms& d, const CapNorms& r);

/// The out-of-balance of a converged step: the resultant force and moment
/// of its residual (the load of the step less the pile-head forces and the
/// embedded cap's resistance) and the resultants allowed.  `ndof` is 3
/// (plane: vertical, horizontal, moment) or 6 (space: three forces, three
/// moments).  A load's moments count as forces at the arm of the group
/// (the farthest pile head from the origin, at least a foot) and its forces
/// as moments at that arm, so a load of one kind alone scales both.
/// `sound` is false when the evaluation failed or a pile did not close.
/// Allowed: a thousandth of the load and a floor of 20 lb (0.0889644 kN),
/// the floor at most a fiftieth of all that the step puts on the cap, its
/// load there and what the loads along the piles bear on the cap held at
/// rest (cap_held_load, evaluated only where the load at the cap is below
/// 1000 lb and the piles carry such loads).  With a point of definition
/// (`point` its coordinates, `flags` 0 where it prescribes a displacement)
/// the residual is weighed about the point in the freedoms whose load is
/// given (cap_point_residual): the reactions of the prescribed
/// displacements are unknowns of their own.  Each direction is weighed on
/// its own as well: the residual force along an axis against a thousandth
/// of the load along it and of the moments about the two other axes at the
/// arm, the residual moment about an axis against a thousandth of the
/// moment about it and of the forces across it at the arm, each with the
/// floor: at most a fiftieth of that load where the direction has a load
/// of its own, with a ten-thousandth of the whole load where it has none;
/// otherwise a large load along one axis (a pier's weight) would
/// let the load across it (an impact of a kip) go largely uncarried.
/// A direction with a load of its own never keeps less than what the
/// iteration resolves in it (`resolution`, the forces and moments its
/// tangent gives over the smallest movement it tells apart, given by the
/// solver; at most the ten-thousandth of the whole load that a direction
/// without load keeps) nor less than the round-off of the whole load (a
/// trillionth of it: the remainder of a cos 90 degrees along an axis).
struct CapBalance {
    double force = 0, moment = 0;   // resultants of the residual
    double fscale = 0, mscale = 0;  // resultants allowed
    double floor = 0;               // the floor within fscale (mscale: at the arm)
    double arm = 0;                 // the group's arm the moments are weighed at
    double held = 0;                // what the loads along the piles bear on the cap held, where weighed
    bool sound = true;
    bool each = true;  // every direction within its own allowance (cap_balance)
    bool holds() const { return sound && each && force <= fscale && moment <= mscale; }
};
CapBalance cap_balance(RunContext& rc, const double* R, const double* P, int ndof, bool sound,
                       const double* point = nullptr, const int* flags = nullptr,
                       const double* resolution = nullptr, const double* piles = nullptr);
/// What the piles resolve at the cap in each of the ndof directions at the
/// origin: the forces and moments the iteration's tangent K (ndof by ndof,
/// column by column) gives over the tolerance on the pile deflections in
/// each translation, sum over the translations j of |K(i,j)| times it.  A
/// pile is solved to that tolerance and no closer; where its soil follows
/// a curve steeper than any line at zero relative deflection (stiff clay's
/// quarter power, where a pile moves with its soil), the forces of a state
/// known to that tolerance are known to this and no better, and a balance
/// test finer than it holds only by chance.  Where the cap has no load at
/// all and the loads along the piles alone move it (a soil movement), the
/// floor is all its balance keeps, and no such state meets it: there
/// cap_balance adds this (`piles`), each term at most a fiftieth of what
/// those loads bear on the cap held, to the room of every direction and of
/// both resultants.  A load at the cap, however small, keeps its own
/// allowance: a tiny load is not carried by noise.
void cap_pile_resolution(const RunContext& rc, const double* K, int ndof, double* out);
/// What the iteration resolves in each of the ndof directions at the
/// origin: row i of its tangent K (ndof by ndof, column by column) over the
/// movements h it tells apart, sum over j of |K(i,j)| h(j).
void cap_tangent_resolution(const double* K, const double* h, int ndof, double* out);
/// The same test on sizes already formed: rf and rm the force and moment
/// of the residual, pf and pm those of the load (the plate model of a
/// flexible cap gives the norms of its nodal vectors).
CapBalance cap_balance_norms(RunContext& rc, double rf, double rm, double pf, double pm,
                             bool sound);
/// What the loads along the piles (distributed loads, soil movements, the
/// soil-movement profile) of the step bear on the cap held at rest: every
/// pile group's force and moment at the origin with the cap not displaced,
/// as a force at the arm of the group (its force plus its moment over the
/// arm), summed over the groups, so that groups pushed opposite ways both
/// count.  A negligible entry bears a negligible load; a soil movement of
/// real size bears what holding the cap against it would take.  The group
/// force vector is evaluated as the balance evaluates it
/// (group_forces_quiet); groups that do not close there add nothing, and
/// the cap-level soil words the evaluation writes are put back.
double cap_held_load(RunContext& rc);
/// The runtime-file line of a step refused for its out-of-balance.
void cap_log_unbalance(RunContext& rc, const CapBalance& b);
/// The warning of an analysis that ended short of its load at a step that
/// does not balance (runtime file, and first the results report of an
/// analysis under the total load outside a pushover run: cap_reported).
void cap_unbalance_warning(RunContext& rc, const CapRole& role, int step, const CapBalance& b);

/// The same where a step kept before it balanced: the analysis reports
/// that step instead ("RESULTS OF THE LAST STEP THAT DOES").
void cap_unbalance_fallback(RunContext& rc, const CapRole& role, int step, const CapBalance& b);

/// The balance of the last step a cap solver kept.
struct StepBalance {
    bool unbalanced = false;  // it does not carry its load
    CapBalance off{};         // its out-of-balance
    int step = 0;             // its number
};
/// The balance test of a step the displacement tests accepted, at `tcur` of
/// the load: a step on the way to the load is kept whatever its balance
/// (the next step iterates to its own) and recorded in `kept`; the step of
/// the whole load is kept only when it balances.  Returns +1 kept, or for a
/// refused step (logged) 0 go on, -1 the iteration limit is passed; 2 when
/// a resultant is not finite (the fatal lines of cap_finite, IRSTAT 49).
int cap_weigh_step(RunContext& rc, const CapBalance& bal, double tcur, int step, int iter,
                   StepBalance& kept, int& IRSTAT);

/// The residual R of a load case with a point of definition as the balance
/// weighs it: its forces and its moments about the point, with the
/// components whose displacement the point prescribes (flag 0) set to 0,
/// since the reactions that hold those displacements carry them.  `ndof`
/// is 3 (plane: vertical, horizontal, moment; the point's X and Y) or 6
/// (space: three forces, three moments; X, Y and Z).
void cap_point_residual(const double* R, int ndof, const double* xyz, const int* flags,
                        double* out);
/// The closure of a step whose iteration cycles (CycleWatch, cap/cycle.h:
/// `period` the cycle just found, 0 none).  The step closes at the state
/// the iteration started from (the one whose forces it evaluated; `pre`
/// their balance) when that state balances its load: no further iteration
/// comes closer.  A step on the way to the load (`tcur` below 1) also
/// closes out of balance once the cycle has come round without a balanced
/// state; `kept` records it as any step kept out of balance (the next step
/// iterates to its own load, and an analysis that ends there reports no
/// step).  The step of the whole load closes only in balance.  True when
/// the step closes (the runtime file says so).
bool cap_cycle_closes(RunContext& rc, const CycleWatch& watch, int period, const CapBalance& pre,
                      double tcur, int step, StepBalance& kept);

/// What the cycle test reads of a cap solver's iteration, and the
/// displacements it takes back: `ndof` freedoms, 3 in the plane (vertical,
/// horizontal, rotation) or 6 in space.
struct CapCycleIterate {
    int ndof;
    /// The two sizes (translations, rotations) of a vector of ndof values:
    /// DSPNORM in the plane, VNORM6 in space.
    void (*size)(const double* v, double& t, double& r);
    const double* R;       // residual of the forces at the state the iteration started from
    const double* P;       // the step's load
    const double* point;   // the point of definition's coordinates; null: the origin
    const int* flags;      // the point's prescribed components (flag 0)
    double* U;             // the cap's displacements
    double* S;             // the movement of the step so far
    const double* dU;      // the iteration's increment
    /// The balance of the state a close keeps (the step's start and S,
    /// after the increment is taken back), weighed by the solver; null:
    /// the residual R stands for it.
    CapBalance (*weigh)(void* solver) = nullptr;
    void* solver = nullptr;
    /// The floor below which the displacement tests of this iteration take
    /// an increment for none (cap_resolution): states of the step within
    /// it of each other are the same state to the iteration.
    double resolution = 0.0;
};
/// The floor below which the displacement tests of iteration `iter` take
/// an increment for none: the floor, and the late floor once the iteration
/// has passed its count.
constexpr double cap_resolution(const CapFloors& f, int iter) {
    return f.late_after > 0 && iter > f.late_after && f.late > f.floor ? f.late : f.floor;
}
/// The cycle test of one cap iteration: records the movement of the step
/// and the increment in `watch`; where the iteration has not converged
/// (`converged` false) and has come round a cycle, weighs the balance of
/// the state it started from (the residual at the point of definition, or
/// at the origin) and closes the step there (cap_cycle_closes): the
/// iteration's increment is taken back from U and S.  Where the residual
/// would close the step and the solver weighs, the state kept is weighed
/// itself before it closes: it is that state's balance the step keeps, and
/// a step of the whole load that it does not balance goes on iterating
/// from the iterate, untouched.  A cycle of two states of the step of the
/// whole load with the load at the origin that does not close opens a
/// search between the two states (`bracket`, CycleBracket, cap/cycle.h,
/// noted at every iteration of that step): from the next iteration on the
/// iteration goes to the state the search proposes, each evaluated as any
/// iterate, and the step closes at the first whose residual, and then
/// whose state weighed by the solver, balances.  The search ends, and the
/// iteration goes on from the iterate with the watch started afresh, where
/// the correction at a state proposed passes the displacement tests or the
/// bracket can close no further.  True when the step closes.
bool cap_cycle_step(RunContext& rc, CycleWatch& watch, CycleBracket& bracket, bool converged,
                    const CapCycleIterate& it, double tcur, int step, StepBalance& kept);

/// The corrections of a step, for a swing about its equilibrium.  A pile
/// whose soil follows a p-y curve steeper than a square root at zero
/// relative deflection (p as y to the quarter power in stiff clay) answers
/// a movement e of its head relative to the soil with a head force growing
/// as e to a power a below one half; a Newton correction from e then lands
/// at -(1/a - 1) e, beyond the equilibrium by more than it started, and the
/// iteration swings about it ever wider (a pile carried by its soil sits at
/// zero relative deflection wherever the soil moves it).  Two successive
/// corrections of such a swing, d1 and then d2 back, put the equilibrium
/// at the fraction d1 / (d1 + d2) of the second whatever the power.
struct CapSwing {
    double last[6] = {};  // the last correction applied
    int widening = 0;     // corrections in a row that turned the last back and outgrew it
    void start() { *this = CapSwing{}; }
};
/// The solvers weigh a swing only under soil movement, where piles are
/// carried by their soil; elsewhere the corrections about no movement at
/// all have rules of their own.
/// Records the correction dU of the step's iteration; where it and the one
/// before each turned the horizontal movement of their predecessor back on
/// itself and outgrew it (a swing widening twice in a row: one such turn
/// is an ordinary Newton iteration finding its way), dU is shortened to
/// where the swing's last two corrections put the equilibrium, in every
/// component but the vertical (the first), and true returned.  `nh`
/// horizontal translations follow the vertical; corrections within the
/// tangent's difference step `floor` turn nothing, and a swing that
/// narrows (a power of one half or more, a Newton iteration converging
/// from both sides) is left alone.
bool cap_swing_shortened(CapSwing& sw, double* dU, int ndof, int nh, double floor);

/// The last iteration of a step in which an embedded cap's own lateral
/// resistance (its passive resistance or its member on soil springs) enters
/// the tangent by its numerical derivative.  That resistance follows p-y
/// curves whose slope is unbounded at zero deflection (a fractional power
/// in clay), so where the cap or a node of its member hardly moves sideways
/// a correction formed with the derivative overshoots by (1/n - 1) times
/// and the iteration cycles or runs away.  From the next iteration on it
/// enters by its secant (the soil moduli held), with which the corrections
/// approach the equilibrium from one side and never cross it.
constexpr int kCapSecantAfter = 10;
constexpr bool cap_secant_iteration(int iter) { return iter > kCapSecantAfter; }
void cap_log_iterations(RunContext& rc, int iter);
/// True when the n values are finite; otherwise the fatal lines naming
/// `what` with the step and iteration on the results and runtime files, and
/// kStatusNonFinite in the status word.
bool cap_finite(RunContext& rc, const double* v, int n, const char* what, int step, int iter,
                int& IRSTAT);
/// Singular tangent: warnings on the results and runtime files, flushed.
/// At the first iteration of a step the runtime file points to what leaves
/// a cap freedom without stiffness (the head connections); past it
/// (`diverged`), the step began on a regular tangent and the iteration ran
/// away to a state where it is not, and the runtime file says so.
void cap_singular_warning(RunContext& rc, bool diverged);
/// Whether the piles of the state the analysis reports failed (warnings
/// counted while the head curves drop their force beyond their ends,
/// control item 19 not 1; cap_pile_warnings sets the word): a level of a
/// stiffness estimation then has no matrix.  Piles that
/// only reached the ends of their curves and hold them fail nothing.
bool cap_level_failed(const RunContext& rc);
/// The level of a stiffness estimation whose piles failed: the warning on
/// the results, summary and runtime files and completion line 8.
void cap_no_level_matrix(RunContext& rc);
/// Minimum load increment reached at the step to the load fraction tcur:
/// the warning of the failure code; the analysis ends with that step not
/// accepted.  The results report has it too where the role is reported.
void cap_minstep_warning(RunContext& rc, const CapRole& role, int kfail, int maxit, double tcur);
/// After the minimum step has failed: the equivalent load of an embedded
/// cap (its passive resistance) takes its size from the sideways movement
/// of the pile heads, which a turn of the cap gives them as well as a
/// translation, and acts in full against the cap's horizontal translation
/// however small that is.  Where the horizontal load of the step (`load`)
/// is below the resistance of the last state tried (`resistance`), the cap
/// translates only where the piles push back the difference, and the
/// iteration found no such state.  Says so, with both forces in the
/// report's force unit and its label, on the results file (where the role
/// is reported) and the runtime file; nothing when the load is not below
/// the resistance.  Both values arrive in the internal unit.
void cap_passive_note(RunContext& rc, const CapRole& role, double load, double resistance);

/// Summary warnings of the pile warnings of the last iteration and the
/// copy of their blocks from the warning scratch file; KFAIL becomes 3
/// when those of the state reported count: any of the last iteration, or,
/// where the analysis ended at a step that was not accepted, a pile failure
/// of the last step accepted (cap_level_failed).  The scratch file receives the blocks of the last
/// residual evaluation.  The pile failures among them are noted for the
/// close-down under the analysis in hand.  When the analysis ended at a
/// step that was not accepted, the warnings are that step's: they stand
/// under "THE PILE WARNINGS BELOW ARE OF THE STEP TO p %, WHICH WAS NOT
/// ACCEPTED" (runtime file, and the results report where it gets them)
/// and fail no pile of the run; the failures of the last accepted step,
/// whose state the analysis reports, are noted instead.
void cap_pile_warnings(RunContext& rc, const CapRole& role, bool twod);

/// Records of a degree-of-freedom point of the flexibility estimation
/// (role): ncomp components, Pk the point's load, U the displacements;
/// useU writes U itself in the second and third records.
void cap_flex_records(RunContext& rc, const CapRole& role, int ncomp, double Pk, const double* U,
                      bool useU);
/// The same for a point whose first load step failed.
void cap_flex_fail(RunContext& rc, const CapRole& role, int ncomp);

}  // namespace tolve
