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

/// A status's completion message: its one to three lines.
struct Completion {
    int status;
    const char* lines[3];
};

constexpr Completion kCompletions[] = {
#define TOLVE_RUN_STATUS_COMPLETION(name, number, ...) {name, {__VA_ARGS__}},
    TOLVE_RUN_STATUSES(TOLVE_RUN_STATUS_COMPLETION)
#undef TOLVE_RUN_STATUS_COMPLETION
};

/// "1-3, 7": the groups (ascending) as runs of consecutive numbers.
std::string group_runs(const std::vector<int>& g) {
    std::string s;
    for (std::size_t i = 0; i < g.size();) {
        std::size_t j = i;
        while (j + 1 < g.size() && g[j + 1] == g[j] + 1) ++j;
        if (!s.empty()) s += ", ";
        s += std::to_string(g[i]);
        if (j > i) {
            s += '-';
            s += std::to_string(g[j]);
        }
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
    for (const PlateFailure& f : o.plate_failures) u.list({lead + kPlateFailureLead + f.kind + "; " + f.analysis});
    if (!o.exported.empty()) {
        u.list({lead + kExportedLine});
        for (const std::string& p : o.exported) u.list({lead + kExportedLead + p});
    }
}

void write_completion(io::Unit& u, int st) {
    for (const Completion& c : kCompletions) {
        if (c.status != st) continue;
        for (const char* line : c.lines)
            if (line) u.list({line});
        return;
    }
    u.list({kCompletionError});
    u.list({"    ", st, ", UNKNOWN CODE"});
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
    if (!rc.files(kRecCaseScratch).empty() && rc.units.open_read_back(kCaseScratch, rc.files(kRecCaseScratch)) == 0) {
        io::Unit& scr = rc.units[kCaseScratch];
        std::string line;
        while (scr.read_text(line, 120) == 0) {
            const int n = LENTRIM(line);
            sum.put(std::string_view(line).substr(0, static_cast<std::size_t>(n)));
            WREOL(sum);
        }
    }

    // A run that ended on an error or a stop ends its completion-code file
    // with its completion message, after the lines of the analyses it
    // finished: read alone, that file never takes a refused run for a
    // completed one.
    if (irstat != 0) write_completion(rc.units[kCompletion], irstat);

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
    if (rc.outcomes.refused != 0 && irstat == 0) irstat = kStatusCompletionCode;
    log.list({"    "});
    write_completion(log, irstat);
    write_outcomes(log, rc.outcomes, rc.files(kRecCompletion));
    log.flush();
    TIMETOT(rc);
    rc.units.close(kLog);
    // the runtime file itself failed at its end: the status (and standard
    // error) still say so
    writes_failed(rc, irstat);
}

}  // namespace tolve
