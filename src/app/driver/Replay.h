#pragma once
// A replay: what a run needs to be played again frame for frame (the level,
// its file's hash, the seed, whether effects were instant and tutorials
// shown) and every tap-list entry with the frame it was played at, then the
// outcome it reached. The text form is in docs/replays.md.
#include <cstdint>
#include <string>
#include <vector>

#include "app/driver/TapList.h"
#include "engine/Result.h"

struct ReplayOutcome {
    std::string result;  // "won" or "lost"
    int stars = 0;
    int score = 0;
    int steps = 0;
    long frames = 0;
    bool operator==(const ReplayOutcome&) const = default;
    std::string describe() const;
};

struct Replay {
    struct Entry {
        long frame = 0;  // frames since the level scene started
        TapEntry tap;
    };
    int level = 1;
    std::string levelHash;  // levelFileHash of the level file's bytes
    std::uint32_t seed = 0;
    bool instant = false;
    bool tutorials = false;
    std::string player;  // the bot's name, or "player" for a person
    std::vector<Entry> entries;
    ReplayOutcome outcome;
};

// FNV-1a, 64 bits, as 16 hex digits: it tells a changed level file, no more.
std::string levelFileHash(const std::string& bytes);

std::string formatReplay(const Replay& replay);
// `name` starts every error, as "name:line: what".
engine::Result<Replay> parseReplay(const std::string& text, const std::string& name);

// The hash of the level file the game reads for that level now.
engine::Result<std::string> currentLevelHash(int level);
// Reads and parses the file, then checks it against the level file as it is now.
engine::Result<Replay> loadReplay(const std::string& path);
engine::Status checkReplayLevel(const Replay& replay, const std::string& path);
// Writes through a temporary file and a rename, so a reader never sees half of one.
engine::Status saveReplay(const Replay& replay, const std::string& path);

class GameLayer;
class LevelDriver;
// Plays each entry at its frame on the level (frames counted by the driver
// from the level's start), then runs until the outcome shows. Fails when an
// entry's frame has gone by already or no outcome comes within `limit` frames.
engine::Status playReplayEntries(LevelDriver& driver, GameLayer& layer, const Replay& replay, long limit);
