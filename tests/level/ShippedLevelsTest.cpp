#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include "ShippedLevels.h"

#include <set>

#include "engine/FileUtils.h"

namespace {

using Cell = std::pair<int, int>;

using ShippedLevelsTest = ShippedLevels;

// Colour index of a cell whose colour the file fixes; -1 for random or uncoloured.
int fixedColour(const LevelManager& level, Cell cell) {
    auto [row, col] = cell;
    if (level.getMatrix()(row, col) != StarType::Normal) return -1;
    int param = level.getMatrixParams()(row, col).front();
    return param == -1 ? -1 : colorParamToColorIndex(param);
}

// The birds of one fixed colour joined to `start` through their sides.
std::set<Cell> fixedGroup(const LevelManager& level, Cell start) {
    int colour = fixedColour(level, start);
    std::set<Cell> group{start};
    std::vector<Cell> open{start};
    while (!open.empty()) {
        auto [row, col] = open.back();
        open.pop_back();
        for (Cell next : {Cell{row + 1, col}, Cell{row - 1, col}, Cell{row, col + 1}, Cell{row, col - 1}}) {
            if (next.first < 0 || next.first > 8 || next.second < 0 || next.second > 8) continue;
            if (colour >= 0 && fixedColour(level, next) == colour && group.insert(next).second) open.push_back(next);
        }
    }
    return group;
}

std::set<Cell> cellsOfColour(const LevelManager& level, int colour) {
    std::set<Cell> cells;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            if (fixedColour(level, {row, col}) == colour) cells.insert({row, col});
    return cells;
}

TEST_F(ShippedLevelsTest, FirstTenLoadWithGoalsLimitsAndColours) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        auto manager = level(n);
        EXPECT_TRUE(manager->getLoadWarnings().empty());
        EXPECT_FALSE(manager->getGoals().empty());
        EXPECT_EQ(manager->getConditions().size(), 1u);
        auto stars = manager->getStarCriteria();
        EXPECT_TRUE(stars[0] > 0 && stars[0] < stars[1] && stars[1] < stars[2]);
        auto colours = manager->getIsColorGeneratable();
        EXPECT_GE(std::count(colours.begin(), colours.end(), true), 3);
        EXPECT_EQ(manager->getRewards().size(), 3u);
    }
}

TEST_F(ShippedLevelsTest, TutorialCellsHoldWhatTheStepsPointAt) {
    // Level 1: two small groups to tap, at (2, 1) and then (2, 6), apart so the first tap leaves the second.
    auto one = level(1);
    auto first = fixedGroup(*one, {2, 1});
    auto second = fixedGroup(*one, {2, 6});
    EXPECT_GE(first.size(), 2u);
    EXPECT_GE(second.size(), 2u);
    for (auto [row, col] : first) EXPECT_LE(col, 3);
    for (auto [row, col] : second) EXPECT_GE(col, 5);

    // Level 3: trees above a tappable group inside rows 5-6, columns 1-7.
    auto three = level(3);
    for (int col = 1; col <= 7; ++col) EXPECT_EQ(three->getMatrix()(7, col), StarType::Grass);
    bool groupInArea = false;
    for (int row = 5; row <= 6; ++row)
        for (int col = 1; col <= 7; ++col) groupInArea |= fixedGroup(*three, {row, col}).size() >= 2;
    EXPECT_TRUE(groupInArea);

    // Level 5: bridges with birds beside them, and a pair at the first cell.
    auto five = level(5);
    EXPECT_EQ(five->getMatrix()(3, 2), StarType::BridgeHorizontal);
    EXPECT_EQ(five->getMatrix()(3, 6), StarType::BridgeVertical);
    EXPECT_GE(fixedGroup(*five, {0, 0}).size(), 2u);

    // Level 6: yellow, purple and green appear only as the pair beside the horizontal, vertical
    // and four-way bridge, so the first cell of each colour starts the group the step shows.
    auto six = level(6);
    struct Step {
        int colour;
        Cell pairStart;
        Cell bridge;
        StarType bridgeType;
    } steps[] = {
        {ColorIndex::Yellow, {8, 1}, {8, 3}, StarType::BridgeHorizontal},
        {ColorIndex::Purple, {0, 0}, {2, 0}, StarType::BridgeVertical},
        {ColorIndex::Green, {1, 5}, {3, 5}, StarType::BridgeFourWay},
    };
    for (const auto& step : steps) {
        auto cells = cellsOfColour(*six, step.colour);
        EXPECT_EQ(cells.size(), 2u) << "colour " << step.colour;
        EXPECT_EQ(*cells.begin(), step.pairStart);
        EXPECT_EQ(fixedGroup(*six, step.pairStart), cells);
        EXPECT_EQ(six->getMatrix()(step.bridge.first, step.bridge.second), step.bridgeType);
    }

    // Level 10: a puzzle whose purple groups at (2, 1) and (2, 6) are large enough to leave bridges.
    auto ten = level(10);
    EXPECT_EQ(ten->getlevelType(), LevelType::Puzzle);
    EXPECT_EQ(ten->getHasSpawner(), std::vector<bool>(9, false));
    EXPECT_EQ(fixedColour(*ten, {2, 1}), ColorIndex::Purple);
    EXPECT_EQ(fixedGroup(*ten, {2, 1}).size(), 5u);
    EXPECT_EQ(fixedGroup(*ten, {2, 6}).size(), 6u);
    EXPECT_EQ(fixedGroup(*ten, {2, 2}), fixedGroup(*ten, {2, 1}));
    EXPECT_EQ(fixedGroup(*ten, {2, 7}), fixedGroup(*ten, {2, 6}));
    EXPECT_GE(static_cast<int>(cellsOfColour(*ten, ColorIndex::Purple).size()), ten->getGoals()[GoalType::Purple]);
}

}  // namespace
