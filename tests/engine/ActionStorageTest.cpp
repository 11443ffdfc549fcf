// Composites keep a few children inline and more on the heap, and actions
// come from the action pool: either way children run in order at exact
// times, are released with their parent, and a freed block serves the next action.
#include <memory>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"

using namespace engine;

namespace {

class ActionStorageTest : public EngineTest {};

TEST_F(ActionStorageTest, SequencesOfAnyLengthRunTheirChildrenInOrderAtExactTimes) {
    for (int children : {1, 2, 4, 5, 9}) {
        SCOPED_TRACE(std::to_string(children) + " delays, each with a callback");
        Node* node = addNode();
        std::vector<std::uint64_t> firedAt;
        std::vector<FiniteTimeAction*> steps;
        for (int i = 0; i < children; ++i) {
            steps.push_back(DelayTime::create(0.1f * static_cast<float>(i % 2 + 1)));
            steps.push_back(CallFunc::create([&] { firedAt.push_back(frame()); }));
        }
        const std::uint64_t start = frame();
        node->runAction(Sequence::createWithVector(steps));
        for (int i = 0; i < 40; ++i) step(0.05f);
        // Delays of 0.1 s and 0.2 s in turn: 2 and 4 frames of 0.05 s.
        std::vector<std::uint64_t> expected;
        std::uint64_t at = start;
        for (int i = 0; i < children; ++i) expected.push_back(at += (i % 2 + 1) * 2);
        EXPECT_EQ(firedAt, expected);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionStorageTest, SpawnsOfAnyLengthEndWithTheirLongestChild) {
    for (int children : {3, 6}) {
        SCOPED_TRACE(std::to_string(children) + " delays side by side");
        Node* node = addNode();
        int ended = 0;
        std::vector<FiniteTimeAction*> delays;
        for (int i = 0; i < children; ++i) {
            delays.push_back(Sequence::create(DelayTime::create(0.1f * static_cast<float>(i + 1)),
                                              CallFunc::create([&] { ++ended; })));
        }
        bool done = false;
        node->runAction(Sequence::create(Spawn::createWithVector(delays), CallFunc::create([&] { done = true; })));
        for (int i = 1; i < children; ++i) {
            step(0.1f);
            EXPECT_EQ(ended, i);
        }
        EXPECT_FALSE(done);
        step(0.1f);
        EXPECT_EQ(ended, children);
        EXPECT_TRUE(done);
    }
}

TEST_F(ActionStorageTest, StoppedCompositesReleaseEveryChild) {
    auto owned = std::make_shared<int>(0);
    for (int children : {2, 7}) {
        SCOPED_TRACE(std::to_string(children) + " children");
        Node* node = addNode();
        std::vector<FiniteTimeAction*> steps;
        for (int i = 0; i < children; ++i) steps.push_back(CallFunc::create([owned] {}));
        steps.insert(steps.begin(), DelayTime::create(1));
        node->runAction(Spawn::create(Sequence::createWithVector(steps), DelayTime::create(2)));
        step(0.1f);
        EXPECT_EQ(owned.use_count(), children + 1);
        node->stopAllActions();
        step(0.1f);  // the frame's pool lets go of what it held
        EXPECT_EQ(owned.use_count(), 1);
    }
}

TEST_F(ActionStorageTest, FinishedTargetsRecordsServeOtherNodesWithoutMixingThemUp) {
    ActionManager* manager = Director::getInstance()->getActionManager();
    std::vector<Node*> first, second;
    for (int i = 0; i < 20; ++i) {
        first.push_back(addNode());
        first.back()->runAction(MoveBy::create(0.1f * static_cast<float>(i % 3 + 1), {1, 0}));
    }
    for (int i = 0; i < 4; ++i) step(0.1f);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    // New targets take over the finished records; the old ones have none left.
    for (int i = 0; i < 20; ++i) {
        second.push_back(addNode());
        for (int k = 0; k <= i % 2; ++k) second.back()->runAction(DelayTime::create(1));
    }
    first[3]->runAction(DelayTime::create(1));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(second[static_cast<std::size_t>(i)]->getNumberOfRunningActions(), static_cast<std::size_t>(i % 2 + 1));
        EXPECT_EQ(first[static_cast<std::size_t>(i)]->getNumberOfRunningActions(), i == 3 ? 1u : 0u);
    }
    second[5]->removeFromParent();
    EXPECT_EQ(second[5]->getNumberOfRunningActions(), 0u) << "cleaned up with its node";
    EXPECT_EQ(manager->getNumberOfRunningActions(), 30u - 2u + 1u);
    step(1);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionStorageTest, AFreedActionsBlockServesTheNextActionOfItsSize) {
    // Nothing else is made in between, so the block comes straight back.
    RefPtr<MoveTo> first = MoveTo::create(1, {1, 1});
    step(0.1f);
    [[maybe_unused]] const void* block = first.get();
    first.reset();
    RefPtr<MoveTo> second = MoveTo::create(2, {3, 4});
    // The sanitizer build takes actions from the plain heap.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(static_cast<const void*>(second.get()), block);
#endif
    EXPECT_DOUBLE_EQ(second->getDuration(), 2);
    Node* node = addNode();
    node->runAction(second.get());
    step(2);
    EXPECT_EQ(node->getPosition(), (Vec2{3, 4}));
}

}  // namespace
