#pragma once
// The once-a-second clock of stamina and booster charges. It follows the wall
// clock, so time spent suspended still counts. A node that is never in a
// scene: it is only scheduled, and runs whichever scene is shown.
#include <cstdint>
#include <string>

#include "engine/Node.h"

class StaminaDaemon : public engine::Node {
public:
    static inline const std::string TimerKey = "StaminaDaemon::updateTimer";

    static StaminaDaemon* inst();
    // Unschedules and drops the daemon (for tests); the next inst() starts anew.
    static void resetInstance();

    // One tick: recharge progress by the wall-clock time since the last tick,
    // at most one stamina point, booster countdown, then the tick event.
    void updateTimer(float dt);
    // Seconds until the next stamina point.
    float getTimeLeft() const;

    // Schedules updateTimer every second on the Director's scheduler, for
    // ever and never paused, unless it already is.
    void scheduleTimer();
    bool isTimerScheduled() const;

    float getRechargeElapsed() const { return m_rechargeElapsed; }

    bool init() override;

private:
    std::int64_t m_lastTickTime = 0;
    float m_rechargeElapsed = 0;
};
