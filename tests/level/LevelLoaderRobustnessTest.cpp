/*
 * Feeds damaged level text to LevelManager and checks that loading ends in success or in an error
 * that starts with the file name. The cut and scramble tests vary the bytes of full.json and pass
 * each variant through one helper. That helper loads into a new manager, so a half-filled result
 * shows up against the empty defaults.
 */
#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(PINDORA_FIXTURE_DIR) + "/levels/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Either a sound description or a message naming the file; never a crash or a half-filled level.
void expectCleanOutcome(const std::string& text) {
    LevelManager level;
    auto status = level.loadLevelText(text, "cut.json");
    if (status.ok()) return;
    EXPECT_EQ(status.error().rfind("cut.json", 0), 0u) << status.error();
    EXPECT_EQ(level.getMatrix(), Grid2D<StarType>(9, 9, StarType::None));
    EXPECT_TRUE(level.getGoals().empty());
}

TEST(LevelLoaderRobustnessTest, EveryCutOfAFullFile) {
    std::string text = readFixture("full.json");
    // A fixture that cannot be opened reads as an empty string, which would leave the loop a
    // single trivial case.
    ASSERT_FALSE(text.empty());
    for (std::size_t length = 0; length <= text.size(); ++length) expectCleanOutcome(text.substr(0, length));
}

TEST(LevelLoaderRobustnessTest, ScrambledBytes) {
    std::string original = readFixture("full.json");
    // The fixed seed gives the same 3000 texts on each run, so a failure can be repeated.
    std::mt19937 engine(2024);
    const char replacements[] = {'"', ',', '[', ']', '{', '}', ':', '-', '9', 'x', ' ', '\0', '\xff', 'g'};
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        int edits = 1 + static_cast<int>(engine() % 4);
        for (int e = 0; e < edits; ++e)
            text[engine() % text.size()] = replacements[engine() % sizeof(replacements)];
        expectCleanOutcome(text);
    }
}

TEST(LevelLoaderRobustnessTest, DeepNestingIsAnErrorNotAStackOverflow) {
    // The brackets balance, so the expected error is about the kind of "Goal", not about JSON
    // syntax.
    std::string deep = "{\"Type\": \"n\", \"Goal\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    LevelManager level;
    auto status = level.loadLevelText(deep, "deep.json");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), "deep.json: \"Goal\" is an array, not an object");
}

}  // namespace
