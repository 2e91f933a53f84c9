// Whole runs of the shipped examples with one input value changed: the
// files that tell what a run did, and the checks of a refusal and of a
// completed analysis.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/rundir.h"
#include "support/text.h"

namespace tolve::test {

inline constexpr const char* kWharf = "wharf_bent_2d_english";     // plane model
inline constexpr const char* kPier = "bridge_pier_3d_si";          // space model
inline constexpr const char* kEvery = "every_section_3d_english";  // every optional section on

/// The input data file of a shipped example.
inline std::string example(const std::string& stem) {
    return slurp(std::string(TOLVE_SOURCE_DIR) + "/examples/" + stem + ".inp");
}

/// A finished run: the files that tell what it did.
struct Outcome {
    std::string log, echo, results, completion;
};

inline Outcome run(const std::string& input) {
    RunDir dir("switch");
    dir.run(input);
    return {dir.read(10), dir.read(6), dir.read(7), dir.read(11)};
}

inline bool has(const std::string& text, const std::string& words) { return text.find(words) != std::string::npos; }

/// The results file from the first line of its first load case on (the
/// banner and the echoed title lines aside).
inline std::string analysed(const Outcome& r) {
    const std::size_t at = r.results.find("LOAD CASE");
    return at == std::string::npos ? std::string() : r.results.substr(at);
}

/// The last lines of a log, for a failed expectation's message.
inline std::string log_tail(const Outcome& r) { return r.log.substr(r.log.size() > 800 ? r.log.size() - 800 : 0); }

inline void expect_refused(const Outcome& r, const std::string& said) {
    EXPECT_TRUE(has(r.log, "ERROR IN INPUT DATA REFERENCES")) << log_tail(r);
    EXPECT_TRUE(has(r.log, said)) << log_tail(r);
    EXPECT_FALSE(has(r.log, "ANALYSIS COMPLETED"));
}

inline void expect_completed(const Outcome& r) {
    EXPECT_TRUE(has(r.log, "ANALYSIS COMPLETED")) << log_tail(r);
    EXPECT_FALSE(analysed(r).empty());
}

/// The text with the piece from `from` up to `to` (which stays) replaced
/// by `put`.
inline std::string replaced(std::string t, const std::string& from, const std::string& to, const std::string& put) {
    const std::size_t a = t.find(from), b = a == std::string::npos ? a : t.find(to, a);
    EXPECT_NE(b, std::string::npos) << from;
    if (b != std::string::npos) t.replace(a, b - a, put);
    return t;
}

/// The numbers of group g's head forces in pile axes in the first table M
/// of a results file (of load case lc, when given): the line after the
/// heading that holds `heading`.
inline std::vector<double> head_forces(const std::string& results, int g, const std::string& heading, int lc = 0) {
    std::size_t at = 0;
    if (lc > 0) {
        const std::string c = std::to_string(lc);
        at = results.find("LOAD CASE :" + std::string(6 - c.size(), ' ') + c + "\n");
    }
    std::string group = std::to_string(g);
    group = "* PILE GROUP *" + std::string(6 - group.size(), ' ') + group;
    if (at != std::string::npos) at = results.find(group, at);
    if (at != std::string::npos) at = results.find("THE PILE COORDINATE SYSTEM", at);
    if (at != std::string::npos) at = results.find(heading, at);
    if (at == std::string::npos) return {};
    for (at = results.find('\n', at); at != std::string::npos; at = results.find('\n', at + 1)) {
        const std::vector<double> v = numbers(results.substr(at + 1, results.find('\n', at + 1) - at - 1));
        if (!v.empty()) return v;
    }
    return {};
}

}  // namespace tolve::test
