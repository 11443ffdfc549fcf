/*
 * Checks how stamina and booster charges follow the wall clock, both while the program is closed
 * and while the daemon ticks. A restart credits the time since the stored timestamp at one point
 * per 300 s up to 30, and the daemon then goes on from the remainder. Charges last 720 s and are
 * written together with the timestamp, so that the two belong to the same moment.
 */
#include "ProfileFixture.h"

#include "core/GlobalConstants.h"
#include "engine/Scheduler.h"

namespace {

// Ticks the daemon once a second of wall-clock time, as the scheduler does.
void tickSeconds(int seconds) {
    StaminaDaemon* daemon = StaminaDaemon::inst();
    for (int i = 0; i < seconds; ++i) {
        // The clock moves first, because the daemon measures wall-clock time and not the 1.0f it
        // is handed.
        engine::Clock::advance(1);
        daemon->updateTimer(1.0f);
    }
}

TEST_F(ProfileTest, ClosedTimeIsCreditedAtStartUp) {
    struct Case {
        const char* name;
        int stamina;
        std::int64_t closedFor;
        int expected;
        int recharge;  // seconds towards the next point
    };
    // 1020 s are three periods and 120 s over, so 20 becomes 23. Three hours would give 36 points,
    // but 10 + 36 is cut to 30 and no remainder is kept.
    const Case cases[] = {
        {"17 minutes", 20, 1020, 23, 120},
        {"3 hours", 10, 3 * 3600, 30, 0},
        {"under one period", 12, 299, 12, 299},
        {"clock set back an hour", 10, -3600, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserZindo::resetInstance();
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(dir);
        engine::Clock::setNow(T0);
        load()->modStamina(c.stamina - 30, true);
        UserZindo* p = restartAfter(c.closedFor);
        EXPECT_EQ(p->getStamina(), c.expected);
        EXPECT_EQ(p->getStaminaRechargeTime(), c.recharge);
        EXPECT_EQ(StaminaDaemon::inst()->getTimeLeft(), 300.0f - static_cast<float>(c.recharge));
    }
}

TEST_F(ProfileTest, ANeverWrittenTimestampGivesNoCatchUp) {
    store().setIntegerForKey("timestamp", 0);
    store().setIntegerForKey("energy", 4);
    store().setStringForKey("boosterTimers", "[100]");
    ASSERT_TRUE(store().flush());
    UserZindo* p = load();
    // Counted from zero, the elapsed time would fill stamina and expire the charge, so 0 must mean
    // no timestamp at all.
    EXPECT_EQ(p->getStamina(), 4);
    EXPECT_EQ(p->getBoosterTimers(), std::vector<int>{100});
}

TEST_F(ProfileTest, TheDaemonAddsOnePointPerPeriodAfterTheCatchUp) {
    load()->modStamina(-10, true);
    UserZindo* p = restartAfter(1020);
    ASSERT_EQ(p->getStamina(), 23);
    // The catch-up left 120 s towards the next point, so 180 remain and 179 ticks stop one second
    // short.
    tickSeconds(179);
    EXPECT_EQ(p->getStamina(), 23);
    EXPECT_FLOAT_EQ(StaminaDaemon::inst()->getTimeLeft(), 1.0f);
    changes = 0;
    tickSeconds(1);
    EXPECT_EQ(p->getStamina(), 24);
    EXPECT_EQ(store().getIntegerForKey("energy"), 24);
    EXPECT_EQ(ticks, 180);
    EXPECT_GE(changes, 1);
}

TEST_F(ProfileTest, AtFullStaminaTheCountdownRunsWithoutAddingPoints) {
    UserZindo* p = load();
    tickSeconds(310);
    EXPECT_EQ(p->getStamina(), 30);
    EXPECT_FLOAT_EQ(StaminaDaemon::inst()->getRechargeElapsed(), 10.0f);
}

TEST_F(ProfileTest, TheDaemonFollowsTheWallClockAfterASuspension) {
    UserZindo* p = load();
    p->modStamina(-10, true);
    p->addBoosterCharge();
    StaminaDaemon* daemon = StaminaDaemon::inst();
    engine::Clock::advance(950);  // suspended; the scheduler's next tick still says 1 s
    daemon->updateTimer(1.0f);
    // 950 s minus the one period credited leaves 650; the next tick adds 1 s, credits another 300
    // and leaves 351.
    EXPECT_FLOAT_EQ(daemon->getRechargeElapsed(), 650.0f);
    EXPECT_EQ(p->getStamina(), 21);  // at most one point per tick
    EXPECT_TRUE(p->getBoosterTimers().empty());  // its 720 s ran out meanwhile
    engine::Clock::advance(1);
    daemon->updateTimer(1.0f);
    EXPECT_EQ(p->getStamina(), 22);
    EXPECT_FLOAT_EQ(daemon->getRechargeElapsed(), 351.0f);

    // Set back by an hour: nothing is credited and the countdown restarts.
    engine::Clock::advance(-3600);
    daemon->updateTimer(1.0f);
    EXPECT_EQ(p->getStamina(), 22);
    EXPECT_FLOAT_EQ(daemon->getTimeLeft(), 300.0f);
}

TEST_F(ProfileTest, TheDaemonTicksOnTheSchedulerOncePerSecondEvenWithoutAScene) {
    load();
    StaminaDaemon* daemon = StaminaDaemon::inst();
    daemon->scheduleTimer();
    // Scheduling twice must not double the ticks: 35 frames of 0.1 s make 3.5 s, so 3 are expected
    // and not 6.
    daemon->scheduleTimer();
    EXPECT_TRUE(daemon->isTimerScheduled());
    auto* director = engine::Director::getInstance();
    for (int frame = 0; frame < 35; ++frame) {
        if (frame % 10 == 0) engine::Clock::advance(1);
        director->step(0.1f);
    }
    EXPECT_EQ(ticks, 3);
}

TEST_F(ProfileTest, BoosterChargesReplaceTheOldestAndExpire) {
    UserZindo* p = load();
    for (int loss = 0; loss < 6; ++loss) {
        p->addBoosterCharge();
        p->decrementBoosterTimers(100.0f);
    }
    EXPECT_EQ(p->getNumOfBoosterCharges(), 6);
    // Each charge has lived through the rounds since it was added: the first lost 600 of its 720
    // s, the last 100.
    EXPECT_EQ(p->getBoosterTimers(), (std::vector<int>{120, 220, 320, 420, 520, 620}));
    p->addBoosterCharge();
    EXPECT_EQ(p->getBoosterTimers(), (std::vector<int>{220, 320, 420, 520, 620, 720}));
    EXPECT_EQ(p->getBoosterTimeLeft(), 220);

    changes = 0;
    EXPECT_FALSE(p->decrementBoosterTimers(220.4f));  // 0 left is not expired
    EXPECT_EQ(p->getBoosterTimeLeft(), 0);
    EXPECT_TRUE(p->decrementBoosterTimers(0.6f));
    EXPECT_EQ(p->getNumOfBoosterCharges(), 5);
    EXPECT_EQ(changes, 2);
    // Fractions add up across calls: 220.4 + 0.6 = 221, and 320 - 221 = 99.
    EXPECT_EQ(store().getStringForKey("boosterTimers"), "[99,199,299,399,499]");
}

TEST_F(ProfileTest, ChargesExpireWhileClosedAndGrowWhenTheClockGoesBack) {
    UserZindo* p = load();
    p->addBoosterCharge();
    engine::Clock::advance(300);
    p->decrementBoosterTimers(300.0f);
    p->addBoosterCharge();
    EXPECT_EQ(p->getBoosterTimers(), (std::vector<int>{420, 720}));

    p = restartAfter(421);
    // 420 - 421 is below zero, so that charge is gone; 720 - 421 leaves 299. Setting the clock
    // back by 1000 s then adds them, beyond the usual 720.
    EXPECT_EQ(p->getBoosterTimers(), std::vector<int>{299});
    p = restartAfter(-1000);
    EXPECT_EQ(p->getBoosterTimers(), std::vector<int>{1299});
}

TEST_F(ProfileTest, AnyLaterWriteCarriesTheCountdownSoChargesNeverOutliveTheirTime) {
    UserZindo* p = load();
    p->addBoosterCharge();
    engine::Clock::advance(600);
    p->decrementBoosterTimers(600.0f);  // nothing expired: the countdown alone writes nothing
    p->modStamina(-5, true);            // ...but this write moves the timestamp
    // The write stored 120 s with the new timestamp, and 100 s later 20 are left. Had it stored
    // the timestamp alone, the old 720 would have been counted from the later time.
    EXPECT_EQ(restartAfter(100)->getBoosterTimers(), std::vector<int>{20});
    EXPECT_TRUE(restartAfter(21)->getBoosterTimers().empty());
}

}  // namespace
