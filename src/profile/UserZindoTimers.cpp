#include <algorithm>
#include <climits>
#include <cmath>

#include "core/GlobalConstants.h"
#include "engine/Clock.h"
#include "profile/UserZindo.h"

namespace {

// Charges count down together, so the expired ones are always the oldest.
// Returns how many expired.
int countDown(std::vector<int>& timers, std::int64_t seconds) {
    int expired = 0;
    for (int& t : timers) {
        // Subtracting in 64 bits and clamping keeps a very long absence from overflowing int.
        t = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{t} - seconds, INT_MIN, INT_MAX));
        // A timer at exactly 0 still counts as running: 5, 40 and 90 less 40 become -35, 0 and 50,
        // and only the first is erased.
        if (t < 0) ++expired;
    }
    timers.erase(timers.begin(), timers.begin() + expired);
    return expired;
}

}  // namespace

int UserZindo::calcStaminaFromTime(std::int64_t savedTime) {
    if (savedTime == 0) return 0;
    std::int64_t elapsed = engine::Clock::now() - savedTime;
    // A clock set backwards credits nothing and starts the next point afresh.
    if (elapsed < 0) {
        m_staminaRechargeTime = 0;
        return 0;
    }
    // With a period of, say, 600 seconds, 1300 elapsed seconds give 2 points and leave 100 seconds
    // towards the next.
    m_staminaRechargeTime = static_cast<int>(elapsed % Global::StaminaPeriod);
    return static_cast<int>(std::min<std::int64_t>(elapsed / Global::StaminaPeriod, INT_MAX));
}

void UserZindo::addBoosterCharge() {
    while (static_cast<int>(m_boosterTimers.size()) >= Global::MaxBoosterCharges)
        m_boosterTimers.erase(m_boosterTimers.begin());
    m_boosterTimers.push_back(Global::BoosterDuration);
    commitAndNotify({KEY_BOOSTER_TIMERS});
}

bool UserZindo::decrementBoosterTimers(float dt) {
    // dt is rounded to whole seconds, so a step below 0.5 takes nothing off.
    int expired = countDown(m_boosterTimers, std::llround(dt));
    if (expired > 0) commit({KEY_BOOSTER_TIMERS});
    notifyChanged();
    return expired > 0;
}

void UserZindo::updateBoosterTimersOnStartup(std::int64_t savedTime) {
    // A timestamp never written gives no catch-up, but a charge stored as
    // already expired still goes.
    countDown(m_boosterTimers, savedTime == 0 ? 0 : engine::Clock::now() - savedTime);
}
