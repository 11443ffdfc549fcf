/*
 * Keeps the registered listeners and hands them custom events, keys and touches. Each entry in
 * m_listeners owns one reference, and m_nodeListeners indexes the same listeners by node so that a
 * node's own can be found quickly. Removal only marks a listener; sweep later drops the entry and
 * its reference, but not while a dispatch is under way, so callbacks may add and remove listeners
 * freely. Keys and new touches go through orderedListeners, whereas later events of a touch go
 * straight to the listeners that claimed its BEGAN.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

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

// Claims and list entries hold separate references, so a listener in the middle of a touch is
// released once for each.
EventDispatcher::~EventDispatcher() {
    for (auto& [id, state] : m_touches)
        for (EventListener* l : state.claimants) l->release();
    for (EventListener* l : m_listeners) l->release();
}

void EventDispatcher::addListener(EventListener* listener) {
    if (!listener || listener->m_registered) return;
    // Taken before the stale entry's reference is released below, so the count cannot reach zero
    // in between. The net effect is still one reference per entry.
    listener->retain();
    if (listener->m_removed) {
        // Removed but not yet swept: drop the old entry so it is listed once.
        auto stale = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (stale != m_listeners.end()) {
            m_listeners.erase(stale);
            --m_removedCount;
            listener->release();
        }
    }
    listener->m_registered = true;
    listener->m_removed = false;
    listener->m_order = m_nextOrder++;
    m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->m_registered) return;
    // The node is not retained here, so its listeners have to be removed before it is freed:
    // canServe and the draw path both follow this pointer.
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    node->m_hadListeners = true;
    addListener(listener);
    m_nodeListeners[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener || listener->m_registered) return;
    listener->m_node = nullptr;
    // Zero stands for the scene graph's place between negative and positive priorities, so a fixed
    // listener asking for 0 gets 1 and runs after the graph.
    listener->m_fixedPriority = fixedPriority == 0 ? 1 : fixedPriority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    // The dispatcher's reference keeps the listener alive after the autorelease pool drains, so
    // the caller may use this pointer to remove it later.
    return listener;
}

// Takes the listener out of service at once but leaves its entry in m_listeners, so a loop over
// that list stays valid. The node index is updated here, and a node's last listener takes the map
// entry with it. Callers follow up with sweep.
void EventDispatcher::markRemoved(EventListener* l) {
    if (l->m_removed) return;
    l->m_removed = true;
    l->m_registered = false;
    ++m_removedCount;
    if (!l->m_node) return;
    auto it = m_nodeListeners.find(l->m_node);
    if (it == m_nodeListeners.end()) return;
    std::erase(it->second, l);
    if (it->second.empty()) m_nodeListeners.erase(it);
}

template <class Pred>
void EventDispatcher::removeIf(Pred pred) {
    for (EventListener* l : m_listeners)
        if (!l->m_removed && pred(l)) markRemoved(l);
    sweep(false);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_registered) return;
    markRemoved(listener);
    sweep(false);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    removeIf([&](EventListener* l) {
        return l->getType() == EventListener::Type::Custom &&
               static_cast<EventListenerCustom*>(l)->getEventName() == eventName;
    });
}

// Returns a copy, the node's own listeners before those of its children. Callers depend on the
// copy, because markRemoved erases from the indexed vectors while they loop.
std::vector<EventListener*> EventDispatcher::listenersOf(Node* node, bool recursive) const {
    std::vector<EventListener*> found;
    if (auto it = m_nodeListeners.find(node); it != m_nodeListeners.end())
        found.insert(found.end(), it->second.begin(), it->second.end());
    if (recursive)
        for (Node* child : node->getChildren()) {
            std::vector<EventListener*> more = listenersOf(child, true);
            found.insert(found.end(), more.begin(), more.end());
        }
    return found;
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    std::vector<EventListener*> listeners = listenersOf(node, recursive);
    if (listeners.empty()) return;
    for (EventListener* l : listeners) markRemoved(l);
    sweep(false);
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : m_listeners) markRemoved(l);
    // Outside a dispatch this releases everything now; inside one, the entries stay marked until
    // the outermost endDispatch.
    sweep(true);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    // The flag sits on each listener, so one added to the node afterwards is not paused by this
    // call.
    for (EventListener* l : listenersOf(node, recursive)) l->m_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* l : listenersOf(node, recursive)) l->m_paused = false;
}

std::size_t EventDispatcher::getListenerCount() const {
    return std::count_if(m_listeners.begin(), m_listeners.end(), [](auto* l) { return !l->m_removed; });
}

bool EventDispatcher::hasTouchListener(const Node* node) const {
    auto it = m_nodeListeners.find(node);
    if (it == m_nodeListeners.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [this](const EventListener* l) {
        return l->getType() == EventListener::Type::TouchOneByOne && canServe(l);
    });
}

// The test for receiving an event, made when listeners are collected and again just before each
// call, since an earlier callback may have changed the answer. A listener on a node also needs
// that node to be running; a fixed one does not.
bool EventDispatcher::canServe(const EventListener* l) const {
    if (l->m_removed || !l->m_enabled || l->m_paused) return false;
    return !l->m_node || l->m_node->isRunning();
}

namespace {

// A node's place in the running scene's draw order, as a path of child slots
// from the scene down. At each level a child with negative z counts its index
// and any other child its index + 1, and the path ends with the node's count
// of negative-z children: the node's own slot between those drawn before it
// and those drawn after. (Children are kept sorted by z, then arrival.)
// Paths compare lexicographically as draw order, and no path is a prefix of
// another. Returns false when the node is not under the running scene.
bool appendDrawPath(const Node* node, const Scene* scene, std::vector<std::uint32_t>& path) {
    const std::size_t start = path.size();
    const std::vector<Node*>& own = node->getChildren();
    // The node's own slot: the index of its first child with z of 0 or more, which equals its
    // number of negative children because they are sorted first.
    path.push_back(static_cast<std::uint32_t>(
        std::find_if(own.begin(), own.end(), [](const Node* c) { return c->getLocalZOrder() >= 0; }) - own.begin()));
    const Node* n = node;
    for (const Node* parent = n->getParent(); parent; n = parent, parent = parent->getParent()) {
        const std::vector<Node*>& siblings = parent->getChildren();
        const auto index = std::find(siblings.begin(), siblings.end(), n) - siblings.begin();
        // Suppose a scene has childless children A, B and C with z of -1, 0 and 2. The scene's
        // path is [1], A's is [0, 0], B's [2, 0] and C's [3, 0], so they compare as A, scene, B,
        // C. The added 1 leaves slot 1 free for the scene itself.
        path.push_back(static_cast<std::uint32_t>(index) + (n->getLocalZOrder() >= 0 ? 1 : 0));
    }
    if (n != scene) {
        // Cuts the buffer back to where it was, so a failed walk leaves nothing among the other
        // nodes' paths.
        path.resize(start);
        return false;
    }
    // The walk went from node to root, but comparison has to start at the root. Only this node's
    // part is turned round, as the buffer also holds earlier paths.
    std::reverse(path.begin() + static_cast<std::ptrdiff_t>(start), path.end());
    return true;
}

}  // namespace

// Builds the calling order for keys and new touches. The scratch vectors are reused by each call,
// so the result is a vector of its own: a callback may dispatch another event and overwrite them
// while the outer loop is still running.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) {
    std::vector<EventListener*>& fixed = m_scratchFixed;
    fixed.clear();
    m_scratchGraph.clear();
    m_scratchPaths.clear();
    const Scene* scene = Director::getInstance()->getRunningScene();
    for (EventListener* l : m_listeners) {
        if (l->getType() != type || !canServe(l)) continue;
        if (!l->m_node) {
            fixed.push_back(l);
            continue;
        }
        // An offset rather than a pointer, because the buffer may move as later paths are
        // appended. The pointer used by the sort is taken once all paths are in.
        const auto offset = static_cast<std::uint32_t>(m_scratchPaths.size());
        const bool inScene = scene && appendDrawPath(l->m_node, scene, m_scratchPaths);
        m_scratchGraph.push_back({l, offset, static_cast<std::uint32_t>(m_scratchPaths.size()) - offset, inScene});
    }
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](auto* a, auto* b) { return a->m_fixedPriority < b->m_fixedPriority; });
    // Topmost first; listeners of one node in the order added. Nodes outside
    // the running scene (running in no scene) come last, in the order added.
    const std::uint32_t* paths = m_scratchPaths.data();
    std::stable_sort(m_scratchGraph.begin(), m_scratchGraph.end(), [paths](const GraphEntry& a, const GraphEntry& b) {
        if (a.inScene != b.inScene) return a.inScene;
        // The arguments are swapped, b before a, to put the node drawn last first. Entries outside
        // the scene have empty paths, compare equal and keep their order through the stable sort.
        return std::lexicographical_compare(paths + b.pathOffset, paths + b.pathOffset + b.pathLength,
                                            paths + a.pathOffset, paths + a.pathOffset + a.pathLength);
    });

    std::vector<EventListener*> out;
    out.reserve(fixed.size() + m_scratchGraph.size());
    // Splits the sorted fixed listeners around the graph: priorities -2, 1 and 5 run as -2, then
    // all graph listeners, then 1 and 5.
    auto firstPositive =
        std::find_if(fixed.begin(), fixed.end(), [](auto* l) { return l->m_fixedPriority > 0; });
    out.insert(out.end(), fixed.begin(), firstPositive);
    for (const GraphEntry& entry : m_scratchGraph) out.push_back(entry.listener);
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
        // Custom events go out in list order; neither priority nor draw order counts here. The
        // matches are copied first, since a callback may add to m_listeners.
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
    // The observer is told of every touch event that arrives while dispatching is enabled, even
    // one that no listener claims.
    if (m_touchObserver) m_touchObserver(code, touchId, location);
    EventTouch event(code);
    beginDispatch();
    if (code == EventTouch::EventCode::BEGAN) {
        // A second BEGAN for a finger still down cancels the stale touch first.
        if (m_touches.count(touchId)) {
            EventTouch cancel(EventTouch::EventCode::CANCELLED);
            // The cancel carries the finger's last known location, not the new one, and removes
            // the old entry before the new touch is stored.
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

// Offers a new touch to the listeners from the front of the order. One claims it by returning true
// from onTouchBegan, and only claimants get the later events. A claimant that swallows ends the
// search, so nothing behind it hears of the touch.
void EventDispatcher::dispatchTouchBegan(Touch& touch, EventTouch& event) {
    TouchState& state = m_touches.at(touch.getId());
    for (EventListener* l : orderedListeners(EventListener::Type::TouchOneByOne)) {
        if (event.isStopped()) break;
        if (!canServe(l)) continue;
        auto* t = static_cast<EventListenerTouchOneByOne*>(l);
        event.setCurrentTarget(l->m_node);
        bool claimed = t->onTouchBegan && t->onTouchBegan(&touch, &event);
        if (!claimed) continue;
        // The claim has its own reference, so a listener removed while the finger is down remains
        // valid until the touch finishes.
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
    // Erased before the callbacks run, so one that starts a new touch with the same id gets a
    // fresh entry that this call will not disturb.
    if (finished) m_touches.erase(it);  // claimants now owned by the local copy

    for (EventListener* l : claimants) {
        // A claimant that was paused, disabled or removed since BEGAN is passed over and gets no
        // ENDED or CANCELLED either.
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
    // A separate loop over all claimants, so the references are given back even for those skipped
    // above or cut off by a stopped event.
    if (finished)
        for (EventListener* l : claimants) l->release();
}

void EventDispatcher::endDispatch() {
    --m_dispatchDepth;
    // Nested dispatches reach this with the depth still above zero, where sweep does nothing; the
    // outermost one clears what all of them removed.
    sweep(true);
}

void EventDispatcher::sweep(bool always) {
    if (m_dispatchDepth > 0 || m_removedCount == 0) return;
    // Removals outside a dispatch wait until at least half the entries are dead, so removing many
    // listeners one by one does not rescan the list each time. With 10 entries, 4 removed ones
    // stay (8 < 10) and the fifth triggers the sweep.
    if (!always && m_removedCount * 2 < m_listeners.size()) return;
    m_removedCount = 0;
    std::erase_if(m_listeners, [](EventListener* l) {
        if (!l->m_removed) return false;
        // Someone else may still hold the listener after this release, so it must not keep
        // pointing at a node that could be gone.
        l->m_node = nullptr;
        l->release();
        return true;
    });
}

}  // namespace engine
