#pragma once
// The player's profile: stamina, diamonds, items, the level table, settings,
// boosters, sharing and achievements. Every change updates memory, writes
// exactly the changed keys through the storage, and (mostly) announces
// Global::EVENT_USER_DATA_CHANGED.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "profile/Achievements.h"
#include "profile/LevelDataZindo.h"
#include "profile/UserZindoStorage.h"

class UserZindo {
public:
    static inline const std::string KEY_TIMESTAMP = "timestamp";
    static inline const std::string KEY_DIAMOND = "diamonds";
    static inline const std::string KEY_STAMINA = "energy";
    static inline const std::string KEY_BONUS_INDEX = "uncollectedBonusIndex";
    static inline const std::string KEY_TUT_LEVEL = "tutorialLevel";
    static inline const std::string KEY_LEVEL_STATES = "levelStates";
    static inline const std::string KEY_ITEMS = "items";
    static inline const std::string KEY_SHARE_STAMINA_QUOTA = "shareStaminaQuota";
    static inline const std::string KEY_SHARE_STAMINA_LAST_TIME = "shareStaminaLastTime";
    static inline const std::string KEY_BOOSTER_TIMERS = "boosterTimers";
    static inline const std::string KEY_ACHIEVEMENT_STATS = "achievementStats";
    static inline const std::string KEY_ACHIEVEMENT_TIMESTAMPS = "achievementTimeStaps";
    static inline const std::string KEY_IS_SFX_ON = "isSFXon";
    static inline const std::string KEY_IS_MUSIC_ON = "isMusicOn";
    // Volumes in percent, kept beside the switches: a switch turns its sound off whatever
    // the volume, and a volume of 0 leaves the switch as it is.
    static inline const std::string KEY_MUSIC_VOLUME = "musicVolume";
    static inline const std::string KEY_SFX_VOLUME = "sfxVolume";
    static constexpr int MaxVolume = 100;
    static inline const std::string KEY_IS_LOCAL_NOTICE_READ = "isLocalNoticeRead";
    static inline const std::string KEY_IS_OPENED = "isOpened";
    static inline const std::string KEY_LANGUAGE = "language";
    static inline const std::string KEY_CHANGELOG_VERSION_STR = "changeLogVersionStr";
    static inline const std::string KEY_ACHIEVEMENT_SHOWCASE_INDEX = "achievementShowcaseIndex";
    // Asks commit() for every profile key; never stored.
    static inline const std::string KEY_ALL = "all";
    // The level attempt in progress, saved between taps (the board's snapshot
    // text); "" when no attempt waits to be resumed.
    static inline const std::string KEY_LEVEL_ATTEMPT = "levelAttempt";

    // Levels on the map; the table never holds more.
    static constexpr int MaxLevels = 200;

    static UserZindo* inst();
    // Drops the profile; the next inst() starts an empty one (for tests).
    static void resetInstance();
    // Replaces the storage (tests give a failing or recording one).
    void setStorage(std::shared_ptr<UserZindoStorage> storage) { m_storage = std::move(storage); }

    // Queries.
    int getStamina() const { return m_stamina; }
    int getStaminaRechargeTime() const { return m_staminaRechargeTime; }
    int getDiamond() const { return m_diamond; }
    int getUncollectBonusIndex() const { return m_uncollectBonusIndex; }
    int getTutorialLevel() const { return m_tutorialLevel; }
    int getLanguage() const { return m_language; }
    bool getIsOpened() const { return m_isOpened; }
    bool getIsSFXon() const { return m_isSFXon; }
    bool getIsMusicOn() const { return m_isMusicOn; }
    int getMusicVolume() const { return m_musicVolume; }
    int getSFXVolume() const { return m_sfxVolume; }
    bool getIsLocalNoticeRead() const { return m_isLocalNoticeRead; }
    const std::string& getChangeLogVersionStr() const { return m_changeLogVersionStr; }
    int getAchievementShowcaseIndex() const { return m_achievementShowcaseIndex; }
    bool getIsSharedComplete() const { return m_isSharedComplete; }
    bool getIsSharedSuccess() const { return m_isSharedSuccess; }

    // Levels are numbered from 1; a level outside the table reads as zeros.
    int getLevelStar(int level) const;
    int getLevelScore(int level) const;
    // Grows the table with default records up to the level first.
    int getUnlocked(int level);
    // The first level not yet won, at most MaxLevels.
    int getNextLevel() const;
    // Stars of the levels before the first one without stars.
    int getTotalStars() const;
    std::vector<int> getNumOfTries(int level) const;
    const std::vector<LevelDataZindo>& getLevelStates() const { return m_levelStates; }

    bool hasItem(PropType type) const { return m_items.count(type) > 0; }
    int countItem(PropType type) const;
    const std::map<PropType, int>& getItems() const { return m_items; }

    int getNumOfBoosterCharges() const { return static_cast<int>(m_boosterTimers.size()); }
    // The oldest charge's seconds left, -1 without charges.
    int getBoosterTimeLeft() const;
    const std::vector<int>& getBoosterTimers() const { return m_boosterTimers; }

    // Renews the daily quota first when the last use was not today.
    int getShareStaminaQuota();
    const std::string& getShareStaminaLastTime() const { return m_shareStaminaLastTime; }

    // Level table changes. Writes to levels outside 1..MaxLevels are ignored.
    void unlockLevel(int level);
    void setLevelStar(int level, int stars);
    void setLevelScore(int level, int score);
    void setNumOfTries(int level, int star, int value);
    // One won attempt: best stars and score, try counters, rewards. True when
    // the best star count rose.
    bool completeLevel(int level, int stars, int score, const std::map<RewardType, int>& rewards,
                       const std::function<void()>& done = {});
    void completeAllLevels();
    void resetLevelStates(int diamonds, const std::function<void()>& done = {});

    // Stamina, items, diamonds. Spending more than the balance is refused
    // (false) and changes nothing.
    bool modStamina(int delta, bool save);
    void addItem(PropType type, int n, bool save);
    void removeItem(PropType type, int n, bool save);
    // Potions only: gives their stamina, uses one up and writes both.
    bool useItem(PropType type, bool notify);
    bool buyItemWithDiamond(int price, PropType type, int n);
    bool fillStaminaWithDiamond(int price, int n);
    bool continueGameWithDiamond(int price);
    void rewardWatching(int diamonds, const std::function<void()>& done = {});
    void cheatAddDiamond(int diamonds, const std::function<void()>& done = {});
    void consumeShareStaminaQuota(const std::function<void()>& done = {});
    bool incrementUncollectBonusIndex(bool save);
    bool setTutorialLevel(int level, bool save);

    // Stamina and booster clocks.
    // Points earned since savedTime (0: never saved, nothing earned); also
    // sets the recharge progress towards the next point.
    int calcStaminaFromTime(std::int64_t savedTime);
    void addBoosterCharge();
    // Counts every charge down by dt (rounded to whole seconds) and removes
    // the expired ones; true when any expired.
    bool decrementBoosterTimers(float dt);
    void updateBoosterTimersOnStartup(std::int64_t savedTime);

    // Achievements and statistics.
    void initAchievementStats();
    void initAchievementTimestamps();
    void updateAchievementStats(AchievementStatsKey key, int n);
    void updateAchievementStats(const std::map<AchievementStatsKey, int>& counts);
    bool updateAchievementProgress(AchievementType type);
    void updateAchievementsOnMapStartup();
    // By position in Achievements::achievementTypeOrder.
    int getAchievementTimestamp(int index) const;
    float getAchievementProgress(int index, bool second) const;
    void setAchievementShowcaseIndex(int index, bool notify);
    int getAchievementStat(AchievementStatsKey key) const;
    const std::map<AchievementStatsKey, int>& getAchievementStats() const { return m_achievementStats; }

    // Settings, written together with commitConfig().
    void toggleSFX();
    void toggleMusic();
    // Clamped to 0..MaxVolume.
    void setMusicVolume(int percent);
    void setSFXVolume(int percent);
    void readLocalNotice();
    void setIsOpened(bool opened);
    void setLanguage(int language);
    void readChangeLog(const std::string& versionString);
    void setIsSharedComplete(bool b) { m_isSharedComplete = b; }
    void setIsSharedSuccess(bool b) { m_isSharedSuccess = b; }

    // Storage. commit writes "timestamp" and the named profile keys (all of
    // them for an empty set or "all") and flushes; false when the flush
    // failed (the change stays in memory and goes out with the next commit).
    bool commit(const std::set<std::string>& keys);
    bool commitConfig();
    // The attempt in progress, each in a transaction of its own, apart from
    // the profile's commits (the store keeps the previous text until a flush
    // has committed). False, warned, when the flush failed.
    bool keepLevelAttempt(const std::string& text);
    bool dropLevelAttempt();
    // The stored attempt's text, "" for none.
    std::string levelAttempt();
    // A stored attempt the board could not load: its text is kept under a
    // backup key, as a damaged profile key's is, and the attempt is dropped.
    void discardDamagedLevelAttempt(const std::string& problem);
    // Start-up: reads every key (a damaged value falls back to its default,
    // its text kept under a backup key), catches up the clocks for the time
    // the program was closed, and writes everything back. The name is not
    // used: a device holds one local profile.
    void loadLocalUser(const std::string& userName = {});
    // Keys whose stored value the last load could not use.
    const std::set<std::string>& getDamagedKeys() const { return m_damagedKeys; }
    void loadStorageData(UserZindoStorage* storage);
    void loadConfigData(UserZindoStorage* storage);
    void saveConfigData(UserZindoStorage* storage);

private:
    UserZindo();
    // Counts saturate instead of overflowing.
    static int clampedSum(int a, std::int64_t b);
    void addStat(AchievementStatsKey key, int n);
    LevelDataZindo* levelRecord(int level);
    const LevelDataZindo* levelRecord(int level) const;
    void setTries(int level, int star, int value);
    void addStamina(int n);
    void notifyChanged();
    void commitAndNotify(const std::set<std::string>& keys);
    void writeKey(const std::string& key);
    void keepDamagedValue(UserZindoStorage* storage, const std::string& key, const std::string& problem);
    int readInt(UserZindoStorage* storage, const std::string& key, int defaultValue, int low, int high);

    std::shared_ptr<UserZindoStorage> m_storage;

    int m_stamina = 0;
    int m_staminaRechargeTime = 0;
    int m_diamond = 0;
    int m_uncollectBonusIndex = 0;
    int m_tutorialLevel = 0;
    std::vector<int> m_boosterTimers;
    // The timers as last written: the store must never pair old timers with a
    // newer timestamp, or charges would outlive their time across a restart.
    std::vector<int> m_storedBoosterTimers;
    std::set<std::string> m_damagedKeys;
    int m_shareStaminaQuota;
    std::string m_shareStaminaLastTime;
    bool m_isSFXon = true;
    bool m_isMusicOn = true;
    int m_musicVolume = MaxVolume;
    int m_sfxVolume = MaxVolume;
    bool m_isLocalNoticeRead = false;
    bool m_isOpened = false;
    int m_language = 0;
    std::string m_changeLogVersionStr;
    int m_achievementShowcaseIndex = -1;
    std::vector<LevelDataZindo> m_levelStates;
    std::map<PropType, int> m_items;
    std::map<AchievementStatsKey, int> m_achievementStats;
    std::map<AchievementType, int> m_achievementTimestamps;
    std::map<AchievementType, float> m_achievementProgress;
    // Emptied at every map start and never filled; callers asking for it get -1.
    std::map<AchievementType, float> m_achievementProgressSecond;
    bool m_isSharedComplete = false;
    bool m_isSharedSuccess = false;
};
