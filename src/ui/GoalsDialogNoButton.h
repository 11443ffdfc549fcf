#pragma once
// The goals shown at the start of a level; it closes itself after 1.5 s.
#include <functional>
#include <map>
#include <string>

#include "core/Enums.h"
#include "ui/TransitionLayer.h"

class GoalsDialogNoButton : public TransitionLayer {
public:
    static inline const std::string layoutName = "GoalsLayerNoConfirm.csb";
    static constexpr float showTime = 1.5f;

    // nullptr when the layout cannot be loaded.
    static GoalsDialogNoButton* create(engine::Node* goalBlocks, const std::map<ConditionType, int>& conditions,
                                       std::function<void()> onClosed);
    bool init(engine::Node* goalBlocks, const std::map<ConditionType, int>& conditions, std::function<void()> onClosed);

    // "Moves: 20" or "Time: 60 seconds" in the player's language.
    static std::string conditionText(const std::map<ConditionType, int>& conditions);
    // The title, the limit and the goal blocks in a goals layout (this one's or
    // GoalsDialog's, which share those nodes).
    static void showGoals(engine::Node* root, const std::map<ConditionType, int>& conditions,
                          engine::Node* goalBlocks);
};
