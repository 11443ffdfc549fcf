/*
 * Shows a level's goals over the map, with a button to start the level and one to close. The
 * dialog is assembled from a layout plus a caption, level number and buttons added in code, and is
 * presented only once it is complete. Either button closes the dialog and passes its own callback
 * to close(), so the caller decides what happens next and nothing here starts the level or spends
 * stamina.
 */
#include "shell/MapGoalsDialog.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "ui/GoalsDialogNoButton.h"
#include "ui/LanguageSetting.h"

namespace {
constexpr const char* layoutName = "GoalsLayerNoConfirm.csb";
constexpr const char* textFont = "HYRunYuanJ.ttf";
}  // namespace

MapGoalsDialog* MapGoalsDialog::create(engine::Node* goalBlocks, int staminaCost, int level,
                                       const std::map<ConditionType, int>& conditions, std::function<void()> onStart,
                                       std::function<void()> onClosed) {
    return engine::createAutoreleased<MapGoalsDialog>(goalBlocks, staminaCost, level, conditions, std::move(onStart),
                                                      std::move(onClosed));
}

bool MapGoalsDialog::init(engine::Node* goalBlocks, int staminaCost, int level,
                          const std::map<ConditionType, int>& conditions, std::function<void()> onStart,
                          std::function<void()> onClosed) {
    // The board layout of the in-level goals display, with the map's buttons added.
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    engine::Node* panel = Utils::require(dialogRoot, "goalsPanel");
    // Without the panel the added parts hang on the dialog's root, so the buttons still exist and
    // the dialog can be left.
    if (!panel) panel = dialogRoot;
    if (auto* title = Utils::require<engine::ImageView>(dialogRoot, "titleText"))
        title->loadTexture(LanguageSetting::Translate("GoalTitle"));
    if (auto* goals = Utils::require<engine::Label>(dialogRoot, "goalsText")) {
        goals->setString(GoalsDialogNoButton::conditionText(conditions));
        goals->enableShadow(engine::Color4B::BLACK, {2, -2});
    }
    // The caller may pass no goal blocks; given ones become children of the holder and go away
    // with it.
    if (engine::Node* holder = Utils::require(dialogRoot, "goalsLayerNode"); holder && goalBlocks)
        holder->addChild(goalBlocks);

    // "Level 12" under the title, as the pause and victory dialogs show it; the limit moves down below it.
    auto* levelCaption = engine::ImageView::create(LanguageSetting::Translate("PauseLevel"));
    levelCaption->setName("levelCaption");
    levelCaption->setPosition(-60, 150);
    panel->addChild(levelCaption);
    auto* levelText = engine::Label::createWithBMFont("level.fnt", std::to_string(level));
    levelText->setName("levelText");
    levelText->setFontSize(64);
    levelText->setPosition(110, 150);
    panel->addChild(levelText);
    // The caption and number sit at height 150, so the goals text goes to 70 to stay clear of
    // them.
    if (engine::Node* goals = Utils::find(dialogRoot, "goalsText")) goals->setPositionY(70);

    startButton = engine::Button::create("Dialogs/buttonGreen.webp");
    startButton->setName("buttonStart");
    startButton->setTitleFontName(textFont);
    startButton->setTitleFontSize(36);
    // The stamina cost is shown as a deduction: a cost of 5 appends "  -5" to the translated text.
    // It is display only.
    startButton->setTitleText(LanguageSetting::Translate("StartLevel") + "  -" + std::to_string(staminaCost));
    startButton->setPosition(0, -220);
    // The callback is moved into the listener, which keeps it for as long as the button has that
    // listener; the onStart parameter is empty or unspecified afterwards and must not be used
    // below.
    startButton->addClickEventListener([this, onStart = std::move(onStart)](engine::Ref*) { close(onStart); });
    panel->addChild(startButton);
    AnimationManager::applyWiggle(startButton);

    closeButton = engine::Button::create("Dialogs/buttonClose.webp");
    closeButton->setName("buttonClose");
    closeButton->setPosition(340, 240);
    closeButton->addClickEventListener([this, onClosed = std::move(onClosed)](engine::Ref*) { close(onClosed); });
    panel->addChild(closeButton);

    presentDialog();
    return true;
}
