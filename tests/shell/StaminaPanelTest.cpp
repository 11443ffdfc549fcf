/*
 * Checks the stamina board that a dialog gets from its base class: its numbers, its place on the
 * screen and its movements. A minimal dialog is put on an empty scene for every test, and the
 * profile's stamina is the state that the tests change and the panel reads. The panel is updated
 * either by a direct call with a pending amount or by the dialog itself on each frame. The
 * movement tests advance time by hand and compare the board with its rest position.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/NodeFind.h"
#include "profile/UserZindo.h"
#include "ui/TransitionLayerWithStaminaPanel.h"

namespace shelltest {
namespace {

// A stamina dialog whose own layout has no panel, so it gets the shared one.
class PanelDialog : public TransitionLayerWithStaminaPanel {
public:
    static PanelDialog* create() { return engine::createAutoreleased<PanelDialog>(); }
    // The order matters: the panel is attached to dialogRoot, so that node must exist before
    // initStaminaPanel() runs.
    bool init() override {
        if (!initTransition(Style::SlideWithTitle, true)) return false;
        dialogRoot = engine::Node::create();
        addChild(dialogRoot);
        return initStaminaPanel();
    }
};

class StaminaPanelTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        runFrames(1);
        dialog = PanelDialog::create();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use dialog
        // without a check of their own.
        ASSERT_NE(dialog, nullptr);
        runningScene()->addChild(dialog, 100);
    }
    void setStamina(int stamina) {
        UserZindo* user = UserZindo::inst();
        // modStamina() takes a difference, so going from 30 to 12 passes -18.
        user->modStamina(stamina - user->getStamina(), false);
        ASSERT_EQ(user->getStamina(), stamina);
    }
    engine::Node* panel() { return dialog->getStaminaPanel(); }
    PanelDialog* dialog = nullptr;
};

TEST_F(StaminaPanelTest, ShowsStaminaWithThePendingAmountCappedAtTheMaximum) {
    struct Case {
        int stamina;
        int pending;
        const char* text;
        float percent;
        bool recharging;
    };
    // The bar runs from 1.5 percent when empty to 97.5 when full, 96 points for 30 stamina: 20 + 4
    // gives 1.5 + 96 * 24 / 30 = 78.3. 28 + 5 is cut to 30, and a sum that reaches 30 hides the
    // recharge clock even if the stamina alone is lower.
    const Case cases[] = {
        {28, 5, "30/30", 97.5f, false}, {30, 0, "30/30", 97.5f, false}, {25, 5, "30/30", 97.5f, false},
        {10, 0, "10/30", 33.5f, true},  {0, 0, "0/30", 1.5f, true},     {20, 4, "24/30", 78.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamina) + " + " + std::to_string(c.pending));
        setStamina(c.stamina);
        // Called directly with no frame in between, because the dialog's own refresh would put its
        // own pending amount in place of this one.
        updateStaminaPanel(panel(), c.pending);
        auto* text = Utils::find<engine::Label>(panel(), "staminaText");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.text);
        EXPECT_TRUE(text->isShadowEnabled());
        EXPECT_FLOAT_EQ(text->getShadowOffset().width, 1);
        EXPECT_FLOAT_EQ(text->getShadowOffset().height, -1);
        EXPECT_NEAR(Utils::find<engine::LoadingBar>(panel(), "staminaBar")->getPercent(), c.percent, 1e-3);
        EXPECT_EQ(Utils::find(panel(), "staminaRechargeBar")->isVisible(), c.recharging);
        auto* recharge = Utils::find<engine::Label>(panel(), "staminaRechargeText");
        EXPECT_EQ(recharge->isVisible(), c.recharging);
        if (c.recharging) {
            EXPECT_EQ(recharge->getString(), "+1 in 05:00") << "a fresh clock: a whole period left";
        }
    }
}

TEST_F(StaminaPanelTest, ThePanelHangsFromTheTopOfTheScreen) {
    EXPECT_FLOAT_EQ(panel()->getPositionY(), engine::Director::getInstance()->getWinSize().height);
    EXPECT_EQ(panel()->getParent(), dialog->getDialogRoot());
    EXPECT_EQ(dialog->getPendingStamina(), 0);
}

TEST_F(StaminaPanelTest, RefreshesEveryFrameWithItsPendingAmount) {
    setStamina(12);
    dialog->setPendingStamina(6);
    runFrames(1);
    EXPECT_EQ(Utils::find<engine::Label>(panel(), "staminaText")->getString(), "18/30");
    // The pending 6 stays in force when the stamina changes, so 12 + 6 = 18 becomes 20 + 6 = 26.
    setStamina(20);
    runFrames(1);
    EXPECT_EQ(Utils::find<engine::Label>(panel(), "staminaText")->getString(), "26/30");
}

TEST_F(StaminaPanelTest, TheBoardDropsInAndFliesOut) {
    engine::Node* board = dialog->getStaminaNode();
    ASSERT_NE(board, nullptr);
    const engine::Vec2 rest = TransitionLayerWithStaminaPanel::staminaBoardOrigPos;
    dialog->playStaminaPanelEnterAnimation(board);
    // The entrance lifts the board 250 above its rest at once, before any frame has run.
    EXPECT_FLOAT_EQ(board->getPositionY(), rest.y + 250);
    runSeconds(0.55f);
    EXPECT_NEAR(board->getPositionY(), rest.y, 1e-3);
    EXPECT_NEAR(board->getPositionX(), rest.x, 1e-3);

    dialog->playStaminaPanelExitAnimation(board);
    runSeconds(0.55f);
    EXPECT_NEAR(board->getPositionY(), rest.y + 250, 1e-3);
}

TEST_F(StaminaPanelTest, TheBoardSwingsOnlyWhenAtRest) {
    engine::Node* board = dialog->getStaminaNode();
    dialog->playStaminaPanelEnterAnimation(board);
    dialog->triggerStaminaBoardSwing();
    runFrames(1);
    EXPECT_FLOAT_EQ(board->getRotation(), 0) << "a board still dropping does not swing";
    // Gives the drop time to finish, after which the same request is accepted. Ten frames later
    // the swing is under way and the board is tilted.
    runSeconds(0.6f);
    dialog->triggerStaminaBoardSwing();
    runFrames(10);
    EXPECT_NE(board->getRotation(), 0);
}

}  // namespace
}  // namespace shelltest
