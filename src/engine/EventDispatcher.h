#pragma once
// Routes custom events, touches and keys to listeners.
//
// Touch and key order: fixed priorities below zero (lowest first), then
// scene-graph listeners from the topmost drawn node down, then fixed
// priorities above zero. Custom listeners are called in the order added.
// Listeners added during a dispatch are first called by the next one;
// listeners removed during a dispatch are not called again.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // The dispatcher retains the listener. A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to the scene graph; it is treated as 1.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Input from the platform (or a test): one finger, in design units.
    void dispatchTouch(EventTouch::EventCode code, int touchId, Vec2 location);
    void dispatchKey(EventKeyboard::KeyCode key, bool pressed);
    // Told of every touch dispatchTouch is about to route (while enabled),
    // before any listener sees it: the game records a level's touches this
    // way, whoever made them (the mouse, the key controls, a script).
    using TouchObserver = std::function<void(EventTouch::EventCode code, int touchId, Vec2 location)>;
    void setTouchObserver(TouchObserver observer) { m_touchObserver = std::move(observer); }

    // While disabled nothing is dispatched.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    std::size_t getListenerCount() const;
    // Whether a touch listener tied to the node would be served now (tools
    // that list what a player can touch).
    bool hasTouchListener(const Node* node) const;

private:
    void addListener(EventListener* listener);
    // Enabled, unpaused listeners of one type in the order they are served.
    std::vector<EventListener*> orderedListeners(EventListener::Type type);
    bool canServe(const EventListener* listener) const;
    void dispatchTouchBegan(Touch& touch, EventTouch& event);
    void dispatchClaimedTouch(Touch& touch, EventTouch& event);
    void beginDispatch() { ++m_dispatchDepth; }
    void endDispatch();
    void markRemoved(EventListener* listener);
    // Frees removed listeners once no dispatch is running and enough have
    // piled up (or `always`), so tearing down a big tree stays linear.
    void sweep(bool always);
    template <class Pred>
    void removeIf(Pred pred);
    // The live listeners of the node (and its subtree when recursive).
    std::vector<EventListener*> listenersOf(Node* node, bool recursive) const;

    TouchObserver m_touchObserver;
    struct TouchState {
        Touch touch;
        std::vector<EventListener*> claimants;  // retained while the touch lasts
    };

    std::vector<EventListener*> m_listeners;
    // Live scene-graph listeners per node: most nodes have none, and every
    // node asks on entering, leaving and dying.
    std::unordered_map<const Node*, std::vector<EventListener*>> m_nodeListeners;
    std::size_t m_removedCount = 0;
    // orderedListeners' working space, kept between dispatches (it calls no
    // listener, so it is never re-entered).
    struct GraphEntry {
        EventListener* listener;
        std::uint32_t pathOffset;  // into m_scratchPaths
        std::uint32_t pathLength;
        bool inScene;
    };
    std::vector<EventListener*> m_scratchFixed;
    std::vector<GraphEntry> m_scratchGraph;
    std::vector<std::uint32_t> m_scratchPaths;
    std::map<int, TouchState> m_touches;
    std::uint64_t m_nextOrder = 0;
    int m_dispatchDepth = 0;
    bool m_enabled = true;
};

}  // namespace engine
