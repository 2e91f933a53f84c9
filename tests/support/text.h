// Reading report text in tests: lines, the numbers on a line, occurrences.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tolve::test {

/// The lines of `text`, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) v.push_back(l);
    return v;
}

/// The numbers on a line, read as a list-directed reader would, up to the
/// first field that is not a number.
inline std::vector<double> numbers(const std::string& line) {
    std::vector<double> v;
    std::istringstream in(line);
    double x;
    while (in >> x) v.push_back(x);
    return v;
}

/// The numbers on the line after the first line equal to `head` (none
/// when no line is).
inline std::vector<double> numbers_after(const std::string& text, const std::string& head) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line == head && std::getline(in, line)) return numbers(line);
    return {};
}

/// How often `what` stands in `text` (overlapping occurrences counted).
inline int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

/// The fenced blocks of a Markdown page, by their tag, each a list of lines.
inline std::vector<std::pair<std::string, std::vector<std::string>>> fenced(const std::string& page) {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    std::istringstream in(page);
    bool open = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            if (!open) out.push_back({line.substr(3), {}});
            open = !open;
        } else if (open) {
            out.back().second.push_back(line);
        }
    }
    return out;
}

}  // namespace tolve::test
