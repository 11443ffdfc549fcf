/*
 * Holds one builder pointer for the whole program and forwards each request to it, so
 * setLoadingScene has to run before a loadingScene call can yield a scene.
 */
#include "board/LevelExit.h"

#include "engine/Log.h"

namespace LevelExit {
namespace {
LoadingSceneBuilder installed = nullptr;
}

void setLoadingScene(LoadingSceneBuilder builder) { installed = builder; }

engine::Scene* loadingScene(LoadTarget target, int fromLevel, int toLevel, bool starsImproved, bool autoEnter) {
    if (!installed) {
        engine::logMessage(engine::LogLevel::Error, "level: no loading scene to leave through\n");
        return nullptr;
    }
    return installed(target, fromLevel, toLevel, starsImproved, autoEnter);
}

}  // namespace LevelExit
