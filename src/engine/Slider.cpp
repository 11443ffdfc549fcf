/*
 * Keeps a percentage and the three child parts that show it in step. Touches go through slideTo(),
 * which turns the point into a percentage, stores it with setPercent() and then calls the change
 * callback. Whatever alters the percentage or a picture ends in layoutParts(), which places the
 * parts anew.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Event.h"
#include "engine/ImageView.h"

namespace engine {

Slider* Slider::create() { return createAutoreleased<Slider>(); }

bool Slider::init() {
    if (!Widget::init()) return false;
    m_track = ImageView::create();
    m_fill = LoadingBar::create();
    m_thumb = ImageView::create();
    addChild(m_track, 0);
    addChild(m_fill, 1);
    addChild(m_thumb, 2);
    for (Node* part : {static_cast<Node*>(m_track), static_cast<Node*>(m_fill), static_cast<Node*>(m_thumb)})
        part->setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& name) {
    m_track->loadTexture(name);
    setContentSize(m_track->getContentSize());
    layoutParts();
}

void Slider::loadProgressBarTexture(const std::string& name) {
    m_fill->loadTexture(name);
    layoutParts();
}

void Slider::loadSlidBallTexture(const std::string& name) {
    m_thumb->loadTexture(name);
    layoutParts();
}

void Slider::setPercent(float percent) {
    // NaN fails every comparison, so clamp alone would let it through.
    m_percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
    layoutParts();
}

float Slider::percentAt(const Vec2& worldPoint) const {
    const float width = m_fill->getContentSize().width;
    // With no fill width there is no scale to measure on; returning the current value makes
    // slideTo() see no change.
    if (width <= 0) return m_percent;
    // The fill is centred, so half the spare width lies to its left: in a box 200 wide with a fill
    // of 160, left is 20, and a touch at 100 gives 80 / 160, or 50 percent.
    const float left = (getContentSize().width - width) / 2;
    const float x = convertToNodeSpace(worldPoint).x - left;
    return std::clamp(x / width * 100, 0.0f, 100.0f);
}

void Slider::layoutParts() {
    const Size box = getContentSize();
    const Vec2 centre{box.width / 2, box.height / 2};
    m_track->setPosition(centre);
    m_fill->setPosition(centre);
    m_fill->setPercent(m_percent);
    const float width = m_fill->getContentSize().width;
    // The inverse of percentAt(): with the same sizes, 50 percent puts the thumb at 100 - 80 + 80
    // = 100.
    m_thumb->setPosition({centre.x - width / 2 + width * m_percent / 100, centre.y});
}

void Slider::slideTo(const Vec2& worldPoint) {
    const float percent = percentAt(worldPoint);
    if (percent == m_percent) return;
    setPercent(percent);
    if (m_changed) {
        // The callback may remove the slider; keep it alive until it returns.
        RefPtr<Slider> self(this);
        // Called through a copy, since the callback may set another listener and so replace
        // m_changed while it runs.
        PercentCallback changed = m_changed;
        changed(this, m_percent);
    }
}

bool Slider::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    slideTo(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch) {
    slideTo(touch->getLocation());
    Widget::onTouchMoved(touch);
}

void Slider::onTouchEnded(Touch* touch) {
    // The final position is applied before Widget handles the lift, so a caller told of the end
    // reads the last percentage.
    slideTo(touch->getLocation());
    Widget::onTouchEnded(touch);
}

}  // namespace engine
