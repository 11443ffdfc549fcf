#pragma once
// The level scene leaves (restart, back to the map) through a loading scene.
// That scene builds the level scene too, so it sits above the board; the folder
// that owns it installs its builder here instead of the board including it.
#include "core/LoadTarget.h"

namespace engine {
class Scene;
}

namespace LevelExit {

using LoadingSceneBuilder = engine::Scene* (*)(LoadTarget target, int fromLevel, int toLevel, bool starsImproved,
                                               bool autoEnter);

void setLoadingScene(LoadingSceneBuilder builder);

// The loading scene towards target; nullptr, with an error logged, when no builder was installed.
engine::Scene* loadingScene(LoadTarget target, int fromLevel, int toLevel, bool starsImproved, bool autoEnter);

}  // namespace LevelExit
