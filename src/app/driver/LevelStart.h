#pragma once
// How a level starts when it must be played again exactly: both random
// generators seeded, the scene built and run, on a profile that holds what
// the recorded start held. The sim, the game's replays and its recordings
// start levels through here.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Result.h"

class GameLayer;
struct Replay;

// Seeds the shared generator and the cell colours' with the same seed.
void seedLevelRandom(std::uint32_t seed);
// Seeds, builds the level scene and runs it (in place of a running scene,
// from the next frame on); the level, or why its file cannot be played.
engine::Result<GameLayer*> startLevelScene(int level, std::uint32_t seed);

// A new player's profile with its store in `dataDir`: only in memory unless
// `keep`, every tutorial marked done unless `tutorials`.
void startFreshProfile(const std::filesystem::path& dataDir, bool keep, bool tutorials);
// The profile's props and diamonds and the Director's frame size and
// effects as the replay's level started (what the file says of them).
void applyReplayStart(const Replay& replay);

// A directory of its own under /tmp, removed with all it holds.
class ScratchDir {
public:
    ScratchDir() = default;
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    // `program` names it ("pindora-sim" makes /tmp/pindora-sim-XXXXXX).
    engine::Status create(const std::string& program);
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
