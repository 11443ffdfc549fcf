// Building a level's starting board: the two layers, centring, board drawing,
// glue and clouds, spawners, limits and the goal panel.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BoardPicture.h"
#include "LevelHarness.h"
#include "core/Random.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "fx/StarSprite.h"

namespace {

using boardtest::levelJson;

// Reads the whole file into a string. The stream is not checked, so a missing or misnamed fixture
// comes back as an empty string and shows up only when the level is built from it.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(PINDORA_FIXTURE_DIR) + "/board/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Nine rows of nine stars, so all 81 positions hold a cell. The tests that need a board without
// holes share it.
const std::vector<std::string> fullBoard(9, "*********");

class SetupTest : public boardtest::LevelHarness {};

// Checks one fixture level cell by cell. An index is row * 9 + column, so 0 to 5 lie in row 0 and
// index 9 is the first cell of row 1.
TEST_F(SetupTest, MixedLevelBuildsBothLayers) {
    // Row 0: 'i,2' cage, 'fc,1' crown, a hole, 'h,2' hatchery, 'n,cl' empty under a cloud, '1,g' glued yellow.
    GameLayer* game = build(fixture("mixed.json"));
    ASSERT_TRUE(game);
    // A build can return while cells are still dropping in, and the exact position checks below
    // need them at rest.
    settle();

    // Expected kinds for one position: main is the piece in grids.board, over is the cover in
    // grids.overlay. A position without a cover still has an overlay cell, of kind Empty, or None
    // at a hole, so both pointers can be followed at each index listed.
    struct Case {
        int index;
        StarType main;
        StarType over;
    };
    const std::vector<Case> cases = {
        {0, StarType::Normal, StarType::Cage},         {1, StarType::Normal, StarType::FeatherCrown},
        {2, StarType::None, StarType::None},           {3, StarType::Hatchery, StarType::Empty},
        {4, StarType::Empty, StarType::Empty},         {5, StarType::Normal, StarType::Empty},
        {9, StarType::BridgeHorizontal, StarType::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.index));
        EXPECT_EQ(game->grids.board[c.index]->getStarType(), c.main);
        EXPECT_EQ(game->grids.overlay[c.index]->getStarType(), c.over);
        EXPECT_EQ(game->grids.board[c.index]->getParent(), game->scene.boardNode);
        EXPECT_EQ(game->grids.overlay[c.index]->getParent(), game->scene.boardNode)
            << "covers share the board's draw order";
        // Local z order only ranks children of the same parent, which is why the two parents are
        // checked first. The higher value makes the cover draw over its piece.
        EXPECT_GT(game->grids.overlay[c.index]->getLocalZOrder(), game->grids.board[c.index]->getLocalZOrder());
        // Turns the index back into a row and column; index 9 gives row 1, column 0.
        const int row = c.index / 9, col = c.index % 9;
        EXPECT_EQ(game->grids.board[c.index]->getPosition(), game->positionOfItem(row, col));
        EXPECT_EQ(game->grids.overlay[c.index]->getPosition(), game->positionOfItem(row, col));
    }

    EXPECT_EQ(game->grids.overlay[0]->getHitPoints(), 2) << "the cage takes the level's parameters";
    EXPECT_GE(game->grids.board[0]->getColorIndex(), 0) << "the bird under it has a random colour";
    // A crown counts its hit points below zero, one further than its parameter: 'fc,1' gives -(1 +
    // 1) = -2.
    EXPECT_EQ(game->grids.overlay[1]->getHitPoints(), -2);
    // The lookups below follow the stored pointer at once, so the entry has to be proved present
    // before them.
    ASSERT_EQ(game->drawing.featherCrownEffects.count(1), 1u);
    EXPECT_FALSE(game->drawing.featherCrownEffects[1]->isVisible());
    EXPECT_EQ(game->drawing.featherCrownEffects[1]->getParent(), game->grids.overlay[1]);
    // Colours in a level count from 1 and colour indices from 0, so 'h,2' gives index 1, and the
    // '1' of the glued bird further down gives index 0.
    EXPECT_EQ(game->grids.board[3]->getColorIndex(), 1);
    // The hatched bird is found by a name built from its row and column, here row 0 and column 3.
    // It waits hidden, and its picture has to match the hatchery's colour index 1, which is green.
    auto* hatched = dynamic_cast<engine::Sprite*>(game->scene.boardNode->getChildByName("hatched_0_3"));
    ASSERT_NE(hatched, nullptr);
    EXPECT_FALSE(hatched->isVisible());
    EXPECT_EQ(hatched->getLocalZOrder(), -10);
    EXPECT_EQ(hatched->getResourceName(), "green.webp");

    ASSERT_NE(game->drawing.cloudSprites[4], nullptr);
    EXPECT_EQ(game->drawing.cloudSprites[4]->getLocalZOrder(), 200);
    EXPECT_FLOAT_EQ(game->drawing.cloudSprites[4]->getScale(), 0.88f);
    ASSERT_NE(game->drawing.glueSprites[5], nullptr);
    EXPECT_EQ(game->drawing.glueSprites[5]->getLocalZOrder(), 90);
    // The glue list points at the very cell on the board, not at a copy, so a change to either is
    // seen through both.
    EXPECT_EQ(game->grids.gluedStars[5], game->grids.board[5]);
    EXPECT_FALSE(game->grids.board[5]->getIsDroppable()) << "a glued bird does not fall";
    EXPECT_EQ(game->grids.board[5]->getColorIndex(), 0);
    // A position without glue keeps a null slot, so code that walks the glue sprites has to test
    // each one.
    EXPECT_EQ(game->drawing.glueSprites[6], nullptr);
}

// Compares a hole with an ordinary cell of the same board: the hole has null slots where the cell
// has its drawing, hidden tile, glow and wood effect, yet it still gets a board piece.
TEST_F(SetupTest, HolesGetOnlyTheHolePiece) {
    // The wooden bird in the corner is needed. Wood effects are made only on boards that can have
    // wooden birds, and the check on woodEffects[0] below follows that pointer without testing it.
    GameLayer* game = build(levelJson({
        "***",
        "*x*",
        "**w",
    }));
    ASSERT_TRUE(game);
    // Row 1, column 1 is index 10, the 'x' in the middle of the picture.
    const int hole = 1 * 9 + 1;
    EXPECT_EQ(game->drawing.foregroundSprites[hole], nullptr);
    EXPECT_EQ(game->drawing.cellSprites[hole], nullptr);
    EXPECT_EQ(game->drawing.goalEffectSprites[hole], nullptr);
    EXPECT_EQ(game->drawing.woodEffects[hole], nullptr);
    ASSERT_NE(game->drawing.foregroundSprites[0], nullptr);
    EXPECT_EQ(game->drawing.foregroundSprites[0]->getLocalZOrder(), -100);
    EXPECT_FALSE(game->drawing.cellSprites[0]->isVisible());
    EXPECT_FALSE(game->drawing.goalEffectSprites[0]->isVisible());
    EXPECT_EQ(game->drawing.goalEffectSprites[0]->getLocalZOrder(), 150);
    EXPECT_EQ(game->drawing.woodEffects[0]->getPosition(), game->positionOfItem(0, 0) + engine::Vec2(-10, 0));

    std::vector<std::string> pieces;
    // Collects the names of the children at z order -110, the level of the board pieces. The cast
    // is unchecked, so anything else placed at that level would have to be a sprite too. The names
    // are later looked up by cell index, which relies on the pieces being listed in cell order.
    for (engine::Node* child : game->scene.boardNode->getChildren()) {
        if (child->getLocalZOrder() == -110) pieces.push_back(static_cast<engine::Sprite*>(child)->getResourceName());
    }
    // A picture of three by three still gives 81 pieces, as the board is always laid out nine by
    // nine. The assertion also keeps the lookup of pieces[10] in range.
    ASSERT_EQ(pieces.size(), 81u) << "every position has a board piece";
    EXPECT_EQ(pieces[hole].substr(0, 4), "bian");
    EXPECT_EQ(pieces[0].substr(0, 2), "di");
}

// The effects depend on the whole board, not on the single cell: one 'w' or 'o' in row 0 is enough
// for index 10 in row 1 to have one too.
TEST_F(SetupTest, WoodSwitchEffectsOnlyWhereWoodenBirdsCanBe) {
    struct Case {
        std::vector<std::string> picture;
        bool effects;
    };
    const std::vector<Case> cases = {
        {{"***", "***"}, false},
        {{"***", "*w*"}, true},  // a wooden bird switches once hit
        {{"***", "*o*"}, true},  // an owl turns birds wooden
    };
    for (const Case& c : cases) {
        // Pictures list the top row first, so back() is row 0, the only row that differs between
        // the cases.
        SCOPED_TRACE(c.picture.back());
        GameLayer* game = build(levelJson(c.picture));
        ASSERT_TRUE(game);
        for (int index : {0, 1, 10}) EXPECT_EQ(game->drawing.woodEffects[index] != nullptr, c.effects);
    }
}

// Follows the drop of the starting board, once with effects shown and once with instant effects,
// and counts the frames until the entry is over.
TEST_F(SetupTest, TheBoardEntersAsOneAndOnlyCellsThatShowDropIn) {
    struct Case {
        bool instant;
        int entryFrames;  // after the first, until the entry has ended
    };
    // A drop takes 0.4 s, 24 frames, the first run by build(); with instant
    // effects the entry ends in that first frame.
    const std::vector<Case> cases = {{false, 23}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instant ? "instant" : "shown");
        // Has to be set before build(), because build() itself starts the entry and runs its first
        // frame.
        engine::Director::getInstance()->setInstantEffects(c.instant);
        // Row 1 is the upper string: a cage at index 9, an empty cell at 10 and a hole at 11. Row
        // 0 below it holds three birds.
        GameLayer* game = build(levelJson({
            "c.x",
            "***",
        }));
        ASSERT_TRUE(game);
        // A running action stands for a drop, so this has to be asked straight after the build,
        // before the entry ends.
        const auto dropping = [](const StarSprite* cell) { return cell->getNumberOfRunningActions() > 0; };
        EXPECT_EQ(dropping(game->grids.board[0]), !c.instant) << "a bird drops in where it is seen";
        EXPECT_EQ(dropping(game->grids.overlay[9]), !c.instant) << "so does a cage";
        EXPECT_FALSE(dropping(game->grids.overlay[0])) << "an empty cover shows nothing";
        EXPECT_FALSE(dropping(game->grids.board[10])) << "nor does an empty board cell";
        EXPECT_FALSE(dropping(game->grids.board[11])) << "nor a hole";
        int frames = 0;
        // The limit of 100 frames keeps an entry that never ends from hanging the test; the count
        // then differs from the expected one and the test fails. With instant effects the loop is
        // not entered and the count stays 0.
        while (game->effects.boardEntryAnims > 0 && frames < 100) {
            runFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.entryFrames);
        EXPECT_EQ(game->grids.board[0]->getPosition(), game->positionOfItem(0, 0));
    }
}

// Builds the same full board in both modes and checks that leaving out the hidden sprites does not
// shift the random numbers that follow.
TEST_F(SetupTest, HiddenTilesAndGlowsAreNotMadeWithInstantEffectsButTheirDrawsAre) {
    std::vector<int> nextDraws;
    for (const bool instant : {false, true}) {
        SCOPED_TRACE(instant ? "instant" : "shown");
        engine::Director::getInstance()->setInstantEffects(instant);
        // The general random state and the colour generator are seeded separately, and both have
        // to start equal for the two builds to be comparable.
        Utils::seedRandState(5489);
        StarSprite::seedColorGenerator(5489);
        GameLayer* game = build(levelJson(fullBoard));
        ASSERT_TRUE(game);
        // The first number drawn after the build shows how far the random state moved. A build
        // that used one draw more or less would almost surely give another number out of this wide
        // range.
        nextDraws.push_back(Utils::randInt(0, 1 << 30));
        // Index 40 is row 4, column 4, the middle of the board.
        EXPECT_EQ(game->drawing.cellSprites[40] != nullptr, !instant);
        EXPECT_EQ(game->drawing.goalEffectSprites[40] != nullptr, !instant);
        ASSERT_NE(game->drawing.foregroundSprites[40], nullptr) << "the board's drawing is made either way";
    }
    EXPECT_EQ(nextDraws[0], nextDraws[1]);
}

// Calls the piece lookup directly on cell types, with no level built. In these cases the first
// number of a piece matches how many corners it treats and the second turns it in steps of 90.
TEST_F(SetupTest, BoardPiecesFollowTheCornerTable) {
    struct Case {
        std::vector<std::string> picture;
        int row, col;
        std::pair<int, int> piece;
    };
    // A hole uses the same turns as a cell's own corner. In the picture "**" over "*x" the hole at
    // row 0, column 1 has cells to its left and above, so its bend points to the top left and
    // gives {1, 270}, just like the top left corner of a full block.
    const std::vector<Case> cases = {
        {{"*"}, 0, 0, {4, 0}},                      // a lone cell rounds all four corners
        {{"***", "***", "***"}, 1, 1, {0, 0}},      // inside
        {{"***", "***", "***"}, 2, 2, {1, 0}},      // top right corner
        {{"***", "***", "***"}, 2, 0, {1, 270}},    // top left
        {{"***", "***", "***"}, 0, 0, {1, 180}},    // bottom left
        {{"***", "***", "***"}, 0, 2, {1, 90}},     // bottom right
        {{"***"}, 0, 1, {0, 0}},                    // middle of a single row: edges, no corners
        {{"***"}, 0, 0, {2, 270}},                  // left end of a row: both left corners
        {{"**", "*x"}, 0, 1, {1, 270}},             // a hole in a bend fills the corner towards the bend
        {{"*x", "x*"}, 1, 1, {1, 180}},
        {{"*x", "x*"}, 0, 0, {1, 0}},
        {{"*x*"}, 0, 1, {0, 0}},                    // a gap in a row: no bend
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " col " + std::to_string(c.col));
        EXPECT_EQ(GameLayer::determineBoardpiece(c.row, c.col, boardtest::pictureTypes(c.picture)), c.piece);
    }
}

// The board is centred on the box around its cells, not on the nine by nine grid. cx and cy are
// the middle of that box in columns and rows: columns 2 to 6 give 4, rows 0 to 3 give 1.5.
TEST_F(SetupTest, BoardIsCentredOnItsCells) {
    struct Case {
        std::vector<std::string> picture;
        float cx, cy;
    };
    const std::vector<Case> cases = {
        {fullBoard, 4, 4},
        {{"xx*****"}, 4, 0},            // columns 2..6 in row 0
        {{"*", "x", "x", "*"}, 0, 1.5f},  // rows 0..3 of column 0
    };
    for (const Case& c : cases) {
        GameLayer* game = build(levelJson(c.picture));
        ASSERT_TRUE(game);
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const float w = StarSprite::getContentWidth(StarSprite::BoardWidth);
        // 436.8 is half a board, four and a half cells of 97.0667. Each column that cx lies left
        // of 4 moves the origin one cell to the right: for the single column at 0 the shift is 4
        // cells, and with cy at 1.5 the board also moves 2.5 cells up.
        EXPECT_NEAR(game->scene.boardOriginX, win.width * 0.5f - 436.8f + w * (4 - c.cx), 1e-3);
        EXPECT_NEAR(game->scene.boardOriginY, win.height * 0.445f - 436.8f + w * (4 - c.cy), 1e-3);
        // The midpoint of two opposite corners is the centre of cell (4, 4). Adding cx - 4 cells
        // leads from there to the middle of the occupied columns, which has to fall on the middle
        // of the window.
        const engine::Vec2 centre = (game->positionOfItem(0, 0) + game->positionOfItem(8, 8)) / 2;
        EXPECT_NEAR(centre.x + w * (c.cx - 4), win.width * 0.5f, 1e-3);
    }
}

// A spawner row is the row of the column's top cell, or -1 for no spawning. That needs both the
// flag and a cell: column 1 has a cell in row 0 but its flag is false, so it stays at -1.
TEST_F(SetupTest, SpawnerRowsAndBoardMode) {
    GameLayer* game = build(levelJson(
        {
            "xxx",
            "*xx",
            "**x",
        },
        {"\"Spawner\": [true, false, true]"}));
    ASSERT_TRUE(game);
    // Column 0 spawns above its top cell in row 1; column 2 spawns but is all holes.
    EXPECT_EQ(game->grids.spawnerRows, (std::vector<int>{1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(game->grids.boardMode, 0);
    EXPECT_EQ(game->grids.refillColumnData, std::vector<int>(9, 0));

    // With no "Spawner" entry at all the board mode becomes 1 and all nine columns read -1.
    GameLayer* noSpawner = build(levelJson({"***"}));
    ASSERT_TRUE(noSpawner);
    EXPECT_EQ(noSpawner->grids.boardMode, 1);
    EXPECT_EQ(noSpawner->grids.spawnerRows, std::vector<int>(9, -1));
}

// When a level gives both limits, time wins and the steps are dropped. The limit not in use reads
// -1, so that value must not be taken for a used-up limit.
TEST_F(SetupTest, LimitsFromTheConditions) {
    struct Case {
        std::string condition;
        ConditionType type;
        int steps;
        float time;
    };
    const std::vector<Case> cases = {
        {"{\"steps\": 25}", ConditionType::Steps, 25, -1},
        {"{\"time\": 90}", ConditionType::Time, -1, 90},
        {"{\"steps\": 25, \"time\": 90}", ConditionType::Time, -1, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        GameLayer* game = build(levelJson({"**"}, {"\"condition\": " + c.condition}));
        ASSERT_TRUE(game);
        EXPECT_EQ(game->progress.conditionType, c.type);
        EXPECT_EQ(game->progress.stepsLeft, c.steps);
        EXPECT_FLOAT_EQ(game->progress.timeLeft, c.time);
        auto* timer = Utils::find(game->scene.rootNode, "timerLabel");
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->isVisible(), c.type == ConditionType::Time);
    }
    // Without a condition the steps get the fixed value 999, while the time is only held to a
    // range from 120 to 420.
    GameLayer* unlimited = build(levelJson({"**"}));
    ASSERT_TRUE(unlimited);
    EXPECT_EQ(unlimited->progress.stepsLeft, 999);
    EXPECT_GE(unlimited->progress.timeLeft, 120);
    EXPECT_LE(unlimited->progress.timeLeft, 420);
}

// The panel's node names depend on the number of goals. One or two goals use the single layout,
// with the count in the name. From three on, the first two nodes keep common names and only the
// later ones carry the count, as in goalNode_double_5_3.
TEST_F(SetupTest, GoalNodesByNumberOfGoals) {
    struct Case {
        std::string goals;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"{\"red\": 10}", {"goalNode_single_1_1"}},
        {"{\"egg\": 3, \"blue\": 5}", {"goalNode_single_2_1", "goalNode_single_2_2"}},
        {"{\"red\": 1, \"green\": 2, \"owl\": 3}", {"goalNode_double_1", "goalNode_double_2", "goalNode_double_3_3"}},
        {"{\"yellow\": 1, \"green\": 1, \"blue\": 1, \"purple\": 1, \"red\": 1}",
         {"goalNode_double_1", "goalNode_double_2", "goalNode_double_5_3", "goalNode_double_5_4",
          "goalNode_double_5_5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goals);
        GameLayer* game = build(levelJson({"**"}, {"\"Goal\": " + c.goals}));
        ASSERT_TRUE(game);
        std::vector<std::string> names;
        // Slots count from 1 and rise by one per goal in the order of the name map, so both maps
        // have to agree on that order.
        int slot = 1;
        for (const auto& [goal, name] : game->scene.goalNodeNames) {
            names.push_back(name);
            EXPECT_EQ(game->scene.goalSlots.at(goal), slot++) << "slots follow the goal order";
            engine::Node* node = Utils::find(game->scene.rootNode, name);
            ASSERT_NE(node, nullptr) << name;
            EXPECT_TRUE(node->isVisible());
        }
        EXPECT_EQ(names, c.names);
    }
    // A level with nothing to collect still uses the node for one goal and keeps one entry, None
    // with 0 left, in the remaining goals.
    GameLayer* scoreOnly = build(levelJson({"**"}, {"\"Goal\": {\"none\": 0}"}));
    ASSERT_TRUE(scoreOnly);
    engine::Node* node = Utils::find(scoreOnly->scene.rootNode, "goalNode_single_1_1");
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(Utils::find(node, "goalNumber")->isVisible());
    EXPECT_TRUE(Utils::find(node, "goalTick")->isVisible()) << "nothing to collect: the goal shows as met";
    EXPECT_EQ(scoreOnly->progress.goalsRemaining, (std::map<GoalType, int>{{GoalType::None, 0}}));
}

// The picture itself holds only plain stars, so the eggs and cages counted here come from the
// constraints.
TEST_F(SetupTest, ConstraintsShapeTheStartingBoard) {
    GameLayer* game = build(levelJson(fullBoard, {"\"Constraint\": {\"egg_amount\": 2, \"cage_amount\": 5}"}));
    ASSERT_TRUE(game);
    int eggs = 0, cages = 0;
    for (int index = 0; index < 81; ++index) {
        if (game->grids.board[index]->getStarType() == StarType::Egg) {
            ++eggs;
            // Row 8 is the top one, indices 72 to 80.
            EXPECT_EQ(index / 9, 8) << "eggs start in the top row";
        }
        if (game->grids.overlay[index]->getStarType() == StarType::Cage) {
            ++cages;
            // A placed cage has to cover a normal bird, so it can't land on one of the eggs.
            EXPECT_EQ(game->grids.board[index]->getStarType(), StarType::Normal);
        }
    }
    EXPECT_EQ(eggs, 2);
    EXPECT_EQ(cages, 5);
}

// Loading returns either a scene or an error. Both a level with bad contents and one without a
// file have to end in the error, and the first has to name its file.
TEST_F(SetupTest, AFailedLoadIsReportedAndBuildsNoScene) {
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before the scene is created from the file.
    std::ofstream(levelDir / "levels" / "7.json") << "{\"Type\": \"n\", \"Matrix\": [\"zz\"]}";
    auto scene = GameLayer::createScene(7, 0);
    ASSERT_FALSE(scene);
    EXPECT_NE(scene.error().find("7.json"), std::string::npos) << scene.error();
    auto missing = GameLayer::createScene(9999, 0);
    EXPECT_FALSE(missing);
}

}  // namespace
