/*
 * Checks the level map from its pure calculations up to a live scene driven by touches and frames.
 * Tests of the running map mostly share one path: wins go into the UserZindo profile, showMap
 * opens the map on it, touches or direct callbacks act on it, frames are run, and the results are
 * read back from nodes, dialogs and the profile. The profile and the director are shared
 * singletons, so wins must be recorded before the map that depends on them is opened. Loops that
 * need a clean profile for each case call resetInstance first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "MapTestSupport.h"
#include "ShellFixture.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "core/GlobalNames.h"
#include "core/GlobalRewardTables.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "profile/UserZindo.h"
#include "ui/GoalsDialog.h"
#include "shell/MapLayer.h"
#include "ui/LanguageSetting.h"
#include "ui/StaminaDialog.h"

namespace shelltest {
namespace {

using Seg = MapLayer::Segment;
using MapRulesTest = ShellTest;
using MapLayerTest = ShellTest;

// Each segment holds ten levels and each type five segments. The choice takes the camera's segment
// with two on either side, shifted inward at the ends. Level 75 has index 74, so it lies in
// segment 7, which is {1, 2}, and the choice runs from {1, 0} to {1, 4}. Level 185 lies in segment
// 18; two above would be segment 20, past the last one, so the choice stays at 15 to 19.
TEST(MapSegments, ChoiceAroundTheCameraLevel) {
    struct Case {
        int fromLevel;
        MapLayer::SegmentChoice segments;
    };
    const Case cases[] = {
        {1, {Seg{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {52, {Seg{0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 2}}},
        {75, {Seg{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {185, {Seg{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {200, {Seg{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {150, {Seg{2, 2}, {2, 3}, {2, 4}, {3, 0}, {3, 1}}},
    };
    // chooseSegments counts levels from zero, hence the minus one. Without it level 150 would
    // count as the first level of segment 15 and the choice would start one segment too high.
    for (const Case& c : cases) EXPECT_EQ(MapLayer::chooseSegments(c.fromLevel - 1), c.segments) << c.fromLevel;
}

TEST(MapSegments, RecyclingWalksThroughConsecutiveTypes) {
    // Stepping up from level 1 to 200 and back down visits every segment once, in order.
    Seg s{0, 0};
    // The running number splits into type and place by division: step 7 gives {1, 2}. Step 5 is
    // the first that must carry into the next type, from {0, 4} to {1, 0}.
    for (int step = 1; step < 20; ++step) {
        s = MapLayer::segmentAbove(s);
        EXPECT_EQ(s, (Seg{step / 5, step % 5}));
    }
    for (int step = 18; step >= 0; --step) {
        s = MapLayer::segmentBelow(s);
        EXPECT_EQ(s, (Seg{step / 5, step % 5}));
    }
    // The place within a segment counts from one, while type and segment count from zero: 2 * 50 +
    // 3 * 10 + 4 = 134.
    EXPECT_EQ(MapLayer::levelOf({2, 3}, 4), 134);
}

// Pins the edges of three rules: six charges bring the entry cost down from 5 to 3, the reset
// button appears from level 31, and the stamina mask depends on both stamina and quota. At 20
// stamina a quota of 1 makes the mask twinkle and a quota of 0 does not, while at 4 stamina it
// twinkles even without a quota.
TEST(MapRules, EntryCostResetAndStaminaMask) {
    EXPECT_EQ(MapLayer::entryStaminaCost(6), 3);
    EXPECT_EQ(MapLayer::entryStaminaCost(5), 5);
    EXPECT_EQ(MapLayer::entryStaminaCost(0), 5);
    EXPECT_TRUE(MapLayer::isResetVisible(31));
    EXPECT_FALSE(MapLayer::isResetVisible(30));
    struct Case {
        int stamina;
        int quota;
        bool twinkles;
    };
    const Case cases[] = {{4, 0, true}, {25, 3, false}, {20, 1, true}, {20, 0, false}, {30, 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(MapLayer::staminaMaskTwinkles(c.stamina, c.quota), c.twinkles) << c.stamina << " " << c.quota;
}

// Minutes and seconds are both padded to two digits, so 125 seconds become 02:05. The flag picks
// what stands between the time and the +1. In the second text the plus sign ends the last hex
// escape; a hex digit in that place would be read as part of it.
TEST(MapRules, CountdownText) {
    EXPECT_EQ(MapLayer::countdownText(125, true), "02:05 +1");
    EXPECT_EQ(MapLayer::countdownText(59, false), "00:59\xE5\x90\x8E+1");
}

// Each group is the level followed by its tries for one, two and three stars, so level 2 with 2
// and 4 tries reads (2, 2, 4, 0). A tab follows every group and a line break every fourth one.
// Only groups that are printed count towards the four, which is why level 5 still ends the first
// line although level 4 was skipped.
TEST_F(MapRulesTest, TryStatisticsFourToALine) {
    UserZindo* user = UserZindo::inst();
    user->getUnlocked(8);
    for (int level : {1, 2, 3, 5, 7}) user->setNumOfTries(level, 1, level);
    user->setNumOfTries(2, 2, 4);
    user->setNumOfTries(4, 2, 9);
    EXPECT_EQ(MapLayer::tryStatisticsText(),
              "(1, 1, 0, 0)\t(2, 2, 4, 0)\t(3, 3, 0, 0)\t(5, 5, 0, 0)\t\n(7, 7, 0, 0)\t")
        << "level 4 has no first-star tries and is left out";
}

// One to five goals take the odd or even row of the goal layout; a score goal
// has no count and its picture's board is enlarged.
TEST_F(MapRulesTest, GoalBlocksShowOneIconPerGoal) {
    using G = GoalType;
    struct Case {
        std::map<GoalType, int> goals;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{{G::None, 0}}, {"item_odd_1"}},
        {{{G::Yellow, 10}, {G::Egg, 4}}, {"item_even_1", "item_even_2"}},
        {{{G::Yellow, 10}, {G::Green, 4}, {G::Owl, 2}}, {"item_odd_1", "item_odd_2", "item_odd_3"}},
        {{{G::Yellow, 1}, {G::Green, 2}, {G::Blue, 3}, {G::Red, 4}},
         {"item_even_1", "item_even_2", "item_even_3", "item_even_4"}},
        {{{G::Yellow, 1}, {G::Green, 2}, {G::Blue, 3}, {G::Purple, 4}, {G::Red, 5}},
         {"item_odd_1", "item_odd_2", "item_odd_3", "item_odd_4", "item_odd_5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goals.size());
        engine::RefPtr<engine::Node> blocks(MapLayer::goalBlocksFor(c.goals));
        std::vector<std::string> shown;
        for (engine::Node* item : blocks->getChildren())
            if (item->isVisible()) shown.push_back(item->getName());
        // The names are sorted because the order of the children is not part of what is tested,
        // only which blocks are visible.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown);
        const bool score = c.goals.contains(G::None);
        EXPECT_EQ(blocks->getScale(), score ? 0.82f : 1.0f);
        // Blocks are numbered from one in the order of the map's keys, that is by the value of the
        // goal type and not by the order written in the table. The counter is raised before use,
        // so the first goal is looked up in block 1.
        int j = 0;
        for (const auto& [goal, count] : c.goals) {
            engine::Node* item = Utils::find(blocks.get(), MapLayer::itemBlockName(c.goals.size(), ++j));
            ASSERT_NE(item, nullptr);
            auto* number = Utils::find<engine::Label>(item, "itemNum");
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->isVisible(), goal != G::None);
            if (goal != G::None) {
                EXPECT_EQ(number->getString(), std::to_string(count));
            }
            ASSERT_NE(Utils::find(item, "board"), nullptr);
            EXPECT_EQ(Utils::find(item, "board")->getScale(), goal == G::None ? 1.5f : 1.0f);
        }
    }
}

// Finds an open goals dialog among the direct children of the map, or returns null when there is
// none. The tests use the null result to prove that nothing was opened.
GoalsDialog* goalsDialog(MapLayer* map) {
    for (engine::Node* child : map->getChildren())
        if (auto* dialog = dynamic_cast<GoalsDialog*>(child)) return dialog;
    return nullptr;
}

// Sends one whole touch at x 480, with its moves spread evenly and a frame of 1/60 second after
// each. Distance and steps together set the speed: 1400 to 300 in 10 steps is 110 units a frame,
// or 6600 a second. The last move already reaches toY and the release follows its frame directly,
// so there is no rest that would stop a glide.
void drag(float fromY, float toY, int steps) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 0, {480, fromY});
    for (int i = 1; i <= steps; ++i) {
        dispatcher->dispatchTouch(engine::EventTouch::EventCode::MOVED, 0,
                                  {480, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(steps)});
        engine::Director::getInstance()->step(1.0f / 60);
    }
    dispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 0, {480, toY});
}

// Levels run from 1 to 200, so 0 and 201 are the nearest values outside. One is tried in each
// level argument, since either alone must be enough to get no scene.
TEST_F(MapLayerTest, OutOfRangeLevelsAreRefused) {
    EXPECT_FALSE(MapLayer::createScene(0, 1, false, false));
    EXPECT_FALSE(MapLayer::createScene(1, 201, false, false));
}

TEST_F(MapLayerTest, ButtonsShowLevelsLocksAndTheMarker) {
    winUnlocked({3, 2, 1});
    MapLayer* map = showMap(4, 4, false, false);
    ASSERT_NE(map, nullptr);
    struct Case {
        int level;
        bool reachable;
    };
    // Three wins make level 4 the next one, so 4 is open and 5 is the first locked level. Level 50
    // is the last button that exists here, because a map around level 4 holds only the segments of
    // levels 1 to 50.
    for (const Case& c : {Case{1, true}, Case{4, true}, Case{5, false}, Case{50, false}}) {
        engine::Node* node = map->findButtonNode(c.level);
        ASSERT_NE(node, nullptr) << c.level;
        auto* button = Utils::find<engine::Button>(node, "button");
        auto* label = Utils::find<engine::Label>(node, "text");
        ASSERT_TRUE(button && label);
        EXPECT_EQ(label->getString(), std::to_string(c.level));
        EXPECT_TRUE(label->isVisible()) << c.level << ": locked milestones show their number too";
        EXPECT_EQ(button->isEnabled(), c.reachable) << c.level;
        // The first star node follows whether the level is open, not whether it was won: level 4
        // has no win yet and still shows it.
        EXPECT_EQ(Utils::find(node, MapLayer::mapStarPrefix + "1")->isVisible(), c.reachable) << c.level;
    }
    ASSERT_NE(map->getNextLevelMarker(), nullptr);
    engine::Node* four = map->findButtonNode(4);
    engine::Node* five = map->findButtonNode(5);
    // Beside level 4, away from level 5, so it covers neither; it hovers up to 15 units above its place.
    const float side = five->getPositionX() + five->getParent()->getPositionX() >
                               four->getPositionX() + four->getParent()->getPositionX()
                           ? -1.0f
                           : 1.0f;
    // Their pictures do not touch: half of each apart and more.
    const float apart = (map->getNextLevelMarker()->getPositionX() - four->getPositionX() - four->getParent()->getPositionX()) * side;
    const engine::Node* button = Utils::find(four, "button");
    ASSERT_NE(button, nullptr);
    // Half of each width is the smallest distance between centres at which the two pictures do not
    // overlap. With a marker 60 wide and a button 100 wide, the centres must be between 80 and 120
    // apart. Multiplying by the side makes the distance positive only if the marker stands on the
    // expected side, so the wrong side fails here too.
    EXPECT_GE(apart, (map->getNextLevelMarker()->getContentSize().width + button->getContentSize().width) / 2);
    EXPECT_LE(apart, button->getContentSize().width * 1.2f) << "and still beside it";
    // A button's position is relative to its segment, so the segment's own position is added
    // before comparing with the marker. The middle of 10 and the tolerance of 15 accept heights
    // from 5 below to 25 above the button, which leaves room for the hovering.
    EXPECT_NEAR(map->getNextLevelMarker()->getPositionY(), four->getPositionY() + four->getParent()->getPositionY() + 10,
                15);
}

TEST_F(MapLayerTest, ATapOnALockedLevelShakesItAndOpensNothing) {
    winUnlocked({3, 2, 1});
    MapLayer* map = showMap(4, 4, false, false);
    ASSERT_NE(map, nullptr);
    auto* locked = Utils::find<engine::Button>(map->findButtonNode(6), "button");
    ASSERT_NE(locked, nullptr);
    // Touches are given in world coordinates, so the button's anchor point is converted first.
    // Real touches are used instead of calling the callback because a locked button is disabled,
    // and the tap must get through all the same.
    const engine::Vec2 at = locked->convertToWorldSpaceAR(engine::Vec2::ZERO);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 0, at);
    dispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 0, at);
    // The running actions are counted before another frame passes, so a short shake cannot have
    // ended unseen.
    EXPECT_GT(locked->getNumberOfRunningActions(), 0u) << "the button shakes";
    runSeconds(1);
    EXPECT_EQ(goalsDialog(map), nullptr);
}

TEST_F(MapLayerTest, BottomAndTopLimits) {
    MapLayer* map = showMap(1, 1, false, false);
    ASSERT_NE(map, nullptr);
    // At the lower limit the root's offset cancels the position of segment 0, which places that
    // segment's origin at height 0 on the screen.
    EXPECT_FLOAT_EQ(map->getSegmentsRoot()->getPositionY(), -map->getSegmentNode(0)->getPositionY());
    drag(400, 1400, 10);
    runFrames(120);
    EXPECT_FLOAT_EQ(map->getSegmentsRoot()->getPositionY(), -map->getSegmentNode(0)->getPositionY())
        << "dragging down past level 1 stops at the first segment";

    // 184 wins make 185 the next level. Its choice already ends with the last segment, {3, 4}, so
    // no recycling is possible upwards and only the upper limit can stop the drags below.
    std::vector<int> stars(184, 3);
    winUnlocked(stars);
    map = showMap(185, 185, false, false);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getSegmentChoice(), (MapLayer::SegmentChoice{Seg{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}));
    EXPECT_FALSE(map->isPaddingShown());
    for (int i = 0; i < 6; ++i) {
        drag(1400, 300, 10);
        runFrames(60);
    }
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    EXPECT_TRUE(map->isPaddingShown());
    // Solved for the top of the last segment, this is root + segment + its height = screen height
    // - 200. The map may therefore be pulled until 200 units stay free above the last segment,
    // which is where the padding shows.
    EXPECT_FLOAT_EQ(map->getSegmentsRoot()->getPositionY(),
                    height - MapLayer::segmentHeights[4] - map->getSegmentNode(4)->getPositionY() - 200);
}

TEST_F(MapLayerTest, ScrollingRecyclesFiveConsecutiveSegments) {
    winUnlocked(std::vector<int>(60, 2));
    MapLayer* map = showMap(61, 61, false, false);
    ASSERT_NE(map, nullptr);
    // Level 61 lies in segment 6, so the map opens with segments 4 to 8, {0, 4} to {1, 3}. There
    // are unused segments both below and above, and dragging the finger down brings in the upper
    // ones.
    const auto before = map->getSegmentChoice();
    for (int i = 0; i < 4; ++i) {
        drag(1400, 300, 10);
        runFrames(30);
    }
    const auto after = map->getSegmentChoice();
    EXPECT_NE(after, before) << "segments came round from below";
    for (int i = 1; i < MapLayer::segmentCount; ++i)
        EXPECT_EQ(after[i], MapLayer::segmentAbove(after[i - 1])) << i;
    // A recycled segment must also get new numbers. The first button of {1, 2} has to read 1 * 50
    // + 2 * 10 + 1 = 71; a label left over from the segment's earlier place would show here.
    for (int i = 0; i < MapLayer::segmentCount; ++i) {
        auto* label = Utils::find<engine::Label>(Utils::find(map->getSegmentNode(i), "buttonNode1"), "text");
        EXPECT_EQ(label->getString(), std::to_string(MapLayer::levelOf(after[i], 1)));
    }
}

TEST_F(MapLayerTest, ResetShowsPastLevelThirty) {
    for (int next : {30, 31}) {
        UserZindo::resetInstance();
        // One win for each level below the wanted one: 29 wins lead to level 30 and 30 wins to
        // level 31. The profile is dropped first, or the second pass would build on the wins of
        // the first.
        winUnlocked(std::vector<int>(static_cast<std::size_t>(next - 1), 1));
        ASSERT_EQ(UserZindo::inst()->getNextLevel(), next);
        MapLayer* map = showMap(next, next, false, false);
        ASSERT_NE(map, nullptr);
        engine::Node* reset = Utils::find(map->getInfoLayer(), "reset");
        ASSERT_NE(reset, nullptr);
        EXPECT_EQ(reset->isVisible(), next == 31) << next;
    }
}

TEST_F(MapLayerTest, TapsAreIgnoredWhileGliding) {
    winUnlocked({3, 3, 3});
    MapLayer* map = showMap(4, 4, false, false);
    ASSERT_NE(map, nullptr);
    drag(300, 900, 5);
    engine::Director::getInstance()->step(1.0f / 60);
    ASSERT_NE(map->getScrollVelocity(), 0) << "a long drag flings";
    auto* label = Utils::find<engine::Label>(map->findButtonNode(2), "text");
    // The callback is called directly with the level's label, so no new touch can stop the glide
    // first. The refusal must come from the callback's own look at the scrolling.
    map->enterLevelCallback(label);
    EXPECT_EQ(goalsDialog(map), nullptr);
    // Left alone, the glide brakes to a stop and the buttons answer again.
    runSeconds(20);
    EXPECT_EQ(map->getScrollVelocity(), 0);
    map->enterLevelCallback(label);
    EXPECT_NE(goalsDialog(map), nullptr);
}

// A finger put down, moved `steps` times by `step` (design units, up
// positive) one frame apart, and lifted.
void fingerDown(engine::Vec2 from) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 0, from);
}
engine::Vec2 fingerMoves(engine::Vec2 at, float step, int steps, const std::function<void()>& afterEach = {}) {
    for (int i = 0; i < steps; ++i) {
        at.y += step;
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(engine::EventTouch::EventCode::MOVED, 0, at);
        // Runs after the move was dispatched but before the frame, so it sees what the touch
        // itself did and not what a later update adds. With no steps at all the loop is skipped
        // and the starting point is returned unchanged.
        if (afterEach) afterEach();
        engine::Director::getInstance()->step(1.0f / 60);
    }
    return at;
}
void fingerUp(engine::Vec2 at) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(engine::EventTouch::EventCode::ENDED, 0, at);
}

// While the finger is down the landscape moves with it, however slowly; it
// glides on only after a quick release, and a finger that rests first stops it.
TEST_F(MapLayerTest, TheMapFollowsTheFingerAndGlidesOnlyAfterAFling) {
    winUnlocked(std::vector<int>(60, 2));
    MapLayer* map = showMap(61, 61, false, false);
    ASSERT_NE(map, nullptr);
    engine::Node* root = map->getSegmentsRoot();

    // Slow: ten units a frame, far under what used to count as a drag.
    float y = root->getPositionY();
    fingerDown({480, 900});
    // The expected position is carried along by reference, ten units lower with each move. A
    // failed ASSERT inside the lambda ends only that call of it; the drag and the rest of the test
    // go on.
    engine::Vec2 at = fingerMoves({480, 900}, -10, 30, [&] {
        y -= 10;
        ASSERT_FLOAT_EQ(root->getPositionY(), y) << "one to one";
    });
    runFrames(60);
    EXPECT_FLOAT_EQ(root->getPositionY(), y) << "a resting finger holds the map";
    fingerUp(at);
    runFrames(120);
    EXPECT_EQ(map->getScrollVelocity(), 0);
    EXPECT_FLOAT_EQ(root->getPositionY(), y) << "a slow drag does not fling";

    // Quick and released at once: the map glides on the same way, then stops.
    fingerDown({480, 1200});
    at = fingerMoves({480, 1200}, -40, 10);
    y = root->getPositionY();
    fingerUp(at);
    // The velocity has the opposite sign to the root's movement: it is positive when the map
    // travels to higher levels, while the root's y falls. That is why the glide below is the old y
    // minus the new one.
    EXPECT_GT(map->getScrollVelocity(), 0) << "moving the finger down shows the levels above";
    runFrames(10);
    EXPECT_LT(root->getPositionY(), y);
    runSeconds(20);
    EXPECT_EQ(map->getScrollVelocity(), 0) << "the glide brakes to a stop";
    const float glide = y - root->getPositionY();
    EXPECT_GT(glide, 100);
    EXPECT_LT(glide, 3000) << "a fling of 2400 units a second glides about one screen";

    // Quick, then held still before the release: no glide at all.
    fingerDown({480, 1200});
    // The same quick drag as before, 40 units a frame, but 30 frames pass before the release. The
    // speed must come from the latest movement, so that a finger at rest leaves nothing to glide
    // with.
    at = fingerMoves({480, 1200}, -40, 10);
    y = root->getPositionY();
    runFrames(30);
    EXPECT_FLOAT_EQ(root->getPositionY(), y) << "the held drag does not fly on";
    fingerUp(at);
    runSeconds(2);
    EXPECT_EQ(map->getScrollVelocity(), 0);
    EXPECT_FLOAT_EQ(root->getPositionY(), y);
}

// A button under the finger moves with the map; a touch that dragged the map,
// or that stopped a glide, must not open the level it ends on.
TEST_F(MapLayerTest, OnlyATouchThatDidNotScrollPressesALevel) {
    winUnlocked({3, 3, 3});
    // Asks for the button's place anew on each call, because it moves with the map. In the drag
    // case the finger travels 8 * 10 = 80 units and is still lifted on the button, so only the
    // scrolling can keep the level shut. The wobble of 3 * 2 = 6 units must still count as a tap.
    const auto buttonAt = [](MapLayer* map) {
        engine::Node* button = Utils::find(map->findButtonNode(2), "button");
        return button->convertToWorldSpaceAR({0, 0});
    };
    struct Case {
        const char* name;
        float step;
        int steps;
        bool gliding;
        bool opens;
    };
    const Case cases[] = {
        {"a tap", 0, 0, false, true},
        {"a little wobble", 2, 3, false, true},
        {"a drag that ends on the button", -10, 8, false, false},
        {"a tap that catches a glide", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserZindo::resetInstance();
        winUnlocked({3, 3, 3});
        MapLayer* map = showMap(4, 4, false, false);
        ASSERT_NE(map, nullptr);
        if (c.gliding) {
            fingerDown({480, 1300});
            fingerUp(fingerMoves({480, 1300}, -40, 10));
            ASSERT_NE(map->getScrollVelocity(), 0);
        }
        // Taken after the fling, since the map has moved and the button is no longer where it was
        // when the map opened.
        const engine::Vec2 start = buttonAt(map);
        fingerDown(start);
        fingerMoves(start, c.step, c.steps);
        fingerUp(buttonAt(map));
        runFrames(2);
        EXPECT_EQ(goalsDialog(map) != nullptr, c.opens);
        if (c.gliding) {
            EXPECT_EQ(map->getScrollVelocity(), 0) << "the finger caught the glide";
        }
    }
}

TEST_F(MapLayerTest, StartingPaysThreeWithSixChargesAndFiveOtherwise) {
    struct Case {
        int charges;
        int stamina;
        int paid;  // -1: refused, the stamina dialog opens instead
    };
    for (const Case& c : {Case{6, 30, 3}, Case{5, 30, 5}, Case{0, 4, -1}}) {
        UserZindo::resetInstance();
        winUnlocked({3, 3, 3});
        UserZindo* user = UserZindo::inst();
        for (int i = 0; i < c.charges; ++i) user->addBoosterCharge();
        // modStamina takes a change and not a total, so the difference to the present value is
        // passed: going from 30 to 4 needs -26. The assertion after it makes sure the case really
        // starts from the stamina it names.
        user->modStamina(c.stamina - user->getStamina(), false);
        ASSERT_EQ(user->getStamina(), c.stamina);
        MapLayer* map = showMap(4, 4, false, false);
        ASSERT_NE(map, nullptr);
        map->enterLevelCallback(Utils::find<engine::Label>(map->findButtonNode(4), "text"));
        GoalsDialog* dialog = goalsDialog(map);
        ASSERT_NE(dialog, nullptr) << c.charges;
        runSeconds(1);
        press(Utils::find(dialog, "goalsConfirmButton"));
        runSeconds(3);  // the cost flies to the button, then the dialog slides out
        // A refusal is marked by -1 and must cost nothing, so the price is raised to at least 0:
        // with 4 stamina and a cost of 5, all 4 remain.
        EXPECT_EQ(user->getStamina(), c.stamina - std::max(c.paid, 0)) << c.charges;
        // Paying leaves the map for the level; a refusal keeps it with the stamina dialog.
        MapLayer* still = runningLayer<MapLayer>();
        EXPECT_EQ(still != nullptr, c.paid < 0) << c.charges;
        bool staminaDialog = false;
        if (still)
            for (engine::Node* child : still->getChildren()) staminaDialog |= dynamic_cast<StaminaDialog*>(child) != nullptr;
        EXPECT_EQ(staminaDialog, c.paid < 0) << c.charges;
        // A map that has gone must no longer hear the profile.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Global::EVENT_USER_DATA_CHANGED);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Global::EVENT_STAMINA_TIME_TICK);
    }
}

TEST_F(MapLayerTest, FirstWinOfTheLatestLevelUnlocksTheNextAndOpensItsGoals) {
    winUnlocked({3});
    UserZindo* user = UserZindo::inst();
    // Completing a level moves the next level on but does not unlock it, unlike winUnlocked. Level
    // 3 is thus reached yet still locked, which is the state the map must notice.
    user->completeLevel(2, 2, 1000, {});
    ASSERT_EQ(user->getNextLevel(), 3);
    const bool wasUnlocked = user->getUnlocked(3);
    ASSERT_FALSE(wasUnlocked);
    MapLayer* map = showMap(2, 3, true, true);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getPendingUnlocks(), 1);
    // The profile is marked as unlocked as soon as the map opens, while the animation is still
    // pending. Leaving the map early therefore does not lose the unlock.
    EXPECT_TRUE(user->getUnlocked(3));
    auto* button = Utils::find<engine::Button>(map->findButtonNode(3), "button");
    EXPECT_FALSE(button->isVisible()) << "the lock covers the button until it opens";
    // The lock waits half a second and then opens for another half, so 0.7 seconds falls in the
    // middle of it.
    runSeconds(0.7f);
    EXPECT_EQ(goalsDialog(map), nullptr) << "nothing opens during the unlock";
    runSeconds(3);
    // With automatic entry the count goes on to -1 after the last unlock. Without it, as in the
    // next test, it rests at 0.
    EXPECT_EQ(map->getPendingUnlocks(), -1);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    ASSERT_NE(goalsDialog(map), nullptr);
}

// A level won where the map never showed it (level 1 is played before the map
// is first seen) opens at once; only the newly reached level plays its lock.
TEST_F(MapLayerTest, WonLevelsOpenAtOnceAndOnlyTheNextPlaysItsUnlock) {
    winUnlocked({3});
    UserZindo* user = UserZindo::inst();
    user->completeLevel(2, 1, 1000, {});
    user->completeLevel(3, 1, 1000, {});
    MapLayer* map = showMap(3, 4, false, false);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getPendingUnlocks(), 1) << "level 4 only";
    for (int won : {2, 3}) {
        EXPECT_TRUE(user->getUnlocked(won)) << won;
        EXPECT_TRUE(Utils::find<engine::Button>(map->findButtonNode(won), "button")->isVisible()) << won;
    }
    auto* four = Utils::find<engine::Button>(map->findButtonNode(4), "button");
    EXPECT_FALSE(four->isVisible()) << "the lock covers level 4 until it opens";
    // The lock opens after half a second and takes half a second (no armature data here).
    struct Step {
        float seconds;
        int pending;
    };
    // The times add up to 0.4, 0.8 and 1.2 seconds: before the lock starts, while it opens, and
    // after its end at 1.0.
    for (const Step& s : {Step{0.4f, 1}, Step{0.4f, 1}, Step{0.4f, 0}}) {
        runSeconds(s.seconds);
        EXPECT_EQ(map->getPendingUnlocks(), s.pending) << s.seconds;
    }
    EXPECT_TRUE(four->isVisible());
    EXPECT_EQ(goalsDialog(map), nullptr) << "no automatic entry was asked for";
}

TEST_F(MapLayerTest, CountersFollowTheProfile) {
    winUnlocked({3, 3, 2});
    UserZindo* user = UserZindo::inst();
    user->modStamina(25 - user->getStamina(), false);
    MapLayer* map = showMap(4, 4, false, false);
    ASSERT_NE(map, nullptr);
    // Looks the label up again for every reading, so each check sees the text as it is at that
    // moment.
    auto text = [map](const char* name) { return Utils::find<engine::Label>(map->getInfoLayer(), name)->getString(); };
    EXPECT_EQ(text("staminaText"), "25/30");
    // The stars are the sum over the won levels, 3 + 3 + 2 = 8, set against the first bonus
    // threshold from the reward table.
    EXPECT_EQ(text("starsText"), "8/" + std::to_string(Global::starsPropBonus[0].first));
    EXPECT_EQ(text("boosterRechargeText"), LanguageSetting::Translate("Need") + "6" + LanguageSetting::Translate("Charge"));
    EXPECT_NE(text("staminaRechargeText").find(" +1"), std::string::npos);
    user->cheatAddDiamond(120);
    EXPECT_EQ(text("diamondsText"), "120") << "the change event refreshes the overlay";
    for (int i = 0; i < 6; ++i) user->addBoosterCharge();
    user->modStamina(5, true);
    EXPECT_EQ(text("staminaText"), "30/30");
    EXPECT_FLOAT_EQ(Utils::find<engine::LoadingBar>(map->getInfoLayer(), "boosterBar")->getPercent(), 100);
    // The countdown text is checked after a tick sent by hand, so the test need not wait for the
    // real timer. At 30 of 30 the time gives way to the text for full energy.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Global::EVENT_STAMINA_TIME_TICK);
    EXPECT_EQ(text("staminaRechargeText"), LanguageSetting::Translate("EnergyFull"));
}

TEST_F(MapLayerTest, StaminaButtonOpensTheStaminaDialogOnlyWhenShort) {
    // 29 is one short of the full 30, the nearest value at which the dialog must still open.
    for (int stamina : {29, 30}) {
        UserZindo::resetInstance();
        winUnlocked({3});
        UserZindo::inst()->modStamina(stamina - UserZindo::inst()->getStamina(), false);
        MapLayer* map = showMap(2, 2, false, false);
        ASSERT_NE(map, nullptr);
        press(Utils::find(map->getInfoLayer(), "staminaButton"));
        runFrames(2);
        bool opened = false;
        for (engine::Node* child : map->getChildren()) opened |= dynamic_cast<StaminaDialog*>(child) != nullptr;
        EXPECT_EQ(opened, stamina < 30) << stamina;
        EXPECT_EQ(Utils::find(map->getInfoLayer(), "staminaMask")->getOpacity(), 0);
    }
}

TEST_F(MapLayerTest, RopePullRaisesAndLowersTheBoardsAndStaysInReach) {
    struct Case {
        int won;
        const char* rope;
        float travel;
    };
    // Past level 15 the booster board hangs below and the rope is longer.
    for (const Case& c : {Case{3, "ropeBottom1", 470}, Case{20, "ropeBottom2", 654}}) {
        UserZindo::resetInstance();
        winUnlocked(std::vector<int>(static_cast<std::size_t>(c.won), 1));
        MapLayer* map = showMap(c.won + 1, c.won + 1, false, false);
        ASSERT_NE(map, nullptr);
        engine::Node* boards = Utils::find(map->getInfoLayer(), "leftBoards");
        engine::Node* rope = Utils::find(map->getInfoLayer(), c.rope);
        ASSERT_TRUE(boards && rope);
        EXPECT_TRUE(rope->isVisible());
        const float y = boards->getPositionY();
        const engine::Vec2 hanging = rope->convertToWorldSpaceAR({0, 0});
        press(rope);
        runFrames(6);
        // This pull comes after only six frames. If it were obeyed, the boards would turn back or
        // travel further, and the position checked below would be off.
        press(rope);  // ignored while the boards move
        runSeconds(1);
        EXPECT_NEAR(boards->getPositionY(), y + c.travel, 0.01) << c.won;
        // The boards are out of sight, but the rope's end still hangs on
        // screen, to be pulled again.
        const float top = engine::Director::getInstance()->getVisibleSize().height;
        // World coordinates are compared because the rope's own position is relative to its parent
        // and would not show a movement of the boards.
        const engine::Vec2 raised = rope->convertToWorldSpaceAR({0, 0});
        EXPECT_FLOAT_EQ(raised.x, hanging.x);
        EXPECT_GT(raised.y, hanging.y) << "it rose with the boards";
        EXPECT_LT(raised.y, top - 20) << "but stays below the top edge";
        press(rope);
        runSeconds(1);
        EXPECT_NEAR(boards->getPositionY(), y, 0.01) << c.won;
        EXPECT_EQ(rope->convertToWorldSpaceAR({0, 0}), hanging) << "back where it hung";
    }
}

TEST_F(MapLayerTest, WinningAnOldLevelStaysPut) {
    winUnlocked({3, 2, 2, 1});
    // The same arguments as in the first-win test, but here level 3 was unlocked earlier. With no
    // lock to open, the map must neither scroll nor enter a level by itself, and five seconds is
    // longer than that whole sequence took there.
    MapLayer* map = showMap(2, 3, true, true);
    ASSERT_NE(map, nullptr);
    const float y = map->getSegmentsRoot()->getPositionY();
    runSeconds(5);
    EXPECT_EQ(map->getPendingUnlocks(), -1);
    EXPECT_EQ(goalsDialog(map), nullptr);
    EXPECT_FLOAT_EQ(map->getSegmentsRoot()->getPositionY(), y);
}

}  // namespace
}  // namespace shelltest
