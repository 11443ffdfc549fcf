// The share flows a player meets: the perfect score's capture and share from
// the victory dialog, and the daily stamina share (post or video) over the
// stamina dialog, each through the desktop's local outbox or a scripted ad.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "EconomyFixture.h"
#include "ScriptedAds.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "fx/SFX.h"
#include "profile/UserZindo.h"
#include "ui/HintDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadingDialog.h"
#include "ui/LossDialog.h"
#include "ui/ShareScoreDialog.h"
#include "ui/ShareStaminaDialog.h"
#include "ui/StaminaDialog.h"
#include "ui/ThanksWatchDialog.h"
#include "ui/VictoryDialog.h"
#include "ui/VictoryScore.h"

namespace economytest {
namespace {

namespace fs = std::filesystem;

// Drives the share and reward-video dialogs through taps and stepped frames, then checks what the
// player sees and what was written or paid. SetUp pins the time zone before the economy fixture
// starts, and TearDown takes away the capture backend and ad plugin before the fixture goes. The
// helpers build a starting state: a picture on disk, a three-star victory, or a stamina dialog at
// a chosen stamina. Outcomes arrive some frames after a tap, so the tests run the scene on before
// they look. Several tables share one player and one clock across their rows, so the order of
// those rows matters.
class ShareDialogsTest : public EconomyTest {
protected:
    void SetUp() override {
        // Days turn at UTC midnight here, whatever the machine's zone.
        const char* zone = std::getenv("TZ");
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        savedZone = zone ? zone : "";
        // Tells an unset TZ from an empty one, since savedZone is empty in both cases and TearDown
        // must restore them differently.
        hadZone = zone != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // Comes after the zone is set, so any local time the fixture works out is already in UTC.
        EconomyTest::SetUp();
    }
    // The capture backend goes first because a test's lambda refers to that test's local
    // variables, which no longer exist here. The zone goes back last, after the fixture has
    // finished with the clock.
    void TearDown() override {
        engine::setCaptureBackend(nullptr);
        AdManager::registerPlugin(nullptr);
        EconomyTest::TearDown();
        if (hadZone) ::setenv("TZ", savedZone.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    // A capture as the window gives it: the design screen at one pixel per unit.
    static void writeCapture(const std::string& path, std::uint8_t shade) {
        // Four bytes a pixel, 960 * 1707 * 4 = 6554880 in all, each set to `shade`, the alpha
        // included. A failed ASSERT below leaves only this helper; the calling test goes on.
        engine::Image screen{960, 1707, std::vector<std::uint8_t>(960 * 1707 * 4, shade)};
        ASSERT_TRUE(engine::saveOpaquePng(screen, path));
    }
    // Names of the files in the shares folder, sorted because a directory is listed in no fixed
    // order. With the error code passed in, a missing folder gives an empty list instead of an
    // exception, so "nothing was posted" can be checked by size.
    std::vector<std::string> outbox() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dataDir / "shares", ec)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Level 7 won with three stars and 9000 points, already shown. Its stars are still landing on
    // return, so call land() before tapping a button that has to answer.
    VictoryDialog* perfectVictory() {
        auto* dialog = VictoryDialog::create(5, 5, 7, 3, 9000, engine::Node::create(), {}, {}, {});
        show(dialog);
        return dialog;
    }
    // The stamina share over a stamina dialog at `stamina`: the offer it adds, or nullptr.
    ShareStaminaDialog* openStaminaShare(int stamina) {
        UserZindo* user = UserZindo::inst();
        // modStamina takes a change, not a total: going from 30 to 20 passes -10.
        user->modStamina(stamina - user->getStamina(), true);
        auto* staminaDialog = StaminaDialog::create({}, {});
        show(staminaDialog);
        // Only the stamina dialog's direct children are searched, so an offer placed deeper or
        // straight on the scene would count as not offered.
        for (engine::Node* child : staminaDialog->getChildren())
            if (auto* offer = dynamic_cast<ShareStaminaDialog*>(child)) return offer;
        return nullptr;
    }
    // Steps 60 frames a second until no star is landing and the dialog is idle. The limit of 600
    // frames, ten seconds, makes a dialog that never settles fail the later checks instead of
    // hanging the run.
    static void land(VictoryDialog* dialog) {
        for (int frame = 0; frame < 600 && (dialog->getStarsLanding() > 0 || dialog->isBusy()); ++frame)
            engine::Director::getInstance()->step(1.0f / 60);
    }
    std::string savedZone;
    bool hadZone = false;
};

// Walks the banner's timeline once with three stars and once without: just before captureTime,
// just after it, then past showTime. The backend here writes its picture within the call, so the
// file can be read as soon as the count has gone up.
TEST_F(ShareDialogsTest, APerfectBannerCapturesTheScreenHalfwayAndReplacesTheOldCapture) {
    int captures = 0;
    engine::setCaptureBackend([&](engine::Node*, const engine::Size&, const std::string& path) -> engine::Status {
        ++captures;
        writeCapture(path, 200);
        return engine::success();
    });
    const std::string path = ShareScoreDialog::capturePath();
    struct Case {
        bool threeStars;
        int captures;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.threeStars);
        captures = 0;
        // Plain text that cannot be decoded as an image, so a later successful load proves the
        // file was replaced. The temporary stream closes at the end of the statement, which puts
        // the text on disk before the banner starts.
        std::ofstream(path) << "the capture of an earlier victory";
        bool done = false;
        auto* banner = VictoryScore::create(9000, 5000, c.threeStars, true, [&] { done = true; });
        scene->addChild(banner);
        // The banner leaves the scene by itself at the end; this reference keeps it alive for the
        // getParent check.
        engine::RefPtr<VictoryScore> keep(banner);
        runSeconds(VictoryScore::captureTime - 0.1f);
        EXPECT_EQ(captures, 0);
        // Now 0.1 s past captureTime, so the single capture of a perfect score must fall inside
        // this 0.2 s window.
        runSeconds(0.2f);
        EXPECT_EQ(captures, c.captures);
        // A perfect score's old capture is gone before the new one is asked for; another keeps it.
        auto image = engine::loadImageFile(path);
        // Without three stars the old text is still there and fails to load, so `ok` follows
        // threeStars in both cases.
        EXPECT_EQ(image.ok(), c.threeStars);
        if (image) {
            EXPECT_EQ(image->height, 1707);
        }
        EXPECT_FALSE(done);
        // Adds up to showTime + 0.1 s since the banner was added, just past its end.
        runSeconds(VictoryScore::showTime - VictoryScore::captureTime);
        EXPECT_TRUE(done);
        EXPECT_EQ(banner->getParent(), nullptr) << "the banner removes itself";
    }
}

TEST_F(ShareDialogsTest, TheBannersPiecesSlideInAndItsRaysAndSparklesShow) {
    auto* banner = VictoryScore::create(9000, 9000, false, true, {});
    scene->addChild(banner);
    auto* yellow = banner->getChildByName<engine::Sprite>("vic/huangji.webp");
    ASSERT_NE(yellow, nullptr);
    // A copy, taken before any frame runs, because the sprite's own position changes as it slides.
    const engine::Vec2 start = yellow->getPosition();
    runSeconds(0.6f);
    EXPECT_LT(start.x, yellow->getPositionX() - 100) << "the yellow star came in from the left";
    runSeconds(0.4f);
    EXPECT_EQ(yellow->getOpacity(), 255);
    int rays = 0, sparkles = 0;
    for (engine::Node* child : banner->getChildren()) {
        // Each condition adds 1 when true and 0 when false, so these lines count children. Rays
        // are found by name; sparkles are the unnamed children with an action still running, so
        // giving sparkles a name would break the count.
        rays += child->getName() == "ray" && child->isVisible();
        sparkles += child->getName().empty() && child->getNumberOfRunningActions() > 0;
    }
    EXPECT_EQ(rays, 9);
    EXPECT_GE(sparkles, 4);
}

// Taps the same button three times: while the stars land, with no picture on disk, and with one.
// Only the last may open the share dialog.
TEST_F(ShareDialogsTest, TheVictoryShareButtonOpensTheShareOnceAPictureIsThere) {
    const std::string path = ShareScoreDialog::capturePath();
    auto* dialog = perfectVictory();
    EXPECT_FALSE(Utils::find(dialog, "buttonRetry")->isVisible());
    EXPECT_TRUE(Utils::find(dialog, "buttonShare")->isVisible());
    tap(dialog, "buttonShare");
    runFrames(2);
    EXPECT_EQ(findOpen<HintDialog>(), nullptr) << "not heard while the stars land";
    land(dialog);

    // No capture (it failed, or has not landed yet): the hint, and no share dialog.
    tap(dialog, "buttonShare");
    runSeconds(1);
    auto* hint = findOpen<HintDialog>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(text(hint, "titleText"), LanguageSetting::Translate("ScreenCapFail"));
    EXPECT_EQ(text(hint, "contentText"), LanguageSetting::Translate("WaitTry"));
    EXPECT_FALSE(Utils::find(hint, "buttonClose")->isVisible());
    EXPECT_EQ(findOpen<ShareScoreDialog>(), nullptr);
    // Leaves no hint open, so what the next tap opens stands alone.
    hint->removeFromParent();

    // With a capture: the share dialog, the picture shrunk in place to 640 high without alpha.
    writeCapture(path, 90);
    tap(dialog, "buttonShare");
    runSeconds(1);
    auto* share = findOpen<ShareScoreDialog>();
    ASSERT_NE(share, nullptr);
    // Read back only after the dialog has opened, since opening it is what rewrites the picture at
    // the same path.
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), {});
    ASSERT_GT(bytes.size(), 26u);
    // Byte 25 of a PNG is the colour type in its header, and 2 means colour without alpha. The
    // size check above keeps this index within the string.
    EXPECT_EQ(static_cast<int>(bytes[25]), 2) << "RGB, no alpha";
    auto shrunk = engine::decodeImage(bytes, path);
    ASSERT_TRUE(shrunk) << shrunk.error();
    EXPECT_EQ(shrunk->height, ShareScoreDialog::captureHeight);
    // The width keeps the screen's proportions and is rounded down: 960 * 640 / 1707 is about
    // 359.9.
    EXPECT_EQ(shrunk->width, 359);
    auto* preview = Utils::find<engine::Sprite>(share, "screenCap");
    ASSERT_NE(preview, nullptr);
    EXPECT_FLOAT_EQ(preview->getContentSize().height * preview->getScale(), ShareScoreDialog::previewHeight);
}

// Posts the same score with a usable data folder and with one that cannot hold the outbox, and
// compares the notice shown and the files left behind.
TEST_F(ShareDialogsTest, ThePerfectScoreGoesToTheOutboxAndItsOutcomeIsShown) {
    struct Case {
        const char* name;
        bool writable;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"posted", true, "ShareSuccess", "PleaseContinue"},
        {"the data folder cannot be written", false, "ShareFailed", "PleaseTry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ShareScoreDialog::capturePath();
        writeCapture(path, 120);
        auto* dialog = ShareScoreDialog::create(7, path);
        show(dialog);
        const fs::path blocked = dataDir / "blocked";
        std::ofstream(blocked) << "a file, not a folder";
        // With a plain file as the writable path, no folder can be made below it, so the post
        // fails. It is switched only after the dialog is up, so that just the post is affected.
        if (!c.writable) engine::FileUtils::getInstance().setWritablePath(blocked.string());
        tap(dialog, "wxShareButton");
        runFrames(1);
        EXPECT_EQ(findOpen<HintDialog>(), nullptr) << "no notice before the outcome";
        runSeconds(1);
        auto* hint = findOpen<HintDialog>();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(text(hint, "titleText"), LanguageSetting::Translate(c.title));
        EXPECT_EQ(text(hint, "contentText"), LanguageSetting::Translate(c.text));
        // A post leaves two files. The first by name is the text record read below, and its level
        // comes from the 7 given to create.
        EXPECT_EQ(outbox().size(), c.writable ? 2u : 0u);
        if (c.writable) {
            std::ifstream line(dataDir / "shares" / outbox().front());
            std::string json((std::istreambuf_iterator<char>(line)), {});
            EXPECT_NE(json.find("\"text\":\"Pindora Level 7 Perfect Score!\""), std::string::npos) << json;
        }
        // Restored before the next case, which writes its capture and opens its dialog in the real
        // data folder.
        engine::FileUtils::getInstance().setWritablePath(dataDir.string());
        dialog->removeFromParent();
        // Without this the failing case would find the two files of the posted one and not the 0
        // it expects.
        fs::remove_all(dataDir / "shares");
    }
}

TEST_F(ShareDialogsTest, TheVictoryDialogAsksTheRatingPromptWhichAsksNothingHere) {
    // The message is looked for in the debug output, so the level is raised before the dialog is
    // made and put back to Warning afterwards.
    engine::setLogLevel(engine::LogLevel::Debug);
    ::testing::internal::CaptureStderr();
    perfectVictory();
    const std::string log = ::testing::internal::GetCapturedStderr();
    engine::setLogLevel(engine::LogLevel::Warning);
    EXPECT_NE(log.find("rating: no rating prompt on this platform; nothing asked"), std::string::npos) << log;
}

TEST_F(ShareDialogsTest, TheStaminaDialogOffersTheShareWhenItCanGiveItsFullBonus) {
    struct Case {
        int stamina;
        bool quotaUsed;
        bool offered;
    };
    // 20 and 21 are the two sides of the limit: with ten more they make 30 and 31, and only the
    // first is offered. The case that spends the quota must stay last, because nothing gives the
    // quota back between cases.
    for (const Case c : {Case{20, false, true}, Case{21, false, false}, Case{0, false, true}, Case{10, true, false}}) {
        SCOPED_TRACE(c.stamina);
        UserZindo* user = UserZindo::inst();
        user->modStamina(c.stamina - user->getStamina(), true);
        if (c.quotaUsed) user->consumeShareStaminaQuota();
        // Checks the rule by itself; the dialog opened below must then come to the same answer.
        EXPECT_EQ(ShareStaminaDialog::isOffered(user->getStamina(), user->getShareStaminaQuota()), c.offered);
        auto* dialog = StaminaDialog::create({}, {});
        show(dialog);
        EXPECT_EQ(findOpen<ShareStaminaDialog>() != nullptr, c.offered);
        dialog->removeFromParent();
    }
}

// A dialog counts as closed once it has left its parent. The caller must hold a reference, as
// leaving the parent may otherwise destroy the node.
bool closed(engine::Node* dialog) { return dialog->getParent() == nullptr; }

// The steps follow one player through a day and build on each other. The failure keeps the quota
// at 1, so the next step can still post and go from 20 to 30. At 23:59 there is no offer; 60
// seconds later it is midnight UTC, and 15 becomes 25.
TEST_F(ShareDialogsTest, TheStaminaSharePaysTenOnceADayAndAFailureKeepsTheQuota) {
    UserZindo* user = UserZindo::inst();
    struct Step {
        const char* name;
        std::int64_t secondsLater;  // the clock moves on first (the fixture starts at 12:00)
        bool writable;
        int staminaBefore;
        int staminaAfter;
        int quotaAfter;
        bool dialogCloses;
    };
    const Step steps[] = {
        {"a failed post", 0, false, 20, 20, 1, false},
        {"a post", 0, true, 20, 30, 0, true},
        {"the same day: no offer", 11 * 3600 + 59 * 60, true, 20, 20, 0, false},
        {"after midnight the quota is back", 60, true, 15, 25, 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        engine::Clock::advance(s.secondsLater);
        auto* offer = openStaminaShare(s.staminaBefore);
        // The words "no offer" in a step's name choose this branch, so keep them when renaming the
        // step. Its staminaAfter, quotaAfter and dialogCloses are not read.
        if (std::string(s.name).find("no offer") != std::string::npos) {
            EXPECT_EQ(offer, nullptr);
            EXPECT_EQ(user->getShareStaminaQuota(), 0);
            continue;
        }
        ASSERT_NE(offer, nullptr);
        engine::RefPtr<ShareStaminaDialog> keep(offer);
        const fs::path blocked = dataDir / "blocked";
        std::ofstream(blocked) << "a file, not a folder";
        if (!s.writable) engine::FileUtils::getInstance().setWritablePath(blocked.string());
        tap(offer, "wxShareButton");
        EXPECT_NE(findOpen<LoadingDialog>(), nullptr) << "the indicator waits for the outcome";
        runSeconds(1);
        // Put back only after the second has run, since the post must meet the blocked path for
        // the failure to happen.
        engine::FileUtils::getInstance().setWritablePath(dataDir.string());
        EXPECT_EQ(findOpen<LoadingDialog>(), nullptr);
        EXPECT_EQ(ShareStaminaDialog::loading(), nullptr);
        EXPECT_EQ(user->getStamina(), s.staminaAfter);
        EXPECT_EQ(user->getShareStaminaQuota(), s.quotaAfter);
        EXPECT_EQ(closed(offer), s.dialogCloses);
        if (s.writable) {
            EXPECT_FALSE(outbox().empty());
            EXPECT_TRUE(fs::exists(dataDir / ShareStaminaDialog::pictureName)) << "the posted picture is the logo";
        }
        scene->removeAllChildren();
    }
    // Spent today: an offer still open greys out both its buttons.
    ASSERT_EQ(user->getShareStaminaQuota(), 0);
    // Created directly, because the stamina dialog would not offer a share with the quota at 0.
    auto* spent = ShareStaminaDialog::create();
    show(spent);
    for (const char* name : {"wxShareButton", "qqShareButton"}) {
        auto* button = Utils::find<engine::Button>(spent, name);
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_FALSE(button->isBright()) << name;
    }
}

// The early close runs first and leaves the quota at 1, so the full view can still be paid: 20
// becomes 30 and the quota 0.
TEST_F(ShareDialogsTest, TheStaminaVideoMutesThenPaysOnlyAFullView) {
    auto ads = std::make_shared<ScriptedAds>();
    ads->vungle = true;
    ads->holdOpen = true;
    AdManager::registerPlugin(ads);
    // The manager is made anew after each change of plugin, so that it works with the one just
    // registered.
    AdManager::resetInstance();
    UserZindo* user = UserZindo::inst();
    struct Case {
        const char* name;
        bool watched;
        int stamina;
        bool closes;
    };
    for (const Case c : {Case{"closed early", false, 20, false}, Case{"watched to the end", true, 30, true}}) {
        SCOPED_TRACE(c.name);
        ads->watchToTheEnd = c.watched;
        auto* offer = openStaminaShare(20);
        ASSERT_NE(offer, nullptr);
        engine::RefPtr<ShareStaminaDialog> keep(offer);
        auto* video = Utils::find<engine::Button>(offer, "qqShareButton");
        ASSERT_TRUE(video->isEnabled());
        ASSERT_TRUE(video->isBright());
        // Music is switched on first, so finding it off after the tap shows that the video muted
        // it.
        SFX::enableBGM(true);
        tap(offer, "qqShareButton");
        EXPECT_FALSE(SFX::isBGMEnabled()) << "quiet while the video plays";
        ads->finish();
        EXPECT_EQ(SFX::isBGMEnabled(), user->getIsMusicOn()) << "the player's setting is back";
        runSeconds(1);
        EXPECT_EQ(user->getStamina(), c.stamina);
        EXPECT_EQ(user->getShareStaminaQuota(), c.closes ? 0 : 1);
        EXPECT_EQ(closed(offer), c.closes);
        scene->removeAllChildren();
    }
    // Without an ad network the video button is grey and takes no touch.
    AdManager::registerPlugin(nullptr);
    AdManager::resetInstance();
    // A day later the quota spent above is back. Without this there would be no offer at all, and
    // the grey button could not be put down to the missing ad network.
    engine::Clock::advance(24 * 3600);
    auto* offer = openStaminaShare(20);
    ASSERT_NE(offer, nullptr);
    auto* video = Utils::find<engine::Button>(offer, "qqShareButton");
    EXPECT_FALSE(video->isEnabled());
    EXPECT_FALSE(video->isBright());
}

TEST_F(ShareDialogsTest, TheLossDialogsVideoMutesTheGameAndItsThanksContinues) {
    auto ads = std::make_shared<ScriptedAds>();
    ads->chartboostVideo = true;
    ads->holdOpen = true;
    AdManager::registerPlugin(ads);
    AdManager::resetInstance();
    // Records each call with its argument, so the comparison at the end checks both that the game
    // continued exactly once and that it was by video.
    std::vector<bool> continued;
    // Whether a video is ready is asked here, so the plugin must be registered before the dialog
    // is created for buttonAD to show.
    auto* dialog = LossDialog::create(5, nullptr, ConditionType::Steps, false, AdManager::inst()->isVideoRewardReady(),
                                      {}, [&](bool byVideo) { continued.push_back(byVideo); }, {});
    show(dialog);
    ASSERT_TRUE(Utils::find(dialog, "buttonAD")->isVisible());
    SFX::enableBGM(true);
    tap(dialog, "buttonAD");
    EXPECT_FALSE(SFX::isBGMEnabled());
    ads->watchToTheEnd = false;  // the continue does not depend on the reward
    ads->finish();
    EXPECT_TRUE(SFX::isBGMEnabled());
    runSeconds(1);
    auto* thanks = findOpen<ThanksWatchDialog>();
    ASSERT_NE(thanks, nullptr);
    tap(thanks, "buttonConfirm");
    runSeconds(2);
    EXPECT_EQ(continued, std::vector<bool>{true});
}

}  // namespace
}  // namespace economytest
