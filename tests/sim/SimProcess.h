#pragma once
// Runs a shell command (the sim or the game, in the program tests) and keeps what it printed.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct Output {
    std::string out;
    int code = -1;
};

// What a shell command prints on standard output, and its exit code.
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
