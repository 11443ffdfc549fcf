// The behaviour bookkeeping between taps: departures and their replacements,
// periodic blocks with their totals, owl claims and the once-per-step guards.
#include <gtest/gtest.h>

#include <set>

#include "BoardPicture.h"
#include "FakeArmatures.h"
#include "board/StarBehaviorManager.h"
#include "core/Random.h"
#include "engine/Ref.h"
#include "fx/StarSprite.h"

namespace {

const std::vector<int> allColours = {1, 2, 3, 4, 5};

// Gives each test a fresh manager and a way to turn a small picture into a 9 by 9 board. A cell's
// index is row * 9 + column, and the last string of a picture is row 0, so the row above starts at
// 9.
class BehaviourManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        boardtest::registerCellArmatures();
        // A fixed seed makes the random choices repeat, whichever tests ran before.
        Utils::seedRandState(5489);
    }

    // A live board from a picture; every cell is kept alive by the test.
    Grid2D<StarSprite*> boardOf(const std::vector<std::string>& picture) {
        const Grid2D<StarType> types = boardtest::pictureTypes(picture);
        Grid2D<StarSprite*> board(9, 9, nullptr);
        for (int index = 0; index < 81; ++index) {
            StarType type = types[index];
            // Cages and feather crowns are turned into normal birds before the cells are created.
            if (type == StarType::Cage || type == StarType::FeatherCrown) type = StarType::Normal;
            StarSprite* cell = StarSprite::create(index / 9, index % 9, StarSprite::BoardWidth, type, allColours, {});
            keep.emplace_back(cell);
            board[index] = cell;
        }
        return board;
    }

    // The grids hold raw pointers; these references keep the cells of every board a test builds
    // alive until the fixture is gone.
    std::vector<engine::RefPtr<StarSprite>> keep;
    StarBehaviorManager manager;
    const Grid2D<int> noGlue{9, 9, 0};
    const Grid2D<StarSprite*> noOverlay{9, 9, nullptr};
};

// The map is walked in ascending key order, so the result is sorted and can be compared with a
// plain list.
std::vector<int> indicesMarked(const std::map<int, StarType>& changes, StarType type) {
    std::vector<int> found;
    for (const auto& [index, kind] : changes) {
        if (kind == type) found.push_back(index);
    }
    return found;
}

TEST_F(BehaviourManagerTest, DeparturesAreRecordedByKind) {
    auto board = boardOf({"aaeY"});
    // Of the four calls below, two leave a record: the eagle without hit points at step 4 and the
    // egg at step 6. The living eagle and the normal bird leave none.
    board[0]->setHitPoints(0);
    manager.applySingleStarBehaviorOnStepBegan(board[0], 4);
    manager.applySingleStarBehaviorOnStepBegan(board[1], 5);  // an eagle with hit points left
    manager.applySingleStarBehaviorOnStepBegan(board[2], 6);
    manager.applySingleStarBehaviorOnStepBegan(board[3], 7);
    EXPECT_EQ(manager.getEagleDeathSteps(), (std::deque<int>{4}));
    EXPECT_EQ(manager.getEggDropSteps(), (std::deque<int>{6}));
}

TEST_F(BehaviourManagerTest, HatcheryCooldownsNeverGoBelowZero) {
    manager.resetHatcheryCooldown(12, 2);
    // One decrement more than the cooldown of 2, to reach the floor; the later reset then
    // overwrites the 0 with 5.
    for (int i = 0; i < 3; ++i) manager.decrementHatcheryCooldown(12);
    EXPECT_EQ(manager.getHatcheryCooldowns().at(12), 0);
    manager.resetHatcheryCooldown(12, 5);
    EXPECT_EQ(manager.getHatcheryCooldowns().at(12), 5);
}

// One departure at step departedAt, looked at again at step stepCount. With its amount set, it is
// due once the difference reaches the interval: from 4 to 7 meets an interval of 3, from 4 to 6
// does not.
struct ReplacementCase {
    const char* name;
    StarType kind;
    std::map<ConstraintType, int> constraints;
    int departedAt;
    int stepCount;
    bool replaced;
};

TEST_F(BehaviourManagerTest, EachDepartureIsReplacedAfterItsInterval) {
    using C = ConstraintType;
    const std::vector<ReplacementCase> cases = {
        {"egg one step early", StarType::Egg, {{C::EggAmount, 1}, {C::EggInterval, 3}}, 4, 6, false},
        {"egg after three steps", StarType::Egg, {{C::EggAmount, 1}, {C::EggInterval, 3}}, 4, 7, true},
        {"egg without an amount", StarType::Egg, {{C::EggInterval, 3}}, 4, 9, false},
        {"eagle after two steps", StarType::Eagle, {{C::EagleAmount, 1}, {C::EagleInterval, 2}}, 1, 3, true},
        {"eagle one step early", StarType::Eagle, {{C::EagleAmount, 1}, {C::EagleInterval, 2}}, 1, 2, false},
    };
    for (const ReplacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Departures pile up inside a manager, so each case needs its own or it would inherit the
        // steps still owed by the previous one.
        StarBehaviorManager fresh;
        auto board = boardOf({"YGB", "GBY", "eaR"});
        StarSprite* departed = c.kind == StarType::Egg ? board[0] : board[1];
        // An eagle's departure is recorded only at zero hit points; an egg needs no such
        // preparation.
        if (c.kind == StarType::Eagle) departed->setHitPoints(0);
        fresh.applySingleStarBehaviorOnStepBegan(departed, c.departedAt);
        const auto changes = fresh.maintainConstraintsOnStepEnded(board, noOverlay, c.constraints, c.stepCount);
        const auto marked = indicesMarked(changes, c.kind);
        EXPECT_EQ(marked.size(), c.replaced ? 1u : 0u);
        // The manager returns the changes without applying them, so a chosen cell still reads as
        // the normal bird it was.
        for (int index : marked) EXPECT_EQ(board[index]->getStarType(), StarType::Normal);
        const auto& left = c.kind == StarType::Egg ? fresh.getEggDropSteps() : fresh.getEagleDeathSteps();
        EXPECT_EQ(left.size(), c.replaced ? 0u : 1u) << "a replaced departure is forgotten";
    }
}

TEST_F(BehaviourManagerTest, ReplacementEggsGoOnTheHighestBirdsThatStandOnACell) {
    auto board = boardOf({"Y.Y", "GBG", "e.R"});
    // Recording the same egg twice makes two replacements due at step 1; only the recorded steps
    // count, not which cell left.
    manager.applySingleStarBehaviorOnStepBegan(board[0], 0);
    manager.applySingleStarBehaviorOnStepBegan(board[0], 0);
    const std::map<ConstraintType, int> eggs = {{ConstraintType::EggAmount, 2}, {ConstraintType::EggInterval, 1}};
    const auto changes = manager.maintainConstraintsOnStepEnded(board, noOverlay, eggs, 1);
    // Row 2 has birds standing on row 1 at columns 0 and 2; (1, 1) stands on an empty cell.
    EXPECT_EQ(indicesMarked(changes, StarType::Egg), (std::vector<int>{18, 20}));
}

TEST_F(BehaviourManagerTest, AReplacementWaitsWhileTheBoardHasNoSpot) {
    // The eagle lost at step 0 is due from step 1, so at step 5 only the lack of a spot can hold
    // it back.
    auto board = boardOf({"ss", "ea"});
    board[1]->setHitPoints(0);
    manager.applySingleStarBehaviorOnStepBegan(board[1], 0);
    const std::map<ConstraintType, int> eagles = {{ConstraintType::EagleAmount, 1}, {ConstraintType::EagleInterval, 1}};
    EXPECT_TRUE(manager.maintainConstraintsOnStepEnded(board, noOverlay, eagles, 5).empty());
    EXPECT_EQ(manager.getEagleDeathSteps().size(), 1u) << "still owed";
}

struct PeriodicCase {
    const char* name;
    std::map<ConstraintType, int> constraints;
    std::vector<std::string> board;
    int stepCount;
    std::size_t added;
};

// On a multiple of the interval the number added is the smaller of the amount and the room left
// under the total. With an amount of 2 and a total of 3, one rabbit on the board leaves room for
// 2, two leave room for 1 and three for none. Step 0 counts too, since 0 is a multiple of 4. In
// the ice bird case five are wanted, but only the bird at (1, 0) has a cell beneath it, so one
// arrives.
TEST_F(BehaviourManagerTest, PeriodicBlocksArriveOnMultiplesOfTheirIntervalUpToTheTotal) {
    using C = ConstraintType;
    const std::map<C, int> rabbits = {{C::RabbitInterval, 4}, {C::RabbitAmount, 2}, {C::RabbitTotal, 3}};
    const std::vector<PeriodicCase> cases = {
        {"step 8 adds two to the one on the board", rabbits, {"YGBR", "rGBY"}, 8, 2},
        {"step 9 is not a multiple", rabbits, {"YGBR", "rGBY"}, 9, 0},
        {"the total caps the amount", rabbits, {"YGBR", "rrBY"}, 8, 1},
        {"step 12 adds none while three remain", rabbits, {"YGBr", "rrBY"}, 12, 0},
        {"no total means no cap", {{C::RabbitInterval, 4}, {C::RabbitAmount, 2}}, {"rrBr", "rrBY"}, 4, 2},
        {"the start of the level counts as a multiple", rabbits, {"YGBR", "YGBY"}, 0, 2},
        {"ice birds need a cell below", {{C::IceBird2Interval, 1}, {C::IceBird2Amount, 5}}, {"YG", "B."}, 3, 1},
    };
    for (const PeriodicCase& c : cases) {
        SCOPED_TRACE(c.name);
        StarBehaviorManager fresh;
        const auto board = boardOf(c.board);
        const auto changes = fresh.maintainConstraintsOnStepEnded(board, noOverlay, c.constraints, c.stepCount);
        EXPECT_EQ(changes.size(), c.added);
        for (const auto& [index, kind] : changes) EXPECT_EQ(board[index]->getStarType(), StarType::Normal);
    }
}

TEST_F(BehaviourManagerTest, NewRabbitsStartFromTheBottomRow) {
    // Row 0 has two normal birds beside its rabbit, enough for both newcomers, so the three birds
    // in row 1 must stay untouched.
    const auto board = boardOf({"YYY", "GrG"});
    const std::map<ConstraintType, int> rabbits = {{ConstraintType::RabbitInterval, 1},
                                                   {ConstraintType::RabbitAmount, 2}};
    const auto changes = manager.maintainConstraintsOnStepEnded(board, noOverlay, rabbits, 1);
    EXPECT_EQ(indicesMarked(changes, StarType::Rabbit), (std::vector<int>{0, 2}));
}

TEST_F(BehaviourManagerTest, OwlsClaimTheirNeighboursLowestOwlFirst) {
    // Owls at (0, 0) and (0, 2) share the bird between them.
    const auto board = boardOf({"YaY", "oGoB"});
    // No constraints are passed: owls claim their neighbours without any. The bird at index 1
    // touches both owls and goes to owl 0, the lower index, which leaves each owl with two
    // targets: 1 and 9 for owl 0, 3 and 11 for owl 2.
    const auto changes = manager.maintainConstraintsOnStepEnded(board, noOverlay, {}, 1);
    EXPECT_EQ(changes, (std::map<int, StarType>{{1, StarType::WoodBird}, {3, StarType::WoodBird},
                                                {9, StarType::WoodBird}, {11, StarType::WoodBird}}));
    EXPECT_EQ(manager.owlOfTarget(1), 0);
    EXPECT_EQ(manager.owlOfTarget(9), 0);
    EXPECT_EQ(manager.owlOfTarget(3), 2);
    EXPECT_EQ(manager.owlOfTarget(11), 2);
    EXPECT_EQ(manager.owlOfTarget(10), -1) << "an eagle is not charmed";
    EXPECT_EQ(manager.owlMagicTargetCount(0), 2);
    EXPECT_EQ(manager.owlMagicTargetCount(2), 2);
    // The argument is the target's index, not the owl's: target 1 leads to owl 0, whose count
    // stops at 0 after two of the three calls, while owl 2 keeps its own.
    for (int i = 0; i < 3; ++i) manager.decrementOwlMagicTargetCount(1);
    EXPECT_EQ(manager.owlMagicTargetCount(0), 0) << "never below 0";
    EXPECT_EQ(manager.owlMagicTargetCount(2), 2);
}

TEST_F(BehaviourManagerTest, RabbitsAndEaglesActOncePerStep) {
    const auto board = boardOf({"raY", "Yra"});
    // The rabbits stand at 1 and 9, and the expected list fixes their order, the higher row first.
    // A second call with the same step returns nothing, and the next step frees them again.
    EXPECT_EQ(manager.applyRabbitBehaviorOnStepEnded(board, noGlue, 0), (std::vector<int>{9, 1}));
    EXPECT_TRUE(manager.applyRabbitBehaviorOnStepEnded(board, noGlue, 0).empty());
    EXPECT_EQ(manager.applyRabbitBehaviorOnStepEnded(board, noGlue, 1).size(), 2u);

    // Eagles still act at step 0 although the rabbits have used that step, so the two guards are
    // separate. Comparing as a set leaves the eagles' order open.
    auto eagles = manager.applyEagleBehaviorOnStepEnded(board, noGlue, 0);
    EXPECT_EQ(std::set<int>(eagles.begin(), eagles.end()), (std::set<int>{2, 10}));
    EXPECT_TRUE(manager.applyEagleBehaviorOnStepEnded(board, noGlue, 0).empty());
    EXPECT_EQ(manager.applyEagleBehaviorOnStepEnded(board, noGlue, 1).size(), 2u);
}

TEST_F(BehaviourManagerTest, ACellKeepsTheFirstKindItIsGiven) {
    // The one spot a replacement egg could take is next to an owl.
    const auto board = boardOf({"oY", "GB"});
    // Only the step of the drop is stored, so the egg can come from another board and this one
    // needs none.
    manager.applySingleStarBehaviorOnStepBegan(boardOf({"e"})[0], 0);
    const std::map<ConstraintType, int> eggs = {{ConstraintType::EggAmount, 1}, {ConstraintType::EggInterval, 1}};
    // The replacement egg is settled before the owls choose. The owl at 9 touches both 10 and 0,
    // but 10 is already taken by the egg, so it claims 0 alone and its count is 1 instead of 2.
    const auto changes = manager.maintainConstraintsOnStepEnded(board, noOverlay, eggs, 2);
    EXPECT_EQ(changes, (std::map<int, StarType>{{10, StarType::Egg}, {0, StarType::WoodBird}}));
    EXPECT_EQ(manager.owlOfTarget(10), -1) << "the owl does not claim a bird that becomes an egg";
    EXPECT_EQ(manager.owlMagicTargetCount(9), 1);
}

}  // namespace
