#pragma once
// Temporary paths of this test process: ctest runs every test in its own
// process and many at once, so fixed names under the temporary directory
// would let parallel tests overwrite each other's files.
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

inline std::string testTempPath(const std::string& name) {
    std::string dir = ::testing::TempDir();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "pindora-" + std::to_string(::getpid()) + "-" + name;
}
