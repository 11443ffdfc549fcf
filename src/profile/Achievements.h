#pragma once
// Statistics the game counts and the achievements they unlock. The numbers of
// both enumerations are stored in the profile, so they never change.
#include <map>
#include <string>
#include <vector>

enum class AchievementStatsKey : int {
    StatRefresh = 1,
    StatHammer = 2,
    StatWindWand = 3,
    StatLightning = 4,
    StatColorBrush = 5,
    StatEnergy = 6,
    StatYellow = 8,
    StatGreen = 9,
    StatBlue = 10,
    StatPurple = 11,
    StatRed = 12,
    StatEgg = 13,
    StatJumper = 14,
    StatEagle = 15,
    StatCage = 16,
    StatSnow = 17,
    StatRainbow = 18,
    StatSpawn = 19,
    StatOwls = 20,
    StatFeather = 21,
    StatWooden = 22,
    StatLastStar = 23,
    StatRetry = 24,
    StatLuckyStar = 25,
    StatCombo = 26,
    // Criterion of the achievements read from the level table; never counted.
    StatComputed = 27,
    // Shown on the statistics screen; no achievement reads them.
    StatPlaySeconds = 28,   // whole seconds spent in levels
    StatLongestCombo = 29,  // most cells one tap removed: a record, kept as the highest, not summed
};

// Achievements are numbered 1-24 and 31-135 by family (see the family table in
// Achievements.cpp); the numbers have no names of their own.
enum class AchievementType : int {};

constexpr AchievementType achievementType(int number) { return static_cast<AchievementType>(number); }

struct AchievementData {
    bool computed = false;  // evaluated from the level table, not from a statistic
    std::string image;
    std::map<AchievementStatsKey, int> criteria;
    std::string textKey;
};

namespace Achievements {

inline const std::string imagePath = "achievementLogos/";
inline const std::string imageExtension = ".png";

// The value a computed family measures in the level table.
enum class LevelTableMeasure {
    EasyThreeStars,   // levels with three stars within easyThreeStarsThreshold attempts
    HardThreeStars,   // levels whose three stars took hardThreeStarsThreshold attempts or more
    Stars1To50,
    Stars1To100,
    Stars1To150,
    Stars1To200,
    EveryTenthThreeStars,  // levels 10, 20, ..., 200 with three stars
};

extern const std::map<AchievementType, AchievementData> achievements;
// Display and evaluation order (ascending numbers).
extern const std::vector<AchievementType> achievementTypeOrder;
// Every statistic, in key order (the computed pseudo-key is not one).
extern const std::vector<AchievementStatsKey> achievementStatsKeyOrder;

// The measure of a computed achievement; asserts for a statistic one.
LevelTableMeasure measureOf(AchievementType type);
// The single threshold of an achievement.
int thresholdOf(AchievementType type);

}  // namespace Achievements
