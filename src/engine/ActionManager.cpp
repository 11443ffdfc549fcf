/*
 * Keeps one element of action slots for each target that has actions, and steps the slots once per
 * frame. Removing an action only empties its slot and notes the element as touched; compact() then
 * erases the empty slots, retires elements left with none and releases their targets. Removals
 * outside update() compact at once, while those made by callbacks during it wait for its end, so
 * slot indexes hold still while its loops run.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    if (!target) return nullptr;
    // A target run by another manager carries that manager's element, so here it counts as having
    // no actions.
    auto* element = static_cast<Element*>(target->m_actionRecord);
    return element && element->owner == this ? element : nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        if (m_spare.empty()) {
            m_elements.push_back(std::make_unique<Element>());
        } else {
            m_elements.push_back(std::move(m_spare.back()));
            m_spare.pop_back();
        }
        element = m_elements.back().get();
        element->owner = this;
        element->target = target;
        // The argument counts only for a new element; a target that already has actions keeps its
        // current pause state.
        element->paused = paused;
        target->m_actionRecord = element;
        target->retain();
    }
    action->retain();
    // An action started while another is being finished at once begins at that one's end: if that
    // one started at 2.0 with 0.5 seconds remaining, the new slot gets 2.5 instead of m_now.
    element->slots.push_back({action, m_frame, m_ending >= 0 ? m_ending : m_now});
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element& element, std::size_t index) {
    Action* action = element.slots[index].action;
    if (!action) return;
    // Emptied before stop() and release(), so a removal made from within them finds nothing here
    // and cannot release the action twice.
    element.slots[index].action = nullptr;
    if (!element.touched) {
        element.touched = true;
        m_touched.push_back(&element);
    }
    action->stop();
    action->release();
}

void ActionManager::removeAllActions() {
    for (auto& element : m_elements)
        for (std::size_t i = 0; i < element->slots.size(); ++i) removeSlot(*element, i);
    if (!m_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->slots.size(); ++i) removeSlot(*element, i);
    if (!m_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    Element* element = find(action->getTarget());
    if (!element) return;
    for (std::size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action == action) {
            removeSlot(*element, i);
            break;
        }
    }
    if (!m_updating) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action && element->slots[i].action->getTag() == tag) {
            removeSlot(*element, i);
            break;
        }
    }
    if (!m_updating) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->slots.size(); ++i)
        if (element->slots[i].action && element->slots[i].action->getTag() == tag) removeSlot(*element, i);
    if (!m_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target))
        for (const Slot& slot : element->slots)
            if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return std::count_if(element->slots.begin(), element->slots.end(), [](const Slot& s) { return s.action; });
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& element : m_elements)
        for (const Slot& slot : element->slots) count += slot.action != nullptr;
    return count;
}

// Acts on an existing element only: pausing a target without actions leaves no trace, and the next
// addAction() goes by its own argument.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt, std::uint64_t frame, bool instant) {
    m_frame = frame;
    m_updating = true;
    // Index loops: callbacks may add elements and actions; those wait for the
    // next frame through their start frame.
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        Element* element = m_elements[e].get();
        if (element->paused) continue;
        for (std::size_t i = 0; i < element->slots.size(); ++i) {
            // A copy, because a callback may add an action to this target and make the vector
            // reallocate.
            Slot slot = element->slots[i];
            if (!slot.action || slot.startFrame >= frame) continue;
            Action* action = slot.action;
            action->retain();  // a callback may stop and release it mid-step
            if (instant && action->isFinite()) {
                const double outer = m_ending;
                m_ending = slot.startTime + action->remainingTime();
                if (action->pacesRules()) m_reached = std::max(m_reached, m_ending);
                action->finish();
                m_ending = outer;
            } else {
                action->step(dt);
            }
            // The slot is read again because a callback may have emptied it already, and the
            // manager's reference must be dropped just once.
            if (action->isDone() && element->slots[i].action == action) removeSlot(*element, i);
            action->release();
            if (element->paused) break;
        }
    }
    m_updating = false;
    // With m_now at 10, dt 0.1 and a pacing action whose end was 12.5, the clock moves to 12.5 and
    // the frame counts 2.5 seconds; without such an end it counts dt.
    const double next = std::max(m_now + dt, m_reached);
    m_lastFrameSeconds = next - m_now;
    m_now = next;
    compact(true);
}

void ActionManager::compact(bool frameEnd) {
    if (m_touched.empty() && !(frameEnd && m_finished > 0)) return;
    // The lists are taken from the members and handed back, so a frame's
    // compact allocates nothing; a nested compact (a released target removing
    // actions) finds them empty and uses fresh ones.
    std::vector<Node*> released;
    released.swap(m_released);
    std::vector<Element*> touched;
    touched.swap(m_touched);
    for (Element* element : touched) {
        element->touched = false;
        std::erase_if(element->slots, [](const Slot& s) { return s.action == nullptr; });
        if (!element->slots.empty() || !element->target) continue;
        if (element->target->m_actionRecord == element) element->target->m_actionRecord = nullptr;
        released.push_back(element->target);
        // A null target marks the element finished. It stays in m_elements until the sweep below,
        // and as the record is cleared, a new action for the node gets another element.
        element->target = nullptr;
        ++m_finished;
    }
    touched.clear();
    m_touched.swap(touched);
    // Once a frame, or when half the list is finished: tearing down a big
    // tree then costs one pass per halving, not one per node.
    if (m_finished > 0 && (frameEnd || m_finished * 2 > m_elements.size())) {
        // Live elements slide down in order, so live, finished, live becomes two live ones with
        // kept at 2. Before a frame's end this takes more than half finished: 51 of 100 will do,
        // 50 will not.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            if (m_elements[i]->target) {
                if (kept != i) m_elements[kept] = std::move(m_elements[i]);
                ++kept;
            } else if (m_spare.size() < kMaxSpare) {
                m_spare.push_back(std::move(m_elements[i]));
            }
        }
        // Cuts off the emptied tail; finished elements beyond kMaxSpare are freed here or when a
        // live one moves over them.
        m_elements.resize(kept);
        m_finished = 0;
    }
    // Last: a released target may be freed and remove actions of its own.
    for (Node* target : released) target->release();
    released.clear();
    // A nested compact may have left its own list here, so the roomier one is kept.
    if (released.capacity() > m_released.capacity()) m_released.swap(released);
}

}  // namespace engine
