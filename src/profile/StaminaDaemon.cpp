/*
 * Turns elapsed time into stamina points and booster countdown. The single instance takes its
 * starting progress from the profile, and once scheduled, each tick adds the elapsed time, updates
 * the profile and announces the tick.
 */
#include "profile/StaminaDaemon.h"

#include <algorithm>

#include "core/GlobalConstants.h"
#include "core/GlobalNames.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"
#include "profile/UserZindo.h"

namespace {

engine::RefPtr<StaminaDaemon>& instanceSlot() {
    static engine::RefPtr<StaminaDaemon> instance;
    return instance;
}

}  // namespace

StaminaDaemon* StaminaDaemon::inst() {
    auto& slot = instanceSlot();
    if (!slot) {
        auto* daemon = new StaminaDaemon();
        daemon->init();
        slot = daemon;
        daemon->release();  // the slot holds the one reference
    }
    return slot.get();
}

void StaminaDaemon::resetInstance() {
    auto& slot = instanceSlot();
    if (!slot) return;
    // The scheduled callback holds a bare pointer to the daemon, so it must go before the slot
    // lets go of the object.
    if (auto* director = engine::Director::peekInstance()) director->getScheduler()->unscheduleAllForTarget(slot.get());
    slot.reset();
}

// Copies the progress once, so the profile's recharge time must be set before the first inst().
bool StaminaDaemon::init() {
    m_lastTickTime = engine::Clock::now();
    m_rechargeElapsed = static_cast<float>(UserZindo::inst()->getStaminaRechargeTime());
    return true;
}

void StaminaDaemon::updateTimer(float dt) {
    std::int64_t now = engine::Clock::now();
    // One second is already in dt, hence the minus 1: with dt 1 and 61 seconds passed, x is 61. A
    // clock set back by 10 gives -10.
    float x = dt + static_cast<float>(now - m_lastTickTime - 1);
    m_lastTickTime = now;
    // A clock set backwards stalls the countdown instead of pushing the next
    // point further away than one period.
    m_rechargeElapsed = std::max(0.0f, m_rechargeElapsed + x);

    UserZindo* profile = UserZindo::inst();
    // Takes off one period per tick; after a long gap the rest stays and pays out on following
    // ticks. At full stamina the period is used up without a point.
    if (m_rechargeElapsed >= static_cast<float>(Global::StaminaPeriod)) {
        m_rechargeElapsed -= static_cast<float>(Global::StaminaPeriod);
        if (profile->getStamina() < Global::MaxStamina) profile->modStamina(1, true);
    }
    profile->decrementBoosterTimers(x);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Global::EVENT_STAMINA_TIME_TICK);
}

float StaminaDaemon::getTimeLeft() const { return static_cast<float>(Global::StaminaPeriod) - m_rechargeElapsed; }

void StaminaDaemon::scheduleTimer() {
    if (isTimerScheduled()) return;
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { updateTimer(dt); }, this, 1.0f,
                                                              false, TimerKey);
}

bool StaminaDaemon::isTimerScheduled() const {
    return engine::Director::getInstance()->getScheduler()->isScheduled(TimerKey, this);
}
