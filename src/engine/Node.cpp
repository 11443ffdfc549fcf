/*
 * Keeps the node tree: children with their order and lifetime, transforms, and the enter, exit and
 * cleanup walks. A parent holds one reference on each child and keeps its list sorted by local
 * z-order, which drawing depends on. Entering marks a node running and resumes its callbacks,
 * actions and listeners before its children's; exiting pauses them in the same order, and cleanup
 * removes them for good. Actions and scheduling are handed to the Director's managers, with flags
 * on the node recording which of them it has used.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

std::uint64_t s_nextArrival = 0;

// The children a walk visits, taken before it calls into them (a callback
// may add or remove siblings). One stack for every walk, nested walks on
// top, so entering or tearing down a tree allocates nothing per node.
// Never destroyed: nodes may be freed during static destruction.
std::vector<Node*>& walkStack() {
    static auto* stack = new std::vector<Node*>();
    return *stack;
}

// Calls visit on each child there was when the walk began, each retained meanwhile.
template <class Visit>
void forEachChildTaken(const std::vector<Node*>& children, Visit visit) {
    if (children.empty()) return;
    std::vector<Node*>& stack = walkStack();
    const std::size_t begin = stack.size();
    // Copied to the top of the shared stack. A nested walk works above this range and shrinks the
    // stack back before returning, so these entries stay intact.
    stack.insert(stack.end(), children.begin(), children.end());
    const std::size_t end = stack.size();
    // All are retained before the first visit, because visiting one child may remove a later
    // sibling and drop its last other reference.
    for (std::size_t i = begin; i < end; ++i) stack[i]->retain();
    // By index: nested walks may grow the stack and move it.
    for (std::size_t i = begin; i < end; ++i) {
        Node* child = stack[i];
        visit(child);
        child->release();
    }
    stack.resize(begin);
}

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

// A child held elsewhere outlives this node, so its parent pointer is cleared before the release.
// peekInstance may give null, in which case there is nothing left to unregister from.
Node::~Node() {
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    if (Director* director = Director::peekInstance()) {
        if (m_usesScheduler) director->getScheduler()->unscheduleAllForTarget(this);
        if (m_hadListeners) director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    // Null and the node itself are ignored without a message.
    if (!child || child == this) return;
    if (child->m_parent) {
        engine::logMessage(engine::LogLevel::Error, "addChild: node '%s' already has a parent\n",
                           child->m_name.c_str());
        return;
    }
    child->retain();
    child->m_parent = this;
    insertChild(child, localZOrder);
    // Comes last, so the child's onEnter finds itself attached and in the list. A parent that is
    // not running enters its children later, from its own onEnter.
    if (m_running) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = s_nextArrival++;
    // upper_bound places the child after those with the same z-order: adding 0 to children at 0,
    // 0, 5 puts it at index 2. The list thus stays sorted, with ties in order of arrival.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->m_localZOrder; });
    m_children.insert(at, child);
}

// Looks at direct children only. When a name repeats, the first in z-order is returned.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

// Gives the list's size when the child is absent, which callers test for before using the index.
std::size_t Node::indexOfChild(const Node* child) const {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    return static_cast<std::size_t>(it - m_children.begin());
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = m_children[index];
    // Taken out of the list before the callbacks, so code run from onExit no longer finds it
    // there, though its parent pointer is still set. The release is last because it may destroy
    // the child.
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    std::size_t index = indexOfChild(child);
    if (index < m_children.size()) detachChild(index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Exit callbacks may touch the child list; take it whole first.
    std::vector<Node*> children;
    // A child that a callback adds during the loop goes into the now empty member list and stays.
    children.swap(m_children);
    for (Node* child : children) {
        if (child->m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::setLocalZOrder(int z) {
    // Setting the same value changes nothing, so the node keeps its place among equals.
    if (z == m_localZOrder) return;
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    std::size_t index = indexOfChild(child);
    if (index >= m_children.size()) return;
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    // Reinserting gives a new arrival number, so the child lands after siblings that already have
    // that z-order. The parent's reference carries over, hence no retain or release.
    insertChild(child, localZOrder);
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

std::uint8_t Node::getDisplayedOpacity() const {
    unsigned value = m_opacity;
    // Multiplies upwards until a parent that does not cascade. Opacity 128 under a parent of 128
    // gives 128 * 128 / 255 = 64, as the division rounds down.
    for (const Node* p = m_parent; p && p->m_cascadeOpacity; p = p->m_parent) value = value * p->m_opacity / 255;
    return static_cast<std::uint8_t>(value);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = m_color.r, g = m_color.g, b = m_color.b;
    for (const Node* p = m_parent; p && p->m_cascadeColor; p = p->m_parent) {
        r = r * p->m_color.r / 255;
        g = g * p->m_color.g / 255;
        b = b * p->m_color.b / 255;
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

AffineTransform Node::getNodeToParentTransform() const {
    // position + R * K * S * (p - anchorInPoints): rotation clockwise, K the skew.
    float c = 1, s = 0;
    if (m_rotation != 0) {  // most nodes never turn; skip the trigonometry
        // Negated because positive rotation is clockwise here, while sine and cosine turn
        // counterclockwise.
        double radians = -m_rotation * std::numbers::pi / 180.0;
        c = static_cast<float>(std::cos(radians));
        s = static_cast<float>(std::sin(radians));
    }
    AffineTransform t{c * m_scaleX, s * m_scaleX, -s * m_scaleY, c * m_scaleY, 0, 0};
    if (m_skewX != 0 || m_skewY != 0) {
        const auto kx = static_cast<float>(std::tan(m_skewX * std::numbers::pi / 180.0));
        const auto ky = static_cast<float>(std::tan(m_skewY * std::numbers::pi / 180.0));
        // With both skews at 0 this reduces to the matrix above, so skipping it for unskewed nodes
        // changes no result.
        t = {(c - s * ky) * m_scaleX, (s + c * ky) * m_scaleX, (c * kx - s) * m_scaleY, (s * kx + c) * m_scaleY, 0, 0};
    }
    Vec2 ap = getAnchorPointInPoints();
    // The translation makes the anchor land on the position. With scale 2, no rotation, anchor
    // (50, 20) and position (200, 100), the offset is (100, 40) and the translation (100, 60).
    Vec2 offset = t.apply(ap);
    t.tx = m_position.x - offset.x;
    t.ty = m_position.y - offset.y;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform goes outside what has been gathered so far, so a point passes
    // through the nearest parent first and the root last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

// Takes the point relative to the anchor, so (0, 0) gives the anchor's own place in the world;
// convertToNodeSpaceAR is the inverse.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// In the parent's space, and from this node's own content size; children that stick out are not
// counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

void Node::onEnter() {
    // Set before the walk, so a child added by a callback is entered by addChild at once.
    m_running = true;
    resume();
    forEachChildTaken(m_children, [this](Node* child) {
        // Skips a child that a callback has removed since the walk began, or one that is already
        // running.
        if (child->m_parent == this && !child->m_running) child->onEnter();
    });
}

void Node::onExit() {
    m_running = false;
    pause();
    forEachChildTaken(m_children, [this](Node* child) {
        if (child->m_parent == this && child->m_running) child->onExit();
    });
}

void Node::cleanup() {
    if (Director* director = Director::peekInstance()) {
        if (m_actionRecord) director->getActionManager()->removeAllActionsFromTarget(this);
        if (m_usesScheduler) director->getScheduler()->unscheduleAllForTarget(this);
        if (m_hadListeners) director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    forEachChildTaken(m_children, [](Node* child) { child->cleanup(); });
}

Action* Node::runAction(Action* action) {
    // Added paused while the node is not running; resume() in onEnter then starts it.
    if (action) Director::getInstance()->getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The target is compared first, so an action running on another node is left alone.
    if (action && action->getTarget() == this) Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Without this flag pause, resume and cleanup would pass the scheduler by, and callbacks would
    // run on after the node has left.
    m_usesScheduler = true;
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !m_running);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    m_usesScheduler = true;
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, repeat, delay,
                                                      !m_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Interval and repeat are both 0, which leaves the delay alone to decide when the call comes.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::pause() {
    Director* director = Director::getInstance();
    if (m_usesScheduler) director->getScheduler()->pauseTarget(this);
    // The action manager is told each time, while the scheduler and dispatcher are skipped for
    // nodes that never used them.
    director->getActionManager()->pauseTarget(this);
    if (m_hadListeners) director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    if (m_usesScheduler) director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    if (m_hadListeners) director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// Relies on the sorted list: children at -1, 0 and 3 are visited as -1, this node, 0, 3. It walks
// the live list without retaining, so the visitor must not add or remove nodes.
void Node::visitInDrawOrder(const std::function<void(Node*)>& visitor) {
    std::size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) m_children[i]->visitInDrawOrder(visitor);
    visitor(this);
    for (; i < m_children.size(); ++i) m_children[i]->visitInDrawOrder(visitor);
}

}  // namespace engine
