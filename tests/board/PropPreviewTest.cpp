// Choosing a prop on the bottom panel, aiming it, and the cells its preview
// covers; nothing here is used up except where a test says so.
#include <gtest/gtest.h>

#include "PropHarness.h"
#include "engine/Node.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"

namespace {

using boardtest::cellIndex;

// Row 4 at the top, row 0 at the bottom; the only group is the purple pair at the top right.
const std::vector<std::string> grid = {
    "YGBPP",
    "GBPRY",
    "BPRYG",
    "PRYGB",
    "RYGBP",
};

std::vector<std::string> with(std::vector<std::string> picture, int row, int col, char cell) {
    picture[static_cast<std::size_t>(4 - row)][static_cast<std::size_t>(col)] = cell;
    return picture;
}

class PropPreviewTest : public boardtest::PropHarness {
protected:
    // The cells that carry a target mark, which the other candidates do not.
    std::set<int> marked() const {
        // Marks are found by name among the board's children and traced back to cells by comparing
        // positions with all 81 cells. A mark that sits on no cell's position is left out, so a
        // misplaced one shows up as a missing index.
        std::set<int> cells;
        for (engine::Node* child : layer->scene.boardNode->getChildren()) {
            if (child->getName() != AnimationManager::propTargetName) continue;
            for (int index = 0; index < 81; ++index)
                if (layer->positionOfItem(index / 9, index % 9) == child->getPosition()) cells.insert(index);
        }
        return cells;
    }
};

TEST_F(PropPreviewTest, EachPropPreviewsItsAreaOfEffect) {
    struct Case {
        const char* name;
        PropType prop;
        std::vector<std::string> picture;
        std::map<int, std::string> overrides;
        std::string rates;
        int row, col;
        std::set<int> expected;
    };
    // Both special cells are corners of the square around (1, 1), so the brush case expects 9 - 2
    // = 7 cells.
    const auto snowAndHatchery = with(with(grid, 0, 0, 'h'), 2, 2, 's');
    // The hatchery replaces the red at (0, 0) and the snow block the yellow at (3, 4), which
    // leaves three reds on the diagonal.
    const auto withoutRedRefresh = with(with(grid, 0, 0, 'h'), 3, 4, 's');
    // Red is missing from the searched letters because the refresh case sets its rate, the last of
    // the five, to 0. Of 25 cells, the hatchery, the snow block and three reds drop out, so 20 are
    // expected.
    std::set<int> refreshCells;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            if (std::string("YGBP").find(withoutRedRefresh[static_cast<std::size_t>(4 - row)][static_cast<std::size_t>(col)]) !=
                std::string::npos)
                refreshCells.insert(cellIndex(row, col));
    // An override such as "4,2" makes the bird at that index purple with a group size of two;
    // "5,2" does the same for a red. The brush at (0, 4) would reach row -1 and column 5, so 4 of
    // its 9 cells remain.
    const Case cases[] = {
        {"hammer: the cell alone", PropType::BombOne, grid, {}, "[1, 1, 1, 1, 1]", 2, 2, {cellIndex(2, 2)}},
        {"windmill: the column without the snow block and the bird that needs a group of two",
         PropType::BombCol, with(grid, 3, 1, 's'), {{cellIndex(2, 1), "4,2"}}, "[1, 1, 1, 1, 1]", 1, 1,
         {cellIndex(0, 1), cellIndex(1, 1), cellIndex(4, 1)}},
        {"brush: the 3 x 3 square without the hatchery and the snow block", PropType::ColorBrush, snowAndHatchery, {},
         "[1, 1, 1, 1, 1]", 1, 1,
         {cellIndex(0, 1), cellIndex(0, 2), cellIndex(1, 0), cellIndex(1, 1), cellIndex(1, 2), cellIndex(2, 0),
          cellIndex(2, 1)}},
        {"brush at the edge: only cells on the board", PropType::ColorBrush, grid, {}, "[1, 1, 1, 1, 1]", 0, 4,
         {cellIndex(0, 3), cellIndex(0, 4), cellIndex(1, 3), cellIndex(1, 4)}},
        {"lightning: every red but the one that needs a group of two", PropType::BombColor, grid,
         {{cellIndex(1, 1), "5,2"}}, "[1, 1, 1, 1, 1]", 0, 0, {cellIndex(0, 0), cellIndex(2, 2), cellIndex(3, 3)}},
        {"refresh: birds of colours the level makes, no hatchery, no snow", PropType::Refresh, withoutRedRefresh, {},
         "[1, 1, 1, 1, 0]", 2, 1, refreshCells},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once for the whole test, so every case, the first
        // included, tears that down and starts on a fresh director and level directory.
        TearDown();
        SetUp();
        ASSERT_TRUE(start(c.picture, {{c.prop, 1}}, c.overrides, 7, c.rates));
        press(c.prop);
        EXPECT_EQ(layer->props.propSelected, static_cast<int>(c.prop));
        EXPECT_TRUE(layer->props.propArmed);
        // The finger stays down while the checks run, because lifting it over a filled preview
        // would use the prop.
        down(cellPoint(c.row, c.col));
        EXPECT_EQ(preview(), c.expected);
        EXPECT_EQ(layer->props.previewActions.size(), c.expected.size()) << "one wobble per previewed cell";
        EXPECT_EQ(marked(), c.expected) << "the cells hit are marked apart from the other candidates";
    }
}

// Under a cloud a bird's colour stays unknown: the lightning still hits the
// clouded red, but neither frames it nor wobbles it; the hammer, aimed by
// place, frames the cloud it is aimed at.
TEST_F(PropPreviewTest, PreviewsTellNothingACloudHides) {
    // The cloud covers the red in the middle of the diagonal, so the preview holds four cells
    // while marks and wobbles stop at three.
    const std::map<int, std::string> clouded = {{cellIndex(2, 2), "5,cl"}};
    ASSERT_TRUE(start(grid, {{PropType::BombColor, 1}, {PropType::BombOne, 1}}, clouded));
    press(PropType::BombColor);
    down(cellPoint(0, 0));
    EXPECT_EQ(preview(), (std::set<int>{cellIndex(0, 0), cellIndex(1, 1), cellIndex(2, 2), cellIndex(3, 3)}));
    EXPECT_EQ(marked(), (std::set<int>{cellIndex(0, 0), cellIndex(1, 1), cellIndex(3, 3)}));
    EXPECT_EQ(layer->props.previewActions.size(), 3u);
    // Sliding off the board empties the preview before the lift, so the lightning is not used and
    // the clouded red is still there for the hammer.
    move({-500, -500});
    up();

    press(PropType::BombOne);
    down(cellPoint(2, 2));
    EXPECT_EQ(marked(), std::set<int>{cellIndex(2, 2)});
    EXPECT_TRUE(layer->props.previewActions.empty()) << "no wobble out from under the cloud";
}

TEST_F(PropPreviewTest, HammerOnABirdThatNeedsAGroupPreviewsNothingAndLiftingUsesNothing) {
    // With a group size of two the lone red at (2, 2) is no target for the hammer. The lift
    // therefore meets an empty preview, and both counts, the attempt's and the profile's, must
    // still be 2.
    ASSERT_TRUE(start(grid, {{PropType::BombOne, 2}}, {{cellIndex(2, 2), "5,2"}}));
    press(PropType::BombOne);
    down(cellPoint(2, 2));
    EXPECT_EQ(layer->turn.targetStar, nullptr);
    EXPECT_TRUE(preview().empty());
    up();
    EXPECT_EQ(layer->props.propSelected, 0) << "the prop is put down";
    EXPECT_EQ(layer->props.itemCounts.at(PropType::BombOne), 2);
    EXPECT_EQ(owned(PropType::BombOne), 2);
    EXPECT_EQ(layer->grids.board(2, 2)->getStarType(), StarType::Normal);
}

TEST_F(PropPreviewTest, WindmillPreviewFollowsTheColumnNotTheCell) {
    ASSERT_TRUE(start(grid, {{PropType::BombCol, 1}}));
    press(PropType::BombCol);
    down(cellPoint(0, 1));
    ASSERT_EQ(preview().size(), 5u);
    // The action's address serves as the preview's identity: moving from row 0 to row 3 within
    // column 1 must leave the same object in front, whereas rebuilding the preview would put new
    // wobbles there.
    const engine::Action* first = layer->props.previewActions.front().get();
    move(cellPoint(3, 1));
    EXPECT_EQ(layer->props.previewActions.front().get(), first) << "same column: the preview is kept";
    move(cellPoint(2, 3));
    const std::set<int> column3 = {cellIndex(0, 3), cellIndex(1, 3), cellIndex(2, 3), cellIndex(3, 3), cellIndex(4, 3)};
    EXPECT_EQ(preview(), column3);
    EXPECT_EQ(marked(), column3) << "the marks move with the aim";
    move({-500, -500});
    EXPECT_TRUE(preview().empty()) << "off the board the preview ends";
    EXPECT_TRUE(marked().empty());
    up();
    EXPECT_EQ(layer->props.itemCounts.at(PropType::BombCol), 1) << "an empty preview uses nothing";
}

TEST_F(PropPreviewTest, ButtonsChooseArmSwapAndPutDown) {
    ASSERT_TRUE(start(grid, {{PropType::BombOne, 1}, {PropType::ColorBrush, 1}}));
    // Touch and lift are sent separately here, since press would hide the state in between, where
    // the prop is chosen but not yet armed.
    down(buttonPoint(PropType::BombOne));
    EXPECT_EQ(layer->props.propSelected, static_cast<int>(PropType::BombOne));
    EXPECT_FALSE(layer->props.propArmed) << "chosen, not armed until the button is released";
    EXPECT_FALSE(layer->search.selectableHighlights.empty()) << "the hammer's targets are marked";
    up();
    EXPECT_TRUE(layer->props.propArmed);

    press(PropType::ColorBrush);
    EXPECT_EQ(layer->props.propSelected, static_cast<int>(PropType::ColorBrush)) << "another button swaps the prop";

    press(PropType::ColorBrush);
    EXPECT_EQ(layer->props.propSelected, 0) << "the same button puts it down";
    EXPECT_FALSE(layer->props.propArmed);
    EXPECT_TRUE(layer->search.selectableHighlights.empty());
    auto* button = Utils::find(layer, "colorBrushButton");
    ASSERT_NE(button, nullptr);
    // Thirty frames are half a second, time for the button's scaling to finish before its size is
    // read.
    runFrames(30);
    EXPECT_FLOAT_EQ(button->getScale(), 0.65f) << "the button rests at its small size";
    EXPECT_EQ(layer->props.itemCounts.at(PropType::ColorBrush), 1);
}

TEST_F(PropPreviewTest, NoButtonAnswersWhileCellsChangeColour) {
    ASSERT_TRUE(start(grid, {{PropType::BombOne, 1}}));
    // The counter is set by hand to stand for a running recolour. It must go back to 0 before the
    // second press, which shows that the counter alone held the button back.
    layer->effects.recolourAnims = 1;
    press(PropType::BombOne);
    EXPECT_EQ(layer->props.propSelected, 0);
    layer->effects.recolourAnims = 0;
    press(PropType::BombOne);
    EXPECT_EQ(layer->props.propSelected, static_cast<int>(PropType::BombOne));
}

TEST_F(PropPreviewTest, SwingBoardsTakeTheTouchAndSwing) {
    ASSERT_TRUE(start(grid));
    struct Case {
        const char* root;
        const char* board;
    };
    for (const Case c : {Case{"conditionRoot", "conditionBoard"}, Case{"goalRoot", "goalBoard"}}) {
        SCOPED_TRACE(c.root);
        engine::Node* root = Utils::find(layer, c.root);
        ASSERT_NE(root, nullptr);
        engine::Node* board = Utils::find(root, c.board);
        ASSERT_NE(board, nullptr);
        // Actions already running on the root would satisfy the count below, so they are stopped
        // first; what runs afterwards comes from the touch.
        root->stopAllActions();
        // The board hangs below the root, where its ropes are tied.
        down(root->getParent()->convertToWorldSpace(root->getPosition() + board->getPosition()));
        up();
        EXPECT_GT(root->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(root->getLocalZOrder(), -10) << "a swing leaves the panel hanging behind the top board";
        EXPECT_EQ(layer->props.propSelected, 0);
        EXPECT_EQ(layer->turn.stepCount, 0);
    }
    // Cell (4, 3) belongs to the purple pair, the grid's one group, so this tap takes a step. The
    // count going from 0 to 1 shows that the touches on the boards did not reach the cells.
    down(cellPoint(4, 3));
    up();
    EXPECT_EQ(layer->turn.stepCount, 1) << "beside the boards a touch is a plain tap";
}

}  // namespace
