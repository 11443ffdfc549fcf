#pragma once
// One PNG to judge the style by eye: a sample board over a background, every
// cell picture, and the frames of every armature animation.
#include <vector>

#include "Art.h"
#include "Canvas.h"

namespace artgen {

Canvas drawContactSheet(const std::vector<Picture>& pictures, const std::vector<Canvas>& rendered,
                        const std::vector<ArmatureArt>& armatures);

}  // namespace artgen
