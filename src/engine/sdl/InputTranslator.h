#pragma once
// Turns SDL events into what the engine sees: the left mouse button as one
// finger in design units, Backspace / AC_BACK as the back key, the keys and
// game-controller buttons of docs/controls.md as engine keys (the left stick
// as the arrows), controllers plugged in and out, focus
// and minimising as background / foreground, the close button as a quit
// request. Pure: it holds only the state needed to pair events (whether the
// finger is down, whether the app is in the background).
#include <SDL_events.h>

#include <vector>

#include "engine/Event.h"
#include "engine/Types.h"
#include "engine/sdl/Viewport.h"

namespace engine::sdl {

struct InputAction {
    enum class Kind { None, Touch, Key, Background, Foreground, Quit, ToggleFullscreen, Resized, GamepadAdded, GamepadRemoved };
    Kind kind = Kind::None;
    EventTouch::EventCode touchCode = EventTouch::EventCode::BEGAN;
    Vec2 location;  // design units, for touches
    EventKeyboard::KeyCode key = EventKeyboard::KeyCode::KEY_NONE;
    bool pressed = false;
    int device = -1;  // GamepadAdded: SDL's device index; GamepadRemoved: the joystick instance id
};

// What the translator needs to know about the window to place a touch.
struct WindowGeometry {
    Size points;  // window size as mouse coordinates see it
    Size pixels;  // drawable size
    Viewport viewport;
};

class InputTranslator {
public:
    static constexpr int kMouseTouchId = 0;
    // The left stick points an arrow past this deflection (of 32767) and lets
    // it go back inside the smaller one.
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 8000;

    // Usually zero or one action; a press that interrupts a lost finger or a
    // focus loss in mid-touch also cancels the old touch first.
    std::vector<InputAction> translate(const SDL_Event& event, const WindowGeometry& window);

    bool isTouching() const { return m_touching; }
    bool isInBackground() const { return m_background; }

private:
    std::vector<InputAction> translateWindowEvent(const SDL_WindowEvent& event);
    InputAction touchAt(EventTouch::EventCode code, int x, int y, const WindowGeometry& window) const;
    std::vector<InputAction> setBackground(bool background);
    InputAction cancelTouch();
    std::vector<InputAction> translateStick(const SDL_ControllerAxisEvent& event);
    std::vector<InputAction> releaseStick();

    Vec2 m_lastTouch;

    bool m_touching = false;
    bool m_background = false;
    int m_stickX = 0;  // -1, 0 or 1: the arrow the left stick holds down
    int m_stickY = 0;
};

// The engine key for an SDL key; KEY_NONE for keys the game does not use.
EventKeyboard::KeyCode engineKeyFor(SDL_Keycode key);
// The engine key for a game-controller button; KEY_NONE for buttons the game does not use.
EventKeyboard::KeyCode engineKeyForButton(Uint8 button);

}  // namespace engine::sdl
