#include "app/sim/SimPropBot.h"

#include <algorithm>
#include <array>
#include <vector>

#include "board/BoardCensus.h"
#include "board/GameLayer.h"
#include "board/HitOutcome.h"
#include "fx/StarSprite.h"

namespace {

constexpr std::array<PropType, 4> valuedProps = {PropType::BombOne, PropType::BombCol, PropType::ColorBrush,
                                                 PropType::BombColor};

// An egg the goal still wants that a use lets fall out of the board is worth
// a tap of ten birds: a lone bird under an egg can hold it up for good (a
// bird between holes), and only a prop frees it.
constexpr int freedEggPoints = 10 * 10 * 5;

// Cells that hold a falling egg up: anything below it but passable cells and
// other eggs. A hole counts too: the cell a prop empties under a hole is
// filled from the side before an egg above the hole could drop into it.
bool holdsEggUp(const StarSprite* cell) {
    return cell->getStarType() != StarType::Egg && !cell->getIsPassable();
}

// The eggs of each column that fall out once the use has broken every cell
// under them. Breaking only some of those cells scores nothing: the egg still
// waits on the rest, which the taps may clear as well as a prop.
int eggPoints(const GameLayer& layer, const CellSet& broken) {
    const auto goals = layer.status().goalsRemaining;
    const auto wanted = goals.find(GoalType::Egg);
    if (wanted == goals.end() || wanted->second <= 0) return 0;
    int freed = 0;
    for (int col = 0; col < BoardWidth; ++col) {
        // Upwards: an egg counts once a broken cell lies under it and no whole one does.
        bool opened = false;
        for (int row = 0; row < BoardHeight; ++row) {
            const int index = row * BoardWidth + col;
            const StarSprite* cell = layer.cellAt(index);
            if (cell->getStarType() == StarType::Egg) {
                if (opened) ++freed;
            } else if (holdsEggUp(cell)) {
                if (cell->getStarType() == StarType::None || !broken.contains(index)) break;
                opened = true;
            }
        }
    }
    return std::min(freed, wanted->second) * freedEggPoints;
}

// The cells a breaking prop destroys (a cage it breaks keeps its bird, which
// still scores), each scored in one layer of them all, and the eggs they free.
int breakingPoints(const GameLayer& layer, PropType prop, const StarSprite* target) {
    std::vector<const StarSprite*> broken;
    CellSet brokenCells;
    for (const StarSprite* cell : layer.propArea(prop, target)) {
        const int index = GameLayer::indexOf(cell);
        const HitOutcome outcome = hitOutcome(*cell, *layer.coverAt(index), cell->getHitPoints());
        if (!outcome.breaks) continue;
        broken.push_back(cell);
        // A broken cage leaves its bird in place, still holding an egg up.
        if (outcome.target == HitTarget::Cell) brokenCells.insert(index);
    }
    int points = 0;
    for (const StarSprite* cell : broken)
        points += GameLayer::removalPoints(static_cast<int>(broken.size()), cell->getStarType());
    return points + eggPoints(layer, brokenCells);
}

// The plain group through the target once the brush has given its square the
// target's colour: n birds score n * n * 5, as a tap on them would.
int brushPoints(const GameLayer& layer, const StarSprite* target) {
    std::array<int, BoardCells> colour{};
    for (int index = 0; index < BoardCells; ++index) colour[static_cast<std::size_t>(index)] = layer.cellAt(index)->getColorIndex();
    const int wanted = target->getColorIndex();
    for (const StarSprite* cell : layer.propArea(PropType::ColorBrush, target))
        colour[static_cast<std::size_t>(GameLayer::indexOf(cell))] = wanted;
    const auto joins = [&](int index) {
        const StarSprite* cell = layer.cellAt(index);
        const int c = colour[static_cast<std::size_t>(index)];
        return BoardCensus::isPlainBird(cell->getStarType()) && cell->getIsSelectable() && cell->getHitPoints() > 0 &&
               (c == wanted || c == ColorIndex::Rainbow);
    };
    CellSet group;
    std::vector<int> pending = {GameLayer::indexOf(target)};
    group.insert(pending.front());
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        const int row = index / BoardWidth;
        const int col = index % BoardWidth;
        for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int r = row + dr;
            const int c = col + dc;
            if (r < 0 || r >= BoardHeight || c < 0 || c >= BoardWidth) continue;
            const int next = r * BoardWidth + c;
            if (group.contains(next) || !joins(next)) continue;
            group.insert(next);
            pending.push_back(next);
        }
    }
    const int size = group.size();
    return size < 2 ? 0 : size * GameLayer::removalPoints(size, StarType::Normal);
}

}  // namespace

std::optional<PropUse> PropBot::choose(const GameLayer& layer, int bestTap) {
    const GameLayer::Status status = layer.status();
    if (status.stepCount != stepBefore) refused.clear();
    if (last && status.stepCount == stepBefore && status.itemCounts == itemsBefore)
        refused.insert({last->prop, last->target});
    last.reset();
    const std::optional<PropUse> use = bestPropUse(layer, refused);
    if (!use || use->points <= bestTap) return std::nullopt;
    last = use;
    itemsBefore = status.itemCounts;
    stepBefore = status.stepCount;
    return use;
}

std::optional<PropUse> bestPropUse(const GameLayer& layer, const std::set<std::pair<PropType, int>>& refused) {
    if (layer.tutorialRunning()) return std::nullopt;
    const auto counts = layer.status().itemCounts;
    std::optional<PropUse> best;
    for (const PropType prop : valuedProps) {
        const auto held = counts.find(prop);
        if (held == counts.end() || held->second <= 0) continue;
        for (int index = 0; index < BoardCells; ++index) {
            if (!layer.aimableBy(prop, index) || refused.contains({prop, index})) continue;
            const StarSprite* target = layer.cellAt(index);
            const int points =
                prop == PropType::ColorBrush ? brushPoints(layer, target) : breakingPoints(layer, prop, target);
            if (!best || points > best->points) best = PropUse{prop, index, points};
        }
    }
    return best;
}
