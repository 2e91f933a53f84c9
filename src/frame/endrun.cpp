#include <string>
#include <vector>

#include "core/run_status.h"
#include "frame/completion.h"
#include "frame/files.h"
#include "frame/primitives.h"
#include "frame/stages.h"
#include "frame/timing.h"

namespace tolve {

namespace {

constexpr const char* kError = "    * ERROR IN ANALYSIS *";

/// The completion lines of a status; false for a code without a message.
bool completion_lines(int st, const char* (&lines)[3], int& n) {
    n = 0;
    auto set = [&](std::initializer_list<const char*> l) {
        for (const char* s : l) lines[n++] = s;
        return true;
    };
    const char* depth = "    CURRENT DEPTH IS BEYOND THE EXTENT";
    switch (st) {
        case kStatusOk: return set({"    ANALYSIS COMPLETED"});
        case kStatusReserved1: return set({kError, "    1, UNKNOWN CODE"});
        case kStatusReserved2: return set({kError, "    2, UNKNOWN CODE"});
        case kStatusPileBelowLayers: return set({kError, "    PILE LENGTH EXTENDS BELOW THE BOTTOM", "    OF THE DEEPEST LAYER, NODE"});
        case kStatusUserStop: return set({"     *** ANALYSIS STOPPED BY USER ***"});
        case kStatusReserved12: return set({kError, "    12, UNKNOWN CODE"});
        case kStatusPileBelowLayers2d: return set({kError, "    PILE LENGTH EXTENDS BELOW THE BOTTOM", "    OF THE DEEPEST LAYER, NODE2D"});
        case kStatusSingularStiffness: return set({kError, "    DETERMINANT OF STIFFNESS MATRIX IS ZERO"});
        case kStatusWeakRockCohesion: return set({kError, "    WEAK ROCK, THE COHESIVE STRENGTH IS ZERO"});
        case kStatusDepthUnitWeight: return set({kError, depth, "    OF INPUT CURVE FOR UNIT WEIGHT"});
        case kStatusDepthCohesion: return set({kError, depth, "    OF INPUT CURVE FOR COHESION"});
        case kStatusDepthFriction: return set({kError, depth, "    OF INPUT CURVE FOR FRICTION ANGLE"});
        case kStatusDepthSideFriction: return set({kError, depth, "    OF INPUT CURVE FOR SIDE FRICTION"});
        case kStatusDepthTipResistance: return set({kError, depth, "    OF INPUT CURVE FOR SIDE RESISTANCE"});
        case kStatusDepthFrictionMax: return set({kError, depth, "    OF INPUT CURVE FOR FRICTION ANGLE"});
        case kStatusSiltFriction: return set({kError, "    SILT, THE FRICTION ANGLE IS ZERO"});
        case kStatusSiltSlope: return set({kError, "    SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE"});
        case kStatusSandFriction: return set({kError, "    SAND, THE FRICTION ANGLE IS ZERO"});
        case kStatusSandSlope: return set({kError, "    SAND, SLOPE ANGLE GREATER THAN FRICTION ANGLE"});
        case kStatusLsE50: return set({kError, "     LS CURVE, E50 VALUE IS ZERO"});
        case kStatusLsCohesion: return set({kError, "      LS CURVE, COHESION VALUE IS ZERO"});
        case kStatusTorqueE50: return set({kError, "     TORQUE CURVE, E50 VALUE IS ZERO"});
        case kStatusTorqueCohesion: return set({kError, "     TORQUE CURVE, COHESION VALUE IS ZERO"});
        case kStatusAxialConvergence: return set({kError, "     CONVERGENCE ERROR, ", "     WHILE COMPUTING AXIAL FORCES ALONG PILE"});
        // codes of faults the reader, the echo, the analysis control and the
        // torque-rotation curve find in the input
        case kStatusInput: return set({kError, "    ERROR IN INPUT DATA FILE"});
        case kStatusInputRef: return set({kError, "    ERROR IN INPUT DATA REFERENCES"});
        case kStatusControlData: return set({kError, "    ERROR IN ANALYSIS CONTROL DATA"});
        case kStatusTorqueGJ: return set({kError, "     TORQUE CURVE, GJ IS ZERO"});
        case kStatusTorqueConvergence: return set({kError, "     TORQUE CURVE, NO CONVERGENCE"});
        case kStatusPlateData: return set({kError, "    ERROR IN PLATE MODEL DATA"});
        case kStatusPlateArea: return set({kError, "    PLATE MODEL, ZERO OR NEGATIVE ELEMENT AREA"});
        case kStatusPlatePivot: return set({kError, "    PLATE MODEL, ZERO PIVOT IN THE FRONTAL SOLVER"});
        case kStatusNonFinite: return set({kError, "    A NUMBER THAT IS NOT FINITE AROSE IN THE ANALYSIS"});
        case kStatusNamesList: return set({kError, "    FILE-NAME LIST Names.dat MISSING OR INCOMPLETE"});
        case kStatusRunFile: return set({kError, "    A FILE OF THE FILE-NAME LIST CANNOT BE OPENED"});
        case kStatusWriteFailed: return set({kError, "    A FILE OF THE RUN CANNOT BE WRITTEN"});
        default: return false;
    }
}

/// "1-3, 7": the groups (ascending) as runs of consecutive numbers.
std::string group_runs(const std::vector<int>& g) {
    std::string s;
    for (std::size_t i = 0; i < g.size();) {
        std::size_t j = i;
        while (j + 1 < g.size() && g[j + 1] == g[j] + 1) ++j;
        if (!s.empty()) s += ", ";
        s += std::to_string(g[i]);
        if (j > i) s += "-" + std::to_string(g[j]);
        i = j + 1;
    }
    return s;
}

}  // namespace

void write_outcomes(io::Unit& u, const RunOutcomes& o, const std::string& completion_file) {
    const std::string lead = "    ";
    if (o.unsolved > 0) {
        u.list({lead + std::to_string(o.unsolved) + " OF " + std::to_string(o.analyses) +
                (o.analyses == 1 ? " ANALYSIS" : " ANALYSES") +
                " ENDED WITHOUT A FULL SOLUTION (PART OF THE LOAD OR NONE);"});
        u.list({lead + "THE COMPLETION-CODE FILE NAMES " + (o.unsolved == 1 ? "IT: " : "THEM: ") +
                completion_file});
    }
    for (const PileFailure& f : o.pile_failures)
        u.list({lead + kPileFailureLead + f.kind + "; " + f.analysis + "; PILE " +
                (f.groups.size() == 1 ? "GROUP " : "GROUPS ") + group_runs(f.groups)});
}

void write_completion(io::Unit& u, int st) {
    const char* lines[3];
    int n = 0;
    if (completion_lines(st, lines, n)) {
        for (int i = 0; i < n; ++i) u.list({lines[i]});
    } else {
        u.list({kError});
        u.list({"    ", st, ", UNKNOWN CODE"});
    }
}

void ENDRUN(RunContext& rc, int& irstat) {
    // The reports are finished and closed first, the runtime file last: a
    // write that fails only as a report's last buffer goes out, or as the
    // file is closed, still turns the completion message into a failure.
    // (Each file receives what it always did; only the order between the
    // files differs.)
    if (irstat == kStatusUserStop) {
        for (int u : {kResults, kSummary}) {
            rc.units[u].list({"     "});
            rc.units[u].list({"     *** ANALYSIS STOPPED BY USER ***"});
        }
    }

    rc.units.close(kCaseScratch);
    static const io::Format FSUM("(////,17X,'*****',5X,'SUMMARY FOR LOAD CASES AND COMBINATIONS ',5X,'*****')");
    io::Unit& sum = rc.units[kSummary];
    sum.write(FSUM, {});

    // (not when a write of the scratch file failed: it lacks records)
    if (!rc.files(26).empty() && rc.units.open_read_back(kCaseScratch, rc.files(26)) == 0) {
        io::Unit& scr = rc.units[kCaseScratch];
        std::string line;
        while (scr.read_text(line, 120) == 0) {
            const int n = LENTRIM(line);
            sum.put(std::string_view(line).substr(0, static_cast<std::size_t>(n)));
            WREOL(sum);
        }
    }

    // (kPlateTrace is the trace of a flexible cap's plate model, which stays
    // open from one plate analysis to the next: closed with the run, so that
    // nothing of it is left unwritten and a later run on the same context
    // starts its own)
    for (int u : {kInput, kResults, kEcho, kSummary, kPlotOut, kCompletion, kNodeResults, kFlexScratch,
                  kHeadCurves, kDebug, kAxialCurves, kPlotData, kStiffTrace, kCaseScratch, kMcText, kPlateTrace})
        rc.units.close(u);

    io::Unit& log = rc.units[kLog];
    log.flush();
    writes_failed(rc, irstat);
    log.list({"    "});
    write_completion(log, irstat);
    write_outcomes(log, rc.outcomes, rc.files(11));
    log.flush();
    TIMETOT(rc);
    rc.units.close(kLog);
    // the runtime file itself failed at its end: the status (and standard
    // error) still say so
    writes_failed(rc, irstat);
}

}  // namespace tolve
