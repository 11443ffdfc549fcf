/*
 * Builds small node trees and checks the flat list of items that buildDrawList makes of them:
 * which nodes get in, in what order, and with what pixel transform and colour. The ordering tests
 * compare node names joined into a string, while the others read the items themselves. The second
 * argument maps world units to target pixels, and an empty one leaves the coordinates as they are.
 * An optional third argument looks up pictures by name.
 */
#include <gtest/gtest.h>

#include <cmath>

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
    // The director is shared by the whole process, so it is reset on both sides of a test to keep
    // one test's state out of the next.
    void SetUp() override { engine::Director::resetInstance(); }
    void TearDown() override { engine::Director::resetInstance(); }

    // A small filled square named `name`, so it shows up in the list.
    static LayerColor* box(const std::string& name) {
        // Size and opacity must both be above zero here, since a node lacking either is left out
        // of the list.
        LayerColor* layer = LayerColor::create({255, 255, 255, 255}, 10, 10);
        layer->setName(name);
        return layer;
    }
    // Joins the names of the listed nodes in drawing order with single spaces, so a missing, extra
    // or misplaced item shows up in the failure text.
    static std::string order(const Node& root) {
        std::string out;
        for (const DrawItem& item : engine::sdl::buildDrawList(root, {})) {
            if (!out.empty()) out += ' ';
            out += item.node->getName();
        }
        return out;
    }
};

// Children with negative z come before their parent, the others after it, and equal z keeps the
// order of adding. Hence e (-2), b (-1), root, then c and f (both 0), then a and d (both 1). The
// same rule applies again inside f, whose subtree stays in one piece.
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
    // A plain Node draws nothing itself, so the root's name is not expected in the list.
    Node* root = Node::create();
    LayerColor* hidden = box("hidden");
    hidden->addChild(box("under-hidden"));
    hidden->setVisible(false);
    root->addChild(hidden);
    LayerColor* clear = box("clear");
    clear->setOpacity(0);
    LayerColor* own = box("own-opacity");
    // Turning cascading off on the child does not shield it: the parent's opacity of 0 still
    // reaches it, and it is expected to be skipped.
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

// The child's corner (10, 10) moves by (5, 5) to (15, 15), is doubled to (30, 30) by the parent
// and shifted to (130, 230). The target transform then gives x = 1130 and y = 500 - 230 = 270.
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
    // Stops the test here if the count is wrong, because the lines below read items[0].
    ASSERT_EQ(items.size(), 1u);
    const engine::Vec2 corner = items[0].toPixels.apply({10, 10});  // the child's top right
    EXPECT_FLOAT_EQ(corner.x, 1000 + 100 + 2 * 15);
    EXPECT_FLOAT_EQ(corner.y, 500 - (200 + 2 * 15));
    // The parent's opacity scales the child's alpha, 255 * 128 / 255 = 128, while the child's own
    // red, green and blue come through unchanged.
    EXPECT_EQ(items[0].color, (engine::Color4B{10, 20, 30, 128}));
}

// The expected edges follow from pixel centres: a pixel counts when its centre lies at or after
// the left edge and before the right one. From 10.4 to 10.6 the centre 10.5 is inside, so pixel 10
// stays; from 10.6 to 10.9 there is no centre, so no item is made. Vertically, 0.25 to 5.25 gives
// 0 to 5 in the same way.
TEST_F(DrawListTest, UprightItemsLandOnWholePixelsCoveringTheSamePixelCentres) {
    const struct {
        const char* what;
        float x, width, rotation;
        float left, right;  // expected pixel edges; NAN: left as placed
        bool drawn;
    } cases[] = {
        {"fraction below a half rounds down", 10.3f, 20, 0, 10, 30, true},
        {"fraction above a half rounds up", 10.7f, 20.6f, 0, 11, 31, true},
        {"edges on half pixels cover the centre to their right", 10.5f, 2, 0, 10, 12, true},
        {"a sliver over a pixel centre keeps that pixel", 10.4f, 0.2f, 0, 10, 11, true},
        {"a sliver between centres covers nothing", 10.6f, 0.3f, 0, 0, 0, false},
        {"rotated items keep their exact transform", 10.3f, 20, 30, NAN, NAN, true},
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        LayerColor* layer = LayerColor::create({255, 255, 255, 255}, c.width, 5);
        layer->setPosition(c.x, 0.25f);
        layer->setRotation(c.rotation);
        root->addChild(layer);
        const auto items = engine::sdl::buildDrawList(*root, {});
        ASSERT_EQ(items.size(), c.drawn ? 1u : 0u) << c.what;
        if (!c.drawn) continue;
        // Transform and box are compared as a product, so the check holds whichever of the two
        // carries the snapping.
        const engine::Rect box = items[0].toPixels.applyToRect(items[0].box);
        // NAN compares unequal even to itself, so the marker has to be tested with isnan.
        if (std::isnan(c.left)) {
            // The root has no offset of its own, so the layer's transform to its parent is also
            // its world transform. The match must be exact, as a rotated item is not to be shifted
            // at all.
            EXPECT_EQ(items[0].toPixels.tx, layer->getNodeToParentTransform().tx) << c.what;
            continue;
        }
        EXPECT_FLOAT_EQ(box.getMinX(), c.left) << c.what;
        EXPECT_FLOAT_EQ(box.getMaxX(), c.right) << c.what;
        EXPECT_FLOAT_EQ(box.getMinY(), 0) << c.what;
        EXPECT_FLOAT_EQ(box.getMaxY(), 5) << c.what;
    }
}

// Rounding position and width separately would fail here. Piece 2 starts at 24.35, which becomes
// 24, and a width rounded to 10 would end it at 34, but piece 3 starts at 34.72, which becomes 35,
// leaving a gap of one pixel. Both edges therefore have to be snapped from their exact places.
TEST_F(DrawListTest, NeighbouringPiecesStillMeetOnceSnapped) {
    // Pieces 10.37 units wide side by side from a fractional start: each
    // one's right edge must be the next one's left edge.
    Node* root = Node::create();
    for (int i = 0; i < 8; ++i) {
        LayerColor* piece = LayerColor::create({255, 255, 255, 255}, 10.37f, 10);
        piece->setPosition(3.61f + 10.37f * i, 0);
        root->addChild(piece);
    }
    const auto items = engine::sdl::buildDrawList(*root, {});
    ASSERT_EQ(items.size(), 8u);
    // Comparing neighbours by index works because the pieces share one z and so stay in the order
    // they were added.
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_FLOAT_EQ(items[i - 1].toPixels.applyToRect(items[i - 1].box).getMaxX(),
                        items[i].toPixels.applyToRect(items[i].box).getMinX())
            << "between pieces " << i - 1 << " and " << i;
}

TEST_F(DrawListTest, PictureNamesThatResolveToNothingDrawNothing) {
    Node* root = Node::create();
    engine::Label* empty = engine::Label::createWithTTF("", "HYRunYuanJ.ttf", 20);
    empty->setName("empty-label");
    root->addChild(empty);
    engine::Label* text = engine::Label::createWithTTF("hi", "HYRunYuanJ.ttf", 20);
    text->setName("label");
    root->addChild(text);
    // This lookup fails for whatever name it is given. The label with text is listed all the same,
    // so text items do not depend on it, and the label with an empty string yields no item.
    const auto items = engine::sdl::buildDrawList(*root, {}, [](const std::string&, engine::sdl::PictureRef&) {
        return false;
    });
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, DrawItem::Kind::Text);
    EXPECT_EQ(items[0].label, text);
}

}  // namespace
