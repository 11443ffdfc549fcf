#pragma once
// Replaying the game from level 1: the stars won from the reset threshold on
// are paid out in diamonds, then every level's record starts afresh.
#include <array>
#include <functional>
#include <string>

#include "ui/TransitionLayer.h"

class ResetDialog : public TransitionLayer {
public:
    static inline const std::string layoutName = "ResetLayer.csb";

    // onReset runs once the profile has been reset. nullptr when the layout cannot be loaded.
    static ResetDialog* create(std::function<void()> onReset);
    bool init(std::function<void()> onReset);

    // Levels from Global::resetLevelThreshold up to the next level to play won
    // with 1, 2 and 3 stars.
    static std::array<int, 3> starCounts();
    // Diamonds offered for those counts (Global::resetDiamondReward per level).
    static int rewardFor(const std::array<int, 3>& counts);

    void confirm();

private:
    std::function<void()> onReset;
    int reward = 0;
};
