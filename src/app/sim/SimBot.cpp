#include "app/sim/SimBot.h"

#include <vector>

#include "board/GameLayer.h"
#include "board/StarSprite.h"

namespace {

struct Candidate {
    StarSprite* cell;
    int size;
    int points;
};

bool tappable(const GameLayer& layer, int index) {
    const StarSprite* cell = layer.board[index];
    const StarSprite* cover = layer.overlay[index];
    if (!cell->getIsSelectable()) return false;
    if (cover->getStarType() != StarType::Empty && !cover->getIsSelectable()) return false;
    return layer.tutorialStepsLeft == 0 || layer.selectableHighlights.contains(index);
}

}  // namespace

StarSprite* SimBot::choose(GameLayer& layer) {
    if (refusedStep != layer.stepCount) {
        refused.clear();
        refusedStep = layer.stepCount;
    }
    if (lastTap && lastTapStep == layer.stepCount) refused.insert(GameLayer::indexOf(lastTap));
    lastTap = nullptr;

    std::vector<Candidate> candidates;
    CellSet seen;
    bool lastCounted = true;
    for (int index = 0; index < layer.board.size(); ++index) {
        if (seen.contains(index) || !tappable(layer, index)) continue;
        StarSprite* cell = layer.board[index];
        layer.resetSearch(cell);
        layer.getNeighbors(cell, cell, false);
        const CellSet& group = layer.neighbors.keys();
        seen.insertAll(group);
        lastCounted = group.size() >= 2 && !refused.contains(index);
        if (!lastCounted) continue;
        layer.updateComboCnt();
        // Each cell scores five times the cells at its depth of the chain.
        int points = 0;
        for (int member : group) points += 5 * layer.comboCnt[layer.neighbors.at(member)];
        candidates.push_back({cell, group.size(), points});
    }
    // Only candidates need their depths counted, but the level's search maps
    // end as its last search leaves them, counts included.
    if (!lastCounted) layer.updateComboCnt();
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
    lastTapStep = layer.stepCount;
    return chosen->cell;
}
