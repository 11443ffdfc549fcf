/*
 * Sells one kind of prop for diamonds during a level. init fixes the item, its unit price and the
 * two callbacks, then fills the layout; the quantity buttons lead through changeQuantity to
 * refreshQuantity, and the buy button to purchase. A successful purchase closes with onBought,
 * while a failed one passes onClosed on to the not-enough-diamonds notice.
 */
#include "ui/IngamePurchaseDialog.h"

#include "core/GlobalPropTables.h"
#include "core/Market.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "fx/SFX.h"
#include "profile/UserZindo.h"
#include "ui/DiamondHintDialog.h"
#include "ui/ItemPurchase.h"
#include "ui/LanguageSetting.h"

namespace {

constexpr float descriptionMargin = 150;
constexpr int noticeZOrder = 101;

}  // namespace

IngamePurchaseDialog* IngamePurchaseDialog::create(engine::Node* itemIcon, PropType item,
                                                   std::function<void()> onBought, std::function<void()> onClosed) {
    return engine::createAutoreleased<IngamePurchaseDialog>(itemIcon, item, std::move(onBought), std::move(onClosed));
}

bool IngamePurchaseDialog::init(engine::Node* itemIcon, PropType boughtItem, std::function<void()> bought,
                                std::function<void()> closed) {
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    item = boughtItem;
    // Read once and kept, so the total on show and the amount charged come from the same unit
    // price.
    price = Market::queryPropPrice(item);
    onBought = std::move(bought);
    onClosed = std::move(closed);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Node* panel = Utils::require(dialogRoot, "purchasePanel")) panel->setPositionY(win.height / 2);
    if (engine::Node* slot = Utils::require(dialogRoot, "itemNode"); slot && itemIcon) slot->addChild(itemIcon);
    // The item needs an entry in both the name and the description table, because at() throws for
    // a missing one.
    if (auto* description = Utils::require<engine::Label>(dialogRoot, "itemDescriptionText")) {
        const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;
        // Each script's own colon: a spaced one in English, the full-width one in Chinese.
        description->setString(LanguageSetting::Translate(Global::PropNameMap.at(item)) + (english ? ": " : "：") +
                               LanguageSetting::Translate(Global::PropDescMap.at(item)));
        // The board is optional here: without it the room is 0 and the text is left unwrapped.
        const engine::Node* board = Utils::find(dialogRoot, "itemDescriptionBoard");
        const float room = board ? board->getContentSize().width - descriptionMargin : 0;
        // Only English text that is too wide is wrapped. A board 600 wide leaves 450, so a text of
        // 500 gets wrapped and one of 400 keeps its single line.
        if (english && room > 0 && description->getContentSize().width > room) description->setDimensions(room, 0);
    }
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("IngamePurchaseTitle"));
    if (auto* buy = Utils::require<engine::Button>(dialogRoot, "purchaseButton")) {
        buy->setTitleText(LanguageSetting::Translate("IngamePurchaseBuy"));
        buy->addClickEventListener([this](engine::Ref*) { purchase(); });
    }
    ItemPurchase::bindQuantityButtons(dialogRoot, [this](int delta) { changeQuantity(delta); });
    if (auto* closeButton = Utils::require<engine::Button>(dialogRoot, "buttonClose"))
        closeButton->addClickEventListener([this](engine::Ref*) { close(onClosed); });
    // Needs the price and the loaded layout, and shows the starting quantity and cost before any
    // button is pressed.
    refreshQuantity();
    presentDialog();
    return true;
}

void IngamePurchaseDialog::changeQuantity(int delta) {
    // The ends hold instead of wrapping round: 99 + 1 stays 99 and 1 - 1 stays 1.
    quantity = ItemPurchase::clampQuantity(quantity + delta);
    refreshQuantity();
}

void IngamePurchaseDialog::refreshQuantity() {
    const int total = quantity * price;
    ItemPurchase::showQuantity(dialogRoot, quantity, total);
    // Looked up with find because this text is optional, unlike the nodes init requires.
    if (auto* cost = Utils::find<engine::Label>(dialogRoot, "costText")) cost->setString(std::to_string(total));
}

void IngamePurchaseDialog::purchase() {
    // Drops a press that arrives while the dialog is closing, so it cannot start another purchase.
    if (isClosing()) return;
    SFX::sound(SFX::SFX_dialog_button_press);
    if (ItemPurchase::buy(item, quantity, price)) {
        close(onBought);
        return;
    }
    // The level stays paused until the notice is read, so a timed level loses
    // no seconds to it.
    auto resume = [closed = onClosed] {
        // Works on its own copy of the callback, since the notice may outlast this dialog. The
        // test matters because calling an empty std::function throws.
        if (closed) closed();
    };
    // Without a parent there is nowhere to put the notice, and its layout may fail to load. Both
    // cases fall back to a plain close with onClosed, so the caller still hears that the dialog
    // ended.
    DiamondHintDialog* notice = getParent() ? DiamondHintDialog::create(resume) : nullptr;
    if (!notice) {
        close(onClosed);
        return;
    }
    getParent()->addChild(notice, noticeZOrder);
    // Closes without a callback on purpose: the notice now holds onClosed, and passing it here too
    // would run it before the notice is read.
    close();
}
