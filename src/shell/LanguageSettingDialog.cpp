/*
 * Lets the player pick a language from a sliding dialog and hands the change on to the scene flow.
 * Building it reads the language in use and switches off that language's button, so a tap normally
 * asks for a different one. The choice is stored only from the callback given to close(), and the
 * rebuild is asked for right after it, so the new scene already finds the new language.
 */
#include "shell/LanguageSettingDialog.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/NodeFind.h"
#include "shell/SceneFlow.h"
#include "ui/LanguageSetting.h"

namespace {
struct Choice {
    const char* button;
    int language;
};
constexpr Choice choices[] = {{"buttonEnglish", LanguageSetting::English}, {"buttonChinese", LanguageSetting::Chinese}};
}  // namespace

LanguageSettingDialog* LanguageSettingDialog::create() { return engine::createAutoreleased<LanguageSettingDialog>(); }

bool LanguageSettingDialog::init() {
    if (!initTransition(Style::Slide, true) || !loadDialogRoot(layoutName)) return false;
    const int current = LanguageSetting::profile().getLanguage();
    if (engine::Node* panel = Utils::require(dialogRoot, "languagePanel"))
        panel->setPositionY(engine::Director::getInstance()->getWinSize().height / 2);
    for (const Choice& choice : choices) {
        auto* button = Utils::require<engine::Button>(dialogRoot, choice.button);
        if (!button) continue;
        // With English in use, buttonEnglish is dimmed and takes no taps while buttonChinese stays
        // active.
        const bool chosen = choice.language == current;
        button->setBright(!chosen);
        button->setEnabled(!chosen);
        const int language = choice.language;
        button->addClickEventListener([this, language](engine::Ref*) { chooseLanguage(language); });
    }
    if (auto* closeButton = Utils::require<engine::Button>(dialogRoot, "buttonClose"))
        closeButton->addClickEventListener([this](engine::Ref*) { close(); });
    const bool english = current == LanguageSetting::English;
    if (english)
        if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titileText")) title->loadTexture(englishTitle);
    presentDialog();
    if (english)
        if (auto* chinese = Utils::find<engine::Button>(dialogRoot, "buttonChinese")) chinese->setTitleFontName(chineseFont);
    return true;
}

void LanguageSettingDialog::chooseLanguage(int language) {
    // Asking for the language already in use changes nothing and leaves the dialog open.
    if (language == LanguageSetting::profile().getLanguage()) return;
    // The settings dialog this one sits on goes with the old scene.
    engine::RefPtr<engine::Node> settings(dynamic_cast<TransitionLayer*>(getParent()));
    // The callback holds its own reference to settings, which keeps that dialog alive until
    // languageChanged() has received it; it is null when the parent is no TransitionLayer.
    close([language, settings] {
        LanguageSetting::profile().setLanguage(language);
        SceneFlow::languageChanged(settings.get());
    });
}
