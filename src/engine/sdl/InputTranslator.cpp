/*
 * Maps each SDL event to a short list of actions, in the order the game should handle them. Mouse
 * events pass through the window geometry into design units, while focus, minimise and app events
 * all meet in setBackground, which reports only real changes. The m_touching flag ties it
 * together: moves and releases count only after an accepted press, and a touch that is cut short
 * ends with a cancel.
 */
#include "engine/sdl/InputTranslator.h"

namespace engine::sdl {

using KeyCode = EventKeyboard::KeyCode;
using TouchCode = EventTouch::EventCode;
using Kind = InputAction::Kind;

EventKeyboard::KeyCode engineKeyFor(SDL_Keycode key) {
    switch (key) {
    // A desktop has no back button; both keys a player reaches for stand in.
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KeyCode::KEY_BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::KEY_ENTER;
    case SDLK_SPACE: return KeyCode::KEY_SPACE;
    case SDLK_MENU: return KeyCode::KEY_MENU;
    case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP: return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
    default: return KeyCode::KEY_NONE;
    }
}

namespace {

InputAction actionOf(Kind kind) {
    InputAction action;
    action.kind = kind;
    return action;
}

}  // namespace

// Mouse coordinates are in window points and the viewport works in pixels, so they are converted
// first: in a window 640 points and 1280 pixels wide, x 100 becomes pixel 200. Nothing is clamped,
// so a drag onto a bar gives a location outside the picture.
InputAction InputTranslator::touchAt(TouchCode code, int x, int y, const WindowGeometry& window) const {
    const Vec2 pixel = pointsToPixels({static_cast<float>(x), static_cast<float>(y)}, window.points, window.pixels);
    InputAction action;
    action.kind = Kind::Touch;
    action.touchCode = code;
    action.location = window.viewport.toDesign(pixel);
    return action;
}

// No event supplies a position for a cancel, so it reports the last one sent. Call it only while a
// touch is down.
InputAction InputTranslator::cancelTouch() {
    m_touching = false;
    InputAction action;
    action.kind = Kind::Touch;
    action.touchCode = TouchCode::CANCELLED;
    action.location = m_lastTouch;
    return action;
}

std::vector<InputAction> InputTranslator::setBackground(bool background) {
    std::vector<InputAction> actions;
    // The button-up of a finger down while the focus goes may never arrive.
    if (background && m_touching) actions.push_back(cancelTouch());
    // Minimising also takes the focus away; the game hears about it once.
    if (background != m_background) {
        m_background = background;
        actions.push_back(actionOf(background ? Kind::Background : Kind::Foreground));
    }
    // Empty when the state did not change; when a touch was cut short, its cancel comes ahead of
    // the background action.
    return actions;
}

std::vector<InputAction> InputTranslator::translateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: return setBackground(true);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: return setBackground(false);
    case SDL_WINDOWEVENT_SIZE_CHANGED: return {actionOf(Kind::Resized)};
    case SDL_WINDOWEVENT_CLOSE: return {actionOf(Kind::Quit)};
    default: return {};
    }
}

std::vector<InputAction> InputTranslator::translate(const SDL_Event& event, const WindowGeometry& window) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
        if (event.button.button != SDL_BUTTON_LEFT) return {};
        const Vec2 pixel = pointsToPixels({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                                          window.points, window.pixels);
        // A press on a letterbox bar touches nothing.
        if (!window.viewport.containsPixel(pixel)) return {};
        std::vector<InputAction> actions;
        // A second press while the finger still counts as down means its button-up never came, so
        // the old touch is closed before a new one begins.
        if (m_touching) actions.push_back(cancelTouch());
        m_touching = true;
        actions.push_back(touchAt(TouchCode::BEGAN, event.button.x, event.button.y, window));
        m_lastTouch = actions.back().location;
        return actions;
    }
    case SDL_MOUSEMOTION: {
        if (!m_touching) return {};
        InputAction moved = touchAt(TouchCode::MOVED, event.motion.x, event.motion.y, window);
        m_lastTouch = moved.location;
        return {moved};
    }
    case SDL_MOUSEBUTTONUP:
        // Unlike a press, a release on a letterbox bar still counts; otherwise a drag that ends
        // there would leave the finger down.
        if (event.button.button != SDL_BUTTON_LEFT || !m_touching) return {};
        m_touching = false;
        return {touchAt(TouchCode::ENDED, event.button.x, event.button.y, window)};
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool pressed = event.type == SDL_KEYDOWN;
        if (event.key.keysym.sym == SDLK_F11) {
            // F11 is handled before the key table and acts on the first press only, so holding or
            // releasing it does not toggle again.
            if (!pressed || event.key.repeat) return {};
            return {actionOf(Kind::ToggleFullscreen)};
        }
        // A held key repeats; one press is one back press, not a dialog storm.
        if (event.key.repeat) return {};
        const KeyCode key = engineKeyFor(event.key.keysym.sym);
        if (key == KeyCode::KEY_NONE) return {};
        InputAction action;
        action.kind = Kind::Key;
        action.key = key;
        action.pressed = pressed;
        return {action};
    }
    case SDL_WINDOWEVENT: return translateWindowEvent(event.window);
    // On systems that send these as well as window events, the check in setBackground keeps the
    // game from hearing the same change twice.
    case SDL_APP_WILLENTERBACKGROUND: return setBackground(true);
    case SDL_APP_DIDENTERFOREGROUND: return setBackground(false);
    case SDL_QUIT: return {actionOf(Kind::Quit)};
    default: return {};
    }
}

}  // namespace engine::sdl
