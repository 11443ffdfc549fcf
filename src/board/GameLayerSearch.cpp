/*
 * Finds the groups of connected cells of one colour and finds the cell under a touch. A search
 * starts with resetSearch and getNeighbors; searchCell records a cell and has searchBeside look at
 * its sides, and the two call each other until nothing cheaper can be reached. A bridge ends a
 * group, and crossBridge starts a new one beyond it, one depth further on. All results lie in the
 * shared `search` maps, so a new search replaces the last. Choosing the largest groups and testing
 * for a dead board work from the group census instead.
 */
#include <algorithm>
#include <array>
#include <cassert>

#include "board/GameLayer.h"
#include "core/Random.h"
#include "fx/StarSprite.h"

namespace {

bool isBridge(StarType type) {
    return type == StarType::BridgeHorizontal || type == StarType::BridgeVertical || type == StarType::BridgeFourWay;
}

// [index][direction]: the cell beside a cell to the left, right, up and down
// (the order of GameLayer::Direction), or -1 past the board's edge.
constexpr auto besideTable = [] {
    std::array<std::array<int, 4>, BoardCells> table{};
    for (int index = 0; index < BoardCells; ++index) {
        const int row = index / BoardWidth;
        const int col = index % BoardWidth;
        // Up means a higher row. With nine columns, index 9 is row 1, col 0, so its entry is {-1,
        // 10, 18, 0}: nothing to the left, 10 to the right, 18 above and 0 below.
        table[static_cast<std::size_t>(index)] = {col > 0 ? index - 1 : -1, col < BoardWidth - 1 ? index + 1 : -1,
                                                  row < BoardHeight - 1 ? index + BoardWidth : -1,
                                                  row > 0 ? index - BoardWidth : -1};
    }
    return table;
}();

int beside(int index, int direction) {
    return besideTable[static_cast<std::size_t>(index)][static_cast<std::size_t>(direction)];
}

}  // namespace

// The 9 must equal BoardWidth, by which besideTable divides to get back: row 2, col 3 gives 21,
// and 21 / 9 = 2 with 3 left over.
int GameLayer::indexOf(const StarSprite* cell) { return cell->getRow() * 9 + cell->getCol(); }

// Compares with the sprite's present position, not its place in the grid, so a moving cell is
// found where it is drawn. The edges belong to the square; on a shared edge the lower index wins.
// Strict also asks that the cell take a tap, while the tutorial's limit holds either way.
StarSprite* GameLayer::starAtPoint(const engine::Vec2& point, bool strict) const {
    const float half = StarSprite::getContentWidth(StarSprite::BoardWidth) / 2;
    for (int index = 0; index < grids.board.size(); ++index) {
        StarSprite* cell = grids.board[index];
        const StarType type = cell->getStarType();
        if (type == StarType::Empty || type == StarType::None) continue;
        const engine::Vec2& centre = cell->getPosition();
        if (point.x < centre.x - half || point.x > centre.x + half || point.y < centre.y - half ||
            point.y > centre.y + half) {
            continue;
        }
        // The first square that holds the point decides; no later cell is tried.
        bool accepted = !strict || coverTakesTap(index);
        if (!tutorialAllows(index)) accepted = false;
        return accepted ? cell : nullptr;
    }
    return nullptr;
}

// A cover that is not empty answers for the position; the cell below is asked only when there is
// none.
bool GameLayer::coverTakesTap(int index) const {
    const StarSprite* cover = grids.overlay[index];
    return cover->getStarType() != StarType::Empty ? cover->getIsSelectable() : grids.board[index]->getIsSelectable();
}

// Leaves the start as the sole entry, at depth 0 and in a group of its own. It has to run before
// each search, since searchBeside passes over cells that already have an equal or lower depth.
// largestNeighborhoodStars is not touched.
void GameLayer::resetSearch(const StarSprite* start) {
    const int index = indexOf(start);
    search.neighbors.clear();
    search.neighbors[index] = 0;
    search.bridgeTargets.clear();
    search.bridgeOfOrigin.clear();
    search.neighborhoods.clear();
    search.neighborhoods[index].insert(index);
    search.originOf.clear();
    search.comboCnt.clear();
}

StarSprite* GameLayer::neighborOf(const StarSprite* cell, Direction direction) const {
    const int next = beside(indexOf(cell), static_cast<int>(direction));
    return next < 0 ? nullptr : grids.board[next];
}

void GameLayer::getNeighbors(StarSprite* cur, StarSprite* origin, bool plainOnly) {
    searchCell(indexOf(cur), indexOf(origin), plainOnly);
}

// A cell takes the depth of its origin, so all birds of one group share a depth however far apart
// they are. A bridge passes itself as the origin and so keeps the depth searchBeside has just
// given it.
void GameLayer::searchCell(int cur, int origin, bool plainOnly) {
    const int depth = search.neighbors[origin];
    search.neighbors[cur] = depth;
    search.neighborhoods[origin].insert(cur);
    search.originOf[cur] = origin;

    const StarSprite* cell = grids.board[cur];
    if (cell->getColorIndex() == ColorIndex::None) return;
    const StarType type = cell->getStarType();
    // With plainOnly a bridge is recorded but never expanded.
    if (plainOnly && !BoardCensus::isPlainBird(type)) return;

    switch (type) {
        case StarType::BridgeHorizontal:
            // A bridge reached again at a lower depth is expanded anew, so the targets of its
            // earlier crossing are dropped first.
            search.bridgeTargets[cur].clear();
            crossBridge(cur, Direction::Left, plainOnly);
            crossBridge(cur, Direction::Right, plainOnly);
            break;
        case StarType::BridgeFourWay:
            search.bridgeTargets[cur].clear();
            crossBridge(cur, Direction::Left, plainOnly);
            crossBridge(cur, Direction::Right, plainOnly);
            crossBridge(cur, Direction::Up, plainOnly);
            crossBridge(cur, Direction::Down, plainOnly);
            break;
        case StarType::BridgeVertical:
            search.bridgeTargets[cur].clear();
            crossBridge(cur, Direction::Up, plainOnly);
            crossBridge(cur, Direction::Down, plainOnly);
            break;
        default:
            searchBeside(cur, origin, plainOnly, Direction::Left);
            searchBeside(cur, origin, plainOnly, Direction::Right);
            searchBeside(cur, origin, plainOnly, Direction::Up);
            searchBeside(cur, origin, plainOnly, Direction::Down);
            break;
    }
}

// Opens a group beyond the bridge with the next cell as its origin, so that cell's colour, not the
// bridge's, sets the match. From a bridge at depth 1 the cells beyond get depth 2.
void GameLayer::crossBridge(int bridge, Direction direction, bool plainOnly) {
    const int next = beside(bridge, static_cast<int>(direction));
    if (next < 0 || !grids.board[next]->getIsSelectable()) return;
    if (search.neighbors.contains(next)) {
        // With the bridge at depth 1, a cell already reached at 2 or less stays where it is; one
        // at 4 is taken over.
        if (search.neighbors.at(next) <= search.neighbors[bridge] + 1) return;
        // Reached more cheaply through this bridge: its old sub-group is dissolved.
        if (search.originOf.contains(next)) {
            const int oldOrigin = search.originOf.at(next);
            if (search.bridgeOfOrigin.contains(oldOrigin) &&
                search.bridgeTargets.contains(search.bridgeOfOrigin.at(oldOrigin))) {
                // The old group is struck from the bridge that led to it as well, or two bridges
                // would both claim the cells.
                search.bridgeTargets.at(search.bridgeOfOrigin.at(oldOrigin)).erase(oldOrigin);
            }
            search.neighborhoods.erase(oldOrigin);
        }
    }
    if (!search.neighborhoods.contains(next)) search.neighborhoods[next].insert(next);
    search.bridgeOfOrigin[next] = bridge;
    search.bridgeTargets[bridge].insert(next);
    // The cell beyond starts a sub-group of its own colour.
    searchBeside(bridge, next, plainOnly, direction);
}

void GameLayer::getLeftNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly) {
    searchBeside(indexOf(cur), indexOf(origin), plainOnly, Direction::Left);
}

void GameLayer::getRightNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly) {
    searchBeside(indexOf(cur), indexOf(origin), plainOnly, Direction::Right);
}

void GameLayer::getUpNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly) {
    searchBeside(indexOf(cur), indexOf(origin), plainOnly, Direction::Up);
}

void GameLayer::getDownNeighbor(StarSprite* cur, StarSprite* origin, bool plainOnly) {
    searchBeside(indexOf(cur), indexOf(origin), plainOnly, Direction::Down);
}

// Tries one step from `cur` in a direction and, if the cell there fits the group of `origin`,
// records it and searches on from it. Cells that are not selectable, have no hit points or differ
// in colour end the step.
void GameLayer::searchBeside(int cur, int origin, bool plainOnly, Direction direction) {
    const int nextIndex = beside(cur, static_cast<int>(direction));
    if (nextIndex < 0) return;
    const StarSprite* next = grids.board[nextIndex];
    if (!next->getIsSelectable()) return;

    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    // The bridge type lying across the direction of travel. A four-way bridge counts as lying
    // along both axes, so it is never a cross bridge.
    const StarType crossType = horizontal ? StarType::BridgeVertical : StarType::BridgeHorizontal;
    const auto isAxisBridge = [&](StarType type) { return isBridge(type) && type != crossType; };

    const StarType curType = grids.board[cur]->getStarType();
    // From a bridge, `origin` is the cell beyond, which may have no depth yet or an older, higher
    // one, so the count goes on from the bridge itself.
    const int depth = (isBridge(curType) ? search.neighbors[cur] : search.neighbors[origin]) + 1;
    if (next->getHitPoints() <= 0) return;
    const bool present = search.neighbors.contains(nextIndex);
    // Only a strictly lower depth gets past this line, which is what brings the recursion to an
    // end when cells lie in a ring.
    if (present && depth >= search.neighbors.at(nextIndex)) return;
    const int colour = next->getColorIndex();
    // Matching is against the sub-group's origin, never against `cur`.
    if (colour != grids.board[origin]->getColorIndex() && colour != ColorIndex::Rainbow) return;

    const int previous = present ? search.neighbors.at(nextIndex) : -1;
    // Written before the type is looked at, since searchCell reads it when a bridge becomes its
    // own origin. A type that is neither a plain bird nor a bridge keeps this depth but is not
    // expanded or put in a neighbourhood.
    search.neighbors[nextIndex] = depth;
    const StarType nextType = next->getStarType();
    if (BoardCensus::isPlainBird(nextType)) {
        searchCell(nextIndex, origin, plainOnly);
    } else if (isAxisBridge(nextType)) {
        searchCell(nextIndex, nextIndex, plainOnly);
    } else if (nextType == crossType) {
        // A cross bridge is entered only from a bridge along this axis, never from a bird.
        if (isAxisBridge(curType)) {
            searchCell(nextIndex, nextIndex, plainOnly);
        } else if (previous > 0) {
            // Takes back the depth written above, as the cross bridge was not entered. An earlier
            // depth of 0 cannot get here: the new depth is at least 1 and would have been turned
            // away.
            search.neighbors[nextIndex] = previous;
        } else {
            search.neighbors.erase(nextIndex);
        }
    }
}

// Counts the cells at each depth. Five birds, a bridge and three birds beyond it give 5, 1 and 3.
// The counts add up, so resetSearch must have emptied them.
void GameLayer::updateComboCnt() {
    for (int index : search.neighbors.keys()) {
        const int depth = search.neighbors.at(index);
        assert(depth >= 0 && depth < BoardCells);
        ++search.comboCnt[depth];
    }
}

// Runs a full search, so it overwrites the shared maps. Each cell scores by the size of its own
// layer: with layers of 5, 1 and 3, the three birds beyond the bridge are rated as three, not
// nine.
GameLayer::GroupScore GameLayer::groupScore(int index) {
    StarSprite* start = grids.board[index];
    resetSearch(start);
    getNeighbors(start, start, false);
    updateComboCnt();
    GroupScore score{search.neighbors.keys()};
    for (int member : score.cells)
        score.points += removalPoints(search.comboCnt[search.neighbors.at(member)], grids.board[member]->getStarType());
    return score;
}

std::vector<StarSprite*> GameLayer::getLargestNeighborhood(int count, bool requireTappable) {
    search.largestNeighborhoodStars.clear();
    groupCensus();
    // A board has at most one group per cell, so more slots than cells stay empty.
    const auto slots = static_cast<std::size_t>(std::clamp(count, 0, BoardCells));
    // Holds pointers into the census, so groupCensus must not be run again until the
    // representatives have been picked.
    std::array<const BoardCensus::Group*, BoardCells> chosen;  // the first `held`, largest first
    std::size_t held = 0;
    for (const BoardCensus::Group& group : search.census.groups()) {
        // With no slots, the next line would read chosen[held - 1] with held at 0.
        if (slots == 0) break;
        if (held == slots && group.size <= chosen[held - 1]->size) continue;
        if (requireTappable && !group.tappable) continue;
        // Strictly larger groups go ahead, so a tie keeps the group found first.
        std::size_t slot = 0;
        while (slot < held && chosen[slot]->size >= group.size) ++slot;
        if (held < slots) ++held;
        // Shifts the smaller groups back and drops the last when full. With two slots and sizes 4,
        // 6, 6, 5 the array goes from 4 to 6, 4 and then 6, 6; the 5 is passed over.
        for (std::size_t i = held - 1; i > slot; --i) chosen[i] = chosen[i - 1];
        chosen[slot] = &group;
    }
    // The search maps end as the census's last search left them, as after any search.
    if (!search.census.groups().empty()) {
        StarSprite* last = grids.board[search.census.groups().back().start];
        resetSearch(last);
        getNeighbors(last, last, true);
        updateComboCnt();
    }
    std::vector<StarSprite*> representatives;
    representatives.reserve(held);
    for (std::size_t i = 0; i < held; ++i) {
        const BoardCensus::Group* group = chosen[i];
        // One random cell stands for each chosen group, while largestNeighborhoodStars collects
        // the cells of all of them.
        const int pick = Utils::randInt(0, group->size - 1);
        representatives.push_back(grids.board[group->cells.nth(pick)]);
        search.largestNeighborhoodStars.insertAll(group->cells);
    }
    return representatives;
}

// Brings the shared census up to date with the board and covers; the reference returned shows the
// result of the latest call, not a copy.
const BoardCensus& GameLayer::groupCensus() {
    search.census.update(grids.board, grids.overlay);
    return search.census;
}

// This is more than a question: it replaces largestNeighborhoodStars and the search maps, and
// picking a representative draws a random number.
bool GameLayer::checkSolvable() {
    getLargestNeighborhood(1, true);
    // A board without any tappable group is as dead as one without a pair:
    // calling it solvable would leave the level waiting for a tap that cannot come.
    if (search.largestNeighborhoodStars.size() < 2) return false;
    // A tappable pair is not enough on its own; the census, brought up to date by the call above,
    // must also know a group that can be cleared.
    return search.census.hasClearableGroup();
}
