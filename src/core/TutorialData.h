#pragma once
// The tutorial script: for each level that teaches something, its dialogs in order.
#include <map>
#include <string>
#include <vector>

#include "engine/Types.h"

struct TutorialData {
    // Localisation key of the dialog text.
    std::string textKey;
    // Set: the step ends when the player closes its dialog, and the board refuses taps meanwhile.
    // Clear: the dialog has no close button and the step ends with the player's tap on the board.
    bool flag = false;
    // Dialog centre as fractions of the screen width and height.
    engine::Vec2 position;
};

namespace Global {

inline constexpr engine::Vec2 tutorialDefaultPos{0.65f, 0.72f};
// Beside the goal panel and beside the steps or time panel.
inline constexpr engine::Vec2 tutorialGoalPos{0.34f, 0.75f};
inline constexpr engine::Vec2 tutorialConditionPos{0.67f, 0.81f};

// Level number to its tutorial steps; levels without a tutorial have no entry.
extern const std::map<int, std::vector<TutorialData>> tutorialData;

}  // namespace Global
