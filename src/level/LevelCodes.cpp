/*
 * Turns the short text codes of a level file into enum values and typed cells. Constant tables
 * hold the member names, and one lookup helper serves them as well as LevelManager's table of cell
 * codes; an unknown code comes back as an empty optional, so the caller decides whether that is an
 * error or a warning. A cell string is split at commas, its first token picks the type, later ones
 * add parameters or flags, and the colour is checked last, when the parameter list is complete.
 */
#include "level/LevelCodes.h"

#include <charconv>

#include "level/LevelManager.h"

namespace {

// Uses find, so a miss leaves the table unchanged and cannot be mistaken for one of the enum's own
// values.
template <class E>
std::optional<E> lookUp(const std::map<std::string, E>& table, const std::string& code) {
    auto it = table.find(code);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

const std::map<std::string, ConditionType> conditionCodes = {
    {"steps", ConditionType::Steps},
    {"time", ConditionType::Time},
};

const std::map<std::string, ConstraintType> constraintCodes = {
    {"egg_amount", ConstraintType::EggAmount},
    {"egg_interval", ConstraintType::EggInterval},
    {"rabbit_amount", ConstraintType::RabbitAmount},
    {"rabbit_interval", ConstraintType::RabbitInterval},
    {"rabbit_total", ConstraintType::RabbitTotal},
    {"rabbit_steps", ConstraintType::RabbitSteps},
    {"cage_amount", ConstraintType::CageAmount},
    {"eagle_amount", ConstraintType::EagleAmount},
    {"eagle_interval", ConstraintType::EagleInterval},
    {"hatchery_interval", ConstraintType::HatcheryInterval},
    {"hatchery_amount", ConstraintType::HatcheryAmount},
    {"icebird1_interval", ConstraintType::IceBird1Interval},
    {"icebird1_amount", ConstraintType::IceBird1Amount},
    {"icebird1_total", ConstraintType::IceBird1Total},
    {"icebird2_interval", ConstraintType::IceBird2Interval},
    {"icebird2_amount", ConstraintType::IceBird2Amount},
    {"icebird2_total", ConstraintType::IceBird2Total},
    {"icebird3_interval", ConstraintType::IceBird3Interval},
    {"icebird3_amount", ConstraintType::IceBird3Amount},
    {"icebird3_total", ConstraintType::IceBird3Total},
};

const std::map<std::string, RewardType> rewardCodes = {
    {"diamond", RewardType::Diamond},     {"bombcol", RewardType::BombCol},
    {"bombone", RewardType::BombOne},     {"bombcolor", RewardType::BombColor},
    {"refresh", RewardType::Refresh},     {"colorbrush", RewardType::ColorBrush},
    {"potion1", RewardType::Potion1},     {"potion2", RewardType::Potion2},
    {"potion3", RewardType::Potion3},
};

// The colour parameter a Normal cell's first token gives (-1: random).
int normalColorParam(const std::string& code) {
    // Code "3" gives 3, while a Normal cell that opens with "g" or "cl" names no colour and falls
    // through to -1.
    if (code.size() == 1 && code[0] >= '1' && code[0] <= '5') return code[0] - '0';
    if (code == "?") return 5;
    return -1;
}

// Only an optional '-' and digits, all of them, within int.
std::optional<int> parseDecimal(const std::string& token) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (begin == end || *begin == '+') return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character that does not fit, so "12x" yields 12 with ptr short
    // of the end and is refused here; a number beyond int is refused through ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

namespace LevelCodes {

std::optional<ConditionType> conditionFromCode(const std::string& code) { return lookUp(conditionCodes, code); }
std::optional<ConstraintType> constraintFromCode(const std::string& code) { return lookUp(constraintCodes, code); }
std::optional<RewardType> rewardFromCode(const std::string& code) { return lookUp(rewardCodes, code); }

engine::Result<MatrixCell> parseMatrixCell(const std::string& text) {
    std::vector<std::string> tokens;
    std::string::size_type start = 0;
    while (true) {
        auto comma = text.find(',', start);
        // For the last token comma is npos, and substr cuts the oversized count to the end of the
        // text. At least one token results, so tokens[0] exists even for empty text; a trailing
        // comma gives an empty last token, which parseDecimal refuses.
        tokens.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }

    auto type = lookUp(LevelManager::starTypeMap, tokens[0]);
    if (!type) return engine::fail("unknown level code " + quoted(tokens[0]));
    MatrixCell cell;
    cell.type = *type;
    if (cell.type == StarType::Normal) {
        // The colour goes in before the later tokens, so params.front() is the colour of a Normal
        // cell: "3,g,7" ends as params 3 and 7 with glue set.
        cell.params.push_back(normalColorParam(tokens[0]));
        cell.glued = tokens[0] == "g";
        cell.clouded = tokens[0] == "cl";
    }
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token == "g") {
            cell.glued = true;
        } else if (token == "cl") {
            cell.clouded = true;
        } else if (auto value = parseDecimal(token)) {
            cell.params.push_back(*value);
        } else {
            return engine::fail("token " + quoted(token) + " is neither \"g\", \"cl\" nor a decimal integer");
        }
    }
    // A colour parameter picks the cell's picture, so one outside the colours cannot be drawn.
    bool colourFirst = cell.type == StarType::Hatchery || cell.type == StarType::Rabbit || cell.type == StarType::WoodBird;
    if (colourFirst) {
        bool needed = cell.type == StarType::Hatchery;
        if (cell.params.empty()) {
            if (needed) return engine::fail("a hatchery (\"h\") needs its colour parameter 1 to 5");
        } else {
            // Only the first parameter is a colour. "h,-1" fails because a hatchery needs a real
            // colour, while a Rabbit or WoodBird may have -1 or no parameter at all.
            int param = cell.params.front();
            bool valid = (param >= 1 && param <= 5) || (!needed && param == -1);
            if (!valid)
                return engine::fail("colour parameter " + std::to_string(param) + " of " + quoted(tokens[0]) +
                                    " is not " + (needed ? "1 to 5" : "-1 (random) or 1 to 5"));
        }
    }
    return cell;
}

}  // namespace LevelCodes
