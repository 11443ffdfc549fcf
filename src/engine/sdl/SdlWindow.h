#pragma once
// The game's window and its frame loop: events in, Director steps, the
// running scene drawn into the window's framebuffer by our own rasteriser,
// frames paced by waiting for events until the next deadline (never
// spinning). No SDL_Renderer: on machines without a GPU its OpenGL path
// costs twice the start-up time and five times the memory, and its
// software path blends several times slower than the rasteriser
// (docs/sdl-backend.md has the figures).
#include <functional>
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/Types.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine::sdl {

class FrameRenderer;

struct WindowCallbacks {
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    // The close button; expected to end the Director's loop.
    std::function<void()> onQuitRequested;
    // The game time of one shown frame, given the real time since the last
    // one (0 for the first); unset, the Director steps by that time.
    std::function<void(double seconds)> advance;
    // Off while the game plays by itself (a replay): the player's touches and
    // keys go nowhere, and the back key or Escape asks to quit as the close
    // button does.
    bool playerInput = true;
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

private:
    SdlWindow() = default;
    void updateGeometry();
    // The design area the running scene was laid out in.
    static Size shownDesign();
    // Refits the picture when a scene of another design size starts running.
    void followScene();
    // Draws and shows a frame if it differs from the one shown (or `force`).
    void present(bool force);
    double now() const;

    SDL_Window* m_window = nullptr;
    // Where frames are drawn when the window's own surface is not 32-bit.
    SDL_Surface* m_backBuffer = nullptr;
    std::unique_ptr<FrameRenderer> m_renderer;
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine::sdl
