// The level's remembered lookups of its own layout nodes.
#include <gtest/gtest.h>

#include "BoardPicture.h"
#include "LevelHarness.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"

namespace {

class LayoutNodeTest : public boardtest::LevelHarness {};

TEST_F(LayoutNodeTest, AnswersAsTheTreeDoesEvenAfterANodeLeaves) {
    GameLayer* game = build(boardtest::levelJson({"YYG"}));
    ASSERT_TRUE(game);
    engine::Node* star = game->layoutNode("star2");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star, Utils::find(game->scene.rootNode, "star2"));
    EXPECT_EQ(game->layoutNode("star2"), star);
    EXPECT_EQ(game->layoutNode("goalLabel", game->layoutNode("topPanel")),
              Utils::find(game->layoutNode("topPanel"), "goalLabel"));

    // A node taken out of the tree is not answered from memory.
    engine::RefPtr<engine::Node> kept = star;
    star->removeFromParent();
    EXPECT_EQ(game->layoutNode("star2"), nullptr);
    engine::Node* replacement = engine::Node::create();
    replacement->setName("star2");
    game->scene.rootNode->addChild(replacement);
    EXPECT_EQ(game->layoutNode("star2"), replacement);
    EXPECT_EQ(game->layoutNode<engine::Label>("star2"), nullptr) << "of another kind";
}

}  // namespace
