#pragma once
#include <map>
#include <string>

#include "core/Enums.h"

namespace Global {

// Picture of each goal in the goal panel and dialogs.
extern const std::map<GoalType, std::string> goalImageMap;

}  // namespace Global
