#include "level/LevelCheck.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {

const std::string levelFixtures = std::string(PINDORA_FIXTURE_DIR) + "/levels/";
const std::string brokenRoot = levelFixtures + "check-broken";

std::vector<std::string> brokenProblems() {
    std::string dir = brokenRoot + "/levels/";
    return {
        dir + "2.json: \"Matrix\"[1] (row 0, column 1): token \"4x\" is neither \"g\", \"cl\" nor a decimal integer",
        dir + "3.json: unknown member \"egg_amout\" in \"Constraint\" ignored",
        dir + "4.json: the level draws random colours but every \"rate\" weight is 0",
        dir + "4.json: the \"stars\" thresholds are not in rising order",
        dir + "05.json: not named <level number>.json, so the game never reads it",
    };
}

TEST(LevelCheckTest, ListsEveryProblemInLevelOrder) {
    EXPECT_EQ(LevelCheck::checkLevelDirectory(brokenRoot), brokenProblems());
    EXPECT_TRUE(LevelCheck::checkLevelDirectory(levelFixtures + "root").empty());
    EXPECT_EQ(LevelCheck::checkLevelDirectory(levelFixtures + "no-such-root"),
              std::vector<std::string>{levelFixtures + "no-such-root/levels: no such directory"});
}

struct SimRun {
    int exitCode = -1;
    std::string out;
};

SimRun runSim(const std::string& arguments) {
    std::string command = std::string(PINDORA_SIM_BINARY) + " " + arguments + " 2>/dev/null";
    SimRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CheckLevelsCommandTest, ShippedLevelsAreClean) {
    auto run = runSim("--check-levels --assets " + std::string(PINDORA_SOURCE_ASSET_DIR));
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "");
}

TEST(CheckLevelsCommandTest, PrintsEachProblemAndFails) {
    auto run = runSim("--check-levels --assets " + brokenRoot);
    EXPECT_EQ(run.exitCode, 1);
    std::string expected;
    for (const auto& line : brokenProblems()) expected += line + "\n";
    EXPECT_EQ(run.out, expected);
}

TEST(CheckLevelsCommandTest, BadArgumentsExitWithTwo) {
    const char* cases[] = {
        "",
        "--bogus",
        "--check-levels --assets",
        "--check-levels --assets /no/such/dir",
        "--check-levels --level 3",
        "--level 0",
        "--level three",
        "--runs 5",
        "--level 1 --seed -1",
        "--level 1 --bot clever",
        "--level 1 --dump",
        "--level-file x.json",
    };
    for (const char* arguments : cases) {
        auto run = runSim(arguments);
        EXPECT_EQ(run.exitCode, 2) << "pindora-sim " << arguments;
        EXPECT_EQ(run.out, "") << "pindora-sim " << arguments;
    }
}

}  // namespace
