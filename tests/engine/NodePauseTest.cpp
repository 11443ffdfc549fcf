/*
 * Checks that a node's timer, update, action and touch listener stop and start together with the
 * node. Each table entry adds one kind of registration that counts into the fixture's counter, and
 * the single test takes it through leaving, returning, pausing, resuming and cleanup. After a
 * change probe() runs some frames and a tap, so the test only has to compare the count with zero.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"

using namespace engine;

namespace {

class Leaf : public Node {
public:
    static Leaf* create() { return createAutoreleased<Leaf>(); }
    void update(float) override {
        if (updates) ++*updates;
    }
    // Stays null except for the update registration, so with the other kinds update() counts
    // nothing.
    int* updates = nullptr;
};

// What a node can register, each counting into `count` while it is live.
struct Registration {
    std::string name;
    std::function<void(Leaf* node, int& count)> add;
};

const std::vector<Registration> registrations = {
    {"timer", [](Leaf* node, int& count) { node->schedule([&count](float) { ++count; }, 0, "tick"); }},
    {"update", [](Leaf* node, int& count) {
         node->updates = &count;
         node->scheduleUpdate();
     }},
    {"action", [](Leaf* node, int& count) {
         // One cycle lasts 0.05 seconds, less than a probe frame of 0.1, so the callback is
         // reached within the three frames.
         node->runAction(RepeatForever::create(
             Sequence::create(DelayTime::create(0.05f), CallFunc::create([&count] { ++count; }))));
     }},
    {"touch", [](Leaf* node, int& count) {
         auto* listener = EventListenerTouchOneByOne::create();
         listener->onTouchBegan = [&count](Touch*, Event*) {
             // Counted when the touch begins, so declining it with false does not lose the tap.
             ++count;
             return false;
         };
         Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
     }},
};

class NodePauseTest : public EngineTest {
protected:
    // A few frames and a tap; returns what fired.
    int probe() {
        count = 0;
        for (int i = 0; i < 3; ++i) step(0.1f);
        Director::getInstance()->getEventDispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 0, {10, 10});
        Director::getInstance()->getEventDispatcher()->dispatchTouch(EventTouch::EventCode::ENDED, 0, {10, 10});
        return count;
    }
    // The registered callbacks hold a reference to this, so it has to outlive a single probe.
    int count = 0;
};

// A leaf two levels down: leaving and entering walks the whole subtree, and
// pause/resume must reach what the leaf registered whether it did so before
// it ever entered the scene or while running.
TEST_F(NodePauseTest, LeavingAndEnteringPausesAndResumesWhatANodeRegistered) {
    for (const Registration& reg : registrations) {
        for (bool beforeEntering : {true, false}) {
            SCOPED_TRACE(reg.name + (beforeEntering ? " registered off scene" : " registered while running"));
            // Held here so that the subtree survives its time off the scene, when no parent refers
            // to it and frames keep running.
            RefPtr<Node> holder = Node::create();
            Leaf* leaf = Leaf::create();
            leaf->setContentSize({100, 100});
            holder->addChild(leaf);
            if (beforeEntering) reg.add(leaf, count);
            scene->addChild(holder);
            if (!beforeEntering) reg.add(leaf, count);
            EXPECT_GT(probe(), 0) << "live in the scene";

            // Without cleanup the registrations are only paused, so adding the holder back revives
            // them; the plain removal further down discards them.
            holder->removeFromParentAndCleanup(false);
            EXPECT_EQ(probe(), 0) << "off the scene";
            scene->addChild(holder);
            EXPECT_GT(probe(), 0) << "back in the scene";

            leaf->pause();
            EXPECT_EQ(probe(), 0) << "paused by hand";
            leaf->resume();
            EXPECT_GT(probe(), 0) << "resumed by hand";

            holder->removeFromParent();
            EXPECT_EQ(probe(), 0) << "cleaned up";
            scene->addChild(holder);
            EXPECT_EQ(probe(), 0) << "cleanup is for good";
            holder->removeFromParent();
        }
    }
}

}  // namespace
