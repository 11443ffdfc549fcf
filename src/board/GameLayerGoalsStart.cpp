// The start of play: the goals dialog, then ready-go.
#include "board/GameLayer.h"
#include "core/GlobalGoalTables.h"
#include "engine/Button.h"
#include "engine/NodeFind.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"
#include "ui/GoalsDialogNoButton.h"

namespace {

constexpr int dialogZOrder = 100;
constexpr float goalBlockSpacing = 160;

}  // namespace

engine::Node* GameLayer::generateGoalBlocks(bool forLevel) {
    auto* blocks = engine::Node::create();
    const std::map<GoalType, int> goals = forLevel ? progress.goalsRemaining : levelManager->getGoals();
    const float first = -goalBlockSpacing * static_cast<float>(goals.size() - 1) / 2;
    float x = first;
    for (const auto& [goal, count] : goals) {
        auto* icon = engine::Sprite::createWithSpriteFrameName(Global::goalImageMap.at(goal));
        icon->setPosition(x, 0);
        blocks->addChild(icon);
        if (goal != GoalType::None) {
            auto* number = engine::Label::createWithBMFont("goal.fnt", std::to_string(count));
            // As large as the counts of the goals and rewards dialogs (ItemBlocksLayer).
            number->setFontSize(44);
            number->setPosition(x + 40, -40);
            blocks->addChild(number);
        }
        x += goalBlockSpacing;
    }
    return blocks;
}

void GameLayer::connectPauseButton() {
    // Pausing is refused outside play, so the button can work from the start.
    if (auto* pause = Utils::find<engine::Button>(scene.rootNode, "buttonPause"))
        pause->addClickEventListener([this](engine::Ref*) { gamePause(); });
}

void GameLayer::gameGoals() {
    connectPauseButton();
    auto onClosed = [this] {
        turn.gameState = GameState::Intro;
        AnimationManager::readyGo(scene.bannerNode, scene.boardCenter, [this] {
            SFX::enableBGM(UserZindo::inst()->getIsMusicOn());
            SFX::bgm(SFX::BGM_battle, true);
            giveTutorialProp();
            turn.gameState = GameState::Playing;
            startTutorial();
        });
    };
    auto* dialog = GoalsDialogNoButton::create(generateGoalBlocks(true), levelManager->getConditions(), onClosed);
    if (dialog) {
        scene.rootNode->addChild(dialog, dialogZOrder);
    } else {
        // Without its layout the dialog cannot show; play still starts.
        onClosed();
    }
}

