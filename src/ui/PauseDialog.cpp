/*
 * Builds the pause dialog from its layout: title, level number and three buttons that each close
 * it with a different callback. Restart goes through pressPaidButton, which may first play the
 * stamina animation and raise busy; resume and exit close directly unless busy is set. The dialog
 * is presented last, once its contents are in place.
 */
#include "ui/PauseDialog.h"

#include <cstdio>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "ui/LanguageSetting.h"
#include "ui/PaidButton.h"

PauseDialog* PauseDialog::create(int staminaCost, int level, std::function<void()> onRestart,
                                 std::function<void()> onResume, std::function<void()> onQuit) {
    return engine::createAutoreleased<PauseDialog>(staminaCost, level, std::move(onRestart), std::move(onResume),
                                                   std::move(onQuit));
}

bool PauseDialog::init(int staminaCost, int level, std::function<void()> onRestart, std::function<void()> onResume,
                       std::function<void()> onQuit) {
    // Stops at the first step that fails, before any label is filled or button wired.
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName) || !initStaminaPanel())
        return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("PauseTitle"));
    if (auto* label = Utils::require<engine::ImageView>(dialogRoot, "levelLabel"))
        label->loadTexture(LanguageSetting::Translate("PauseLevel"));
    if (auto* digits = Utils::require<engine::Label>(dialogRoot, "levelDigits")) {
        char text[16];
        // Pads to at least three digits: level 7 gives "007", level 1234 stays "1234". Sixteen
        // bytes hold any 32-bit int with its sign and terminator.
        std::snprintf(text, sizeof text, "%03d", level);
        digits->setBMFontFilePath("level.fnt");
        digits->setString(text);
    }
    if (engine::Node* panel = Utils::require(dialogRoot, "pauseNode")) panel->setPositionY(win.height / 2);
    standStaminaPanelOnPropBar();

    if (auto* retry = Utils::require<engine::Button>(dialogRoot, "buttonRetry")) {
        retry->setTitleText(LanguageSetting::Translate("Retry"));
        // The listener keeps its own onRestart and passes a copy on each press, because a lambda
        // that isn't mutable cannot give its capture away.
        retry->addClickEventListener([this, retry, staminaCost, onRestart = std::move(onRestart)](engine::Ref*) {
            pressPaidButton(this, retry, staminaCost, {210, 100}, busy, onRestart);
        });
    }
    if (auto* resume = Utils::require<engine::Button>(dialogRoot, "buttonResume")) {
        resume->setTitleText(LanguageSetting::Translate("Resume"));
        resume->addClickEventListener([this, onResume = std::move(onResume)](engine::Ref*) {
            // Once the stamina trail is flying, its landing closes the dialog with the restart
            // callback; resuming or exiting now would compete with that.
            if (!busy) close(onResume);
        });
    }
    if (auto* exit = Utils::require<engine::Button>(dialogRoot, "buttonExit")) {
        exit->setTitleText(LanguageSetting::Translate("Exit"));
        exit->addClickEventListener([this, onQuit = std::move(onQuit)](engine::Ref*) {
            if (!busy) close(onQuit);
        });
    }
    presentDialog();
    return true;
}
