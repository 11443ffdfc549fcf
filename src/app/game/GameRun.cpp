/*
 * Sets up the engine for one run, drives its frames and takes the engine down again, either in a
 * window in real time or on an off-screen canvas in steps of 1/60 s. Both ways take the building
 * of the first scene as a function and turn its failure into exit code 1. The game runs add a
 * GameApp and a ReplayRecorder, which is told after each step of the director. Those two belong to
 * the calling function, so they outlive the frames whose callbacks refer to them.
 */
#include "app/game/GameRun.h"

#include <chrono>
#include <cstdint>

#include "app/driver/LevelDriver.h"
#include "app/game/FirstScene.h"
#include "app/game/FixedStep.h"
#include "app/game/NodeDump.h"
#include "app/game/ReplayRecorder.h"
#include "app/driver/LevelStart.h"
#include "core/Random.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/Capture.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "fx/StarSprite.h"
#include "shell/GameApp.h"
// GameApp holds its quit dialog by reference; destroying it needs the whole class.
#include "ui/HintDialog.h"

namespace {

constexpr float kScreenshotFrameTime = 1.0f / 60;
// Start-up, loading and the level's intro take seconds; three minutes of
// game time means the level will not get there.
constexpr long kMaxTapWaitFrames = 60L * 60 * 3;

// A level's seed in the window: from the clock, as the cell colours' was.
std::uint32_t clockSeed() {
    // The high half is folded into the low one before the cut to 32 bits, so the slow upper bits
    // count too; with nanosecond ticks the low half alone comes round again about every 4.3 s.
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace

int startError(const std::string& what) {
    engine::logMessage(engine::LogLevel::Error, "pindora: %s\n", what.c_str());
    return 1;
}

void configureFiles(const GameOptions& options) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // An empty option leaves FileUtils with the roots and the writable path it already has.
    if (!options.assetsDir.empty()) files.setAssetRoots({options.assetsDir});
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    for (const char* path : {"ui", "res", "levels", "fonts"}) files.addSearchPath(path);
    std::string roots;
    for (const std::string& root : files.getAssetRoots()) roots += (roots.empty() ? "" : ", ") + root;
    engine::logMessage(engine::LogLevel::Info, "assets from %s\n", roots.c_str());
}

int runInWindow(const char* title, const std::function<engine::Status()>& start,
                const engine::sdl::WindowCallbacks& callbacks) {
    auto window = engine::sdl::SdlWindow::open(title);
    if (!window) return startError(window.error());
    auto fonts = engine::sdl::loadFontMap();
    if (!fonts) return startError(fonts.error());
    engine::sdl::CaptureRenderer captures(std::move(*fonts));
    captures.install();
    if (auto audio = engine::sdl::SdlAudioBackend::open()) {
        engine::AudioEngine::getInstance().setBackend(std::move(*audio));
    } else {
        engine::logMessage(engine::LogLevel::Warning, "pindora: %s; playing without sound\n", audio.error().c_str());
    }
    int status = 0;
    if (engine::Status started = start(); !started) {
        status = startError(started.error());
    } else {
        (*window)->run(callbacks);
    }
    // Reached after a failed start as well as after the loop. The director goes first, then the
    // audio, and the window, a local, only when the function returns.
    engine::Director::resetInstance();
    // The mixer goes before SDL does.
    engine::AudioEngine::destroyInstance();
    return status;
}

int runWindow(const GameOptions& options) {
    GameApp app;
    ReplayRecorder recorder(clockSeed);
    recorder.install();
    // A level being recorded runs on fixed frames, as the sim's do; the rest of the game on real frame times.
    FixedStep fixed;
    engine::sdl::WindowCallbacks callbacks;
    callbacks.onBackground = [&app] { app.applicationDidEnterBackground(); };
    callbacks.onForeground = [&app] { app.applicationWillEnterForeground(); };
    callbacks.onQuitRequested = [&app] { app.quitGame(); };
    callbacks.advance = [&](double seconds) {
        if (!recorder.recording()) {
            // Time owed from an earlier recording is dropped, so the next one starts with nothing
            // to catch up.
            fixed.reset();
            engine::Director::getInstance()->step(static_cast<float>(seconds));
            recorder.afterStep();
            return;
        }
        // Shown frames and steps need not match: 0.04 s gives two steps and carries about 0.0067 s
        // over, while a first 1/144 s gives none, being less than half a step. The recorder is
        // told after each step, not once per shown frame.
        for (int frames = fixed.framesFor(seconds); frames > 0; --frames) {
            LevelDriver::stepDirector();
            recorder.afterStep();
        }
    };
    return runInWindow("Pindora", [&] { return startGame(app, options); }, callbacks);
}

int runOffscreen(const GameOptions& options, const std::function<engine::Status()>& start,
                 const std::function<engine::Status(LevelDriver&)>& play, const std::function<void()>& afterStep) {
    auto canvas = engine::sdl::OffscreenCanvas::create(options.width, options.height);
    if (!canvas) return startError(canvas.error());
    auto fonts = engine::sdl::loadFontMap();
    if (!fonts) return startError(fonts.error());
    engine::sdl::Viewport viewport = engine::sdl::computeViewport((*canvas)->pixelSize());
    engine::Director* director = engine::Director::getInstance();
    // Set before start runs, so the first scene is built with the canvas's size already in place.
    director->setFrameSize(viewport.pixels.size);
    int status = 0;
    if (engine::Status started = start(); !started) {
        status = startError(started.error());
    } else {
        // A replay brings the design size it was recorded in; it is shown whole.
        viewport = engine::sdl::fitViewport((*canvas)->pixelSize(), director->getVisibleSize());
        // The fonts go to the captures before the move into the renderer; the other way round the
        // captures could get an emptied map.
        engine::sdl::CaptureRenderer captures(*fonts);
        captures.install();
        engine::sdl::FrameRenderer renderer(std::move(*fonts));
        long drawn = 0;
        // Every frame is drawn, as in the window; only what changed is drawn again.
        auto frame = [&] {
            // The first frame shows the scene as it was built, with no time passed. If play draws
            // nothing, 60 frames therefore cover 59/60 s.
            director->step(drawn == 0 ? 0 : kScreenshotFrameTime);
            if (afterStep) afterStep();
            if (engine::Scene* scene = director->getRunningScene())
                renderer.drawFrame((*canvas)->surface(), *scene, viewport, drawn == 0);
            ++drawn;
        };
        LevelDriver driver(frame, "pindora");
        if (engine::Status played = play(driver); !played) {
            status = startError(played.error());
        } else {
            // These frames follow whatever play drew, so the count starts at the last tap or the
            // outcome. The last of them is both the saved picture and the one the node dump
            // describes.
            for (int i = 0; i < options.frames; ++i) frame();
            engine::Status saved = engine::sdl::savePng((*canvas)->surface(), options.screenshotFile);
            if (saved && !options.dumpNodesFile.empty())
                if (engine::Scene* scene = director->getRunningScene())
                    saved = writeNodeDump(options.dumpNodesFile, *scene, renderer, viewport, (*canvas)->surface());
            if (!saved) status = startError(saved.error());
        }
    }
    engine::Director::resetInstance();
    return status;
}

int runScreenshot(const GameOptions& options) {
    // Seeded before the app and its first scene exist, so random draws made while they are built
    // already follow from the given seed.
    if (options.seed) seedLevelRandom(*options.seed);
    GameApp app;
    // With --seed every level starts from that seed, as a sim run with it does.
    ReplayRecorder recorder([&options] { return options.seed ? *options.seed : clockSeed(); });
    recorder.install();
    return runOffscreen(
        options, [&] { return startGame(app, options); },
        [&](LevelDriver& driver) { return driver.play(options.taps, kMaxTapWaitFrames); },
        [&] { recorder.afterStep(); });
}
