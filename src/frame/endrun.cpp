#include <string>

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
        case 0: return set({"    ANALYSIS COMPLETED"});
        case 1: return set({kError, "    1, UNKNOWN CODE"});
        case 2: return set({kError, "    2, UNKNOWN CODE"});
        case 3: return set({kError, "    PILE LENGTH EXTENDS BELOW THE BOTTOM", "    OF THE DEEPEST LAYER, NODE"});
        case 4: return set({"     *** ANALYSIS STOPPED BY USER ***"});
        case 12: return set({kError, "    12, UNKNOWN CODE"});
        case 13: return set({kError, "    PILE LENGTH EXTENDS BELOW THE BOTTOM", "    OF THE DEEPEST LAYER, NODE2D"});
        case 14: return set({kError, "    DETERMINANT OF STIFFNESS MATRIX IS ZERO"});
        case 21: return set({kError, "    WEAK ROCK, THE COHESIVE STRENGTH IS ZERO"});
        case 22: return set({kError, depth, "    OF INPUT CURVE FOR UNIT WEIGHT"});
        case 23: return set({kError, depth, "    OF INPUT CURVE FOR COHESION"});
        case 24: return set({kError, depth, "    OF INPUT CURVE FOR FRICTION ANGLE"});
        case 25: return set({kError, depth, "    OF INPUT CURVE FOR SIDE FRICTION"});
        case 26: return set({kError, depth, "    OF INPUT CURVE FOR SIDE RESISTANCE"});
        case 27: return set({kError, depth, "    OF INPUT CURVE FOR FRICTION ANGLE"});
        case 28: return set({kError, "    SILT, THE FRICTION ANGLE IS ZERO"});
        case 29: return set({kError, "    SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE"});
        case 30: return set({kError, "    SAND, THE FRICTION ANGLE IS ZERO"});
        case 31: return set({kError, "    SAND, SLOPE ANGLE GREATER THAN FRICTION ANGLE"});
        case 32: return set({kError, "     LS CURVE, E50 VALUE IS ZERO"});
        case 33: return set({kError, "      LS CURVE, COHESION VALUE IS ZERO"});
        case 34: return set({kError, "     TORQUE CURVE, E50 VALUE IS ZERO"});
        case 35: return set({kError, "     TORQUE CURVE, COHESION VALUE IS ZERO"});
        case 36: return set({kError, "     CONVERGENCE ERROR, ", "     WHILE COMPUTING AXIAL FORCES ALONG PILE"});
        // codes of faults the reader, the echo, the analysis control and the
        // torque-rotation curve find in the input
        case 37: return set({kError, "    ERROR IN INPUT DATA FILE"});
        case 38: return set({kError, "    ERROR IN INPUT DATA REFERENCES"});
        case 39: return set({kError, "    ERROR IN ANALYSIS CONTROL DATA"});
        case 40: return set({kError, "     TORQUE CURVE, GJ IS ZERO"});
        case 41: return set({kError, "     TORQUE CURVE, NO CONVERGENCE"});
        case kStatusPlateData: return set({kError, "    ERROR IN PLATE MODEL DATA"});
        case kStatusPlateArea: return set({kError, "    PLATE MODEL, ZERO OR NEGATIVE ELEMENT AREA"});
        case kStatusPlatePivot: return set({kError, "    PLATE MODEL, ZERO PIVOT IN THE FRONTAL SOLVER"});
        case 49: return set({kError, "    A NUMBER THAT IS NOT FINITE AROSE IN THE ANALYSIS"});
        case kStatusNamesList: return set({kError, "    FILE-NAME LIST Names.dat MISSING OR INCOMPLETE"});
        case kStatusRunFile: return set({kError, "    A FILE OF THE FILE-NAME LIST CANNOT BE OPENED"});
        case kStatusWriteFailed: return set({kError, "    A FILE OF THE RUN CANNOT BE WRITTEN"});
        default: return false;
    }
}

}  // namespace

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
    if (irstat == 4) {
        for (int u : {16, 18}) {
            rc.units[u].list({"     "});
            rc.units[u].list({"     *** ANALYSIS STOPPED BY USER ***"});
        }
    }

    rc.units.close(30);
    static const io::Format FSUM("(////,17X,'*****',5X,'SUMMARY FOR LOAD CASES AND COMBINATIONS ',5X,'*****')");
    io::Unit& sum = rc.units[18];
    sum.write(FSUM, {});

    if (!rc.files(26).empty() && rc.units.open(30, rc.files(26)) == 0) {
        io::Unit& scr = rc.units[30];
        std::string line;
        while (scr.read_text(line, 120) == 0) {
            const int n = LENTRIM(line);
            sum.put(std::string_view(line).substr(0, static_cast<std::size_t>(n)));
            WREOL(sum);
        }
    }

    // (9 is the trace of a flexible cap's plate model, which stays open from
    // one plate analysis to the next: closed with the run, so that nothing
    // of it is left unwritten and a later run on the same context starts
    // its own)
    for (int u : {15, 16, 32, 18, 17, 19, 14, 11, 20, 26, 27, 28, 29, 30, 33, 9}) rc.units.close(u);

    io::Unit& log = rc.units[10];
    log.flush();
    writes_failed(rc, irstat);
    log.list({"    "});
    write_completion(log, irstat);
    log.flush();
    TIMETOT(rc);
    rc.units.close(10);
    // the runtime file itself failed at its end: the status (and standard
    // error) still say so
    writes_failed(rc, irstat);
}

}  // namespace tolve
