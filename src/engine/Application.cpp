/*
 * Tracks the application object constructed last and drives a launch followed by fixed-length
 * Director steps without a window.
 */
#include "engine/Application.h"

#include "engine/Director.h"

namespace engine {

namespace {

Application* s_application = nullptr;

}  // namespace

Application::Application() { s_application = this; }

Application::~Application() {
    // Destroying an older application must not clear a newer one.
    if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

std::int64_t Application::runHeadless(float dt, std::uint64_t maxFrames) {
    if (!applicationDidFinishLaunching()) return -1;
    Director* director = Director::getInstance();
    std::uint64_t frames = 0;
    // Checked before each step, so an ending requested during launch gives 0 frames.
    while (frames < maxFrames && !director->isEnding()) {
        director->step(dt);
        ++frames;
    }
    return static_cast<std::int64_t>(frames);
}

}  // namespace engine
