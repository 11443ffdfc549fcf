// The turn driver over small levels: limits, goal counting, stars, pause.
#include <algorithm>

#include <gtest/gtest.h>

#include "DialogTouch.h"
#include "TurnHarness.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"
#include "ui/PauseDialog.h"
#include "ui/TutorialDialog.h"

namespace boardtest {
namespace {

// Its tests work directly on the level that TurnHarness builds. Row 0 is the last line of a
// picture and a row holds nine cells, so tap(1, 0) in a two-line picture hits the first letter of
// the first line.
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
        // A goal of "none": 0 leaves nothing to collect, so the result hangs on the stars alone.
        // One cleared pair passes a threshold of 10 but not 10000, which splits the two cases into
        // one star and none.
        ASSERT_TRUE(play(level(yellowPairs, "\"none\": 0", "\"steps\": 2", c.stars)));
        tap(1, 0);
        ASSERT_TRUE(settleTurn());
        // The first star came early, but a score-only level runs to its limit.
        EXPECT_EQ(layer->turn.gameState, GameState::Playing);
        EXPECT_EQ(layer->progress.stepsLeft, 1);
        // The second yellow pair uses up the last of the two steps, and only then may the level
        // show its outcome.
        tap(1, 3);
        ASSERT_TRUE(settleTurn());
        EXPECT_EQ(layer->turn.gameState, c.end);
        EXPECT_EQ(layer->progress.starsEarned, c.starsEarned);
        // The framework calls these once around the whole test, so each case needs its own round
        // to start on a fresh profile. The SetUp after the last case gives the framework's own
        // TearDown something to take down.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

TEST_F(TurnFlowTest, GoalCountsOnArrivalAndMayGoBelowZero) {
    // Three yellows cleared for a goal of one: three flights, the count ends at -2.
    ASSERT_TRUE(play(level({"YYYxGG", "GGxGGx"}, "\"yellow\": 1", "\"steps\": 5", "[10000, 20000, 30000]")));
    tap(1, 0);
    int mostFlights = 0;
    ASSERT_TRUE(runUntil([&] {
        // The number in flight falls again as the flights land, so the peak has to be gathered at
        // each check.
        mostFlights = std::max(mostFlights, layer->effects.goalFlights);
        // The count alone would stop the run at the first arrival, when it goes from 1 to 0.
        // Waiting for the effects as well lets the other two land and take it to -2.
        return !layer->effectsRunning() && layer->progress.goalsRemaining.at(GoalType::Yellow) < 1;
    }));
    EXPECT_EQ(mostFlights, 3);
    EXPECT_EQ(layer->progress.goalsRemaining.at(GoalType::Yellow), -2);
    EXPECT_TRUE(layer->progress.goalsComplete);
}

TEST_F(TurnFlowTest, TwoThresholdsPassedByOneStepLightTwoStarsInOneFrame) {
    // The pair of low thresholds, 10 and 20, can both be passed by the four yellows, while 100000
    // stays out of reach.
    ASSERT_TRUE(play(level({"YYYYxGG", "GGxGGxB"}, "\"none\": 0", "\"steps\": 5", "[10, 20, 100000]")));
    tap(1, 0);
    int before = layer->progress.starsEarned;
    int largestJump = 0;
    ASSERT_TRUE(runUntil([&] {
        // Compares with the previous check, so the old count may be replaced only afterwards.
        // Stars lit one after the other would give a largest jump of 1, even though the total also
        // ends at 2.
        largestJump = std::max(largestJump, layer->progress.starsEarned - before);
        before = layer->progress.starsEarned;
        return layer->progress.starsEarned == 2 && layer->progress.pendingScore == 0;
    }));
    EXPECT_EQ(largestJump, 2);
}

TEST_F(TurnFlowTest, PauseOnlyWhilePlaying) {
    struct Case {
        GameState state;
        bool pauses;
    };
    ASSERT_TRUE(play(level({"YYxGG", "GGxYY"}, "\"yellow\": 10", "\"steps\": 5")));
    // The state is forced by hand on one and the same level. Playing stands last because its pause
    // leaves an extra node in the scene and the level in Paused.
    for (const Case& c : {Case{GameState::Intro, false}, Case{GameState::BonusTime, false},
                          Case{GameState::RainbowTime, false}, Case{GameState::Lost, false},
                          Case{GameState::LossShown, false}, Case{GameState::Playing, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        layer->turn.gameState = c.state;
        // Counted anew for each case, so that the difference after gamePause is what this one call
        // added: one node when it pauses, none when it refuses.
        const std::size_t children = layer->scene.rootNode->getChildrenCount();
        layer->gamePause();
        EXPECT_EQ(layer->turn.gameState, c.pauses ? GameState::Paused : c.state);
        EXPECT_EQ(layer->scene.rootNode->getChildrenCount(), children + (c.pauses ? 1 : 0));
    }
}

TEST_F(TurnFlowTest, ABoardNoReshuffleCanSaveIsLost) {
    // Every bird caged: recolouring never makes a tappable group.
    ASSERT_TRUE(build(level({"cccc", "cccc"}, "\"yellow\": 10", "\"steps\": 5", "[10, 20, 30]",
                            {"\"Spawner\": [true, true, true, true, false, false, false, false, false]"})));
    ASSERT_TRUE(runUntil([this] { return layer->turn.gameState == GameState::LossShown; }));
    // The level gives up exactly at the limit of reshuffles in a row, and it does so without the
    // player having used a step.
    EXPECT_EQ(layer->turn.reshufflesWithoutStep, GameLayer::maxReshufflesWithoutStep);
    EXPECT_EQ(layer->turn.stepCount, 0);
}

TEST_F(TurnFlowTest, TutorialStepsShowOneDialogAtATimeAndHoldTheClock) {
    // SetUp stores MaxLevels here, which lets the other tests play without tutorial dialogs; 0
    // brings them back. It must be set before the level is built.
    UserZindo::inst()->setTutorialLevel(0, true);
    ASSERT_TRUE(build(level(yellowPairs, "\"yellow\": 10", "\"time\": 30")));
    // The first step shows once the board has settled from the start.
    ASSERT_TRUE(
        runUntil([this] { return layer->scene.rootNode->getChildByName(GameLayer::tutorialDialogName) != nullptr; }));
    // The step on show still counts as left: 4 here, and 3 only once it has been closed.
    EXPECT_EQ(layer->turn.tutorialStepsLeft, 4);
    auto* dialog = dynamic_cast<TutorialDialog*>(layer->scene.rootNode->getChildByName(GameLayer::tutorialDialogName));
    ASSERT_NE(dialog, nullptr);
    const float clock = layer->progress.timeLeft;
    runFrames(120);
    // An exact comparison of floats is right here: a clock that is held has nothing subtracted, so
    // not even one frame's worth may be missing after 120 frames.
    EXPECT_EQ(layer->progress.timeLeft, clock) << "the countdown stands still during a tutorial";
    // The same pointer as before shows that no later step has taken the first one's place.
    EXPECT_EQ(layer->scene.rootNode->getChildByName(GameLayer::tutorialDialogName), dialog) << "one step at a time";
}

TEST_F(TurnFlowTest, AStepWaitingForATapOnCellsNoTapCanTakeGetsACloseButton) {
    // Level 1's first step waits for a tap on the group of (2, 1), which stands alone in the first picture.
    // In the last three, a red bird (cell 19) lies beside a caged one (cell 20; every random bird is red):
    // with threshold 3 and a cage of 3 hit points the tap refuses the group, so only the button ends the step.
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::map<int, std::string> overrides;
        // True when no tap can fulfil the step, so that the dialog must offer the button instead.
        bool released;
    };
    // The first line is row 2, so the red bird in column 1 is cell 2 * 9 + 1 = 19 and the cage
    // next to it is cell 20. The overrides below use these numbers.
    const std::vector<std::string> caged = {"xRcGG", "GGxYY", "BBxYY"};
    const std::vector<Case> cases = {
        {"a lone bird", {"xYxGG", "GGxYY", "BBxRR"}, {}, true},
        {"a pair", {"xYYGG", "GGxYY", "BBxRR"}, {}, false},
        {"threshold 3 beside a strong cage", caged, {{19, "5,3"}, {20, "i,3"}}, true},
        {"threshold 2 beside a strong cage", caged, {{19, "5,2"}, {20, "i,3"}}, false},
        {"threshold 3 beside a cage one hit breaks", caged, {{19, "5,3"}, {20, "i,1"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserZindo::inst()->setTutorialLevel(0, true);
        ASSERT_TRUE(build(level(c.picture, "\"yellow\": 10", "\"steps\": 5", "[10, 20, 30]",
                                {"\"rate\": [0, 0, 0, 0, 1]"}, c.overrides)));
        // Looks the dialog up afresh on each call, since closing a step removes its dialog and the
        // next step brings another one.
        const auto shown = [this] {
            return dynamic_cast<TutorialDialog*>(layer->scene.rootNode->getChildByName(GameLayer::tutorialDialogName));
        };
        ASSERT_TRUE(runUntil([&] { return shown() != nullptr; }));
        // Gives the level time to decide about the button after the dialog has appeared. The cases
        // without a button need the wait too, or they would pass before a late one could show.
        runFrames(60);
        TutorialDialog* dialog = shown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->hasCloseButton(), c.released);
        // Holds 0 once the first step has been released, and -1 while none has.
        EXPECT_EQ(layer->turn.tutorialStepReleased, c.released ? 0 : -1);
        if (c.released) {
            // The button ends the step as a read one; the next step follows.
            pressNode(Utils::find(dialog, "exitButton"));
            // Closing the first step takes the count from 4 to 3, just as fulfilling it would.
            EXPECT_EQ(layer->turn.tutorialStepsLeft, 3);
            EXPECT_EQ(shown(), nullptr);
            ASSERT_TRUE(runUntil([&] { return shown() != nullptr; }));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(TurnFlowTest, AHatcheryWhoseCoolDownRanOutTurnsBirdsItsColour) {
    // A yellow hatchery beside a green pair; the pair's clearing counts its one-step cool-down down.
    const std::vector<std::string> picture = {"RRxRR", "BBBBx", "hGGxP"};
    ASSERT_TRUE(play(level(picture, "\"red\": 10", "\"steps\": 5", "[10, 20, 30]",
                           {"\"Constraint\": {\"hatchery_interval\": 1, \"hatchery_amount\": 2}"})));
    const auto countYellow = [this] {
        int yellow = 0;
        for (int i = 0; i < layer->grids.board.size(); ++i) {
            const StarSprite* cell = layer->grids.board[i];
            // The hatchery is yellow as well but not of the Normal type, so it stays out of the
            // count and the board starts at 0.
            if (cell->getStarType() == StarType::Normal && cell->getColorIndex() == ColorIndex::Yellow) ++yellow;
        }
        return yellow;
    };
    ASSERT_EQ(countYellow(), 0);
    // Row 0 is the bottom line "hGGxP", so this taps the green pair right beside the hatchery.
    tap(0, 1);
    ASSERT_TRUE(settleTurn());
    // Starting from 0, the two yellows are exactly the hatchery_amount of 2.
    EXPECT_EQ(countYellow(), 2);
    EXPECT_EQ(layer->turn.gameState, GameState::Playing);
    EXPECT_FALSE(layer->turn.hatcheryPending);
    // The statistic goes up once for the hatchery's turn, not once for each of the two birds it
    // changed.
    EXPECT_EQ(layer->progress.ingameStats[AchievementStatsKey::StatSpawn], 1);
    EXPECT_EQ(layer->behaviorManager->getHatcheryCooldowns().at(0), 1) << "the cool-down starts again";
}

TEST_F(TurnFlowTest, ThePauseButtonPausesAndResumeGoesOn) {
    ASSERT_TRUE(play(level(yellowPairs, "\"yellow\": 10", "\"steps\": 5")));
    const auto press = [](engine::Node* root, const std::string& name) {
        SCOPED_TRACE(name);
        pressNode(Utils::find(root, name));
    };
    press(layer->scene.rootNode, "buttonPause");
    EXPECT_EQ(layer->turn.gameState, GameState::Paused);
    PauseDialog* dialog = nullptr;
    // The pause dialog is found by its type among the root's children.
    for (engine::Node* child : layer->scene.rootNode->getChildren())
        if (auto* pause = dynamic_cast<PauseDialog*>(child)) dialog = pause;
    ASSERT_NE(dialog, nullptr);
    runFrames(2);
    press(dialog, "buttonResume");
    runFrames(2);
    EXPECT_EQ(layer->turn.gameState, GameState::Playing);
}

TEST_F(TurnFlowTest, DeadBoardIsReshuffledWithSpawnersAndLostWithout) {
    // No bird has a neighbour of its own colour, across or up and down, so the board offers no
    // group to tap from the start.
    const std::vector<std::string> checkerboard = {"YGYG", "GYGY"};
    struct Case {
        const char* name;
        const char* spawner;
        bool lost;
    };
    for (const Case& c : {Case{"spawners", "\"Spawner\": [true, true, true, true, false, false, false, false, false]", false},
                          Case{"no spawner", "\"Spawner\": [false]", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(build(level(checkerboard, "\"yellow\": 10", "\"steps\": 5", "[10, 20, 30]", {c.spawner})));
        int mostRecolouring = 0;
        ASSERT_TRUE(runUntil([&] {
            // Keeps the peak, because the animations have ended again by the time the outcome is
            // checked.
            mostRecolouring = std::max(mostRecolouring, layer->effects.recolourAnims);
            // Stops at either outcome. A solvable board counts only after some recolouring was
            // seen, which ties it to the reshuffle.
            return layer->turn.gameState == GameState::LossShown || (mostRecolouring > 0 && layer->checkSolvable());
        }));
        EXPECT_EQ(layer->turn.gameState == GameState::LossShown, c.lost);
        // Together with the line before, this makes the outcomes exclude each other: the board
        // with spawners is recoloured and goes on, the other is lost without any recolouring.
        EXPECT_EQ(mostRecolouring > 0, !c.lost);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

TEST_F(TurnFlowTest, TheClockShowsWholeSecondsAndMendsATextSetBehindItsBack) {
    ASSERT_TRUE(play(level(yellowPairs, "\"yellow\": 10", "\"time\": 65")));
    ASSERT_NE(layer->scene.conditionLabel, nullptr);
    const auto shown = [this] { return layer->scene.conditionLabel->getString(); };
    // Half a second past the change keeps the check clear of the boundary: at just under 64.5 the
    // clock reads 64 seconds, 1:04, and one more frame does not alter that.
    ASSERT_TRUE(runUntil([this] { return layer->progress.timeLeft <= 64.5f; }));
    EXPECT_EQ(shown(), "1:04");
    // The clock is set only when its second changes, unless its text was changed meanwhile.
    layer->scene.conditionLabel->setString("9:99");
    runFrames(1);
    EXPECT_EQ(shown(), "1:04");
    // Goes on past the minute, where the minutes drop to 0 and the seconds start again from 59.
    ASSERT_TRUE(runUntil([this] { return layer->progress.timeLeft <= 59.5f; }));
    EXPECT_EQ(shown(), "0:59");
}

TEST_F(TurnFlowTest, ClockHoldsWhileACascadeResolvesAndItsGoalsStillWin) {
    // With instant effects the cascade would be over before the clock ran out. Real timing lets it
    // outlast the 0.3 seconds that are left at the tap.
    engine::Director::getInstance()->setInstantEffects(false);
    ASSERT_TRUE(play(level({"YYYxGG", "GGxGGx"}, "\"yellow\": 3", "\"time\": 1", "[10, 20000, 30000]")));
    ASSERT_TRUE(runUntil([this] { return layer->progress.timeLeft <= 0.3f; }));
    tap(1, 0);
    ASSERT_TRUE(layer->effects.explosions > 0 || layer->effects.goalFlights > 0);
    bool held = false;
    std::string shown;
    ASSERT_TRUE(runUntil([&] {
        // The clock stops at exactly 0.1 while effects run, so equality is meant here. Without the
        // hold it would reach zero and end the level before the yellows had arrived.
        if (layer->progress.timeLeft == 0.1f && layer->effectsRunning()) {
            held = true;
            shown = layer->scene.conditionLabel ? layer->scene.conditionLabel->getString() : "";
        }
        return layer->turn.gameState == GameState::VictoryShown || layer->turn.gameState == GameState::LossShown;
    }));
    EXPECT_TRUE(held);
    // A tenth of a second holds no whole second, so the label already reads zero although the
    // level has not ended.
    EXPECT_EQ(shown, "0:00");
    EXPECT_EQ(layer->turn.gameState, GameState::VictoryShown);
    // All three flights landed during the hold, 3 - 3 = 0, and that is why the level is won and
    // not lost on time.
    EXPECT_EQ(layer->progress.goalsRemaining.at(GoalType::Yellow), 0);
}

}  // namespace
}  // namespace boardtest
