// Editing an input data file in tests: one record, or one piece of text,
// changed in place.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tolve::test {

/// The text with the first line that starts with `from` replaced by `to`
/// (a failed expectation, and the text unchanged, when there is none).
inline std::string line_edited(std::string t, const std::string& from, const std::string& to) {
    const std::size_t at = t.find("\n" + from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return t;
    const std::size_t end = t.find('\n', at + 1);
    t.replace(at + 1, end - at - 1, to);
    return t;
}

/// The text with its first `from` replaced by `to` (a failed expectation,
/// and the text unchanged, when there is none).
inline std::string swapped(std::string t, const std::string& from, const std::string& to) {
    const std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
}

}  // namespace tolve::test
