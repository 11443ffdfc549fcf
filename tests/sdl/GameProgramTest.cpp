// The pindora program as a player or a script starts it, with no display.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "TestTemp.h"
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct ProgramRun {
    int exitCode;
    std::string errors;
};

ProgramRun runGame(const std::string& args) {
    const std::string errFile = testTempPath("stderr.txt");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(PINDORA_GAME_BINARY) + "' " +
                                args + " >/dev/null 2>'" + errFile + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errFile);
    std::stringstream errors;
    errors << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors.str()};
}

TEST(GameProgram, ScreenshotNeedsNoDisplayAndWritesAPng) {
    const std::string dir = testTempPath("shot");
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/start.png";
    std::filesystem::remove(png);
    const ProgramRun run = runGame("--screenshot '" + png + "' --frames 3 --data-dir '" + dir + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    SDL_Surface* picture = IMG_Load(png.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
}

TEST(GameProgram, BadArgumentsExitWithTwoAndSayWhy) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--level nine", "pindora: --level needs a whole number of at least 1, not 'nine'"},
        {"--bogus", "pindora: unknown argument '--bogus'"},
        {"--frames 3", "pindora: --frames only goes with --screenshot FILE"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runGame(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("usage: pindora"), std::string::npos) << run.errors;
    }
}

TEST(GameProgram, UnwritableScreenshotIsAnErrorNotASilentSuccess) {
    const ProgramRun run = runGame("--screenshot /no/such/dir/shot.png --frames 1 --data-dir '" + ::testing::TempDir() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("/no/such/dir/shot.png"), std::string::npos) << run.errors;
}

}  // namespace
