// Keyboard and gamepad play: the key table, the board cursor against the
// tutorial's highlight, a dialog walked by Tab and Enter, and a new player
// who wins level 1 from the start screen by key presses alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShellFixture.h"
#include "app/driver/LevelDriver.h"
#include "board/GameLayer.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/NodeFind.h"
#include "fx/StarSprite.h"
#include "shell/GameApp.h"
#include "shell/KeyControls.h"
#include "shell/LoginLayer.h"
#include "profile/UserZindo.h"
#include "ui/GoalsDialog.h"
#include "shell/MapLayer.h"
#include "shell/SceneFlow.h"
#include "ui/HintDialog.h"
#include "ui/TutorialDialog.h"

namespace shelltest {
namespace {

using KeyCode = engine::EventKeyboard::KeyCode;
using Command = KeyControls::Command;

// Launches the app with default settings and plays it through key events. The helpers build on one
// another: tabTo moves the focus through buttons, enterLevelOne uses it to leave the start screen,
// and steerTo moves the board cursor once a level runs.
class KeyControlsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        app = std::make_unique<GameApp>(GameApp::Settings{});
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        runFrames(1);
    }
    // The app is destroyed before the base fixture tears down the environment it was launched in.
    void TearDown() override {
        app.reset();
        ShellTest::TearDown();
    }
    // A press and release, as the SDL back end delivers them.
    void key(KeyCode code) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchKey(code, true);
        dispatcher->dispatchKey(code, false);
    }
    KeyControls& keys() { return app->keyControls(); }
    // Gives a readable placeholder when nothing has the focus, so callers can compare names
    // without testing for null.
    std::string focused() { return keys().focusedButton() ? keys().focusedButton()->getName() : "(none)"; }
    // Tab until the named button has the focus.
    bool tabTo(const std::string& name) {
        // Presses Tab before it looks, so a button that already has the focus is left and has to
        // be reached again by going round. Twelve presses bound the search when no button has that
        // name.
        for (int i = 0; i < 12; ++i) {
            key(KeyCode::KEY_TAB);
            if (focused() == name) return true;
        }
        return false;
    }
    // Unlike a plain search of the children, this skips a dialog that is closing. Null therefore
    // means that no dialog is open for input, though one may still be on its way out.
    HintDialog* quitDialog() {
        for (engine::Node* child : runningScene()->getChildren())
            if (auto* dialog = dynamic_cast<HintDialog*>(child); dialog && !dialog->isClosing()) return dialog;
        return nullptr;
    }
    // Works only with a new profile, for which the start button leads to level one and not to the
    // map. Returns null if the button is not reached, the level does not appear within 600 frames,
    // or the board does not become ready for a tap, so callers must check the result.
    GameLayer* enterLevelOne() {
        if (!tabTo("loginButton2")) return nullptr;
        key(KeyCode::KEY_ENTER);
        for (int frame = 0; frame < 600 && !runningLayer<GameLayer>(); ++frame) runFrames(1);
        GameLayer* level = runningLayer<GameLayer>();
        if (!level) return nullptr;
        LevelDriver driver{LevelDriver::stepDirector, "test"};
        // Entering the layer is not enough, since the board may still be busy; keys that tap cells
        // need a board that is waiting. The limit of 3600 steps keeps a stuck board from hanging
        // the test.
        driver.runUntil([&] { return level->waitingForTap(); }, 60 * 60);
        return level->waitingForTap() ? level : nullptr;
    }
    // Arrows until the cursor rests on the cell; false if it never gets there.
    bool steerTo(GameLayer& level, int target) {
        // A negative cell means that there is no cursor yet. The first Enter only brings it up and
        // does not tap, so no step is spent here.
        if (keys().cursorCell(level) < 0) key(KeyCode::KEY_ENTER);  // shows the cursor
        for (int i = 0; i < 40 && keys().cursorCell(level) != target; ++i) {
            const int at = keys().cursorCell(level);
            if (at < 0) return false;
            // A cell index is row times BoardWidth plus column, and rows count upwards. With a
            // width of 9, going from cell 10 (row 1, column 1) to cell 21 (row 2, column 3) gives
            // dr 1 and dc 2.
            const int dr = target / BoardWidth - at / BoardWidth;
            const int dc = target % BoardWidth - at % BoardWidth;
            // Columns are settled before rows: for dr 1 and dc 2 this presses Right until dc is 0,
            // then Up. The position is read again on each pass because the cursor may skip cells
            // it cannot rest on, so one press need not mean one cell.
            key(dc > 0 ? KeyCode::KEY_RIGHT_ARROW
                : dc < 0 ? KeyCode::KEY_LEFT_ARROW
                : dr > 0 ? KeyCode::KEY_UP_ARROW
                         : KeyCode::KEY_DOWN_ARROW);
        }
        return keys().cursorCell(level) == target;
    }
    std::unique_ptr<GameApp> app;
};

TEST_F(KeyControlsTest, EveryKeyAndButtonHasItsCommand) {
    // The prop number counts from zero, so key 3 gives 2 and key 5 gives 4. It is expected to be 0
    // for commands that choose no prop, which means it has a meaning only together with
    // Command::Prop.
    const struct {
        KeyCode key;
        Command command;
        int prop;
    } cases[] = {
        {KeyCode::KEY_UP_ARROW, Command::Up, 0},          {KeyCode::KEY_DOWN_ARROW, Command::Down, 0},
        {KeyCode::KEY_LEFT_ARROW, Command::Left, 0},      {KeyCode::KEY_RIGHT_ARROW, Command::Right, 0},
        {KeyCode::KEY_ENTER, Command::Press, 0},          {KeyCode::KEY_SPACE, Command::Press, 0},
        {KeyCode::KEY_ESCAPE, Command::Escape, 0},        {KeyCode::KEY_1, Command::Prop, 0},
        {KeyCode::KEY_3, Command::Prop, 2},               {KeyCode::KEY_5, Command::Prop, 4},
        {KeyCode::KEY_P, Command::Pause, 0},              {KeyCode::KEY_PAUSE, Command::Pause, 0},
        {KeyCode::KEY_LEFT_SHOULDER, Command::PreviousProp, 0},
        {KeyCode::KEY_RIGHT_SHOULDER, Command::NextProp, 0},
        {KeyCode::KEY_PG_UP, Command::PageUp, 0},         {KeyCode::KEY_PG_DOWN, Command::PageDown, 0},
        {KeyCode::KEY_TAB, Command::FocusNext, 0},        {KeyCode::KEY_BACK_TAB, Command::FocusPrevious, 0},
        // The back key stays the back key's own listener's; Menu does nothing.
        {KeyCode::KEY_BACK, Command::None, 0},            {KeyCode::KEY_MENU, Command::None, 0},
    };
    for (const auto& c : cases) {
        const KeyControls::Binding binding = KeyControls::bindingFor(c.key);
        EXPECT_EQ(binding.command, c.command) << static_cast<int>(c.key);
        EXPECT_EQ(binding.prop, c.prop) << static_cast<int>(c.key);
    }
}

TEST_F(KeyControlsTest, TheQuitDialogIsWalkedByTabAndClosedByEnterOrEscape) {
    // Escape on the start screen, where nothing closes, is the back key.
    key(KeyCode::KEY_ESCAPE);
    HintDialog* dialog = quitDialog();
    ASSERT_NE(dialog, nullptr);
    runSeconds(0.7f);

    key(KeyCode::KEY_TAB);
    const std::string first = focused();
    ASSERT_NE(first, "(none)");
    EXPECT_NE(keys().focusedButton()->getChildByName(KeyControls::focusRingName), nullptr) << "the ring is drawn";
    ASSERT_TRUE(tabTo("buttonClose"));
    // Going back one and forward one has to end on the same button, which holds only if both
    // directions walk the buttons in the same order.
    key(KeyCode::KEY_BACK_TAB);
    key(KeyCode::KEY_TAB);
    EXPECT_EQ(focused(), "buttonClose") << "Shift+Tab goes back the way Tab came";
    // The button is remembered before the focus moves on, because focusedButton() will then return
    // another one and the old ring could no longer be looked for.
    engine::Button* ringed = keys().focusedButton();
    key(KeyCode::KEY_TAB);
    EXPECT_EQ(ringed->getChildByName(KeyControls::focusRingName), nullptr) << "one ring at a time";
    // The focus has just left the close button, so reaching it again with Tab alone also shows
    // that the walk wraps round.
    ASSERT_TRUE(tabTo("buttonClose"));
    key(KeyCode::KEY_ENTER);
    runSeconds(0.7f);
    EXPECT_EQ(quitDialog(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());

    key(KeyCode::KEY_ESCAPE);
    ASSERT_NE(quitDialog(), nullptr);
    runSeconds(0.7f);
    // With a dialog open, Escape goes to its close button and not to the back key, so the same key
    // opens the dialog and then closes it.
    key(KeyCode::KEY_ESCAPE);
    runSeconds(0.7f);
    EXPECT_EQ(quitDialog(), nullptr) << "Escape presses the dialog's close button";

    key(KeyCode::KEY_ESCAPE);
    runSeconds(0.7f);
    ASSERT_TRUE(tabTo("buttonConfirm"));
    key(KeyCode::KEY_ENTER);
    runSeconds(0.7f);
    EXPECT_TRUE(engine::Director::getInstance()->isEnding()) << "Enter pressed the confirmation";
}

TEST_F(KeyControlsTest, TheCursorRestsOnlyOnCellsTheTutorialHighlights) {
    GameLayer* level = enterLevelOne();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->tutorialRunning());
    ASSERT_FALSE(level->search.selectableHighlights.empty());
    // If all 81 cells were highlighted, the cursor could not break the rule and the checks below
    // would prove nothing.
    ASSERT_LT(level->search.selectableHighlights.size(), 81u) << "a highlight that leaves cells out";
    key(KeyCode::KEY_ENTER);
    const engine::Node* cursor = Utils::find(level, KeyControls::cursorName);
    ASSERT_NE(cursor, nullptr);
    EXPECT_TRUE(cursor->isVisible());
    const KeyCode arrows[] = {KeyCode::KEY_UP_ARROW, KeyCode::KEY_UP_ARROW, KeyCode::KEY_LEFT_ARROW,
                              KeyCode::KEY_DOWN_ARROW, KeyCode::KEY_RIGHT_ARROW, KeyCode::KEY_RIGHT_ARROW,
                              KeyCode::KEY_DOWN_ARROW, KeyCode::KEY_DOWN_ARROW, KeyCode::KEY_LEFT_ARROW};
    // The path tries all four directions and repeats some, so that it also pushes against the edge
    // of the highlight. After each press the cursor must still be on a highlighted cell and be
    // drawn exactly at that cell's position.
    for (KeyCode arrow : arrows) {
        key(arrow);
        const int at = keys().cursorCell(*level);
        ASSERT_GE(at, 0);
        EXPECT_TRUE(level->search.selectableHighlights.contains(at)) << "cursor on cell " << at;
        EXPECT_EQ(cursor->getPosition(), level->positionOfItem(at / BoardWidth, at % BoardWidth));
    }
    EXPECT_EQ(level->status().stepCount, 0) << "arrows and the first Enter tap nothing";
}

TEST_F(KeyControlsTest, ANewPlayerWinsLevelOneFromTheStartScreenByKeysAlone) {
    GameLayer* level = enterLevelOne();
    ASSERT_NE(level, nullptr);
    LevelDriver driver{LevelDriver::stepDirector, "test"};
    int taps = 0;
    // A turn is either one bubble closed or one tap made, and 200 of them bound the game if it
    // never ends.
    for (int turn = 0; turn < 200 && level->outcome() == GameLayer::Outcome::Playing; ++turn) {
        auto* bubble = Utils::find<TutorialDialog>(level, GameLayer::tutorialDialogName);
        // Looks the bubble up again on each call, since the tutorial may have removed or replaced
        // it while the driver was stepping and an old pointer could dangle.
        auto bubbleToClose = [&] {
            bubble = Utils::find<TutorialDialog>(level, GameLayer::tutorialDialogName);
            return bubble && bubble->hasCloseButton();
        };
        int target = -1;
        // Picks the lowest-numbered cell that the cursor may tap and that the level would count as
        // a move. The target is reset first, so a cell found on an earlier call cannot survive
        // into a board that has changed.
        auto findTarget = [&] {
            target = -1;
            if (!level->waitingForTap()) return false;
            for (int index = 0; index < BoardWidth * BoardHeight && target < 0; ++index)
                if (KeyControls::canTap(*level, index) && level->tapCountsAt(index)) target = index;
            return target >= 0;
        };
        // A tutorial step highlights its cells a frame after the board settles.
        driver.runUntil([&] { return findTarget() || level->outcome() != GameLayer::Outcome::Playing || bubbleToClose(); },
                        60 * 60);
        if (level->outcome() != GameLayer::Outcome::Playing) break;
        if (bubbleToClose()) {
            key(KeyCode::KEY_ESCAPE);
            driver.step();
            continue;
        }
        ASSERT_GE(target, 0) << "turn " << turn;
        ASSERT_TRUE(steerTo(*level, target)) << "turn " << turn;
        // The count is taken after steering, just before Space, so the rise of exactly one belongs
        // to the tap and not to the arrows.
        const int before = level->status().stepCount;
        key(KeyCode::KEY_SPACE);
        EXPECT_EQ(level->status().stepCount, before + 1) << "the tap was taken, turn " << turn;
        ++taps;
        driver.step();
    }
    // The outcome is decided before it is shown, so this waits for the display too before the
    // final check.
    driver.runUntil([&] { return level->outcomeShown(); }, 60 * 60);
    EXPECT_EQ(level->outcome(), GameLayer::Outcome::Won);
    EXPECT_GT(taps, 0);
}

TEST_F(KeyControlsTest, DigitsAndShouldersChooseThePropsAndEscapePutsThemDown) {
    // Finishing level 1 comes first so that level 2 can be started. Two of each prop are added,
    // which makes the use of one visible later as a count of 1.
    UserZindo::inst()->completeLevel(1, 2, 900, {});
    for (PropType prop : {PropType::Refresh, PropType::BombOne, PropType::BombCol, PropType::ColorBrush,
                          PropType::BombColor})
        UserZindo::inst()->addItem(prop, 2, true);
    ASSERT_TRUE(SceneFlow::startLevel(2, 0));
    GameLayer* level = nullptr;
    LevelDriver driver{LevelDriver::stepDirector, "test"};
    // The layer appears only after some steps, so the condition fetches it anew each time; the
    // assignment gives null until then and the second half is skipped.
    driver.runUntil([&] { return (level = runningLayer<GameLayer>()) && level->waitingForTap(); }, 60 * 60);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->waitingForTap());
    ASSERT_FALSE(level->tutorialRunning());
    auto held = [&] { return static_cast<PropType>(level->status().propSelected); };
    // The rows form one sequence, each starting from what the row before left in hand. From
    // nothing, the right shoulder takes the first prop and the left shoulder the last; going left
    // from the first puts it down.
    const struct {
        KeyCode key;
        int held;  // PropType as int, 0 for none
    } steps[] = {
        {KeyCode::KEY_1, toInt(PropType::Refresh)},    // the leftmost button
        {KeyCode::KEY_1, 0},                           // again: put down
        {KeyCode::KEY_2, toInt(PropType::BombOne)},
        {KeyCode::KEY_5, toInt(PropType::BombColor)},  // another: the first goes down
        {KeyCode::KEY_ESCAPE, 0},
        {KeyCode::KEY_RIGHT_SHOULDER, toInt(PropType::Refresh)},
        {KeyCode::KEY_RIGHT_SHOULDER, toInt(PropType::BombOne)},
        {KeyCode::KEY_LEFT_SHOULDER, toInt(PropType::Refresh)},
        {KeyCode::KEY_LEFT_SHOULDER, 0},  // past the first: put down
        {KeyCode::KEY_LEFT_SHOULDER, toInt(PropType::BombColor)},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        key(steps[i].key);
        // Choosing a prop may keep the board busy for a moment, and the next key should arrive
        // only when it accepts input again.
        driver.runUntil([&] { return level->waitingForTap(); }, 120);
        EXPECT_EQ(toInt(held()), steps[i].held) << "step " << i;
    }
    // An armed hammer aims the cursor only at its targets, and Enter uses it there.
    key(KeyCode::KEY_ESCAPE);
    driver.runUntil([&] { return level->waitingForTap(); }, 120);
    key(KeyCode::KEY_2);
    driver.runUntil([&] { return level->waitingForTap(); }, 120);
    ASSERT_EQ(held(), PropType::BombOne);
    // The first Enter brings up the cursor on a cell the hammer can hit; the second one, below,
    // uses it. settle then lets the board come to rest before the counts are read.
    key(KeyCode::KEY_ENTER);
    const int at = keys().cursorCell(*level);
    ASSERT_GE(at, 0);
    EXPECT_TRUE(KeyControls::canTap(*level, at));
    key(KeyCode::KEY_ENTER);
    driver.settle(*level, 60 * 60);
    EXPECT_EQ(level->status().itemCounts.at(PropType::BombOne), 1) << "the hammer was used on the cursor's cell";
    EXPECT_EQ(level->status().stepCount, 0) << "a prop costs no step";
}

TEST_F(KeyControlsTest, TheMapScrollsByArrowsAndPagesAndEnterOpensTheLevelUnderTheMarker) {
    // With level 1 finished, the start button leads through loading to the map instead of into a
    // level.
    UserZindo::inst()->completeLevel(1, 2, 900, {});
    ASSERT_TRUE(tabTo("loginButton2"));
    key(KeyCode::KEY_ENTER);
    for (int frame = 0; frame < 600 && !runningLayer<MapLayer>(); ++frame) runFrames(1);
    MapLayer* map = runningLayer<MapLayer>();
    ASSERT_NE(map, nullptr);
    runSeconds(3);
    // The map scrolls by moving this root node: showing higher levels lowers its y, and coming
    // back down raises it.
    auto height = [&] { return map->getSegmentsRoot()->getPositionY(); };
    // Skips a dialog that is closing, so null after Escape means it was dismissed, even if it has
    // not yet been removed.
    auto goals = [&]() -> GoalsDialog* {
        for (engine::Node* child : map->getChildren())
            if (auto* dialog = dynamic_cast<GoalsDialog*>(child); dialog && !dialog->isClosing()) return dialog;
        return nullptr;
    };
    const float start = height();
    key(KeyCode::KEY_PG_UP);
    const float paged = height();
    EXPECT_LT(paged, start - 500) << "Page Up shows the levels above";
    key(KeyCode::KEY_DOWN_ARROW);
    EXPECT_GT(height(), paged + 100) << "Down comes back";
    EXPECT_EQ(map->getScrollVelocity(), 0) << "a key's drag does not fling";
    // Two more pages move the marker's level off the screen, and the check after them confirms
    // that scrolling alone opened no dialog. Enter then has to find the level without it being in
    // view.
    key(KeyCode::KEY_PG_UP);
    key(KeyCode::KEY_PG_UP);
    ASSERT_EQ(goals(), nullptr);
    // The marker's level is out of sight now: Enter brings it back and opens it.
    key(KeyCode::KEY_ENTER);
    runSeconds(1);
    GoalsDialog* dialog = goals();
    ASSERT_NE(dialog, nullptr);
    key(KeyCode::KEY_ESCAPE);
    runSeconds(1);
    EXPECT_EQ(goals(), nullptr) << "Escape pressed its close button";
}

}  // namespace
}  // namespace shelltest
