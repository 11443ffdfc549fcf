/*
 * Holds the level table and applies what a win changes in it. Levels are numbered from 1 and
 * stored at index level - 1; levelRecord does that mapping and the range check for the
 * single-level accessors. setLevelStar, setLevelScore and setTries change memory only, so their
 * caller has to commit. completeLevel uses them, adds the rewards, and then commits and notifies
 * once.
 */
#include <algorithm>

#include "profile/UserZindo.h"

namespace {

// A try counter after a win: best * b + t1 * c1 + t2 * c2 + t3 * c3 + k,
// from the counters and best stars before the win.
struct TryRule {
    int stars;
    int best;
    std::vector<int> counters;  // 1..3
    int b, c1, c2, c3, k;
};

// While a star count is still unreached, replays push its counter below zero, and the win that
// reaches it turns that into a total of tries. From counters 5, 0, 0 and best 1, two more one-star
// wins take the second counter to -2, and a two-star win then sets it to 1 + 5 + 2 = 8. No row has
// best 3, so from then on a win leaves the counters alone.
const std::vector<TryRule> tryRules = {
    {3, 0, {1, 2, 3}, 0, -1, 0, 0, 1},
    {3, 1, {2}, 1, 1, -1, 0, 0},
    {3, 1, {3}, 0, 1, -1, 0, 1},
    {3, 2, {3}, 0, 0, 1, -1, 1},
    {2, 0, {1, 2}, 0, -1, 0, 0, 1},
    {2, 1, {2}, 1, 1, -1, 0, 0},
    {2, 2, {3}, 0, 0, 0, 1, -1},
    {1, 0, {1}, 0, -1, 0, 0, 1},
    {1, 1, {2}, 0, 0, 1, 0, -1},
    {1, 2, {3}, 0, 0, 0, 1, -1},
};

constexpr int completedScore = 65536;

}  // namespace

// Grows the table to reach the level, which can move the records, so a pointer from an earlier
// call must not be kept across this one. Levels outside 1..MaxLevels give null.
LevelDataZindo* UserZindo::levelRecord(int level) {
    if (level < 1 || level > MaxLevels) return nullptr;
    if (static_cast<int>(m_levelStates.size()) < level) m_levelStates.resize(static_cast<size_t>(level));
    return &m_levelStates[static_cast<size_t>(level - 1)];
}

const LevelDataZindo* UserZindo::levelRecord(int level) const {
    if (level < 1 || level > static_cast<int>(m_levelStates.size())) return nullptr;
    return &m_levelStates[static_cast<size_t>(level - 1)];
}

int UserZindo::getLevelStar(int level) const {
    const auto* record = levelRecord(level);
    return record ? record->star : 0;
}

int UserZindo::getLevelScore(int level) const {
    const auto* record = levelRecord(level);
    return record ? record->score : 0;
}

// Not const, so this picks the growing levelRecord: asking about a valid level past the end of the
// table adds default records.
int UserZindo::getUnlocked(int level) {
    const auto* record = levelRecord(level);
    return record ? record->unlocked : 0;
}

int UserZindo::getNextLevel() const {
    auto firstUnwon = std::find_if(m_levelStates.begin(), m_levelStates.end(),
                                   [](const LevelDataZindo& l) { return l.star == 0; });
    // If every level is won, find_if returns the end and next lands one past the table, hence the
    // cap below. An empty table gives 1.
    int next = static_cast<int>(firstUnwon - m_levelStates.begin()) + 1;
    return std::min(next, MaxLevels);
}

int UserZindo::getTotalStars() const {
    int total = 0;
    for (const auto& level : m_levelStates) {
        // Stars behind the first unwon level are left out: 3, 2, 0, 3 gives 5.
        if (level.star == 0) break;
        total += level.star;
    }
    return total;
}

std::vector<int> UserZindo::getNumOfTries(int level) const {
    const auto* record = levelRecord(level);
    return record ? record->numOfTries : std::vector<int>{0, 0, 0};
}

void UserZindo::unlockLevel(int level) {
    if (auto* record = levelRecord(level)) record->unlocked = 1;
    commit({KEY_LEVEL_STATES});
}

void UserZindo::setLevelStar(int level, int stars) {
    if (auto* record = levelRecord(level)) record->star = stars;
}

void UserZindo::setLevelScore(int level, int score) {
    if (auto* record = levelRecord(level)) record->score = score;
}

void UserZindo::setTries(int level, int star, int value) {
    auto* record = levelRecord(level);
    if (record && star >= 1 && star <= 3) record->numOfTries[static_cast<size_t>(star - 1)] = value;
}

void UserZindo::setNumOfTries(int level, int star, int value) {
    setTries(level, star, value);
    commitAndNotify({KEY_LEVEL_STATES});
}

bool UserZindo::completeLevel(int level, int stars, int score, const std::map<RewardType, int>& rewards,
                              const std::function<void()>& done) {
    // Read before setLevelStar overwrites it, because the counter rules and the return value both
    // need the best result from before this win.
    int best = getLevelStar(level);
    setLevelStar(level, std::min(std::max(best, stars), 3));
    setLevelScore(level, std::max(getLevelScore(level), std::max(score, 0)));

    // The counters change together in memory and reach the store in the one
    // commit below, so no reader ever sees half a win.
    std::vector<int> t = getNumOfTries(level);
    for (const auto& rule : tryRules) {
        // Three stars after a best of 1 match two rows. Both calculate from the copy t, so writing
        // the second counter does not disturb the third.
        if (rule.stars != std::min(stars, 3) || rule.best != best) continue;
        int value = rule.b * best + rule.c1 * t[0] + rule.c2 * t[1] + rule.c3 * t[2] + rule.k;
        for (int counter : rule.counters) setTries(level, counter, value);
    }

    for (const auto& [type, count] : rewards) {
        if (type == RewardType::Stamina)
            addStamina(count);
        else if (type == RewardType::Diamond)
            m_diamond = clampedSum(m_diamond, count);
        else
            addItem(toPropType(type), count, false);
    }
    commitAndNotify({KEY_LEVEL_STATES, KEY_STAMINA, KEY_DIAMOND, KEY_ITEMS});
    if (done) done();
    return best < stars;
}

void UserZindo::completeAllLevels() {
    m_levelStates.assign(MaxLevels, LevelDataZindo{1, 3, completedScore, {1, 1, 1}});
    commitAndNotify({KEY_LEVEL_STATES});
}

// The diamonds are added to the current balance rather than replacing it, and done runs only after
// the commit.
void UserZindo::resetLevelStates(int diamonds, const std::function<void()>& done) {
    m_levelStates.assign(MaxLevels, LevelDataZindo{});
    m_diamond = clampedSum(m_diamond, diamonds);
    commitAndNotify({KEY_DIAMOND, KEY_LEVEL_STATES});
    if (done) done();
}
