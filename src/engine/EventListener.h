#pragma once
// Listeners registered with the EventDispatcher. A listener is either tied
// to a node (scene-graph priority: served in reverse draw order, only while
// the node is running) or has a fixed priority (negative ones before the
// scene graph, positive ones after, lower first).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class EventDispatcher;

class EventListener : public Ref {
public:
    enum class Type { Custom, TouchOneByOne, Keyboard };

    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Scene-graph listeners: the node they belong to; else nullptr.
    Node* getAssociatedNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }
    bool isRegistered() const { return m_registered; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;

    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    bool m_removed = false;
    bool m_paused = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    std::uint64_t m_order = 0;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return m_eventName; }

    std::function<void(EventCustom*)> onEvent;

    EventListenerCustom() : EventListener(Type::Custom) {}

private:
    std::string m_eventName;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    // A listener claims a touch by returning true from onTouchBegan; only
    // claimants see that touch's moves and end. A swallowing claimant hides
    // the touch from every listener after it.
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    bool m_swallow = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
