#pragma once
// Keeps the latest won run of every level as a replay in the writable
// directory (replays/level-NNN.replay, docs/replays.md). As the loading
// scene builds a level, the recorder seeds both random generators with a
// new seed and notes what the level reads from the profile; then it notes
// every touch sent while the level runs, by the level's frame, until a win
// shows (a loss may still be continued) or the level is left. The level must run on fixed frames of 1/60 s meanwhile,
// as the sim's do, so the caller asks recording() before each step.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "app/driver/Replay.h"
#include "board/GameLayer.h"
#include "engine/Event.h"

namespace engine {
class Scene;
}

class ReplayRecorder {
public:
    // `nextSeed` gives the seed of each level start.
    explicit ReplayRecorder(std::function<std::uint32_t()> nextSeed);
    // Takes the level-start hook and the dispatcher's touch observer; gives them back on destruction.
    void install();
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // From a level's start until it is won or left.
    bool recording() const { return m_replay.has_value(); }
    // After every Director step.
    void afterStep();

    // Where the latest won replay of the level is kept.
    static std::string replayPath(int level);

private:
    void levelStarting(int level);
    void touched(engine::EventTouch::EventCode code, int finger, engine::Vec2 point);
    void finish(const GameLayer::Status& status);

    std::function<std::uint32_t()> m_nextSeed;
    bool m_installed = false;
    std::optional<Replay> m_replay;
    // The scene that ran as the level was built, and the level's once it runs.
    const engine::Scene* m_sceneBefore = nullptr;
    const engine::Scene* m_levelScene = nullptr;
    long m_frames = 0;
    std::set<int> m_fingers;  // fingers whose touch began in the level, while recorded
};
