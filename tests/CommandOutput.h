#pragma once
// Runs a shell command as a test runs a program: what it prints on standard
// output, and its exit code (-1 when it did not exit by itself).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct Output {
    std::string out;
    int code = -1;
};

inline Output runCommand(const std::string& command) {
    Output result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
    const int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
