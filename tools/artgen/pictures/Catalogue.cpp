/*
 * Builds the full lists of pictures and armatures by handing one vector to each group's add
 * function in turn.
 */
#include "Art.h"

namespace artgen {

// A new group's pictures join the list only when its add function is called here; nothing
// registers itself.
std::vector<Picture> allPictures() {
    std::vector<Picture> out;
    addCellPictures(out);
    addBoardPictures(out);
    addBackdropPictures(out);
    addEffectPictures(out);
    addTextPictures(out);
    addUiPictures(out);
    addAchievementPictures(out);
    addAchievementDialogPictures(out);
    addMapPictures(out);
    addParticlePictures(out);
    addDialogPictures(out);
    addSettingsPictures(out);
    addEconomyPictures(out);
    addControlsPictures(out);
    return out;
}

std::vector<ArmatureArt> allArmatures() {
    std::vector<ArmatureArt> out;
    addCellArmatures(out);
    addCharacterArmatures(out);
    addMapArmatures(out);
    return out;
}

}  // namespace artgen
