#pragma once
// The codes a level file uses: cell codes in "Matrix" strings and the member
// names of "condition", "Constraint" and "reward".
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Result.h"

namespace LevelCodes {

std::optional<ConditionType> conditionFromCode(const std::string& code);
std::optional<ConstraintType> constraintFromCode(const std::string& code);
// The nine item codes; Stamina has none.
std::optional<RewardType> rewardFromCode(const std::string& code);

// One "Matrix" string, read: the type, its parameter list, glue and cloud.
struct MatrixCell {
    StarType type = StarType::None;
    std::vector<int> params;
    bool glued = false;
    bool clouded = false;
};

// Splits at ',' with no trimming. The first token is a level code, every
// later one "g", "cl" or a decimal integer; anything else is an error value.
engine::Result<MatrixCell> parseMatrixCell(const std::string& text);

}  // namespace LevelCodes
