// The turn driver over small levels: limits, goal counting, stars, pause.
#include <gtest/gtest.h>

#include "TurnHarness.h"
#include "board/StarSprite.h"

namespace boardtest {
namespace {

class TurnFlowTest : public TurnHarness {};

// Two rows of yellow pairs; everything else is a hole, so nothing refills.
const std::vector<std::string> yellowPairs = {
    "YYxYYxYY",
    "GGxGGxGG",
};

TEST_F(TurnFlowTest, ScoreOnlyLevelEndsOnlyWhenTheStepsAreUsedUp) {
    struct Case {
        const char* name;
        const char* stars;
        GameState end;
        int starsEarned;
    };
    for (const Case& c : {Case{"a star reached", "[10, 10000, 20000]", GameState::VictoryShown, 1},
                          Case{"no star", "[10000, 20000, 30000]", GameState::LossShown, 0}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(play(level(yellowPairs, "\"none\": 0", "\"steps\": 2", c.stars)));
        tap(1, 0);
        ASSERT_TRUE(settleTurn());
        // The first star came early, but a score-only level runs to its limit.
        EXPECT_EQ(layer->gameState, GameState::Playing);
        EXPECT_EQ(layer->stepsLeft, 1);
        tap(1, 3);
        ASSERT_TRUE(settleTurn());
        EXPECT_EQ(layer->gameState, c.end);
        EXPECT_EQ(layer->starsEarned, c.starsEarned);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace boardtest
