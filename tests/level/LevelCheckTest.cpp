/*
 * Tests the level checker at three depths: whole directories of level files, single boards held
 * against their tutorial steps, and the simulator run as a separate process. Messages are compared
 * word for word and in order, so changing either means changing the expectations here. The list
 * from brokenProblems serves twice, once against the result of checkLevelDirectory and once
 * against what the command prints. Board cases are drawn as text and loaded through pictured,
 * while command cases go through runSim, which returns the exit code and the standard output.
 */
#include "level/LevelCheck.h"

#include <gtest/gtest.h>

#include "level/LevelManager.h"
#include "level/LevelTutorialCheck.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string levelFixtures = std::string(PINDORA_FIXTURE_DIR) + "/levels/";
// Without a trailing slash, because the checker puts "/levels" behind the root and the expected
// messages repeat that path exactly.
const std::string brokenRoot = levelFixtures + "check-broken";

// The problems of the broken fixtures in the order they must be reported. 4.json has two lines, so
// one problem does not end the check of a file. 05.json is refused for its name alone, and the
// tutorial problem of level 26 comes last.
std::vector<std::string> brokenProblems() {
    std::string dir = brokenRoot + "/levels/";
    return {
        dir + "2.json: \"Matrix\"[1] (row 0, column 1): token \"4x\" is neither \"g\", \"cl\" nor a decimal integer",
        dir + "4.json: the level draws random colours but every \"rate\" weight is 0",
        dir + "4.json: the \"stars\" thresholds are not in rising order",
        dir + "8.json: \"condition\" member \"steps\" is 0, a limit must be at least 1",
        dir + "9.json: unknown member \"egg_amout\" in \"Constraint\" ignored",
        dir + "05.json: not named <level number>.json, so the game never reads it",
        dir + "26.json: tutorial step 0 (\"OwnEggs\"): cell (8, 6) holds a green bird, but the step talks about an egg",
    };
}

TEST(LevelCheckTest, ListsEveryProblemInLevelOrder) {
    EXPECT_EQ(LevelCheck::checkLevelDirectory(brokenRoot), brokenProblems());
    EXPECT_TRUE(LevelCheck::checkLevelDirectory(levelFixtures + "check-clean").empty());
    // A missing directory is itself reported as a problem. An empty list would make a mistyped
    // path look like a set of good levels.
    EXPECT_EQ(LevelCheck::checkLevelDirectory(levelFixtures + "no-such-root"),
              std::vector<std::string>{levelFixtures + "no-such-root/levels: no such directory"});
}

// A level from a picture of its board, top row first: '.' hole, '1'..'5' a bird of that
// colour, '*' a random bird, 'C' a random bird under a cloud, 'f' egg, 'i' cage, 'I' cage of
// two hits, 'c' snow block.
LevelManager pictured(const std::vector<std::string>& rows) {
    // Characters without an entry, such as the digits, go into the level as they are.
    const std::map<char, std::string> codes = {{'.', "x"}, {'*', "*"}, {'C', "*,cl"}, {'f', "f"},
                                               {'i', "i"}, {'I', "i,2"}, {'c', "c"}};
    std::string matrix;
    // The level file lists its rows from the bottom up while the picture is drawn from the top
    // down, so the rows are taken in reverse: the last string becomes row 0.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        for (char cell : *row) {
            auto code = codes.find(cell);
            // Each cell becomes one quoted token, and a comma is put before all but the first. A
            // row ".1I" turns into "x", "1", "i,2", where the comma inside the last token belongs
            // to the cell.
            matrix += std::string(matrix.empty() ? "" : ", ") + "\"" +
                      (code == codes.end() ? std::string(1, cell) : code->second) + "\"";
        }
    LevelManager level;
    auto status =
        level.loadLevelText(R"({"Type": "n", "rate": [1, 1, 1, 1, 1], "Matrix": [)" + matrix + "]}", "t.json");
    // Not fatal, because a fatal check can only be used in a function that returns void. A level
    // that failed to load is still returned, and the failure is on record.
    EXPECT_TRUE(status.ok()) << status.error();
    return level;
}

// One picture and the exact messages it must give for a level's tutorial; an empty list means that
// the board suits every step.
struct TutorialBoardCase {
    int level;
    std::vector<std::string> board;
    std::vector<std::string> problems;
};

TEST(LevelTutorialCheckTest, BoardsMustHoldWhatTheStepsPointAt) {
    // Cells in the messages are (row, column) from the bottom left, starting at 0: in the level 12
    // case (4, 3) is the "i" of "..IiI**..". Levels 26 and 23 come in pairs that differ by a few
    // birds. Two fixed birds of one colour on top of each other make a sure tap, and a second 3
    // beside the enclosed one gives it a partner, so it no longer counts as locked.
    const TutorialBoardCase cases[] = {
        // The first tap step meets the board as the file lays it out: random colours may leave it nothing.
        {26,
         {"..f...f..", "..*...*..", "..*...*..", "*********", ".........", ".........", ".........", ".........",
          "........."},
         {"t.json: tutorial step 1 (\"HomeEggs\"): no highlighted cell is sure of a partner (a bird of its own "
          "fixed colour or a bridge beside it), so random colours can leave the step nothing to tap"}},
        {26,
         {"..f...f..", "..1...*..", "..1...*..", "*********", ".........", ".........", ".........", ".........",
          "........."},
         {}},
        {23,
         {".........", ".........", ".........", "...111...", "...131...", "...111...", ".........", ".........",
          "........."},
         {}},
        {23,
         {".........", ".........", ".........", "...111...", "...133...", "...111...", ".........", ".........",
          "........."},
         {"t.json: tutorial step 0 (\"LittleBlue\"): no highlighted cell holds a blue bird that no tap can pop, as "
          "the step says",
          "t.json: tutorial step 1 (\"MindBrush\"): the finger's cell (4, 4) is not a bird no tap can pop, as the step "
          "says"}},
        {1,
         {".........", ".........", ".........", ".........", ".........", ".........", ".1....11.", ".2....2..",
          "........."},
         {"t.json: tutorial step 0 (\"TouchToEliminate\"): no highlighted cell can be tapped, so the step never "
          "ends"}},
        {28,
         {".........", ".........", ".........", ".........", ".........", ".........", "...1f2...", "...33....",
          "...142..."},
         {"t.json: tutorial step 0 (\"BlockEggs\"): no highlighted cell holds a bird that no tap can pop, as the "
          "step says",
          "t.json: tutorial step 1 (\"MindHarmer\"): the finger's cell (1, 4) is not a bird no tap can pop, as the "
          "step says"}},
        {12,
         {".........", ".........", "..*****..", "..*****..", "..IiI**..", "..*****..", "..c****..", ".........",
          "........."},
         {"t.json: tutorial step 2 (\"StrongerCage\"): cell (4, 3) holds a cage of one hit, but the step talks about "
          "stronger ones"}},
        {191,
         {".........", ".........", ".........", "....C....", "...C*C...", "....C....", ".........", ".........",
          "........."},
         {"t.json: tutorial step 2 (\"TouchClouds\"): cell (4, 4) is not under a cloud"}},
        {11,
         {".........", ".........", ".........", "..*****..", "..*****..", "..*****..", ".........", ".........",
          "........."},
         {"t.json: tutorial step 0 (\"TrappedCage\"): highlight rule 1 picks no cell",
          "t.json: tutorial step 1 (\"BreakCage\"): no highlighted cell holds a cage, which the step talks about"}},
    };
    for (const auto& testCase : cases) {
        // The first string is the top row, hence row 8 of these nine-row boards.
        SCOPED_TRACE("level " + std::to_string(testCase.level) + ", board row 8: " + testCase.board.front());
        EXPECT_EQ(LevelCheck::checkTutorialBoard(testCase.level, pictured(testCase.board), "t.json"),
                  testCase.problems);
    }
    // Level 2 raises no problem even with a board of a single bird.
    EXPECT_TRUE(LevelCheck::checkTutorialBoard(2, pictured({"1"}), "t.json").empty());
}

// An exit code of -1 means that the program could not be started through the pipe or did not exit
// normally. A real exit code lies between 0 and 255, so the two cannot be confused.
struct SimRun {
    int exitCode = -1;
    std::string out;
};

// Runs the simulator through the shell, which splits the arguments at spaces, so a path passed in
// must not contain any. Error output is thrown away and only standard output is captured.
SimRun runSim(const std::string& arguments) {
    std::string command = std::string(PINDORA_SIM_BINARY) + " " + arguments + " 2>/dev/null";
    SimRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    // The output is read to its end before the pipe is closed, in pieces of up to 4096 bytes of
    // which only the n bytes received are appended. A program with more output than the pipe can
    // hold would otherwise never get to finish.
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // This waits for the program and returns a wait status, not the exit code, which is why the
    // code has to be unpacked with the macros below.
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CheckLevelsCommandTest, ShippedLevelsAreClean) {
    auto run = runSim("--check-levels --assets " + std::string(PINDORA_SOURCE_ASSET_DIR));
    // Printing the captured output on failure shows which level is at fault.
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "");
}

TEST(CheckLevelsCommandTest, PrintsEachProblemAndFails) {
    auto run = runSim("--check-levels --assets " + brokenRoot);
    // Exit code 1 means that the check ran and found problems, as opposed to 2 for arguments that
    // cannot be used.
    EXPECT_EQ(run.exitCode, 1);
    std::string expected;
    // The command prints each problem on its own line, with a line break after the last one too.
    for (const auto& line : brokenProblems()) expected += line + "\n";
    EXPECT_EQ(run.out, expected);
}

// The owl's last step: the purple pop below drops the rainbow out of the
// highlight, and the owl turns the bird that takes its place into lone wood.
TEST(CheckLevelsCommandTest, PlaysEachTutorialAndNamesAStepLeftWithNothingToTap) {
    // The lock comes up in all 200 plays, starting with seed 0, so the counts in the message are
    // fixed and the whole line can be compared.
    const std::string root = levelFixtures + "check-tutorial-lock";
    auto run = runSim("--check-levels --assets " + root);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, root + "/levels/171.json: tutorial step 3 (\"PopRainbow\"): in 200 of 200 plays (first seed 0) "
                              "no highlighted cell could be tapped when the step waited for a tap\n");
}

TEST(CheckLevelsCommandTest, BadArgumentsExitWithTwo) {
    // Covers missing, unknown and badly formed values as well as options that do not go together.
    // An asset directory that does not exist belongs here too: the command treats it as a bad
    // argument, while checkLevelDirectory reports a missing directory as a problem.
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
        // Nothing may appear on standard output when the arguments are refused, so a script that
        // reads it never takes an error text for a result.
        EXPECT_EQ(run.out, "") << "pindora-sim " << arguments;
    }
}

}  // namespace
