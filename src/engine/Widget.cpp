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

Widget::~Widget() {
    if (m_listener) {
        if (Director* director = Director::peekInstance()) director->getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }
}

void Widget::setTouchEnabled(bool enabled) {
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
    m_swallow = swallow;
    if (m_listener) m_listener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p);
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!m_enabled || !isVisibleInTree() || !hitTest(touch->getLocation())) return false;
    m_highlighted = true;
    emit(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    m_highlighted = hitTest(touch->getLocation());
    emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    bool inside = m_enabled && hitTest(touch->getLocation());
    m_highlighted = false;
    // Handlers may remove this widget; keep it alive until they return.
    RefPtr<Widget> self(this);
    if (!inside) {
        emit(TouchEventType::CANCELED);
        return;
    }
    emit(TouchEventType::ENDED);
    if (m_clickCallback) {
        ClickCallback click = m_clickCallback;
        click(this);
    }
}

void Widget::onTouchCancelled(Touch*) {
    m_highlighted = false;
    RefPtr<Widget> self(this);
    emit(TouchEventType::CANCELED);
}

void Widget::sizeToPicture(const std::string& name) {
    if (name.empty()) return;
    RefPtr<SpriteFrame> frame;
    RefPtr<Texture2D> texture;
    if (!Sprite::resolvePicture(name, true, frame, texture)) {
        AssetReport::missing(name + ": no sprite frame or picture of that name");
        return;
    }
    setContentSize(frame ? frame->getOriginalSize() : texture->getContentSize());
}

void Widget::emit(TouchEventType type) {
    if (!m_touchCallback) return;
    TouchCallback callback = m_touchCallback;
    callback(this, type);
}

}  // namespace engine
