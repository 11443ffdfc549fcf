/*
 * Feeds made-up touches, keys and custom events straight into the Director's event dispatcher and
 * compares the order of the callbacks, recorded as strings, with an expected list. The first
 * fixture builds nodes that claim touches inside their box and log each phase, which shows
 * claiming, swallowing, cancelling and removal. The second derives from it with listeners that log
 * a name and refuse the touch, so that one touch passes through the whole order. Both write to one
 * shared log, which has to be emptied between two checks in the same test. Tests that loop over
 * cases run the fixture's setup again for each case, because the expected lists count on a scene
 * without the nodes of the case before.
 */
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/EventDispatcher.h"

using namespace engine;

namespace {

class EventTest : public EngineTest {
protected:
    // Asked of the Director on each call rather than kept, so no pointer to it is held across a
    // repeated SetUp().
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A 100x100 node at the origin whose listener claims touches inside it
    // and records every phase as "<name><phase>".
    Node* touchable(const std::string& name, int z, bool swallow, Node* parent = nullptr) {
        Node* node = Node::create();
        node->setContentSize({100, 100});
        (parent ? parent : scene)->addChild(node, z, name);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The node is captured as a raw pointer, so this callback relies on the dispatcher not
        // calling it once the node is freed.
        l->onTouchBegan = [this, node, name](Touch* t, Event*) {
            // Logged before the hit test: a "B" entry means the listener was asked, not that it
            // claimed the touch. A claim shows in the "M" and "E" entries that follow.
            log.push_back(name + "B");
            // The bounding box is in the parent's coordinates, so the touch goes through the
            // parent's transform, not the node's own. With a parent at (300, 300) scaled by 2, a
            // touch at (310, 310) becomes (5, 5), which is inside.
            return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(t->getLocation()));
        };
        // Neither this nor the ended callback tests the position: who gets them depends on the
        // claim made at the start of the touch.
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + "M"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + "E"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return node;
    }
    void tap(Vec2 at) {
        dispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 0, at);
        dispatcher()->dispatchTouch(EventTouch::EventCode::MOVED, 0, at + Vec2{1, 1});
        dispatcher()->dispatchTouch(EventTouch::EventCode::ENDED, 0, at + Vec2{1, 1});
    }

    // Callbacks in the order they ran. It keeps growing within a test until cleared.
    std::vector<std::string> log;
};

TEST_F(EventTest, TouchesGoTopmostFirstAndSwallowingStopsThem) {
    struct Case {
        const char* name;
        bool swallowTop, swallowMiddle;
        std::vector<std::string> expected;
    };
    // In "middleSwallows" top claims without swallowing, so mid is asked too; mid claims and
    // swallows, so low gets no phase at all. The moves and ends then go to both claimants, in the
    // order they claimed.
    const Case cases[] = {
        {"noSwallow", false, false, {"topB", "midB", "lowB", "topM", "midM", "lowM", "topE", "midE", "lowE"}},
        {"topSwallows", true, false, {"topB", "topM", "topE"}},
        {"middleSwallows", false, true, {"topB", "midB", "topM", "midM", "topE", "midE"}},
    };
    for (const Case& c : cases) {
        // Starts the case with a new scene; nodes left from the case before would add their own
        // entries to the log.
        SetUp();
        // Added out of draw order on purpose: z decides, then arrival.
        touchable("mid", 1, c.swallowMiddle);
        touchable("low", -1, false);
        // Shares z 1 with "mid" but is added later, so it lies on top and is asked first.
        touchable("top", 1, c.swallowTop);
        tap({50, 50});
        EXPECT_EQ(log, c.expected) << c.name;
        log.clear();
    }
}

TEST_F(EventTest, OnlyClaimantsSeeMovesAndEnds) {
    Node* a = touchable("a", 0, false);
    // Covers x from 200 to 300, so the tap at (50, 50) misses it. Its z still puts it first in
    // line: it logs "bB", refuses, and the touch goes on to "a".
    touchable("b", 1, false)->setPosition(200, 0);
    (void)a;
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"bB", "aB", "aM", "aE"}));
}

TEST_F(EventTest, ChildrenDrawAboveTheirParentAndFollowItsTransform) {
    Node* parent = touchable("parent", 0, true);
    parent->setPosition(300, 300);
    parent->setScale(2);
    touchable("child", 0, true, parent);
    // The child swallows the touch, so the parent below it is not even asked, though the point is
    // inside the parent as well.
    tap({310, 310});  // child spans (300,300)-(500,500) in world space
    EXPECT_EQ(log, (std::vector<std::string>{"childB", "childM", "childE"}));
    log.clear();
    // In the parent's space this point is (-125, -125), outside the child, and the parent's own
    // box starts at (300, 300). Both are asked, both refuse, and no move or end follows.
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"childB", "parentB"}));
}

TEST_F(EventTest, FixedPrioritiesSurroundTheSceneGraph) {
    touchable("graph", 0, false);
    // Registered out of order, so the expected list can only come from sorting: negative
    // priorities ascending, then the scene graph, then the positive one.
    for (int priority : {5, -3, -7}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, priority](Touch*, Event*) {
            log.push_back(std::to_string(priority));
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
    }
    // Outside the 100x100 node, so "graph" refuses and the touch still reaches priority 5. With no
    // claimant there is nothing to end.
    dispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 0, {500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"-7", "-3", "graphB", "5"}));
}

TEST_F(EventTest, HiddenSceneNodesAndRemovedNodesGetNoTouches) {
    // Both removed nodes swallow and have a higher z than "kept". If either were still served, it
    // would log first and keep the touch from reaching "kept".
    Node* gone = touchable("gone", 2, true);
    Node* outside = touchable("outside", 3, true);
    outside->removeFromParentAndCleanup(false);  // still alive, no longer running
    outside->retain();
    gone->removeFromParent();
    touchable("kept", 0, true);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"keptB", "keptM", "keptE"}));
    // Balances the retain() above.
    outside->release();
}

TEST_F(EventTest, NodeDestroyedMidTouchIsNotCalledAgain) {
    Node* node = touchable("n", 0, true);
    dispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 0, {10, 10});
    node->removeFromParent();
    step(0);  // frees it
    // The touch was claimed by a node that no longer exists. The end must find no listener: an
    // "nE" entry would mean a callback ran for a freed node.
    dispatcher()->dispatchTouch(EventTouch::EventCode::ENDED, 0, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"nB"}));
}

TEST_F(EventTest, BackKeyGoesToTheSmallestPriorityFirst) {
    for (int priority : {10, -100, 1}) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [this, priority](EventKeyboard::KeyCode key, Event* e) {
            if (key != EventKeyboard::KeyCode::KEY_BACK) return;
            log.push_back(std::to_string(priority));
            // Ends the dispatch after -100 and 1 have been served, so the listener at priority 10
            // does not log.
            if (priority == 1) e->stopPropagation();
        };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
    }
    // The flag is true for a press and false for a release. The listeners set only onKeyReleased,
    // so the press must log nothing.
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);
    EXPECT_TRUE(log.empty());
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(log, (std::vector<std::string>{"-100", "1"}));
}

TEST_F(EventTest, CustomEventsCarryUserDataAndTolerateChangesDuringDispatch) {
    int payload = 42;
    std::vector<std::string> seen;
    // Captured by reference and filled in after the first listener is registered. That listener
    // reads it during the dispatch, when it already points to the second one.
    EventListenerCustom* second = nullptr;
    dispatcher()->addCustomEventListener("event.user_data_changed", [&](EventCustom* e) {
        seen.push_back("first:" + std::to_string(*static_cast<int*>(e->getUserData())));
        // Removes a listener that is still waiting for its turn in the running dispatch; it must
        // be skipped, so "second" is not seen.
        dispatcher()->removeEventListener(second);
        // Added to the name being dispatched. It must wait for a later dispatch, otherwise "late"
        // would be seen in this one.
        dispatcher()->addCustomEventListener("event.user_data_changed", [&](EventCustom*) { seen.push_back("late"); });
    });
    second = dispatcher()->addCustomEventListener("event.user_data_changed",
                                                  [&](EventCustom*) { seen.push_back("second"); });
    dispatcher()->addCustomEventListener("event.stamina_time_tick", [&](EventCustom*) { seen.push_back("tick"); });

    // The listener gets the address of the local itself and casts it back to int, so the
    // pointed-to type must match on both sides.
    dispatcher()->dispatchCustomEvent("event.user_data_changed", &payload);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:42"}));
    seen.clear();
    // Takes away the first listener and the late one together, by name. The tick listener has
    // another name and must survive.
    dispatcher()->removeCustomEventListeners("event.user_data_changed");
    dispatcher()->dispatchCustomEvent("event.user_data_changed", &payload);
    dispatcher()->dispatchCustomEvent("event.stamina_time_tick");
    EXPECT_EQ(seen, (std::vector<std::string>{"tick"}));
    dispatcher()->removeAllEventListeners();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventTest, CancelAndRepeatedBeganEndTheClaim) {
    Node* node = touchable("n", 0, true);
    auto* l = EventListenerTouchOneByOne::create();
    std::string phases;
    l->onTouchBegan = [&](Touch*, Event*) {
        phases += "B";
        return true;
    };
    // The node's own listener sets no cancel callback, which is why the log shows only its two
    // "nB" entries.
    l->onTouchCancelled = [&](Touch*, Event*) { phases += "C"; };
    dispatcher()->addEventListenerWithFixedPriority(l, -1);
    dispatcher()->addEventListenerWithFixedPriority(l, -5);  // already registered: ignored
    (void)node;
    dispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 3, {10, 10});
    // A second start with the same id 3 first cancels the open claim and then begins anew: B, then
    // C and B, then C from the real cancel, giving "BCBC". Had the second registration counted,
    // letters would be doubled.
    dispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 3, {10, 10});  // lost the up event
    dispatcher()->dispatchTouch(EventTouch::EventCode::CANCELLED, 3, {10, 10});
    dispatcher()->dispatchTouch(EventTouch::EventCode::MOVED, 3, {10, 10});  // no touch any more
    EXPECT_EQ(phases, "BCBC");
    EXPECT_EQ(log, (std::vector<std::string>{"nB", "nB"}));
}

TEST_F(EventTest, DisabledAndPausedListenersAreSkipped) {
    Node* node = touchable("n", 0, false);
    dispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 0, {1, 1});
    dispatcher()->dispatchTouch(EventTouch::EventCode::ENDED, 0, {1, 1});
    node->pause();
    // The paused node is not asked, so this start logs nothing and leaves no claim to end. The
    // same holds for the start sent while the dispatcher is disabled.
    dispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 0, {1, 1});
    node->resume();
    dispatcher()->setEnabled(false);
    dispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 0, {1, 1});
    dispatcher()->setEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"nB", "nE"}));
}

TEST_F(EventTest, ListenerRemovedAndAddedAgainIsCalledOnce) {
    int calls = 0;
    // The reference held here keeps the listener alive between its removal and its second
    // registration.
    RefPtr<EventListenerCustom> l = EventListenerCustom::create("e", [&](EventCustom*) { ++calls; });
    // Three unrelated listeners, so the final count of 4 is these plus one entry for the listener
    // added again. A leftover entry would show as a second call or a higher count.
    for (int i = 0; i < 3; ++i) dispatcher()->addCustomEventListener("other", [](EventCustom*) {});
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    dispatcher()->removeEventListener(l);  // not freed yet: few removals so far
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dispatcher()->getListenerCount(), 4u);
}

TEST_F(EventTest, TearingDownManyTouchableNodesLeavesNoListeners) {
    for (int i = 0; i < 500; ++i) touchable("n" + std::to_string(i), 0, false);
    EXPECT_EQ(dispatcher()->getListenerCount(), 500u);
    scene->removeAllChildren();
    // Checked with no step or dispatch in between: the count must drop as soon as the nodes are
    // removed.
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    tap({1, 1});
    EXPECT_TRUE(log.empty());
}

// Touch order among scene-graph listeners, read from listeners that log
// their node's name and claim nothing.
class EventOrderTest : public EventTest {
protected:
    // May be called more than once for a node; each call adds a separate listener and so a
    // separate log entry.
    void listen(Node* node) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, node](Touch*, Event*) {
            log.push_back(node->getName());
            // Refusing keeps a listener from stopping the touch, so those behind it are asked too.
            return false;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    }
    Node* child(Node* parent, const std::string& name, int z, bool listening = true) {
        Node* node = Node::create();
        parent->addChild(node, z, name);
        // Registered after the node has joined its parent, so the listener belongs to a node
        // already in its place in the tree.
        if (listening) listen(node);
        return node;
    }
    std::vector<std::string> touchOrder() {
        log.clear();
        dispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 0, {0, 0});
        // Closes touch 0, so that the next call starts a new touch instead of repeating an open
        // one.
        dispatcher()->dispatchTouch(EventTouch::EventCode::ENDED, 0, {0, 0});
        return log;
    }
};

TEST_F(EventOrderTest, SceneGraphListenersGoInReverseDrawOrder) {
    struct Case {
        const char* name;
        std::function<void(Node*)> build;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"equal z in the order added, latest on top",
         [this](Node* root) {
             for (const char* name : {"x", "y", "z"}) child(root, name, 1);
         },
         {"z", "y", "x"}},
        {"negative z below the parent, the rest above",
         [this](Node* root) {
             // The draw order is belowAll (-5), below (-1), p, above (0): children with negative z
             // come before their parent. Touches go through it backwards.
             Node* p = child(root, "p", 0);
             child(p, "above", 0);
             child(p, "below", -1);
             child(p, "belowAll", -5);
         },
         {"above", "p", "below", "belowAll"}},
        {"a subtree stays between its siblings",
         [this](Node* root) {
             Node* a = child(root, "a", 0);
             child(root, "b", 1);
             Node* a1 = child(a, "a1", 7);
             // A z counts only among siblings: 100 lifts this node over a1 but not over "b", which
             // lies above the whole subtree of "a" with z 1.
             child(a1, "a1deep", 100);
             child(a, "a2", -3, false);
             child(root, "under", -1);
         },
         {"b", "a1deep", "a1", "a", "under"}},
        {"listeners of one node in the order added, only ancestors listening",
         [this](Node* root) {
             Node* quiet = child(root, "quiet", 0, false);
             Node* twice = child(quiet, "twice", 0);
             listen(twice);
             child(Node::create(), "detached", 0);  // never running: not served
         },
         {"twice", "twice"}},
        {"a new z moves the node behind its new equals",
         [this](Node* root) {
             Node* first = child(root, "first", 0);
             child(root, "second", 2);
             child(root, "third", 0);
             // Joins "second" at z 2 and goes behind it, as if just added. The draw order becomes
             // third, second, first.
             first->setLocalZOrder(2);
         },
         {"first", "second", "third"}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.build(scene);
        EXPECT_EQ(touchOrder(), c.expected) << c.name;
    }
}

TEST_F(EventOrderTest, NodesRunningOutsideTheSceneComeLastBeforePositivePriorities) {
    RefPtr<Scene> other = Scene::create();
    other->onEnter();  // running, but not the Director's scene
    Node* stray = child(other.get(), "stray", 5);
    child(stray, "strayChild", -1);
    // Has a far lower z than "stray" but belongs to the Director's scene, which is served first.
    // The z values of the two trees are not compared.
    child(scene, "inScene", -9);
    for (int priority : {3, -2}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, priority](Touch*, Event*) {
            log.push_back(std::to_string(priority));
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
    }
    EXPECT_EQ(touchOrder(), (std::vector<std::string>{"-2", "inScene", "stray", "strayChild", "3"}));
    // Undoes the onEnter() called by hand above, before the reference is dropped.
    other->onExit();
}

TEST_F(EventOrderTest, OrderMatchesTheDrawOrderOfRandomTrees) {
    // The fixed seed repeats the same trees on each run, so a failing round number can be looked
    // up again.
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        SetUp();
        std::vector<Node*> nodes = {scene};
        std::set<const Node*> listening;
        if (round % 2) {  // the scene itself is drawn below everything in it but negative z
            listen(scene);
            listening.insert(scene);
        }
        for (int i = 0; i < 40; ++i) {
            Node* parent = nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)];
            const int z = std::uniform_int_distribution<int>(-2, 2)(random);
            const bool listens = std::bernoulli_distribution(0.5)(random);
            nodes.push_back(child(parent, "n" + std::to_string(i), z, listens));
            if (listens) listening.insert(nodes.back());
        }
        for (int i = 0; i < 5; ++i) {  // z changes after the fact re-sort siblings
            // Starts at index 1 because index 0 is the scene, which has no siblings here to be
            // sorted among.
            Node* node = nodes[std::uniform_int_distribution<std::size_t>(1, nodes.size() - 1)(random)];
            node->setLocalZOrder(std::uniform_int_distribution<int>(-2, 2)(random));
        }
        std::vector<std::string> expected;
        scene->visitInDrawOrder([&](Node* n) {
            // The visit goes from back to front. Inserting at the beginning reverses it, which
            // puts the topmost listener first as touches expect.
            if (listening.contains(n)) expected.insert(expected.begin(), n->getName());
        });
        ASSERT_EQ(touchOrder(), expected) << "round " << round;
    }
}

}  // namespace
