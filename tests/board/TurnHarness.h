#pragma once
// A level scene played headless on a fresh profile in the test's own data
// directory: taps go through the level's touch handlers, effects end at once
// unless a test wants real timing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LevelHarness.h"

namespace boardtest {

class TurnHarness : public LevelHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the level and runs until play has started (goals dialog and
    // ready-go over); null with a test failure otherwise.
    GameLayer* play(const std::string& levelText, int level = 1);
    // A finger down and up on the cell, through the scene's touch listeners.
    void tap(int row, int col);
    // Frames until the predicate holds (at most `cap`); false if it never did.
    bool runUntil(const std::function<bool()>& done, int cap = 20000);
    // Until no effect runs and the level waits for a tap, shows its outcome or is held by a dialog.
    bool settleTurn();
    // A level file from a picture with the given goal, limit and star thresholds.
    static std::string level(const std::vector<std::string>& picture, const std::string& goal,
                             const std::string& condition, const std::string& stars = "[10, 20, 30]",
                             const std::vector<std::string>& more = {},
                             const std::map<int, std::string>& overrides = {});
};

}  // namespace boardtest
