/*
 * Checks the sets of names a run produced against fixed tables of expected ones and returns a
 * readable line for each gap. Frames, files and animations are stored as printf patterns with an
 * integer range, which are unrolled into concrete names before being looked up; frame events are
 * listed literally. The check runs in one direction: a produced name that no table lists is passed
 * over silently. It keeps no state between calls and reads its arguments without changing them, so
 * it belongs after everything has been drawn and recorded.
 */
#include "RequiredNames.h"

#include <cstdio>

namespace artgen {

namespace {

// A printf format with one integer, expanded over [first, last].
struct NameRange {
    // Holds at most one integer conversion, such as %d or %02d. A name without one is also valid,
    // because printf ignores surplus arguments. A literal percent sign would have to be written
    // twice.
    const char* format;
    // First value substituted, inclusive. Fixed names use 0, 0, which makes the loop in expand()
    // run exactly once.
    int first;
    // Last value substituted, also inclusive, so 1, 10 stands for ten names. A last below first
    // would expand to nothing and the entry would check nothing.
    int last;
};

// Names looked up among the sprite frames. The match is exact, so letter case, folder prefix and
// extension all count: "Green_falling_01.webp" is not "green_falling_01.webp". In main.cpp a
// picture enters that set only when it is packed into a sheet; one written solely as a loose file
// does not satisfy an entry here.
const NameRange kFrames[] = {
    {"emptystar.webp", 0, 0}, {"yellow.webp", 0, 0}, {"green.webp", 0, 0}, {"blue.webp", 0, 0},
    {"purple.webp", 0, 0}, {"red.webp", 0, 0}, {"rainbow.webp", 0, 0}, {"eagle.webp", 0, 0}, {"egg.webp", 0, 0},
    {"s-yellow.webp", 0, 0}, {"s-green.webp", 0, 0}, {"s-blue.webp", 0, 0}, {"s-purple.webp", 0, 0},
    {"s-red.webp", 0, 0}, {"wood.webp", 0, 0}, {"ice.webp", 0, 0}, {"feathercrown.webp", 0, 0},
    {"owl.webp", 0, 0}, {"woodyellow.webp", 0, 0}, {"woodgreen.webp", 0, 0}, {"woodblue.webp", 0, 0},
    {"woodpurple.webp", 0, 0}, {"woodred.webp", 0, 0}, {"kaixinjiuhao.webp", 0, 0}, {"kaixinjiuhaoEN.webp", 0, 0},
    {"fullcolour.webp", 0, 0},
    {"complete_kaixinjiuhao.webp", 0, 0}, {"complete_yellow.webp", 0, 0}, {"complete_green.webp", 0, 0},
    {"complete_blue.webp", 0, 0}, {"complete_purple.webp", 0, 0}, {"complete_red.webp", 0, 0},
    {"complete_egg.webp", 0, 0}, {"complete_fullcolour.webp", 0, 0}, {"complete_wood.webp", 0, 0},
    {"complete_eagle.webp", 0, 0}, {"complete_ice.webp", 0, 0}, {"complete_rainbow.webp", 0, 0},
    {"complete_feathercrown.webp", 0, 0}, {"complete_owl.webp", 0, 0},
    {"di%02d.webp", 0, 5}, {"bian%02d.webp", 0, 5}, {"boardpiece.webp", 0, 0}, {"glue.webp", 0, 0},
    {"starcloud.webp", 0, 0}, {"bridgeArrow.webp", 0, 0}, {"propTarget.webp", 0, 0}, {"jiantou001.webp", 0, 0}, {"jiantou002.webp", 0, 0},
    {"b1_%02d.webp", 1, 10}, {"b2_%02d.webp", 1, 10}, {"teshu_%02d.webp", 1, 9},
    {"Special-cube_%02d.webp", 1, 14}, {"shuaxin_%02d.webp", 1, 10}, {"wind_%02d.webp", 1, 5},
    {"zhongduan_%02d.webp", 1, 5}, {"touwei_%02d.webp", 1, 5}, {"Rhinoceros_%02d.webp", 1, 11},
    {"yellow_falling_%02d.webp", 1, 6}, {"Green_falling_%02d.webp", 1, 6}, {"blue_falling_%02d.webp", 1, 6},
    {"purple_falling_%02d.webp", 1, 6}, {"red_falling_%02d.webp", 1, 6}, {"leaves_%02d.webp", 1, 6},
    {"lizi_%02d.webp", 1, 3}, {"guang_%02d.webp", 1, 5}, {"shou%02d.webp", 1, 6},
    {"Ready.webp", 0, 0}, {"Go.webp", 0, 0}, {"backgroundStar.webp", 0, 0}, {"bonustime.webp", 0, 0},
    {"rainbowtime.webp", 0, 0}, {"combo.webp", 0, 0}, {"combo_num_%02d.webp", 0, 9}, {"loss.webp", 0, 0},
    {"toobad.webp", 0, 0}, {"bomb.webp", 0, 0}, {"trails/rainbowTrail.webp", 0, 0}, {"trails/trail_blue.webp", 0, 0},
    {"items/refresh.webp", 0, 0}, {"items/Hammer.webp", 0, 0}, {"items/windmill.webp", 0, 0},
    {"items/brush.webp", 0, 0}, {"items/chain.webp", 0, 0}, {"items/potion1.webp", 0, 0},
    {"items/potion2.webp", 0, 0}, {"items/potion3.webp", 0, 0}, {"items/diamond1.webp", 0, 0},
    {"items/tilireward.webp", 0, 0}, {"LevelInfoPanel/guanqiaEN.webp", 0, 0},
    {"LevelInfoPanel/bushuEN.webp", 0, 0}, {"LevelInfoPanel/shijianEN.webp", 0, 0},
    {"MapInfoLayer/shangchengEN.webp", 0, 0}, {"MapInfoLayer/shangchengPressedEN.webp", 0, 0},
    {"MapInfoLayer/chengjiudiban02EN.webp", 0, 0},
    {"haitanyi_%02d.webp", 1, 8}, {"muxiang_%02d.webp", 1, 8}, {"huo_%02d.webp", 1, 8}, {"niaoyi_%02d.webp", 1, 8},
    {"niaoer_%02d.webp", 1, 8}, {"niaosan_%02d.webp", 1, 8}, {"xueren_%02d.webp", 1, 8}, {"chuan_%02d.webp", 1, 8},
};

// Files the game opens by path: backgrounds, the loading scene's texture list, the atlases.
const NameRange kFiles[] = {
    {"ui/Scene_beach.webp", 0, 0}, {"ui/Scene_gobi.webp", 0, 0}, {"ui/Scene_forest.webp", 0, 0},
    {"ui/Scene_freezing.webp", 0, 0}, {"ui/Scene_volcanic.webp", 0, 0},
    {"ui/stars.plist", 0, 0}, {"ui/stars.webp", 0, 0}, {"ui/fallingAnimation.plist", 0, 0},
    {"ui/fallingAnimation.webp", 0, 0}, {"ui/explosionAnimation.plist", 0, 0}, {"ui/explosionAnimation.webp", 0, 0},
    {"ui/texts.plist", 0, 0}, {"ui/texts.webp", 0, 0}, {"ui/uiAnimation.plist", 0, 0}, {"ui/uiAnimation.webp", 0, 0},
    {"ui/trails.plist", 0, 0}, {"ui/trails.webp", 0, 0}, {"ui/GameLayerPlist.plist", 0, 0},
    {"ui/GameLayerPlist.webp", 0, 0}, {"ui/vic/guang.webp", 0, 0}, {"ui/vic/guangshu.webp", 0, 0},
    {"ui/vic/huangji.webp", 0, 0}, {"ui/vic/ziji.webp", 0, 0}, {"ui/vic/sidai.webp", 0, 0},
    {"ui/vic/xingxing01.webp", 0, 0}, {"ui/vic/xingxing02.webp", 0, 0}, {"armatures/broken/texture.webp", 0, 0},
    {"armatures/stars_scale1/texture.xml", 0, 0}, {"armatures/stars_scale0.2/texture.xml", 0, 0},
    // The map's loading list and atlases.
    {"ui/LevelMapLayer/%04d.webp", 1, 5}, {"ui/LevelMapLayerPlist.webp", 0, 0}, {"ui/MapInfoLayerPlist.webp", 0, 0},
    {"ui/map%d.webp", 1, 5}, {"ui/map%d.plist", 1, 5}, {"ui/scroll.webp", 0, 0}, {"ui/scroll.plist", 0, 0},
    {"ui/mapclouds/side_yun%03d.webp", 1, 3}, {"ui/marker/guest.webp", 0, 0},
    // Pictures the level's dialogs and the login screen name.
    {"ui/Dialogs/hintBoard.webp", 0, 0}, {"ui/Dialogs/buttonGreen.webp", 0, 0},
    {"ui/Dialogs/buttonGreenPressed.webp", 0, 0}, {"ui/Dialogs/buttonClose.webp", 0, 0},
    {"ui/Dialogs/buttonClosePressed.webp", 0, 0}, {"ui/Dialogs/tick.webp", 0, 0}, {"ui/Dialogs/cross.webp", 0, 0},
    {"ui/Dialogs/lossSteps.webp", 0, 0}, {"ui/Dialogs/lossTime.webp", 0, 0}, {"ui/Dialogs/titleRibbon.webp", 0, 0},
    {"ui/Dialogs/tutorialBoard.webp", 0, 0}, {"ui/Dialogs/tutorialTail.webp", 0, 0}, {"ui/Dialogs/tutorialExitMask.webp", 0, 0},
    {"ui/Dialogs/staminaBoard.webp", 0, 0}, {"ui/Dialogs/staminaIcon.webp", 0, 0},
    {"ui/Dialogs/staminaBarFill.webp", 0, 0}, {"ui/Dialogs/staminaRechargeBar.webp", 0, 0},
    {"ui/vic/star.webp", 0, 0}, {"ui/Login/logo.webp", 0, 0}, {"ui/Login/startButton.webp", 0, 0},
    {"ui/Login/startButtonPressed.webp", 0, 0},
    // Bursts of the victory banner's stars.
    {"ui/particles/redExplosion.plist", 0, 0}, {"ui/particles/yellowExplosion.plist", 0, 0},
    {"ui/particles/starDust.plist", 0, 0},
};

// One armature with the animations it must offer. The list is a vector because its length differs
// from armature to armature.
struct ArmatureNeeds {
    // Key into the animations map, compared exactly; spaces are part of the name, as in "blue
    // button".
    const char* armature;
    // Uses the same patterns as the picture tables, so {"stand%d", 1, 3} asks for stand1, stand2
    // and stand3.
    std::vector<NameRange> animations;
};

// The spelling of animation names varies between armatures and must be kept: "stand-1" and
// "stand1" are different names to the lookup. Ranges differ as well, for instance "ice" needs
// stand1 to stand5 but break0 to break4. Because it holds vectors, this table is built during
// static initialisation, before main() starts, so code running in another file's static
// initialisers must not rely on it.
const std::vector<ArmatureNeeds> kArmatures = {
    {"null", {{"stand-1", 0, 0}}},
    {"yellow", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}}},
    {"green", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}}},
    {"blue", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}}},
    {"purple", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}}},
    {"red", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}}},
    {"rainbow", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}}},
    {"grass", {{"stand-1", 0, 0}, {"disappear", 0, 0}}},
    {"eagle", {{"stand%d", 1, 3}, {"idle%d", 1, 3}, {"disappear", 0, 0}}},
    {"egg", {{"stand-1", 0, 0}, {"idle-1", 0, 0}, {"disappear", 0, 0}}},
    {"s-yellow", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}, {"rising", 0, 0}}},
    {"s-green", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}, {"rising", 0, 0}}},
    {"s-blue", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}, {"rising", 0, 0}}},
    {"s-purple", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}, {"rising", 0, 0}}},
    {"s-red", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"disappear", 0, 0}, {"rising", 0, 0}}},
    {"box", {{"stand%d", 1, 5}, {"idle%d", 1, 5}, {"disappear", 0, 0}}},
    {"ice", {{"stand%d", 1, 5}, {"idle%d", 1, 5}, {"break%d", 0, 4}, {"disappear", 0, 0}}},
    {"yellow_egg", {{"stand-1", 0, 0}}},
    {"green_egg", {{"stand-1", 0, 0}}},
    {"blue_egg", {{"stand-1", 0, 0}}},
    {"purple_egg", {{"stand-1", 0, 0}}},
    {"orange_egg", {{"stand-1", 0, 0}}},
    {"FeatherCrown", {{"FeatherState_%d", 0, 31}, {"disappear", 0, 0}}},
    {"FeatherCrownEffects", {{"FeatherState_effect01", 0, 0}, {"FeatherState_effect02", 0, 0}}},
    {"icebird1", {{"stand-1", 0, 0}, {"idle-1", 0, 0}, {"magic-1", 0, 0}, {"disappear-1", 0, 0}, {"disappear", 0, 0}}},
    {"icebird2", {{"stand-1", 0, 0}, {"idle-1", 0, 0}, {"magic-1", 0, 0}, {"disappear-1", 0, 0}, {"disappear", 0, 0}}},
    {"icebird3", {{"stand-1", 0, 0}, {"idle-1", 0, 0}, {"magic-1", 0, 0}, {"disappear-1", 0, 0}, {"disappear", 0, 0}}},
    {"owl", {{"stand1", 0, 0}, {"idle1", 0, 0}, {"action", 0, 0}, {"actionend", 0, 0}, {"disappear", 0, 0}}},
    {"wood_yellow", {{"stand1", 0, 0}, {"disappear", 0, 0}}},
    {"wood_green", {{"stand1", 0, 0}, {"disappear", 0, 0}}},
    {"wood_blue", {{"stand1", 0, 0}, {"disappear", 0, 0}}},
    {"wood_purple", {{"stand1", 0, 0}, {"disappear", 0, 0}}},
    {"wood_red", {{"stand1", 0, 0}, {"disappear", 0, 0}}},
    {"wood_effect", {{"woodSwitch", 0, 0}}},
    {"hammer", {{"hammer", 0, 0}}},
    {"kenken", {{"idle", 0, 0}, {"stand", 0, 0}, {"exciting%d", 1, 3}, {"sleepy", 0, 0}, {"Anxious", 0, 0},
                {"Fear", 0, 0}, {"kick", 0, 0}}},
    {"qiqi", {{"idle", 0, 0}, {"stand", 0, 0}, {"exciting%d", 1, 3}, {"sleepy", 0, 0}, {"Anxious", 0, 0},
              {"Fear", 0, 0}, {"kick", 0, 0}}},
    {"broken", {{"idle", 0, 0}, {"loss", 0, 0}, {"loss_short", 0, 0}}},
    {"blue button", {{"open", 0, 0}}},
    {"yellow button", {{"open", 0, 0}}},
    {"targetheart_redo", {{"red2_arise", 0, 0}, {"red2_idle", 0, 0}, {"empty", 0, 0}}},
    {"halo", {{"idle", 0, 0}}},
};

// Frame events the game listens for: armature, animation, event.
const char* const kEvents[][3] = {
    {"icebird1", "disappear-1", "waterdrop"},
    {"icebird2", "disappear-1", "waterdrop"},
    {"icebird3", "disappear-1", "waterdrop"},
    {"wood_effect", "woodSwitch", "change"},
    {"hammer", "hammer", "hit"},
};

// Formats the pattern once for each integer in the range and returns the names in ascending order.
// {"b1_%02d.webp", 1, 10} yields b1_01.webp up to b1_10.webp, the zero padding coming from the
// pattern itself.
std::vector<std::string> expand(const NameRange& range) {
    std::vector<std::string> out;
    // The <= makes both ends count. With 0, 0 the body runs once and a plain name comes out
    // unchanged; a plain name given a wider range would be returned several times and, if absent,
    // reported as often.
    for (int i = range.first; i <= range.last; ++i) {
        // Room for 127 characters and the terminator. snprintf cuts off anything longer, and a
        // shortened name would then be looked up in place of the real one, so patterns must stay
        // below that length.
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, range.format, i);
        // Copies the text into a string of its own, so the buffer can be reused on the next pass.
        out.emplace_back(buffer);
    }
    return out;
}

}  // namespace

// Collects every gap instead of stopping at the first, so one run shows all that is left to draw.
// The result lists frames, then files, then armatures and their animations, then events, each
// group in table order. An empty result means that everything listed was found; main.cpp prints
// the lines and exits with 1 otherwise.
std::vector<std::string> missingNames(const std::set<std::string>& frames, const std::set<std::string>& files,
                                      const std::map<std::string, std::set<std::string>>& animations,
                                      const std::map<std::string, std::map<std::string, std::set<std::string>>>& events) {
    std::vector<std::string> missing;
    for (const NameRange& r : kFrames)
        for (const std::string& name : expand(r))
            if (!frames.count(name)) missing.push_back("frame '" + name + "'");
    // Paths are relative to the asset root with forward slashes, the form main.cpp records them
    // in, for example "ui/map1.plist".
    for (const NameRange& r : kFiles)
        for (const std::string& name : expand(r))
            if (!files.count(name)) missing.push_back("file '" + name + "'");
    for (const ArmatureNeeds& a : kArmatures) {
        // Uses find() because the map is const and operator[] would have to insert an entry.
        const auto it = animations.find(a.armature);
        // An absent armature gives a single line instead of one per animation. The continue is
        // also needed for correctness: the loop below dereferences the iterator, which must not be
        // the end iterator.
        if (it == animations.end()) {
            missing.push_back(std::string("armature '") + a.armature + "'");
            continue;
        }
        for (const NameRange& r : a.animations)
            for (const std::string& name : expand(r))
                if (!it->second.count(name))
                    missing.push_back("animation '" + name + "' of armature '" + a.armature + "'");
    }
    // Each row is read as armature, animation, event, the nesting order of the events map.
    for (const auto& e : kEvents) {
        const auto arm = events.find(e[0]);
        // The order of the tests matters. at() throws when its key is absent, so count() has to
        // confirm the animation first, and the iterator may be followed only once it is known not
        // to be the end.
        const bool found = arm != events.end() && arm->second.count(e[1]) && arm->second.at(e[1]).count(e[2]);
        // A gap at any of the three levels gives the same message. An armature that is absent
        // altogether can therefore appear twice, once in the armature group and once here.
        if (!found)
            missing.push_back(std::string("frame event '") + e[2] + "' of animation '" + e[1] + "' of armature '" +
                              e[0] + "'");
    }
    return missing;
}

}  // namespace artgen
