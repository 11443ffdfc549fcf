/*
 * Checks the achievement tables and how a profile moves through them. Play feeds counters or
 * per-level records, updateAchievementsOnMapStartup compares these with the thresholds and stamps
 * what is newly reached with the current time, and the getters then report stamp and progress.
 * Checks on stamps and progress therefore come after an update call. The profile tests share the
 * fixture's store, from which a reloaded profile is read back, and its clock, which starts at T0.
 */
#include "ProfileFixture.h"

#include <algorithm>

namespace {

// Turns an achievement number into its position in achievementTypeOrder, which the profile getters
// take. The two differ because numbers such as 25 and 30 are unused. A number not in the list
// gives the size of the list, which is past the last valid position, so pass listed numbers only.
int indexOf(int type) {
    const auto& order = Achievements::achievementTypeOrder;
    return static_cast<int>(std::find(order.begin(), order.end(), achievementType(type)) - order.begin());
}

TEST(AchievementTableTest, FamiliesExpandWithTheirExceptions) {
    struct Case {
        int type;
        const char* image;
        const char* textKey;
        AchievementStatsKey stat;
        int threshold;
        bool computed;
    };
    using K = AchievementStatsKey;
    // The rows sample the families at their ends and where a pattern breaks. Number 66 pairs
    // threshold 2000 with the key AchEgg200, so a text key cannot be derived from its threshold.
    // Numbers 108 and 112 share an image but not a text.
    const Case cases[] = {
        {1, "shuaxin01", "AchRefresh10", K::StatRefresh, 10, false},
        {4, "shuaxin04", "AchRefresh200", K::StatRefresh, 200, false},
        {17, "shandian01", "AchLightning10", K::StatLightning, 10, false},
        {24, "tili04", "AchEnergy2000", K::StatEnergy, 2000, false},
        {31, "huang01", "AchYellow1000", K::StatYellow, 1000, false},
        {65, "dan03", "AchEgg1000", K::StatEgg, 1000, false},
        {66, "dan04", "AchEgg200", K::StatEgg, 2000, false},
        {71, "ying01", "AcheEagle200", K::StatEagle, 200, false},
        {95, "combo05", "AchCombo1000", K::StatCombo, 1000, false},
        {96, "1xin01", "AchLastStar20", K::StatLastStar, 20, false},
        {108, "3ci01", "AchThreeEasy20", K::StatComputed, 20, true},
        {112, "3ci01", "AchThreeHard20", K::StatComputed, 20, true},
        {115, "3ci04", "AchThreeHard200", K::StatComputed, 200, true},
        {116, "50xin01", "Ach50xin01", K::StatComputed, 105, true},
        {131, "200xin04", "Ach200xin04", K::StatComputed, 600, true},
        {135, "mi04", "AchMi04", K::StatComputed, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Uses at() because a missing number then throws and fails the test; operator[] could not
        // be used on a const map.
        const auto& data = Achievements::achievements.at(achievementType(c.type));
        EXPECT_EQ(data.image, c.image);
        EXPECT_EQ(data.textKey, c.textKey);
        EXPECT_EQ(data.criteria, (std::map<AchievementStatsKey, int>{{c.stat, c.threshold}}));
        EXPECT_EQ(data.computed, c.computed);
    }
    EXPECT_EQ(Achievements::achievementTypeOrder.size(), 129u);
    EXPECT_TRUE(std::is_sorted(Achievements::achievementTypeOrder.begin(), Achievements::achievementTypeOrder.end()));
    for (int missing : {0, 25, 30, 136}) EXPECT_EQ(Achievements::achievements.count(achievementType(missing)), 0u);
    EXPECT_EQ(Achievements::achievementStatsKeyOrder.size(), 27u);
    // StatComputed marks achievements worked out from level records, so it must not be among the
    // 27 counters that a profile stores.
    EXPECT_EQ(std::count(Achievements::achievementStatsKeyOrder.begin(), Achievements::achievementStatsKeyOrder.end(),
                         AchievementStatsKey::StatComputed),
              0);
}

TEST_F(ProfileTest, AStatisticAchievementIsReachedAtTheNextMapStartOnly) {
    UserZindo* p = load();
    p->addItem(PropType::Refresh, 4, true);
    // All ten removals count, though four items were held, which brings the counter exactly to the
    // threshold 10 of achievement 1.
    for (int i = 0; i < 10; ++i) p->removeItem(PropType::Refresh, 1, true);  // six of them were not held
    EXPECT_EQ(p->getAchievementTimestamp(indexOf(1)), 0);

    // Moves the clock so that the stamp shows when the update ran, not when the counter filled up.
    engine::Clock::advance(50);
    p->updateAchievementsOnMapStartup();
    EXPECT_EQ(p->getAchievementTimestamp(indexOf(1)), T0 + 50);
    EXPECT_FLOAT_EQ(p->getAchievementProgress(indexOf(1), false), 1.0f);
    // Ten uses out of the 50 that achievement 2 needs give 0.2. With the flag set to true, the
    // same unreached achievement has no entry, shown by -1.
    EXPECT_FLOAT_EQ(p->getAchievementProgress(indexOf(2), false), 0.2f);
    EXPECT_EQ(p->getAchievementProgress(indexOf(2), true), -1.0f);

    engine::Clock::advance(50);
    p->updateAchievementsOnMapStartup();
    EXPECT_EQ(p->getAchievementTimestamp(indexOf(1)), T0 + 50);
    EXPECT_EQ(p->getAchievementProgress(indexOf(1), false), -1.0f);  // reached earlier: no entry
    EXPECT_EQ(restartAfter(0)->getAchievementTimestamp(indexOf(1)), T0 + 50);
    // The stored JSON is keyed by achievement number, not by the position the getters take, so
    // reordering the list leaves saved stamps valid.
    EXPECT_NE(store().getStringForKey("achievementTimeStaps").find("\"1\":" + std::to_string(T0 + 50)),
              std::string::npos);
}

TEST_F(ProfileTest, ThreeStarAttemptsSortLevelsIntoEasyAndHard) {
    struct Case {
        int c3;
        float easyProgress, hardProgress;  // thresholds 20: one level counts 0.05
    };
    // The values sit on both sides of each limit: 1 to 3 is easy, 15 and up is hard, 4 to 14 is
    // neither, and zero or less counts as no record.
    const Case cases[] = {{0, 0, 0}, {-4, 0, 0}, {1, 0.05f, 0}, {3, 0.05f, 0}, {4, 0, 0},
                          {14, 0, 0}, {15, 0, 0.05f}, {40, 0, 0.05f}};
    UserZindo* p = load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c3);
        // Overwrites the same level in each round, so at most one level counts. Progress has to
        // drop back to 0 at 4 tries, which shows it is worked out afresh and not added up.
        p->setNumOfTries(9, 3, c.c3);
        p->updateAchievementsOnMapStartup();
        EXPECT_FLOAT_EQ(p->getAchievementProgress(indexOf(108), false), c.easyProgress);
        EXPECT_FLOAT_EQ(p->getAchievementProgress(indexOf(112), false), c.hardProgress);
    }
}

TEST_F(ProfileTest, StarSumsCountPastLevelsWithoutStars) {
    UserZindo* p = load();
    // Forty-nine levels at three stars make 147, and level 60 brings the sum to 150.
    for (int level = 1; level <= 50; ++level) p->setLevelStar(level, level == 10 ? 0 : 3);
    p->setLevelStar(60, 3);
    EXPECT_EQ(p->getTotalStars(), 27);  // the map's total stops at level 10
    p->updateAchievementsOnMapStartup();

    struct Case {
        int type;
        bool reached;
        float progress;
    };
    // Number 119 sees 147 because level 60 lies outside its range, while 120 and 128 include it
    // and see 150. Number 116 needs 105, and its progress is capped at 1 instead of 147 / 105.
    // Number 133 has 5 of 10 levels.
    const Case cases[] = {
        {116, true, 1.0f},          {118, true, 1.0f},          {119, false, 147.0f / 150},
        {120, false, 150.0f / 210}, {128, false, 150.0f / 420},
        {132, true, 1.0f},     // levels 20, 30, 40, 50 and 60 at three stars: exactly 5
        {133, false, 0.5f},

    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The clock has not moved since the start, so a stamp made by this update equals T0.
        EXPECT_EQ(p->getAchievementTimestamp(indexOf(c.type)) == T0, c.reached);
        EXPECT_FLOAT_EQ(p->getAchievementProgress(indexOf(c.type), false), c.progress);
    }
}

TEST_F(ProfileTest, StoredStatisticsKeepTheirCountsAndGainTheMissingKeys) {
    store().setStringForKey("achievementStats", "{\"1\":4,\"26\":19}");
    store().setStringForKey("achievementTimeStaps", "{\"3\":1700000000}");
    // The store has to be filled before load(), which reads the counters and stamps from it.
    ASSERT_TRUE(store().flush());
    UserZindo* p = load();
    EXPECT_EQ(p->getAchievementStats().size(), Achievements::achievementStatsKeyOrder.size());
    EXPECT_EQ(p->getAchievementStat(AchievementStatsKey::StatRefresh), 4);
    EXPECT_EQ(p->getAchievementStat(AchievementStatsKey::StatCombo), 19);
    EXPECT_EQ(p->getAchievementStat(AchievementStatsKey::StatEgg), 0);
    EXPECT_EQ(p->getAchievementTimestamp(indexOf(3)), 1700000000);

    // The amounts are added to the stored counts: 19 + 31 gives the 50 combos that number 91
    // needs.
    p->updateAchievementStats({{AchievementStatsKey::StatCombo, 31}, {AchievementStatsKey::StatEgg, 2}});
    p->updateAchievementsOnMapStartup();
    EXPECT_EQ(p->getAchievementTimestamp(indexOf(91)), T0);  // 50 combos
    EXPECT_EQ(p->getAchievementTimestamp(indexOf(92)), 0);
    EXPECT_EQ(p->getAchievementTimestamp(indexOf(3)), 1700000000);  // never stamped twice
    EXPECT_EQ(restartAfter(0)->getAchievementStat(AchievementStatsKey::StatCombo), 50);
}

}  // namespace
