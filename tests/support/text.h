// Reading report text in tests: lines, the numbers on a line, occurrences.
#pragma once

#include <sstream>
#include <string>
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

/// How often `what` stands in `text` (overlapping occurrences counted).
inline int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace tolve::test
