#include "shell/MapLayer.h"

// The level map is not part of the program yet: going to it fails with a clear
// message and the loading scene stays, rather than showing something that is
// not the map. The map's own code replaces this file.
engine::Result<engine::Scene*> MapLayer::createScene(int fromLevel, int toLevel, bool, bool) {
    return engine::fail("the level map (from level " + std::to_string(fromLevel) + " to " +
                        std::to_string(toLevel) + ") is not built yet");
}
