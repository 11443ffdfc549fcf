#pragma once
// A tutorial step's panel: its text, and a close button when closing ends the
// step. The player can drag it out of the way; touches still reach the board.
#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/Types.h"

class TutorialDialog : public engine::Layer {
public:
    static inline const std::string layoutName = "TutorialLayer.csb";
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

    // The panel centre clamped to the screen.
    engine::Vec2 clampToBounds(const engine::Vec2& centre) const;
    engine::Node* getPanel() const { return panel; }

private:
    engine::Node* panel = nullptr;
    engine::Node* exitNode = nullptr;
    engine::Size visible;
    float panelScale = 1;
    engine::Vec2 grabOffset;
};
