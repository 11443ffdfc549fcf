#pragma once
// The goals of a level chosen on the map: its type, number, limit, goals and
// the colours its board drops, with the stamina panel and a paid start.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "ui/TransitionLayerWithStaminaPanel.h"

class GoalsDialog : public TransitionLayerWithStaminaPanel {
public:
    static inline const std::string layoutName = "GoalsLayer.csb";
    // Where the "Energy-" text floats up, in the start button's space.
    static constexpr engine::Vec2 costTextOffset{142, 100};
    static constexpr float englishStartFontSize = 70;
    // One flag per bird colour: yellow, green, blue, purple, red ("spawn0" to "spawn4").
    static constexpr std::size_t colourCount = 5;

    // nullptr when the layout cannot be loaded.
    static GoalsDialog* create(engine::Node* goalBlocks, int staminaCost, int level, LevelType levelType,
                               const std::map<ConditionType, int>& conditions, const std::vector<bool>& colourFlags,
                               std::function<void()> onStart, std::function<void()> onClose);
    bool init(engine::Node* goalBlocks, int staminaCost, int level, LevelType levelType,
              const std::map<ConditionType, int>& conditions, const std::vector<bool>& colourFlags,
              std::function<void()> onStart, std::function<void()> onClose);

    // The label node shown for a level type; a type the game does not know shows the normal one.
    static const char* levelTypeLabel(LevelType type);

    bool isBusy() const { return busy; }

private:
    bool busy = false;
};
