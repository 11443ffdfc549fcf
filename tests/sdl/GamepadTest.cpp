// Game-controller input: the button and stick table, and a pad plugged in,
// pressed and pulled out through SDL's virtual joystick (no device, no display).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/Gamepads.h"
#include "engine/sdl/InputTranslator.h"

using engine::EventKeyboard;
using engine::sdl::Gamepads;
using engine::sdl::InputAction;
using engine::sdl::InputTranslator;
using engine::sdl::WindowGeometry;
using Kind = InputAction::Kind;
using KeyCode = EventKeyboard::KeyCode;

namespace {

// translate takes a window geometry with each event. These tests look at keys and at pads coming
// and going, not at positions, so one fixed size does for all.
WindowGeometry anyWindow() { return {{540, 960}, {540, 960}, engine::sdl::computeViewport({540, 960})}; }

// A button event made by hand, for tests that need no pad. which is the button here, not the pad:
// the event's own which field stays 0.
SDL_Event button(Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = which;
    return e;
}

// The same for a stick or trigger; value runs from -32768 to 32767, with 0 as the middle of a
// stick.
SDL_Event axis(Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = which;
    e.caxis.value = value;
    return e;
}

// The part of an InputAction that the tests compare. The defaulted == is what lets EXPECT_EQ
// compare whole vectors of keys.
struct Key {
    KeyCode key;
    bool pressed;
    bool operator==(const Key&) const = default;
};

// Keeps the order of the key actions and drops other kinds, such as a pad being added, so a test
// can state just the presses and releases it expects.
std::vector<Key> keysOf(const std::vector<InputAction>& actions) {
    std::vector<Key> keys;
    for (const InputAction& a : actions)
        if (a.kind == Kind::Key) keys.push_back({a.key, a.pressed});
    return keys;
}

TEST(Gamepad, ButtonsAreEngineKeys) {
    const struct {
        Uint8 button;
        KeyCode key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::KEY_ENTER},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::KEY_ESCAPE},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::KEY_PAUSE},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::KEY_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::KEY_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::KEY_UP_ARROW},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::KEY_DOWN_ARROW},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::KEY_LEFT_ARROW},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::KEY_RIGHT_ARROW},
    };
    for (const auto& c : cases) {
        // A new translator for each button, so no key held by an earlier row can play a part; the
        // release below goes to the same one as the press.
        InputTranslator input;
        EXPECT_EQ(keysOf(input.translate(button(SDL_CONTROLLERBUTTONDOWN, c.button), anyWindow())),
                  (std::vector<Key>{{c.key, true}}))
            << int(c.button);
        EXPECT_EQ(keysOf(input.translate(button(SDL_CONTROLLERBUTTONUP, c.button), anyWindow())),
                  (std::vector<Key>{{c.key, false}}))
            << int(c.button);
    }
    InputTranslator input;
    // X has no key. empty() is asked of the actions themselves, so an action of another kind would
    // fail here too.
    EXPECT_TRUE(input.translate(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X), anyWindow()).empty());
}

TEST(Gamepad, LeftStickIsTheArrowsWithHysteresis) {
    // One translator for all steps, because a step's result depends on what is already held, so
    // their order matters. 12000 presses nothing from rest, yet keeps the right arrow held after
    // 20000: a press needs more than 12000, and the release comes somewhere below that, by 2000 at
    // the latest.
    InputTranslator input;
    const struct {
        Uint8 axis;
        Sint16 value;
        std::vector<Key> keys;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},  // not far enough
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, {{KeyCode::KEY_RIGHT_ARROW, true}}},
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},  // between the thresholds: still held
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 2000, {{KeyCode::KEY_RIGHT_ARROW, false}}},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, {{KeyCode::KEY_LEFT_ARROW, true}}},
        // Straight across the middle lets one go and presses the other.
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, {{KeyCode::KEY_LEFT_ARROW, false}, {KeyCode::KEY_RIGHT_ARROW, true}}},
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, {{KeyCode::KEY_UP_ARROW, true}}},  // SDL's y grows downwards
        {SDL_CONTROLLER_AXIS_LEFTY, 0, {{KeyCode::KEY_UP_ARROW, false}}},
        {SDL_CONTROLLER_AXIS_LEFTY, 20000, {{KeyCode::KEY_DOWN_ARROW, true}}},
        {SDL_CONTROLLER_AXIS_RIGHTX, -32768, {}},  // the right stick does nothing
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(keysOf(input.translate(axis(steps[i].axis, steps[i].value), anyWindow())), steps[i].keys)
            << "step " << i;
}

// A virtual pad goes through SDL as a real one would: added, buttons and
// stick as controller events, removed (with the held stick let go first).
TEST(Gamepad, VirtualPadPluggedInPlayedAndPulledOut) {
    auto pads = Gamepads::start();
    ASSERT_TRUE(pads) << pads.error();
    // Attaching needs SDL's joystick part running, and nothing else in this test starts it, so
    // Gamepads::start() comes first. The result is a device index, not the instance id that SDL
    // uses for an open pad.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    InputTranslator input;
    std::vector<InputAction> seen;
    // Plays the part of the program's event loop. The translator only reports that a pad came or
    // went; pads has to be told, since SDL sends controller events only for a controller that has
    // been opened.
    auto pump = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            for (const InputAction& a : input.translate(event, anyWindow())) {
                if (a.kind == Kind::GamepadAdded) (*pads)->added(a.device);
                if (a.kind == Kind::GamepadRemoved) (*pads)->removed(a.device);
                seen.push_back(a);
            }
        }
    };
    // Takes in the event for the new pad, so that it is open before anything is pressed on it.
    pump();
    ASSERT_EQ((*pads)->count(), 1);
    // Goes from device index to instance id to joystick. SDL finds only opened joysticks this way,
    // so the check below also shows that added() opened the pad.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    seen.clear();
    // Setting a virtual button only stores its state; SDL makes the event when it next polls.
    // Without a pump between press and release it would see no change at all.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    pump();
    // The stick is left pushed over, so that the pad is pulled out while an arrow is held.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pump();
    EXPECT_EQ(keysOf(seen), (std::vector<Key>{{KeyCode::KEY_ENTER, true},
                                              {KeyCode::KEY_ENTER, false},
                                              {KeyCode::KEY_LEFT_ARROW, true}}));

    seen.clear();
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    pump();
    EXPECT_EQ(keysOf(seen), (std::vector<Key>{{KeyCode::KEY_LEFT_ARROW, false}}));
    // back() on an empty vector is undefined, and the EXPECT above does not stop the test.
    ASSERT_FALSE(seen.empty());
    // The removal has to be the last action, so the arrow's release came before it; otherwise the
    // key could stay held with no pad left to let it go.
    EXPECT_EQ(seen.back().kind, Kind::GamepadRemoved);
    EXPECT_EQ((*pads)->count(), 0);
}

}  // namespace
