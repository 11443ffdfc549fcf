// pindora-sim's prop taps: the prop's button in the bottom panel, then a touch
// and lift on the cell, through the level's own touch handling.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "TestTemp.h"

namespace {

// `code` stays -1 when the program could not be started through a pipe or did not exit normally,
// so a check for 0 fails in both cases.
struct Output {
    std::string out;
    std::string err;
    int code = -1;
};

// popen carries a single stream, so standard output comes through the pipe and standard error goes
// to a temporary file. That file is read only after pclose() has waited for the program to end,
// when its text is complete.
Output runSim(const std::string& args) {
    const std::string errFile = testTempPath("prop-sim-stderr.txt");
    const std::string command = std::string(PINDORA_SIM_BINARY) + " " + args + " 2>" + errFile;
    Output result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
    const int status = pclose(pipe);
    // The exit status is meaningful only after a normal exit; a process ended by a signal gives
    // -1.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* err = std::fopen(errFile.c_str(), "r")) {
        while (std::fgets(buffer.data(), buffer.size(), err)) result.err += buffer.data();
        std::fclose(err);
    }
    return result;
}

// A plain text scan for the first "key": in the output, not a JSON parser. The + 3 skips two
// quotes and the colon, and the value runs to the next comma or closing brace. From "score":125,
// it returns 125; a string value keeps its quotes, which is why the tests compare with
// "\"playing\"". A missing key gives an empty string.
std::string member(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    const auto start = at + key.size() + 3;
    return json.substr(start, json.find_first_of(",}", start) - start);
}

// Five colours on diagonals, one purple pair at the top right, no spawner.
const std::string level = std::string(PINDORA_FIXTURE_DIR) + "/board/props/diagonals.json";

TEST(PropSimTest, PropTapsUseThePropAndCostNoStep) {
    struct Case {
        const char* taps;
        const char* items;
        const char* score;
        const char* hammersLeft;
        const char* windmillsLeft;
    };
    // One hammered bird scores 5 and two hammered one after the other score 10, while the
    // windmill's five birds together score 125. The hammer counts show the spending: 2 - 1 leaves
    // 1, and 2 - 2 leaves 0.
    const Case cases[] = {
        {"bombone@2,2", "bombone=2", "5", "1", "0"},
        {"bombcol@4,1", "bombcol=1", "125", "0", "0"},
        {"bombone@2,2;bombone@0,4", "bombone=2", "10", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        const Output result =
            runSim("--level-file " + level + " --level 7 --taps \"" + c.taps + "\" --items \"" + c.items +
                   "\" --instant --dump");
        ASSERT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(member(result.out, "result"), "\"playing\"") << result.out;
        EXPECT_EQ(member(result.out, "score"), c.score);
        // The level starts with 20 steps, and all of them are still there after the props have
        // been used.
        EXPECT_EQ(member(result.out, "stepCount"), "0");
        EXPECT_EQ(member(result.out, "stepsLeft"), "20");
        EXPECT_EQ(member(result.out, "bombone"), c.hammersLeft);
        EXPECT_EQ(member(result.out, "bombcol"), c.windmillsLeft);
        EXPECT_EQ(result.err.find("refused"), std::string::npos) << result.err;
    }
}

TEST(PropSimTest, APropWithNoneLeftOpensThePurchaseAndTheTapIsRefused) {
    // No --items here, so the windmill's button has none to give. A refused tap is reported on
    // standard error and does not make the program fail, hence the exit code of 0.
    const Output result = runSim("--level-file " + level + " --level 7 --taps \"bombcol@0,1\" --instant --dump");
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.err.find("bombcol@0,1 refused"), std::string::npos) << result.err;
    EXPECT_EQ(member(result.out, "gameState"), "2") << "paused by the purchase dialog";
    EXPECT_EQ(member(result.out, "score"), "0");
}

}  // namespace
