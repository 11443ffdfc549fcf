#include <algorithm>
#include <array>
#include <bit>

#include "board/GameLayer.h"
#include "board/StarSprite.h"
#include "core/Random.h"

namespace {

constexpr int straightStepCost = 1;
constexpr int diagonalStepCost = 7;
// An empty spawn cell is a dearer source at the top row, and a dearer cell to fall from.
constexpr int spawnCost = 4;
constexpr int topRow = BoardHeight - 1;
constexpr unsigned allColumns = (1u << BoardWidth) - 1;

struct Choice {
    const FallRoute* route = nullptr;
    int cost = NoRouteCost;
};

// The cheaper diagonal (the coin splits a tie between two reachable ones),
// unless the straight route is cheaper than that diagonal's full cost.
Choice chooseRoute(int leftCost, const FallRoute& left, int rightCost, const FallRoute& right, int straightCost,
                   const FallRoute& straight, int extra) {
    Choice diagonal;
    if (leftCost < rightCost) {
        diagonal = {&left, leftCost};
    } else if (rightCost < leftCost) {
        diagonal = {&right, rightCost};
    } else if (leftCost != NoRouteCost) {
        diagonal = Utils::randBool() ? Choice{&left, leftCost} : Choice{&right, rightCost};
    }
    const int diagonalCost = diagonal.route ? diagonal.cost + diagonalStepCost + extra : NoRouteCost;
    if (straightCost != NoRouteCost && straightCost < diagonalCost) {
        return {&straight, straightCost + straightStepCost + extra};
    }
    if (diagonal.route) return {diagonal.route, diagonalCost};
    return {};
}

// Stores an entry; true when it differs from what was there.
bool store(FallRoute& route, int& cost, const FallRoute& newRoute, int newCost) {
    if (cost == newCost && route == newRoute) return false;
    route = newRoute;
    cost = newCost;
    return true;
}

// The columns whose entries read the given columns of the neighbouring row.
unsigned readersOf(unsigned columns, bool diagonals) {
    return diagonals ? (columns | columns << 1 | columns >> 1) & allColumns : columns;
}

class RouteTables {
public:
    explicit RouteTables(GameLayer& game) : g(game), diagonals(game.boardMode == 0) {}

    bool isSpawnCell(const StarSprite* cell, int row, int col) const {
        return cell->getStarType() == StarType::Empty && g.spawnerRows[static_cast<std::size_t>(col)] == row;
    }

    // The pull entry at (row, col) from the row above; true when it changed.
    bool pullEntry(RouteGrid& route, Grid2D<int>& cost, int row, int col) {
        ++g.refillCellVisits;
        const StarSprite* cell = g.board(row, col);
        FallRoute entry;
        if (cell->getIsDroppable() || isSpawnCell(cell, row, col)) {
            entry.assign({row, col});
            // A spawn cell in the top row is a dearer source than a cell that is already there.
            const int sourceCost = row == topRow && !cell->getIsDroppable() ? spawnCost : 0;
            return store(route(row, col), cost(row, col), entry, sourceCost);
        }
        // Nothing lies above the top row, so only a source starts a route there.
        if (!cell->getIsPassable() || row == topRow) return store(route(row, col), cost(row, col), entry, NoRouteCost);
        const int up = row + 1;
        const Choice choice = chooseRoute(diagonals && col > 0 ? cost(up, col - 1) : NoRouteCost,
                                          route(up, std::max(col - 1, 0)),
                                          diagonals && col + 1 < BoardWidth ? cost(up, col + 1) : NoRouteCost,
                                          route(up, std::min(col + 1, BoardWidth - 1)), cost(up, col), route(up, col), 0);
        if (choice.route) entry.assignBefore({row, col}, *choice.route);
        return store(route(row, col), cost(row, col), entry, choice.cost);
    }

    // The shift entry at (row, col) from the row below; true when it changed.
    bool shiftEntry(RouteGrid& route, Grid2D<int>& cost, int row, int col) {
        ++g.refillCellVisits;
        const StarSprite* cell = g.board(row, col);
        FallRoute entry;
        if (row == 0) {
            // A bottom hole is where falls end; a bottom cell falls nowhere.
            if (cell->getStarType() != StarType::Empty) return store(route(0, col), cost(0, col), entry, NoRouteCost);
            entry.assign({0, col});
            return store(route(0, col), cost(0, col), entry, 0);
        }
        if (!cell->getIsPassable() && !cell->getIsDroppable()) {
            return store(route(row, col), cost(row, col), entry, NoRouteCost);
        }
        const int down = row - 1;
        const auto below = [&](int c) { return g.board(down, c)->getIsPassable() ? cost(down, c) : NoRouteCost; };
        const Choice choice = chooseRoute(diagonals && col > 0 ? below(col - 1) : NoRouteCost,
                                          route(down, std::max(col - 1, 0)),
                                          diagonals && col + 1 < BoardWidth ? below(col + 1) : NoRouteCost,
                                          route(down, std::min(col + 1, BoardWidth - 1)), below(col), route(down, col),
                                          isSpawnCell(cell, row, col) ? spawnCost : 0);
        if (choice.route) entry.assignAfter(*choice.route, {row, col});
        return store(route(row, col), cost(row, col), entry, choice.cost);
    }

    GameLayer& g;
    const bool diagonals;
};

template <class Entry>
unsigned updateRow(Entry entry, int row, unsigned columns) {
    unsigned changed = 0;
    // Left to right through the set bits only: a move changes a few columns of a few rows.
    for (unsigned left = columns; left != 0; left &= left - 1) {
        const int col = std::countr_zero(left);
        if (entry(row, col)) changed |= 1u << col;
    }
    return changed;
}

}  // namespace

void GameLayer::updatePullMatrix(RouteGrid* routes, Grid2D<int>* costs, int fromRow, int toRow) {
    RouteTables tables(*this);
    for (int row = fromRow; row >= toRow; --row) {
        updateRow([&](int r, int c) { return tables.pullEntry(*routes, *costs, r, c); }, row, allColumns);
    }
}

void GameLayer::updateShiftMatrix(RouteGrid* routes, Grid2D<int>* costs, int toRow, int fromRow) {
    RouteTables tables(*this);
    for (int row = fromRow; row <= toRow; ++row) {
        updateRow([&](int r, int c) { return tables.shiftEntry(*routes, *costs, r, c); }, row, allColumns);
    }
}

void GameLayer::refreshRoutes(RouteGrid* pullMatrix, Grid2D<int>* pullCost, RouteGrid* shiftMatrix,
                              Grid2D<int>* shiftCost, const std::array<unsigned, BoardHeight>& changedColumns) {
    RouteTables tables(*this);
    // Pull entries read the row above, so changes spread downwards.
    unsigned spread = 0;
    for (int row = topRow; row >= 0; --row) {
        const unsigned columns = readersOf(spread, tables.diagonals) | changedColumns[static_cast<std::size_t>(row)];
        spread = updateRow([&](int r, int c) { return tables.pullEntry(*pullMatrix, *pullCost, r, c); }, row, columns);
    }
    // Shift entries read the row below (its cells and its entries), so changes spread upwards.
    spread = 0;
    for (int row = 0; row <= topRow; ++row) {
        const unsigned columns = readersOf(spread, tables.diagonals) | changedColumns[static_cast<std::size_t>(row)];
        const unsigned changed =
            updateRow([&](int r, int c) { return tables.shiftEntry(*shiftMatrix, *shiftCost, r, c); }, row, columns);
        spread = changed | changedColumns[static_cast<std::size_t>(row)];
    }
}
