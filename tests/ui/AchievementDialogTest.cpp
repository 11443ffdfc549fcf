/*
 * Drives the paged achievement dialog and the description dialog it opens through a running scene,
 * touching buttons and reading back node visibility, label text and stored profile values. The
 * base fixture gives a test its own data and asset folders and a clock fixed at kNow; a derived
 * fixture adds helpers for the description dialog. Tests set up the profile first, then create a
 * dialog, let its entrance run for 60 frames, and only then press or check. Two plain tests need
 * no scene: they check how progress and completion time are formatted.
 */
#include "ui/AchievementDialog.h"

#include "ProgramState.h"

#include <gtest/gtest.h>

#include "DialogTouch.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/AssetReport.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "profile/Achievements.h"
#include "profile/UserZindo.h"
#include "services/ShareService.h"
#include "ui/AchievementDescriptionDialog.h"
#include "ui/HintDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadingDialog.h"

namespace {

// 2024-01-02 12:00:00 UTC.
constexpr std::int64_t kNow = 1704196800;
// A function: the table lives in another file, whose statics may not be built before ours.
int achievementCount() { return static_cast<int>(Achievements::achievementTypeOrder.size()); }

// A running scene over a fresh profile in a data directory of its own, English texts, a fixed clock.
class AchievementDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        // One random tag serves both folder names, so test processes running side by side are
        // unlikely to share files and a leftover pair can be matched up.
        const std::string tag = std::to_string(std::random_device{}());
        dataDir = std::filesystem::temp_directory_path() / ("pindora-achievements-data-" + tag);
        assetDir = std::filesystem::temp_directory_path() / ("pindora-achievements-assets-" + tag);
        std::filesystem::create_directories(dataDir);
        std::filesystem::create_directories(assetDir);
        engine::FileUtils::resetInstance();
        auto& files = engine::FileUtils::getInstance();
        // A root of the test's own first, for pictures a test supplies.
        std::vector<std::string> roots = {assetDir.string()};
        // The roots already configured are copied in behind the test's own, so the list handed to
        // setAssetRoots still holds them.
        for (const auto& root : files.getAssetRoots()) roots.push_back(root);
        files.setAssetRoots(roots);
        for (const char* path : {"ui", "res", "levels", "fonts"}) files.addSearchPath(path);
        files.setWritablePath(dataDir.string());
        // Must come before any achievement is reached: the completion time shown later is compared
        // with this same kNow.
        engine::Clock::setNow(kNow);
        LanguageSetting::setDeviceLanguageSource([] { return static_cast<int>(LanguageSetting::English); });
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        runFrames(1);
    }
    // Singletons are reset while the folders still exist, and the folders go last. The fixed clock
    // has to be undone too, or it would carry over into later tests of the same process.
    void TearDown() override {
        resetProgramState();
        engine::FileUtils::resetInstance();
        engine::Clock::useSystemTime();
        std::filesystem::remove_all(dataDir);
        std::filesystem::remove_all(assetDir);
    }

    // Each step advances the engine by a sixtieth of a second whatever the real time taken, so 60
    // frames are one second of animation.
    static void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1.0f / 60);
    }
    static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

    // Adds the dialog and lets its entrance finish.
    template <class T>
    static T* show(T* dialog) {
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. On null the failure is recorded and null handed back, so callers still
        // need their own ASSERT_NE before using the result.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        scene()->addChild(dialog, 100);
        runFrames(60);
        return dialog;
    }
    static void press(engine::Node* button) { pressNode(button); }
    static std::string text(engine::Node* root, const std::string& name) { return labelText(root, name); }
    // The index is the position on the current page, 0 to 8, not the achievement's index: on page
    // 2, slot 3 stands for achievement 2 * 9 + 3 = 21.
    static engine::Node* slot(engine::Node* dialog, int i) {
        return Utils::find(dialog, "achievementNode" + std::to_string(i));
    }
    // Reaches the first `count` refresh achievements (thresholds 10, 50, 100, 200) at the next map start.
    static void useRefresh(int times) {
        // Order matters: the counter is raised first, then the map start measures the achievements
        // against it. With 50 the thresholds 10 and 50 are both met; with 7 none is, but their
        // progress becomes known.
        UserZindo::inst()->updateAchievementStats(AchievementStatsKey::StatRefresh, times);
        UserZindo::inst()->updateAchievementsOnMapStartup();
    }
    template <class T>
    static T* topDialog(engine::Node* parent) {
        // Later matches overwrite earlier ones, so the last matching child wins. Only direct
        // children are searched, so the caller must pass the node the dialog hangs on: the scene
        // for LoadingDialog, the dialog itself for HintDialog.
        T* found = nullptr;
        for (engine::Node* child : parent->getChildren())
            if (auto* dialog = dynamic_cast<T*>(child)) found = dialog;
        return found;
    }

    // The writable path for the test; the share test also puts a plain file in here to stand in
    // for an unusable folder.
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
    // Read when the fixture object is constructed, which is after static initialisation, so the
    // table is complete by then.
    const int kAchievements = achievementCount();
};

// The remainder must not be zero here: with a full last page, kAchievements % 9 would make the
// visibility check expect no slots at all and lastSlot would become -1.
TEST_F(AchievementDialogTest, NineToAPageOverEnoughPagesForEveryAchievement) {
    ASSERT_GT(kAchievements % 9, 0) << "the last page is a partial one in this table";
    // Adding 8 before dividing rounds up: 41 achievements give 49 / 9 = 5 pages, while 45 give 53
    // / 9 = 5 with none to spare.
    EXPECT_EQ(AchievementDialog::pageCount(), (kAchievements + 8) / 9);
    AchievementDialog* dialog = show(AchievementDialog::create());
    ASSERT_NE(dialog, nullptr);
    const std::string pages = std::to_string(AchievementDialog::pageCount());
    EXPECT_EQ(text(dialog, "pageNumberText"), "1/" + pages);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(slot(dialog, i)->isVisible()) << i;

    dialog->showPage(AchievementDialog::pageCount() - 1);
    EXPECT_EQ(text(dialog, "pageNumberText"), pages + "/" + pages);
    // Slots past the remainder must be hidden, not left showing the previous page. With a
    // remainder of 5, slots 0 to 4 show and 5 to 8 do not.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(slot(dialog, i)->isVisible(), i < kAchievements % 9) << i;
    // The last slot shown holds the last achievement's logo.
    const int lastSlot = kAchievements % 9 - 1;
    // Exactly one child proves that turning the page replaced the first page's logo instead of
    // stacking a second one on it. The child's name is the achievement's index in the table.
    engine::Node* logo = Utils::find(slot(dialog, lastSlot), "logoNode");
    ASSERT_EQ(logo->getChildrenCount(), 1u);
    EXPECT_EQ(logo->getChildren().front()->getName(), std::to_string(kAchievements - 1));
}

TEST_F(AchievementDialogTest, PageButtonsMoveOnePageAndDoNothingAtTheEnds) {
    AchievementDialog* dialog = show(AchievementDialog::create());
    ASSERT_NE(dialog, nullptr);
    const int last = AchievementDialog::pageCount() - 1;
    struct Step {
        const char* button;
        int page;
    };
    // The rows run on one dialog, so each starts from the page the previous one left: up at page 0
    // stays, down twice reaches 2, up twice returns to 0, and one more up stays there. The table
    // needs at least three pages.
    const Step steps[] = {{"buttonPageUp", 0},       {"buttonPageDown", 1}, {"buttonPageDown", 2},
                          {"buttonPageUp", 1},       {"buttonPageUp", 0},   {"buttonPageUp", 0}};
    for (const Step& s : steps) {
        press(Utils::find(dialog, s.button));
        EXPECT_EQ(dialog->getPage(), s.page) << s.button;
    }
    // Jumps straight to the end, so the upper limit is tested whatever the number of pages.
    dialog->showPage(last);
    press(Utils::find(dialog, "buttonPageDown"));
    EXPECT_EQ(dialog->getPage(), last);
    EXPECT_EQ(text(dialog, "pageNumberText"), std::to_string(last + 1) + "/" + std::to_string(last + 1));
    // The first slot of the last page holds achievement last * 9, for example 36 when last is 4,
    // so the refused press has not shifted the content either.
    EXPECT_EQ(Utils::find(slot(dialog, 0), "logoNode")->getChildren().front()->getName(), std::to_string(last * 9));
}

TEST_F(AchievementDialogTest, OpensOnThePageOfTheShowcasedAchievement) {
    struct Case {
        int showcase;
        int page;
    };
    // The page is the index divided by 9, so 8 and 9 sit on either side of the first page break
    // and 40 falls on page 4. An index of -1, no showcase, opens the first page.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 0}, {8, 0}, {9, 1}, {40, 4}, {kAchievements - 1, (kAchievements - 1) / 9}};
    for (const Case& c : cases) {
        UserZindo::inst()->setAchievementShowcaseIndex(c.showcase, false);
        EXPECT_EQ(AchievementDialog::firstPageFor(c.showcase), c.page) << c.showcase;
        AchievementDialog* dialog = AchievementDialog::create();
        ASSERT_NE(dialog, nullptr);
        // The page is already chosen when create returns, so these dialogs need not be added to
        // the scene.
        EXPECT_EQ(dialog->getPage(), c.page) << c.showcase;
    }
}

TEST_F(AchievementDialogTest, CagesCoverWhatIsNotReachedAndTheLightMarksTheShowcase) {
    useRefresh(50);  // the first two refresh achievements
    // Set before the dialog is created, which takes its first page and its light from the stored
    // index.
    UserZindo::inst()->setAchievementShowcaseIndex(1, false);
    AchievementDialog* dialog = show(AchievementDialog::create());
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // 50 refreshes meet the thresholds 10 and 50, so slots 0 and 1 are open and the cage
        // covers everything from slot 2 on.
        EXPECT_EQ(Utils::find(slot(dialog, i), "cage")->isVisible(), i >= 2);
        engine::Node* light = Utils::find(slot(dialog, i), "light");
        EXPECT_EQ(light->isVisible(), i == 1);
        EXPECT_EQ(light->getNumberOfRunningActions() > 0, i == 1) << "the highlight runs only where it shows";
    }
}

TEST_F(AchievementDialogTest, AReachedSlotBecomesTheShowcaseAndEverySlotOpensItsDescription) {
    useRefresh(50);
    UserZindo::inst()->setAchievementShowcaseIndex(0, false);
    AchievementDialog* dialog = show(AchievementDialog::create());
    ASSERT_NE(dialog, nullptr);
    // The listener is registered after the setup calls, so changes made by useRefresh and the
    // first showcase are not counted.
    int changes = 0;
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event.user_data_changed", [&](engine::EventCustom*) { ++changes; });
    struct Case {
        int slot;
        int showcase;  // afterwards
        int changes;   // change events so far
    };
    // Slot 1 is reached: it takes the showcase. Slot 5 is not: the showcase stays.
    const Case cases[] = {{1, 1, 1}, {5, 1, 1}, {0, 0, 2}};
    // Rows build on each other and the change count is cumulative: slot 1 raises it to 1, the
    // caged slot 5 leaves it there, slot 0 raises it to 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        press(Utils::find(slot(dialog, c.slot), "button"));
        EXPECT_EQ(UserZindo::inst()->getAchievementShowcaseIndex(), c.showcase);
        EXPECT_EQ(changes, c.changes);
        // The light has to move on the dialog already open, without it being created again.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(Utils::find(slot(dialog, i), "light")->isVisible(), i == c.showcase) << i;
        auto* description = topDialog<AchievementDescriptionDialog>(dialog);
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->getIndex(), c.slot);
        // Taken away before the next row, so that the next press reaches the slots beneath and
        // topDialog finds the new description rather than this one.
        description->removeFromParent();
    }
    // The lambda refers to the local counter, so the listener must be gone before this test
    // returns.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    // The showcase survives a restart.
    UserZindo::resetInstance();
    // Both the profile and the key-value store are dropped from memory, so the index has to come
    // back from what was stored. It is 0 because the last row chose slot 0.
    engine::UserDefault::destroyInstance();
    UserZindo::inst()->loadLocalUser();
    EXPECT_EQ(UserZindo::inst()->getAchievementShowcaseIndex(), 0);
}

TEST_F(AchievementDialogTest, CloseButtonRemovesTheDialog) {
    AchievementDialog* dialog = show(AchievementDialog::create());
    ASSERT_NE(dialog, nullptr);
    // Holds a reference of its own, because leaving the scene could otherwise free the dialog
    // before getParent is read below.
    engine::RefPtr<AchievementDialog> keep(dialog);
    press(Utils::find(dialog, "buttonClose"));
    runFrames(60);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// Progress is a fraction from 0 to 1 that is scaled by 100 for display, so 0.425 reads 42.50%. The
// value 0.999 must stay at 99.90% and not be rounded up to look complete.
TEST(AchievementProgressText, TwoDecimalsAndAPercentSign) {
    struct Case {
        float progress;
        const char* text;
    };
    const Case cases[] = {{0, "0.00%"}, {0.005f, "0.50%"}, {0.425f, "42.50%"}, {0.999f, "99.90%"}, {1, "100.00%"}};
    for (const Case& c : cases) EXPECT_EQ(AchievementDescriptionDialog::progressText(c.progress), c.text) << c.progress;
}

TEST(AchievementCompletionTime, LocalDateAndTime) {
    const char* saved = std::getenv("TZ");
    // Copied into a string, since the pointer from getenv may no longer be valid once setenv has
    // run.
    const std::string before = saved ? saved : "";
    // POSIX zone offsets count westwards, so CST-8 lies eight hours ahead of UTC and noon becomes
    // 20:00.
    for (const auto& [zone, text] : {std::pair{"UTC0", "2024-01-02 12:00"}, std::pair{"CST-8", "2024-01-02 20:00"}}) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed TZ before the time is formatted.
        tzset();
        EXPECT_EQ(AchievementDescriptionDialog::completionTimeText(kNow), text) << zone;
    }
    // An unset variable is put back as unset, not as an empty one, because the two can mean
    // different zones.
    if (saved) {
        setenv("TZ", before.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

class AchievementDescriptionTest : public AchievementDialogTest {
protected:
    static AchievementDescriptionDialog* open(int index) {
        return show(AchievementDescriptionDialog::create(index));
    }
    // A node that cannot be found counts as not visible, so a false result alone does not prove
    // that the node exists.
    static bool visible(engine::Node* root, const std::string& name) {
        engine::Node* node = Utils::find(root, name);
        return node && node->isVisible();
    }
    // Enabled and bright are checked together: a button that takes no touches must look that way
    // as well. The assertion ends only this helper, and the calling test carries on after it.
    static void expectShareButtons(engine::Node* root, bool usable) {
        for (const char* name : {"wxShareButton", "qqShareButton"}) {
            auto* button = Utils::find<engine::Button>(root, name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->isEnabled(), usable) << name;
            EXPECT_EQ(button->isBright(), usable) << name;
        }
    }
};

TEST_F(AchievementDescriptionTest, PendingAchievementShowsItsProgress) {
    useRefresh(7);  // 7 of 10 for the first, 7 of 50 for the second
    struct Case {
        int index;
        const char* text;
        float percent;
    };
    // 7 of 10 is 0.7 and 7 of 50 is 0.14. The bar takes the value on a scale of 0 to 100, in step
    // with the text beside it.
    for (const Case& c : {Case{0, "70.00%", 70}, Case{1, "14.00%", 14}}) {
        SCOPED_TRACE(c.index);
        AchievementDescriptionDialog* dialog = open(c.index);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(text(dialog, "progressText"), c.text);
        EXPECT_FLOAT_EQ(Utils::find<engine::LoadingBar>(dialog, "progressBar")->getPercent(), c.percent);
        for (const char* name : {"progressTitle", "progressBar", "progressText"}) EXPECT_TRUE(visible(dialog, name)) << name;
        EXPECT_EQ(text(dialog, "progressTitle"), LanguageSetting::Translate("AchProgress"));
        EXPECT_EQ(text(dialog, "descriptionText"),
                  LanguageSetting::Translate(
                      Achievements::achievements.at(Achievements::achievementTypeOrder[c.index]).textKey));
        EXPECT_EQ(text(dialog, "completionText"), "");
        expectShareButtons(dialog, false);
        // Pressed although disabled: the touch must not start a share, which would put a
        // LoadingDialog on the scene.
        press(Utils::find(dialog, "wxShareButton"));
        EXPECT_EQ(topDialog<LoadingDialog>(scene()), nullptr) << "a pending achievement cannot be shared";
    }
}

TEST_F(AchievementDescriptionTest, UnmeasuredProgressSaysItCannotBeReachedInThisMode) {
    // No map start yet: nothing has measured the achievements.
    for (int language : {LanguageSetting::English, LanguageSetting::Chinese}) {
        // The language is set before the dialog is opened, so its texts are built in that
        // language.
        UserZindo::inst()->setLanguage(language);
        AchievementDescriptionDialog* dialog = open(3);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(text(dialog, "completionText"), LanguageSetting::Translate("AchUnavailable"));
        for (const char* name : {"progressTitle", "progressBar", "progressText"}) EXPECT_FALSE(visible(dialog, name)) << name;
        expectShareButtons(dialog, false);
    }
    // Relies on the loop ending with Chinese, which is still the current language here.
    EXPECT_EQ(LanguageSetting::Translate("AchUnavailable"), "当前模式下无法获得该成就>。<");
}

TEST_F(AchievementDescriptionTest, ReachedAchievementShowsWhenAndCanBeShared) {
    // Exactly the first threshold, so this also shows that meeting the number is enough and it
    // need not be exceeded.
    useRefresh(10);
    AchievementDescriptionDialog* dialog = open(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog, "completionText"),
              LanguageSetting::Translate("CompleteTime") + AchievementDescriptionDialog::completionTimeText(kNow));
    for (const char* name : {"progressTitle", "progressBar", "progressText"}) EXPECT_FALSE(visible(dialog, name)) << name;
    expectShareButtons(dialog, true);
}

// The grid and both states of the description are opened first, as looking up their nodes is what
// fills the report. Only entries about layout nodes count here; other missing assets are left
// aside.
TEST_F(AchievementDescriptionTest, TheLayoutsHoldEveryNodeTheDialogsUse) {
    useRefresh(10);
    ASSERT_NE(show(AchievementDialog::create()), nullptr);
    ASSERT_NE(open(0), nullptr);  // reached
    ASSERT_NE(open(1), nullptr);  // pending
    for (const std::string& missing : engine::AssetReport::missingList())
        EXPECT_EQ(missing.find("layout node"), std::string::npos) << missing;
}

// Valid indexes run from 0 to kAchievements - 1, so these are the nearest values outside on either
// side. The caller gets null and has to check for it.
TEST_F(AchievementDescriptionTest, IndexOutsideTheTableBuildsNothing) {
    EXPECT_EQ(AchievementDescriptionDialog::create(-1), nullptr);
    EXPECT_EQ(AchievementDescriptionDialog::create(kAchievements), nullptr);
}

TEST_F(AchievementDescriptionTest, ShareOutcomeClosesTheIndicatorAndShowsItsNotice) {
    useRefresh(10);
    // The first logo, a 2x1 picture of this test's own, so the copy can be checked.
    std::filesystem::create_directories(assetDir / "ui/achievementLogos");
    // Two RGBA pixels: a fully transparent one with colour 200, 100, 50, and an opaque one. The
    // copy is expected as opaque black followed by 10, 20, 30 unchanged, since a pixel with alpha
    // 0 contributes no colour.
    const engine::Image logo{2, 1, {200, 100, 50, 0, 10, 20, 30, 255}};
    ASSERT_TRUE(engine::saveOpaquePng(logo, (assetDir / "ui/achievementLogos/shuaxin01.png").string()));
    const std::filesystem::path copy = dataDir / AchievementDescriptionDialog::shareLogoName;
    struct Case {
        const char* name;
        bool posterInstalled;
        bool writable;  // the data directory takes the copy of the logo
        bool posted;    // the poster's outcome
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"the desktop's local outbox", false, true, true, "ShareSuccess", "PleaseContinue"},
        {"the local outbox cannot be written", false, false, false, "ShareFailed", "PleaseTry"},
        {"posted", true, true, true, "ShareSuccess", "PleaseContinue"},
        {"post refused", true, true, false, "ShareFailed", "PleaseTry"},
        {"logo cannot be copied", true, false, false, "ShareFailed", "PleaseTry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each row. The poster only stores the completion, so the test decides when the
        // outcome arrives and can look at the dialog while it is waiting.
        std::vector<ShareService::Post> posts;
        ShareService::Completion pending;
        if (c.posterInstalled) {
            ShareService::setPoster([&](const ShareService::Post& post, ShareService::Completion done) {
                posts.push_back(post);
                pending = std::move(done);
            });
        } else {
            // An empty poster selects the local outbox, where no completion is held back for the
            // test to call.
            ShareService::setPoster({});
        }
        // A plain file where the data directory should be: nothing can be written under it.
        const std::filesystem::path blocked = dataDir / "blocked";
        std::ofstream(blocked) << "a file, not a folder";
        // Switched before the dialog opens, so the logo copy and the outbox both meet the same
        // writable or blocked path.
        engine::FileUtils::getInstance().setWritablePath(c.writable ? dataDir.string() : blocked.string());
        AchievementDescriptionDialog* dialog = open(0);
        ASSERT_NE(dialog, nullptr);
        press(Utils::find(dialog, "wxShareButton"));
        if (c.posterInstalled && c.writable) {
            ASSERT_EQ(posts.size(), 1u);
            EXPECT_EQ(posts[0].text, "Got new achievement");
            EXPECT_EQ(posts[0].picturePath, copy.string());
            auto copied = engine::loadImageFile(copy.string());
            ASSERT_TRUE(copied) << copied.error();
            EXPECT_EQ(copied->rgba, (std::vector<std::uint8_t>{0, 0, 0, 255, 10, 20, 30, 255}))
                << "the logo is copied where the poster can read it";
            EXPECT_NE(topDialog<LoadingDialog>(scene()), nullptr) << "the indicator waits for the outcome";
            runFrames(5);
            EXPECT_EQ(topDialog<HintDialog>(dialog), nullptr) << "no notice before the outcome";
            pending(c.posted);
        } else {
            // With a poster installed, this shows that a failed logo copy stops the share before
            // the poster is called.
            EXPECT_TRUE(posts.empty());
        }
        runFrames(60);
        if (!c.posterInstalled && c.posted) {
            EXPECT_TRUE(std::filesystem::exists(dataDir / "shares")) << "the post went to the outbox";
        }
        EXPECT_EQ(topDialog<LoadingDialog>(scene()), nullptr);
        auto* hint = topDialog<HintDialog>(dialog);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(text(hint, "titleText"), LanguageSetting::Translate(c.title));
        EXPECT_EQ(text(hint, "contentText"), LanguageSetting::Translate(c.text));
        EXPECT_FALSE(visible(hint, "buttonClose"));
        // A few more frames give a second notice time to appear before they are counted.
        runFrames(5);
        int notices = 0;
        for (engine::Node* child : dialog->getChildren()) notices += dynamic_cast<HintDialog*>(child) != nullptr;
        EXPECT_EQ(notices, 1) << "one outcome, one notice";
        dialog->removeFromParent();
    }
}

}  // namespace
