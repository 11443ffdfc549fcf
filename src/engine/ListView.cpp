/*
 * Stacks items inside an inner container and scrolls by moving that container, so the items keep
 * their places while a finger drags. Changes to items, margin, direction or size go through
 * doLayout, which places the items and ends in scrollTo. Dragging and the jump methods also end in
 * scrollTo, the one place that limits the offset and moves the container.
 */
#include "engine/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/Event.h"

namespace engine {

ListView* ListView::create() { return createAutoreleased<ListView>(); }

bool ListView::init() {
    Widget::init();
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    m_inner = Node::create();
    addChild(m_inner);
    setSwallowTouches(false);
    setTouchEnabled(true);
    return true;
}

void ListView::setDirection(Direction direction) {
    m_direction = direction;
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    m_margin = margin;
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (m_inner) doLayout();
}

void ListView::pushBackCustomItem(Node* item) { insertCustomItem(item, m_items.size()); }

void ListView::insertCustomItem(Node* item, std::size_t index) {
    // An item that already has a parent is ignored, which also keeps the same item from being
    // listed twice.
    if (!item || item->getParent()) return;
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    m_inner->addChild(item);
    doLayout();
}

void ListView::removeItem(std::size_t index) {
    if (index >= m_items.size()) return;
    Node* item = m_items[index];
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    item->removeFromParent();
    doLayout();
}

void ListView::removeAllItems() {
    m_items.clear();
    m_inner->removeAllChildren();
    doLayout();
}

long ListView::getIndex(const Node* item) const {
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
}

float ListView::itemExtent(const Node* item) const {
    const Size& s = item->getContentSize();
    return m_direction == Direction::VERTICAL ? s.height * item->getScaleY() : s.width * item->getScaleX();
}

float ListView::contentExtent() const {
    float total = 0;
    for (const Node* item : m_items) total += itemExtent(item);
    // Margins count only between items: three items of 40 with a margin of 5 extend 130.
    if (m_items.size() > 1) total += m_margin * static_cast<float>(m_items.size() - 1);
    return total;
}

float ListView::maxOffset() const {
    float view = m_direction == Direction::VERTICAL ? getContentSize().height : getContentSize().width;
    // Content shorter than the view gives 0, never a negative limit, so the range scrollTo clamps
    // to stays valid.
    return std::max(0.0f, contentExtent() - view);
}

void ListView::doLayout() {
    // Items are placed by their bounding boxes, whatever their anchors.
    float along = 0;
    const Size& view = getContentSize();
    for (Node* item : m_items) {
        float extent = itemExtent(item);
        Vec2 ap = item->getAnchorPointInPoints();
        Vec2 scaled{ap.x * item->getScaleX(), ap.y * item->getScaleY()};
        if (m_direction == Direction::VERTICAL) {
            // With y pointing up, the first item's top meets the view's top. In a view 100 high,
            // items of 40 with a margin of 5 get bottom edges at 60, 15 and -30; the largest
            // offset, 30, lifts the third to 0.
            item->setPosition(scaled.x, view.height - along - extent + scaled.y);
        } else {
            item->setPosition(along + scaled.x, scaled.y);
        }
        along += extent + m_margin;
    }
    // The same offset is applied again because the extent may have shrunk below it.
    scrollTo(m_offset);
}

void ListView::scrollTo(float offset) {
    m_offset = std::clamp(offset, 0.0f, maxOffset());
    m_inner->setPosition(m_direction == Direction::VERTICAL ? Vec2{0, m_offset} : Vec2{-m_offset, 0});
}

void ListView::jumpToItem(std::size_t index) {
    float along = 0;
    for (std::size_t i = 0; i < index && i < m_items.size(); ++i) along += itemExtent(m_items[i]) + m_margin;
    scrollTo(along);
}

namespace {

// Farther than this along the list and a touch is a drag, not a tap.
constexpr float kDragThreshold = 10;

}  // namespace

void ListView::interceptTouchBegan(Touch* touch) {
    m_touchId = touch->getId();
    m_dragDistance = 0;
    m_dragged = false;
}

void ListView::interceptTouchMoved(Touch* touch) {
    if (touch->getId() != m_touchId) return;
    Vec2 delta = touch->getDelta();
    // The sign makes the content follow the finger: a positive delta.y raises the offset and the
    // container alike, while a horizontal offset grows as x falls.
    float along = m_direction == Direction::VERTICAL ? delta.y : -delta.x;
    // Path length is summed, not net displacement, so 6 forward and 6 back make 12 and count as a
    // drag, even where the clamp stops the list from moving.
    m_dragDistance += std::abs(along);
    if (m_dragDistance > kDragThreshold) m_dragged = true;
    scrollTo(m_offset + along);
}

void ListView::interceptTouchEnded(Touch* touch) {
    // m_dragged is left set, so hasDragged still answers for this touch until the next one begins.
    if (touch->getId() == m_touchId) m_touchId = -1;
}

bool ListView::onTouchBegan(Touch* touch) {
    // An item inside already passes this finger on.
    if (touch->getId() == m_touchId) return false;
    if (!Widget::onTouchBegan(touch)) return false;
    interceptTouchBegan(touch);
    return true;
}

void ListView::onTouchMoved(Touch* touch) {
    interceptTouchMoved(touch);
    Widget::onTouchMoved(touch);
}

void ListView::onTouchEnded(Touch* touch) {
    interceptTouchEnded(touch);
    Widget::onTouchEnded(touch);
}

void ListView::onTouchCancelled(Touch* touch) {
    interceptTouchEnded(touch);
    Widget::onTouchCancelled(touch);
}

}  // namespace engine
