/*
 * Shows how full the booster is and keeps that display current while the dialog is up. init loads
 * the layout, writes the fixed texts once and keeps pointers to the bar and two labels; update
 * then reads the charges from UserZindo and rewrites those three. The pointers have to be set
 * before the first update, and one stays null if its node was not found.
 */
#include "ui/BoosterReminderDialog.h"

#include <algorithm>

#include "core/GlobalConstants.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "profile/UserZindo.h"
#include "ui/LanguageSetting.h"

namespace {
void setText(engine::Node* root, const std::string& name, const std::string& text) {
    if (auto* label = Utils::require<engine::Label>(root, name)) label->setString(text);
}
}  // namespace

BoosterReminderDialog* BoosterReminderDialog::create() { return engine::createAutoreleased<BoosterReminderDialog>(); }

bool BoosterReminderDialog::init() {
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    if (engine::Node* panel = Utils::require(dialogRoot, "boosterPanel"))
        panel->setPositionY(engine::Director::getInstance()->getWinSize().height / 2);
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("FeverTitle"));
    setText(dialogRoot, "boosterText1", LanguageSetting::Translate("boosterText1"));
    for (const char* name : {"boosterText0", "boosterText2", "boosterText4"})
        setText(dialogRoot, name, LanguageSetting::Translate("FeverMode"));
    if (auto* exitButton = Utils::require<engine::Button>(dialogRoot, "exitButton")) {
        exitButton->setTitleText(LanguageSetting::Translate("Gotit"));
        exitButton->addClickEventListener([this](engine::Ref*) { close(); });
    }
    bar = Utils::require<engine::LoadingBar>(dialogRoot, "boosterBar");
    stateText = Utils::require<engine::Label>(dialogRoot, "boosterText3");
    amountText = Utils::require<engine::Label>(dialogRoot, "boosterText5");
    // Fills the bar and both labels before the dialog is presented, so the layout's own values do
    // not show until the first scheduled update.
    update(0);
    scheduleUpdate();
    presentDialog();
    return true;
}

void BoosterReminderDialog::update(float) {
    UserZindo* user = UserZindo::inst();
    // The count is used as an index below, so it is held to 0..MaxBoosterCharges; the percent
    // table needs MaxBoosterCharges + 1 entries.
    const int charges = std::clamp(user->getNumOfBoosterCharges(), 0, Global::MaxBoosterCharges);
    if (bar) bar->setPercent(Global::BoosterBarPercentLarge[charges]);
    std::string state;
    std::string amount;
    if (charges == Global::MaxBoosterCharges) {
        // A negative remainder is shown as zero. With 125 left, the division gives 2 minutes and
        // the modulo 5 seconds.
        const int left = std::max(user->getBoosterTimeLeft(), 0);
        state = LanguageSetting::Translate("FeverLast");
        amount = std::to_string(left / 60) + LanguageSetting::Translate("minutes") + std::to_string(left % 60) +
                 LanguageSetting::Translate("seconds");
    } else {
        state = LanguageSetting::Translate("FeverNeed");
        amount = std::to_string(Global::MaxBoosterCharges - charges) + LanguageSetting::Translate("Charge");
    }
    if (stateText) stateText->setString(state);
    if (amountText) amountText->setString(amount);
}
