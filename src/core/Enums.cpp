/*
 * Converts goals and props to and from their text codes. Both directions scan the same table, so
 * one row serves writing and reading, and the two cannot drift apart. The public functions only
 * choose the table and the value returned when nothing matches.
 */
#include "core/Enums.h"

#include <cstddef>

namespace {

template <class E>
struct CodeEntry {
    E value;
    const char* code;
};

// Codes must stay unique within a table: the scan stops at the first match, so a repeated code
// would always read back as the earlier row's value.
constexpr CodeEntry<GoalType> goalCodes[] = {
    {GoalType::None, "none"},       {GoalType::Yellow, "yellow"},       {GoalType::Green, "green"},
    {GoalType::Blue, "blue"},       {GoalType::Purple, "purple"},       {GoalType::Red, "red"},
    {GoalType::Egg, "egg"},         {GoalType::Rabbit, "rabbit"},       {GoalType::Cage, "cage"},
    {GoalType::Eagle, "eagle"},     {GoalType::SnowBlock, "snowblock"}, {GoalType::Bridge, "bridge"},
    {GoalType::Crown, "crown"},     {GoalType::Owl, "owl"},
};

constexpr CodeEntry<PropType> propCodes[] = {
    {PropType::Refresh, "refresh"},       {PropType::BombOne, "bombone"},     {PropType::BombCol, "bombcol"},
    {PropType::ColorBrush, "colorbrush"}, {PropType::BombColor, "bombcolor"}, {PropType::Potion1, "potion1"},
    {PropType::Potion2, "potion2"},       {PropType::Potion3, "potion3"},     {PropType::Diamond, "diamond"},
};

template <class E, std::size_t N>
std::string codeOf(const CodeEntry<E> (&table)[N], E value) {
    for (const auto& entry : table)
        if (entry.value == value) return entry.code;
    return "";
}

// The fallback is the only sign of an unknown text, and it can equal a real match:
// strToProp("Bombone") and strToProp("refresh") both give Refresh.
template <class E, std::size_t N>
E valueOf(const CodeEntry<E> (&table)[N], const std::string& text, E fallback) {
    for (const auto& entry : table)
        if (text == entry.code) return entry.value;
    return fallback;
}

}  // namespace

namespace Global {

std::string goalToStr(GoalType goal) { return codeOf(goalCodes, goal); }
GoalType strToGoal(const std::string& text) { return valueOf(goalCodes, text, GoalType::None); }
std::string propToStr(PropType prop) { return codeOf(propCodes, prop); }
PropType strToProp(const std::string& text) { return valueOf(propCodes, text, PropType::Refresh); }

}  // namespace Global
