/*
 * Feeds JSON level descriptions to LevelManager and compares what its getters return with values
 * written out by hand. Fixtures are loaded by path, by level number or as text; a load yields a
 * status, and the tests then read either the filled members or the error string. The failure tests
 * rely on a load being all or nothing, so they start from a filled manager and compare it with an
 * untouched one. Two pieces of state live outside the manager: the FileUtils singleton, reset
 * around each lookup test, and the StarSprite colour generator, seeded before its draws.
 */
#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "fx/StarSprite.h"

namespace {

// Ends in a slash because fixture names are appended directly. The macro has to expand to
// something std::string can be built from, such as a string literal set by the build.
const std::string fixtureDir = std::string(PINDORA_FIXTURE_DIR) + "/levels/";

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot be used in a
// function that returns one. After a failed load the manager is still returned and the calling
// test goes on, so the status text printed here is the first place to look when later checks fail.
std::unique_ptr<LevelManager> loaded(const std::string& fixture) {
    auto level = LevelManager::create(LoadMode::Local);
    auto status = level->loadLevelFile(fixtureDir + fixture);
    EXPECT_TRUE(status.ok()) << status.error();
    return level;
}

// Compares the loaded description member by member. Load mode and load warnings are left out. A
// member added to LevelManager needs a line here too, otherwise a failed load could change it
// without BadFilesFailNamingFileAndFault noticing.
void expectSameDescription(const LevelManager& a, const LevelManager& b) {
    EXPECT_EQ(a.getlevelType(), b.getlevelType());
    EXPECT_EQ(a.getHasSpawner(), b.getHasSpawner());
    EXPECT_EQ(a.getHasGlue(), b.getHasGlue());
    EXPECT_EQ(a.getHasCloud(), b.getHasCloud());
    EXPECT_EQ(a.getMatrix(), b.getMatrix());
    EXPECT_EQ(a.getMatrixParams(), b.getMatrixParams());
    EXPECT_EQ(a.getStarCriteria(), b.getStarCriteria());
    EXPECT_EQ(a.getGoals(), b.getGoals());
    EXPECT_EQ(a.getConditions(), b.getConditions());
    EXPECT_EQ(a.getConstraints(), b.getConstraints());
    EXPECT_EQ(a.getRewards(), b.getRewards());
    EXPECT_EQ(a.getDroprates(), b.getDroprates());
    EXPECT_EQ(a.getIsColorGeneratable(), b.getIsColorGeneratable());
}

TEST(LevelManagerTest, CreateSetsTheModeAndSizes) {
    LevelManager plain;
    EXPECT_EQ(plain.getLoadMode(), LoadMode::Default);
    auto level = LevelManager::create(LoadMode::Local);
    EXPECT_EQ(level->getLoadMode(), LoadMode::Local);
    // The containers have their full size before any load: 9 columns, 3 star limits, 5 colours and
    // 81 cells. Callers may therefore index them on a fresh manager, while rewards start out
    // empty.
    EXPECT_EQ(level->getHasSpawner(), std::vector<bool>(9, false));
    EXPECT_EQ(level->getStarCriteria(), std::vector<int>(3, 0));
    EXPECT_EQ(level->getDroprates(), std::vector<int>(5, 0));
    EXPECT_EQ(level->getIsColorGeneratable(), std::vector<bool>(5, false));
    EXPECT_EQ(level->getMatrix(), Grid2D<StarType>(9, 9, StarType::None));
    EXPECT_TRUE(level->getRewards().empty());
}

TEST(LevelManagerTest, FullFileFillsEveryMember) {
    auto level = loaded("full.json");
    EXPECT_EQ(level->getlevelType(), LevelType::Normal);
    EXPECT_EQ(level->getHasSpawner(), (std::vector<bool>{true, false, false, false, true, false, false, false, false}));

    // One expected board cell. The index runs along the rows starting from the bottom one, so row
    // = index / 9 and column = index % 9; index 13 is row 1, column 4. A parameter list can be
    // empty, hold one value, or hold several, as cell 1 does with -1 and 4. Glue and cloud are
    // checked apart from the type, so an Empty cell can still carry a cloud, as cell 4 does.
    struct Cell {
        int index;
        StarType type;
        std::vector<int> params;
        int glue, cloud;
    } cells[] = {
        {0, StarType::Normal, {1}, 1, 0},         {1, StarType::Normal, {-1, 4}, 0, 0},
        {2, StarType::Cage, {2}, 0, 0},           {3, StarType::Hatchery, {2}, 0, 0},
        {4, StarType::Empty, {}, 0, 1},           {5, StarType::Rabbit, {-1}, 0, 0},
        {6, StarType::None, {}, 0, 0},            {7, StarType::Empty, {}, 0, 0},
        {8, StarType::Normal, {5}, 0, 0},         {9, StarType::Normal, {-1}, 0, 0},
        {10, StarType::Normal, {5}, 0, 0},        {11, StarType::Normal, {-1}, 1, 0},
        {12, StarType::Normal, {-1}, 0, 1},       {13, StarType::FeatherCrown, {1}, 0, 0},
        {14, StarType::SnowBlock, {3}, 0, 0},     {15, StarType::WoodBird, {-1}, 0, 1},
        {16, StarType::BridgeHorizontal, {}, 0, 0}, {17, StarType::BridgeVertical, {}, 0, 0},
        {18, StarType::None, {}, 0, 0},           {80, StarType::None, {}, 0, 0},
    };
    auto matrix = level->getMatrix();
    auto params = level->getMatrixParams();
    auto glue = level->getHasGlue();
    auto cloud = level->getHasCloud();
    for (const auto& c : cells) {
        EXPECT_EQ(matrix[c.index], c.type) << "cell " << c.index;
        EXPECT_EQ(params[c.index], c.params) << "cell " << c.index;
        EXPECT_EQ(glue[c.index], c.glue) << "cell " << c.index;
        EXPECT_EQ(cloud[c.index], c.cloud) << "cell " << c.index;
    }
    EXPECT_EQ(matrix(1, 8), StarType::BridgeVertical);  // element 17: right end of the second row from the bottom

    EXPECT_EQ(level->getStarCriteria(), (std::vector<int>{1000, 2500, 4000}));
    // Drop rates are running totals, not the weights themselves. Weights 3, 0, 2, 5, 0 add up to
    // 3, 3, 5, 10, 10, and the last total is the range to draw from. A colour is generatable where
    // its total rises above the one before, which gives the true, false, true, true, false
    // expected next.
    EXPECT_EQ(level->getDroprates(), (std::vector<int>{3, 3, 5, 10, 10}));
    EXPECT_EQ(level->getIsColorGeneratable(), (std::vector<bool>{true, false, true, true, false}));
    EXPECT_EQ(level->getGoals(), (std::map<GoalType, int>{{GoalType::Blue, 10}, {GoalType::Egg, 4}}));
    EXPECT_EQ(level->getConditions(), (std::map<ConditionType, int>{{ConditionType::Steps, 25}}));
    EXPECT_EQ(level->getConstraints(), (std::map<ConstraintType, int>{{ConstraintType::EggAmount, 2},
                                                                      {ConstraintType::IceBird3Total, 6}}));
    EXPECT_EQ(level->getRewards(),
              (std::vector<std::map<RewardType, int>>{{{RewardType::Diamond, 1}},
                                                      {{RewardType::BombOne, 1}, {RewardType::Potion1, 2}},
                                                      {{RewardType::Diamond, 3}, {RewardType::Refresh, 1}}}));
    // An empty list shows that the loader recognised each member of the file, since an unknown one
    // would be skipped with a warning instead of an error.
    EXPECT_TRUE(level->getLoadWarnings().empty());
}

TEST(LevelManagerTest, SmallFilesAndWhatTheyGive) {
    // Expected results for files that fill just a few members; what a file leaves out must come
    // back as zero, false or empty. In rate_alternating.json the totals 0, 10, 10, 20, 20 stand
    // for weights 0, 10, 0, 10, 0. In rate_short.json the total 7 is carried through to the last
    // colour. Goals are a map, so a type appears once there however often a file names it.
    struct Case {
        const char* fixture;
        LevelType type;
        std::vector<int> dropRates;
        std::vector<bool> generatable;
        std::map<GoalType, int> goals;
        std::map<ConditionType, int> conditions;
    } cases[] = {
        {"minimal.json", LevelType::Theme, {0, 0, 0, 0, 0}, {false, false, false, false, false}, {}, {}},
        {"rate_alternating.json", LevelType::Theme, {0, 10, 10, 20, 20}, {false, true, false, true, false}, {}, {}},
        {"rate_short.json", LevelType::Theme, {0, 7, 7, 7, 7}, {false, true, false, false, false}, {}, {}},
        {"goal_none.json", LevelType::Puzzle, {0, 0, 0, 0, 0}, {false, false, false, false, false},
         {{GoalType::None, 0}}, {{ConditionType::Time, 90}}},
        {"goal_repeated.json", LevelType::Normal, {0, 0, 0, 0, 0}, {false, false, false, false, false},
         {{GoalType::Blue, 7}, {GoalType::Red, 2}}, {}},
        {"limits_exact.json", LevelType::Normal, {1, 2, 3, 4, 5}, {true, true, true, true, true}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Each row gets a new manager, so no value can be left over from the previous fixture.
        auto level = loaded(c.fixture);
        EXPECT_EQ(level->getlevelType(), c.type);
        EXPECT_EQ(level->getDroprates(), c.dropRates);
        EXPECT_EQ(level->getIsColorGeneratable(), c.generatable);
        EXPECT_EQ(level->getGoals(), c.goals);
        EXPECT_EQ(level->getConditions(), c.conditions);
    }
    auto minimal = loaded("minimal.json");
    EXPECT_EQ(minimal->getMatrix(), Grid2D<StarType>(9, 9, StarType::None));
    EXPECT_EQ(minimal->getHasSpawner(), std::vector<bool>(9, false));
    EXPECT_TRUE(minimal->getConstraints().empty());
    EXPECT_TRUE(minimal->getRewards().empty());

    auto full = loaded("limits_exact.json");
    EXPECT_EQ(full->getMatrix(), Grid2D<StarType>(9, 9, StarType::Normal));
    EXPECT_EQ(full->getHasSpawner(), std::vector<bool>(9, true));
    // Index 80 is row 8, column 8, the last of the 81 cells, so a list of exactly the allowed
    // length is read to its end.
    EXPECT_EQ(full->getMatrixParams()[80], std::vector<int>{2});
}

// A "rate" list shorter than the five colours once left the last running total,
// the colour generator's range, at 0 (or at an earlier file's value).
TEST(LevelManagerTest, ShortRateListOnlyDropsTheListedColours) {
    auto level = loaded("rate_short.json");
    // A fixed seed makes the 50 draws the same on each run. With totals 0, 7, 7, 7, 7 the second
    // colour is the one with a non-empty share of the range, so each draw has to be Green.
    StarSprite::seedColorGenerator(5489);
    for (int draw = 0; draw < 50; ++draw)
        ASSERT_EQ(StarSprite::randomColorIndex(level->getDroprates()), ColorIndex::Green);

    // Starts from totals 1, 2, 3, 4, 5 so that leftovers would show. The weights 2, 0, 4 give 2,
    // 2, 6, and the two unlisted colours repeat 6 and turn false; a 4 or 5 at the end would come
    // from the earlier file.
    auto reused = loaded("limits_exact.json");
    // "Type" has to be in the text, because a description without it is rejected, as
    // missing_type.json shows.
    ASSERT_TRUE(reused->loadLevelText("{\"Type\": \"n\", \"rate\": [2, 0, 4]}", "short.json").ok());
    EXPECT_EQ(reused->getDroprates(), (std::vector<int>{2, 2, 6, 6, 6}));
    EXPECT_EQ(reused->getIsColorGeneratable(), (std::vector<bool>{true, false, true, false, false}));
}

TEST(LevelManagerTest, BadFilesFailNamingFileAndFault) {
    // The fault is a part of the message, not the whole, so a row can stop early where the rest
    // does not matter, as bad_utf8.json does after "offset". The size rows go one past each limit:
    // 10 spawners, 82 cells, 4 stars, 6 rates. Rewording a loader message means changing its row
    // here.
    struct Case {
        const char* fixture;
        const char* fault;
    } cases[] = {
        {"no_such_file.json", "file not found"},
        {"not_json.json", "not_json.json:3: invalid JSON at offset 34: Invalid value."},
        {"empty.json", "invalid JSON at offset 0: The document is empty."},
        {"trailing.json", "invalid JSON at offset 14: The document root must not be followed by other values."},
        {"bad_utf8.json", "invalid JSON at offset"},
        {"not_object.json", "the file holds an array, not an object"},
        {"missing_type.json", "missing \"Type\""},
        {"type_not_string.json", "\"Type\" is an integer, not a string"},
        {"unknown_code.json", "\"Matrix\"[2] (row 0, column 2): unknown level code \"zz\""},
        {"bad_token.json", "\"Matrix\"[1] (row 0, column 1): token \"4x\" is neither \"g\", \"cl\" nor a decimal integer"},
        {"empty_token.json", "\"Matrix\"[0] (row 0, column 0): token \"\" is neither"},
        {"matrix_not_string.json", "\"Matrix\"[1] (row 0, column 1) is an integer, not a string"},
        {"matrix_not_array.json", "\"Matrix\" is a string, not an array"},
        {"spawner_not_array.json", "\"Spawner\" is a boolean, not an array"},
        {"too_many_spawners.json", "\"Spawner\" has 10 entries, at most 9 are allowed"},
        {"too_many_cells.json", "\"Matrix\" has 82 entries, at most 81 are allowed"},
        {"too_many_stars.json", "\"stars\" has 4 entries, at most 3 are allowed"},
        {"too_many_rates.json", "\"rate\" has 6 entries, at most 5 are allowed"},
        {"star_not_integer.json", "\"stars\"[1] is a string, not an integer"},
        {"rate_not_integer.json", "\"rate\"[0] is a non-integer number, not an integer"},
        {"rate_negative.json", "\"rate\"[1] is -1, a weight cannot be negative"},
        {"rate_overflow.json", "\"rate\" weights add up to more than 2147483647"},
        {"goal_not_object.json", "\"Goal\" is an array, not an object"},
        {"goal_value_not_integer.json", "\"Goal\" member \"blue\" is a string, not an integer"},
        {"condition_value_not_integer.json", "\"condition\" member \"steps\" is a non-integer number, not an integer"},
        {"condition_steps_negative.json", "\"condition\" member \"steps\" is -5, a limit must be at least 1"},
        {"condition_time_zero.json", "\"condition\" member \"time\" is 0, a limit must be at least 1"},
        {"constraint_not_object.json", "\"Constraint\" is an integer, not an object"},
        {"constraint_value_too_big.json", "\"Constraint\" member \"egg_amount\" is outside the 32-bit integer range"},
        {"reward_not_array.json", "\"reward\" is an object, not an array"},
        {"reward_entry_not_object.json", "\"reward\"[1] is an integer, not an object"},
        {"reward_value_null.json", "\"reward\"[0] member \"diamond\" is null, not an integer"},
    };
    auto reference = loaded("full.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // The manager is filled before the bad load so that its members differ from their
        // defaults. On a fresh one, a load that cleared some members before failing would look
        // unchanged.
        auto level = loaded("full.json");
        std::string path = fixtureDir + c.fixture;
        auto status = level->loadLevelFile(path);
        // Stops the whole test when a bad file loads, because the checks below need an error text;
        // the remaining fixtures are then not tried.
        ASSERT_FALSE(status.ok());
        // Searching backwards from position 0 can match nowhere but at the start, so this is a
        // prefix test: the message has to begin with the full path.
        EXPECT_EQ(status.error().rfind(path, 0), 0u) << status.error();
        EXPECT_NE(status.error().find(c.fault), std::string::npos) << status.error();
        expectSameDescription(*level, *reference);  // a failed load changes nothing
    }
}

TEST(LevelManagerTest, UnknownMembersAreIgnoredWithAWarning) {
    auto level = loaded("unknown_members.json");
    EXPECT_EQ(level->getConditions(), (std::map<ConditionType, int>{{ConditionType::Steps, 20}}));
    EXPECT_EQ(level->getConstraints(), (std::map<ConstraintType, int>{{ConstraintType::EggAmount, 2}}));
    // The second entry loses its one unknown member but stays as an empty map, so later entries
    // would keep their positions in the list.
    EXPECT_EQ(level->getRewards(), (std::vector<std::map<RewardType, int>>{{{RewardType::Diamond, 1}}, {}}));
    // An unknown goal is treated differently from the other unknown members: its amount 5 is kept
    // under None instead of being dropped. "Blue" is unknown because names are case-sensitive; the
    // known spelling is "blue".
    EXPECT_EQ(level->getGoals(), (std::map<GoalType, int>{{GoalType::None, 5}}));

    std::string file = fixtureDir + "unknown_members.json: ";
    // The vectors are compared element by element, so the order of the warnings counts as well as
    // their text.
    std::vector<std::string> expected{
        file + "unknown member \"Comment\" ignored",
        file + "unknown goal \"Blue\" in \"Goal\" counts as \"none\"",
        file + "unknown member \"moves\" in \"condition\" ignored",
        file + "unknown member \"eggs\" in \"Constraint\" ignored",
        file + "unknown member \"gems\" in \"reward\"[0] ignored",
        file + "unknown member \"stamina\" in \"reward\"[1] ignored",
    };
    EXPECT_EQ(level->getLoadWarnings(), expected);
}

// Points the FileUtils singleton at a fixture directory for tests that load by level number. The
// tests above pass full paths and do not need it.
class LevelLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance is shared by the whole process, so it is reset first to drop roots and
        // search paths set by tests that ran earlier.
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance().setAssetRoots({fixtureDir + "root"});
        engine::FileUtils::getInstance().addSearchPath("levels");
    }
    // Resets again so that the fixture root does not leak into tests that run later in the same
    // process.
    void TearDown() override { engine::FileUtils::resetInstance(); }
};

TEST_F(LevelLookupTest, LevelNumberNamesTheFileUnderTheLevelsPath) {
    auto level = LevelManager::create(LoadMode::Local);
    auto status = level->loadLevel(12);
    ASSERT_TRUE(status.ok()) << status.error();
    EXPECT_EQ(level->getlevelType(), LevelType::Puzzle);
    EXPECT_EQ(level->getGoals(), (std::map<GoalType, int>{{GoalType::Red, 12}}));
    EXPECT_EQ(level->getMatrix()(0, 1), StarType::Normal);

    // Uses a new manager, and keeps the status in a variable because the manager itself is gone at
    // the end of this statement.
    auto missing = LevelManager::create(LoadMode::Local)->loadLevel(13);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("levels/13.json"), std::string::npos) << missing.error();
}

TEST_F(LevelLookupTest, LevelZeroIsAFullBoardAndReadsNoFile) {
    // Replaces the root set in SetUp with one that holds no levels, so a load that tried to open a
    // file would fail here.
    engine::FileUtils::getInstance().setAssetRoots({fixtureDir + "no-such-root"});
    auto level = LevelManager::create(LoadMode::Local);
    ASSERT_TRUE(level->loadLevel(0).ok());
    EXPECT_EQ(level->getMatrix(), Grid2D<StarType>(9, 9, StarType::Normal));
    EXPECT_EQ(level->getDroprates(), std::vector<int>(5, 0));
    // The parameter lists are empty although the cells are Normal, unlike the Normal cells of
    // full.json. Code that reads the first parameter of a cell has to check the size for level 0.
    EXPECT_EQ(level->getMatrixParams(), Grid2D<std::vector<int>>(9, 9));
    EXPECT_TRUE(level->getGoals().empty());
    EXPECT_TRUE(level->getConditions().empty());
}

}  // namespace
