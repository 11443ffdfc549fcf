/*
 * Drives child actions by local time: a parent passes a child the time since that child's own
 * start, and stops it once its duration is reached. The parent's duration is fixed at init from
 * those of its children, so theirs must not change afterwards. A child's callback may stop the
 * parent, which clears the target; the loops therefore test getTarget() after running a child and
 * leave at once if it is null. By then stop() has already dealt with the running child.
 */
#include "engine/ActionComposite.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

ActionList::~ActionList() {
    for (FiniteTimeAction* a : *this) a->release();
}

// Releases the old children, then retains the new ones. Nulls are skipped, so m_size can end up
// below count.
void ActionList::assign(FiniteTimeAction* const* actions, std::size_t count) {
    for (FiniteTimeAction* a : *this) a->release();
    m_size = 0;
    // Once a heap block exists m_items stays on it, even for a later short list; the block has
    // more than kInline slots, so that list fits.
    if (count > kInline) {
        m_heap = std::make_unique<FiniteTimeAction*[]>(count);
        m_items = m_heap.get();
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!actions[i]) continue;
        actions[i]->retain();
        m_items[m_size++] = actions[i];
    }
}

Sequence* Sequence::createWithArray(FiniteTimeAction* const* actions, std::size_t count) {
    return createAutoreleased<Sequence>(actions, count);
}

bool Sequence::init(FiniteTimeAction* const* actions, std::size_t count) {
    m_actions.assign(actions, count);
    double total = 0;
    for (FiniteTimeAction* a : m_actions) total += a->getDuration();
    setDuration(total);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_current = 0;
    m_currentStart = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Earlier children were stopped as they ended and later ones have not begun, so at most one
    // child needs stopping.
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    FiniteTimeAction::stop();
}

// Loops so that one frame can cross several children. With children of 0.5 and 0.3 and t = 0.6,
// the first gets its full 0.5, m_currentStart becomes 0.5, and the second starts and gets 0.1. A
// zero-duration child runs in the same pass.
void Sequence::advance(double t) {
    while (m_current < m_actions.size()) {
        Node* target = getTarget();
        if (!target) return;  // stopped by a callback of a child
        FiniteTimeAction* child = m_actions[m_current];
        if (!m_currentStarted) {
            child->startWithTarget(target);
            m_currentStarted = true;
        }
        double local = t - m_currentStart;
        double duration = child->getDuration();
        if (local < duration - kActionTimeEpsilon) {
            child->advance(std::max(0.0, local));
            return;
        }
        child->advance(duration);
        if (!getTarget()) return;
        child->stop();
        m_currentStarted = false;
        m_currentStart += duration;
        ++m_current;
    }
}

Spawn* Spawn::createWithArray(FiniteTimeAction* const* actions, std::size_t count) {
    return createAutoreleased<Spawn>(actions, count);
}

bool Spawn::init(FiniteTimeAction* const* actions, std::size_t count) {
    m_actions.assign(actions, count);
    double longest = 0;
    for (FiniteTimeAction* a : m_actions) longest = std::max(longest, a->getDuration());
    setDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    // m_finished is empty until the first start, hence the size check. Marking all children
    // finished afterwards makes a second stop() leave them alone.
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
    m_finished.assign(m_actions.size(), true);
    FiniteTimeAction::stop();
}

// Children share the parent's clock. With durations 0.2 and 0.5 and t = 0.3, the first is brought
// to 0.2 and stopped while the second goes to 0.3.
void Spawn::advance(double t) {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!getTarget()) return;
        if (m_finished[i]) continue;
        FiniteTimeAction* child = m_actions[i];
        double duration = child->getDuration();
        if (t < duration - kActionTimeEpsilon) {
            child->advance(t);
            continue;
        }
        child->advance(duration);
        if (!getTarget()) return;
        m_finished[i] = true;
        child->stop();
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    m_inner = action;
    m_inner->retain();
    m_times = times;
    // With times = 0 the duration is 0 and the inner action is not started.
    setDuration(action->getDuration() * times);
    return true;
}

Repeat::~Repeat() {
    if (m_inner) m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_cycles = 0;
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last cycle the inner action has already been stopped by advance().
    if (m_cycles < m_times) m_inner->stop();
    FiniteTimeAction::stop();
}

void Repeat::advance(double t) {
    double cycle = m_inner->getDuration();
    while (m_cycles < m_times) {
        if (!getTarget()) return;
        // Measured from the start of the whole run, so rounding does not build up over cycles.
        // With a cycle of 0.5 and t = 1.2, two full cycles run and the third gets 0.2.
        double local = t - cycle * m_cycles;
        if (local < cycle - kActionTimeEpsilon) {
            m_inner->advance(std::max(0.0, local));
            return;
        }
        m_inner->advance(cycle);
        if (!getTarget()) return;
        m_inner->stop();
        ++m_cycles;
        if (m_cycles < m_times) m_inner->startWithTarget(getTarget());
    }
}

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createAutoreleased<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    // Checked before anything is retained, so after a failed init the destructor finds both
    // pointers null.
    if (!target || !action) return false;
    m_forced = target;
    m_forced->retain();
    m_inner = action;
    m_inner->retain();
    setDuration(action->getDuration());
    return true;
}

TargetedAction::~TargetedAction() {
    if (m_forced) m_forced->release();
    if (m_inner) m_inner->release();
}

void TargetedAction::startWithTarget(Node* target) {
    // The base keeps the sequence's own node, which here just tells whether the action is running;
    // the inner action works on m_forced.
    FiniteTimeAction::startWithTarget(target);
    m_inner->startWithTarget(m_forced);
}

void TargetedAction::stop() {
    m_inner->stop();
    FiniteTimeAction::stop();
}

void TargetedAction::advance(double t) {
    if (getTarget()) m_inner->advance(t);
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    m_inner = action;
    m_inner->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    double cycle = m_inner->getDuration();
    // A cycle this short would keep the loop below from ending, since subtracting it hardly lowers
    // m_elapsed.
    if (cycle <= kActionTimeEpsilon) {
        m_inner->advance(cycle);
        if (getTarget()) m_inner->startWithTarget(getTarget());
        return;
    }
    m_elapsed += dt;
    // A long frame can hold several cycles: with a cycle of 0.5 and 1.2 elapsed, two run in full
    // and 0.2 carries over.
    while (m_elapsed >= cycle - kActionTimeEpsilon) {
        m_inner->advance(cycle);
        if (!getTarget()) return;
        m_inner->stop();
        m_elapsed -= cycle;
        m_inner->startWithTarget(getTarget());
    }
    // A cycle accepted within the epsilon leaves m_elapsed slightly below zero, so it is clamped.
    m_inner->advance(std::max(0.0, m_elapsed));
}

}  // namespace engine
