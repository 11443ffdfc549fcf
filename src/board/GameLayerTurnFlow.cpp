// The per-frame turn driver. Each frame runs the steps below in order; a
// frame in which animations still run ends after the score display.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "board/GameLayer.h"
#include "core/GlobalConstants.h"
#include "core/Random.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"

namespace {

constexpr float idleInterval = 3;
constexpr float hintDelay = 5;
constexpr float lastSecondsWarning = 6;
constexpr int lowStepsWarning = 4;
constexpr float clockHold = 0.1f;
constexpr float rippleDelay = 0.08f;
constexpr auto waitingState = ChickenState::Stand;
constexpr const char* litStarFrame = "GameLayer/starBarStarLit.webp";
constexpr auto worriedState = ChickenState::Anxious;
constexpr auto hintState = ChickenState::Sleepy;

}  // namespace

void GameLayer::update(float dt) {
    if (turn.resumeHeld) {
        // A resumed board drops in, then takes touches again, with nothing else run.
        updateScoreDisplay();
        if (effects.cellEffectsRunning()) return;
        turn.resumeHeld = false;
        resumePanelSwings();
        turn.touchEnabled = turn.touchReady = acceptsTaps();
        return;
    }
    // The last frame ended on an idle point (its actions landed the last points too).
    keepAttempt();
    runTurn(dt);
}

void GameLayer::runTurn(float dt) {
    progress.unreportedPlaySeconds += dt;
    if (turn.gameState == GameState::Playing) runClockAndTimers(dt);
    updateStarMeter();
    if (progress.pendingScore == 0) handOverOutcome();
    updateScoreDisplay();

    if (effects.cellEffectsRunning()) {
        turn.touchEnabled = false;
        turn.touchReady = false;
        return;
    }
    const bool accepting = acceptsTaps();
    turn.touchEnabled = accepting;
    turn.touchReady = accepting;

    if (turn.stepCount != turn.lastSeenStepCount) {
        turn.hintTimer = 0;
        turn.lastSeenStepCount = turn.stepCount;
        turn.unglueScheduled = true;
        turn.reshufflesWithoutStep = 0;
    }
    if (turn.refillPending) {
        refillStars();
        if (engine::Node* combo = scene.bannerNode->getChildByName(AnimationManager::comboRootName)) {
            AnimationManager::fadeOutComboText(combo);
        }
        return;
    }
    if (turn.unglueScheduled) {
        turn.unglueScheduled = false;
        unglueStars();
    }
    bool filled = false;
    if (turn.fillVacantScheduled) {
        turn.fillVacantScheduled = false;
        if (grids.boardMode == 1) filled = fillVacantCols();
    }
    if (turn.gameState == GameState::Playing && !filled) runEndOfStepPipeline();
    if (turn.gameState == GameState::Playing && effects.goalFlights == 0 && effects.behaviourAnims == 0 &&
        progress.pendingScore == 0) {
        checkLevelComplete();
        // A step picks its cells only on a settled board that takes taps (after
        // the falls and behaviours of the last step, or of the start), and only
        // there can it tell whether they can still be tapped.
        const bool settled = turn.gameState == GameState::Playing && turn.touchEnabled && effects.recolourAnims == 0 &&
                             !progress.goalsComplete;
        if (settled && turn.tutorialStepsLeft > 0) {
            if (!scene.rootNode->getChildByName(tutorialDialogName)) showTutorialStep();
            releaseStuckTutorialStep();
        }
    }
    if (turn.gameState == GameState::BonusTime && !progress.bonusWaveRunning) {
        if (progress.bonusCount >= 1) {
            applyBonus();
        } else {
            turn.gameState = progress.starsEarned > 0 ? GameState::Won : GameState::Lost;
        }
    }
}

bool GameLayer::acceptsTaps() const {
    return turn.gameState == GameState::Playing && !turn.refillPending &&
           (progress.stepsLeft > 0 || progress.timeLeft > clockHold);
}

void GameLayer::runClockAndTimers(float dt) {
    if (progress.conditionType == ConditionType::Time) {
        if (progress.timeLeft >= 0 && turn.tutorialStepsLeft == 0) {
            const int whole = static_cast<int>(std::floor(progress.timeLeft));
            if (whole != progress.lastWholeSecond) {
                progress.lastWholeSecond = whole;
                progress.tickSoundId = static_cast<int>(SFX::sound(
                    progress.timeLeft <= lastSecondsWarning ? SFX::SFX_countdown_fast : SFX::SFX_countdown_normal));
            }
            // The text changes once a second; it is set again sooner only
            // when something else (a bonus bomb, a continue) has changed it.
            const int seconds = std::max(0, static_cast<int>(progress.timeLeft));
            if (scene.conditionLabel &&
                (seconds != scene.shownClockSeconds || scene.conditionLabel->getString() != scene.shownClockText)) {
                displayTime(progress.timeLeft);
                scene.shownClockSeconds = seconds;
                scene.shownClockText = scene.conditionLabel->getString();
            }
            // With instant effects the clock is charged the time they would have taken.
            const engine::Director* director = engine::Director::getInstance();
            progress.timeLeft -= director->isInstantEffects() ? director->getEffectiveFrameTime() : dt;
            const bool resolving = effects.goalFlights > 0 || effects.boardEntryAnims > 0 || effects.movingStars > 0 ||
                                   effects.behaviourAnims > 0 || effects.explosions > 0;
            if (progress.timeLeft <= 0 && resolving) progress.timeLeft = clockHold;
        }
        // Goals already met win even if the clock ran out while the score was still landing.
        if (progress.timeLeft < 0 && !progress.goalsRemaining.contains(GoalType::None) && !progress.goalsComplete)
            turn.gameState = GameState::Lost;
    } else if (scene.conditionLabel && scene.shownSteps != progress.stepsLeft) {
        scene.shownSteps = progress.stepsLeft;
        scene.conditionLabel->setString(std::to_string(progress.stepsLeft));
    }

    if (turn.idleTimer > idleInterval) {
        runIdleAnimation();
        turn.idleTimer = 0;
    } else {
        turn.idleTimer += dt;
    }
    turn.hintTimer = props.propSelected != 0 ? 0 : turn.hintTimer + dt;
}

void GameLayer::runIdleAnimation() {
    const bool worried = progress.conditionType == ConditionType::Steps ? progress.stepsLeft < lowStepsWarning
                                                                        : progress.timeLeft <= lastSecondsWarning;
    for (const char* name : {"chickenNodeOne", "chickenNodeTwo"}) {
        AnimationManager::runChickenAnimation(layoutNode(name), worried ? worriedState : waitingState);
    }
    for (int index = 0; index < grids.board.size(); ++index) {
        StarSprite* cell = grids.board[index];
        if (!cell->getHasIdleAnimation() || cell->getAnimationState() != AnimationState::Still) continue;
        const auto chance = idleAnimationChance.find(cell->getStarType());
        // The draw is made under a cloud too, so clouds change no later draw; only the hop is not seen.
        if (chance != idleAnimationChance.end() && Utils::randFloat01() < chance->second && !underCloud(index)) {
            AnimationManager::runStarIdleAnimation(cell);
        }
    }
}

void GameLayer::updateStarMeter() {
    for (int i = 0; i < 3; ++i) {
        if (progress.starsEarned != i || progress.score < progress.starThresholds[static_cast<std::size_t>(i)])
            continue;
        showStarLit(i);
        AnimationManager::runStarCriteriaAnimation(layoutNode("star" + std::to_string(i + 1)));
        ++progress.starsEarned;
    }
}

void GameLayer::showStarLit(int star) {
    // A reached star lights up on the bar and stays lit.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(layoutNode("star" + std::to_string(star + 1))))
        sprite->setSpriteFrame(litStarFrame);
}

void GameLayer::handOverOutcome() {
    if (turn.gameState == GameState::Won || turn.gameState == GameState::Lost) {
        const bool won = turn.gameState == GameState::Won;
        // The attempt is over: a continue after a loss is saved again at its first idle point.
        dropAttempt();
        turn.gameState = won ? GameState::VictoryShown : GameState::LossShown;
        // Counted once the score has landed, so stars won during the bonus count too.
        if (won && progress.starsEarned - progress.starsAtCompletion >= Achievements::luckyStarsThreshold)
            ++progress.ingameStats[AchievementStatsKey::StatLuckyStar];
        reportIngameStats();
        if (won && progress.starsEarned > 0) {
            gameVictory();
        } else {
            gameLoss();
        }
    } else if (turn.gameState == GameState::LossShown && !turn.lossAnimationRunning) {
        turn.lossAnimationRunning = true;
        engine::Vec2 position;
        for (const char* name : {"topPanel", "chickenRoot", "chickenNodeOne"}) {
            if (engine::Node* node = layoutNode(name)) position = position + node->getPosition();
        }
        engine::Node* chicken = layoutNode("chickenNodeOne");
        if (chicken) chicken->setVisible(false);
        AnimationManager::runChickenLossAnimation(scene.rootNode, position, true, [this, chicken] {
            if (chicken) chicken->setVisible(true);
            turn.lossAnimationRunning = false;
        });
    }
}

void GameLayer::updateScoreDisplay() {
    if (scene.scoreLabel && scene.shownScore != progress.score) {
        scene.shownScore = progress.score;
        scene.scoreLabel->setString(std::to_string(progress.score));
    }
    for (int i = 0; i < static_cast<int>(scene.starBars.size()); ++i) {
        engine::LoadingBar* bar = scene.starBars[static_cast<std::size_t>(i)];
        if (!bar) continue;
        if (i < progress.starsEarned) {
            bar->setPercent(100);
        } else if (i == progress.starsEarned) {
            const int target = progress.starThresholds[static_cast<std::size_t>(i)];
            const int previous = i > 0 ? progress.starThresholds[static_cast<std::size_t>(i - 1)] : 0;
            const float span = static_cast<float>(std::max(target - previous, 1));
            bar->setPercent(8 + 80 * static_cast<float>(progress.score - previous) / span);
        } else {
            bar->setPercent(0);
        }
    }
}

void GameLayer::runEndOfStepPipeline() {
    if (!checkSolvable()) {
        reshuffleOrLose();
        return;
    }
    bool jumpersActed = false;
    if (!turn.rabbitPhaseDone) {
        turn.touchEnabled = false;
        runRabbitBehaviorActionsOnStepEnded(
            behaviorManager->applyRabbitBehaviorOnStepEnded(grids.board, levelManager->getHasGlue(), turn.stepCount));
        turn.rabbitPhaseDone = true;
        jumpersActed = true;
    } else if (!turn.eaglePhaseDone) {
        turn.touchEnabled = false;
        runEagleBehaviorActionsOnStepEnded(
            behaviorManager->applyEagleBehaviorOnStepEnded(grids.board, levelManager->getHasGlue(), turn.stepCount));
        turn.eaglePhaseDone = true;
    } else if (!turn.constraintsPhaseDone) {
        turn.touchEnabled = false;
        maintainConstraints(behaviorManager->maintainConstraintsOnStepEnded(grids.board, grids.overlay,
                                                                            levelManager->getConstraints(),
                                                                            turn.stepCount));
        turn.constraintsPhaseDone = true;
    } else if (turn.hatcheryPending) {
        runHatcheryPhase();
    }
    if (jumpersActed || turn.hintTimer <= hintDelay) return;
    for (const char* name : {"chickenNodeOne", "chickenNodeTwo"}) {
        AnimationManager::runChickenAnimation(layoutNode(name), hintState);
    }
    if (turn.tutorialStepsLeft == 0) {
        getLargestNeighborhood(1, true);
        runStarHighlightAnimation();
    }
    turn.hintTimer = 0;
}

void GameLayer::runStarHighlightAnimation() {
    for (int index : search.largestNeighborhoodStars) {
        for (StarSprite* cell : {grids.board[index], grids.overlay[index]}) {
            if (cell->getAnimationState() == AnimationState::Highlighted) continue;
            cell->resetStarStates(positionOfItem(index / 9, index % 9), false);
            cell->setAnimationState(AnimationState::Highlighted);
            // The hint keeps what a cloud covers covered: no pulse there.
            if (underCloud(index)) continue;
            engine::Action* pulse = AnimationManager::highlightStarWithSkew(cell);
            cell->setStarAnimation(pulse);
            cell->runAction(pulse);
        }
    }
}

void GameLayer::reshuffleOrLose() {
    // A board that stays dead however often it is recoloured (every bird
    // caged, say) would reshuffle for ever; after this many tries it is lost.
    if (grids.boardMode == 1 || turn.reshufflesWithoutStep >= maxReshufflesWithoutStep) {
        // The step that left the board dead may have met the goals (its goal
        // sprites may still be flying): then the completion test decides, and
        // until it does the board offers no tap.
        if (!progress.goalsComplete && effects.goalFlights == 0) {
            turn.gameState = GameState::Lost;
        } else {
            turn.touchEnabled = false;
            turn.touchReady = false;
        }
        return;
    }
    ++turn.reshufflesWithoutStep;
    int centre = 4 * 9 + 4;
    if (!search.largestNeighborhoodStars.empty()) centre = search.largestNeighborhoodStars.nth(0);
    const int r0 = centre / 9;
    const int c0 = centre % 9;
    const std::vector<int> rates = levelManager->getDroprates();
    for (int index = 0; index < grids.board.size(); ++index) {
        StarSprite* cell = grids.board[index];
        const int colour = cell->getColorIndex();
        if (colour == ColorIndex::None || colour == ColorIndex::Rainbow) continue;
        ++effects.recolourAnims;
        const int row = index / 9;
        const int col = index % 9;
        cell->resetStarStates(positionOfItem(row, col), false);
        const float delay = rippleDelay * static_cast<float>(std::abs(row - r0) + std::abs(col - c0));
        AnimationManager::randomColor(cell, rates, delay, &effects.recolourAnims);
    }
    SFX::sound(SFX::SFX_refresh);
}

void GameLayer::displayTime(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%d%d", whole / 60, whole % 60 / 10, whole % 10);
    if (scene.conditionLabel) scene.conditionLabel->setString(text);
}
