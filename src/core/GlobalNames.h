#pragma once
// Fixed names the game looks up at run time: custom events, files, frames and armature animations.
#include <array>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace Global {

// Custom events of the engine's dispatcher: the profile changed, the stamina clock ticked.
inline const std::string EVENT_USER_DATA_CHANGED = "event.user_data_changed";
inline const std::string EVENT_STAMINA_TIME_TICK = "event.stamina_time_tick";

// Screenshot file written for a share post.
inline const std::string ShareScreenCapName = "ShareCap.png";
// Stored as the last share time until the player first shares.
inline const std::string ShareStaminaLastTimeDefault = "Thu Jan 01 00:00:00 1970";

// Level backgrounds, chosen by the level's place in its block of fifty.
inline const std::array<std::string, 5> backgroundImage = {
    "Scene_beach.webp", "Scene_gobi.webp", "Scene_forest.webp", "Scene_freezing.webp", "Scene_volcanic.webp",
};

inline const std::string starStillPrefix = "stand";
inline const std::string starIdlePrefix = "idle";
inline const std::string starExplodeArmName = "disappear";
inline const std::string glueName = "glue.webp";
inline const std::string starCloudName = "starcloud.webp";

inline const std::string featherStatePrefix = "FeatherState_";
inline const std::string featherCrownEffectsArmName = "FeatherCrownEffects";
inline const std::string featherStateChange = "FeatherState_effect01";
inline const std::string featherStateComplete = "FeatherState_effect02";
// Where the crown's effect sits relative to the cell centre.
inline constexpr engine::Vec2 featherCrownPosOffset{2, 48};

inline const std::string icebirdMagic = "magic-1";
inline const std::string icebirdDisappear = "disappear-1";
// Frame event of the ice-bird animation at which its sound plays.
inline const std::string icebirdSoundEvent = "waterdrop";

inline const std::string owlMagic = "action";
inline const std::string owlMagicEnd = "actionend";

inline const std::string woodEffectArmName = "wood_effect";
inline constexpr engine::Vec2 woodEffectPosOffset{-10, 0};
// The wood-switch effect's animation, and its frame event at which the bird
// takes its new colour.
inline const std::string woodSwitch = "woodSwitch";
inline const std::string woodSwitchEvent = "change";

inline const std::string chickenOneArmName = "kenken";
inline const std::string chickenTwoArmName = "qiqi";
inline const std::string chickenLossArmName = "broken";

inline const std::string mapStarsArmNameZindo = "targetheart_redo";
inline const std::string mapHaloArmName = "halo";
inline const std::string mapBlueButtonArmName = "blue button";
inline const std::string mapGoldButtonArmName = "yellow button";

inline const std::string goalCompletePrefix = "complete_";

// Localisation keys of the tips shown while a level loads.
inline const std::vector<std::string> gameHints = {
    "Tip1", "Tip2", "Tip3", "Tip4", "Tip5", "Tip6", "Tip7", "Tip8", "Tip9", "Tip10",
};

}  // namespace Global
