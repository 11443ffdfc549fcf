/*
 * Loads each level from 1 to lastLevel and checks that its data is complete and that its goals can
 * be met from what the board or the constraints provide. The counting helpers scan the 9 by 9
 * grid, and the goal checks compare their results with the wanted amounts. A second test hands the
 * boards named in the tutorial data to LevelCheck, which reports mismatches as texts.
 */
#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include "ShippedLevels.h"

#include <algorithm>
#include <initializer_list>

#include "core/TutorialData.h"
#include "engine/FileUtils.h"
#include "level/LevelTutorialCheck.h"

namespace {

constexpr int lastLevel = 200;

using ShippedLevelDesignTest = ShippedLevels;

// A cell counts once if its type is in the list, because the comparison adds 0 or 1.
int countOf(const LevelManager& level, std::initializer_list<StarType> types) {
    auto matrix = level.getMatrix();
    int count = 0;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            count += std::find(types.begin(), types.end(), matrix(row, col)) != types.end();
    return count;
}

// Counts just the cells whose colour is set in the file; a random one holds -1 and is left out.
// The type test must stay on the left of the && because other cells can have an empty parameter
// list, on which front() is undefined.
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
                // Presence is enough here, whatever the amount, since the constraint can bring
                // more during play.
                EXPECT_TRUE(countOf(*manager, {StarType::Egg}) > 0 || hasConstraint(*manager, ConstraintType::EggAmount));
                break;
            case GoalType::Rabbit:
                EXPECT_TRUE(countOf(*manager, {StarType::Rabbit}) > 0 ||
                            hasConstraint(*manager, ConstraintType::RabbitAmount));
                break;
            case GoalType::Cage: {
                // Kept as a local so that find and end() work on the same map.
                auto constraints = manager->getConstraints();
                auto extra = constraints.find(ConstraintType::CageAmount);
                int cages = countOf(*manager, {StarType::Cage});
                // The constraint does not add to the cages on the board; the larger number counts.
                // With 2 cages and a CageAmount of 5, a goal of up to 5 passes.
                EXPECT_GE(extra == constraints.end() ? cages : std::max(cages, extra->second), amount);
                break;
            }
            case GoalType::Eagle:
                // The bool adds 1, so an interval constraint stands for one further eagle: one on
                // the board plus the constraint covers a goal of 2.
                EXPECT_GE(countOf(*manager, {StarType::Eagle}) + hasConstraint(*manager, ConstraintType::EagleInterval),
                          amount);
                break;
            case GoalType::SnowBlock:
                // All four types count towards this goal, and one such cell is enough for any
                // amount.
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
                // Goal values 1 to 5 are the same numbers as the colour parameters, so the goal
                // can be passed straight to fixedColourCount. Random birds do not count, as their
                // colour cannot be relied on to meet the goal.
                int colour = static_cast<int>(goal);
                if (colour >= 1 && colour <= 5) {
                    EXPECT_GE(fixedColourCount(*manager, colour), amount);
                }
            }
        }
    }
}

TEST_F(ShippedLevelDesignTest, TutorialBoardsHoldWhatTheStepsPointAt) {
    for (const auto& [n, steps] : Global::tutorialData) {
        // Comparing with an empty list, not just testing for emptiness, prints the reported texts
        // when a board does not match.
        EXPECT_EQ(LevelCheck::checkTutorialBoard(n, *level(n), "levels/" + std::to_string(n) + ".json"),
                  std::vector<std::string>{});
    }
}

}  // namespace
