#pragma once
// The command line of the pindora program:
//   pindora [--level N | --map] [--assets DIR] [--data-dir DIR]
//   pindora --screenshot FILE [--level N | --map] [--frames K] [--assets DIR] [--data-dir DIR]
#include <optional>
#include <string>
#include <vector>

#include "engine/Result.h"

struct GameOptions {
    static constexpr int kDefaultScreenshotFrames = 60;

    std::optional<int> level;
    bool map = false;  // straight to the map at the profile's next level
    std::string assetsDir;
    std::string dataDir;
    std::string screenshotFile;  // empty: open the window
    int frames = kDefaultScreenshotFrames;
    bool help = false;

    bool isScreenshot() const { return !screenshotFile.empty(); }
};

// Arguments without the program name. Errors say which argument and why.
engine::Result<GameOptions> parseGameOptions(const std::vector<std::string>& args);

std::string gameUsage();
