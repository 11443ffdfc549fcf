/*
 * Builds the settings dialog from its layout and ties each control to the player's profile and to
 * the sound system. init loads the layout, fills in translated texts, binds sliders and buttons,
 * sets the crosses and only then presents the dialog. The two volume sliders share one code path
 * driven by a table, while the switches flip the profile first and then pass the new state to SFX.
 * The profile is the one source for the crosses, so each toggle ends by reading it again. A
 * control absent from the layout is skipped and the rest still works.
 */
#include "shell/ConfigDialog.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "engine/Slider.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "profile/UserZindo.h"
#include "services/Versioning.h"
#include "services/iRateWrapper.h"
#include "shell/LanguageSettingDialog.h"
#include "shell/StatisticsDialog.h"
#include "ui/LanguageSetting.h"

namespace {
constexpr int languageDialogZOrder = 100;
constexpr int statisticsDialogZOrder = 100;

// The listener owns the moved action, since it runs long after this call returns. The button is
// handed back, null when the layout lacks it, so that a caller can title it in the same statement.
engine::Button* bindButton(engine::Node* root, const std::string& name, std::function<void()> action) {
    auto* button = Utils::require<engine::Button>(root, name);
    if (button) button->addClickEventListener([action = std::move(action)](engine::Ref*) { action(); });
    return button;
}

// Accepts null, so the result of bindButton can be passed straight in.
void setTitle(engine::Button* button, const std::string& key) {
    if (button) button->setTitleText(LanguageSetting::Translate(key));
}

// A volume slider beside its switch: applied to the sound while the finger moves, stored once it lifts.
struct VolumeRow {
    const char* slider;
    const char* text;
    const char* caption;
    // Member pointers rather than bound objects: the profile is looked up through inst() at each
    // use, so a row never holds on to a particular UserZindo.
    int (UserZindo::*stored)() const;
    void (UserZindo::*store)(int);
    // Takes a fraction of full volume, unlike the whole number that is stored.
    void (*apply)(float);
    bool preview;  // plays a sound at the new volume when the finger lifts
};
// The slider listeners keep references to these rows, so the rows need static lifetime; a row
// built on the stack would dangle after bindVolume returns.
const VolumeRow kVolumeRows[] = {
    {"sliderMusic", "volumeTextMusic", "volumeCaptionMusic", &UserZindo::getMusicVolume, &UserZindo::setMusicVolume,
     &SFX::setBGMVolume, false},
    {"sliderSFX", "volumeTextSFX", "volumeCaptionSFX", &UserZindo::getSFXVolume, &UserZindo::setSFXVolume,
     &SFX::setEffectsVolume, true},
};

// Rounds to the nearest whole number, so 49.6 gives 50 where a plain cast would give 49. The text
// and the stored value both pass through here and therefore agree.
int wholePercent(float percent) { return static_cast<int>(std::lround(percent)); }

void showPercent(engine::Label* text, int volume) {
    if (text) text->setString(std::to_string(volume) + "%");
}

void bindVolume(engine::Node* root, const VolumeRow& row) {
    if (auto* caption = Utils::require<engine::Label>(root, row.caption))
        caption->setString(LanguageSetting::Translate("Volume"));
    auto* text = Utils::require<engine::Label>(root, row.text);
    auto* slider = Utils::require<engine::Slider>(root, row.slider);
    if (!slider) return;
    // The slider takes the stored level before its listener is attached, so opening the dialog
    // does not by itself apply a volume.
    const int stored = (UserZindo::inst()->*row.stored)();
    slider->setPercent(static_cast<float>(stored));
    showPercent(text, stored);
    slider->addPercentChangedListener([&row, text](engine::Slider*, float percent) {
        const int volume = wholePercent(percent);
        // The cast comes before the division to keep the fraction; if MaxVolume were 100, a volume
        // of 30 would be applied as 0.3, while integer division would give 0.
        row.apply(static_cast<float>(volume) / UserZindo::MaxVolume);
        showPercent(text, volume);
    });
    slider->addTouchEventListener([&row, slider](engine::Ref*, engine::Widget::TouchEventType type) {
        // A cancelled touch is stored like a lifted one, because the drag has already changed the
        // audible volume and the profile has to match it.
        if (type != engine::Widget::TouchEventType::ENDED && type != engine::Widget::TouchEventType::CANCELED) return;
        (UserZindo::inst()->*row.store)(wholePercent(slider->getPercent()));
        if (row.preview) SFX::sound(SFX::SFX_dialog_button_press);
    });
}
}  // namespace

ConfigDialog* ConfigDialog::create(std::function<void()> callback) {
    return engine::createAutoreleased<ConfigDialog>(std::move(callback));
}

bool ConfigDialog::init(std::function<void()>) {
    if (!initTransition(Style::Slide, true) || !loadDialogRoot(layoutName)) return false;
    const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;
    if (engine::Node* panel = Utils::require(dialogRoot, "configPanel"))
        panel->setPositionY(engine::Director::getInstance()->getWinSize().height / 2);
    for (auto [name, key] : {std::pair{"Text_1_0", "Music"}, std::pair{"Text_1", "SoundEffect"}}) {
        auto* label = Utils::require<engine::Label>(dialogRoot, name);
        if (!label) continue;
        label->setString(LanguageSetting::Translate(key));
        // The size is overridden for English alone; the other languages keep the size set in the
        // layout.
        if (english) label->setFontSize(35);
    }
    if (auto* version = Utils::require<engine::Label>(dialogRoot, "versionLabel"))
        version->setString(LanguageSetting::Translate("Version") + Versioning::getVersionString());
    for (const VolumeRow& row : kVolumeRows) bindVolume(dialogRoot, row);
    bindButton(dialogRoot, "buttonMusic", [this] { toggleMusic(); });
    bindButton(dialogRoot, "buttonSFX", [this] { toggleSFX(); });
    setTitle(bindButton(dialogRoot, "buttonLanguage", [this] { openLanguageDialog(); }), "LanguageSetting");
    setTitle(bindButton(dialogRoot, "buttonStatistics", [this] { openStatisticsDialog(); }), "StatsTitle");
    // No feedback channel exists: the button only answers the press, so it does not look broken.
    if (auto* feedback = Utils::require<engine::Button>(dialogRoot, "buttonFeedback")) {
        setTitle(feedback, "Feedback");
        feedback->addClickEventListener([feedback](engine::Ref*) {
            SFX::sound(SFX::SFX_dialog_button_press);
            AnimationManager::pressNudge(feedback);
        });
    }
    // Hidden, as there is no account to log out of; the rate button opens the store's
    // rating page where a platform has one.
    if (auto* rate = Utils::find<engine::Button>(dialogRoot, "buttonRate")) {
        setTitle(rate, "Rate");
        AnimationManager::applyWiggle(rate);
        rate->addClickEventListener([](engine::Ref*) { iRateWrapper::openRatingsPageInAppStore(); });
        // The button is fully bound before it is hidden, so making it visible is enough to bring
        // it into use.
        rate->setVisible(false);
    }
    if (auto* logout = Utils::find(dialogRoot, "buttonLogout")) logout->setVisible(false);
    bindButton(dialogRoot, "buttonClose", [this] { close(); });
    // Without this call the crosses would show whatever the layout holds until the first toggle.
    updateCrosses();
    presentDialog();
    return true;
}

// The flag is read back after the flip: if music was on, toggleMusic turns it off, enableBGM gets
// false and the cross appears.
void ConfigDialog::toggleMusic() {
    UserZindo* user = UserZindo::inst();
    user->toggleMusic();
    SFX::enableBGM(user->getIsMusicOn());
    updateCrosses();
}

// The press sound is requested before the flip, so it is played under the setting that held when
// the button was pressed.
void ConfigDialog::toggleSFX() {
    SFX::sound(SFX::SFX_dialog_button_press);
    UserZindo* user = UserZindo::inst();
    user->toggleSFX();
    SFX::enableEffects(user->getIsSFXon());
    updateCrosses();
}

// The new dialog becomes a child of this one and is drawn above its controls; when create yields
// null, the press only makes its sound.
void ConfigDialog::openLanguageDialog() {
    SFX::sound(SFX::SFX_dialog_button_press);
    if (auto* dialog = LanguageSettingDialog::create()) addChild(dialog, languageDialogZOrder);
}

void ConfigDialog::openStatisticsDialog() {
    SFX::sound(SFX::SFX_dialog_button_press);
    if (auto* dialog = StatisticsDialog::create()) addChild(dialog, statisticsDialogZOrder);
}

void ConfigDialog::updateCrosses() {
    UserZindo* user = UserZindo::inst();
    if (engine::Node* cross = Utils::require(dialogRoot, "crossMusic")) cross->setVisible(!user->getIsMusicOn());
    if (engine::Node* cross = Utils::require(dialogRoot, "crossSFX")) cross->setVisible(!user->getIsSFXon());
}
