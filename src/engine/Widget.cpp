/*
 * Turns touches from the event dispatcher into a widget's touch and click callbacks. Enabling
 * touch registers a listener whose handlers call the onTouch methods; onTouchBegan decides whether
 * the widget claims the touch. The nearest scroll container above is told of each claimed touch,
 * and once it has dragged, the release is cancelled instead of clicked.
 */
#include "engine/Widget.h"

#include "engine/Director.h"
#include "engine/AssetReport.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// The listener's handlers hold a raw `this`, so it must leave the dispatcher before the widget is
// gone. The release balances the retain in setTouchEnabled, with or without a director.
Widget::~Widget() {
    if (m_listener) {
        if (Director* director = Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    // Keeps m_touchEnabled in step with m_listener: a repeated enable would register a second
    // listener, and a repeated disable would use a null one.
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(m_listener);
        m_listener->release();
        m_listener = nullptr;
        m_highlighted = false;
        return;
    }
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->retain();
    m_listener->setSwallowTouches(m_swallow);
    m_listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    m_listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    m_listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    m_listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    // Remembered even without a listener, since setTouchEnabled applies it to the one it creates.
    m_swallow = swallow;
    if (m_listener) m_listener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // In the widget's own space a plain rectangle test also holds when it is rotated or scaled.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p);
}

Widget* Widget::scrollContainer() const {
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p); w && w->isScrollContainer()) return w;
    return nullptr;
}

// Checks all clipping ancestors, not just the nearest, so an item scrolled out of a list's box
// cannot be touched there.
bool Widget::insideClippingAncestors(const Vec2& worldPoint) const {
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p); w && w->clipsChildren() && !w->hitTest(worldPoint)) return false;
    return true;
}

bool Widget::onTouchBegan(Touch* touch) {
    const Vec2 at = touch->getLocation();
    if (!m_enabled || !isVisibleInTree() || !hitTest(at) || !insideClippingAncestors(at)) return false;
    m_highlighted = true;
    if (Widget* container = scrollContainer()) container->interceptTouchBegan(touch);
    emit(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    Widget* container = scrollContainer();
    // The container sees the move first, so hasDragged() below can already take it into account.
    if (container) container->interceptTouchMoved(touch);
    m_highlighted = hitTest(touch->getLocation()) && !(container && container->hasDragged());
    emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    Widget* container = scrollContainer();
    // Read before the container hears of the release, as its override may reset the drag state.
    bool dragged = container && container->hasDragged();
    if (container) container->interceptTouchEnded(touch);
    // m_enabled is checked again: a widget disabled during the touch gets CANCELED and no click.
    bool inside = m_enabled && !dragged && hitTest(touch->getLocation());
    m_highlighted = false;
    // Handlers may remove this widget; keep it alive until they return.
    RefPtr<Widget> self(this);
    if (!inside) {
        emit(TouchEventType::CANCELED);
        return;
    }
    emit(TouchEventType::ENDED);
    if (m_clickCallback) {
        // Called through a copy, so a handler that replaces the click callback does not destroy
        // the function being run.
        ClickCallback click = m_clickCallback;
        click(this);
    }
}

void Widget::onTouchCancelled(Touch* touch) {
    // For the container a cancelled touch ends like a released one.
    if (Widget* container = scrollContainer()) container->interceptTouchEnded(touch);
    m_highlighted = false;
    RefPtr<Widget> self(this);
    emit(TouchEventType::CANCELED);
}

void Widget::sizeToPicture(const std::string& name) {
    if (name.empty()) return;
    RefPtr<SpriteFrame> frame;
    RefPtr<Texture2D> texture;
    if (!Sprite::resolvePicture(name, true, frame, texture, true)) {
        AssetReport::missing(name + ": no sprite frame or picture of that name");
        return;
    }
    // A sprite frame takes precedence; the texture is read only when no frame was found.
    setContentSize(frame ? frame->getOriginalSize() : texture->getContentSize());
}

void Widget::emit(TouchEventType type) {
    if (!m_touchCallback) return;
    // Copied for the same reason as the click callback: the handler may set a new one while it
    // runs.
    TouchCallback callback = m_touchCallback;
    callback(this, type);
}

}  // namespace engine
