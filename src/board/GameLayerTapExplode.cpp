/*
 * Carries a cell from the start of its explosion to the empty or bridged cell left behind, and
 * counts the explosions still running. explodeStar adds one to the count and picks the effect by
 * type; its routes lead to endCellExplosion, which settles crown, goals, statistics and points
 * before it empties the cell. endExplosion takes the count down, and the last one to finish
 * reopens the end-of-step phases and asks for vacant cells to be filled. Each count up therefore
 * needs exactly one count down, or the turn stalls or moves on too early.
 */
#include <algorithm>
#include <optional>

#include "board/GameLayer.h"
#include "core/GlobalConstants.h"
#include "core/GlobalNames.h"
#include "engine/Action.h"
#include "engine/Armature.h"
#include "engine/Sprite.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

namespace {

// A plain bird going off this soon after the tap takes the first frame set.
constexpr float earlyExplosion = 0.4f;
constexpr float eggJumpHeight = 700;
constexpr int eggZOrder = 100;
// Five bits, one for each colour from 0 to 4: 16 + 8 + 4 + 2 + 1.
constexpr int allFeathers = 31;

int valueOr0(const CellMap<int>& map, int key) { return map.contains(key) ? map.at(key) : 0; }

bool isBridge(StarType type) {
    return type == StarType::BridgeHorizontal || type == StarType::BridgeVertical || type == StarType::BridgeFourWay;
}

// The scene's frame set, which lives as long as the scene, so effects that
// start later can hold it by pointer.
const std::vector<engine::SpriteFrame*>* explosionFrames(GameLayer& layer, StarType type, float delay) {
    // Static because the caller gets a pointer and dereferences it later without a null test; a
    // type with no frame set gets this empty list.
    static const std::vector<engine::SpriteFrame*> none;
    if (type == StarType::Normal) {
        const std::string& format = AnimationManager::explosionFormat[delay < earlyExplosion ? 0 : 1];
        return &layer.frameSet(format, AnimationManager::explosionAnimationSequence);
    }
    const auto format = AnimationManager::explosionFormatOther.find(type);
    if (format == AnimationManager::explosionFormatOther.end()) return &none;
    return &layer.frameSet(format->second, AnimationManager::explosionAnimationSequenceOther);
}

// The statistic a cleared cell counts for, if any; colours and bridges count
// only on levels with enough colours to make them a feat.
std::optional<AchievementStatsKey> statisticOf(const StarSprite* cell, bool colourful) {
    switch (cell->getStarType()) {
        case StarType::Egg: return AchievementStatsKey::StatEgg;
        case StarType::Rabbit: return AchievementStatsKey::StatJumper;
        case StarType::Eagle: return AchievementStatsKey::StatEagle;
        case StarType::Cage: return AchievementStatsKey::StatCage;
        case StarType::SnowBlock: return AchievementStatsKey::StatSnow;
        case StarType::Owl: return AchievementStatsKey::StatOwls;
        case StarType::BridgeHorizontal:
        case StarType::BridgeVertical:
        case StarType::BridgeFourWay:
            if (colourful) return AchievementStatsKey::StatRainbow;
            return std::nullopt;
        case StarType::Normal: {
            const int colour = cell->getColorIndex();
            if (!colourful || colour < 0 || colour > 4) return std::nullopt;
            // The colour is added to the first key, so the five colour statistics must stay
            // consecutive in the enum and in the order of the colour indices.
            return static_cast<AchievementStatsKey>(static_cast<int>(AchievementStatsKey::StatYellow) + colour);
        }
        default: return std::nullopt;
    }
}

}  // namespace

// The cell may be a board cell or the cage lying over one; both share an index, and the sprite at
// that index shows the explosion.
void GameLayer::explodeStar(StarSprite* cell, int strength, StarSprite* source, float delay, float duration) {
    ++effects.explosions;
    const int index = indexOf(cell);
    // Read now and carried through the callbacks, because the next removal clears starScores and a
    // late lookup could then give 0.
    const int points = valueOr0(turn.starScores, index);
    const StarType type = cell->getStarType();
    const auto* frames = explosionFrames(*this, type, delay);
    auto shakeAndEnd = [this, cell, index, points, strength, frames](bool isSource) {
        const int depth = search.neighbors.contains(index) ? search.neighbors.at(index) : 1;
        // Bridges of one chain sound ever higher: bridge k sits at depth 2k - 1.
        const int rainbowCount = turn.gameState == GameState::RainbowTime
                                     ? Global::maxRainbowCount
                                     : std::clamp((depth + 1) / 2, 1, Global::maxRainbowCount);
        // There may be no shake for this cell. The end hangs on the timer below and not on the
        // action, so the cell is still cleared and the count still drops.
        if (engine::FiniteTimeAction* shake =
                AnimationManager::generateShakeExplodeSequence(cell, strength, isSource, scene.effectNode,
                                                               rainbowCount)) {
            cell->runAction(shake);
        }
        AnimationManager::explodeStar(drawing.cellSprites[index], *frames, 0);
        runAfter(AnimationManager::shakeExplodeDuration, [this, cell, points] { endCellExplosion(cell, points); });
    };

    switch (type) {
        case StarType::Normal:
        case StarType::Eagle:
        case StarType::Rabbit:
        case StarType::BridgeHorizontal:
        case StarType::BridgeVertical:
        case StarType::BridgeFourWay:
        case StarType::Owl: {
            const bool isSource = cell == source;
            // With this prop the given delay is not used: the shake starts when explodeOne calls
            // back.
            if (props.propSelected == static_cast<int>(PropType::BombOne)) {
                AnimationManager::explodeOne(cell->getPosition(), scene.effectNode,
                                             [shakeAndEnd, isSource] { shakeAndEnd(isSource); });
            } else {
                runAfter(delay, [shakeAndEnd, isSource] { shakeAndEnd(isSource); });
            }
            break;
        }
        case StarType::Cage:
        case StarType::SnowBlock: runAfter(delay, [shakeAndEnd] { shakeAndEnd(false); }); break;
        case StarType::Egg: {
            const float w = StarSprite::getContentWidth(StarSprite::BoardWidth);
            // The egg leaves over the nearer side of the board.
            const float dx = cell->getCol() < 4 ? -w : w;
            runAfter(delay, [this, cell, points, dx, duration] {
                // Lifts the egg above the board while it jumps; endCellExplosion puts the order
                // back to 0.
                cell->setLocalZOrder(eggZOrder);
                SFX::sound(SFX::SFX_egg_land, true);
                cell->runAction(AnimationManager::jumpStar(dx, eggJumpHeight, 1, duration));
                runAfter(duration, [this, cell, points] { endCellExplosion(cell, points); });
            });
            break;
        }
        default:
            // Ice birds leave at once; nothing else is ever removed, but an end
            // callback is still owed for the explosion just counted.
            runAfter(0, [this, cell, points] { endCellExplosion(cell, points); });
    }
}

void GameLayer::explodeEndCallback(engine::Node* node) {
    auto* cell = static_cast<StarSprite*>(node);
    endCellExplosion(cell, valueOr0(turn.starScores, indexOf(cell)));
}

void GameLayer::endCellExplosion(StarSprite* cell, int points) {
    const int index = indexOf(cell);
    // False for a cage, since the board holds the bird beneath it at the same index. Crown, glue
    // and new bridge are then left alone, and only the cage is emptied.
    const bool onBoard = grids.board[index] == cell;
    const StarType type = cell->getStarType();

    // Done while the cell is still a bridge. Origins without a recorded neighbourhood are skipped,
    // and with nothing reached no trail is drawn.
    if (isBridge(type) && search.bridgeTargets.contains(index)) {
        std::vector<engine::Vec2> reached;
        for (int origin : search.bridgeTargets.at(index)) {
            if (!search.neighborhoods.contains(origin)) continue;
            for (int member : search.neighborhoods.at(origin)) reached.push_back(grids.board[member]->getPosition());
        }
        if (!reached.empty()) AnimationManager::flyRainbowTrail(cell->getPosition(), reached, scene.effectNode);
    }

    StarSprite* crown = grids.overlay[index];
    const int colour = cell->getColorIndex();
    if (onBoard && crown->getStarType() == StarType::FeatherCrown && points > 0 && colour >= 0 && colour <= 4) {
        // The crown keeps its feathers as the complement of its hit points. Hit points of -1 mean
        // none held; colour 1 adds 16 >> 1 = 8, stored as ~8 = -9; with all five the set is 31,
        // stored as -32. A colour already held changes nothing and plays no effect.
        const int held = ~crown->getHitPoints();
        const int now = held | (16 >> colour);
        if (now != held) {
            crown->setHitPoints(~now);
            const bool complete = now == allFeathers;
            engine::Armature* effect =
                drawing.featherCrownEffects.contains(index) ? drawing.featherCrownEffects.at(index) : nullptr;
            if (effect) {
                effect->getAnimation()->setMovementEventCallFunc(
                    [effect](engine::Armature*, engine::MovementEventType type, const std::string&) {
                        if (type == engine::MovementEventType::COMPLETE) effect->setVisible(false);
                    });
                // Shown only if the animation really starts, as otherwise no end event would come
                // to hide it again.
                effect->setVisible(
                    effect->getAnimation()->play(complete ? Global::featherStateComplete : Global::featherStateChange));
            }
            SFX::sound(complete ? SFX::SFX_feather_state_complete : SFX::SFX_feather_state_change, true);
            if (complete) {
                // The goal is counted while the crown still has its own type, which the next line
                // wipes.
                updateGoal(crown);
                crown->transformStar(StarType::Empty, levelManager->getDroprates(), {});
                ++progress.ingameStats[AchievementStatsKey::StatFeather];
            } else {
                crown->remainStill();
            }
        }
    }

    // Zero points still count towards goals and statistics; only a negative value is left out.
    if (points >= 0) {
        updateGoal(cell);
        if (auto key = statisticOf(cell, grids.numColors >= Achievements::numOfColorsThreshold))
            ++progress.ingameStats[*key];
    }
    if (points != 0) flyPointsToScoreBar(cell, points);

    // Everything above reads the cell's type or colour, so the cell can be emptied only now. The
    // reset then returns it to its own place, from which an egg has jumped away.
    cell->transformStar(StarType::Empty, levelManager->getDroprates(), {});
    cell->resetStarStates(positionOfItem(cell->getRow(), cell->getCol()), false);
    if (onBoard) {
        cell->setLocalZOrder(0);
        grids.gluedStars[index] = nullptr;
    }

    // The origin of a big enough group leaves a bridge behind.
    if (onBoard && turn.tapOrigins.contains(index) && turn.gameState == GameState::Playing && progress.levelId > 5) {
        // The size of the tapped group picks the bridge: 5 gives horizontal, 6 vertical, 7 or more
        // four-way, and a smaller group leaves the cell empty. Erasing the entry keeps the same
        // tap from making a second bridge.
        const int size = turn.tapOrigins.at(index);
        turn.tapOrigins.erase(index);
        const StarType bridge = size >= 7   ? StarType::BridgeFourWay
                                : size == 6 ? StarType::BridgeVertical
                                : size == 5 ? StarType::BridgeHorizontal
                                            : StarType::Empty;
        if (bridge != StarType::Empty) {
            cell->transformStar(bridge, levelManager->getDroprates(), {});
            cell->resetStarStates(positionOfItem(cell->getRow(), cell->getCol()), false);
            // Raised before the animation gets the counter's address; the level is not tested for
            // completion until this counter is back at 0.
            ++effects.behaviourAnims;
            AnimationManager::emergeStar(cell, cell->getPosition(), &effects.behaviourAnims, scene.effectNode);
        }
    }
    // Comes last because it may close the step, and by then the cell must be in its final state.
    endExplosion();
}

void GameLayer::endExplosion() {
    --effects.explosions;
    if (effects.explosions > 0) return;
    turn.tapOrigins.clear();
    // The phases are reopened once per step. Explosions that the phases themselves set off find
    // the flag already set, so they do not start the round again.
    if (!turn.stepResolved) {
        turn.stepResolved = true;
        turn.rabbitPhaseDone = false;
        turn.eaglePhaseDone = false;
        turn.constraintsPhaseDone = false;
    }
    turn.fillVacantScheduled = true;
    if (turn.gameState == GameState::RainbowTime) prepareBonus();
}
