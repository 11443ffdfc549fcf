// The overlay buttons of the map: each opens its dialog over the map, and the
// dialog closes again.
#include <gtest/gtest.h>

#include <functional>

#include "MapTestSupport.h"
#include "ShellFixture.h"
#include "core/GlobalRewardTables.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "profile/UserZindo.h"
#include "shell/ConfigDialog.h"
#include "shell/FreeDiamondDialog.h"
#include "shell/GameApp.h"
#include "shell/LanguageSettingDialog.h"
#include "shell/LoginLayer.h"
#include "shell/MapLayer.h"
#include "shell/StarsBonusDialog.h"
#include "ui/AchievementDialog.h"
#include "ui/BagDialog.h"
#include "ui/BoosterReminderDialog.h"
#include "ui/HintDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/ResetDialog.h"
#include "ui/ShopDialog.h"

namespace shelltest {
namespace {

class MapOverlayTest : public ShellTest {
protected:
    // Scaled buttons need a picture with a size to be hit; the real pictures come from the art build.
    void SetUp() override {
        // An override replaces the base version, so the fixture's own preparation has to be called
        // here. It comes first, and the pictures are written into the environment it leaves.
        ShellTest::SetUp();
        writePictures({"ui/Dialogs/buttonGreen.webp", "ui/vic/star.webp"});
    }
};

// Past level 30, so "reset" and the booster board are shown.
constexpr int wonLevels = 31;

// One row of the table: how to open a dialog, how to find it and which button closes it. The
// finder is a function and not a pointer because it is asked three times, before opening, while
// open and after closing, and gives null whenever the dialog is absent.
struct ButtonCase {
    const char* name;
    std::function<void(MapLayer*)> open;
    std::function<TransitionLayer*(MapLayer*)> dialog;
    const char* closeButton;
};

template <class T>
std::function<TransitionLayer*(MapLayer*)> dialogOf() {
    // The explicit return type turns every dialog class into its common base, so that different
    // dialogs fit into one table. T must derive from TransitionLayer for this to compile.
    return [](MapLayer* map) -> TransitionLayer* { return mapChild<T>(map); };
}

std::function<void(MapLayer*)> tapOn(const char* button) {
    // Only the pointer to the name is captured, so the name must outlive the returned function, as
    // a string literal does. A failed ASSERT leaves just this lambda; the test itself stops
    // afterwards, when it finds no dialog.
    return [button](MapLayer* map) {
        engine::Node* node = Utils::find(map->getInfoLayer(), button);
        ASSERT_NE(node, nullptr) << button;
        ASSERT_TRUE(node->isVisible()) << button;
        press(node);
    };
}

TEST_F(MapOverlayTest, EveryButtonOpensItsDialogAndTheDialogCloses) {
    const ButtonCase cases[] = {
        {"shop", tapOn("shop"), dialogOf<ShopDialog>(), "buttonClose"},
        {"diamondsButton", tapOn("diamondsButton"), dialogOf<ShopDialog>(), "buttonClose"},
        {"backpack", tapOn("backpack"), dialogOf<BagDialog>(), "buttonClose"},
        {"config", tapOn("config"), dialogOf<ConfigDialog>(), "buttonClose"},
        {"reset", tapOn("reset"), dialogOf<ResetDialog>(), "exitButton"},
        {"starsButton", tapOn("starsButton"), dialogOf<StarsBonusDialog>(), "bonusExitButton"},
        {"boosterButton", tapOn("boosterButton"), dialogOf<BoosterReminderDialog>(), "exitButton"},
        {"achievementButton", tapOn("achievementButton"), dialogOf<AchievementDialog>(), "buttonClose"},
        // No ad network here, so the watched video is stood in for by its reward.
        {"free-diamond video", [](MapLayer* map) { map->onVideoAdReward(); }, dialogOf<FreeDiamondDialog>(),
         "buttonConfirm"},
    };
    winUnlocked(std::vector<int>(wonLevels, 1));
    MapLayer* map = showMap(wonLevels + 1, wonLevels + 1, false, false);
    ASSERT_NE(map, nullptr);
    for (const ButtonCase& c : cases) {
        // Also proves that the previous row cleaned up: the shop and diamonds buttons open the
        // same kind of dialog, and one left over would make the second row pass without its button
        // working.
        EXPECT_EQ(c.dialog(map), nullptr) << c.name;
        c.open(map);
        runSeconds(1);
        TransitionLayer* dialog = c.dialog(map);
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog->getLocalZOrder(), 100) << c.name;
        press(Utils::find(dialog, c.closeButton));
        runSeconds(1);
        EXPECT_EQ(c.dialog(map), nullptr) << c.name << " closes";
    }
    EXPECT_EQ(UserZindo::inst()->getNextLevel(), wonLevels + 1) << "nothing was reset on the way";
}

TEST_F(MapOverlayTest, AResetFromTheMapStartsItAgainAtLevelOne) {
    // 71 wins at two stars put the map at level 72, far enough up that the segments of levels 1 to
    // 50 are not the ones loaded. After the reset the map has to choose its segments anew and not
    // merely scroll.
    winUnlocked(std::vector<int>(wonLevels + 40, 2));
    MapLayer* map = showMap(wonLevels + 41, wonLevels + 41, false, false);
    ASSERT_NE(map, nullptr);
    const int diamonds = UserZindo::inst()->getDiamond();
    press(Utils::find(map->getInfoLayer(), "reset"));
    runSeconds(1);
    auto* dialog = mapChild<ResetDialog>(map);
    ASSERT_NE(dialog, nullptr);
    press(Utils::find(dialog, "confirmButton"));
    runSeconds(1);
    // Levels 30 to 71 are 42 levels at 10 diamonds each, so 420 are added. The amount held before
    // is read first, so only the gain is tested.
    EXPECT_EQ(UserZindo::inst()->getDiamond(), diamonds + 42 * 10) << "levels 30 to 71 at two stars";
    // The camera level counts from zero, so 0 stands for level 1.
    EXPECT_EQ(map->getCameraLevel(), 0);
    EXPECT_FALSE(Utils::find(map->getInfoLayer(), "reset")->isVisible());
    EXPECT_FALSE(Utils::find(map->getInfoLayer(), "boosterButton")->isVisible()) << "the left boards were rebuilt";
    EXPECT_EQ(map->getSegmentChoice(), (MapLayer::SegmentChoice{MapLayer::Segment{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    engine::Node* one = map->findButtonNode(1);
    engine::Node* two = map->findButtonNode(2);
    ASSERT_TRUE(one && two);
    EXPECT_FALSE(Utils::find<engine::Button>(two, "button")->isEnabled()) << "level 2 is locked again";
    // Level 1 plays its unlock again after the reset. The wait lets it finish, and the count ends
    // at 0 because no automatic entry follows.
    runSeconds(3);
    EXPECT_EQ(map->getPendingUnlocks(), 0);
    EXPECT_TRUE(Utils::find<engine::Button>(one, "button")->isEnabled()) << "level 1 opens again";
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    EXPECT_LT(one->convertToWorldSpaceAR({0, 0}).y, height) << "level 1 is on screen";
}

TEST_F(MapOverlayTest, AStarBonusCollectedOnTheMapFliesToTheBagAndMovesTheCounter) {
    const int first = Global::starsPropBonus[0].first;
    // Three stars a level reach the first threshold exactly, provided it is a multiple of three: a
    // threshold of 24 would take 8 levels and open the map at level 9. The counter check below
    // would fail for other thresholds.
    winUnlocked(std::vector<int>(static_cast<std::size_t>(first / 3), 3));
    MapLayer* map = showMap(first / 3 + 1, first / 3 + 1, false, false);
    ASSERT_NE(map, nullptr);
    auto counter = [map] { return Utils::find<engine::Label>(map->getInfoLayer(), "starsText")->getString(); };
    EXPECT_EQ(counter(), std::to_string(first) + "/" + std::to_string(first));
    press(Utils::find(map->getInfoLayer(), "starsButton"));
    runSeconds(1);
    auto* dialog = mapChild<StarsBonusDialog>(map);
    ASSERT_NE(dialog, nullptr);
    // The flying pictures are children of the scene and not of the map, so the scene's children
    // are counted before the bonus is taken. The same count must return once they have landed.
    const std::size_t before = runningScene()->getChildrenCount();
    press(Utils::find(dialog, "bonusConfirmButton"));
    runFrames(2);
    EXPECT_GT(runningScene()->getChildrenCount(), before) << "the items' pictures set off for the bag";
    // Collecting does not spend stars: the first number stays and only the goal moves on to the
    // second threshold.
    EXPECT_EQ(counter(), std::to_string(first) + "/" + std::to_string(Global::starsPropBonus[1].first));
    runSeconds(3);
    EXPECT_EQ(runningScene()->getChildrenCount(), before) << "and vanish when they land";
}

TEST_F(MapOverlayTest, ALanguageChangeRebuildsTheStartSceneWithTheBackKey) {
    GameApp app(GameApp::Settings{"0123456789abcdef01234567", "googleplay"});
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    runFrames(1);
    winUnlocked({3, 3});
    // Starts from a known language, so that choosing Chinese below is a real change.
    UserZindo::inst()->setLanguage(LanguageSetting::English);
    MapLayer* map = showMap(3, 3, false, false);
    ASSERT_NE(map, nullptr);
    press(Utils::find(map->getInfoLayer(), "config"));
    runSeconds(1);
    auto* settings = mapChild<ConfigDialog>(map);
    ASSERT_NE(settings, nullptr);
    press(Utils::find(settings, "buttonLanguage"));
    runSeconds(1);
    // The language dialog hangs under the settings dialog, so it is searched for there and not in
    // the map.
    auto* language = mapChild<LanguageSettingDialog>(settings);
    ASSERT_NE(language, nullptr);
    press(Utils::find(language, "buttonChinese"));
    runSeconds(1);

    EXPECT_EQ(UserZindo::inst()->getLanguage(), LanguageSetting::Chinese);
    LoginLayer* login = runningLayer<LoginLayer>();
    ASSERT_NE(login, nullptr) << "the start scene replaced the map";
    EXPECT_TRUE(login->isAfterLanguageChange());
    EXPECT_EQ(Utils::find<engine::Button>(login, "loginButton2")->getTitleText(),
              LanguageSetting::Translate("StartGame"));
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    // Counts the dialogs instead of stopping at the first, because a key handler registered twice
    // would open two. They are looked for among the scene's direct children, and each match adds
    // one.
    int quitDialogs = 0;
    for (engine::Node* child : runningScene()->getChildren()) quitDialogs += dynamic_cast<HintDialog*>(child) != nullptr;
    EXPECT_EQ(quitDialogs, 1) << "the back key works in the new scene";
}

}  // namespace
}  // namespace shelltest
