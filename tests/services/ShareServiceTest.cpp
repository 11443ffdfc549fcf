// Posting: the local outbox that stands in for a network on the desktop (both
// files or none, the outcome a frame later), an installed poster, the settings.
#include "services/ShareService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include <rapidjson/document.h>

#include "TestTemp.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "services/LocalShareOutbox.h"

namespace {

namespace fs = std::filesystem;
// The clock is held at this value, so the file names and the "time" field that contain it can be
// predicted.
constexpr std::int64_t kNow = 1704196800;

// The poster, the file utilities, the clock and the director are shared by the whole process, so
// SetUp puts each in a known state and TearDown puts it back, around a directory emptied for every
// test.
class ShareServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShareService::setPoster({});
        // The trailing slash matters: the tests append file and folder names directly to `dir`.
        dir = testTempPath("shares-test/");
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::FileUtils::resetInstance();
        // The path is set on the instance, so this has to follow resetInstance().
        engine::FileUtils::getInstance().setWritablePath(dir);
        engine::Clock::setNow(kNow);
        engine::Director::resetInstance();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
    }
    void TearDown() override {
        // An ASSERT can leave a test early with its poster still installed. That poster refers to
        // locals that are gone by now, so it must not stay for a later post.
        ShareService::setPoster({});
        engine::Director::resetInstance();
        engine::FileUtils::resetInstance();
        engine::Clock::useSystemTime();
        fs::remove_all(dir);
    }
    // Runs one director step of a sixtieth of a second, in which the local outbox's outcome
    // arrives.
    static void frame() { engine::Director::getInstance()->step(1.0f / 60); }
    std::set<std::string> outbox() const {
        std::set<std::string> names;
        std::error_code ec;
        // With an error code, a missing folder gives an empty listing instead of an exception, so
        // this also works before the first post has made the folder. The set makes the order of
        // the listing irrelevant.
        for (const auto& entry : fs::directory_iterator(dir + LocalShareOutbox::folderName, ec))
            names.insert(entry.path().filename().string());
        return names;
    }
    // A capture as the screen gives it: 720x1280, opaque.
    std::string capture() const {
        engine::Image image{720, 1280, std::vector<std::uint8_t>(720 * 1280 * 4, 255)};
        const std::string path = dir + "ShareCap.png";
        EXPECT_TRUE(engine::saveOpaquePng(image, path));
        return path;
    }
    std::string dir;
};

TEST_F(ShareServiceTest, APostWritesItsPictureAndOneJsonLineAndSucceedsAFrameLater) {
    // Keeping every outcome in a list shows a callback that runs twice as well as one that does
    // not run.
    std::vector<bool> outcomes;
    ShareService::post({"Pindora", "https://store.example/pindora", "Pindora Level 7 Perfect Score!", "second", capture()},
                       [&](bool posted) { outcomes.push_back(posted); });
    EXPECT_TRUE(outcomes.empty()) << "the outcome comes in a later frame, as a network's would";
    frame();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    // Names are made of the clock's seconds and a number that starts at 1; the picture and its
    // line share the stem.
    const std::string stem = "post-" + std::to_string(kNow) + "-1";
    EXPECT_EQ(outbox(), (std::set<std::string>{stem + ".json", stem + ".png"}));

    auto picture = engine::loadImageFile(dir + "shares/" + stem + ".png");
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture->height, LocalShareOutbox::maxPictureHeight);
    // The 720x1280 capture is reduced with its shape kept: 360 is half of 720, so the height limit
    // checked above is half of 1280, 640.
    EXPECT_EQ(picture->width, 360);
    std::ifstream in(dir + "shares/" + stem + ".json");
    std::string line, more;
    std::getline(in, line);
    // A newline at the end of the line is allowed: with nothing after it, the second getline still
    // fails.
    EXPECT_FALSE(std::getline(in, more)) << "one line";
    rapidjson::Document json;
    json.Parse(line.c_str());
    // Stops the test here, since the lookups below need a parsed object with members.
    ASSERT_FALSE(json.HasParseError()) << line;
    EXPECT_STREQ(json["name"].GetString(), "Pindora");
    EXPECT_STREQ(json["link"].GetString(), "https://store.example/pindora");
    EXPECT_STREQ(json["text"].GetString(), "Pindora Level 7 Perfect Score!");
    EXPECT_STREQ(json["secondText"].GetString(), "second");
    // The line names the picture by its bare file name, without the folder, so the pair stays
    // matched if the folder moves.
    EXPECT_EQ(json["picture"].GetString(), stem + ".png");
    EXPECT_EQ(json["time"].GetInt64(), kNow);

    // A second post in the same second gets names of its own; one without a picture is a line only.
    ShareService::post({"Pindora", "", "Great game, go try it!", "", ""}, [&](bool posted) { outcomes.push_back(posted); });
    frame();
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    // Two files from the first post and one line from the second. The clock has not moved, so the
    // number alone, now 2, keeps the names apart.
    EXPECT_EQ(outbox().size(), 3u);
    EXPECT_TRUE(outbox().contains("post-" + std::to_string(kNow) + "-2.json"));
}

TEST_F(ShareServiceTest, AFailedPostReportsFailureAndLeavesNothingHalfWritten) {
    // The last case blocks exactly this name, so it works because the post is numbered 1 again
    // after two failed ones.
    const std::string stem = "post-" + std::to_string(kNow) + "-1";
    const struct {
        const char* what;
        std::function<std::string()> prepare;  // the picture to post
    } cases[] = {
        {"the writable directory is a file",
         [&] {
             const std::string picture = capture();
             const std::string blocked = dir + "blocked";
             std::ofstream(blocked) << "a file, not a folder";
             engine::FileUtils::getInstance().setWritablePath(blocked);
             return picture;
         }},
        {"the picture cannot be read", [&] { return dir + "missing.png"; }},
        {"the line cannot be written after the picture was",
         [&] {
             // The line is first written under a .json.tmp name. A folder already standing there
             // makes that write fail once the picture is in place, so the picture has to be taken
             // away again.
             fs::create_directories(dir + "shares/" + stem + ".json.tmp");
             return capture();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string picture = c.prepare();
        std::vector<bool> outcomes;
        ShareService::post({"Pindora", "", "text", "", picture}, [&](bool posted) { outcomes.push_back(posted); });
        frame();
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        // The one leftover allowed is the folder the last case made itself; a .png or a finished
        // .json fails the check.
        for (const std::string& name : outbox())
            EXPECT_TRUE(name.ends_with(".json.tmp")) << name << " is left in the outbox";
        // Undoes the first case's path and removes the last case's folder, so that each case
        // starts from an empty outbox.
        engine::FileUtils::getInstance().setWritablePath(dir);
        fs::remove_all(dir + "shares");
    }
}

TEST_F(ShareServiceTest, AnInstalledPosterGetsThePostAndDecidesTheOutcome) {
    std::vector<ShareService::Post> seen;
    // Holds the completion so that the test, acting as the network, chooses when the post ends.
    ShareService::Completion pending;
    ShareService::setPoster([&](const ShareService::Post& post, ShareService::Completion done) {
        seen.push_back(post);
        pending = std::move(done);
    });
    EXPECT_TRUE(ShareService::hasPoster());
    std::vector<bool> outcomes;
    ShareService::post({"Pindora", "link", "Got new achievement", "", "/data/tmpLogo.png"},
                       [&](bool posted) { outcomes.push_back(posted); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Got new achievement");
    EXPECT_EQ(seen[0].picturePath, "/data/tmpLogo.png");
    EXPECT_TRUE(outcomes.empty()) << "the outcome waits for the poster";
    // Calling the completion reports the outcome at once; no frame() is needed, unlike with the
    // local outbox.
    pending(true);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(outbox().empty()) << "nothing went to the local outbox";

    // A poster may remove itself while posting; the next post goes to the outbox.
    ShareService::setPoster([&](const ShareService::Post&, ShareService::Completion done) {
        // This replaces the stored poster while it is still running, and `done` is called
        // afterwards. The service must therefore keep the running function and its arguments alive
        // until the call returns.
        ShareService::setPoster({});
        done(false);
    });
    ShareService::post({}, [&](bool posted) { outcomes.push_back(posted); });
    EXPECT_FALSE(ShareService::hasPoster());
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

TEST_F(ShareServiceTest, StoreLinkAndDisplayNamesComeFromTheSettings) {
    // The settings are shared by the process, so they are saved here and put back at the end. The
    // checks in between are EXPECTs, which do not leave the test, so a failed one still reaches
    // that last step.
    const ShareService::Settings kept = ShareService::settings();
    ::setenv(ShareService::storeUrlVariable, "https://store.example/app", 1);
    ::setenv(ShareService::chineseDisplayNameVariable, "品多拉", 1);
    ::unsetenv(ShareService::displayNameVariable);
    // Setting the variables is not enough: they are read by settingsFromEnvironment(), and
    // configure() puts the result to use.
    ShareService::configure(ShareService::settingsFromEnvironment());
    EXPECT_EQ(ShareService::getAppStoreURL(), "https://store.example/app");
    EXPECT_EQ(ShareService::getChineseDisplayName(), "品多拉");
    EXPECT_EQ(ShareService::getDisplayName(), "Pindora") << "the default when the environment says nothing";
    ::unsetenv(ShareService::storeUrlVariable);
    ::unsetenv(ShareService::chineseDisplayNameVariable);
    ShareService::configure(kept);
}

}  // namespace
