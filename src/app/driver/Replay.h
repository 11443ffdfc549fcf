#pragma once
// A replay: what a run needs to be played again frame for frame (the level,
// its file's hash, the seed, whether effects were instant and tutorials
// shown) and every tap-list entry with the frame it was played at, then the
// outcome it reached. The text form is in docs/replays.md.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/driver/TapList.h"
#include "core/Enums.h"
#include "level/LevelHash.h"
#include "engine/Result.h"
#include "engine/Types.h"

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
    // What else the level read when it started, when the file says: the
    // Director's frame size (the design height and so every point follows
    // it), and the profile's props and diamonds (a prop button with none
    // left opens the purchase dialog). Unset, a fresh profile's and the
    // sim's own are used.
    std::optional<engine::Size> frameSize;
    std::optional<std::map<PropType, int>> items;
    std::optional<int> diamonds;
    std::vector<Entry> entries;
    ReplayOutcome outcome;
};

std::string formatReplay(const Replay& replay);
// `name` starts every error, as "name:line: what".
engine::Result<Replay> parseReplay(const std::string& text, const std::string& name);

// Reads and parses the file, then checks it against the level file as it is now.
engine::Result<Replay> loadReplay(const std::string& path);
engine::Status checkReplayLevel(const Replay& replay, const std::string& path);
// Writes through a temporary file and a rename, so a reader never sees half of one.
engine::Status saveReplay(const Replay& replay, const std::string& path);

class GameLayer;
class LevelDriver;
// Plays a replay's entries on a running level one frame at a time: each
// entry at its frame (frames counted by the driver from the level's start).
class ReplayPlayer {
public:
    ReplayPlayer(const Replay& replay, LevelDriver& driver, GameLayer& layer);
    // Plays the entries due now, then steps a frame; fails when an entry's
    // frame has gone by already.
    engine::Status advance();
    // Every entry played and the outcome showing, from the recorded outcome's frame on.
    bool done() const;

private:
    const Replay& m_replay;
    LevelDriver& m_driver;
    GameLayer& m_layer;
    std::size_t m_next = 0;
};

// Plays the whole replay, then runs until the outcome shows; fails as
// ReplayPlayer does, or when no outcome comes within `limit` frames.
engine::Status playReplayEntries(LevelDriver& driver, GameLayer& layer, const Replay& replay, long limit);
