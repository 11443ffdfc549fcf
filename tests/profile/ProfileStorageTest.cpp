/*
 * Checks the text a profile is stored as and what loading makes of text that is short, too long or
 * damaged. The fixture tests drive a profile through its operations and read the raw values from
 * the store, or plant raw values there and load again. The ProfileJson tests call the encoders and
 * decoders directly, with no store behind them. Profile, store and clock are process-wide, so a
 * test that restarts has to drop the instances and move the clock itself.
 */
#include "ProfileFixture.h"

#include <functional>

#include "profile/ProfileJson.h"

namespace {

// The tries array is pasted in as raw text, so a caller can also build a record with a wrong one,
// such as "[1,1]".
std::string levelRecordJson(int unlocked, int score, int star, const std::string& tries) {
    return "{\"unlocked\":" + std::to_string(unlocked) + ",\"score\":" + std::to_string(score) +
           ",\"star\":" + std::to_string(star) + ",\"numOfTries\":" + tries + "}";
}

// The count includes the last record: count 3 gives two filler records with one star and then the
// given one at index 2.
std::string levelsJson(int count, const std::string& last) {
    std::string text = "{\"levels\":[";
    for (int i = 0; i + 1 < count; ++i) text += levelRecordJson(1, 10, 1, "[1,0,0]") + ",";
    return text + last + "]}";
}

TEST_F(ProfileTest, StoredTextsAreCompactWithMembersInOrder) {
    UserZindo* p = load();
    // A first win fills the try counters up to the stars won, hence [1,1,0] for two stars. Winning
    // does not set unlocked, so level 1 still stores 0 there, while unlockLevel(2) gives the
    // second record its 1.
    p->completeLevel(1, 2, 1234, {{RewardType::BombColor, 1}, {RewardType::Refresh, 2}, {RewardType::Potion3, 4}});
    p->unlockLevel(2);
    p->addBoosterCharge();
    engine::Clock::advance(100);
    // Moving the clock does not age the first charge while the profile is loaded: both are stored
    // as 720.
    p->addBoosterCharge();
    // A fraction of a second is not kept: 8.6 s takes 9 off, so the next commit writes 720 - 9 =
    // 711 for both.
    p->decrementBoosterTimers(8.6f);

    std::string levels = store().getStringForKey("levelStates");
    EXPECT_TRUE(levels.starts_with("{\"levels\":[{\"unlocked\":0,\"score\":1234,\"star\":2,\"numOfTries\":[1,1,0]},"
                                   "{\"unlocked\":1,\"score\":0,\"star\":0,\"numOfTries\":[0,0,0]},"))
        << levels.substr(0, 200);
    EXPECT_TRUE(levels.ends_with("{\"unlocked\":0,\"score\":0,\"star\":0,\"numOfTries\":[0,0,0]}]}"));
    EXPECT_EQ(store().getStringForKey("items"), "{\"refresh\":2,\"bombcolor\":1,\"potion3\":4}");
    // No charge expired, so the countdown itself wrote nothing; the next
    // commit carries the timers along with its timestamp.
    EXPECT_EQ(store().getStringForKey("boosterTimers"), "[720,720]");
    p->modStamina(-1, true);
    EXPECT_EQ(store().getStringForKey("boosterTimers"), "[711,711]");
    p->updateAchievementStats(AchievementStatsKey::StatCombo, 3);
    // The numbering has gaps, with no 7 here and no 27 near the end. Stats that are still zero are
    // written too.
    EXPECT_TRUE(store().getStringForKey("achievementStats").starts_with("{\"1\":0,\"2\":0,\"3\":0,\"4\":0,\"5\":0,\"6\":0,\"8\":0,"));
    EXPECT_TRUE(store().getStringForKey("achievementStats").ends_with(",\"25\":0,\"26\":3,\"28\":0,\"29\":0}"));
    EXPECT_TRUE(store().getStringForKey("achievementTimeStaps").starts_with("{\"1\":0,"));
    EXPECT_FALSE(store().hasKey("achievementTimestamps"));
}

TEST_F(ProfileTest, ShortLevelTablesAndUnknownItemCodesReadAsBefore) {
    store().setStringForKey("levelStates", levelsJson(3, levelRecordJson(1, 77, 3, "[2,2,5]")));
    store().setStringForKey("items", "{\"refresh\":2,\"rocket\":3,\"bombone\":1}");
    ASSERT_TRUE(store().flush());
    ::testing::internal::CaptureStderr();
    UserZindo* p = load();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(p->getLevelStates().size(), 200u);
    // The struct lists star before score, the reverse of the stored text, so {1, 3, 77, ...} means
    // three stars and 77 points.
    EXPECT_EQ(p->getLevelStates()[2], (LevelDataZindo{1, 3, 77, {2, 2, 5}}));
    EXPECT_EQ(p->getLevelStates()[3], LevelDataZindo{});
    // The unknown code "rocket" is read as Refresh and added to what is there: 2 + 3 = 5. The load
    // also writes the merged map back, so "rocket" is gone from the store afterwards.
    EXPECT_EQ(p->countItem(PropType::Refresh), 5);
    EXPECT_EQ(p->countItem(PropType::BombOne), 1);
    EXPECT_EQ(store().getStringForKey("items"), "{\"refresh\":5,\"bombone\":1}");
}

TEST_F(ProfileTest, ALevelTableLongerThanTheMapKeepsItsFirstTwoHundredRecords) {
    // 200 one-star fillers and a three-star record 201. Level 200 still reads one star below,
    // which shows that the surplus is cut from the end. As that loses data, the whole original
    // text is kept under a backup key.
    std::string stored = levelsJson(201, levelRecordJson(1, 5, 3, "[1,1,1]"));
    store().setStringForKey("levelStates", stored);
    ASSERT_TRUE(store().flush());
    ::testing::internal::CaptureStderr();
    UserZindo* p = load();
    std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("profile key \"levelStates\": 201 levels stored"), std::string::npos) << warning;
    EXPECT_EQ(p->getLevelStates().size(), 200u);
    EXPECT_EQ(p->getLevelStar(200), 1);
    EXPECT_EQ(store().getStringForKey("levelStates.damaged." + std::to_string(T0)), stored);
}

// A first session leaves a profile with something in every key; then one
// stored value is spoiled by hand before the next start.
TEST_F(ProfileTest, ADamagedValueFallsBackAloneAndItsTextIsKept) {
    struct Case {
        const char* key;
        std::string raw;  // stored as text; an integer-looking text stands for an integer value
        std::function<void(UserZindo*)> expectRead;  // the default, or the value repaired
    };
    // A fault anywhere resets the whole table. In the first row level 1 is intact and only the
    // second record is cut off, yet level 1 loses its two stars too.
    auto levelsReset = [](UserZindo* p) {
        EXPECT_EQ(p->getLevelStar(1), 0);
        EXPECT_EQ(p->getLevelStates().size(), 200u);
    };
    auto noItems = [](UserZindo* p) { EXPECT_TRUE(p->getItems().empty()); };
    auto noBoosters = [](UserZindo* p) { EXPECT_EQ(p->getNumOfBoosterCharges(), 0); };
    auto statsZero = [](UserZindo* p) {
        EXPECT_EQ(p->getAchievementStat(AchievementStatsKey::StatHammer), 0);
        EXPECT_EQ(p->getAchievementStats().size(), Achievements::achievementStatsKeyOrder.size());
    };
    // Each row spoils one value: cut-off text, a wrong type, a number out of range, a wrong length
    // or a wrong shape. [700,300,650] is usable once sorted: 600 s off 300, 650 and 700 leaves
    // -300, 50 and 100, and the expired charge is dropped. Energy 99 ends at the cap of 30, -5
    // diamonds at 0 and a volume of 150 at 100.
    const Case cases[] = {
        {"levelStates", "{\"levels\":[" + levelRecordJson(1, 10, 2, "[1,1,0]") + ",{\"unl", levelsReset},
        {"levelStates", "{\"levels\":[{\"unlocked\":1,\"score\":\"ten\",\"star\":2,\"numOfTries\":[1,1,0]}]}",
         levelsReset},
        {"levelStates", "{\"levels\":[" + levelRecordJson(1, 10, 7, "[1,1,0]") + "]}", levelsReset},
        {"levelStates", "{\"levels\":[" + levelRecordJson(1, 10, 2, "[1,1]") + "]}", levelsReset},
        {"levelStates", "[1,2,3]", levelsReset},
        {"items", "{\"refresh\":\"many\"}", noItems},
        {"items", "[]", noItems},
        {"boosterTimers", "[720,\"x\"]", noBoosters},
        {"boosterTimers", "[1,2,3,4,5,6,7]", noBoosters},
        // Out of order: sorted, so the live charge outlives the 600 s closed and the expired one goes.
        {"boosterTimers", "[712,-300]", [](UserZindo* p) { EXPECT_EQ(p->getBoosterTimers(), std::vector<int>{112}); }},
        {"boosterTimers", "[700,300,650]",
         [](UserZindo* p) { EXPECT_EQ(p->getBoosterTimers(), (std::vector<int>{50, 100})); }},
        {"achievementStats", "{\"one\":3}", statsZero},
        {"achievementTimeStaps", "{\"5\":1.5}",
         [](UserZindo* p) { EXPECT_EQ(p->getAchievementTimestamp(0), 0); }},
        {"energy", "lots", [](UserZindo* p) { EXPECT_EQ(p->getStamina(), 30); }},
        {"energy", "99", [](UserZindo* p) { EXPECT_EQ(p->getStamina(), 30); }},
        {"diamonds", "-5", [](UserZindo* p) { EXPECT_EQ(p->getDiamond(), 0); }},
        {"timestamp", "yesterday", [](UserZindo* p) {
             // With no usable timestamp the time away is unknown, so nothing is caught up: stamina
             // stays at the 20 left by the session and the charge keeps its full 720 s.
             EXPECT_EQ(p->getStamina(), 20);
             EXPECT_EQ(p->getBoosterTimers(), std::vector<int>{720});
         }},
        {"shareStaminaLastTime", "today", [](UserZindo* p) {
             EXPECT_EQ(p->getShareStaminaLastTime(), "Thu Jan 01 00:00:00 1970");
         }},
        {"achievementShowcaseIndex", "500", [](UserZindo* p) { EXPECT_EQ(p->getAchievementShowcaseIndex(), -1); }},
        {"isMusicOn", "off", [](UserZindo* p) { EXPECT_TRUE(p->getIsMusicOn()); }},
        {"musicVolume", "150", [](UserZindo* p) { EXPECT_EQ(p->getMusicVolume(), 100); }},
        {"sfxVolume", "loud", [](UserZindo* p) { EXPECT_EQ(p->getSFXVolume(), 100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.raw);
        // The singletons are dropped before the files are deleted, so that no instance keeps the
        // previous row's data in memory. The clock goes back because each row moves it 600 s on.
        UserZindo::resetInstance();
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(dir);
        engine::Clock::setNow(T0);

        UserZindo* p = load();
        // Each value set here differs from its default, so a value that survived can be told from
        // one that fell back. Stamina goes to 20 and the only booster charge stands at 720.
        p->cheatAddDiamond(77);
        p->addItem(PropType::BombColor, 3, true);
        p->completeLevel(1, 2, 10, {});
        p->addBoosterCharge();
        p->updateAchievementStats(AchievementStatsKey::StatHammer, 4);
        p->setAchievementShowcaseIndex(3, false);
        p->modStamina(-10, true);
        p->toggleMusic();
        UserZindo::resetInstance();
        auto& ud = store();
        ud.setStringForKey(c.key, c.raw);
        ASSERT_TRUE(ud.flush());
        // The store is flushed and then dropped, so that the next load has to read the spoiled
        // value back from disk.
        engine::UserDefault::destroyInstance();

        engine::Clock::advance(600);
        ::testing::internal::CaptureStderr();
        p = load();
        std::string warning = ::testing::internal::GetCapturedStderr();
        std::string backup = std::string(c.key) + ".damaged." + std::to_string(T0 + 600);
        EXPECT_NE(warning.find("warning: profile key \"" + std::string(c.key) + "\""), std::string::npos) << warning;
        EXPECT_NE(warning.find(backup), std::string::npos) << warning;
        EXPECT_EQ(store().getStringForKey(backup), c.raw);
        c.expectRead(p);

        const std::string key = c.key;
        // True when the damaged key is none of those listed. A check lists the keys its value
        // depends on, so the same checks serve all rows and show that damage to one key spares the
        // others.
        auto untouched = [&](std::initializer_list<const char*> affected) {
            for (const char* k : affected)
                if (key == k) return false;
            return true;
        };
        if (untouched({"diamonds"})) {
            EXPECT_EQ(p->getDiamond(), 77);
        }
        if (untouched({"items"})) {
            EXPECT_EQ(p->countItem(PropType::BombColor), 3);
        }
        if (untouched({"levelStates"})) {
            EXPECT_EQ(p->getLevelStar(1), 2);
        }
        // A damaged timestamp means no catch-up for the 600 s closed.
        if (untouched({"boosterTimers", "timestamp"})) {
            EXPECT_EQ(p->getBoosterTimers(), std::vector<int>{120});
        }
        if (untouched({"achievementStats"})) {
            EXPECT_EQ(p->getAchievementStat(AchievementStatsKey::StatHammer), 4);
        }
        if (untouched({"achievementShowcaseIndex"})) {
            EXPECT_EQ(p->getAchievementShowcaseIndex(), 3);
        }
        if (untouched({"isMusicOn"})) {
            EXPECT_FALSE(p->getIsMusicOn());
        }
        if (untouched({"energy", "timestamp"})) {
            // The 600 s closed give back two points: 20 + 2 = 22.
            EXPECT_EQ(p->getStamina(), 22);
        }
        EXPECT_EQ(p->getDamagedKeys(), std::set<std::string>{key});

        // The next start reads cleanly: the default was written over the damage.
        ::testing::internal::CaptureStderr();
        restartAfter(0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

TEST(ProfileJsonTest, EveryTextReadsBackToWhatWasWritten) {
    // Tries without success are held as negative counters, so the sign must survive the round
    // trip.
    std::vector<LevelDataZindo> levels = {{1, 3, 65536, {1, 1, 1}}, {0, 0, 0, {-3, 0, 0}}, {1, 2, 40, {2, 5, -7}}};
    // Stored profiles hold exactly this text.
    EXPECT_EQ(ProfileJson::encodeLevelStates(levels),
              "{\"levels\":[{\"unlocked\":1,\"score\":65536,\"star\":3,\"numOfTries\":[1,1,1]},"
              "{\"unlocked\":0,\"score\":0,\"star\":0,\"numOfTries\":[-3,0,0]},"
              "{\"unlocked\":1,\"score\":40,\"star\":2,\"numOfTries\":[2,5,-7]}]}");
    EXPECT_EQ(ProfileJson::encodeLevelStates({}), "{\"levels\":[]}");
    auto decodedLevels = ProfileJson::decodeLevelStates(ProfileJson::encodeLevelStates(levels));
    ASSERT_TRUE(decodedLevels) << decodedLevels.error();
    EXPECT_EQ(*decodedLevels, levels);

    std::map<PropType, int> items = {{PropType::Refresh, 1}, {PropType::Potion1, 9}, {PropType::Diamond, 2}};
    auto decodedItems = ProfileJson::decodeItems(ProfileJson::encodeItems(items));
    ASSERT_TRUE(decodedItems) << decodedItems.error();
    EXPECT_EQ(*decodedItems, items);

    // std::map sorts by number, so 26 comes before 135; sorted as text it would come after.
    std::map<int, int> numbers = {{1, 5}, {26, -2}, {135, 1704196800}};
    EXPECT_EQ(ProfileJson::encodeNumberMap(numbers), "{\"1\":5,\"26\":-2,\"135\":1704196800}");
    EXPECT_EQ(*ProfileJson::decodeNumberMap(ProfileJson::encodeNumberMap(numbers)), numbers);
    // The decoder leaves order and sign alone. The sorting and the dropping of expired charges
    // seen after a load happen outside it.
    EXPECT_EQ(*ProfileJson::decodeTimers("[3,-1]", 6), (std::vector<int>{3, -1}));
}

TEST(ProfileJsonTest, ProblemsAreDescribedByPosition) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Positions count from 0, so levels[1] is the second record. That record lacks score, star and
    // numOfTries too, but the message names unlocked, the first problem met. Offset 13 is the end
    // of the 13-character text, where the closing brace is missing.
    const Case cases[] = {
        {"{\"levels\":[{\"unlocked\":1,\"score\":3,\"star\":1,\"numOfTries\":[1,0,0]},{\"unlocked\":2}]}",
         "levels[1].unlocked is 2, outside 0..1"},
        {"{\"levels\":[{\"unlocked\":1,\"score\":3,\"numOfTries\":[1,0,0]}]}", "levels[0] has no \"star\""},
        {"{\"levels\":[{\"unlocked\":1,\"score\":3,\"star\":1,\"numOfTries\":[1,0,0.5]}]}",
         "levels[0].numOfTries[2] is not an integer"},
        {"{\"levels\":[1]", "at offset 13"},
        {"{\"levels\":{}}", "no \"levels\" array"},
    };
    for (const auto& c : cases) {
        auto decoded = ProfileJson::decodeLevelStates(c.text);
        ASSERT_FALSE(decoded) << c.text;
        EXPECT_NE(decoded.error().find(c.message), std::string::npos) << decoded.error();
    }
}

}  // namespace

namespace {

// The level in progress lives under its own key, written by its own flush; a
// text the board cannot load is kept aside, warned about and dropped.
TEST_F(ProfileTest, TheLevelInProgressIsKeptDroppedAndSetAsideWhenDamaged) {
    UserZindo* p = load();
    EXPECT_EQ(p->levelAttempt(), "");
    // The text is not parsed here: "next" further down is accepted although it is not JSON.
    // Whoever loads the board judges it and passes the reason to discardDamagedLevelAttempt.
    ASSERT_TRUE(p->keepLevelAttempt("{\"version\":1}"));
    EXPECT_EQ(store().getStringForKey("levelAttempt"), "{\"version\":1}");
    EXPECT_FALSE(store().hasPendingChanges()) << "written by a flush of its own";
    p->commit({UserZindo::KEY_ALL});
    EXPECT_EQ(p->levelAttempt(), "{\"version\":1}") << "a profile commit leaves it alone";

    ::testing::internal::CaptureStderr();
    p->discardDamagedLevelAttempt("no \"board\"");
    const std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("profile key \"levelAttempt\": no \"board\"; the level in progress is not offered"),
              std::string::npos)
        << warning;
    EXPECT_EQ(store().getStringForKey("levelAttempt.damaged." + std::to_string(T0)), "{\"version\":1}");
    EXPECT_EQ(p->levelAttempt(), "");

    ASSERT_TRUE(p->keepLevelAttempt("next"));
    ASSERT_TRUE(p->dropLevelAttempt());
    EXPECT_EQ(store().getStringForKey("levelAttempt"), "");
}

}  // namespace
