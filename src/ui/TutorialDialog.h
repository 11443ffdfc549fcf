#pragma once
// A tutorial step's panel: its text, and a close button when closing ends the
// step. The panel fits its text, stays on screen, keeps clear of what the step
// shows where it can, and points its tail at what the step explains. The
// player can drag it out of the way; touches still reach the board.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Types.h"

class TutorialDialog : public engine::Layer {
public:
    static inline const std::string layoutName = "TutorialLayer.csb";
    // The panel's width and its tallest height, before the screen's scale.
    static constexpr engine::Size tutorialSize{702, 492};

    // Without onClosed the panel has no close button (the step ends with a tap on the board).
    static TutorialDialog* create(const std::string& text, const engine::Size& visibleSize,
                                  const engine::Vec2& relativePosition, std::function<void()> onClosed);
    bool init(const std::string& text, const engine::Size& visibleSize, const engine::Vec2& relativePosition,
              std::function<void()> onClosed);

    // Shows the close button, which removes the panel and calls onClosed; a
    // panel that has one already keeps it.
    void offerClose(std::function<void()> onClosed);
    bool hasCloseButton() const;

    // Moves the panel to the free place nearest its given position, where it
    // covers as little of `keepClear` as the screen allows, and turns its tail
    // to `target` (no tail without one). Rectangles and point are in world
    // coordinates.
    void arrange(std::vector<engine::Rect> keepClear, std::optional<engine::Vec2> target);

    // The panel centre clamped to the screen.
    engine::Vec2 clampToBounds(const engine::Vec2& centre) const;
    engine::Node* getPanel() const { return panel; }
    // The panel's size on screen, its scale included.
    engine::Size panelSize() const;

private:
    // Sizes the bubble to the text and the button, then places it again.
    void fitToText();
    void place();
    void pointTail();

    engine::Node* panel = nullptr;
    engine::Node* background = nullptr;
    engine::Node* tail = nullptr;
    engine::Node* exitNode = nullptr;
    engine::Node* label = nullptr;
    engine::Size visible;
    float panelScale = 1;
    float bubbleHeight = tutorialSize.height;
    engine::Vec2 preferred;
    std::vector<engine::Rect> clear;  // in this layer's space
    std::optional<engine::Vec2> aim;  // in this layer's space
    engine::Vec2 grabOffset;
};
