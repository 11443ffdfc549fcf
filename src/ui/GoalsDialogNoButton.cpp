/*
 * Shows a level's goals for a short time without any button, then closes itself. init fills the
 * layout through showGoals and queues a delay followed by close with the caller's callback.
 * showGoals and conditionText are static and keep no state, which lets GoalsDialog use them on its
 * own layout.
 */
#include "ui/GoalsDialogNoButton.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "ui/LanguageSetting.h"

GoalsDialogNoButton* GoalsDialogNoButton::create(engine::Node* goalBlocks,
                                                 const std::map<ConditionType, int>& conditions,
                                                 std::function<void()> onClosed) {
    return engine::createAutoreleased<GoalsDialogNoButton>(goalBlocks, conditions, std::move(onClosed));
}

std::string GoalsDialogNoButton::conditionText(const std::map<ConditionType, int>& conditions) {
    std::string text;
    // The text is assigned, not appended, so one limit is shown; if the map held both, the one
    // later in ConditionType order would win. Other condition types are skipped, and without a
    // limit the text is empty.
    for (const auto& [type, value] : conditions) {
        if (type == ConditionType::Steps) text = LanguageSetting::Translate("Moves:") + " " + std::to_string(value);
        if (type == ConditionType::Time)
            text = LanguageSetting::Translate("Time:") + " " + std::to_string(value) +
                   LanguageSetting::Translate("Seconds");
    }
    return text;
}

void GoalsDialogNoButton::showGoals(engine::Node* root, const std::map<ConditionType, int>& conditions,
                                    engine::Node* goalBlocks) {
    if (auto* title = Utils::require<engine::ImageView>(root, "titleText"))
        title->loadTexture(LanguageSetting::Translate("GoalTitle"));
    if (auto* goals = Utils::require<engine::Label>(root, "goalsText")) {
        goals->setString(conditionText(conditions));
        goals->enableShadow(engine::Color4B::BLACK, {2, -2});
    }
    // The blocks are optional: when they are null, the title and the limit are still filled in.
    if (engine::Node* holder = Utils::require(root, "goalsLayerNode"); holder && goalBlocks) {
        goalBlocks->setAnchorPoint({0.5f, 0.5f});
        holder->addChild(goalBlocks);
    }
}

bool GoalsDialogNoButton::init(engine::Node* goalBlocks, const std::map<ConditionType, int>& conditions,
                               std::function<void()> onClosed) {
    if (!initTransition(Style::SlideWithTitle, true) || !loadDialogRoot(layoutName)) return false;
    showGoals(dialogRoot, conditions, goalBlocks);
    // The callback is moved into the action, so it lives on after init returns and is handed to
    // close once showTime has passed.
    runAction(engine::Sequence::create(engine::DelayTime::create(showTime),
                                       engine::CallFunc::create([this, onClosed = std::move(onClosed)] {
                                           close(onClosed);
                                       })));
    presentDialog();
    return true;
}
