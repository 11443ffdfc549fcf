#pragma once
// Tuning numbers of the game. They are fixed for every build and never change at run time.
#include <array>

#include "engine/Types.h"

namespace Global {

inline constexpr int MaxStamina = 30;
// Seconds to regain one stamina point.
inline constexpr int StaminaPeriod = 300;
inline constexpr int NormalStaminaCost = 5;
// Cost of a level while every booster charge is alive.
inline constexpr int BoosterStaminaCost = 3;
// Seconds one booster charge lives.
inline constexpr int BoosterDuration = 720;
inline constexpr int MaxBoosterCharges = 6;
// Levels above this show the booster panel and earn a charge when lost.
inline constexpr int StaminaBoosterLevelThreshold = 15;
inline constexpr int ShareStaminaBonus = 10;
inline constexpr int ShareStaminaQuotaDefault = 1;
// Levels above this offer the reset dialog, which counts levels from here up.
inline constexpr int resetLevelThreshold = 30;
// Longest bridge chain the rainbow shake and sound tell apart; rainbow time uses it for every bridge.
inline constexpr int maxRainbowCount = 8;

inline constexpr float glueScale = 0.88f;
inline constexpr int glueZOrder = 90;
inline constexpr float starCloudScale = 0.88f;
inline constexpr int starCloudZOrder = 200;

// Wooden birds switch colour one after another: base delay, then one unit more per bird.
inline constexpr float woodSwitchBaseDelayTime = 0.4f;
inline constexpr float woodSwitchUnitDelayTime = 0.08f;
inline constexpr float woodSwitchTimescale = 1.1f;

inline constexpr engine::Color3B FontDark{71, 71, 71};
inline constexpr engine::Color3B StaminaColor{79, 214, 255};

// Fill of the booster bar in percent, indexed by the number of live charges (0 to MaxBoosterCharges).
inline constexpr std::array<float, MaxBoosterCharges + 1> BoosterBarPercent = {0.f, 18.f, 34.f, 50.4f, 66.8f, 83.6f, 100.f};
inline constexpr std::array<float, MaxBoosterCharges + 1> BoosterBarPercentLarge = {0.f, 18.f, 34.f, 50.3f, 66.3f, 81.3f, 100.f};

}  // namespace Global

namespace Achievements {

inline constexpr int easyThreeStarsThreshold = 3;
inline constexpr int hardThreeStarsThreshold = 15;
inline constexpr int numOfColorsThreshold = 3;
inline constexpr int luckyStarsThreshold = 2;
inline constexpr int bigComboThreshold = 20;
inline constexpr int keepRetryingThreshold = 6;

}  // namespace Achievements
