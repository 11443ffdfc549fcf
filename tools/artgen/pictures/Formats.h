#pragma once
// The text files that describe generated textures to the engine: sprite-frame
// atlases (".plist") and armatures ("skeleton.xml" + "texture.xml").
#include <string>

#include "Art.h"
#include "Atlas.h"

namespace artgen {

// textureFile is the sheet's file name beside the atlas file. A sprite atlas (".plist") has an
// empty armatureAtlas; an armature's "texture.xml" names the atlas it is.
std::string atlasText(const Sheet& sheet, const std::string& textureFile, const std::string& armatureAtlas = "");
// Frame names of an armature are "<armature>/<animation>_<nn>" within its atlas.
std::string skeletonXmlText(const ArmatureArt& armature, const std::string& atlasName);
std::string armatureFrameName(const ArmatureArt& armature, const Animation& animation, int index);

}  // namespace artgen
