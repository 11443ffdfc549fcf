#pragma once
// The profile's record of one level.
#include <vector>

struct LevelDataZindo {
    int unlocked = 0;  // 0 or 1: open on the map
    int star = 0;      // best stars, 0..3
    int score = 0;     // best score
    // Counter n belongs to reaching n + 1 stars: minus the failed tries while
    // it was the next star, then the attempts it took once reached (>= 1 means
    // its reward was paid).
    std::vector<int> numOfTries = {0, 0, 0};

    bool operator==(const LevelDataZindo&) const = default;
};
