// Constraint blocks placed on the starting layout, before any cell exists.
#include <gtest/gtest.h>

#include "BoardPicture.h"
#include "board/StarBehaviorManager.h"
#include "core/Random.h"

namespace {

using boardtest::pictureTypes;

// Splits a picture's types into the main and overlay layers as set-up does.
struct Layers {
    Grid2D<StarType> main{9, 9, StarType::None};
    Grid2D<StarType> over{9, 9, StarType::None};
};

Layers layersOf(const std::vector<std::string>& picture) {
    Layers layers;
    const auto types = pictureTypes(picture);
    for (int i = 0; i < 81; ++i) {
        // A cover is split in two: the main layer gets a plain bird, and the overlay gets the cage
        // or crown. Holes are None in both layers, and other uncovered cells get an Empty overlay.
        const bool cover = types[i] == StarType::Cage || types[i] == StarType::FeatherCrown;
        layers.main[i] = cover ? StarType::Normal : types[i];
        layers.over[i] = cover ? types[i] : (types[i] == StarType::None ? StarType::None : StarType::Empty);
    }
    return layers;
}

std::vector<int> indicesOf(const Grid2D<StarType>& grid, StarType type) {
    std::vector<int> found;
    // Walking upwards returns ascending indices, which the tests rely on when they compare with
    // fixed lists.
    for (int i = 0; i < grid.size(); ++i) {
        if (grid[i] == type) found.push_back(i);
    }
    return found;
}

class ConstraintsTest : public ::testing::Test {
protected:
    // A fixed seed makes the shuffles repeatable, which the check for an unsorted row below
    // depends on.
    void SetUp() override { Utils::seedRandState(5489); }
    StarBehaviorManager manager;
};

TEST_F(ConstraintsTest, EggsGoOnTheHighestBirdsThatStandOnABoardCell) {
    // Row 4 stands on empties (no spot), so row 2 is the highest row of spots.
    auto layers = layersOf({
        "***",
        "...",
        "***",
        "***",
        "e*e",
    });
    // The amount is a total that includes the two eggs already in row 0, so only one is added.
    manager.initConstraints({{ConstraintType::EggAmount, 3}}, layers.main, layers.over);
    const auto eggs = indicesOf(layers.main, StarType::Egg);
    ASSERT_EQ(eggs.size(), 3u);
    EXPECT_EQ(eggs[0], 0);
    EXPECT_EQ(eggs[1], 2);
    EXPECT_EQ(eggs[2] / 9, 2) << "the one new egg goes to the highest row of spots";
}

TEST_F(ConstraintsTest, EggSpotsRunOutBeforeTheAmount) {
    auto layers = layersOf({
        "**x",
        "*.*",
        "***",
    });
    // Spots: (2,0) above (1,0), (1,0) and (1,2) above row 0; (2,1) stands on an empty.
    manager.initConstraints({{ConstraintType::EggAmount, 9}}, layers.main, layers.over);
    // Indices 9, 11 and 18 are (1,0), (1,2) and (2,0). Row 0 has nothing below it and offers no
    // spot, so the request for nine stops at three.
    EXPECT_EQ(indicesOf(layers.main, StarType::Egg), (std::vector<int>{9, 11, 18}));
}

TEST_F(ConstraintsTest, AmountAlreadyMetAddsNothing) {
    auto layers = layersOf({
        "***",
        "aee",
        "***",
    });
    const auto before = layers.main;
    // The picture holds two eggs against an amount of one, so this also shows that a surplus is
    // not removed.
    manager.initConstraints({{ConstraintType::EggAmount, 1}, {ConstraintType::EagleAmount, 1}}, layers.main,
                            layers.over);
    EXPECT_EQ(layers.main, before);
}

TEST_F(ConstraintsTest, CagesOnlyCoverPlainBirdsWithNothingOnThem) {
    auto layers = layersOf({
        "*a*sc",
        "-.*r*",
        "*tkx*",
    });
    manager.initConstraints({{ConstraintType::CageAmount, 5}}, layers.main, layers.over);
    const auto cages = indicesOf(layers.over, StarType::Cage);
    // One cage was there; the bird spots are (0,0) (0,4) (1,2) (1,4) (2,0) (2,2): four of them get one.
    ASSERT_EQ(cages.size(), 5u);
    for (int index : cages) EXPECT_EQ(layers.main[index], StarType::Normal) << "cell " << index;
    // The crowned cell is a Normal bird in the main layer too, so only its overlay can show that
    // no cage replaced the crown.
    EXPECT_EQ(layers.over[2], StarType::FeatherCrown);
}

TEST_F(ConstraintsTest, EaglesLandOnBirdsOrEmptyCells) {
    auto layers = layersOf({
        "s-x",
        ".*t",
    });
    manager.initConstraints({{ConstraintType::EagleAmount, 5}}, layers.main, layers.over);
    // Of five eagles asked for, two fit: index 0 is empty and index 1 a bird. Grass, snow, bridge
    // and hole are refused.
    EXPECT_EQ(indicesOf(layers.main, StarType::Eagle), (std::vector<int>{0, 1}));
}

TEST_F(ConstraintsTest, EveryHatcheryStartsItsCooldown) {
    auto layers = layersOf({
        "h**",
        "**h",
    });
    manager.initConstraints({{ConstraintType::HatcheryInterval, 4}}, layers.main, layers.over);
    // Cooldowns are keyed by cell index: 2 is (0,2) and 9 is (1,0), each starting at the full
    // interval.
    EXPECT_EQ(manager.getHatcheryCooldowns(), (std::map<int, int>{{2, 4}, {9, 4}}));
}

TEST_F(ConstraintsTest, SpotsOfOneRowAreShuffledButRowsKeepTheirOrder) {
    auto layers = layersOf({
        "*********",
        "*********",
        "*********",
    });
    const auto spots = getLegitSpotsIndex(layers.main, layers.over, StarType::Egg);
    // Three full rows give 18 spots, not 27, because the bottom row stands on no board cell. Row 2
    // must come before row 1.
    ASSERT_EQ(spots.size(), 18u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(spots[static_cast<std::size_t>(i)] / 9, 2);
    for (int i = 9; i < 18; ++i) EXPECT_EQ(spots[static_cast<std::size_t>(i)] / 9, 1);
    std::vector<int> top(spots.begin(), spots.begin() + 9);
    EXPECT_FALSE(std::is_sorted(top.begin(), top.end())) << "a row's spots are shuffled";
}

}  // namespace
