// One tap played through the whole level scene, turn driver included: the
// step settles with its score flown in, its goal counted and the board refilled.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "TurnHarness.h"
#include "fx/StarSprite.h"

namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(PINDORA_FIXTURE_DIR) + "/board/tap/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TapPlayTest : public boardtest::TurnHarness {};

TEST_F(TapPlayTest, ThreeRedsSettleIntoScoreGoalsAndAFallenBoard) {
    // Bottom row R R R B Y with G G B above the reds; no spawner, so nothing new comes in.
    const std::string text = fixture("three-reds.json");
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(play(text, 7));
    tap(0, 1);
    ASSERT_TRUE(settleTurn());

    EXPECT_EQ(layer->turn.gameState, GameState::Playing);
    EXPECT_EQ(layer->progress.score, 45);
    EXPECT_EQ(layer->progress.pendingScore, 0);
    EXPECT_EQ(layer->progress.stepsLeft, 4);
    EXPECT_EQ(layer->turn.stepCount, 1);
    EXPECT_EQ(layer->progress.starsEarned, 1);
    EXPECT_EQ(layer->progress.goalsRemaining.at(GoalType::Red), 2);
    EXPECT_EQ(layer->progress.ingameStats.at(AchievementStatsKey::StatRed), 3);

    const std::vector<int> bottom = {1, 1, 2, 2, 0};  // green, green, blue, blue, yellow
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(layer->grids.board(0, col)->getStarType(), StarType::Normal) << "column " << col;
        EXPECT_EQ(layer->grids.board(0, col)->getColorIndex(), bottom[static_cast<std::size_t>(col)])
            << "column " << col;
    }
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(layer->grids.board(1, col)->getStarType(), StarType::Empty) << "column " << col;
    }
}

}  // namespace
