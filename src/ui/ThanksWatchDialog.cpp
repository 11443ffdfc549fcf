/*
 * Fills the hint layout with a title, one text and an OK button. initNotice() does the building
 * for a given text key and confirm action, and init() calls it with the video text and then
 * adjusts the finished label. Confirming does not close the dialog by itself: the action passed in
 * has to do that, as the one from init() does.
 */
#include "ui/ThanksWatchDialog.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "ui/LanguageSetting.h"

namespace {
// The limit itself still fits: 19 characters keep full size, 20 are scaled to 0.9.
constexpr std::size_t longContent = 19;

// Characters, not bytes: the Chinese texts are three bytes a character.
std::size_t characterCount(const std::string& text) {
    // UTF-8 continuation bytes have 10 as their top two bits and are skipped. Of the bytes E4 BD
    // A0 only E4 counts, giving one character.
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}
}  // namespace

ThanksWatchDialog* ThanksWatchDialog::create(std::function<void()> onConfirmed) {
    return engine::createAutoreleased<ThanksWatchDialog>(std::move(onConfirmed));
}

bool ThanksWatchDialog::init(std::function<void()> onConfirmed) {
    if (!initNotice("ThanksWatch5moves", [this, onConfirmed = std::move(onConfirmed)] { close(onConfirmed); }))
        return false;
    // Read after initNotice(), which puts the translated text into the label that is measured
    // here.
    engine::Label* content = getContentText();
    if (content && LanguageSetting::profile().getLanguage() == LanguageSetting::English &&
        characterCount(content->getString()) > longContent)
        content->setScale(0.9f);
    return true;
}

bool ThanksWatchDialog::initNotice(const std::string& contentKey, std::function<void()> onConfirm) {
    if (!initTransition(Style::Slide, true) || !loadDialogRoot(layoutName) || !initStaminaPanel()) return false;
    const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;
    if (engine::Node* root = Utils::require(dialogRoot, "rootNode")) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        root->setPosition(win.width / 2, win.height / 2);
    }
    if (auto* title = Utils::require<engine::Label>(dialogRoot, "titleText")) {
        title->setString(LanguageSetting::Translate("Thanks"));
        if (english) title->setFontSize(45);
    }
    if (auto* content = Utils::require<engine::Label>(dialogRoot, "contentText")) {
        content->setString(LanguageSetting::Translate(contentKey));
        if (english) content->setFontSize(40);
    }
    if (engine::Node* closeButton = Utils::require(dialogRoot, "buttonClose")) closeButton->setVisible(false);
    if (auto* confirm = Utils::require<engine::Button>(dialogRoot, "buttonConfirm")) {
        confirm->setTitleText(LanguageSetting::Translate("OK"));
        // Once closing has begun, further taps are dropped, so a double tap cannot confirm twice.
        confirm->addClickEventListener([this, onConfirm = std::move(onConfirm)](engine::Ref*) {
            if (!isClosing()) onConfirm();
        });
    }
    presentDialog();
    return true;
}

engine::Label* ThanksWatchDialog::getContentText() const { return Utils::find<engine::Label>(dialogRoot, "contentText"); }
