#pragma once
// Tables of props and bag items. Each holds only the types it names; looking up any other type is a caller's error.
#include <map>
#include <string>

#include "core/Enums.h"

namespace Global {

// Item pictures, every prop and bag item including diamonds.
extern const std::map<PropType, std::string> PropImageMap;
// Prefix of a board prop's nodes in the in-level layout; its count label is the prefix + "Number".
extern const std::map<PropType, std::string> PropNamePrefix;
// Localisation keys of an item's name and description (no diamond entry).
extern const std::map<PropType, std::string> PropNameMap;
extern const std::map<PropType, std::string> PropDescMap;
// Reward pictures: the item pictures plus the stamina reward's own.
extern const std::map<RewardType, std::string> RewardImageMap;

}  // namespace Global
