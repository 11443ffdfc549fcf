// Which cells a tap removes and when they go off: thresholds, bridge chains
// and their explosion times, wooden birds, and touches the board refuses.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "TapHarness.h"
#include "core/GlobalNames.h"
#include "engine/ArmatureData.h"

namespace {

using boardtest::cellIndex;

// Only the last colour has a weight, so birds that take their colour from the rates get index 4,
// which the tests check as red.
const std::string allRed = "\"rate\": [0, 0, 0, 0, 1]";

class TapRemovalTest : public boardtest::TapHarness {};

TEST_F(TapRemovalTest, ThresholdsKeepBirdsOfTooSmallAGroup) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::map<int, std::string> overrides;  // "5,k": a red bird of threshold k
        std::vector<int> kept;
        int pointsEach;
    };
    // A bird goes when its group has at least as many birds as its threshold: 3 of 3 goes, 3
    // against 4 stays. Each removed bird earns 5 times the number removed, so three give 15 each,
    // while a group of four that keeps two gives 2 * 5 = 10.
    const std::vector<Case> cases = {
        {"threshold 4 in a group of 3 stays", {"RRR"}, {{0, "5,4"}}, {0}, 10},
        {"threshold 3 in a group of 3 goes", {"RRR"}, {{0, "5,3"}}, {}, 15},
        {"two of threshold 5 in a group of 4", {"RRRR"}, {{1, "5,5"}, {3, "5,5"}}, {1, 3}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture, {allRed}, c.overrides));
        EXPECT_TRUE(tap(0, 0));
        EXPECT_EQ(layer->turn.stepCount, 1);
        for (int col = 0; col < static_cast<int>(c.picture[0].size()); ++col) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), col) != c.kept.end();
            // starScores is filled by the tap itself, so it can be read before playOut() runs the
            // explosions; kept birds have no entry at all.
            EXPECT_EQ(layer->turn.starScores.contains(col), !kept) << "column " << col;
            if (!kept) {
                EXPECT_EQ(layer->turn.starScores.at(col), c.pointsEach) << "column " << col;
            }
        }
        playOut();
        for (int col : c.kept) EXPECT_EQ(at(0, col)->getStarType(), StarType::Normal) << "column " << col;
    }
}

TEST_F(TapRemovalTest, GroupWhoseMembersAllSurviveIsNoStep) {
    // Both birds need a group of three but have two, so nothing goes and the tap costs none of the
    // harness's 20 steps.
    ASSERT_TRUE(board({"RR"}, {allRed}, {{0, "5,3"}, {1, "5,3"}}));
    tap(0, 0);
    EXPECT_EQ(layer->turn.stepCount, 0);
    EXPECT_EQ(layer->progress.stepsLeft, 20);
    EXPECT_EQ(layer->effects.explosions, 0);
    EXPECT_TRUE(layer->turn.stepResolved);
}

TEST_F(TapRemovalTest, BridgeLayersGoOffFortyFiveHundredthsApart) {
    // A cell at depth d leaves its place 0.45 d s after the tap plus its 0.05 s shrink.
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::pair<int, int> tapped;
        std::map<int, int> depthOf;  // cell index to its layer
    };
    // The last string of a picture is row 0, so the vertical case runs upwards through cells 0, 9
    // and 18. In R-GG the bird goes at 0.05 s, the bridge at 0.50 s and both greens, which share
    // layer 2, at 0.95 s.
    const std::vector<Case> cases = {
        {"lone bird beside a bridge fires it", {"R-GG"}, {0, 0}, {{0, 0}, {1, 1}, {2, 2}, {3, 2}}},
        {"two bridges in a chain", {"R-G-B"}, {0, 0}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"a tapped bridge fires both sides", {"G-B"}, {0, 1}, {{0, 1}, {1, 0}, {2, 1}}},
        {"a vertical bridge above a group", {"Y", "|", "R"}, {0, 0}, {{0, 0}, {9, 1}, {18, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture));
        ASSERT_TRUE(tap(c.tapped.first, c.tapped.second));
        std::vector<int> cells;
        for (const auto& [index, depth] : c.depthOf) cells.push_back(index);
        const auto times = emptyTimes(cells);
        for (const auto& [index, depth] : c.depthOf) {
            ASSERT_TRUE(times.contains(index)) << "cell " << index << " is removed";
            EXPECT_NEAR(times.at(index), 0.45 * depth + 0.05, 0.003) << "cell " << index;
        }
        EXPECT_EQ(layer->effects.explosions, 0);
        // With the last cell gone the step is resolved and a refill is scheduled, but the stopped
        // driver does not act on it, so the later phases are still open.
        EXPECT_TRUE(layer->turn.stepResolved);
        EXPECT_TRUE(layer->turn.fillVacantScheduled);
        EXPECT_FALSE(layer->turn.rabbitPhaseDone);
        EXPECT_FALSE(layer->turn.eaglePhaseDone);
        EXPECT_FALSE(layer->turn.constraintsPhaseDone);
    }
}

TEST_F(TapRemovalTest, EverySixteenCellsOfALayerStartAHundredthLater) {
    // Level 5 leaves no bridge behind, so every cell empties.
    ASSERT_TRUE(board({"RRRRRRRRR", "RRRRRRRRR"}, {}, {}, 5));
    ASSERT_TRUE(tap(0, 0));
    // Indices 0 to 15 are the first sixteen of the eighteen cells and start together; 16 and 17
    // begin the second batch at 0.05 + 0.01 = 0.06 s. The tolerance of 0.002 keeps the two batches
    // apart.
    const auto times = emptyTimes({0, 15, 16, 17});
    EXPECT_NEAR(times.at(0), 0.05, 0.002);
    EXPECT_NEAR(times.at(15), 0.05, 0.002);
    EXPECT_NEAR(times.at(16), 0.06, 0.002);
    EXPECT_NEAR(times.at(17), 0.06, 0.002);
}

TEST_F(TapRemovalTest, WoodenBirdsAloneTurnPlainAndStillCostAStep) {
    ASSERT_TRUE(board({"www"}, {allRed}));
    ASSERT_TRUE(tap(0, 1));
    EXPECT_EQ(layer->turn.stepCount, 1);
    EXPECT_EQ(layer->progress.stepsLeft, 19);
    EXPECT_EQ(layer->effects.explosions, 3) << "each switch counts as an explosion";
    // Switches hold the step open just as explosions do: it resolves only after they are done.
    EXPECT_FALSE(layer->turn.stepResolved);
    playOut();
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(at(0, col)->getStarType(), StarType::Normal) << "column " << col;
        EXPECT_EQ(at(0, col)->getColorIndex(), 4) << "column " << col;
    }
    EXPECT_EQ(stat(AchievementStatsKey::StatWooden), 3);
    EXPECT_TRUE(layer->turn.stepResolved);
    EXPECT_EQ(layer->progress.score, 0);
}

TEST_F(TapRemovalTest, WoodenBirdsSwitchEvenWhenTheirEffectNeverEnds) {
    struct Case {
        const char* name;
        std::vector<engine::ArmatureAnimationData> animations;
    };
    // Neither effect sends the colour event in time: the first has no animation to play, the
    // second holds one frame for 60 s without an event. The switch must then come about without
    // it.
    const std::vector<Case> cases = {
        {"no wood-switch animation", {}},
        {"an effect far too long", {{"woodSwitch", {{"cell.webp", 60, {}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ArmatureDataManager::getInstance()->addArmatureData({Global::woodEffectArmName, c.animations});
        ASSERT_TRUE(board({"ww"}, {allRed}));
        ASSERT_TRUE(tap(0, 0));
        // A fixed 4 s, 240 frames, far less than the 60 s frame, so a switch seen here did not
        // wait for the effect to end.
        runFrames(4 * 60);
        EXPECT_EQ(layer->effects.explosions, 0);
        EXPECT_TRUE(layer->turn.stepResolved);
        EXPECT_EQ(at(0, 0)->getStarType(), StarType::Normal);
        EXPECT_EQ(at(0, 1)->getStarType(), StarType::Normal);
    }
}

TEST_F(TapRemovalTest, WoodenBirdsInAGroupSwitchWhileTheRestGoes) {
    ASSERT_TRUE(board({"RwR"}, {allRed}));
    ASSERT_TRUE(tap(0, 0));
    playOut();
    EXPECT_EQ(at(0, 0)->getStarType(), StarType::Empty);
    EXPECT_EQ(at(0, 1)->getStarType(), StarType::Normal);
    EXPECT_EQ(at(0, 2)->getStarType(), StarType::Empty);
    // Two birds are removed at 2 * 5 points each, 20 in all; counting the wooden one would have
    // made it 3 * 5 each.
    EXPECT_EQ(layer->progress.score, 2 * 2 * 5) << "the switched bird leaves its layer's count";
}

TEST_F(TapRemovalTest, TouchesTheBoardRefuses) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::pair<int, int> tapped;
        std::function<void(GameLayer*)> arrange;
        bool claimed;  // what onTouchBegan answers
    };
    // The answer is not whether a step is made: the caged bird, the lone bird and the hole are
    // claimed yet remove nothing, while the four states that block play answer false.
    const std::vector<Case> cases = {
        {"caged bird", {"RcR"}, {0, 1}, [](GameLayer*) {}, true},
        {"lone bird", {"RGR"}, {0, 1}, [](GameLayer*) {}, true},
        {"hole", {"RRx"}, {0, 2}, [](GameLayer*) {}, true},
        {"not idle", {"RRR"}, {0, 0}, [](GameLayer* g) { g->turn.touchReady = false; }, false},
        {"board busy", {"RRR"}, {0, 0}, [](GameLayer* g) { g->turn.touchEnabled = false; }, false},
        {"no steps left", {"RRR"}, {0, 0}, [](GameLayer* g) { g->progress.stepsLeft = 0; }, false},
        {"goals still shown", {"RRR"}, {0, 0}, [](GameLayer* g) { g->turn.gameState = GameState::Intro; }, false},
        {"a chosen prop takes aim instead",
         {"RRR"},
         {0, 0},
         [](GameLayer* g) {
             g->props.propSelected = static_cast<int>(PropType::BombOne);
             g->props.itemCounts[PropType::BombOne] = 1;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture, {allRed}));
        // Applied after board(), whose closing makeIdle() would otherwise overwrite the turn flags
        // set here.
        c.arrange(layer);
        const int stepsBefore = layer->progress.stepsLeft;
        EXPECT_EQ(tap(c.tapped.first, c.tapped.second), c.claimed);
        EXPECT_EQ(layer->turn.stepCount, 0);
        EXPECT_EQ(layer->progress.stepsLeft, stepsBefore);
        EXPECT_EQ(layer->effects.explosions, 0);
        EXPECT_EQ(layer->progress.pendingScore, 0);
        for (int col = 0; col < 3; ++col) {
            EXPECT_FALSE(at(0, col)->getIsNeedRemove());
            if (c.picture[0][static_cast<std::size_t>(col)] != 'x') {
                EXPECT_NE(at(0, col)->getStarType(), StarType::Empty) << "column " << col;
            }
        }
    }
}

// A tap whose group all survives changes nothing, however often it is made;
// a counted step hits every cage of its group, broken or not. Cage hit points
// and steps taken after each tap on the bottom-left bird.
TEST_F(TapRemovalTest, RefusedTapsLeaveCagesAndHitPointsAlone) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::map<int, std::string> overrides;
        int cageCol;
        std::vector<int> cageAfter, stepsAfter;
    };
    // In the first case a pair faces threshold 3 and the cage holds, so three taps leave 3 points
    // and no step. A cage of 1 breaks at the first hit, and that alone makes the step count.
    // cageAfter and stepsAfter hold one entry per tap and must be equally long.
    const std::vector<Case> cases = {
        {"threshold 3 beside a caged bird", {"Rc"}, {{0, "5,3"}, {1, "i,3"}}, 1, {3, 3, 3}, {0, 0, 0}},
        {"threshold 3 beside a cage of 1: the cage breaks", {"Rc"}, {{0, "5,3"}, {1, "i,1"}}, 1, {0}, {1}},
        {"a pair beside a caged bird", {"RRc"}, {{2, "i,3"}}, 2, {2}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture, {allRed}, c.overrides));
        const int stepsBefore = layer->progress.stepsLeft;
        const int birdPoints = at(0, 0)->getHitPoints();
        for (std::size_t i = 0; i < c.cageAfter.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // A counted tap uses up the readiness, and the stopped driver does not renew it, so it
            // is set again before each tap.
            makeIdle();
            tap(0, 0);
            EXPECT_EQ(cover(0, c.cageCol)->getHitPoints(), c.cageAfter[i]);
            EXPECT_EQ(layer->turn.stepCount, c.stepsAfter[i]);
            EXPECT_EQ(layer->progress.stepsLeft, stepsBefore - c.stepsAfter[i]);
            if (c.stepsAfter[i] == 0) {
                // A refused tap must leave no damage on the tapped bird either, or repeated taps
                // would wear it down.
                EXPECT_EQ(at(0, 0)->getHitPoints(), birdPoints);
                EXPECT_FALSE(cover(0, c.cageCol)->getIsNeedRemove());
                EXPECT_EQ(layer->effects.explosions, 0);
            }
            playOut();
        }
    }
}

TEST_F(TapRemovalTest, OneTouchPerIdlePeriod) {
    ASSERT_TRUE(board({"RR", "GG"}, {"\"rate\": [0, 1, 0, 0, 1]"}));
    // The level drops two colours, so they are set by hand: row 0 is a red pair and row 1 a green
    // one. The second touch would thus make a valid step if readiness allowed it.
    at(0, 0)->setColorIndex(4);
    at(0, 1)->setColorIndex(4);
    at(1, 0)->setColorIndex(1);
    at(1, 1)->setColorIndex(1);
    ASSERT_TRUE(tap(0, 0));
    layer->turn.touchEnabled = true;  // even if nothing clears it, readiness is spent
    EXPECT_FALSE(tap(1, 0));
    EXPECT_EQ(layer->turn.stepCount, 1);
}

TEST_F(TapRemovalTest, TutorialStepsHoldOrTakeTheTap) {
    // Level 5 teaches bridges in two steps: the first waits for its dialog to
    // close, the second ends with the tap. Level 6 has three tap steps in a row.
    struct Case {
        const char* name;
        int level;
        int stepsLeft;
        std::vector<std::string> picture;
        int tappedCol;
        std::vector<int> highlighted;
        bool stepTaken;
    };
    // Level 5 with 2 steps left stands at its first step and with 1 at its second. The last case
    // goes from 4 to 3: one tap must not also run through the tap steps that follow.
    const std::vector<Case> cases = {
        {"a step that waits for its dialog", 5, 2, {"RRG"}, 0, {0, 1}, false},
        {"a step that ends with the tap", 5, 1, {"RRG"}, 0, {0, 1}, true},
        {"a cell outside the step's highlights", 5, 1, {"RRG"}, 0, {}, false},
        {"a tapped bridge ends one step only", 6, 4, {"R-G"}, 1, {1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(board(c.picture, {}, {}, c.level));
        layer->turn.tutorialStepsLeft = c.stepsLeft;
        // In row 0 the cell index equals the column. With nothing highlighted, the tapped cell is
        // outside the step and the tap is held.
        for (int index : c.highlighted) layer->search.selectableHighlights.insert(index);
        // An empty node under the dialog's name is enough, since the check below finds it by that
        // name; it must be gone exactly when the step is taken.
        auto* dialog = engine::Node::create();
        dialog->setName(GameLayer::tutorialDialogName);
        layer->addChild(dialog);
        tap(0, c.tappedCol);
        EXPECT_EQ(layer->turn.stepCount, c.stepTaken ? 1 : 0);
        EXPECT_EQ(layer->turn.tutorialStepsLeft, c.stepTaken ? c.stepsLeft - 1 : c.stepsLeft);
        EXPECT_EQ(layer->getChildByName(GameLayer::tutorialDialogName) == nullptr, c.stepTaken);
        if (c.stepTaken) {
            EXPECT_TRUE(layer->search.selectableHighlights.empty());
        }
        playOut();
    }
}

TEST_F(TapRemovalTest, HatcheriesCoolDownOncePerRemovedNeighbour) {
    struct Case {
        std::vector<std::string> picture;
        int cooldownAfter;
    };
    // Each removed bird next to the hatchery takes 1 from the interval of 3. The first picture
    // removes one beside it, leaving 2; the second also one above it, leaving 1; in the third the
    // tapped pair lies two columns away and it stays 3.
    const std::vector<Case> cases = {
        {{"xR", "hR"}, 2},
        {{"RR", "hR"}, 1},
        {{"RxR", "hxR"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldownAfter);
        ASSERT_TRUE(board(c.picture, {"\"Constraint\": {\"hatchery_interval\": 3}"}));
        ASSERT_EQ(layer->behaviorManager->getHatcheryCooldowns().at(0), 3);
        // Scans from cell 0 past the hatchery and the holes to the first normal bird, cell 1 or 2
        // here, so each picture must hold one.
        int tapped = 0;
        while (layer->grids.board[tapped]->getStarType() != StarType::Normal) ++tapped;
        ASSERT_TRUE(tap(tapped / 9, tapped % 9));
        EXPECT_EQ(layer->behaviorManager->getHatcheryCooldowns().at(0), c.cooldownAfter);
        // Pending is set as soon as a cooldown drops, not only when it reaches 0.
        EXPECT_EQ(layer->turn.hatcheryPending, c.cooldownAfter < 3);
        playOut();
        EXPECT_EQ(at(0, 0)->getStarType(), StarType::Hatchery);
    }
}

}  // namespace
