/*
 * Shows the achievements page by page in a fixed set of slots that are reused. The achievement in
 * a slot is at page * slotsPerPage + slot in achievementTypeOrder, and both drawing and tapping
 * rely on that sum. init wires the buttons and opens the showcase's page; after that a tap changes
 * the page or the showcase, and refreshSlot redraws the slots concerned from the profile.
 */
#include "ui/AchievementDialog.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "profile/Achievements.h"
#include "profile/UserZindo.h"
#include "ui/AchievementDescriptionDialog.h"
#include "ui/LanguageSetting.h"

namespace {

// Signed, so that it compares properly with negative positions such as "no showcase".
int achievementCount() { return static_cast<int>(Achievements::achievementTypeOrder.size()); }

engine::Node* slotNode(engine::Node* root, int slot) {
    return Utils::find(root, "achievementNode" + std::to_string(slot));
}

}  // namespace

void AchievementDialog::applyHighlight(engine::Node* light) {
    AnimationManager::applyAchievementHighlightEffect(nullptr, light);
}

AchievementDialog* AchievementDialog::create() { return engine::createAutoreleased<AchievementDialog>(); }

// Rounds up: 20 achievements give 28 / 9 = 3 pages and 18 give 26 / 9 = 2. An empty list gives 0
// pages.
int AchievementDialog::pageCount() { return (achievementCount() + slotsPerPage - 1) / slotsPerPage; }

int AchievementDialog::firstPageFor(int showcaseIndex) {
    // Position 13 lies on page 1. Negative positions and those past the end fall back to page 0,
    // where position 0 belongs anyway.
    if (showcaseIndex < 1 || showcaseIndex >= achievementCount()) return 0;
    return showcaseIndex / slotsPerPage;
}

bool AchievementDialog::init() {
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Node* panel = Utils::require(dialogRoot, "achievementPanel")) panel->setPositionY(win.height / 2);
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("AchievementTitle"));
    for (int slot = 0; slot < slotsPerPage; ++slot) {
        engine::Node* node = Utils::require(dialogRoot, "achievementNode" + std::to_string(slot));
        // The listener keeps the slot and not the achievement, so it stays right when the page
        // changes; selectSlot works out the position at the tap.
        if (auto* button = node ? Utils::require<engine::Button>(node, "button") : nullptr)
            button->addClickEventListener([this, slot](engine::Ref*) { selectSlot(slot); });
    }
    if (auto* down = Utils::require<engine::Button>(dialogRoot, "buttonPageDown"))
        down->addClickEventListener([this](engine::Ref*) { pageDown(); });
    if (auto* up = Utils::require<engine::Button>(dialogRoot, "buttonPageUp"))
        up->addClickEventListener([this](engine::Ref*) { pageUp(); });
    if (auto* closeButton = Utils::require<engine::Button>(dialogRoot, "buttonClose"))
        closeButton->addClickEventListener([this](engine::Ref*) { close(); });
    // page is still -1 here, so even page 0 counts as a change and gets drawn. This comes before
    // presentDialog so that the slots are filled when the dialog slides in.
    showPage(firstPageFor(UserZindo::inst()->getAchievementShowcaseIndex()));
    presentDialog();
    return true;
}

void AchievementDialog::showPage(int newPage) {
    // There is no wrap-around: paging past either end does nothing. Asking for the current page
    // draws nothing either, which is why selectSlot calls refreshSlot itself.
    if (newPage < 0 || newPage >= pageCount() || newPage == page) return;
    page = newPage;
    if (auto* number = Utils::require<engine::Label>(dialogRoot, "pageNumberText"))
        number->setString(std::to_string(page + 1) + "/" + std::to_string(pageCount()));
    for (int slot = 0; slot < slotsPerPage; ++slot) refreshSlot(slot);
}

void AchievementDialog::refreshSlot(int slot) {
    engine::Node* node = slotNode(dialogRoot, slot);
    if (!node) return;
    const int index = page * slotsPerPage + slot;
    // The last page may be part empty. With 20 achievements, page 2 shows positions 18 and 19 in
    // slots 0 and 1 and hides the other seven.
    node->setVisible(index < achievementCount());
    if (index >= achievementCount()) return;
    UserZindo* user = UserZindo::inst();
    if (auto* logo = Utils::require(node, "logoNode")) {
        // The sprite carries its position as its name, so a redraw of the same achievement keeps
        // it, while a page change finds another name and replaces it.
        const std::string name = std::to_string(index);
        if (!logo->getChildByName(name)) {
            logo->removeAllChildren();
            const AchievementData& data =
                Achievements::achievements.at(Achievements::achievementTypeOrder[static_cast<size_t>(index)]);
            logo->addChild(engine::Sprite::create(Achievements::imagePath + data.image + Achievements::imageExtension),
                           0, name);
        }
    }
    if (auto* light = Utils::require(node, "light")) {
        const bool showcased = index == user->getAchievementShowcaseIndex();
        light->setVisible(showcased);
        if (showcased) {
            applyHighlight(light);
        } else {
            // Hiding the light would not end its animation, so that is stopped too.
            light->stopAllActions();
        }
    }
    if (auto* cage = Utils::require(node, "cage")) cage->setVisible(user->getAchievementTimestamp(index) < 1);
}

void AchievementDialog::selectSlot(int slot) {
    // Taps can still arrive while the exit animation runs; they must not open a description on a
    // dialog about to be removed.
    if (isClosing() || slot < 0 || slot >= slotsPerPage) return;
    const int index = page * slotsPerPage + slot;
    if (index >= achievementCount()) return;
    UserZindo* user = UserZindo::inst();
    // An achievement not yet reached cannot become the showcase, and choosing the current one
    // again writes nothing.
    if (user->getAchievementTimestamp(index) >= 1 && index != user->getAchievementShowcaseIndex()) {
        // Read before the profile is changed, as afterwards it would give the new position.
        const int previous = user->getAchievementShowcaseIndex();
        user->setAchievementShowcaseIndex(index, true);
        // Puts out the old light if it is on this page: position 13 on page 1 is slot 4. The test
        // for a negative value is needed because -1 / 9 is 0 in C++ and would pass for page 0.
        if (previous >= 0 && previous / slotsPerPage == page) refreshSlot(previous % slotsPerPage);
        refreshSlot(slot);
    }
    // Opened for unreached achievements too. A null result leaves the list as it is, with the new
    // showcase kept.
    if (auto* description = AchievementDescriptionDialog::create(index)) addChild(description, descriptionZOrder);
}
