// Scanning the files a run wrote: the first line of any of its text files
// that a test looks for, such as a number that is not finite.
#pragma once

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/rundir.h"

namespace tolve::test {

/// The first line of a text file of the run (the input data file, the
/// file-name list and unformatted scratch files aside) that `hit` accepts,
/// as "file: line"; empty if none.
template <class Hit>
std::string first_line(const RunDir& dir, Hit hit) {
    for (const auto& e : std::filesystem::directory_iterator(dir.dir())) {
        if (!e.is_regular_file() || e.path() == dir.path(5) || e.path().filename() == "Names.dat") continue;
        const std::string text = slurp(e.path());
        if (text.find('\0') != std::string::npos) continue;  // unformatted scratch
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (hit(line)) return e.path().filename().string() + ": " + line;
    }
    return {};
}

inline bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// The runs of letters on `line`, left to right.
inline std::vector<std::string> letter_runs(const std::string& line) {
    std::vector<std::string> v;
    for (std::size_t a = 0; a < line.size();) {
        if (!is_letter(line[a])) {
            ++a;
            continue;
        }
        std::size_t b = a;
        while (b < line.size() && is_letter(line[b])) ++b;
        v.push_back(line.substr(a, b - a));
        a = b;
    }
    return v;
}

/// Whether `line` holds nan, inf or infinity, in any case, as a word of its
/// own (a sign, a digit or a blank beside it, never a letter).
inline bool holds_nonfinite(const std::string& line) {
    for (std::string w : letter_runs(line)) {
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (w == "nan" || w == "inf" || w == "infinity") return true;
    }
    return false;
}

/// The first line of a text file of the run that holds a non-finite number.
inline std::string nonfinite(const RunDir& dir) { return first_line(dir, holds_nonfinite); }

}  // namespace tolve::test
