// The names of the cases of parameterised tests.  Every instantiation names
// its cases through these (the fourth argument of INSTANTIATE_TEST_SUITE_P),
// so that a case is `Instance/Suite.Test/AxialVariation2Plane` both in
// `--gtest_list_tests` and in ctest, and the same in every build: the test
// discovery takes gtest's names as they are (NO_PRETTY_VALUES), and a
// parameter printed by gtest's fallback would be its bytes, pointers
// included.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace tolve::test {

/// A case's label as a test name: its words run together, each begun with
/// a capital, anything but letters and digits dropped, and a minus sign
/// that starts a number read as "Minus".  "axial variation -1, plane" is
/// AxialVariationMinus1Plane, "soil-movement axes 2" SoilMovementAxes2.
inline std::string case_name(std::string_view label) {
    std::string n;
    bool word = true;  // the next letter starts a word
    for (std::size_t i = 0; i < label.size(); ++i) {
        const auto c = static_cast<unsigned char>(label[i]);
        if (std::isalnum(c)) {
            n += static_cast<char>(word ? std::toupper(c) : c);
            word = false;
            continue;
        }
        const bool before_digit = i + 1 < label.size() && std::isdigit(static_cast<unsigned char>(label[i + 1]));
        if (c == '-' && before_digit && (n.empty() || word)) n += "Minus";
        word = true;
    }
    return n;
}

/// Names each case after one of its own fields, the one that says what the
/// case is: `test::named_by(&Reading::what)`.
template <class Case>
auto named_by(const char* Case::*label) {
    return [label](const ::testing::TestParamInfo<Case>& i) { return case_name(i.param.*label); };
}

/// The model a dimension selects: Plane (2) or Space (3).
inline std::string model_name(int dim) {
    return dim == 2 ? "Plane" : dim == 3 ? "Space" : "Dimension" + std::to_string(dim);
}

/// Names the cases of a suite run once in the plane model and once in space.
inline std::string plane_or_space(const ::testing::TestParamInfo<int>& i) { return model_name(i.param); }

}  // namespace tolve::test
