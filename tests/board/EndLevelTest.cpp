// The level end over small levels: bonus waves, rainbow time, statistics,
// rewards, continues, boosters and the stamina dialog.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "TurnHarness.h"
#include "board/LevelExit.h"
#include "core/GlobalConstants.h"
#include "engine/Director.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"
#include "shell/LoadingLayer.h"
#include "ui/PauseDialog.h"
#include "ui/StaminaDialog.h"

namespace boardtest {
namespace {

// Each test plays a small level through TurnHarness, forces the progress fields it needs, then
// taps and steps frames until the turn state shows how the level ended.
class EndLevelTest : public TurnHarness {
protected:
    // True for a win as well as a loss, so a wait on it ends either way and the test must check
    // afterwards which of the two states was reached.
    bool outcome() const {
        return layer->turn.gameState == GameState::VictoryShown || layer->turn.gameState == GameState::LossShown;
    }
    // Looks only at the direct children of the root node and returns the first whose dynamic type
    // is T, or nullptr when there is none. A dialog nested deeper would not be found.
    template <class T>
    T* dialogOf() const {
        for (engine::Node* child : layer->scene.rootNode->getChildren())
            if (auto* dialog = dynamic_cast<T*>(child)) return dialog;
        return nullptr;
    }
};

// A full board of two colours in stripes: plenty of groups for bonus bombs.
const std::vector<std::string> stripes = {
    "YYYYYYYYY", "GGGGGGGGG", "YYYYYYYYY", "GGGGGGGGG", "YYYYYYYYY",
    "GGGGGGGGG", "YYYYYYYYY", "GGGGGGGGG", "BBxBBxBBx",
};
// One flag for each of the nine columns, passed to level() as an extra member of the level's JSON
// so that every column refills.
const char* allSpawners = "\"Spawner\": [true, true, true, true, true, true, true, true, true]";

// Follows the bonus from its first frame to the victory: the count of bombs, the size of each
// wave, and the limit used up at the end. The tap at row 0, column 0 takes the blue pair in the
// bottom line of the picture, which meets the goal of 2 at once.
TEST_F(EndLevelTest, BonusBombsFromTheLimitLeft) {
    struct Case {
        const char* name;
        const char* condition;
        int expectedBombs;
    };
    // 5 s left make 3 bombs (one per 2 s, rounded up); 7 steps make 7.
    for (const Case& c : {Case{"five seconds", "\"time\": 60", 3}, Case{"seven steps", "\"steps\": 20", 7}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(play(level(stripes, "\"blue\": 2", c.condition, "[10, 20, 30]", {allSpawners})));
        // The limit is overwritten after the level is built, so the amount left when the goal is
        // met is known: 5 s give (5 + 1) / 2 = 3 bombs, and 8 steps less the tap give 7.
        if (layer->progress.conditionType == ConditionType::Time) {
            layer->progress.timeLeft = 5;
        } else {
            layer->progress.stepsLeft = 8;  // the goal's own tap takes one
        }
        tap(0, 0);
        // The count is read as soon as the bonus state appears, before waves have lowered it.
        ASSERT_TRUE(runUntil([this] { return layer->turn.gameState == GameState::BonusTime; }));
        EXPECT_EQ(layer->progress.bonusCount, c.expectedBombs);
        std::vector<int> waves;
        int before = layer->progress.bonusCount;
        // The waves are not reported anywhere, so the predicate derives them from drops in the
        // count between two calls: 7 then 4 records a wave of 3. The drop is recorded before
        // outcome() is tested, so a last wave seen together with the victory is still counted.
        ASSERT_TRUE(runUntil([&] {
            if (layer->progress.bonusCount != before) waves.push_back(before - layer->progress.bonusCount);
            before = layer->progress.bonusCount;
            return outcome();
        }));
        int dropped = 0;
        // Replays the waves against what was left before each one. From 7 bombs a first wave of 4
        // leaves 3, so the next wave must be exactly 3; a first wave of 2 leaves 5, and the next
        // may again be 2 to 4.
        for (std::size_t i = 0; i < waves.size(); ++i) {
            const int remaining = c.expectedBombs - dropped;
            if (remaining > 3) {
                EXPECT_GE(waves[i], 2);
                EXPECT_LE(waves[i], 4);
            } else {
                EXPECT_EQ(waves[i], remaining) << "the last wave drops what is left";
            }
            dropped += waves[i];
        }
        // Needed besides the loop, which would check nothing if no wave had been seen.
        EXPECT_EQ(dropped, c.expectedBombs);
        if (layer->progress.conditionType == ConditionType::Time) {
            EXPECT_EQ(layer->progress.timeLeft, 0);
        } else {
            EXPECT_EQ(layer->progress.stepsLeft, 0);
        }
        EXPECT_EQ(layer->turn.gameState, GameState::VictoryShown);
        // All cases run inside one test, so the fixture is rebuilt by hand to give the next case a
        // fresh level. SetUp also follows the last case, because the framework calls TearDown once
        // more when the test ends.
        TearDown();
        SetUp();
    }
}

// Both pictures have the yellow pair at the bottom left, so one tap meets the goal with two of
// three steps left for a bonus. They differ only in the middle cell of the second line, a bridge
// or a hole.
TEST_F(EndLevelTest, RainbowTimeFiresTheBridgesBeforeTheBonus) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        bool rainbow;
    };
    for (const Case& c : {Case{"with a bridge", {"xxxxx", "GG-YY", "YYxGG"}, true},
                          Case{"without", {"xxxxx", "GGxYY", "YYxGG"}, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(play(level(c.picture, "\"yellow\": 2", "\"steps\": 3", "[10, 20, 30]")));
        tap(0, 0);
        // Both flags only ever turn from false to true, because the states they watch have passed
        // by the time the wait returns.
        bool sawRainbow = false;
        bool bridgeLeftAtBonus = false;
        // The board is scanned in the same call that first sees BonusTime, and the wait then
        // stops, so the scan shows the board as the bonus starts and not after its waves.
        ASSERT_TRUE(runUntil([&] {
            sawRainbow = sawRainbow || layer->turn.gameState == GameState::RainbowTime;
            if (layer->turn.gameState == GameState::BonusTime) {
                for (int i = 0; i < layer->grids.board.size(); ++i)
                    bridgeLeftAtBonus =
                        bridgeLeftAtBonus || layer->grids.board[i]->getStarType() == StarType::BridgeHorizontal;
            }
            return layer->turn.gameState == GameState::BonusTime || outcome();
        }));
        EXPECT_EQ(sawRainbow, c.rainbow);
        EXPECT_FALSE(bridgeLeftAtBonus) << "the bonus starts only after the bridges exploded";
        TearDown();
        SetUp();
    }
}

TEST_F(EndLevelTest, ThirdStarReachedDuringTheBonusIsALuckyStar) {
    // The goal is met with one star; the bonus waves reach the other two.
    ASSERT_TRUE(play(level(stripes, "\"blue\": 2", "\"steps\": 10", "[10, 60, 120]", {allSpawners})));
    // The statistic is read before the tap and compared as a difference, so an earlier value in
    // the profile does not matter.
    const int before = UserZindo::inst()->getAchievementStat(AchievementStatsKey::StatLuckyStar);
    tap(0, 0);
    ASSERT_TRUE(runUntil([this] { return outcome(); }));
    EXPECT_EQ(layer->progress.starsAtCompletion, 1);
    EXPECT_EQ(layer->progress.starsEarned, 3);
    EXPECT_EQ(UserZindo::inst()->getAchievementStat(AchievementStatsKey::StatLuckyStar), before + 1);
}

// With 61.7 s carried in and 120 frames until the outcome, 63.7 s were played: the profile gets 63
// and 0.7 stays in the progress.
TEST_F(EndLevelTest, TheTimeInTheLevelReachesTheProfileInWholeSecondsAtTheEnd) {
    ASSERT_TRUE(play(level(stripes, "\"blue\": 2", "\"steps\": 10", "[10, 60, 120]", {allSpawners})));
    const float before = 61.7f;  // a minute spent in the level before the last tap
    layer->progress.unreportedPlaySeconds = before;
    // Taken after the carried time is set and before the tap, so that only frames of the ending
    // are added, at 60 per second.
    const long startFrame = driver.frames();
    tap(0, 0);
    ASSERT_TRUE(runUntil([this] { return outcome(); }));
    const float played = before + static_cast<float>(driver.frames() - startFrame) / 60;
    // Compared as an absolute value, so this test relies on a profile that starts with no play
    // seconds.
    const int reported = UserZindo::inst()->getAchievementStat(AchievementStatsKey::StatPlaySeconds);
    EXPECT_EQ(reported, static_cast<int>(played));
    EXPECT_NEAR(layer->progress.unreportedPlaySeconds, played - static_cast<float>(reported), 0.01f)
        << "the part of a second left over waits for the next report";
}

TEST_F(EndLevelTest, OnlyTheSixthContinueCountsAsKeepingRetrying) {
    ASSERT_TRUE(play(level({"YYxGG", "GGxYY"}, "\"yellow\": 10", "\"steps\": 5")));
    // One entry per continue: the statistic turns 1 at the sixth and does not rise again at the
    // seventh.
    const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Each continue puts the level back to Playing, so the loss is set again by hand before
        // the next one.
        layer->turn.gameState = GameState::LossShown;
        const int steps = layer->progress.stepsLeft;
        layer->continueGame(false);
        EXPECT_EQ(layer->progress.ingameStats[AchievementStatsKey::StatRetry], expected[i]) << "continue " << i + 1;
        EXPECT_EQ(layer->progress.stepsLeft, steps + 5);
        EXPECT_EQ(layer->turn.gameState, GameState::Playing);
    }
}

// The tap takes a pair of yellow birds with the only step, far short of the goal of 10, so the
// level is lost. Levels 15 and 16 stand on the two sides of the boundary for the booster charge.
TEST_F(EndLevelTest, LossesAfterLevelFifteenEarnABoosterCharge) {
    struct Case {
        int level;
        int charges;
    };
    for (const Case& c : {Case{15, 0}, Case{16, 1}}) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(play(level({"YYxGG", "GGxYY"}, "\"yellow\": 10", "\"steps\": 1"), c.level));
        const int before = UserZindo::inst()->getNumOfBoosterCharges();
        tap(0, 3);
        ASSERT_TRUE(runUntil([this] { return outcome(); }));
        EXPECT_EQ(layer->turn.gameState, GameState::LossShown);
        EXPECT_EQ(UserZindo::inst()->getNumOfBoosterCharges() - before, c.charges);
        EXPECT_EQ(UserZindo::inst()->getNumOfTries(c.level)[0], -1) << "a failed try towards the first star";
        TearDown();
        SetUp();
    }
}

// The cases build on each other and must stay in order. Two stars pay the first two entries; three
// stars then pay only the third, so 5 diamonds and not 6; a repeat pays stamina alone. Stamina is
// the star count plus 2 every time.
TEST_F(EndLevelTest, EachStarsRewardsArePaidOnlyTheFirstTime) {
    const std::string rewards = "\"reward\": [{\"diamond\": 1}, {\"refresh\": 2}, {\"diamond\": 5}]";
    ASSERT_TRUE(play(level({"YYxGG", "GGxYY"}, "\"yellow\": 10", "\"steps\": 5", "[10, 20, 30]", {rewards})));
    struct Case {
        int stars;
        std::map<RewardType, int> paid;
    };
    for (const Case& c : {Case{2, {{RewardType::Stamina, 4}, {RewardType::Diamond, 1}, {RewardType::Refresh, 2}}},
                          Case{3, {{RewardType::Stamina, 5}, {RewardType::Diamond, 5}}},
                          Case{3, {{RewardType::Stamina, 5}}}}) {
        layer->progress.starsEarned = c.stars;
        EXPECT_EQ(layer->generateRewards(), c.stars + 2);
        EXPECT_EQ(layer->progress.levelRewards, c.paid) << c.stars << " stars";
        // Stores the stars in the profile, which is what makes the next case treat their rewards
        // as already paid.
        UserZindo::inst()->completeLevel(1, c.stars, 100, layer->progress.levelRewards);
    }
}

TEST_F(EndLevelTest, RestartWithTooLittleStaminaOpensTheStaminaDialog) {
    ASSERT_TRUE(play(level({"YYxGG", "GGxYY"}, "\"yellow\": 10", "\"steps\": 5")));
    UserZindo* user = UserZindo::inst();
    // Brings the stamina to exactly 2 whatever the profile held, which has to be less than the
    // cost of a restart.
    ASSERT_TRUE(user->modStamina(-(user->getStamina() - 2), true));
    layer->gamePause();
    ASSERT_EQ(layer->turn.gameState, GameState::Paused);
    layer->reloadLevel(GameLayer::staminaCost());
    EXPECT_NE(dialogOf<StaminaDialog>(), nullptr);
    EXPECT_EQ(user->getStamina(), 2) << "nothing is taken";

    // With enough stamina the level restarts through the loading scene.
    LevelExit::setLoadingScene(&LoadingLayer::createScene);
    ASSERT_TRUE(user->modStamina(10, true));
    engine::Scene* before = engine::Director::getInstance()->getRunningScene();
    layer->reloadLevel(GameLayer::staminaCost());
    // Stamina is 2 + 10 = 12 before the call, and the cost is gone as soon as reloadLevel returns,
    // before a frame has run.
    EXPECT_EQ(user->getStamina(), 12 - GameLayer::staminaCost());
    // The director changes scenes between frames, so the new scene is looked for only after one
    // has run.
    runFrames(1);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), before);
}

TEST_F(EndLevelTest, WithNoLoadingSceneInstalledTheLevelStays) {
    ASSERT_TRUE(play(level({"YYxGG", "GGxYY"}, "\"yellow\": 10", "\"steps\": 5")));
    // The loading scene is set through a static function and could remain from another test, so it
    // is cleared explicitly here.
    LevelExit::setLoadingScene(nullptr);
    engine::Scene* before = engine::Director::getInstance()->getRunningScene();
    layer->gameMap(1, false);
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), before);
}

}  // namespace
}  // namespace boardtest
