#pragma once
// A scrolling list of items laid out one after another (top to bottom, or
// left to right) inside an inner container. Dragging scrolls within the
// items' extent; taps still reach the items, since the list does not
// swallow touches.
#include <vector>

#include "engine/Widget.h"

namespace engine {

class ListView : public Widget {
public:
    enum class Direction { VERTICAL, HORIZONTAL };

    static ListView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }

    void pushBackCustomItem(Node* item);
    void insertCustomItem(Node* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeAllItems();
    const std::vector<Node*>& getItems() const { return m_items; }
    Node* getItem(std::size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }
    // The item's index, or -1.
    long getIndex(const Node* item) const;
    Node* getInnerContainer() const { return m_inner; }

    void setContentSize(const Size& size) override;
    // Scroll offset along the list: 0 shows the first item at the start edge.
    float getScrollOffset() const { return m_offset; }
    void jumpToTop() { scrollTo(0); }
    void jumpToBottom() { scrollTo(maxOffset()); }
    void jumpToItem(std::size_t index);

protected:
    bool isScrollContainer() const override { return true; }
    bool clipsChildren() const override { return true; }
    void interceptTouchBegan(Touch* touch) override;
    void interceptTouchMoved(Touch* touch) override;
    void interceptTouchEnded(Touch* touch) override;
    bool hasDragged() const override { return m_dragged; }
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    void doLayout();
    float itemExtent(const Node* item) const;
    float contentExtent() const;
    float maxOffset() const;
    void scrollTo(float offset);

    Node* m_inner = nullptr;  // a child
    std::vector<Node*> m_items;
    Direction m_direction = Direction::VERTICAL;
    float m_margin = 0;
    float m_offset = 0;
    int m_touchId = -1;  // the finger scrolling the list, if any
    float m_dragDistance = 0;
    bool m_dragged = false;
};

}  // namespace engine
