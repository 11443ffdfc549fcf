#pragma once
// Temporary paths of this test process: ctest runs every test in its own
// process and many at once, so fixed names under the temporary directory
// would let parallel tests overwrite each other's files. They all live in one
// directory per process, removed when the process ends after its tests passed
// (a failed test's files are kept for a look, and the directory is named).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

namespace testtemp {

class ProcessDir {
public:
    ProcessDir() {
        std::string root = ::testing::TempDir();
        if (!root.empty() && root.back() != '/') root += '/';
        m_path = root + "pindora-" + std::to_string(::getpid()) + "/";
        std::error_code error;
        std::filesystem::create_directories(m_path, error);
    }
    ~ProcessDir() {
        const ::testing::UnitTest* tests = ::testing::UnitTest::GetInstance();
        if (tests->Failed()) {
            std::fprintf(stderr, "the failed test's files are kept in %s\n", m_path.c_str());
            return;
        }
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    ProcessDir(const ProcessDir&) = delete;
    ProcessDir& operator=(const ProcessDir&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

inline const std::string& processDir() {
    // Made on first use, so after gtest's own singleton: it is gone first at exit,
    // once every test has reported.
    static const ProcessDir dir;
    return dir.path();
}

}  // namespace testtemp

inline std::string testTempPath(const std::string& name) { return testtemp::processDir() + name; }
