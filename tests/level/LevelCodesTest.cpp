/*
 * Pins down how the short codes in level files become enum values and cell contents. Single codes
 * are looked up in the map or through the conversion functions, while whole cell strings go
 * through parseMatrixCell, which gives either a cell or an error text. The tests run over tables,
 * so a new code needs a row here as well. Where a result is dereferenced, success is asserted
 * first, because a failed lookup has nothing to compare.
 */
#include "level/LevelCodes.h"
#include "level/LevelManager.h"

#include <gtest/gtest.h>

namespace {

using LevelCodes::parseMatrixCell;

TEST(LevelCodesTest, EveryLevelCodeGivesItsType) {
    struct Case {
        const char* code;
        StarType type;
    } cases[] = {
        {"x", StarType::None},           {"n", StarType::Empty},          {"*", StarType::Normal},
        {"0", StarType::Normal},         {"1", StarType::Normal},         {"2", StarType::Normal},
        {"3", StarType::Normal},         {"4", StarType::Normal},         {"5", StarType::Normal},
        {"?", StarType::Normal},         {"g", StarType::Normal},         {"cl", StarType::Normal},
        {"t", StarType::Grass},          {"w", StarType::Eagle},          {"f", StarType::Egg},
        {"r", StarType::Rabbit},         {"i", StarType::Cage},           {"c", StarType::SnowBlock},
        {"7", StarType::BridgeHorizontal}, {"8", StarType::BridgeVertical}, {"9", StarType::BridgeFourWay},
        {"h", StarType::Hatchery},       {"fc", StarType::FeatherCrown},  {"ib1", StarType::IceBird1},
        {"ib2", StarType::IceBird2},     {"ib3", StarType::IceBird3},     {"o", StarType::Owl},
        {"wb", StarType::WoodBird},
    };
    // The table holds 28 distinct codes, so equal sizes plus a successful lookup of each one prove
    // that the map has these codes and no others. A code added to the map alone fails here until
    // it gets a row.
    EXPECT_EQ(LevelManager::starTypeMap.size(), std::size(cases));
    for (const auto& c : cases) {
        auto it = LevelManager::starTypeMap.find(c.code);
        // Ends the test on a missing code, since the end iterator must not be dereferenced below.
        ASSERT_NE(it, LevelManager::starTypeMap.end()) << c.code;
        EXPECT_EQ(it->second, c.type) << c.code;
    }
}

// The first token picks the type and may bring a parameter of its own; later tokens append
// integers in order or set a flag. "g,cl,3" is a Normal cell whose "g" brings both -1 and the
// glue, "cl" sets the cloud and 3 is appended, giving {-1, 3}. "i,2" gives just {2}, because "i"
// brings no parameter.
TEST(LevelCodesTest, CellStringsGiveTypeParametersGlueAndCloud) {
    struct Case {
        const char* text;
        StarType type;
        // The row with -2147483648 compiles although that literal is wider than int: inside braces
        // a constant that fits is not a narrowing error.
        std::vector<int> params;
        bool glued;
        bool clouded;
    } cases[] = {
        {"3", StarType::Normal, {3}, false, false},
        {"*", StarType::Normal, {-1}, false, false},
        {"0", StarType::Normal, {-1}, false, false},
        {"5", StarType::Normal, {5}, false, false},
        {"?", StarType::Normal, {5}, false, false},
        {"*,4", StarType::Normal, {-1, 4}, false, false},
        {"1,g", StarType::Normal, {1}, true, false},
        {"g", StarType::Normal, {-1}, true, false},
        {"cl", StarType::Normal, {-1}, false, true},
        {"g,cl,3", StarType::Normal, {-1, 3}, true, true},
        {"i,2", StarType::Cage, {2}, false, false},
        {"i,-1,2", StarType::Cage, {-1, 2}, false, false},
        {"h,2", StarType::Hatchery, {2}, false, false},
        {"n,cl", StarType::Empty, {}, false, true},
        {"r,-1", StarType::Rabbit, {-1}, false, false},
        {"r", StarType::Rabbit, {}, false, false},
        {"x", StarType::None, {}, false, false},
        {"fc,0", StarType::FeatherCrown, {0}, false, false},
        {"wb,2,g", StarType::WoodBird, {2}, true, false},
        {"wb", StarType::WoodBird, {}, false, false},
        {"h,5", StarType::Hatchery, {5}, false, false},
        {"r,1,3", StarType::Rabbit, {1, 3}, false, false},
        {"c,-2147483648", StarType::SnowBlock, {-2147483648}, false, false},
    };
    for (const auto& c : cases) {
        auto cell = parseMatrixCell(c.text);
        ASSERT_TRUE(cell.ok()) << c.text << ": " << cell.error();
        EXPECT_EQ(cell->type, c.type) << c.text;
        EXPECT_EQ(cell->params, c.params) << c.text;
        EXPECT_EQ(cell->glued, c.glued) << c.text;
        EXPECT_EQ(cell->clouded, c.clouded) << c.text;
    }
}

// Covers three kinds of refusal: an unknown first token, a later token that is neither flag nor
// integer, and a colour outside the range of its code. Tokens count exactly as written, so case
// matters, spaces are not trimmed, and a trailing or doubled comma makes an empty token.
// 2147483648 is one above the largest int and must be refused, not wrapped. A hatchery refuses the
// random colour -1 that "r" accepts.
TEST(LevelCodesTest, BadCellStringsNameTheToken) {
    struct Case {
        const char* text;
        // Part of the error text, looked up with find, so the wording around it may change.
        const char* message;
    } cases[] = {
        {"", "unknown level code \"\""},
        {"zz", "unknown level code \"zz\""},
        {"N", "unknown level code \"N\""},
        {" 3", "unknown level code \" 3\""},
        {"3,", "token \"\" is neither"},
        {"3,,4", "token \"\" is neither"},
        {"3, 4", "token \" 4\" is neither"},
        {"3,+4", "token \"+4\" is neither"},
        {"3,4x", "token \"4x\" is neither"},
        {"3,0x10", "token \"0x10\" is neither"},
        {"i,2147483648", "token \"2147483648\" is neither"},
        {"n,G", "token \"G\" is neither"},
        {"n,-", "token \"-\" is neither"},
        {"h", "a hatchery (\"h\") needs its colour parameter 1 to 5"},
        {"h,-1", "colour parameter -1 of \"h\" is not 1 to 5"},
        {"h,6", "colour parameter 6 of \"h\" is not 1 to 5"},
        {"r,0", "colour parameter 0 of \"r\" is not -1 (random) or 1 to 5"},
        {"wb,7", "colour parameter 7 of \"wb\" is not -1 (random) or 1 to 5"},
    };
    for (const auto& c : cases) {
        auto cell = parseMatrixCell(c.text);
        ASSERT_FALSE(cell.ok()) << '"' << c.text << '"';
        EXPECT_NE(cell.error().find(c.message), std::string::npos) << '"' << c.text << "\": " << cell.error();
    }
}

TEST(LevelCodesTest, MemberCodes) {
    EXPECT_EQ(LevelCodes::conditionFromCode("steps"), ConditionType::Steps);
    EXPECT_EQ(LevelCodes::conditionFromCode("time"), ConditionType::Time);
    EXPECT_EQ(LevelCodes::conditionFromCode("Steps"), std::nullopt);
    // The numbers pin the enum values as well as the names, so reordering ConstraintType fails
    // here.
    struct ConstraintCase {
        const char* code;
        int value;
    } constraints[] = {
        {"egg_amount", 0},         {"egg_interval", 1},       {"rabbit_amount", 2},     {"rabbit_interval", 3},
        {"rabbit_total", 4},       {"rabbit_steps", 5},       {"cage_amount", 6},       {"eagle_amount", 7},
        {"eagle_interval", 8},     {"hatchery_interval", 9},  {"hatchery_amount", 10},  {"icebird1_interval", 11},
        {"icebird1_amount", 12},   {"icebird1_total", 13},    {"icebird2_interval", 14}, {"icebird2_amount", 15},
        {"icebird2_total", 16},    {"icebird3_interval", 17}, {"icebird3_amount", 18},  {"icebird3_total", 19},
    };
    for (const auto& c : constraints) {
        auto type = LevelCodes::constraintFromCode(c.code);
        ASSERT_TRUE(type.has_value()) << c.code;
        EXPECT_EQ(toInt(*type), c.value) << c.code;
    }
    EXPECT_EQ(LevelCodes::constraintFromCode("egg"), std::nullopt);
    // Round trip: the name propToStr gives for each prop value 10, 20 and so on to 90 must read
    // back as the reward toRewardType gives, which keeps the two sets of names in step.
    for (int v = 10; v <= 90; v += 10) {
        auto prop = static_cast<PropType>(v);
        EXPECT_EQ(LevelCodes::rewardFromCode(Global::propToStr(prop)), toRewardType(prop)) << v;
    }
    EXPECT_EQ(LevelCodes::rewardFromCode("stamina"), std::nullopt);
}

}  // namespace
