#pragma once
// The program's side of the platform: the platform loop (SDL window or the
// headless driver) calls these at launch and when the program goes to the
// background or comes back.
#include <cstdint>

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object alive now, or nullptr.
    static Application* getInstance();

    // False means start-up failed and the loop should not run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Headless loop: launches, then steps the Director by dt until it is told
    // to end or maxFrames frames have run. Returns the number of frames run,
    // or -1 when launching failed.
    std::int64_t runHeadless(float dt, std::uint64_t maxFrames);
};

}  // namespace engine
