#include "app/game/GameRun.h"

#include "app/driver/LevelDriver.h"
#include "app/game/FirstScene.h"
#include "app/game/NodeDump.h"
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

int startError(const std::string& what) {
    engine::logMessage(engine::LogLevel::Error, "pindora: %s\n", what.c_str());
    return 1;
}

}  // namespace

void configureFiles(const GameOptions& options) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!options.assetsDir.empty()) files.setAssetRoots({options.assetsDir});
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    for (const char* path : {"ui", "res", "levels", "fonts"}) files.addSearchPath(path);
    std::string roots;
    for (const std::string& root : files.getAssetRoots()) roots += (roots.empty() ? "" : ", ") + root;
    engine::logMessage(engine::LogLevel::Info, "assets from %s\n", roots.c_str());
}

int runWindow(const GameOptions& options) {
    auto window = engine::sdl::SdlWindow::open("Pindora");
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
    GameApp app;
    if (auto started = startGame(app, options); !started) return startError(started.error());
    (*window)->run({[&app] { app.applicationDidEnterBackground(); }, [&app] { app.applicationWillEnterForeground(); },
                    [&app] { app.quitGame(); }});
    engine::Director::resetInstance();
    // The mixer goes before SDL does.
    engine::AudioEngine::destroyInstance();
    return 0;
}

int runScreenshot(const GameOptions& options) {
    auto canvas = engine::sdl::OffscreenCanvas::create(options.width, options.height);
    if (!canvas) return startError(canvas.error());
    auto fonts = engine::sdl::loadFontMap();
    if (!fonts) return startError(fonts.error());
    const engine::sdl::Viewport viewport = engine::sdl::computeViewport((*canvas)->pixelSize());
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(viewport.pixels.size);
    if (options.seed) {
        Utils::seedRandState(*options.seed);
        StarSprite::seedColorGenerator(*options.seed);
    }
    GameApp app;
    if (auto started = startGame(app, options); !started) return startError(started.error());
    int status = 0;
    {
        engine::sdl::CaptureRenderer captures(*fonts);
        captures.install();
        engine::sdl::FrameRenderer renderer(std::move(*fonts));
        long drawn = 0;
        // Every frame is drawn, as in the window; only what changed is drawn again.
        auto frame = [&] {
            director->step(drawn == 0 ? 0 : kScreenshotFrameTime);
            if (engine::Scene* scene = director->getRunningScene())
                renderer.drawFrame((*canvas)->surface(), *scene, viewport, drawn == 0);
            ++drawn;
        };
        LevelDriver driver(frame, "pindora");
        if (engine::Status tapped = driver.play(options.taps, kMaxTapWaitFrames); !tapped) {
            status = startError(tapped.error());
        } else {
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
