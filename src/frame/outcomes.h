// What the analyses of a run came to, kept for the close-down: how many
// analyses ended with a completion line, how many of them without a full
// solution, and the analyses whose piles failed on the way. The cap
// solvers fill it; the close-down writes it into the runtime file's last
// block, where the runner reads it.
#pragma once

#include <string>
#include <vector>

#include "core/run_status.h"

namespace tolve {

/// The runtime file's last block opens each line of a pile failure with
/// this text, then the kind, the analysis and the pile groups, separated by
/// "; " (the runner reads them).
inline constexpr const char* kPileFailureLead = "PILE FAILURE: ";

/// The runtime file's last block opens the line of a flexible cap's plate
/// whose iteration failed at the minimum increment with this text, then the
/// kind ("ITERATION DIVERGED", "A PILE DID NOT CLOSE", "NO CONVERGENCE") and
/// the analysis, separated by "; " (the runner reads them).
inline constexpr const char* kPlateFailureLead = "PLATE FAILURE: ";

/// The runtime file's last block says with this line that a run exported
/// the plate model instead of analysing (control item 4 = 2), and names
/// each file of the export on a line opened by kExportedLead (the runner
/// reads them).
inline constexpr const char* kExportedLine = "NO ANALYSIS PERFORMED: THE PLATE MODEL WAS EXPORTED (CONTROL ITEM 4 = 2)";
inline constexpr const char* kExportedLead = "EXPORTED FILE: ";

/// One kind of pile failure in one analysis, with the pile groups it hit.
struct PileFailure {
    std::string kind;      // "APPARENT FAILURE IN BEARING", "NO CLOSURE OF A LLP", ...
    std::string analysis;  // "LOAD CASE 2, TOTAL LOAD", "LOAD COMB. 1, DOF 3 POINT 2", ...
    std::vector<int> groups;  // ascending, each once
};

/// The failure of a flexible cap's plate in one analysis: how its iteration
/// failed at the step that ended the stepping.
struct PlateFailure {
    std::string kind;      // "ITERATION DIVERGED", "A PILE DID NOT CLOSE", "NO CONVERGENCE"
    std::string analysis;  // as a pile failure's
};

struct RunOutcomes {
    int analyses = 0;  // analyses ended with a completion line (ends_analysis)
    int unsolved = 0;  // of them those that ended short (ends_short)
    int refused = 0;   // the first code that was no completion code of an analysis, else 0
    CompletionCode last = CompletionCode::Completed;  // the code of the last completion line
    std::vector<PileFailure> pile_failures;
    std::vector<PlateFailure> plate_failures;
    std::vector<std::string> exported;  // the files written in place of the analyses, each once

    /// Notes the completion code of an analysis (the intermediate line 10
    /// of a target search counts no analysis).
    void completed(CompletionCode code) {
        last = code;
        if (!ends_analysis(code)) return;
        ++analyses;
        if (ends_short(code)) ++unsolved;
    }
    /// Notes a code that cannot end an analysis: the run ends in error.
    void refuse(CompletionCode code) {
        if (refused == 0) refused = completion_number(code) != 0 ? completion_number(code) : -1;
    }
    /// Notes that pile group `group` failed by `kind` in `analysis`; the
    /// failures of one kind in one analysis gather in one entry.
    void pile_failed(const std::string& kind, const std::string& analysis, int group) {
        PileFailure* f = nullptr;
        for (PileFailure& e : pile_failures)
            if (e.kind == kind && e.analysis == analysis) f = &e;
        if (!f) f = &pile_failures.emplace_back(PileFailure{kind, analysis, {}});
        auto at = f->groups.begin();
        while (at != f->groups.end() && *at < group) ++at;
        if (at == f->groups.end() || *at != group) f->groups.insert(at, group);
    }
    /// Notes that the plate of `analysis` failed by `kind`.
    void plate_failed(const std::string& kind, const std::string& analysis) {
        plate_failures.push_back(PlateFailure{kind, analysis});
    }
    /// Notes a file that the run exported instead of analysing.
    void exported_file(const std::string& path) {
        for (const std::string& p : exported)
            if (p == path) return;
        exported.push_back(path);
    }
};

}  // namespace tolve
