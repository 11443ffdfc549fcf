// Cells a waiting prop may hit, what tutorial steps highlight, and clearing it all.
#include <gtest/gtest.h>

#include "BoardPicture.h"
#include "LevelHarness.h"
#include "board/BoardZOrder.h"
#include "core/TutorialData.h"
#include "engine/Layer.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/StarSprite.h"

namespace {

using boardtest::levelJson;

// Rows count from the bottom, nine cells each, so row 2, column 6 is 24. Cells in row 0 have their
// column as index, which is why the tests write those as plain numbers.
constexpr int cellIndex(int row, int col) { return row * 9 + col; }

// The tests call the highlight functions directly on a settled board and read back the search
// state, the depth order and the running actions.
class HighlightTest : public boardtest::LevelHarness {
protected:
    // Waits for the board to settle, so that cells rest on their places before a highlight changes
    // them. Returns null when the build fails, which the callers assert on.
    GameLayer* board(const std::vector<std::string>& picture, const std::vector<std::string>& members = {},
                     int level = 1, const std::map<int, std::string>& overrides = {}) {
        GameLayer* game = build(levelJson(picture, members, overrides), level);
        if (game) settle();
        return game;
    }
    // Copied into a set so that the comparison does not depend on the order in which cells were
    // highlighted.
    std::set<int> highlighted() const {
        return {layer->search.selectableHighlights.begin(), layer->search.selectableHighlights.end()};
    }
    // Starts the tutorial of `level` at `step` as the turn flow does.
    void tutorialStep(int level, int step) {
        // The step is not passed on directly but follows from the steps left: in a script of 4
        // steps, step 1 means 3 left. This must be set before the highlight call, which takes only
        // the level.
        layer->turn.tutorialStepsLeft = static_cast<int>(Global::tutorialData.at(level).size()) - step;
        layer->highlightSelectableNodes(level);
    }
    // Null when no finger is shown, which is how the tests check for its absence.
    engine::Node* finger() const { return layer->scene.effectNode->getChildByName(AnimationManager::fingerName); }
};

TEST_F(HighlightTest, PropTargets) {
    // Row 1: a yellow bird needing a group of 3, a bridge, a snow block, a hatchery.
    // Row 0: yellow, green (not generated in this level), blue, red, purple.
    const std::vector<std::string> picture = {
        "*-sh",
        "YGBRP",
    };
    // Gives the bird at row 1, column 0 its threshold of 3. That keeps it from Hammer, Windmill
    // and Lightning but not from Refresh and Brush.
    const std::map<int, std::string> overrides = {{cellIndex(1, 0), "1,3"}};
    const int threshold3 = cellIndex(1, 0), bridge = cellIndex(1, 1);
    using Mode = GameLayer::PropTargetMode;
    struct Case {
        Mode mode;
        std::set<int> targets;
    };
    // Brush leaves one cell: the bird in row 1 has the green one diagonally below it. The green
    // bird itself drops out because its colour is not generated, and the other birds in row 0 have
    // only the bridge, the snow or the hatchery as diagonal neighbours.
    const std::vector<Case> cases = {
        {Mode::Hammer, {bridge, 0, 1, 2, 3, 4}},    // selectable, threshold at most 1
        {Mode::Windmill, {bridge, 0, 1, 2, 3, 4}},  // the same
        {Mode::Lightning, {0, 1, 2, 3, 4}},         // no rainbow cells
        {Mode::Refresh, {threshold3, 0, 2, 3, 4}},  // colours the level generates
        // also a coloured diagonal neighbour; bridges, snow and hatcheries do not count
        {Mode::Brush, {threshold3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(toInt(c.mode)));
        // The board is built again for each mode, so no highlight of the last mode is left. The
        // zero in the rate list is what stops green from being generated.
        ASSERT_TRUE(board(picture, {"\"rate\": [1, 0, 1, 1, 1]"}, 1, overrides));
        layer->highlightSelectableNodes(c.mode);
        EXPECT_EQ(highlighted(), c.targets);
        EXPECT_EQ(layer->search.selectableProps.size(), 5u);
    }
}

// Uses the middle cell of three to follow one highlight through its whole life: raised and
// animated, repeated, then cleared back to rest.
TEST_F(HighlightTest, HighlightRaisesAndDimsAndClearRestores) {
    ASSERT_TRUE(board({"RRG"}));
    layer->highlightSelectableNodes(GameLayer::PropTargetMode::Hammer);
    ASSERT_EQ(highlighted(), (std::set<int>{0, 1, 2}));
    StarSprite* cell = layer->grids.board(0, 1);
    EXPECT_EQ(cell->getLocalZOrder(), BoardZOrder::raisedCell);
    EXPECT_EQ(cell->getAnimationState(), AnimationState::Highlighted);
    ASSERT_NE(cell->getStarAnimation(), nullptr);
    EXPECT_GT(cell->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Utils::find(layer->scene.rootNode, "bombOneNode")->getLocalZOrder(), 50);
    ASSERT_EQ(layer->scene.dimmingLayers.size(), 3u);
    EXPECT_EQ(layer->scene.dimmingLayers[1]->getParent(), layer->scene.boardNode);
    EXPECT_EQ(layer->scene.dimmingLayers[0]->getParent(), Utils::find(layer->scene.rootNode, "topPanel"));
    EXPECT_EQ(layer->scene.dimmingLayers[0]->getOpacity(), 180);

    // Called again without clearing in between. If the old layers were kept there would be six,
    // and the screen would turn darker with each call.
    layer->highlightSelectableNodes(GameLayer::PropTargetMode::Hammer);
    EXPECT_EQ(layer->scene.dimmingLayers.size(), 3u) << "a second highlight replaces the dimming";

    // Gives the running action time to change the cell, so that the checks after the clear show a
    // real return to its resting place and scale.
    runFrames(20);
    layer->clearSelectableHighlights();
    EXPECT_TRUE(layer->search.selectableHighlights.empty());
    EXPECT_EQ(cell->getLocalZOrder(), 0);
    EXPECT_EQ(cell->getAnimationState(), AnimationState::Still);
    EXPECT_EQ(cell->getPosition(), layer->positionOfItem(0, 1));
    EXPECT_FLOAT_EQ(cell->getScale(), 0.8f);
    EXPECT_EQ(cell->getNumberOfRunningActions(), 0u);
    // The nodes do not share one resting depth: the prop button returns to 0 but the goal panel to
    // -10, so the clear has to restore each to its own value.
    EXPECT_EQ(Utils::find(layer->scene.rootNode, "bombOneNode")->getLocalZOrder(), 0);
    EXPECT_EQ(Utils::find(layer->scene.rootNode, "goalRoot")->getLocalZOrder(), -10);
    EXPECT_TRUE(layer->scene.dimmingLayers.empty());
}

TEST_F(HighlightTest, TutorialStepsPickTheirCells) {
    const std::vector<std::string> full(9, "*********");
    struct Case {
        int level;
        int step;
        std::vector<std::string> picture;
        std::map<int, std::string> overrides;
        std::set<int> cells;
        bool finger;
        std::vector<std::string> members = {};
    };
    // The two cases for level 171 highlight the same cells. In the first each lies in a pair,
    // while in the second no two neighbours match, so no tap can take them and the finger is left
    // out. In level 12 the third cell with the same override, at row 5, column 5, is not picked.
    const std::vector<Case> cases = {
        {1, 0, {"xGGR", "xxxx", "xxxx"}, {}, {cellIndex(2, 1), cellIndex(2, 2)}, true},
        {1, 2, full, {}, {}, false},
        {10, 2, full, {}, {cellIndex(2, 1), cellIndex(2, 2), cellIndex(2, 6), cellIndex(2, 7)}, true},
        // The finger goes to a named cell a tap can take, and to none when no tap can.
        {171, 2, {"xxxxxxxYY", "xxxxxxxRR"}, {}, {cellIndex(0, 8), cellIndex(1, 8)}, true},
        {171, 2, {"xxxxxxxYG", "xxxxxxxGR"}, {}, {cellIndex(0, 8), cellIndex(1, 8)}, false},
        {11, 0, {"*c*", "c**"}, {}, {cellIndex(0, 0), cellIndex(1, 1)}, false},
        {12, 2, full, {{cellIndex(4, 3), "i"}, {cellIndex(4, 5), "i"}, {cellIndex(5, 5), "i"}},
         {cellIndex(4, 3), cellIndex(4, 5)}, false},
        {91, 0, {"***"}, {{1, "*,4"}}, {1}, false},
        {131, 1, full, {}, {cellIndex(4, 2), cellIndex(5, 2), cellIndex(3, 2), cellIndex(4, 3), cellIndex(4, 1)},
         true},
        {146, 0, {"*R*"}, {}, {1, cellIndex(8, 1), cellIndex(8, 4), cellIndex(8, 7)}, false,
         {"\"rate\": [1, 1, 1, 1, 0]"}},
        {191, 0, {"**"}, {{1, "n,cl"}}, {1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " step " + std::to_string(c.step));
        // A fresh board for each case, as a finger or highlight from the last one would spoil the
        // comparison.
        ASSERT_TRUE(board(c.picture, c.members, c.level, c.overrides));
        tutorialStep(c.level, c.step);
        EXPECT_EQ(highlighted(), c.cells);
        // Compares presence only, so a finger that should not be there fails just like a missing
        // one.
        EXPECT_EQ(finger() != nullptr, c.finger);
    }
}

TEST_F(HighlightTest, TutorialPropsAndPanels) {
    const std::vector<std::string> full(9, "*********");

    // Level 23 has a step that teaches a prop: only that prop can be chosen, its button is raised,
    // and the finger points at the button instead of a cell.
    ASSERT_TRUE(board(full, {}, 23));
    tutorialStep(23, 1);
    EXPECT_EQ(layer->search.selectableProps, (std::set<PropType>{PropType::ColorBrush}));
    EXPECT_FALSE(layer->props.propsCharged) << "the tutorial's prop is free";
    ASSERT_NE(finger(), nullptr);
    engine::Node* bottom = Utils::find(layer->scene.rootNode, "bottomPanel");
    // The button's position is relative to the bottom panel, so the panel's own position is added
    // to compare it with the finger, which hangs under the effect node.
    EXPECT_EQ(finger()->getPosition(), Utils::find(bottom, "colorBrushNode")->getPosition() + bottom->getPosition())
        << "the finger starts at the prop's button";
    EXPECT_EQ(Utils::find(bottom, "colorBrushNode")->getLocalZOrder(), 50);
    EXPECT_EQ(highlighted().size(), 9u);

    ASSERT_TRUE(board(full, {}, 1));
    tutorialStep(1, 3);
    engine::Node* condition = Utils::find(layer->scene.rootNode, "conditionRoot");
    EXPECT_EQ(condition->getLocalZOrder(), 50);
    EXPECT_GT(condition->getNumberOfRunningActions(), 0u) << "the condition panel swings";
    // Clearing also covers panels: the raised condition panel goes back to its resting depth of
    // -10.
    layer->clearSelectableHighlights();
    EXPECT_EQ(condition->getLocalZOrder(), -10);

    ASSERT_TRUE(board(full, {}, 33));
    tutorialStep(33, 0);
    engine::Node* goal = Utils::find(layer->scene.rootNode, "goalRoot");
    EXPECT_EQ(goal->getLocalZOrder(), 50);
    // Unlike the condition panel above, the goal panel gets no animation in this step.
    EXPECT_EQ(goal->getNumberOfRunningActions(), 0u) << "raised only";

    ASSERT_TRUE(board(full, {}, 2));
    // Set by hand because tutorialStep() looks the level up with at(), which needs an entry for
    // it. One step left makes the call reach the highlight as if a tutorial were running.
    layer->turn.tutorialStepsLeft = 1;
    layer->highlightSelectableNodes(2);
    EXPECT_TRUE(highlighted().empty()) << "a level without a script highlights nothing";
}

}  // namespace
