/*
 * Turns the command line into one run and its exit code. Help and version print and end at once;
 * otherwise the log level and files are set up before a replay, a screenshot run or the window
 * takes over.
 */
#include <cstdio>

#include "app/game/GameOptions.h"
#include "app/game/GameRun.h"
#include "engine/Log.h"
#include "level/LevelManager.h"
#include "services/Versioning.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto options = parseGameOptions(args);
    if (!options) {
        engine::logMessage(engine::LogLevel::Error, "pindora: %s\n%s", options.error().c_str(), gameUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(gameUsage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("pindora %s\n", Versioning::getVersionString().c_str());
        return 0;
    }
    if (options->logLevel) engine::setLogLevel(*options->logLevel);
    configureFiles(*options);
    // A replay goes ahead of the screenshot choice and skips the level check below.
    if (options->isReplay()) return runReplay(*options);
    // A level that cannot load is refused before any window or scene, as the sim refuses it.
    if (options->level) {
        // This manager serves the check alone and is gone before the run, which gets just the
        // options.
        LevelManager level;
        if (engine::Status loaded = level.loadLevel(*options->level); !loaded) {
            engine::logMessage(engine::LogLevel::Error, "pindora: %s\n", loaded.error().c_str());
            return 2;
        }
    }
    return options->isScreenshot() ? runScreenshot(*options) : runWindow(*options);
}
