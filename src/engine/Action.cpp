/*
 * Turns frame time into local time for finite actions: step and finish lead to advance and then
 * update, while composites call advance directly, which bypasses the elapsed time and done flag.
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

void FiniteTimeAction::step(float dt) {
    if (!m_done) skipTo(m_elapsed + dt);
}

void FiniteTimeAction::skipTo(double t) {
    if (m_done) return;
    m_elapsed = t;
    // With duration 0.5, a time of 0.499995 counts as the end and update receives exactly 1.
    if (m_elapsed >= m_duration - kActionTimeEpsilon) {
        // Set before the last advance, so a callback that calls finish again returns at once.
        m_done = true;
        advance(m_duration);
    } else {
        advance(std::max(0.0, m_elapsed));
    }
}

void FiniteTimeAction::finish() {
    if (m_done) return;
    m_elapsed = m_duration;
    m_done = true;
    advance(m_duration);
}

void FiniteTimeAction::advance(double t) {
    update(m_duration > 0 ? static_cast<float>(t / m_duration) : 1.0f);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_executed = false;
}

void ActionInstant::advance(double) {
    if (m_executed) return;
    m_executed = true;
    execute();
}

}  // namespace engine
