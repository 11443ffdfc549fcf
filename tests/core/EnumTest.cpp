/*
 * Pins the numbers behind the game's enums and the small conversions between related ones. Sample
 * enumerators are compared with literal values, so inserting or reordering one shows up as a
 * failure. The conversions are checked against worked rows and by going there and back, and
 * streaming an enum must give its number.
 */
#include "core/Enums.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(EnumTest, ValuesAreTheStoredOnes) {
    // Plain ints let enumerators of different types share one table. A failure prints the row's
    // index, counted from 0 along each line, so case 2 is StarType::Normal.
    struct Case {
        int actual;
        int expected;
    } cases[] = {
        {toInt(StarType::None), 0},           {toInt(StarType::Empty), 10},
        {toInt(StarType::Normal), 20},        {toInt(StarType::Grass), 30},
        {toInt(StarType::Eagle), 40},         {toInt(StarType::Egg), 50},
        {toInt(StarType::Rabbit), 60},        {toInt(StarType::Cage), 70},
        {toInt(StarType::SnowBlock), 80},     {toInt(StarType::BridgeHorizontal), 90},
        {toInt(StarType::BridgeVertical), 100}, {toInt(StarType::BridgeFourWay), 110},
        {toInt(StarType::Hatchery), 120},     {toInt(StarType::FeatherCrown), 130},
        {toInt(StarType::IceBird1), 140},     {toInt(StarType::IceBird2), 150},
        {toInt(StarType::IceBird3), 160},     {toInt(StarType::Owl), 170},
        {toInt(StarType::WoodBird), 180},
        {toInt(GoalType::None), 0},           {toInt(GoalType::Red), 5},
        {toInt(GoalType::Egg), 6},            {toInt(GoalType::SnowBlock), 10},
        {toInt(GoalType::Owl), 13},
        {toInt(PropType::Refresh), 10},       {toInt(PropType::BombColor), 50},
        {toInt(PropType::Potion1), 60},       {toInt(PropType::Diamond), 90},
        {toInt(RewardType::Stamina), 0},      {toInt(RewardType::ColorBrush), 40},
        {toInt(RewardType::Diamond), 90},
        {toInt(ConditionType::Steps), 0},     {toInt(ConditionType::Time), 1},
        {toInt(ConstraintType::EggAmount), 0}, {toInt(ConstraintType::RabbitSteps), 5},
        {toInt(ConstraintType::CageAmount), 6}, {toInt(ConstraintType::HatcheryInterval), 9},
        {toInt(ConstraintType::HatcheryAmount), 10}, {toInt(ConstraintType::IceBird3Total), 19},
        {toInt(LevelType::Normal), 0},        {toInt(LevelType::Theme), 1},
        {toInt(LevelType::Puzzle), 2},
        {toInt(LoadMode::Local), 0},          {toInt(LoadMode::Default), 1},
        {toInt(AnimationState::Still), 0},    {toInt(AnimationState::Highlighted), 2},
        {toInt(HoverMode::Up), 0},            {toInt(HoverMode::Right), 3},
        {toInt(BounceMode::Up), 0},           {toInt(BounceMode::Right), 3},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(EnumTest, PropAndRewardShareValues) {
    // Starts at 10 because 0 is RewardType::Stamina, which lies outside the shared range. Each of
    // the nine values must survive the cast to a reward and back to the same prop.
    for (int v = 10; v <= 90; v += 10) {
        auto prop = static_cast<PropType>(v);
        EXPECT_EQ(toInt(toRewardType(prop)), v);
        EXPECT_EQ(toPropType(toRewardType(prop)), prop);
    }
}

TEST(EnumTest, ColourAndFeatherConversions) {
    // A colour parameter is the index plus one: 5 becomes index 4, and index 4 becomes 5. Hit
    // points and feather state both convert as -(n + 1), so -3 gives 2 and 2 gives -3. Inputs
    // outside the normal range follow the same arithmetic, with no clamping.
    struct Case {
        int in;
        int paramToIndex;
        int indexToParam;
        int hpToState;
        int stateToHp;
    } cases[] = {
        {1, 0, 2, -2, -2},
        {5, 4, 6, -6, -6},
        {0, -1, 1, -1, -1},
        {-1, -2, 0, 0, 0},
        {-3, -4, -2, 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colorParamToColorIndex(c.in), c.paramToIndex) << c.in;
        EXPECT_EQ(colorIndexToColorParam(c.in), c.indexToParam) << c.in;
        EXPECT_EQ(hitPointsToFeatherStateIndex(c.in), c.hpToState) << c.in;
        EXPECT_EQ(featherStateIndexToHitPoints(c.in), c.stateToHp) << c.in;
    }
    // States 0 to 3 stand for hit points -1 to -4, and each must come back unchanged.
    for (int state = 0; state < 4; ++state)
        EXPECT_EQ(hitPointsToFeatherStateIndex(featherStateIndexToHitPoints(state)), state);
    // Checked while compiling, so both conversions must stay constexpr. They also fix Red at index
    // 4 and Yellow at index 0.
    static_assert(colorParamToColorIndex(5) == ColorIndex::Red);
    static_assert(colorIndexToColorParam(ColorIndex::Yellow) == 1);
}

TEST(EnumTest, PrintsTheStoredValue) {
    std::ostringstream out;
    out << StarType::WoodBird << ' ' << GoalType::Owl << ' ' << RewardType::Stamina << ' ' << ConstraintType::IceBird3Total;
    EXPECT_EQ(out.str(), "180 13 0 19");
}

}  // namespace
