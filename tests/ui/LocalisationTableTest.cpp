/*
 * Checks the texts that LanguageSetting serves in English and Chinese against the keys the game
 * uses. The keys come from two sources: lists written out here, which grow only by hand, and the
 * game's own hint, prop, tutorial and achievement tables, which are walked at run time. The
 * fixture plugs in a profile whose language the tests flip between lookups, so one helper reads
 * both languages. An empty string counts as a missing text. The later tests hold texts to the way
 * they are used: as picture names, as number formats, or as pieces joined to a number.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GlobalNames.h"
#include "core/GlobalPropTables.h"
#include "core/TutorialData.h"
#include "engine/FileUtils.h"
#include "profile/Achievements.h"
#include "ui/LanguageSetting.h"

namespace {

// The keys the game looks up, as its screens, dialogs, tutorials, items and achievements name them.
const std::vector<std::string> kScreenKeys = {
    // Start, loading and map.
    "StartGame", "QuitGame", "SureQuit", "Tip1", "Tip2", "Tip3", "Tip4", "Tip5", "Tip6", "Tip7", "Tip8", "Tip9",
    "Tip10", "Stamina+1", "EnergyFull", "Fever-1", "Need", "Charge",
    // Goals, pause, victory, loss, tutorial and hint dialogs.
    "GoalTitle", "Moves:", "Time:", "Seconds", "basic", "theme", "puzzle", "StartLevel", "PauseTitle", "PauseLevel",
    "Retry", "Resume", "Exit", "VictoryTitle", "VictoryLevel", "Score", "Score:", "Highest", "RetryVic", "NextLevel",
    "Share", "LossStep", "LossTime", "LossStar", "LossMoreTime", "LossMoreSteps", "LossContinue", "FreeMoves",
    "Gotit", "OK", "StarsBonusTitle", "FeverTitle", "FeverMode", "boosterText1", "FeverLast", "FeverNeed", "minutes",
    "seconds",
    // Economy and settings dialogs.
    "StaminaTitle", "EnergyUsePot", "EnergyRefill", "EnergyContinue", "Refill30", "EnergyIsFull", "1Energy",
    "5Energy", "30Energy", "stamina+1", "stamina+5", "stamina+30", "Energy-", "Energy+", "Use", "BagLayerTitle",
    "NoItems", "ShopTitile", "Booster", "Left:", "Dealing", "IngamePurchaseTitle", "IngamePurchaseBuy",
    "NoDiamondTitle", "Music", "SoundEffect", "Rate", "LanguageSetting", "Feedback", "Version", "ResetTitle",
    "resetText1", "resetText2", "resetText6", "Clear", "levels", "NumDiamonds", "AchievementTitle", "AchProgress",
    "CompleteTime", "Thanks", "ThanksWatch5moves", "ThanksFreeDiamonds",
    // Sharing.
    "ShareIt", "Sharing", "ShareSuccess", "ShareFailed", "PleaseTry", "PleaseContinue", "ScreenCapFail", "WaitTry",
    "ShareEnergyText", "BonusEnergy", "FreeEnergy",
};

// Names and descriptions of the props and bag items.
const std::vector<std::string> kItemKeys = {
    "Refresh", "ReplaceAll", "Hammer", "PopOne", "WindWand", "PopCol", "ColorBrush", "ChangeColor",
    "Lightning", "PopBirds", "SmallPot", "1Energy", "BigPot", "5Energy", "FullPot", "30Energy",
};

// Tutorial step texts, in level order ("RemeberBirds" is spelt as the tutorial script spells it).
const std::vector<std::string> kTutorialKeys = {
        "TouchToEliminate", "TryTouchBirds", "CompleteGoals", "LimitSteps", "MindTrees", "MindRainbow",
        "TouchRainbow", "TransHoriRainbow", "TransPortRainbow", "TransAllRainbow", "ThreeRainbow", "LoveLevel",
        "PuzzleLevels", "ConnectPurple", "MakeRainbow", "TrappedCage", "BreakCage", "Snowblock", "BreakSnowblock",
        "StrongerCage", "GetManyPossible", "RainbowBirds", "PurpleBirdsMiss", "TryUseProps", "StrongerSnow",
        "SeeChanges", "LittleBlue", "MindBrush", "JustHaveFun", "OwnEggs", "HomeEggs", "BlockEggs", "MindHarmer",
        "MiddleColumn", "MindWindmill", "NewRedTrouble", "MindLightning", "Eggs", "TriggerSpawn", "EggsShake",
        "FeathersPop", "RedBird", "LongerSpawn", "Eagle", "ExpellEagle", "EagleMove", "EagleHurt", "LeastBirds",
        "JumperCome", "JumperAway", "JumperTop", "FeatherHats", "PopHats", "CollectHats", "MissFeather",
        "IceBirds", "IceSpawnSnow", "IceBirdsBottom", "WoodenBirds", "PopWoodenBirds", "TurnWoodenBirds", "Owls",
        "PopOwls", "PopPurple", "PopRainbow", "RememberTurn", "Clouds", "PopClouds", "TouchClouds", "RemeberBirds"
};

// Achievement texts in achievement order; the fourth egg achievement reuses "AchEgg200".
const std::vector<std::string> kAchievementKeys = {
        "AchRefresh10", "AchRefresh50", "AchRefresh100", "AchRefresh200", "AchHammer10", "AchHammer50",
        "AchHammer100", "AchHammer200", "AchWindWand10", "AchWindWand50", "AchWindWand100", "AchWindWand200",
        "AchColorBrush10", "AchColorBrush50", "AchColorBrush100", "AchColorBrush200", "AchLightning10",
        "AchLightning50", "AchLightning100", "AchLightning200", "AchEnergy100", "AchEnergy500", "AchEnergy1000",
        "AchEnergy2000", "AchYellow1000", "AchYellow2000", "AchYellow5000", "AchYellow10000", "AchGreen1000",
        "AchGreen2000", "AchGreen5000", "AchGreen10000", "AchBlue1000", "AchBlue2000", "AchBlue5000",
        "AchBlue10000", "AchPurple1000", "AchPurple2000", "AchPurple5000", "AchPurple10000", "AchRed1000",
        "AchRed2000", "AchRed5000", "AchRed10000", "AchRainbow1000", "AchRainbow2000", "AchRainbow5000",
        "AchRainbow10000", "AchCage400", "AchCage800", "AchCage2000", "AchCage4000", "AchSnow400", "AchSnow800",
        "AchSnow2000", "AchSnow4000", "AchEgg200", "AchEgg400", "AchEgg1000", "AchEgg200", "AchSpawn400",
        "AchSpawn800", "AchSpawn2000", "AchSpawn4000", "AcheEagle200", "AcheEagle400", "AcheEagle1000",
        "AcheEagle2000", "AchJumper1000", "AchJumper2000", "AchJumper5000", "AchJumper10000", "AchFeather200",
        "AchFeather400", "AchFeather1000", "AchFeather2000", "AchWooden400", "AchWooden800", "AchWooden2000",
        "AchWooden4000", "AchOwls200", "AchOwls400", "AchOwls1000", "AchOwls2000", "AchCombo50", "AchCombo100",
        "AchCombo200", "AchCombo500", "AchCombo1000", "AchLastStar20", "AchLastStar40", "AchLastStar100",
        "AchLastStar200", "AchRetry20", "AchRetry40", "AchRetry100", "AchRetry200", "AchLuckyStar20",
        "AchLuckyStar40", "AchLuckyStar100", "AchLuckyStar200", "AchThreeEasy20", "AchThreeEasy40",
        "AchThreeEasy100", "AchThreeEasy200", "AchThreeHard20", "AchThreeHard40", "AchThreeHard100",
        "AchThreeHard200", "Ach50xin01", "Ach50xin02", "Ach50xin03", "Ach50xin04", "Ach100xin01", "Ach100xin02",
        "Ach100xin03", "Ach100xin04", "Ach150xin01", "Ach150xin02", "Ach150xin03", "Ach150xin04", "Ach200xin01",
        "Ach200xin02", "Ach200xin03", "Ach200xin04", "AchMi01", "AchMi02", "AchMi03", "AchMi04"
};

// Keys whose text is the file name of a picture drawn in that language.
const std::set<std::string> kPictureKeys = {
    "GoalTitle", "PauseTitle", "VictoryTitle", "StarsBonusTitle", "FeverTitle", "StaminaTitle", "BagLayerTitle",
    "ShopTitile", "IngamePurchaseTitle", "NoDiamondTitle", "ResetTitle", "AchievementTitle", "ShareIt",
    "BonusEnergy", "basic", "theme", "puzzle", "PauseLevel", "VictoryLevel", "LossStep", "LossTime", "LossStar",
};

// Keys used as formats, with the number of integers the code fills in (minutes and seconds).
const std::vector<std::pair<std::string, int>> kFormatKeys = {{"Stamina+1", 2}, {"Fever-1", 2}};

// Gives each test a fresh LanguageSetting and FileUtils, so neither a loaded table nor a list of
// problems carries over from one test to the next.
class L10nShippedTable : public ::testing::Test {
protected:
    // A profile kept in memory that starts in English. It reports itself as opened whatever is
    // written to it, since setIsOpened drops its argument.
    struct EnglishFirst : LanguageProfile {
        int language = LanguageSetting::English;
        int getLanguage() const override { return language; }
        void setLanguage(int value) override { language = value; }
        bool getIsOpened() const override { return true; }
        void setIsOpened(bool) override {}
    };

    // The singletons are dropped first, so nothing left by an earlier test is read here. The
    // profile is passed as the address of a member, which makes it valid only as long as this
    // fixture lives.
    void SetUp() override {
        engine::FileUtils::resetInstance();
        LanguageSetting::destroyInstance();
        LanguageSetting::setProfile(&player);
    }
    // The player dies with the fixture right after this, so the profile pointer has to be cleared
    // or LanguageSetting would keep a dangling address.
    void TearDown() override {
        LanguageSetting::destroyInstance();
        LanguageSetting::setProfile(nullptr);
        engine::FileUtils::resetInstance();
    }
    // Sets the language on the player and then looks the key up. This relies on Translate
    // following the profile at the next call, with no new instance in between. As the language is
    // set on each call, the order in which a test asks for the two does not matter.
    std::string text(const std::string& key, int language) {
        player.language = language;
        return LanguageSetting::Translate(key);
    }
    // Joins the four lists without removing duplicates: "1Energy" is both a screen key and an item
    // key, and "AchEgg200" stands twice among the achievements. A repeated key is merely checked
    // again.
    std::vector<std::string> allKeys() const {
        std::vector<std::string> keys = kScreenKeys;
        // The loop runs over pointers because an initializer list of the vectors themselves would
        // copy them.
        for (const auto* group : {&kItemKeys, &kTutorialKeys, &kAchievementKeys}) {
            keys.insert(keys.end(), group->begin(), group->end());
        }
        return keys;
    }

    // Outlives each lookup of a test, as LanguageSetting holds its address from SetUp to TearDown.
    EnglishFirst player;
};

TEST_F(L10nShippedTable, ReadsWithoutFaults) {
    LanguageSetting* setting = LanguageSetting::getInstance();
    // Stops the test here on failure, because a list of problems says little about a table that
    // never loaded.
    ASSERT_TRUE(setting->isTableLoaded());
    // Comparing with an empty vector, rather than asking for empty(), makes a failure print the
    // problems themselves.
    EXPECT_EQ(setting->getProblems(), std::vector<std::string>{});
}

// Uses EXPECT and names the key in each message, so one run reports the whole set of missing texts
// and not just the first.
TEST_F(L10nShippedTable, EveryKeyTheGameUsesHasBothTexts) {
    for (const std::string& key : allKeys()) {
        EXPECT_NE(text(key, LanguageSetting::English), "") << key;
        EXPECT_NE(text(key, LanguageSetting::Chinese), "") << key;
    }
}

// Complements the written lists: a key added to one of these tables is covered here without
// touching this file. The keys are gathered first and then checked in a single loop.
TEST_F(L10nShippedTable, TheGamesOwnTablesNameOnlyKeysThatExist) {
    // A copy, so that adding keys below leaves the game's own hints unchanged.
    std::vector<std::string> keys = Global::gameHints;
    for (const auto* map : {&Global::PropNameMap, &Global::PropDescMap}) {
        for (const auto& [type, key] : *map) {
            keys.push_back(key);
        }
    }
    // Each level maps to several steps, hence the inner loop; a text shared by two steps is simply
    // looked up twice.
    for (const auto& [level, steps] : Global::tutorialData) {
        for (const TutorialData& step : steps) {
            keys.push_back(step.textKey);
        }
    }
    for (const auto& [type, achievement] : Achievements::achievements) {
        keys.push_back(achievement.textKey);
    }
    for (const std::string& key : keys) {
        EXPECT_NE(text(key, LanguageSetting::English), "") << key;
        EXPECT_NE(text(key, LanguageSetting::Chinese), "") << key;
    }
}

TEST_F(L10nShippedTable, PictureKeysNameOnePicturePerLanguage) {
    for (const std::string& key : kPictureKeys) {
        // Both names are copied out before they are compared, since each lookup switches the
        // player's language.
        const std::string english = text(key, LanguageSetting::English);
        const std::string chinese = text(key, LanguageSetting::Chinese);
        EXPECT_TRUE(english.ends_with(".webp")) << key << ": " << english;
        EXPECT_TRUE(chinese.ends_with(".webp")) << key << ": " << chinese;
        // Equal names would mean that one language shows the picture drawn for the other.
        EXPECT_NE(english, chinese) << key;
    }
}

// Runs in two passes: the first checks the formats and notes their keys, the second expects no
// placeholder in the remaining texts. The note has to be complete before the second pass, or a
// format would be judged as plain text.
TEST_F(L10nShippedTable, FormatsCarryTheirPlaceholdersAndOtherTextsNone) {
    std::set<std::string> formats;
    for (const auto& [key, count] : kFormatKeys) {
        formats.insert(key);
        // The count must agree in both languages because the code passes the same integers to
        // either text. With two integers, a text with one placeholder would lose a number and one
        // with three would read an argument nobody passed.
        for (int language : {LanguageSetting::English, LanguageSetting::Chinese}) {
            EXPECT_EQ(LanguageSetting::countIntPlaceholders(text(key, language)), count) << key;
        }
    }
    // A stray '%' in a plain text would be read as a placeholder by code that formats it.
    for (const std::string& key : allKeys()) {
        // The comparison is case-sensitive: "Stamina+1" is skipped as a format, while "stamina+1"
        // is a different key and must hold no placeholder.
        if (formats.count(key) == 0) {
            EXPECT_EQ(LanguageSetting::countIntPlaceholders(text(key, LanguageSetting::English)), 0) << key;
            EXPECT_EQ(LanguageSetting::countIntPlaceholders(text(key, LanguageSetting::Chinese)), 0) << key;
        }
    }
}

// Holds the English texts alone to this rule; the Chinese ones are not looked at.
TEST_F(L10nShippedTable, EnglishPiecesJoinedToNumbersKeepTheirSpaces) {
    // These texts are put right before or after a number, so the space belongs to the text.
    const std::vector<std::string> spaceBefore = {"Charge", "Seconds", "levels", "NumDiamonds", "minutes", "seconds"};
    // "minutes" is in both lists because it stands between two numbers and needs a space on each
    // side. "Seconds" and "seconds" are separate keys, each with its own text.
    const std::vector<std::string> spaceAfter = {"Need", "Score:", "Highest", "Left:", "Refill30", "Version",
                                                 "CompleteTime", "minutes"};
    for (const std::string& key : spaceBefore) {
        // An empty text fails here too, as it starts with nothing.
        EXPECT_TRUE(text(key, LanguageSetting::English).starts_with(' ')) << key;
    }
    for (const std::string& key : spaceAfter) {
        EXPECT_TRUE(text(key, LanguageSetting::English).ends_with(' ')) << key;
    }
}

}  // namespace
