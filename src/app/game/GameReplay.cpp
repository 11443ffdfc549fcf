// pindora --replay FILE: a recorded run shown in the window at normal speed,
// or off-screen with --screenshot, on a profile of its own.
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/driver/LevelDriver.h"
#include "app/driver/LevelReport.h"
#include "app/driver/LevelStart.h"
#include "app/driver/Replay.h"
#include "app/game/FixedStep.h"
#include "app/game/GameRun.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/sdl/SdlWindow.h"
#include "profile/UserZindo.h"

namespace {

constexpr int exitDiffers = 1;
constexpr int exitRefused = 2;
// A replay still running after an hour and a half of play is stuck.
constexpr long maxFrames = 60L * 60 * 90;
// The outcome stays on screen this long before the window closes.
constexpr long holdFrames = 60L * 3;

int refused(const std::string& what) {
    engine::logMessage(engine::LogLevel::Error, "pindora: %s\n", what.c_str());
    return exitRefused;
}

// The replay's level and where it stands, from its start to the report.
struct Playback {
    const Replay& replay;
    const GameOptions& options;
    LevelDriver* driver = nullptr;  // counts the level's frames from its start
    GameLayer* layer = nullptr;
    std::optional<ReplayPlayer> player;
    int exitCode = 0;

    engine::Status start(LevelDriver& frames) {
        driver = &frames;
        applyReplayStart(replay);
        auto started = startLevelScene(replay.level, replay.seed);
        if (!started) return engine::fail(started.error());
        layer = *started;
        player.emplace(replay, frames, *layer);
        return engine::success();
    }

    // One frame of the replay; false once it has ended (reported) or failed.
    bool advance() {
        if (engine::Status played = player->advance(); !played) return fail(played.error());
        if (player->done()) {
            report();
            return false;
        }
        if (driver->frames() >= maxFrames) return fail("no outcome within " + std::to_string(maxFrames) + " frames");
        return true;
    }

    bool fail(const std::string& what) {
        engine::logMessage(engine::LogLevel::Error, "pindora: %s: %s\n", options.replayFile.c_str(), what.c_str());
        exitCode = exitDiffers;
        return false;
    }

    // The run line (and the dump), as pindora-sim --replay prints them.
    void report() {
        const GameLayer::Status status = layer->status();
        std::fputs(runLine(replay.level, replay.seed, replay.player, status, driver->frames()).c_str(), stdout);
        if (options.dump) std::fputs(levelDump(*layer).c_str(), stdout);
        std::fflush(stdout);
        const ReplayOutcome reached = outcomeOf(status, driver->frames());
        if (reached == replay.outcome) return;
        engine::logMessage(engine::LogLevel::Error, "pindora: %s: the replay ended %s, but was recorded %s\n",
                           options.replayFile.c_str(), reached.describe().c_str(), replay.outcome.describe().c_str());
        exitCode = exitDiffers;
    }
};

// At normal speed; the player's input goes nowhere but the close button and
// the back key end it early. The outcome stays a moment, then the window
// closes: a replay shows one run and has no map of its own to return to.
int showInWindow(Playback& playback) {
    LevelDriver frames(LevelDriver::stepDirector, "pindora");
    FixedStep fixed;
    bool playing = true;
    bool ended = false;
    long held = 0;
    engine::sdl::WindowCallbacks callbacks;
    callbacks.playerInput = false;
    callbacks.advance = [&](double seconds) {
        for (int n = fixed.framesFor(seconds); n > 0 && !ended; --n) {
            if (playing) {
                playing = playback.advance();
                ended = !playing && !playback.player->done();  // it failed: nothing to hold
            } else {
                LevelDriver::stepDirector();
                ended = ++held >= holdFrames;
            }
        }
        if (ended) engine::Director::getInstance()->end();
    };
    const std::string title = "Pindora: replay of level " + std::to_string(playback.replay.level);
    const int started = runInWindow(title.c_str(), [&] { return playback.start(frames); }, callbacks);
    if (started != 0) return started;
    if (playing)
        engine::logMessage(engine::LogLevel::Info, "pindora: the replay was closed at frame %ld\n", frames.frames());
    return playback.exitCode;
}

int showOffscreen(Playback& playback, const GameOptions& options) {
    const int drawn = runOffscreen(
        options, [] { return engine::success(); },
        [&](LevelDriver& drawing) -> engine::Status {
            // The first frame moves no time; the level starts after it, so each of its frames is 1/60 s, as in the sim.
            drawing.step();
            LevelDriver frames([&drawing] { drawing.step(); }, "pindora");
            if (engine::Status started = playback.start(frames); !started) return started;
            while (playback.advance()) {
            }
            return engine::success();
        },
        {});
    return drawn != 0 ? drawn : playback.exitCode;
}

}  // namespace

int runReplay(const GameOptions& options) {
    auto replay = loadReplay(options.replayFile);
    if (!replay) return refused(replay.error());
    if (engine::Status same = checkReplayLevel(*replay, options.replayFile); !same) return refused(same.error());
    // A profile of its own: watching a run neither reads nor changes the player's.
    ScratchDir scratch;
    if (engine::Status made = scratch.create("pindora"); !made) return refused(made.error());
    const std::filesystem::path data = scratch.path() / "data";
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (ec) return refused(data.string() + ": " + ec.message());
    startFreshProfile(data, false, replay->tutorials);
    Playback playback{*replay, options, nullptr, nullptr, std::nullopt, 0};
    const int code = options.isScreenshot() ? showOffscreen(playback, options) : showInWindow(playback);
    UserZindo::resetInstance();
    engine::UserDefault::destroyInstance();
    return code;
}
