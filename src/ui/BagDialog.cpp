/*
 * Lists the items the player owns in rows and opens a detail panel for the one tapped, where
 * potions can be drunk. The profile holds the counts, and shownItems remembers which kinds the
 * rows stand for. While the dialog is on stage, a change event leads to refreshCounts, which
 * updates the labels or rebuilds the list and then refreshes the panel. Drinking passes through
 * useDetailItem, which checks its conditions again.
 */
#include "ui/BagDialog.h"

#include <map>

#include "core/GlobalConstants.h"
#include "core/GlobalNames.h"
#include "core/GlobalPropTables.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"
#include "engine/Log.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "profile/UserZindo.h"
#include "ui/LanguageSetting.h"

namespace {

// What each potion gives, as the text that floats up when it is drunk.
const std::map<PropType, std::string> potionTexts = {
    {PropType::Potion1, "stamina+1"},
    {PropType::Potion2, "stamina+5"},
    {PropType::Potion3, "stamina+30"},
};
const engine::Vec2 detailPosition{480, 200};
const engine::Vec2 picturePosition{85, 80};
const engine::Vec2 floatOffset{0, 80};

// Layout names count from 1, so column 0 is "col1" and its count label "col1_num".
std::string columnName(int column) { return "col" + std::to_string(column + 1); }

// Logs a failed load and returns null, so callers only have to stop.
engine::Node* loadLayout(const std::string& name) {
    auto loaded = engine::LayoutLoader::load(name);
    if (!loaded) {
        engine::logMessage(engine::LogLevel::Error, "%s\n", loaded.error().c_str());
        return nullptr;
    }
    return *loaded;
}

bool staminaFull() { return UserZindo::inst()->getStamina() >= Global::MaxStamina; }

}  // namespace

BagDialog* BagDialog::create() { return engine::createAutoreleased<BagDialog>(); }

bool BagDialog::init() {
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    if (engine::Node* panel = Utils::require(dialogRoot, "bagPanel"))
        panel->setPositionY(engine::Director::getInstance()->getWinSize().height / 2);
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("BagLayerTitle"));
    if (auto* none = Utils::require<engine::Label>(dialogRoot, "noItemLabel"))
        none->setString(LanguageSetting::Translate("NoItems"));
    itemList = Utils::require<engine::ListView>(dialogRoot, "itemList");
    // Other missing widgets are skipped, but the list is used without a check from here on, so its
    // absence makes init fail.
    if (!itemList) return false;
    fillList();
    if (auto* closeButton = Utils::require<engine::Button>(dialogRoot, "buttonClose"))
        closeButton->addClickEventListener([this](engine::Ref*) { close(); });
    presentDialog();
    return true;
}

void BagDialog::onEnter() {
    TransitionLayer::onEnter();
    // The listener captures this and is not tied to the node's lifetime, so onExit has to remove
    // it. Left registered, it would call into a dialog that may be gone.
    changedListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        Global::EVENT_USER_DATA_CHANGED, [this](engine::EventCustom*) { refreshCounts(); });
}

void BagDialog::onExit() {
    if (changedListener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(changedListener);
    changedListener = nullptr;
    TransitionLayer::onExit();
}

// The order of the result matters: refreshCounts compares it with shownItems, and a position in it
// decides the row and column of an item.
std::vector<PropType> BagDialog::ownedItems() {
    std::vector<PropType> items;
    // The profile's map is ordered by PropType; only items with a name can be shown.
    for (const auto& [item, count] : UserZindo::inst()->getItems())
        if (count > 0 && Global::PropNameMap.count(item)) items.push_back(item);
    return items;
}

void BagDialog::fillList() {
    shownItems = ownedItems();
    itemList->removeAllItems();
    if (engine::Node* none = Utils::find(dialogRoot, "noItemLabel")) none->setVisible(shownItems.empty());
    const UserZindo* user = UserZindo::inst();
    // Rows built after the dialog opened miss its English font switch.
    const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;
    // If a row held 3 items, 7 items would give rows starting at 0, 3 and 6. The last row would
    // show one cell and hide the other two.
    for (std::size_t first = 0; first < shownItems.size(); first += itemsPerRow) {
        engine::Node* row = loadLayout(rowLayoutName);
        if (!row) return;
        if (english) ReplaceFont(row);
        itemList->pushBackCustomItem(row);
        for (int column = 0; column < itemsPerRow; ++column) {
            const std::size_t index = first + static_cast<std::size_t>(column);
            engine::Node* cell = Utils::require(row, columnName(column));
            if (!cell) continue;
            cell->setVisible(index < shownItems.size());
            if (index >= shownItems.size()) continue;
            const PropType item = shownItems[index];
            if (auto* bg = Utils::require<engine::ImageView>(cell, "bg")) {
                auto* picture = engine::Sprite::create(Global::PropImageMap.at(item));
                picture->setPosition(picturePosition);
                bg->addChild(picture);
                bg->setTouchEnabled(true);
                // The item is captured by value, so the tap does not depend on its position in
                // shownItems.
                bg->addClickEventListener([this, item](engine::Ref*) { showDetail(item); });
            }
            // The count label is looked up from the row, not from the cell, and carries the column
            // in its name. The refresh finds it the same way.
            if (auto* count = Utils::require<engine::Label>(row, columnName(column) + "_num")) {
                count->setString(std::to_string(user->countItem(item)));
                count->enableShadow(engine::Color4B::BLACK, {2, -2});
            }
        }
    }
}

void BagDialog::refreshCounts() {
    // Rebuilt only when an item ran out, so the list keeps its scroll while counts change.
    if (ownedItems() != shownItems) {
        fillList();
    } else {
        const UserZindo* user = UserZindo::inst();
        for (std::size_t index = 0; index < shownItems.size(); ++index) {
            // Reverses the layout of fillList: with 3 to a row, index 7 is row 2, column 1, hence
            // "col2_num". The row may be null, as fillList stops at a row that fails to load.
            engine::Node* row = itemList->getItem(index / itemsPerRow);
            const std::string name = columnName(static_cast<int>(index % itemsPerRow)) + "_num";
            if (auto* count = row ? Utils::find<engine::Label>(row, name) : nullptr)
                count->setString(std::to_string(user->countItem(shownItems[index])));
        }
    }
    refreshDetail();
}

// Replaces an open panel instead of stacking a second one. The panel hangs on the dialog root, not
// on the list, so it survives a rebuild of the rows. If loading fails, detail is null and the
// other detail methods do nothing.
void BagDialog::showDetail(PropType item) {
    if (detail) detail->removeFromParent();
    detail = loadLayout(detailLayoutName);
    if (!detail) return;
    // Has to be set before refreshDetail, which reads the count and the kind of item from it.
    detailItem = item;
    detail->setPosition(detailPosition);
    dialogRoot->addChild(detail);
    if (auto* title = Utils::require<engine::Label>(detail, "detailTitle"))
        title->setString(LanguageSetting::Translate(Global::PropNameMap.at(item)));
    if (auto* description = Utils::require<engine::Label>(detail, "detailDesc"))
        description->setString(LanguageSetting::Translate(Global::PropDescMap.at(item)));
    if (engine::Node* icon = Utils::require(detail, "detailIconNode"))
        icon->addChild(engine::Sprite::create(Global::PropImageMap.at(item)));
    if (auto* use = Utils::require<engine::Button>(detail, "detailUse")) {
        use->setTitleText(LanguageSetting::Translate("Use"));
        use->addClickEventListener([this](engine::Ref*) { useDetailItem(); });
    }
    if (LanguageSetting::profile().getLanguage() == LanguageSetting::English) ReplaceFont(detail);
    refreshDetail();
}

// Runs after every data change as well as on opening. When the last potion is gone the panel stays
// open with a count of 0 and a dimmed button.
void BagDialog::refreshDetail() {
    if (!detail) return;
    const int count = UserZindo::inst()->countItem(detailItem);
    if (auto* number = Utils::find<engine::Label>(detail, "detailNum")) number->setString(std::to_string(count));
    auto* use = Utils::find<engine::Button>(detail, "detailUse");
    if (!use) return;
    const bool potion = potionTexts.count(detailItem) > 0;
    // Items other than potions have no use here, so their button is hidden, not just dimmed.
    use->setVisible(potion);
    const bool usable = potion && count > 0 && !staminaFull();
    use->setEnabled(usable);
    use->setBright(usable);
}

void BagDialog::useDetailItem() {
    auto text = potionTexts.find(detailItem);
    // Stamina is tested before the item is spent, so a potion is not used up when stamina is
    // already full. Only fullness counts: one point short of the maximum, even the largest potion
    // can be drunk.
    if (!detail || text == potionTexts.end() || staminaFull()) return;
    UserZindo* user = UserZindo::inst();
    // The text floats up only after the profile has accepted the use.
    if (!user->useItem(detailItem, true)) return;
    if (engine::Node* icon = Utils::find(detail, "detailIconNode"))
        AnimationManager::makeFloatText(icon, LanguageSetting::Translate(text->second), floatOffset);
}
