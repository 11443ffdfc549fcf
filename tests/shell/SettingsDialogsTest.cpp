// The settings, progress-reset, star-bonus and booster dialogs, each on a bare scene.
#include <gtest/gtest.h>

#include "DialogTouch.h"

#include "ShellFixture.h"
#include "core/GlobalConstants.h"
#include "core/GlobalRewardTables.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "engine/UserDefault.h"
#include "engine/AudioEngine.h"
#include "engine/NodeFind.h"
#include "fx/SFX.h"
#include "profile/UserZindo.h"
#include "shell/ConfigDialog.h"
#include "shell/LanguageSettingDialog.h"
#include "shell/LoginLayer.h"
#include "shell/StarsBonusDialog.h"
#include "ui/BoosterReminderDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/ResetDialog.h"

namespace shelltest {
namespace {

// Every test here starts on an empty running scene, so what a dialog shows comes from the profile
// and the sound layer, not from a screen around it.
class SettingsDialogsTest : public ShellTest {
protected:
    // The base set-up goes first because it makes the fresh program state. The scene must run
    // before a test calls show(), which adds its dialog to the running scene.
    void SetUp() override {
        ShellTest::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        runFrames(1);
    }
    // Adds the dialog and lets its entrance finish.
    template <class T>
    T* show(T* dialog) {
        // A fatal ASSERT cannot be used in a function that returns a value, so a null dialog is
        // recorded here and handed back. Callers assert on the result before they use it.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        runningScene()->addChild(dialog, 100);
        runSeconds(1);
        return dialog;
    }
    static void press(engine::Node* button) { pressNode(button); }
    static std::string text(engine::Node* dialog, const std::string& name) { return labelText(dialog, name); }
    // Reads the dialog's parent, so the dialog must still be alive. A test that lets a dialog
    // close itself holds it in a RefPtr first.
    static bool onScene(engine::Node* dialog) { return dialog->getParent() != nullptr; }
};

// Stars of levels 1 to 29 (all the same), then of levels 30 on.
std::vector<int> stars(int below30, std::initializer_list<int> from30) {
    // Index i holds the stars of level i + 1. With the threshold at 30 this makes 29 entries, so
    // the first value of from30 lands on level 30.
    std::vector<int> out(static_cast<std::size_t>(Global::resetLevelThreshold - 1), below30);
    out.insert(out.end(), from30);
    return out;
}

// Checks the counting and the price on their own first, then the texts of a dialog built on such a
// profile.
TEST_F(SettingsDialogsTest, ResetOffersDiamondsForTheStarsFromLevelThirtyOn) {
    struct Case {
        std::vector<int> won;
        std::array<int, 3> counts;
        int reward;
    };
    // In the first row levels 30 to 35 hold 1, 1, 1, 2, 2 and 3 stars: three levels with one star,
    // two with two and one with three, hence {3, 2, 1}. The 29 levels below add nothing to the
    // counts, as the second row shows with zeros.
    const Case cases[] = {
        {stars(3, {1, 1, 1, 2, 2, 3}), {3, 2, 1}, 50},
        {stars(3, {}), {0, 0, 0}, 0},
        {stars(1, {3, 3}), {0, 0, 2}, 30},
    };
    for (const Case& c : cases) {
        // Each row needs a new profile, or levels won for the row before would still be counted.
        UserZindo::resetInstance();
        winLevels(c.won);
        EXPECT_EQ(ResetDialog::starCounts(), c.counts) << c.reward;
        EXPECT_EQ(ResetDialog::rewardFor(c.counts), c.reward);
    }

    UserZindo::resetInstance();
    // The lower levels have two stars here instead of three, yet the counts and the 50 diamonds
    // stay those of the first row.
    winLevels(stars(2, {1, 1, 1, 2, 2, 3}));
    ResetDialog* dialog = show(ResetDialog::create({}));
    ASSERT_NE(dialog, nullptr);
    const std::string levels = LanguageSetting::Translate("levels");
    EXPECT_EQ(text(dialog, "resetText7"), "3" + levels);
    EXPECT_EQ(text(dialog, "resetText8"), "2" + levels);
    EXPECT_EQ(text(dialog, "resetText9"), "1" + levels);
    EXPECT_EQ(text(dialog, "resetText10"), "50" + LanguageSetting::Translate("NumDiamonds"));
    EXPECT_EQ(text(dialog, "resetText3"), LanguageSetting::Translate("resetText3"));
}

// The reward, the callback and the wiped level table must all come from one confirmation, however
// often the button is tapped.
TEST_F(SettingsDialogsTest, ResetConfirmPaysOnceAndStartsTheLevelsAfresh) {
    winLevels(stars(3, {1, 1, 1, 2, 2, 3}));
    UserZindo* user = UserZindo::inst();
    const int diamonds = user->getDiamond();
    int resets = 0;
    ResetDialog* dialog = show(ResetDialog::create([&] { ++resets; }));
    ASSERT_NE(dialog, nullptr);
    // Holds the dialog after it has left the scene. Both the second press on its button and the
    // onScene() check at the end need it alive.
    engine::RefPtr<ResetDialog> keep(dialog);
    engine::Node* confirm = Utils::find(dialog, "confirmButton");
    press(confirm);
    press(confirm);  // a second tap while the dialog leaves
    runSeconds(1);
    EXPECT_EQ(resets, 1);
    // The same stars from level 30 on as in the first row of the table above, so the same 50
    // diamonds, paid a single time.
    EXPECT_EQ(user->getDiamond(), diamonds + 50);
    EXPECT_EQ(user->getNextLevel(), 1);
    // The profile held 29 * 3 + 10 = 97 stars before. The reset clears those of the lower levels
    // too, though they earned no diamonds.
    EXPECT_EQ(user->getTotalStars(), 0);
    EXPECT_FALSE(onScene(dialog));
}

TEST_F(SettingsDialogsTest, ResetExitChangesNothing) {
    winLevels(stars(3, {2}));
    UserZindo* user = UserZindo::inst();
    const int diamonds = user->getDiamond();
    // The callback stands for the reset itself, so reaching it on the way out through the exit
    // button fails the test.
    ResetDialog* dialog = show(ResetDialog::create([] { FAIL() << "not reset"; }));
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<ResetDialog> keep(dialog);
    press(Utils::find(dialog, "exitButton"));
    runSeconds(1);
    EXPECT_FALSE(onScene(dialog));
    EXPECT_EQ(user->getDiamond(), diamonds);
    // Levels 1 to 30 are won, 29 from the filler and one from the list, so the next one is still
    // 31.
    EXPECT_EQ(user->getNextLevel(), Global::resetLevelThreshold + 1);
}

// Each switch has three views that must agree after every press: the profile's setting, the sound
// layer's state and the cross over the button.
TEST_F(SettingsDialogsTest, SoundTogglesFollowTheProfileAndShowCrosses) {
    struct Case {
        const char* button;
        const char* cross;
        bool (UserZindo::*setting)() const;
        bool (*engineSide)();
    };
    const Case cases[] = {{"buttonMusic", "crossMusic", &UserZindo::getIsMusicOn, &SFX::isBGMEnabled},
                          {"buttonSFX", "crossSFX", &UserZindo::getIsSFXon, &SFX::isEffectsEnabled}};
    UserZindo* user = UserZindo::inst();
    ConfigDialog* dialog = show(ConfigDialog::create({}));
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        engine::Node* cross = Utils::find(dialog, c.cross);
        ASSERT_NE(cross, nullptr);
        // The loop below expects the first press to switch off, which holds only if the setting
        // starts switched on.
        ASSERT_TRUE((user->*c.setting)());
        EXPECT_FALSE(cross->isVisible()) << c.cross;
        // The first press turns the sound off and shows the cross, the second turns it on again.
        // Both switches therefore end switched on, which the check of the fresh dialog relies on.
        for (bool on : {false, true}) {
            press(Utils::find(dialog, c.button));
            EXPECT_EQ((user->*c.setting)(), on) << c.button;
            EXPECT_EQ(c.engineSide(), on) << c.button;
            EXPECT_EQ(cross->isVisible(), !on) << c.button;
        }
    }
    // A fresh dialog shows the stored state.
    press(Utils::find(dialog, "buttonSFX"));
    ConfigDialog* again = show(ConfigDialog::create({}));
    ASSERT_NE(again, nullptr);
    // Effects were switched off just before this dialog was built and music was left on, so just
    // one of the two crosses may show.
    EXPECT_TRUE(Utils::find(again, "crossSFX")->isVisible());
    EXPECT_FALSE(Utils::find(again, "crossMusic")->isVisible());
    // The version the build sets, which --version of both programs prints too.
    EXPECT_EQ(text(again, "versionLabel"), LanguageSetting::Translate("Version") + PINDORA_VERSION);
    EXPECT_FALSE(Utils::find(again, "buttonRate")->isVisible());
    EXPECT_TRUE(Utils::find(again, "buttonFeedback")->isVisible());
}

// Drags a slider's thumb from its place to `percent` and lifts the finger there.
void dragSlider(engine::Slider* slider, float percent) {
    // This leaves the helper but not the calling test, so callers check the slider themselves as
    // well.
    ASSERT_NE(slider, nullptr);
    // The track can be narrower than the slider node and is taken as centred in it. With a node
    // 300 wide and a track of 260, left is 20 and 40 percent lies at 20 + 104 = 124.
    const float width = slider->getProgressBar()->getContentSize().width;
    const float left = (slider->getContentSize().width - width) / 2;
    const float y = slider->getContentSize().height / 2;
    auto at = [&](float p) { return slider->convertToWorldSpace({left + width * p / 100, y}); };
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // The touch begins on the thumb's present place, so the drag works from whatever value the
    // slider has. All three events carry touch id 0, which makes them one finger.
    events->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 0, at(slider->getPercent()));
    events->dispatchTouch(engine::EventTouch::EventCode::MOVED, 0, at(percent));
    events->dispatchTouch(engine::EventTouch::EventCode::ENDED, 0, at(percent));
}

// Follows one volume at a time through the slider, the sound engine, the store, a simulated
// restart and the on/off switch.
TEST_F(SettingsDialogsTest, VolumeSlidersApplyAtOnceAreStoredAndComeBackAfterARestart) {
    struct Case {
        const char* slider;
        const char* text;
        const char* caption;
        const std::string& key;
        float (*engineVolume)();
        void (*enable)(int);
    };
    // These lambdas capture nothing, so they convert to the plain function pointers that the table
    // holds.
    auto music = [] { return engine::AudioEngine::getInstance().getBackgroundMusicVolume(); };
    auto effects = [] { return engine::AudioEngine::getInstance().getEffectsVolume(); };
    const Case cases[] = {{"sliderMusic", "volumeTextMusic", "volumeCaptionMusic", UserZindo::KEY_MUSIC_VOLUME, music,
                           &SFX::enableBGM},
                          {"sliderSFX", "volumeTextSFX", "volumeCaptionSFX", UserZindo::KEY_SFX_VOLUME, effects,
                           &SFX::enableEffects}};
    for (const Case& c : cases) {
        UserZindo::inst()->loadLocalUser("");
        ConfigDialog* dialog = show(ConfigDialog::create({}));
        ASSERT_NE(dialog, nullptr);
        auto* slider = Utils::find<engine::Slider>(dialog, c.slider);
        ASSERT_NE(slider, nullptr);
        // A profile without a stored volume starts at full volume.
        EXPECT_FLOAT_EQ(slider->getPercent(), 100) << c.slider;
        EXPECT_EQ(text(dialog, c.text), "100%");
        EXPECT_EQ(text(dialog, c.caption), LanguageSetting::Translate("Volume"));

        dragSlider(slider, 40);
        EXPECT_FLOAT_EQ(c.engineVolume(), 0.4f) << c.slider << ": applied at once";
        EXPECT_EQ(text(dialog, c.text), "40%");
        // The fallback of -1 lies outside the slider's range, so a key that was not written cannot
        // pass for a stored value.
        EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(c.key, -1), 40) << c.slider << ": stored";

        // A volume of 0 silences the sound but leaves its switch on.
        dragSlider(slider, 0);
        EXPECT_FLOAT_EQ(c.engineVolume(), 0.0f);
        EXPECT_TRUE(UserZindo::inst()->getIsMusicOn() && UserZindo::inst()->getIsSFXon());
        EXPECT_FALSE(Utils::find(dialog, "crossMusic")->isVisible());
        // 70 is the value to be found after the restart. It differs from the default of 100 and
        // from the 40 and 0 tried before, so none of those can be mistaken for it.
        dragSlider(slider, 70);

        // A new start: fresh sound layer and profile, the same store.
        UserZindo::resetInstance();
        // Dropping the profile does not touch the sound layer, which would still hold 0.7. Both
        // volumes are set back to full, so the checks below can pass only if the stored value is
        // applied again.
        SFX::setBGMVolume(1);
        SFX::setEffectsVolume(1);
        c.enable(1);
        ASSERT_FLOAT_EQ(c.engineVolume(), 1.0f);
        // The test loads no profile itself after the reset. The login layer stands for the start
        // of the program, and the checks follow without a frame in between, so the volume must be
        // in force as soon as the layer is added.
        runningScene()->addChild(LoginLayer::create(false));
        EXPECT_EQ(c.key == UserZindo::KEY_MUSIC_VOLUME ? UserZindo::inst()->getMusicVolume()
                                                       : UserZindo::inst()->getSFXVolume(),
                  70);
        EXPECT_FLOAT_EQ(c.engineVolume(), 0.7f) << c.slider << ": applied after the restart";
        // The switch and the volume are separate: off gives 0 whatever the volume, and on returns
        // to 0.7 rather than to full.
        c.enable(0);
        EXPECT_FLOAT_EQ(c.engineVolume(), 0.0f) << "the switch still silences it";
        c.enable(1);
        EXPECT_FLOAT_EQ(c.engineVolume(), 0.7f) << "and switching on brings the volume back";
        ConfigDialog* again = show(ConfigDialog::create({}));
        ASSERT_NE(again, nullptr);
        EXPECT_FLOAT_EQ(Utils::find<engine::Slider>(again, c.slider)->getPercent(), 70);
        // The fixture is renewed by hand so that the second row gets a fresh state as well. The
        // order keeps the calls paired: the framework's own TearDown closes the last SetUp, also
        // when an ASSERT leaves the loop early.
        TearDown();
        SetUp();
    }
}

// Runs both languages, so each button is seen once as the chosen one and once as the other.
TEST_F(SettingsDialogsTest, TheCurrentLanguagesButtonIsDisabled) {
    struct Case {
        int language;
        const char* chosen;
        const char* other;
    };
    for (const Case& c : {Case{LanguageSetting::English, "buttonEnglish", "buttonChinese"},
                          Case{LanguageSetting::Chinese, "buttonChinese", "buttonEnglish"}}) {
        UserZindo::inst()->setLanguage(c.language);
        LanguageSettingDialog* dialog = show(LanguageSettingDialog::create());
        ASSERT_NE(dialog, nullptr);
        auto* chosen = Utils::find<engine::Button>(dialog, c.chosen);
        auto* other = Utils::find<engine::Button>(dialog, c.other);
        ASSERT_TRUE(chosen && other);
        // Enabled governs whether the button takes touches and bright how it is drawn, so both are
        // checked.
        EXPECT_FALSE(chosen->isEnabled()) << c.chosen;
        EXPECT_FALSE(chosen->isBright()) << c.chosen;
        EXPECT_TRUE(other->isEnabled()) << c.other;
        EXPECT_EQ(Utils::find<engine::Button>(dialog, "buttonChinese")->getTitleFontName(),
                  LanguageSettingDialog::chineseFont)
            << "the Chinese name keeps a font with its glyphs";
        press(chosen);
        runFrames(2);
        EXPECT_EQ(UserZindo::inst()->getLanguage(), c.language);
        EXPECT_TRUE(onScene(dialog)) << "the chosen language does nothing";
        // The press did not close the dialog, so it is removed by hand. Otherwise it would lie
        // under the dialog of the next row.
        dialog->removeFromParent();
    }
}

TEST_F(SettingsDialogsTest, StarBonusCollectsATierOnceItIsReached) {
    const int first = Global::starsPropBonus[0].first;
    const int second = Global::starsPropBonus[1].first;
    // The star count is built from levels with three stars each, so the tier must be a multiple of
    // 3. A tier of 30 would take 10 levels, and lowering the last to two stars gives 29.
    ASSERT_EQ(first % 3, 0);
    // One star short of the first tier, then exactly on it.
    std::vector<int> won(static_cast<std::size_t>(first / 3), 3);
    won.back() = 2;
    winLevels(won);
    UserZindo* user = UserZindo::inst();
    StarsBonusDialog* dialog = show(StarsBonusDialog::create());
    ASSERT_NE(dialog, nullptr);
    auto* confirm = Utils::find<engine::Button>(dialog, "bonusConfirmButton");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_EQ(text(dialog, "starsNumText"), std::to_string(first - 1) + "/" + std::to_string(first));
    // A press on the disabled button must leave the index of the next uncollected tier at 0.
    press(confirm);
    EXPECT_EQ(user->getUncollectBonusIndex(), 0);
    dialog->removeFromParent();

    // Replaying the last level with three stars replaces its two, which adds exactly the one
    // missing star.
    user->completeLevel(static_cast<int>(won.size()), 3, 1000, {});
    ASSERT_EQ(user->getTotalStars(), first);
    dialog = show(StarsBonusDialog::create());
    ASSERT_NE(dialog, nullptr);
    confirm = Utils::find<engine::Button>(dialog, "bonusConfirmButton");
    EXPECT_TRUE(confirm->isEnabled()) << "exactly the needed stars";
    // A copy taken before collecting, since the profile may already own some of the items. The
    // loop below compares against it and counts an absent item as 0.
    const std::map<PropType, int> before = user->getItems();
    press(confirm);
    // The second press meets a button already disabled, because the stars fall short of the second
    // tier.
    press(confirm);
    EXPECT_EQ(user->getUncollectBonusIndex(), 1) << "collected once";
    for (const auto& [item, count] : Global::starsPropBonus[0].second) {
        const auto it = before.find(item);
        EXPECT_EQ(user->countItem(item), (it == before.end() ? 0 : it->second) + count);
    }
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_EQ(text(dialog, "starsNumText"), std::to_string(first) + "/" + std::to_string(second))
        << "the next tier's target applies at once";
    auto* bar = Utils::find<engine::LoadingBar>(dialog, "starsBar");
    // The bar is measured against the new target: with tiers at 30 and 60 it would drop from full
    // to 50 percent.
    EXPECT_FLOAT_EQ(bar->getPercent(), static_cast<float>(first) * 100 / static_cast<float>(second));
}

TEST_F(SettingsDialogsTest, StarBonusWithEveryTierCollectedOffersNothing) {
    UserZindo* user = UserZindo::inst();
    user->completeAllLevels();
    // Moves the index one past the last tier, the state in which there is no next bonus to look
    // up.
    while (user->getUncollectBonusIndex() < static_cast<int>(Global::starsPropBonus.size()))
        user->incrementUncollectBonusIndex(false);
    StarsBonusDialog* dialog = show(StarsBonusDialog::create());
    ASSERT_NE(dialog, nullptr);
    // Called directly, because a press on the disabled button would not reach it.
    EXPECT_FALSE(dialog->collect());
    EXPECT_FALSE(Utils::find<engine::Button>(dialog, "bonusConfirmButton")->isEnabled());
    // With no next tier the text keeps the last tier's target.
    EXPECT_EQ(text(dialog, "starsNumText"),
              std::to_string(user->getTotalStars()) + "/" + std::to_string(Global::starsPropBonus.back().first));
    engine::Node* holder = Utils::find(dialog, "bonusLayerNode");
    EXPECT_TRUE(holder->getChildren().empty());
}

TEST_F(SettingsDialogsTest, BoosterReminderFollowsTheCharges) {
    UserZindo* user = UserZindo::inst();
    for (int i = 0; i < 2; ++i) user->addBoosterCharge();
    BoosterReminderDialog* dialog = show(BoosterReminderDialog::create());
    ASSERT_NE(dialog, nullptr);
    auto* bar = Utils::find<engine::LoadingBar>(dialog, "boosterBar");
    ASSERT_NE(bar, nullptr);
    // The table is indexed by the number of charges, here 2. The text below names the 4 that are
    // still missing from 6.
    EXPECT_FLOAT_EQ(bar->getPercent(), Global::BoosterBarPercentLarge[2]);
    EXPECT_EQ(text(dialog, "boosterText3"), LanguageSetting::Translate("FeverNeed"));
    EXPECT_EQ(text(dialog, "boosterText5"), "4" + LanguageSetting::Translate("Charge"));
    EXPECT_EQ(text(dialog, "boosterText2"), LanguageSetting::Translate("FeverMode"));

    // Two and four make the six charges that fill the bar and start the timed mode, which the open
    // dialog must pick up by its next frame.
    for (int i = 0; i < 4; ++i) user->addBoosterCharge();
    runFrames(1);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    const int left = user->getBoosterTimeLeft();
    EXPECT_EQ(text(dialog, "boosterText3"), LanguageSetting::Translate("FeverLast"));
    // The remaining seconds are split without padding: 125 would read as 2 minutes and 5 seconds.
    EXPECT_EQ(text(dialog, "boosterText5"), std::to_string(left / 60) + LanguageSetting::Translate("minutes") +
                                                std::to_string(left % 60) + LanguageSetting::Translate("seconds"));
    engine::RefPtr<BoosterReminderDialog> keep(dialog);
    press(Utils::find(dialog, "exitButton"));
    runSeconds(1);
    EXPECT_FALSE(onScene(dialog));
}

}  // namespace
}  // namespace shelltest
