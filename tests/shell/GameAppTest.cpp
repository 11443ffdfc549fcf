/*
 * Drives the game application from launch to shutdown without a player: it starts the app, sends
 * key events and button presses into the running scene, steps frames, and then looks at the scene,
 * the quit dialog, the audio engine, the analytics client and the profile. Most of this state sits
 * in singletons, so the fixture launches a new app for each test and drops it before the base
 * fixture cleans up. Scene changes and dialog closings take frames, so a check that depends on one
 * has to run frames or seconds first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DialogTouch.h"
#include "ShellFixture.h"
#include "board/GameLayer.h"
#include "engine/AudioEngine.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "services/AdManager.h"
#include "services/MobClickCpp.h"
#include "shell/GameApp.h"
#include "shell/LoadingLayer.h"
#include "shell/LoginLayer.h"
#include "shell/MapLayer.h"
#include "shell/SceneFlow.h"
#include "ui/HintDialog.h"
#include "ui/LanguageSetting.h"

namespace shelltest {
namespace {

class GameAppTest : public ShellTest {
protected:
    // The base set-up has to come before the launch, and the one frame after the launch lets the
    // start scene begin running. The fatal assertion stops a test whose launch failed before it
    // goes on to use a scene.
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<GameApp>(GameApp::Settings{"0123456789abcdef01234567", "googleplay"});
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        runFrames(1);
    }
    // The app goes first because it was built on top of what the base fixture set up; its
    // destructor still runs in that environment.
    void TearDown() override {
        app.reset();
        ShellTest::TearDown();
    }
    // Sends a full press and release, since a listener may react to either half. No frame is run
    // here, so two calls in a row reach the app before any animation can advance.
    void pressBack() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    }
    // Looks only at direct children of the running scene and also counts a dialog that is still
    // playing its closing animation. The tests rely on that to tell "still leaving" (1) from
    // "gone" (0).
    std::vector<HintDialog*> quitDialogs() {
        std::vector<HintDialog*> found;
        for (engine::Node* child : runningScene()->getChildren())
            if (auto* dialog = dynamic_cast<HintDialog*>(child)) found.push_back(dialog);
        return found;
    }
    void tap(engine::Node* node) { pressNode(node); }
    std::unique_ptr<GameApp> app;
};

TEST_F(GameAppTest, StartUpRunsTheLoginSceneWithServicesStarted) {
    EXPECT_NE(runningLayer<LoginLayer>(), nullptr);
    EXPECT_TRUE(MobClickCpp::isStarted());
    EXPECT_EQ(MobClickCpp::getChannel(), "googleplay");
    EXPECT_EQ(MobClickCpp::getAppKey(), "0123456789abcdef01234567");
    EXPECT_GT(MobClickCpp::getFrameCount(), 0) << "the analytics frame callback runs every frame";
    EXPECT_TRUE(PlatformServices::isSetUp());
    EXPECT_TRUE(AdManager::exists());
    EXPECT_FALSE(AdManager::inst()->isVideoRewardReady()) << "no ad network here";
    EXPECT_TRUE(LanguageSetting::getInstance()->isTableLoaded());
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    // Comparing the whole list catches a duplicate entry as well as a changed order, and the order
    // decides which folder is searched first.
    EXPECT_EQ(paths, (std::vector<std::string>{"ui", "res", "levels", "fonts"})) << "not added twice";
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0f / 60);
}

TEST_F(GameAppTest, ANewPlayerGoesFromTheStartButtonThroughLoadingIntoLevelOne) {
    LoginLayer* login = runningLayer<LoginLayer>();
    ASSERT_NE(login, nullptr);
    tap(Utils::find(login, "loginButton2"));
    runFrames(1);
    ASSERT_NE(runningLayer<LoadingLayer>(), nullptr);
    // The target is read while the loading layer is still running; two frames later that layer has
    // been replaced by the level.
    EXPECT_EQ(runningLayer<LoadingLayer>()->getTarget(), LoadTarget::Game);
    runFrames(2);
    GameLayer* level = runningLayer<GameLayer>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->progress.levelId, 1);
}

TEST_F(GameAppTest, AReturningPlayerGoesFromTheStartButtonThroughLoadingToTheMap) {
    // The finished level has to be recorded before the tap, because the choice between level one
    // and the map depends on the profile. Without this line the same tap leads to level one, as in
    // the previous test.
    UserZindo::inst()->completeLevel(1, 2, 900, {});
    LoginLayer* login = runningLayer<LoginLayer>();
    ASSERT_NE(login, nullptr);
    tap(Utils::find(login, "loginButton2"));
    runFrames(1);
    ASSERT_NE(runningLayer<LoadingLayer>(), nullptr);
    EXPECT_EQ(runningLayer<LoadingLayer>()->getTarget(), LoadTarget::Map);
    // Loading may take a varying number of frames, so the loop polls and gives up after 600,
    // leaving the check below to fail instead of hanging the run.
    for (int frame = 0; frame < 600 && !runningLayer<MapLayer>(); ++frame) runFrames(1);
    EXPECT_NE(runningLayer<MapLayer>(), nullptr);
}

TEST_F(GameAppTest, AnAnalyticsKeyThatIsNotTwentyFourHexDigitsIsRefused) {
    struct Case {
        const char* key;
        bool accepted;
    };
    // Upper and lower case digits both pass. The empty key and the 23-character key fail on
    // length, while the last one has the right 24 characters and fails only because g is not a hex
    // digit.
    const Case cases[] = {{"0123456789abcdef01234567", true}, {"0123456789ABCDEF01234567", true},
                          {"", false}, {"0123456789abcdef0123456", false}, {"0123456789abcdef0123456g", false}};
    for (const Case& c : cases) EXPECT_EQ(MobClickCpp::isValidAppKey(c.key), c.accepted) << c.key;
}

TEST_F(GameAppTest, TwoBackPressesOpenOneQuitDialogAndClosingItAllowsAnother) {
    pressBack();
    pressBack();
    // Must be fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(quitDialogs().size(), 1u);
    HintDialog* dialog = quitDialogs().front();
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_EQ(app->getQuitDialog(), dialog);
    EXPECT_EQ(Utils::find<engine::Label>(dialog, "titleText")->getString(), LanguageSetting::Translate("QuitGame"));
    EXPECT_EQ(Utils::find<engine::Label>(dialog, "contentText")->getString(), LanguageSetting::Translate("SureQuit"));
    EXPECT_TRUE(Utils::find(dialog, "buttonClose")->isVisible());

    runSeconds(0.7f);
    tap(Utils::find(dialog, "buttonClose"));
    // The closing dialog is still a child of the scene here, so a press that opened another would
    // make the count 2.
    pressBack();
    EXPECT_EQ(quitDialogs().size(), 1u) << "still closing: back is ignored";
    runSeconds(0.6f);
    EXPECT_TRUE(quitDialogs().empty());
    // The app's own pointer has to be cleared once the dialog has left; the last press shows that
    // a new dialog can then open.
    EXPECT_EQ(app->getQuitDialog(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());

    pressBack();
    EXPECT_EQ(quitDialogs().size(), 1u);
}

TEST_F(GameAppTest, BackIsServedBeforeEveryOtherKeyListener) {
    // This listener swallows the release event. If the app's back listener ran after it, even at
    // this priority of -1000, the event would be stopped first and no dialog would appear.
    auto* greedy = engine::EventListenerKeyboard::create();
    greedy->onKeyReleased = [](engine::EventKeyboard::KeyCode, engine::Event* event) { event->stopPropagation(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(greedy, -1000);
    pressBack();
    EXPECT_EQ(quitDialogs().size(), 1u);
}

TEST_F(GameAppTest, ConfirmingEndsTheProgramAfterReleasingEverything) {
    // The effect loops so that it cannot end by itself; finding it stopped at the end therefore
    // shows that the shutdown stopped it.
    const unsigned looping = engine::AudioEngine::getInstance().playEffect("res/sound/tonk/wind.mp3", true);
    pressBack();
    HintDialog* dialog = app->getQuitDialog();
    ASSERT_NE(dialog, nullptr);
    runSeconds(0.7f);
    tap(Utils::find(dialog, "buttonConfirm"));
    // The tap only starts the dialog's exit. Ending is asked for when the dialog has gone, which
    // the 0.6 seconds below allow for.
    EXPECT_FALSE(engine::Director::getInstance()->isEnding()) << "not before the dialog has left";
    runSeconds(0.6f);
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_EQ(app->getQuitDialog(), nullptr);
    EXPECT_FALSE(MobClickCpp::isStarted());
    ASSERT_FALSE(MobClickCpp::reports().empty());
    EXPECT_EQ(MobClickCpp::reports().back().name, "end");
    const auto* effect = engine::AudioEngine::getInstance().getHeadlessBackend()->effect(looping);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->state, engine::HeadlessAudioBackend::EffectState::Stopped);
    EXPECT_FALSE(StaminaDaemon::inst()->isTimerScheduled()) << "the old clock is gone with the profile";
}

TEST_F(GameAppTest, BackStillWorksAfterALanguageChange) {
    // The language change replaces the login scene. Back has to keep working in the new one, and
    // two presses must still give one dialog, not two.
    SceneFlow::languageChanged(nullptr);
    runFrames(1);
    ASSERT_NE(runningLayer<LoginLayer>(), nullptr);
    EXPECT_TRUE(runningLayer<LoginLayer>()->isAfterLanguageChange());
    pressBack();
    pressBack();
    EXPECT_EQ(quitDialogs().size(), 1u);
}

TEST_F(GameAppTest, AQuitDialogThatLeftWithItsSceneNoLongerBlocksBack) {
    pressBack();
    ASSERT_NE(app->getQuitDialog(), nullptr);
    // Changing the scene takes the dialog away without its close button being pressed. The app
    // must notice this too: a pointer left behind would make it ignore back from then on.
    SceneFlow::gameMap(3, 3, false, false);
    runFrames(1);
    EXPECT_TRUE(quitDialogs().empty());
    EXPECT_EQ(app->getQuitDialog(), nullptr);
    pressBack();
    EXPECT_EQ(quitDialogs().size(), 1u);
}

TEST_F(GameAppTest, BackgroundPausesAndForegroundResumesWithTheSoundSetting) {
    auto& audio = engine::AudioEngine::getInstance();
    audio.playBackgroundMusic("res/sound/bgm/sunny-bird.mp3", true);
    struct Case {
        bool sfxOn;
        float volume;
    };
    // Both rounds share one app and one piece of music, so the second also shows that pausing and
    // resuming can be repeated.
    for (const Case& c : {Case{true, 1.0f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.sfxOn);
        // toggleSFX flips the setting, so it is called only when the current value differs from
        // the wanted one; an unconditional call could switch it the wrong way.
        if (UserZindo::inst()->getIsSFXon() != c.sfxOn) UserZindo::inst()->toggleSFX();
        app->applicationDidEnterBackground();
        EXPECT_TRUE(engine::Director::getInstance()->isPaused());
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_TRUE(MobClickCpp::isInBackground());
        // Read while in the background and compared after the return, so that a quick round trip
        // is seen to leave stamina unchanged.
        const int stamina = UserZindo::inst()->getStamina();

        app->applicationWillEnterForeground();
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.volume);
        EXPECT_FALSE(MobClickCpp::isInBackground());
        EXPECT_EQ(UserZindo::inst()->getStamina(), stamina);
    }
}

}  // namespace
}  // namespace shelltest
