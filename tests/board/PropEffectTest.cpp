// What each prop does to the board once the finger is lifted, and what it
// costs: one item from the attempt and the profile, never a step.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "PropHarness.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "profile/UserZindo.h"

namespace {

using boardtest::cellIndex;

// Row 4 at the top; no spawner, so cleared cells are not refilled. Four reds
// on the diagonal, five yellows, one purple pair at the top right.
const std::vector<std::string> grid = {
    "YGBPP",
    "GBPRY",
    "BPRYG",
    "PRYGB",
    "RYGBP",
};

int countOf(GameLayer* layer, int colour) {
    int n = 0;
    for (int index = 0; index < 81; ++index) {
        const StarSprite* cell = layer->grids.board[index];
        if (cell->getStarType() == StarType::Normal && cell->getColorIndex() == colour) ++n;
    }
    return n;
}

int birds(GameLayer* layer) {
    int n = 0;
    for (int index = 0; index < 81; ++index) n += layer->grids.board[index]->getStarType() == StarType::Normal;
    return n;
}

class PropEffectTest : public boardtest::PropHarness {};

// Breaking props clear their cells and score five a cell times the cells
// broken together; none of them costs a step.
TEST_F(PropEffectTest, BreakingPropsClearTheirCellsWithoutAStep) {
    struct Case {
        const char* name;
        PropType prop;
        int row, col;
        int birdsLeft;
        int score;
    };
    const Case cases[] = {
        {"hammer: one cell", PropType::BombOne, 2, 2, 24, 5},
        {"windmill: the whole column", PropType::BombCol, 0, 1, 20, 5 * 5 * 5},
        {"lightning: every red", PropType::BombColor, 0, 0, 21, 4 * 4 * 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(start(grid, {{c.prop, 2}}));
        useOn(c.prop, c.row, c.col);
        EXPECT_EQ(layer->props.propSelected, 0);
        EXPECT_EQ(layer->props.itemCounts.at(c.prop), 1);
        EXPECT_EQ(owned(c.prop), 1);
        EXPECT_EQ(countLabel(c.prop), "1");
        ASSERT_TRUE(settleTurn());
        EXPECT_EQ(birds(layer), c.birdsLeft);
        EXPECT_EQ(layer->progress.score, c.score);
        EXPECT_EQ(layer->progress.stepsLeft, 20);
        EXPECT_EQ(layer->turn.stepCount, 0);
    }
}

TEST_F(PropEffectTest, LightningOnFiveOrMoreShowsTheComboOnFourItDoesNot) {
    struct Case {
        int row, col;
        int colour;
        bool combo;
    };
    const Case cases[] = {{0, 1, ColorIndex::Yellow, true}, {0, 0, ColorIndex::Red, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        TearDown();
        SetUp();
        ASSERT_TRUE(start(grid, {{PropType::BombColor, 1}}));
        useOn(PropType::BombColor, c.row, c.col);
        EXPECT_EQ(layer->scene.bannerNode->getChildByName(AnimationManager::comboRootName) != nullptr, c.combo);
        ASSERT_TRUE(settleTurn());
        EXPECT_EQ(countOf(layer, c.colour), 0);
    }
}

TEST_F(PropEffectTest, WindmillSparesWhatItDoesNotPreview) {
    // Column 1 from the bottom: yellow, red, purple needing a group of two,
    // snow of three hit points, green.
    std::vector<std::string> picture = grid;
    picture[1][1] = 's';
    ASSERT_TRUE(start(picture, {{PropType::BombCol, 1}}, {{cellIndex(2, 1), "4,2"}, {cellIndex(3, 1), "c,3"}}));
    useOn(PropType::BombCol, 0, 1);
    ASSERT_TRUE(settleTurn());
    EXPECT_EQ(layer->grids.board(0, 1)->getColorIndex(), ColorIndex::Purple) << "the purple bird stayed and fell";
    EXPECT_EQ(layer->grids.board(0, 1)->getExplodeThreshold(), 2);
    EXPECT_EQ(layer->grids.board(3, 1)->getStarType(), StarType::SnowBlock) << "fixed blocks do not fall";
    EXPECT_EQ(layer->grids.board(3, 1)->getHitPoints(), 2)
        << "one hit from the green bird's blast beside it, none from the wind";
}

TEST_F(PropEffectTest, BrushPaintsTheSquareInTheTargetsColourWithoutAStep) {
    ASSERT_TRUE(start(grid, {{PropType::ColorBrush, 1}}));
    useOn(PropType::ColorBrush, 1, 1);
    ASSERT_TRUE(settleTurn());
    for (int row = 0; row <= 2; ++row)
        for (int col = 0; col <= 2; ++col)
            EXPECT_EQ(layer->grids.board(row, col)->getColorIndex(), ColorIndex::Red) << row << "," << col;
    EXPECT_EQ(layer->grids.board(3, 0)->getColorIndex(), ColorIndex::Green) << "outside the square";
    EXPECT_EQ(birds(layer), 25);
    EXPECT_EQ(layer->progress.stepsLeft, 20);
    EXPECT_EQ(layer->turn.stepCount, 0);
    EXPECT_TRUE(layer->turn.stepResolved) << "recolouring does not run the end-of-step phases again";
    EXPECT_EQ(owned(PropType::ColorBrush), 0);
}

TEST_F(PropEffectTest, RefreshRecoloursOnlyColoursTheLevelMakes) {
    // The level makes yellow and red; green, blue and purple birds keep their colour.
    ASSERT_TRUE(start(grid, {{PropType::Refresh, 1}}, {}, 7, "[1, 0, 0, 0, 1]"));
    useOn(PropType::Refresh, 0, 0);
    ASSERT_TRUE(settleTurn());
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const char was = grid[static_cast<std::size_t>(4 - row)][static_cast<std::size_t>(col)];
            const int colour = layer->grids.board(row, col)->getColorIndex();
            if (was == 'Y' || was == 'R') {
                EXPECT_TRUE(colour == ColorIndex::Yellow || colour == ColorIndex::Red) << row << "," << col;
            } else {
                EXPECT_EQ(colour, std::string("xGBP").find(was)) << row << "," << col;
            }
        }
    }
    EXPECT_EQ(layer->progress.stepsLeft, 20);
    EXPECT_EQ(owned(PropType::Refresh), 0);
}

// The windmill spins the cells it breaks; cells reset while still spinning
// (the column falls before the farthest spin ends) must stand upright again.
TEST_F(PropEffectTest, WindmillLeavesNoCellTilted) {
    const std::vector<std::string> tall(9, "YGBPRYGBP");
    ASSERT_TRUE(start(tall, {{PropType::BombCol, 1}}, {}, 7));
    engine::Director::getInstance()->setInstantEffects(false);
    useOn(PropType::BombCol, 0, 4);
    ASSERT_TRUE(settleTurn());
    for (int index = 0; index < 81; ++index) {
        const float rotation = layer->grids.board[index]->getRotation();
        EXPECT_NEAR(std::remainder(rotation, 360.0f), 0, 1e-3) << index / 9 << "," << index % 9;
    }
}

// A recolour hands each bird its threshold again; only a real one (above 1)
// may show as a number, so plain birds carry no "1" afterwards.
TEST_F(PropEffectTest, RecolouringLabelsOnlyThresholdsAboveOne) {
    for (const PropType prop : {PropType::Refresh, PropType::ColorBrush}) {
        SCOPED_TRACE(static_cast<int>(prop));
        TearDown();
        SetUp();
        ASSERT_TRUE(start(grid, {{prop, 1}}, {{cellIndex(0, 0), "5,3"}}));
        useOn(prop, 1, 1);
        ASSERT_TRUE(settleTurn());
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 5; ++col) {
                const engine::Label* label = layer->grids.board(row, col)->getExplodeThresholdLabel();
                const bool shown = label && label->isVisible();
                if (row == 0 && col == 0) {
                    ASSERT_TRUE(shown);
                    EXPECT_EQ(label->getString(), "3");
                } else {
                    EXPECT_FALSE(shown) << row << "," << col;
                }
            }
        }
    }
}

// Levels 19, 23, 28, 31 and 33 hand out one prop each, one per attempt.
TEST_F(PropEffectTest, FreeTutorialPropIsGivenOncePerAttempt) {
    ASSERT_TRUE(start(grid, {{PropType::BombOne, 2}}, {}, 28));
    layer->giveTutorialProp();
    layer->giveTutorialProp();
    EXPECT_EQ(layer->props.itemCounts.at(PropType::BombOne), 3);
    EXPECT_EQ(countLabel(PropType::BombOne), "3");
    EXPECT_EQ(owned(PropType::BombOne), 2);
}

// Which uses the profile pays for: nothing while the level's free prop waits
// unused (itself included), everything once it has gone, and everything on a
// level without one. Stored counts after each use, in order.
TEST_F(PropEffectTest, FreePropChargingTable) {
    struct Use {
        PropType prop;
        int row, col;
        std::map<PropType, int> ownedAfter;
    };
    struct Case {
        const char* name;
        int level;
        std::map<PropType, int> profile;
        std::vector<Use> uses;
    };
    const PropType hammer = PropType::BombOne, brush = PropType::ColorBrush, refresh = PropType::Refresh;
    const Case cases[] = {
        {"19: a hammer while the free refresh waits",
         19,
         {{hammer, 2}},
         {{hammer, 3, 3, {{hammer, 2}, {refresh, 0}}},
          {refresh, 0, 0, {{hammer, 2}, {refresh, 0}}},
          {hammer, 3, 0, {{hammer, 1}, {refresh, 0}}}}},
        {"28: a brush first, then the free hammer, then the player's",
         28,
         {{hammer, 2}, {brush, 2}},
         {{brush, 1, 1, {{hammer, 2}, {brush, 2}}},
          {hammer, 3, 3, {{hammer, 2}, {brush, 2}}},
          {hammer, 3, 0, {{hammer, 1}, {brush, 2}}},
          {brush, 2, 2, {{hammer, 1}, {brush, 1}}}}},
        {"28: the free hammer first",
         28,
         {{hammer, 1}, {brush, 1}},
         {{hammer, 3, 3, {{hammer, 1}, {brush, 1}}}, {brush, 1, 1, {{hammer, 1}, {brush, 0}}}}},
        {"20: no free prop, every use is charged", 20, {{hammer, 2}}, {{hammer, 3, 3, {{hammer, 1}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(start(grid, c.profile, {}, c.level));
        layer->giveTutorialProp();
        for (std::size_t i = 0; i < c.uses.size(); ++i) {
            const Use& use = c.uses[i];
            SCOPED_TRACE(i);
            const int before = layer->props.itemCounts.at(use.prop);
            useOn(use.prop, use.row, use.col);
            EXPECT_EQ(layer->props.itemCounts.at(use.prop), before - 1) << "the attempt always spends one";
            for (const auto& [prop, count] : use.ownedAfter) EXPECT_EQ(owned(prop), count) << static_cast<int>(prop);
            ASSERT_TRUE(settleTurn());
        }
    }
}

// Level 19's tutorial asks for the refresh: only that button answers, and
// the free one is used even though the profile holds refreshes of its own.
TEST_F(PropEffectTest, TutorialStepUsesTheFreePropOnly) {
    UserZindo::inst()->setTutorialLevel(18, true);
    const std::vector<std::string> full(9, "*********");
    ASSERT_TRUE(start(full, {{PropType::Refresh, 2}, {PropType::BombOne, 1}}, {}, 19));
    layer->giveTutorialProp();
    // The first step shows once the board has settled from the start.
    ASSERT_TRUE(
        runUntil([this] { return layer->scene.rootNode->getChildByName(GameLayer::tutorialDialogName) != nullptr; }));
    runFrames(30);  // the panel pops in
    engine::Node* dialog = layer->scene.rootNode->getChildByName(GameLayer::tutorialDialogName);
    engine::Node* exit = Utils::find(dialog, "exitButton");
    ASSERT_NE(exit, nullptr);
    down(exit->getParent()->convertToWorldSpace(exit->getPosition()));
    up();
    ASSERT_TRUE(
        runUntil([this] { return layer->turn.tutorialStepsLeft == 1 && !layer->search.selectableHighlights.empty(); }));

    press(PropType::BombOne);
    EXPECT_EQ(layer->props.propSelected, 0) << "the step does not ask for the hammer";
    press(PropType::Refresh);
    ASSERT_EQ(layer->props.propSelected, static_cast<int>(PropType::Refresh));
    const int target = *layer->search.selectableHighlights.begin();
    down(cellPoint(target / 9, target % 9));
    up();
    EXPECT_EQ(layer->turn.tutorialStepsLeft, 0);
    EXPECT_EQ(layer->props.itemCounts.at(PropType::Refresh), 2);
    EXPECT_EQ(owned(PropType::Refresh), 2) << "the free refresh";
    ASSERT_TRUE(settleTurn());
    useOn(PropType::Refresh, 0, 0);
    EXPECT_EQ(owned(PropType::Refresh), 1);
}

TEST_F(PropEffectTest, LevelsWithoutAFreePropHandOutNothing) {
    ASSERT_TRUE(start(grid, {}, {}, 20));
    layer->giveTutorialProp();
    for (const auto& [prop, count] : layer->props.itemCounts) EXPECT_EQ(count, 0) << static_cast<int>(prop);
}

// Breaking props end like a step (the eagle beside the birds eats one);
// recolouring props do not.
TEST_F(PropEffectTest, OnlyBreakingPropsLetTheEndOfStepPhasesRun) {
    struct Case {
        PropType prop;
        int row, col;
        int birdsLeft;
    };
    const Case cases[] = {
        {PropType::BombOne, 0, 4, 22},
        {PropType::ColorBrush, 1, 3, 24},
        {PropType::Refresh, 1, 3, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.prop));
        TearDown();
        SetUp();
        std::vector<std::string> picture = grid;
        picture[0][0] = 'a';
        ASSERT_TRUE(start(picture, {{c.prop, 1}}));
        useOn(c.prop, c.row, c.col);
        ASSERT_TRUE(settleTurn());
        EXPECT_EQ(birds(layer), c.birdsLeft);
        EXPECT_EQ(layer->progress.stepsLeft, 20);
    }
}

}  // namespace
