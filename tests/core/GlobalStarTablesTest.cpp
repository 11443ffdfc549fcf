/*
 * Compares the lookup tables for cell types, goals and idle chances with rows written out here.
 * Types and goals appear as plain numbers and are cast to their enums, so the tests also fix the
 * numeric value behind each entry. Each table is checked in two ways: the listed keys must hold
 * the expected values, and the table's size must match, so that an extra entry fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GlobalGameLayerTables.h"
#include "core/GlobalGoalTables.h"
#include "core/GlobalStarTables.h"

namespace {

using Names = std::vector<std::string>;

// Gathers in one row what four separate maps hold for the same type, so that a type added to one
// map but forgotten in another is noticed.
struct StarRow {
    int type;
    // Expected value in Global::isSpeicalStar; true just for types 70 and 130.
    bool overlay;
    Names armatures;
    // Expected value in Global::starsTextureNames, compared as text.
    const char* atlas;
    Names pictures;  // empty: the type has no still picture
};

// The cell-type table as the designers wrote it.
const std::vector<StarRow> kStarRows = {
    {0, false, {"null"}, "stars_scale1", {"emptystar.webp"}},
    {10, false, {"null"}, "stars_scale1", {"emptystar.webp"}},
    {20, false, {"yellow", "green", "blue", "purple", "red", "rainbow"}, "stars_scale0.2",
     {"yellow.webp", "green.webp", "blue.webp", "purple.webp", "red.webp", "rainbow.webp"}},
    {30, false, {"grass"}, "stars_scale0.2", {}},
    {40, false, {"eagle"}, "stars_scale0.2", {"eagle.webp"}},
    {50, false, {"egg"}, "stars_scale0.2", {"egg.webp"}},
    {60, false, {"s-yellow", "s-green", "s-blue", "s-purple", "s-red"}, "stars_scale1",
     {"s-yellow.webp", "s-green.webp", "s-blue.webp", "s-purple.webp", "s-red.webp"}},
    {70, true, {"box"}, "stars_scale1", {"wood.webp"}},
    {80, false, {"ice"}, "stars_scale1", {"ice.webp"}},
    {90, false, {"rainbow"}, "stars_scale0.2", {"rainbow.webp"}},
    {100, false, {"rainbow"}, "stars_scale0.2", {"rainbow.webp"}},
    {110, false, {"rainbow"}, "stars_scale0.2", {"rainbow.webp"}},
    {120, false, {"yellow_egg", "green_egg", "blue_egg", "purple_egg", "orange_egg"}, "stars_scale1", {}},
    {130, true, {"FeatherCrown"}, "stars_scale1", {"feathercrown.webp"}},
    {140, false, {"icebird1"}, "stars_scale0.2", {}},
    {150, false, {"icebird2"}, "stars_scale0.2", {}},
    {160, false, {"icebird3"}, "stars_scale0.2", {}},
    {170, false, {"owl"}, "stars_scale0.2", {"owl.webp"}},
    {180, false, {"wood_yellow", "wood_green", "wood_blue", "wood_purple", "wood_red"}, "stars_scale1",
     {"woodyellow.webp", "woodgreen.webp", "woodblue.webp", "woodpurple.webp", "woodred.webp"}},
};

}  // namespace

TEST(GlobalStarTables, EveryTypeMatchesTheCellTable) {
    // Counts the rows that have pictures, because starImages is smaller than the other maps: 5 of
    // the 19 rows (30, 120, 140, 150 and 160) have none, which leaves 14.
    size_t withPictures = 0;
    for (const auto& row : kStarRows) {
        SCOPED_TRACE(row.type);
        const auto type = static_cast<StarType>(row.type);
        // The presence checks end the test early because at() throws on a missing key, which would
        // hide which table lacks the type.
        ASSERT_TRUE(Global::isSpeicalStar.count(type));
        EXPECT_EQ(Global::isSpeicalStar.at(type), row.overlay);
        ASSERT_TRUE(Global::starArmatures.count(type));
        EXPECT_EQ(Global::starArmatures.at(type), row.armatures);
        ASSERT_TRUE(Global::starsTextureNames.count(type));
        EXPECT_EQ(Global::starsTextureNames.at(type), row.atlas);
        if (row.pictures.empty()) {
            // A type without a still picture must be absent from the map; an entry with an empty
            // list would fail here.
            EXPECT_FALSE(Global::starImages.count(type));
        } else {
            ++withPictures;
            ASSERT_TRUE(Global::starImages.count(type));
            EXPECT_EQ(Global::starImages.at(type), row.pictures);
        }
    }
    // The loop only visits the types listed above, so these sizes are what catches a table entry
    // that has no row.
    EXPECT_EQ(Global::isSpeicalStar.size(), kStarRows.size());
    EXPECT_EQ(Global::starArmatures.size(), kStarRows.size());
    EXPECT_EQ(Global::starsTextureNames.size(), kStarRows.size());
    EXPECT_EQ(Global::starImages.size(), withPictures);
}

TEST(GlobalStarTables, GoalPicturesCoverEveryGoal) {
    // The position in this list is the numeric value of the GoalType: index 6 is egg.webp and
    // index 13 is owl.webp. Inserting a goal in the middle shifts all the pictures after it.
    const std::vector<const char*> pictures = {
        "kaixinjiuhao.webp", "yellow.webp", "green.webp", "blue.webp",   "purple.webp",
        "red.webp",          "egg.webp",    "fullcolour.webp", "wood.webp", "eagle.webp",
        "ice.webp",          "rainbow.webp", "feathercrown.webp", "owl.webp",
    };
    ASSERT_EQ(Global::goalImageMap.size(), pictures.size());
    for (size_t goal = 0; goal < pictures.size(); ++goal) {
        SCOPED_TRACE(goal);
        EXPECT_EQ(Global::goalImageMap.at(static_cast<GoalType>(goal)), pictures[goal]);
    }
}

TEST(GlobalStarTables, IdleChanceForEveryTypeOnTheBoardThatIdles) {
    // A chance of 0 and a missing entry are different things: 30, 130 and 180 are in the table
    // with 0, while 0, 10 and 120 have no entry at all.
    const std::vector<std::pair<int, float>> chances = {
        {20, 0.15f}, {30, 0.f},   {40, 0.5f},  {50, 0.5f},  {60, 0.5f},  {70, 0.25f},
        {80, 0.5f},  {90, 0.5f},  {100, 0.5f}, {110, 0.5f}, {130, 0.f},  {140, 0.5f},
        {150, 0.5f}, {160, 0.5f}, {170, 0.5f}, {180, 0.f},
    };
    ASSERT_EQ(GameLayerTables::idleAnimationChance.size(), chances.size());
    for (const auto& [type, chance] : chances) {
        SCOPED_TRACE(type);
        // The floats are compared exactly, which works because both sides come from plain
        // constants without any arithmetic.
        EXPECT_EQ(GameLayerTables::idleAnimationChance.at(static_cast<StarType>(type)), chance);
    }
    // Callers that use at() with one of these types would get an exception, so code that reads the
    // chance has to allow for their absence.
    for (int never : {0, 10, 120}) EXPECT_FALSE(GameLayerTables::idleAnimationChance.count(static_cast<StarType>(never)));
}
