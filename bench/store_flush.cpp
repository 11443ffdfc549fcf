/*
 * Times writing one 20 KB string through the key-value store into a temporary directory named
 * after the process.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

namespace fs = std::filesystem;

namespace {

// One flush of a profile-sized JSON text, the largest value the game writes.
void BM_Flush20KBString(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("pindora_bench_store_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::FileUtils::getInstance().setWritablePath(dir.string());
    auto& store = engine::UserDefault::resetInstance();
    std::string value(20 * 1024, 'a');
    size_t round = 0;
    for (auto _ : state) {
        // Flips the lowest bit of one byte, 0x61 to 0x60 on the first pass, so each flush gets
        // text that differs from the last; after 20480 rounds the index wraps and the bytes flip
        // back.
        value[round++ % value.size()] ^= 1;
        store.setStringForKey("levelStates", value);
        auto flushed = store.flush();
        if (!flushed) state.SkipWithError(flushed.error().c_str());
    }
    engine::UserDefault::destroyInstance();
    fs::remove_all(dir);
}
BENCHMARK(BM_Flush20KBString);

}  // namespace
