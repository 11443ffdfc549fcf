/*
 * Factories return autoreleased actions, and each execute() applies its effect in one step: it
 * runs the stored callback or changes the target's visibility, position or parent. The node
 * actions look the target up when they run and do nothing if there is none.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    return createAutoreleased<CallFunc>(std::move(callback));
}

bool CallFunc::init(std::function<void()> callback) {
    m_callback = std::move(callback);
    return true;
}

void CallFunc::execute() {
    // Calling an empty std::function throws std::bad_function_call, so an action built without a
    // callback does nothing.
    if (!m_callback) return;
    // Held while it runs: the callback may stop the action that holds it.
    RefPtr<CallFunc> self(this);
    m_callback();
}

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::execute() {
    if (Node* target = getTarget()) target->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::execute() {
    if (Node* target = getTarget()) target->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }
bool Place::init(const Vec2& position) {
    m_position = position;
    return true;
}
void Place::execute() {
    if (Node* target = getTarget()) target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }
void RemoveSelf::execute() {
    if (Node* target = getTarget()) target->removeFromParent();
}

}  // namespace engine
