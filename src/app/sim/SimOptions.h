#pragma once
// Command line of pindora-sim. Every option is checked here, so a mode can
// trust what it gets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Result.h"

struct SimOptions {
    enum class Mode { Help, Version, CheckLevels, PlayRuns, PlayTaps, Replay };
    Mode mode = Mode::Help;

    std::optional<int> level;
    int runs = 1;
    std::uint32_t seed = 0;
    std::string bot = "greedy";
    // Seconds a bot looks at the board before each tap, drawn evenly from
    // thinkLeast to thinkMost (both 0: it taps the moment the level waits).
    float thinkLeast = 0;
    float thinkMost = 0;
    bool instant = false;
    bool json = false;
    bool dump = false;
    bool tutorials = false;
    bool props = false;  // the bot uses held props when they score more than its tap
    std::optional<std::string> assetDir;
    std::optional<std::string> dataDir;
    std::optional<std::string> levelFile;
    std::optional<std::string> taps;
    std::optional<std::string> items;
    std::optional<std::string> record;  // a run's replay goes there
    std::optional<std::string> replay;  // the replay to play back
    std::optional<engine::LogLevel> logLevel;  // unset: PINDORA_LOG decides
};

std::string simUsage();
// A message naming the faulty argument when the command line is not one of the usage forms.
engine::Result<SimOptions> parseSimOptions(const std::vector<std::string>& args);
