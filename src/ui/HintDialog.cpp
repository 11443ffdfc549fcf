/*
 * A general message box with a caller-supplied title and text, an OK button and an optional close
 * button. init stores one callback for each button, and a press passes the matching one to close.
 * Title and text are shown as given, so the caller has to translate them; only the OK caption is
 * translated here.
 */
#include "ui/HintDialog.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "ui/LanguageSetting.h"

HintDialog* HintDialog::create(const std::string& title, const std::string& text, std::function<void()> onConfirm,
                               std::function<void()> onClose, bool showClose) {
    return engine::createAutoreleased<HintDialog>(title, text, std::move(onConfirm), std::move(onClose), showClose);
}

bool HintDialog::init(const std::string& title, const std::string& text, std::function<void()> confirm,
                      std::function<void()> closed, bool showClose) {
    if (!initTransition(Style::Slide, true) || !loadDialogRoot(layoutName)) return false;
    // Kept in members because the click handlers capture only this and look the callbacks up when
    // pressed.
    onConfirm = std::move(confirm);
    onClose = std::move(closed);
    const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;

    if (auto* root = Utils::require(dialogRoot, "rootNode")) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        root->setPosition(win.width / 2, win.height / 2);
    }
    if (auto* titleText = Utils::require<engine::Label>(dialogRoot, "titleText")) {
        titleText->setString(title);
        // The title and the text below get fixed sizes in English; in other languages the layout's
        // sizes stay.
        if (english) titleText->setFontSize(45);
    }
    if (auto* contentText = Utils::require<engine::Label>(dialogRoot, "contentText")) {
        contentText->setString(text);
        if (english) contentText->setFontSize(40);
    }
    if (auto* confirmButton = Utils::require<engine::Button>(dialogRoot, "buttonConfirm")) {
        confirmButton->setTitleText(LanguageSetting::Translate("OK"));
        confirmButton->addClickEventListener([this](engine::Ref*) { close(onConfirm); });
    }
    if (auto* closeButton = Utils::require<engine::Button>(dialogRoot, "buttonClose")) {
        // With showClose false the button is hidden rather than removed, and its handler is
        // attached either way.
        closeButton->setVisible(showClose);
        closeButton->addClickEventListener([this](engine::Ref*) { close(onClose); });
    }
    presentDialog();
    return true;
}
