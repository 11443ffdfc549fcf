/*
 * Works out which blocks beside the removed cells are hurt, and returns the removal set grown by
 * those that broke. updateStarsStatus walks the board and sends one hit per removed neighbour to
 * applyDamageToStar, which lowers hit points and sets removal flags at once but delays sounds and
 * animations by the cell's depth in the search. A bird in wood loses no hit points: runWoodSwitch
 * turns it into a plain bird and counts as a running explosion until it ends, so the end of the
 * step waits for it.
 */
#include <algorithm>
#include <memory>

#include "board/GameLayer.h"
#include "core/GlobalConstants.h"
#include "core/GlobalNames.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

namespace {

// Seconds per layer of the search, the same value that times the explosions in
// GameLayerTapScore.cpp; the two must stay equal or hits and explosions drift apart.
constexpr float depthDelay = 0.45f;
// Far longer than the wood-switch effect ever plays.
constexpr float woodSwitchLongest = 3;
constexpr int tileZOrder = -100;

bool takesBlastDamage(StarType type) {
    return type == StarType::Eagle || type == StarType::SnowBlock || type == StarType::Owl;
}

}  // namespace

// Returns true only when the hit breaks its target, which may be the cage over the cell and not
// the cell itself. Callers tell the two apart by the removal flag, already set on return.
bool GameLayer::applyDamageToStar(StarSprite* cell, int damage) {
    const int index = indexOf(cell);
    cell->setLocalZOrder(0);
    if (engine::Sprite* tile = drawing.foregroundSprites[index]) tile->setLocalZOrder(tileZOrder);
    if (engine::Sprite* glue = drawing.glueSprites[index]) glue->setLocalZOrder(Global::glueZOrder);
    // The effects of a hit wait for the cell's layer of the search to go off.
    const float delay =
        search.neighbors.contains(index) ? static_cast<float>(search.neighbors.at(index)) * depthDelay : 0;

    const HitOutcome outcome = hitOutcome(*cell, *grids.overlay[index], damage);
    if (outcome.target == HitTarget::Cage) {
        StarSprite* cage = grids.overlay[index];
        cage->setHitPoints(cage->getHitPoints() - damage);
        if (outcome.breaks) cage->setIsNeedRemove(true);
        runAfter(delay, [this, cage, index] {
            SFX::sound(SFX::SFX_pop_box, true);
            if (cage->getHitPoints() > 0) AnimationManager::runHpUpdateAnimation(cage);
            AnimationManager::explodeStar(drawing.cellSprites[index],
                                          frameSet(AnimationManager::explosionFormatOther.at(StarType::Cage),
                                                   AnimationManager::explosionAnimationSequenceOther),
                                          0);
        });
        // The cage takes the whole hit: the bird inside keeps its hit points and its flag.
        return outcome.breaks;
    }
    if (outcome.target == HitTarget::None) return false;
    if (outcome.target == HitTarget::WoodBird) {
        runWoodSwitch(cell, delay);
        return false;
    }
    // The type is copied for the delayed effect, as the cell may have been transformed by the time
    // that runs.
    const StarType type = cell->getStarType();
    cell->setHitPoints(cell->getHitPoints() - damage);
    if (type == StarType::Eagle) behaviorManager->applySingleStarBehaviorOnStepBegan(cell, turn.stepCount);
    runAfter(delay, [cell, type] {
        if (type == StarType::Eagle) SFX::sound(SFX::SFX_eagle_hit, true);
        if (type == StarType::SnowBlock) SFX::sound(SFX::SFX_pop_ice, true);
        if (cell->getHitPoints() > 0) AnimationManager::runHpUpdateAnimation(cell);
    });
    if (outcome.breaks) cell->setIsNeedRemove(true);
    return outcome.breaks;
}

void GameLayer::runWoodSwitch(StarSprite* bird, float delay) {
    // Counted before the delay, so endExplosion cannot close the step while the switch is still
    // waiting to start.
    ++effects.explosions;
    const int index = indexOf(bird);
    // The bird changes at the effect's colour event, or at its end if the
    // event never comes; the switch ends once, however the effect ends.
    auto switched = std::make_shared<bool>(false);
    auto change = [this, bird, switched] {
        if (*switched) return;
        *switched = true;
        bird->transformStar(StarType::Normal, levelManager->getDroprates(),
                            {StarSprite::colorIndexToColorParam(bird->getColorIndex())});
        ++progress.ingameStats[AchievementStatsKey::StatWooden];
    };
    auto ended = std::make_shared<bool>(false);
    // Reached from the missing effect, the failed play, the completed movement and the timer. The
    // shared flag lets only the first through, since a second endExplosion would take away another
    // cell's count.
    auto finish = [this, change, ended, index] {
        if (*ended) return;
        *ended = true;
        change();
        if (engine::Armature* effect = drawing.woodEffects[index]) effect->setVisible(false);
        endExplosion();
    };
    runAfter(delay, [this, index, change, finish] {
        SFX::sound(SFX::SFX_wood_switch, true);
        engine::Armature* effect = drawing.woodEffects[index];
        if (!effect) return finish();
        auto* animation = effect->getAnimation();
        animation->setFrameEventCallFunc([change](engine::Armature*, const std::string& event, int) {
            if (event == Global::woodSwitchEvent) change();
        });
        animation->setMovementEventCallFunc(
            [finish](engine::Armature*, engine::MovementEventType type, const std::string&) {
                if (type == engine::MovementEventType::COMPLETE) finish();
            });
        effect->setVisible(true);
        if (!animation->play(Global::woodSwitch)) return finish();
        // An effect that never reports its end must not hold the step up. With
        // instant effects it has ended by then, and the wait charges a timed
        // level's clock what the effect would have taken.
        const bool instant = engine::Director::getInstance()->isInstantEffects();
        runAfter(instant ? static_cast<float>(animation->getDuration()) / std::max(animation->getSpeedScale(), 0.01f)
                         : woodSwitchLongest,
                 finish);
    });
}

// Neighbours are looked up in removal, not in the growing result, so a block that breaks here does
// not hurt the blocks beside it in the same pass.
CellMap<int> GameLayer::updateStarsStatus(const CellMap<int>& removal) {
    CellMap<int> result = removal;
    const bool blastHurts = turn.gameState == GameState::Playing || turn.gameState == GameState::RainbowTime;
    for (int index = 0; index < grids.board.size(); ++index) {
        StarSprite* block = grids.board[index];
        const StarType type = block->getStarType();
        const bool hatchery = type == StarType::Hatchery;
        if (!hatchery && !takesBlastDamage(type)) continue;
        for (Direction direction : {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
            const StarSprite* next = neighborOf(block, direction);
            if (!next || !removal.contains(indexOf(next))) continue;
            if (hatchery) {
                // Runs once per removed neighbour, so two removed sides lower the cooldown twice.
                behaviorManager->decrementHatcheryCooldown(index);
                turn.hatcheryPending = true;
                continue;
            }
            if (!blastHurts) continue;
            // Each removed neighbour is one hit; the block goes off a layer after the nearest.
            const int depth = removal.at(indexOf(next)) + 1;
            // Must come before the hit, which reads its delay from this entry. With removed
            // neighbours at depth 3 on the left and 1 on the right, the first hit waits 4 layers
            // (1.8 s) and the second 2 layers (0.9 s).
            if (!search.neighbors.contains(index) || depth < search.neighbors.at(index))
                search.neighbors[index] = depth;
            search.originOf[index] = index;
            if (applyDamageToStar(block, 1) && !result.contains(index)) result[index] = 1;
        }
    }
    return result;
}
