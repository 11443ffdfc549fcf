#pragma once
// The program's start-up, its back key and quit dialog, and what it does when
// it goes to the background and comes back. The platform loop (the SDL window
// or the headless driver) creates one GameApp and calls these.
#include <string>

#include "engine/Application.h"
#include "engine/EventListener.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "shell/KeyControls.h"

class HintDialog;

class GameApp : public engine::Application {
public:
    // Settings the build or the environment supplies, never built in.
    struct Settings {
        // 24 hexadecimal digits; empty: analytics runs without a key.
        std::string analyticsKey;
        std::string channel = "googleplay";
    };
    static constexpr const char* analyticsKeyVariable = "PINDORA_ANALYTICS_KEY";
    // The fixed priority of the back key: before every other key listener.
    static constexpr int backKeyPriority = -2147483647 - 1;

    // Settings from the environment (PINDORA_ANALYTICS_KEY).
    GameApp();
    explicit GameApp(Settings settings);
    // Out of line, so users need not see HintDialog whole.
    ~GameApp() override;

    // The application object alive now, if it is a GameApp.
    static GameApp* current();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Installs the back-key listener and the keyboard and gamepad controls
    // (again after a language change, when every listener was removed);
    // replaces earlier ones of ours.
    void handleBackButton();
    KeyControls& keyControls() { return keys; }
    // The back key: opens the quit dialog unless one is open.
    void onBackKey();
    // Ends the program: the profile saved and released, sounds stopped,
    // analytics ended, the frame loop told to stop.
    void quitGame();

    // At a start with no level or map asked for: the attempt the last run
    // left unfinished is offered to resume; one that does not load is kept
    // aside with a warning and not offered.
    void offerResume();

    // The open quit dialog, or nullptr. A dialog that left the screen with
    // its scene (without either button) no longer counts.
    HintDialog* getQuitDialog();

private:
    Settings settings;
    engine::RefPtr<engine::EventListenerKeyboard> backListener;
    KeyControls keys;
    engine::RefPtr<HintDialog> quitDialog;
    engine::RefPtr<engine::Scene> loginScene;
};
