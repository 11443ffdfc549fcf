#pragma once
// Every sound and music file of the game, named once, and the few operations
// the game plays them with. The names are also read by the build's sound
// generator (tools/artgen/sound), so this header needs no engine headers.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Enums.h"

namespace engine {
class Sequence;
}

namespace SFX {

inline const std::string BGM_map = "res/sound/bgm/sunny-bird.mp3";
inline const std::string BGM_battle = "res/sound/bgm/jungle-adventures.mp3";

inline const std::string SFX_brush = "res/sound/tonk/brush.mp3";
inline const std::string SFX_hammer = "res/sound/tonk/hammer.mp3";
inline const std::string SFX_refresh = "res/sound/tonk/refresh.mp3";
inline const std::string SFX_lightning = "res/sound/tonk/lightning.mp3";
inline const std::string SFX_wind = "res/sound/tonk/wind.mp3";
inline const std::string SFX_special_bird_spawn = "res/sound/tonk/special_bird_spawn.mp3";
inline const std::string SFX_rainbow_spawn_fourways = "res/sound/tonk/rainbow_spawn_fourways.mp3";
inline const std::string SFX_rainbow_spawn_vertical = "res/sound/tonk/rainbow_spawn_vertical.mp3";
inline const std::string SFX_rainbow_spawn_horizontal = "res/sound/tonk/rainbow_spawn_horizontal.mp3";
inline const std::vector<std::string> SFX_pop_normal = {
    "res/sound/tonk/pop_0.mp3", "res/sound/tonk/pop_1.mp3", "res/sound/tonk/pop_2.mp3"};
inline const std::string SFX_pop_rainbow = "res/sound/tonk/pop_rainbow.mp3";
inline const std::string SFX_pop_special = "res/sound/tonk/pop_special.mp3";
inline const std::string SFX_pop_box = "res/sound/tonk/pop_box.mp3";
inline const std::string SFX_pop_ice = "res/sound/tonk/pop_ice.mp3";
inline const std::string SFX_tree1 = "res/sound/tonk/tree1.mp3";
inline const std::string SFX_bird_drop = "res/sound/tonk/bird_drop.mp3";
inline const std::string SFX_egg_land = "res/sound/tonk/egg_land.mp3";
inline const std::string SFX_eagle_eat = "res/sound/tonk/eagle_eat.mp3";
inline const std::string SFX_eagle_hit = "res/sound/tonk/eagle_hit.mp3";
inline const std::string SFX_eagle_howl = "res/sound/tonk/eagle_howl.mp3";
inline const std::string SFX_hatchery_shake = "res/sound/tonk/hatchery_shake.mp3";
inline const std::string SFX_hatchery_shake_final = "res/sound/tonk/hatchery_shake_final.mp3";
inline const std::string SFX_icebird_magic = "res/sound/tonk/icebird_magic.mp3";
inline const std::string SFX_icebird_disappear = "res/sound/tonk/icebird_disappear.mp3";
inline const std::string SFX_feather_state_change = "res/sound/tonk/feather_state_change.mp3";
inline const std::string SFX_feather_state_complete = "res/sound/tonk/feather_state_complete.mp3";
inline const std::string SFX_cloud_press = "res/sound/tonk/cloud_press.mp3";
inline const std::string SFX_wood_switch = "res/sound/tonk/wood_switch.mp3";
inline const std::string SFX_owl_magic = "res/sound/tonk/owl_magic.mp3";
inline const std::string SFX_glue_effect = "res/sound/tonk/glue_effect.mp3";
inline const std::string SFX_bird_jump = "res/sound/tonk/bird_jump.mp3";
inline const std::string SFX_bird_land = "res/sound/tonk/bird_land.mp3";
inline const std::string SFX_rabbit_climb = "res/sound/tonk/rabbit_climb.mp3";
inline const std::string SFX_readygo = "res/sound/tonk/readygo.mp3";
inline const std::string SFX_bonus_time = "res/sound/tonk/bonus_time.mp3";
inline const std::string SFX_bonus_time_pop = "res/sound/tonk/bonus_time_pop.mp3";
inline const std::string SFX_bonus_time_pop_last = "res/sound/tonk/bonus_time_pop_last.mp3";
inline const std::string SFX_rainbow_time = "res/sound/tonk/rainbow_time.mp3";
inline const std::vector<std::string> SFX_combos = {"res/sound/tonk/combo_level_1.mp3",
                                                    "res/sound/tonk/combo_level_2.mp3",
                                                    "res/sound/tonk/combo_level_3.mp3"};
inline const std::vector<std::string> SFX_rainbow_combos = {"res/sound/tonk/rainbow_combo_1.mp3",
                                                            "res/sound/tonk/rainbow_combo_2.mp3",
                                                            "res/sound/tonk/rainbow_combo_3.mp3"};
inline const std::string SFX_goal_get = "res/sound/tonk/goal_get.mp3";
inline const std::string SFX_goal_finish = "res/sound/tonk/goal_finish.mp3";
inline const std::string SFX_fly_light_trail = "res/sound/tonk/fly_light_trail.mp3";
inline const std::string SFX_dialog_fly_out = "res/sound/tonk/dialog_fly_out.mp3";
inline const std::string SFX_dialog_fly_in = "res/sound/tonk/dialog_fly_in.mp3";
inline const std::string SFX_dialog_button_press = "res/sound/tonk/dialog_button_press.mp3";
inline const std::string SFX_level_button_press = "res/sound/tonk/level_button_press.mp3";
inline const std::string SFX_board_swing = "res/sound/tonk/board_swing.mp3";
inline const std::string SFX_item_get = "res/sound/tonk/item_get.mp3";
inline const std::string SFX_map_button_press = "res/sound/tonk/map_button_press.mp3";
inline const std::string SFX_star_get = "res/sound/tonk/star_get.mp3";
inline const std::string SFX_unlock_level = "res/sound/tonk/unlock_level.mp3";
inline const std::string SFX_countdown_normal = "res/sound/tonk/countdown_normal.mp3";
inline const std::string SFX_countdown_fast = "res/sound/tonk/countdown_fast.mp3";
inline const std::string SFX_countdown_zero = "res/sound/tonk/countdown_zero.mp3";
inline const std::string SFX_tutorial_enter = "res/sound/tonk/tutorial_enter.mp3";
inline const std::string SFX_tutorial_click = "res/sound/tonk/tutorial_click.mp3";
inline const std::string SFX_victory_bgm = "res/sound/tonk/victory.mp3";
inline const std::string SFX_victory_birds_enter = "res/sound/tonk/victory_birds_enter.mp3";
inline const std::string SFX_victory_star_get = "res/sound/tonk/victory_star_get.mp3";
inline const std::string SFX_fail_charge = "res/sound/tonk/fail_charge.mp3";
inline const std::string SFX_fail_slapface = "res/sound/tonk/fail_slapface.mp3";
inline const std::string SFX_fail_fall = "res/sound/tonk/fail_fall.mp3";
inline const std::string SFX_fail_breakglass = "res/sound/tonk/fail_break_glass.mp3";
inline const std::string SFX_fail_slide = "res/sound/tonk/fail_slide.mp3";
// The sound of each of the mascot's emotions; its other states are silent.
inline const std::map<ChickenState, std::string> SFX_chicken_emotions = {
    {ChickenState::Exciting1, "res/sound/tonk/chicken_excited_1.mp3"},
    {ChickenState::Exciting2, "res/sound/tonk/chicken_excited_2.mp3"},
    {ChickenState::Exciting3, "res/sound/tonk/chicken_excited_3.mp3"},
    {ChickenState::Sleepy, "res/sound/tonk/chicken_sleepy.mp3"},
    {ChickenState::Anxious, "res/sound/tonk/chicken_anxious.mp3"}};

// Every file named above, each once; the sound generator makes exactly these.
inline std::vector<std::string> allFiles() {
    std::vector<std::string> files = {
        BGM_map, BGM_battle, SFX_brush, SFX_hammer, SFX_refresh, SFX_lightning, SFX_wind,
        SFX_special_bird_spawn, SFX_rainbow_spawn_fourways, SFX_rainbow_spawn_vertical,
        SFX_rainbow_spawn_horizontal, SFX_pop_rainbow, SFX_pop_special, SFX_pop_box, SFX_pop_ice,
        SFX_tree1, SFX_bird_drop, SFX_egg_land, SFX_eagle_eat, SFX_eagle_hit, SFX_eagle_howl,
        SFX_hatchery_shake, SFX_hatchery_shake_final, SFX_icebird_magic, SFX_icebird_disappear,
        SFX_feather_state_change, SFX_feather_state_complete, SFX_cloud_press, SFX_wood_switch,
        SFX_owl_magic, SFX_glue_effect, SFX_bird_jump, SFX_bird_land, SFX_rabbit_climb, SFX_readygo,
        SFX_bonus_time, SFX_bonus_time_pop, SFX_bonus_time_pop_last, SFX_rainbow_time, SFX_goal_get,
        SFX_goal_finish, SFX_fly_light_trail, SFX_dialog_fly_out, SFX_dialog_fly_in,
        SFX_dialog_button_press, SFX_level_button_press, SFX_board_swing, SFX_item_get,
        SFX_map_button_press, SFX_star_get, SFX_unlock_level, SFX_countdown_normal,
        SFX_countdown_fast, SFX_countdown_zero, SFX_tutorial_enter, SFX_tutorial_click,
        SFX_victory_bgm, SFX_victory_birds_enter, SFX_victory_star_get, SFX_fail_charge,
        SFX_fail_slapface, SFX_fail_fall, SFX_fail_breakglass, SFX_fail_slide,
    };
    for (const auto* list : {&SFX_pop_normal, &SFX_combos, &SFX_rainbow_combos})
        files.insert(files.end(), list->begin(), list->end());
    for (const auto& [state, file] : SFX_chicken_emotions) files.push_back(file);
    return files;
}

// Frame counter at which each file last played under the once-per-frame limit
// (hashed: the names share a long folder prefix, which ordered lookups compare first).
extern std::unordered_map<std::string, std::uint64_t> mPlayFrame;

// What sound() returns when the once-per-frame limit refused to play.
inline constexpr unsigned kRefused = static_cast<unsigned>(-1);

void bgm(const std::string& file, bool loop);
// Plays an effect at pitch 1, centre pan, full gain and returns its id. With
// oncePerFrame a file already played in this frame is not played again and
// kRefused is returned, so a dozen cells popping together make one pop.
unsigned sound(const std::string& file, bool oncePerFrame = false, bool loop = false);
// Ids are the ones sound() returned; a negative id (none or refused) is ignored.
void pauseEffect(int id);
void resumeEffect(int id);
void stopEffect(int id);

// On is the player's volume (full unless set below), off is silence; the profile keeps the
// player's choice of both.
void enableBGM(int on);
void enableEffects(int on);
// True while switched on and playing at the player's volume (a fade-out ends that).
bool isBGMEnabled();
bool isEffectsEnabled();

// The player's volumes, 0..1 (clamped): the level each sound plays at while it is switched on,
// applied at once to a sound that is on. A volume of 0 is silent but still on.
void setBGMVolume(float volume);
void setEffectsVolume(float volume);
float getBGMVolume();
float getEffectsVolume();
// The volumes the profile stores (UserZindo's percentages).
void useProfileVolumes();

// Music down to silence in 20 even steps over `duration` seconds; run it on any node. The music then
// stays silent until enableBGM is called again.
engine::Sequence* fadeOutBGM(float duration);

// The rainbow pop with up to three chord layers by the bridge's place in its chain.
void rainbowEffect(int count);

}  // namespace SFX
