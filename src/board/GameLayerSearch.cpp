#include <algorithm>
#include <cassert>

#include "board/GameLayer.h"
#include "board/StarSprite.h"
#include "core/Random.h"

namespace {

bool isBridge(StarType type) {
    return type == StarType::BridgeHorizontal || type == StarType::BridgeVertical || type == StarType::BridgeFourWay;
}

}  // namespace

int GameLayer::indexOf(const StarSprite* cell) { return cell->getRow() * 9 + cell->getCol(); }

StarSprite* GameLayer::starAtPoint(const engine::Vec2& point, bool strict) const {
    const float half = StarSprite::getContentWidth(StarSprite::BoardWidth) / 2;
    for (int index = 0; index < board.size(); ++index) {
        StarSprite* cell = board[index];
        const StarType type = cell->getStarType();
        if (type == StarType::Empty || type == StarType::None) continue;
        const engine::Vec2& centre = cell->getPosition();
        if (point.x < centre.x - half || point.x > centre.x + half || point.y < centre.y - half ||
            point.y > centre.y + half) {
            continue;
        }
        // The first square that holds the point decides; no later cell is tried.
        const StarSprite* cover = overlay[index];
        bool accepted = !strict || (cover->getStarType() != StarType::Empty ? cover->getIsSelectable()
                                                                              : cell->getIsSelectable());
        if (tutorialStepsLeft > 0 && !selectableHighlights.contains(index)) accepted = false;
        return accepted ? cell : nullptr;
    }
    return nullptr;
}

void GameLayer::resetSearch(const StarSprite* start) {
    const int index = indexOf(start);
    neighbors.clear();
    neighbors[index] = 0;
    bridgeTargets.clear();
    bridgeOfOrigin.clear();
    neighborhoods.clear();
    neighborhoods[index].insert(index);
    originOf.clear();
    comboCnt.clear();
}

StarSprite* GameLayer::neighborOf(const StarSprite* cell, Direction direction) const {
    int row = cell->getRow();
    int col = cell->getCol();
    switch (direction) {
        case Direction::Left: --col; break;
        case Direction::Right: ++col; break;
        case Direction::Up: ++row; break;
        case Direction::Down: --row; break;
    }
    return board.contains(row, col) ? board(row, col) : nullptr;
}

void GameLayer::getNeighbors(StarSprite* cur, StarSprite* origin, bool plainOnly) {
    const int curIndex = indexOf(cur);
    const int originIndex = indexOf(origin);
    const int depth = neighbors[originIndex];
    neighbors[curIndex] = depth;
    neighborhoods[originIndex].insert(curIndex);
    originOf[curIndex] = originIndex;

    if (cur->getColorIndex() == ColorIndex::None) return;
    const StarType type = cur->getStarType();
    // With plainOnly a bridge is recorded but never expanded.
    if (plainOnly && !BoardCensus::isPlainBird(type)) return;

    switch (type) {
        case StarType::BridgeHorizontal:
            bridgeTargets[curIndex].clear();
            crossBridge(cur, Direction::Left, plainOnly);
            crossBridge(cur, Direction::Right, plainOnly);
            break;
        case StarType::BridgeFourWay:
            bridgeTargets[curIndex].clear();
            crossBridge(cur, Direction::Left, plainOnly);
            crossBridge(cur, Direction::Right, plainOnly);
            crossBridge(cur, Direction::Up, plainOnly);
            crossBridge(cur, Direction::Down, plainOnly);
            break;
        case StarType::BridgeVertical:
            bridgeTargets[curIndex].clear();
            crossBridge(cur, Direction::Up, plainOnly);
            crossBridge(cur, Direction::Down, plainOnly);
            break;
        default:
            getLeftNeighbor(cur, origin, plainOnly);
            getRightNeighbor(cur, origin, plainOnly);
            getUpNeighbor(cur, origin, plainOnly);
            getDownNeighbor(cur, origin, plainOnly);
            break;
    }
}

void GameLayer::crossBridge(StarSprite* bridge, Direction direction, bool plainOnly) {
    StarSprite* next = neighborOf(bridge, direction);
    if (!next || !next->getIsSelectable()) return;
    const int bridgeIndex = indexOf(bridge);
    const int nextIndex = indexOf(next);
    if (neighbors.contains(nextIndex)) {
        if (neighbors.at(nextIndex) <= neighbors[bridgeIndex] + 1) return;
        // Reached more cheaply through this bridge: its old sub-group is dissolved.
        if (originOf.contains(nextIndex)) {
            const int oldOrigin = originOf.at(nextIndex);
            if (bridgeOfOrigin.contains(oldOrigin) && bridgeTargets.contains(bridgeOfOrigin.at(oldOrigin))) {
                bridgeTargets.at(bridgeOfOrigin.at(oldOrigin)).erase(oldOrigin);
            }
            neighborhoods.erase(oldOrigin);
        }
    }
    if (!neighborhoods.contains(nextIndex)) neighborhoods[nextIndex].insert(nextIndex);
    bridgeOfOrigin[nextIndex] = bridgeIndex;
    bridgeTargets[bridgeIndex].insert(nextIndex);
    // The cell beyond starts a sub-group of its own colour.
    getNeighborInDirection(bridge, next, plainOnly, direction);
}

void GameLayer::getLeftNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly) {
    getNeighborInDirection(cur, origin, plainOnly, Direction::Left);
}

void GameLayer::getRightNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly) {
    getNeighborInDirection(cur, origin, plainOnly, Direction::Right);
}

void GameLayer::getUpNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly) {
    getNeighborInDirection(cur, origin, plainOnly, Direction::Up);
}

void GameLayer::getDownNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly) {
    getNeighborInDirection(cur, origin, plainOnly, Direction::Down);
}

void GameLayer::getNeighborInDirection(StarSprite* cur, StarSprite* origin, bool plainOnly, Direction direction) {
    StarSprite* next = neighborOf(cur, direction);
    if (!next || !next->getIsSelectable()) return;

    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    const StarType crossType = horizontal ? StarType::BridgeVertical : StarType::BridgeHorizontal;
    const auto isAxisBridge = [&](StarType type) { return isBridge(type) && type != crossType; };

    const StarType curType = cur->getStarType();
    const int depth = (isBridge(curType) ? neighbors[indexOf(cur)] : neighbors[indexOf(origin)]) + 1;
    if (next->getHitPoints() <= 0) return;
    const int nextIndex = indexOf(next);
    const bool present = neighbors.contains(nextIndex);
    if (present && depth >= neighbors.at(nextIndex)) return;
    const int colour = next->getColorIndex();
    // Matching is against the sub-group's origin, never against `cur`.
    if (colour != origin->getColorIndex() && colour != ColorIndex::Rainbow) return;

    const int previous = present ? neighbors.at(nextIndex) : -1;
    neighbors[nextIndex] = depth;
    const StarType nextType = next->getStarType();
    if (BoardCensus::isPlainBird(nextType)) {
        getNeighbors(next, origin, plainOnly);
    } else if (isAxisBridge(nextType)) {
        getNeighbors(next, next, plainOnly);
    } else if (nextType == crossType) {
        // A cross bridge is entered only from a bridge along this axis, never from a bird.
        if (isAxisBridge(curType)) {
            getNeighbors(next, next, plainOnly);
        } else if (previous > 0) {
            neighbors[nextIndex] = previous;
        } else {
            neighbors.erase(nextIndex);
        }
    }
}

void GameLayer::updateComboCnt() {
    for (int index : neighbors.keys()) {
        const int depth = neighbors.at(index);
        assert(depth >= 0 && depth < BoardCells);
        ++comboCnt[depth];
    }
}

std::vector<StarSprite*> GameLayer::getLargestNeighborhood(int count, bool requireTappable) {
    largestNeighborhoodStars.clear();
    census.update(board, overlay);
    const auto slots = static_cast<std::size_t>(std::max(count, 0));
    std::vector<const BoardCensus::Group*> chosen;  // largest first
    for (const BoardCensus::Group& group : census.groups()) {
        if (slots == 0) break;
        if (chosen.size() == slots && group.size <= chosen.back()->size) continue;
        if (requireTappable && !group.tappable) continue;
        // Strictly larger groups go ahead, so a tie keeps the group found first.
        const auto slot = std::find_if(chosen.begin(), chosen.end(),
                                       [&](const BoardCensus::Group* held) { return held->size < group.size; });
        chosen.insert(slot, &group);
        if (chosen.size() > slots) chosen.pop_back();
    }
    // The search maps end as the census's last search left them, as after any search.
    if (!census.groups().empty()) {
        StarSprite* last = board[census.groups().back().start];
        resetSearch(last);
        getNeighbors(last, last, true);
        updateComboCnt();
    }
    std::vector<StarSprite*> representatives;
    for (const BoardCensus::Group* group : chosen) {
        const int pick = Utils::randInt(0, group->size - 1);
        representatives.push_back(board[group->cells.nth(pick)]);
        largestNeighborhoodStars.insertAll(group->cells);
    }
    return representatives;
}

bool GameLayer::checkSolvable() {
    getLargestNeighborhood(1, true);
    // A board without any tappable group is as dead as one without a pair:
    // calling it solvable would leave the level waiting for a tap that cannot come.
    if (largestNeighborhoodStars.size() < 2) return false;
    return census.hasClearableGroup();
}

bool GameLayer::hasClearableGroup() const {
    census.update(board, overlay);
    return census.hasClearableGroup();
}
