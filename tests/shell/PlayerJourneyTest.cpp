// A player's way through the dialogs, as fingers reach them: from the map's
// goals dialog into a level, a perfect win, its score shared into the outbox,
// back on the map the day's stamina share claimed, and after a restart the
// profile and the outbox hold all of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MapTestSupport.h"
#include "ShellFixture.h"
#include "app/driver/LevelDriver.h"
#include "app/driver/TapList.h"
#include "core/GlobalConstants.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "engine/RenderTexture.h"
#include "profile/UserZindo.h"
#include "shell/MapLayer.h"
#include "ui/ShareScoreDialog.h"
#include "ui/ShareStaminaDialog.h"
#include "ui/VictoryDialog.h"


namespace shelltest {
namespace {

using PlayerJourneyTest = ShellTest;

// Every cell of the board, row by row, twice over: it wins a level whatever the cells hold.
std::string sweep() {
    std::string taps;
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) taps += std::to_string(r) + "," + std::to_string(c) + ";";
    return taps;
}

std::size_t postsIn(const std::filesystem::path& dir) {
    std::size_t lines = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "shares", ec))
        lines += entry.path().extension() == ".json";
    return lines;
}

TEST_F(PlayerJourneyTest, StartWinShareTheScoreClaimTheStaminaShareAndFindItAllAfterARestart) {
    // Level 2 as shipped, with star thresholds any win passes, so the win is perfect.
    std::ifstream shipped(std::filesystem::path(PINDORA_SOURCE_ASSET_DIR) / "levels/2.json");
    std::string level((std::istreambuf_iterator<char>(shipped)), {});
    const std::size_t stars = level.find("\"stars\"");
    ASSERT_NE(stars, std::string::npos);
    level.replace(stars, level.find(']', stars) + 1 - stars, "\"stars\": [10, 20, 30]");
    std::filesystem::create_directories(assetDir / "levels");
    std::ofstream(assetDir / "levels/2.json") << level;
    // The window's capture, drawn here as a plain picture of the design screen.
    engine::setCaptureBackend([](engine::Node*, const engine::Size&, const std::string& path) {
        return engine::saveOpaquePng({960, 1707, std::vector<std::uint8_t>(960 * 1707 * 4, 180)}, path);
    });

    winUnlocked({3});
    UserZindo* user = UserZindo::inst();
    user->setTutorialLevel(UserZindo::MaxLevels, true);
    user->modStamina(Global::MaxStamina - user->getStamina(), true);
    MapLayer* map = showMap(2, 2, false, false);
    ASSERT_NE(map, nullptr);
    map->enterLevelCallback(Utils::find<engine::Label>(map->findButtonNode(2), "text"));
    LevelDriver driver{LevelDriver::stepDirector, "test"};
    auto entries = parseTapList("press:goalsConfirmButton;" + sweep() + "press:buttonShare;press:wxShareButton");
    ASSERT_TRUE(entries) << entries.error();
    const engine::Status played = driver.play(*entries, 60 * 180);
    ASSERT_TRUE(played) << played.error();
    runSeconds(1);
    EXPECT_EQ(user->getLevelStar(2), 3);
    EXPECT_EQ(postsIn(dataDir), 1u) << "the perfect score is in the outbox";

    // Back on the map with stamina to spare for the share: the stamina dialog offers it.
    // Each dialog slides out before the finger reaches the one below it.
    for (const char* button : {"press:buttonConfirm", "press:shareExitButton", "press:buttonClose"}) {
        auto back = parseTapList(button);
        ASSERT_TRUE(back);
        ASSERT_TRUE(driver.play(*back, 60 * 60));
        runSeconds(1);
    }
    ASSERT_TRUE(driver.runUntil([] { return ShellTest::runningLayer<MapLayer>() != nullptr; }, 60 * 60));
    runSeconds(2);
    user->modStamina(20 - user->getStamina(), true);
    auto claim = parseTapList("press:staminaButton;press:wxShareButton");
    ASSERT_TRUE(claim);
    ASSERT_TRUE(driver.play(*claim, 60 * 60));
    runSeconds(2);
    EXPECT_EQ(user->getStamina(), 30);
    EXPECT_EQ(user->getShareStaminaQuota(), 0);
    EXPECT_EQ(postsIn(dataDir), 2u);

    // A restart reads it all back from the store.
    engine::setCaptureBackend(nullptr);
    UserZindo::resetInstance();
    UserZindo::inst()->loadLocalUser();
    UserZindo* again = UserZindo::inst();
    EXPECT_EQ(again->getLevelStar(2), 3);
    EXPECT_EQ(again->getNextLevel(), 3);
    EXPECT_EQ(again->getStamina(), 30);
    EXPECT_EQ(again->getShareStaminaQuota(), 0) << "today's share is spent";
    EXPECT_EQ(postsIn(dataDir), 2u);
}

}  // namespace
}  // namespace shelltest
