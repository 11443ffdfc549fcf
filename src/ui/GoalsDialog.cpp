/*
 * Builds the dialog that shows a chosen level's goals before play. init loads the layout, lets
 * GoalsDialogNoButton::showGoals fill the nodes both goals layouts share, then sets the type
 * picture, level number and colour flags itself and wires the two buttons before presenting. The
 * start button runs through pressPaidButton, which receives the busy flag, and the exit button
 * checks the same flag before it closes.
 */
#include "ui/GoalsDialog.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "ui/GoalsDialogNoButton.h"
#include "ui/LanguageSetting.h"
#include "ui/PaidButton.h"

namespace {

// Ties a level type to its layout node and to the key that gives its picture. The first entry is
// also the fallback of levelTypeLabel, so Normal has to stay first.
const struct {
    LevelType type;
    const char* node;
    const char* key;
} levelTypeLabels[] = {
    {LevelType::Normal, "levelNormalLabel", "basic"},
    {LevelType::Theme, "levelThemeLabel", "theme"},
    {LevelType::Puzzle, "levelPuzzleLabel", "puzzle"},
};

}  // namespace

GoalsDialog* GoalsDialog::create(engine::Node* goalBlocks, int staminaCost, int level, LevelType levelType,
                                 const std::map<ConditionType, int>& conditions, const std::vector<bool>& colourFlags,
                                 std::function<void()> onStart, std::function<void()> onClose) {
    return engine::createAutoreleased<GoalsDialog>(goalBlocks, staminaCost, level, levelType, conditions, colourFlags,
                                                   std::move(onStart), std::move(onClose));
}

const char* GoalsDialog::levelTypeLabel(LevelType type) {
    for (const auto& label : levelTypeLabels)
        if (label.type == type) return label.node;
    return levelTypeLabels[0].node;
}

bool GoalsDialog::init(engine::Node* goalBlocks, int staminaCost, int level, LevelType levelType,
                       const std::map<ConditionType, int>& conditions, const std::vector<bool>& colourFlags,
                       std::function<void()> onStart, std::function<void()> onClose) {
    // Stops at the first step that fails, so nothing below runs without a loaded layout.
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName) || !initStaminaPanel())
        return false;
    const bool english = LanguageSetting::profile().getLanguage() == LanguageSetting::English;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Node* panel = Utils::require(dialogRoot, "goalsPanel")) panel->setPositionY(win.height / 2);
    if (staminaPanel) staminaPanel->setPositionY(win.height);

    GoalsDialogNoButton::showGoals(dialogRoot, conditions, goalBlocks);
    // Kept as a std::string so that the comparison in the loop is by characters; two const char*
    // would compare addresses.
    const std::string shownLabel = levelTypeLabel(levelType);
    for (const auto& label : levelTypeLabels) {
        auto* picture = Utils::require<engine::ImageView>(dialogRoot, label.node);
        if (!picture) continue;
        // The translation of these keys is used as a texture path, so the picture itself changes
        // with the language.
        picture->loadTexture(LanguageSetting::Translate(label.key));
        picture->setVisible(shownLabel == label.node);
    }
    if (auto* number = Utils::require<engine::Label>(dialogRoot, "levelNum")) {
        number->setBMFontFilePath("yinzhangzi.fnt");
        number->setString(std::to_string(level));
        // A seal-red number with a white rim reads on the cream board.
        number->enableOutline(engine::Color4B::WHITE, 3);
    }
    // The length is tested before the flag is read, so a short vector hides the remaining colours:
    // with {true, false} only "spawn0" shows.
    for (std::size_t i = 0; i < colourCount; ++i) {
        if (engine::Node* flag = Utils::require(dialogRoot, "spawn" + std::to_string(i)))
            flag->setVisible(i < colourFlags.size() && colourFlags[i]);
    }

    if (auto* start = Utils::require<engine::Button>(dialogRoot, "goalsConfirmButton")) {
        start->setTitleText(LanguageSetting::Translate("StartLevel"));
        if (english) start->setTitleFontSize(englishStartFontSize);
        AnimationManager::applyWiggle(start);
        // The cost and callback are stored in the listener because init's parameters are gone by
        // the time of a press.
        start->addClickEventListener([this, start, staminaCost, onStart = std::move(onStart)](engine::Ref*) {
            pressPaidButton(this, start, staminaCost, costTextOffset, busy, onStart);
        });
    }
    if (auto* exit = Utils::require<engine::Button>(dialogRoot, "goalsExitButton")) {
        exit->addClickEventListener([this, onClose = std::move(onClose)](engine::Ref*) {
            // While busy is set a press is ignored and onClose does not run.
            if (!busy) close(onClose);
        });
    }
    presentDialog();
    return true;
}
