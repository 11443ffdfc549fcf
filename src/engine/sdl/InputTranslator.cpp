/*
 * Maps SDL events to engine actions, listed in the order the game should receive them. translate()
 * is the way in: it handles mouse, key and button events itself and passes window, stick and
 * background changes to helpers. State kept between calls pairs presses with releases, so a lost
 * button-up becomes a cancelled touch and a stick crossing over releases one arrow before pressing
 * the other. Events must be fed in the order SDL delivers them, since motion and button-up count
 * only after a press.
 */
#include "engine/sdl/InputTranslator.h"

#include <SDL_gamecontroller.h>

namespace engine::sdl {

using KeyCode = EventKeyboard::KeyCode;
using TouchCode = EventTouch::EventCode;
using Kind = InputAction::Kind;

EventKeyboard::KeyCode engineKeyFor(SDL_Keycode key) {
    switch (key) {
    // A desktop has no back button; both keys a player reaches for stand in.
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KeyCode::KEY_BACK;
    // Escape first closes a dialog or puts a prop down; the game falls back to the back key.
    case SDLK_ESCAPE: return KeyCode::KEY_ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::KEY_ENTER;
    case SDLK_SPACE: return KeyCode::KEY_SPACE;
    case SDLK_MENU: return KeyCode::KEY_MENU;
    case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP: return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
    case SDLK_TAB: return KeyCode::KEY_TAB;
    case SDLK_PAGEUP: return KeyCode::KEY_PG_UP;
    case SDLK_PAGEDOWN: return KeyCode::KEY_PG_DOWN;
    case SDLK_1:
    case SDLK_KP_1: return KeyCode::KEY_1;
    case SDLK_2:
    case SDLK_KP_2: return KeyCode::KEY_2;
    case SDLK_3:
    case SDLK_KP_3: return KeyCode::KEY_3;
    case SDLK_4:
    case SDLK_KP_4: return KeyCode::KEY_4;
    case SDLK_5:
    case SDLK_KP_5: return KeyCode::KEY_5;
    case SDLK_p: return KeyCode::KEY_P;
    case SDLK_PAUSE: return KeyCode::KEY_PAUSE;
    default: return KeyCode::KEY_NONE;
    }
}

EventKeyboard::KeyCode engineKeyForButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::KEY_ENTER;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::KEY_ESCAPE;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::KEY_PAUSE;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::KEY_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::KEY_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::KEY_UP_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::KEY_DOWN_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    default: return KeyCode::KEY_NONE;
    }
}

namespace {

InputAction actionOf(Kind kind) {
    InputAction action;
    action.kind = kind;
    return action;
}

InputAction keyAction(KeyCode key, bool pressed) {
    InputAction action;
    action.kind = Kind::Key;
    action.key = key;
    action.pressed = pressed;
    return action;
}

// The stick's side: past the press threshold it points, back inside the
// release threshold it rests; in between it keeps what it was, so a stick
// held near the edge does not chatter.
int stickSide(int value, int was) {
    // From rest, 12000 still gives 0. Once 16000 has made the side 1, falling back to 12000 keeps
    // it at 1, and 7999 returns it to 0.
    if (value >= InputTranslator::kStickPress) return 1;
    if (value <= -InputTranslator::kStickPress) return -1;
    if (value > -InputTranslator::kStickRelease && value < InputTranslator::kStickRelease) return 0;
    return was;
}

}  // namespace

// Mouse positions come in window points, which can differ from drawable pixels on a high-density
// display, so they are scaled to pixels before the viewport maps them to design units. Updating
// m_touching and m_lastTouch is left to the caller.
InputAction InputTranslator::touchAt(TouchCode code, int x, int y, const WindowGeometry& window) const {
    const Vec2 pixel = pointsToPixels({static_cast<float>(x), static_cast<float>(y)}, window.points, window.pixels);
    InputAction action;
    action.kind = Kind::Touch;
    action.touchCode = code;
    action.location = window.viewport.toDesign(pixel);
    return action;
}

// Uses the last known location, because the focus loss or new press that interrupts a touch has no
// position belonging to it. Clearing m_touching makes later motion and a late button-up give
// nothing.
InputAction InputTranslator::cancelTouch() {
    m_touching = false;
    InputAction action;
    action.kind = Kind::Touch;
    action.touchCode = TouchCode::CANCELLED;
    action.location = m_lastTouch;
    return action;
}

// The cancelled touch goes out ahead of Background. It is cancelled even if the app already
// counted as in the background, since that test does not look at m_background.
std::vector<InputAction> InputTranslator::setBackground(bool background) {
    std::vector<InputAction> actions;
    // The button-up of a finger down while the focus goes may never arrive.
    if (background && m_touching) actions.push_back(cancelTouch());
    // Minimising also takes the focus away; the game hears about it once.
    if (background != m_background) {
        m_background = background;
        actions.push_back(actionOf(background ? Kind::Background : Kind::Foreground));
    }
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
        // Still touching at a new press means the earlier button-up never came; the game then gets
        // CANCELLED before BEGAN, not two BEGAN in a row.
        if (m_touching) actions.push_back(cancelTouch());
        m_touching = true;
        actions.push_back(touchAt(TouchCode::BEGAN, event.button.x, event.button.y, window));
        m_lastTouch = actions.back().location;
        return actions;
    }
    case SDL_MOUSEMOTION: {
        // Hovering without a press gives nothing. There is no letterbox test here, so a drag that
        // began on the picture goes on reporting over a bar.
        if (!m_touching) return {};
        InputAction moved = touchAt(TouchCode::MOVED, event.motion.x, event.motion.y, window);
        m_lastTouch = moved.location;
        return {moved};
    }
    case SDL_MOUSEBUTTONUP:
        // A release is dropped when its press hit a bar or its touch was already cancelled. A
        // release over a bar still ends the touch, or the game would believe the finger is down.
        if (event.button.button != SDL_BUTTON_LEFT || !m_touching) return {};
        m_touching = false;
        return {touchAt(TouchCode::ENDED, event.button.x, event.button.y, window)};
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool pressed = event.type == SDL_KEYDOWN;
        if (event.key.keysym.sym == SDLK_F11) {
            // The release and the repeats of F11 are swallowed, so holding it toggles once.
            if (!pressed || event.key.repeat) return {};
            return {actionOf(Kind::ToggleFullscreen)};
        }
        // A held key repeats; one press is one back press, not a dialog storm.
        if (event.key.repeat) return {};
        KeyCode key = engineKeyFor(event.key.keysym.sym);
        // SDL reports Shift+Tab as plain Tab with a modifier set, so the two are told apart here.
        if (key == KeyCode::KEY_TAB && (event.key.keysym.mod & KMOD_SHIFT)) key = KeyCode::KEY_BACK_TAB;
        if (key == KeyCode::KEY_NONE) return {};
        return {keyAction(key, pressed)};
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const KeyCode key = engineKeyForButton(event.cbutton.button);
        if (key == KeyCode::KEY_NONE) return {};
        return {keyAction(key, event.type == SDL_CONTROLLERBUTTONDOWN)};
    }
    case SDL_CONTROLLERAXISMOTION: return translateStick(event.caxis);
    case SDL_CONTROLLERDEVICEADDED: {
        InputAction action = actionOf(Kind::GamepadAdded);
        action.device = event.cdevice.which;
        return {action};
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        InputAction action = actionOf(Kind::GamepadRemoved);
        action.device = event.cdevice.which;
        // A stick held when the pad goes is let go.
        std::vector<InputAction> actions = releaseStick();
        // The arrow releases go out before GamepadRemoved, so no arrow stays held once the pad is
        // reported gone.
        actions.push_back(action);
        return actions;
    }
    case SDL_WINDOWEVENT: return translateWindowEvent(event.window);
    case SDL_APP_WILLENTERBACKGROUND: return setBackground(true);
    case SDL_APP_DIDENTERFOREGROUND: return setBackground(false);
    case SDL_QUIT: return {actionOf(Kind::Quit)};
    default: return {};
    }
}

std::vector<InputAction> InputTranslator::translateStick(const SDL_ControllerAxisEvent& event) {
    const bool horizontal = event.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && event.axis != SDL_CONTROLLER_AXIS_LEFTY) return {};
    int& side = horizontal ? m_stickX : m_stickY;
    const int now = stickSide(event.value, side);
    // Axis events keep coming as the stick travels; those that leave the side unchanged end here,
    // so a held stick gives one press and no repeats.
    if (now == side) return {};
    // SDL's y axis grows downwards.
    const KeyCode negative = horizontal ? KeyCode::KEY_LEFT_ARROW : KeyCode::KEY_UP_ARROW;
    const KeyCode positive = horizontal ? KeyCode::KEY_RIGHT_ARROW : KeyCode::KEY_DOWN_ARROW;
    std::vector<InputAction> actions;
    // A jump on the x axis from -20000 to 20000 gives Left released, then Right pressed, so
    // opposite arrows are not held together.
    if (side != 0) actions.push_back(keyAction(side < 0 ? negative : positive, false));
    if (now != 0) actions.push_back(keyAction(now < 0 ? negative : positive, true));
    side = now;
    return actions;
}

std::vector<InputAction> InputTranslator::releaseStick() {
    std::vector<InputAction> actions;
    if (m_stickX != 0) actions.push_back(keyAction(m_stickX < 0 ? KeyCode::KEY_LEFT_ARROW : KeyCode::KEY_RIGHT_ARROW, false));
    if (m_stickY != 0) actions.push_back(keyAction(m_stickY < 0 ? KeyCode::KEY_UP_ARROW : KeyCode::KEY_DOWN_ARROW, false));
    // Back at rest, the next push counts as a change and presses its arrow again.
    m_stickX = m_stickY = 0;
    return actions;
}

}  // namespace engine::sdl
