/*
 * Tells the player that diamonds have run short and shows the current balance. init does all the
 * work: it centres the panel, fills in the translated title and the count, and gives the close
 * button the caller's callback to pass to close.
 */
#include "ui/DiamondHintDialog.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "profile/UserZindo.h"
#include "ui/LanguageSetting.h"

DiamondHintDialog* DiamondHintDialog::create(std::function<void()> onClose) {
    return engine::createAutoreleased<DiamondHintDialog>(std::move(onClose));
}

bool DiamondHintDialog::init(std::function<void()> onClose) {
    if (!initTransition(Style::Slide, true) || !loadDialogRoot(layoutName)) return false;
    const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;
    if (engine::Node* panel = Utils::require(dialogRoot, "noDiamondPanel")) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        panel->setPosition(win.width / 2, win.height / 2);
    }
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "zuanshibuzu")) {
        title->loadTexture(LanguageSetting::Translate("NoDiamondTitle"));
        if (english) title->setScale(0.95f);
    }
    // The balance is read once here, so a change while the notice is open does not show.
    if (auto* left = Utils::require<engine::Label>(dialogRoot, "diamondText"))
        left->setString(LanguageSetting::Translate("Left:") + std::to_string(UserZindo::inst()->getDiamond()));
    if (auto* closeButton = Utils::require<engine::Button>(dialogRoot, "buttonClose")) {
        // The handler owns the callback, because init's parameter is gone by the time the button
        // is pressed.
        closeButton->addClickEventListener(
            [this, onClose = std::move(onClose)](engine::Ref*) { close(onClose); });
    }
    presentDialog();
    return true;
}
