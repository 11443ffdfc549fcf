#include "app/sim/SimBot.h"

#include <algorithm>
#include <vector>

#include "board/GameLayer.h"
#include "fx/StarSprite.h"

namespace {

struct Candidate {
    StarSprite* cell;
    int size;
    int points;
};

bool tappable(const GameLayer& layer, int index) {
    const StarSprite* cell = layer.cellAt(index);
    const StarSprite* cover = layer.coverAt(index);
    if (!cell->getIsSelectable()) return false;
    if (cover->getStarType() != StarType::Empty && !cover->getIsSelectable()) return false;
    return layer.tutorialAllows(index);
}

// Plain birds whose census group is themselves alone. A search from a plain
// bird takes the same first step with or without plainOnly, so when the
// census (a search with plainOnly) finds nothing beside one, a tap's search
// finds nothing either: its group is itself and needs no search.
CellSet loneBirds(GameLayer& layer) {
    CellSet lone;
    for (const BoardCensus::Group& group : layer.groupCensus().groups()) {
        const StarType type = layer.cellAt(group.start)->getStarType();
        if (group.size == 1 && BoardCensus::isPlainBird(type)) lone.insert(group.start);
    }
    return lone;
}

}  // namespace

StarSprite* SimBot::choose(GameLayer& layer) {
    const int stepCount = layer.status().stepCount;
    if (refusedStep != stepCount) {
        refused.clear();
        refusedStep = stepCount;
    }
    if (lastTap && lastTapStep == stepCount) refused.insert(GameLayer::indexOf(lastTap));
    lastTap = nullptr;

    const CellSet lone = loneBirds(layer);
    std::vector<Candidate> candidates;
    CellSet seen;
    int lastStart = -1;
    for (int index = 0; index < BoardCells; ++index) {
        if (seen.contains(index) || !tappable(layer, index)) continue;
        lastStart = index;
        if (lone.contains(index)) continue;
        const GameLayer::GroupScore group = layer.groupScore(index);
        seen.insertAll(group.cells);
        if (group.cells.size() < 2 || refused.contains(index)) continue;
        candidates.push_back({layer.cellAt(index), group.cells.size(), group.points});
    }
    // The level's search maps end as a search from the last start leaves
    // them, whichever starts were skipped or scored; a lone bird's had none.
    if (lastStart >= 0 && lone.contains(lastStart)) layer.groupScore(lastStart);
    best = 0;
    for (const Candidate& candidate : candidates) best = std::max(best, candidate.points);
    if (candidates.empty()) return nullptr;
    const Candidate* chosen = &candidates.front();
    if (kind == "random") {
        std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
        chosen = &candidates[pick(random)];
    } else {
        for (const Candidate& candidate : candidates) {
            const bool better =
                kind == "largest" ? candidate.size > chosen->size : candidate.points > chosen->points;
            if (better) chosen = &candidate;
        }
    }
    lastTap = chosen->cell;
    lastTapStep = stepCount;
    return chosen->cell;
}
