/*
 * Turns rising local time into one callback per start; m_called is set before call(), so re-entry
 * cannot repeat it.
 */
#include "engine/ActionDelayedCall.h"

namespace engine {

void DelayedCallBase::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_called = false;
}

void DelayedCallBase::advance(double t) {
    if (m_called || !getTarget() || t < getDuration() - kActionTimeEpsilon) return;
    m_called = true;
    call();
}

}  // namespace engine
