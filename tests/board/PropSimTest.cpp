// pindora-sim's prop taps: the prop's button in the bottom panel, then a touch
// and lift on the cell, through the level's own touch handling.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "sim/SimProcess.h"
#include "TestTemp.h"

namespace {

// Runs the simulator binary as a separate process and judges it from outside. runSim gathers
// standard output, standard error and the exit code into a SimRun, and member picks single values
// out of the dumped JSON. A refused tap shows only on standard error, so the tests look there as
// well as at the dump.
struct SimRun {
    std::string out;
    std::string err;
    int code = -1;
};

SimRun runSim(const std::string& args) {
    const std::string errFile = testTempPath("prop-sim-stderr.txt");
    // Standard error goes to a file, which the next run overwrites, and is read back once the
    // command has ended.
    const Output run = runCommand(std::string(PINDORA_SIM_BINARY) + " " + args + " 2>" + errFile);
    std::ifstream in(errFile);
    std::stringstream err;
    err << in.rdbuf();
    return {run.out, err.str(), run.code};
}

std::string member(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    // The 3 covers the two quotes and the colon: "score": is 5 + 3 = 8 characters long.
    const auto start = at + key.size() + 3;
    // The value ends at the first comma or closing brace, so this suits plain numbers and words
    // but not nested values. Strings keep their quotes.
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
    const Case cases[] = {
        {"bombone@2,2", "bombone=2", "5", "1", "0"},
        {"bombcol@4,1", "bombcol=1", "125", "0", "0"},
        {"bombone@2,2;bombone@0,4", "bombone=2", "10", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        // The taps are quoted because a semicolon between two of them would otherwise end the
        // shell command.
        const SimRun result =
            runSim("--level-file " + level + " --level 7 --taps \"" + c.taps + "\" --items \"" + c.items +
                   "\" --instant --dump");
        ASSERT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(member(result.out, "result"), "\"playing\"") << result.out;
        EXPECT_EQ(member(result.out, "score"), c.score);
        EXPECT_EQ(member(result.out, "stepCount"), "0");
        EXPECT_EQ(member(result.out, "stepsLeft"), "20");
        EXPECT_EQ(member(result.out, "bombone"), c.hammersLeft);
        EXPECT_EQ(member(result.out, "bombcol"), c.windmillsLeft);
        // The exit code is 0 even when a tap is refused, so it cannot stand in for this check.
        EXPECT_EQ(result.err.find("refused"), std::string::npos) << result.err;
    }
}

TEST(PropSimTest, APropWithNoneLeftOpensThePurchaseAndTheTapIsRefused) {
    const SimRun result = runSim("--level-file " + level + " --level 7 --taps \"bombcol@0,1\" --instant --dump");
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.err.find("bombcol@0,1 refused"), std::string::npos) << result.err;
    EXPECT_EQ(member(result.out, "gameState"), "2") << "paused by the purchase dialog";
    EXPECT_EQ(member(result.out, "score"), "0");
}

}  // namespace
