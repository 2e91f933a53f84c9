// What one cap solve is asked to do, and what it found: the analysis
// control builds a CapRole for every analysis point and hands it to the cap
// solver (rigid caps and the plate alike); the solver answers with a
// CapResult.
#pragma once

#include <optional>


namespace tolve {

/// The kind of an analysis point.
enum class CapRoleKind {
    TotalLoad,    // an analysis under the total load (a case's or a combination's)
    Flexibility,  // a point of a flexibility estimation: one freedom loaded at one level
    Pushover,     // a point of a pushover: the case's loads times a factor
    Stiffness,    // a point of a stiffness estimation at one load level
};

/// Where a point of a stiffness estimation stands, as handed to the solver
/// and as the solver leaves it.
enum class TargetState {
    Failed,  // (after the solve) no convergence, a singular stiffness or failed piles
    Plain,   // ends as an analysis under the total load and writes no stiffness data
             // (the one point of a target search); after the solve: the level is done
    Last,    // the last point a search allows: its stiffness data are written, target or not
    Check,   // more points may follow: the computed value is checked against the target
    Single,  // the one point of a level-based estimation: its stiffness data are written
};

/// The role of one cap solve.
struct CapRole {
    CapRoleKind kind = CapRoleKind::TotalLoad;
    int loop = 0;         // the analysis loop of the case (a flexibility point's loaded freedom)
    int point = 0;        // the point within the loop
    double factor = 0.0;  // a pushover point's load factor
    // a stiffness-estimation point
    TargetState state = TargetState::Plain;
    int dof = 0;             // the controlling freedom (1-based)
    double target = 0.0;     // its target value
    double tolerance = 0.0;  // on it, in percent

    static CapRole total_load() { return {}; }
    static CapRole flexibility(int loop, int point) {
        return {.kind = CapRoleKind::Flexibility, .loop = loop, .point = point};
    }
    static CapRole pushover(int loop, double factor) {
        return {.kind = CapRoleKind::Pushover, .loop = loop, .point = 1, .factor = factor};
    }
    static CapRole stiffness(int loop, int point, TargetState state, int dof, double target,
                             double tolerance) {
        return {.kind = CapRoleKind::Stiffness, .loop = loop, .point = point, .state = state,
                .dof = dof, .target = target, .tolerance = tolerance};
    }

    bool is(CapRoleKind k) const { return kind == k; }
};

/// A stiffness point in this state forms its stiffness data (target point).
inline bool forms_stiffness(TargetState s) {
    return s == TargetState::Last || s == TargetState::Check || s == TargetState::Single;
}

/// What a cap solve found besides its reports.
struct CapResult {
    /// A stiffness point: where it left the estimation (its state as handed
    /// over, when the solve ended before an outcome).
    TargetState state = TargetState::Plain;
    /// The computed value of the controlling freedom, where the solve formed it.
    std::optional<double> computed;
    /// The error in percent of a search's last allowed point, where it lies
    /// outside the tolerance: the level keeps it, away from its target.
    std::optional<double> missed;
    /// The part of the load asked for that the reported state carries (1
    /// when the analysis reached the whole load).
    double reached = 1.0;
};

}  // namespace tolve
