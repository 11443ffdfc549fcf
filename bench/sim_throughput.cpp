// pindora-sim's bot runs with instant effects on five-colour levels with
// spawners: level 6, whose runs end after about four taps (building the scene
// weighs most), and level 42, whose runs play all 25 steps (the usual case).
// Wall time per batch of runs, and the sim's own steps_per_s as a counter.
// The sim is the pindora-sim beside this program.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string simBinary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "pindora-sim").string();
}

// The summary line's steps_per_s, or -1 when the run failed.
double runBatch(const std::string& args) {
    FILE* pipe = popen((simBinary() + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> line{};
    double stepsPerSecond = -1;
    while (std::fgets(line.data(), line.size(), pipe)) {
        const std::string text = line.data();
        if (const auto at = text.find("steps_per_s="); at != std::string::npos)
            stepsPerSecond = std::stod(text.substr(at + 12));
    }
    return pclose(pipe) == 0 ? stepsPerSecond : -1;
}

void BM_SimGreedyInstant(benchmark::State& state) {
    const std::string args = "--level " + std::to_string(state.range(0)) + " --runs " +
                             std::to_string(state.range(1)) + " --bot greedy --instant";
    double total = 0;
    for (auto _ : state) {
        const double stepsPerSecond = runBatch(args);
        if (stepsPerSecond < 0) {
            state.SkipWithError("pindora-sim failed");
            return;
        }
        total += stepsPerSecond;
    }
    // The mean over the batches; --benchmark_repetitions gives the spread.
    state.counters["steps_per_s"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimGreedyInstant)
    ->ArgNames({"level", "runs"})
    ->Args({6, 100})
    ->Args({42, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
