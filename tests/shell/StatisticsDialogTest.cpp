// The statistics screen on a small profile: the numbers it shows, the chart's
// bars, and the way there from the settings dialog.
#include <gtest/gtest.h>

#include "DialogTouch.h"

#include "ShellFixture.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/NodeFind.h"
#include "profile/ProfileStatistics.h"
#include "profile/UserZindo.h"
#include "shell/ConfigDialog.h"
#include "shell/StatisticsDialog.h"
#include "ui/LanguageSetting.h"

namespace shelltest {
namespace {

using Key = AchievementStatsKey;

class StatisticsDialogTest : public ShellTest {
protected:
    // The profile is filled after the base set-up, which makes it afresh. The tests below derive
    // their expected numbers from these calls.
    void SetUp() override {
        ShellTest::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        runFrames(1);
        // Levels 1-3 won with 3, 2 and 1 stars, level 25 with 3; two
        // statistics reports, as two levels would make them.
        UserZindo* user = UserZindo::inst();
        user->completeLevel(1, 3, 12000, {});
        user->completeLevel(2, 2, 4500, {});
        user->completeLevel(3, 1, 800, {});
        user->completeLevel(25, 3, 31000, {});
        user->completeLevel(3, 1, 700, {});  // a worse replay keeps the best
        user->updateAchievementStats({{Key::StatYellow, 40}, {Key::StatRed, 2}, {Key::StatEgg, 7},
                                      {Key::StatLongestCombo, 23}, {Key::StatPlaySeconds, 3000}});
        user->updateAchievementStats({{Key::StatBlue, 1}, {Key::StatLongestCombo, 9}, {Key::StatPlaySeconds, 725}});
        // Three items are taken out in all, one Refresh and two BombColor, which the summary
        // reports as three props used.
        user->removeItem(PropType::Refresh, 1, true);
        user->removeItem(PropType::BombColor, 1, true);
        user->removeItem(PropType::BombColor, 1, true);
    }

    StatisticsDialog* show() {
        StatisticsDialog* dialog = StatisticsDialog::create();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        runningScene()->addChild(dialog, 100);
        runSeconds(1);
        return dialog;
    }
};

TEST_F(StatisticsDialogTest, TheSummaryAddsUpTheLevelTableAndTheStatistics) {
    const ProfileStatistics stats = ProfileStatistics::of(*UserZindo::inst());
    EXPECT_EQ(stats.levelsWon, 4);
    // Each band covers 20 levels. Levels 1 to 3 give 3 + 2 + 1 = 6 stars in the first band, and
    // level 25 gives 3 in the second.
    EXPECT_EQ(stats.bandStars, (std::array<int, 10>{6, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stats.bestScore, 31000);
    EXPECT_EQ(stats.bestScoreLevel, 25);
    // Level 3 counts with its best score of 800, so the replay with 700 changes nothing. The sum
    // is 48300.
    EXPECT_EQ(stats.bestScoreSum, 12000 + 4500 + 800 + 31000);
    EXPECT_EQ(stats.propsUsed, 3);
    EXPECT_EQ(stats.eggs, 7);
    // The birds of all colours from both reports are added: 40 + 2 + 1.
    EXPECT_EQ(stats.birds, 43);
    EXPECT_EQ(stats.longestCombo, 23) << "a record keeps the highest report, it does not add up";
    // Play time adds up over the reports, 3000 + 725, unlike the combo record.
    EXPECT_EQ(stats.playSeconds, 3725);
}

TEST_F(StatisticsDialogTest, ShowsTheNumbersInEitherLanguage) {
    struct Case {
        int language;
        std::string bestScore, timePlayed, levelsWonLabel;
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The seconds are dropped and the minutes
    // padded to two digits.
    const Case cases[] = {
        {LanguageSetting::English, "31,000 (level 25)", "1 h 02 min", "Levels won"},
        {LanguageSetting::Chinese, "31,000（第25关）", "1小时02分", "已通关卡"},
    };
    for (const Case& c : cases) {
        // The language is set before the dialog is created, so its labels are built in that
        // language.
        UserZindo::inst()->setLanguage(c.language);
        StatisticsDialog* dialog = show();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(labelText(dialog, "levelsWonLabel"), c.levelsWonLabel);
        EXPECT_EQ(labelText(dialog, "levelsWonValue"), "4 / 200");
        EXPECT_EQ(labelText(dialog, "bestScoreValue"), c.bestScore);
        EXPECT_EQ(labelText(dialog, "scoreSumValue"), "48,300");
        EXPECT_EQ(labelText(dialog, "propsUsedValue"), "3");
        EXPECT_EQ(labelText(dialog, "eggsValue"), "7");
        EXPECT_EQ(labelText(dialog, "birdsValue"), "43");
        EXPECT_EQ(labelText(dialog, "longestComboValue"), "23");
        EXPECT_EQ(labelText(dialog, "timePlayedValue"), c.timePlayed);
        dialog->removeFromParent();
    }
}

// Bars are looked up by band number, which starts at 1 here, while bandStars starts at index 0.
TEST_F(StatisticsDialogTest, EachBandsBarIsAsTallAsItsShareOfTheStars) {
    StatisticsDialog* dialog = show();
    ASSERT_NE(dialog, nullptr);
    engine::Node* chart = Utils::find(dialog, "starChart");
    ASSERT_NE(chart, nullptr);
    const float full = chart->getContentSize().height;
    ASSERT_GT(full, 0);
    const struct {
        int band;
        float height;
        const char *count, *range;
    } cases[] = {{1, full * 6 / 60, "6", "1-20"}, {2, full * 3 / 60, "3", "21-40"}, {10, 0, "0", "181-200"}};
    for (const auto& c : cases) {
        const std::string number = std::to_string(c.band);
        auto* bar = Utils::find<engine::LayerColor>(chart, StatisticsDialog::barPrefix + number);
        ASSERT_NE(bar, nullptr) << c.band;
        EXPECT_FLOAT_EQ(bar->getContentSize().height, c.height) << c.band;
        EXPECT_EQ(labelText(chart, StatisticsDialog::barCountPrefix + number), c.count);
        EXPECT_EQ(labelText(chart, StatisticsDialog::barRangePrefix + number), c.range);
    }
    EXPECT_FLOAT_EQ(StatisticsDialog::barHeight(60, full), full) << "a band of all three-star levels fills the chart";
    // A count above 60 is cut to the full height.
    EXPECT_FLOAT_EQ(StatisticsDialog::barHeight(99, full), full) << "and nothing overflows it";
}

TEST_F(StatisticsDialogTest, OpensFromTheSettingsDialogAndCloses) {
    ConfigDialog* config = ConfigDialog::create({});
    ASSERT_NE(config, nullptr);
    runningScene()->addChild(config, 100);
    runSeconds(1);
    // Counts the statistics dialogs among the children of the settings dialog, where the button
    // puts them. A count rather than a yes or no also catches a dialog opened twice.
    auto statisticsShown = [config] {
        int shown = 0;
        for (engine::Node* child : config->getChildren()) shown += dynamic_cast<StatisticsDialog*>(child) != nullptr;
        return shown;
    };
    pressNode(Utils::find(config, "buttonStatistics"));
    runSeconds(1);
    // Fatal, because without an open dialog the loop below would press nothing and the final check
    // for 0 would pass for the wrong reason.
    ASSERT_EQ(statisticsShown(), 1);
    for (engine::Node* child : config->getChildren())
        if (dynamic_cast<StatisticsDialog*>(child)) pressNode(Utils::find(child, "buttonClose"));
    // Leaves time for the exit, after which the dialog must be gone from the children and not just
    // hidden.
    runSeconds(1);
    EXPECT_EQ(statisticsShown(), 0);
}

}  // namespace
}  // namespace shelltest
