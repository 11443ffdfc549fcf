// Outcomes of the sim's runs reach a kept profile exactly as the game records
// them: the level's record, the star rewards (paid once) and booster charges.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramState.h"
#include "TestTemp.h"
#include "sim/SimProcess.h"
#include "core/Enums.h"
#include "engine/FileUtils.h"
#include "profile/UserZindo.h"

namespace {

// A yellow pair over a red bird in column 0, no spawners: the tap on the pair
// scores 20 and takes the level's only step, so no bonus follows.
std::string pairLevel(int yellowGoal, std::array<int, 3> stars) {
    std::string matrix;
    for (int index = 0; index < 81; ++index) {
        const char* cell = index == 0 ? "5" : (index == 9 || index == 18) ? "1" : "x";
        matrix += std::string(index ? "," : "") + "\"" + cell + "\"";
    }
    return "{\"Type\": \"n\", \"Spawner\": [false, false, false, false, false, false, false, false, false],"
           " \"Matrix\": [" + matrix + "], \"stars\": [" + std::to_string(stars[0]) + ", " +
           std::to_string(stars[1]) + ", " + std::to_string(stars[2]) +
           "], \"rate\": [1, 1, 1, 1, 1], \"Goal\": {\"yellow\": " + std::to_string(yellowGoal) +
           "}, \"condition\": {\"steps\": 1}, \"Constraint\": {},"
           " \"reward\": [{\"diamond\": 1}, {\"diamond\": 2}, {\"diamond\": 4, \"bombone\": 1}]}";
}

struct Stored {
    int star = 0, score = 0;
    std::vector<int> tries;
    int diamonds = 0, hammers = 0, boosterCharges = 0;
};

// The kept profile as the game would load it at its next start.
Stored readProfile(const std::string& dataDir, int level) {
    resetProgramState();
    engine::FileUtils::getInstance().setWritablePath(dataDir);
    UserZindo* user = UserZindo::inst();
    user->loadLocalUser();
    Stored stored{user->getLevelStar(level), user->getLevelScore(level), user->getNumOfTries(level),
                  user->getDiamond(),       user->countItem(PropType::BombOne), user->getNumOfBoosterCharges()};
    resetProgramState();
    return stored;
}

int runSim(const std::string& args, std::string& out) {
    Output result = runCommand(std::string(PINDORA_SIM_BINARY) + " " + args + " 2>&1");
    out = std::move(result.out);
    return result.code;
}

// Attempts made one after another on one kept profile, each checked against
// what the profile holds after it (diamonds counted from the fresh profile's).
TEST(SimProfileTest, EachAttemptLeavesTheProfileAPlayersWould) {
    struct Attempt {
        const char* name;
        int level;
        int yellowGoal;
        std::array<int, 3> stars;
        const char* result;
        Stored after;
    };
    const std::array<int, 3> oneStar{10, 1000, 2000}, threeStars{5, 10, 15};
    const Attempt attempts[] = {
        {"a loss on level 7", 7, 3, oneStar, "\"lost\"", {0, 0, {-1, 0, 0}, 0, 0, 0}},
        {"another loss: no booster charge below level 16", 7, 3, oneStar, "\"lost\"", {0, 0, {-2, 0, 0}, 0, 0, 0}},
        {"a one-star win after two losses", 7, 2, oneStar, "\"won\"", {1, 20, {3, 0, 0}, 1, 0, 0}},
        {"the same win again: no reward, one more try of the second star", 7, 2, oneStar, "\"won\"",
         {1, 20, {3, -1, 0}, 1, 0, 0}},
        {"three stars: the second and third stars' rewards", 7, 2, threeStars, "\"won\"",
         {3, 20, {3, 5, 5}, 7, 1, 0}},
        {"three stars again: nothing more", 7, 2, threeStars, "\"won\"", {3, 20, {3, 5, 5}, 7, 1, 0}},
        {"a loss on level 20 adds a booster charge", 20, 3, oneStar, "\"lost\"", {0, 0, {-1, 0, 0}, 7, 1, 1}},
        {"a win on level 20 after its loss", 20, 2, oneStar, "\"won\"", {1, 20, {2, 0, 0}, 8, 1, 1}},
    };
    const std::string dataDir = testTempPath("sim-profile");
    const std::string levelFile = testTempPath("sim-profile-level.json");
    std::filesystem::remove_all(dataDir);
    const int freshDiamonds = readProfile(dataDir, 1).diamonds;
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        std::ofstream(levelFile) << pairLevel(attempt.yellowGoal, attempt.stars);
        std::string out;
        ASSERT_EQ(runSim("--level-file " + levelFile + " --level " + std::to_string(attempt.level) +
                             " --taps 1,0 --instant --dump --data-dir " + dataDir,
                         out),
                  0)
            << out;
        ASSERT_NE(out.find("\"result\":" + std::string(attempt.result)), std::string::npos) << out;
        const Stored stored = readProfile(dataDir, attempt.level);
        EXPECT_EQ(stored.star, attempt.after.star);
        EXPECT_EQ(stored.score, attempt.after.score);
        EXPECT_EQ(stored.tries, attempt.after.tries);
        EXPECT_EQ(stored.diamonds - freshDiamonds, attempt.after.diamonds);
        EXPECT_EQ(stored.hammers, attempt.after.hammers);
        EXPECT_EQ(stored.boosterCharges, attempt.after.boosterCharges);
    }
    std::filesystem::remove_all(dataDir);
    std::filesystem::remove(levelFile);
}

// Without a kept profile each run starts on a fresh one: a win recorded by one
// run does not skip the tutorial of the next.
TEST(SimProfileTest, RunsWithoutAKeptProfileDoNotHangOnEachOther) {
    std::string together, alone;
    ASSERT_EQ(runSim("--level 6 --runs 2 --seed 4 --tutorials --instant", together), 0) << together;
    ASSERT_EQ(runSim("--level 6 --runs 1 --seed 5 --tutorials --instant", alone), 0) << alone;
    const std::string second = together.substr(together.find('\n') + 1);
    EXPECT_EQ(second.substr(0, second.find('\n')), alone.substr(0, alone.find('\n')));
}

}  // namespace
