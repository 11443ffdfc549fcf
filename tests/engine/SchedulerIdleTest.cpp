// Idle updates: passed over each frame, they keep their place in the order,
// so waking one runs it where it ran before.
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

// The targets are plain ints whose addresses identify them to the scheduler; their values are not
// used. A frame's result is the list of indices its updates logged, so order and absence are
// checked together.
class SchedulerIdleTest : public EngineTest {
protected:
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
    // Targets 0..4 at priorities 0, 1, 0, 1, 0, each logging its index.
    void scheduleTargets() {
        for (int i = 0; i < kTargets; ++i)
            scheduler()->scheduleUpdate(&targets[i], i % 2, false, [this, i](float) { order.push_back(i); });
        step(0);  // updates scheduled now start next frame
    }
    std::vector<int> updatesOfAFrame() {
        // Dropped first, so the result holds this frame alone and not the calls of earlier steps.
        order.clear();
        step(0.1f);
        return order;
    }

    static constexpr int kTargets = 5;
    int targets[kTargets] = {};
    std::vector<int> order;
};

TEST_F(SchedulerIdleTest, AWokenUpdateRunsInItsOldPlace) {
    scheduleTargets();
    // Priority 0 comes first with targets 0, 2 and 4, then priority 1 with 1 and 3, equals in
    // scheduling order.
    const std::vector<int> all = {0, 2, 4, 1, 3};
    EXPECT_EQ(updatesOfAFrame(), all);
    // Leaves 4 at priority 0 and 1 at priority 1. They are woken below in another order, 3, 0, 2,
    // which must not affect where they run.
    for (int i : {0, 2, 3}) scheduler()->setUpdateIdle(&targets[i], true);
    EXPECT_TRUE(scheduler()->isUpdateIdle(&targets[2]));
    EXPECT_TRUE(scheduler()->isUpdateScheduled(&targets[2])) << "an idle update is still scheduled";
    EXPECT_EQ(updatesOfAFrame(), (std::vector<int>{4, 1}));
    // Unscheduling and scheduling again would have put them behind their equals.
    for (int i : {3, 0, 2}) scheduler()->setUpdateIdle(&targets[i], false);
    EXPECT_EQ(updatesOfAFrame(), all);
}

TEST_F(SchedulerIdleTest, IdleAndPausedAreIndependent) {
    scheduleTargets();
    scheduler()->setUpdateIdle(&targets[2], true);
    // The two marks are set and cleared in overlapping order: first the idle mark goes while the
    // pause stays, then the reverse. The update runs again only when neither is left.
    scheduler()->pauseTarget(&targets[2]);
    scheduler()->setUpdateIdle(&targets[2], false);
    EXPECT_EQ(updatesOfAFrame(), (std::vector<int>{0, 4, 1, 3})) << "woken but paused";
    scheduler()->setUpdateIdle(&targets[2], true);
    scheduler()->resumeTarget(&targets[2]);
    EXPECT_EQ(updatesOfAFrame(), (std::vector<int>{0, 4, 1, 3})) << "resumed but idle";
    scheduler()->setUpdateIdle(&targets[2], false);
    EXPECT_EQ(updatesOfAFrame(), (std::vector<int>{0, 2, 4, 1, 3}));
}

TEST_F(SchedulerIdleTest, AnEarlierUpdateOfTheFrameMayWakeOrIdleALaterOne) {
    scheduleTargets();
    scheduler()->setUpdateIdle(&targets[4], true);
    // Target 0 runs first: it wakes 4 and idles 2, both later in this frame.
    scheduler()->scheduleUpdate(&targets[0], 0, false, [this](float) {
        // The new callback replaces the one from scheduleTargets(), so it has to log its own
        // index. Target 0 keeps its place at the front, since its priority is unchanged.
        order.push_back(0);
        scheduler()->setUpdateIdle(&targets[4], false);
        scheduler()->setUpdateIdle(&targets[2], true);
    });
    EXPECT_EQ(updatesOfAFrame(), (std::vector<int>{0, 4, 1, 3}));
}

TEST_F(SchedulerIdleTest, IdleLeavesTimersAloneAndSchedulingAgainWakes) {
    scheduleTargets();
    int fired = 0;
    // The timer shares its target with the update that goes idle, and still fires in that frame.
    scheduler()->schedule([&](float) { ++fired; }, &targets[1], 0, false, "tick");
    scheduler()->setUpdateIdle(&targets[1], true);
    EXPECT_EQ(updatesOfAFrame(), (std::vector<int>{0, 2, 4, 3}));
    EXPECT_EQ(fired, 1);
    // Logs 10 in place of 1, which shows that the new callback runs, awake, and still ahead of
    // target 3.
    scheduler()->scheduleUpdate(&targets[1], 1, false, [this](float) { order.push_back(10); });
    EXPECT_FALSE(scheduler()->isUpdateIdle(&targets[1]));
    EXPECT_EQ(updatesOfAFrame(), (std::vector<int>{0, 2, 4, 10, 3})) << "same priority: same place";
}

TEST_F(SchedulerIdleTest, MarkingATargetWithoutAnUpdateDoesNothing) {
    int other = 0;
    // Nothing is scheduled for this target yet, so the mark must not be stored and catch the
    // update added next.
    scheduler()->setUpdateIdle(&other, true);
    EXPECT_FALSE(scheduler()->isUpdateIdle(&other));
    scheduler()->scheduleUpdate(&other, 0, false, [this](float) { order.push_back(7); });
    step(0);
    EXPECT_EQ(updatesOfAFrame(), std::vector<int>{7}) << "a later update starts awake";
    scheduler()->setUpdateIdle(&other, true);
    scheduler()->unscheduleUpdate(&other);
    scheduler()->scheduleUpdate(&other, 0, false, [this](float) { order.push_back(8); });
    step(0);
    EXPECT_EQ(updatesOfAFrame(), std::vector<int>{8}) << "the mark went with the old update";
}

}  // namespace
