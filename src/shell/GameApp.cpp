/*
 * Runs the life of the program from launch to exit. Launching starts the services, adds the asset
 * folders, installs the key listeners and runs the login scene, which is also kept in a member so
 * that offerResume can put its dialog there later. The back key leads through onBackKey to a quit
 * dialog, whose confirmation calls quitGame. Shutting down follows a fixed order, because the
 * stamina clock writes to the profile and the profile must be flushed before it is released.
 */
#include "shell/GameApp.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "board/GameLayer.h"
#include "board/LevelSnapshot.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "fx/SFX.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "services/AdManager.h"
#include "services/MobClickCpp.h"
#include "level/LevelHash.h"
#include "shell/MapLayer.h"
#include "shell/ResumeDialog.h"
#include "shell/SceneFlow.h"
#include "ui/HintDialog.h"
#include "ui/LanguageSetting.h"

namespace {
GameApp::Settings settingsFromEnvironment() {
    GameApp::Settings settings;
    // An unset variable comes back as null, which must not be assigned to a string; the key then
    // stays empty.
    if (const char* key = std::getenv(GameApp::analyticsKeyVariable)) settings.analyticsKey = key;
    return settings;
}

const char* const searchPaths[] = {"ui", "res", "levels", "fonts"};
constexpr int quitDialogZOrder = 100;
}  // namespace

GameApp::GameApp() : GameApp(settingsFromEnvironment()) {}

GameApp::GameApp(Settings appSettings) : settings(std::move(appSettings)) {}

GameApp::~GameApp() = default;

// Gives nullptr when no application exists or when it is of another class, so callers have to
// check.
GameApp* GameApp::current() { return dynamic_cast<GameApp*>(engine::Application::getInstance()); }

bool GameApp::applicationDidFinishLaunching() {
    MobClickCppDelegate::schedule();
    MobClickCpp::doNotCallItFromYourCode(settings.analyticsKey, settings.channel);
    PlatformServices::setup();
    AdManager::inst();

    // The front end may have added them already (to configure asset roots first).
    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const char* path : searchPaths) {
        // The list is fetched anew for each path, because addSearchPath may have just changed it.
        const auto& present = files.getSearchPaths();
        if (std::find(present.begin(), present.end(), path) == present.end()) files.addSearchPath(path);
    }
    // The design resolution (960 wide, the frame's aspect) follows the frame size in the Director.
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0f / 60);

    handleBackButton();
    // The level in progress is saved at every idle point, for a resume after a kill.
    GameLayer::keepAttempts(true);
    engine::Scene* login = MapLayer::createSceneLogin(false);
    loginScene = login;
    LanguageSetting::getInstance();
    director->runWithScene(login);
    return true;
}

// Relies on applicationDidFinishLaunching having set loginScene; without that scene, or with no
// stored attempt, nothing happens. A stored attempt has to parse and its level file must still
// have the hash recorded in it, or it is discarded with the reason.
void GameApp::offerResume() {
    UserZindo* user = UserZindo::inst();
    const std::string text = user->levelAttempt();
    if (text.empty() || !loginScene) return;
    auto snapshot = parseLevelSnapshot(text);
    std::string problem = snapshot ? "" : snapshot.error();
    if (snapshot) {
        // A hash that cannot be computed counts as a mismatch, since the saved board could not be
        // matched to its level.
        auto hash = currentLevelHash(snapshot->level);
        if (!hash || *hash != snapshot->levelHash) problem = "saved on another version of " + levelFileName(snapshot->level);
    }
    if (!problem.empty()) {
        user->discardDamagedLevelAttempt(problem);
        return;
    }
    // Both dialog callbacks need the snapshot after this function has returned, so they share
    // ownership of a single copy.
    auto saved = std::make_shared<const LevelSnapshot>(std::move(*snapshot));
    ResumeDialog* dialog = ResumeDialog::create(
        saved->level, [saved] { SceneFlow::resumeLevel(*saved); }, [saved] { GameLayer::giveUpAttempt(*saved); });
    if (dialog) loginScene->addChild(dialog, quitDialogZOrder);
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    MobClickCpp::applicationDidEnterBackground();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.resumeBackgroundMusic();
    // The switch is taken from the profile again, so effects come back only if the player has them
    // on.
    SFX::enableEffects(UserZindo::inst()->getIsSFXon());
    MobClickCpp::applicationWillEnterForeground();
}

void GameApp::handleBackButton() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // A language change may already have removed the listener, hence the check; removing ours
    // first keeps one press from being handled twice.
    if (backListener && backListener->isRegistered()) dispatcher->removeEventListener(backListener.get());
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) onBackKey();
    };
    dispatcher->addEventListenerWithFixedPriority(listener, backKeyPriority);
    backListener = listener;
    // One step after the back key: -2147483648 + 1 = -2147483647.
    keys.listen(dispatcher, backKeyPriority + 1);
}

HintDialog* GameApp::getQuitDialog() {
    if (quitDialog && !quitDialog->isRunning()) quitDialog.reset();
    return quitDialog.get();
}

// A second press while the dialog is up does nothing. Either button clears quitDialog, so a later
// press can open a new one.
void GameApp::onBackKey() {
    if (getQuitDialog()) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    HintDialog* dialog = HintDialog::create(
        LanguageSetting::Translate("QuitGame"), LanguageSetting::Translate("SureQuit"),
        [this] {
            quitDialog.reset();
            quitGame();
        },
        [this] { quitDialog.reset(); }, true);
    if (!dialog) return;
    // Added to the scene before it is remembered, because getQuitDialog drops a dialog that is not
    // running.
    scene->addChild(dialog, quitDialogZOrder);
    quitDialog = dialog;
}

void GameApp::quitGame() {
    // The clock ticks into the profile; stop it before the profile goes.
    StaminaDaemon::resetInstance();
    // Every change was written when it was made; a write that failed is still
    // pending, so try once more rather than lose it quietly.
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // A failed flush is logged and the shutdown goes on, so a full disk cannot keep the program
    // open.
    if (store.hasPendingChanges()) {
        engine::Status flushed = store.flush();
        if (!flushed)
            engine::logMessage(engine::LogLevel::Error, "pindora: saving the profile failed: %s\n",
                               flushed.error().c_str());
    }
    UserZindo::resetInstance();
    engine::AudioEngine::getInstance().stopAllEffects();
    MobClickCpp::end();
    engine::Director::getInstance()->end();
}
