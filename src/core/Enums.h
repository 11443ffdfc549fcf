#pragma once
// The game's vocabulary. Values are stored in level files, the profile and
// static tables, so every value (gaps included) is fixed.
#include <ostream>
#include <string>
#include <type_traits>

// Kind of block in a board cell; values step by 10.
enum class StarType : int {
    None = 0,
    Empty = 10,
    Normal = 20,
    Grass = 30,
    Eagle = 40,
    Egg = 50,
    Rabbit = 60,
    Cage = 70,
    SnowBlock = 80,
    BridgeHorizontal = 90,
    BridgeVertical = 100,
    BridgeFourWay = 110,
    Hatchery = 120,
    FeatherCrown = 130,
    IceBird1 = 140,
    IceBird2 = 150,
    IceBird3 = 160,
    Owl = 170,
    WoodBird = 180,
};

enum class GoalType : int {
    None = 0,
    Yellow = 1,
    Green = 2,
    Blue = 3,
    Purple = 4,
    Red = 5,
    Egg = 6,
    Rabbit = 7,
    Cage = 8,
    Eagle = 9,
    SnowBlock = 10,
    Bridge = 11,
    Crown = 12,
    Owl = 13,
};

// Board props (10..50) and bag items (60..90).
enum class PropType : int {
    Refresh = 10,
    BombOne = 20,
    BombCol = 30,
    ColorBrush = 40,
    BombColor = 50,
    Potion1 = 60,
    Potion2 = 70,
    Potion3 = 80,
    Diamond = 90,
};

// PropType's values plus Stamina, which only a win grants (no text code).
enum class RewardType : int {
    Stamina = 0,
    Refresh = 10,
    BombOne = 20,
    BombCol = 30,
    ColorBrush = 40,
    BombColor = 50,
    Potion1 = 60,
    Potion2 = 70,
    Potion3 = 80,
    Diamond = 90,
};

// The level limit.
enum class ConditionType : int {
    Steps = 0,
    Time = 1,
};

enum class ConstraintType : int {
    EggAmount = 0,
    EggInterval = 1,
    RabbitAmount = 2,
    RabbitInterval = 3,
    RabbitTotal = 4,
    RabbitSteps = 5,
    CageAmount = 6,
    EagleAmount = 7,
    EagleInterval = 8,
    HatcheryInterval = 9,
    HatcheryAmount = 10,
    IceBird1Interval = 11,
    IceBird1Amount = 12,
    IceBird1Total = 13,
    IceBird2Interval = 14,
    IceBird2Amount = 15,
    IceBird2Total = 16,
    IceBird3Interval = 17,
    IceBird3Amount = 18,
    IceBird3Total = 19,
};

enum class LevelType : int {
    Normal = 0,
    Theme = 1,
    Puzzle = 2,
};

// Default is what a manager holds before create() sets the mode; loading
// behaves the same in both.
enum class LoadMode : int {
    Local = 0,
    Default = 1,
};

// Per-cell move animation state.
enum class AnimationState : int {
    Still = 0,
    Raising = 1,
    Highlighted = 2,
};

// The mascot chickens' animations above the board; each value is the index of
// the animation's name in AnimationManager::chickenStateNames.
enum class ChickenState : int {
    Idle = 0,
    Stand = 1,
    Exciting1 = 2,
    Exciting2 = 3,
    Exciting3 = 4,
    Sleepy = 5,
    Anxious = 6,
    Fear = 7,
    Kick = 8,
};

// Direction of the bobbing hover effect; values above 3 leave the node alone.
enum class HoverMode : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};

// Direction a cell lands from (an eagle's prey above, below, left, right);
// Up and Down squash it vertically, Left and Right horizontally.
enum class BounceMode : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};

// The plain integer behind an enumerator, for storage and arithmetic.
template <class E>
constexpr int toInt(E value) {
    return static_cast<int>(value);
}

template <class E>
concept GameEnum = std::is_same_v<E, StarType> || std::is_same_v<E, GoalType> || std::is_same_v<E, PropType> ||
    std::is_same_v<E, RewardType> || std::is_same_v<E, ConditionType> || std::is_same_v<E, ConstraintType> ||
    std::is_same_v<E, LevelType> || std::is_same_v<E, LoadMode> || std::is_same_v<E, AnimationState> ||
    std::is_same_v<E, HoverMode> || std::is_same_v<E, BounceMode> || std::is_same_v<E, ChickenState>;

// Debug lines and test failures show the stored value.
template <GameEnum E>
std::ostream& operator<<(std::ostream& out, E value) {
    return out << toInt(value);
}

// Reward and prop share values, so an item type converts both ways; RewardType::Stamina has no prop.
constexpr RewardType toRewardType(PropType prop) { return static_cast<RewardType>(toInt(prop)); }
constexpr PropType toPropType(RewardType reward) { return static_cast<PropType>(toInt(reward)); }

// Colour index of a cell: -1 none, 0..4 yellow, green, blue, purple, red,
// 5 rainbow (matches every colour). Level files write the colour parameter,
// which is the index + 1.
namespace ColorIndex {
constexpr int None = -1;
constexpr int Yellow = 0;
constexpr int Green = 1;
constexpr int Blue = 2;
constexpr int Purple = 3;
constexpr int Red = 4;
constexpr int Rainbow = 5;
constexpr int PlainCount = 5;  // the colours a bird can be drawn in (no rainbow)
}  // namespace ColorIndex

// These back StarSprite's static conversions of the same names. None checks its range.
constexpr int colorParamToColorIndex(int param) { return param - 1; }
constexpr int colorIndexToColorParam(int index) { return index + 1; }
// A feather crown keeps its state as negative hit points: state 0 is -1, 1 is -2, ...
constexpr int hitPointsToFeatherStateIndex(int hitPoints) { return -hitPoints - 1; }
constexpr int featherStateIndexToHitPoints(int stateIndex) { return -stateIndex - 1; }

namespace Global {

// Text codes of goals; any value without a code gives "".
std::string goalToStr(GoalType goal);
// Exact, case-sensitive match; "none" and every unknown text give GoalType::None.
GoalType strToGoal(const std::string& text);

// Text codes of props and bag items; any value without a code gives "".
std::string propToStr(PropType prop);
// Unknown texts give PropType::Refresh, not an error.
PropType strToProp(const std::string& text);

}  // namespace Global
