#pragma once
// The game's window and its frame loop: events in, Director steps, the
// running scene drawn, frames paced by waiting for events until the next
// deadline (never spinning). Renderer choice: SDL's software renderer with
// framebuffer acceleration off unless the environment asks otherwise
// (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION), because without a GPU
// the OpenGL path costs about four times the start-up time and seven times
// the memory (docs/sdl-backend.md has the figures).
#include <functional>
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/Types.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

class SdlRenderer;

struct WindowCallbacks {
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    // The close button; expected to end the Director's loop.
    std::function<void()> onQuitRequested;
};

class SdlWindow {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Opens the window and tells the Director its frame size, so scenes
    // built afterwards get the right design height.
    static Result<std::unique_ptr<SdlWindow>> open(const std::string& title, int width = kDefaultWidth,
                                                  int height = kDefaultHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Runs frames until Director::end() is called.
    void run(const WindowCallbacks& callbacks);
    // Whether the first frame has been presented, and when (seconds since
    // SDL started), for start-up measurements.
    double firstFrameTime() const { return m_firstFrameTime; }
    const char* rendererName() const;

private:
    SdlWindow() = default;
    void updateGeometry();
    void present();
    double now() const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    struct State;
    std::unique_ptr<State> m_state;
    double m_firstFrameTime = -1;
};

}  // namespace engine::sdl
