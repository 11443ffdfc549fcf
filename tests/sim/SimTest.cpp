// pindora-sim as a program: its play modes, their output and exit codes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TestTemp.h"
#include "sim/SimProcess.h"

namespace {

// Runs the sim with the arguments, from `workDir` when given; standard error
// goes to /dev/null unless kept.
Output runSim(const std::string& args, bool keepStderr = false, const std::string& workDir = {}) {
    return runCommand((workDir.empty() ? "" : "cd " + workDir + " && ") + PINDORA_SIM_BINARY + " " + args +
                      (keepStderr ? " 2>&1" : " 2>/dev/null"));
}

std::string fixture(const std::string& name) { return std::string(PINDORA_FIXTURE_DIR) + "/sim/" + name; }

// The value of "key": in a JSON line, as text.
std::string member(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    const auto start = at + key.size() + 3;
    return json.substr(start, json.find_first_of(",}", start) - start);
}

// Everything but the throughput, which depends on the machine.
std::string withoutSpeed(const std::string& out) { return out.substr(0, out.rfind(" steps_per_s=")); }

TEST(SimTest, RunsOfASeedAreReproducible) {
    const std::string args = "--level 1 --runs 3 --seed 11 --bot greedy --instant";
    const Output first = runSim(args);
    const Output second = runSim(args);
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(withoutSpeed(first.out), withoutSpeed(second.out));
    EXPECT_NE(first.out.find("{\"level\":1,\"seed\":11,\"bot\":\"greedy\""), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"seed\":13"), std::string::npos) << "run r plays seed S + r";
    EXPECT_NE(first.out.find("runs=3 won="), std::string::npos) << first.out;
}

// A bot that thinks waits the drawn time before each tap; no time is the bot
// that never stops to look.
TEST(SimTest, AThinkingBotWaitsBeforeEachTap) {
    const std::string args = "--level 1 --runs 2 --seed 4 --bot greedy --instant";
    const Output plain = runSim(args);
    const Output none = runSim(args + " --think 0");
    const Output fixed = runSim(args + " --think 1.5");
    const Output spread = runSim(args + " --think 1-2");
    for (const Output* out : {&plain, &none, &fixed, &spread}) ASSERT_EQ(out->code, 0) << out->out;
    EXPECT_EQ(withoutSpeed(none.out), withoutSpeed(plain.out));
    std::istringstream plainLines(plain.out), fixedLines(fixed.out), spreadLines(spread.out);
    std::string p, f, r;
    for (int run = 0; run < 2; ++run) {
        std::getline(plainLines, p);
        std::getline(fixedLines, f);
        std::getline(spreadLines, r);
        const long frames = std::stol(member(p, "frames"));
        // At least 90 (or 60) frames before each tap, after the intro that the bot waited for anyway.
        EXPECT_GT(std::stol(member(f, "frames")), std::max(frames, 90L * std::stoi(member(f, "steps")))) << f;
        EXPECT_GT(std::stol(member(r, "frames")), std::max(frames, 60L * std::stoi(member(r, "steps")))) << r;
        EXPECT_NE(member(r, "frames"), member(f, "frames")) << "the spread draws each tap's time";
    }
}

// Runs of one process reuse what they can (the profile run 0 started on, the
// layouts, the pictures): each run's line is the one its seed plays alone.
TEST(SimTest, EachRunOfABatchPlaysAsItsSeedAlone) {
    struct Case {
        const char* name;
        std::string args;
    };
    for (const Case& c : {Case{"greedy", "--level 1 --bot greedy --instant"},
                          Case{"random bot, cages", "--level 93 --bot random --instant"},
                          Case{"timed level, real effects", "--level 9 --bot largest"},
                          Case{"timed level, charged clock", "--level 200 --bot greedy --instant"},
                          Case{"tutorials", "--level 6 --bot greedy --tutorials --instant"},
                          Case{"props from the profile", "--level 42 --bot greedy --props --items bombone=2,refresh=1 --instant"}}) {
        SCOPED_TRACE(c.name);
        const Output batch = runSim(c.args + " --runs 3 --seed 7");
        ASSERT_EQ(batch.code, 0) << batch.out;
        std::string alone;
        for (int seed = 7; seed < 10; ++seed) {
            const Output one = runSim(c.args + " --runs 1 --seed " + std::to_string(seed));
            ASSERT_EQ(one.code, 0) << one.out;
            alone += one.out.substr(0, one.out.find("runs="));
        }
        EXPECT_EQ(batch.out.substr(0, batch.out.find("runs=")), alone);
    }
}

TEST(SimTest, WithTutorialsTheBotFollowsEachStepToTheEnd) {
    const Output result = runSim("--level 1 --runs 2 --tutorials --bot largest --instant");
    ASSERT_EQ(result.code, 0) << result.out;
    EXPECT_NE(result.out.find("runs=2 "), std::string::npos) << result.out;
}

TEST(SimTest, ATapOnAPlainGroupScoresItsSizeSquaredTimesFive) {
    const Output result = runSim("--level-file " + fixture("four-yellows.json") + " --taps \"0,0\" --instant --dump");
    ASSERT_EQ(result.code, 0) << result.out;
    EXPECT_EQ(member(result.out, "score"), std::to_string(4 * 4 * 5)) << result.out;
    EXPECT_EQ(member(result.out, "stepCount"), "1");
    EXPECT_EQ(member(result.out, "result"), "\"playing\"");
}

TEST(SimTest, ARelativeLevelFileIsReadFromTheWorkingDirectory) {
    const Output result =
        runSim("--level-file four-yellows.json --taps 0,0 --instant --dump", false, fixture(""));
    ASSERT_EQ(result.code, 0) << result.out;
    EXPECT_EQ(member(result.out, "score"), std::to_string(4 * 4 * 5)) << result.out;
}

// Only what the sim writes to standard error, with PINDORA_LOG set to `logEnvironment` or, when null, unset.
Output simStderr(const char* logEnvironment, const std::string& args) {
    const std::string env = logEnvironment ? std::string("PINDORA_LOG=") + logEnvironment : "-u PINDORA_LOG";
    return runCommand("env " + env + " " + PINDORA_SIM_BINARY + " " + args + " 2>&1 >/dev/null");
}

TEST(SimTest, StandardErrorShowsTheChosenLevelOfMessages) {
    const struct {
        const char* environment;
        const char* option;
        bool touches;  // the debug lines of taps and analytics
        const char* also;
    } cases[] = {
        {nullptr, "", false, nullptr},
        {"error", "", false, nullptr},
        {"info", "", false, nullptr},
        {"debug", "", true, "analytics (local only): startLevel 6"},
        {"error", "--log-level debug", true, nullptr},
        {"debug", "--log-level warning", false, nullptr},
        {"loud", "", false, "PINDORA_LOG: unknown log level 'loud' (error, warning, info or debug)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment ? c.environment : "unset") + " " + c.option);
        const Output run = simStderr(c.environment, std::string("--level 6 --runs 1 --instant ") + c.option);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.out.find("touch at location: (") != std::string::npos, c.touches) << run.out;
        if (c.also) {
            EXPECT_NE(run.out.find(c.also), std::string::npos) << run.out;
        } else if (!c.touches) {
            EXPECT_EQ(run.out, "");
        }
    }
    const Output bad = simStderr(nullptr, "--level 6 --log-level loud");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("pindora-sim: --log-level \"loud\": expected error, warning, info or debug"),
              std::string::npos)
        << bad.out;
}

TEST(SimTest, ARelativeAssetRootPlaysTheSameRunAsTheRootInFull) {
    const std::string assets = PINDORA_SOURCE_ASSET_DIR;
    const std::string parent = assets.substr(0, assets.rfind('/'));
    const std::string args = "--level 3 --runs 1 --bot greedy --instant --assets ";
    const Output full = runSim(args + assets);
    const Output relative = runSim(args + assets.substr(parent.size() + 1), false, parent);
    ASSERT_EQ(full.code, 0) << full.out;
    EXPECT_EQ(relative.code, 0) << relative.out;
    // Missing pictures or texts would change the frames the run takes.
    EXPECT_EQ(withoutSpeed(relative.out), withoutSpeed(full.out));
}

TEST(SimTest, BadInputExitsWithCodeTwoAndAMessage) {
    struct Case {
        const char* name;
        std::string args;
        const char* message;
    };
    for (const Case& c : {Case{"broken level file", "--level-file " + fixture("broken.json") + " --taps \"0,0\"", "broken.json"},
                          Case{"tap off the board", "--level-file " + fixture("four-yellows.json") + " --taps \"9,0\"", "9,0"},
                          Case{"unknown prop", "--level-file " + fixture("four-yellows.json") + " --taps \"magic@1,1\"", "magic"},
                          Case{"unknown item", "--level-file " + fixture("four-yellows.json") + " --taps \"0,0\" --items \"gold=3\"", "gold"},
                          Case{"negative think time", "--level 1 --think -1", "--think \"-1\""},
                          Case{"think range the wrong way round", "--level 1 --think 2-1", "--think \"2-1\""},
                          Case{"think time over a minute", "--level 1 --think 61", "--think \"61\""},
                          Case{"think time with listed taps", "--level-file " + fixture("four-yellows.json") + " --taps \"0,0\" --think 1", "--think is for"}}) {
        SCOPED_TRACE(c.name);
        const Output result = runSim(c.args, true);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.out.find(c.message), std::string::npos) << result.out;
    }
}

TEST(SimTest, PropTapsGoThroughThePropButton) {
    struct Case {
        const char* name;
        const char* items;
        const char* bombsLeft;
        bool refused;
    };
    // With hammers one is used on the cell; without, the level offers to buy
    // one and pauses, and the sim reports the tap as refused.
    for (const Case& c : {Case{"two hammers", "--items \"bombone=2\"", "1", false},
                          Case{"none", "", "0", true}}) {
        SCOPED_TRACE(c.name);
        const Output result = runSim("--level-file " + fixture("four-yellows.json") + " --taps \"bombone@1,1;0,0\" " +
                                         c.items + " --instant --dump",
                                     true);
        ASSERT_EQ(result.code, 0) << result.out;
        EXPECT_EQ(member(result.out, "bombone"), c.bombsLeft) << result.out;
        EXPECT_EQ(result.out.find("bombone@1,1 refused") != std::string::npos, c.refused) << result.out;
    }
}

TEST(SimTest, APressReachesADialogAndAPausedLevelRefusesTaps) {
    const Output result = runSim("--level-file " + fixture("four-yellows.json") +
                                     " --taps \"press:buttonPause;0,0;press:noSuchNode\" --instant --dump",
                                 true);
    ASSERT_EQ(result.code, 0) << result.out;
    EXPECT_NE(result.out.find("pindora-sim: tap 0,0 refused: the level is held by a dialog"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("pindora-sim: press:noSuchNode refused: no visible node of that name takes touches"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(member(result.out, "stepCount"), "0");
}

// The colour index of every board cell in a dump, in storage order.
std::string boardColours(const std::string& dump) {
    std::string colours;
    const auto board = dump.find("\"board\":[");
    const auto overlay = dump.find("\"overlay\":[");
    for (auto at = dump.find("\"color\":", board); at < overlay; at = dump.find("\"color\":", at + 1))
        colours += dump.substr(at + 8, dump.find(',', at) - at - 8);
    return colours;
}

// Seed 3 on a board of random birds under spawners: the taps, the refills and
// the score are pinned, so a change that moves either generator shows here.
TEST(SimTest, ASeedPinsTheBoardAndScoreOfATapSequence) {
    const Output result = runSim("--level-file " + fixture("spawners.json") +
                                 " --level 7 --seed 3 --taps \"4,4;4,4;2,2;6,6;0,0;8,8\" --instant --dump");
    ASSERT_EQ(result.code, 0) << result.out;
    EXPECT_EQ(member(result.out, "score"), "335");
    EXPECT_EQ(member(result.out, "stepCount"), "5") << "6,6 is a lone bird by then";
    EXPECT_EQ(boardColours(result.out),
              "103410224145221100132242411132250424122340222301411111344310303242122101432433114");
}

// last-pair: column 0 holds, from the bottom, a red and two yellows; tapping
// the yellows meets the goal and leaves one red bird, so no group is left on a
// board without spawners. The -red-goal variant also asks for that red.
// one-step: the pair of yellows takes the only step but the goal wants three.
// Each tap earns two stars' worth of score on the meter.
// four-yellows-goal: the first tap meets the goal on a board with steps and
// groups left; the dump must wait for the win, not stop on the frame between.
TEST(SimTest, ALevelIsLostOnlyWithItsGoalsUnmetAndALossShowsNoStar) {
    struct Case {
        const char* file;
        const char* tap;
        const char* effects;
        const char* result;
        const char* stars;
    };
    for (const Case& c : {Case{"last-pair.json", "1,0", "--instant", "\"won\"", "2"},
                          Case{"last-pair.json", "1,0", "", "\"won\"", "2"},
                          Case{"last-pair-red-goal.json", "1,0", "--instant", "\"lost\"", "0"},
                          Case{"last-pair-red-goal.json", "1,0", "", "\"lost\"", "0"},
                          Case{"one-step.json", "0,0", "--instant", "\"lost\"", "0"},
                          Case{"four-yellows-goal.json", "0,0", "", "\"won\"", "1"}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.effects);
        const Output result =
            runSim("--level-file " + fixture(c.file) + " --level 7 --taps " + c.tap + " " + c.effects + " --dump");
        ASSERT_EQ(result.code, 0) << result.out;
        EXPECT_EQ(member(result.out, "result"), c.result) << result.out;
        EXPECT_EQ(member(result.out, "stars"), c.stars) << "a lost level awards no star";
    }
}

}  // namespace

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A bot's run recorded, then played back from the file: the same run line and dump.
TEST(SimReplayTest, EveryBotsRunPlaysBackTheSame) {
    const std::string path = testTempPath("replay.txt");
    for (const char* level : {"1", "12", "42"})
        for (const char* bot : {"greedy", "largest", "random"})
            for (const char* instant : {"", " --instant"}) {
                SCOPED_TRACE(std::string("level ") + level + " " + bot + instant);
                const Output recorded = runSim(std::string("--level ") + level + " --seed 5 --bot " + bot + instant +
                                               " --dump --record " + path);
                ASSERT_EQ(recorded.code, 0);
                const Output replayed = runSim("--replay " + path + " --dump");
                EXPECT_EQ(replayed.code, 0);
                EXPECT_EQ(replayed.out, recorded.out.substr(0, recorded.out.rfind("runs=")));
                EXPECT_NE(readFile(path).find("\ntap "), std::string::npos) << "the taps are in the file";
            }    // A tutorial's closed panels and free props are in the replay too.
    const Output recorded = runSim("--level 1 --seed 3 --tutorials --bot largest --instant --dump --record " + path);
    ASSERT_EQ(recorded.code, 0);
    EXPECT_NE(readFile(path).find("tutorials on"), std::string::npos);
    EXPECT_EQ(runSim("--replay " + path + " --dump").out, recorded.out.substr(0, recorded.out.rfind("runs=")));
}

TEST(SimReplayTest, ARunThatEndsOtherwiseThanRecordedExitsWithOne) {
    const std::string path = testTempPath("replay-outcome.txt");
    ASSERT_EQ(runSim("--level 6 --seed 2 --instant --record " + path).code, 0);
    std::string text = readFile(path);
    const std::size_t score = text.find(" score ");
    text.insert(score + 7, "1");
    writeFile(path, text);
    const Output replayed = runSim("--replay " + path, true);
    EXPECT_EQ(replayed.code, 1);
    EXPECT_NE(replayed.out.find("but was recorded won with"), std::string::npos) << replayed.out;
}

TEST(SimReplayTest, AReplayOfAChangedLevelFileOrADamagedFileIsRefused) {
    const std::string path = testTempPath("replay-level.txt");
    ASSERT_EQ(runSim("--level 12 --seed 1 --instant --record " + path).code, 0);
    // The same level file with one more blank line is another file.
    const std::string assets = testTempPath("changed-assets");
    std::filesystem::create_directories(assets + "/levels");
    writeFile(assets + "/levels/12.json", readFile(std::string(PINDORA_FIXTURE_DIR) + "/../../assets/levels/12.json") + "\n");
    const Output changed = runSim("--replay " + path + " --assets " + assets, true);
    EXPECT_EQ(changed.code, 2);
    EXPECT_NE(changed.out.find(path + ": recorded on another levels/12.json"), std::string::npos) << changed.out;
    EXPECT_NE(changed.out.find("the level changed since"), std::string::npos) << changed.out;

    std::string text = readFile(path);
    writeFile(path, text.substr(0, text.find("outcome")));
    const Output damaged = runSim("--replay " + path, true);
    EXPECT_EQ(damaged.code, 2);
    EXPECT_NE(damaged.out.find(path + ":"), std::string::npos) << damaged.out;
    EXPECT_NE(damaged.out.find("without its outcome line"), std::string::npos) << damaged.out;
}

}  // namespace
