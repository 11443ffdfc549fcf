/*
 * Builds a scrolling list of items, each with a quantity and a diamond price, and sells them. init
 * creates one Row per entry of shopItems, and the rows vector is the shared state that quantity
 * changes, refreshes and purchases look up by item type. A purchase pays through ItemPurchase and
 * then either sends pictures flying to the map's bag or opens the diamond notice. While the dialog
 * is in the scene, a user-data event redraws the rows, so owned counts follow the profile.
 */
#include "ui/ShopDialog.h"

#include <algorithm>

#include "core/GlobalNames.h"
#include "core/GlobalPropTables.h"
#include "core/Market.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "fx/SFX.h"
#include "profile/UserZindo.h"
#include "ui/DiamondHintDialog.h"
#include "ui/ItemPurchase.h"
#include "ui/ItemFlight.h"
#include "ui/LanguageSetting.h"

namespace {

constexpr int noticeZOrder = 100;
const engine::Vec2 bagOffset{72, 25};

void setText(engine::Node* root, const std::string& name, const std::string& text) {
    if (auto* label = Utils::require<engine::Label>(root, name)) label->setString(text);
}

// The map's bag button, where bought items go; none when the shop is not over the map.
engine::Node* bagButton() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* bottom = scene ? Utils::find(scene, "bottomPanel") : nullptr;
    return bottom ? Utils::find(bottom, "backpack") : nullptr;
}

}  // namespace

// addRow looks up each type's name, description and picture with at(), so a type added here needs
// an entry in all three tables.
const std::vector<PropType> ShopDialog::shopItems = {
    PropType::BombCol, PropType::BombColor, PropType::BombOne, PropType::ColorBrush,
    PropType::Refresh, PropType::Potion1,   PropType::Potion2, PropType::Potion3,
};

ShopDialog* ShopDialog::create(bool freeDiamondVideoReady, std::function<void()> onClosed) {
    return engine::createAutoreleased<ShopDialog>(freeDiamondVideoReady, std::move(onClosed));
}

bool ShopDialog::init(bool, std::function<void()> onClosed) {
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    if (engine::Node* panel = Utils::require(dialogRoot, "shopPanel"))
        panel->setPositionY(engine::Director::getInstance()->getWinSize().height / 2);
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("ShopTitile"));
    auto* list = Utils::require<engine::ListView>(dialogRoot, "shopItemList");
    if (!list) return false;
    // One row that fails to load fails the whole dialog, so a shop with part of its items is not
    // shown.
    for (PropType item : shopItems)
        if (!addRow(list, item)) return false;
    if (auto* tab = Utils::require<engine::Button>(dialogRoot, "buttonProp")) {
        tab->setTitleText(LanguageSetting::Translate("Booster"));
        tab->getTitleRenderer()->enableShadow(engine::Color4B::BLACK, {2, -2});
        tab->addClickEventListener([list](engine::Ref*) {
            list->setVisible(true);
            list->jumpToTop();
        });
    }
    // close runs onClosed after the exit animation and ignores repeated calls, so several quick
    // taps report once.
    if (auto* closeButton = Utils::require<engine::Button>(dialogRoot, "buttonClose"))
        closeButton->addClickEventListener([this, onClosed = std::move(onClosed)](engine::Ref*) { close(onClosed); });
    // The rows need their first totals and counts here, as the event listener is not registered
    // until onEnter.
    refreshRows();
    presentDialog();
    return true;
}

void ShopDialog::onEnter() {
    TransitionLayer::onEnter();
    // The listener captures this, so it is added on entering and removed in onExit; left
    // registered, it could call into a dialog that no longer exists.
    changedListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Global::EVENT_USER_DATA_CHANGED, [this](engine::EventCustom*) { refreshRows(); });
}

bool ShopDialog::addRow(engine::ListView* list, PropType item) {
    auto loaded = engine::LayoutLoader::load(rowLayoutName);
    if (!loaded) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", loaded.error().c_str());
        return false;
    }
    engine::Node* node = *loaded;
    list->pushBackCustomItem(node);
    // The price is read once and kept in the row, so the total on show and the amount charged come
    // from the same number.
    rows.push_back({item, Market::queryPropPrice(item), ItemPurchase::minQuantity, node});

    if (engine::Node* counter = Utils::require(node, "ItemCounter")) counter->setVisible(true);
    setText(node, "ItemTitle", LanguageSetting::Translate(Global::PropNameMap.at(item)));
    setText(node, "ItemDesc", LanguageSetting::Translate(Global::PropDescMap.at(item)));
    if (engine::Node* slot = Utils::require(node, "ItemIconBG")) {
        auto* picture = engine::Sprite::create(Global::PropImageMap.at(item));
        const engine::Size size = slot->getContentSize();
        // Half the slot's size centres the picture: a slot of 100 by 80 puts it at 50, 40.
        picture->setPosition(size.width / 2, size.height / 2);
        slot->addChild(picture);
    }
    if (auto* payType = Utils::require<engine::ImageView>(node, "ItemPayType1")) payType->loadTexture("commons/diamond.webp");
    // The handlers capture the item type, not a pointer to its Row, because later push_back calls
    // can move the rows in memory.
    ItemPurchase::bindQuantityButtons(node, [this, item](int delta) { changeQuantity(item, delta); });
    if (auto* buy = Utils::require<engine::Button>(node, "ItemBuyButton1"))
        buy->addClickEventListener([this, item](engine::Ref*) { purchase(item); });
    return true;
}

void ShopDialog::onExit() {
    if (changedListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(changedListener);
    // Cleared so that a second exit does not remove the same listener again.
    changedListener = nullptr;
    TransitionLayer::onExit();
}

// The pointer leads into the rows vector and holds until the next push_back; rows are added during
// init alone.
ShopDialog::Row* ShopDialog::findRow(PropType item) {
    auto it = std::find_if(rows.begin(), rows.end(), [item](const Row& row) { return row.item == item; });
    return it == rows.end() ? nullptr : &*it;
}

// Casting const away lets both overloads share one search; nothing is modified, and the result is
// const again for the caller.
const ShopDialog::Row* ShopDialog::findRow(PropType item) const { return const_cast<ShopDialog*>(this)->findRow(item); }

engine::Node* ShopDialog::getRow(PropType item) const {
    const Row* row = findRow(item);
    return row ? row->node : nullptr;
}

// An item the shop does not sell gives 0, which no row can hold, since quantities start at 1.
int ShopDialog::getQuantity(PropType item) const {
    const Row* row = findRow(item);
    return row ? row->quantity : 0;
}

void ShopDialog::changeQuantity(PropType item, int delta) {
    Row* row = findRow(item);
    if (!row) return;
    // The sum is clamped after the delta is applied: 95 plus 10 gives 99, and 1 minus 1 stays at
    // 1.
    row->quantity = ItemPurchase::clampQuantity(row->quantity + delta);
    refreshRow(*row);
}

void ShopDialog::refreshRow(const Row& row) const {
    // Three items at 20 diamonds each show 60. The total is worked out afresh on each refresh and
    // is not stored.
    const int total = row.quantity * row.price;
    const UserZindo* user = UserZindo::inst();
    ItemPurchase::showQuantity(row.node, row.quantity, total);
    setText(row.node, "ItemPrice1", std::to_string(total));
    setText(row.node, "ItemCount", LanguageSetting::Translate("Left:") + std::to_string(user->countItem(row.item)));
}

void ShopDialog::refreshRows() const {
    for (const Row& row : rows) refreshRow(row);
}

void ShopDialog::purchase(PropType item) {
    Row* row = findRow(item);
    if (!row || isClosing()) return;
    SFX::sound(SFX::SFX_dialog_button_press);
    // On success the row is not redrawn here and keeps its quantity; the new owned count appears
    // when the user-data event reaches refreshRows.
    if (ItemPurchase::buy(item, row->quantity, row->price)) {
        flyToBag(*row);
        return;
    }
    // The row is set back to one item and redrawn before the notice opens, so the old total does
    // not stay behind it.
    row->quantity = ItemPurchase::minQuantity;
    refreshRow(*row);
    if (auto* notice = DiamondHintDialog::create({})) addChild(notice, noticeZOrder);
}

void ShopDialog::flyToBag(const Row& row) const {
    engine::Node* bag = bagButton();
    engine::Node* from = Utils::find(dialogRoot, "buttonProp");
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The items are already paid for at this point, so a missing bag, tab or scene costs the
    // player just the animation.
    if (!bag || !from || !scene) return;
    // The pictures start from the anchor point of the prop tab, not from the row that was bought.
    flyItemPictures(scene, Global::PropImageMap.at(row.item), row.quantity, from->convertToWorldSpaceAR({0, 0}),
                    worldPointOf(bag, bagOffset));
}
