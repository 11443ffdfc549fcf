// The window's fixed frames: real frame times in, whole frames of 1/60 s out.
#include "app/game/FixedStep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FixedStep, RealFrameTimesBecomeWholeFramesAtTheSameSpeed) {
    constexpr double f = 1.0 / 60;
    // The stall case in numbers: 1.0 s is cut to 0.25 s, which is 0.25 * 60 = 15 frames, and the f
    // after it gives 1, so the 0.75 s given up is not owed later.
    const struct {
        const char* what;
        std::vector<double> times;
        std::vector<int> frames;
    } cases[] = {
        {"the first frame moves no time", {0, f, f}, {0, 1, 1}},
        {"jitter around 1/60 s gives one frame each", {f * 1.3, f * 0.7, f * 1.2, f * 0.8}, {1, 1, 1, 1}},
        {"a 30 Hz screen gets two frames a picture", {2 * f, 2 * f}, {2, 2}},
        {"a 120 Hz screen gets one every other picture", {f / 2, f / 2, f / 2, f / 2}, {1, 0, 1, 0}},
        {"a stall is caught up to a quarter of a second, the rest given up", {1.0, f}, {15, 1}},
    };
    for (const auto& c : cases) {
        // A new FixedStep per case, since the answer depends on earlier calls: the same f / 2
        // gives 1, then 0.
        FixedStep step;
        std::vector<int> frames;
        for (double t : c.times) frames.push_back(step.framesFor(t));
        EXPECT_EQ(frames, c.frames) << c.what;
    }
    FixedStep step;
    int total = 0;
    // Two calls add up to 2 f, so 6000 calls must give 6000 frames.
    for (int i = 0; i < 6000; ++i) total += step.framesFor(i % 2 ? f * 1.25 : f * 0.75);
    EXPECT_EQ(total, 6000) << "no frame gained or lost over time";
}

}  // namespace
