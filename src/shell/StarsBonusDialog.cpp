/*
 * Shows progress towards the next star tier and pays out its items. The profile holds the state,
 * namely the star total and the index of the first uncollected tier, and refresh and showTierItems
 * redraw the dialog from it. Collecting credits the items, starts their flight, advances the index
 * and then redraws, in that order.
 */
#include "shell/StarsBonusDialog.h"

#include "core/GlobalPropTables.h"
#include "core/GlobalRewardTables.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "profile/UserZindo.h"
#include "shell/MapLayer.h"
#include "ui/ItemFlight.h"
#include "ui/LanguageSetting.h"

namespace {
const engine::Vec2 backpackOffset{72, 25};

// A signed count, so that it can be compared with a tier index that may be negative.
int tierCount() { return static_cast<int>(Global::starsPropBonus.size()); }
}  // namespace

StarsBonusDialog* StarsBonusDialog::create() { return engine::createAutoreleased<StarsBonusDialog>(); }

bool StarsBonusDialog::init() {
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    if (engine::Node* panel = Utils::require(dialogRoot, "bonusPanel"))
        panel->setPositionY(engine::Director::getInstance()->getWinSize().height / 2);
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("StarsBonusTitle"));
    if (auto* exitButton = Utils::require<engine::Button>(dialogRoot, "bonusExitButton"))
        exitButton->addClickEventListener([this](engine::Ref*) { close(); });
    // Kept as a member because refresh switches it on or off after each collection. It stays null
    // when the layout lacks the button, which refresh checks for.
    confirmButton = Utils::require<engine::Button>(dialogRoot, "bonusConfirmButton");
    if (confirmButton) {
        confirmButton->setTitleText(LanguageSetting::Translate("OK"));
        confirmButton->addClickEventListener([this](engine::Ref*) { collect(); });
    }
    refresh();
    showTierItems();
    presentDialog();
    return true;
}

// The tier is read once, before the index moves on, so crediting and flight use the same one. The
// flight must start before showTierItems, which removes the very blocks whose positions it reads.
// The isClosing test turns away a tap that lands while the dialog is going away.
bool StarsBonusDialog::collect() {
    UserZindo* user = UserZindo::inst();
    const int tier = user->getUncollectBonusIndex();
    if (isClosing() || !Global::isStarsBonusCollectable(user->getTotalStars(), tier)) return false;
    for (const auto& [item, count] : Global::starsPropBonus[tier].second) user->addItem(item, count, true);
    flyItemsToBackpack(tier);
    user->incrementUncollectBonusIndex(true);
    refresh();
    showTierItems();
    return true;
}

void StarsBonusDialog::refresh() {
    UserZindo* user = UserZindo::inst();
    const int total = user->getTotalStars();
    const int tier = user->getUncollectBonusIndex();
    const int target = Global::starsBonusTarget(tier);
    // The cast comes before the division, so fractions survive: 30 stars of a target of 40 give
    // 75, and 1 of 3 gives about 33.3.
    if (auto* bar = Utils::require<engine::LoadingBar>(dialogRoot, "starsBar"))
        bar->setPercent(static_cast<float>(total) * 100 / static_cast<float>(target));
    if (auto* text = Utils::require<engine::Label>(dialogRoot, "starsNumText"))
        text->setString(std::to_string(total) + "/" + std::to_string(target));
    if (confirmButton) {
        // The same test guards collect, so the button is lit just when the star total allows a
        // collection.
        const bool collectable = Global::isStarsBonusCollectable(total, tier);
        confirmButton->setEnabled(collectable);
        confirmButton->setBright(collectable);
    }
}

void StarsBonusDialog::showTierItems() {
    engine::Node* holder = Utils::require(dialogRoot, "bonusLayerNode");
    if (!holder) return;
    if (itemBlocks) itemBlocks->removeFromParent();
    // Removal from the parent can free the node, and the return below would otherwise leave the
    // pointer dangling once no tier is left. Null also tells flyItemsToBackpack that there is
    // nothing to fly.
    itemBlocks = nullptr;
    const int tier = UserZindo::inst()->getUncollectBonusIndex();
    if (tier < 0 || tier >= tierCount()) return;
    itemBlocks = engine::LayoutLoader::createNode("ItemBlocksLayer.csb");
    const auto& items = Global::starsPropBonus[tier].second;
    int j = 0;
    for (const auto& [item, count] : items) {
        // The block is chosen by the number of items and a position counted from 1, so three items
        // ask for positions 1, 2 and 3. The position advances even when a block is missing, which
        // keeps later items matched to their own blocks.
        engine::Node* block = Utils::require(itemBlocks, MapLayer::itemBlockName(items.size(), ++j));
        if (!block) continue;
        block->setVisible(true);
        if (auto* picture = Utils::require<engine::ImageView>(block, "itemLabel"))
            picture->loadTexture(Global::PropImageMap.at(item));
        if (auto* number = Utils::require<engine::Label>(block, "itemNum")) {
            number->setBMFontFilePath("goal.fnt");
            number->setString(std::to_string(count));
        }
        for (const char* mark : {"itemTick", "itemCross"})
            if (engine::Node* node = Utils::find(block, mark)) node->setVisible(false);
    }
    holder->addChild(itemBlocks);
}

// Display only: the items are already credited, so returning early when the map's bag button or
// the blocks are absent loses nothing.
void StarsBonusDialog::flyItemsToBackpack(int tier) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* bottom = scene ? Utils::find(scene, "bottomPanel") : nullptr;
    engine::Node* backpack = bottom ? Utils::find(bottom, "backpack") : nullptr;
    if (!backpack || !itemBlocks) return;
    const engine::Vec2 to = worldPointOf(backpack, backpackOffset);
    const auto& items = Global::starsPropBonus[tier].second;
    float delay = 0;
    int j = 0;
    // Three kinds of item start at 0, 0.3 and 0.6 seconds. A kind without a block is skipped
    // before the delay grows, so it leaves no pause.
    for (const auto& [item, count] : items) {
        engine::Node* block = Utils::find(itemBlocks, MapLayer::itemBlockName(items.size(), ++j));
        if (!block) continue;
        // The start point is worked out now because the blocks are removed before a delayed flight
        // begins. The lambda therefore holds copies, and the count goes through a plain variable
        // since lambdas cannot capture structured bindings before C++20.
        const engine::Vec2 from = block->convertToWorldSpaceAR({0, 0});
        const std::string image = Global::PropImageMap.at(item);
        const int n = count;
        // The scene runs the flights, so they finish when the dialog closes meanwhile.
        scene->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFunc::create([scene, image, n, from, to] { flyItemPictures(scene, image, n, from, to); })));
        delay += itemFlightGap;
    }
}
