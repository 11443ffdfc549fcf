/*
 * Runs the profile's game operations, from stamina and wins to purchases and settings, and checks
 * the value in memory, what reached the store and how many change events were raised. A restart
 * through the fixture builds the profile again from the store, so changes that were not committed
 * are gone afterwards, and pointers taken before it must not be used. Recording and failing
 * storages are put in place where the order or the failure of writes matters.
 */
#include "ProfileFixture.h"

#include <map>

#include "core/GlobalConstants.h"

namespace {

using Tries = std::vector<int>;

TEST_F(ProfileTest, FreshInstallStartsFullAndItsFirstCommitWritesEveryProfileKey) {
    auto recording = std::make_shared<RecordingStorage>();
    // Set before load(), because loading itself commits and those writes are to be recorded.
    UserZindo::inst()->setStorage(recording);
    UserZindo* p = load();

    EXPECT_EQ(p->getStamina(), 30);
    EXPECT_EQ(p->getDiamond(), 0);
    ASSERT_EQ(p->getLevelStates().size(), 200u);
    for (const auto& level : p->getLevelStates()) EXPECT_EQ(level, LevelDataZindo{});
    EXPECT_TRUE(p->getItems().empty());
    EXPECT_EQ(p->getShareStaminaQuota(), 1);
    EXPECT_TRUE(p->getIsSFXon());
    EXPECT_TRUE(p->getIsMusicOn());
    EXPECT_EQ(p->getAchievementShowcaseIndex(), -1);
    EXPECT_EQ(p->getNumOfBoosterCharges(), 0);
    EXPECT_EQ(p->getBoosterTimeLeft(), -1);
    EXPECT_EQ(changes, 0);

    const std::vector<std::string> fullCommit = {
        "timestamp", "diamonds", "energy", "uncollectedBonusIndex", "tutorialLevel", "levelStates", "items",
        "shareStaminaQuota", "shareStaminaLastTime", "boosterTimers", "achievementStats", "achievementTimeStaps",
    };
    // Loading may write other keys first, so just the tail is compared. The size check also keeps
    // the iterator arithmetic below inside the vector.
    ASSERT_GE(recording->written.size(), fullCommit.size());
    EXPECT_EQ(std::vector<std::string>(recording->written.end() - static_cast<long>(fullCommit.size()),
                                       recording->written.end()),
              fullCommit);
    for (const auto& key : fullCommit) EXPECT_TRUE(store().hasKey(key)) << key;
    // A full commit leaves the settings out, since commitConfig writes them. On a fresh install
    // they are therefore absent and the getters above return defaults.
    for (const char* setting : {"isSFXon", "isMusicOn", "language", "achievementShowcaseIndex"})
        EXPECT_FALSE(store().hasKey(setting)) << setting;
    EXPECT_EQ(store().getIntegerForKey("timestamp"), T0);
    EXPECT_EQ(store().getIntegerForKey("energy"), 30);
    EXPECT_EQ(store().getStringForKey("items"), "{}");
    EXPECT_EQ(store().getStringForKey("boosterTimers"), "[]");
    EXPECT_EQ(store().getStringForKey("shareStaminaLastTime"), "Thu Jan 01 00:00:00 1970");
}

TEST_F(ProfileTest, CommitWritesTheNamedKeysInNameOrderAndSettingsGoTogether) {
    auto recording = std::make_shared<RecordingStorage>();
    UserZindo::inst()->setStorage(recording);
    UserZindo* p = load();
    struct Case {
        std::set<std::string> keys;
        std::vector<std::string> written;
    };
    // The timestamp is written first and once, asked for or not. The unknown name "bogus" and the
    // setting "isSFXon" are skipped without making the commit fail, and "all" overrides the other
    // names. The order is the commit's own and not that of the sorted set: levelStates comes after
    // tutorialLevel.
    const Case cases[] = {
        {{"items", "bogus", "diamonds"}, {"timestamp", "diamonds", "items"}},
        {{"isSFXon", "timestamp"}, {"timestamp"}},
        {{"energy", "all"}, {"timestamp", "diamonds", "energy", "uncollectedBonusIndex", "tutorialLevel",
                             "levelStates", "items", "shareStaminaQuota", "shareStaminaLastTime", "boosterTimers",
                             "achievementStats", "achievementTimeStaps"}},
    };
    for (const auto& c : cases) {
        recording->written.clear();
        EXPECT_TRUE(p->commit(c.keys));
        EXPECT_EQ(recording->written, c.written);
    }
    recording->written.clear();
    EXPECT_TRUE(p->commitConfig());
    EXPECT_EQ(recording->written,
              (std::vector<std::string>{"isSFXon", "isMusicOn", "musicVolume", "sfxVolume", "isLocalNoticeRead",
                                        "isOpened", "language", "changeLogVersionStr", "achievementShowcaseIndex"}));
}

TEST_F(ProfileTest, ModStaminaRefusesGoingBelowZeroAndCapsAtThirty) {
    struct Case {
        int start, delta;
        bool save;
        bool accepted;
        int stamina, stored, events;
    };
    // 4 - 5 is refused and leaves everything as it was, with no event. 28 + 5 stops at 30. Without
    // save, 10 - 3 changes memory to 7 while the store keeps 10 and no event is raised. A delta of
    // 0 is accepted and raises its event like any other.
    const Case cases[] = {
        {4, -5, true, false, 4, 4, 0},   {5, -5, true, true, 0, 0, 1},   {28, 5, true, true, 30, 30, 1},
        {10, -3, false, true, 7, 10, 0}, {0, 0, true, true, 0, 0, 1},
    };
    UserZindo* p = load();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        // Reaching the start value with a saved change brings memory and store into line, also
        // after the unsaved row. The event count is cleared next, so that this step is not
        // counted.
        ASSERT_TRUE(p->modStamina(c.start - p->getStamina(), true));
        changes = 0;
        EXPECT_EQ(p->modStamina(c.delta, c.save), c.accepted);
        EXPECT_EQ(p->getStamina(), c.stamina);
        EXPECT_EQ(store().getIntegerForKey("energy"), c.stored);
        EXPECT_EQ(changes, c.events);
    }
}

TEST_F(ProfileTest, TryCountersFollowTheWinTable) {
    struct Case {
        int best;
        Tries before;
        int stars;
        Tries after;
        bool improved;
    };
    // Slot n belongs to star n, and a negative number counts tries that have not yet earned it. A
    // win above the best adds the old best's counter, those tries and the win itself, and puts the
    // sum in each slot from best + 1 to the stars won. Best 1 with {2, -3, -1} and three stars
    // gives 2 + 3 + 1 = 6 in slots 2 and 3, and the -1 is overwritten. A win without improvement
    // is one more try in slot best + 1: -3 becomes -4. At three stars nothing moves.
    const Case cases[] = {
        {0, {-3, 0, 0}, 3, {4, 4, 4}, true},   {1, {2, -3, -1}, 3, {2, 6, 6}, true},
        {2, {1, 3, -4}, 3, {1, 3, 8}, true},   {0, {-2, 0, 0}, 2, {3, 3, 0}, true},
        {1, {1, -5, 0}, 2, {1, 7, 0}, true},   {2, {1, 2, -3}, 2, {1, 2, -4}, false},
        {0, {-6, 0, 0}, 1, {7, 0, 0}, true},   {1, {2, -1, 0}, 1, {2, -2, 0}, false},
        {2, {1, 1, -2}, 1, {1, 1, -3}, false}, {3, {1, 2, 5}, 2, {1, 2, 5}, false},
        {3, {1, 2, 5}, 3, {1, 2, 5}, false},
    };
    UserZindo* p = load();
    int level = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << ", win with " << c.stars);
        p->setLevelStar(level, c.best);
        for (int star = 1; star <= 3; ++star) p->setNumOfTries(level, star, c.before[static_cast<size_t>(star - 1)]);
        bool called = false;
        EXPECT_EQ(p->completeLevel(level, c.stars, 100, {}, [&] { called = true; }), c.improved);
        EXPECT_TRUE(called);
        EXPECT_EQ(p->getNumOfTries(level), c.after);
        EXPECT_EQ(p->getLevelStar(level), std::max(c.best, c.stars));
        ++level;
    }
}

TEST_F(ProfileTest, TryCountersOfAFirstTwoStarWinThenALaterThreeStarWin) {
    UserZindo* p = load();
    // Three tries and the win make 4 in slots 1 and 2. Later the two tries for the third star come
    // on top of that: 4 + 2 + 1 = 7.
    p->setNumOfTries(7, 1, -3);
    p->completeLevel(7, 2, 500, {});
    EXPECT_EQ(p->getNumOfTries(7), (Tries{4, 4, 0}));
    p->setNumOfTries(7, 3, -2);
    changes = 0;
    // The win counts as an improvement because the stars rose, although 400 is the lower score;
    // the best score of 500 stays.
    EXPECT_TRUE(p->completeLevel(7, 3, 400, {}));
    EXPECT_EQ(p->getNumOfTries(7), (Tries{4, 4, 7}));
    EXPECT_EQ(p->getLevelScore(7), 500);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(restartAfter(0)->getNumOfTries(7), (Tries{4, 4, 7}));
}

TEST_F(ProfileTest, WinRewardsCapStaminaButNotDiamondsAndCreditItems) {
    UserZindo* p = load();
    p->modStamina(-2, true);
    p->cheatAddDiamond(10);
    // Stamina is at 28, so 28 + 5 stops at 30, while the diamonds are credited in full: 10 + 1000
    // = 1010. A score of -50 does not beat the 0 of an unplayed level, so 0 stays.
    p->completeLevel(3, 1, -50, {{RewardType::Stamina, 5}, {RewardType::Diamond, 1000}, {RewardType::BombOne, 2}});
    EXPECT_EQ(p->getStamina(), 30);
    EXPECT_EQ(p->getDiamond(), 1010);
    EXPECT_EQ(p->countItem(PropType::BombOne), 2);
    EXPECT_EQ(p->getLevelScore(3), 0);
    UserZindo* back = restartAfter(0);
    EXPECT_EQ(back->getDiamond(), 1010);
    EXPECT_EQ(back->countItem(PropType::BombOne), 2);
    EXPECT_EQ(store().getStringForKey("items"), "{\"bombone\":2}");
}

TEST_F(ProfileTest, NextLevelAndTotalStarsStopAtTheFirstLevelWithoutStars) {
    struct Case {
        const char* name;
        std::vector<int> stars;  // levels 1.. in order
        int next, total;
    };
    std::vector<int> allWon(200, 2);
    // Stars after a gap do not count: {3, 3, 3, 0, 2} gives 9 and not 11, and the next level is
    // the gap itself. With all 200 won there is no level 201 to offer, so 200 comes back.
    const Case cases[] = {
        {"nothing won", {}, 1, 0},
        {"levels 1-5 won", {1, 2, 3, 1, 2}, 6, 9},
        {"gap at level 4", {3, 3, 3, 0, 2}, 4, 9},
        {"all 200 won", allWon, 200, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserZindo::resetInstance();
        UserZindo* p = load();
        p->resetLevelStates(0);
        for (size_t i = 0; i < c.stars.size(); ++i) p->setLevelStar(static_cast<int>(i) + 1, c.stars[i]);
        EXPECT_EQ(p->getNextLevel(), c.next);
        EXPECT_EQ(p->getTotalStars(), c.total);
    }
}

TEST_F(ProfileTest, LevelsOutsideTheMapReadAsZerosAndAreNeverStored) {
    UserZindo* p = load();
    // Levels run from 1 to 200. Outside that range a setter does nothing and a getter returns
    // zeros, without growing the table or failing.
    p->unlockLevel(201);
    p->setLevelStar(0, 3);
    p->setNumOfTries(-4, 1, 5);
    EXPECT_EQ(p->getUnlocked(201), 0);
    EXPECT_EQ(p->getLevelStar(0), 0);
    EXPECT_EQ(p->getNumOfTries(-4), (Tries{0, 0, 0}));
    EXPECT_EQ(p->getLevelStates().size(), 200u);
    p->unlockLevel(200);
    EXPECT_EQ(restartAfter(0)->getUnlocked(200), 1);
}

TEST_F(ProfileTest, ItemsAndTheirStatistics) {
    UserZindo* p = load();
    p->addItem(PropType::Refresh, 2, true);
    p->removeItem(PropType::Refresh, 1, true);
    EXPECT_EQ(p->countItem(PropType::Refresh), 1);
    p->removeItem(PropType::Refresh, 1, true);
    EXPECT_FALSE(p->hasItem(PropType::Refresh));
    // A prop the profile does not hold (a free tutorial prop) still counts.
    p->removeItem(PropType::BombColor, 1, false);
    p->removeItem(PropType::BombCol, 1, false);
    EXPECT_EQ(p->getAchievementStat(AchievementStatsKey::StatRefresh), 2);
    EXPECT_EQ(p->getAchievementStat(AchievementStatsKey::StatLightning), 1);
    EXPECT_EQ(p->getAchievementStat(AchievementStatsKey::StatWindWand), 1);
    EXPECT_FALSE(p->hasItem(PropType::BombColor));
    EXPECT_EQ(restartAfter(0)->getAchievementStat(AchievementStatsKey::StatRefresh), 2);
}

TEST_F(ProfileTest, PotionsGiveStaminaCappedAtThirtyAndCountTheirFullValue) {
    struct Case {
        PropType potion;
        int stamina, expected;
    };
    // The potions are worth 1, 5 and 30. In the last row 28 + 5 is cut to 30, but the statistic
    // still gets 5, so the total is 1 + 5 + 30 + 5 = 41.
    const Case cases[] = {
        {PropType::Potion1, 10, 11}, {PropType::Potion2, 10, 15}, {PropType::Potion3, 10, 30}, {PropType::Potion2, 28, 30},
    };
    UserZindo* p = load();
    int energy = 0;
    for (const auto& c : cases) {
        p->modStamina(c.stamina - p->getStamina(), true);
        p->addItem(c.potion, 1, true);
        changes = 0;
        ASSERT_TRUE(p->useItem(c.potion, true));
        EXPECT_EQ(p->getStamina(), c.expected);
        EXPECT_FALSE(p->hasItem(c.potion));
        EXPECT_EQ(changes, 1);
        energy += c.potion == PropType::Potion1 ? 1 : c.potion == PropType::Potion2 ? 5 : 30;
    }
    EXPECT_EQ(p->getAchievementStat(AchievementStatsKey::StatEnergy), energy);
    EXPECT_FALSE(p->useItem(PropType::Potion1, true));
    p->addItem(PropType::Refresh, 1, true);
    // Refresh is not a potion, so useItem refuses it and must not use up the item.
    EXPECT_FALSE(p->useItem(PropType::Refresh, true));
    EXPECT_EQ(p->countItem(PropType::Refresh), 1);
}

TEST_F(ProfileTest, DiamondPurchasesAreRefusedWhenTheBalanceIsShort) {
    UserZindo* p = load();
    p->cheatAddDiamond(100);
    p->modStamina(-20, true);
    changes = 0;
    EXPECT_FALSE(p->buyItemWithDiamond(101, PropType::BombOne, 3));
    EXPECT_FALSE(p->fillStaminaWithDiamond(150, 30));
    EXPECT_FALSE(p->continueGameWithDiamond(500));
    EXPECT_EQ(p->getDiamond(), 100);
    EXPECT_EQ(changes, 0);

    EXPECT_TRUE(p->buyItemWithDiamond(60, PropType::BombOne, 3));
    // Stamina is at 10 and 30 more would make 40; it stops at 30, yet the statistic counts the 30
    // bought. The prices 60 + 30 + 10 use up the balance exactly, which shows that a price equal
    // to the balance is accepted.
    EXPECT_TRUE(p->fillStaminaWithDiamond(30, 30));
    EXPECT_TRUE(p->continueGameWithDiamond(10));
    EXPECT_EQ(p->getDiamond(), 0);
    EXPECT_EQ(p->getStamina(), 30);
    EXPECT_EQ(p->countItem(PropType::BombOne), 3);
    EXPECT_EQ(p->getAchievementStat(AchievementStatsKey::StatEnergy), 30);
    EXPECT_EQ(changes, 3);
    UserZindo* back = restartAfter(0);
    EXPECT_EQ(back->getDiamond(), 0);
    EXPECT_EQ(back->countItem(PropType::BombOne), 3);
}

TEST_F(ProfileTest, ShareQuotaRenewsOnTheFirstQueryOfANewDayOnly) {
    UserZindo* p = load();
    EXPECT_EQ(p->getShareStaminaQuota(), 1);
    bool done = false;
    p->consumeShareStaminaQuota([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(p->getShareStaminaLastTime(), "Tue Jan  2 12:00:00 2024");
    EXPECT_EQ(p->getShareStaminaQuota(), 0);

    // One second before midnight is still the same day, so the quota stays at 0. The calendar day
    // decides, not 24 hours since the last use.
    engine::Clock::setNow(T0 + 12 * 3600 - 1);  // 23:59:59
    EXPECT_EQ(p->getShareStaminaQuota(), 0);
    changes = 0;
    p->consumeShareStaminaQuota();  // nothing left: both keys are still written
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(p->getShareStaminaLastTime(), "Tue Jan  2 12:00:00 2024");

    engine::Clock::advance(1);  // midnight
    EXPECT_EQ(restartAfter(0)->getShareStaminaQuota(), 1);
    UserZindo::inst()->consumeShareStaminaQuota();
    EXPECT_EQ(UserZindo::inst()->getShareStaminaLastTime(), "Wed Jan  3 00:00:00 2024");
    engine::Clock::advance(3600);
    EXPECT_EQ(UserZindo::inst()->getShareStaminaQuota(), 0);
    EXPECT_EQ(restartAfter(0)->getShareStaminaQuota(), 0);

    // Spending on a new day without asking first still gets that day's quota.
    engine::Clock::advance(24 * 3600);
    // If the quota were renewed just by asking for it, this call would find nothing to spend and
    // the date would stay at Jan 3.
    UserZindo::inst()->consumeShareStaminaQuota();
    EXPECT_EQ(UserZindo::inst()->getShareStaminaLastTime(), "Thu Jan  4 01:00:00 2024");
}

TEST_F(ProfileTest, RefusedCounterAndTutorialChanges) {
    UserZindo* p = load();
    EXPECT_FALSE(p->setTutorialLevel(-1, true));
    EXPECT_TRUE(p->setTutorialLevel(12, true));
    EXPECT_TRUE(p->incrementUncollectBonusIndex(true));
    // Without save the index is 2 in memory only, so the restart brings back 1.
    EXPECT_TRUE(p->incrementUncollectBonusIndex(false));
    UserZindo* back = restartAfter(0);
    EXPECT_EQ(back->getTutorialLevel(), 12);
    EXPECT_EQ(back->getUncollectBonusIndex(), 1);
}

TEST_F(ProfileTest, SettingsAreWrittenTogetherAndWithoutAnEvent) {
    UserZindo* p = load();
    p->toggleSFX();
    p->toggleMusic();
    p->toggleMusic();
    p->readLocalNotice();
    p->setIsOpened(true);
    p->setLanguage(1);
    p->readChangeLog("1.4.2");
    EXPECT_EQ(changes, 0);
    p->setAchievementShowcaseIndex(5, true);
    EXPECT_EQ(changes, 1);
    UserZindo* back = restartAfter(0);
    EXPECT_FALSE(back->getIsSFXon());
    EXPECT_TRUE(back->getIsMusicOn());
    EXPECT_TRUE(back->getIsLocalNoticeRead());
    EXPECT_TRUE(back->getIsOpened());
    EXPECT_EQ(back->getLanguage(), 1);
    EXPECT_EQ(back->getChangeLogVersionStr(), "1.4.2");
    EXPECT_EQ(back->getAchievementShowcaseIndex(), 5);
}

TEST_F(ProfileTest, CompleteAllLevelsAndResetLevelStates) {
    UserZindo* p = load();
    p->completeAllLevels();
    EXPECT_EQ(p->getTotalStars(), 600);
    EXPECT_EQ(p->getNextLevel(), 200);
    EXPECT_EQ(p->getLevelStates()[199], (LevelDataZindo{1, 3, 65536, {1, 1, 1}}));
    bool done = false;
    p->resetLevelStates(45, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(p->getDiamond(), 45);
    UserZindo* back = restartAfter(0);
    EXPECT_EQ(back->getTotalStars(), 0);
    EXPECT_EQ(back->getDiamond(), 45);
    EXPECT_EQ(changes, 2);
}

TEST_F(ProfileTest, ARestartInTheMiddleOfPlayKeepsEverythingCommitted) {
    UserZindo* p = load();
    p->unlockLevel(2);
    p->completeLevel(1, 3, 900, {{RewardType::Refresh, 1}});
    p->setNumOfTries(2, 1, -4);
    p->addBoosterCharge();
    p->modStamina(-5, true);
    p->cheatAddDiamond(2000);
    p->updateAchievementStats({{AchievementStatsKey::StatYellow, 120}, {AchievementStatsKey::StatCombo, 1}});
    p->setLevelStar(5, 2);  // memory only: no operation wrote it

    // Copies, since the restart below ends the life of the profile they come from.
    const auto levels = p->getLevelStates();
    const auto items = p->getItems();
    const auto stats = p->getAchievementStats();
    const auto boosters = p->getBoosterTimers();

    UserZindo* back = restartAfter(0);
    EXPECT_EQ(back->getLevelStar(5), 0);
    auto expectedLevels = levels;
    // Index 4 is level 5. Its two stars were set after the last commit, so the restart must lose
    // them and nothing else.
    expectedLevels[4].star = 0;
    EXPECT_EQ(back->getLevelStates(), expectedLevels);
    EXPECT_EQ(back->getItems(), items);
    EXPECT_EQ(back->getAchievementStats(), stats);
    EXPECT_EQ(back->getBoosterTimers(), boosters);
    EXPECT_EQ(back->getStamina(), 25);
    EXPECT_EQ(back->getDiamond(), 2000);
}

// Single writes still go through the recording base class and just the final flush fails. The
// failure text comes out again in the warning.
class FailingStorage : public RecordingStorage {
public:
    engine::Status commitSafe() override { return engine::fail("profile.sqlite3: disk full"); }
};

TEST_F(ProfileTest, AFailedFlushIsReportedAndTheChangeKeptInMemory) {
    UserZindo* p = load();
    // Swapped in after load(), so that the commit made while loading does not meet the failure.
    UserZindo::inst()->setStorage(std::make_shared<FailingStorage>());
    ::testing::internal::CaptureStderr();
    // The result says that the change was allowed, not that it was saved. The failed flush shows
    // up in the warning and in the false that commit returns.
    EXPECT_TRUE(p->modStamina(-5, true));
    EXPECT_FALSE(p->commit({UserZindo::KEY_STAMINA}));
    std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("profile not saved: profile.sqlite3: disk full"), std::string::npos) << warning;
    EXPECT_EQ(p->getStamina(), 25);
    bool flushed = true;
    FailingStorage().commit([&](bool ok) { flushed = ok; });
    EXPECT_FALSE(flushed);
}

}  // namespace
