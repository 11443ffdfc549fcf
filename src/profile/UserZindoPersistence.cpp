/*
 * Moves the profile between memory and the storage. On the way out, writeKey() stages single
 * values and commit() flushes them, while commitConfig() does the same for the settings. On the
 * way in, loadLocalUser() reads the keys, replaces damaged values by defaults after keeping their
 * text, credits the time since the stored timestamp to stamina and booster charges, and writes the
 * result back. The timestamp ties both directions together: it has to describe the same moment as
 * the booster timers stored with it.
 */
#include <algorithm>
#include <charconv>
#include <climits>

#include "core/GlobalConstants.h"
#include "core/GlobalNames.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "profile/ProfileJson.h"
#include "profile/UserZindo.h"

namespace {

// Every key commit() writes, in the order a full commit writes them.
const std::vector<std::string> profileKeys = {
    UserZindo::KEY_DIAMOND,
    UserZindo::KEY_STAMINA,
    UserZindo::KEY_BONUS_INDEX,
    UserZindo::KEY_TUT_LEVEL,
    UserZindo::KEY_LEVEL_STATES,
    UserZindo::KEY_ITEMS,
    UserZindo::KEY_SHARE_STAMINA_QUOTA,
    UserZindo::KEY_SHARE_STAMINA_LAST_TIME,
    UserZindo::KEY_BOOSTER_TIMERS,
    UserZindo::KEY_ACHIEVEMENT_STATS,
    UserZindo::KEY_ACHIEVEMENT_TIMESTAMPS,
};

// The text form of a ctime-style time, which the daily share quota compares by position.
constexpr size_t ctimeLength = 24;

int nowSeconds() { return static_cast<int>(engine::Clock::now()); }

// The store holds enum keys by number, so the value of an existing enumerator must not change, or
// saved counts would move to another key.
template <class Key>
std::map<int, int> byNumber(const std::map<Key, int>& values) {
    std::map<int, int> out;
    for (const auto& [key, value] : values) out[static_cast<int>(key)] = value;
    return out;
}

template <class Key>
std::map<Key, int> byKey(const std::map<int, int>& values) {
    std::map<Key, int> out;
    for (const auto& [number, value] : values) out[static_cast<Key>(number)] = value;
    return out;
}

}  // namespace

// Stages one value without flushing. A name that matches no branch, such as a settings key, writes
// nothing.
void UserZindo::writeKey(const std::string& key) {
    UserZindoStorage& s = *m_storage;
    if (key == KEY_DIAMOND) s.setInt(key, m_diamond);
    else if (key == KEY_STAMINA) s.setInt(key, m_stamina);
    else if (key == KEY_BONUS_INDEX) s.setInt(key, m_uncollectBonusIndex);
    else if (key == KEY_TUT_LEVEL) s.setInt(key, m_tutorialLevel);
    else if (key == KEY_LEVEL_STATES) s.setStr(key, ProfileJson::encodeLevelStates(m_levelStates));
    else if (key == KEY_ITEMS) s.setStr(key, ProfileJson::encodeItems(m_items));
    else if (key == KEY_SHARE_STAMINA_QUOTA) s.setInt(key, m_shareStaminaQuota);
    else if (key == KEY_SHARE_STAMINA_LAST_TIME) s.setStr(key, m_shareStaminaLastTime);
    else if (key == KEY_BOOSTER_TIMERS) {
        s.setStr(key, ProfileJson::encodeTimers(m_boosterTimers));
        // commit() compares against this copy. With a charge stored at 100 seconds and 60 left in
        // memory, a commit of diamonds alone would otherwise put 100 beside the new timestamp and
        // give the charge 40 seconds back.
        m_storedBoosterTimers = m_boosterTimers;
    }
    else if (key == KEY_ACHIEVEMENT_STATS) s.setStr(key, ProfileJson::encodeNumberMap(byNumber(m_achievementStats)));
    else if (key == KEY_ACHIEVEMENT_TIMESTAMPS)
        s.setStr(key, ProfileJson::encodeNumberMap(byNumber(m_achievementTimestamps)));
}

bool UserZindo::commit(const std::set<std::string>& keys) {
    // Set on every commit, since start-up takes the time away as the span from this value.
    m_storage->setInt(KEY_TIMESTAMP, nowSeconds());
    if (keys.empty() || keys.count(KEY_ALL)) {
        for (const auto& key : profileKeys) writeKey(key);
    } else {
        for (const auto& key : keys) writeKey(key);
        // Start-up counts the charges down from this commit's timestamp.
        if (m_boosterTimers != m_storedBoosterTimers) writeKey(KEY_BOOSTER_TIMERS);
    }
    auto flushed = m_storage->commitSafe();
    if (!flushed)
        engine::logMessage(engine::LogLevel::Warning, "warning: profile not saved: %s\n", flushed.error().c_str());
    return flushed.ok();
}

void UserZindo::saveConfigData(UserZindoStorage* storage) {
    storage->setInt(KEY_IS_SFX_ON, m_isSFXon ? 1 : 0);
    storage->setInt(KEY_IS_MUSIC_ON, m_isMusicOn ? 1 : 0);
    storage->setInt(KEY_MUSIC_VOLUME, m_musicVolume);
    storage->setInt(KEY_SFX_VOLUME, m_sfxVolume);
    storage->setInt(KEY_IS_LOCAL_NOTICE_READ, m_isLocalNoticeRead ? 1 : 0);
    storage->setInt(KEY_IS_OPENED, m_isOpened ? 1 : 0);
    storage->setInt(KEY_LANGUAGE, m_language);
    storage->setStr(KEY_CHANGELOG_VERSION_STR, m_changeLogVersionStr);
    storage->setInt(KEY_ACHIEVEMENT_SHOWCASE_INDEX, m_achievementShowcaseIndex);
}

bool UserZindo::commitConfig() {
    // No timestamp is written here, so changing a setting does not shift the moment from which
    // start-up counts the time away.
    saveConfigData(m_storage.get());
    auto flushed = m_storage->commitSafe();
    if (!flushed)
        engine::logMessage(engine::LogLevel::Warning, "warning: settings not saved: %s\n", flushed.error().c_str());
    return flushed.ok();
}

// The damaged text goes under a key of its own before anything can overwrite
// the original, so a hand-edited or truncated value is never lost.
void UserZindo::keepDamagedValue(UserZindoStorage* storage, const std::string& key, const std::string& problem) {
    // The seconds in the name keep damage found at a later start from overwriting an earlier
    // backup.
    std::string backup = key + ".damaged." + std::to_string(nowSeconds());
    storage->setStr(backup, storage->getStr(key, ""));
    m_damagedKeys.insert(key);
    engine::logMessage(engine::LogLevel::Warning,
                       "warning: profile key \"%s\": %s; its stored text is kept under \"%s\"\n", key.c_str(),
                       problem.c_str(), backup.c_str());
}

int UserZindo::readInt(UserZindoStorage* storage, const std::string& key, int defaultValue, int low, int high) {
    // A missing key is normal on a first start and is not reported as damage.
    if (!storage->hasKey(key)) return defaultValue;
    std::string text = storage->getStr(key, "");
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12abc" parses as 12 but stops at the letter a, so it is
    // refused. A number too large for an int sets ec and ends here too.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) {
        keepDamagedValue(storage, key, "\"" + text + "\" is not an integer; using " + std::to_string(defaultValue));
        return defaultValue;
    }
    // Values outside the range are replaced, not clamped: a stored volume of -5 becomes the
    // default 100, not 0.
    if (value < low || value > high) {
        keepDamagedValue(storage, key,
                         std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high) +
                             "; using " + std::to_string(defaultValue));
        return defaultValue;
    }
    return value;
}

void UserZindo::loadStorageData(UserZindoStorage* storage) {
    m_diamond = readInt(storage, KEY_DIAMOND, 0, 0, INT_MAX);
    m_stamina = readInt(storage, KEY_STAMINA, Global::MaxStamina, 0, Global::MaxStamina);
    m_uncollectBonusIndex = readInt(storage, KEY_BONUS_INDEX, 0, 0, INT_MAX);
    m_tutorialLevel = readInt(storage, KEY_TUT_LEVEL, 0, 0, INT_MAX);
    m_shareStaminaQuota =
        readInt(storage, KEY_SHARE_STAMINA_QUOTA, Global::ShareStaminaQuotaDefault, 0, INT_MAX);

    m_shareStaminaLastTime = storage->getStr(KEY_SHARE_STAMINA_LAST_TIME, Global::ShareStaminaLastTimeDefault);
    // Only the length is tested, because the quota compares characters at fixed positions and a
    // shorter text would lack some of them.
    if (m_shareStaminaLastTime.size() < ctimeLength) {
        keepDamagedValue(storage, KEY_SHARE_STAMINA_LAST_TIME, "not a time of the form \"" +
                                                                    Global::ShareStaminaLastTimeDefault +
                                                                    "\"; using that one");
        m_shareStaminaLastTime = Global::ShareStaminaLastTimeDefault;
    }

    // Reads one JSON key: empty means nothing stored, anything unreadable
    // falls back to the empty value.
    auto readJson = [&](const std::string& key, auto decode, auto& target) {
        using Target = std::decay_t<decltype(target)>;
        // Cleared before any return, so a missing or damaged key cannot leave old content. The
        // shared map numbers depends on it: with no timestamps stored, the statistics just read
        // would otherwise be taken for them.
        target = Target{};
        std::string text = storage->getStr(key, "");
        if (text.empty()) return;
        auto decoded = decode(text);
        if (!decoded) {
            keepDamagedValue(storage, key, decoded.error() + "; using the default");
            return;
        }
        target = std::move(*decoded);
    };

    std::vector<LevelDataZindo> levels;
    readJson(KEY_LEVEL_STATES, ProfileJson::decodeLevelStates, levels);
    // A failed decode leaves the list empty, so one load never reports this key twice.
    if (levels.size() > static_cast<size_t>(MaxLevels)) {
        keepDamagedValue(storage, KEY_LEVEL_STATES,
                         std::to_string(levels.size()) + " levels stored; the first " + std::to_string(MaxLevels) +
                             " are kept");
    }
    // From here on the table has MaxLevels records: 12 stored levels gain 188 default ones, 250
    // lose the last 50.
    levels.resize(MaxLevels);
    m_levelStates = std::move(levels);

    readJson(KEY_ITEMS, ProfileJson::decodeItems, m_items);
    readJson(KEY_BOOSTER_TIMERS,
             [](const std::string& text) { return ProfileJson::decodeTimers(text, Global::MaxBoosterCharges); },
             m_boosterTimers);
    // The countdown drops expired charges from the front, so a list out of
    // order would lose a live charge and keep a dead one; every charge is kept,
    // oldest (least time left) first.
    if (!std::is_sorted(m_boosterTimers.begin(), m_boosterTimers.end())) {
        keepDamagedValue(storage, KEY_BOOSTER_TIMERS, "the charges are not oldest first; sorted");
        std::sort(m_boosterTimers.begin(), m_boosterTimers.end());
    }
    m_storedBoosterTimers = m_boosterTimers;
    std::map<int, int> numbers;
    readJson(KEY_ACHIEVEMENT_STATS, ProfileJson::decodeNumberMap, numbers);
    m_achievementStats = byKey<AchievementStatsKey>(numbers);
    readJson(KEY_ACHIEVEMENT_TIMESTAMPS, ProfileJson::decodeNumberMap, numbers);
    m_achievementTimestamps = byKey<AchievementType>(numbers);
}

void UserZindo::loadConfigData(UserZindoStorage* storage) {
    // Any non-zero number counts as on, so the switches accept the full int range.
    m_isSFXon = readInt(storage, KEY_IS_SFX_ON, 1, INT_MIN, INT_MAX) != 0;
    m_isMusicOn = readInt(storage, KEY_IS_MUSIC_ON, 1, INT_MIN, INT_MAX) != 0;
    m_musicVolume = readInt(storage, KEY_MUSIC_VOLUME, MaxVolume, 0, MaxVolume);
    m_sfxVolume = readInt(storage, KEY_SFX_VOLUME, MaxVolume, 0, MaxVolume);
    m_isLocalNoticeRead = readInt(storage, KEY_IS_LOCAL_NOTICE_READ, 0, INT_MIN, INT_MAX) != 0;
    m_isOpened = readInt(storage, KEY_IS_OPENED, 0, INT_MIN, INT_MAX) != 0;
    m_language = readInt(storage, KEY_LANGUAGE, 0, INT_MIN, INT_MAX);
    m_changeLogVersionStr = storage->getStr(KEY_CHANGELOG_VERSION_STR, "");
    // The upper bound follows the achievement list, so an index saved for a longer list falls back
    // to -1.
    int lastAchievement = static_cast<int>(Achievements::achievementTypeOrder.size()) - 1;
    m_achievementShowcaseIndex = readInt(storage, KEY_ACHIEVEMENT_SHOWCASE_INDEX, -1, -1, lastAchievement);
}

void UserZindo::loadLocalUser(const std::string&) {
    m_damagedKeys.clear();
    loadStorageData(m_storage.get());
    loadConfigData(m_storage.get());
    // Has to be read before the first commit below, which replaces it with the current time. With
    // none stored, the current time is used and no time has passed.
    int savedTime = readInt(m_storage.get(), KEY_TIMESTAMP, nowSeconds(), INT_MIN, INT_MAX);
    // Catching up needs the stamina already loaded; addStamina() cuts the result at
    // Global::MaxStamina.
    addStamina(calcStaminaFromTime(savedTime));
    updateBoosterTimersOnStartup(savedTime);
    // These may commit and so move the stored timestamp, which is why the timers are brought up to
    // date first.
    initAchievementStats();
    initAchievementTimestamps();
    // Also flushes the backups staged while loading and overwrites damaged profile values with the
    // ones now in use.
    commit({KEY_ALL});
    // commit() leaves the settings alone; a damaged one is replaced here so the
    // next start does not report it again.
    static const std::set<std::string> settingsKeys = {
        KEY_IS_SFX_ON, KEY_IS_MUSIC_ON, KEY_MUSIC_VOLUME, KEY_SFX_VOLUME, KEY_IS_LOCAL_NOTICE_READ, KEY_IS_OPENED,
        KEY_LANGUAGE, KEY_CHANGELOG_VERSION_STR, KEY_ACHIEVEMENT_SHOWCASE_INDEX,
    };
    // One commitConfig() writes every setting, so the first damaged one found is enough.
    for (const auto& key : m_damagedKeys) {
        if (settingsKeys.count(key)) {
            commitConfig();
            break;
        }
    }
}
