// The window's frame loop on SDL's offscreen video driver: a real window
// object and framebuffer, no display. Events are queued before the loop runs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlWindow.h"

using engine::Vec2;

namespace {

// Zero-initialised so that fields the tests do not set are 0. Button-down and button-up events
// share the `button` member, so one helper serves both. The position counts from the window's top
// left with y downwards, so 270,480 is the middle of a 540x960 window.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// SDL sends focus, minimise and restore under the one type SDL_WINDOWEVENT; which of them it is
// stands in window.event.
SDL_Event focus(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video subsystem starts, so it has to be set before
        // openWithScene() opens the window.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Director::resetInstance();
    }
    // The test body's locals, the window among them, are already destroyed here, so the director
    // goes after the window. Resetting it also keeps the scene and listeners, whose lambdas refer
    // to those locals, out of the next test.
    void TearDown() override { engine::Director::resetInstance(); }

    // The window with a plain scene running, frames as fast as the loop can go so the test does not wait.
    static engine::Result<std::unique_ptr<engine::sdl::SdlWindow>> openWithScene() {
        auto window = engine::sdl::SdlWindow::open("Pindora test");
        // A failed open is handed back before a scene is made, so the caller's ASSERT_TRUE can
        // print its error.
        if (!window) return window;
        engine::Director* director = engine::Director::getInstance();
        director->setAnimationInterval(1e-4f);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create({10, 20, 30, 255}));
        director->runWithScene(scene);
        return window;
    }
};

TEST_F(SdlWindowTest, InputReachesTheSceneAndTheCloseButtonQuits) {
    auto window = openWithScene();
    ASSERT_TRUE(window) << window.error();
    engine::Director* director = engine::Director::getInstance();
    // 540x960 gives the 960-unit design width, 1706.67 high.
    EXPECT_NEAR(director->getVisibleSize().height, 1706.67, 0.01);

    std::vector<std::string> seen;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        // The click at 270,480 is divided by the scale 540/960 = 0.5625: x is 480, and y, counted
        // up from the bottom, is (960 - 480) / 0.5625 = 853.33, which the cast cuts to 853.
        seen.push_back("began " + std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                       std::to_string(static_cast<int>(t->getLocation().y)));
        return true;
    };
    touches->onTouchEnded = [&](engine::Touch*, engine::Event*) { seen.push_back("ended"); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
    auto* keys = engine::EventListenerKeyboard::create();
    // Recording releases alone gives one entry for a press and release. Backspace has to arrive as
    // KEY_BACK; another key code would leave no "back" in the list.
    keys->onKeyReleased = [&](engine::EventKeyboard::KeyCode k, engine::Event*) {
        if (k == engine::EventKeyboard::KeyCode::KEY_BACK) seen.push_back("back");
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);

    // SDL_PushEvent copies the event, so the address of the loop variable will do. SDL_QUIT comes
    // last because its callback ends the loop.
    for (SDL_Event e : {mouse(SDL_MOUSEBUTTONDOWN, 270, 480), mouse(SDL_MOUSEBUTTONUP, 270, 480),
                        key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_BACKSPACE), focus(SDL_WINDOWEVENT_FOCUS_LOST),
                        focus(SDL_WINDOWEVENT_MINIMIZED), focus(SDL_WINDOWEVENT_RESTORED), plain(SDL_QUIT)})
        SDL_PushEvent(&e);
    engine::sdl::WindowCallbacks callbacks;
    callbacks.onBackground = [&] { seen.push_back("background"); };
    callbacks.onForeground = [&] { seen.push_back("foreground"); };
    // The callback ends the director itself, which lets run() return to the test.
    callbacks.onQuitRequested = [&] {
        seen.push_back("quit");
        director->end();
    };
    (*window)->run(callbacks);
    // Eight events give six entries: the key press is not recorded, and losing focus and then
    // being minimised counts as one move to the background. Comparing the whole list also catches
    // a wrong order or a repeated callback.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 480,853", "ended", "back", "background", "foreground", "quit"}));
}

// A replay plays by itself: the player's touches and keys reach nothing,
// Escape closes it as the close button does, and only the caller's advance
// moves game time.
TEST_F(SdlWindowTest, WithoutPlayerInputOnlyTheBackKeyAndCloseButtonCount) {
    auto window = openWithScene();
    ASSERT_TRUE(window) << window.error();
    engine::Director* director = engine::Director::getInstance();
    std::vector<std::string> seen;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        seen.push_back("touch");
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
    auto* keys = engine::EventListenerKeyboard::create();
    // Records any released key, Escape included, so the expected list shows that Escape became a
    // quit request and was not also passed on as a key.
    keys->onKeyReleased = [&](engine::EventKeyboard::KeyCode, engine::Event*) { seen.push_back("key"); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);

    // No SDL_QUIT is queued: Escape alone has to lead to onQuitRequested, the one place here that
    // ends the director. The press and release together must ask once.
    for (SDL_Event e : {mouse(SDL_MOUSEBUTTONDOWN, 270, 480), mouse(SDL_MOUSEBUTTONUP, 270, 480),
                        key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE), key(SDL_KEYDOWN, SDLK_ESCAPE),
                        key(SDL_KEYUP, SDLK_ESCAPE)})
        SDL_PushEvent(&e);
    engine::sdl::WindowCallbacks callbacks;
    callbacks.playerInput = false;
    // Read after the scene is set up and before the loop starts, so the comparison below covers
    // just the frames run() might add. The empty advance takes over moving the game and does
    // nothing, hence the count must stay the same.
    const std::uint64_t framesBefore = director->getTotalFrames();
    callbacks.advance = [](double) {};
    callbacks.onQuitRequested = [&] {
        seen.push_back("quit");
        director->end();
    };
    (*window)->run(callbacks);
    EXPECT_EQ(seen, (std::vector<std::string>{"quit"}));
    EXPECT_EQ(director->getTotalFrames(), framesBefore) << "only advance moves the game";
}

}  // namespace
