#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    m_eventName = eventName;
    onEvent = std::move(callback);
    return true;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

EventDispatcher::~EventDispatcher() {
    for (auto& [id, state] : m_touches)
        for (EventListener* l : state.claimants) l->release();
    for (EventListener* l : m_listeners) l->release();
}

void EventDispatcher::addListener(EventListener* listener) {
    if (!listener || listener->m_registered) return;
    listener->retain();
    listener->m_registered = true;
    listener->m_removed = false;
    listener->m_order = m_nextOrder++;
    m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->m_registered) return;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    addListener(listener);
    ++m_nodeListeners[node];
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener || listener->m_registered) return;
    listener->m_node = nullptr;
    listener->m_fixedPriority = fixedPriority == 0 ? 1 : fixedPriority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

template <class Pred>
void EventDispatcher::removeIf(Pred pred) {
    for (EventListener* l : m_listeners) {
        if (!l->m_removed && pred(l)) {
            l->m_removed = true;
            l->m_registered = false;
            if (l->m_node) {
                auto it = m_nodeListeners.find(l->m_node);
                if (it != m_nodeListeners.end() && --it->second == 0) m_nodeListeners.erase(it);
            }
        }
    }
    if (m_dispatchDepth == 0) sweep();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    removeIf([&](EventListener* l) { return l == listener; });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    removeIf([&](EventListener* l) {
        return l->getType() == EventListener::Type::Custom &&
               static_cast<EventListenerCustom*>(l)->getEventName() == eventName;
    });
}

void EventDispatcher::collectSubtree(Node* node, bool recursive, std::unordered_set<const Node*>& out) const {
    if (m_nodeListeners.count(node)) out.insert(node);
    if (!recursive) return;
    for (Node* child : node->getChildren()) collectSubtree(child, true, out);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    std::unordered_set<const Node*> nodes;
    collectSubtree(node, recursive, nodes);
    if (nodes.empty()) return;
    removeIf([&](EventListener* l) { return l->m_node && nodes.count(l->m_node); });
}

void EventDispatcher::removeAllEventListeners() {
    removeIf([](EventListener*) { return true; });
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    std::unordered_set<const Node*> nodes;
    collectSubtree(node, recursive, nodes);
    if (nodes.empty()) return;
    for (EventListener* l : m_listeners)
        if (l->m_node && nodes.count(l->m_node)) l->m_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    std::unordered_set<const Node*> nodes;
    collectSubtree(node, recursive, nodes);
    if (nodes.empty()) return;
    for (EventListener* l : m_listeners)
        if (l->m_node && nodes.count(l->m_node)) l->m_paused = false;
}

std::size_t EventDispatcher::getListenerCount() const {
    return std::count_if(m_listeners.begin(), m_listeners.end(), [](auto* l) { return !l->m_removed; });
}

bool EventDispatcher::canServe(const EventListener* l) const {
    if (l->m_removed || !l->m_enabled || l->m_paused) return false;
    return !l->m_node || l->m_node->isRunning();
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const {
    std::vector<EventListener*> fixed;
    std::vector<EventListener*> graph;
    for (EventListener* l : m_listeners) {
        if (l->getType() != type || !canServe(l)) continue;
        (l->m_node ? graph : fixed).push_back(l);
    }
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](auto* a, auto* b) { return a->m_fixedPriority < b->m_fixedPriority; });

    if (!graph.empty()) {
        std::unordered_map<const Node*, std::size_t> drawIndex;
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            std::size_t next = 0;
            scene->visitInDrawOrder([&](Node* n) { drawIndex[n] = next++; });
        }
        // Topmost first; listeners of one node in the order added. Nodes
        // outside the running scene (running in no scene) come last.
        auto indexOf = [&](const EventListener* l) {
            auto it = drawIndex.find(l->m_node);
            return it == drawIndex.end() ? std::size_t{0} : it->second + 1;
        };
        std::stable_sort(graph.begin(), graph.end(),
                         [&](auto* a, auto* b) { return indexOf(a) > indexOf(b); });
    }

    std::vector<EventListener*> out;
    out.reserve(fixed.size() + graph.size());
    auto firstPositive =
        std::find_if(fixed.begin(), fixed.end(), [](auto* l) { return l->m_fixedPriority > 0; });
    out.insert(out.end(), fixed.begin(), firstPositive);
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), firstPositive, fixed.end());
    return out;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!m_enabled || !event) return;
    EventListener::Type type = event->getType() == Event::Type::Custom  ? EventListener::Type::Custom
                               : event->getType() == Event::Type::Touch ? EventListener::Type::TouchOneByOne
                                                                        : EventListener::Type::Keyboard;
    beginDispatch();
    std::vector<EventListener*> listeners;
    if (type == EventListener::Type::Custom) {
        const std::string& name = static_cast<EventCustom*>(event)->getEventName();
        for (EventListener* l : m_listeners)
            if (l->getType() == type && canServe(l) && static_cast<EventListenerCustom*>(l)->getEventName() == name)
                listeners.push_back(l);
    } else {
        listeners = orderedListeners(type);
    }
    for (EventListener* l : listeners) {
        if (event->isStopped()) break;
        if (!canServe(l)) continue;  // removed or disabled by an earlier listener
        event->setCurrentTarget(l->m_node);
        if (type == EventListener::Type::Custom) {
            auto* custom = static_cast<EventListenerCustom*>(l);
            if (custom->onEvent) custom->onEvent(static_cast<EventCustom*>(event));
        } else if (type == EventListener::Type::Keyboard) {
            auto* keys = static_cast<EventListenerKeyboard*>(l);
            auto* key = static_cast<EventKeyboard*>(event);
            auto& handler = key->isPressed() ? keys->onKeyPressed : keys->onKeyReleased;
            if (handler) handler(key->getKeyCode(), event);
        }
    }
    event->setCurrentTarget(nullptr);
    endDispatch();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, int touchId, Vec2 location) {
    if (!m_enabled) return;
    EventTouch event(code);
    beginDispatch();
    if (code == EventTouch::EventCode::BEGAN) {
        // A second BEGAN for a finger still down cancels the stale touch first.
        if (m_touches.count(touchId)) {
            EventTouch cancel(EventTouch::EventCode::CANCELLED);
            dispatchClaimedTouch(m_touches.at(touchId).touch, cancel);
        }
        auto [it, inserted] = m_touches.insert_or_assign(touchId, TouchState{Touch(touchId, location), {}});
        (void)inserted;
        dispatchTouchBegan(it->second.touch, event);
    } else if (auto it = m_touches.find(touchId); it != m_touches.end()) {
        it->second.touch.moveTo(location);
        dispatchClaimedTouch(it->second.touch, event);
    }
    endDispatch();
}

void EventDispatcher::dispatchTouchBegan(Touch& touch, EventTouch& event) {
    TouchState& state = m_touches.at(touch.getId());
    for (EventListener* l : orderedListeners(EventListener::Type::TouchOneByOne)) {
        if (event.isStopped()) break;
        if (!canServe(l)) continue;
        auto* t = static_cast<EventListenerTouchOneByOne*>(l);
        event.setCurrentTarget(l->m_node);
        bool claimed = t->onTouchBegan && t->onTouchBegan(&touch, &event);
        if (!claimed) continue;
        l->retain();
        state.claimants.push_back(l);
        if (t->isSwallowTouches()) break;
    }
    event.setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchClaimedTouch(Touch& touch, EventTouch& event) {
    auto it = m_touches.find(touch.getId());
    if (it == m_touches.end()) return;
    Touch current = touch;  // the map entry may go away below
    std::vector<EventListener*> claimants = it->second.claimants;
    bool finished = event.getEventCode() == EventTouch::EventCode::ENDED ||
                    event.getEventCode() == EventTouch::EventCode::CANCELLED;
    if (finished) m_touches.erase(it);  // claimants now owned by the local copy

    for (EventListener* l : claimants) {
        if (event.isStopped() || !canServe(l)) continue;
        auto* t = static_cast<EventListenerTouchOneByOne*>(l);
        event.setCurrentTarget(l->m_node);
        switch (event.getEventCode()) {
            case EventTouch::EventCode::MOVED:
                if (t->onTouchMoved) t->onTouchMoved(&current, &event);
                break;
            case EventTouch::EventCode::ENDED:
                if (t->onTouchEnded) t->onTouchEnded(&current, &event);
                break;
            case EventTouch::EventCode::CANCELLED:
                if (t->onTouchCancelled) t->onTouchCancelled(&current, &event);
                break;
            case EventTouch::EventCode::BEGAN:
                break;
        }
        if (t->isSwallowTouches()) event.stopPropagation();
    }
    event.setCurrentTarget(nullptr);
    if (finished)
        for (EventListener* l : claimants) l->release();
}

void EventDispatcher::endDispatch() {
    if (--m_dispatchDepth == 0) sweep();
}

void EventDispatcher::sweep() {
    std::erase_if(m_listeners, [](EventListener* l) {
        if (!l->m_removed) return false;
        l->m_node = nullptr;
        l->release();
        return true;
    });
}

}  // namespace engine
