#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include "ShippedLevels.h"

#include <algorithm>
#include <initializer_list>

#include "engine/FileUtils.h"

namespace {

constexpr int lastLevel = 200;

using ShippedLevelDesignTest = ShippedLevels;

int countOf(const LevelManager& level, std::initializer_list<StarType> types) {
    auto matrix = level.getMatrix();
    int count = 0;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            count += std::find(types.begin(), types.end(), matrix(row, col)) != types.end();
    return count;
}

int fixedColourCount(const LevelManager& level, int colourParam) {
    auto matrix = level.getMatrix();
    auto params = level.getMatrixParams();
    int count = 0;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            count += matrix(row, col) == StarType::Normal && params(row, col).front() == colourParam;
    return count;
}

bool hasConstraint(const LevelManager& level, ConstraintType type) { return level.getConstraints().count(type) > 0; }

TEST_F(ShippedLevelDesignTest, EveryLevelIsCompleteAndPlayable) {
    for (int n = 1; n <= lastLevel; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        auto manager = level(n);
        EXPECT_TRUE(manager->getLoadWarnings().empty());
        EXPECT_EQ(manager->getConditions().size(), 1u);
        EXPECT_EQ(manager->getRewards().size(), 3u);
        auto stars = manager->getStarCriteria();
        EXPECT_TRUE(stars[0] > 0 && stars[0] < stars[1] && stars[1] < stars[2]);

        // A goal must name something the board has or its constraints bring.
        for (auto [goal, amount] : manager->getGoals()) {
            switch (goal) {
            case GoalType::Egg:
                EXPECT_TRUE(countOf(*manager, {StarType::Egg}) > 0 || hasConstraint(*manager, ConstraintType::EggAmount));
                break;
            case GoalType::Rabbit:
                EXPECT_TRUE(countOf(*manager, {StarType::Rabbit}) > 0 ||
                            hasConstraint(*manager, ConstraintType::RabbitAmount));
                break;
            case GoalType::Cage: {
                auto constraints = manager->getConstraints();
                auto extra = constraints.find(ConstraintType::CageAmount);
                int cages = countOf(*manager, {StarType::Cage});
                EXPECT_GE(extra == constraints.end() ? cages : std::max(cages, extra->second), amount);
                break;
            }
            case GoalType::Eagle:
                EXPECT_GE(countOf(*manager, {StarType::Eagle}) + hasConstraint(*manager, ConstraintType::EagleInterval),
                          amount);
                break;
            case GoalType::SnowBlock:
                EXPECT_GE(countOf(*manager, {StarType::SnowBlock, StarType::IceBird1, StarType::IceBird2,
                                             StarType::IceBird3}),
                          1);
                break;
            case GoalType::Crown:
                EXPECT_GE(countOf(*manager, {StarType::FeatherCrown}), amount);
                break;
            case GoalType::Owl:
                EXPECT_GE(countOf(*manager, {StarType::Owl}), amount);
                break;
            default:
                break;
            }
        }

        // A puzzle gets no new birds: its colour goals must be on the board from the start.
        if (manager->getlevelType() == LevelType::Puzzle) {
            auto spawner = manager->getHasSpawner();
            EXPECT_EQ(std::count(spawner.begin(), spawner.end(), true), 0);
            for (auto [goal, amount] : manager->getGoals()) {
                int colour = static_cast<int>(goal);
                if (colour >= 1 && colour <= 5) {
                    EXPECT_GE(fixedColourCount(*manager, colour), amount);
                }
            }
        }
    }
}

struct TutorialCell {
    int level;
    int row;
    int col;
    StarType type;
    int colourParam;  // 0 when the step does not depend on the colour
};

// Cells the tutorial steps of levels 11 to 191 highlight, holding what the step's text is about.
const TutorialCell tutorialCells[] = {
    {11, 4, 3, StarType::Cage, 0},           {11, 4, 5, StarType::Cage, 0},
    {12, 4, 2, StarType::Cage, 0},           {12, 4, 6, StarType::Cage, 0},
    {12, 2, 2, StarType::SnowBlock, 0},      {21, 4, 4, StarType::SnowBlock, 0},
    {23, 4, 4, StarType::Normal, 3},         {23, 3, 4, StarType::Normal, 1},
    {23, 5, 3, StarType::Normal, 1},         {26, 8, 2, StarType::Egg, 0},
    {26, 8, 6, StarType::Egg, 0},            {28, 2, 4, StarType::Egg, 0},
    {28, 1, 4, StarType::Normal, 3},         {28, 1, 3, StarType::None, 0},
    {28, 1, 5, StarType::None, 0},           {31, 4, 4, StarType::Normal, 4},
    {31, 5, 4, StarType::Normal, 5},         {56, 4, 4, StarType::Hatchery, 0},
    {71, 5, 3, StarType::Eagle, 0},          {71, 5, 5, StarType::Eagle, 0},
    {106, 0, 4, StarType::Rabbit, 0},        {131, 4, 2, StarType::FeatherCrown, 0},
    {131, 1, 6, StarType::FeatherCrown, 0},  {131, 7, 6, StarType::FeatherCrown, 0},
    {146, 8, 1, StarType::IceBird1, 0},      {146, 8, 4, StarType::IceBird2, 0},
    {146, 8, 7, StarType::IceBird3, 0},      {146, 7, 4, StarType::Normal, 5},
    {167, 4, 4, StarType::WoodBird, 0},      {167, 4, 5, StarType::Normal, 3},
    {171, 2, 6, StarType::Owl, 0},           {171, 4, 4, StarType::Owl, 0},
    {171, 6, 2, StarType::Owl, 0},           {171, 0, 7, StarType::Normal, 4},
    {171, 0, 8, StarType::Normal, 4},        {171, 2, 7, StarType::BridgeHorizontal, 0},
    {178, 4, 4, StarType::WoodBird, 0},
};

TEST_F(ShippedLevelDesignTest, TutorialCellsHoldWhatTheStepsPointAt) {
    for (const auto& cell : tutorialCells) {
        SCOPED_TRACE("level " + std::to_string(cell.level) + " cell (" + std::to_string(cell.row) + ", " +
                     std::to_string(cell.col) + ")");
        auto manager = level(cell.level);
        EXPECT_EQ(manager->getMatrix()(cell.row, cell.col), cell.type);
        if (cell.colourParam != 0) {
            EXPECT_EQ(manager->getMatrixParams()(cell.row, cell.col).front(), cell.colourParam);
        }
    }
    // The cage row of level 12 is stronger than the cages of level 11.
    auto twelve = level(12);
    for (int col = 2; col <= 6; ++col) EXPECT_EQ(twelve->getMatrixParams()(4, col), std::vector<int>{2});
    // Level 191 hides the middle of its board, where the step points, under clouds.
    auto clouds = level(191)->getHasCloud();
    for (auto [row, col] : {std::pair{4, 4}, {3, 4}, {5, 4}, {4, 3}, {4, 5}}) EXPECT_EQ(clouds(row, col), 1);
}

}  // namespace
