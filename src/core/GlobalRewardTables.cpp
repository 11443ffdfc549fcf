/*
 * Holds the reset diamonds and the total-stars bonus tiers, with two queries on the tiers. Both
 * queries take the position of the first uncollected tier, but treat a position outside the table
 * differently: the target query clamps it so there is a number to show, while the collectable
 * query refuses it.
 */
#include "core/GlobalRewardTables.h"

#include <algorithm>

namespace Global {

// Indexed by stars minus one, so a level won with 2 stars reads entry 1, which is 10.
const std::vector<int> resetDiamondReward = {5, 10, 15};

// Tiers are addressed by position, so inserting or removing a row shifts what an already stored
// index refers to.
const std::vector<std::pair<int, std::map<PropType, int>>> starsPropBonus = {
    {30, {{PropType::Refresh, 1}, {PropType::ColorBrush, 1}, {PropType::Potion2, 1}}},
    {60, {{PropType::BombOne, 1}, {PropType::BombCol, 1}, {PropType::Potion2, 1}}},
    {90, {{PropType::BombColor, 1}, {PropType::Potion2, 1}}},
    {120, {{PropType::Refresh, 1}, {PropType::BombOne, 1}, {PropType::ColorBrush, 1}, {PropType::Potion2, 2}}},
    {150, {{PropType::BombCol, 1}, {PropType::BombColor, 1}, {PropType::Potion2, 1}}},
    {180, {{PropType::Potion2, 1}, {PropType::Potion3, 1}}},
    {210, {{PropType::Refresh, 1}, {PropType::ColorBrush, 1}, {PropType::Potion3, 1}}},
    {240, {{PropType::BombOne, 1}, {PropType::BombCol, 1}, {PropType::Potion2, 1}, {PropType::Potion3, 1}}},
    {270, {{PropType::BombColor, 1}, {PropType::Potion2, 1}, {PropType::Potion3, 1}}},
    {300, {{PropType::Potion3, 2}}},
    {330, {{PropType::Potion2, 1}, {PropType::Potion3, 1}}},
    {360, {{PropType::Refresh, 1}, {PropType::ColorBrush, 1}, {PropType::Potion3, 2}}},
    {390, {{PropType::BombOne, 1}, {PropType::BombCol, 1}, {PropType::Potion3, 2}}},
    {420, {{PropType::BombColor, 1}, {PropType::Potion3, 2}}},
    {450, {{PropType::Refresh, 1}, {PropType::ColorBrush, 1}, {PropType::Potion2, 1}, {PropType::Potion3, 2}}},
    {480, {{PropType::BombOne, 1}, {PropType::BombCol, 1}, {PropType::Potion2, 1}, {PropType::Potion3, 2}}},
    {510, {{PropType::BombColor, 1}, {PropType::Potion2, 1}, {PropType::Potion3, 2}}},
    {540, {{PropType::Refresh, 1}, {PropType::BombCol, 1}, {PropType::ColorBrush, 1}, {PropType::Potion3, 2}}},
    {570, {{PropType::BombOne, 1}, {PropType::BombColor, 1}, {PropType::Potion2, 1}, {PropType::Potion3, 2}}},
    {600, {{PropType::Potion3, 3}}},
};

int starsBonusTarget(int uncollectedIndex) {
    const int last = static_cast<int>(starsPropBonus.size()) - 1;
    // With 20 tiers, index 20 clamps to 19 and gives 600, and -1 clamps to 0 and gives 30. The
    // table must keep at least one row, since clamp needs a low bound no greater than the high
    // one.
    return starsPropBonus[std::clamp(uncollectedIndex, 0, last)].first;
}

bool isStarsBonusCollectable(int totalStars, int uncollectedIndex) {
    // The range check must precede the table access. Index 20 returns false here however many
    // stars the player has.
    if (uncollectedIndex < 0 || uncollectedIndex >= static_cast<int>(starsPropBonus.size())) return false;
    return totalStars >= starsPropBonus[uncollectedIndex].first;
}

}  // namespace Global
