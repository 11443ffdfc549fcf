// The scheduler's per-target index: removals in any order, from inside
// callbacks and by whole targets keep the priority order of what is left, and
// a removed callback is let go at once.
#include <memory>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

class SchedulerIndexTest : public EngineTest {
protected:
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
    // Forty targets with updates at priorities 0, 1, 2 in turn, and a timer each.
    void scheduleTargets() {
        for (int i = 0; i < kTargets; ++i) {
            scheduler()->scheduleUpdate(&targets[i], i % 3, false, [this, i](float) { order.push_back(i); });
            scheduler()->schedule([this, i](float) { fired.push_back(i); }, &targets[i], 0, false, "tick");
        }
    }
    // What one frame ran, with the lists emptied for the next.
    std::vector<int> updatesOfAFrame() {
        order.clear();
        fired.clear();
        step(0.1f);
        return order;
    }
    // Targets 0..count-1 that `keep` accepts, by priority, then by arrival.
    template <class Keep>
    static std::vector<int> byPriority(int count, Keep keep) {
        std::vector<int> expected;
        for (int priority = 0; priority < 3; ++priority)
            for (int i = 0; i < count; ++i)
                if (i % 3 == priority && keep(i)) expected.push_back(i);
        return expected;
    }

    static constexpr int kTargets = 40;
    int targets[kTargets] = {};
    std::vector<int> order;
    std::vector<int> fired;
};

TEST_F(SchedulerIndexTest, RemovalsKeepThePriorityOrderOfTheRest) {
    scheduleTargets();
    EXPECT_EQ(updatesOfAFrame(), byPriority(kTargets, [](int) { return true; }));

    // Every third target loses its update, every fourth everything it had.
    for (int i = 0; i < kTargets; i += 3) scheduler()->unscheduleUpdate(&targets[i]);
    for (int i = 0; i < kTargets; i += 4) scheduler()->unscheduleAllForTarget(&targets[i]);
    const auto kept = [](int i) { return i % 3 != 0 && i % 4 != 0; };
    EXPECT_EQ(updatesOfAFrame(), byPriority(kTargets, kept));
    std::vector<int> timersLeft;
    for (int i = 0; i < kTargets; ++i)
        if (i % 4 != 0) timersLeft.push_back(i);
    EXPECT_EQ(fired, timersLeft) << "timers fire in the order they were scheduled";
    for (int i = 0; i < kTargets; ++i) {
        EXPECT_EQ(scheduler()->isUpdateScheduled(&targets[i]), kept(i)) << i;
        EXPECT_EQ(scheduler()->isScheduled("tick", &targets[i]), i % 4 != 0) << i;
    }
}

TEST_F(SchedulerIndexTest, CallbacksMayRemoveAndAddOthersMidFrame) {
    scheduleTargets();
    int late = 0;
    // Target 1 (priority 1) removes target 4 (priority 1, later) and 2
    // (priority 2) and adds a new update at priority 0, which waits a frame.
    scheduler()->scheduleUpdate(&targets[1], 1, false, [&](float) {
        order.push_back(1);
        scheduler()->unscheduleAllForTarget(&targets[4]);
        scheduler()->unscheduleUpdate(&targets[2]);
        scheduler()->scheduleUpdate(&late, 0, false, [&](float) { order.push_back(99); });
    });
    const auto kept = [](int i) { return i != 4 && i != 2; };
    EXPECT_EQ(updatesOfAFrame(), byPriority(kTargets, kept));
    // The late update has priority 0: after the priority-0 updates already there.
    std::vector<int> next = byPriority(kTargets, [&](int i) { return i % 3 == 0 && kept(i); });
    next.push_back(99);
    for (int i : byPriority(kTargets, [&](int t) { return t % 3 != 0 && kept(t); })) next.push_back(i);
    EXPECT_EQ(updatesOfAFrame(), next);
}

TEST_F(SchedulerIndexTest, ANewPriorityMovesAnUpdateBehindItsNewEquals) {
    scheduleTargets();
    scheduler()->scheduleUpdate(&targets[0], 2, false, [this](float) { order.push_back(0); });
    const std::vector<int> ran = updatesOfAFrame();
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kTargets));
    EXPECT_EQ(ran.back(), 0);
    EXPECT_EQ(ran.front(), 3);
}

TEST_F(SchedulerIndexTest, UpdatesScheduledAgainAfterRemovalRunOnceInTheirNewOrder) {
    scheduleTargets();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kTargets; ++i) scheduler()->unscheduleAllForTarget(&targets[i]);
        EXPECT_TRUE(updatesOfAFrame().empty()) << "round " << round;
        // Back in reverse, each at the priority of its neighbour: nothing of
        // the old entries (order, priority, callback, start frame) may show.
        for (int i = kTargets - 1; i >= 0; --i) {
            const auto again = [this, i](float) { order.push_back(100 + i); };
            scheduler()->scheduleUpdate(&targets[i], (i + 1) % 3, false, again);
        }
        std::vector<int> expected;
        for (int priority = 0; priority < 3; ++priority)
            for (int i = kTargets - 1; i >= 0; --i)
                if ((i + 1) % 3 == priority) expected.push_back(100 + i);
        EXPECT_EQ(updatesOfAFrame(), expected) << "round " << round;
    }
}

TEST_F(SchedulerIndexTest, ARemovedCallbackIsLetGoAtOnce) {
    auto owned = std::make_shared<int>(0);
    int target = 0;
    scheduler()->scheduleUpdate(&target, 0, false, [owned](float) {});
    scheduler()->schedule([owned](float) {}, &target, 1, false, "a");
    scheduler()->schedule([owned](float) {}, &target, 1, false, "b");
    EXPECT_EQ(owned.use_count(), 4);
    scheduler()->unschedule("a", &target);
    EXPECT_EQ(owned.use_count(), 3);
    scheduler()->unscheduleAllForTarget(&target);
    EXPECT_EQ(owned.use_count(), 1);

    // A timer whose last firing has passed lets go of its callback too.
    scheduler()->scheduleOnce([owned](float) {}, &target, 0.1f, "once");
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(owned.use_count(), 1);
    EXPECT_FALSE(scheduler()->isScheduled("once", &target));
}

}  // namespace
