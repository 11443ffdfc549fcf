/*
 * Fills the engine's shared frame cache and armature manager with tiny entries under the names
 * that board cells look up. Frames are registered first, then one armature per name, each with the
 * same list of animations. Both stores are singletons, so a single call before a level is built
 * serves the cells created after it.
 */
#include "FakeArmatures.h"

#include "core/GlobalNames.h"
#include "core/GlobalStarTables.h"
#include "engine/ArmatureData.h"
#include "engine/SpriteFrameCache.h"

namespace boardtest {

void registerCellArmatures() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> pictures = {"cell.webp",       "boardpiece.webp", Global::glueName, Global::starCloudName,
                                         "bridgeArrow.webp", "jiantou001.webp", "jiantou002.webp"};
    // Pieces 0 to 5 give di00.webp to di05.webp and bian00.webp to bian05.webp.
    for (int piece = 0; piece <= 5; ++piece) {
        pictures.push_back("di0" + std::to_string(piece) + ".webp");
        pictures.push_back("bian0" + std::to_string(piece) + ".webp");
    }
    // Names come from the game's own tables, so a star type added there is covered here without a
    // change.
    for (const auto& [type, names] : Global::starImages) pictures.insert(pictures.end(), names.begin(), names.end());
    for (const std::string& name : pictures) {
        frames->addSpriteFrame(engine::SpriteFrame::create(name, "", {0, 0, 10, 10}), name);
    }
    std::vector<std::string> animations = {"stand-1", "stand1", "stand2", "stand3", "idle1", "idle3", "disappear"};
    for (int state = 0; state < 4; ++state) animations.push_back("FeatherState_" + std::to_string(state));
    std::vector<std::string> names = {Global::woodEffectArmName, Global::featherCrownEffectsArmName,
                                      Global::chickenOneArmName, Global::chickenTwoArmName};
    for (const auto& [type, armatures] : Global::starArmatures) names.insert(names.end(), armatures.begin(), armatures.end());
    for (const std::string& name : names) {
        engine::ArmatureData data;
        data.name = name;
        for (const std::string& animation : animations) {
            // Each animation refers only to cell.webp, which was registered above.
            data.animations.push_back({animation, {{"cell.webp", 0.1, {}}}});
        }
        engine::ArmatureDataManager::getInstance()->addArmatureData(std::move(data));
    }
}

}  // namespace boardtest
