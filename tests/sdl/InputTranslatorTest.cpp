/*
 * Checks how SDL mouse, key and window events become engine input actions. Small helpers build the
 * SDL events by hand, and the tests pass them with a window geometry to a translator and look at
 * the actions that come back, so no window is opened. The translator remembers state between
 * calls, such as a finger that is down or being in the background. Tables of single events
 * therefore build a new translator per case, while tests of a sequence keep one and depend on the
 * order of the calls.
 */
#include <gtest/gtest.h>

#include "engine/sdl/InputTranslator.h"

using engine::EventKeyboard;
using engine::EventTouch;
using engine::sdl::InputAction;
using engine::sdl::InputTranslator;
using engine::sdl::WindowGeometry;
using Kind = InputAction::Kind;

namespace {

// A wide window: the picture is 700x1200 pixels (7:12) with 350-pixel bars at the sides.
WindowGeometry wideWindow() { return {{1400, 1200}, {1400, 1200}, engine::sdl::computeViewport({1400, 1200})}; }

// SDL counts y down from the top of the window, while the design units the tests expect count up
// from the bottom of the picture, so a small y here gives a large design y.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The motion carries no button state, so whether it counts as a moved finger rests on an earlier
// press given to the same translator.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A nonzero repeat is how SDL marks a key-down made by holding the key, and mod holds the KMOD_
// bits, which tell Shift+Tab from Tab.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// SDL sends window changes under one event type; the value in window.event tells them apart.
SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// Keeps order and length, so one comparison checks how many actions came back and in which order.
std::vector<Kind> kinds(const std::vector<InputAction>& actions) {
    std::vector<Kind> out;
    for (const auto& a : actions) out.push_back(a.kind);
    return out;
}

// One translator takes the press, the drag and the release in turn. The scale is 700 / 960, about
// 0.729 pixel per unit, and the picture starts at pixel 350: x 700 gives (700 - 350) / 0.729 =
// 480, and y 600 gives (1200 - 600) / 0.729 = 822.857.
TEST(InputTranslator, LeftButtonIsOneFingerInDesignUnits) {
    InputTranslator input;
    const auto g = wideWindow();
    auto began = input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 700, 600), g);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].touchCode, EventTouch::EventCode::BEGAN);
    EXPECT_NEAR(began[0].location.x, 480, 0.01);
    EXPECT_NEAR(began[0].location.y, 822.857, 0.01);

    // The bottom left corner of the picture, which is the origin in design units.
    auto moved = input.translate(mouseMotion(350, 1200), g);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].touchCode, EventTouch::EventCode::MOVED);
    EXPECT_NEAR(moved[0].location.x, 0, 0.01);
    EXPECT_NEAR(moved[0].location.y, 0, 0.01);

    // The top right corner of the picture: 700 pixels across make 960 units and 1200 up make
    // 1645.714. The release must also clear the finger, which isTouching shows.
    auto ended = input.translate(mouseButton(SDL_MOUSEBUTTONUP, 1050, 0), g);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].touchCode, EventTouch::EventCode::ENDED);
    EXPECT_NEAR(ended[0].location.x, 960, 0.01);
    EXPECT_NEAR(ended[0].location.y, 1645.714, 0.01);
    EXPECT_FALSE(input.isTouching());
}

// A 9:16 scene kept after the window went square: 562.5x1000 pixels, centred.
TEST(InputTranslator, SceneKeptAcrossAResizeTakesTouchesWhereItIsDrawn) {
    // The scale is 1000 / 1706.667, about 0.586, and the side bars are (1000 - 562.5) / 2 = 218.75
    // pixels wide. Pixel x 750 therefore gives (750 - 218.75) / 0.586 = 906.667, and y 40 gives
    // (1000 - 40) / 0.586 = 1638.4.
    const WindowGeometry g{{1000, 1000}, {1000, 1000}, engine::sdl::fitViewport({1000, 1000}, {960, 1706.667f})};
    const struct {
        const char* what;
        int x, y;
        engine::Vec2 design;
    } hits[] = {
        {"centre", 500, 500, {480, 853.333f}},
        {"top left corner of the picture", 219, 0, {0.44f, 1706.667f}},
        {"near the top right, where a pause button sits", 750, 40, {906.667f, 1638.4f}},
    };
    for (const auto& hit : hits) {
        InputTranslator input;
        auto began = input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, hit.x, hit.y), g);
        ASSERT_EQ(began.size(), 1u) << hit.what;
        EXPECT_NEAR(began[0].location.x, hit.design.x, 0.5) << hit.what;
        EXPECT_NEAR(began[0].location.y, hit.design.y, 0.5) << hit.what;
    }
    // The picture spans x 218.75 to 781.25, so both presses fall on a bar and start no finger.
    for (int x : {100, 900}) {
        InputTranslator input;
        EXPECT_TRUE(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, x, 500), g).empty()) << "bar at x " << x;
    }
}

TEST(InputTranslator, IgnoredMouseInput) {
    // The picture spans x 350 to 1050 here, so 500 is on it, while 60 and 1300 are on the bars.
    const struct {
        const char* what;
        SDL_Event event;
    } cases[] = {
        {"motion without a finger down", mouseMotion(500, 500)},
        {"release without a press", mouseButton(SDL_MOUSEBUTTONUP, 500, 500)},
        {"right button", mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_RIGHT)},
        {"press on the left bar", mouseButton(SDL_MOUSEBUTTONDOWN, 60, 500)},
        {"press on the right bar", mouseButton(SDL_MOUSEBUTTONDOWN, 1300, 500)},
    };
    for (const auto& c : cases) {
        // A finger left down by one case would turn a later motion or release into an action, so
        // the cases share no translator.
        InputTranslator input;
        EXPECT_TRUE(input.translate(c.event, wideWindow()).empty()) << c.what;
        EXPECT_FALSE(input.isTouching()) << c.what;
    }
}

TEST(InputTranslator, FingerDownWhenFocusGoesIsCancelledBeforeBackground) {
    InputTranslator input;
    const auto g = wideWindow();
    input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 700, 600), g);
    auto actions = input.translate(window(SDL_WINDOWEVENT_FOCUS_LOST), g);
    // The cancel has to come first, so that the touch is closed before the background is reported.
    // A focus event has no position, so the cancel carries the finger's last place, here x 480.
    ASSERT_EQ(kinds(actions), (std::vector<Kind>{Kind::Touch, Kind::Background}));
    EXPECT_EQ(actions[0].touchCode, EventTouch::EventCode::CANCELLED);
    EXPECT_NEAR(actions[0].location.x, 480, 0.01);
    // The lost button-up no longer blocks the next press.
    auto next = input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 700, 600), g);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].touchCode, EventTouch::EventCode::BEGAN);
}

TEST(InputTranslator, SecondPressWithoutReleaseCancelsTheOldFinger) {
    InputTranslator input;
    const auto g = wideWindow();
    input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500), g);
    // Both presses are on the picture. The old touch is closed before the new one begins, so no
    // touch is left without an end.
    auto actions = input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 600, 500), g);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].touchCode, EventTouch::EventCode::CANCELLED);
    EXPECT_EQ(actions[1].touchCode, EventTouch::EventCode::BEGAN);
}

TEST(InputTranslator, Keys) {
    using KeyCode = EventKeyboard::KeyCode;
    // The fields key and pressed are compared for a Key action alone; in rows that expect nothing
    // or ToggleFullscreen they have no effect.
    const struct {
        const char* what;
        SDL_Event event;
        std::vector<Kind> kinds;
        KeyCode key;
        bool pressed;
    } cases[] = {
        {"Escape is its own key", key(SDL_KEYDOWN, SDLK_ESCAPE), {Kind::Key}, KeyCode::KEY_ESCAPE, true},
        {"Backspace is the back key", key(SDL_KEYDOWN, SDLK_BACKSPACE), {Kind::Key}, KeyCode::KEY_BACK, true},
        {"AC_BACK is the back key", key(SDL_KEYDOWN, SDLK_AC_BACK), {Kind::Key}, KeyCode::KEY_BACK, true},
        {"release of the back key", key(SDL_KEYUP, SDLK_BACKSPACE), {Kind::Key}, KeyCode::KEY_BACK, false},
        {"held Escape does not repeat", key(SDL_KEYDOWN, SDLK_ESCAPE, 1), {}, KeyCode::KEY_NONE, false},
        {"Enter", key(SDL_KEYDOWN, SDLK_RETURN), {Kind::Key}, KeyCode::KEY_ENTER, true},
        {"keypad Enter", key(SDL_KEYDOWN, SDLK_KP_ENTER), {Kind::Key}, KeyCode::KEY_ENTER, true},
        {"Space", key(SDL_KEYDOWN, SDLK_SPACE), {Kind::Key}, KeyCode::KEY_SPACE, true},
        {"arrow", key(SDL_KEYDOWN, SDLK_LEFT), {Kind::Key}, KeyCode::KEY_LEFT_ARROW, true},
        {"Tab", key(SDL_KEYDOWN, SDLK_TAB), {Kind::Key}, KeyCode::KEY_TAB, true},
        {"Shift+Tab", key(SDL_KEYDOWN, SDLK_TAB, 0, KMOD_LSHIFT), {Kind::Key}, KeyCode::KEY_BACK_TAB, true},
        {"Page Up", key(SDL_KEYDOWN, SDLK_PAGEUP), {Kind::Key}, KeyCode::KEY_PG_UP, true},
        {"Page Down", key(SDL_KEYDOWN, SDLK_PAGEDOWN), {Kind::Key}, KeyCode::KEY_PG_DOWN, true},
        {"digit 1", key(SDL_KEYDOWN, SDLK_1), {Kind::Key}, KeyCode::KEY_1, true},
        {"keypad 5", key(SDL_KEYDOWN, SDLK_KP_5), {Kind::Key}, KeyCode::KEY_5, true},
        {"digit 6 does nothing", key(SDL_KEYDOWN, SDLK_6), {}, KeyCode::KEY_NONE, false},
        {"P", key(SDL_KEYDOWN, SDLK_p), {Kind::Key}, KeyCode::KEY_P, true},
        {"Pause", key(SDL_KEYDOWN, SDLK_PAUSE), {Kind::Key}, KeyCode::KEY_PAUSE, true},
        {"F11 toggles full screen", key(SDL_KEYDOWN, SDLK_F11), {Kind::ToggleFullscreen}, KeyCode::KEY_NONE, false},
        {"F11 release does nothing", key(SDL_KEYUP, SDLK_F11), {}, KeyCode::KEY_NONE, false},
        {"unused key", key(SDL_KEYDOWN, SDLK_q), {}, KeyCode::KEY_NONE, false},
    };
    for (const auto& c : cases) {
        InputTranslator input;
        auto actions = input.translate(c.event, wideWindow());
        ASSERT_EQ(kinds(actions), c.kinds) << c.what;
        if (!actions.empty() && actions[0].kind == Kind::Key) {
            EXPECT_EQ(actions[0].key, c.key) << c.what;
            EXPECT_EQ(actions[0].pressed, c.pressed) << c.what;
        }
    }
}

TEST(InputTranslator, BackgroundAndForegroundAreReportedOncePerChange) {
    // One translator runs through the steps in order, because a result depends on what came
    // before: minimising after the focus was lost reports nothing, as the background was already
    // reported, and gaining focus after a restore is silent for the same reason.
    InputTranslator input;
    const auto g = wideWindow();
    const struct {
        SDL_Event event;
        std::vector<Kind> kinds;
    } steps[] = {
        {window(SDL_WINDOWEVENT_FOCUS_LOST), {Kind::Background}},
        {window(SDL_WINDOWEVENT_MINIMIZED), {}},
        {window(SDL_WINDOWEVENT_RESTORED), {Kind::Foreground}},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
        {window(SDL_WINDOWEVENT_MINIMIZED), {Kind::Background}},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), {Kind::Foreground}},
        {window(SDL_WINDOWEVENT_SIZE_CHANGED), {Kind::Resized}},
        {window(SDL_WINDOWEVENT_CLOSE), {Kind::Quit}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(kinds(input.translate(steps[i].event, g)), steps[i].kinds) << "step " << i;
    // Quitting can arrive as a window close or as SDL_QUIT, and both must give the same action.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(kinds(input.translate(quit, g)), std::vector<Kind>{Kind::Quit});
}

}  // namespace
