/*
 * Checks the conversion between goal or prop values and their text codes in both directions, then
 * what happens with input that has no match. Neither direction signals a failure: an unknown value
 * becomes an empty text, and an unknown text becomes GoalType::None or PropType::Refresh.
 */
#include "core/Enums.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodeTest, GoalCodesBothWays) {
    struct Case {
        GoalType goal;
        const char* code;
    } cases[] = {
        {GoalType::None, "none"},     {GoalType::Yellow, "yellow"}, {GoalType::Green, "green"},
        {GoalType::Blue, "blue"},     {GoalType::Purple, "purple"}, {GoalType::Red, "red"},
        {GoalType::Egg, "egg"},       {GoalType::Rabbit, "rabbit"}, {GoalType::Cage, "cage"},
        {GoalType::Eagle, "eagle"},   {GoalType::SnowBlock, "snowblock"}, {GoalType::Bridge, "bridge"},
        {GoalType::Crown, "crown"},   {GoalType::Owl, "owl"},
    };
    // Each row is tested both ways, so a code that two goals share or that is spelled differently
    // in one direction fails.
    for (const auto& c : cases) {
        EXPECT_EQ(Global::goalToStr(c.goal), c.code);
        EXPECT_EQ(Global::strToGoal(c.code), c.goal) << c.code;
    }
}

TEST(TextCodeTest, PropCodesBothWays) {
    struct Case {
        PropType prop;
        const char* code;
    } cases[] = {
        {PropType::Refresh, "refresh"},       {PropType::BombOne, "bombone"},
        {PropType::BombCol, "bombcol"},       {PropType::ColorBrush, "colorbrush"},
        {PropType::BombColor, "bombcolor"},   {PropType::Potion1, "potion1"},
        {PropType::Potion2, "potion2"},       {PropType::Potion3, "potion3"},
        {PropType::Diamond, "diamond"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Global::propToStr(c.prop), c.code);
        EXPECT_EQ(Global::strToProp(c.code), c.prop) << c.code;
    }
}

TEST(TextCodeTest, UnknownValuesAndTextsFallBack) {
    // Values just outside the listed goals, above and below, must give an empty text and not a
    // neighbour's code.
    EXPECT_EQ(Global::goalToStr(static_cast<GoalType>(14)), "");
    EXPECT_EQ(Global::goalToStr(static_cast<GoalType>(-1)), "");
    EXPECT_EQ(Global::propToStr(static_cast<PropType>(15)), "");
    EXPECT_EQ(Global::propToStr(static_cast<PropType>(0)), "");
    // Matching is exact. "blue" is a goal code, but "Blue" and "blue " with a trailing blank are
    // not, and "BombOne" fails where "bombone" works.
    struct Case {
        const char* text;
        GoalType goal;
        PropType prop;
    } cases[] = {
        {"unknown", GoalType::None, PropType::Refresh},
        {"", GoalType::None, PropType::Refresh},
        {"Blue", GoalType::None, PropType::Refresh},
        {"BombOne", GoalType::None, PropType::Refresh},
        {"blue ", GoalType::None, PropType::Refresh},
        {"stamina", GoalType::None, PropType::Refresh},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Global::strToGoal(c.text), c.goal) << '"' << c.text << '"';
        // The fallback is itself a valid prop, so a caller can't tell a misspelled code from
        // "refresh" by the result. The same goes for "none" among the goals.
        EXPECT_EQ(Global::strToProp(c.text), c.prop) << '"' << c.text << '"';
    }
}

}  // namespace
