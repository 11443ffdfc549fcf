// The level's achievement counts: zeroed as the level starts and handed to the
// profile when its outcome is known or play pauses, then counted afresh.
#include "board/GameLayer.h"
#include "profile/UserZindo.h"

void GameLayer::initAchievementStatsIngame() {
    progress.ingameStats.clear();
    for (int key = toInt(AchievementStatsKey::StatYellow); key <= toInt(AchievementStatsKey::StatCombo); ++key)
        progress.ingameStats[static_cast<AchievementStatsKey>(key)] = 0;
}

void GameLayer::reportIngameStats() {
    const int seconds = static_cast<int>(progress.unreportedPlaySeconds);
    progress.unreportedPlaySeconds -= static_cast<float>(seconds);
    progress.ingameStats[AchievementStatsKey::StatPlaySeconds] += seconds;
    UserZindo::inst()->updateAchievementStats(progress.ingameStats);
    initAchievementStatsIngame();
}
