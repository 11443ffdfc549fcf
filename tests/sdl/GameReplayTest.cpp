// The game's replays end to end: a level won in pindora (headless) leaves a
// replay that pindora-sim and pindora --replay both play to the same outcome
// and the same state, the latest won run of a level is the one kept, and a
// replay that no longer fits its level file, or is damaged, is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sim/SimProcess.h"
#include "TestTemp.h"

namespace {

// Every cell, bottom row first, twice: it wins level 2, 3 or 9 whatever the cells hold.
std::string sweep() {
    std::string taps;
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) taps += (taps.empty() ? "" : ";") + std::to_string(r) + "," + std::to_string(c);
    return taps;
}

long lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

Output runGame(const std::string& args, bool keepStderr = false) {
    return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(PINDORA_GAME_BINARY) + "' " + args +
                      (keepStderr ? " 2>&1" : " 2>/dev/null"));
}

Output runSim(const std::string& args, bool keepStderr = false) {
    return runCommand(std::string(PINDORA_SIM_BINARY) + " " + args + (keepStderr ? " 2>&1" : " 2>/dev/null"));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays the level in the game off-screen with the taps; the data directory's replay of it.
std::string playInGame(const std::string& dataDir, int level, int seed, const std::string& taps) {
    const Output played = runGame("--screenshot /dev/null --frames 1 --level " + std::to_string(level) + " --seed " +
                                  std::to_string(seed) + " --data-dir '" + dataDir + "' --taps '" + taps + "'");
    EXPECT_EQ(played.code, 0);
    char name[32];
    std::snprintf(name, sizeof name, "/replays/level-%03d.replay", level);
    return dataDir + name;
}

TEST(GameReplay, AWonLevelLeavesAReplayBothProgramsPlayTheSame) {
    const struct {
        int level;
        const char* what;
    } cases[] = {
        {2, "a steps level"},
        {3, "a level whose tutorial shows on a fresh profile"},
        {9, "a time level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = testTempPath("won-" + std::to_string(c.level));
        std::filesystem::remove_all(data);
        const std::string replay = playInGame(data, c.level, 1, sweep());
        ASSERT_TRUE(std::filesystem::exists(replay));
        EXPECT_FALSE(std::filesystem::exists(replay + ".tmp")) << "written whole, then renamed";
        const std::string text = readFile(replay);
        EXPECT_NE(text.find("\nplayer player\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\ntap "), std::string::npos) << text;
        EXPECT_NE(text.find("\noutcome won stars "), std::string::npos) << text;

        const Output sim = runSim("--replay '" + replay + "' --dump");
        EXPECT_EQ(sim.code, 0) << sim.out;
        EXPECT_NE(sim.out.find("\"result\":\"won\""), std::string::npos) << sim.out;
        const Output game = runGame("--replay '" + replay + "' --screenshot /dev/null --frames 1 --dump");
        EXPECT_EQ(game.code, 0) << game.out;
        EXPECT_EQ(game.out, sim.out) << "the same run line and the same dump";
    }
}

TEST(GameReplay, TheLatestWonRunOfALevelIsKept) {
    const std::string data = testTempPath("latest");
    std::filesystem::remove_all(data);
    const std::string replay = playInGame(data, 2, 1, sweep());
    const std::string first = readFile(replay);
    ASSERT_NE(first.find("\nseed 1\n"), std::string::npos);
    playInGame(data, 2, 2, sweep());
    const std::string second = readFile(replay);
    EXPECT_NE(second.find("\nseed 2\n"), std::string::npos) << "the later win replaced the first";
    // An attempt left after one tap, not won, keeps the won run.
    playInGame(data, 2, 3, "4,4;4,5");
    EXPECT_EQ(readFile(replay), second);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data + "/replays"), {}), 1) << "one file a level";
}

TEST(GameReplay, AReplayOfAChangedLevelOrADamagedReplayIsRefused) {
    const std::string data = testTempPath("refused");
    std::filesystem::remove_all(data);
    const std::string replay = playInGame(data, 2, 1, sweep());
    ASSERT_TRUE(std::filesystem::exists(replay));

    // The same level file with one more blank line is another file.
    const std::string assets = testTempPath("changed-level");
    std::filesystem::create_directories(assets + "/levels");
    std::ofstream(assets + "/levels/2.json")
        << readFile(std::string(PINDORA_FIXTURE_DIR) + "/../../assets/levels/2.json") + "\n";
    const Output changed = runGame("--replay '" + replay + "' --assets '" + assets + "'", true);
    EXPECT_EQ(changed.code, 2);
    EXPECT_NE(changed.out.find(replay + ": recorded on another levels/2.json"), std::string::npos) << changed.out;
    EXPECT_NE(changed.out.find("the level changed since"), std::string::npos) << changed.out;

    const std::string text = readFile(replay);
    const std::string cut = text.substr(0, text.find("outcome"));
    const std::size_t firstTap = text.find("\ntap ") + 1;
    const std::string bad = text.substr(0, firstTap) + "tap 12 down:1\n" + text.substr(firstTap);
    const struct {
        std::string text;
        std::string error;
    } damaged[] = {
        {cut, std::to_string(lineCount(cut)) + ": the file ends without its outcome line"},
        {bad, std::to_string(lineCount(text.substr(0, firstTap)) + 1) + ": --taps: 'down:1' is not down:X,Y"},
    };
    const std::string path = testTempPath("damaged.replay");
    for (const auto& d : damaged) {
        std::ofstream(path) << d.text;
        const Output refused = runGame("--replay '" + path + "'", true);
        EXPECT_EQ(refused.code, 2) << refused.out;
        EXPECT_EQ(refused.out.rfind("pindora: " + path + ":" + d.error, 0), 0u) << refused.out;
    }
}

}  // namespace
