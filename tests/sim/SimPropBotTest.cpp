// The prop bot (--props): a held prop is used only when its use scores more
// than the best tap (goal eggs it frees included); seen through the analytics
// reports of each use.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "TestTemp.h"
#include "sim/SimProcess.h"

namespace {

Output runSim(const std::string& args) { return runCommand(std::string(PINDORA_SIM_BINARY) + " " + args + " 2>&1"); }

int count(const std::string& text, const std::string& what) {
    int found = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++found;
    return found;
}

// Two greedy runs of each level, instant effects; the uses of each prop, as
// the level reports them ("use <name>").
TEST(SimPropBotTest, APropIsUsedOnlyWhenItScoresMoreThanTheBestTap) {
    struct Case {
        const char* name;
        std::string args;
        int lightnings, hammers, brushes, refreshes;
        int seed = 3;
    };
    const Case cases[] = {
        {"a colour bomb clears a whole colour: more than any tap", "--level 1 --props --items bombcolor=1", 2, 0, 0, 0},
        {"without --props no prop is used", "--level 1 --items bombcolor=1,bombone=2", 0, 0, 0, 0},
        {"a hammer on one plain bird scores less than a pair", "--level 1 --props --items bombone=2", 0, 0, 0, 0},
        {"level 28's free hammer on the lone bird that holds its egg up, once it alone does", "--level 28 --props", 0, 2,
         0, 0, 8},
        {"the free colour bomb of level 33", "--level 33 --props", 2, 0, 0, 0},
        {"the free refresh of level 19: its colours are drawn, so no lookahead values it", "--level 19 --props", 0, 0,
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Output result = runSim(c.args + " --runs 2 --seed " + std::to_string(c.seed) + " --bot greedy --instant --log-level debug");
        ASSERT_EQ(result.code, 0) << result.out;
        EXPECT_EQ(count(result.out, "use Lightning "), c.lightnings) << result.out;
        EXPECT_EQ(count(result.out, "use Hammer "), c.hammers);
        EXPECT_EQ(count(result.out, "use ColorBrush "), c.brushes);
        EXPECT_EQ(count(result.out, "use Refresh "), c.refreshes);
    }
}

// With every prop in hand the runs still end, each the same from its seed.
TEST(SimPropBotTest, RunsWithPropsEndAndAreReproducible) {
    const std::string args =
        "--level 23 --runs 4 --seed 5 --props --items bombone=3,bombcol=3,colorbrush=3,bombcolor=3,refresh=3 --instant";
    const Output first = runSim(args);
    const Output second = runSim(args);
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(first.out.substr(0, first.out.rfind(" steps_per_s=")), second.out.substr(0, second.out.rfind(" steps_per_s=")));
    EXPECT_NE(first.out.find("runs=4 "), std::string::npos) << first.out;
}

TEST(SimPropBotTest, PropsGoOnlyWithABotsRuns) {
    const Output result = runSim("--level-file x.json --taps 0,0 --props");
    EXPECT_EQ(result.code, 2) << result.out;
    EXPECT_NE(result.out.find("--props"), std::string::npos) << result.out;
}

// A recorded run notes the props it starts with, so the prop bot's run plays back the same.
TEST(SimPropBotTest, APropBotsRunPlaysBackFromItsReplay) {
    const std::string path = testTempPath("prop-bot.replay");
    const Output recorded =
        runSim("--level 12 --seed 5 --items bombone=3,bombcol=3,colorbrush=3,bombcolor=3 --props --dump --record " + path);
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    const Output replayed = runSim("--replay " + path + " --dump");
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_EQ(replayed.out, recorded.out.substr(0, recorded.out.rfind("runs=")));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nitems refresh=0,bombone=3,bombcol=3,colorbrush=3,bombcolor=3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("@"), std::string::npos) << "the bot used props: " << text;
}

}  // namespace
