#pragma once
// The JSON texts stored under some profile keys: compact, members in a fixed
// order. The readers accept exactly what the writers produce and describe
// anything else, so a damaged value is reported instead of half-read.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Result.h"
#include "profile/LevelDataZindo.h"

namespace ProfileJson {

// {"levels":[{"unlocked":1,"score":120,"star":2,"numOfTries":[1,1,-3]},...]}
std::string encodeLevelStates(const std::vector<LevelDataZindo>& levels);
// Each record needs every member, star 0..3, unlocked 0/1, a score of 0 or
// more and exactly three counters. How many records fit the map is the
// profile's business.
engine::Result<std::vector<LevelDataZindo>> decodeLevelStates(const std::string& text);

// {"refresh":2,"bombcolor":1}: held items by text code, in item order.
std::string encodeItems(const std::map<PropType, int>& items);
// Unknown codes count as refresh (old profiles rely on it), adding up with it;
// counts below 1 hold nothing and are dropped.
engine::Result<std::map<PropType, int>> decodeItems(const std::string& text);

// [712,300]: seconds left per booster charge, oldest first.
std::string encodeTimers(const std::vector<int>& timers);
engine::Result<std::vector<int>> decodeTimers(const std::string& text, std::size_t maxTimers);

// {"1":10,"6":35}: integer keys written in decimal.
std::string encodeNumberMap(const std::map<int, int>& values);
engine::Result<std::map<int, int>> decodeNumberMap(const std::string& text);

}  // namespace ProfileJson
