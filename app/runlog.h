// What the runtime file of a finished run says about its ending: the
// completion message and, when the run did not complete, the lines that
// give the reason. The runner reads it; nothing here touches a file.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/outcomes.h"

namespace tolve::runner {

// How the runtime file says the run ended.
struct Ending {
    bool completed = false;
    bool stopped = false;              // by the user-stop flag file
    std::vector<std::string> message;  // the completion message
    // the error that the completion message names after its "* ERROR IN
    // ANALYSIS *" line ("LS CURVE, E50 VALUE IS ZERO"), empty without one
    std::string error;
    std::vector<std::string> reason;   // the error blocks that precede it, or the last warnings
    bool warned = false;               // the reason is warnings: the run wrote no error block
    std::size_t earlier_warnings = 0;  // warnings before those shown
    // the pile failures that the last block names after the completion
    // message: "APPARENT FAILURE IN BEARING; LOAD COMB. 1; PILE GROUPS 1-6"
    std::vector<std::string> pile_failures;
    // the failures of a flexible cap's plate that the last block names:
    // "ITERATION DIVERGED; LOAD CASE 1"
    std::vector<std::string> plate_failures;
    // the files the run exported in place of its analyses (the plate
    // model's, control item 4 = 2), as the last block names them
    std::vector<std::string> exported;
};

inline std::string trim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A refusal or failure that ends a run opens its lines on the runtime file
// with a banner "**** ... ERROR ****" ("**** INPUT ERROR ****", "**** FATAL
// ERROR ****"), or is a line that opens with "ERROR!!!" (the torque curve's
// "ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO"); a warning with "****
// WARNING ****" or "** WARNING **" (the text may follow on the line) or a
// rule of dashes around "WARNING" (the weak rock's). The block of a banner
// runs to the next blank line.
enum class Banner { None, Error, Warning };

inline Banner banner(const std::string& line) {
    const std::string t = trim(line);
    if (t.starts_with("ERROR!!!")) return Banner::Error;
    if (t.starts_with("**** WARNING ****") || t.starts_with("** WARNING **")) return Banner::Warning;
    if (t.size() > 9 && t.starts_with("--") && t.ends_with("--") &&
        t.find_first_not_of('-') == t.find("WARNING") && t.find_last_not_of('-') == t.find("WARNING") + 6)
        return Banner::Warning;
    if (t.size() < 6 || !t.starts_with("**") || !t.ends_with("**")) return Banner::None;
    if (t.find(" ERROR ") != std::string::npos) return Banner::Error;
    if (t.find(" WARNING ") != std::string::npos) return Banner::Warning;
    return Banner::None;
}

// A line that opens a warning in any file of the run: a banner "****
// WARNING ****" or "** WARNING **" (the text may follow on the line, "**
// WARNING **  APPARENT FAILURE IN BEARING ..."), a line that opens with
// "WARNING :" or "WARNING-" (the estimation's "WARNING : STIFFNESS VALUES
// ...", the silt's "WARNING-------The Angle ..."), or a rule of dashes
// around "WARNING".
inline bool opens_warning(const std::string& line) {
    const std::string t = trim(line);
    return t.starts_with("WARNING :") || t.starts_with("WARNING-") || banner(line) == Banner::Warning;
}

// The warnings a file of the run holds.
inline std::size_t count_warnings(const std::vector<std::string>& lines) {
    std::size_t n = 0;
    for (const std::string& l : lines) n += opens_warning(l) ? 1 : 0;
    return n;
}

// At most this many warnings are shown as the reason of a run that ended
// without an error block; the runtime file holds them all.
inline constexpr std::size_t kShownWarnings = 2;

inline Ending read_ending(const std::vector<std::string>& log) {
    Ending e;
    // The completion message is the last block of the runtime file, after
    // the record of four blanks that opens it.
    std::size_t at = log.size();
    for (std::size_t i = log.size(); i-- > 0;)
        if (log[i] == "     ") {
            at = i;
            break;
        }
    bool named = false;  // the lines that name the error follow
    for (std::size_t i = at + 1; i < log.size(); ++i) {
        if (log[i].rfind("     Execution Time", 0) == 0) break;
        e.message.push_back(log[i]);
        if (log[i] == "     ANALYSIS COMPLETED") e.completed = true;
        if (log[i] == "      *** ANALYSIS STOPPED BY USER ***") e.stopped = true;
        const std::string t = trim(log[i]);
        if (named && !t.empty()) e.error += (e.error.empty() ? "" : " ") + t;
        if (t == "* ERROR IN ANALYSIS *") named = true;
        if (t.starts_with(kPileFailureLead)) e.pile_failures.push_back(t.substr(std::strlen(kPileFailureLead)));
        if (t.starts_with(kPlateFailureLead)) e.plate_failures.push_back(t.substr(std::strlen(kPlateFailureLead)));
        if (t.starts_with(kExportedLead)) e.exported.push_back(t.substr(std::strlen(kExportedLead)));
    }
    // The reason: every error block written before the completion message;
    // without one, the last warnings written since the last load case or
    // combination that finished (the execution time closes each), as a
    // failing lookup or curve warns before it ends the run.
    auto timing = [&](std::size_t i) { return log[i].rfind("     Execution Time", 0) == 0; };
    std::vector<std::vector<std::string>> errors, warnings;
    for (std::size_t i = 0; i < at;) {
        if (timing(i)) warnings.clear();
        const Banner b = banner(log[i]);
        if (b == Banner::None) {
            ++i;
            continue;
        }
        std::vector<std::string> block{log[i++]};
        for (; i < at && !trim(log[i]).empty() && !timing(i) && banner(log[i]) == Banner::None; ++i)
            block.push_back(log[i]);
        (b == Banner::Error ? errors : warnings).push_back(std::move(block));
    }
    if (!errors.empty()) {
        for (const auto& b : errors) e.reason.insert(e.reason.end(), b.begin(), b.end());
    } else if (!warnings.empty()) {
        e.warned = true;
        const std::size_t from = warnings.size() > kShownWarnings ? warnings.size() - kShownWarnings : 0;
        if (from > 0) e.earlier_warnings = from;
        for (std::size_t k = from; k < warnings.size(); ++k)
            e.reason.insert(e.reason.end(), warnings[k].begin(), warnings[k].end());
    }
    return e;
}

}  // namespace tolve::runner
