#pragma once
// The command line of the pindora program:
//   pindora [--level N | --map] [--assets DIR] [--data-dir DIR]
//   pindora --screenshot FILE [--level N | --map] [--taps "r,c;PROP@r,c;press:NAME;..."] [--frames K] [--size WxH]
//           [--dump-nodes JSON] [--seed S] [--assets DIR] [--data-dir DIR]
//   pindora --replay FILE [--screenshot FILE [--frames K] [--size WxH]] [--dump] [--assets DIR]
//   every form also takes --log-level error|warning|info|debug
//   pindora --version | --help
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/driver/TapList.h"
#include "engine/Log.h"
#include "engine/Result.h"

struct GameOptions {
    static constexpr int kDefaultScreenshotFrames = 60;
    static constexpr int kDefaultScreenshotWidth = 540;
    static constexpr int kDefaultScreenshotHeight = 960;

    std::optional<int> level;
    bool map = false;  // straight to the map at the profile's next level
    std::string assetsDir;
    std::string dataDir;
    std::string screenshotFile;  // empty: open the window
    // Frames drawn before the screenshot; with taps, after the last tap.
    int frames = kDefaultScreenshotFrames;
    // Played one at a time in the level, each once it waits for a tap.
    std::vector<TapEntry> taps;
    // The screenshot's size in pixels.
    int width = kDefaultScreenshotWidth;
    int height = kDefaultScreenshotHeight;
    std::string dumpNodesFile;  // empty: no node dump
    std::optional<engine::LogLevel> logLevel;  // unset: PINDORA_LOG decides
    // Seeds the random generators, cell colours included, so a shot comes out the same every time.
    std::optional<std::uint32_t> seed;
    // A replay file to show (docs/replays.md), in the window or with --screenshot.
    std::string replayFile;
    bool dump = false;  // with --replay: print the level's state at the end, as the sim's --dump
    bool help = false;
    bool version = false;

    bool isScreenshot() const { return !screenshotFile.empty(); }
    bool isReplay() const { return !replayFile.empty(); }
};

// Arguments without the program name. Errors say which argument and why.
engine::Result<GameOptions> parseGameOptions(const std::vector<std::string>& args);

std::string gameUsage();
