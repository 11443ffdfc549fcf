// Special blocks acting on the board between taps: rabbits climbing and
// escaping, eagles eating, ice birds leaving, eggs jumping off, and the
// blocks the level's constraints bring in.
#include <gtest/gtest.h>

#include "BoardPicture.h"
#include "GravityTestBoard.h"
#include "core/Random.h"

namespace {

using boardtest::levelJson;

class BehaviourTest : public boardtest::StoppedLevel {
protected:
    // Starts the rabbit step the way the end of a turn would: the manager works out the moves from
    // the current board, glue state and step count, and the layer plays them. The moves take time,
    // so a test runs the board until still before it reads the result.
    void runRabbits() {
        layer->runRabbitBehaviorActionsOnStepEnded(
            layer->behaviorManager->applyRabbitBehaviorOnStepEnded(layer->grids.board,
                                                                   layer->levelManager->getHasGlue(),
                                                                   layer->turn.stepCount));
    }
};

// One column of cells, top line first, before and after a single rabbit step.
struct ClimbCase {
    const char* name;
    std::vector<std::string> before;
    std::string rabbitSteps;  // the constraint member, empty for none
    std::vector<std::string> after;
};

// In the first case the rabbit has three steps but uses two: it passes Y and G, meets the snow and
// stays below it, while each bird it passed ends one row lower. In the third case the lower rabbit
// is blocked by the upper one and the upper one by the snow, so nothing moves.
TEST_F(BehaviourTest, RabbitsClimbOverDroppableCells) {
    const std::vector<ClimbCase> cases = {
        {"two rows up, then a snow block stops it", {"B", "s", "G", "Y", "r"}, "3", {"B", "s", "r", "G", "Y"}},
        {"no more rows than its steps", {"B", "G", "Y", "r"}, "1", {"B", "G", "r", "Y"}},
        {"another rabbit stops it", {"s", "r", "r"}, "2", {"s", "r", "r"}},
        {"a level without rabbit steps keeps it still", {"B", "r"}, "", {"B", "r"}},
    };
    for (const ClimbCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> members;
        // An empty string leaves the whole member out, so the level has no rabbit constraint at
        // all, which is a different case from a constraint of zero steps.
        if (!c.rabbitSteps.empty()) members.push_back(R"("Constraint": {"rabbit_steps": )" + c.rabbitSteps + "}");
        GameLayer* game = start(levelJson(c.before, members));
        ASSERT_TRUE(game);
        runRabbits();
        runUntilStill();
        EXPECT_EQ(picture(static_cast<int>(c.before.size()), 1), c.after);
        expectPlacesAgree();
        // The picture alone would not show a sprite left behind, so each one must also stand at
        // the position that belongs to its cell.
        for (int row = 0; row < static_cast<int>(c.before.size()); ++row) {
            EXPECT_EQ(game->grids.board(row, 0)->getPosition(), game->positionOfItem(row, 0));
        }
    }
}

struct EscapeCase {
    const char* name;
    std::vector<std::string> before;
    int goalBefore;
    int goalAfter;
    std::vector<std::string> after;
};

// An escape raises a goal that is still open, 3 to 4, but does not reopen one at 0. In the second
// case the rabbit first trades places with Y and then leaves from the top, so Y ends in the bottom
// row under an empty cell.
TEST_F(BehaviourTest, ARabbitWithNothingAboveEscapesAndItsGoalGrows) {
    const std::vector<EscapeCase> cases = {
        {"from the top row", {"r"}, 3, 4, {"."}},
        {"after climbing to the top", {"Y", "r"}, 3, 4, {".", "Y"}},
        {"a goal already met stays met", {"r"}, 0, 0, {"."}},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameLayer* game =
            start(levelJson(c.before, {R"("Constraint": {"rabbit_steps": 2})", R"("Goal": {"rabbit": 5})"}));
        ASSERT_TRUE(game);
        // Overwrites the count loaded from the level, so the 5 in the goal member only makes sure
        // that a rabbit goal exists.
        game->progress.goalsRemaining[GoalType::Rabbit] = c.goalBefore;
        runRabbits();
        runUntilStill();
        EXPECT_EQ(picture(static_cast<int>(c.before.size()), 1), c.after);
        EXPECT_EQ(game->progress.goalsRemaining[GoalType::Rabbit], c.goalAfter);
        EXPECT_EQ(game->progress.score, 0) << "an escape scores nothing";
        // The escape leaves an empty cell behind, so the step has to ask for a refill.
        EXPECT_TRUE(game->turn.refillPending);
    }
}

// The hole in the middle gives each eagle exactly one bird in reach. Either eagle may be the one
// that eats, so two pictures are accepted; in both, the eater ends in its prey's cell and leaves
// its own empty.
TEST_F(BehaviourTest, OnlyOneEagleEatsInAStep) {
    GameLayer* game = start(levelJson({"aYxaG"}));
    ASSERT_TRUE(game);
    game->runEagleBehaviorActionsOnStepEnded(
        game->behaviorManager->applyEagleBehaviorOnStepEnded(game->grids.board, game->levelManager->getHasGlue(), 0));
    EXPECT_EQ(game->effects.behaviourAnims, 1);
    runUntilStill();
    const std::string row = picture(1, 5)[0];
    EXPECT_TRUE(row == ".axaG" || row == "aYx.a") << row;
    EXPECT_EQ(game->progress.score, -20) << "an eaten bird costs 20 points";
    EXPECT_TRUE(game->turn.refillPending);
    expectPlacesAgree();
}

TEST_F(BehaviourTest, AnEagleWithoutPreyPassesTheTurnOn) {
    // The first eagle in the list has only snow and another eagle around it.
    GameLayer* game = start(levelJson({"sss", "saa", "ssY"}, {R"("Goal": {"yellow": 2})"}));
    ASSERT_TRUE(game);
    // Indices count nine to a row, so 10 and 11 are the two eagles at (1, 1) and (1, 2). Eagle 11
    // has the yellow bird of cell 2 below it and must act although 10 comes first.
    game->runEagleBehaviorActionsOnStepEnded({10, 11});
    runUntilStill();
    EXPECT_EQ(picture(3, 3), (std::vector<std::string>{"sss", "sa.", "ssa"}));
    EXPECT_EQ(game->progress.goalsRemaining[GoalType::Yellow], 2) << "an eaten bird counts for no goal";
}

// The bird starts in row 1 through the override at index 9 and has one empty cell to fall into.
// Both playable cells end as snow with 3 hit points, and no explosion is counted.
TEST_F(BehaviourTest, AnIceBirdLandingOnTheBottomRowTurnsToSnow) {
    GameLayer* game = start(levelJson({"x", ".", "."}, {}, {{9, "ib3"}}));
    ASSERT_TRUE(game);
    game->refillStars();
    runUntilStill();
    EXPECT_EQ(picture(2, 1), (std::vector<std::string>{"s", "s"}));
    EXPECT_EQ(game->grids.board(0, 0)->getHitPoints(), 3);
    EXPECT_EQ(game->grids.board(1, 0)->getHitPoints(), 3);
    EXPECT_EQ(game->effects.explosions, 0);
}

TEST_F(BehaviourTest, EggsLeavingTheBoardScoreAndCount) {
    GameLayer* game = start(levelJson({"eY"}, {R"("Goal": {"egg": 3})"}));
    ASSERT_TRUE(game);
    game->runBehaviorActionsOnStepBegan({0, 1});  // the bird is not an egg and stays
    runUntilStill();
    EXPECT_EQ(picture(1, 2), (std::vector<std::string>{".Y"}));
    EXPECT_EQ(game->progress.score, 100);
    EXPECT_EQ(game->progress.goalsRemaining[GoalType::Egg], 2);
}

TEST_F(BehaviourTest, AnEggsPointsArriveEvenIfARemovalStartsWhileItJumps) {
    GameLayer* game = start(levelJson({"eY"}, {R"("Goal": {"egg": 3})"}), false);
    ASSERT_TRUE(game);
    game->runBehaviorActionsOnStepBegan({0});
    // The egg is still in the air here. Its points must reach the score without relying on this
    // list, and the pending score must return to zero.
    game->turn.starScores.clear();  // as a removal starting now does
    runUntilStill();
    EXPECT_EQ(game->progress.pendingScore, 0);
    EXPECT_EQ(game->progress.score, 100);
    EXPECT_EQ(game->progress.goalsRemaining[GoalType::Egg], 2);
}

TEST_F(BehaviourTest, ConstraintChangesEmergeOnTheBoard) {
    GameLayer* game = start(levelJson({"YGB"}), false);
    ASSERT_TRUE(game);
    // Read before the change, because the cell holds a rabbit afterwards.
    const int green = game->grids.board[1]->getColorIndex();
    game->maintainConstraints({{0, StarType::Egg}, {1, StarType::Rabbit}, {2, StarType::IceBird1}});
    EXPECT_EQ(game->effects.behaviourAnims, 3);
    runUntilStill();
    EXPECT_EQ(picture(1, 3), (std::vector<std::string>{"er1"}));
    EXPECT_EQ(game->grids.board[1]->getColorIndex(), green) << "a new rabbit keeps the bird's colour";
    EXPECT_TRUE(game->grids.board[0]->isVisible());
}

TEST_F(BehaviourTest, AnOwlTurnsItsBirdsToWoodOneAfterAnother) {
    // The owl at (0, 1) claims the birds left, right and above it.
    GameLayer* game = start(levelJson({"xGx", "YoB"}), false);
    ASSERT_TRUE(game);
    const auto changes =
        game->behaviorManager->maintainConstraintsOnStepEnded(game->grids.board, game->grids.overlay, {}, 1);
    ASSERT_EQ(changes.size(), 3u);
    game->maintainConstraints(changes);
    EXPECT_EQ(game->grids.board[1]->getAnimationState(), AnimationState::Highlighted);
    // Each comparison adds 0 or 1, so the sum is how many of the three claimed cells have turned
    // to wood.
    const auto woodCount = [&] {
        int count = 0;
        for (int index : {0, 2, 10}) count += game->grids.board[index]->getStarType() == StarType::WoodBird;
        return count;
    };
    // The frame counts add up at 60 a second: nothing after 23, one bird after 26, two after 31,
    // and the third later still. A change to the delay between switches needs new counts here.
    runFrames(23);  // 0.383 s: the first switch comes at 0.4 s
    EXPECT_EQ(woodCount(), 0);
    runFrames(3);  // 0.433 s
    EXPECT_EQ(woodCount(), 1);
    runFrames(5);  // 0.517 s
    EXPECT_EQ(woodCount(), 2);
    runUntilStill();
    EXPECT_EQ(woodCount(), 3);
    EXPECT_EQ(game->grids.board[0]->getColorIndex(), 0) << "a wooden bird keeps its colour";
    EXPECT_EQ(game->grids.board[1]->getAnimationState(), AnimationState::Still);
    // Once the last bird has turned, the owl in cell 1 must hold no more claimed targets.
    EXPECT_EQ(game->behaviorManager->owlMagicTargetCount(1), 0);
}

}  // namespace
