#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

#include "board/GameLayer.h"
#include "core/Random.h"
#include "fx/StarSprite.h"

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
// Inlined, like the entries below: a refill computes them a thousand times.
[[gnu::always_inline]] inline Choice chooseRoute(int leftCost, const FallRoute& left, int rightCost, const FallRoute& right, int straightCost,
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
[[gnu::always_inline]] inline bool store(FallRoute& route, int& cost, const FallRoute& newRoute, int newCost) {
    if (cost == newCost && route == newRoute) return false;
    route = newRoute;
    cost = newCost;
    return true;
}

// The columns whose entries read the given columns of the neighbouring row.
unsigned readersOf(unsigned columns, bool diagonals) {
    return diagonals ? (columns | columns << 1 | columns >> 1) & allColumns : columns;
}

// The entries read the board and the tables through plain pointers: every
// grid here is 9 by 9, and a refill computes these a thousand times.
class RouteTables {
public:
    explicit RouteTables(GameLayer& game)
        : g(game),
          cells(&game.grids.board[0]),
          spawners(game.grids.spawnerRows.data()),
          diagonals(game.grids.boardMode == 0) {}
    RouteTables(const RouteTables&) = delete;
    RouteTables& operator=(const RouteTables&) = delete;
    ~RouteTables() { g.refill.cellVisits += visits; }

    // A grid's cells in storage order.
    struct Table {
        Table(RouteGrid& routes, Grid2D<int>& costs) : route(&routes[0]), cost(&costs[0]) {
            assert(routes.getWidth() == BoardWidth && costs.getWidth() == BoardWidth);
        }
        FallRoute* route;
        int* cost;
    };

    static int at(int row, int col) { return row * BoardWidth + col; }

    bool isSpawnCell(const StarSprite* cell, int row, int col) const {
        return cell->getStarType() == StarType::Empty && spawners[col] == row;
    }

    // The pull entry at (row, col) from the row above; true when it changed.
    [[gnu::always_inline]] bool pullEntry(const Table& t, int row, int col) {
        ++visits;
        const StarSprite* cell = cells[at(row, col)];
        FallRoute& stored = t.route[at(row, col)];
        int& storedCost = t.cost[at(row, col)];
        FallRoute entry;
        if (cell->getIsDroppable() || isSpawnCell(cell, row, col)) {
            entry.assign({row, col});
            // A spawn cell in the top row is a dearer source than a cell that is already there.
            const int sourceCost = row == topRow && !cell->getIsDroppable() ? spawnCost : 0;
            return store(stored, storedCost, entry, sourceCost);
        }
        // Nothing lies above the top row, so only a source starts a route there.
        if (!cell->getIsPassable() || row == topRow) return store(stored, storedCost, entry, NoRouteCost);
        const int up = at(row + 1, col);
        const Choice choice =
            chooseRoute(diagonals && col > 0 ? t.cost[up - 1] : NoRouteCost, t.route[col > 0 ? up - 1 : up],
                        diagonals && col + 1 < BoardWidth ? t.cost[up + 1] : NoRouteCost,
                        t.route[col + 1 < BoardWidth ? up + 1 : up], t.cost[up], t.route[up], 0);
        if (choice.route) entry.assignBefore({row, col}, *choice.route);
        return store(stored, storedCost, entry, choice.cost);
    }

    // The shift entry at (row, col) from the row below; true when it changed.
    [[gnu::always_inline]] bool shiftEntry(const Table& t, int row, int col) {
        ++visits;
        const StarSprite* cell = cells[at(row, col)];
        FallRoute& stored = t.route[at(row, col)];
        int& storedCost = t.cost[at(row, col)];
        FallRoute entry;
        if (row == 0) {
            // A bottom hole is where falls end; a bottom cell falls nowhere.
            if (cell->getStarType() != StarType::Empty) return store(stored, storedCost, entry, NoRouteCost);
            entry.assign({0, col});
            return store(stored, storedCost, entry, 0);
        }
        if (!cell->getIsPassable() && !cell->getIsDroppable()) return store(stored, storedCost, entry, NoRouteCost);
        const int down = at(row - 1, col);
        const auto below = [&](int index) { return cells[index]->getIsPassable() ? t.cost[index] : NoRouteCost; };
        const Choice choice =
            chooseRoute(diagonals && col > 0 ? below(down - 1) : NoRouteCost, t.route[col > 0 ? down - 1 : down],
                        diagonals && col + 1 < BoardWidth ? below(down + 1) : NoRouteCost,
                        t.route[col + 1 < BoardWidth ? down + 1 : down], below(down), t.route[down],
                        isSpawnCell(cell, row, col) ? spawnCost : 0);
        if (choice.route) entry.assignAfter(*choice.route, {row, col});
        return store(stored, storedCost, entry, choice.cost);
    }

    GameLayer& g;
    StarSprite* const* cells;
    const int* spawners;
    const bool diagonals;
    long visits = 0;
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
    const RouteTables::Table pull(*routes, *costs);
    for (int row = fromRow; row >= toRow; --row) {
        updateRow([&](int r, int c) { return tables.pullEntry(pull, r, c); }, row, allColumns);
    }
}

void GameLayer::updateShiftMatrix(RouteGrid* routes, Grid2D<int>* costs, int toRow, int fromRow) {
    RouteTables tables(*this);
    const RouteTables::Table shift(*routes, *costs);
    for (int row = fromRow; row <= toRow; ++row) {
        updateRow([&](int r, int c) { return tables.shiftEntry(shift, r, c); }, row, allColumns);
    }
}

void GameLayer::refreshRoutes(RouteGrid* pullMatrix, Grid2D<int>* pullCost, RouteGrid* shiftMatrix,
                              Grid2D<int>* shiftCost, const std::array<unsigned, BoardHeight>& changedColumns) {
    RouteTables tables(*this);
    const RouteTables::Table pull(*pullMatrix, *pullCost);
    const RouteTables::Table shift(*shiftMatrix, *shiftCost);
    // Pull entries read the row above, so changes spread downwards.
    unsigned spread = 0;
    for (int row = topRow; row >= 0; --row) {
        const unsigned columns = readersOf(spread, tables.diagonals) | changedColumns[static_cast<std::size_t>(row)];
        spread = updateRow([&](int r, int c) { return tables.pullEntry(pull, r, c); }, row, columns);
    }
    // Shift entries read the row below (its cells and its entries), so changes spread upwards.
    spread = 0;
    for (int row = 0; row <= topRow; ++row) {
        const unsigned columns = readersOf(spread, tables.diagonals) | changedColumns[static_cast<std::size_t>(row)];
        const unsigned changed =
            updateRow([&](int r, int c) { return tables.shiftEntry(shift, r, c); }, row, columns);
        spread = changed | changedColumns[static_cast<std::size_t>(row)];
    }
}
