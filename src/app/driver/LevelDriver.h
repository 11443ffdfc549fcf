#pragma once
// Plays a level as a finger would, for pindora-sim, pindora --screenshot --taps
// and the tests: touches go through the scene's touch listeners, and every wait
// is a bounded number of frames of the caller's own frame function.
#include <functional>
#include <string>
#include <vector>

#include "app/driver/TapList.h"
#include "engine/Result.h"
#include "engine/Types.h"

class GameLayer;
namespace engine {
class Node;
}

class LevelDriver {
public:
    // A frame of 1/60 s on the director, nothing drawn.
    static void stepDirector();

    // `frame` advances the game one frame (pindora also draws it); `program`
    // starts every message ("pindora", "pindora-sim").
    LevelDriver(std::function<void()> frame, std::string program);

    // A finger down and up at a point of the world.
    static void touchAt(const engine::Vec2& point);
    // The node's position in the world.
    static engine::Vec2 worldPosition(const engine::Node* node);
    // A finger down and up on the centre of the board cell.
    static void touchCell(const GameLayer& layer, int row, int col);
    // The level of the running scene, if it is one.
    static GameLayer* runningLevel();

    // Frames until `done` holds, at most `limit`; whether it holds.
    bool runUntil(const std::function<bool()>& done, long limit);
    // Until no effect runs and the level waits for a tap, shows its outcome or
    // is held by a dialog; false when `limit` frames were not enough.
    bool settle(const GameLayer& layer, long limit);

    // Plays each entry once the running level is ready for it: it waits for a
    // tap, has ended, or is held by a dialog (a key: entry is pressed then); a
    // touch entry (down:X,Y...) is played at once, wherever the game stands. A tap the level refuses, or that
    // comes after it ended or while a dialog holds it, is reported and the
    // next entry is played. Fails when no level gets ready within `limit` frames.
    engine::Status play(const std::vector<TapEntry>& entries, long limit);

    // Plays one entry at once, in this frame (a prop's button takes a frame
    // before its cell), for replays; false when nothing took it up (reported).
    bool perform(GameLayer& layer, const TapEntry& entry);

    // One frame of the frame function, counted.
    void step();
    long frames() const { return m_frames; }

private:
    static void touch(const TapEntry& entry);
    GameLayer* waitForLevel(long limit);
    bool choosePropButton(GameLayer& layer, const TapEntry& entry);
    void press(const std::string& name, long limit);
    bool pressNow(const std::string& name);
    void pressKey(const TapEntry& entry, long limit);
    static void pressKeyNow(engine::EventKeyboard::KeyCode key);

    std::function<void()> m_frame;
    std::string m_program;
    long m_frames = 0;
};
