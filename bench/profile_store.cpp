/*
 * Times the player profile in two ways: committing the level states after one score changes, and
 * loading everything afresh. Both work on a filled profile in a temporary directory that lasts as
 * long as the FullProfile object. The profile and its store are process-wide singletons, so only
 * one FullProfile can be in use at a time.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "profile/UserZindo.h"

namespace fs = std::filesystem;

namespace {

// A profile with every key in use: 200 won levels, items, charges, statistics.
class FullProfile {
public:
    // The path and the clock are set before the singletons are recreated, so loadLocalUser sees
    // neither another directory nor the real time.
    FullProfile() : m_dir(fs::temp_directory_path() / ("pindora_bench_profile_" + std::to_string(::getpid()))) {
        fs::remove_all(m_dir);
        engine::FileUtils::getInstance().setWritablePath(m_dir.string());
        engine::Clock::setNow(1704196800);
        engine::UserDefault::resetInstance();
        UserZindo::resetInstance();
        UserZindo* p = UserZindo::inst();
        p->loadLocalUser();
        p->completeAllLevels();
        for (int level = 1; level <= UserZindo::MaxLevels; ++level) p->setNumOfTries(level, 3, -level);
        for (PropType item : {PropType::Refresh, PropType::BombOne, PropType::BombCol, PropType::ColorBrush,
                              PropType::BombColor, PropType::Potion1, PropType::Potion2, PropType::Potion3})
            p->addItem(item, 7, true);
        for (int i = 0; i < 6; ++i) p->addBoosterCharge();
        for (auto key : Achievements::achievementStatsKeyOrder) p->updateAchievementStats(key, 12345);
        p->updateAchievementsOnMapStartup();
    }
    // The singletons go before the directory behind them, and the system clock returns for later
    // benchmarks.
    ~FullProfile() {
        UserZindo::resetInstance();
        engine::UserDefault::destroyInstance();
        engine::Clock::useSystemTime();
        fs::remove_all(m_dir);
    }

private:
    fs::path m_dir;
};

void BM_CommitLevelStates(benchmark::State& state) {
    FullProfile profile;
    UserZindo* p = UserZindo::inst();
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Round 1 gives level 2 a score of 1; the level wraps to 1 when round reaches MaxLevels,
        // while the score keeps rising.
        p->setLevelScore(1 + round % UserZindo::MaxLevels, round);
        if (!p->commit({UserZindo::KEY_LEVEL_STATES})) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_CommitLevelStates)->Unit(benchmark::kMicrosecond);

// A start-up: the store opened and read, every key parsed, clocks caught up,
// everything written back.
void BM_LoadLocalUser(benchmark::State& state) {
    FullProfile profile;
    for (auto _ : state) {
        // Only the objects are dropped; the directory stays for the next load.
        UserZindo::resetInstance();
        engine::UserDefault::resetInstance();
        UserZindo::inst()->loadLocalUser();
        benchmark::DoNotOptimize(UserZindo::inst()->getTotalStars());
    }
}
BENCHMARK(BM_LoadLocalUser)->Unit(benchmark::kMicrosecond);

}  // namespace
