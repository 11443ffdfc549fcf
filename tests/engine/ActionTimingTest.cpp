/*
 * Pins down when actions end and which values they leave behind, by stepping the director with
 * chosen frame lengths. A table of cases checks the exact frame in which a callback fires, and the
 * remaining tests cover leftover time, exact end values, stopping and removal from inside
 * callbacks, pausing and instant effects. An action is started first and advances only with the
 * steps that follow, so the expected numbers are counted from the first step after the start. End
 * values are mostly compared exactly, values in mid-flight with a tolerance.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/ActionComposite.h"
#include "engine/ActionDelayedCall.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

// One row of the frame table: an action, the frame length it is stepped with and the frame its
// callback must fire in.
struct FrameCase {
    std::string name;
    float dt;
    // Builds the action; `done` must be called exactly once at its end.
    std::function<FiniteTimeAction*(std::function<void()> done)> build;
    // The first step counts as 1, so an action with no duration expects 1, not 0.
    std::uint64_t expectedFrame;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it a FrameCase would be shown as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class SequenceFrames : public EngineTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SequenceFrames, CallbackFiresInTheFrameTheTimeRunsOut) {
    const FrameCase& c = GetParam();
    Node* node = addNode();
    std::vector<std::uint64_t> fired;
    // The callback records the frame it runs in, so the test sees both how often and when it
    // fired.
    node->runAction(c.build([&] { fired.push_back(frame()); }));
    // Frames counted from the step after runAction.
    for (int i = 0; i < 2000 && fired.empty(); ++i) step(c.dt);
    // The loop above gives up after 2000 steps, so a callback that does not come fails here
    // instead of hanging the run.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], c.expectedFrame);
    // One step beyond the end would expose a second call, and the finished action must be gone
    // from the node too.
    step(c.dt);
    EXPECT_EQ(fired.size(), 1u) << "callback ran twice";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SequenceFrames,
    ::testing::Values(
        FrameCase{
            "MoveDelayCall", 0.1f,
            [](auto done) {
                // 0.3 s and 0.2 s add up to 0.5 s, five frames of 0.1 s. Starting the delay a
                // frame late would give 6.
                return Sequence::create(MoveBy::create(0.3f, {10, 0}), DelayTime::create(0.2f), CallFunc::create(done));
            },
            5},
        FrameCase{"MoveThenCallAtSixtyHz", 1.0f / 60,
                  [](auto done) {
                      // Neither 0.3 nor 1/60 is exact as a float, so eighteen steps may sum to
                      // slightly less than the duration; the callback must still not slip to frame
                      // 19.
                      return Sequence::create(MoveTo::create(0.3f, {5, 5}), CallFunc::create(done));
                  },
                  18},
        FrameCase{"DelayEndingInsideAFrame", 0.1f,
                  [](auto done) { return Sequence::create(DelayTime::create(0.25f), CallFunc::create(done)); }, 3},
        FrameCase{"ZeroDelayRunsInTheFirstFrame", 0.1f,
                  [](auto done) { return Sequence::create(DelayTime::create(0), CallFunc::create(done)); }, 1},
        FrameCase{"NestedSequences", 0.05f,
                  [](auto done) {
                      // The trailing nullptr is accepted and adds no step. The inner sequence
                      // lasts 0.1 + 0.1 s, four frames of 0.05 s.
                      return Sequence::create(Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.1f)),
                                              CallFunc::create(done), nullptr);
                  },
                  4},
        FrameCase{"SpawnWaitsForItsLongestChild", 0.1f,
                  [](auto done) {
                      // The fade lasts 0.5 s and decides the end; following the shorter delay
                      // would give frame 2.
                      return Sequence::create(Spawn::create(DelayTime::create(0.2f), FadeOut::create(0.5f)),
                                              CallFunc::create(done));
                  },
                  5},
        FrameCase{"SixHundredShortDelaysDoNotDrift", 1.0f / 60,
                  [](auto done) {
                      // Each round is exactly one frame long, so an error carried from round to
                      // round would show as a frame gained or lost by the 600th.
                      return Sequence::create(Repeat::create(DelayTime::create(1.0f / 60), 600),
                                              CallFunc::create(done));
                  },
                  600},
        FrameCase{
            "EasedMoveKeepsItsDuration", 0.1f,
            [](auto done) {
                // The curve bends the progress, not the time: 0.4 s remains four frames.
                return Sequence::create(EaseBackOut::create(MoveBy::create(0.4f, {0, 50})), CallFunc::create(done));
            },
            4},
        FrameCase{"DelayedCallEndingInsideAFrame", 0.1f, [](auto done) { return makeDelayedCall(0.25f, done); }, 3},
        FrameCase{"ZeroDelayedCallRunsInTheFirstFrame", 0.1f, [](auto done) { return makeDelayedCall(0, done); }, 1},
        FrameCase{"DelayedCallAtSixtyHz", 1.0f / 60, [](auto done) { return makeDelayedCall(0.3f, done); }, 18},
        FrameCase{"DelayedCallInsideASequence", 0.1f,
                  [](auto done) {
                      // As a sequence's last child the delayed call starts counting when the move
                      // ends, so it fires at 0.3 + 0.2 s.
                      return Sequence::create(MoveBy::create(0.3f, {10, 0}), makeDelayedCall(0.2f, done));
                  },
                  5},
        FrameCase{"RepeatedDelayedCallsDoNotDrift", 1.0f / 60,
                  [](auto done) {
                      // The count sits behind a shared pointer because it must outlive this
                      // builder and stay the same for every copy of the callback.
                      auto calls = std::make_shared<int>(0);
                      return Repeat::create(makeDelayedCall(1.0f / 60,
                                                            [calls, done] {
                                                                // Calling done in the last round alone keeps the
                                                                // rule that it runs exactly once.
                                                                if (++*calls == 600) done();
                                                            }),
                                            600);
                  },
                  600}),
    [](const auto& info) { return info.param.name; });

class ActionTest : public EngineTest {};

TEST_F(ActionTest, LeftoverTimePassesToTheNextAction) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.25f, {100, 0}), MoveBy::create(0.25f, {0, 100})));
    // After three steps 0.3 s have passed: the first move took 0.25 s and the remaining 0.05 s
    // went to the second, a fifth of its way, hence y = 20. Dropping the leftover would leave y at
    // 0.
    step(0.1f);
    step(0.1f);
    step(0.1f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    step(0.2f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(ActionTest, EndValuesAreExact) {
    Node* node = addNode();
    // Starting from 0 gives FadeIn a way to go; otherwise the check for 255 could pass without it.
    node->setOpacity(0);
    node->runAction(Spawn::create(MoveTo::create(0.3f, {123.25f, -7.5f}), ScaleTo::create(0.3f, 1.3f, 0.7f),
                                  RotateTo::create(0.3f, 90), FadeIn::create(0.3f), TintTo::create(0.3f, 10, 20, 30),
                                  SkewTo::create(0.3f, 12.5f, -7.25f)));
    for (int i = 0; i < 3; ++i) step(0.1f);
    // Compared without tolerance: the last step must land on the target value itself, not on a sum
    // of rounded steps.
    EXPECT_EQ(node->getPosition(), Vec2(123.25f, -7.5f));
    EXPECT_EQ(node->getScaleX(), 1.3f);
    EXPECT_EQ(node->getScaleY(), 0.7f);
    EXPECT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(node->getSkewX(), 12.5f);
    EXPECT_EQ(node->getSkewY(), -7.25f);
}

// An action started later and moved on to where another already is (a saved
// effect played on) goes on frame by frame with it and ends in the same frame.
TEST_F(ActionTest, SkippedToTheTimeOfAnotherItKeepsPace) {
    std::vector<std::uint64_t> ended;
    // Makes a fresh but identical action at each call, since the two nodes each need their own.
    // Both report to the same list.
    auto make = [&] {
        return Sequence::create(MoveBy::create(0.25f, {100, 0}), MoveBy::create(0.3f, {0, 100}),
                                CallFunc::create([&] { ended.push_back(frame()); }));
    };
    Node* first = addNode();
    Node* second = addNode();
    auto* leading = static_cast<FiniteTimeAction*>(first->runAction(make()));
    // Twenty frames are about 0.333 s, which is past the first move (0.25 s) and inside the
    // second, so the skip has to cross a child's end.
    for (int i = 0; i < 20; ++i) step(1.0f / 60);
    auto* following = static_cast<FiniteTimeAction*>(second->runAction(make()));
    following->skipTo(leading->elapsedTime());
    EXPECT_EQ(following->elapsedTime(), leading->elapsedTime());
    // No step has run since the skip, so skipTo itself must have moved the node.
    EXPECT_EQ(second->getPosition(), first->getPosition());
    // About 0.22 s of the 0.55 s are left, some 13 frames; the limit of 100 only keeps a failure
    // from looping on.
    for (int i = 0; i < 100 && ended.size() < 2; ++i) {
        step(1.0f / 60);
        EXPECT_EQ(second->getPosition(), first->getPosition()) << "frame " << i;
    }
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0], ended[1]);
}

TEST_F(ActionTest, ActionStartedDuringAFrameBeginsInTheNext) {
    Node* node = addNode();
    Director::getInstance()->getScheduler()->scheduleOnce(
        [&](float) {
            node->runAction(MoveBy::create(0.2f, {10, 0}));
        },
        node, 0.1f, "start");
    step(0.1f);  // the timer fires here and starts the move
    // The move was started inside this step and must not use any of its time.
    EXPECT_EQ(node->getPositionX(), 0);
    step(0.1f);
    // Half of the 0.2 s has passed, so x is half of 10.
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
    step(0.1f);
    EXPECT_EQ(node->getPositionX(), 10);
}

TEST_F(ActionTest, RepeatCounts) {
    // A case repeats a round of 0.05 s the given number of times, over so many frames of dt
    // seconds, and expects that many calls.
    struct Case {
        unsigned times;
        float dt;
        int frames;
        int expected;
    };
    // Frames of 0.1 s hold two rounds each. Two frames have room for four, yet with three repeats
    // the calls stop at 3; ten frames have room for twenty and stop at 4. Zero repeats must not
    // run the child even once.
    for (const Case& c : {Case{0, 0.1f, 3, 0}, Case{1, 0.1f, 3, 1}, Case{3, 0.1f, 2, 3}, Case{4, 0.1f, 10, 4}}) {
        // A new director and scene for each case, so that actions and time of the case before do
        // not count.
        Director::resetInstance();
        Scene* s = Scene::create();
        Director::getInstance()->runWithScene(s);
        Node* node = Node::create();
        s->addChild(node);
        int calls = 0;
        node->runAction(
            Repeat::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++calls; })), c.times));
        for (int i = 0; i < c.frames; ++i) step(c.dt);
        EXPECT_EQ(calls, c.expected) << "times=" << c.times;
    }
}

TEST_F(ActionTest, RepeatForeverKeepsExactCadence) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    // 6000 frames of 1/60 s are 100 s, and a call each 0.1 s makes 1000. A cadence that lost a
    // little time per round would fall short.
    for (int i = 0; i < 6000; ++i) step(1.0f / 60);
    EXPECT_EQ(calls, 1000);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, EasingEndpointsAndShape) {
    // atHalf is the eased progress at half the time, so multiplied by 100 it gives the x of a move
    // from 0 to 100.
    struct Case {
        const char* name;
        std::function<ActionEase*(FiniteTimeAction*)> make;
        float atHalf;
    };
    // The back curves leave the range 0 to 1: backIn is below zero at half time, putting x near
    // -8.77, and backOut mirrors it, as the two values add up to 1. The quadratic value is simply
    // 0.5 squared.
    const Case cases[] = {
        {"sineIn", [](auto a) { return EaseSineIn::create(a); }, 1 - std::cos(3.14159265f / 4)},
        {"sineOut", [](auto a) { return EaseSineOut::create(a); }, std::sin(3.14159265f / 4)},
        {"sineInOut", [](auto a) { return EaseSineInOut::create(a); }, 0.5f},
        {"backIn", [](auto a) { return EaseBackIn::create(a); }, -0.0876975f},
        {"backOut", [](auto a) { return EaseBackOut::create(a); }, 1.0876975f},
        {"bounceOut", [](auto a) { return EaseBounceOut::create(a); }, 0.765625f},
        {"quadIn", [](auto a) { return EaseQuadIn::create(a); }, 0.25f},
    };
    for (const Case& c : cases) {
        Node* node = addNode();
        node->runAction(c.make(MoveTo::create(1.0f, {100, 0})));
        step(0.5f);
        EXPECT_NEAR(node->getPositionX(), 100 * c.atHalf, 1e-3) << c.name;
        step(0.5f);
        // Whatever the curve does on the way, the last step must give exactly the target and end
        // the action.
        EXPECT_EQ(node->getPositionX(), 100) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, BackOutOvershootsBeforeSettling) {
    Node* node = addNode();
    node->runAction(EaseBackOut::create(ScaleTo::create(1.0f, 2.0f)));
    float peak = 0;
    for (int i = 0; i < 10; ++i) {
        step(0.1f);
        // The scale grows from 1 to 2, so a peak above 2 can come only from the overshoot.
        peak = std::max(peak, node->getScale());
    }
    EXPECT_GT(peak, 2.0f);
    EXPECT_EQ(node->getScale(), 2.0f);
}

TEST_F(ActionTest, StopByTagStopAllAndCount) {
    Node* node = addNode();
    Action* a = node->runAction(MoveBy::create(1, {1, 0}));
    // The tag is set on the action runAction returns, after it was started, and must still be
    // found later. Two of the three actions share tag 7.
    a->setTag(7);
    node->runAction(FadeOut::create(1))->setTag(8);
    node->runAction(DelayTime::create(1))->setTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(8)->getTag(), 8);
    // Stops just one of the two actions tagged 7, so the count goes from 3 to 2; the other is left
    // for stopAllActionsByTag.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackMayStopItsOwnActionsOrRemoveTheNode) {
    Node* node = addNode();
    int after = 0;
    // Both callbacks are instant and due in the same frame. Once the first has stopped the node's
    // actions, the sequence must not go on to the second, even though it is in the middle of its
    // own update.
    node->runAction(
        Sequence::create(CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; })));
    step(0.1f);
    EXPECT_EQ(after, 0);

    Node* doomed = addNode();
    // RemoveSelf takes the node away in the middle of the sequence, so the callback behind it must
    // not run.
    doomed->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    step(0.1f);
    EXPECT_EQ(after, 0);
    // The one child left is the node of the first half.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    step(0.1f);  // the removed node is freed by now; nothing may touch it
}

TEST_F(ActionTest, DelayedCallMayRemoveItsNodeAndFreesItsCaptureOnce) {
    // Its use count tells whether the action still holds its captured copy: back at 1 means that
    // copy was released.
    auto owned = std::make_shared<int>(0);
    Node* doomed = addNode();
    int calls = 0;
    // Both calls are due in the same frame. The first removes the node, so the second must not add
    // its 10: the result is 1 and not 11.
    doomed->runAction(makeDelayedCall(0.1f, [&, owned] {
        ++calls;
        doomed->removeFromParent();
    }));
    doomed->runAction(makeDelayedCall(0.1f, [&calls] { calls += 10; }));
    step(0.1f);
    EXPECT_EQ(calls, 1) << "removing the node stops its other actions";
    step(0.1f);
    EXPECT_EQ(owned.use_count(), 1) << "the action and its capture are gone";

    Node* node = addNode();
    Director::getInstance()->setInstantEffects(true);
    // The delay of 30 s would need far more than one step of 0.016 s, so the call can come only
    // from the instant mode.
    node->runAction(makeDelayedCall(30, [&calls] { ++calls; }));
    step(0.016f);
    EXPECT_EQ(calls, 2) << "instant effects end a delayed call at its next step";
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    Node* node = Node::create();
    node->runAction(MoveTo::create(0.1f, {10, 10}));
    // This step is as long as the whole move, yet none of it counts while the node has no place in
    // the scene. After it enters, the move still needs its full 0.1 s.
    step(0.1f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    scene->addChild(node);
    step(0.1f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(ActionTest, InstantEffectsEndFiniteActionsOnTheNextStep) {
    Director::getInstance()->setInstantEffects(true);
    Node* node = addNode();
    int ended = 0, ticks = 0;
    // The parts last 5 + 3 + 2 s, and one step of 0.016 s must end them all, with the end values
    // applied as if they had been played.
    node->runAction(Sequence::create(MoveTo::create(5, {40, 40}), DelayTime::create(3), FadeOut::create(2),
                                     CallFunc::create([&] { ++ended; })));
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++ticks; }))));
    EXPECT_EQ(ended, 0);
    step(0.016f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(node->getPosition(), Vec2(40, 40));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(ticks, 0) << "endless actions keep their own pace";
    // The steps now sum to 0.016 + 10 * 0.05 = 0.516 s, just past one round of 0.5 s, hence a
    // single tick.
    for (int i = 0; i < 10; ++i) step(0.05f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(ActionTest, PausedDirectorHoldsActionsStill) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.2f, {20, 0}));
    Director::getInstance()->pause();
    step(0.1f);
    EXPECT_EQ(node->getPositionX(), 0);
    // The frame counter goes on while paused; only the actions stand still.
    EXPECT_EQ(frame(), 1u);
    Director::getInstance()->resume();
    step(0.1f);
    // Half of 20 after half of the 0.2 s: the paused step was not made up for on resume.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
}

TEST_F(ActionTest, CurvesAndJumpsEndOnTheirTarget) {
    Node* node = addNode();
    node->setPosition(10, 10);
    // The curve's points are relative to the start, so from (10,10) it ends at (110,10). The jump
    // then goes to the absolute point (0,0) in two hops.
    node->runAction(Sequence::create(BezierBy::create(0.5f, {{0, 100}, {100, 100}, {100, 0}}),
                                     JumpTo::create(0.5f, {0, 0}, 40, 2)));
    step(0.25f);
    EXPECT_GT(node->getPositionY(), 10) << "bezier rises between the ends";
    step(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 10));
    step(0.125f);
    // A quarter of the jump's time is the middle of the first of two hops. On a straight line from
    // y = 10 to 0 the node would be at 7.5, so more than that must come from the hop.
    EXPECT_GT(node->getPositionY(), 10 * 0.75f) << "first hop is in the air";
    step(0.375f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTest, TargetedActionAndFloatTweensEndExactly) {
    Node* node = addNode();
    Node* other = addNode();
    std::vector<float> values;
    int after = 0;
    // The sequence runs on one node while its first child moves another; the node that runs it
    // must stay at the origin.
    node->runAction(Sequence::create(TargetedAction::create(other, MoveTo::create(0.2f, {30, 40})),
                                     ActionFloat::create(0.3f, 10, 0, [&](float v) { values.push_back(v); }),
                                     CallFunc::create([&] { ++after; })));
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(other->getPosition(), Vec2(30, 40));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    for (int i = 0; i < 3; ++i) step(0.1f);
    ASSERT_FALSE(values.empty());
    // The last value handed to the callback must be exactly the end value, since a receiver gets
    // no later call to correct it.
    EXPECT_EQ(values.back(), 0.0f);
    EXPECT_NEAR(values.front(), 10, 1e-4) << "the tween starts in the frame the move ends";
    EXPECT_EQ(after, 1);
}

TEST_F(ActionTest, UnderInstantEffectsEachLinkOfAChainTakesOneFrame) {
    // An effect whose end starts the next effect: rules wait on the chain's
    // end, which comes one frame per link, never in the same frame.
    Director::getInstance()->setInstantEffects(true);
    Node* node = addNode();
    std::vector<std::uint64_t> ends;
    // The function captures itself by reference to start the next link, so it must stay alive
    // while the steps run. The count is captured by value, because the callback runs after the
    // call that made it has returned.
    std::function<void(int)> link = [&](int left) {
        node->runAction(Sequence::create(ScaleTo::create(2, 0.5f), CallFunc::create([&, left] {
                                             ends.push_back(frame());
                                             if (left > 1) link(left - 1);
                                         })));
    };
    link(3);
    // Two more steps than links: a chain that ran on too long would add further ends to the list.
    for (int i = 0; i < 5; ++i) step(0.016f);
    EXPECT_EQ(ends, (std::vector<std::uint64_t>{1, 2, 3}));
}


// With instant effects a frame stands for the time the rule waits it ended
// would have taken: a chain adds up, waits side by side count once, and what
// only shows (a move) counts no more than the frame.
TEST_F(ActionTest, InstantEffectsChargeTheFrameTimeTheRuleWaitsWouldHaveTaken) {
    struct Case {
        const char* name;
        std::function<void(Node*)> start;
        double seconds;  // four frames' time, summed; a frame that ends no wait stands for its dt
    };
    const float dt = 1.0f / 60;
    const std::vector<Case> cases = {
        {"one wait", [](Node* n) { n->runAction(makeDelayedCall(0.5f, [] {})); }, 0.5 + 3 * dt},
        {"a wait started by a wait's end",
         [](Node* n) { n->runAction(makeDelayedCall(0.3f, [n] { n->runAction(makeDelayedCall(0.5f, [] {})); })); },
         0.8 + 2 * dt},
        {"waits side by side",
         [](Node* n) {
             // The inner wait would end at 0.3 + 0.2 = 0.5 s, inside the 1.0 s already charged in
             // the first frame. The second frame therefore counts as a plain dt, and the total is
             // 1.0 + 3 * dt.
             n->runAction(makeDelayedCall(0.3f, [n] { n->runAction(makeDelayedCall(0.2f, [] {})); }));
             n->runAction(makeDelayedCall(1.0f, [] {}));
         },
         1.0 + 3 * dt},
        {"a move only shows", [](Node* n) { n->runAction(MoveBy::create(2, {10, 0})); }, 4 * dt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fresh director comes first: the scene and the instant mode are set on it below and
        // must be set again for each case.
        Director::resetInstance();
        scene = Scene::create();
        Director* director = Director::getInstance();
        director->runWithScene(scene);
        director->setInstantEffects(true);
        Node* node = addNode();
        c.start(node);
        double charged = 0;
        for (int i = 0; i < 4; ++i) {
            step(dt);
            // Read after each step, as the value belongs to the frame just played. For the chained
            // wait the four readings are 0.3, 0.5, dt and dt.
            charged += director->getEffectiveFrameTime();
        }
        EXPECT_NEAR(charged, c.seconds, 1e-4);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

}  // namespace
