#pragma once
// The scene-graph node: a tree of named, tagged children drawn in z-order,
// each with its own position, anchor, size, rotation, scale, skew, visibility,
// opacity and colour. Nodes are reference counted (see Ref.h); a parent
// retains its children.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ActionPool.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Nodes share the actions' block pool (ActionPool.h): a level scene makes
    // and drops them by the thousand.
    static void* operator new(std::size_t size) { return ActionPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) { ActionPool::deallocate(block, size); }

    static Node* create();
    virtual bool init() { return true; }

    // Children. Equal z-orders keep the order in which they were added. A
    // node that already has a parent stays where it is (logged as a mistake).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Children sorted by draw order (z-order, then order of arrival).
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    Node* getParent() const { return m_parent; }

    // Cleaning up stops the node's actions, timers and listeners.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void reorderChild(Node* child, int localZOrder);

    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    // The layout file this node is the root of ("PauseLayer.csb"), or null:
    // lookups by name report a missing node against it. Kept by the loader.
    void setLayoutFile(const std::string* file) { m_layoutFile = file; }
    const std::string* getLayoutFile() const { return m_layoutFile; }

    // Geometry, in the parent's coordinate space.
    virtual void setPosition(const Vec2& position) { m_position = position; }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // Normalised anchor: (0, 0) bottom left, (0.5, 0.5) centre.
    virtual void setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
    }
    virtual void setContentSize(const Size& size) { m_contentSize = size; }
    const Size& getContentSize() const { return m_contentSize; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }
    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
    void setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }
    // The x scale; the two differ only after setScaleX/Y.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Shear in degrees, applied after the scale and before the rotation, about
    // the anchor: skew x leans the vertical edges (the top moves right by
    // tan(x) times its height above the anchor), skew y lifts the right side
    // by tan(y) times its distance from the anchor.
    virtual void setSkewX(float degrees) { m_skewX = degrees; }
    virtual void setSkewY(float degrees) { m_skewY = degrees; }
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;

    // Opacity and colour; the displayed values include what cascades from
    // ancestors (opacity cascades by default, colour only when enabled).
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // Not owned.
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // Transforms. Local space has its origin at the bottom left of the
    // content box; the anchor point sits at the node's position in the parent.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Relative to the anchor point instead of the bottom left.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content box in the parent's space.
    Rect getBoundingBox() const;

    // Lifecycle: a node is running while it is in the running scene. Actions
    // and timers of a node that is not running wait until it enters.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();

    // Actions (see Action.h). runAction returns the action it was given.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Scheduling on the Director's scheduler with this node as the target.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Repeats for ever every `interval` seconds (0: every frame).
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Fires repeat + 1 times, the first after `delay`.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses / resumes this node's timers, actions and touch listeners. Only
    // timers scheduled through the node itself follow it (here, in cleanup
    // and when it is freed); entering, leaving and teardown skip the
    // scheduler for a node that never scheduled any.
    void pause();
    void resume();

    // Calls visitor on every node of the subtree in draw order: children with
    // negative z first, then the node, then the other children.
    void visitInDrawOrder(const std::function<void(Node*)>& visitor);

    Node() = default;

protected:
    ~Node() override;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    std::size_t indexOfChild(const Node* child) const;

    std::string m_name;
    int m_tag = INVALID_TAG;
    const std::string* m_layoutFile = nullptr;
    std::vector<Node*> m_children;
    Node* m_parent = nullptr;
    int m_localZOrder = 0;
    std::uint64_t m_orderOfArrival = 0;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_rotation = 0;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_skewX = 0;
    float m_skewY = 0;
    bool m_visible = true;

    std::uint8_t m_opacity = 255;
    bool m_cascadeOpacity = true;
    Color3B m_color;
    bool m_cascadeColor = false;

    void* m_userData = nullptr;
    bool m_running = false;

    // Set once the node schedules through itself; cells enter and leave by
    // the hundred in a refill, and most never schedule anything.
    bool m_usesScheduler = false;

    friend class ActionManager;
    // The action manager's record of this node's actions while it has any.
    void* m_actionRecord = nullptr;
    friend class EventDispatcher;
    // Set by the dispatcher once the node has had a scene-graph listener.
    bool m_hadListeners = false;
};

}  // namespace engine
