/*
 * Keeps the achievement counters and turns them into progress and earned times. Counts come in
 * through updateAchievementStats(), which writes them at once; updateAchievementsOnMapStartup()
 * then measures the level table for the computed achievements, compares the counters with the
 * criteria of the others, and stamps each newly reached one with the current time. The init
 * methods fill gaps in the loaded maps and run after loading.
 */
#include <algorithm>
#include <cassert>

#include "core/GlobalConstants.h"
#include "engine/Clock.h"
#include "profile/UserZindo.h"

namespace {

using Achievements::LevelTableMeasure;

// The level-table values the computed achievements measure.
std::map<LevelTableMeasure, int> measureLevelTable(const std::vector<LevelDataZindo>& levels) {
    // A measure no level adds to has no entry; updateAchievementsOnMapStartup() reads that as 0.
    std::map<LevelTableMeasure, int> values;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        int number = static_cast<int>(i) + 1;
        // Without exactly three counters the level reads as 0, which never counts as easy.
        int c3 = level.numOfTries.size() == 3 ? level.numOfTries[2] : 0;
        if (c3 >= 1 && c3 <= Achievements::easyThreeStarsThreshold) ++values[LevelTableMeasure::EasyThreeStars];
        if (c3 >= Achievements::hardThreeStarsThreshold) ++values[LevelTableMeasure::HardThreeStars];
        // The ranges overlap: level 30 adds its stars to all four sums, level 120 only to the last
        // two.
        if (number <= 50) values[LevelTableMeasure::Stars1To50] += level.star;
        if (number <= 100) values[LevelTableMeasure::Stars1To100] += level.star;
        if (number <= 150) values[LevelTableMeasure::Stars1To150] += level.star;
        if (number <= 200) values[LevelTableMeasure::Stars1To200] += level.star;
        if (number % 10 == 0 && number <= 200 && level.star == 3) ++values[LevelTableMeasure::EveryTenthThreeStars];
    }
    return values;
}

bool validIndex(int index) {
    return index >= 0 && index < static_cast<int>(Achievements::achievementTypeOrder.size());
}

}  // namespace

void UserZindo::initAchievementStats() {
    if (m_achievementStats.size() == Achievements::achievementStatsKeyOrder.size()) return;
    // try_emplace leaves counts already loaded untouched and adds only the absent keys.
    for (auto key : Achievements::achievementStatsKeyOrder) m_achievementStats.try_emplace(key, 0);
    commit({KEY_ACHIEVEMENT_STATS});
}

void UserZindo::initAchievementTimestamps() {
    if (m_achievementTimestamps.size() == Achievements::achievementTypeOrder.size()) return;
    for (auto type : Achievements::achievementTypeOrder) m_achievementTimestamps.try_emplace(type, 0);
    commit({KEY_ACHIEVEMENT_TIMESTAMPS});
}

void UserZindo::addStat(AchievementStatsKey key, int n) {
    int& count = m_achievementStats[key];
    // A record keeps the highest value; counts add up.
    count = key == AchievementStatsKey::StatLongestCombo ? std::max(count, n) : clampedSum(count, n);
}

void UserZindo::updateAchievementStats(AchievementStatsKey key, int n) {
    addStat(key, n);
    commit({KEY_ACHIEVEMENT_STATS});
}

void UserZindo::updateAchievementStats(const std::map<AchievementStatsKey, int>& counts) {
    // The whole batch shares one commit instead of one per key.
    for (const auto& [key, n] : counts) addStat(key, n);
    commit({KEY_ACHIEVEMENT_STATS});
}

int UserZindo::getAchievementStat(AchievementStatsKey key) const {
    auto it = m_achievementStats.find(key);
    return it == m_achievementStats.end() ? 0 : it->second;
}

bool UserZindo::updateAchievementProgress(AchievementType type) {
    const auto& criteria = Achievements::achievements.at(type).criteria;
    double sum = 0;
    bool reached = true;
    for (const auto& [key, threshold] : criteria) {
        int count = getAchievementStat(key);
        // Each share is capped at 1 so that excess in one criterion cannot make up for another: 5
        // of 10 and 30 of 20 give (0.5 + 1) / 2 = 0.75, and reached is false.
        sum += std::min(1.0, static_cast<double>(count) / threshold);
        reached = reached && count >= threshold;
    }
    m_achievementProgress[type] = static_cast<float>(sum / static_cast<double>(criteria.size()));
    return reached;
}

void UserZindo::updateAchievementsOnMapStartup() {
    // An achievement that is not computed and was stamped at an earlier start gets no new entry
    // below, so getAchievementProgress() returns -1 for it.
    m_achievementProgress.clear();
    m_achievementProgressSecond.clear();
    const auto values = measureLevelTable(m_levelStates);
    const int now = static_cast<int>(engine::Clock::now());
    bool stamped = false;
    for (auto type : Achievements::achievementTypeOrder) {
        int& stamp = m_achievementTimestamps[type];
        if (Achievements::achievements.at(type).computed) {
            auto measured = values.find(Achievements::measureOf(type));
            int value = measured == values.end() ? 0 : measured->second;
            int threshold = Achievements::thresholdOf(type);
            m_achievementProgress[type] =
                static_cast<float>(std::min(1.0, static_cast<double>(value) / threshold));
            // A stamp of 0 means not yet earned; one already set is kept here even if the measured
            // value has fallen since.
            if (stamp == 0 && value >= threshold) {
                stamp = now;
                stamped = true;
            }
        } else if (stamp == 0 && updateAchievementProgress(type)) {
            stamp = now;
            stamped = true;
        }
    }
    // Written once after the loop, and not at all when nothing was newly earned.
    if (stamped) commit({KEY_ACHIEVEMENT_TIMESTAMPS});
}

int UserZindo::getAchievementTimestamp(int index) const {
    assert(validIndex(index));
    // Where NDEBUG removes the assert, this check still keeps a bad index from reading outside the
    // order table.
    if (!validIndex(index)) return 0;
    auto it = m_achievementTimestamps.find(Achievements::achievementTypeOrder[static_cast<size_t>(index)]);
    return it == m_achievementTimestamps.end() ? 0 : it->second;
}

float UserZindo::getAchievementProgress(int index, bool second) const {
    assert(validIndex(index));
    if (!validIndex(index)) return -1;
    const auto& progress = second ? m_achievementProgressSecond : m_achievementProgress;
    auto it = progress.find(Achievements::achievementTypeOrder[static_cast<size_t>(index)]);
    return it == progress.end() ? -1.0f : it->second;
}

void UserZindo::setAchievementShowcaseIndex(int index, bool notify) {
    m_achievementShowcaseIndex = index;
    // The index is stored with the settings, so commit() would not write it.
    commitConfig();
    if (notify) notifyChanged();
}
