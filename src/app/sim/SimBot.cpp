#include "app/sim/SimBot.h"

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
    bool lastCounted = false;
    for (int index = 0; index < BoardCells; ++index) {
        if (seen.contains(index) || !tappable(layer, index)) continue;
        lastStart = index;
        lastCounted = false;
        if (lone.contains(index)) continue;
        StarSprite* cell = layer.cellAt(index);
        layer.resetSearch(cell);
        layer.getNeighbors(cell, cell, false);
        const CellSet& group = layer.search.neighbors.keys();
        seen.insertAll(group);
        if (group.size() < 2 || refused.contains(index)) continue;
        lastCounted = true;
        layer.updateComboCnt();
        // Each cell as the level would score its removal, by the cells at its depth of the chain.
        int points = 0;
        for (int member : group)
            points += GameLayer::removalPoints(layer.search.comboCnt[layer.search.neighbors.at(member)],
                                               layer.cellAt(member)->getStarType());
        candidates.push_back({cell, group.size(), points});
    }
    // The level's search maps end as a search from the last start leaves
    // them, depth counts included, whichever starts were skipped or scored.
    if (lastStart >= 0 && !lastCounted) {
        StarSprite* last = layer.cellAt(lastStart);
        if (lone.contains(lastStart)) {
            layer.resetSearch(last);
            layer.getNeighbors(last, last, false);
        }
        layer.updateComboCnt();
    }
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
