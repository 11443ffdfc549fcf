// One refill pass on a full board with 30 holes spread over the columns:
// with spawner columns (new birds enter at the top), and in column-closing
// mode (no spawners; one column emptied whole, then closed up). Reports the
// route-table positions a pass computes as "cell_visits". A pass also builds
// every move's effect and every new bird's picture, which it is timed with.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchBoard.h"
#include "board/GameLayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "fx/StarSprite.h"

namespace {

// Holes by (row, column): three or four in every column at different heights.
const std::vector<std::pair<int, int>> spreadHoles = {
    {0, 0}, {3, 0}, {6, 0}, {1, 1}, {4, 1}, {7, 1}, {2, 2}, {5, 2}, {8, 2}, {0, 3}, {1, 3}, {5, 3},
    {2, 4}, {3, 4}, {7, 4}, {0, 5}, {4, 5}, {8, 5}, {6, 5}, {1, 6}, {2, 6}, {6, 6}, {3, 7}, {4, 7},
    {8, 7}, {0, 8}, {5, 8}, {7, 8}, {2, 1}, {4, 3},
};

// Column 4 emptied whole plus 21 holes in the other columns.
std::vector<std::pair<int, int>> closingHoles() {
    std::vector<std::pair<int, int>> holes;
    for (int row = 0; row < 9; ++row) holes.emplace_back(row, 4);
    for (const auto& hole : spreadHoles) {
        if (hole.second != 4 && holes.size() < 30) holes.push_back(hole);
    }
    return holes;
}

class RefillBoard {
public:
    RefillBoard(bool spawners, std::vector<std::pair<int, int>> holes) : m_holes(std::move(holes)) {
        dir = std::filesystem::temp_directory_path() / ("pindora-bench-refill-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir / "levels");
        std::ofstream file(dir / "levels" / "1.json");
        file << R"({"Type": "n", "rate": [1, 1, 1, 1, 1], "Matrix": [)";
        for (int i = 0; i < 81; ++i) file << (i ? ", " : "") << "\"*\"";
        file << "]";
        if (spawners) file << R"(, "Spawner": [true, true, true, true, true, true, true, true, true])";
        file << "}";
        file.close();
        auto started = startBenchLevel(dir);
        if (!started) {
            error = started.error();
            return;
        }
        layer = *started;
        layer->unscheduleUpdate();
    }
    ~RefillBoard() {
        engine::Director::resetInstance();
        engine::FileUtils::resetInstance();
        std::filesystem::remove_all(dir);
    }

    // Lets the last pass's moves end (effects are instant) and punches the
    // holes again into a full board.
    void punchHoles() {
        engine::Director::getInstance()->step(1.0f / 60);
        layer->stopAllActions();
        const auto rates = layer->levelManager->getDroprates();
        for (int index = 0; index < 81; ++index) {
            StarSprite* cell = layer->grids.board[index];
            cell->stopAllActions();
            if (cell->getStarType() != StarType::Normal) cell->transformStar(StarType::Normal, rates, {});
        }
        for (const auto& [row, col] : m_holes) layer->grids.board(row, col)->transformStar(StarType::Empty, rates, {});
        layer->effects.movingStars = 0;
        layer->refill.cellVisits = 0;
    }

    GameLayer* layer = nullptr;
    std::string error;

private:
    std::filesystem::path dir;
    std::vector<std::pair<int, int>> m_holes;
};

void runPasses(benchmark::State& state, RefillBoard& board, bool closeColumns) {
    if (!board.layer) return state.SkipWithError(board.error.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        board.punchHoles();
        state.ResumeTiming();
        board.layer->refillStars();
        if (closeColumns) benchmark::DoNotOptimize(board.layer->fillVacantCols());
    }
    // Every pass starts from the same board, so the last one speaks for all.
    state.counters["cell_visits"] = static_cast<double>(board.layer->refill.cellVisits);
}

void BM_RefillWithSpawners(benchmark::State& state) {
    RefillBoard board(true, spreadHoles);
    runPasses(state, board, false);
}

void BM_RefillColumnClosing(benchmark::State& state) {
    RefillBoard board(false, closingHoles());
    runPasses(state, board, true);
}

// The route tables alone, as a pass first builds them, without any move or effect.
void BM_RouteTables(benchmark::State& state) {
    RefillBoard board(true, spreadHoles);
    if (!board.layer) return state.SkipWithError(board.error.c_str());
    board.punchHoles();
    RouteGrid pull(9, 9), shift(9, 9);
    Grid2D<int> pullCost(9, 9, NoRouteCost), shiftCost(9, 9, NoRouteCost);
    for (auto _ : state) {
        board.layer->updatePullMatrix(&pull, &pullCost, 8, 0);
        board.layer->updateShiftMatrix(&shift, &shiftCost, 8, 0);
        benchmark::DoNotOptimize(pullCost(0, 0));
    }
}

}  // namespace

BENCHMARK(BM_RouteTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefillWithSpawners)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefillColumnClosing)->Unit(benchmark::kMicrosecond);
