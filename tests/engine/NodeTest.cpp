/*
 * Checks the scene tree: child order, transforms, opacity and colour passed down, lookup by name,
 * entering and leaving, node memory, and scene changes through Director. Each test starts with a
 * fresh Director and a running scene, so nodes made by addNode run as soon as they are added.
 * Nodes are reference counted: a parent holds its children, and a new node is also held by the
 * frame's pool until a step ends the frame. Tests that watch a node being freed or a scene being
 * replaced therefore have to call step.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/NodeFind.h"

using namespace engine;

namespace {

class NodeTest : public EngineTest {
protected:
    // Joins the names in list order, so with one-letter names the result reads as the drawing
    // order from back to front.
    static std::string names(const Node* parent) {
        std::string out;
        for (const Node* child : parent->getChildren()) out += child->getName();
        return out;
    }
    // The node returned is held by the frame's pool alone, so it needs a parent or a RefPtr before
    // the next step.
    static Node* named(const std::string& name) {
        Node* n = Node::create();
        n->setName(name);
        return n;
    }
};

TEST_F(NodeTest, ZOrderIsStableAmongEquals) {
    Node* root = addNode();
    root->addChild(named("a"), 1);
    root->addChild(named("b"), 0);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), -2);
    root->addChild(named("e"), 0);
    // d has z -2, b and e have 0, a and c have 1; within one z the order of adding decides, which
    // gives d, b, e, a, c.
    EXPECT_EQ(names(root), "dbeac");
    root->getChildByName("b")->setLocalZOrder(1);  // moves behind the others at 1
    EXPECT_EQ(names(root), "deacb");
    root->getChildByName("c")->setLocalZOrder(1);  // unchanged z keeps its place
    EXPECT_EQ(names(root), "deacb");
}

TEST_F(NodeTest, TransformsRoundTripThroughAnchorScaleAndRotation) {
    Node* parent = addNode();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    parent->addChild(child);

    struct Case {
        Vec2 local, world;
    };
    // The anchor (20,10) sits at parent (10,10) = world (120,70). Local +x
    // turns to world -y, local +y to world +x, both doubled.
    const Case cases[] = {{{20, 10}, {120, 70}}, {{30, 10}, {120, 50}}, {{20, 15}, {130, 70}}, {{0, 0}, {100, 110}}};
    // Checks each pair in both directions. For local (0, 0), the offset from the anchor is (-20,
    // -10); a quarter turn clockwise makes it (-10, 20), the position moves it to (0, 30), and the
    // parent's scale of 2 and position give (100, 110).
    for (const Case& c : cases) {
        Vec2 w = child->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.local.x << "," << c.local.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.local.x << "," << c.local.y;
        Vec2 back = child->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
    // This variant measures from the anchor and not from the corner, so (0, 0) lands on the
    // anchor's world x of 120.
    EXPECT_NEAR(child->convertToWorldSpaceAR({0, 0}).x, 120, 1e-3);
    // The box is in the parent's space: the quarter turn swaps 40 x 20 to 20 x 40, and the
    // parent's own scale of 2 isn't in it.
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(NodeTest, SkewShearsAboutTheAnchorAfterScaleBeforeRotation) {
    struct Case {
        const char* what;
        float rotation, scaleX, scaleY, skewX, skewY;
        Vec2 local, world;
    };
    // A 40x20 node, anchor at its centre (20,10), placed at (100,50).
    const Case cases[] = {
        {"no skew", 0, 1, 1, 0, 0, {30, 20}, {110, 60}},
        {"skew x 45: up 10 moves right 10", 0, 1, 1, 45, 0, {20, 20}, {110, 60}},
        {"skew x 45: the anchor stays", 0, 1, 1, 45, 0, {20, 10}, {100, 50}},
        {"skew x -45 below the anchor moves right", 0, 1, 1, -45, 0, {20, 0}, {110, 40}},
        {"skew y 45: right 20 rises 20", 0, 1, 1, 0, 45, {40, 10}, {120, 70}},
        {"skew after scale: shear in scaled units", 0, 2, 3, 45, 0, {20, 20}, {130, 80}},
        {"skew then rotation 90 clockwise", 90, 1, 1, 45, 0, {20, 20}, {110, 40}},
        {"both skews", 0, 1, 1, 45, -45, {30, 20}, {120, 50}},
    };
    // With scale (2, 3) and skew x 45, a point 10 above the anchor goes to 30 above, then moves
    // right by the same 30, to (130, 80). With both skews, offset (10, 10) becomes (10 + 10, 10 -
    // 10): each axis is sheared by the other's value from before the skew, which gives (120, 50).
    for (const Case& c : cases) {
        Node* node = addNode();
        node->setContentSize({40, 20});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(100, 50);
        node->setRotation(c.rotation);
        node->setScale(c.scaleX, c.scaleY);
        node->setSkewX(c.skewX);
        node->setSkewY(c.skewY);
        const Vec2 w = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.what;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.what;
        const Vec2 back = node->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
    }
}

TEST_F(NodeTest, OpacityCascadesColourOnlyWhenAsked) {
    Node* root = addNode();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    mid->setOpacity(128);
    EXPECT_EQ(leaf->getOpacity(), 255);
    // Opacities multiply down the tree: 128 * 128 / 255 is about 64.3, kept as 64. The leaf's own
    // value stays 255.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    mid->setCascadeOpacityEnabled(false);
    // Switching off the cascade at mid cuts off root's share as well, so the leaf is fully opaque
    // again.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);

    mid->setColor({255, 0, 128});
    // Colour, unlike opacity, isn't passed down until it is switched on, so the leaf is still
    // white.
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B::WHITE);
    mid->setCascadeColorEnabled(true);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(NodeTest, FindPrefersDirectChildThenDepthFirstInChildOrder) {
    Node* root = addNode();
    Node* a = named("a");
    Node* b = named("b");
    root->addChild(a);
    root->addChild(b);
    Node* deepX = named("x");
    a->addChild(named("a1"));
    a->getChildByName("a1")->addChild(deepX);
    Node* shallowX = named("x");
    b->addChild(shallowX);
    EXPECT_EQ(Utils::find(root, "x"), deepX) << "a's subtree comes before b's";
    Node* directX = named("x");
    // Added last, yet it wins over both deeper nodes, because direct children are checked before
    // any subtree.
    root->addChild(directX);
    EXPECT_EQ(Utils::find(root, "x"), directX);
    EXPECT_EQ(Utils::find(root, "missing"), nullptr);
    EXPECT_EQ(Utils::find<Scene>(root, "x"), nullptr) << "wrong kind";
}

TEST_F(NodeTest, RemovalAndLifecycle) {
    Node* root = addNode();
    // The handle keeps the child alive once it has no parent, so it can be examined and added
    // again.
    RefPtr<Node> child = named("child");
    root->addChild(child, 0, 5);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(root->getChildByTag(5), child.get());
    EXPECT_EQ(child->getParent(), root);
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->addChild(child);
    root->addChild(named("other"));
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    step(0);  // the frame's pool lets go of its reference
    EXPECT_EQ(child->getReferenceCount(), 1u) << "only our handle holds it";
}

// Entering walks the children there were when it began: a sibling removed
// on the way is skipped, one added on the way enters once (as it is added),
// and a deep tree below (walks nested in walks) enters and leaves whole.
TEST_F(NodeTest, EnteringATreeWhoseNodesRearrangeTheirSiblings) {
    struct Logged : Node {
        std::string* log = nullptr;
        std::function<void()> afterEntering;
        void onEnter() override {
            *log += getName() + " ";
            // Node::onEnter enters the children, so writing the name before it puts parents ahead
            // of their children in the log, and afterEntering runs once the whole subtree has
            // entered.
            Node::onEnter();
            if (afterEntering) afterEntering();
        }
    };
    // b is missing because a removes it before its turn. d is added to a root that is already
    // running, so it enters at once, ahead of c, although it stands after c in the list.
    std::string log, expected = "root a d c ";
    const auto make = [&](const std::string& name) {
        auto* n = createAutoreleased<Logged>();
        n->setName(name);
        n->log = &log;
        return n;
    };
    RefPtr<Logged> root = make("root");
    Logged* a = make("a");
    RefPtr<Logged> b = make("b");
    Logged* c = make("c");
    RefPtr<Logged> d = make("d");
    root->addChild(a);
    root->addChild(b);
    root->addChild(c);
    // Runs while root is still walking its children, so both calls change the very list being
    // walked.
    a->afterEntering = [&] {
        root->removeChild(b);
        root->addChild(d);
    };
    std::vector<Node*> deep;
    Node* level = c;
    // Forty levels of three nodes make 120 in all, with a walk open at each level while the
    // deepest ones enter.
    for (int depth = 0; depth < 40; ++depth) {
        for (int i = 0; i < 3; ++i) {
            Logged* n = make(std::to_string(depth) + "." + std::to_string(i));
            level->addChild(n);
            deep.push_back(n);
        }
        level = level->getChildren().front();  // the first child of each level carries the next
    }
    // Each node enters its children before its next sibling enters.
    std::function<void(Node*)> preorder = [&](Node* n) {
        for (Node* child : n->getChildren()) {
            expected += child->getName() + " ";
            preorder(child);
        }
    };
    // expected already ends with c's own name, so this adds only what lies below it.
    preorder(c);

    scene->addChild(root);
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_TRUE(d->isRunning());
    for (Node* n : deep) EXPECT_TRUE(n->isRunning()) << n->getName();
    root->removeFromParent();
    for (Node* n : deep) EXPECT_FALSE(n->isRunning()) << n->getName();
    EXPECT_FALSE(d->isRunning());
}

TEST_F(NodeTest, UnreferencedNodesAreFreedAtTheEndOfTheFrame) {
    struct Probe : Node {
        bool* freed = nullptr;
        // The null check lets a test disarm a probe that will outlive the flag it points to.
        ~Probe() override {
            if (freed) *freed = true;
        }
    };
    bool keptFreed = false, droppedFreed = false;
    auto* kept = createAutoreleased<Probe>();
    kept->freed = &keptFreed;
    scene->addChild(kept);
    // With no parent and no handle, this node is held by the pool alone, so the step frees it;
    // kept has the scene's reference as well.
    createAutoreleased<Probe>()->freed = &droppedFreed;
    step(0.016f);
    EXPECT_FALSE(keptFreed);
    EXPECT_TRUE(droppedFreed);
    kept->freed = nullptr;  // freed with the scene after this test's locals are gone
}

TEST_F(NodeTest, AFreedNodesBlockServesTheNextNodeOfItsSizeAsANewNode) {
    // A bigger kind of node, so its block comes from another list than Node's.
    struct Wide : Node {
        int payload[40] = {};
    };
    RefPtr<Wide> first = createAutoreleased<Wide>();
    // Makes the pool drop its reference, so that first is the sole holder and the reset below
    // really frees the block.
    step(0.1f);
    // Sets the name, tag and payload to unusual values so that anything left over in the reused
    // block would show in the second node.
    first->setName("first");
    first->setTag(7);
    first->payload[39] = 5;
    // The address is taken before the reset and later compared, not read through. The sanitizer
    // build leaves out the comparison, hence maybe_unused.
    [[maybe_unused]] const void* block = first.get();
    first.reset();
    RefPtr<Node> plain = Node::create();  // another size: takes nothing from Wide's list
    RefPtr<Wide> second = createAutoreleased<Wide>();
    // The sanitizer build takes nodes from the plain heap.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(static_cast<const void*>(second.get()), block);
#endif
    EXPECT_EQ(second->getName(), "");
    EXPECT_EQ(second->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(second->payload[39], 0);
    EXPECT_EQ(second->getReferenceCount(), 2u) << "ours and the frame's pool";
}

TEST_F(NodeTest, ReplaceSceneTakesEffectNextFrame) {
    Director* director = Director::getInstance();
    Node* old = addNode();
    bool oldTimerRan = false;
    old->scheduleOnce([&](float) { oldTimerRan = true; }, 0.5f, "late");
    Scene* next = Scene::create();
    director->replaceScene(next);
    EXPECT_EQ(director->getRunningScene(), scene);
    // One second is longer than the timer's 0.5, so the timer would have fired if the old scene
    // had still been updated in this frame.
    step(1);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(oldTimerRan) << "the old scene's timers are cleaned up";
}

TEST_F(NodeTest, VisibleSizeIsDesignWidthWithFrameAspect) {
    Director* director = Director::getInstance();
    director->setFrameSize({720, 1280});
    // The width is fixed at 960 and the height follows the frame: 1280 * 960 / 720 is about
    // 1706.7. The 1080 x 1920 frame has the same shape and gives the same height.
    EXPECT_EQ(director->getVisibleSize(), Size(960, 1280 * 960.0f / 720));
    director->setFrameSize({1080, 1920});
    EXPECT_FLOAT_EQ(director->getVisibleSize().height, 1920 * 960.0f / 1080);
    // A width of 0 can't serve as the divisor of that ratio, so the previous size stays.
    director->setFrameSize({0, 100});  // ignored
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 960);
}

// Layouts built in a running scene (its dialogs) keep the scene's design area
// after the window changes shape; the next scene takes the new one.
TEST_F(NodeTest, RunningSceneKeepsItsDesignSizeUntilTheNextScene) {
    Director* director = Director::getInstance();
    director->setFrameSize({540, 960});
    Scene* first = Scene::create();
    director->runWithScene(first);
    step(0);
    // For this frame the design height would be 1024 * 960 / 768 = 1280, yet the running scene
    // must go on reporting 960 * 960 / 540, about 1706.7.
    director->setFrameSize({768, 1024});
    EXPECT_FLOAT_EQ(director->getVisibleSize().height, 1706.6666f);
    EXPECT_FLOAT_EQ(first->getContentSize().height, 1706.6666f);
    Scene* next = Scene::create();
    // Creating the next scene is enough to take up the new shape: it hasn't been run yet, and
    // getVisibleSize already follows it.
    EXPECT_EQ(next->getContentSize(), Size(960, 1280));
    EXPECT_EQ(director->getVisibleSize(), Size(960, 1280));
}

}  // namespace
