// The level's dialogs: their layouts hold every node they look up, and their
// buttons reach the callbacks with the paid-button and close rules.
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "DialogTouch.h"
#include "TurnHarness.h"
#include "engine/AssetReport.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeFind.h"
#include "profile/StaminaDaemon.h"
#include "profile/UserZindo.h"
#include "ui/GoalsDialogNoButton.h"
#include "ui/LoadingDialog.h"
#include "ui/LossDialog.h"
#include "ui/PauseDialog.h"
#include "ui/StaminaDialog.h"
#include "ui/TutorialDialog.h"
#include "ui/VictoryDialog.h"

namespace boardtest {
namespace {

// Each test starts with a level in play, since the dialogs are added to that level's scene.
class EndDialogsTest : public TurnHarness {
protected:
    void SetUp() override {
        TurnHarness::SetUp();
        ASSERT_TRUE(play(level({"YYxGG", "GGxYY"}, "\"yellow\": 10", "\"steps\": 5")));
        // Cleared after the level has started, so that only the dialogs can add to the missing
        // nodes counted later.
        engine::AssetReport::clear();
    }
    // A failed assertion here ends only this helper, not the test that called it.
    void show(engine::Node* dialog) {
        ASSERT_NE(dialog, nullptr);
        layer->scene.rootNode->addChild(dialog, 100);
    }
    void click(engine::Node* root, const std::string& name) {
        SCOPED_TRACE(name);
        pressNode(Utils::find(root, name));
    }
    // Other kinds of missing assets may be on the list as well; only the lines about layout nodes
    // are counted.
    static int missingNodes() {
        int count = 0;
        for (const std::string& line : engine::AssetReport::missingList())
            if (line.find("layout node") != std::string::npos) ++count;
        return count;
    }
};

// Creates each dialog once with plausible arguments and lets two frames pass, so lookups made
// during those frames are counted too. A node renamed in a layout but not in the code shows up
// here as a count above zero.
TEST_F(EndDialogsTest, EveryLayoutHoldsTheNodesItsDialogLooksUp) {
    auto none = [] {};
    show(GoalsDialogNoButton::create(engine::Node::create(), {{ConditionType::Steps, 20}}, none));
    show(PauseDialog::create(5, 7, none, none, none));
    show(VictoryDialog::create(5, 4, 7, 2, 900, engine::Node::create(), none, none, none));
    show(LossDialog::create(5, nullptr, ConditionType::Time, false, true, none, [](bool) {}, none));
    show(StaminaDialog::create(none, none));
    show(TutorialDialog::create("text", {960, 1706}, {0.5f, 0.5f}, none));
    ASSERT_NE(LoadingDialog::startLoading("...", 1), nullptr);
    runFrames(2);
    EXPECT_EQ(missingNodes(), 0);
}

// The panel's box on the screen, from its centre and size.
engine::Rect panelBox(const TutorialDialog& dialog) {
    const engine::Vec2 centre = dialog.getPanel()->getPosition();
    const engine::Size size = dialog.panelSize();
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

// Each case gives a wished place, areas to keep clear and perhaps a target, then checks the
// arranged panel against the same rules: inside the screen, no overlap, and a tail only where one
// can reach. In the first case a centre at 0.95 of the width is x = 912, so a panel wider than 96
// would cross the edge at 960 and has to move left.
TEST_F(EndDialogsTest, TutorialPanelStaysOnScreenClearOfWhatItShowsAndPointsItsTail) {
    const engine::Size screen{960, 1706};
    const engine::Rect whole{0, 0, screen.width, screen.height};
    struct Case {
        const char* name;
        engine::Vec2 given;
        std::vector<engine::Rect> keepClear;
        std::optional<engine::Vec2> target;
        float tailRotation;  // the tail's tip points down at 0, up at 180
        bool tailReaches = true;  // false: the target lies beyond the tail's reach, so there is no tail
    };
    const Case cases[] = {
        {"off the right edge", {0.95f, 0.5f}, {}, std::nullopt, 0},
        // Beside the cells, its tail grown towards the middle one.
        {"over the cells it shows", {0.5f, 0.6f}, {{0, 900, 960, 300}}, engine::Vec2{480, 1050}, 180},
        // Only the top of the screen is free: a tail would point at whatever lies between.
        {"far from what it points at", {0.5f, 0.5f}, {{0, 0, 960, 1300}}, engine::Vec2{480, 100}, 0, false},
        {"a panel above it", {0.5f, 0.5f}, {}, engine::Vec2{480, 1600}, 180},
        {"cells below it", {0.5f, 0.5f}, {}, engine::Vec2{480, 200}, 0},
        // Level 1's second step: the bubble would sit four rows above the cells it points at.
        {"cells far below its place", {0.5f, 0.75f}, {{540, 500, 200, 220}}, engine::Vec2{600, 600}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = TutorialDialog::create("Pop these purple birds and watch the owls cast their spell.", screen,
                                              c.given, [] {});
        show(dialog);
        dialog->arrange(c.keepClear, c.target);
        const engine::Rect box = panelBox(*dialog);
        EXPECT_GE(box.getMinX(), whole.getMinX());
        EXPECT_LE(box.getMaxX(), whole.getMaxX()) << "the panel, close button included, stays on screen";
        // The limit is 80 percent of the full tutorial height, scaled by 1706 / 1750, or about
        // 0.975, like the panel itself.
        EXPECT_LT(box.size.height, TutorialDialog::tutorialSize.height * screen.height / 1750 * 0.8f)
            << "a short text makes a short bubble";
        for (const engine::Rect& keep : c.keepClear) {
            // Touching is clear; sharing an area is not.
            const float w = std::min(box.getMaxX(), keep.getMaxX()) - std::max(box.getMinX(), keep.getMinX());
            // The overlap is negative when the boxes are apart and 0 when they touch. Both
            // directions must exceed half a unit to count, which leaves room for rounding.
            const float h = std::min(box.getMaxY(), keep.getMaxY()) - std::max(box.getMinY(), keep.getMinY());
            EXPECT_FALSE(w > 0.5f && h > 0.5f);
        }
        engine::Node* tail = Utils::find(dialog, "tutorialTail");
        ASSERT_NE(tail, nullptr);
        EXPECT_EQ(tail->isVisible(), c.target.has_value() && c.tailReaches);
        if (c.target && c.tailReaches) {
            // The remainder brings the difference into -180 to 180, so a rotation of 350 against 0
            // counts as 10 degrees off and not 350. The tail may lean up to about 40 degrees
            // towards its target.
            EXPECT_NEAR(std::remainder(tail->getRotation() - c.tailRotation, 360.0f), 0, 40.5f);
            // The tip stops short of the target, not over something else on the way.
            const engine::Vec2 base =
                dialog->getPanel()->getPosition() + tail->getPosition() * (screen.height / 1750);
            // The panel's scale (its grow-in animation aside) is the screen's height over 1750.
            const float length = tail->getContentSize().height * tail->getScaleY() * screen.height / 1750;
            // Distance from the tail's base to the target, less the tail's length, is the gap left
            // in front of the tip.
            EXPECT_LT(base.distance(*c.target) - length, 80) << "the tail reaches what it points at";
        }
        // Takes the panel away so that the cases do not pile up in one scene.
        dialog->removeFromParent();
    }
}

// Each button is pressed once the dialog has been up for 60 frames. Right after the press nothing
// may have been called, and 120 frames later the matching callback must have run and the dialog
// must have left the scene.
TEST_F(EndDialogsTest, ButtonsCallTheirCallbackAfterTheExitAnimation) {
    struct Case {
        const char* button;
        int stamina;
        const char* called;
    };
    // A paid button with too little stamina closes at once and leaves the
    // payment to the callback; with enough it flies the cost first.
    for (const Case& c : {Case{"buttonResume", 30, "resume"}, Case{"buttonExit", 30, "quit"},
                          Case{"buttonRetry", 3, "restart"}, Case{"buttonRetry", 30, "restart"}}) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.stamina));
        UserZindo* user = UserZindo::inst();
        // The call takes a difference, so the current value is subtracted first: going from 30 to
        // 3 passes -27.
        user->modStamina(c.stamina - user->getStamina(), true);
        std::string called;
        auto* dialog = PauseDialog::create(5, 3, [&] { called = "restart"; }, [&] { called = "resume"; },
                                           [&] { called = "quit"; });
        show(dialog);
        // The dialog removes itself from the scene when it closes. This reference keeps it alive
        // so that its parent can still be checked afterwards.
        engine::RefPtr<PauseDialog> keep(dialog);
        runFrames(60);
        click(dialog, c.button);
        EXPECT_EQ(called, "") << "nothing before the exit animation";
        runFrames(120);
        EXPECT_EQ(called, c.called);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(user->getStamina(), c.stamina) << "the dialog itself takes no stamina";
    }
}

// One diamond short, the press changes nothing and the dialog stays open. With exactly 19 the
// callback runs once and the balance drops to 0. The callback here only counts, so the payment is
// not left to it, unlike the stamina of the pause dialog.
TEST_F(EndDialogsTest, ContinueWithDiamondsNeedsNineteen) {
    struct Case {
        int diamonds;
        bool continued;
    };
    for (const Case& c : {Case{18, false}, Case{19, true}}) {
        SCOPED_TRACE(c.diamonds);
        UserZindo* user = UserZindo::inst();
        user->cheatAddDiamond(c.diamonds - user->getDiamond());
        int continues = 0;
        // A continue by video would add 100 and one by diamonds adds 1, so a total of 1 means a
        // single continue of the right kind.
        auto* dialog = LossDialog::create(5, nullptr, ConditionType::Steps, false, false, [] {},
                                          [&](bool byVideo) { continues += byVideo ? 100 : 1; }, [] {});
        show(dialog);
        engine::RefPtr<LossDialog> keep(dialog);
        runFrames(60);
        click(dialog, "buttonContinue");
        runFrames(120);
        EXPECT_EQ(continues, c.continued ? 1 : 0);
        EXPECT_EQ(user->getDiamond(), c.continued ? 0 : c.diamonds);
        EXPECT_EQ(dialog->getParent() != nullptr, !c.continued) << "without diamonds the loss dialog stays";
        // The refused dialog is still in the scene and has to go before the next case adds its
        // own.
        if (dialog->getParent()) dialog->removeFromParent();
    }
}

// Only the limit that ran out is pictured, and the continue shows its price.
TEST_F(EndDialogsTest, LossDialogShowsTheLimitThatRanOutAndTheContinuePrice) {
    struct Case {
        ConditionType limit;
        const char* shown;
        const char* hidden;
    };
    // The two limits use the same pair of images the other way round, so each case checks that one
    // is shown and the other hidden.
    for (const Case c : {Case{ConditionType::Steps, "Image_22", "Image_23"}, Case{ConditionType::Time, "Image_23", "Image_22"}}) {
        SCOPED_TRACE(c.shown);
        auto* dialog = LossDialog::create(5, nullptr, c.limit, false, false, [] {}, [](bool) {}, [] {});
        show(dialog);
        EXPECT_TRUE(Utils::find(dialog, c.shown)->isVisible());
        EXPECT_FALSE(Utils::find(dialog, c.hidden)->isVisible());
        auto* price = Utils::find<engine::Label>(dialog, "continuePriceText");
        ASSERT_NE(price, nullptr);
        EXPECT_TRUE(price->isVisible());
        // Compared with the constant, so this check follows a change of price, while the 18 and 19
        // in ContinueWithDiamondsNeedsNineteen would have to be changed by hand.
        EXPECT_EQ(price->getString(), std::to_string(LossDialog::continuePrice));
        EXPECT_TRUE(Utils::find(dialog, "continuePriceIcon")->isVisible());
        dialog->removeFromParent();
    }
}

// With the goals met, the running-out texts, both limit images and every way to continue are
// hidden, and a background and label of their own take their place. The limit passed is Steps,
// which would otherwise show Image_22.
TEST_F(EndDialogsTest, GoalsMetWithoutAStarOffersNoContinue) {
    auto* dialog = LossDialog::create(5, nullptr, ConditionType::Steps, true, true, [] {}, [](bool) {}, [] {});
    show(dialog);
    for (const char* hidden : {"buttonContinue", "buttonAD", "noStepLabel", "moreStepsLabel", "lossBackground",
                               "Image_22", "Image_23", "continuePriceText", "continuePriceIcon"})
        EXPECT_FALSE(Utils::find(dialog, hidden)->isVisible()) << hidden;
    for (const char* shown : {"noStarLabel", "lossBackground_0"})
        EXPECT_TRUE(Utils::find(dialog, shown)->isVisible()) << shown;
}

TEST_F(EndDialogsTest, VictoryButtonsWaitForTheStarsToLand) {
    // The stars need real time to land in this test, otherwise there would be no waiting period in
    // which to press too early.
    engine::Director::getInstance()->setInstantEffects(false);
    std::string called;
    auto* dialog = VictoryDialog::create(5, 4, 3, 2, 900, engine::Node::create(), [&] { called = "next"; },
                                         [&] { called = "retry"; }, [&] { called = "map"; });
    show(dialog);
    engine::RefPtr<VictoryDialog> keep(dialog);
    runFrames(10);
    // This press comes too early and must be dropped, not remembered: 60 frames later still
    // nothing has been called.
    click(dialog, "buttonContinue");
    runFrames(60);
    EXPECT_EQ(called, "") << "two stars are still landing";
    // Both conditions must hold before the second press: no star is on its way and the dialog is
    // not busy. The wait gives up after 600 frames.
    ASSERT_TRUE(runUntil([&] { return dialog->getStarsLanding() == 0 && !dialog->isBusy(); }, 600));
    click(dialog, "buttonContinue");
    runFrames(120);
    EXPECT_EQ(called, "next");
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// Each missing point costs 5 diamonds, so 26 of 30 gives 4 * 5 = 20. For the time, the point
// already under way needs only what is left of it and each further one a full 300 seconds, so 4
// missing points take the rest plus 3 * 300. Full stamina costs nothing and has no wait.
TEST_F(EndDialogsTest, StaminaDialogPricesTheRefillAndCountsDownToFull) {
    struct Case {
        int stamina;
        int price;
        int secondsToFull;
    };
    UserZindo* user = UserZindo::inst();
    // The time left on the running point differs from run to run, so the expected values are built
    // from it instead of a fixed number.
    const int perPoint = static_cast<int>(StaminaDaemon::inst()->getTimeLeft());
    for (const Case& c : {Case{26, 20, perPoint + 3 * 300}, Case{27, 15, perPoint + 2 * 300}, Case{30, 0, 0}}) {
        SCOPED_TRACE(c.stamina);
        user->modStamina(c.stamina - user->getStamina(), true);
        EXPECT_EQ(StaminaDialog::getRefillPrice(), c.price);
        EXPECT_EQ(StaminaDialog::secondsUntilFull(), c.secondsToFull);
    }
}

// The refill and the continue are two separate steps. The first press spends the diamonds and
// fills the stamina while the dialog stays open, and swaps the two buttons; the second press
// closes it and runs the callback.
TEST_F(EndDialogsTest, RefillWithDiamondsFillsStaminaAndOffersContinue) {
    UserZindo* user = UserZindo::inst();
    user->modStamina(26 - user->getStamina(), true);
    // Exactly the price of 4 missing points, so the balance must end at 0.
    user->cheatAddDiamond(20 - user->getDiamond());
    bool refilled = false;
    auto* dialog = StaminaDialog::create([&] { refilled = true; }, [] {});
    show(dialog);
    engine::RefPtr<StaminaDialog> keep(dialog);
    runFrames(60);
    EXPECT_FALSE(Utils::find(dialog, "buttonContinue")->isVisible());
    click(dialog, "buttonRefill");
    runFrames(2);
    EXPECT_EQ(user->getStamina(), 30);
    EXPECT_EQ(user->getDiamond(), 0);
    EXPECT_TRUE(Utils::find(dialog, "buttonContinue")->isVisible());
    EXPECT_FALSE(Utils::find(dialog, "buttonRefill")->isVisible());
    // The refill button has given way to this one, and only this press leads to the callback,
    // checked once 120 frames have passed.
    click(dialog, "buttonContinue");
    runFrames(120);
    EXPECT_TRUE(refilled);
}

}  // namespace
}  // namespace boardtest
