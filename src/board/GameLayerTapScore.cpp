/*
 * Turns a set of cells to remove into points and timed explosions. removeStars works by layers of
 * the search, after the blocks beside them have been hurt, while removeStarsOneByOne runs a chain
 * in shuffled order. Both store a cell's points before calling explodeStar, which reads them at
 * once, and both ask for a refill. Points enter pendingScore here, and flyPointsToScoreBar later
 * hands them to the score through flying particles; the turn driver holds the outcome back until
 * nothing is pending.
 */
#include <algorithm>
#include <cstdlib>
#include <map>

#include "board/GameLayer.h"
#include "core/Random.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "fx/AnimationManager.h"
#include "fx/SFX.h"
#include "fx/StarSprite.h"

namespace {

constexpr float depthDelay = 0.45f;
// Cells of one layer go off in bunches of 16, each bunch a little later.
constexpr int bunchSize = 16;
constexpr float bunchDelay = 0.01f;
// Only the egg's jump uses this length; the other effects have their own timing in explodeStar.
constexpr float explosionDuration = 0.7f;
constexpr float revolveUnit = 0.15f;
constexpr float chainUnit = 0.013f;
constexpr int pointsPerCell = 5;
constexpr int blockBonus = 100;
constexpr int comboBannerSize = 5;
constexpr int scoreParticleCount = 5;
constexpr int comboScoreZOrder = 50;
constexpr float comboRise = 25;
constexpr float comboRiseTime = 1.2f;
constexpr float comboFadeTime = 0.3f;
constexpr float comboHoldTime = 0.6f;

int valueOr0(const CellMap<int>& map, int key) { return map.contains(key) ? map.at(key) : 0; }

int manhattan(const StarSprite* a, const StarSprite* b) {
    return std::abs(a->getRow() - b->getRow()) + std::abs(a->getCol() - b->getCol());
}

}  // namespace

// Each cell is paid by the size of its layer, so a layer's total grows with the square of its
// size: 6 cells earn 30 each, 180 together. An eagle in that layer earns 130.
int GameLayer::removalPoints(int layerCount, StarType type) {
    const bool block = type == StarType::Eagle || type == StarType::SnowBlock;
    return layerCount * pointsPerCell + (block ? blockBonus : 0);
}

float GameLayer::getFeatherMultiplier(int count) {
    if (count >= 20) return 2.5f;
    if (count >= 10) return 2.0f;
    if (count >= 5) return 1.5f;
    return 1.0f;
}

void GameLayer::removeStars(StarSprite* origin, const CellMap<int>& removal) {
    turn.starScores.clear();
    turn.refillPending = true;
    const CellMap<int> exploding = updateStarsStatus(removal);

    if (turn.gameState == GameState::Playing) {
        // A running total in key order, copied into each banner. Layers of 6, 3 and 7 show 6 and
        // then 16: the 3 is too small for a banner but still adds to the sum.
        int upToHere = 0;
        for (int depth : search.comboCnt.keys()) {
            const int count = search.comboCnt.at(depth);
            upToHere += count;
            if (count < comboBannerSize) continue;
            runAfter(static_cast<float>(depth) * depthDelay, [this, count, upToHere] {
                runChickenComboAnimation(count);
                AnimationManager::showComboText(scene.bannerNode, scene.boardCenter, upToHere);
            });
        }
    }

    std::map<int, int> startedAtDepth;
    std::map<int, StarSprite*> sourceOfDepth;
    for (int index : exploding.keys()) {
        const int depth = exploding.at(index);
        StarSprite* cell = grids.board[index];
        // The first cell met at a depth settles the source for the whole layer: the origin
        // recorded by the search, or the cell itself if there is none.
        if (!sourceOfDepth.contains(depth)) {
            sourceOfDepth[depth] = search.originOf.contains(index) ? grids.board[search.originOf.at(index)] : cell;
        }
        // Whole division makes the bunches. At depth 2 the 20th cell has started = 19, so it goes
        // off at 0.9 + 1 * 0.01 = 0.91 s.
        const int started = startedAtDepth[depth]++;
        const float delay =
            static_cast<float>(depth) * depthDelay + static_cast<float>(started / bunchSize) * bunchDelay;
        const int layerCount = valueOr0(search.comboCnt, depth);
        // The cast drops the fraction: layers of up to 9 cells give strength 1, larger ones 2.
        const int strength = static_cast<int>(getFeatherMultiplier(layerCount));

        StarSprite* target = cell;
        if (!cell->getIsNeedRemove()) {
            // The bird stays; the cage on it broke instead.
            target = grids.overlay[index];
            // Neither the cell nor its cage broke, so there is nothing to score or explode.
            if (!target->getIsNeedRemove()) continue;
        }
        const int points = removalPoints(layerCount, target->getStarType());
        target->resetStarStates(positionOfItem(cell->getRow(), cell->getCol()), false);
        // Cleared as soon as the explosion is booked, so a later removal does not take the old
        // flag for a new one.
        target->setIsNeedRemove(false);
        if (target == cell && origin && props.propSelected == static_cast<int>(PropType::BombCol)) {
            AnimationManager::revolveStar(cell, revolveUnit * static_cast<float>(manhattan(origin, cell)));
        }
        turn.starScores[index] = points;
        progress.pendingScore += points;
        displayComboScore(target, points, delay);
        explodeStar(target, strength, sourceOfDepth[depth], delay, explosionDuration);
    }
}

void GameLayer::removeStarsOneByOne(StarSprite* first, std::vector<StarSprite*> cells) {
    turn.starScores.clear();
    if (cells.empty()) return;
    // Chosen before the shuffle, so without a given start the chain begins at the caller's first
    // cell.
    if (!first) first = cells.front();
    Utils::shuffle(cells);
    if (auto at = std::find(cells.begin(), cells.end(), first); at != cells.end()) std::iter_swap(cells.begin(), at);
    AnimationManager::explodeChain(cells, scene.effectNode);
    turn.refillPending = true;
    const int count = static_cast<int>(cells.size());
    search.comboCnt[0] = count;
    const int points = count * pointsPerCell;
    float delay = 0;
    for (StarSprite* cell : cells) {
        // The delay adds up along the shuffled order, by distance from the first cell and not from
        // the previous one. Distances 0, 3 and 5 give 0, 0.039 and 0.104 s. Cells skipped below
        // still lengthen it.
        delay += chainUnit * static_cast<float>(manhattan(first, cell));
        const int index = indexOf(cell);
        StarSprite* target = cell->getIsNeedRemove() ? cell : grids.overlay[index];
        if (!target->getIsNeedRemove()) continue;
        target->setIsNeedRemove(false);
        turn.starScores[index] = points;
        progress.pendingScore += points;
        displayComboScore(target, points, delay);
        explodeStar(target, 0, nullptr, delay, explosionDuration);
    }
}

// Takes back a prop's preview. The lists are emptied last because the steps before still read
// them, and a second call then finds nothing to undo.
void GameLayer::removeStarsActions() {
    for (StarSprite* cell : props.previewStars) cell->setPosition(positionOfItem(cell->getRow(), cell->getCol()));
    for (const auto& action : props.previewActions) {
        if (engine::Node* target = action->getTarget()) target->stopAction(action.get());
    }
    if (!props.previewStars.empty()) AnimationManager::clearPropTargets(scene.boardNode);
    props.previewStars.clear();
    props.previewActions.clear();
}

void GameLayer::displayComboScore(StarSprite* cell, int points, float delay) {
    // The rising points are only ever seen; with instant effects they never are.
    if (engine::Director::getInstance()->isInstantEffects()) return;
    auto* label = engine::Label::createWithBMFont("combo.fnt", "+" + std::to_string(points));
    const float w = StarSprite::getContentWidth(StarSprite::BoardWidth);
    label->setPosition(cell->getPosition() - engine::Vec2{0, w / 2});
    // Hidden until the delay has passed, when the cell goes off. The fades and the hold (0.3 + 0.6
    // + 0.3 s) last as long as the rise of 1.2 s, so the label is gone from view just as it is
    // removed.
    label->setVisible(false);
    label->setOpacity(0);
    scene.rootNode->addChild(label, comboScoreZOrder);
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(),
        engine::Spawn::create(engine::MoveBy::create(comboRiseTime, {0, comboRise}),
                              engine::Sequence::create(engine::FadeIn::create(comboFadeTime),
                                                       engine::DelayTime::create(comboHoldTime),
                                                       engine::FadeOut::create(comboFadeTime))),
        engine::RemoveSelf::create()));
}

void GameLayer::runChickenComboAnimation(int count) {
    int level = -1;
    if (count >= 20) {
        level = 2;
    } else if (count >= 10) {
        level = 1;
    } else if (count >= 5) {
        level = 0;
    }
    if (level < 0) return;
    // The level indexes the sound list directly, so the list needs an entry for each of 0, 1 and
    // 2.
    SFX::sound(SFX::SFX_combos[static_cast<std::size_t>(level)], true);
    // One excited state a level of combo, in order.
    const auto excited = static_cast<ChickenState>(toInt(ChickenState::Exciting1) + level);
    for (const char* holder : {"chickenNodeOne", "chickenNodeTwo"}) {
        AnimationManager::runChickenAnimation(layoutNode(holder), excited);
    }
}

// Looks the points up in starScores, so it must run before the next removal clears them.
void GameLayer::runScoreBarAnimation(StarSprite* cell) {
    flyPointsToScoreBar(cell, valueOr0(turn.starScores, indexOf(cell)));
}

void GameLayer::flyPointsToScoreBar(StarSprite* cell, int points) {
    // Without the score bar the points still reach the score, flying to the board centre.
    engine::Vec2 target = scene.boardCenter;
    // Every cleared cell asks: the star is a child of the chicken root, a child
    // of the top panel, a child of the root, so three looks at direct children
    // cost less than three in the level's remembered nodes.
    engine::Node* panel = Utils::find(scene.rootNode, "topPanel");
    engine::Node* chickens = panel ? Utils::find(panel, "chickenRoot") : nullptr;
    // Aims at the next star to be earned, and at the third once all are lit.
    const std::string starName = "star" + std::to_string(std::min(progress.starsEarned + 1, 3));
    engine::Node* star = chickens ? Utils::find(chickens, starName) : nullptr;
    // Each position is relative to its parent, so the three are added to get a place in the root.
    if (star) target = star->getPosition() + panel->getPosition() + chickens->getPosition();
    // Whole division can leave a rest, which is passed along so that no point is lost: 33 points
    // make five shares of 6 and a rest of 3.
    const int share = points / scoreParticleCount;
    AnimationManager::flyScoreParticles(cell, target, scoreParticleCount, scene.effectNode, &progress.score,
                                        &progress.pendingScore, share, points - share * scoreParticleCount);
}
