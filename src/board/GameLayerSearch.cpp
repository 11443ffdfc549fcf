#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "board/GameLayer.h"
#include "board/StarSprite.h"
#include "core/Random.h"

namespace {

bool isBridge(StarType type) {
    return type == StarType::BridgeHorizontal || type == StarType::BridgeVertical || type == StarType::BridgeFourWay;
}

// Birds whose colour joins a group and passes it on.
bool isPlainBird(StarType type) {
    return type == StarType::Normal || type == StarType::Rabbit || type == StarType::WoodBird;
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
    if (plainOnly && !isPlainBird(type)) return;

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
    if (isPlainBird(nextType)) {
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

namespace {

// The census floods whole groups as cell sets: a search with plainOnly never
// crosses a bridge, so its group is the start's colour region of plain birds
// plus the bridges and other tappable cells it touches along their axes.
// getLargestNeighborhood relies on this giving exactly the keys that
// getNeighbors(start, start, true) leaves in `neighbors`.
struct CensusMasks {
    enum Kind { Plain, AlongRows, AlongColumns, Other, Kinds };
    // [kind][colour]: cells a group of that colour may take in (selectable, hit points left).
    std::array<std::array<CellSet, 6>, Kinds> joinable{};
    // The same with the rainbow cells of each kind added to every colour.
    std::array<std::array<CellSet, 6>, Kinds> withRainbow{};
    CellSet selectable;
    CellSet tappable;
    std::array<int, BoardCells> colour{};
    std::array<StarType, BoardCells> type{};

    CensusMasks(const Grid2D<StarSprite*>& board, const Grid2D<StarSprite*>& overlay) {
        for (int index = 0; index < BoardCells; ++index) {
            const StarSprite* cell = board[index];
            type[static_cast<std::size_t>(index)] = cell->getStarType();
            colour[static_cast<std::size_t>(index)] = cell->getColorIndex();
            const StarSprite* cover = overlay[index];
            if (cover->getStarType() == StarType::Empty || cover->getIsSelectable()) tappable.insert(index);
            if (!cell->getIsSelectable()) continue;
            selectable.insert(index);
            const int c = cell->getColorIndex();
            if (cell->getHitPoints() <= 0 || c < 0 || c > ColorIndex::Rainbow) continue;
            const auto at = static_cast<std::size_t>(c);
            switch (cell->getStarType()) {
                case StarType::Normal:
                case StarType::Rabbit:
                case StarType::WoodBird: joinable[Plain][at].insert(index); break;
                case StarType::BridgeHorizontal: joinable[AlongRows][at].insert(index); break;
                case StarType::BridgeVertical: joinable[AlongColumns][at].insert(index); break;
                case StarType::BridgeFourWay:
                    joinable[AlongRows][at].insert(index);
                    joinable[AlongColumns][at].insert(index);
                    break;
                default: joinable[Other][at].insert(index); break;
            }
        }
        for (std::size_t kind = 0; kind < Kinds; ++kind) {
            for (std::size_t c = 0; c < 6; ++c) {
                withRainbow[kind][c] = joinable[kind][c] | joinable[kind][ColorIndex::Rainbow];
            }
        }
    }

    // Cells of a kind that match colour `c`: that colour or rainbow.
    const CellSet& matching(Kind kind, int c) const {
        return withRainbow[static_cast<std::size_t>(kind)][static_cast<std::size_t>(c)];
    }
};

constexpr CellSet allBut(int column) {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
    for (int index = 0; index < BoardCells; ++index) {
        if (index % 9 == column) continue;
        if (index < 64) {
            lo |= std::uint64_t{1} << index;
        } else {
            hi |= std::uint64_t{1} << (index - 64);
        }
    }
    return CellSet::fromWords(lo, hi);
}
constexpr CellSet notLeftColumn = allBut(0);
constexpr CellSet notRightColumn = allBut(8);

CellSet besideInRow(const CellSet& cells) {
    return (cells & notLeftColumn).shiftedDown(1) | (cells & notRightColumn).shiftedUp(1);
}
CellSet besideInColumn(const CellSet& cells) { return cells.shiftedUp(9) | cells.shiftedDown(9); }

// The keys a plainOnly search from `start` reaches.
CellSet censusGroup(int start, const CensusMasks& masks) {
    CellSet group;
    group.insert(start);
    const int c = masks.colour[static_cast<std::size_t>(start)];
    const StarType type = masks.type[static_cast<std::size_t>(start)];
    if (c < 0 || c > ColorIndex::Rainbow || !isPlainBird(type)) return group;
    const CellSet& birds = masks.matching(CensusMasks::Plain, c);
    CellSet inRow = besideInRow(group);
    CellSet inColumn = besideInColumn(group);
    for (;;) {
        const CellSet grown = group | ((inRow | inColumn) & birds);
        if (grown == group) break;
        group = grown;
        inRow = besideInRow(group);
        inColumn = besideInColumn(group);
    }
    return group | (inRow & masks.matching(CensusMasks::AlongRows, c)) |
           (inColumn & masks.matching(CensusMasks::AlongColumns, c)) |
           ((inRow | inColumn) & masks.matching(CensusMasks::Other, c));
}

}  // namespace

std::vector<StarSprite*> GameLayer::getLargestNeighborhood(int count, bool requireTappable) {
    largestNeighborhoodStars.clear();
    const auto slots = static_cast<std::size_t>(std::max(count, 0));
    std::vector<CellSet> candidates(slots);
    std::vector<int> sizes(slots, 0);  // kept in step with candidates, largest first
    const CensusMasks masks(board, overlay);
    // Starts in storage order, each group searched once.
    CellSet starts = masks.selectable;
    int lastStart = -1;
    while (!starts.empty()) {
        const int index = *starts.begin();
        lastStart = index;
        const CellSet group = censusGroup(index, masks);
        starts = starts.without(group);
        const int size = group.size();
        if (slots == 0 || size <= sizes.back()) continue;
        if (requireTappable && (group & masks.tappable).empty()) continue;
        // Strictly larger groups go ahead, so a tie keeps the group found first.
        const auto slot = static_cast<std::ptrdiff_t>(
            std::find_if(sizes.begin(), sizes.end(), [size](int held) { return held < size; }) - sizes.begin());
        candidates.insert(candidates.begin() + slot, group);
        candidates.pop_back();
        sizes.insert(sizes.begin() + slot, size);
        sizes.pop_back();
    }
    // The search maps end as the census's last search left them, as after any search.
    if (lastStart >= 0) {
        StarSprite* last = board[lastStart];
        resetSearch(last);
        getNeighbors(last, last, true);
        updateComboCnt();
    }
    std::vector<StarSprite*> representatives;
    for (const CellSet& candidate : candidates) {
        if (candidate.empty()) continue;
        const int pick = Utils::randInt(0, candidate.size() - 1);
        representatives.push_back(board[candidate.nth(pick)]);
        largestNeighborhoodStars.insertAll(candidate);
    }
    return representatives;
}

bool GameLayer::checkSolvable() {
    getLargestNeighborhood(1, true);
    // A board without any tappable group is as dead as one without a pair:
    // calling it solvable would leave the level waiting for a tap that cannot come.
    if (largestNeighborhoodStars.size() < 2) return false;
    return hasClearableGroup();
}

bool GameLayer::hasClearableGroup() const {
    // A bird stays in a group smaller than its explode threshold, so a board
    // whose every group is made of such birds has no tap that clears anything.
    CellSet held;
    for (int index = 0; index < BoardCells; ++index) {
        if (board[index]->getExplodeThreshold() > 1) held.insert(index);
    }
    if (held.empty()) return true;
    const CensusMasks masks(board, overlay);
    CellSet starts = masks.selectable;
    while (!starts.empty()) {
        const CellSet group = censusGroup(*starts.begin(), masks);
        starts = starts.without(group);
        if (group.size() < 2 || (group & masks.tappable).empty()) continue;
        for (int member : group) {
            if (board[member]->getExplodeThreshold() <= group.size()) return true;
        }
    }
    return false;
}
