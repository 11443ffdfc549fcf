#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/sdl/DrawList.h"

using engine::LayerColor;
using engine::Node;
using engine::sdl::DrawItem;

namespace {

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::resetInstance(); }
    void TearDown() override { engine::Director::resetInstance(); }

    // A small filled square named `name`, so it shows up in the list.
    static LayerColor* box(const std::string& name) {
        LayerColor* layer = LayerColor::create({255, 255, 255, 255}, 10, 10);
        layer->setName(name);
        return layer;
    }
    static std::string order(const Node& root) {
        std::string out;
        for (const DrawItem& item : engine::sdl::buildDrawList(root, {})) {
            if (!out.empty()) out += ' ';
            out += item.node->getName();
        }
        return out;
    }
};

TEST_F(DrawListTest, ZOrderThenArrivalWithNegativeChildrenUnderTheParent) {
    LayerColor* root = box("root");
    root->addChild(box("a"), 1);
    root->addChild(box("b"), -1);
    root->addChild(box("c"), 0);
    root->addChild(box("d"), 1);
    root->addChild(box("e"), -2);
    LayerColor* f = box("f");
    root->addChild(f, 0);
    f->addChild(box("f-under"), -1);
    f->addChild(box("f-over"), 3);
    EXPECT_EQ(order(*root), "e b root c f-under f f-over a d");

    // Reordering moves a node and its subtree.
    root->reorderChild(f, 2);
    EXPECT_EQ(order(*root), "e b root c a d f-under f f-over");
}

TEST_F(DrawListTest, HiddenSubtreesAndTransparentNodesAreSkipped) {
    Node* root = Node::create();
    LayerColor* hidden = box("hidden");
    hidden->addChild(box("under-hidden"));
    hidden->setVisible(false);
    root->addChild(hidden);
    LayerColor* clear = box("clear");
    clear->setOpacity(0);
    LayerColor* own = box("own-opacity");
    own->setCascadeOpacityEnabled(false);
    clear->addChild(own);
    clear->addChild(box("cascaded"));
    root->addChild(clear);
    LayerColor* empty = LayerColor::create({255, 255, 255, 255}, 0, 10);
    empty->setName("zero-width");
    root->addChild(empty);
    root->addChild(box("shown"));
    EXPECT_EQ(order(*root), "shown");
}

TEST_F(DrawListTest, ItemsCarryWorldTransformAndDisplayedColour) {
    Node* root = Node::create();
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    parent->setOpacity(128);
    root->addChild(parent);
    LayerColor* child = box("child");
    child->setColor({10, 20, 30});
    child->setPosition(5, 5);
    parent->addChild(child);
    // Target pixels: x + 1000, y flipped, as a viewport would.
    const engine::AffineTransform toPixels{1, 0, 0, -1, 1000, 500};
    const auto items = engine::sdl::buildDrawList(*root, toPixels);
    ASSERT_EQ(items.size(), 1u);
    const engine::Vec2 corner = items[0].toPixels.apply({10, 10});  // the child's top right
    EXPECT_FLOAT_EQ(corner.x, 1000 + 100 + 2 * 15);
    EXPECT_FLOAT_EQ(corner.y, 500 - (200 + 2 * 15));
    EXPECT_EQ(items[0].color, (engine::Color4B{10, 20, 30, 128}));
}

TEST_F(DrawListTest, PictureNamesThatResolveToNothingDrawNothing) {
    Node* root = Node::create();
    engine::Label* empty = engine::Label::createWithTTF("", "HYRunYuanJ.ttf", 20);
    empty->setName("empty-label");
    root->addChild(empty);
    engine::Label* text = engine::Label::createWithTTF("hi", "HYRunYuanJ.ttf", 20);
    text->setName("label");
    root->addChild(text);
    const auto items = engine::sdl::buildDrawList(*root, {}, [](const std::string&, engine::sdl::PictureRef&) {
        return false;
    });
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, DrawItem::Kind::Text);
    EXPECT_EQ(items[0].label, text);
}

}  // namespace
