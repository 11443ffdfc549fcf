// What the board shows over what: the tutorial dimming over everything not
// highlighted (covers, glue and clouds too), a highlighted position's whole
// stack over the dimming, and nothing under a cloud ever moving into sight.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BoardPicture.h"
#include "TapHarness.h"  // cellIndex
#include "TurnHarness.h"
#include "board/BoardZOrder.h"
#include "core/TutorialData.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "fx/StarSprite.h"

namespace {

using boardtest::cellIndex;

class BoardDrawOrderTest : public boardtest::TurnHarness {
protected:
    std::string levelText(const std::vector<std::string>& picture, const std::map<int, std::string>& overrides) {
        return boardtest::levelJson(picture,
                                    {"\"Goal\": {\"red\": 60}", "\"condition\": {\"steps\": 20}",
                                     "\"stars\": [10, 20, 30]"},
                                    overrides);
    }
    // Starts the tutorial of `level` at `step` as the turn flow does.
    void tutorialStep(int level, int step) {
        layer->turn.tutorialStepsLeft = static_cast<int>(Global::tutorialData.at(level).size()) - step;
        layer->highlightSelectableNodes(level);
    }
    // Each node's place in the order the scene is drawn.
    std::map<const engine::Node*, int> drawOrder() const {
        std::map<const engine::Node*, int> order;
        layer->scene.rootNode->visitInDrawOrder(
            [&](engine::Node* node) { order.emplace(node, static_cast<int>(order.size())); });
        return order;
    }
};

// Row 0: a caged bird, a crowned bird, a glued bird, a bird under a cloud and
// a plain one, under a row of yellows to tap. Level 11's first step
// highlights the caged positions only.
TEST_F(BoardDrawOrderTest, DimmingCoversEverythingButTheHighlightedStack) {
    const std::map<int, std::string> overrides = {{cellIndex(0, 2), "2,g"}, {cellIndex(0, 3), "3,cl"}};
    ASSERT_TRUE(play(levelText({"YYYYY", "ckGBR"}, overrides), 11));
    tutorialStep(11, 0);
    ASSERT_EQ(layer->search.selectableHighlights.size(), 1u);
    ASSERT_TRUE(layer->search.selectableHighlights.contains(cellIndex(0, 0)));
    ASSERT_EQ(layer->scene.dimmingLayers.size(), 3u);

    auto order = drawOrder();
    const int dim = order.at(layer->scene.dimmingLayers[1]);
    EXPECT_LT(order.at(layer->grids.overlay[cellIndex(0, 1)]), dim) << "a crown that is not highlighted is dimmed";
    EXPECT_LT(order.at(layer->drawing.glueSprites[cellIndex(0, 2)]), dim) << "so is glue";
    EXPECT_LT(order.at(layer->drawing.cloudSprites[cellIndex(0, 3)]), dim) << "and a cloud";
    EXPECT_LT(order.at(layer->grids.board[cellIndex(0, 4)]), dim);
    const int caged = order.at(layer->grids.board[cellIndex(0, 0)]);
    EXPECT_GT(caged, dim) << "the highlighted bird rises above the dimming";
    EXPECT_GT(order.at(layer->grids.overlay[cellIndex(0, 0)]), caged) << "with its cage still over it";

    layer->clearSelectableHighlights();
    order = drawOrder();
    for (int col = 0; col < 5; ++col) {
        SCOPED_TRACE(col);
        const int index = cellIndex(0, col);
        EXPECT_LT(order.at(layer->grids.board[index]), order.at(layer->grids.overlay[index]))
            << "covers lie over their birds";
        if (const engine::Sprite* cloud = layer->drawing.cloudSprites[index]) {
            EXPECT_LT(order.at(layer->grids.overlay[index]), order.at(cloud));
        }
        if (const engine::Sprite* glue = layer->drawing.glueSprites[index]) {
            EXPECT_LT(order.at(layer->grids.board[index]), order.at(glue));
        }
    }
    EXPECT_EQ(layer->grids.overlay[cellIndex(0, 0)]->getLocalZOrder(), BoardZOrder::cover);
    EXPECT_EQ(layer->drawing.cloudSprites[cellIndex(0, 3)]->getLocalZOrder(), BoardZOrder::cloud);
}

// Level 191's cloud step, the prop candidates, the hint and the idle hops:
// for a minute of play nothing under a cloud grows, moves or hops.
TEST_F(BoardDrawOrderTest, NothingUnderACloudMovesIntoSight) {
    // The clouded yellows on the left are the largest group, so the hint picks them.
    const std::vector<std::string> picture = {"YYYRR", "YYYRR", "YYYRR"};
    std::map<int, std::string> overrides;
    std::vector<int> clouded;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            overrides[cellIndex(row, col)] = "1,cl";
            clouded.push_back(cellIndex(row, col));
        }
    }
    ASSERT_TRUE(play(levelText(picture, overrides), 191));
    engine::Director::getInstance()->setInstantEffects(false);
    const auto stillHidden = [&](const char* when) {
        for (int index : clouded) {
            const StarSprite* cell = layer->grids.board[index];
            ASSERT_FLOAT_EQ(cell->getScale(), cell->getOriginalScale()) << when << " " << index;
            ASSERT_EQ(cell->getPosition(), layer->positionOfItem(index / 9, index % 9)) << when << " " << index;
            ASSERT_EQ(cell->getArmature()->getAnimation()->getCurrentMovementID().rfind("idle", 0), std::string::npos)
                << when << " " << index;
        }
    };

    tutorialStep(191, 0);
    ASSERT_EQ(layer->search.selectableHighlights.size(), clouded.size());
    EXPECT_GT(layer->drawing.cloudSprites[clouded[0]]->getLocalZOrder(),
              layer->grids.board[clouded[0]]->getLocalZOrder());
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        stillHidden("cloud step");
    }
    layer->clearSelectableHighlights();

    layer->highlightSelectableNodes(GameLayer::PropTargetMode::Hammer);  // every bird
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        stillHidden("prop candidates");
    }
    layer->clearSelectableHighlights();

    // The hint comes after a few seconds without a tap, the hops every three.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        runFrames(1);
        stillHidden("idle play");
    }
}

}  // namespace
