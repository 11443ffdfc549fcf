#include "app/game/FirstScene.h"

#include <cstdio>

#include "app/game/StartScreen.h"

engine::Result<engine::Scene*> createFirstScene(const GameOptions& options) {
    if (options.level) {
        // The level scene is not part of the program yet; say so instead of
        // pretending to open the level.
        std::fprintf(stderr, "pindora: level %d cannot be opened yet (the level scene is not built); "
                     "showing the start screen\n", *options.level);
        return createStartScreen("Level " + std::to_string(*options.level) + " is not playable yet.");
    }
    return createStartScreen();
}
