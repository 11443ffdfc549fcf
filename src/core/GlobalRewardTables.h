#pragma once
// Rewards the map and its dialogs hand out outside a level.
#include <map>
#include <utility>
#include <vector>

#include "core/Enums.h"

namespace Global {

// Diamonds the reset dialog offers per reset level won with 1, 2 and 3 stars.
extern const std::vector<int> resetDiamondReward;

// Total-stars bonus tiers in ascending order: stars needed, then the items granted.
// A tier can be collected once the player's total stars reach its threshold.
extern const std::vector<std::pair<int, std::map<PropType, int>>> starsPropBonus;

// Stars needed by the tier at the profile's uncollected index; once every tier is collected the last tier's.
int starsBonusTarget(int uncollectedIndex);
// Whether the tier at the uncollected index exists and the total stars reach its threshold.
bool isStarsBonusCollectable(int totalStars, int uncollectedIndex);

}  // namespace Global
