#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "board/GameLayer.h"
#include "core/GlobalConstants.h"
#include "core/GlobalNames.h"
#include "core/Random.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/AssetReport.h"
#include "engine/Director.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

namespace {

// A climbing rabbit or an eating eagle is lifted to this order so it is drawn over the cells it
// crosses; both go back to 0 when their timer fires.
constexpr int raisedZOrder = 100;
// Used for the rabbit's rise, for the passed cell's drop and for the wait before that drop, so the
// three stay in step; a climb of 3 rows takes 0.9 seconds.
constexpr float climbRowDuration = 0.3f;
constexpr float escapeDuration = 0.7f;
constexpr int eggPoints = 100;
// Negative, so adding it to pendingScore lowers the score.
constexpr int eatenPoints = -20;

bool isIceBird(StarType type) {
    return type == StarType::IceBird1 || type == StarType::IceBird2 || type == StarType::IceBird3;
}

// Whatever is not IceBird1 or IceBird2 comes out as 3, so the type has to pass isIceBird first, as
// runIcebirdBehaviorAction makes sure.
int iceBirdLevel(StarType type) { return type == StarType::IceBird1 ? 1 : type == StarType::IceBird2 ? 2 : 3; }

// Seconds an armature's animation lasts at speed 1; 0 when it has none of that name.
double animationLength(const engine::Armature* armature, const std::string& name) {
    // A null armature is accepted and ends up as length 0, which playOnceThen handles like a
    // missing animation.
    const engine::ArmatureData* data = armature ? armature->getArmatureData() : nullptr;
    if (!data) return 0;
    for (const auto& animation : data->animations) {
        if (animation.name != name) continue;
        double length = 0;
        // The speed scale is left out of this sum; playOnceThen divides by it afterwards.
        for (const auto& frame : animation.frames) length += frame.duration;
        return length;
    }
    return 0;
}

// Seconds past its natural end after which an effect counts as over, should
// something else have taken its armature over.
constexpr float effectGrace = 0.5f;

// Runs `onDone` once, when `armature` completes `name`, or when the effect's
// time is up in any case: an armature without that animation (reported) ends
// in the next frame, and one that is interrupted still ends on time.
void playOnceThen(GameLayer& layer, engine::Armature* armature, const std::string& name,
                  std::function<void()> onDone) {
    auto done = std::make_shared<bool>(false);
    auto finish = [done, onDone = std::move(onDone)] {
        if (*done) return;
        *done = true;
        onDone();
    };
    const double length = animationLength(armature, name);
    if (length <= 0) {
        engine::AssetReport::missing("armature animation " + name);
        layer.runAfter(0, finish);
        return;
    }
    engine::ArmatureAnimation* animation = armature->getAnimation();
    animation->setMovementEventCallFunc([finish](engine::Armature*, engine::MovementEventType type, const std::string&) {
        if (type == engine::MovementEventType::COMPLETE) finish();
    });
    animation->play(name);
    const float speed = std::max(animation->getSpeedScale(), 0.01f);
    // With instant effects the armature has ended by then, and the wait
    // charges a timed level's clock what the effect would have taken.
    const float grace = engine::Director::getInstance()->isInstantEffects() ? 0 : effectGrace;
    layer.runAfter(static_cast<float>(length) / speed + grace, finish);
}

// A glue holds whatever rests on it: when a held cell changes places, the
// cell that takes its place is held instead and the one that left falls again.
void exchangeKeepingGlue(GameLayer& layer, StarSprite* a, StarSprite* b) {
    const int aIndex = GameLayer::indexOf(a);
    const int bIndex = GameLayer::indexOf(b);
    const bool aHeld = layer.grids.gluedStars[aIndex] == a;
    const bool bHeld = layer.grids.gluedStars[bIndex] == b;
    layer.exchangeStars(a, b);
    for (const auto& [held, index, left, arrived] : {std::tuple{aHeld, aIndex, a, b}, std::tuple{bHeld, bIndex, b, a}}) {
        if (!held) continue;
        left->setIsDroppable(true);
        layer.grids.gluedStars[index] = arrived;
        arrived->setIsDroppable(false);
    }
}

}  // namespace

void GameLayer::runBehaviorActionsOnStepBegan(const std::vector<int>& cells) {
    for (int index : cells) {
        StarSprite* egg = grids.board[index];
        if (egg->getStarType() != StarType::Egg) continue;
        turn.refillPending = true;
        turn.starScores[index] = eggPoints;
        progress.pendingScore += eggPoints;
        // The points fly at once: a removal starting while the egg is still in
        // the air (a bonus wave does not wait for it) empties the score table,
        // and points left there would never reach the score. The explosion's
        // end then counts the egg for its goal and flies nothing more.
        runScoreBarAnimation(egg);
        turn.starScores[index] = 0;
        explodeStar(egg, 0, nullptr, 0, escapeDuration);
    }
}

void GameLayer::runIcebirdBehaviorAction(StarSprite* iceBird) {
    const StarType type = iceBird->getStarType();
    if (!isIceBird(type)) return;
    if (fallsOutOfBoard(iceBird->getRow(), iceBird->getCol(), false)) {
        // Nothing below can stop it: the ice bird melts into snow where it stands.
        ++effects.explosions;
        iceBird->addAnimationEventListener(Global::icebirdSoundEvent,
                                           [] { SFX::sound(SFX::SFX_icebird_disappear, true); });
        iceBird->getArmature()->getAnimation()->setSpeedScale(1);
        playOnceThen(*this, iceBird->getArmature(), Global::icebirdDisappear, [this, iceBird, type] {
            --effects.explosions;
            iceBird->transformStar(StarType::SnowBlock, levelManager->getDroprates(), {iceBirdLevel(type)});
        });
    } else {
        SFX::sound(SFX::SFX_icebird_magic, true);
        iceBird->playAnimation(Global::icebirdMagic, false, nullptr, 1);
    }
}

void GameLayer::runRabbitBehaviorActionsOnStepEnded(const std::vector<int>& rabbits) {
    const auto constraints = levelManager->getConstraints();
    const auto stepsEntry = constraints.find(ConstraintType::RabbitSteps);
    const int steps = stepsEntry == constraints.end() ? 0 : stepsEntry->second;
    for (int index : rabbits) {
        StarSprite* rabbit = grids.board[index];
        if (rabbit->getStarType() != StarType::Rabbit) continue;
        rabbit->setPosition(positionOfItem(rabbit->getRow(), rabbit->getCol()));
        std::vector<StarSprite*> passed;  // the cells the rabbit climbed over, lowest first
        bool escapes = false;
        for (int i = 0; i < steps; ++i) {
            const int row = rabbit->getRow();
            const int col = rabbit->getCol();
            if (!hasStarAbove(row, col)) {
                escapes = true;
                break;
            }
            StarSprite* above = grids.board(row + 1, col);
            if (!above->getIsDroppable() || above->getStarType() == StarType::Rabbit) break;
            exchangeKeepingGlue(*this, rabbit, above);
            passed.push_back(above);
        }
        const auto escape = [this, rabbit] {
            turn.starScores[indexOf(rabbit)] = 0;
            const auto& goals = goalMap.at(StarType::Rabbit);
            const int colour = rabbit->getColorIndex();
            const GoalType goal = goals[colour >= 0 && colour < static_cast<int>(goals.size()) ? colour : 0];
            // An escape costs the player: the explosion's flight counts one off the two added here.
            if (auto remaining = progress.goalsRemaining.find(goal);
                remaining != progress.goalsRemaining.end() && remaining->second != 0) {
                remaining->second += 2;
            }
            turn.refillPending = true;
            explodeStar(rabbit, 1, rabbit, 0, escapeDuration);
        };
        if (passed.empty()) {
            if (escapes) escape();
            continue;
        }
        rabbit->setLocalZOrder(raisedZOrder);
        SFX::sound(SFX::SFX_rabbit_climb, true);
        std::vector<engine::FiniteTimeAction*> climb;
        for (std::size_t i = 0; i < passed.size(); ++i) {
            StarSprite* cell = passed[i];
            const float y = positionOfItem(cell->getRow() + 1, cell->getCol()).y;
            climb.push_back(AnimationManager::raiseStarWithLegs(rabbit, y, climbRowDuration));
            cell->runAction(engine::Sequence::create(
                engine::DelayTime::create(climbRowDuration * static_cast<float>(i)),
                AnimationManager::swapStars(positionOfItem(cell->getRow(), cell->getCol()), climbRowDuration)));
        }
        rabbit->runAction(engine::Sequence::createWithVector(climb));
        ++effects.behaviourAnims;
        runAfter(climbRowDuration * static_cast<float>(passed.size()), [this, rabbit, escapes, escape] {
            --effects.behaviourAnims;
            rabbit->setLocalZOrder(0);
            if (escapes) escape();
            if (rabbit->getRow() == 0) return;
            StarSprite* below = grids.board(rabbit->getRow() - 1, rabbit->getCol());
            if (below->getStarType() == StarType::Egg && fallsOutOfBoard(below->getRow(), below->getCol(), true)) {
                behaviorManager->applySingleStarBehaviorOnStepBegan(below, turn.stepCount);
                runBehaviorActionsOnStepBegan({indexOf(below)});
            } else if (isIceBird(below->getStarType())) {
                runIcebirdBehaviorAction(below);
            }
        });
    }
}

void GameLayer::runEagleBehaviorActionsOnStepEnded(const std::vector<int>& eagles) {
    for (int index : eagles) {
        StarSprite* eagle = grids.board[index];
        if (eagle->getStarType() != StarType::Eagle) continue;
        const int row = eagle->getRow();
        const int col = eagle->getCol();
        std::vector<std::pair<StarSprite*, BounceMode>> prey;
        for (const auto& [dr, dc, mode] : {std::tuple{1, 0, BounceMode::Up}, std::tuple{-1, 0, BounceMode::Down},
                                           std::tuple{0, -1, BounceMode::Left}, std::tuple{0, 1, BounceMode::Right}}) {
            if (!grids.board.contains(row + dr, col + dc)) continue;
            StarSprite* cell = grids.board(row + dr, col + dc);
            if (cell->getStarType() == StarType::Normal) prey.emplace_back(cell, mode);
        }
        if (prey.empty()) continue;
        const auto [victim, mode] = prey[static_cast<std::size_t>(Utils::randInt(0, static_cast<int>(prey.size()) - 1))];
        eagle->setLocalZOrder(raisedZOrder);
        const float duration = AnimationManager::eatStar(eagle, victim, mode);
        exchangeKeepingGlue(*this, eagle, victim);
        ++effects.behaviourAnims;
        runAfter(duration, [this, eagle, victim] {
            --effects.behaviourAnims;
            eagle->setLocalZOrder(0);
            eagle->setPosition(positionOfItem(eagle->getRow(), eagle->getCol()));
            turn.refillPending = true;
            // An eaten bird costs points and counts for no goal.
            turn.starScores[indexOf(victim)] = eatenPoints;
            progress.pendingScore += eatenPoints;
            explodeStar(victim, 1, victim, 0, escapeDuration);
        });
        return;  // one eagle eats per step
    }
}

void GameLayer::maintainConstraints(const std::map<int, StarType>& changes) {
    std::vector<std::pair<int, StarType>> entries(changes.begin(), changes.end());
    Utils::shuffle(entries);
    const std::vector<int> dropRates = levelManager->getDroprates();
    for (const auto& [index, kind] : entries) {
        StarSprite* cell = grids.board[index];
        const engine::Vec2 place = positionOfItem(cell->getRow(), cell->getCol());
        if (kind != StarType::WoodBird) {
            // A new rabbit keeps the colour of the bird it replaces.
            const std::vector<int> params =
                kind == StarType::Rabbit ? std::vector<int>{cell->getColorIndex() + 1} : std::vector<int>{};
            cell->transformStar(kind, dropRates, params);
            cell->resetStarStates(place, false);
            ++effects.behaviourAnims;
            AnimationManager::emergeStar(cell, place, &effects.behaviourAnims, scene.effectNode);
            continue;
        }
        const int owlIndex = behaviorManager->owlOfTarget(index);
        if (owlIndex >= 0 && grids.board[owlIndex]->getAnimationState() != AnimationState::Highlighted) {
            StarSprite* owl = grids.board[owlIndex];
            owl->setAnimationState(AnimationState::Highlighted);
            SFX::sound(SFX::SFX_owl_magic, true);
            owl->getArmature()->getAnimation()->setSpeedScale(1);
            playOnceThen(*this, owl->getArmature(), Global::owlMagic, [this, owl, owlIndex] {
                if (behaviorManager->owlMagicTargetCount(owlIndex) > 0) return;
                owl->setAnimationState(AnimationState::Still);
                owl->playAnimation(Global::owlMagicEnd, false, nullptr, 1);
            });
        }
        ++effects.behaviourAnims;
        behaviorManager->decrementOwlMagicTargetCount(index);
        // The birds of one owl switch one after another, the last claimed first.
        const float delay = Global::woodSwitchBaseDelayTime +
                            static_cast<float>(behaviorManager->owlMagicTargetCount(owlIndex)) *
                                Global::woodSwitchUnitDelayTime;
        runAfter(delay, [this, cell, index, dropRates] {
            auto turnToWood = [cell, dropRates] {
                if (cell->getStarType() != StarType::Normal) return;
                cell->transformStar(StarType::WoodBird, dropRates, {cell->getColorIndex() + 1});
            };
            SFX::sound(SFX::SFX_wood_switch, true);
            engine::Armature* effect = drawing.woodEffects[index];
            if (effect) {
                effect->setVisible(true);
                effect->getAnimation()->setFrameEventCallFunc(
                    [turnToWood](engine::Armature*, const std::string& event, int) {
                        if (event == Global::woodSwitchEvent) turnToWood();
                    });
            }
            playOnceThen(*this, effect, Global::woodSwitch, [this, effect, turnToWood] {
                turnToWood();  // in case the effect has no switch event
                if (effect) effect->setVisible(false);
                --effects.behaviourAnims;
            });
        });
    }
}
