// The per-frame turn driver. Each frame runs the steps below in order; a
// frame in which animations still run ends after the score display.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/GameLayer.h"
#include "core/GlobalConstants.h"
#include "core/Random.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"
#include "profile/UserZindo.h"

namespace {

constexpr float idleInterval = 3;
// Compared with hintTimer, which a new step, a selected prop or a shown hint sets back to 0.
constexpr float hintDelay = 5;
// Shared by the fast countdown sound and the worried idle pose, so changing it moves both.
constexpr float lastSecondsWarning = 6;
// The test is a strict less-than, so worry starts at 3 steps left.
constexpr int lowStepsWarning = 4;
// Where the clock is held while a move is still resolving. Since update wants more than this
// before it accepts taps, a held clock alone does not open the board.
constexpr float clockHold = 0.1f;
constexpr float rippleDelay = 0.08f;
constexpr int waitingState = 1;
constexpr int worriedState = 6;
constexpr int hintState = 5;

}  // namespace

// Drives the level through flags and counters that other methods set. The outcome is handed over
// before the board is worked on, so a win or loss decided late in one frame is acted on in a later
// one, once pendingScore is 0.
void GameLayer::update(float dt) {
    if (gameState == GameState::Playing) runClockAndTimers(dt);
    updateStarMeter();
    if (pendingScore == 0) handOverOutcome();
    updateScoreDisplay();

    // Everything below may assume a board at rest.
    if (cellEffectsRunning()) {
        touchEnabled = false;
        touchReady = false;
        return;
    }
    // Either a step or time left is enough, so one test serves both kinds of level. It is set
    // ahead of the work below, which may take touch away again in the same frame.
    const bool accepting = gameState == GameState::Playing && !refillPending && (stepsLeft > 0 || timeLeft > clockHold);
    touchEnabled = accepting;
    touchReady = accepting;

    // A changed count means a step was taken: the hint wait starts over, ungluing is due, and the
    // limit on reshuffles in a row starts afresh.
    if (stepCount != lastSeenStepCount) {
        hintTimer = 0;
        lastSeenStepCount = stepCount;
        unglueScheduled = true;
        reshufflesWithoutStep = 0;
    }
    // A refill takes the whole frame, so ungluing, end-of-step phases and the completion test wait
    // for a later one.
    if (refillPending) {
        refillStars();
        if (engine::Node* combo = bannerNode->getChildByName(AnimationManager::comboRootName)) {
            AnimationManager::fadeOutComboText(combo);
        }
        return;
    }
    if (unglueScheduled) {
        // Cleared before the call, so a request raised during it would last until the next frame.
        unglueScheduled = false;
        unglueStars();
    }
    bool filled = false;
    if (fillVacantScheduled) {
        fillVacantScheduled = false;
        if (boardMode == 1) filled = fillVacantCols();
    }
    // A board that has just been filled is not yet judged for remaining moves.
    if (gameState == GameState::Playing && !filled) runEndOfStepPipeline();
    // The state is tested again because the pipeline may have just set it to Lost.
    if (gameState == GameState::Playing && goalFlights == 0 && behaviourAnims == 0 && pendingScore == 0) {
        if (tutorialStepsLeft > 0 && !rootNode->getChildByName(tutorialDialogName)) showTutorialStep();
        checkLevelComplete();
    }
    if (gameState == GameState::BonusTime && !bonusWaveRunning) {
        if (bonusCount >= 1) {
            applyBonus();
        } else {
            // Running out of bonus does not by itself win: at least one star is needed.
            gameState = starsEarned > 0 ? GameState::Won : GameState::Lost;
        }
    }
}

// Called just while playing, so the clock, the idle timer and the hint timer all stand still in
// other states.
void GameLayer::runClockAndTimers(float dt) {
    if (conditionType == ConditionType::Time) {
        // The clock also waits while a tutorial runs, and stops counting once it is below 0.
        if (timeLeft >= 0 && tutorialStepsLeft == 0) {
            const int whole = static_cast<int>(std::floor(timeLeft));
            // One tick per whole second. Going from 7.01 to 6.99 plays the normal sound, as 6.99
            // is above 6; going from 6.01 to 5.99 plays the fast one.
            if (whole != lastWholeSecond) {
                lastWholeSecond = whole;
                tickSoundId = static_cast<int>(
                    SFX::sound(timeLeft <= lastSecondsWarning ? SFX::SFX_countdown_fast : SFX::SFX_countdown_normal));
            }
            // The text changes once a second; it is set again sooner only
            // when something else (a bonus bomb, a continue) has changed it.
            const int seconds = std::max(0, static_cast<int>(timeLeft));
            if (conditionLabel && (seconds != shownClockSeconds || conditionLabel->getString() != shownClockText)) {
                displayTime(timeLeft);
                shownClockSeconds = seconds;
                shownClockText = conditionLabel->getString();
            }
            timeLeft -= dt;
            const bool resolving =
                goalFlights > 0 || boardEntryAnims > 0 || movingStars > 0 || behaviourAnims > 0 || explosions > 0;
            // Gives a move in progress the chance to finish: 0.05 left minus a frame of 0.1 would
            // be -0.05, but with explosions running it becomes 0.1. This repeats until nothing
            // resolves, and then the time can run out.
            if (timeLeft <= 0 && resolving) timeLeft = clockHold;
        }
        // Goals already met win even if the clock ran out while the score was still landing.
        if (timeLeft < 0 && !goalsRemaining.contains(GoalType::None) && !goalsComplete) gameState = GameState::Lost;
    } else if (conditionLabel && shownSteps != stepsLeft) {
        shownSteps = stepsLeft;
        conditionLabel->setString(std::to_string(stepsLeft));
    }

    if (idleTimer > idleInterval) {
        runIdleAnimation();
        idleTimer = 0;
    } else {
        idleTimer += dt;
    }
    // Held at 0 while a prop is selected, so no hint appears in the middle of choosing its target.
    hintTimer = propSelected != 0 ? 0 : hintTimer + dt;
}

void GameLayer::runIdleAnimation() {
    const bool worried = conditionType == ConditionType::Steps ? stepsLeft < lowStepsWarning
                                                                : timeLeft <= lastSecondsWarning;
    for (const char* name : {"chickenNodeOne", "chickenNodeTwo"}) {
        AnimationManager::runChickenAnimation(layoutNode(name), worried ? worriedState : waitingState);
    }
    for (int index = 0; index < board.size(); ++index) {
        StarSprite* cell = board[index];
        // A sprite busy with another animation is passed over, so the idle one does not cut into
        // it.
        if (!cell->getHasIdleAnimation() || cell->getAnimationState() != AnimationState::Still) continue;
        const auto chance = idleAnimationChance.find(cell->getStarType());
        // Types without an entry do not idle. A chance of 0.25 plays for about one cell in four on
        // each run.
        if (chance != idleAnimationChance.end() && Utils::randFloat01() < chance->second) cell->playIdleAnimation();
    }
}

// Raising starsEarned inside the loop lets one pass award several stars in order. With thresholds
// 100, 200 and 300 and a score of 250, the first two are given and the third waits.
void GameLayer::updateStarMeter() {
    for (int i = 0; i < 3; ++i) {
        if (starsEarned != i || score < starThresholds[static_cast<std::size_t>(i)]) continue;
        AnimationManager::runStarCriteriaAnimation(layoutNode("star" + std::to_string(i + 1)));
        ++starsEarned;
    }
}

void GameLayer::handOverOutcome() {
    if (gameState == GameState::Won || gameState == GameState::Lost) {
        const bool won = gameState == GameState::Won;
        // Moving to a shown state first makes the hand-over below happen once instead of on each
        // frame.
        gameState = won ? GameState::VictoryShown : GameState::LossShown;
        // Counted once the score has landed, so stars won during the bonus count too.
        if (won && starsEarned - starsAtCompletion >= Achievements::luckyStarsThreshold)
            ++ingameStats[AchievementStatsKey::StatLuckyStar];
        // The counts must be passed on before they are initialised again on the next line.
        UserZindo::inst()->updateAchievementStats(ingameStats);
        initAchievementStatsIngame();
        if (won && starsEarned > 0) {
            gameVictory();
        } else {
            gameLoss();
        }
    } else if (gameState == GameState::LossShown && !lossAnimationRunning) {
        // Guards against a second start while the animation plays. The callback clears it, so the
        // animation repeats for as long as the loss stays shown.
        lossAnimationRunning = true;
        engine::Vec2 position;
        for (const char* name : {"topPanel", "chickenRoot", "chickenNodeOne"}) {
            // Adding up the nested positions gives the chicken's place in the root's space; a
            // missing node adds nothing.
            if (engine::Node* node = layoutNode(name)) position = position + node->getPosition();
        }
        engine::Node* chicken = layoutNode("chickenNodeOne");
        if (chicken) chicken->setVisible(false);
        // The callback keeps this layer and the chicken node by plain pointer, so both must
        // outlive the animation.
        AnimationManager::runChickenLossAnimation(rootNode, position, true, [this, chicken] {
            if (chicken) chicken->setVisible(true);
            lossAnimationRunning = false;
        });
    }
}

void GameLayer::updateScoreDisplay() {
    if (scoreLabel && shownScore != score) {
        shownScore = score;
        scoreLabel->setString(std::to_string(score));
    }
    for (int i = 0; i < static_cast<int>(starBars.size()); ++i) {
        engine::LoadingBar* bar = starBars[static_cast<std::size_t>(i)];
        if (!bar) continue;
        if (i < starsEarned) {
            bar->setPercent(100);
        } else if (i == starsEarned) {
            const int target = starThresholds[static_cast<std::size_t>(i)];
            const int previous = i > 0 ? starThresholds[static_cast<std::size_t>(i - 1)] : 0;
            // At least 1, so two equal thresholds do not divide by zero.
            const float span = static_cast<float>(std::max(target - previous, 1));
            // Runs from 8 towards 88 between two thresholds, and the bar jumps to 100 when the
            // star is earned. With thresholds 100 and 300, a score of 200 gives 8 + 80 * 100 / 200
            // = 48.
            bar->setPercent(8 + 80 * static_cast<float>(score - previous) / span);
        } else {
            bar->setPercent(0);
        }
    }
}

// Runs at most one phase per call, in the order rabbits, eagles, constraints, hatchery. The flags
// carry the progress between frames, and since update returns early while effects run, a phase
// starts on the settled result of the one before. The board is tested for a possible move ahead of
// each phase.
void GameLayer::runEndOfStepPipeline() {
    if (!checkSolvable()) {
        reshuffleOrLose();
        return;
    }
    bool jumpersActed = false;
    if (!rabbitPhaseDone) {
        // Overrides the permission update gave earlier in this frame, so no tap lands while the
        // phase changes the board.
        touchEnabled = false;
        runRabbitBehaviorActionsOnStepEnded(
            behaviorManager->applyRabbitBehaviorOnStepEnded(board, levelManager->getHasGlue(), stepCount));
        rabbitPhaseDone = true;
        jumpersActed = true;
    } else if (!eaglePhaseDone) {
        touchEnabled = false;
        runEagleBehaviorActionsOnStepEnded(
            behaviorManager->applyEagleBehaviorOnStepEnded(board, levelManager->getHasGlue(), stepCount));
        eaglePhaseDone = true;
    } else if (!constraintsPhaseDone) {
        touchEnabled = false;
        maintainConstraints(behaviorManager->maintainConstraintsOnStepEnded(board, overlay,
                                                                            levelManager->getConstraints(), stepCount));
        constraintsPhaseDone = true;
    } else if (hatcheryPending) {
        runHatcheryPhase();
    }
    if (jumpersActed || hintTimer <= hintDelay) return;
    for (const char* name : {"chickenNodeOne", "chickenNodeTwo"}) {
        AnimationManager::runChickenAnimation(layoutNode(name), hintState);
    }
    // During a tutorial the chickens still move, but no group is pulsed, which would compete with
    // the step's own lit cells.
    if (tutorialStepsLeft == 0) {
        getLargestNeighborhood(1, true);
        runStarHighlightAnimation();
    }
    hintTimer = 0;
}

void GameLayer::runStarHighlightAnimation() {
    for (int index : largestNeighborhoodStars) {
        for (StarSprite* cell : {board[index], overlay[index]}) {
            // Already pulsing sprites are left alone, so pulses do not pile up on one sprite.
            if (cell->getAnimationState() == AnimationState::Highlighted) continue;
            cell->resetStarStates(positionOfItem(index / 9, index % 9), false);
            cell->setAnimationState(AnimationState::Highlighted);
            engine::Action* pulse = AnimationManager::highlightStar(cell, true);
            cell->setStarAnimation(pulse);
            cell->runAction(pulse);
        }
    }
}

// Answers a board with no possible move: recolour it in place, or end the level.
void GameLayer::reshuffleOrLose() {
    // A board that stays dead however often it is recoloured (every bird
    // caged, say) would reshuffle for ever; after this many tries it is lost.
    if (boardMode == 1 || reshufflesWithoutStep >= maxReshufflesWithoutStep) {
        // The step that left the board dead may have met the goals (its goal
        // sprites may still be flying): then the completion test decides, and
        // until it does the board offers no tap.
        if (!goalsComplete && goalFlights == 0) {
            gameState = GameState::Lost;
        } else {
            touchEnabled = false;
            touchReady = false;
        }
        return;
    }
    ++reshufflesWithoutStep;
    // Row 4, column 4 is the fallback start of the ripple when there is no largest group to start
    // from.
    int centre = 4 * 9 + 4;
    if (!largestNeighborhoodStars.empty()) centre = largestNeighborhoodStars.nth(0);
    const int r0 = centre / 9;
    const int c0 = centre % 9;
    const std::vector<int> rates = levelManager->getDroprates();
    for (int index = 0; index < board.size(); ++index) {
        StarSprite* cell = board[index];
        const int colour = cell->getColorIndex();
        // These cells keep what they are; skipping them before the counter rises keeps it equal to
        // the animations started.
        if (colour == ColorIndex::None || colour == ColorIndex::Rainbow) continue;
        ++recolourAnims;
        const int row = index / 9;
        const int col = index % 9;
        cell->resetStarStates(positionOfItem(row, col), false);
        // The delay grows with the steps across rows and columns from the centre: from row 4,
        // column 4 to row 6, column 1 is 5 steps, so 0.4 seconds.
        const float delay = rippleDelay * static_cast<float>(std::abs(row - r0) + std::abs(col - c0));
        AnimationManager::randomColor(cell, rates, delay, &recolourAnims);
    }
    SFX::sound(SFX::SFX_refresh);
}
