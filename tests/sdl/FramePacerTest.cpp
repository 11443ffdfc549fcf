/*
 * Drives the frame timing with made-up clock readings in seconds, so nothing sleeps and results
 * are repeatable. timeUntilNextFrame tells how long to wait at a given time, and beginFrame starts
 * a frame, returns the time step since the previous one and sets the next deadline.
 */
#include <gtest/gtest.h>

#include "engine/sdl/FramePacer.h"

using engine::sdl::FramePacer;

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(FramePacer, FirstFrameIsDueAtOnceWithNoTimeStep) {
    FramePacer pacer;
    EXPECT_EQ(pacer.timeUntilNextFrame(5.0), 0);
    EXPECT_EQ(pacer.beginFrame(5.0), 0);
    EXPECT_NEAR(pacer.timeUntilNextFrame(5.0), kFrame, 1e-9);
    EXPECT_NEAR(pacer.timeUntilNextFrame(5.01), kFrame - 0.01, 1e-9);
}

// Counting from the wake-up would give a full frame of waiting and let the 2 ms add up; counting
// from the grid leaves about 14.7 ms of 16.7.
TEST(FramePacer, DeadlinesStayOnTheGridDespiteLateWakeUps) {
    FramePacer pacer;
    pacer.beginFrame(0);
    // Woken 2 ms late every time: the next deadline still falls on the grid.
    for (int n = 1; n <= 5; ++n) {
        const double now = n * kFrame + 0.002;
        EXPECT_EQ(pacer.timeUntilNextFrame(now), 0);
        pacer.beginFrame(now);
        EXPECT_NEAR(pacer.timeUntilNextFrame(now), kFrame - 0.002, 1e-9) << "frame " << n;
    }
}

// Half a frame late, the second frame starts at 1.5 frames and the next stays due at 2, so 0.5 is
// left. At 4 frames the missed deadlines are not made up in a burst: the wait is a full frame
// again.
TEST(FramePacer, TimeSteps) {
    const struct {
        const char* what;
        double secondFrameAt;
        double dt;
        double waitAfter;
    } cases[] = {
        {"on time", kFrame, kFrame, kFrame},
        {"half a frame late", 1.5 * kFrame, 1.5 * kFrame, 0.5 * kFrame},
        {"three frames late gives up the lost frames", 4 * kFrame, 4 * kFrame, kFrame},
        {"a long stall is capped", 3.0, FramePacer::kMaxFrameTime, kFrame},
    };
    for (const auto& c : cases) {
        FramePacer pacer;
        pacer.beginFrame(0);
        EXPECT_NEAR(pacer.beginFrame(c.secondFrameAt), c.dt, 1e-9) << c.what;
        EXPECT_NEAR(pacer.timeUntilNextFrame(c.secondFrameAt), c.waitAfter, 1e-9) << c.what;
    }
}

TEST(FramePacer, RestartAfterBackgroundDoesNotReplayTheAbsence) {
    FramePacer pacer;
    pacer.beginFrame(0);
    // After a restart the next frame counts as a first one: due at once, with a step of 0 instead
    // of 100 seconds.
    pacer.restart();
    EXPECT_EQ(pacer.timeUntilNextFrame(100), 0);
    EXPECT_EQ(pacer.beginFrame(100), 0);
    EXPECT_NEAR(pacer.beginFrame(100 + kFrame), kFrame, 1e-9);
}

// The fallback has to hold both in the constructor (0) and in the setter (-1).
TEST(FramePacer, NonPositiveIntervalFallsBackTo60PerSecond) {
    FramePacer pacer(0);
    EXPECT_NEAR(pacer.interval(), kFrame, 1e-12);
    pacer.setInterval(-1);
    EXPECT_NEAR(pacer.interval(), kFrame, 1e-12);
    pacer.setInterval(1.0 / 30);
    EXPECT_NEAR(pacer.interval(), 1.0 / 30, 1e-12);
}

}  // namespace
