/*
 * Checks when the scheduler calls timers, per-frame updates and deferred functions, and what
 * happens when they are changed, paused or dropped, even from inside their own callback. The tests
 * register callbacks that write to locals, advance the clock with step(), and compare the record.
 * Two groups run from tables: one lists the frames in which a timer must fire, the other the ways
 * a callback may alter its own entry. The last test manages the engine itself without the fixture,
 * since it is about resetting it.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

struct IntervalCase {
    std::string name;
    float interval;
    // Firings after the first, so 2 means three in all and 0 means one.
    unsigned repeat;
    // Seconds before the first firing. With 0 the first firing comes after one interval instead.
    float delay;
    std::vector<float> frames;
    std::vector<int> expectedFiringFrames;  // 1-based; a frame repeats when it fires twice
};

// Found by the test framework when it prints a parameter, so failures show the case name.
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class SchedulerIntervals : public EngineTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(SchedulerIntervals, FireInTheRightFrames) {
    const IntervalCase& c = GetParam();
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Only its address matters, as the key the timer is registered under.
    int target = 0;
    std::vector<int> fired;
    int current = 0;
    scheduler->schedule([&](float) { fired.push_back(current); }, &target, c.interval, c.repeat, c.delay, false,
                        "timer");
    for (float dt : c.frames) {
        // Advanced before the step, so callbacks in the first frame record 1.
        ++current;
        step(dt);
    }
    EXPECT_EQ(fired, c.expectedFiringFrames);
}

constexpr unsigned kForever = Scheduler::REPEAT_FOREVER;

// In LongFrameFiresPerIntervalCrossed the 3.5 second frame passes 1, 2 and 3, hence three firings,
// and the half second left over makes 4.0 in frame 2. In DelayThenInterval the clock passes 1.0 at
// 1.2 (frame 2) and 1.5 at 1.8 (frame 3), where the single repeat ends it. SixtyHzSecondTicks
// requires that rounding in the summed sixtieths does not push a firing into the following frame.
INSTANTIATE_TEST_SUITE_P(
    Table, SchedulerIntervals,
    ::testing::Values(
        // Remainders carry over: 1.2, 2.0, 3.2, 4.0 seconds.
        IntervalCase{"UnevenFramesKeepCadence", 1, kForever, 0, std::vector<float>(10, 0.4f), {3, 5, 8, 10}},
        IntervalCase{"MixedFrameLengths", 1, kForever, 0, {0.9f, 0.05f, 0.05f, 0.7f, 0.31f, 1.0f}, {3, 5, 6}},
        IntervalCase{"RepeatCountsExtraFirings", 0.5f, 2, 0, std::vector<float>(8, 0.3f), {2, 4, 5}},
        IntervalCase{"DelayThenInterval", 0.5f, 1, 1, std::vector<float>(6, 0.6f), {2, 3}},
        IntervalCase{"LongFrameFiresPerIntervalCrossed", 1, kForever, 0, {3.5f, 0.5f}, {1, 1, 1, 2}},
        IntervalCase{"OnceAfterDelay", 0, 0, 0.3f, std::vector<float>(6, 0.1f), {3}},
        IntervalCase{"EveryFrame", 0, kForever, 0, {0.1f, 0.7f, 0.01f}, {1, 2, 3}},
        IntervalCase{"SixtyHzSecondTicks", 1, kForever, 0, std::vector<float>(180, 1.0f / 60), {60, 120, 180}}),
    [](const auto& info) { return info.param.name; });

class SchedulerTest : public EngineTest {
protected:
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
};

// A timer is identified by name and target together: the same name on another target, or another
// name on this one, finds nothing.
TEST_F(SchedulerTest, NamedTimersPerTarget) {
    int a = 0, b = 0;
    scheduler()->schedule([](float) {}, &a, 15, false, "MapLayerAdCache");
    EXPECT_TRUE(scheduler()->isScheduled("MapLayerAdCache", &a));
    EXPECT_FALSE(scheduler()->isScheduled("MapLayerAdCache", &b));
    EXPECT_FALSE(scheduler()->isScheduled("MapLayerButtonCheck", &a));
    scheduler()->unschedule("MapLayerAdCache", &a);
    EXPECT_FALSE(scheduler()->isScheduled("MapLayerAdCache", &a));
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesItInsteadOfAddingOne) {
    int target = 0, calls = 0;
    // The callbacks add 1 and 10, so the total tells which of them ran.
    scheduler()->schedule([&](float) { calls += 1; }, &target, 1, false, "tick");
    scheduler()->schedule([&](float) { calls += 10; }, &target, 0.5f, false, "tick");
    step(0.5f);
    EXPECT_EQ(calls, 10);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
    int target = 0, first = 0, second = 0;
    scheduler()->schedule(
        [&](float) {
            ++first;
            // Also removes the timer that is running and the one due next in this same frame, so
            // second never fires.
            scheduler()->unscheduleAllForTarget(&target);
        },
        &target, 0, false, "first");
    scheduler()->schedule([&](float) { ++second; }, &target, 0, false, "second");
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, ScheduledDuringAFrameStartsCountingInTheNext) {
    int target = 0, inner = 0;
    // The inner timer has interval 0 and would fire at the first chance, so a count of 0 after
    // this frame shows that it was not considered yet.
    scheduler()->scheduleOnce(
        [&](float) { scheduler()->schedule([&](float) { ++inner; }, &target, 0, false, "inner"); }, &target, 0,
        "outer");
    step(0.1f);
    EXPECT_EQ(inner, 0);
    step(0.1f);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, PausedTargetsStandStill) {
    int target = 0, calls = 0;
    scheduler()->schedule([&](float) { ++calls; }, &target, 1, false, "tick");
    // Half the interval has passed before the pause. The 5 seconds spent paused do not count, and
    // the half second after resuming completes the interval, giving exactly one call.
    step(0.5f);
    scheduler()->pauseTarget(&target);
    step(5);
    EXPECT_EQ(calls, 0);
    scheduler()->resumeTarget(&target);
    step(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    int a = 0, b = 0, c = 0;
    std::string order;
    scheduler()->schedule([&](float) { order += "T"; }, &a, 0, false, "timer");
    scheduler()->scheduleUpdate(&b, 5, false, [&](float) { order += "5"; });
    scheduler()->scheduleUpdate(&c, -1, false, [&](float) { order += "-"; });
    scheduler()->scheduleUpdate(&a, 5, false, [&](float) { order += "a"; });
    step(0.1f);
    // Priority -1 leads, then b and a at 5 in scheduling order. The timer comes last although it
    // was scheduled first.
    EXPECT_EQ(order, "-5aT");
}

TEST_F(SchedulerTest, NodeTimersFollowTheNodeLifecycle) {
    int calls = 0;
    RefPtr<Node> node = Node::create();  // nothing else keeps it alive across frames yet
    node->schedule([&](float) { ++calls; }, 0, "tick");
    step(0.1f);
    EXPECT_EQ(calls, 0) << "a node outside the running scene is paused";
    scene->addChild(node);
    step(0.1f);
    EXPECT_EQ(calls, 1);
    // This removal cleans up, so the timer is discarded and not just paused.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    step(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, AFreedNodeTakesItsScheduleWithIt) {
    int calls = 0;
    Node* node = addNode();
    node->scheduleUpdate();
    node->schedule([&](float) { ++calls; }, 0, "tick");
    // Besides firing the timer, this lets the frame's pool drop its reference, so the release
    // further down is really the last one.
    step(0.1f);
    EXPECT_EQ(calls, 1);
    // Leaves without being cleaned up, then goes with its last reference.
    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_TRUE(scheduler()->isScheduled("tick", node));
    // From here on the address serves only as a lookup key. Entries that survived under it would
    // make the scheduler call into a destroyed node, or attach to a new node placed there.
    const void* address = node;
    node->release();
    EXPECT_FALSE(scheduler()->isScheduled("tick", address));
    EXPECT_FALSE(scheduler()->isUpdateScheduled(address));
    EXPECT_FALSE(scheduler()->isTargetPaused(address));
    step(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, DeferredFunctionsRunInALaterFrame) {
    std::vector<std::uint64_t> ran;
    scheduler()->performFunctionInMainThread([&] { ran.push_back(frame()); });
    int target = 0;
    scheduler()->scheduleOnce(
        [&](float) { scheduler()->performFunctionInMainThread([&] { ran.push_back(frame()); }); }, &target, 0,
        "post");
    step(0.1f);
    step(0.1f);
    // The function posted before the first step runs in frame 1. The one posted by the timer
    // during frame 1 waits for frame 2.
    EXPECT_EQ(ran, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(SchedulerTest, NodeUpdateRunsEveryFrameAndPausedDirectorStillRunsDeferredWork) {
    struct Ticker : Node {
        std::vector<float> seen;
        void update(float dt) override { seen.push_back(dt); }
    };
    auto* ticker = createAutoreleased<Ticker>();
    ticker->scheduleUpdate();
    // Has to happen before the first step, or the pool's release would destroy the ticker.
    scene->addChild(ticker);
    step(0.25f);
    step(0.5f);
    Director::getInstance()->pause();
    bool deferred = false;
    scheduler()->performFunctionInMainThread([&] { deferred = true; });
    // The paused director passes no time to the ticker, so 0.5 is not recorded a second time, yet
    // the queue is still worked off.
    step(0.5f);
    EXPECT_EQ(ticker->seen, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_TRUE(deferred);
    Director::getInstance()->resume();
    // Unscheduled before the next step, so the count of two shows the removal and not the pause.
    ticker->unscheduleUpdate();
    step(0.5f);
    EXPECT_EQ(ticker->seen.size(), 2u);
}

// A callback that replaces or drops its own entry while it runs goes on with
// its own captures (the small ones sit inside the callable itself), and the
// change shows from the next frame.
struct SelfChangeCase {
    std::string name;
    bool timer;  // the callback is a timer's ("tick"), else the target's update
    // Called from inside the running callback with the scheduler, its target and the log that
    // replacements write to.
    std::function<void(Scheduler*, const void*, std::string&)> change;
    // The log after the following frame; empty where the entry was dropped.
    std::string nextFrame;
};

void PrintTo(const SelfChangeCase& c, std::ostream* os) { *os << c.name; }

class SchedulerSelfChange : public EngineTest, public ::testing::WithParamInterface<SelfChangeCase> {};

// Goes through the change twice: first with a small callback that reads its captures after the
// change, then with one that owns a heap object, to see when that object is released.
TEST_P(SchedulerSelfChange, RunsToItsEndWithItsOwnCaptures) {
    const SelfChangeCase& c = GetParam();
    // Gathers the shared state so that the callbacks capture one pointer to it, which keeps the
    // first of them small.
    struct Context {
        Scheduler* scheduler;
        const SelfChangeCase* c;
        int target;
        std::string log;
        // Observes the owned object without keeping it alive.
        std::weak_ptr<int> watch;
    } ctx{Director::getInstance()->getScheduler(), &c, 0, {}, {}};
    const auto install = [&](Scheduler::Callback callback) {
        if (c.timer) {
            ctx.scheduler->schedule(std::move(callback), &ctx.target, 0, false, "tick");
        } else {
            ctx.scheduler->scheduleUpdate(&ctx.target, 0, false, std::move(callback));
        }
    };

    // Small enough to be stored inside the callable, where a replacement would land.
    install([ctx = &ctx, id = 7](float) {
        // The change comes first on purpose: id is read afterwards, so storage overwritten by a
        // replacement would spoil the logged "first7;".
        ctx->c->change(ctx->scheduler, &ctx->target, ctx->log);
        ctx->log += "first" + std::to_string(id) + ";";
    });
    step(0.1f);
    EXPECT_EQ(ctx.log, "first7;");
    // Leaves only what the following frame adds, to be compared with the table.
    ctx.log.clear();
    step(0.1f);
    EXPECT_EQ(ctx.log, c.nextFrame);

    // Removes whatever the first round left scheduled, so the second starts with a single entry.
    ctx.scheduler->unscheduleAllForTarget(&ctx.target);
    // Moved into the callback below, which leaves the callback as the only owner, so the weak
    // pointer expires when the callback is destroyed.
    auto owned = std::make_shared<int>(0);
    ctx.watch = owned;
    install([ctx = &ctx, owned = std::move(owned)](float) {
        ctx->c->change(ctx->scheduler, &ctx->target, ctx->log);
        // Assigned and not appended, so a replacement that ran in the same frame would still show
        // as extra text after "alive".
        ctx->log = ctx->watch.expired() ? "freed while running" : "alive";
    });
    step(0.1f);
    EXPECT_EQ(ctx.log, "alive");
    EXPECT_TRUE(ctx.watch.expired()) << "a replaced or dropped callback is let go once it returns";
}

// These build replacement callbacks that write to the given log by reference; the different words
// show which of them ended up scheduled.
const auto second = [](std::string& log) { return [&log](float) { log += "second;"; }; };
const auto third = [](std::string& log) { return [&log](float) { log += "third;"; }; };

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerSelfChange,
    ::testing::Values(
        SelfChangeCase{"UpdateReplaced", false,
                       [](Scheduler* s, const void* t, std::string& log) { s->scheduleUpdate(t, 0, false, second(log)); },
                       "second;"},
        SelfChangeCase{"UpdateReplacedTwice", false,
                       [](Scheduler* s, const void* t, std::string& log) {
                           s->scheduleUpdate(t, 0, false, second(log));
                           // The second replacement comes while the original is still running, and
                           // the last one wins.
                           s->scheduleUpdate(t, 0, false, third(log));
                       },
                       "third;"},
        SelfChangeCase{"UpdateMovedToAnotherPriority", false,
                       [](Scheduler* s, const void* t, std::string& log) { s->scheduleUpdate(t, 3, false, second(log)); },
                       "second;"},
        SelfChangeCase{"UpdateDropped", false, [](Scheduler* s, const void* t, std::string&) { s->unscheduleUpdate(t); },
                       ""},
        SelfChangeCase{"UpdateDroppedThenScheduledAgain", false,
                       [](Scheduler* s, const void* t, std::string& log) {
                           // Unlike a plain replacement, this removes the entry first, so the new
                           // update is scheduled while the removed callback is still executing.
                           s->unscheduleUpdate(t);
                           s->scheduleUpdate(t, 0, false, second(log));
                       },
                       "second;"},
        SelfChangeCase{"TimerReplaced", true,
                       [](Scheduler* s, const void* t, std::string& log) { s->schedule(second(log), t, 0, false, "tick"); },
                       "second;"},
        SelfChangeCase{"TimerDropped", true, [](Scheduler* s, const void* t, std::string&) { s->unschedule("tick", t); },
                       ""},
        SelfChangeCase{"EverythingOfTheTargetDropped", true,
                       [](Scheduler* s, const void* t, std::string&) { s->unscheduleAllForTarget(t); }, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace

// A queued function that owns a node with a touch listener outlives the
// scene; resetting the engine must drop it while the dispatcher still exists.
TEST(SchedulerResetTest, QueuedFunctionOwningAListeningNodeIsDroppedSafely) {
    // Starts from a new engine, free of anything earlier tests left in the singleton.
    engine::Director::resetInstance();
    auto* director = engine::Director::getInstance();
    engine::Node* node = engine::Node::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    bool ran = false;
    director->getScheduler()->performFunctionInMainThread(
        [held = engine::RefPtr<engine::Node>(node), &ran] { ran = held != nullptr; });
    engine::Director::resetInstance();
    // The queue was discarded, not worked off: the function was destroyed without being called.
    EXPECT_FALSE(ran);
    // A new instance must still come up after that reset, and go down again with nothing queued by
    // the test.
    engine::Director::getInstance();
    engine::Director::resetInstance();
}
