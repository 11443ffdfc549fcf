#pragma once
// Base of the touchable interface elements. A touch-enabled widget claims
// touches that begin inside its content box while it is enabled and
// visible, reports began / moved / ended / cancelled, and counts a release
// inside the box as a click. Widgets swallow touches unless told not to.
#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A disabled widget ignores touches (and a button shows its disabled look).
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Dimmed look only; touches still work.
    void setBright(bool bright) { m_bright = bright; }
    bool isBright() const { return m_bright; }
    // True while a finger that began inside is over the widget.
    bool isHighlighted() const { return m_highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallow; }

    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    // World point inside the content box.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // Takes the size of the named picture (sprite frame first, else a file);
    // a missing one is reported and the size is kept.
    void sizeToPicture(const std::string& name);

protected:
    ~Widget() override;

    // Scroll containers (ListView) see the touches of the widgets inside
    // them, so a drag that starts on an item still scrolls, and a drag cancels
    // the item's click. Containers that clip also hide items outside their box.
    virtual bool isScrollContainer() const { return false; }
    virtual bool clipsChildren() const { return false; }
    virtual void interceptTouchBegan(Touch* touch) { (void)touch; }
    virtual void interceptTouchMoved(Touch* touch) { (void)touch; }
    virtual void interceptTouchEnded(Touch* touch) { (void)touch; }
    virtual bool hasDragged() const { return false; }

    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

private:
    void emit(TouchEventType type);
    Widget* scrollContainer() const;
    bool insideClippingAncestors(const Vec2& worldPoint) const;

    EventListenerTouchOneByOne* m_listener = nullptr;  // retained while touch is enabled
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_swallow = true;
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
};

}  // namespace engine
