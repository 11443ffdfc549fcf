/*
 * Condenses a profile into the totals of a statistics screen: one pass over the level records,
 * then sums and copies of the counted statistics.
 */
#include "profile/ProfileStatistics.h"

#include "profile/UserZindo.h"

ProfileStatistics ProfileStatistics::of(const UserZindo& user) {
    using Key = AchievementStatsKey;
    ProfileStatistics out;
    const auto& levels = user.getLevelStates();
    // The second bound keeps i / bandLevels below bandCount, so further levels are left out of the
    // totals.
    for (std::size_t i = 0; i < levels.size() && i < static_cast<std::size_t>(bandLevels * bandCount); ++i) {
        const LevelDataZindo& level = levels[i];
        if (level.star > 0) ++out.levelsWon;
        out.bandStars[i / bandLevels] += level.star;
        out.bestScoreSum += level.score;
        // The strict comparison lets the earliest level keep a tie: scores 120, 300, 300 give
        // level 2, counted from 1.
        if (level.score > out.bestScore) {
            out.bestScore = level.score;
            out.bestScoreLevel = static_cast<int>(i) + 1;
        }
    }
    for (Key prop : {Key::StatRefresh, Key::StatHammer, Key::StatWindWand, Key::StatLightning, Key::StatColorBrush})
        out.propsUsed += user.getAchievementStat(prop);
    for (Key bird : {Key::StatYellow, Key::StatGreen, Key::StatBlue, Key::StatPurple, Key::StatRed})
        out.birds += user.getAchievementStat(bird);
    out.eggs = user.getAchievementStat(Key::StatEgg);
    out.longestCombo = user.getAchievementStat(Key::StatLongestCombo);
    out.playSeconds = user.getAchievementStat(Key::StatPlaySeconds);
    return out;
}
