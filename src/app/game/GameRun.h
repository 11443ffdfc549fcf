#pragma once
// The ways the program runs: in a window, drawing frames off-screen into a
// PNG file, or showing a replay in either. All return the process exit code.
#include <functional>

#include "app/game/GameOptions.h"
#include "engine/Result.h"

class LevelDriver;
namespace engine::sdl {
struct WindowCallbacks;
}

// Asset roots, search paths and the writable directory from the options.
void configureFiles(const GameOptions& options);

int runWindow(const GameOptions& options);
int runScreenshot(const GameOptions& options);
// docs/replays.md: 0 when the replay reaches its recorded outcome, 1 when not, 2 for a file refused.
int runReplay(const GameOptions& options);

// The pieces the modes share. A window with its captures and sound, running
// the frame loop once `start` has built the first scene (a failed start is
// reported and returns 1).
int runInWindow(const char* title, const std::function<engine::Status()>& start,
                const engine::sdl::WindowCallbacks& callbacks);
// An off-screen canvas of the options' size: `start` builds the first scene,
// `play` drives frames through the driver (each one drawn, `afterStep`
// told after each step), then the options' frames more are drawn and the
// last saved as the screenshot.
int runOffscreen(const GameOptions& options, const std::function<engine::Status()>& start,
                 const std::function<engine::Status(LevelDriver&)>& play, const std::function<void()>& afterStep);
// Reports a failure to start or to save as "pindora: what" and returns 1.
int startError(const std::string& what);
