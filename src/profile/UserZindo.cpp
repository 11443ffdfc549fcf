/*
 * Holds the single profile object and its simple changes: stamina, items, diamonds, tutorial and
 * bonus counters, and settings. A spend checks the balance first, then changes memory, then writes
 * the touched keys together through commitAndNotify(), which also sends the change event. Methods
 * with a save flag leave writing their own key to the caller when it is false, so a compound
 * change such as buying an item writes its parts in one go. Settings take another path:
 * commitConfig() writes all of them and no event follows.
 */
#include "profile/UserZindo.h"

#include <algorithm>
#include <climits>

#include "core/GlobalConstants.h"
#include "core/GlobalNames.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "profile/LocalUserZindoStorage.h"

namespace {

std::unique_ptr<UserZindo>& instanceSlot() {
    static std::unique_ptr<UserZindo> instance;
    return instance;
}

// Stamina a potion gives.
const std::map<PropType, int> potionStamina = {
    {PropType::Potion1, 1},
    {PropType::Potion2, 5},
    {PropType::Potion3, 30},
};

// The statistic each board prop feeds when used.
const std::map<PropType, AchievementStatsKey> propStatistic = {
    {PropType::Refresh, AchievementStatsKey::StatRefresh},
    {PropType::BombOne, AchievementStatsKey::StatHammer},
    {PropType::BombCol, AchievementStatsKey::StatWindWand},
    {PropType::ColorBrush, AchievementStatsKey::StatColorBrush},
    {PropType::BombColor, AchievementStatsKey::StatLightning},
};

}  // namespace

UserZindo* UserZindo::inst() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new UserZindo());
    return slot.get();
}

// Pointers handed out by inst() dangle after this; callers must fetch a new one.
void UserZindo::resetInstance() { instanceSlot().reset(); }

// Reads nothing from the store: until loadLocalUser() runs, stamina is 0 and the level table is
// empty.
UserZindo::UserZindo()
    : m_storage(std::make_shared<LocalUserZindoStorage>()),
      m_shareStaminaQuota(Global::ShareStaminaQuotaDefault),
      m_shareStaminaLastTime(Global::ShareStaminaLastTimeDefault) {}

int UserZindo::clampedSum(int a, std::int64_t b) {
    // Widening first keeps the addition itself from overflowing: 2147483647 + 1 becomes 2147483648
    // in 64 bits and is cut back to 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT_MIN, INT_MAX));
}

void UserZindo::notifyChanged() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Global::EVENT_USER_DATA_CHANGED);
}

void UserZindo::commitAndNotify(const std::set<std::string>& keys) {
    // The event goes out even when the flush failed, because memory already holds the new values.
    commit(keys);
    notifyChanged();
}

int UserZindo::countItem(PropType type) const {
    auto it = m_items.find(type);
    return it == m_items.end() ? 0 : it->second;
}

int UserZindo::getBoosterTimeLeft() const { return m_boosterTimers.empty() ? -1 : m_boosterTimers.front(); }

void UserZindo::addStamina(int n) { m_stamina = std::min(clampedSum(m_stamina, n), Global::MaxStamina); }

bool UserZindo::modStamina(int delta, bool save) {
    // Only the lower end refuses: with 3 points, -5 returns false, while a gain above
    // Global::MaxStamina is cut to it and still returns true.
    if (std::int64_t{m_stamina} + delta < 0) return false;
    addStamina(delta);
    if (save) commitAndNotify({KEY_STAMINA});
    return true;
}

void UserZindo::addItem(PropType type, int n, bool save) {
    int& count = m_items[type];
    count = clampedSum(count, n);
    // hasItem() tests only that an entry exists, so a count below 1 must not stay in the map.
    if (count < 1) m_items.erase(type);
    if (save) commitAndNotify({KEY_ITEMS});
}

void UserZindo::removeItem(PropType type, int n, bool save) {
    if (auto stat = propStatistic.find(type); stat != propStatistic.end()) updateAchievementStats(stat->second, 1);
    if (auto it = m_items.find(type); it != m_items.end()) {
        // n is widened before the minus sign, since negating INT_MIN as an int would overflow.
        it->second = clampedSum(it->second, -std::int64_t{n});
        if (it->second < 1) m_items.erase(it);
    }
    if (save) commitAndNotify({KEY_ITEMS});
}

bool UserZindo::useItem(PropType type, bool notify) {
    auto potion = potionStamina.find(type);
    if (potion == potionStamina.end() || !hasItem(type)) return false;
    modStamina(potion->second, false);
    updateAchievementStats(AchievementStatsKey::StatEnergy, potion->second);
    // Potions have no entry in propStatistic, so this call neither counts a statistic nor writes.
    removeItem(type, 1, false);
    // Like every other spend, the drink is written at once so it survives a restart.
    commit({KEY_STAMINA, KEY_ITEMS});
    if (notify) notifyChanged();
    return true;
}

bool UserZindo::buyItemWithDiamond(int price, PropType type, int n) {
    if (m_diamond < price) return false;
    m_diamond -= price;
    // Not saved here, so that the price and the item reach the store in the same commit.
    addItem(type, n, false);
    commitAndNotify({KEY_DIAMOND, KEY_ITEMS});
    return true;
}

bool UserZindo::fillStaminaWithDiamond(int price, int n) {
    if (m_diamond < price) return false;
    m_diamond -= price;
    modStamina(n, false);
    updateAchievementStats(AchievementStatsKey::StatEnergy, n);
    commitAndNotify({KEY_DIAMOND, KEY_STAMINA});
    return true;
}

bool UserZindo::continueGameWithDiamond(int price) {
    if (m_diamond < price) return false;
    m_diamond -= price;
    commitAndNotify({KEY_DIAMOND});
    return true;
}

void UserZindo::rewardWatching(int diamonds, const std::function<void()>& done) {
    m_diamond = clampedSum(m_diamond, diamonds);
    commitAndNotify({KEY_DIAMOND});
    if (done) done();
}

void UserZindo::cheatAddDiamond(int diamonds, const std::function<void()>& done) { rewardWatching(diamonds, done); }

bool UserZindo::incrementUncollectBonusIndex(bool save) {
    // Tested before the increment, because INT_MAX + 1 would be signed overflow.
    if (m_uncollectBonusIndex == INT_MAX || m_uncollectBonusIndex + 1 < 0) return false;
    ++m_uncollectBonusIndex;
    if (save) commitAndNotify({KEY_BONUS_INDEX});
    return true;
}

bool UserZindo::setTutorialLevel(int level, bool save) {
    if (level < 0) return false;
    m_tutorialLevel = level;
    if (save) commitAndNotify({KEY_TUT_LEVEL});
    return true;
}

void UserZindo::toggleSFX() {
    m_isSFXon = !m_isSFXon;
    commitConfig();
}

void UserZindo::toggleMusic() {
    m_isMusicOn = !m_isMusicOn;
    commitConfig();
}

void UserZindo::setMusicVolume(int percent) {
    // loadConfigData() accepts only 0..MaxVolume and falls back to the default otherwise, so 130
    // is stored as 100.
    m_musicVolume = std::clamp(percent, 0, MaxVolume);
    commitConfig();
}

void UserZindo::setSFXVolume(int percent) {
    m_sfxVolume = std::clamp(percent, 0, MaxVolume);
    commitConfig();
}

void UserZindo::readLocalNotice() {
    m_isLocalNoticeRead = true;
    commitConfig();
}

void UserZindo::setIsOpened(bool opened) {
    m_isOpened = opened;
    commitConfig();
}

void UserZindo::setLanguage(int language) {
    m_language = language;
    commitConfig();
}

void UserZindo::readChangeLog(const std::string& versionString) {
    m_changeLogVersionStr = versionString;
    commitConfig();
}
