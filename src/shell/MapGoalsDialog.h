#pragma once
// The goals of a level chosen on the map, its limit and its stamina price,
// with a start button. Starting calls onStart; the dialog closes first.
#include <functional>
#include <map>

#include "core/Enums.h"
#include "ui/TransitionLayer.h"

namespace engine {
class Button;
}

class MapGoalsDialog : public TransitionLayer {
public:
    // nullptr when the goals layout cannot be loaded.
    static MapGoalsDialog* create(engine::Node* goalBlocks, int staminaCost, int level,
                                  const std::map<ConditionType, int>& conditions, std::function<void()> onStart,
                                  std::function<void()> onClosed);
    bool init(engine::Node* goalBlocks, int staminaCost, int level, const std::map<ConditionType, int>& conditions,
              std::function<void()> onStart, std::function<void()> onClosed);

    engine::Button* getStartButton() const { return startButton; }
    engine::Button* getCloseButton() const { return closeButton; }

private:
    engine::Button* startButton = nullptr;
    engine::Button* closeButton = nullptr;
};
