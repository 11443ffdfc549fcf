#pragma once
// Parameterised suites name each case from its description, so gtest and ctest
// list "square_gets_side_bars" rather than an index followed by the case's raw bytes.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testnames {

// Letters and digits are kept; every run of anything else (spaces,
// punctuation, the bytes of non-ASCII text) becomes one '_'. gtest refuses a
// table whose names collide, so two cases cannot hide behind one name.
inline std::string caseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char ch : text) {
        const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!keep) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        gap = false;
        name += ch;
    }
    return name.empty() ? "empty" : name;
}

// The name generator for case tables whose rows carry a `what` description.
struct ByWhat {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.what);
    }
};

}  // namespace testnames
