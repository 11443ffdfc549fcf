/*
 * Checks the switch between system time and a fixed time that tests set by hand. The mode is
 * shared by the whole process, so TearDown() returns to system time.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

using engine::Clock;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::useSystemTime(); }
};

TEST_F(ClockTest, AFixedClockMovesOnlyWhenTold) {
    Clock::setNow(1000);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), 1000);
    Clock::advance(300);
    EXPECT_EQ(Clock::now(), 1300);
    Clock::advance(-5000);  // set backwards, as a player changing the device time may
    EXPECT_EQ(Clock::now(), -3700);
}

TEST_F(ClockTest, AdvancingARunningClockFreezesItFromTheSystemTime) {
    // Readings on both sides bracket the moment advance() samples the clock, so a second ticking
    // over in between cannot fail the test.
    std::int64_t before = std::time(nullptr);
    Clock::advance(3600);
    std::int64_t after = std::time(nullptr);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_GE(Clock::now(), before + 3600);
    EXPECT_LE(Clock::now(), after + 3600);
    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_LE(Clock::now() - std::time(nullptr), 1);
}

}  // namespace
