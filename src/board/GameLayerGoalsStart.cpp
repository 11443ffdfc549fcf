// The start of play: the goals dialog, ready-go, and the tutorial steps.
#include "board/GameLayer.h"
#include "core/GlobalGoalTables.h"
#include "core/TutorialData.h"
#include "core/TutorialScripts.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/NodeFind.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"
#include "ui/GoalsDialogNoButton.h"
#include "ui/LanguageSetting.h"
#include "ui/TutorialDialog.h"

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
            number->setPosition(x + 40, -40);
            blocks->addChild(number);
        }
        x += goalBlockSpacing;
    }
    return blocks;
}

void GameLayer::gameGoals() {
    // Pausing is refused outside play, so the button can work from the start.
    if (auto* pause = Utils::find<engine::Button>(scene.rootNode, "buttonPause"))
        pause->addClickEventListener([this](engine::Ref*) { gamePause(); });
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

void GameLayer::startTutorial() {
    const auto steps = Global::tutorialData.find(progress.levelId);
    if (steps == Global::tutorialData.end() || UserZindo::inst()->getTutorialLevel() >= progress.levelId) return;
    props.propsCharged = true;
    // The turn driver shows step 0 once the board has settled from the start's behaviours.
    turn.tutorialStepsLeft = static_cast<int>(steps->second.size());
}

void GameLayer::showTutorialStep() {
    const auto steps = Global::tutorialData.find(progress.levelId);
    if (steps == Global::tutorialData.end() || turn.tutorialStepsLeft <= 0) return;
    const int index = static_cast<int>(steps->second.size()) - turn.tutorialStepsLeft;
    if (index < 0) return;
    const TutorialData& step = steps->second[static_cast<std::size_t>(index)];
    highlightSelectableNodes(progress.levelId);
    std::function<void()> onClosed;
    if (step.flag) onClosed = [this] { endReadTutorialStep(); };
    auto* dialog = TutorialDialog::create(LanguageSetting::Translate(step.textKey),
                                          engine::Director::getInstance()->getVisibleSize(), step.position,
                                          std::move(onClosed));
    if (!dialog) {
        // A missing panel must not hold the level: the step counts as seen.
        --turn.tutorialStepsLeft;
        clearSelectableHighlights();
        return;
    }
    scene.rootNode->addChild(dialog, dialogZOrder, tutorialDialogName);
    arrangeTutorialDialog(*dialog, step);
}


void GameLayer::endReadTutorialStep() {
    --turn.tutorialStepsLeft;
    clearSelectableHighlights();
}

bool GameLayer::tutorialRunning() const { return turn.tutorialStepsLeft > 0; }

const TutorialScript* GameLayer::tutorialScript() const {
    const auto steps = Global::tutorialData.find(progress.levelId);
    if (turn.tutorialStepsLeft <= 0 || steps == Global::tutorialData.end()) return nullptr;
    return findTutorialScript(progress.levelId, static_cast<int>(steps->second.size()) - turn.tutorialStepsLeft);
}

void GameLayer::releaseStuckTutorialStep() {
    const auto steps = Global::tutorialData.find(progress.levelId);
    if (turn.tutorialStepsLeft <= 0 || steps == Global::tutorialData.end()) return;
    const int index = static_cast<int>(steps->second.size()) - turn.tutorialStepsLeft;
    if (index < 0 || steps->second[static_cast<std::size_t>(index)].flag) return;
    auto* dialog = dynamic_cast<TutorialDialog*>(scene.rootNode->getChildByName(tutorialDialogName));
    if (!dialog || dialog->hasCloseButton()) return;
    // With a free prop the step also ends on its use, which any cell on the board takes.
    const TutorialScript* script = tutorialScript();
    const bool propStep = script && script->prop;
    for (int cell : search.selectableHighlights) {
        const StarType type = grids.board[cell]->getStarType();
        if (tapStartsStep(cell) || (propStep && type != StarType::Empty && type != StarType::None)) return;
    }
    if (turn.tutorialStepReleased < 0) turn.tutorialStepReleased = index;
    dialog->offerClose([this] { endReadTutorialStep(); });
}
