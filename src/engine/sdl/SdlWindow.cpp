/*
 * Feeds SDL events to the Director and paints its running scene into the window surface. open()
 * builds the state, window, renderer and first geometry in that order, and run() then loops until
 * the Director is ending. Each event becomes a list of input actions, which go to the dispatcher,
 * the callbacks or the geometry. The geometry and the needsRedraw flag are shared through State:
 * whatever refits the picture sets the flag, and the next frame is then drawn by force.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Log.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/Gamepads.h"
#include "engine/sdl/InputTranslator.h"
#include "engine/sdl/FrameRenderer.h"

namespace engine::sdl {

struct SdlWindow::State {
    InputTranslator input;
    std::unique_ptr<Gamepads> gamepads;  // null when the machine has no joystick support
    // Input translation and drawing read this same copy, so a click is matched against the picture
    // as it was fitted.
    WindowGeometry geometry;
    FramePacer pacer;
    bool fullscreen = false;
    bool needsRedraw = true;  // the shown picture was lost or resized
};

namespace {

// While in the background the loop only wakes for events, this often at most.
constexpr Uint32 kBackgroundWaitMs = 250;

}  // namespace

// From the creation of w onwards, a failing step returns early and destroys the half-built window,
// so the destructor has to cope with members that are still null.
Result<std::unique_ptr<SdlWindow>> SdlWindow::open(const std::string& title, int width, int height) {
    // The window surface is then a plain shared-memory framebuffer, not a
    // texture behind a software OpenGL context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The game pauses itself in the background; the screen saver may run.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // w is created only after this succeeds, so the SDL_QuitSubSystem in its destructor pairs with
    // a successful init; SDL counts these references.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("window: ") + SDL_GetError());
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->m_state = std::make_unique<State>();
    if (auto pads = Gamepads::start()) w->m_state->gamepads = std::move(*pads);
    else logMessage(LogLevel::Warning, "pindora: %s; playing without a gamepad\n", pads.error().c_str());
    w->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->m_window) return fail(std::string("window: ") + SDL_GetError());
    // Asked for here so that a window without a surface fails with a message; present() would just
    // return without drawing.
    if (!SDL_GetWindowSurface(w->m_window)) return fail(std::string("window surface: ") + SDL_GetError());
    auto fonts = loadFontMap();
    if (!fonts) return fail(fonts.error());
    w->m_renderer = std::make_unique<FrameRenderer>(std::move(*fonts));
    // Needs both the window and the state. It also hands the Director its first frame size.
    w->updateGeometry();
    return w;
}

// The state and the renderer go first, while the window and SDL are still up. The window surface
// belongs to the window and goes with it, so only the back buffer is freed by hand.
SdlWindow::~SdlWindow() {
    m_state.reset();
    m_renderer.reset();
    if (m_backBuffer) SDL_FreeSurface(m_backBuffer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Counter ticks divided by ticks per second give seconds from an arbitrary start, so only
// differences between two calls mean anything.
double SdlWindow::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The Director is told the size of the picture without its bars: a 1200x1200 pixel window is wider
// than 7:12, so it gets about 700x1200.
void SdlWindow::updateGeometry() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(m_window, &pw, &ph);
    SDL_GetWindowSize(m_window, &ww, &wh);
    WindowGeometry& g = m_state->geometry;
    g.points = {static_cast<float>(ww), static_cast<float>(wh)};
    g.pixels = {static_cast<float>(pw), static_cast<float>(ph)};
    // A minimised window reports no size; keep the last real design size.
    if (pw > 0 && ph > 0) Director::getInstance()->setFrameSize(computeViewport(g.pixels).pixels.size);
    // Fitted to the running scene's own design area, which may still have the shape of an earlier
    // window size.
    g.viewport = fitViewport(g.pixels, shownDesign());
    m_state->needsRedraw = true;
}

Size SdlWindow::shownDesign() {
    Director* director = Director::getInstance();
    const Scene* scene = director->getRunningScene();
    return scene ? scene->getContentSize() : director->getVisibleSize();
}

// Runs after the step, which may have replaced the running scene. For a design with positive sides
// fitViewport() stores that design in the viewport, so the test below ends the work on later
// frames.
void SdlWindow::followScene() {
    WindowGeometry& g = m_state->geometry;
    if (g.viewport.design == shownDesign()) return;
    g.viewport = fitViewport(g.pixels, shownDesign());
    m_state->needsRedraw = true;
}

void SdlWindow::present(bool force) {
    // The window surface is replaced when the window changes size.
    SDL_Surface* screen = SDL_GetWindowSurface(m_window);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!screen || !scene) return;
    // Both formats keep red, green and blue in the same bits and differ only in the top byte, so
    // the renderer can draw straight into either.
    const bool direct = screen->format->format == SDL_PIXELFORMAT_RGB888 ||
                        screen->format->format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* target = screen;
    if (!direct) {
        if (!m_backBuffer || m_backBuffer->w != screen->w || m_backBuffer->h != screen->h) {
            if (m_backBuffer) SDL_FreeSurface(m_backBuffer);
            m_backBuffer = SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_ARGB8888);
            // A new buffer holds none of the previous picture, so drawing only the changes would
            // leave the rest blank.
            force = true;
        }
        target = m_backBuffer;
    }
    if (!target || !m_renderer->drawFrame(target, *scene, m_state->geometry.viewport, force)) return;
    // Only the changed rectangles go to the screen.
    std::vector<SDL_Rect> rects;
    // x1 and y1 lie one past the last pixel: x0 = 10 and x1 = 30 make a width of 20.
    for (const PixelRect& r : m_renderer->changedLastFrame()) {
        rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        // The blit converts to the window's pixel format. Both surfaces have the same size, so one
        // rectangle serves as source and destination.
        if (!direct) SDL_BlitSurface(m_backBuffer, &rects.back(), screen, &rects.back());
    }
    SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
}

void SdlWindow::run(const WindowCallbacks& callbacks) {
    Director* director = Director::getInstance();
    State& s = *m_state;
    s.pacer.setInterval(director->getAnimationInterval());
    auto handle = [&](const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) s.needsRedraw = true;
        for (const InputAction& a : s.input.translate(event, s.geometry)) {
            // Only touches and keys are held back here; quitting, resizing, focus changes and
            // gamepads still work during a replay.
            if (!callbacks.playerInput && (a.kind == InputAction::Kind::Touch || a.kind == InputAction::Kind::Key)) {
                const bool back = a.kind == InputAction::Kind::Key && (a.key == EventKeyboard::KeyCode::KEY_BACK ||
                                                                       a.key == EventKeyboard::KeyCode::KEY_ESCAPE);
                // Acts on the release and ignores the press, so one stroke asks to quit once.
                if (back && !a.pressed && callbacks.onQuitRequested) callbacks.onQuitRequested();
                else if (back && !a.pressed) director->end();
                continue;
            }
            switch (a.kind) {
            case InputAction::Kind::Touch:
                director->getEventDispatcher()->dispatchTouch(a.touchCode, InputTranslator::kMouseTouchId, a.location);
                break;
            case InputAction::Kind::Key: director->getEventDispatcher()->dispatchKey(a.key, a.pressed); break;
            case InputAction::Kind::Background:
                if (callbacks.onBackground) callbacks.onBackground();
                break;
            case InputAction::Kind::Foreground:
                // No frame begins while the loop is in the background, so the pacer's last frame
                // is stale by now.
                s.pacer.restart();
                if (callbacks.onForeground) callbacks.onForeground();
                break;
            case InputAction::Kind::Quit:
                // With a callback set, the loop goes on until that callback ends the Director.
                if (callbacks.onQuitRequested) callbacks.onQuitRequested();
                else director->end();
                break;
            case InputAction::Kind::ToggleFullscreen:
                s.fullscreen = !s.fullscreen;
                SDL_SetWindowFullscreen(m_window, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                updateGeometry();
                break;
            case InputAction::Kind::Resized: updateGeometry(); break;
            case InputAction::Kind::GamepadAdded:
                if (s.gamepads) s.gamepads->added(a.device);
                break;
            case InputAction::Kind::GamepadRemoved:
                if (s.gamepads) s.gamepads->removed(a.device);
                break;
            case InputAction::Kind::None: break;
            }
        }
    };

    // PINDORA_EXIT_AFTER_FRAMES=N ends the loop after N frames, for scripted
    // smoke runs and start-up measurements of the window path.
    const char* exitAfter = SDL_getenv("PINDORA_EXIT_AFTER_FRAMES");
    // Text that is not a number parses as 0, which means no limit, the same as an unset variable.
    const long frameLimit = exitAfter ? std::strtol(exitAfter, nullptr, 10) : 0;
    long frames = 0;
    SDL_Event event;
    while (!director->isEnding()) {
        if (s.input.isInBackground()) {
            // The frame loop stands still; only a lost picture is redrawn.
            if (SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) handle(event);
            if (s.needsRedraw && !director->isEnding()) {
                present(true);
                s.needsRedraw = false;
            }
            continue;
        }
        const double wait = s.pacer.timeUntilNextFrame(now());
        if (wait > 0) {
            // Rounded up, because a wait of 0.4 ms cut to 0 would return at once and make the loop
            // spin until the deadline; it becomes 1 ms instead.
            const int ms = static_cast<int>(std::ceil(wait * 1000));
            // An event cuts the wait short, so the remaining time is worked out again on the next
            // round.
            if (SDL_WaitEventTimeout(&event, ms)) handle(event);
            continue;
        }
        while (SDL_PollEvent(&event)) handle(event);
        // One of the events just handled may have ended the Director, and then no further step may
        // run.
        if (director->isEnding()) break;
        // Read again for each frame, so a new animation interval takes effect while the loop runs.
        s.pacer.setInterval(director->getAnimationInterval());
        const double frameTime = s.pacer.beginFrame(now());
        if (callbacks.advance) callbacks.advance(frameTime);
        else director->step(static_cast<float>(frameTime));
        // A scene laid out after the window changed shape fills it again.
        followScene();
        present(s.needsRedraw);
        s.needsRedraw = false;
        // The frame that reaches the limit has already been shown; the loop condition then sees
        // the end.
        if (frameLimit > 0 && ++frames >= frameLimit) director->end();
    }
}

}  // namespace engine::sdl
