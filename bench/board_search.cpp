// Group search on full boards: the solvability check that runs on every idle
// frame (on a board as it was, and just after a change), the census behind
// hints and the bonus, and a search across bridges.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchBoard.h"
#include "board/GameLayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "fx/StarSprite.h"

namespace {

// Builds a level scene from a 9 x 9 matrix (level codes in storage order).
class BenchLevel {
public:
    BenchLevel(const std::vector<std::string>& rows, const std::string& rate) {
        dir = std::filesystem::temp_directory_path() / "pindora-bench-board";
        std::filesystem::create_directories(dir / "levels");
        std::ofstream file(dir / "levels" / "1.json");
        file << "{\"Type\": \"n\", \"rate\": " << rate << ", \"Matrix\": [";
        bool first = true;
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            for (char c : *row) {
                file << (first ? "" : ", ") << '"' << c << '"';
                first = false;
            }
        }
        file << "]}";
        file.close();
        auto started = startBenchLevel(dir);
        if (!started) {
            error = started.error();
            return;
        }
        layer = *started;
    }
    ~BenchLevel() {
        engine::Director::resetInstance();
        engine::FileUtils::resetInstance();
        std::filesystem::remove_all(dir);
    }

    GameLayer* layer = nullptr;
    std::string error;  // why the level did not build

private:
    std::filesystem::path dir;
};

const std::vector<std::string> randomBoard(9, "*********");
const std::string fiveColours = "[1, 1, 1, 1, 1]";
const std::string threeColours = "[1, 1, 1, 0, 0]";

void BM_CheckSolvable(benchmark::State& state, const std::string& rate) {
    BenchLevel level(randomBoard, rate);
    if (!level.layer) return state.SkipWithError(level.error.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(level.layer->checkSolvable());
}

// The check above meets the board it saw last time; here a cell changes
// colour before every check, as after a tap, so every check floods again.
void BM_CheckSolvableAfterAChange(benchmark::State& state, const std::string& rate) {
    BenchLevel level(randomBoard, rate);
    if (!level.layer) return state.SkipWithError(level.error.c_str());
    StarSprite* cell = level.layer->grids.board(4, 4);
    const int colours[] = {cell->getColorIndex(), (cell->getColorIndex() + 1) % 3};
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        cell->setColorIndex(colours[turn]);
        benchmark::DoNotOptimize(level.layer->checkSolvable());
    }
}

void BM_LargestNeighborhood3(benchmark::State& state, const std::string& rate) {
    BenchLevel level(randomBoard, rate);
    if (!level.layer) return state.SkipWithError(level.error.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(level.layer->getLargestNeighborhood(3, false));
}

// Four rows joined by three vertical bridges; the search from the bottom row reaches all of them.
void BM_SearchAcrossThreeBridges(benchmark::State& state) {
    BenchLevel level({"555555555", "333333333", "111111111", "444484444", "555555555", "111181111", "222222222",
                      "111181111", "555555555"},
                     fiveColours);
    if (!level.layer) return state.SkipWithError(level.error.c_str());
    StarSprite* start = level.layer->grids.board(0, 0);
    for (auto _ : state) {
        level.layer->resetSearch(start);
        level.layer->getNeighbors(start, start, false);
        benchmark::DoNotOptimize(level.layer->search.neighbors.size());
    }
    state.counters["reached"] = level.layer->search.neighbors.size();
}

}  // namespace

BENCHMARK_CAPTURE(BM_CheckSolvable, five_colours, fiveColours);
BENCHMARK_CAPTURE(BM_CheckSolvable, three_colours, threeColours);
BENCHMARK_CAPTURE(BM_CheckSolvableAfterAChange, five_colours, fiveColours);
BENCHMARK_CAPTURE(BM_CheckSolvableAfterAChange, three_colours, threeColours);
BENCHMARK_CAPTURE(BM_LargestNeighborhood3, five_colours, fiveColours);
BENCHMARK_CAPTURE(BM_LargestNeighborhood3, three_colours, threeColours);
BENCHMARK(BM_SearchAcrossThreeBridges);
