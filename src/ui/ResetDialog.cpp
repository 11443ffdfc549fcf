/*
 * Offers a restart of all levels in exchange for diamonds. While the dialog is built, the stars
 * are tallied, turned into a reward and written into the labels; confirming then passes that same
 * stored reward to the profile along with the caller's callback. The amount paid is therefore the
 * one shown, since it is not worked out again on the tap.
 */
#include "ui/ResetDialog.h"

#include "core/GlobalConstants.h"
#include "core/GlobalRewardTables.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "profile/UserZindo.h"
#include "ui/LanguageSetting.h"

namespace {
// Labels resetText1 to resetText10: six captions, three level counts and the total.
constexpr int textCount = 10;
// English runs longer than the Chinese the layout was drawn for.
constexpr float englishSizes[] = {28, 30, 30, 30, 30};

void setText(engine::Node* root, const std::string& name, const std::string& text) {
    if (auto* label = Utils::require<engine::Label>(root, name)) label->setString(text);
}
}  // namespace

ResetDialog* ResetDialog::create(std::function<void()> onReset) {
    return engine::createAutoreleased<ResetDialog>(std::move(onReset));
}

// Index 0 holds the one-star levels, index 2 the three-star ones. Both ends of the level range are
// included, and a level with 0 stars is left out. When the next level is still below the
// threshold, the loop does not run and the counts stay zero.
std::array<int, 3> ResetDialog::starCounts() {
    UserZindo* user = UserZindo::inst();
    std::array<int, 3> counts{};
    for (int level = Global::resetLevelThreshold; level <= user->getNextLevel(); ++level) {
        const int stars = user->getLevelStar(level);
        if (stars >= 1 && stars <= 3) ++counts[stars - 1];
    }
    return counts;
}

// Both arrays share the index, so counts of {2, 0, 1} give twice the first reward plus once the
// third.
int ResetDialog::rewardFor(const std::array<int, 3>& counts) {
    int total = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) total += Global::resetDiamondReward[k] * counts[k];
    return total;
}

bool ResetDialog::init(std::function<void()> resetDone) {
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    // Kept as a member because confirm needs it after init has returned.
    onReset = std::move(resetDone);
    if (engine::Node* panel = Utils::require(dialogRoot, "resetPanel"))
        panel->setPositionY(engine::Director::getInstance()->getWinSize().height / 2);
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("ResetTitle"));
    // The star rows' captions have keys of their own beside the three the layout explains itself with.
    for (const char* key : {"resetText1", "resetText2", "resetText3", "resetText4", "resetText5", "resetText6"})
        setText(dialogRoot, key, LanguageSetting::Translate(key));

    const std::array<int, 3> counts = starCounts();
    // k = 0 fills resetText7 with the one-star count, k = 2 fills resetText9 with the three-star
    // count.
    for (int k = 0; k < 3; ++k)
        setText(dialogRoot, "resetText" + std::to_string(7 + k),
                std::to_string(counts[k]) + LanguageSetting::Translate("levels"));
    reward = rewardFor(counts);
    setText(dialogRoot, "resetText10", std::to_string(reward) + LanguageSetting::Translate("NumDiamonds"));
    for (int i = 1; i <= textCount; ++i)
        if (auto* label = Utils::find<engine::Label>(dialogRoot, "resetText" + std::to_string(i)))
            label->enableShadow(engine::Color4B::BLACK, {1, -1});
    if (LanguageSetting::profile().getLanguage() == LanguageSetting::English) {
        ReplaceFont(dialogRoot);
        // englishSizes[i] belongs to label i + 1, so resetText1 gets 28 and the next four get 30.
        for (int i = 0; i < 5; ++i)
            if (auto* label = Utils::find<engine::Label>(dialogRoot, "resetText" + std::to_string(i + 1)))
                label->setFontSize(englishSizes[i]);
    }

    if (auto* confirmButton = Utils::require<engine::Button>(dialogRoot, "confirmButton")) {
        confirmButton->setTitleText(LanguageSetting::Translate("Clear"));
        confirmButton->addClickEventListener([this](engine::Ref*) { confirm(); });
    }
    if (auto* exitButton = Utils::require<engine::Button>(dialogRoot, "exitButton"))
        exitButton->addClickEventListener([this](engine::Ref*) { close(); });
    presentDialog();
    return true;
}

// The callback goes to resetLevelStates rather than to close, so it is tied to the reset and not
// to the dialog's exit. Leaving by the exit button passes no callback.
void ResetDialog::confirm() {
    // A second tap while the dialog leaves would pay the reward twice.
    if (isClosing()) return;
    UserZindo::inst()->resetLevelStates(reward, onReset);
    close();
}
