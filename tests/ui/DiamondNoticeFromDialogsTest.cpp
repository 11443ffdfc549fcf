// The dialogs that spend diamonds open the not-enough-diamonds notice on top
// of themselves and stay; the loss dialog's video continue thanks the player
// first.
#include <gtest/gtest.h>

#include <functional>

#include "EconomyFixture.h"
#include "core/GlobalConstants.h"
#include "profile/UserZindo.h"
#include "ui/DiamondHintDialog.h"
#include "ui/LossDialog.h"
#include "ui/StaminaDialog.h"
#include "ui/ThanksWatchDialog.h"

namespace economytest {
namespace {

using DiamondNoticeTest = EconomyTest;

// Covers two dialogs with one rule: a price beyond the balance takes nothing, opens the notice as
// a child of the dialog, and closing that notice leaves the dialog in the scene.
TEST_F(DiamondNoticeTest, SpendingTooManyDiamondsKeepsTheDialogAndOpensTheNoticeOnIt) {
    struct Case {
        const char* name;
        std::function<engine::Node*()> open;
        const char* button;
    };
    // The openers return the base node type, so one loop can drive different dialog classes.
    const Case cases[] = {
        {"stamina refill", [] { return StaminaDialog::create({}, {}); }, "buttonRefill"},
        {"loss continue",
         [] { return LossDialog::create(5, nullptr, ConditionType::Steps, false, true, {}, {}, {}); },
         "buttonContinue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 25 of 30: too close to full for the stamina share, whose offer would cover the refill.
        UserZindo::inst()->modStamina(-5, true);
        // Too few for either purchase, and not zero, so a partial deduction would show up in the
        // balance check.
        setDiamonds(3);
        // Keeps the dialog alive beyond its removal from the scene.
        engine::RefPtr<engine::Node> dialog(c.open());
        show(dialog);
        tap(dialog, c.button);
        runSeconds(1);
        EXPECT_EQ(UserZindo::inst()->getDiamond(), 3);
        auto* notice = findOpen<DiamondHintDialog>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getParent(), dialog.get());
        tap(notice, "buttonClose");
        runSeconds(1);
        EXPECT_EQ(findOpen<DiamondHintDialog>(), nullptr);
        EXPECT_EQ(dialog->getParent(), scene) << "the dialog itself stays";
        dialog->removeFromParent();
        // Tops the stamina up again, so that the next row's loss of 5 starts from the same level.
        UserZindo::inst()->modStamina(Global::MaxStamina, true);
    }
}

TEST_F(DiamondNoticeTest, VideoContinueThanksThePlayerThenContinuesOnce) {
    int byVideo = 0;
    int byDiamonds = 0;
    // The conditional picks the counter itself, so the one increment lands on the video or the
    // diamond count according to the flag passed in.
    engine::RefPtr<LossDialog> loss(LossDialog::create(5, nullptr, ConditionType::Steps, false, true, {},
                                                       [&](bool video) { ++(video ? byVideo : byDiamonds); }, {}));
    show(loss);
    tap(loss, "buttonAD");
    runSeconds(1);
    auto* thanks = findOpen<ThanksWatchDialog>();
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(byVideo, 0) << "the loss dialog waits for the thanks";
    EXPECT_EQ(loss->getParent(), scene);
    // Two taps with no frames run between them: the second must not continue the game again, so
    // byVideo has to end at 1.
    tap(thanks, "buttonConfirm");
    tap(thanks, "buttonConfirm");
    runSeconds(2);
    EXPECT_EQ(byVideo, 1);
    EXPECT_EQ(byDiamonds, 0);
    // The reference held by loss makes this readable after the dialog has left the scene.
    EXPECT_EQ(loss->getParent(), nullptr);
}

}  // namespace
}  // namespace economytest
