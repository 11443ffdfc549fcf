#include "board/GameLayer.h"
#include "core/GlobalGoalTables.h"
#include "core/GlobalNames.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "fx/SFX.h"

void GameLayer::showGoalCount(engine::Node* goalNode, bool shown) {
    // The badge behind the count keeps it legible on light and dark goal pictures alike.
    for (const char* part : {"goalNumber", "goalBadge"}) {
        if (engine::Node* node = Utils::find(goalNode, part)) node->setVisible(shown);
    }
}

void GameLayer::updateGoalsUI() {
    for (const auto& [goal, remaining] : progress.goalsRemaining) {
        engine::Node* node = layoutNode(scene.goalNodeNames[goal]);
        if (!node) continue;
        // The parts are the goal node's own children: a look among them costs
        // less than one in the level's remembered nodes.
        auto* label = Utils::find<engine::ImageView>(node, "goalLabel");
        auto* number = Utils::find<engine::Label>(node, "goalNumber");
        engine::Node* tick = Utils::find(node, "goalTick");
        if (remaining < 1) {
            if (tick && !tick->isVisible()) {
                if (label) {
                    label->loadTexture(Global::goalCompletePrefix + Global::goalImageMap.at(goal));
                    const float scale = label->getScale();
                    label->setOpacity(0);
                    label->runAction(engine::Spawn::create(
                        engine::FadeIn::create(0.5f),
                        engine::Sequence::create(engine::ScaleTo::create(0.25f, scale * 1.1f),
                                                 engine::ScaleTo::create(0.25f, scale))));
                }
                tick->setVisible(true);
                showGoalCount(node, false);
                SFX::sound(SFX::SFX_goal_finish);
            }
        } else {
            if (tick) tick->setVisible(false);
            showGoalCount(node, goal != GoalType::None);
            if (number) {
                number->setBMFontFilePath("condition.fnt");
                number->setString(std::to_string(remaining));
            }
            SFX::sound(SFX::SFX_goal_get);
        }
    }
}
