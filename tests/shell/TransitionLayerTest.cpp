/*
 * Drives dialogs through their entrance, exit and close by stepping frames in a test scene, and
 * checks what has moved and which callbacks have run at chosen moments. DialogTest works on a bare
 * dialog built from an inline layout, so the layout's known position and scales serve as the
 * expected end state. HintDialogTest builds on the same scene but opens the real HintDialog and
 * presses its buttons. Time passes only through runFrames and runSeconds, so an expectation placed
 * straight after a call sees what that call did at once.
 */
#include <gtest/gtest.h>

#include "DialogTouch.h"
#include "ShellFixture.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/NodeFind.h"
#include "ui/HintDialog.h"
#include "ui/LanguageSetting.h"
#include "ui/TransitionLayer.h"

namespace shelltest {
namespace {

// A dialog with a title ribbon and text, its root at (100, 200).
const char* const dialogLayout = R"({"version": 1, "root":
  {"type": "Node", "name": "TestDialog", "position": [100, 200], "children": [
    {"type": "Node", "name": "titleRibbon", "scale": 0.8},
    {"type": "Node", "name": "titleText", "scale": [1.2, 1.1]}
  ]}})";

// The smallest dialog that can be animated: it passes its style to initTransition, then hangs the
// loaded layout under itself as dialogRoot, the node the tests hand to the play methods. If either
// step fails, init returns false.
class TestDialog : public TransitionLayer {
public:
    static TestDialog* create(Style style) { return engine::createAutoreleased<TestDialog>(style); }
    bool init(Style dialogStyle) {
        if (!initTransition(dialogStyle, true)) return false;
        auto loaded = engine::LayoutLoader::loadFromText(dialogLayout, "TestDialog");
        if (!loaded) return false;
        dialogRoot = *loaded;
        addChild(dialogRoot);
        return true;
    }
};

class DialogTest : public ShellTest {
protected:
    // The base fixture is set up first, then the scene is started and given one frame before a
    // test adds a dialog to it.
    void SetUp() override {
        ShellTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    TestDialog* show(TransitionLayer::Style style) {
        TestDialog* dialog = TestDialog::create(style);
        scene->addChild(dialog, 100);
        return dialog;
    }
    engine::Scene* scene = nullptr;
};

using Style = TransitionLayer::Style;

// Each style's entrance and exit: the callback comes once, after the
// movement, and the dialog ends where the style says.
TEST_F(DialogTest, EnterAndExitCallBackAfterTheirMovement) {
    struct Case {
        Style style;
        float enterSeconds;
        float exitSeconds;
    };
    // Slide and Pop leave in 0.5 s, while SlideWithTitle needs 0.6 s to leave because its title
    // moves as well.
    const Case cases[] = {{Style::Slide, 0.6f, 0.5f}, {Style::SlideWithTitle, 0.6f, 0.6f}, {Style::Pop, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        TestDialog* dialog = show(c.style);
        engine::Node* root = dialog->getDialogRoot();
        int entered = 0;
        dialog->playEnterAnimation(root, [&] { ++entered; });
        // No frame has run yet, so the starting pose must be set by playEnterAnimation itself: Pop
        // starts at scale 0, the slides start below their place by getSlideDistance(), and only
        // SlideWithTitle also shrinks the ribbon to 0.
        if (c.style == Style::Pop) {
            EXPECT_FLOAT_EQ(root->getScale(), 0);
        } else {
            EXPECT_FLOAT_EQ(root->getPositionY(), 200 - dialog->getSlideDistance());
            EXPECT_FLOAT_EQ(Utils::find(root, "titleRibbon")->getScale(), c.style == Style::SlideWithTitle ? 0 : 0.8f);
        }
        // Brackets the end of the movement by 0.05 s on each side: for a 0.6 s entrance the
        // callback must be absent at 0.55 s and present at 0.65 s.
        runSeconds(c.enterSeconds - 0.05f);
        EXPECT_EQ(entered, 0);
        runSeconds(0.1f);
        EXPECT_EQ(entered, 1);
        EXPECT_FLOAT_EQ(root->getPositionX(), 100);
        EXPECT_FLOAT_EQ(root->getPositionY(), 200);
        EXPECT_FLOAT_EQ(root->getScale(), 1);
        // The title parts must return to the scales of the layout, 0.8 and 1.1, not to 1.
        EXPECT_FLOAT_EQ(Utils::find(root, "titleRibbon")->getScale(), 0.8f);
        EXPECT_FLOAT_EQ(Utils::find(root, "titleText")->getScaleY(), 1.1f);
        EXPECT_EQ(dialog->getDimLayer()->getOpacity(), 150);

        int left = 0;
        dialog->playExitAnimation(root, [&] { ++left; });
        runSeconds(c.exitSeconds - 0.05f);
        EXPECT_EQ(left, 0);
        runSeconds(0.1f);
        EXPECT_EQ(left, 1);
        EXPECT_EQ(dialog->getDimLayer()->getOpacity(), 0);
        if (c.style == Style::Pop) {
            EXPECT_FLOAT_EQ(root->getScale(), 0);
        } else {
            EXPECT_FLOAT_EQ(root->getPositionY(), 200 - dialog->getSlideDistance());
        }
        // A further second would show a callback that fires again after the movement has ended.
        runSeconds(1);
        EXPECT_EQ(entered, 1);
        EXPECT_EQ(left, 1);
        dialog->removeFromParent();
    }
}

TEST_F(DialogTest, LeavingDuringTheEntranceStillReportsTheEntrance) {
    TestDialog* dialog = show(Style::Slide);
    int entered = 0;
    int left = 0;
    dialog->playEnterAnimation(dialog->getDialogRoot(), [&] { ++entered; });
    runSeconds(0.2f);
    dialog->playExitAnimation(dialog->getDialogRoot(), [&] { ++left; });
    // Checked before another frame runs: at 0.2 s of a 0.6 s entrance, playExitAnimation itself
    // must deliver the pending entrance callback. The later check shows that it isn't delivered a
    // second time.
    EXPECT_EQ(entered, 1);
    runSeconds(1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(entered, 1);
}

TEST_F(DialogTest, UsualCloseRemovesTheDialogThenReportsOnceEvenWhenTappedTwice) {
    // The reference keeps the dialog alive after it leaves the scene, so its parent can still be
    // asked for at the end.
    engine::RefPtr<TestDialog> dialog(show(Style::SlideWithTitle));
    int closed = 0;
    dialog->close([&] {
        EXPECT_EQ(dialog->getParent(), nullptr) << "removed before the callback";
        ++closed;
    });
    // Both callbacks raise the same counter, so a total of 1 shows that a second close during the
    // exit adds no report.
    dialog->close([&] { ++closed; });
    EXPECT_TRUE(dialog->isClosing());
    // SlideWithTitle leaves in 0.6 s: nothing is reported at 0.5 s, and by 0.8 s the dialog has
    // gone and reported.
    runSeconds(0.5f);
    EXPECT_EQ(closed, 0);
    runSeconds(0.3f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

class HintDialogTest : public DialogTest {
protected:
    // The callbacks count into fixture members, not locals, because they run long after this
    // method has returned. A null dialog is returned without being added, for the test to assert
    // on.
    HintDialog* open(bool showClose) {
        HintDialog* dialog = HintDialog::create(
            "Title", "Some text", [this] { ++confirmed; }, [this] { ++closed; }, showClose);
        if (dialog) scene->addChild(dialog, 100);
        return dialog;
    }
    void tap(engine::Node* node) { pressNode(node); }
    int confirmed = 0;
    int closed = 0;
};

TEST_F(HintDialogTest, ShowsItsTextsAndCentresItsPanel) {
    HintDialog* dialog = open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Utils::find<engine::Label>(dialog, "titleText")->getString(), "Title");
    EXPECT_EQ(Utils::find<engine::Label>(dialog, "contentText")->getString(), "Some text");
    EXPECT_EQ(Utils::find<engine::Label>(dialog, "titleText")->getFontSize(), 45) << "English sizes";
    EXPECT_EQ(Utils::find<engine::Label>(dialog, "contentText")->getFontSize(), 40);
    // Compared with the translator's own answer, so the test doesn't fix the wording of the
    // button.
    EXPECT_EQ(Utils::find<engine::Button>(dialog, "buttonConfirm")->getTitleText(), LanguageSetting::Translate("OK"));
    EXPECT_FALSE(Utils::find(dialog, "buttonClose")->isVisible());
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_FLOAT_EQ(Utils::find(dialog, "rootNode")->getPositionY(), win.height / 2);
    EXPECT_EQ(dialog->getStyle(), TransitionLayer::Style::Slide);
}

// Each button reports its own callback, once, after the dialog has gone.
TEST_F(HintDialogTest, ButtonsCloseAndReportAfterTheExit) {
    struct Case {
        const char* button;
        int confirmed;
        int closed;
    };
    const Case cases[] = {{"buttonConfirm", 1, 0}, {"buttonClose", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The counters belong to the fixture and would otherwise carry over from the previous
        // button's case.
        confirmed = closed = 0;
        engine::RefPtr<HintDialog> dialog(open(true));
        ASSERT_TRUE(dialog);
        // Lets the 0.6 s entrance finish before the button is pressed.
        runSeconds(0.7f);
        tap(Utils::find(dialog.get(), c.button));
        // The second tap lands while the dialog is already leaving and must not add a report.
        // Neither counter may move until the exit, 0.5 s for this style, is over.
        tap(Utils::find(dialog.get(), c.button));
        EXPECT_EQ(confirmed + closed, 0);
        runSeconds(0.6f);
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

TEST_F(HintDialogTest, BlocksTouchesToWhatLiesBelow) {
    auto* below = engine::Button::create();
    below->setContentSize({2000, 4000});
    below->setPosition(480, 800);
    int clicks = 0;
    below->addClickEventListener([&](engine::Ref*) { ++clicks; });
    scene->addChild(below);
    // Proves that the button does react when nothing covers it; without this, an unchanged count
    // later would mean little.
    tap(below);
    EXPECT_EQ(clicks, 1);
    open(false);
    runSeconds(0.7f);
    // Sends a raw touch at a point near the corner instead of pressing a node, so it meets
    // whatever the dialog puts there. The count must stay at the 1 from the first tap.
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1,
                                                                         {30, 30});
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1,
                                                                         {30, 30});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace shelltest
