#pragma once
// What the statistics screen shows, read off the profile: the level table and
// the statistics the game counts.
#include <array>
#include <cstdint>

class UserZindo;

struct ProfileStatistics {
    // The chart groups the levels in bands of this many.
    static constexpr int bandLevels = 20;
    static constexpr int bandCount = 10;
    static constexpr int maxBandStars = bandLevels * 3;

    int levelsWon = 0;  // levels with at least one star
    std::array<int, bandCount> bandStars{};  // stars of levels 1-20, 21-40, ...
    int bestScore = 0;       // the highest best score of a level
    int bestScoreLevel = 0;  // its level (the first of equals), 0 with no score yet
    std::int64_t bestScoreSum = 0;  // the best scores of all levels added up
    std::int64_t propsUsed = 0;  // the five board props together
    int eggs = 0;       // eggs cleared
    std::int64_t birds = 0;  // plain birds cleared, in levels of three colours or more (as counted)
    int longestCombo = 0;  // most cells one tap removed
    int playSeconds = 0;   // time spent in levels

    static ProfileStatistics of(const UserZindo& user);
};
